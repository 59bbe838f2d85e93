/*
 * Tests the factories that publish output values (curves, texts and property values) and hand out
 * copies of them. The tests feed a factory through ReferenceValue, which points it at an object
 * owned elsewhere, or SetValue, which stores a clone of a differing value, and then check
 * CreateValue, the dirty flag and the events. Ownership is checked through the static Tracking
 * counters, so a test has to reset them before it relies on absolute numbers. The collection tests
 * add the owner's cycle: re-point a factory under the lock, then clear and announce the dirty ones
 * outside it.
 */
#include "Morvane/DataModel/TMTCaptureObjectFactory.h"
#include "Morvane/Containers/TPointersValueVector.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/System/CCriticalSection.h"

#include "Support/FunctionCommand.h"
#include "ThreadSafeValueDoubles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Morvane::DataModel::Objects;
using Morvane::Audio::Plugin::TConstMTCaptureObjectFactories;
using Morvane::Audio::Plugin::TMTCaptureObjectFactory;
using Morvane::Math::IFunction;
using Morvane::Tests::CFunctionCommand;
using ThreadSafeTest::CCallThread;
using ThreadSafeTest::CCountedLock;
using ThreadSafeTest::CLockHolder;
using ThreadSafeTest::CNumberValue;
using ThreadSafeTest::CTrackedFunction;
using ThreadSafeTest::Tracking;

using CurveFactory = TMTCaptureObjectFactory<IConstCurveInfo, CCurveInfo>;
using StringFactory = TMTCaptureObjectFactory<IConstStringInfo, CStringInfo>;
using PropertyFactory = TMTCaptureObjectFactory<IConstCustomPropertyInfo, CCustomPropertyInfo>;
using CurveFactories = TConstMTCaptureObjectFactories<IConstCurveInfo, CCurveInfo>;

namespace
{

// Counts the factory's own value-changed event and the held value's inner event.
struct EventCounter
{
    template <class Factory>
    explicit EventCounter(Factory& factory)
        : m_Outer(&factory.GetValueChangedEvent()), m_InnerEvent(&factory.GetInnerValueChangedEvent())
    {
        m_Outer->Connect(&outer);
        m_InnerEvent->Connect(&inner);
    }
    // Both commands are still alive here, since members die after this body. The factory must
    // outlive the counter, so declare the counter after it.
    ~EventCounter()
    {
        m_Outer->DisconnectAll(&outer);
        m_InnerEvent->DisconnectAll(&inner);
    }

    CFunctionCommand outer{nullptr};
    CFunctionCommand inner{nullptr};

private:
    Morvane::Core::IEventProvider* m_Outer;
    Morvane::Core::IEventProvider* m_InnerEvent;
};

// A set of a value equal to the held one keeps it (no copy, no inner event) and still marks the
// factory dirty and fires its event.
template <class Factory, class V>
void ExpectEqualSetKeepsTheValue(V held, V equal, const char* kind)
{
    Factory factory;
    factory.ReferenceValue(held);
    factory.ClearDirty();
    // Connecting only now keeps whatever the first ReferenceValue fired out of the counts, so the
    // numbers below speak for SetValue alone.
    EventCounter events(factory);
    const int clones = Tracking::s_Clones;
    factory.SetValue(equal);
    EXPECT_EQ(clones, Tracking::s_Clones) << kind;
    EXPECT_EQ(0, events.inner.GetRunCount()) << kind;
    EXPECT_EQ(1, events.outer.GetRunCount()) << kind;
    EXPECT_TRUE(factory.IsDirty()) << kind;
}

} // namespace

struct OutputFactoryFixture : ::testing::Test
{
    // The counters are static and survive a test, so leftovers would shift the absolute s_Alive
    // numbers checked here.
    void SetUp() override { Tracking::Reset(); }
};

TEST_F(OutputFactoryFixture, AnEqualSetKeepsTheValueButAnnouncesTheFactory)
{
    CTrackedFunction curve(1.0);
    // The value type is spelled out as a reference so that the helper passes the object itself.
    // CTrackedFunction defines no comparison, so the curve case uses one object twice; the other
    // two cases use separate objects with the same content.
    ExpectEqualSetKeepsTheValue<CurveFactory, const IFunction&>(curve, curve, "curve");
    char held[] = "text";
    char equal[] = "text";
    ExpectEqualSetKeepsTheValue<StringFactory, const char*>(held, equal, "string");
    CNumberValue value(5);
    CNumberValue equalValue(5);
    ExpectEqualSetKeepsTheValue<PropertyFactory, const IDynamicPropertyValue&>(value, equalValue, "property");
}

