/*
 * Checks how a timer proxy stands between a source object and its listeners: changes in the source
 * are noted at once but turned into events when the timer ticks. A factory double holds the value
 * and counts the copies it hands out, a manual timer makes each tick explicit, and a recorder
 * lists the events the proxy fired since it was last asked. Most steps therefore go in the same
 * order: change the source, tick, take the events, then read the value. Writes and gestures made
 * through the proxy itself are the exception, because their events arrive without waiting for a
 * tick.
 */
#include "Morvane/DataModel/TConstCaptureObjectTimerProxy.h"
#include "CaptureTestDoubles.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "ProxyTestDoubles.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <cstring>

using Morvane::DataModel::TCaptureObjectTimerProxy;
using Morvane::DataModel::TConstCaptureObjectTimerProxy;
using Morvane::DataModel::Objects::CCurveInfo;
using Morvane::DataModel::Objects::CStringInfo;
using Morvane::DataModel::Objects::IConstCurveInfo;
using Morvane::DataModel::Objects::IConstStringInfo;
using Morvane::Math::IFunction;
using Morvane::Tests::CManualTimerProvider;
using ProxyTest::CEventRecorder;
using Events = std::vector<std::string>;

namespace
{

using StringFactory = ProxyTest::TCountingFactory<IConstStringInfo, CStringInfo>;
using CurveFactory = ProxyTest::TCountingFactory<IConstCurveInfo, CCurveInfo>;
using StringProxy = TCaptureObjectTimerProxy<const char*, IConstStringInfo>;
using CurveProxy = TCaptureObjectTimerProxy<const IFunction&, IConstCurveInfo>;

// A string factory holding "a", seen through a writable proxy ticked by hand.
class StringTimerProxyTest : public ::testing::Test
{
protected:
    StringTimerProxyTest()
    {
        m_Source.SetValue("a");
        m_Proxy = std::make_unique<StringProxy>(&m_Source, &m_Timer);
        m_Recorder = std::make_unique<CEventRecorder>(*m_Proxy);
    }

    ~StringTimerProxyTest() override
    {
        // The recorder is built on a reference to the proxy, so it has to go while the proxy still
        // exists. The timer and the source are earlier members and outlive both.
        m_Recorder.reset();
        m_Proxy.reset();
    }

    void Tick() { m_Timer.TickAll(); }

    StringFactory m_Source;
    CManualTimerProvider m_Timer;
    std::unique_ptr<StringProxy> m_Proxy;
    std::unique_ptr<CEventRecorder> m_Recorder;
};

TEST_F(StringTimerProxyTest, ManyChangesGiveOneValueChangedAndACopyOfTheLatestValue)
{
    m_Source.SetValue("b");
    m_Source.SetValue("c");
    // The text ends where it began, a to b to c to a, and the tick still reports a change. The
    // proxy goes by the source having changed, not by comparing the old text with the new.
    m_Source.SetValue("a");
    EXPECT_EQ(m_Source.m_Creates, 0);
    Tick();
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    EXPECT_EQ(m_Source.m_Creates, 0);

    m_Source.SetValue("d");
    Tick();
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    const char* value = m_Proxy->GetValue();
    EXPECT_STREQ(value, "d");
    // The addresses are compared here: the second read returns the very copy the first one made.
    EXPECT_EQ(m_Proxy->GetValue(), value);
    // Changes that nobody read cost no copy.
    EXPECT_EQ(m_Source.m_Creates, 1);
}

TEST_F(StringTimerProxyTest, ReadBeforeTheTickSeesTheCachedCopyOrTheNewValue)
{
    struct Case
    {
        bool m_CachedBefore;
        const char* m_Read;
    };
    // With a copy cached, the read after the write of "b" still gives "a" until the tick drops
    // that copy. With none cached, the read has to fetch one and so sees "b" before the tick.
    for (const Case& c : {Case{true, "a"}, Case{false, "b"}})
    {
        m_Source.SetValue("a");
        Tick();
        if (c.m_CachedBefore)
            m_Proxy->GetValue();
        m_Source.SetValue("b");
        EXPECT_STREQ(m_Proxy->GetValue(), c.m_Read) << "cached " << c.m_CachedBefore;
        Tick();
        EXPECT_STREQ(m_Proxy->GetValue(), "b");
    }
}

TEST_F(StringTimerProxyTest, WriteOfTheSameTextFiresOnceAndCachesWhatTheSourceStored)
{
    m_Proxy->GetValue();
    const int creates = m_Source.m_Creates;
    char text[] = "a";
    m_Proxy->SetValue(text);
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    EXPECT_EQ(m_Source.m_Creates, creates + 1);
    const char* cached = m_Proxy->GetValue();
    EXPECT_STREQ(cached, "a");
    // The proxy must not keep the caller's buffer, which may change or vanish after the call.
    EXPECT_NE(cached, text);
    EXPECT_EQ(m_Source.m_Creates, creates + 1);
    // The source's own event during the write is taken over by the write.
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());
}

