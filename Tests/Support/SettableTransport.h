/*
 * Answers each transport query from memory at the moment of the call, so a test can change a
 * public field between two calls and the next query sees it. No field is derived from another:
 * moving position leaves ppq and barStart as they were, so a test sets each value it relies on.
 */
#pragma once

#include "Morvane/Audio/DSP/ITransportInfo.h"

#include <cstdint>

namespace Morvane::Tests
{

// A transport whose answers the test sets, for the hosted processors' time and host-callback tests.
class CSettableTransport : public Audio::DSP::ITransportInfo
{
public:
    double GetTempo() override { return tempo; }
    int32_t GetTimeSigNumerator() override { return numerator; }
    int32_t GetTimeSigDenominator() override { return denominator; }
    bool IsPlaying() override { return playing; }
    bool IsLooping() override { return looping; }
    bool IsRecording() override { return recording; }
    int64_t GetSamplePosition() override { return position; }
    // The one answer with no field behind it: it stays 0.0 whatever position and tempo hold.
    double GetTimeInSeconds() override { return 0.0; }
    double GetPPQPosition() override { return ppq; }
    double GetBarStartPosition() override { return barStart; }
    double GetLoopStart() override { return loopStart; }
    double GetLoopEnd() override { return loopEnd; }
    int32_t GetSMPTEFrameRate() override { return frameRate; }
    double GetSMPTEOffset() override { return smpteOffset; }

    double tempo = 120.0;
    int32_t numerator = 3;
    int32_t denominator = 8;
    bool playing = false;
    bool looping = false;
    bool recording = false;
    int64_t position = 0;
    double ppq = 0.0;
    double barStart = 0.0;
    double loopStart = 0.0;
    double loopEnd = 0.0;
    int32_t frameRate = 0;
    double smpteOffset = 0.0;
};

} // namespace Morvane::Tests
