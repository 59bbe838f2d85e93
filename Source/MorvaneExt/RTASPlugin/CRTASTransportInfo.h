#pragma once

#include "Morvane/Audio/DSP/ITransportInfo.h"
#include "Platform/RTASKit/CTimeServiceHolder.h"

#include <cstdint>

namespace MorvaneExt::RTASPlugin
{

// The host's transport for one block, as the filter sees it: answers asked from the kit's time
// service. The effect process builds one on the stack for every block it renders. The loop, the bar
// start and the two reserved values are asked once and kept for the block; without a time service, or
// when the service cannot answer, every answer is 0, 0.0 or false.
//
// Threads: the host's audio thread only.
class CRTASTransportInfo : public Morvane::Audio::DSP::ITransportInfo
{
public:
    // The host's tick resolution.
    static constexpr double kTicksPerQuarterNote = 960000.0;

    // The service may be null; the block position is kept but not read.
    CRTASTransportInfo(MvPlatform::CTimeServiceHolder* timeService, double sampleRate,
                       const int64_t* blockPosition);
    CRTASTransportInfo(const CRTASTransportInfo&) = delete;
    CRTASTransportInfo& operator=(const CRTASTransportInfo&) = delete;
    ~CRTASTransportInfo() override = default;

    double GetTempo() override;
    int32_t GetTimeSigNumerator() override;
    int32_t GetTimeSigDenominator() override;
    bool IsPlaying() override;
    bool IsLooping() override;
    // The host does not tell.
    bool IsRecording() override;
    // The playing position while the host plays, else the stopped position.
    int64_t GetSamplePosition() override;
    double GetTimeInSeconds() override;
    double GetPPQPosition() override;
    double GetBarStartPosition() override;
    double GetLoopStart() override;
    double GetLoopEnd() override;
    int32_t GetSMPTEFrameRate() override;
    double GetSMPTEOffset() override;

    // The bar start in quarter notes from the tick position, the beat (from 1) and the ticks since that
    // beat began; a beat counts as one quarter note.
    static double BarStartFromTicks(int64_t tickPosition, int32_t beat, int64_t ticksInBeat);

private:
    // Both 0 when the host does not tell.
    void QueryMeter(int32_t& numerator, int32_t& denominator);
    void QueryLoop();
    void QueryBarStart();
    void QueryReserved();

    MvPlatform::CTimeServiceHolder* m_TimeService;
    const int64_t* m_BlockPosition;
    bool m_LoopQueried = false;
    bool m_LoopValid = false;
    bool m_BarQueried = false;
    bool m_BarValid = false;
    bool m_ExtraQueried = false;
    bool m_ExtraValid = false;
    bool m_Looping = false;
    double m_BarStart = 0.0;
    double m_LoopStart = 0.0;
    double m_LoopEnd = 0.0;
    int32_t m_ReservedInteger = 0;
    double m_ReservedReal = 0.0;
    double m_SampleRate;
    double m_TicksPerQuarterNote = kTicksPerQuarterNote;
};

} // namespace MorvaneExt::RTASPlugin
