/*
 * Checks a proxy that carries a parameter's changes from whichever thread makes them to the thread
 * that ticks a timer. Source events only leave something pending; the next tick, or a call to
 * Update, takes over the value and fires begin, value and end in that order. With polling the
 * proxy compares values instead of relying on the source's event. Writes through the writable
 * proxy reach the source and fire at once, and the next tick must not repeat them. A typical test
 * changes the source, ticks by hand and calls Take, which also empties the record.
 */
#include "Morvane/DataModel/CConstCaptureParamTimerProxy.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/TCaptureObject.h"
#include "ProxyTestDoubles.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <thread>

using Morvane::DataModel::Objects::CCaptureParam;
using Morvane::DataModel::Objects::CCaptureParamTimerProxy;
using Morvane::DataModel::Objects::CConstCaptureParamTimerProxy;
using Morvane::Tests::CManualTimerProvider;
using ProxyTest::CEventRecorder;
using Events = std::vector<std::string>;

namespace
{

// A parameter from 0 to 10 at 5, changed on a second thread, seen through a writable proxy ticked by
// hand.
class ParamTimerProxyTest : public ::testing::Test
{
protected:
    ParamTimerProxyTest()
    {
        // The default range of 0 to 0 would turn the 5 into 0, so the maximum comes first.
        m_Source.GetInfo().SetMax(10.0);
        m_Source.SetValue(5.0);
        m_Proxy = std::make_unique<CCaptureParamTimerProxy>(&m_Source, &m_Timer);
        m_Recorder = std::make_unique<CEventRecorder>(*m_Proxy);
    }

    ~ParamTimerProxyTest() override
    {
        // The recorder listens to the proxy, so it goes first; the proxy then detaches from a
        // source and timer that still exist.
        m_Recorder.reset();
        m_Proxy.reset();
    }

    // Runs the source's changes on another thread, as the host's automation or audio thread would.
    void OnSourceThread(const std::function<void()>& changes)
    {
        std::thread thread(changes);
        // Joining completes the changes before the test goes on, so the outcome does not depend on
        // scheduling while the calls still come from a foreign thread.
        thread.join();
    }

    void Tick() { m_Timer.TickAll(); }

    CCaptureParam m_Source;
    CManualTimerProvider m_Timer;
    std::unique_ptr<CCaptureParamTimerProxy> m_Proxy;
    std::unique_ptr<CEventRecorder> m_Recorder;
};

TEST_F(ParamTimerProxyTest, ManySourceChangesGiveOneValueChangedAtTheNextTick)
{
    OnSourceThread(
        [this]
        {
            // The last of the ten values is 10 * 0.75 = 7.5, and only that one reaches the
            // listeners.
            for (int i = 1; i <= 10; ++i)
                m_Source.SetValue(i * 0.75);
        });
    EXPECT_EQ(m_Proxy->GetValue(), 5.0);
    EXPECT_TRUE(m_Recorder->Take().empty());

    Tick();
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    EXPECT_EQ(m_Proxy->GetValue(), 7.5);
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());
}

TEST_F(ParamTimerProxyTest, ValueThatComesBackFiresWithoutPollingOnly)
{
    struct Case
    {
        bool m_Polling;
        std::size_t m_Events;
    };
    // Both passes go 5, 7, 5. Without polling the source's event alone makes the tick fire; with
    // polling the tick compares 5 with 5 and stays silent.
    for (const Case& c : {Case{false, 1}, Case{true, 0}})
    {
        m_Proxy->SetPolling(c.m_Polling);
        OnSourceThread(
            [this]
            {
                m_Source.SetValue(7.0);
                m_Source.SetValue(5.0);
            });
        Tick();
        EXPECT_EQ(m_Recorder->Take().size(), c.m_Events) << "polling " << c.m_Polling;
    }
}

