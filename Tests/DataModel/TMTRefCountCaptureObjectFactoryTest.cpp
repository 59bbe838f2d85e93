/*
 * Tests the factories that carry input values from setting threads to an audio thread which must
 * never delete one. A set or adopted value is published as a reference-counted item; the audio
 * side takes the current item under the input lock, adds a reference, clears the dirty flag and
 * later releases it. A replaced item stays parked with the factory's own reference until a later
 * set or PurgeReleasedValues finds that nobody else holds it, so the last release happens on the
 * factory's side. Tracking counts the living values and the deletions on the forbidden thread.
 */
#include "Morvane/DataModel/TMTRefCountCaptureObjectFactory.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CMessageLoop.h"

#include "Support/FunctionCommand.h"
#include "ThreadSafeValueDoubles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <thread>

using namespace Morvane::DataModel::Objects;
using Morvane::Audio::Plugin::TMTRefCountCaptureObjectFactories;
using Morvane::Audio::Plugin::TMTRefCountCaptureObjectFactory;
using Morvane::Core::CAutoLock;
using Morvane::Core::IRefCountItem;
using Morvane::Math::IFunction;
using Morvane::System::CMessageLoopThread;
using Morvane::Tests::CFunctionCommand;
using ThreadSafeTest::CNumberValue;
using ThreadSafeTest::CTrackedFunction;
using ThreadSafeTest::Tracking;

using CurveInput = TMTRefCountCaptureObjectFactory<const IFunction&, IConstCurveInfo, CCurveInfo>;
using StringInput = TMTRefCountCaptureObjectFactory<const char*, IConstStringInfo, CStringInfo>;
using PropertyInput = TMTRefCountCaptureObjectFactory<const IDynamicPropertyValue&, IConstCustomPropertyInfo,
                                                      CCustomPropertyInfo>;
using CurveInputs = TMTRefCountCaptureObjectFactories<const IFunction&, IConstCurveInfo, CCurveInfo>;

namespace
{

// Stands for the audio thread: takes the current item of dirty factories under the input lock and
// releases items, on a thread where deleting a value counts as a fault.
class CAudioSide
{
public:
    CAudioSide()
    {
        // The assignment has to run on the loop's thread, because get_id names the calling thread.
        Run([] { Tracking::s_ForbiddenThread = std::this_thread::get_id(); });
    }
    ~CAudioSide() { m_Loop.Stop(); }

    void Run(std::function<void()> body)
    {
        // The command lives on this stack frame, and callers read results that body writes into
        // their locals. Both rely on Invoke returning only after the command has run.
        CFunctionCommand command(std::move(body));
        m_Loop.Invoke(&command, false);
    }

    template <class Factory>
    auto* Take(Factory& factory, Morvane::Core::ILock& inputLock)
    {
        // Stays null when the factory is not dirty, so a caller must check it. A non-null item
        // carries a reference that the caller has to give back through Release.
        typename Factory::ItemInterface* item = nullptr;
        Run(
            [&]
            {
                CAutoLock lock(inputLock);
                if (factory.IsDirty())
                {
                    item = factory.GetItem();
                    // The reference is added before the lock is left; otherwise a set on another
                    // thread could replace and free the item first.
                    item->AddRef();
                    factory.ClearDirty();
                }
            });
        return item;
    }

    template <class T>
    void Release(IRefCountItem<T>* item)
    {
        // Releasing on this thread is what makes the check work: if this were the last reference,
        // the value would die here and be counted as a fault.
        Run([item] { item->Release(); });
    }

    Morvane::System::ThreadId GetThreadId()
    {
        Morvane::System::ThreadId id{};
        Run([&] { id = Morvane::System::GetCurrentThread(); });
        return id;
    }

private:
    CMessageLoopThread m_Loop;
};

// Connects a counting listener to a factory's value-changed event for the scope.
struct ChangeCounter
{
    template <class Factory>
    explicit ChangeCounter(Factory& factory) : m_Event(factory.GetValueChangedEvent())
    {
        m_Event.Connect(&listener);
    }
    ~ChangeCounter() { m_Event.DisconnectAll(&listener); }

    int Count() const { return listener.GetRunCount(); }

