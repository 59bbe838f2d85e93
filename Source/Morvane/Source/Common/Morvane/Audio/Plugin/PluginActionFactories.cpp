/*
 * Keeps a list of type names, each paired with a maker, in which adding and removing find their
 * entry through one shared linear search that compares names case-sensitively.
 */
#include "Morvane/Audio/Plugin/PluginActionFactories.h"

#include <algorithm>
#include <cstring>

namespace Morvane::Audio::Plugin
{

namespace
{

// Made on first use, so that the list exists whenever a start-up hook runs, whatever the order of the
// image's static initialisation.
std::vector<ActionFactoryType>& ActionFactoryTypeList()
{
    static std::vector<ActionFactoryType> types;
    return types;
}

std::vector<ActionFactoryType>::iterator FindActionFactoryType(const char* typeName)
{
    std::vector<ActionFactoryType>& types = ActionFactoryTypeList();
    return std::find_if(types.begin(), types.end(), [typeName](const ActionFactoryType& type)
                        { return std::strcmp(type.typeName.GetString(), typeName) == 0; });
}

} // namespace

void AddActionFactoryType(const char* typeName, ActionFactoryMaker maker)
{
    // Tested before the search, which hands the name to strcmp, and strcmp must not be given null.
    if (typeName == nullptr || typeName[0] == '\0' || maker == nullptr)
    {
        return;
    }
    auto found = FindActionFactoryType(typeName);
    if (found != ActionFactoryTypeList().end())
    {
        // The entry keeps its place: replacing the maker of A in the list A, B leaves A first.
        found->maker = maker;
        return;
    }
    ActionFactoryTypeList().push_back(ActionFactoryType{Core::CCharString(typeName), maker});
}

void RemoveActionFactoryType(const char* typeName)
{
    if (typeName == nullptr)
    {
        return;
    }
    auto found = FindActionFactoryType(typeName);
    if (found != ActionFactoryTypeList().end())
    {
        ActionFactoryTypeList().erase(found);
    }
}

const std::vector<ActionFactoryType>& GetActionFactoryTypes()
{
    // This is the live list, not a copy, so adding or removing a type can invalidate iterators a
    // caller still holds.
    return ActionFactoryTypeList();
}

} // namespace Morvane::Audio::Plugin