TEST_F(OutputFactoryFixture, SetStoresAPrivateCloneThatReferenceValueFrees)
{
    CTrackedFunction filterCurve(1.0);
    CTrackedFunction edited(2.0);
    CurveFactory factory;
    factory.ReferenceValue(filterCurve);
    EventCounter events(factory);

    factory.SetValue(edited);
    // Changing the source after the set shows that the factory holds a clone: the copy below still
    // reads 2.0, not 9.0.
    edited.m_Value = 9.0;
    std::unique_ptr<IFunction> copy(factory.CreateValue());
    EXPECT_EQ(2.0, copy->GetValue(0.0));
    EXPECT_EQ(1, events.inner.GetRunCount());
    // The four are filterCurve, edited, the factory's private clone and copy.
    EXPECT_EQ(4, Tracking::s_Alive);

    // Going back to the referenced curve frees the private clone, 4 to 3, and fires the inner
    // event a second time.
    factory.ReferenceValue(filterCurve);
    EXPECT_EQ(3, Tracking::s_Alive);
    EXPECT_EQ(2, events.inner.GetRunCount());
    // Referencing the object already referenced is no change: nothing is freed and the inner event
    // stays at 2.
    factory.ReferenceValue(filterCurve);
    EXPECT_EQ(3, Tracking::s_Alive);
    EXPECT_EQ(2, events.inner.GetRunCount());
}

// Null is a legal text in both directions: a new factory hands out null, and replacing "text" by
// null counts as a change with one inner event.
TEST_F(OutputFactoryFixture, NullTextsStayNull)
{
    StringFactory factory;
    EXPECT_EQ(nullptr, factory.CreateValue());
    factory.ReferenceValue("text");
    EventCounter events(factory);
    factory.SetValue(nullptr);
    EXPECT_EQ(nullptr, factory.CreateValue());
    EXPECT_EQ(1, events.inner.GetRunCount());
}

TEST_F(OutputFactoryFixture, CopiesWaitForTheLockOnlyWhenOneIsSet)
{
    CCountedLock lock;
    StringFactory locked;
    StringFactory unlocked;
    locked.SetLock(&lock);
    // From here another thread owns the lock; the constructor returns once that thread has
    // reported it, or after recording a failure.
    CLockHolder holder(lock);
    {
        CCallThread copyAndSet(
            [&]
            {
                // CreateValue gives null here because nothing was set yet, and delete[] accepts
                // null.
                delete[] unlocked.CreateValue();
                unlocked.SetValue("x");
            });
        EXPECT_TRUE(copyAndSet.Returns(5000));
    }
    // The holder's own request is already in this number, so one more request can only come from
    // the copy thread.
    const int requests = lock.GetRequests();
    CCallThread copy([&] { delete[] locked.CreateValue(); });
    EXPECT_TRUE(lock.WaitForRequests(requests + 1));
    // A wait of 0 ms just polls. The thread has already asked for the lock, so a call that has not
    // returned is blocked on it, not merely slow to start.
    EXPECT_FALSE(copy.Returns(0));
    // This must come before the scope ends: copy is destroyed before holder and joins its thread,
    // which would wait forever for a lock still held.
    holder.Release();
    EXPECT_TRUE(copy.Returns(5000));
}

TEST_F(OutputFactoryFixture, AGestureIsAnnouncedOnlyOnItsTransitions)
{
    StringFactory factory;
    CFunctionCommand begun(nullptr);
    CFunctionCommand ended(nullptr);
    factory.GetBeginCaptureEvent().Connect(&begun);
    factory.GetEndCaptureEvent().Connect(&ended);
    // Ending without a beginning is silent, and so is the second BeginCapture. Captures do not
    // nest: one EndCapture closes both begins, so each event runs once.
    factory.EndCapture();
    factory.BeginCapture();
    factory.BeginCapture();
    EXPECT_TRUE(factory.IsCaptured());
    factory.EndCapture();
    EXPECT_EQ(1, begun.GetRunCount());
    EXPECT_EQ(1, ended.GetRunCount());
    // The commands were declared after the factory and die first, so they are disconnected while
    // they still exist.
    factory.GetBeginCaptureEvent().DisconnectAll(&begun);
    factory.GetEndCaptureEvent().DisconnectAll(&ended);
}

