/*
 * Checks what a plug-in learns about the host's tempo, position, bar and loop, by setting a
 * transport on a bare kit instance and asking an info object built on its time service. The
 * position comes from the rendered blocks while playing and from the transport's last value while
 * stopped. An info object serves a single block: it asks for the loop and the bar once and keeps
 * the answers, even a failure, so the tests make a new object when they want fresh figures.
 */
#include "MorvaneExt/RTASPlugin/CRTASTransportInfo.h"

#include "KitInstanceHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using MvPlatform::CTimeServiceHolder;
using MvPlatform::SRTASTransport;

// 48 kHz, 512-sample blocks; at tempo 120 a sample lasts 40 ticks.
class CRTASTransportInfoTest : public ::testing::Test
{
protected:
    CRTASTransportInfoTest()
        : m_Process(new CBareKitProcess()), m_Harness(m_Process), m_Service(m_Process->GetMIDIConnection())
    {
        m_Harness.Instance().Initialize(48000, 512);
    }

    void SetTransport(const SRTASTransport& transport)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(0, m_Harness.Instance().SetTransport(transport));
    }

    void RenderBlocks(int blocks)
    {
        std::vector<float> left(512), right(512);
        // The same two buffers serve as input and output, so the blocks are rendered in place.
        float* buffers[] = {left.data(), right.data()};
        for (int i = 0; i < blocks; ++i)
            ASSERT_EQ(0, m_Harness.Instance().Render(buffers, 2, buffers, 2, 512, nullptr, 0));
    }

    CRTASTransportInfo MakeInfo(double sampleRate = 48000.0)
    {
        return CRTASTransportInfo(&m_Service, sampleRate, &m_Harness.Process().GetBlockPosition());
    }

    // Owned by the harness.
    CBareKitProcess* m_Process;
    // Members are built in the order they are declared, so m_Process must come before the harness
    // and the service that use it. On destruction the service goes first, while the harness still
    // owns the process.
    CKitInstanceHarness m_Harness;
    CTimeServiceHolder m_Service;
};

TEST_F(CRTASTransportInfoTest, AnswersTheHostTransport)
{
    SetTransport({140.0, 7, 8, true, true, false, 960000, 4800000, 0});
    RenderBlocks(3);
    CRTASTransportInfo info = MakeInfo();
    EXPECT_EQ(140.0, info.GetTempo());
    EXPECT_EQ(7, info.GetTimeSigNumerator());
    EXPECT_EQ(8, info.GetTimeSigDenominator());
    EXPECT_TRUE(info.IsPlaying());
    EXPECT_TRUE(info.IsLooping());
    EXPECT_FALSE(info.IsRecording());
    // Three blocks of 512 samples give 1536, and 1536 / 48000 is 0.032 seconds. The loop bounds
    // are ticks over 960000: 960000 gives 1.0 and 4800000 gives 5.0.
    EXPECT_EQ(1536, info.GetSamplePosition());
    EXPECT_DOUBLE_EQ(0.032, info.GetTimeInSeconds());
    EXPECT_EQ(1.0, info.GetLoopStart());
    EXPECT_EQ(5.0, info.GetLoopEnd());
    EXPECT_EQ(0, info.GetSMPTEFrameRate());
    EXPECT_EQ(0.0, info.GetSMPTEOffset());
}

TEST_F(CRTASTransportInfoTest, PositionIsThePlayingPositionWhilePlayingAndTheStoppedOneOtherwise)
{
    RenderBlocks(2);
    SetTransport({120.0, 4, 4, true, false, false, 0, 0, 48000});
    // Two rendered blocks give 1024; the stopped position of 48000 is ignored while playing.
    EXPECT_EQ(1024, MakeInfo().GetSamplePosition());

    SetTransport({120.0, 4, 4, false, false, false, 0, 0, 48000});
    EXPECT_EQ(48000, MakeInfo().GetSamplePosition());
    // 48000 samples at 40 ticks each are 1920000 ticks, and over 960000 per quarter note that is
    // 2.0.
    EXPECT_EQ(2.0, MakeInfo().GetPPQPosition());
    EXPECT_EQ(1.0, MakeInfo().GetTimeInSeconds());
}

