/*
 * Turns a dropped or opened module path into a slot value in two steps: a shell walk over the path
 * on disk finds the first class, then a temporary slot value loads that class and is handed over
 * as a copy.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyLoader.h"

#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Runtime/TStaticFactory.h"

template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::VST3Host::CVST3PluginPropertyLoader,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValueLoader>;

namespace Morvane::Audio::VST3Host
{

DataModel::Objects::IDynamicPropertyValue*
CVST3PluginPropertyLoader::Load(const char* path,
                                Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* onCreate)
{
    const Core::CCharString module = PluginHost::detail::SlotPathOnDisk(path);
    CVST3PluginAdapter::CVST3ShellIterator classes(module.GetString());
    classes.Start();
    if (classes.IsDone())
    {
        return nullptr;
    }
    CVST3PluginPropertyValue loaded;
    // The path goes in as given, since the value stores it and maps it to its place on disk
    // itself. The class id bytes come from the walk, so classes has to outlive this call.
    if (!loaded.LoadPlugin(path, classes.GetClassInfo().cid))
    {
        return nullptr;
    }
    // The copy shares the plug-in; the temporary value lets go of its reference when it goes.
    return PluginHost::detail::HandOverLoadedSlot(loaded, onCreate);
}

} // namespace Morvane::Audio::VST3Host
