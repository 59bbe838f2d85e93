/*
 * Exercises the window server's stacking, parent links, numbering, level table and backing stores.
 * Windows are created hidden, and ordering them in puts them into a front-to-back list that
 * follows from level, order and parent. The tests change level, content, background and opacity
 * directly on the record, and later calls pick the new values up. Windows outlive a world reset,
 * so the fixture destroys the ones it made before the base class tears down.
 */
#include "Platform/CoreGraphics/CGWindowServer.h"
#include "Platform/World/World.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace MvPlatform;

namespace
{

class CGWindowServerTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void TearDown() override
    {
        // Some tests have destroyed a window themselves, so a number can be unknown here, and
        // destroying it again must do nothing. A window left over would keep the next test's
        // numbers from starting at 1.
        for (int number : m_Made)
        {
            CGWindowServer::Destroy(number);
        }
        NativeWorldTest::TearDown();
    }

    int Window(CGWindowLevel level = 0)
    {
        const int number = CGWindowServer::Create(NSMakeRect(0, 0, 10, 10), NSMakeRect(0, 0, 10, 10), 0);
        CGWindowServer::Find(number)->level = level;
        m_Made.push_back(number);
        return number;
    }

    std::vector<int> m_Made;
};

std::vector<int> NumbersOfWorldWindows()
{
    std::vector<int> numbers;
    for (const CGWindowRecord& record : World::Windows())
    {
        numbers.push_back(record.number);
    }
    return numbers;
}

TEST_F(CGWindowServerTest, LevelsComeFirstThenTheWindowLastOrderedIn)
{
    const int a = Window();
    const int high = Window(3);
    const int b = Window();
    const int hidden = Window();
    EXPECT_EQ(a, 1) << "numbers start at 1 after a reset";
    // The second argument is 1 for above, -1 for below and 0 for out; the third names the other
    // window, with 0 for none.
    CGWindowServer::Order(high, 1, 0);
    CGWindowServer::Order(a, 1, 0);
    CGWindowServer::Order(b, 1, 0);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, b, a}));
    // Raising again within the level; the higher level stays in front.
    CGWindowServer::Order(a, 1, 0);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, a, b}));
    // Directly below and above another window, by number; an unknown number means the front.
    CGWindowServer::Order(a, -1, b);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, b, a}));
    CGWindowServer::Order(a, 1, 999);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, a, b}));
    // Against a window of another level the levels hold: as near to it as the own level allows.
    CGWindowServer::Order(b, -1, high);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, b, a}));
    // Positions count up from the back, and 0 is kept for windows that are not ordered in.
    EXPECT_GT(CGWindowServer::StackPosition(b), CGWindowServer::StackPosition(a));
    CGWindowServer::Order(high, -1, b);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, b, a}));
    EXPECT_EQ(CGWindowServer::StackPosition(hidden), 0u);

    // Once ordered out, b (number 3) moves behind the visible windows and is listed before hidden
    // (number 4).
    CGWindowServer::Order(b, 0, 0);
    EXPECT_FALSE(CGWindowServer::Find(b)->visible);
    EXPECT_TRUE(CGWindowServer::Find(a)->visible);
    // World::Windows lists every record: the ordered-in ones front to back, then the rest by number.
    EXPECT_EQ(NumbersOfWorldWindows(), (std::vector<int>{high, a, b, hidden}));
}

TEST_F(CGWindowServerTest, ChildrenStayDirectlyAboveTheirParent)
{
    const int parent = Window();
    const int child = Window();
    const int grandchild = Window();
    const int other = Window();
    CGWindowServer::SetParent(child, parent);
    CGWindowServer::SetParent(grandchild, child);
    CGWindowServer::Order(grandchild, 1, 0);
    CGWindowServer::Order(child, 1, 0);
    CGWindowServer::Order(parent, 1, 0);
    CGWindowServer::Order(other, 1, 0);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{other, grandchild, child, parent}));
    // Raising the parent brings its children along, even at a lower level than theirs.
    CGWindowServer::Find(child)->level = -5;
    CGWindowServer::Order(parent, 1, 0);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{grandchild, child, parent, other}));
    EXPECT_EQ(CGWindowServer::Find(parent)->children, std::vector<int>{child});

    // No cycles, and unknown numbers change nothing.
    CGWindowServer::SetParent(parent, grandchild);
    CGWindowServer::SetParent(child, 999);
    // Parent 0 means none; the refused link leaves the child with the parent it had.
    EXPECT_EQ(CGWindowServer::Find(parent)->parent, 0);
    EXPECT_EQ(CGWindowServer::Find(child)->parent, parent);

    // A destroyed parent leaves its children standing on their own.
    CGWindowServer::Destroy(parent);
    EXPECT_EQ(CGWindowServer::Find(parent), nullptr);
    EXPECT_EQ(CGWindowServer::Find(child)->parent, 0);
    EXPECT_EQ(CGWindowServer::Find(grandchild)->parent, child);
    // On its own the child counts by its own level again: at -5 it falls behind other at 0, and it
    // takes grandchild along although that has level 0.
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{other, grandchild, child}));
}

TEST_F(CGWindowServerTest, NumberingRestartsAfterAResetBehindSurvivingWindows)
{
    const int first = Window();
    const int second = Window();
    World::Reset();
    // The survivor keeps its number, which a new window never takes.
    CGWindowServer::Destroy(first);
    // Number 1 is free again, but 2 still exists, so the count goes on at 3.
    EXPECT_EQ(Window(), second + 1);
    CGWindowServer::Destroy(second);
    for (int number : m_Made)
    {
        CGWindowServer::Destroy(number);
    }
    // With no window left, the reset starts the numbers from 1 again.
    World::Reset();
    EXPECT_EQ(Window(), 1);
}

