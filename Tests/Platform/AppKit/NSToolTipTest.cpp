/*
 * Checks tooltip rectangles: when the owner is asked for text, what is shown, and what hides it.
 * An owner class built at run time logs each request in the file-level list asked and replies with
 * the file-level answer, which a test may set to null. The fixture places one view in a key
 * window; tests add rectangles to it, move the pointer with Rest and advance a simulated clock, so
 * a second of rest takes no real time. The results are read from World::CurrentTooltip, from the
 * window's child windows and from asked.
 */
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// The owner's answers: each request is recorded as "tag x,y", and the text is the one set.
std::vector<std::string> asked;
// Null makes the owner return nil, which stands for having no text to show.
const char* answer = "Gain";

Class OwnerClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSObject::class_(), "NSToolTipTest_Owner", 0);
        // The type string has to match the lambda's signature: an object returned, then self, the
        // selector, the view, a 64-bit tag, a point of two doubles passed by value, and a plain
        // pointer.
        class_addMethod(
            made, sel_registerName("view:stringForToolTip:point:userData:"),
            +[](id, SEL, NSView*, NSInteger tag, NSPoint point, void*) -> NSString*
            {
                // Coordinates are cut to whole numbers, so a request logs as "15,12" without the
                // decimals std::to_string would add.
                asked.push_back(std::to_string(tag) + " " + std::to_string(static_cast<int>(point.x)) + "," +
                                std::to_string(static_cast<int>(point.y)));
                return answer != nullptr ? NSString::stringWithUTF8String(answer) : nil;
            },
            "@@:@q{CGPoint=dd}^v");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class NSToolTipTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        asked.clear();
        // One test sets the answer to null, so it is put back before each test, just as the log is
        // emptied.
        answer = "Gain";
        m_Owner = class_createInstance(OwnerClass(), 0);
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 100, 300, 200), NSTitledWindowMask, 2, NO);
        m_Window->setReleasedWhenClosed(NO);
        m_Window->makeKeyAndOrderFront(nil);
        m_View = NSView::alloc()->initWithFrame(NSMakeRect(50, 50, 100, 40));
        m_Window->contentView()->addSubview(m_View);
        // The content view keeps the view alive; m_View is a borrowed pointer from here on.
        m_View->release();
    }

    void TearDown() override
    {
        m_Window->close();
        m_Window->release();
        // Released after the window, so the view and its rectangles go before the owner they refer
        // to.
        static_cast<NSObject*>(m_Owner)->release();
        NativeWorldTest::TearDown();
    }

    // Rests on the view's point (its own coordinates) for the time.
    void Rest(NSPoint point, double ms)
    {
        Input::MouseMove(Input::AtNS(m_View, point));
        World::Advance(ms);
    }

    id m_Owner = nil;
    NSWindow* m_Window = nil;
    NSView* m_View = nil;
};

TEST_F(NSToolTipTest, ShowsTheOwnersTextAfterOneSecondOfRestAskingOnce)
{
    const NSInteger tag = m_View->addToolTipRect_owner_userData(NSMakeRect(10, 10, 30, 20), m_Owner, nullptr);
    EXPECT_GT(tag, 0);

    // One millisecond short of the delay: nothing is shown and the owner has not been asked. The
    // single step below completes the 1000.
    Rest(NSPoint{15, 12}, 999);
    EXPECT_FALSE(World::CurrentTooltip());
    EXPECT_TRUE(asked.empty());
    World::Advance(1);
    const auto shown = World::CurrentTooltip();
    ASSERT_TRUE(shown);
    EXPECT_EQ("Gain", shown->text);
    EXPECT_EQ(m_View, shown->view);
    // The reported rectangle is the registered one, 30 wide, not the size of the box that is
    // drawn.
    EXPECT_EQ(30, shown->rect.size.width);
    // The point is in the view's coordinates. Measured from the rectangle's corner at (10, 10) it
    // would be 5,2.
    EXPECT_EQ((std::vector<std::string>{std::to_string(tag) + " 15,12"}), asked);

    // Moving within the shown rectangle keeps it, and asks nothing more.
    Rest(NSPoint{20, 14}, 3000);
    EXPECT_TRUE(World::CurrentTooltip());
    EXPECT_EQ(1u, asked.size());
}