TEST_F(ParamTimerProxyTest, PollingFollowsASourceThatChangesWithoutItsEvent)
{
    auto& sourceEvent = dynamic_cast<Morvane::Core::CEventProvider&>(m_Source.GetValueChangedEvent());
    // With its event off, the source changes without telling the proxy, so the first tick has
    // nothing pending.
    sourceEvent.SetEnabled(false);
    m_Source.SetValue(8.0);
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());

    m_Proxy->SetPolling(true);
    Tick();
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    EXPECT_EQ(m_Proxy->GetValue(), 8.0);
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());
}

// The gesture has begun and ended before the tick looks, so the proxy reports neither begin nor
// end.
TEST_F(ParamTimerProxyTest, GestureBetweenTwoTicksDeliversOnlyItsValue)
{
    OnSourceThread(
        [this]
        {
            m_Source.BeginCapture();
            m_Source.SetValue(6.0);
            m_Source.EndCapture();
        });
    Tick();
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    EXPECT_FALSE(m_Proxy->IsCaptured());
}

TEST_F(ParamTimerProxyTest, GestureSpanningTicksBracketsItsValues)
{
    OnSourceThread(
        [this]
        {
            m_Source.BeginCapture();
            m_Source.SetValue(6.0);
        });
    Tick();
    EXPECT_EQ(m_Recorder->Take(), (Events{"begin", "value"}));
    EXPECT_TRUE(m_Proxy->IsCaptured());

    OnSourceThread([this] { m_Source.SetValue(7.0); });
    Tick();
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});

    OnSourceThread(
        [this]
        {
            m_Source.SetValue(8.0);
            m_Source.EndCapture();
        });
    Tick();
    // Value before end: the last change still belongs to the gesture although both arrive in one
    // tick.
    EXPECT_EQ(m_Recorder->Take(), (Events{"value", "end"}));
    EXPECT_FALSE(m_Proxy->IsCaptured());
    EXPECT_EQ(m_Proxy->GetValue(), 8.0);
}

TEST_F(ParamTimerProxyTest, PausedProxyDeliversAtTheFirstTickAfterResumingOrOnUpdate)
{
    m_Proxy->SetPaused(true);
    EXPECT_TRUE(m_Proxy->IsPaused());
    OnSourceThread(
        [this]
        {
            m_Source.BeginCapture();
            m_Source.SetValue(9.0);
        });
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());

    // Pausing stops only the ticks; an explicit Update still delivers.
    m_Proxy->Update();
    EXPECT_EQ(m_Recorder->Take(), (Events{"begin", "value"}));

    OnSourceThread([this] { m_Source.EndCapture(); });
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());
    // The end that arrived during the pause was kept, not dropped, and is delivered now.
    m_Proxy->SetPaused(false);
    Tick();
    EXPECT_EQ(m_Recorder->Take(), Events{"end"});
}

TEST_F(ParamTimerProxyTest, UpdatingOffSilencesTicksAndUpdateUntilSwitchedOn)
{
    m_Proxy->EnableUpdate(false);
    OnSourceThread([this] { m_Source.SetValue(9.0); });
    Tick();
    // Unlike pausing, switching updating off also makes Update do nothing. The change to 9 stays
    // pending until updating is on again.
    m_Proxy->Update();
    EXPECT_TRUE(m_Recorder->Take().empty());
    EXPECT_EQ(m_Proxy->GetValue(), 5.0);

    m_Proxy->EnableUpdate(true);
    Tick();
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    EXPECT_EQ(m_Proxy->GetValue(), 9.0);
}

TEST_F(ParamTimerProxyTest, ListenerMaySwitchUpdatingFromInsideTheStep)
{
    Morvane::Tests::CFunctionCommand listener(
        [this]
        {
            // Called from inside the delivery, both calls have to return without a deadlock, and
            // Update must not deliver again; a nested delivery would run this listener once more.
            m_Proxy->EnableUpdate(false);
            m_Proxy->Update();
        });
    m_Proxy->GetValueChangedEvent().Connect(&listener);
    OnSourceThread([this] { m_Source.SetValue(9.0); });
    Tick();
    EXPECT_EQ(listener.GetRunCount(), 1);
    // The listener is a local and dies before the proxy, so it has to be disconnected here.
    m_Proxy->GetValueChangedEvent().DisconnectAll(&listener);
}

