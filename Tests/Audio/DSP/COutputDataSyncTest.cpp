/*
 * Checks the pacing of output data at two levels. COutputDataSync counts processed samples and
 * becomes due once the count reaches a period, the sample rate divided by the refresh rate and
 * truncated. COutputDataSyncMux presents the pacing objects of two filters as one, looking them up
 * again at each call and coping with either being absent. The fakes count what reaches them, so
 * the tests can check how often a half was asked as well as what came back.
 */
#include "Morvane/Audio/DSP/COutputDataSync.h"
#include "Morvane/Audio/DSP/COutputDataSyncMux.h"

#include "BaseFilterTestFilters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Morvane::Audio::DSP;

namespace
{

// A pacing object that records what reaches it.
class CRecordingSync : public IOutputDataSync
{
public:
    // Counts the call before answering, which lets a test prove that a half was asked even when
    // its answer could not change the result.
    bool IsDue() override
    {
        ++m_DueChecks;
        return m_Due;
    }
    void Reset() override { ++m_Resets; }
    void SetRefreshRate(double rate) override { m_Rate = rate; }
    double GetRefreshRate() const override { return m_Rate; }

    bool m_Due = false;
    double m_Rate = 0.0;
    int m_DueChecks = 0;
    int m_Resets = 0;
};

// A filter offering the pacing object the test gives it, counting how often it is asked.
class CPacedFilter : public BaseFilterTests::CMinimalFilter
{
public:
    // Counts every lookup, including those that answer null.
    IOutputDataSync* GetOutputDataSync() override
    {
        ++m_Queries;
        return m_Sync;
    }

    // Not owned: it points to an object in the test body, and null stands for a filter without
    // pacing.
    IOutputDataSync* m_Sync = nullptr;
    int m_Queries = 0;
};

} // namespace

TEST(COutputDataSyncTest, PeriodIsTheTruncatedQuotientOrZero)
{
    struct Case
    {
        double sampleRate;
        double refreshRate;
        int32_t period;
    };
    // 48000 / 7 is 6857.14 and truncates to 6857. A refresh rate of zero, negative zero or NaN
    // gives period 0 instead of an infinite or undefined quotient, while a negative rate keeps its
    // sign.
    const Case cases[] = {
        {44100.0, 50.0, 882},
        {48000.0, 7.0, 6857},
        {44100.0, 0.0, 0},
        {44100.0, -0.0, 0},
        {44100.0, std::numeric_limits<double>::quiet_NaN(), 0},
        {44100.0, -50.0, -882},
        {0.0, 50.0, 0},
    };
    for (const Case& c : cases)
    {
        COutputDataSync sync;
        sync.SetRefreshRate(c.refreshRate);
        sync.SetSampleRate(c.sampleRate);

        EXPECT_EQ(sync.GetPeriod(), c.period) << c.sampleRate << " / " << c.refreshRate;
    }
}

TEST(COutputDataSyncTest, AZeroRefreshRateIsDueAfterEveryBlock)
{
    COutputDataSync sync;
    sync.SetSampleRate(44100.0);
    sync.SetRefreshRate(0.0);

    for (int block = 0; block < 3; ++block)
    {
        sync.AddSamples(64);
        // The period is 0, so any count from 0 up has already reached it, and Reset cannot make
        // the object wait.
        EXPECT_TRUE(sync.IsDue()) << block;
        sync.Reset();
    }
}

TEST(COutputDataSyncTest, SampleRateFirstThenRefreshRateKeepsTheCounter)
{
    COutputDataSync sync;
    sync.SetSampleRate(44100.0);
    EXPECT_EQ(sync.GetPeriod(), 0);
    EXPECT_EQ(sync.GetSamplesCount(), 0);

    sync.AddSamples(100);
    // Changing the refresh rate recomputes the period but leaves the count alone: 100 of 882
    // samples have passed, so nothing is due yet.
    sync.SetRefreshRate(50.0);

    EXPECT_EQ(sync.GetPeriod(), 882);
    EXPECT_EQ(sync.GetSamplesCount(), 100);
    EXPECT_EQ(sync.GetRefreshRate(), 50.0);
    EXPECT_FALSE(sync.IsDue());
}

TEST(COutputDataSyncTest, DueRightAfterTheSampleRateIsSet)
{
    COutputDataSync sync;
    sync.SetRefreshRate(50.0);
    sync.AddSamples(10);

    sync.SetSampleRate(44100.0);

    // Setting the sample rate replaces the 10 counted samples by a full period, so the first check
    // after it is due without waiting for 882 samples.
    EXPECT_EQ(sync.GetSamplesCount(), 882);
    EXPECT_TRUE(sync.IsDue());
}