TEST_F(NSToolTipTest, AMoveOutAPressOrAKeyHidesIt)
{
    m_View->addToolTipRect_owner_userData(NSMakeRect(0, 0, 50, 40), m_Owner, nullptr);
    const std::vector<std::pair<const char*, std::function<void()>>> hiders = {
        {"move out",
         [&] {
             Input::MouseMove(Input::AtNS(m_View, NSPoint{80, 10}));
         }},
        {"press",
         [&] {
             Input::MouseDown(Input::AtNS(m_View, NSPoint{10, 10}));
         }},
        {"key", [] { Input::Press(U'a'); }},
    };
    for (const auto& [name, hide] : hiders)
    {
        // Lets go of the button that the "press" case leaves down, so the next case starts with no
        // button held.
        Input::MouseUp(Input::AtNS(m_View, NSPoint{10, 10}));
        // x 70 lies outside the rectangle, which spans 0 to 50, so the rest that follows enters it
        // afresh.
        Input::MouseMove(Input::AtNS(m_View, NSPoint{70, 10}));
        Rest(NSPoint{10, 10}, 1000);
        ASSERT_TRUE(World::CurrentTooltip()) << name;
        ASSERT_EQ(1u, m_Window->childWindows()->count()) << name;
        hide();
        EXPECT_FALSE(World::CurrentTooltip()) << name;
        EXPECT_EQ(0u, m_Window->childWindows()->count()) << name << ": the tooltip's window goes with it";
    }
}

TEST_F(NSToolTipTest, TheTooltipIsDrawnInAChildWindowBelowThePointerAndInsideItsWindow)
{
    constexpr uint32_t kBorder = 0xFF808080;
    constexpr uint32_t kFace = 0xFFFFFFE0;
    // The view's point (10, 20) is the screen point (160, 170): the window's content starts at
    // (100, 100), the view at (50, 50) in it.
    m_View->addToolTipRect_owner_userData(NSMakeRect(0, 0, 100, 40), m_Owner, nullptr);
    Rest(NSPoint{10, 20}, 1000);
    ASSERT_EQ(1u, m_Window->childWindows()->count());
    auto* tip = static_cast<NSWindow*>(m_Window->childWindows()->objectAtIndex(0));
    const NSRect below = tip->frame();
    // The box starts at the pointer's x. Its top is at 150, and with a height of 18 its origin is
    // at y 132.
    EXPECT_EQ(160, below.origin.x);
    EXPECT_EQ(170 - 20, below.origin.y + below.size.height) << "its top 20 points below the pointer";
    EXPECT_EQ(18, below.size.height);
    // The tooltip must not take key status from the window it belongs to, or typing would go
    // astray while it shows.
    EXPECT_FALSE(tip->canBecomeKeyWindow());
    EXPECT_TRUE(m_Window->isKeyWindow());
    EXPECT_EQ(kBorder, World::PixelAt(tip, 0, 0));
    EXPECT_EQ(kFace, World::PixelAt(tip, 1, 1));
    bool inked = false;
    for (int x = 2; x + 2 < below.size.width; ++x)
    {
        // Only text can pass this test: the low byte is 0xE0 on the face and 0x80 on the border,
        // and neither is below 0x80. Row 9 is the middle of the 18, and x keeps two pixels from
        // both sides.
        inked = inked || (World::PixelAt(tip, x, 9) & 0xFF) < 0x80;
    }
    EXPECT_TRUE(inked) << "the text is drawn on the face";

    // At the window's bottom-right corner there is no room below or to the right: the box lies above
    // the pointer, its right edge on the window's.
    NSView* content = m_Window->contentView();
    content->addToolTipRect_owner_userData(NSMakeRect(0, 0, 300, 30), m_Owner, nullptr);
    // This is the screen point (390, 110). Twenty points lower the top would be at 90, already
    // under the window's bottom edge at 100, so the box goes above the pointer, with its origin at
    // 114.
    Input::MouseMove(Input::AtNS(content, NSPoint{290, 10}));
    World::Advance(1000);
    ASSERT_EQ(1u, m_Window->childWindows()->count());
    tip = static_cast<NSWindow*>(m_Window->childWindows()->objectAtIndex(0));
    const NSRect above = tip->frame();
    EXPECT_EQ(110 + 4, above.origin.y);
    // 400 is the window's right edge, 100 + 300: the box is shifted left until it fits, and keeps
    // its width.
    EXPECT_EQ(400, above.origin.x + above.size.width);
    EXPECT_EQ(below.size.width, above.size.width) << "the same text";
    content->removeAllToolTips();
}

