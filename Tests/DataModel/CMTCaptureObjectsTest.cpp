/*
 * Checks the thread-safe capture objects for numbers, strings, curves, surfaces and custom
 * properties: their locking, change events, range handling and first values. A typed suite runs
 * one locking test over the five classes, making calls on helper threads that report whether they
 * have returned. The parameter tests share a fixture whose command counts value changes, and the
 * last test follows how a custom property obtains and replaces its initializer.
 */
#include "Morvane/DataModel/CMTCaptureCurve.h"
#include "Morvane/DataModel/CMTCaptureCustomProperty.h"
#include "Morvane/DataModel/CMTCaptureParam.h"
#include "Morvane/DataModel/CMTCaptureString.h"
#include "Morvane/DataModel/CMTCaptureSurface.h"

#include "Support/FunctionCommand.h"
#include "ThreadSafeValueDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Morvane::DataModel::Objects;
using Morvane::Core::ICommand;
using Morvane::Tests::CFunctionCommand;
using ThreadSafeTest::CCallThread;
using ThreadSafeTest::CCountedLock;
using ThreadSafeTest::CLockHolder;
using ThreadSafeTest::CNumberValue;

template <class T>
struct MTCaptureLocking : ::testing::Test
{
};

using MTCaptureClasses = ::testing::Types<CMTCaptureParam, CMTCaptureString, CMTCaptureCurve,
                                          CMTCaptureSurface, CMTCaptureCustomProperty>;
TYPED_TEST_SUITE(MTCaptureLocking, MTCaptureClasses);

// Writes wait for a shared lock held on another thread, reads do not; a copy has no lock at all.
TYPED_TEST(MTCaptureLocking, WritesWaitForTheSharedLockAndReadsDoNot)
{
    CCountedLock lock;
    TypeParam object(&lock);
    TypeParam copy(object);
    CLockHolder holder(lock);

    {
        CCallThread reads(
            [&]
            {
                (void)object.GetValue();
                (void)object.IsCaptured();
            });
        // The timeout is an upper limit: a call that waits for no lock returns long before it, so
        // a passing run does not take five seconds.
        EXPECT_TRUE(reads.Returns(5000));
        CCallThread copyWrites(
            [&]
            {
                // The holder still has the lock here, so these writes can return in time just
                // because the copy did not take the lock pointer over.
                copy.SetValue(copy.GetValue());
                copy.BeginCapture();
                copy.EndCapture();
            });
        EXPECT_TRUE(copyWrites.Returns(5000));
    }

    // Baseline for the wait below, so that requests made earlier do not count towards the three
    // writers.
    const int requests = lock.GetRequests();
    CCallThread set([&] { object.SetValue(object.GetValue()); });
    CCallThread begin([&] { object.BeginCapture(); });
    CCallThread end([&] { object.EndCapture(); });
    // All three wait on the held lock, so none may have returned.
    EXPECT_TRUE(lock.WaitForRequests(requests + 3));
    // Returns(0) looks without waiting. That is meaningful because the request count has already
    // shown that the three calls reached the lock.
    EXPECT_FALSE(set.Returns(0));
    EXPECT_FALSE(begin.Returns(0));
    EXPECT_FALSE(end.Returns(0));
    // The order in which the three writers go on after the release is open, and the checks do not
    // depend on it.
    holder.Release();
    EXPECT_TRUE(set.Returns(5000));
    EXPECT_TRUE(begin.Returns(5000));
    EXPECT_TRUE(end.Returns(5000));
}

struct MTCaptureParamFixture : ::testing::Test
{
    CMTCaptureParam param;
    CFunctionCommand changed{nullptr};

    void SetUp() override { param.GetValueChangedEvent().Connect(&changed); }
    // The command is declared after the parameter and therefore destroyed before it; disconnecting
    // here keeps the event from holding a pointer to a dead command.
    void TearDown() override { param.GetValueChangedEvent().DisconnectAll(&changed); }
};

TEST_F(MTCaptureParamFixture, TheDefaultRangeTurnsEverySetIntoZero)
{
    // Both bounds start at 0, so 5 and -3 are clamped to 0. That equals the stored value, and no
    // change is reported.
    param.SetValue(5.0);
    param.SetValue(-3.0);
    EXPECT_EQ(0.0, param.GetValue());
    EXPECT_EQ(0, changed.GetRunCount());
}

TEST_F(MTCaptureParamFixture, NaNSetsTheMaximumAndStoresNothing)
{
    param.GetInfo().SetMax(10.0);
    // NaN ends up as the upper bound, so the value goes from 0 to 10 and one change is counted.
    param.SetValue(NAN);
    EXPECT_EQ(10.0, param.GetValue());
    EXPECT_EQ(1, changed.GetRunCount());

    param.SetValue(3.0);
    // StoreValue ignores NaN: the value stays 3, and the second change counted below came from
    // setting 3.0.
    param.StoreValue(NAN);
    EXPECT_EQ(3.0, param.GetValue());
    EXPECT_EQ(2, changed.GetRunCount());
}

