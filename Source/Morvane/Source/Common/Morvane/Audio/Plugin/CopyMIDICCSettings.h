#pragma once

#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/Containers/IVector.h"

namespace Morvane::Audio::Plugin
{

// Copies the settings entry by entry up to the smaller count, through the destination's setters in
// the order type, channel, MIDI enabled, automation enabled, number, curve, maximum, minimum: each
// entry fires its change event for every value that changes, and not at all when it already matches.
void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination);

} // namespace Morvane::Audio::Plugin
