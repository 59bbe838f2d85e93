// The "Params Map", "MIDI Input" and "MIDI Output" sub-menus of the plug-in menu and their handlers.

#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"

namespace Morvane::Audio::PluginHost
{

void CLoadAudioPluginAction::AddParamsMapMenu(GUI::IMenu&, const IAudioPluginPropertyValue&) {}
void CLoadAudioPluginAction::AddMIDIInputMenu(GUI::IMenu&) {}
void CLoadAudioPluginAction::AddMIDIOutputMenu(GUI::IMenu&) {}

void CLoadAudioPluginAction::MapAllParams() {}
void CLoadAudioPluginAction::ToggleLearnMode() {}
void CLoadAudioPluginAction::ToggleParameterMapping(std::int32_t) {}
void CLoadAudioPluginAction::RemoveMIDIInput(MIDIInSpec) {}
void CLoadAudioPluginAction::AddMIDIInput(MIDIInSpec) {}
void CLoadAudioPluginAction::RemoveMIDIOutput(std::int32_t) {}
void CLoadAudioPluginAction::AddMIDIOutput(std::int32_t) {}

} // namespace Morvane::Audio::PluginHost
