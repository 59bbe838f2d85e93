// The plug-in menu of the load-plug-in action and the handlers of its simple items.

#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"

namespace Morvane::Audio::PluginHost
{

void CLoadAudioPluginAction::Execute() {}

void CLoadAudioPluginAction::ToggleEditor() {}
void CLoadAudioPluginAction::CenterEditor() {}
void CLoadAudioPluginAction::ToggleBypass() {}
void CLoadAudioPluginAction::Cut() {}
void CLoadAudioPluginAction::ClearSlot() {}
void CLoadAudioPluginAction::Rename() {}
void CLoadAudioPluginAction::ToggleTrackUndo() {}
void CLoadAudioPluginAction::LoadSelectedFile() {}

// The clipboard and the audio I/O window come with the loading code.
void CLoadAudioPluginAction::Copy() {}
void CLoadAudioPluginAction::Paste() {}
void CLoadAudioPluginAction::PasteWithMap() {}
void CLoadAudioPluginAction::EditAudioIO() {}

} // namespace Morvane::Audio::PluginHost
