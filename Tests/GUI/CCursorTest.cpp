#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/NativeGUIUtilsCursors.h"
#include "Morvane/GUI/OSXGUIUtilsCursors.h"

#include "Platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace MvPlatform;
using namespace Morvane::GUI;

namespace
{

std::size_t LiveCursors()
{
    auto live = World::LiveObjects();
    auto found = live.find("NSCursor");
    return found != live.end() ? found->second : 0;
}

// The skins' cursor kinds and the class cursor each stands for.
const struct
{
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
        ASSERT_NE(shared, nil) << c.kind;
        EXPECT_STREQ(shared->name(), c.cursor) << c.kind;
        EXPECT_EQ(OSXGUIUtils::GetRetainedSystemCursor(c.kind), shared);
        EXPECT_EQ(NativeGUIUtils::GetSystemCursor(c.kind), shared);

        std::unique_ptr<CCursor> standard(CCursor::CreateStandard(c.kind));
        ASSERT_NE(standard, nullptr) << c.kind;
        EXPECT_EQ(standard->GetNative(), shared) << c.kind;
        standard.reset();
        // The class cursor outlives the caller's cursor.
        EXPECT_EQ(OSXGUIUtils::GetSystemCursor(c.kind), shared);
        EXPECT_STREQ(shared->name(), c.cursor);
    }
}

TEST(CCursorTest, NoCursorComesByName)
{
    for (const char* name : {"hand", "my_cursor.png", "", static_cast<const char*>(nullptr)})
    {
        EXPECT_EQ(NativeGUIUtils::LoadNamedCursor(name), nullptr);
    }
}

TEST(CCursorTest, CopiesShareTheNativeCursorAndTheLastReleasesItOnce)
{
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
    delete empty;
    EXPECT_EQ(copy->GetNative(), nullptr);
}

} // namespace