TEST_F(CGWindowServerTest, LevelTableHasTheScreenSaverOnTop)
{
    // Key 13 has to be strictly above the other keys from 0 to 21; the keys tried just outside
    // that range give 0, the same as normal.
    for (CGWindowLevelKey key = 0; key < 22; ++key)
    {
        if (key != 13)
        {
            EXPECT_LT(CGWindowLevelForKey(key), CGWindowLevelForKey(13)) << key;
        }
    }
    EXPECT_EQ(CGWindowLevelForKey(4), 0) << "normal";
    EXPECT_EQ(CGWindowLevelForKey(-1), 0);
    EXPECT_EQ(CGWindowLevelForKey(22), 0);
}

// Coordinates are store pixels with row 0 on top. Going through the stride allows for padded rows,
// and memcpy reads the word without alignment or aliasing trouble.
uint32_t StorePixel(cairo_surface_t* store, int x, int y)
{
    uint32_t word;
    std::memcpy(&word,
                cairo_image_surface_get_data(store) + y * cairo_image_surface_get_stride(store) + x * 4, 4);
    return word;
}

// The store follows the content size and the scale of the screen holding the content's centre; it
// comes cleared to the background, and anew, cleared again, after a change.
TEST_F(CGWindowServerTest, BackingStoresFollowTheContentAndItsScreen)
{
    World::SetScreens({World::Screen{100, 100, 1}, World::Screen{100, 100, 2}});
    const int number = Window();
    CGWindowRecord* record = CGWindowServer::Find(number);
    // The centre is at x 165, on the second screen, so scale 2 turns 30 × 20 points into 60 × 40
    // pixels.
    record->content = NSMakeRect(150, 10, 30, 20);
    record->background = 0xFF102030;
    bool fresh = false;
    cairo_surface_t* store = CGWindowServer::BackingStore(number, &fresh);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(cairo_image_surface_get_format(store), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(cairo_image_surface_get_width(store), 60);
    EXPECT_EQ(cairo_image_surface_get_height(store), 40);
    EXPECT_EQ(StorePixel(store, 59, 39), 0xFF102030u);
    EXPECT_EQ(CGWindowServer::BackingStore(number, &fresh), store);
    EXPECT_FALSE(fresh);

    record->opaque = false;
    // The rectangle is in store pixels, not points: 0.5 to 2.5 across and 0.5 to 1.5 down widen to
    // columns 0 to 2 and rows 0 to 1. With opacity off the fill is transparent instead of the
    // background.
    CGWindowServer::ClearBackingStore(number, {NSMakeRect(0.5, 0.5, 2, 1)});
    EXPECT_EQ(StorePixel(store, 0, 0), 0u) << "whole pixels covering the rectangle";
    EXPECT_EQ(StorePixel(store, 2, 1), 0u);
    EXPECT_EQ(StorePixel(store, 3, 0), 0xFF102030u);

    record->content = NSMakeRect(10, 10, 30, 20);
    store = CGWindowServer::BackingStore(number, &fresh);
    EXPECT_TRUE(fresh) << "on the first screen, at scale 1";
    EXPECT_EQ(cairo_image_surface_get_width(store), 30);
    EXPECT_EQ(StorePixel(store, 0, 0), 0u) << "a window that is not opaque starts transparent";

    // A content without width or an unknown number has no store, and the second argument may be
    // left out.
    record->content.size = NSSize{0, 20};
    EXPECT_EQ(CGWindowServer::BackingStore(number), nullptr);
    EXPECT_EQ(CGWindowServer::BackingStore(number + 100), nullptr);
}

TEST_F(CGWindowServerTest, DrawingContextsMapViewsIntoTheStore)
{
    World::SetScreens({World::Screen{100, 100, 2}});
    const int number = Window();
    cairo_surface_t* store = CGWindowServer::BackingStore(number);
    ASSERT_NE(store, nullptr);
    const CGAffineTransform unflipped{2, 0, 0, -2, 4, 20};
    CGContextRef context = CGWindowServer::CreateDrawingContext(
        number, unflipped, {NSMakeRect(0, 0, 8, 8), NSMakeRect(10, 10, 4, 4)});
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(CGContextGetType(context), kCGContextTypeWindow);
    EXPECT_EQ(CGBitmapContextGetData(context), nullptr);
    EXPECT_EQ(CGContextGetBackingStore(context), cairo_image_surface_get_data(store));
    const CGAffineTransform ctm = CGContextGetCTM(context);
    EXPECT_EQ(ctm.a, 2);
    EXPECT_EQ(ctm.d, -2);
    EXPECT_EQ(ctm.ty, 20);
    // The clip's bounding box, (0, 0)-(14, 14) in pixels, in the view's points.
    const CGRect box = CGContextGetClipBoundingBox(context);
    // The matrix is inverted: x runs from (0 − 4) / 2 = −2 to (14 − 4) / 2 = 5, and y from (20 −
    // 14) / 2 = 3 to (20 − 0) / 2 = 10.
    EXPECT_EQ(box.origin.x, -2);
    EXPECT_EQ(box.size.width, 7);
    EXPECT_EQ(box.origin.y, 3);
    EXPECT_EQ(box.size.height, 7);
    CGContextRelease(context);
}

} // namespace
