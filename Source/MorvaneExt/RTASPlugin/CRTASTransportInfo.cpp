/*
 * Turns the time service's answers into the units the filter asks for: ticks become quarter notes
 * and samples become seconds. Tempo, meter, play state and positions are asked afresh on each
 * call. The loop and the bar start go through query methods that keep their first outcome, with
 * one flag for having asked and another for having got an answer. The bar start builds on the tick
 * position and on GetSamplePosition, which in turn depends on IsPlaying.
 */
#include "MorvaneExt/RTASPlugin/CRTASTransportInfo.h"

#include "Platform/RTASKit/RTASHostInterface.h"

namespace MorvaneExt::RTASPlugin
{

using MvPlatform::kRTASNoError;

CRTASTransportInfo::CRTASTransportInfo(MvPlatform::CTimeServiceHolder* timeService, double sampleRate,
                                       const int64_t* blockPosition)
    : m_TimeService(timeService), m_BlockPosition(blockPosition), m_SampleRate(sampleRate)
{
}

double CRTASTransportInfo::GetTempo()
{
    double tempo = 0.0;
    if (m_TimeService == nullptr || m_TimeService->GetTempo(&tempo) != kRTASNoError)
        return 0.0;
    return tempo;
}

int32_t CRTASTransportInfo::GetTimeSigNumerator()
{
    int32_t numerator = 0;
    int32_t denominator = 0;
    QueryMeter(numerator, denominator);
    return numerator;
}

int32_t CRTASTransportInfo::GetTimeSigDenominator()
{
    int32_t numerator = 0;
    int32_t denominator = 0;
    QueryMeter(numerator, denominator);
    return denominator;
}

void CRTASTransportInfo::QueryMeter(int32_t& numerator, int32_t& denominator)
{
    if (m_TimeService == nullptr || m_TimeService->GetMeter(&numerator, &denominator) != kRTASNoError)
    {
        // Whatever the service left in the two values is wiped on failure, so the getters never
        // report half a meter.
        numerator = 0;
        denominator = 0;
    }
}

bool CRTASTransportInfo::IsPlaying()
{
    bool playing = false;
    if (m_TimeService == nullptr || m_TimeService->IsPlaying(&playing) != kRTASNoError)
        return false;
    return playing;
}

bool CRTASTransportInfo::IsLooping()
{
    QueryLoop();
    return m_LoopValid && m_Looping;
}

bool CRTASTransportInfo::IsRecording()
{
    return false;
}

int64_t CRTASTransportInfo::GetSamplePosition()
{
    if (m_TimeService == nullptr)
        return 0;
    int64_t position = 0;
    // The play state picks the call, and a failed IsPlaying counts as stopped, so the stopped
    // position is asked then.
    const int32_t result = IsPlaying() ? m_TimeService->GetPlayingPosition(&position)
                                       : m_TimeService->GetStoppedPosition(&position);
    return result == kRTASNoError ? position : 0;
}

double CRTASTransportInfo::GetTimeInSeconds()
{
    // Guards the division: at 48000.0, position 96000 gives 2.0 seconds.
    if (m_SampleRate == 0.0)
        return 0.0;
    return static_cast<double>(GetSamplePosition()) / m_SampleRate;
}

double CRTASTransportInfo::GetPPQPosition()
{
    int64_t ticks = 0;
    if (m_TimeService == nullptr || m_TimeService->GetTickPosition(&ticks) != kRTASNoError)
        return 0.0;
    return static_cast<double>(ticks) / m_TicksPerQuarterNote;
}

double CRTASTransportInfo::GetBarStartPosition()
{
    QueryBarStart();
    return m_BarValid ? m_BarStart : 0.0;
}

double CRTASTransportInfo::GetLoopStart()
{
    QueryLoop();
    return m_LoopValid ? m_LoopStart : 0.0;
}

double CRTASTransportInfo::GetLoopEnd()
{
    QueryLoop();
    return m_LoopValid ? m_LoopEnd : 0.0;
}

int32_t CRTASTransportInfo::GetSMPTEFrameRate()
{
    QueryReserved();
    return m_ReservedInteger;
}

double CRTASTransportInfo::GetSMPTEOffset()
{
    QueryReserved();
    return m_ReservedReal;
}

// For tick position 5280000, beat 2 and 480000 ticks into that beat, one whole beat of 960000 lies
// before it: 5280000 - 480000 - 960000 = 3840000 ticks, so the bar starts at quarter note 4.0.
double CRTASTransportInfo::BarStartFromTicks(int64_t tickPosition, int32_t beat, int64_t ticksInBeat)
{
    // The beats before the current one, rounded to whole ticks as the host counts them.
    const auto beatsTicks =
        static_cast<int64_t>((static_cast<double>(beat) - 1.0) * kTicksPerQuarterNote + 0.5);
    return static_cast<double>(tickPosition - ticksInBeat - beatsTicks) / kTicksPerQuarterNote;
}

void CRTASTransportInfo::QueryLoop()
{
    if (m_LoopQueried)
        return;
    // Set before asking, so that a failure is remembered too and the service is not asked again.
    m_LoopQueried = true;
    bool looping = false;
    int64_t start = 0;
    int64_t end = 0;
    if (m_TimeService == nullptr || m_TimeService->GetLoop(&looping, &start, &end) != kRTASNoError)
        return;
    // The members change only after a successful answer; a loop start of 1920000 ticks is stored
    // as 2.0.
    m_LoopStart = static_cast<double>(start) / m_TicksPerQuarterNote;
    m_LoopEnd = static_cast<double>(end) / m_TicksPerQuarterNote;
    m_Looping = looping;
    m_LoopValid = true;
}

void CRTASTransportInfo::QueryBarStart()
{
    if (m_BarQueried)
        return;
    m_BarQueried = true;
    int64_t ticks = 0;
    if (m_TimeService == nullptr || m_TimeService->GetTickPosition(&ticks) != kRTASNoError)
        return;
    int32_t bar = 0;
    int32_t beat = 0;
    int64_t ticksInBeat = 0;
    // The beat is looked up by sample position, while the result counts from the tick position
    // read just above. The bar number is not needed for it.
    if (m_TimeService->GetBarBeatTick(GetSamplePosition(), &bar, &beat, &ticksInBeat) != kRTASNoError)
        return;
    m_BarStart = BarStartFromTicks(ticks, beat, ticksInBeat);
    m_BarValid = true;
}

void CRTASTransportInfo::QueryReserved()
{
    if (m_ExtraQueried)
        return;
    m_ReservedInteger = 0;
    m_ReservedReal = 0.0;
    m_ExtraQueried = true;
    m_ExtraValid = true;
}

} // namespace MorvaneExt::RTASPlugin