TEST(COutputDataSyncTest, ResetDropsTheSamplesBeyondThePeriod)
{
    COutputDataSync sync;
    sync.SetRefreshRate(50.0);
    sync.SetSampleRate(44100.0);
    // Needed because setting the sample rate left the counter full; the test has to start from an
    // empty one.
    sync.Reset();

    // 2000 samples hold two periods of 882 and 236 more, yet they yield one refresh, since Reset
    // clears the count instead of subtracting a period.
    sync.AddSamples(2000);
    int refreshes = 0;
    while (sync.IsDue())
    {
        ++refreshes;
        sync.Reset();
    }
    EXPECT_EQ(refreshes, 1);

    // Had the surplus been kept, 881 more samples would already be enough. The due point at
    // exactly 882 shows that counting restarted from zero.
    sync.AddSamples(881);
    EXPECT_FALSE(sync.IsDue());
    sync.AddSamples(1);
    EXPECT_TRUE(sync.IsDue());
}

TEST(COutputDataSyncMuxTest, WithoutPacingInEitherHalfItIsAbsent)
{
    CPacedFilter left;
    CPacedFilter right;
    COutputDataSyncMux mux(&left, &right);

    // Null tells the caller that there is no pacing at all, so it need not query an object that is
    // never due.
    EXPECT_EQ(mux.GetOutputDataSync(), nullptr);
    EXPECT_FALSE(mux.IsDue());
    EXPECT_EQ(mux.GetRefreshRate(), 0.0);
    // With nothing to forward to, both calls must simply return.
    mux.Reset();
    mux.SetRefreshRate(50.0);
}

TEST(COutputDataSyncMuxTest, OnlyTheHalfWithPacingIsReached)
{
    CPacedFilter left;
    CPacedFilter right;
    CRecordingSync sync;
    sync.m_Due = true;
    right.m_Sync = &sync;
    COutputDataSyncMux mux(&left, &right);

    // The mux hands out itself, not the half it found, so later calls still pass through it.
    EXPECT_EQ(mux.GetOutputDataSync(), &mux);
    EXPECT_TRUE(mux.IsDue());
    mux.Reset();
    mux.SetRefreshRate(25.0);

    EXPECT_EQ(sync.m_DueChecks, 1);
    EXPECT_EQ(sync.m_Resets, 1);
    EXPECT_EQ(sync.m_Rate, 25.0);
    EXPECT_EQ(mux.GetRefreshRate(), 25.0);
}

TEST(COutputDataSyncMuxTest, BothHalvesAreAskedAndTheLargerRateWins)
{
    struct Case
    {
        bool leftDue;
        bool rightDue;
        double leftRate;
        double rightRate;
        bool due;
        double rate;
    };
    // One due half is enough, and the larger rate wins. The search for the maximum starts at 0, so
    // -5 and -1 give 0 rather than -1.
    const Case cases[] = {
        {true, false, 30.0, 50.0, true, 50.0},
        {false, true, 60.0, 20.0, true, 60.0},
        {false, false, -5.0, -1.0, false, 0.0},
        {true, true, 10.0, 10.0, true, 10.0},
    };
    for (const Case& c : cases)
    {
        CPacedFilter left;
        CPacedFilter right;
        CRecordingSync leftSync;
        CRecordingSync rightSync;
        leftSync.m_Due = c.leftDue;
        leftSync.m_Rate = c.leftRate;
        rightSync.m_Due = c.rightDue;
        rightSync.m_Rate = c.rightRate;
        left.m_Sync = &leftSync;
        right.m_Sync = &rightSync;
        COutputDataSyncMux mux(&left, &right);

        EXPECT_EQ(mux.IsDue(), c.due) << c.leftRate;
        EXPECT_EQ(mux.GetRefreshRate(), c.rate) << c.leftRate;
        mux.Reset();

        // Both halves must be asked even when the left one is already due; a short-circuiting "or"
        // would leave the right count at 0 in the first and last rows.
        EXPECT_EQ(leftSync.m_DueChecks, 1);
        EXPECT_EQ(rightSync.m_DueChecks, 1);
        EXPECT_EQ(leftSync.m_Resets, 1);
        EXPECT_EQ(rightSync.m_Resets, 1);
    }
}

TEST(COutputDataSyncMuxTest, TheHalvesAreAskedForTheirPacingAtEveryCall)
{
    CPacedFilter left;
    CPacedFilter right;
    COutputDataSyncMux mux(&left, &right);
    EXPECT_EQ(mux.GetOutputDataSync(), nullptr);

    CRecordingSync sync;
    sync.m_Rate = 40.0;
    // Set after the mux was built and already queried, so a pointer cached by the mux would miss
    // it.
    left.m_Sync = &sync;
    EXPECT_EQ(mux.GetOutputDataSync(), &mux);
    EXPECT_EQ(mux.GetRefreshRate(), 40.0);
    EXPECT_FALSE(mux.IsDue());
    EXPECT_EQ(sync.m_DueChecks, 1);

    left.m_Sync = nullptr;
    EXPECT_EQ(mux.GetOutputDataSync(), nullptr);
    EXPECT_EQ(mux.GetRefreshRate(), 0.0);
    // Three calls of GetOutputDataSync, two of GetRefreshRate and one of IsDue on the mux, each
    // asking the left filter once.
    EXPECT_EQ(left.m_Queries, 6);
}
