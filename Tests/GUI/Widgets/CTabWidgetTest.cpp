#include "Morvane/GUI/Widgets/CTabWidget.h"

#include "../WidgetTestSupport.h"
#include "Morvane/DataModel/CCaptureText.h"
#include "Morvane/GUI/Widgets/CButton.h"
#include "Morvane/GUI/Widgets/CScrollablePane.h"
#include "Morvane/GUI/Widgets/CTextEditBoxBase.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::GUI::Widgets::CButton;
using Morvane::GUI::Widgets::CScrollablePane;
using Morvane::GUI::Widgets::CTabWidget;
using Morvane::GUI::Widgets::CTextEditBoxBase;
using Morvane::Tests::CFilledRectGraphic;
using Morvane::Tests::CTestWidget;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

class CTabWidgetTest : public Morvane::Tests::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_TRUE(CreateAt(m_Host, C2DRectangle(0, 0, 400, 300)));
        m_Tabs = std::make_unique<CTabWidget>();
        m_Tabs->SetPosition(C2DPoint(10, 10));
    }

    void TearDown() override
    {
        m_Tabs.reset();
        m_Host.DestroyNative();
        WidgetTest::TearDown();
    }

    NSTabView* TabView() { return static_cast<NSTabView*>(m_Tabs->GetNativeHandle()); }

    void ClickLabel(int index)
    {
        const NSRect label = TabView()->LabelRect(index);
        Input::Click(Input::AtNS(TabView(), NSPoint{label.origin.x + label.size.width / 2,
                                                    label.origin.y + label.size.height / 2}));
    }

    CTestWidget m_Host;
    std::unique_ptr<CTabWidget> m_Tabs;
    CTestWidget m_First;
    CTestWidget m_Second;
    CTestWidget m_Third;
};

TEST_F(CTabWidgetTest, ANewTabWidgetHasNoSelection)
{
    EXPECT_EQ(200, m_Tabs->GetSize().GetWidth());
    EXPECT_EQ(200, m_Tabs->GetSize().GetHeight());
    EXPECT_TRUE(m_Tabs->CanBecomeKeyView());
    EXPECT_EQ(-1, m_Tabs->GetSelectedTab());
    // Without a native view there is nothing to add to or remove from.
    m_Tabs->AddTab(&m_First, "One");
    m_Tabs->RemoveAllTabs();
    EXPECT_FALSE(m_First.IsCreated());
}

TEST_F(CTabWidgetTest, PagesAreCreatedInsideAndOnlyTheFirstTabIsSelected)
{
    ASSERT_TRUE(m_Tabs->Create(&m_Host));
    ASSERT_NE(nil, TabView()->delegate());
    EXPECT_EQ(YES,
              static_cast<NSObject*>(TabView()->delegate())->isKindOfClass(CTabWidget::GetTabTargetClass()));

    m_Tabs->AddTab(&m_First, "One");
    ASSERT_TRUE(m_First.IsCreated());
    EXPECT_EQ(0, m_Tabs->GetSelectedTab());
    // A page made elsewhere moves into its tab.
    ASSERT_TRUE(CreateAt(m_Second, C2DRectangle(300, 200, 50, 50)));
    m_Tabs->AddTab(&m_Second, "Two");
    EXPECT_EQ(0, m_Tabs->GetSelectedTab());

    ASSERT_EQ(2, TabView()->numberOfTabViewItems());
    EXPECT_EQ(m_First.GetNativeHandle(), TabView()->tabViewItemAtIndex(0)->view());
    EXPECT_EQ(m_Second.GetNativeHandle(), TabView()->tabViewItemAtIndex(1)->view());
    EXPECT_EQ("Two", std::string(TabView()->tabViewItemAtIndex(1)->label()->UTF8String()));
    EXPECT_EQ(nil, static_cast<NSView*>(m_Second.GetNativeHandle())->superview());
    EXPECT_EQ(static_cast<NSView*>(TabView()), static_cast<NSView*>(m_First.GetNativeHandle())->superview());
    // Both at the corner of the content area, below the 24-point strip (top-left coordinates).
    EXPECT_EQ(C2DPoint(0, 24), m_First.GetPosition());
    EXPECT_EQ(C2DPoint(0, 24), m_Second.GetPosition());
}