    CFunctionCommand listener{nullptr};

private:
    Morvane::Core::IEventProvider& m_Event;
};

double ValueOf(const CurveInput& factory)
{
    // CreateValue hands over a copy that the caller owns. It is freed on return, so s_Alive is the
    // same before and after.
    std::unique_ptr<IFunction> copy(factory.CreateValue());
    return copy->GetValue(0.0);
}

} // namespace

struct InputFactoryFixture : ::testing::Test
{
    // Declared before curves, so the lock outlives the factory that was given its address.
    Morvane::System::CCriticalSection inputLock;
    CurveInput curves;

    void SetUp() override
    {
        Tracking::Reset();
        curves.SetLock(&inputLock);
    }
};

TEST_F(InputFactoryFixture, AReplacedCurveLivesUntilTheAudioSideLetsGoAndIsFreedByTheNextSet)
{
    CAudioSide audio;
    curves.SetValue(CTrackedFunction(1.0));
    IRefCountItem<const IFunction&>* taken = audio.Take(curves, inputLock);
    ASSERT_NE(nullptr, taken);
    EXPECT_FALSE(curves.IsDirty());

    curves.SetValue(CTrackedFunction(2.0));
    EXPECT_TRUE(curves.IsDirty());
    // One reference belongs to the audio side and one to the factory, which parks the replaced
    // item instead of dropping it.
    EXPECT_EQ(2, taken->GetRefCount());
    EXPECT_EQ(1.0, taken->Get().GetValue(0.0));
    audio.Release(taken);
    EXPECT_EQ(1, taken->GetRefCount());
    // The released 1.0 is still parked beside the current 2.0: the release itself frees nothing.
    EXPECT_EQ(2, Tracking::s_Alive);

    curves.SetValue(CTrackedFunction(3.0));
    // This set frees both older values: 1.0, released earlier, and 2.0, which the audio side never
    // took. Only the new 3.0 remains.
    EXPECT_EQ(1, Tracking::s_Alive);
    EXPECT_EQ(3.0, ValueOf(curves));
    EXPECT_EQ(0, Tracking::s_DeletedOnForbiddenThread);
}

TEST_F(InputFactoryFixture, SettingTheHeldCurveChangesNothingButSweeps)
{
    curves.SetValue(CTrackedFunction(1.0));
    IRefCountItem<const IFunction&>* old = curves.GetItem();
    // The extra reference keeps the 1.0 item parked through the next set. Without it that set
    // would free the item at once and leave nothing to sweep.
    old->AddRef();
    curves.SetValue(CTrackedFunction(2.0));
    old->Release();
    curves.ClearDirty();
    ChangeCounter changes(curves);
    EXPECT_EQ(2, Tracking::s_Alive);

    // Passing the held object itself publishes nothing, fires nothing and leaves the flag clear,
    // but still sweeps the parked 1.0, so the count falls from 2 to 1.
    curves.SetValue(curves.GetItem()->Get());
    EXPECT_EQ(1, Tracking::s_Alive);
    EXPECT_EQ(0, changes.Count());
    EXPECT_FALSE(curves.IsDirty());
}

TEST_F(InputFactoryFixture, ThePostCreateCommandPreparesEachNewCopyBeforeItIsPublished)
{
    struct CPrepare : Morvane::Core::TIArgCommand<IFunction*>
    {
        explicit CPrepare(CurveInput& factory) : m_Factory(factory) {}
        void Execute(IFunction* copy) override
        {
            ++m_Runs;
            // The item on display must still be the previous one while the command runs. The &&
            // keeps a single failure from being hidden by a later run.
            m_Unpublished = m_Unpublished && &m_Factory.GetItem()->Get() != copy;
            // The cast holds because the copies come from CTrackedFunction::Clone.
            static_cast<CTrackedFunction*>(copy)->m_Value += 100.0;
        }
        CurveInput& m_Factory;
        int m_Runs = 0;
        bool m_Unpublished = true;
    };
    // Set before the command is installed, so this copy is not prepared and the command has a
    // published item to compare with.
    curves.SetValue(CTrackedFunction(1.0));
    auto* prepare = new CPrepare(curves);
    curves.SetPostCreateCommand(prepare);

    curves.SetValue(CTrackedFunction(2.0));
    EXPECT_EQ(102.0, ValueOf(curves));
    // Neither this set of the held value nor the adoption below makes a copy, so neither runs the
    // command: m_Runs stays 1 and the adopted curve reads 3.0, not 103.0.
    curves.SetValue(curves.GetItem()->Get());
    curves.AdoptValue(new CTrackedFunction(3.0));
    EXPECT_EQ(3.0, ValueOf(curves));
    EXPECT_EQ(1, prepare->m_Runs);
    EXPECT_TRUE(prepare->m_Unpublished);
}

