/*
 * Walks a dictionary's names iterator once and gathers the names into strings that no longer
 * depend on the iterator.
 */
#include "Morvane/SkinEngine/Model/DictionaryNames.h"

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Runtime/IConstDynamicObjectsDictionary.h"

#include <memory>

namespace Morvane::AppEngine
{

std::vector<std::string> NamesOf(const Runtime::IConstDynamicObjectsDictionary& dictionary)
{
    std::vector<std::string> names;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> iterator(dictionary.CreateNamesIterator());
    // A dictionary that makes no iterator gives an empty list, the same as one without names.
    if (iterator != nullptr)
    {
        for (iterator->Start(); !iterator->IsEnd(); iterator->Next())
        {
            if (const char* name = iterator->GetCurrent())
            {
                names.emplace_back(name);
            }
        }
    }
    return names;
}

} // namespace Morvane::AppEngine
