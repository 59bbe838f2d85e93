#include "Morvane/SkinEngine/Widget/RemoveModelObjects.h"

#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/DictionaryNames.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"

namespace Morvane::AppEngine
{

void RemoveModelObjects(ISkinModel& target, ISkinModel& source)
{
    const IConstAppObjectsDictionary* objects = source.GetConstAllObjects();
    if (objects == nullptr)
    {
        return;
    }
    // The names are taken first: a target that shares entries with the source must not change the
    // dictionary under the walk.
    for (const std::string& id : NamesOf(*objects))
    {
        target.RemoveObject(id.c_str());
    }
}

} // namespace Morvane::AppEngine