// Pages as large as the tab widget, as the settings dialogs make them: whichever tab is selected,
// by a click on its label or by a call, its page lies in the content area below the strip (frames
// in the tab view's top-left coordinates), so every label stays visible and takes its click.
TEST_F(CTabWidgetTest, EveryPageSitsBelowTheStripAndEveryLabelTakesItsClick)
{
    m_Tabs->SetSize(C2DSize(300, 200));
    ASSERT_TRUE(m_Tabs->Create(&m_Host));
    CTestWidget* pages[] = {&m_First, &m_Second, &m_Third};
    const char* labels[] = {"General", "Control Input", "Control Output"};
    for (int index = 0; index < 3; ++index)
    {
        pages[index]->SetSize(C2DSize(300, 200));
        pages[index]->SetPosition(C2DPoint(5, 24));
        m_Tabs->AddTab(pages[index], labels[index]);
    }
    const C2DRectangle contentArea(0, 24, 300, 200 - 24);
    EXPECT_EQ(contentArea, Morvane::Tests::FrameOf(static_cast<NSView*>(m_First.GetNativeHandle())));
    for (int index : {1, 2, 0, 2})
    {
        SCOPED_TRACE(index);
        ClickLabel(index);
        EXPECT_EQ(index, m_Tabs->GetSelectedTab());
        EXPECT_EQ(contentArea, Morvane::Tests::FrameOf(static_cast<NSView*>(pages[index]->GetNativeHandle())));
    }
    m_Tabs->SelectTab(1);
    EXPECT_EQ(contentArea, Morvane::Tests::FrameOf(static_cast<NSView*>(m_Second.GetNativeHandle())));
}

TEST_F(CTabWidgetTest, AnIndexPastTheLastTabIsOnlyStored)
{
    m_Tabs->SelectTab(3);
    EXPECT_EQ(3, m_Tabs->GetSelectedTab());
    // Creation finds no such tab and selects nothing.
    ASSERT_TRUE(m_Tabs->Create(&m_Host));
    EXPECT_EQ(nil, TabView()->selectedTabViewItem());
    EXPECT_EQ(3, m_Tabs->GetSelectedTab());

    m_Tabs->AddTab(&m_First, "One");
    m_Tabs->AddTab(&m_Second, "Two");
    m_Tabs->SelectTab(1);
    EXPECT_EQ(1, TabView()->indexOfTabViewItem(TabView()->selectedTabViewItem()));
    m_Tabs->SelectTab(2);
    m_Tabs->SelectTab(-1);
    EXPECT_EQ(1, TabView()->indexOfTabViewItem(TabView()->selectedTabViewItem()));
    EXPECT_EQ(1, m_Tabs->GetSelectedTab());
}

TEST_F(CTabWidgetTest, AClickOnALabelSelectsItsTab)
{
    ASSERT_TRUE(m_Tabs->Create(&m_Host));
    m_Tabs->AddTab(&m_First, "One");
    m_Tabs->AddTab(&m_Second, "Two");
    m_Tabs->AddTab(&m_Third, "Three");

    ClickLabel(2);
    EXPECT_EQ(m_Third.GetNativeHandle(), TabView()->selectedTabViewItem()->view());
    EXPECT_EQ(2, m_Tabs->GetSelectedTab());
    ClickLabel(1);
    EXPECT_EQ(1, m_Tabs->GetSelectedTab());
}

