#pragma once

#include "Morvane/Audio/DSP/IAudioStream.h"
#include "Morvane/Audio/MIDI/IConstMIDIEvent.h"
#include "Morvane/Audio/MIDI/IMIDITarget.h"
#include "Morvane/Containers/IVector.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

class IConstFilterPropertiesVariations;
// The host's transport state for a block; the host wrapper defines and implements it.
class ITransportInfo;

// One audio block as it reaches IFilter::Process and IFilter::ProcessWithoutInput (and a hosted
// processor), passed by pointer. Every pointer may be null and every filter copes with each:
// inputChanges is null for a block in which no input value changed.
struct CProcessContext
{
    Containers::IVector<IAudioStream>* inputs = nullptr;
    Containers::IVector<IAudioStream>* outputs = nullptr;
    int32_t samplesCount = 0;
    // Start values, end values and per-sample ramps of the inputs for this block.
    const IConstFilterPropertiesVariations* inputChanges = nullptr;
    const Containers::IConstVector<MIDI::IConstMIDIEvent>* midiInput = nullptr;
    // Where the filter sends the MIDI it produces.
    MIDI::IMIDITarget* midiOutput = nullptr;
    ITransportInfo* transportInfo = nullptr;
};

} // namespace Morvane::Audio::DSP
