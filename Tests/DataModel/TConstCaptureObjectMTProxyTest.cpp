/*
 * Checks proxies through which a client thread uses a capture object that belongs to another
 * thread. Fetches and writes are calls the proxy makes on the owner and waits for, and the owner
 * counts them; changes in the source come back as posts on the client's queue or, without a client
 * invoker, are picked up by the next read. In between, reads are answered from a cache, so the
 * tests check both the values and the waits they cost. TakeInvokes and Take reset what they
 * return, so each check covers only the steps since the last one. The final test uses a mutex
 * instead of an owner thread.
 */
#include "Morvane/DataModel/TConstCaptureObjectMTProxy.h"

#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CMTCaptureParam.h"
#include "Morvane/DataModel/TCaptureObject.h"
#include "Morvane/Math/CConstantFunction.h"
#include "Morvane/System/CMutexThreadInvoker.h"

#include "DataModel/MTProxyTestSupport.h"
#include "DataModel/ProxyTestDoubles.h"
#include "Support/FakeMetadata.h"
#include "Support/FunctionCommand.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Morvane;
using namespace Morvane::DataModel;
using Objects::CCaptureCurve;
using Objects::CCaptureParam;
using Objects::CCaptureString;
using Objects::CParamInfo;
using Objects::IConstParamInfo;
using ProxyTest::CEventRecorder;
using Strings = std::vector<std::string>;

using ConstParamProxy = TConstCaptureObjectMTProxy<TIConstCaptureObject<double, IConstParamInfo>, CParamInfo>;
using ParamProxy = TCaptureObjectMTProxy<TICaptureObject<double, IConstParamInfo>,
                                         TIConstCaptureObject<double, IConstParamInfo>, CParamInfo>;
using CurveProxy =
    TCaptureObjectMTProxy<TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>,
                          TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>,
                          Objects::CCurveInfo>;
using StringProxy =
    TCaptureObjectMTProxy<TICaptureObject<const char*, Objects::IConstStringInfo>,
                          TIConstCaptureObject<const char*, Objects::IConstStringInfo>, Objects::CStringInfo>;

// A parameter of range 0 to 10 at 3, owned by a message-loop thread, and a client thread run by hand.
class MTCaptureProxyTest : public ::testing::Test
{
protected:
    // Works on the source directly from the test's thread, which is fine as no proxy exists yet.
    MTCaptureProxyTest()
    {
        m_Source.GetInfo().SetName("Gain");
        m_Source.GetInfo().SetMax(10.0);
        // Writes are clamped to the range, so the maximum is set first; otherwise the default
        // range would decide what becomes of the 3.
        m_Source.SetValue(3.0);
    }

    // The source is touched only on its owner thread.
    void SetSource(double value)
    {
        // Run does not add to the count of TakeInvokes: after SetSource and one fetch the tests
        // expect 1. It has finished when it returns, as tests use its results straight away.
        m_Owner.Run([this, value] { m_Source.SetValue(value); });
    }

    // Proxies are locals of the test bodies, so they are gone before the owner, the client queue
    // and the source are destroyed.
    MTProxyTest::CTimedOwner m_Owner;
    Tests::CQueueInvoker m_Client;
    CCaptureParam m_Source;
};

TEST_F(MTCaptureProxyTest, ReadsAfterConstructionAndAfterOneFetchDoNotWait)
{
    ConstParamProxy proxy(&m_Source, &m_Client, &m_Owner);
    // One wait at construction brings value, information and capture state together, which is why
    // the reads below cost none.
    EXPECT_EQ(m_Owner.TakeInvokes(), 1);
    EXPECT_EQ(proxy.GetValue(), 3.0);
    EXPECT_STREQ(proxy.GetInfo().GetName(), "Gain");
    EXPECT_EQ(proxy.GetInfo().GetMax(), 10.0);
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_EQ(m_Owner.TakeInvokes(), 0);

    SetSource(7.0);
    EXPECT_EQ(proxy.GetValue(), 7.0);
    // The change only marks the cached value as out of date: the first read afterwards fetches 7,
    // the second is answered from the cache.
    EXPECT_EQ(m_Owner.TakeInvokes(), 1);
    EXPECT_EQ(proxy.GetValue(), 7.0);
    EXPECT_EQ(m_Owner.TakeInvokes(), 0);
}