// Two filter output curves published through a collection, updated as the plug-in core's owner does.
struct OutputCollectionFixture : ::testing::Test
{
    Morvane::CoreUtilities::TDynamicCollection<CCurveInfo, IConstCurveInfo> infos;
    Morvane::Containers::TPointersValueVector<IFunction> values;
    CTrackedFunction first{1.0};
    CTrackedFunction second{2.0};
    Morvane::System::CCriticalSection outputLock;

    void SetUp() override
    {
        infos.GetVector().Resize(2, true);
        // Naming only the second info lets a test check that the factory at index 1 got the info
        // at index 1.
        infos.GetVector()[1].SetName("second");
        values.GetVector().Resize(2, true);
        values.GetVector()[0] = &first;
        values.GetVector()[1] = &second;
    }

    // Re-points the changed outputs under the lock, then announces every dirty factory outside it.
    static void OutputUpdate(CurveFactories& factories, Morvane::Core::ILock& lock, int changed = -1,
                             const IFunction* value = nullptr)
    {
        // A negative index means that nothing is re-pointed. With an index of 0 or more, value
        // must not be null, as it is dereferenced.
        lock.Lock();
        if (changed >= 0)
            factories.GetVector()[changed].ReferenceValue(*value);
        lock.Unlock();
        for (int index = 0; index < factories.GetCount(); ++index)
        {
            auto& factory = factories.GetVector()[index];
            if (factory.IsDirty())
            {
                // The flag is cleared before the listeners run, so a change made by a listener
                // marks the factory dirty again and is picked up by the next update.
                factory.ClearDirty();
                factory.NotifyValueChanged();
            }
        }
    }
};

TEST_F(OutputCollectionFixture, TheFirstUpdateAnnouncesEveryFactoryAndLaterOnesOnlyChanges)
{
    CurveFactories factories(infos, values, &outputLock);
    ASSERT_EQ(2, factories.GetCount());
    EXPECT_STREQ("second", factories.GetItem(1).GetInfo().GetName());
    CFunctionCommand announced[2] = {CFunctionCommand(nullptr), CFunctionCommand(nullptr)};
    for (int index = 0; index < 2; ++index)
    {
        // New factories start dirty, which is why the first update announces both without any
        // change.
        EXPECT_TRUE(factories.GetVector()[index].IsDirty());
        factories.GetItem(index).GetValueChangedEvent().Connect(&announced[index]);
    }

    OutputUpdate(factories, outputLock);
    EXPECT_EQ(1, announced[0].GetRunCount());
    EXPECT_EQ(1, announced[1].GetRunCount());
    OutputUpdate(factories, outputLock);
    EXPECT_EQ(1, announced[0].GetRunCount());
    EXPECT_EQ(1, announced[1].GetRunCount());

    CTrackedFunction replacement(3.0);
    OutputUpdate(factories, outputLock, 1, &replacement);
    EXPECT_EQ(1, announced[0].GetRunCount());
    // The count goes from 1 to 2, not 3: re-pointing only marks the factory dirty, and
    // NotifyValueChanged alone fires this event.
    EXPECT_EQ(2, announced[1].GetRunCount());
    std::unique_ptr<IFunction> copy(factories.GetItem(1).CreateValue());
    EXPECT_EQ(3.0, copy->GetValue(0.0));

    for (int index = 0; index < 2; ++index)
        factories.GetItem(index).GetValueChangedEvent().DisconnectAll(&announced[index]);
}

TEST_F(OutputCollectionFixture, DestroyingTheCollectionLeavesTheFilterObjects)
{
    // The reset comes after first and second were built, so they are not counted: a clone left
    // behind would give 1, and a deleted filter curve -1. Both curves die with the fixture and
    // take the count below zero, so later tests have to reset before counting.
    Tracking::Reset();
    {
        CurveFactories factories(infos, values, &outputLock);
    }
    EXPECT_EQ(0, Tracking::s_Alive);
    EXPECT_EQ(1.0, first.GetValue(0.0));
}
