#include "Morvane/SkinEngine/RemoveModelObjects.h"

#include "Morvane/SkinEngine/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/ISkinModel.h"

#include <memory>
#include <string>
#include <vector>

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
    std::vector<std::string> ids;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(objects->CreateNamesIterator());
    if (names != nullptr)
    {
        for (names->Start(); !names->IsEnd(); names->Next())
        {
            if (const char* id = names->GetCurrent())
            {
                ids.emplace_back(id);
            }
        }
    }
    for (const std::string& id : ids)
    {
        target.RemoveObject(id.c_str());
    }
}

} // namespace Morvane::AppEngine