TEST_F(ParamTimerProxyTest, WriteFiresOnceOnTheWritersThreadOnlyWhenTheValueChanges)
{
    m_Proxy->SetValue(5.0);
    EXPECT_TRUE(m_Recorder->Take().empty());

    // Fires inside the call, without a tick. The source's own event for this write must not leave
    // a second one pending.
    m_Proxy->SetValue(3.0);
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    EXPECT_EQ(m_Source.GetValue(), 3.0);
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());
}

TEST_F(ParamTimerProxyTest, WriteOfTheCurrentValueStillDeliversAPendingChange)
{
    OnSourceThread([this] { m_Source.SetValue(7.0); });
    // The proxy still shows 5 while the source holds 7. Comparing with the proxy's copy alone
    // would skip this write and leave the source at 7.
    m_Proxy->SetValue(5.0);
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    EXPECT_EQ(m_Proxy->GetValue(), 5.0);
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());
}

// The proxy reports what the source holds after a write, so a knob never shows a value the parameter
// refused, with or without polling.
TEST_F(ParamTimerProxyTest, WriteClampedBySourceReportsTheClampedValue)
{
    for (bool polling : {false, true})
    {
        m_Source.SetValue(5.0);
        Tick();
        m_Recorder->Take();
        m_Proxy->SetPolling(polling);

        m_Proxy->SetValue(12.0);
        EXPECT_EQ(m_Proxy->GetValue(), 10.0) << "polling " << polling;
        EXPECT_EQ(m_Recorder->Take(), Events{"value"});
        // Again clamped to 10, which the proxy already shows, so neither the write nor the tick
        // fires. Had the proxy kept 12, a polling tick would see a difference from the source's
        // 10.
        m_Proxy->SetValue(12.0);
        Tick();
        EXPECT_TRUE(m_Recorder->Take().empty()) << "polling " << polling;
    }
}

// Whatever a skin computes, only a number reaches the source; a pending change of the source is still
// delivered by the next tick.
TEST_F(ParamTimerProxyTest, NonFiniteWritesAreRefusedAndTheSourceKeepsItsValue)
{
    // Infinity is refused rather than clamped: the value stays at 5 and does not go to the bound
    // of 10 or 0.
    const double refused[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (const double value : refused)
    {
        m_Proxy->SetValue(value);
        EXPECT_EQ(m_Source.GetValue(), 5.0) << value;
        EXPECT_EQ(m_Proxy->GetValue(), 5.0) << value;
        EXPECT_TRUE(m_Recorder->Take().empty()) << value;
    }
    OnSourceThread([this] { m_Source.SetValue(7.0); });
    // A refused write delivers nothing either, unlike a valid write of the proxy's current value,
    // which settles a pending change at once.
    m_Proxy->SetValue(std::nan(""));
    EXPECT_TRUE(m_Recorder->Take().empty());
    Tick();
    EXPECT_EQ(m_Recorder->Take(), Events{"value"});
    EXPECT_EQ(m_Proxy->GetValue(), 7.0);
    m_Proxy->SetValue(1e300);
    EXPECT_EQ(m_Source.GetValue(), 10.0) << "a finite value still goes through, clamped by the source";
}

// A source that stores whatever it is given, as a plug-in's host parameter adapter does: the proxy
// itself keeps a skin's writes inside the source's range.
TEST(ParamTimerProxy, WritesOutsideTheRangeReachASourceThatDoesNotClampClampedToIt)
{
    Morvane::DataModel::TCaptureObject<Morvane::DataModel::Objects::IConstParamInfo,
                                       Morvane::DataModel::Objects::CParamInfo, Morvane::Core::CEventProvider>
        source;
    source.GetInfo().SetMin(-100.0);
    source.GetInfo().SetMax(100.0);
    source.SetValue(1e308);
    ASSERT_EQ(source.GetValue(), 1e308) << "the source stores what it is given";
    CManualTimerProvider timer;
    // The proxy starts on a source that holds the out-of-range 1e308. The first case writes that
    // same number and still expects 100, so the clamping has to come before any comparison with
    // the current value.
    CCaptureParamTimerProxy proxy(&source, &timer);
    const struct
    {
        double written;
        double stored;
    } cases[] = {
        {1e308, 100.0},   {-1e308, -100.0}, {4294967296.0, 100.0},
        {1e-300, 1e-300}, {-100.0, -100.0}, {42.5, 42.5},
    };
    for (const auto& c : cases)
    {
        proxy.SetValue(c.written);
        EXPECT_EQ(source.GetValue(), c.stored) << c.written;
        EXPECT_EQ(proxy.GetValue(), c.stored) << c.written;
    }
}

TEST_F(ParamTimerProxyTest, GesturesThroughTheProxyFireAtOnceAndNotAgainAtTheTick)
{
    m_Proxy->BeginCapture();
    m_Proxy->BeginCapture();
    EXPECT_EQ(m_Recorder->Take(), Events{"begin"});
    EXPECT_TRUE(m_Source.IsCaptured());
    EXPECT_TRUE(m_Proxy->IsCaptured());
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());

    m_Proxy->EndCapture();
    m_Proxy->EndCapture();
    EXPECT_EQ(m_Recorder->Take(), Events{"end"});
    EXPECT_FALSE(m_Source.IsCaptured());
    Tick();
    EXPECT_TRUE(m_Recorder->Take().empty());
}

