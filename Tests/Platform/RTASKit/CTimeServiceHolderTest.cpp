#include "KitTestPlugIn.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KitTest;

namespace
{

class RTASTimeServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hooks = SHooks();
        instance = plugIn.Instance(0, 48000, 4096);
        service = CScopedPlugIn::Process(instance).timeService.get();
    }

    // Renders silence until the block position reaches the sample.
    void RenderTo(int64_t sample)
    {
        std::vector<float> left(4096);
        std::vector<float> right(4096);
        const float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {left.data(), right.data()};
        while (rendered < sample)
        {
            const int32_t samples = static_cast<int32_t>(std::min<int64_t>(4096, sample - rendered));
            ASSERT_EQ(instance->Render(inputs, 2, outputs, 2, samples, nullptr, 0), kRTASNoError);
            rendered += samples;
        }
    }

    CScopedPlugIn plugIn;
    IRTASInstance* instance = nullptr;
    CTimeServiceHolder* service = nullptr;
    int64_t rendered = 0;
};

} // namespace

TEST_F(RTASTimeServiceTest, PlaysFromSampleZeroAt120In44)
{
    RenderTo(24000); // half a second: one quarter note
    double tempo = 0.0;
    int32_t numerator = 0;
    int32_t denominator = 0;
    bool playing = false;
    int64_t position = 0;
    int64_t ticks = 0;
    ASSERT_EQ(service->GetTempo(&tempo), kRTASNoError);
    ASSERT_EQ(service->GetMeter(&numerator, &denominator), kRTASNoError);
    ASSERT_EQ(service->IsPlaying(&playing), kRTASNoError);
    ASSERT_EQ(service->GetPlayingPosition(&position), kRTASNoError);
    ASSERT_EQ(service->GetTickPosition(&ticks), kRTASNoError);
    EXPECT_EQ(tempo, 120.0);
    EXPECT_EQ(numerator, 4);
    EXPECT_EQ(denominator, 4);
    EXPECT_TRUE(playing);
    EXPECT_EQ(position, 24000);
    EXPECT_EQ(ticks, 960000);
    bool looping = true;
    ASSERT_EQ(service->GetLoop(&looping, nullptr, nullptr), kRTASNoError);
    EXPECT_FALSE(looping);
}

TEST_F(RTASTimeServiceTest, BarBeatAndTicksFollowTheMeter)
{
    const struct
    {
        int32_t numerator;
        int32_t denominator;
        int64_t sample;
        int32_t bar;
        int32_t beat;
        int64_t ticksInBeat;
    } cases[] = {
        {4, 4, 0, 1, 1, 0},     {4, 4, 84000, 1, 4, 480000}, // 3.5 quarter notes
        {4, 4, 96000, 2, 1, 0},                              // 4 quarter notes
        {3, 4, 72000, 2, 1, 0},                              // 3 quarter notes
        {6, 8, 12000, 1, 2, 0},                              // an eighth note lasts 12000 samples
    };
    for (const auto& c : cases)
    {
        SRTASTransport transport{120.0, c.numerator, c.denominator, true, false, false, 0, 0, 0};
        ASSERT_EQ(instance->SetTransport(transport), kRTASNoError);
        int32_t bar = 0;
        int32_t beat = 0;
        int64_t ticks = -1;
        ASSERT_EQ(service->GetBarBeatTick(c.sample, &bar, &beat, &ticks), kRTASNoError);
        EXPECT_EQ(bar, c.bar) << c.sample;
        EXPECT_EQ(beat, c.beat) << c.sample;
        EXPECT_EQ(ticks, c.ticksInBeat) << c.sample;
    }
}

TEST_F(RTASTimeServiceTest, StoppedTheTicksFollowTheStoppedPosition)
{
    RenderTo(4800);
    SRTASTransport transport{60.0, 4, 4, false, true, false, 960000, 2 * 960000, 48000};
    ASSERT_EQ(instance->SetTransport(transport), kRTASNoError);
    int64_t ticks = 0;
    int64_t stopped = 0;
    ASSERT_EQ(service->GetTickPosition(&ticks), kRTASNoError);
    ASSERT_EQ(service->GetStoppedPosition(&stopped), kRTASNoError);
    EXPECT_EQ(stopped, 48000);
    EXPECT_EQ(ticks, 960000); // one second at 60 beats per minute
    bool looping = false;
    int64_t start = 0;
    int64_t end = 0;
    ASSERT_EQ(service->GetLoop(&looping, &start, &end), kRTASNoError);
    EXPECT_TRUE(looping);
    EXPECT_EQ(start, 960000);
    EXPECT_EQ(end, 1920000);
}

TEST_F(RTASTimeServiceTest, AFailingTransportAnswersEveryQueryWithServiceUnavailable)
{
    SRTASTransport transport{120.0, 4, 4, true, false, true, 0, 0, 0};
    ASSERT_EQ(instance->SetTransport(transport), kRTASNoError);
    double tempo = -1.0;
    int64_t ticks = -1;
    int32_t bar = -1;
    EXPECT_EQ(service->GetTempo(&tempo), kRTASServiceUnavailable);
    EXPECT_EQ(service->GetTickPosition(&ticks), kRTASServiceUnavailable);
    EXPECT_EQ(service->GetBarBeatTick(0, &bar, nullptr, nullptr), kRTASServiceUnavailable);
    EXPECT_EQ(tempo, -1.0);
    EXPECT_EQ(ticks, -1);
    EXPECT_EQ(bar, -1);
    EXPECT_EQ(service->GetQueryCount(CTimeServiceHolder::EQuery::kTempo), 1);
    EXPECT_EQ(service->GetQueryCount(CTimeServiceHolder::EQuery::kLoop), 0);

    EXPECT_EQ(instance->SetTransport(SRTASTransport{0.0, 4, 4, true, false, false, 0, 0, 0}),
              kRTASBadArgument);
}