TEST_F(InputFactoryFixture, WithAnOwnerThreadOnlyThatThreadFreesParkedValues)
{
    // Used only as a second thread here. Its constructor forbids its own thread, which the
    // assignment below replaces with the test's thread.
    CAudioSide owner;
    curves.SetOwnerThread(owner.GetThreadId());
    Tracking::s_ForbiddenThread = std::this_thread::get_id();
    curves.SetValue(CTrackedFunction(1.0));
    curves.SetValue(CTrackedFunction(2.0));
    curves.SetValue(CTrackedFunction(3.0));
    curves.PurgeReleasedValues();
    // The current 3.0 and the parked 1.0 and 2.0: neither the sets nor the purge free parked
    // values on a thread that is not the owner.
    EXPECT_EQ(3, Tracking::s_Alive);

    // A default id matches no running thread, so no deletion counts as a fault from here on.
    Tracking::s_ForbiddenThread = std::thread::id();
    owner.Run([&] { curves.PurgeReleasedValues(); });
    EXPECT_EQ(1, Tracking::s_Alive);

    curves.SetValue(CTrackedFunction(4.0));
    // The set above parked 3.0. Without an owner thread, the purge from the test's own thread may
    // free it.
    curves.ClearOwnerThread();
    curves.PurgeReleasedValues();
    EXPECT_EQ(1, Tracking::s_Alive);
}

TEST(TMTRefCountCaptureObjectFactory, AnEqualAdoptedValueIsPublishedSilentlyAndTheOldOneFreed)
{
    Tracking::Reset();
    PropertyInput property;
    property.SetValue(CNumberValue(5));
    property.ClearDirty();
    ChangeCounter changes(property);

    auto* equal = new CNumberValue(5);
    // An equal adopted value still replaces the held one, since the factory now owns that very
    // object. The item changes and the flag is set, but listeners hear nothing. The old value is
    // freed at once, so the count is 1, not 2.
    property.AdoptValue(equal);
    EXPECT_EQ(equal, &property.GetItem()->Get());
    EXPECT_TRUE(property.IsDirty());
    EXPECT_EQ(1, Tracking::s_Alive);
    EXPECT_EQ(0, changes.Count());

    auto* adopted = new CNumberValue(6);
    property.AdoptValue(adopted);
    EXPECT_EQ(adopted, &property.GetItem()->Get());
    EXPECT_EQ(1, changes.Count());
}

TEST(TMTRefCountCaptureObjectFactory, TextsAreCopiedOrAdoptedAndNeverHeldAsNull)
{
    StringInput text;
    ChangeCounter changes(text);
    char buffer[] = "first";
    text.SetValue(buffer);
    // The held text must not follow the caller's buffer. Each CreateValue also returns an array of
    // its own, to be freed with delete[].
    buffer[0] = 'F';
    std::unique_ptr<char[]> copy(text.CreateValue());
    EXPECT_STREQ("first", copy.get());
    std::unique_ptr<char[]> second(text.CreateValue());
    EXPECT_NE(copy.get(), second.get());

    // Three letters and the terminator. AdoptValue keeps this very array, so the test must not
    // free it.
    char* adopted = new char[4];
    std::strcpy(adopted, "own");
    text.AdoptValue(adopted);
    EXPECT_EQ(adopted, text.GetItem()->Get());

    text.SetValue("");
    std::unique_ptr<char[]> empty(text.CreateValue());
    ASSERT_NE(nullptr, empty);
    EXPECT_STREQ("", empty.get());

    const int before = changes.Count();
    text.SetValue(nullptr);
    // Setting null counts as a change and fires once, yet the item then holds a readable text, so
    // a reader of the item needs no null check.
    EXPECT_EQ(before + 1, changes.Count());
    EXPECT_STREQ("", text.GetItem()->Get());
}

