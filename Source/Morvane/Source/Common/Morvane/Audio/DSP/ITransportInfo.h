#pragma once

#include <cstdint>

namespace Morvane::Audio::DSP
{

// Where the host's transport stands during one block: tempo, meter, play and loop state and the
// position. Each host wrapper implements it over its host's time service and hands one to the filter
// in the block context; every answer is 0, 0.0 or false when the host tells nothing. Positions and
// loop points are in quarter notes unless named otherwise.
//
// Threads: built, asked and destroyed on the host's audio thread within one block. Implementations
// may ask the host lazily and remember the answers for the block, so the operations are not const.
class ITransportInfo
{
public:
    // Beats per minute.
    virtual double GetTempo() = 0;
    virtual int32_t GetTimeSigNumerator() = 0;
    virtual int32_t GetTimeSigDenominator() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsLooping() = 0;
    virtual bool IsRecording() = 0;
    // Samples since the start of the host's timeline.
    virtual int64_t GetSamplePosition() = 0;
    virtual double GetTimeInSeconds() = 0;
    virtual double GetPPQPosition() = 0;
    // The start of the current bar.
    virtual double GetBarStartPosition() = 0;
    virtual double GetLoopStart() = 0;
    virtual double GetLoopEnd() = 0;
    // A frame-rate code (0 for none) and the offset in frames.
    virtual int32_t GetSMPTEFrameRate() = 0;
    virtual double GetSMPTEOffset() = 0;
    virtual ~ITransportInfo() = default;
};

} // namespace Morvane::Audio::DSP