TEST_F(CRTASTransportInfoTest, BarStartCountsBackFromTheBeatWithinTheBar)
{
    // The host's own figures: (3 840 000 - 100 000 - 1 920 000) / 960 000.
    EXPECT_DOUBLE_EQ(1.8958333333333333, CRTASTransportInfo::BarStartFromTicks(3840000, 3, 100000));
    // Beats count from 1, so beat 1 takes nothing off and 3840000 / 960000 leaves 4.0.
    EXPECT_EQ(4.0, CRTASTransportInfo::BarStartFromTicks(3840000, 1, 0));

    // Stopped in bar 2, beat 3, 100 000 ticks into it: 5 860 000 ticks, 146 500 samples.
    SetTransport({120.0, 4, 4, false, false, false, 0, 0, 146500});
    // 5860000 less 100000 for the ticks and 1920000 for two full beats is 3840000, which is 4.0
    // quarter notes, the start of bar 2.
    EXPECT_EQ(4.0, MakeInfo().GetBarStartPosition());
}

TEST_F(CRTASTransportInfoTest, ASampleRateOfZeroGivesNoTime)
{
    SetTransport({120.0, 4, 4, false, false, false, 0, 0, 48000});
    // Dividing the position by a rate of zero would give infinity, so this rate needs an answer of
    // its own.
    EXPECT_EQ(0.0, MakeInfo(0.0).GetTimeInSeconds());
}

TEST_F(CRTASTransportInfoTest, LoopAndBarStartAreAskedOncePerBlock)
{
    SetTransport({120.0, 4, 4, true, true, false, 0, 960000, 0});
    CRTASTransportInfo info = MakeInfo();
    info.GetLoopStart();
    info.GetLoopStart();
    info.IsLooping();
    info.GetLoopEnd();
    info.GetBarStartPosition();
    info.GetBarStartPosition();
    // Start, end and the looping flag share one query, whichever is asked first.
    EXPECT_EQ(1, m_Service.GetQueryCount(CTimeServiceHolder::EQuery::kLoop));
    EXPECT_EQ(1, m_Service.GetQueryCount(CTimeServiceHolder::EQuery::kBarBeatTick));

    // The next block's object asks again.
    MakeInfo().GetLoopEnd();
    EXPECT_EQ(2, m_Service.GetQueryCount(CTimeServiceHolder::EQuery::kLoop));
}

// Every answer of a transport that cannot answer, for the service failing and for no service.
void ExpectNothingKnown(CRTASTransportInfo& info)
{
    EXPECT_EQ(0.0, info.GetTempo());
    EXPECT_EQ(0, info.GetTimeSigNumerator());
    EXPECT_EQ(0, info.GetTimeSigDenominator());
    EXPECT_FALSE(info.IsPlaying());
    EXPECT_FALSE(info.IsLooping());
    // Zero is expected although a block has been rendered and the transport has a stopped
    // position, so neither is used as a fallback.
    EXPECT_EQ(0, info.GetSamplePosition());
    EXPECT_EQ(0.0, info.GetTimeInSeconds());
    EXPECT_EQ(0.0, info.GetPPQPosition());
    EXPECT_EQ(0.0, info.GetBarStartPosition());
    EXPECT_EQ(0.0, info.GetLoopStart());
    EXPECT_EQ(0.0, info.GetLoopEnd());
}

TEST_F(CRTASTransportInfoTest, AFailingOrMissingTimeServiceKnowsNothing)
{
    RenderBlocks(1);
    // The sixth value is what makes the service fail here; with it false the same figures are
    // answered.
    SetTransport({120.0, 4, 4, true, true, true, 960000, 1920000, 48000});
    CRTASTransportInfo failing = MakeInfo();
    ExpectNothingKnown(failing);

    SetTransport({120.0, 4, 4, true, true, false, 960000, 1920000, 48000});
    // The block position is valid, but without a service it does not count.
    CRTASTransportInfo none(nullptr, 48000.0, &m_Harness.Process().GetBlockPosition());
    ExpectNothingKnown(none);

    // A failed loop query stays failed for the block, even once the host answers again.
    SetTransport({120.0, 4, 4, true, true, true, 960000, 1920000, 48000});
    CRTASTransportInfo block = MakeInfo();
    EXPECT_FALSE(block.IsLooping());
    SetTransport({120.0, 4, 4, true, true, false, 960000, 1920000, 48000});
    // The host's loop start would now be 960000 / 960000 = 1.0, so 0.0 is the remembered failure.
    // The tempo is not covered by that and is answered afresh.
    EXPECT_EQ(0.0, block.GetLoopStart());
    EXPECT_EQ(120.0, block.GetTempo());
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
