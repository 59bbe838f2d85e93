/*
 * Checks a scroll pane against its native scroll view: settings applied at creation, scroll
 * offsets, scroller visibility, painted pixels and who deletes the content. The fixture creates
 * the host and then the pane, and MakeContent creates content inside that pane. Content can raise
 * a flag from its destructor, which lets a test tell a pane that deletes its content from one that
 * only lets go of it. The second argument of SetContent decides which of the two happens.
 */
#include "Morvane/GUI/Widgets/CScrollablePane.h"

#include "../WidgetTestSupport.h"
#include "Platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <memory>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::GUI::Widgets::CScrollablePane;
using Morvane::Tests::CFilledRectGraphic;
using Morvane::Tests::CTestWidget;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// Content that says when it is deleted.
class CTrackedContent : public CTestWidget
{
public:
    explicit CTrackedContent(bool* deleted = nullptr) : m_Deleted(deleted) {}
    ~CTrackedContent() override
    {
        if (m_Deleted != nullptr)
        {
            *m_Deleted = true;
        }
    }

private:
    // Written through in the destructor, so the flag must outlive the content. The flags are
    // locals of the test bodies, so flagged content has to be deleted before the body ends and not
    // left to TearDown.
    bool* m_Deleted;
};

class CScrollablePaneTest : public Morvane::Tests::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_TRUE(CreateAt(m_Host, C2DRectangle(0, 0, 400, 300)));
        m_Pane = std::make_unique<CScrollablePane>();
        m_Pane->SetPosition(C2DPoint(10, 10));
        m_Pane->SetSize(C2DSize(200, 100));
        ASSERT_TRUE(m_Pane->Create(&m_Host));
    }

    void TearDown() override
    {
        // The pane goes before the host that is its parent. A test may already have reset it, in
        // which case this does nothing.
        m_Pane.reset();
        m_Host.DestroyNative();
        WidgetTest::TearDown();
    }

    NSScrollView* ScrollView() { return static_cast<NSScrollView*>(m_Pane->GetNativeHandle()); }

    // Content of the height made inside the pane, with its top 20 points painted red.
    CTrackedContent* MakeContent(int height, bool* deleted = nullptr)
    {
        // The caller holds a raw pointer until SetContent with true passes ownership to the pane;
        // otherwise the caller deletes it.
        auto* content = new CTrackedContent(deleted);
        content->SetSize(C2DSize(180, height));
        content->Create(static_cast<Morvane::GUI::IWidget*>(m_Pane.get()));
        return content;
    }

    CTestWidget m_Host;
    std::unique_ptr<CScrollablePane> m_Pane;
};

TEST_F(CScrollablePaneTest, CreationFlipsTheClipViewAndAppliesTheLineScroll)
{
    NSClipView* clip = ScrollView()->contentView();
    // In a flipped clip view y is 0 at the top and grows downwards, so an offset of 0 shows the
    // top of tall content.
    EXPECT_EQ(YES, clip->isFlipped());
    EXPECT_EQ(YES, static_cast<NSView*>(clip)->isKindOfClass(NSClipView::class_()));
    // Together with the check above, this shows that the clip view's class is derived from
    // NSClipView and is not NSClipView itself.
    EXPECT_NE(NSClipView::class_(), object_getClass(clip));
    EXPECT_EQ(YES, ScrollView()->autohidesScrollers());
    EXPECT_DOUBLE_EQ(1.0, ScrollView()->verticalLineScroll());
    EXPECT_DOUBLE_EQ(1.0, ScrollView()->horizontalLineScroll());
    EXPECT_EQ(nullptr, m_Pane->GetContent());

    // Line scroll values set before creation are stored and applied by Create.
    CScrollablePane later;
    later.SetVerticalLineScroll(9);
    later.SetHorizontalLineScroll(4);
    ASSERT_TRUE(later.Create(&m_Host));
    auto* native = static_cast<NSScrollView*>(later.GetNativeHandle());
    EXPECT_DOUBLE_EQ(9.0, native->verticalLineScroll());
    EXPECT_DOUBLE_EQ(4.0, native->horizontalLineScroll());
}

