/*
 * Puts capture objects for five kinds of value (number, text, curve, surface, custom property)
 * through one set of typed tests. Each kind supplies a first value, an equal one and a differing
 * one, and tells how to recognise the default, so the test bodies need not know what equality
 * means for it. Listeners count notifications while a recording lock counts locking, which ties
 * each change to its event and its lock. A separate test has one thread toggle the captured flag
 * under a real lock while another polls it without.
 */
#include "Morvane/DataModel/TCaptureObject.h"

#include "CaptureTestDoubles.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CMTEventProvider.h"
#include "Support/FunctionCommand.h"
#include "Support/RecordingLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

using namespace Morvane::DataModel;
using namespace Morvane::DataModel::Objects;
using Morvane::Core::CEventProvider;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CRecordingLock;

namespace
{

// One value kind: the capture object, a first value, a value equal to whatever is stored, and a second
// value that differs from the first.
struct ParamKind
{
    using Object = TCaptureObject<IConstParamInfo, CParamInfo, CEventProvider>;
    double First() { return 1.5; }
    double EqualTo(const Object& object) { return object.GetValue(); }
    double Second() { return 2.5; }
    static bool HoldsDefault(const Object& object)
    {
        return object.GetValue() == object.GetInfo().GetDefault();
    }
};

struct StringKind
{
    using Object = TCaptureObject<IConstStringInfo, CStringInfo, CEventProvider>;
    const char* First() { return "first"; }
    // Another buffer with the same text.
    const char* EqualTo(const Object& object)
    {
        // The member keeps the text alive after the return, until the next call overwrites it. Its
        // address differs from the stored text's, so only a comparison of the characters can find
        // the two equal.
        m_Copy = object.GetValue();
        return m_Copy.c_str();
    }
    const char* Second() { return "second"; }
    static bool HoldsDefault(const Object& object)
    {
        // The null test comes first because strcmp on a null pointer is undefined.
        return object.GetValue() != nullptr &&
               std::strcmp(object.GetValue(), object.GetInfo().GetDefault()) == 0;
    }
    std::string m_Copy;
};

struct CurveKind
{
    using Object = TCaptureObject<IConstCurveInfo, CCurveInfo, CEventProvider>;
    const Morvane::Math::IFunction& First() { return m_First; }
    // Curves are equal only by identity, so the equal value has to be the stored object itself.
    const Morvane::Math::IFunction& EqualTo(const Object& object) { return object.GetValue(); }
    // Computes the same values as the first, but is another object.
    const Morvane::Math::IFunction& Second() { return m_Second; }
    static bool HoldsDefault(const Object& object)
    {
        // The object must hold a curve of its own, not a reference to the information's default.
        // One sample at 0.3 then stands for the same content.
        return &object.GetValue() != &object.GetInfo().GetDefaultCurve() &&
               object.GetValue().GetValue(0.3) == object.GetInfo().GetDefaultCurve().GetValue(0.3);
    }
    CaptureTest::CCountingFunction m_First{4.0};
    CaptureTest::CCountingFunction m_Second{4.0};
};

struct SurfaceKind
{
    using Object = TCaptureObject<IConstSurfaceInfo, CSurfaceInfo, CEventProvider>;
    const Morvane::Math::IBinaryFunction& First() { return m_First; }
    const Morvane::Math::IBinaryFunction& EqualTo(const Object& object) { return object.GetValue(); }
    // Built with the same 4.0 as the first, so only its address makes it a different value.
    const Morvane::Math::IBinaryFunction& Second() { return m_Second; }
    static bool HoldsDefault(const Object& object)
    {
        return &object.GetValue() != &object.GetInfo().GetDefaultSurface() &&
               object.GetValue().GetValue(0.3, 0.7) ==
                   object.GetInfo().GetDefaultSurface().GetValue(0.3, 0.7);
    }
    CaptureTest::CCountingBinaryFunction m_First{4.0};
    CaptureTest::CCountingBinaryFunction m_Second{4.0};
};

struct CustomPropertyKind
{
    using Object = TCaptureObject<IConstCustomPropertyInfo, CCustomPropertyInfo, CEventProvider>;
    const IDynamicPropertyValue& First() { return m_First; }
    // Another object that the stored value's own test accepts.
    const IDynamicPropertyValue& EqualTo(const Object& object)
    {
        // static_cast checks nothing, so the stored value must already be a CIntValue. The test
        // that calls this stores First() beforehand.
        m_Equal = static_cast<const CaptureTest::CIntValue&>(object.GetValue());
        return m_Equal;
    }
    const IDynamicPropertyValue& Second() { return m_Second; }
    static bool HoldsDefault(const Object& object)
    {
        // Different address but equal by IsEqual: the object must hold a value of its own that
        // matches the default.
        return &object.GetValue() != &object.GetInfo().GetDefaultValue() &&
               object.GetValue().IsEqual(object.GetInfo().GetDefaultValue());
    }
    CaptureTest::CIntValue m_First{1};
    CaptureTest::CIntValue m_Equal;
    CaptureTest::CIntValue m_Second{2};
};

// GoogleTest creates a fresh fixture for each test and each kind, so neither values nor lock
// counts carry over from one test to another.
template <class Kind>
class CaptureObjectTest : public ::testing::Test
{
protected:
    using Object = typename Kind::Object;