TEST_F(MTCaptureProxyTest, ClientInvokerDeliversChangesWhenItRunsItsQueue)
{
    ConstParamProxy proxy(&m_Source, &m_Client, &m_Owner);
    std::vector<double> seen;
    Tests::CFunctionCommand listener([&] { seen.push_back(proxy.GetValue()); });
    proxy.GetValueChangedEvent().Connect(&listener);

    SetSource(4.0);
    SetSource(5.0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(m_Client.GetPendingCount(), 2);

    // One post per source change; the second finds the value already read and fires nothing.
    m_Client.RunAll();
    // 4.0 is not seen, because a fetch brings the value the source holds at that moment and not
    // the one it had when the post was made.
    EXPECT_EQ(seen, std::vector<double>({5.0}));
    proxy.GetValueChangedEvent().DisconnectAll(&listener);
}

TEST_F(MTCaptureProxyTest, WithoutClientInvokerReadsFirePendingEventsOnTheReadingThread)
{
    // With null as client invoker there is no queue to post to, so changes wait until the proxy is
    // read.
    ConstParamProxy proxy(&m_Source, nullptr, &m_Owner);
    std::vector<std::thread::id> valueThreads;
    std::vector<std::thread::id> infoThreads;
    Tests::CFunctionCommand valueListener([&] { valueThreads.push_back(std::this_thread::get_id()); });
    Tests::CFunctionCommand infoListener([&] { infoThreads.push_back(std::this_thread::get_id()); });
    proxy.GetValueChangedEvent().Connect(&valueListener);
    proxy.GetInfo().GetChangedEvent().Connect(&infoListener);

    m_Owner.Run(
        [this]
        {
            m_Source.GetInfo().SetName("Level");
            m_Source.SetValue(6.0);
        });
    EXPECT_TRUE(valueThreads.empty());

    // This single read of the value delivers both pending changes, so the information's listener
    // runs too, although the information itself was not asked for.
    EXPECT_EQ(proxy.GetValue(), 6.0);
    EXPECT_EQ(valueThreads, std::vector<std::thread::id>({std::this_thread::get_id()}));
    EXPECT_EQ(infoThreads, std::vector<std::thread::id>({std::this_thread::get_id()}));
    EXPECT_STREQ(proxy.GetInfo().GetName(), "Level");

    // Nothing is pending any more.
    EXPECT_EQ(proxy.GetValue(), 6.0);
    // The size is still 1: the second read found nothing pending and notified no one.
    EXPECT_EQ(valueThreads.size(), 1u);
    proxy.GetValueChangedEvent().DisconnectAll(&valueListener);
    proxy.GetInfo().GetChangedEvent().DisconnectAll(&infoListener);
}

TEST_F(MTCaptureProxyTest, ParameterWritesFireOnceOnTheCallingThreadAndAreNotEchoed)
{
    ParamProxy proxy(&m_Source, &m_Client, &m_Owner);
    CEventRecorder recorder(proxy);
    std::thread::id firedOn;
    Tests::CFunctionCommand listener([&] { firedOn = std::this_thread::get_id(); });
    proxy.GetValueChangedEvent().Connect(&listener);
    // Drops the wait made by the constructor, so that the next count belongs to the write alone.
    m_Owner.TakeInvokes();

    proxy.SetValue(3.0);
    // Writing the value already held still costs a wait, but fires nothing.
    EXPECT_EQ(m_Owner.TakeInvokes(), 1);
    EXPECT_TRUE(recorder.Take().empty());

    proxy.SetValue(8.0);
    EXPECT_EQ(recorder.Take(), Strings({"value"}));
    EXPECT_EQ(firedOn, std::this_thread::get_id());
    double sourceValue = 0.0;
    m_Owner.Run([&] { sourceValue = m_Source.GetValue(); });
    EXPECT_EQ(sourceValue, 8.0);

    // The proxy's own write leaves no post on the client queue, otherwise the listeners would hear
    // of it a second time.
    EXPECT_EQ(m_Client.GetPendingCount(), 0);
    m_Client.RunAll();
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_EQ(proxy.GetValue(), 8.0);
    // The one wait is that of SetValue(8.0). The read just above costs none, and the Run in
    // between is not counted.
    EXPECT_EQ(m_Owner.TakeInvokes(), 1);
    proxy.GetValueChangedEvent().DisconnectAll(&listener);
}

// A source that clamps keeps another value than the one written: the proxy reports the kept value and
// fires once for the write.
TEST_F(MTCaptureProxyTest, WritesReportTheValueTheSourceKept)
{
    struct Case
    {
        double written;
        double kept;
        // Value events for the write; the number must be the same before and after the client
        // queue has run.
        int events;
    };
    // The range is 0 to 10 and each round starts at 3: 50 is kept as 10 and -2 as 0, each with one
    // event, while 3 changes nothing and fires none.
    const Case cases[] = {{50.0, 10.0, 1}, {-2.0, 0.0, 1}, {7.0, 7.0, 1}, {3.0, 3.0, 0}};
    for (const Case& c : cases)
    {
        // The source keeps its value from round to round, for example 10 after the first, so it is
        // put back to 3 before the next proxy is built.
        SetSource(3.0);
        ParamProxy proxy(&m_Source, &m_Client, &m_Owner);
        CEventRecorder recorder(proxy);
        proxy.SetValue(c.written);
        m_Owner.TakeInvokes();
        EXPECT_EQ(proxy.GetValue(), c.kept) << c.written;
        // No further wait: the value the source kept came back with the write itself.
        EXPECT_EQ(m_Owner.TakeInvokes(), 0) << c.written;
        EXPECT_EQ(recorder.Count("value"), c.events) << c.written;
        m_Client.RunAll();
        EXPECT_EQ(recorder.Count("value"), c.events) << c.written;
    }
}

TEST_F(MTCaptureProxyTest, StringWriteOfEqualTextFiresNothing)
{
    CCaptureString source("abc");
    StringProxy proxy(&source, &m_Client, &m_Owner);
    CEventRecorder recorder(proxy);
    // Same text in another buffer, so a comparison of pointers would wrongly report a change.
    const std::string sameText = "abc";
    proxy.SetValue(sameText.c_str());
    EXPECT_TRUE(recorder.Take().empty());
    proxy.SetValue("xyz");
    EXPECT_EQ(recorder.Take(), Strings({"value"}));
    EXPECT_STREQ(proxy.GetValue(), "xyz");
    m_Client.RunAll();
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(MTCaptureProxyTest, CurveWriteFiresForAnotherObjectOnlyEvenWithTheSameContent)
{
    CCaptureCurve source(new Math::CConstantFunction(2.0), true);
    CurveProxy proxy(&source, &m_Client, &m_Owner);
    CEventRecorder recorder(proxy);

    // Writes back the very object the proxy holds; with curves, identity alone counts as no
    // change.
    proxy.SetValue(proxy.GetValue());
    EXPECT_TRUE(recorder.Take().empty());

    const Math::CConstantFunction sameContent(2.0);
    proxy.SetValue(sameContent);
    EXPECT_EQ(recorder.Take(), Strings({"value"}));
    // What is read back is not the caller's object but another one with the same content.
    EXPECT_NE(&proxy.GetValue(), &sameContent);
    EXPECT_EQ(proxy.GetValue().GetValue(0.0), 2.0);
    m_Client.RunAll();
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(MTCaptureProxyTest, GesturesOfTheProxyFireAtOnceAndThoseOfOthersOnTheClient)
{
    ParamProxy proxy(&m_Source, &m_Client, &m_Owner);
    CEventRecorder recorder(proxy);

    proxy.BeginCapture();
    EXPECT_EQ(recorder.Take(), Strings({"begin"}));
    EXPECT_TRUE(proxy.IsCaptured());
    bool sourceCaptured = false;
    m_Owner.Run([&] { sourceCaptured = m_Source.IsCaptured(); });
    EXPECT_TRUE(sourceCaptured);
    proxy.EndCapture();
    EXPECT_EQ(recorder.Take(), Strings({"end"}));
    // The proxy has already reported its own gestures, so running the queue must not bring them a
    // second time.
    m_Client.RunAll();
    EXPECT_TRUE(recorder.Take().empty());

    m_Owner.Run([this] { m_Source.BeginCapture(); });
    // With a client invoker, reading the capture state does not fetch: it stays false until the
    // queue has run. GetValue differs here, as it fetches a changed value at once.
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_TRUE(recorder.Take().empty());
    m_Client.RunAll();
    EXPECT_EQ(recorder.Take(), Strings({"begin"}));
    EXPECT_TRUE(proxy.IsCaptured());
    m_Owner.Run([this] { m_Source.EndCapture(); });
    m_Client.RunAll();
    EXPECT_EQ(recorder.Take(), Strings({"end"}));
}

TEST_F(MTCaptureProxyTest, ProxyOverCapturedSourceStartsCaptured)
{
    // Done before any proxy exists, so the source can be touched from this thread.
    m_Source.BeginCapture();
    ConstParamProxy withClient(&m_Source, &m_Client, &m_Owner);
    EXPECT_TRUE(withClient.IsCaptured());

    ConstParamProxy withoutClient(&m_Source, nullptr, &m_Owner);
    CEventRecorder recorder(withoutClient);
    EXPECT_TRUE(withoutClient.IsCaptured());
    // Without a client invoker a read of the capture state brings a release to the reading thread.
    m_Owner.Run([this] { m_Source.EndCapture(); });
    EXPECT_FALSE(withoutClient.IsCaptured());
    EXPECT_EQ(recorder.Take(), Strings({"end"}));
}

TEST_F(MTCaptureProxyTest, UpdateSwitchHoldsChangesBackUntilUpdate)
{
    ConstParamProxy proxy(&m_Source, &m_Client, &m_Owner);
    CEventRecorder recorder(proxy);
    proxy.EnableUpdate(false);

    SetSource(9.0);
    m_Client.RunAll();
    EXPECT_TRUE(recorder.Take().empty());
    m_Owner.TakeInvokes();
    // With updates off the cached 3 is returned without a wait, although the source already holds
    // 9.
    EXPECT_EQ(proxy.GetValue(), 3.0);
    EXPECT_EQ(m_Owner.TakeInvokes(), 0);

    proxy.EnableUpdate(true);
    // Switching updates on is followed by an explicit Update, which fetches the held-back change
    // and fires on the calling thread without the client queue.
    proxy.Update();
    EXPECT_EQ(recorder.Take(), Strings({"value"}));
    EXPECT_EQ(proxy.GetValue(), 9.0);
    // Update's fetch is the only wait; the read after it is answered from the cache.
    EXPECT_EQ(m_Owner.TakeInvokes(), 1);
}

TEST_F(MTCaptureProxyTest, InformationIsCopiedSilentlyAndSharesTheSourceMetadata)
{
    // The counter is static and shared by all tests, so it is set to a known start.
    Tests::CFakeMetadata::s_Alive = 0;
    {
        Tests::CFakeMetadata metadata(7);
        m_Source.GetInfo().SetMetadata(&metadata, false);
        ConstParamProxy proxy(&m_Source, &m_Client, &m_Owner);
        EXPECT_EQ(proxy.GetInfo().GetMetadata(), &metadata);
        // Still one instance: the proxy's information points to the same metadata and has not
        // cloned it.
        EXPECT_EQ(Tests::CFakeMetadata::s_Alive, 1);

        int infoEvents = 0;
        Tests::CFunctionCommand listener([&] { ++infoEvents; });
        proxy.GetInfo().GetChangedEvent().Connect(&listener);
        m_Owner.Run([this] { m_Source.GetInfo().SetComment("louder"); });
        // The change is only queued so far; the copy in the proxy is made when the client runs its
        // queue.
        EXPECT_EQ(infoEvents, 0);
        m_Client.RunAll();
        // Once, from Update: none of the notifications of the copy itself comes through.
        EXPECT_EQ(infoEvents, 1);
        EXPECT_STREQ(proxy.GetInfo().GetComment(), "louder");
        EXPECT_EQ(proxy.GetInfo().GetMetadata(), &metadata);
        EXPECT_EQ(Tests::CFakeMetadata::s_Alive, 1);
        proxy.GetInfo().GetChangedEvent().DisconnectAll(&listener);
        // The source outlives this block, so it has to let go of the local metadata before that is
        // destroyed.
        m_Owner.Run([this] { m_Source.GetInfo().SetMetadata(nullptr); });
    }
    EXPECT_EQ(Tests::CFakeMetadata::s_Alive, 0);
}

TEST_F(MTCaptureProxyTest, DestroyingWithQueuedPostsLeavesThemHarmless)
{
    {
        ParamProxy proxy(&m_Source, &m_Client, &m_Owner);
        SetSource(1.0);
        m_Owner.Run([this] { m_Source.BeginCapture(); });
    }
    // One post for the value and one for the capture. Both outlive the proxy, and the queue still
    // runs them, but they must no longer reach it.
    EXPECT_EQ(m_Client.GetPendingCount(), 2);
    EXPECT_EQ(m_Client.RunAll(), 2);
}

// A parameter source that reads as whatever number it was last shown, NaN included, and tells its
// listeners each time (a plain parameter would clamp or keep a NaN to itself).
class CShownParam : public TCaptureObject<IConstParamInfo, CParamInfo, Core::CEventProvider>
{
public:
    // Replaces the normal read, so m_Shown is returned without clamping or any other check.
    double ReadValue() const override { return m_Shown; }
    void Show(double value)
    {
        // Set before notifying, so that a listener which reads at once gets the new number. It
        // notifies for repeated values too, which leaves it to the proxy to notice that nothing
        // changed.
        m_Shown = value;
        GetHolder().NotifyValueChanged();
    }

private:
    double m_Shown = 0.0;
};

TEST_F(MTCaptureProxyTest, ACacheThatReadANaNShowsTheNextNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CShownParam source;
    // Shown before the proxy exists, so its cache starts out with a NaN.
    source.Show(nan);
    ConstParamProxy proxy(&source, nullptr, &m_Owner);
    EXPECT_TRUE(std::isnan(proxy.GetValue()));

    // Covers the steps from NaN to a number, number to NaN, NaN to NaN, and NaN to zero. A change
    // test that took a NaN as equal to a number would leave the cache stuck on it.
    for (double shown : {0.5, nan, nan, 0.0, 2.0})
    {
        m_Owner.Run([&] { source.Show(shown); });
        const double seen = proxy.GetValue();
        // A NaN compares unequal even to itself, so it needs isnan; the other values are compared
        // exactly.
        EXPECT_TRUE(std::isnan(shown) ? std::isnan(seen) : seen == shown) << shown;
    }
}

// The proxies' change test: a NaN differs from every number, two NaNs are equal, numbers compare
// exactly.
TEST(ParamFloatCacheEquals, ANaNDiffersFromEveryNumberButNotFromAnotherNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double m_Held;
        double m_Value;
        bool m_Equal;
    };
    // Each NaN and number pair is tried in both positions. 0.0 and -0.0 count as equal, as they do
    // with ==, although their bits differ.
    const Case cases[] = {
        {nan, nan, true}, {nan, 1.0, false}, {1.0, nan, false}, {nan, 0.0, false},
        {1.0, 1.0, true}, {0.0, -0.0, true}, {1.0, 2.0, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.m_Equal, Objects::ParamFloatCacheEquals::IsEqual(c.m_Held, c.m_Value))
            << c.m_Held << " " << c.m_Value;
    }
}

TEST(MTProxyMutexOwnerTest, EveryWaitRunsAtOnceUnderTheMutex)
{
    // Stands in for the owner thread: calls run at once on the calling thread while the mutex is
    // held, so there is no queue to drain.
    System::CMutexThreadInvoker owner;
    // The source is given the very lock the owner runs under, so one mutex guards both ways in.
    Objects::CMTCaptureParam source(&owner.GetLock());
    source.GetInfo().SetMax(1.0);
    // Two proxies on one source, both without a client invoker: what the writer changes reaches
    // the reader on its next read.
    ParamProxy writer(&source, nullptr, &owner);
    ConstParamProxy reader(&source, nullptr, &owner);
    CEventRecorder recorder(reader);

    writer.SetValue(0.25);
    EXPECT_EQ(source.GetValue(), 0.25);
    EXPECT_EQ(reader.GetValue(), 0.25);
    // The event was fired by the reader's own GetValue above, not by the writer's SetValue.
    EXPECT_EQ(recorder.Take(), Strings({"value"}));

    writer.BeginCapture();
    // Reading the capture state delivers the pending begin in the same way, so the recorder has it
    // right afterwards.
    EXPECT_TRUE(reader.IsCaptured());
    EXPECT_EQ(recorder.Take(), Strings({"begin"}));
    writer.EndCapture();
}

} // namespace