TEST(ParamTimerProxy, SourceCapturedAtConstructionIsReportedWithoutBeginCapture)
{
    CCaptureParam source;
    // The gesture begins before the proxy exists, so no begin event follows; a listener that
    // connects later has to ask IsCaptured. The end is still delivered.
    source.BeginCapture();
    CManualTimerProvider timer;
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CEventRecorder recorder(proxy);
    EXPECT_TRUE(proxy.IsCaptured());
    timer.TickAll();
    EXPECT_TRUE(recorder.Take().empty());
    source.EndCapture();
    timer.TickAll();
    EXPECT_EQ(recorder.Take(), Events{"end"});
}

TEST(ParamTimerProxy, RefreshTimeReRegistersTheTimerAndIsAtLeastOneMillisecond)
{
    struct Case
    {
        int m_Requested;
        int m_Period;
    };
    CCaptureParam source;
    CManualTimerProvider timer;
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    ASSERT_EQ(timer.GetTimers().size(), 1u);
    EXPECT_EQ(timer.GetTimers()[0].m_Period, 50);
    EXPECT_EQ(proxy.GetRefreshTime(), 50);

    // The repeated 100 shows that an equal period registers again too; 0 and -20 are raised to 1.
    for (const Case& c : {Case{100, 100}, Case{100, 100}, Case{0, 1}, Case{-20, 1}, Case{1, 1}})
    {
        const int adds = timer.GetAddCount();
        proxy.SetRefreshTime(c.m_Requested);
        EXPECT_EQ(timer.GetAddCount(), adds + 1) << c.m_Requested;
        // Still one timer, so the old registration was removed; a second one would tick the proxy
        // twice.
        ASSERT_EQ(timer.GetTimers().size(), 1u);
        EXPECT_EQ(timer.GetTimers()[0].m_Period, c.m_Period);
        EXPECT_EQ(proxy.GetRefreshTime(), c.m_Period);
    }

    // The new command still ticks the proxy.
    CEventRecorder recorder(proxy);
    // Lifts the default maximum of 0, without which the 1 would be stored as 0 and nothing would
    // fire.
    source.GetInfo().SetMax(1.0);
    source.SetValue(1.0);
    timer.TickAll();
    EXPECT_EQ(recorder.Take(), Events{"value"});
}

TEST(ParamTimerProxy, DestructionDisconnectsFromTheSourceAndRemovesTheTimer)
{
    CCaptureParam source;
    CManualTimerProvider timer;
    {
        CCaptureParamTimerProxy proxy(&source, &timer);
        // Replaces the timer registration, so destruction has to remove the later one, not the one
        // from construction.
        proxy.SetRefreshTime(20);
    }
    EXPECT_TRUE(timer.GetTimers().empty());
    // A listener left on one of these events would be called after the proxy is gone.
    for (Morvane::Core::IEventProvider* event :
         {&source.GetValueChangedEvent(), &source.GetBeginCaptureEvent(), &source.GetEndCaptureEvent()})
        EXPECT_FALSE(dynamic_cast<Morvane::Core::CEventProvider&>(*event).HasListeners());
    // The source keeps working without the proxy.
    source.BeginCapture();
    source.SetValue(1.0);
}