TEST_F(CTabWidgetTest, RemovingAllTabsReportsNoSelectionAndKeepsTheStoredIndex)
{
    ASSERT_TRUE(m_Tabs->Create(&m_Host));
    m_Tabs->AddTab(&m_First, "One");
    m_Tabs->AddTab(&m_Second, "Two");
    m_Tabs->AddTab(&m_Third, "Three");
    ClickLabel(0);
    // Only stored; each removal of the selected first tab would select the next one and report 0.
    m_Tabs->SelectTab(9);

    m_Tabs->RemoveAllTabs();
    EXPECT_EQ(0, TabView()->numberOfTabViewItems());
    EXPECT_EQ(9, m_Tabs->GetSelectedTab());
    EXPECT_EQ(YES,
              static_cast<NSObject*>(TabView()->delegate())->isKindOfClass(CTabWidget::GetTabTargetClass()));

    // The delegate is back: a new first tab is reported.
    m_Tabs->AddTab(&m_First, "Again");
    m_Tabs->RemoveAllTabs();
    EXPECT_EQ(0, m_Tabs->GetSelectedTab());
}

TEST_F(CTabWidgetTest, ATabViewThatOutlivesItsWidgetReachesNothing)
{
    ASSERT_TRUE(m_Tabs->Create(&m_Host));
    m_Tabs->AddTab(&m_First, "One");
    m_Tabs->AddTab(&m_Second, "Two");
    NSTabView* tabView = TabView();
    tabView->retain();
    m_Tabs.reset();
    EXPECT_EQ(nil, tabView->delegate());
    tabView->selectTabViewItemAtIndex(1);
    tabView->release();
}

// A settings-like window: a tab widget whose first page holds a text box and a scrolled list
// longer than the pane, and whose second page holds a button. Written for a person to look at.
TEST_F(CTabWidgetTest, ADialogWithTabsAScrolledPaneAndATextBoxIsDrawn)
{
    m_Tabs->SetSize(C2DSize(380, 280));
    ASSERT_TRUE(m_Tabs->Create(&m_Host));
    CTestWidget page;
    page.SetSize(C2DSize(380, 256));
    m_Tabs->AddTab(&page, "MIDI");
    CButton button;
    button.SetText("Reset");
    m_Tabs->AddTab(&button, "General");

    Morvane::DataModel::CCaptureText name("Phaser 3");
    CTextEditBoxBase box(name);
    box.SetPosition(C2DPoint(10, 10));
    box.SetSize(C2DSize(200, 23));
    ASSERT_TRUE(box.Create(&page));

    CScrollablePane pane;
    pane.SetPosition(C2DPoint(10, 45));
    pane.SetSize(C2DSize(360, 190));
    ASSERT_TRUE(pane.Create(&page));
    auto* list = new CTestWidget;
    list->SetSize(C2DSize(340, 600));
    ASSERT_TRUE(list->Create(static_cast<Morvane::GUI::IWidget*>(&pane)));
    CFilledRectGraphic rows(C2DRectangle(0, 0, 340, 30), false);
    rows.SetColor(0.2, 0.4, 0.8);
    list->m_Graphics = &rows;
    pane.SetContent(list, true);
    pane.SetHasVerticalScroller(true);

    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/GUI";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(World::WriteWindowPNG(m_Window, folder + "/SettingsDialog.png"));

    // Window pixels, top-left: the first row of the list just inside the pane, the pane's
    // scroller at its right edge, and the tab strip above the page.
    const int pageLeft = 10;
    const int pageTop = 10 + 24;
    EXPECT_EQ(0xFF3366CCU, World::PixelAt(m_Window, pageLeft + 10 + 5, pageTop + 45 + 5));
    EXPECT_NE(0xFF3366CCU, World::PixelAt(m_Window, pageLeft + 10 + 360 - 5, pageTop + 45 + 5));
    EXPECT_EQ(NO, static_cast<NSScrollView*>(pane.GetNativeHandle())->verticalScroller()->isHidden());
    list->m_Graphics = nullptr;
}

} // namespace
