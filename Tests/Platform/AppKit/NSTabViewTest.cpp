/*
 * Checks which tab is selected, where labels and pages sit and when the delegate is told of a
 * selection. The delegate is an instance of a class built at run time; its callback logs the index
 * of the selected item in a shared list, which SetUp clears and some tests clear again just before
 * the step they watch. Clicks are aimed with the label rectangles that the tab view itself
 * reports, so they do not depend on text widths.
 */
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// The indices the delegate was told of.
std::vector<NSInteger> told;

Class DelegateClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSObject::class_(), "NSTabViewTest_Delegate", 0);
        // The index is looked up during the call, so it reflects the items as they stand at that
        // moment.
        class_addMethod(
            made, sel_registerName("tabView:didSelectTabViewItem:"),
            +[](id, SEL, NSView* tabView, NSTabViewItem* item)
            { told.push_back(static_cast<NSTabView*>(tabView)->indexOfTabViewItem(item)); },
            "v@:@@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class NSTabViewTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        told.clear();
        m_Delegate = class_createInstance(DelegateClass(), 0);
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 100, 300, 300), NSTitledWindowMask, 2, NO);
        m_Window->setReleasedWhenClosed(NO);
        m_Window->makeKeyAndOrderFront(nil);
        m_Tabs = NSTabView::alloc()->initWithFrame(NSMakeRect(10, 10, 250, 200));
        m_Tabs->setDelegate(m_Delegate);
        m_Window->contentView()->addSubview(m_Tabs);
        // The content view retains its subview, so m_Tabs stays valid without a reference of its
        // own until the window goes.
        m_Tabs->release();
    }

    void TearDown() override
    {
        m_Window->close();
        m_Window->release();
        // The tab view does not retain its delegate, so the delegate must outlive the window that
        // holds the tab view.
        static_cast<NSObject*>(m_Delegate)->release();
        NativeWorldTest::TearDown();
    }

    // Returns a pointer that the tab view keeps alive; it must not be used after the item is
    // removed unless the caller retains it.
    NSTabViewItem* Add(const char* label)
    {
        NSTabViewItem* item = NSTabViewItem::alloc()->initWithIdentifier(nil);
        item->setLabel(NSString::stringWithUTF8String(label));
        NSView* page = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10));
        item->setView(page);
        page->release();
        m_Tabs->addTabViewItem(item);
        item->release();
        return item;
    }

    id m_Delegate = nil;
    NSWindow* m_Window = nil;
    NSTabView* m_Tabs = nil;
};

TEST_F(NSTabViewTest, TheFirstItemIsSelectedAndShownBelowTheStrip)
{
    NSTabViewItem* first = Add("General");
    NSTabViewItem* second = Add("MIDI");
    EXPECT_EQ(2, m_Tabs->numberOfTabViewItems());
    EXPECT_EQ(first, m_Tabs->selectedTabViewItem());
    // The first item is selected as it is added, and the delegate hears of it. Adding the second
    // selects nothing, so there is one entry.
    EXPECT_EQ(std::vector<NSInteger>{0}, told);
    EXPECT_EQ(m_Tabs, first->view()->superview());
    EXPECT_EQ(nil, second->view()->superview());
    const NSRect content = first->view()->frame();
    EXPECT_EQ(0, content.origin.y);
    // The view is 200 high and the label strip takes the top 24, which leaves 176 for the page,
    // starting at y = 0.
    EXPECT_EQ(176, content.size.height);
    EXPECT_EQ(250, content.size.width);
    EXPECT_EQ(nil, m_Tabs->tabViewItemAtIndex(2));
    EXPECT_EQ(static_cast<NSInteger>(NSNotFound), m_Tabs->indexOfTabViewItem(nil));
}

TEST_F(NSTabViewTest, LabelsSitLeftToRightEachItsTextWidthPlusTwenty)
{
    // An empty label has no text width, so its rectangle shows the padding of 20 alone.
    Add("");
    Add("MIDI");
    Add("MIDI");
    const NSRect empty = m_Tabs->LabelRect(0);
    EXPECT_EQ(20, empty.size.width);
    EXPECT_EQ(24, empty.size.height);
    EXPECT_EQ(176, empty.origin.y);
    const NSRect second = m_Tabs->LabelRect(1);
    EXPECT_EQ(20, second.origin.x);
    // The text width depends on the font, so only a range is checked: between 20 and 50 for the
    // text plus the padding.
    EXPECT_GT(second.size.width, 40);
    EXPECT_LT(second.size.width, 70);
    EXPECT_EQ(20 + second.size.width, m_Tabs->LabelRect(2).origin.x);
}

TEST_F(NSTabViewTest, AClickOnALabelSelectsItsItemAndTellsTheDelegate)
{
    Add("General");
    NSTabViewItem* second = Add("MIDI");
    // Adding "General" already logged index 0; clearing leaves just what the clicks cause.
    told.clear();
    const NSRect label = m_Tabs->LabelRect(1);
    Input::Click(Input::AtNS(m_Tabs, NSPoint{label.origin.x + 5, label.origin.y + 5}));
    EXPECT_EQ(second, m_Tabs->selectedTabViewItem());
    EXPECT_EQ(m_Tabs, second->view()->superview());
    // A click on the selected label, on the strip past the labels or in the content changes nothing.
    Input::Click(Input::AtNS(m_Tabs, NSPoint{label.origin.x + 5, label.origin.y + 5}));
    // The strip covers y from 176 to 200, so this point is in it, to the right of both labels.
    Input::Click(Input::AtNS(m_Tabs, NSPoint{240, 190}));
    Input::Click(Input::At(m_Tabs, 5, 100));
    EXPECT_EQ(std::vector<NSInteger>{1}, told);
}

TEST_F(NSTabViewTest, RemovingTheSelectedItemSelectsTheFirstLeft)
{
    NSTabViewItem* first = Add("A");
    Add("B");
    NSView* page = first->view();
    // Removing the item could free its page, which is still examined afterwards.
    page->retain();
    // An index past the end is ignored and the current selection stays.
    m_Tabs->selectTabViewItemAtIndex(5);
    EXPECT_EQ(first, m_Tabs->selectedTabViewItem());
    told.clear();
    m_Tabs->removeTabViewItem(first);
    EXPECT_EQ(nil, page->superview());
    page->release();
    // "B" was at index 1 and is at 0 by the time the delegate is told.
    EXPECT_EQ(std::vector<NSInteger>{0}, told);
    m_Tabs->setDelegate(nil);
    m_Tabs->removeTabViewItem(m_Tabs->tabViewItemAtIndex(0));
    EXPECT_EQ(nil, m_Tabs->selectedTabViewItem());
    EXPECT_EQ(0, m_Tabs->numberOfTabViewItems());
    // With the delegate taken away, removing the last item adds nothing to the log.
    EXPECT_EQ(std::vector<NSInteger>{0}, told);
}

} // namespace