// The same template gives a differently named record for each pair of value and information types:
// double with IConstParamInfo is IConstCaptureParamProxy in the read-only form and
// ICaptureParamProxy in the writable one, each with its own GUID.
TEST(ProxyInterfaces, TypeRecordsNameEveryProxyInterface)
{
    using namespace Morvane::DataModel;
    using namespace Morvane::DataModel::Objects;
    using Morvane::Math::IBinaryFunction;
    using Morvane::Math::IFunction;
    using Morvane::Runtime::TTypeInfo;
    struct Case
    {
        const Morvane::Runtime::IRTTypeInfo& m_Info;
        const char* m_Name;
        const char* m_GUID;
    };
    const Case cases[] = {
        {TTypeInfo<Morvane::Core::IRefreshTime>::GetInstance(), "IRefreshTime",
         "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}"},
        {TTypeInfo<TIConstCaptureProxyOf<double, IConstParamInfo>>::GetInstance(), "IConstCaptureParamProxy",
         "{BAC12AE3-7DDA-424B-A108-5576161281A6}"},
        {TTypeInfo<TIConstCaptureProxyOf<const char*, IConstStringInfo>>::GetInstance(),
         "IConstCaptureStringProxy", "{38FB6757-9CDB-44F1-AAF0-873477AE0819}"},
        {TTypeInfo<TIConstCaptureProxyOf<const IFunction&, IConstCurveInfo>>::GetInstance(),
         "IConstCaptureCurveProxy", "{C4A61C8A-65F0-4933-8949-A12FDCE557FD}"},
        {TTypeInfo<TIConstCaptureProxyOf<const IBinaryFunction&, IConstSurfaceInfo>>::GetInstance(),
         "IConstCaptureSurfaceProxy", "{91338A77-B291-40CF-8C1F-05E09722D0B5}"},
        {TTypeInfo<
             TIConstCaptureProxyOf<const IDynamicPropertyValue&, IConstCustomPropertyInfo>>::GetInstance(),
         "IConstCaptureCustomPropertyProxy", "{EF6F657A-84DA-4B14-B207-16850C0956A4}"},
        {TTypeInfo<TICaptureProxyOf<double, IConstParamInfo>>::GetInstance(), "ICaptureParamProxy",
         "{A8AA2B66-EB69-4C72-9AC9-37369F16311C}"},
        {TTypeInfo<TICaptureProxyOf<const char*, IConstStringInfo>>::GetInstance(), "ICaptureStringProxy",
         "{F1B8BEA2-6A67-4A55-8861-D6F8FC80CB85}"},
        {TTypeInfo<TICaptureProxyOf<const IFunction&, IConstCurveInfo>>::GetInstance(), "ICaptureCurveProxy",
         "{7DA8231B-9D60-4743-AF67-5D5DF1D40180}"},
        {TTypeInfo<TICaptureProxyOf<const IBinaryFunction&, IConstSurfaceInfo>>::GetInstance(),
         "ICaptureSurfaceProxy", "{2492DF0E-0252-4F8E-9EBA-88F489CF775E}"},
        {TTypeInfo<TICaptureProxyOf<const IDynamicPropertyValue&, IConstCustomPropertyInfo>>::GetInstance(),
         "ICaptureCustomPropertyProxy", "{2224A92F-9E26-465A-910E-FEF1186B5FF1}"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.m_Info.GetName(), c.m_Name);
        // The GUID is compared as text, so letter case counts, as in the lower-case 49a3 of
        // IRefreshTime.
        EXPECT_STREQ(c.m_Info.GetGUID(), c.m_GUID) << c.m_Name;
    }
}

} // namespace
