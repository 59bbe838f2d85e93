#include "Morvane/Audio/PluginHost/AUHost/CAUPluginPropertyLoader.h"

#include "Morvane/Audio/PluginHost/AUHost/AUComponentLookup.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Runtime/TStaticFactory.h"

#include <vector>

template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::AUHost::CAUPluginPropertyLoader,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValueLoader>;

namespace Morvane::Audio::AUHost
{

DataModel::Objects::IDynamicPropertyValue*
CAUPluginPropertyLoader::Load(const char* path,
                              Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* onCreate)
{
    // A bundle in the machine-wide folder, as a file dialog may name it, is read where it is on disk.
    const Core::CCharString bundle = PluginHost::detail::SlotPathOnDisk(path);
    const std::vector<AUComponentEntry> units = ListAUComponentsInBundle(bundle.GetString());
    AUPluginID id;
    const char* name = "";
    if (!units.empty())
    {
        id = {units.front().type, units.front().subType, units.front().manufacturer};
        name = units.front().name.GetString() != nullptr ? units.front().name.GetString() : "";
    }
    CAUPluginPropertyValue loaded;
    if (!loaded.LoadPlugin(id, name))
    {
        return nullptr;
    }
    // The copy shares the plug-in; the temporary value lets go of its reference when it goes.
    return PluginHost::detail::HandOverLoadedSlot(loaded, onCreate);
}

} // namespace Morvane::Audio::AUHost
