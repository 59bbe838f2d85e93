// The plug-in menu's clipboard items and its audio I/O item.

#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"

namespace Morvane::Audio::PluginHost
{

void CLoadAudioPluginAction::Copy() {}
void CLoadAudioPluginAction::Paste() {}
void CLoadAudioPluginAction::PasteWithMap() {}
void CLoadAudioPluginAction::EditAudioIO() {}

} // namespace Morvane::Audio::PluginHost
