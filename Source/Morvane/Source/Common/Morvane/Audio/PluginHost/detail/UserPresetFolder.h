#pragma once

#include "Morvane/Core/CCharString.h"

namespace Morvane::Audio::PluginHost::detail
{

// Where the preset files of hosted plug-ins are offered first: the user library's "Audio/Presets", or
// its "Audio" folder while "Presets" does not exist. The formats' preset files ask it when they are made.
Core::CCharString DefaultUserPresetFolder();

} // namespace Morvane::Audio::PluginHost::detail
