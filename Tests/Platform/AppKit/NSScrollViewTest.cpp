#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// A clip view that lays its document out from the top.
Class FlippedClipClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSClipView::class_(), "NSScrollViewTest_FlippedClip", 0);
        class_addMethod(
            made, sel_registerName("isFlipped"), +[](id, SEL) -> BOOL { return YES; }, "c@:");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class NSScrollViewTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 100, 300, 300), NSTitledWindowMask, 2, NO);
        m_Window->setReleasedWhenClosed(NO);
        m_Window->makeKeyAndOrderFront(nil);
        m_Scroll = NSScrollView::alloc()->initWithFrame(NSMakeRect(10, 10, 200, 100));
        m_Window->contentView()->addSubview(m_Scroll);
        m_Scroll->release();
    }

    void TearDown() override
    {
        m_Window->close();
        m_Window->release();
        NativeWorldTest::TearDown();
    }

    // A document of the size, given to the scroll view.
    NSView* SetDocument(double width, double height)
    {
        NSView* document = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, width, height));
        m_Scroll->setDocumentView(document);
        document->release();
        return document;
    }

    // Puts a flipped clip view in place of the current one, keeping the document.
    void FlipClip()
    {
        NSView* document = m_Scroll->documentView();
        document->retain();
        auto* clip = static_cast<NSClipView*>(class_createInstance(FlippedClipClass(), 0));
        clip->initWithFrame(m_Scroll->contentView()->frame());
        m_Scroll->setContentView(clip);
        clip->release();
        m_Scroll->setDocumentView(document);
        document->release();
    }

    NSWindow* m_Window = nil;
    NSScrollView* m_Scroll = nil;
};

TEST_F(NSScrollViewTest, AutohiddenScrollersShowOnlyWhenTheDocumentDoesNotFit)
{
    m_Scroll->setHasVerticalScroller(YES);
    m_Scroll->setHasHorizontalScroller(YES);
    m_Scroll->setAutohidesScrollers(YES);
    struct Case
    {
        double width, height;
        bool vertical, horizontal;
    };
    // 200 x 100 points; each scroller takes 15 of the other direction.
    for (const Case& c : {Case{200, 100, false, false}, Case{185, 300, true, false},
                          Case{190, 300, true, true}, Case{400, 90, true, true}, Case{400, 85, false, true}})
    {
        SetDocument(c.width, c.height);
        World::Display();
        EXPECT_EQ(c.vertical, !m_Scroll->verticalScroller()->isHidden()) << c.width << " x " << c.height;
        EXPECT_EQ(c.horizontal, !m_Scroll->horizontalScroller()->isHidden()) << c.width << " x " << c.height;
        const NSRect clip = m_Scroll->contentView()->frame();
        EXPECT_EQ(c.vertical ? 185 : 200, clip.size.width);
        EXPECT_EQ(c.horizontal ? 85 : 100, clip.size.height);
    }

    // Without autohiding a scroller the view has is always shown; one it lacks never is.
    m_Scroll->setAutohidesScrollers(NO);
    m_Scroll->setHasHorizontalScroller(NO);
    SetDocument(10, 10);
    EXPECT_FALSE(m_Scroll->verticalScroller()->isHidden());
    EXPECT_TRUE(m_Scroll->horizontalScroller()->isHidden());
    EXPECT_EQ(15, m_Scroll->verticalScroller()->frame().size.width);
}

TEST_F(NSScrollViewTest, AFlippedClipViewStartsATallDocumentAtItsTop)
{
    NSView* document = SetDocument(200, 400);
    // Unflipped, the bottom of the document shows and its top is far above the clip view.
    EXPECT_EQ(400, m_Scroll->contentView()->convertPoint_fromView(NSPoint{0, 400}, document).y);

    FlipClip();
    EXPECT_EQ(YES, m_Scroll->contentView()->isFlipped());
    EXPECT_EQ(document, m_Scroll->documentView());
    EXPECT_EQ(0, World::ScrollOrigin(m_Scroll).y);
    // The document's top-left point is the clip view's top-left one.
    const NSPoint top = m_Scroll->contentView()->convertPoint_fromView(NSPoint{0, 400}, document);
    EXPECT_EQ(0, top.x);
    EXPECT_EQ(0, top.y);
}

TEST_F(NSScrollViewTest, TheWheelScrollsByDeltaTimesLineScrollClamped)
{
    SetDocument(200, 400);
    FlipClip();
    m_Scroll->setVerticalLineScroll(8);
    const NSPoint at = Input::At(m_Scroll, 50, 50);
    Input::Wheel(at, -3);
    EXPECT_EQ(24, World::ScrollOrigin(m_Scroll).y);
    Input::Wheel(at, 1);
    EXPECT_EQ(16, World::ScrollOrigin(m_Scroll).y);
    Input::Wheel(at, 5);
    EXPECT_EQ(0, World::ScrollOrigin(m_Scroll).y);
    Input::Wheel(at, -100);
    EXPECT_EQ(300, World::ScrollOrigin(m_Scroll).y);
    // Horizontally the document fits: nothing moves.
    Input::Wheel(at, 0, -4);
    EXPECT_EQ(0, World::ScrollOrigin(m_Scroll).x);
}

} // namespace
