/*
 * Makes one list of MIDI controller settings match another in place, writing through setters so
 * the destination's entries stay the same objects.
 */
#include "Morvane/Audio/Plugin/CopyMIDICCSettings.h"

#include <algorithm>

namespace Morvane::Audio::Plugin
{

void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination)
{
    // With 3 source and 5 destination entries, indices 0 to 2 are written and 3 and 4 keep their
    // values; an empty list on either side writes nothing.
    const int count = std::min(source.GetCount(), destination.GetCount());
    for (int index = 0; index < count; ++index)
    {
        const IMIDICCSetting& from = source.GetItem(index);
        IMIDICCSetting& to = destination.GetItem(index);
        to.SetType(from.GetType());
        to.SetChannel(from.GetChannel());
        to.SetMIDIEnabled(from.IsMIDIEnabled());
        to.SetAutomationEnabled(from.IsAutomationEnabled());
        to.SetNumber(from.GetNumber());
        to.SetCurve(from.GetCurve());
        to.SetMax(from.GetMax());
        to.SetMin(from.GetMin());
    }
}

} // namespace Morvane::Audio::Plugin
