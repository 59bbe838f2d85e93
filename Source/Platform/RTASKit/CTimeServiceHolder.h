#pragma once

// The kit's per-instance time and tempo service: answers where the host's transport stands, from the
// transport record the host set on the process and the process's block position. Ticks run at
// 960000 per quarter note: ticks = seconds x tempo / 60 x 960000, truncated. Every query answers
// kRTASNoError, or kRTASServiceUnavailable (leaving its outputs untouched) while the host's transport
// fails queries. Each query is counted, so that callers can check how often they ask.
//
// Threads: asked on the audio thread during Render; the host changes the transport between blocks.

#include <cstdint>

namespace MvPlatform
{

class CMIDIConnection;

class CTimeServiceHolder
{
public:
    static constexpr int64_t kTicksPerQuarterNote = 960000;

    enum class EQuery
    {
        kTempo,
        kMeter,
        kPlaying,
        kLoop,
        kPlayingPosition,
        kStoppedPosition,
        kTickPosition,
        kBarBeatTick,
        kCount
    };

    explicit CTimeServiceHolder(CMIDIConnection* connection);

    int32_t GetTempo(double* tempo);
    int32_t GetMeter(int32_t* numerator, int32_t* denominator);
    int32_t IsPlaying(bool* playing);
    int32_t GetLoop(bool* looping, int64_t* startTicks, int64_t* endTicks);
    int32_t GetPlayingPosition(int64_t* samplePosition);
    int32_t GetStoppedPosition(int64_t* samplePosition);
    // The ticks at the current position: the playing position while playing, else the stopped one.
    int32_t GetTickPosition(int64_t* ticks);
    // Bar and beat (both from 1, a beat lasting a note of the meter's denominator) and the ticks since
    // that beat began, at a sample position.
    int32_t GetBarBeatTick(int64_t samplePosition, int32_t* bar, int32_t* beat, int64_t* ticksInBeat);

    int32_t GetQueryCount(EQuery query) const { return m_Queries[static_cast<int>(query)]; }

private:
    bool Count(EQuery query);
    int64_t TicksAt(int64_t samplePosition) const;

    CMIDIConnection* m_Connection;
    int32_t m_Queries[static_cast<int>(EQuery::kCount)];
};

} // namespace MvPlatform