TEST_F(NSToolTipTest, AskesNothingOutsideRectanglesOrAfterAnInterruptedRest)
{
    m_View->addToolTipRect_owner_userData(NSMakeRect(0, 0, 50, 40), m_Owner, nullptr);
    Rest(NSPoint{60, 10}, 2000);
    Rest(NSPoint{10, 10}, 500);
    // The key breaks off the rest after 500 ms. The 2000 ms that follow do not count, because the
    // pointer has not moved again.
    Input::Press(U'a');
    World::Advance(2000);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(World::CurrentTooltip());

    // A nil answer shows nothing.
    answer = nullptr;
    Rest(NSPoint{12, 10}, 1000);
    // The owner is still asked once; it is the nil reply that keeps the tooltip away.
    EXPECT_EQ(1u, asked.size());
    EXPECT_FALSE(World::CurrentTooltip());
}

TEST_F(NSToolTipTest, RemovedRectanglesAndRectanglesOfHiddenViewsOrOtherWindowsAskNothing)
{
    const NSInteger first = m_View->addToolTipRect_owner_userData(NSMakeRect(0, 0, 50, 40), m_Owner, nullptr);
    const NSInteger second =
        m_View->addToolTipRect_owner_userData(NSMakeRect(50, 0, 50, 40), m_Owner, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(2u, World::ToolTipRects(m_View).size());

    // Removing the rectangle the pointer rests on, while shown, hides it.
    Rest(NSPoint{10, 10}, 1000);
    ASSERT_TRUE(World::CurrentTooltip());
    m_View->removeToolTip(first);
    EXPECT_FALSE(World::CurrentTooltip());
    ASSERT_EQ(1u, World::ToolTipRects(m_View).size());
    // The rectangle left is the second one, which starts at x 50, so the tag removed the right
    // one.
    EXPECT_EQ(50, World::ToolTipRects(m_View)[0].origin.x);

    m_View->setHidden(YES);
    Rest(NSPoint{60, 10}, 1000);
    EXPECT_FALSE(World::CurrentTooltip());
    m_View->setHidden(NO);

    // This window begins at x 600 while m_Window ends at 400, so it does not cover the view. It is
    // merely key and in front, and that is enough to keep the owner from being asked.
    NSWindow* other = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
        NSMakeRect(600, 100, 100, 100), NSTitledWindowMask, 2, NO);
    other->setReleasedWhenClosed(NO);
    other->makeKeyAndOrderFront(nil);
    Rest(NSPoint{60, 10}, 1000);
    EXPECT_FALSE(World::CurrentTooltip());
    other->close();
    other->release();
    // Makes the view's window key again, so that the removal below is the one reason left for
    // silence.
    m_Window->makeKeyAndOrderFront(nil);

    m_View->removeAllToolTips();
    EXPECT_TRUE(World::ToolTipRects(m_View).empty());
    Rest(NSPoint{70, 10}, 1000);
    // The one request is from the first rest; none of the later ones added to it.
    EXPECT_EQ(1u, asked.size());
}

TEST_F(NSToolTipTest, AViewThatGoesTakesItsRectanglesAndItsShownTooltip)
{
    NSView* child = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 40, 40));
    m_View->addSubview(child);
    child->addToolTipRect_owner_userData(NSMakeRect(0, 0, 40, 40), m_Owner, nullptr);
    Input::MouseMove(Input::AtNS(child, NSPoint{10, 10}));
    World::Advance(1000);
    ASSERT_TRUE(World::CurrentTooltip());
    // The local reference keeps the child alive through its removal; it is given up on the next
    // line.
    child->removeFromSuperview();
    child->release();
    EXPECT_FALSE(World::CurrentTooltip());
    World::Advance(2000);
    EXPECT_EQ(1u, asked.size());
}

} // namespace