    // Runs the body on every notification and counts them.
    struct Listener
    {
        // A listener without a body is used just for its count. The event is kept by reference and
        // must outlive the listener, so tests declare the listener after the object.
        explicit Listener(Morvane::Core::IEventProvider& event, std::function<void()> body = {})
            : m_Event(event), m_Command(std::move(body))
        {
            m_Event.Connect(&m_Command);
        }
        // Disconnects before m_Command is destroyed, so the event keeps no pointer to a dead
        // command.
        ~Listener() { m_Event.DisconnectAll(&m_Command); }
        int Count() const { return m_Command.GetRunCount(); }
        Morvane::Core::IEventProvider& m_Event;
        CFunctionCommand m_Command;
    };

    Kind m_Kind;
    // Handed to the objects by address; as a fixture member it outlives those made in the test
    // bodies.
    CRecordingLock m_Lock;
};

using Kinds = ::testing::Types<ParamKind, StringKind, CurveKind, SurfaceKind, CustomPropertyKind>;
TYPED_TEST_SUITE(CaptureObjectTest, Kinds);

TYPED_TEST(CaptureObjectTest, ValueChangedFiresOnlyOnARealChange)
{
    typename TestFixture::Object object;
    // Stored before the listener connects, so this change is not counted.
    object.SetValue(this->m_Kind.First());
    typename TestFixture::Listener changed(object.GetValueChangedEvent());

    object.SetValue(this->m_Kind.EqualTo(object));
    EXPECT_EQ(changed.Count(), 0);
    object.SetValue(this->m_Kind.Second());
    EXPECT_EQ(changed.Count(), 1);
    // StoreValue has to filter equal values just as SetValue does, so the count stays at 1.
    object.StoreValue(this->m_Kind.EqualTo(object));
    EXPECT_EQ(changed.Count(), 1);
}

// Captures do not nest. The first End finds nothing to end, the second Begin is silent, and one
// End closes both Begins, which leaves B, E and the final B.
TYPED_TEST(CaptureObjectTest, CaptureEventsFireOnlyOnTransitions)
{
    typename TestFixture::Object object;
    std::string log;
    typename TestFixture::Listener begin(object.GetBeginCaptureEvent(), [&] { log += "B"; });
    typename TestFixture::Listener end(object.GetEndCaptureEvent(), [&] { log += "E"; });

    object.EndCapture();
    object.BeginCapture();
    object.BeginCapture();
    EXPECT_TRUE(object.IsCaptured());
    object.EndCapture();
    object.EndCapture();
    object.BeginCapture();
    EXPECT_EQ(log, "BEB");
    EXPECT_TRUE(object.IsCaptured());
}

TYPED_TEST(CaptureObjectTest, ChangesAndTheirListenersRunUnderTheLock)
{
    typename TestFixture::Object object(&this->m_Lock);
    int unlockedRuns = 0;
    // Adds one for each notification that arrives while the lock is free, so any event fired after
    // unlocking shows up in the total.
    auto checkLocked = [&] { unlockedRuns += this->m_Lock.IsHeld() ? 0 : 1; };
    typename TestFixture::Listener changed(object.GetValueChangedEvent(), checkLocked);
    typename TestFixture::Listener begin(object.GetBeginCaptureEvent(), checkLocked);
    typename TestFixture::Listener end(object.GetEndCaptureEvent(), checkLocked);

    object.SetValue(this->m_Kind.First());
    object.StoreValue(this->m_Kind.Second());
    object.BeginCapture();
    object.EndCapture();

    // Both writes are real changes: from the default to the first value, then to the second.
    EXPECT_EQ(changed.Count(), 2);
    EXPECT_EQ(begin.Count() + end.Count(), 2);
    EXPECT_EQ(unlockedRuns, 0);
    // One lock for each of the two writes and the two capture calls; a depth of 0 afterwards shows
    // that each was released.
    EXPECT_EQ(this->m_Lock.m_LockCount, 4);
    EXPECT_EQ(this->m_Lock.m_Depth, 0);
}

TYPED_TEST(CaptureObjectTest, ReadsNeverLock)
{
    const typename TestFixture::Object object(&this->m_Lock);
    (void)object.GetValue();
    (void)object.IsCaptured();
    (void)object.GetInfo();
    // The count starts with the fixture, so this also shows that construction takes no lock.
    EXPECT_EQ(this->m_Lock.m_LockCount, 0);
}

TYPED_TEST(CaptureObjectTest, CopyIsCapturedLikeItsSourceWithoutLockOrListeners)
{
    typename TestFixture::Object source(&this->m_Lock);
    source.SetValue(this->m_Kind.First());
    source.BeginCapture();
    typename TestFixture::Listener sourceChanged(source.GetValueChangedEvent());
    // The calls on the source have already raised the count, so only a difference after this point
    // says something about the copy.
    const int locksBefore = this->m_Lock.m_LockCount;

    typename TestFixture::Object copy(source);
    EXPECT_TRUE(copy.IsCaptured());
    // Had the copy taken over the source's listeners, this change would be counted by
    // sourceChanged; had it taken over the lock, the lock count would rise.
    copy.SetValue(this->m_Kind.Second());
    copy.EndCapture();

    EXPECT_EQ(sourceChanged.Count(), 0);
    EXPECT_EQ(this->m_Lock.m_LockCount, locksBefore);
    EXPECT_TRUE(source.IsCaptured());
}

TYPED_TEST(CaptureObjectTest, DefaultObjectHoldsItsInformationsDefaultAndIsNotCaptured)
{
    const typename TestFixture::Object object;
    EXPECT_TRUE(TypeParam::HoldsDefault(object));
    EXPECT_FALSE(object.IsCaptured());
}

} // namespace

// One thread begins and ends gestures under the lock while another reads the flag without it, as the
// editor does while the host automates: the flag is shared between them (ThreadSanitizer checks it).
TEST(CaptureObjectThreads, TheCapturedFlagIsReadWhileAnotherThreadChangesIt)
{
    // Declared before the object that is given its address, and so destroyed after it.
    Morvane::System::CCriticalSection lock;
    TCaptureObject<IConstParamInfo, CParamInfo, Morvane::System::CMTEventProvider> object(&lock);
    std::atomic<bool> done{false};
    std::thread reader(
        [&]
        {
            while (!done.load())
            {
                (void)object.IsCaptured();
            }
        });
    // Each round is two real transitions, 40000 in all, while the reader keeps polling.
    for (int i = 0; i < 20000; ++i)
    {
        object.BeginCapture();
        object.EndCapture();
    }
    // The loop ends released, so the true expected at the end can only come from this call.
    object.BeginCapture();
    // Must come before join: the reader loops until it sees this flag, and join would otherwise
    // wait forever.
    done = true;
    reader.join();
    EXPECT_TRUE(object.IsCaptured());
}
