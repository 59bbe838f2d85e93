/*
 * Answers the plug-in's questions about tempo, meter, loop and position from the transport and
 * block position of the process behind the connection. Every query first goes through Count, which
 * records it and decides whether the service is available; on refusal the outputs stay untouched.
 * Null output pointers are skipped, so a caller can ask for just the parts it needs. Musical
 * positions are derived from samples through TicksAt, using the current tempo and sample rate.
 */
#include "Platform/RTASKit/CTimeServiceHolder.h"

#include "Platform/RTASKit/CEffectProcess.h"

namespace MvPlatform
{

CTimeServiceHolder::CTimeServiceHolder(CMIDIConnection* connection) : m_Connection(connection), m_Queries{} {}

bool CTimeServiceHolder::Count(EQuery query)
{
    // Counted before the availability test, so refused queries show up in the counters too.
    ++m_Queries[static_cast<int>(query)];
    // The null test must come first, as the rest dereferences the connection. A true result is
    // also what lets the callers use m_Connection without a test of their own.
    return m_Connection != nullptr && !m_Connection->GetProcess().GetHostTransport().failQueries;
}

int64_t CTimeServiceHolder::TicksAt(int64_t samplePosition) const
{
    const CEffectProcess& process = m_Connection->GetProcess();
    const int32_t sampleRate = process.GetSampleRate();
    // Without a sample rate there is no time scale; answering 0 avoids the division by zero.
    if (sampleRate <= 0)
    {
        return 0;
    }
    const double seconds = static_cast<double>(samplePosition) / sampleRate;
    // The current tempo is applied from sample 0 onwards, so a tempo change shifts the ticks of
    // every position but 0. At 48000 Hz and tempo 120, sample 96000 is 2 seconds, which makes 4
    // quarter notes. The cast cuts off the fraction.
    return static_cast<int64_t>(seconds * process.GetHostTransport().tempo / 60.0 *
                                static_cast<double>(kTicksPerQuarterNote));
}

int32_t CTimeServiceHolder::GetTempo(double* tempo)
{
    if (!Count(EQuery::kTempo))
    {
        return kRTASServiceUnavailable;
    }
    if (tempo != nullptr)
    {
        *tempo = m_Connection->GetProcess().GetHostTransport().tempo;
    }
    return kRTASNoError;
}

int32_t CTimeServiceHolder::GetMeter(int32_t* numerator, int32_t* denominator)
{
    if (!Count(EQuery::kMeter))
    {
        return kRTASServiceUnavailable;
    }
    // The meter is reported as the transport holds it, without the fallback to 4 that
    // GetBarBeatTick applies.
    const SRTASTransport& transport = m_Connection->GetProcess().GetHostTransport();
    if (numerator != nullptr)
    {
        *numerator = transport.meterNumerator;
    }
    if (denominator != nullptr)
    {
        *denominator = transport.meterDenominator;
    }
    return kRTASNoError;
}

int32_t CTimeServiceHolder::IsPlaying(bool* playing)
{
    if (!Count(EQuery::kPlaying))
    {
        return kRTASServiceUnavailable;
    }
    if (playing != nullptr)
    {
        *playing = m_Connection->GetProcess().GetHostTransport().playing;
    }
    return kRTASNoError;
}

int32_t CTimeServiceHolder::GetLoop(bool* looping, int64_t* startTicks, int64_t* endTicks)
{
    if (!Count(EQuery::kLoop))
    {
        return kRTASServiceUnavailable;
    }
    const SRTASTransport& transport = m_Connection->GetProcess().GetHostTransport();
    if (looping != nullptr)
    {
        *looping = transport.looping;
    }
    if (startTicks != nullptr)
    {
        *startTicks = transport.loopStartTicks;
    }
    if (endTicks != nullptr)
    {
        *endTicks = transport.loopEndTicks;
    }
    return kRTASNoError;
}

int32_t CTimeServiceHolder::GetPlayingPosition(int64_t* samplePosition)
{
    if (!Count(EQuery::kPlayingPosition))
    {
        return kRTASServiceUnavailable;
    }
    // Answers the block position whether or not the transport is playing; IsPlaying tells the two
    // states apart.
    if (samplePosition != nullptr)
    {
        *samplePosition = m_Connection->GetProcess().GetBlockPosition();
    }
    return kRTASNoError;
}

int32_t CTimeServiceHolder::GetStoppedPosition(int64_t* samplePosition)
{
    if (!Count(EQuery::kStoppedPosition))
    {
        return kRTASServiceUnavailable;
    }
    if (samplePosition != nullptr)
    {
        *samplePosition = m_Connection->GetProcess().GetHostTransport().stoppedPosition;
    }
    return kRTASNoError;
}

int32_t CTimeServiceHolder::GetTickPosition(int64_t* ticks)
{
    if (!Count(EQuery::kTickPosition))
    {
        return kRTASServiceUnavailable;
    }
    const CEffectProcess& process = m_Connection->GetProcess();
    const SRTASTransport& transport = process.GetHostTransport();
    // While stopped, the ticks follow the transport's stopped position rather than the block
    // position.
    if (ticks != nullptr)
    {
        *ticks = TicksAt(transport.playing ? process.GetBlockPosition() : transport.stoppedPosition);
    }
    return kRTASNoError;
}

int32_t CTimeServiceHolder::GetBarBeatTick(int64_t samplePosition, int32_t* bar, int32_t* beat,
                                           int64_t* ticksInBeat)
{
    if (!Count(EQuery::kBarBeatTick))
    {
        return kRTASServiceUnavailable;
    }
    const SRTASTransport& transport = m_Connection->GetProcess().GetHostTransport();
    // A meter part that is zero or negative counts as 4, which keeps the divisions below away from
    // zero.
    const int32_t numerator = transport.meterNumerator > 0 ? transport.meterNumerator : 4;
    const int32_t denominator = transport.meterDenominator > 0 ? transport.meterDenominator : 4;
    // The multiplication has to come first: 4 / 8 alone would be 0 in integers, whereas this gives
    // half a quarter note for a denominator of 8.
    const int64_t beatTicks = kTicksPerQuarterNote * 4 / denominator;
    const int64_t barTicks = beatTicks * numerator;
    int64_t ticks = TicksAt(samplePosition);
    // Positions before the start are reported as bar 1, beat 1, tick 0; a negative remainder would
    // otherwise give beats below 1.
    if (ticks < 0)
    {
        ticks = 0;
    }
    // Bars and beats count from 1, ticks in the beat from 0. In 3/4 a bar lasts 3 quarter notes,
    // so a position 4 quarter notes in is bar 2, beat 2, tick 0.
    if (bar != nullptr)
    {
        *bar = static_cast<int32_t>(ticks / barTicks + 1);
    }
    if (beat != nullptr)
    {
        *beat = static_cast<int32_t>(ticks % barTicks / beatTicks + 1);
    }
    // The bar need not be taken off first, because it is a whole number of beats.
    if (ticksInBeat != nullptr)
    {
        *ticksInBeat = ticks % beatTicks;
    }
    return kRTASNoError;
}

} // namespace MvPlatform
