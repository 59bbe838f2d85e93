// The plug-in menu's loading, relocation and preset-file items.

#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"

namespace Morvane::Audio::PluginHost
{

void CLoadAudioPluginAction::LoadVST() {}
void CLoadAudioPluginAction::LoadVST3() {}
void CLoadAudioPluginAction::LoadAU() {}
void CLoadAudioPluginAction::RelocateVST() {}
void CLoadAudioPluginAction::RelocateVST3() {}
void CLoadAudioPluginAction::LoadPresetFile() {}
void CLoadAudioPluginAction::SavePresetFileAs() {}

} // namespace Morvane::Audio::PluginHost
