/*
 * Checks that the class cursors are shared objects which no release can end, while an allocated
 * cursor lives by its reference count. The first two tests work on the objects alone and so run
 * without the world fixture. The later two use it, because setting a cursor changes what the
 * simulated screen shows.
 */
#include "Platform/AppKit/NSCursor.h"

#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace MvPlatform;

namespace
{

TEST(NSCursorTest, EachClassCursorIsOneImmortalObjectNamedAfterItsMethod)
{
    const struct
    {
        NSCursor* (*method)();
        const char* name;
    } cases[] = {{&NSCursor::arrowCursor, "arrow"},
                 {&NSCursor::pointingHandCursor, "pointingHand"},
                 {&NSCursor::crosshairCursor, "crosshair"},
                 {&NSCursor::resizeUpCursor, "resizeUp"},
                 {&NSCursor::resizeLeftRightCursor, "resizeLeftRight"},
                 {&NSCursor::resizeUpDownCursor, "resizeUpDown"},
                 {&NSCursor::operationNotAllowedCursor, "operationNotAllowed"},
                 {&NSCursor::IBeamCursor, "IBeam"},
                 {&NSCursor::openHandCursor, "openHand"}};
    for (const auto& c : cases)
    {
        NSCursor* cursor = c.method();
        ASSERT_NE(cursor, nil) << c.name;
        EXPECT_EQ(cursor, c.method());
        EXPECT_STREQ(cursor->name(), c.name);
        EXPECT_TRUE(cursor->isKindOfClass(NSCursor::class_()));
        // Releasing more than was retained leaves a class cursor alive.
        cursor->release();
        cursor->release();
        EXPECT_STREQ(c.method()->name(), c.name);
    }
    // Nine class cursors exist by now, yet the tally has no entry for them: they are not counted
    // as live objects.
    EXPECT_EQ(World::LiveObjects().count("NSCursor"), 0u);
}

TEST(NSCursorTest, AnAllocatedCursorFollowsTheReferenceCount)
{
    NSCursor* cursor = static_cast<NSCursor*>(NSCursor::alloc()->init());
    EXPECT_STREQ(cursor->name(), "");
    EXPECT_EQ(World::LiveObjects()["NSCursor"], 1u);
    cursor->release();
    // count() asks whether the key is there at all, so the last release must remove the entry, not
    // leave it at zero.
    EXPECT_EQ(World::LiveObjects().count("NSCursor"), 0u);
}

class NSCursorWorldTest : public Morvane::Tests::NativeWorldTest
{
};

TEST_F(NSCursorWorldTest, SetMakesTheCursorCurrentAndKeepsItWhileItIs)
{
    EXPECT_EQ(NSCursor::currentCursor(), NSCursor::arrowCursor());
    EXPECT_EQ(World::CursorName(), "arrow");

    NSCursor* image = static_cast<NSCursor*>(NSCursor::alloc()->init());
    image->set();
    // Setting the current cursor again must not leave a second lasting reference, or the cursor
    // would outlive its replacement by the crosshair below.
    image->set();
    image->release();
    // Still on screen after its maker let go.
    EXPECT_EQ(NSCursor::currentCursor(), image);
    EXPECT_EQ(World::CursorName(), "image");
    EXPECT_EQ(World::LiveObjects()["NSCursor"], 1u);

    NSCursor::crosshairCursor()->set();
    EXPECT_EQ(World::CursorName(), "crosshair");
    EXPECT_EQ(World::LiveObjects().count("NSCursor"), 0u);
}

TEST_F(NSCursorWorldTest, AResetShowsTheArrowAndLetsTheCursorGo)
{
    NSCursor* image = static_cast<NSCursor*>(NSCursor::alloc()->init());
    image->set();
    image->release();
    // After the release above, only the world still holds the image cursor, so the reset has to
    // give up that reference.
    World::Reset();
    EXPECT_EQ(World::CursorName(), "arrow");
    EXPECT_EQ(World::LiveObjects().count("NSCursor"), 0u);
}

} // namespace
