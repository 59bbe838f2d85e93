/*
 * Checks which shared class cursor each kind number maps to, and who releases a native cursor once
 * several CCursor objects hold it. The first tests wrap and free cursors directly, while those on
 * CCursorWorldTest also read the cursor the World shows. Ownership is judged by retain counts and
 * by the number of live NSCursor objects, so the order in which holders are destroyed matters.
 * Copies and clones share one record, which carries both the native cursor and the holder-added
 * event.
 */
#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/NativeGUIUtilsCursors.h"
#include "Morvane/GUI/OSXGUIUtilsCursors.h"

#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace MvPlatform;
using namespace Morvane::GUI;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::NativeWorldTest;

namespace
{

std::size_t LiveCursors()
{
    // The counts are keyed by class name, and a class without an entry counts as 0.
    auto live = World::LiveObjects();
    auto found = live.find("NSCursor");
    return found != live.end() ? found->second : 0;
}

// The skins' cursor kinds and the class cursor each stands for.
const struct
{
    // Several kinds share a cursor: 5 and 6 both give resizeLeftRight, and -1 gives the same arrow
    // as 0.
    int kind;
    const char* cursor;
} kKinds[] = {{0, "arrow"},
              {1, "pointingHand"},
              {2, "crosshair"},
              {3, "arrow"},
              {4, "resizeUp"},
              {5, "resizeLeftRight"},
              {6, "resizeLeftRight"},
              {7, "resizeUpDown"},
              {8, "arrow"},
              {9, "arrow"},
              {10, "operationNotAllowed"},
              {11, "arrow"},
              {12, "IBeam"},
              {13, "openHand"},
              {14, "arrow"},
              {-1, "arrow"}};

TEST(CCursorTest, EveryKindGivesItsClassCursor)
{
    for (const auto& c : kKinds)
    {
        NSCursor* shared = OSXGUIUtils::GetSystemCursor(c.kind);
        // Stops here on nil, because the next check calls a method on the pointer.
        ASSERT_NE(shared, nil) << c.kind;
        EXPECT_STREQ(shared->name(), c.cursor) << c.kind;
        EXPECT_EQ(OSXGUIUtils::GetRetainedSystemCursor(c.kind), shared);
        EXPECT_EQ(NativeGUIUtils::GetSystemCursor(c.kind), shared);

        std::unique_ptr<CCursor> standard(CCursor::CreateStandard(c.kind));
        ASSERT_NE(standard, nullptr) << c.kind;
        EXPECT_EQ(standard->GetNative(), shared) << c.kind;
        // Destroys the wrapper early, so that the name is read below after its holder is gone.
        standard.reset();
        // The class cursor outlives the caller's cursor.
        EXPECT_EQ(OSXGUIUtils::GetSystemCursor(c.kind), shared);
        EXPECT_STREQ(shared->name(), c.cursor);
    }
}

TEST(CCursorTest, NoCursorComesByName)
{
    // The cast gives the null the same type as the literals; a bare nullptr would leave the list
    // without one common element type.
    for (const char* name : {"hand", "my_cursor.png", "", static_cast<const char*>(nullptr)})
    {
        EXPECT_EQ(NativeGUIUtils::LoadNamedCursor(name), nullptr);
    }
}

TEST(CCursorTest, CopiesShareTheNativeCursorAndTheLastReleasesItOnce)
{
    // The single retain from alloc passes to the first CCursor, which is why the test never
    // releases the cursor itself.
    NSCursor* native = static_cast<NSCursor*>(NSCursor::alloc()->init());
    ASSERT_EQ(LiveCursors(), 1u);
    auto* first = new CCursor(native);
    auto* second = new CCursor(*first);
    EXPECT_EQ(second->GetNative(), native);
    // The copy shares the retain it took over instead of retaining again.
    EXPECT_EQ(native->retainCount(), 1u);

    delete first;
    EXPECT_EQ(LiveCursors(), 1u);
    EXPECT_EQ(second->GetNative(), native);
    delete second;
    EXPECT_EQ(LiveCursors(), 0u);
}

TEST(CCursorTest, ACursorWithoutANativeOneReleasesNothing)
{
    auto* empty = new CCursor(nullptr);
    std::unique_ptr<CCursor> copy(new CCursor(*empty));
    // The copy is read after its source is gone, so it must not depend on the source object.
    delete empty;
    EXPECT_EQ(copy->GetNative(), nullptr);
}

class CCursorWorldTest : public NativeWorldTest
{
protected:
    // The result carries one retain, which the caller must release or hand to a holder.
    static NSCursor* NewCursor() { return static_cast<NSCursor*>(NSCursor::alloc()->init()); }
};

TEST_F(CCursorWorldTest, SettingAKindShowsItsClassCursor)
{
    for (const auto& c : kKinds)
    {
        NativeGUIUtils::SetCursor(OSXGUIUtils::GetSystemCursor(c.kind));
        EXPECT_EQ(World::CursorName(), c.cursor) << c.kind;
        EXPECT_EQ(NativeGUIUtils::GetCurrentCursor(), OSXGUIUtils::GetSystemCursor(c.kind)) << c.kind;
        EXPECT_EQ(OSXGUIUtils::GetCurrentCursor(), OSXGUIUtils::GetSystemCursor(c.kind)) << c.kind;
    }
}

TEST_F(CCursorWorldTest, OnlyCursorsAreShown)
{
    // Shows a real cursor first, so that the three refused values below have something to leave
    // unchanged.
    NativeGUIUtils::SetCursor(NSCursor::IBeamCursor());
    NSObject* notACursor = NSObject::alloc()->init();
    NativeGUIUtils::SetCursor(notACursor);
    NativeGUIUtils::SetCursor(nullptr);
    OSXGUIUtils::SetCurrentCursor(nil);
    EXPECT_EQ(World::CursorName(), "IBeam");
    EXPECT_EQ(OSXGUIUtils::AsNSCursor(notACursor), nil);
    EXPECT_EQ(OSXGUIUtils::AsNSCursor(NSCursor::IBeamCursor()), NSCursor::IBeamCursor());
    // The refused object was not taken over, so its retain from alloc is still the test's to give
    // back.
    notACursor->release();
}

TEST_F(CCursorWorldTest, CopiesAndClonesJoinTheRecordAndNotifyItsEvent)
{
    NSCursor* native = NewCursor();
    auto original = std::make_unique<CCursor>(native);
    // Connected before any copying, so the count covers the clone, the const clone and the copy: 3
    // runs.
    CFunctionCommand joined({});
    original->GetHolderAddedEvent().Connect(&joined);

    std::unique_ptr<CCursor> clone(original->Clone());
    std::unique_ptr<CCursor> constClone(std::as_const(*original).Clone());
    // Copies the clone rather than the original, yet the original's event runs, since the event
    // belongs to the shared record.
    CCursor copy(*clone);
    EXPECT_EQ(joined.GetRunCount(), 3);
    EXPECT_EQ(&copy.GetHolderAddedEvent(), &original->GetHolderAddedEvent());
    for (CCursor* holder : {clone.get(), constClone.get(), &copy})
    {
        EXPECT_EQ(holder->GetNative(), native);
    }
    // Four holders exist here, but the record keeps the one retain it was given.
    EXPECT_EQ(native->retainCount(), 1u);

    // Whichever holder goes last releases the cursor, once.
    original.reset();
    clone.reset();
    constClone.reset();
    EXPECT_EQ(copy.GetNative(), native);
    EXPECT_EQ(native->retainCount(), 1u);
    // Disconnects while the listener still exists; by now the event can be reached through this
    // last holder.
    copy.GetHolderAddedEvent().DisconnectAll(&joined);
}

TEST_F(CCursorWorldTest, SetNativeLeavesTheOtherHoldersTheOldCursor)
{
    NSCursor* first = NewCursor();
    NSCursor* second = NewCursor();
    CCursor keeper(first);
    auto changed = std::make_unique<CCursor>(keeper);
    CFunctionCommand joinedOld({});
    keeper.GetHolderAddedEvent().Connect(&joinedOld);

    // Moves this holder to a record of its own instead of changing the shared one, so the events
    // differ and the later clone does not run joinedOld.
    changed->SetNative(second);
    EXPECT_EQ(changed->GetNative(), second);
    EXPECT_EQ(keeper.GetNative(), first);
    EXPECT_NE(&changed->GetHolderAddedEvent(), &keeper.GetHolderAddedEvent());
    std::unique_ptr<CCursor> clone(changed->Clone());
    EXPECT_EQ(joinedOld.GetRunCount(), 0);

    // The new record owns the handed-over cursor: it goes with its last holder, the old one stays.
    std::size_t before = LiveCursors();
    changed.reset();
    clone.reset();
    EXPECT_EQ(LiveCursors(), before - 1);
    EXPECT_EQ(keeper.GetNative(), first);
    EXPECT_EQ(first->retainCount(), 1u);
    keeper.GetHolderAddedEvent().DisconnectAll(&joinedOld);
}

TEST_F(CCursorWorldTest, DetachHandsTheCursorOutUnreleased)
{
    NSCursor* native = NewCursor();
    auto adapter = std::make_unique<CCursorAdapter>(native);
    auto other = std::make_unique<CCursor>(*adapter);

    // Empties the shared record, so the other holder reads null too and a second Detach has
    // nothing to give.
    EXPECT_EQ(adapter->Detach(), native);
    EXPECT_EQ(adapter->GetNative(), nullptr);
    EXPECT_EQ(other->GetNative(), nullptr);
    EXPECT_EQ(adapter->Detach(), nullptr);

    // A holder without a record clones into an empty one of its own, and can take a cursor again.
    std::unique_ptr<CCursor> clone(adapter->Clone());
    EXPECT_EQ(clone->GetNative(), nullptr);
    // A holder releases what it is handed, so the shared arrow cursor needs an extra retain first.
    adapter->SetNative(NSCursor::arrowCursor()->retain());
    EXPECT_EQ(adapter->GetNative(), NSCursor::arrowCursor());

    other.reset();
    adapter.reset();
    clone.reset();
    // With the holders gone the count is still 1: Detach passed that retain to the test, which
    // ends it below.
    EXPECT_EQ(native->retainCount(), 1u);
    native->release();
}

} // namespace