TEST(TMTRefCountCaptureObjectFactories, EveryFactoryStartsDirtyWithACopyOfItsDefault)
{
    Tracking::Reset();
    Morvane::CoreUtilities::TDynamicCollection<CCurveInfo, IConstCurveInfo> infos;
    infos.GetVector().Resize(2, true);
    // The temporary is gone after this statement, so the 7.0 read below shows that the info keeps
    // a curve of its own.
    infos.GetVector()[1].SetDefaultCurve(CTrackedFunction(7.0));
    Morvane::System::CCriticalSection inputLock;
    CurveInputs inputs(infos, &inputLock);

    ASSERT_EQ(2, inputs.GetCount());
    for (int index = 0; index < 2; ++index)
    {
        CurveInput& factory = inputs.GetVector()[index];
        // Starting dirty lets the audio side pick up the defaults with its first take, without a
        // set.
        EXPECT_TRUE(factory.IsDirty());
        EXPECT_NE(&infos.GetItem(index).GetDefaultCurve(), &factory.GetItem()->Get());
    }
    EXPECT_EQ(0.0, ValueOf(inputs.GetVector()[0]));
    EXPECT_EQ(7.0, ValueOf(inputs.GetVector()[1]));
}

// An editor thread and a core thread set values while the audio thread takes and releases items: every
// set is published, nothing is freed twice or on the audio thread, and the audio side ends on the last
// value.
TEST(TMTRefCountCaptureObjectFactory, ConcurrentSetsAndAudioTakesKeepEveryValueSafe)
{
    Tracking::Reset();
    constexpr int kSets = 1000;
    Morvane::System::CCriticalSection inputLock;
    CurveInput factory;
    factory.SetLock(&inputLock);
    // Needed before the threads start: it makes the factory dirty, so the first take fills held
    // before it is dereferenced. The counter is connected afterwards and leaves this set out.
    factory.SetValue(CTrackedFunction(0.0));
    ChangeCounter changes(factory);

    std::atomic<bool> settersDone{false};
    bool audioSawOnlySetValues = true;
    IRefCountItem<const IFunction&>* held = nullptr;
    auto takeIfDirty = [&]
    {
        // Reading the item, adding the reference and clearing the flag form one step under the
        // lock. A set slipping in between could have its flag cleared without its item being
        // taken.
        CAutoLock lock(inputLock);
        if (factory.IsDirty())
        {
            IRefCountItem<const IFunction&>* item = factory.GetItem();
            item->AddRef();
            factory.ClearDirty();
            if (held != nullptr)
                held->Release();
            held = item;
        }
    };
    std::thread audio(
        [&]
        {
            Tracking::s_ForbiddenThread = std::this_thread::get_id();
            while (!settersDone)
            {
                takeIfDirty();
                // Read outside the lock; the reference in held keeps the value alive even if a
                // setter replaces it meanwhile.
                const double value = held->Get().GetValue(0.0);
                // The setters publish 1001 to 2000 and 2001 to 3000, and the start value is 0, so
                // anything outside 0 to 3000 was never set.
                audioSawOnlySetValues = audioSawOnlySetValues && value >= 0.0 && value <= 3000.0;
            }
            // The last set may land after the loop's final take and before it sees the flag; this
            // take picks it up, so held ends on the current item.
            takeIfDirty();
        });
    auto setter = [&](double base)
    {
        for (int index = 1; index <= kSets; ++index)
            factory.SetValue(CTrackedFunction(base + index));
    };
    std::thread editor(setter, 1000.0);
    std::thread core(setter, 2000.0);
    editor.join();
    core.join();
    // Set only after both setters have been joined, so that the audio thread's closing take cannot
    // miss a set. Joining the audio thread next makes its plain variables readable here.
    settersDone = true;
    audio.join();

    EXPECT_EQ(2 * kSets, changes.Count());
    EXPECT_TRUE(audioSawOnlySetValues);
    EXPECT_EQ(&factory.GetItem()->Get(), &held->Get());
    EXPECT_EQ(0, Tracking::s_DeletedOnForbiddenThread);
    // The audio side's last reference is returned on this thread. The purge then clears what was
    // still parked, as no further set would sweep it, and only the current value remains.
    held->Release();
    factory.PurgeReleasedValues();
    EXPECT_EQ(1, Tracking::s_Alive);
}