TEST_F(StringTimerProxyTest, CaptureChangesArriveAtTicksWhileUpdatingIsOff)
{
    m_Proxy->EnableUpdate(false);
    m_Source.BeginCapture();
    m_Source.SetValue("b");
    Tick();
    // The change to "b" stays pending while updating is off; the capture event is not held back
    // with it.
    EXPECT_EQ(m_Recorder->Take(), Events{"begin"});
    m_Source.EndCapture();
    Tick();
    m_Proxy->Update();
    EXPECT_EQ(m_Recorder->Take(), Events{"end"});

    // Switched on again, an outside Update delivers the value and nothing else.
    m_Proxy->EnableUpdate(true);
    m_Proxy->Update();
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    EXPECT_STREQ(m_Proxy->GetValue(), "b");
}

TEST_F(StringTimerProxyTest, PausedProxyDeliversAfterResuming)
{
    m_Proxy->SetPaused(true);
    m_Source.BeginCapture();
    m_Source.SetValue("b");
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());
    m_Proxy->SetPaused(false);
    Tick();
    // Both changes made during the pause survive it, and the capture event comes before the value
    // event.
    EXPECT_EQ(m_Recorder->Take(), (Events{"begin", "value"}));
}

TEST_F(StringTimerProxyTest, GesturesThroughTheProxyFireOnceAndNotAgainAtTheTick)
{
    m_Proxy->BeginCapture();
    // Captures do not nest: the second begin fires nothing, and a single end releases the source.
    m_Proxy->BeginCapture();
    EXPECT_TRUE(m_Source.IsCaptured());
    Tick();
    m_Proxy->EndCapture();
    Tick();
    EXPECT_EQ(m_Recorder->Take(), (Events{"begin", "end"}));
    EXPECT_FALSE(m_Proxy->IsCaptured());
}

TEST(ObjectTimerProxy, NullTextIsAskedForAtEveryRead)
{
    StringFactory source;
    CManualTimerProvider timer;
    TConstCaptureObjectTimerProxy<const char*, IConstStringInfo> proxy(&source, &timer);
    EXPECT_EQ(proxy.GetValue(), nullptr);
    EXPECT_EQ(proxy.GetValue(), nullptr);
    // A null result does not count as a cached copy, so two reads make two requests.
    EXPECT_EQ(source.m_Creates, 2);
}

// A factory that holds no curve yet reads as its information's default instead of a null reference.
TEST(ObjectTimerProxy, EmptyCurveFactoryReadsTheDefaultCurveUntilItHoldsOne)
{
    CaptureTest::Counts::Reset();
    CurveFactory source;
    CManualTimerProvider timer;
    {
        CurveProxy proxy(&source, &timer);
        CEventRecorder recorder(proxy);
        // Comparing addresses proves that the default curve itself is handed out, not a copy of
        // it.
        EXPECT_EQ(&proxy.GetValue(), &source.m_Info.GetDefaultCurve());
        EXPECT_EQ(&proxy.GetValue(), &source.m_Info.GetDefaultCurve());
        EXPECT_EQ(source.m_Creates, 2);

        CaptureTest::CCountingFunction curve(3.0);
        proxy.SetValue(curve);
        EXPECT_EQ(recorder.Take(), Events{"value"});
        const IFunction& read = proxy.GetValue();
        EXPECT_NE(&read, &curve);
        EXPECT_EQ(read.GetValue(0.0), 3.0);
    }
    // Two clones: the factory's and the proxy's. The proxy's went with the proxy, the local curve with
    // its scope; the factory still holds its own.
    EXPECT_EQ(CaptureTest::Counts::s_Clones, 2);
    EXPECT_EQ(CaptureTest::Counts::s_Deletes, 2);
    // The destroyed proxy must leave neither a timer nor a listener behind, as either would later
    // call into a dead object.
    EXPECT_TRUE(timer.GetTimers().empty());
    EXPECT_FALSE(dynamic_cast<Morvane::Core::CEventProvider&>(source.GetValueChangedEvent()).HasListeners());
}

} // namespace