TEST_F(CScrollablePaneTest, TallContentStartsAtTheTopAndShowsTheScrollerOnlyWhileItDoesNotFit)
{
    CFilledRectGraphic band(C2DRectangle(0, 0, 180, 20), false);
    CTrackedContent* content = MakeContent(400);
    content->m_Graphics = &band;
    m_Pane->SetContent(content, true);
    m_Pane->SetHasVerticalScroller(true);
    EXPECT_TRUE(m_Pane->HasVerticalScroller());
    EXPECT_FALSE(m_Pane->HasHorizontalScroller());
    EXPECT_EQ(content->GetNativeHandle(), ScrollView()->documentView());

    NSPoint origin = World::ScrollOrigin(ScrollView());
    EXPECT_DOUBLE_EQ(0.0, origin.y);
    EXPECT_EQ(NO, ScrollView()->verticalScroller()->isHidden());
    // The window's top-left pixels of the pane show the content's top band.
    World::Display();
    // The pane starts at (10, 10), so this pixel lies 2 points inside it, within the 20-point
    // band.
    EXPECT_EQ(0xFFFF0000U, World::PixelAt(m_Window, 12, 12));

    // A height of 80 fits the pane's 100, so the scroller hides although it is still switched on.
    content->SetSize(C2DSize(180, 80));
    World::Display();
    EXPECT_EQ(YES, ScrollView()->verticalScroller()->isHidden());
    EXPECT_EQ(0xFFFF0000U, World::PixelAt(m_Window, 12, 12));
    // The pane keeps the content until TearDown, but the band is a local, so the pointer is
    // cleared before the band goes.
    content->m_Graphics = nullptr;
}

TEST_F(CScrollablePaneTest, TheWheelScrollsByTheLineScrollWithinTheContent)
{
    m_Pane->SetContent(MakeContent(400), true);
    m_Pane->SetVerticalLineScroll(7);
    const NSPoint inside = Input::At(ScrollView(), 50, 50);

    // Three lines of 7 points move to 21, and two back give 7. Five more back would reach -28 and
    // stop at 0; a thousand forward stop at 300, the content's 400 less the pane's 100.
    Input::Wheel(inside, -3);
    EXPECT_DOUBLE_EQ(21.0, World::ScrollOrigin(ScrollView()).y);
    Input::Wheel(inside, 2);
    EXPECT_DOUBLE_EQ(7.0, World::ScrollOrigin(ScrollView()).y);
    Input::Wheel(inside, 5);
    EXPECT_DOUBLE_EQ(0.0, World::ScrollOrigin(ScrollView()).y);
    Input::Wheel(inside, -1000);
    EXPECT_DOUBLE_EQ(300.0, World::ScrollOrigin(ScrollView()).y);
}

TEST_F(CScrollablePaneTest, SetContentDeletesOnlyAnOwnedPredecessorThatIsAnotherWidget)
{
    bool firstDeleted = false;
    CTrackedContent* first = MakeContent(50, &firstDeleted);
    m_Pane->SetContent(first, true);
    // Setting the same owned widget again must not delete it, or the pane would hold a dangling
    // pointer.
    m_Pane->SetContent(first, true);
    EXPECT_FALSE(firstDeleted);
    EXPECT_EQ(first->GetNativeHandle(), ScrollView()->documentView());

    bool secondDeleted = false;
    CTrackedContent* second = MakeContent(60, &secondDeleted);
    m_Pane->SetContent(second, false);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(second, m_Pane->GetContent());
    EXPECT_EQ(second->GetNativeHandle(), ScrollView()->documentView());

    // Not owned: the pane leaves it to the caller, and a content without a view empties the pane.
    CTrackedContent unmade;
    m_Pane->SetContent(&unmade, false);
    EXPECT_FALSE(secondDeleted);
    EXPECT_EQ(nil, ScrollView()->documentView());
    // The pane has moved on to other content and never owned this one, so the test deletes it.
    delete second;
    // Makes the pane let go of the local content before that goes out of scope, as the pane lives
    // on until TearDown.
    m_Pane->SetContent(nullptr, true);
}

TEST_F(CScrollablePaneTest, APaneDeletesItsOwnedContentWithItself)
{
    bool deleted = false;
    m_Pane->SetContent(MakeContent(50, &deleted), true);
    m_Pane.reset();
    EXPECT_TRUE(deleted);
}

TEST_F(CScrollablePaneTest, ScrollerSettingsNeedTheNativeView)
{
    CScrollablePane unmade;
    // Unlike the line scroll values, this setting is dropped and not stored when there is no
    // native view.
    unmade.SetHasVerticalScroller(true);
    EXPECT_FALSE(unmade.HasVerticalScroller());
    m_Pane->SetHasHorizontalScroller(true);
    EXPECT_TRUE(m_Pane->HasHorizontalScroller());
    m_Pane->SetHasHorizontalScroller(false);
    EXPECT_FALSE(m_Pane->HasHorizontalScroller());
}

} // namespace