TEST_F(MTCaptureParamFixture, AnInformationChangeKeepsTheValueSilently)
{
    param.GetInfo().SetMax(10.0);
    param.SetValue(8.0);
    // Narrowing the range to 5 does not clamp the stored 8. A new range takes effect at the next
    // set; the one change counted comes from setting 8.
    param.GetInfo().SetMax(5.0);
    EXPECT_EQ(8.0, param.GetValue());
    EXPECT_EQ(1, changed.GetRunCount());
}

TEST_F(MTCaptureParamFixture, AListenerThatDisconnectsItselfLeavesTheOthersRunning)
{
    param.GetInfo().SetMax(10.0);
    CFunctionCommand* self = nullptr;
    CFunctionCommand leaving(
        [&]
        {
            ICommand* me = self;
            param.GetValueChangedEvent().Disconnect(me, false);
        });
    self = &leaving;
    CFunctionCommand after(nullptr);
    param.GetValueChangedEvent().Connect(&leaving);
    param.GetValueChangedEvent().Connect(&after);
    // The listeners were connected in the order changed, leaving, after. The removal in the middle
    // of the first notification must not skip the next in line, so after runs twice and leaving
    // once.
    param.SetValue(1.0);
    param.SetValue(2.0);
    EXPECT_EQ(1, leaving.GetRunCount());
    EXPECT_EQ(2, after.GetRunCount());
    EXPECT_EQ(2, changed.GetRunCount());
    // This command is a local while the parameter lives on in the fixture, so it has to be
    // disconnected before it goes out of scope. The other local has already removed itself.
    param.GetValueChangedEvent().DisconnectAll(&after);
}

TEST(CMTCaptureObjects, StartAtTheirKindsFirstValues)
{
    CMTCaptureString text;
    ASSERT_NE(nullptr, text.GetValue());
    EXPECT_STREQ("", text.GetValue());
    // A new curve returns its argument at this point, whereas a new surface gives 0.
    EXPECT_EQ(0.25, CMTCaptureCurve().GetValue().GetValue(0.25));
    CMTCaptureSurface surface;
    EXPECT_EQ(0.0, surface.GetValue().GetValue(0.5, 2.0));
}

namespace
{

// Counts the initializers it makes and how many of them are alive; every initializer marks the values
// it prepares.
class CCountingInitFactory : public ICustomPropertyInitFactory
{
public:
    class CInit : public ICustomPropertyInit
    {
    public:
        // Counting up here and down in the destructor makes m_Alive show when a property lets go
        // of its initializer.
        explicit CInit(CCountingInitFactory& factory) : m_Factory(factory) { ++m_Factory.m_Alive; }
        ~CInit() override { --m_Factory.m_Alive; }
        void Connect(const IConstCustomPropertyInfo*) override {}
        void Execute(IDynamicPropertyValue* value) override
        {
            // The cast holds because the test using this factory stores nothing but CNumberValue
            // objects.
            static_cast<CNumberValue*>(value->GetInterface(CNumberValue::kClassId))->m_Prepared = true;
        }

    private:
        CCountingInitFactory& m_Factory;
    };

    ICustomPropertyInit* Create() override
    {
        ++m_Created;
        return new CInit(*this);
    }

    int m_Created = 0;
    int m_Alive = 0;
};

// For values known to be a CNumberValue; the result of GetInterface is used without a check.
const CNumberValue& AsNumber(const IDynamicPropertyValue& value)
{
    return *static_cast<const CNumberValue*>(value.GetInterface(CNumberValue::kClassId));
}

} // namespace

TEST(CMTCaptureCustomProperty, ANewInitFactoryReplacesTheInitializerAtTheNextWrite)
{
    CCountingInitFactory first;
    CCountingInitFactory second;
    CMTCaptureCustomProperty property;
    property.SetInitFactory(&first);
    property.SetValue(CNumberValue(1));
    EXPECT_EQ(1, first.m_Created);
    EXPECT_TRUE(AsNumber(property.GetValue()).m_Prepared);

    // Setting a factory drops the old initializer at once, but the new factory is not asked until
    // a value is written.
    property.SetInitFactory(&second);
    EXPECT_EQ(0, first.m_Alive);
    EXPECT_EQ(0, second.m_Created);
    property.SetValue(CNumberValue(2));
    EXPECT_EQ(1, second.m_Created);

    // The copy takes over the factory but not the initializer. It creates its own at its first
    // write, which leaves two alive from the second factory.
    CMTCaptureCustomProperty copy(property);
    EXPECT_EQ(1, second.m_Created);
    copy.SetValue(CNumberValue(3));
    EXPECT_EQ(2, second.m_Created);
    EXPECT_EQ(2, second.m_Alive);
}
