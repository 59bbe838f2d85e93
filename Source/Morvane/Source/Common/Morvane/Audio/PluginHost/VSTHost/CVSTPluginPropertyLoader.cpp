#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyLoader.h"

#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"
#include "Morvane/Runtime/TStaticFactory.h"

template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::VSTHost::CVSTPluginPropertyLoader,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValueLoader>;

namespace Morvane::Audio::VSTHost
{

DataModel::Objects::IDynamicPropertyValue*
CVSTPluginPropertyLoader::Load(const char* path,
                               Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* onCreate)
{
    CVSTPluginPropertyValue loaded;
    if (!loaded.LoadPlugin(path, 0))
    {
        return nullptr;
    }
    // The copy shares the plug-in; the temporary value lets go of its reference when it goes.
    return PluginHost::detail::HandOverLoadedSlot(loaded, onCreate);
}

} // namespace Morvane::Audio::VSTHost
