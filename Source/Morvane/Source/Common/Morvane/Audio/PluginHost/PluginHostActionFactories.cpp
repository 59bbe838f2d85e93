/*
 * Enters two maker functions into the plug-in layer's list of action types, each under the type
 * name that its factory class declares. Only the function addresses are handed over here: a
 * factory comes into being when its maker is called, with the hooks passed in that call.
 */
#include "Morvane/Audio/PluginHost/PluginHostActionFactories.h"

#include "Morvane/Audio/Plugin/PluginActionFactories.h"
#include "Morvane/Audio/PluginHost/CCapturePluginAsImpulseAction.h"
#include "Morvane/Audio/PluginHost/CLoadAudioPluginActionFactory.h"

namespace Morvane::Audio::PluginHost
{

namespace
{

// Returns a new object and keeps no pointer to it.
AppEngine::ICustomActionFactory* MakeLoadPluginActionFactory(Core::ICapture* changeGroup,
                                                             Core::ICommand* changeCommand)
{
    return new CLoadAudioPluginActionFactory(changeGroup, changeCommand);
}

// The capture records a copy of the slot's plug-in offline and changes no value: it needs neither hook.
AppEngine::ICustomActionFactory* MakeCapturePluginImpulseActionFactory(Core::ICapture*, Core::ICommand*)
{
    return new CCapturePluginAsImpulseActionFactory();
}

} // namespace

void RegisterPluginHostActionFactories()
{
    Plugin::AddActionFactoryType(CLoadAudioPluginActionFactory::kTypeName, &MakeLoadPluginActionFactory);
    Plugin::AddActionFactoryType(CCapturePluginAsImpulseActionFactory::kTypeName,
                                 &MakeCapturePluginImpulseActionFactory);
}

} // namespace Morvane::Audio::PluginHost
