/*
 * Checks how views and windows that the framework did not create are wrapped as its own widgets
 * and windows. FromView and FromWindow change the native object's class at run time and register
 * an adapter in a map, which Find reads without creating anything. The adapter lasts until Detach,
 * DetachAll, or the end of the native object: deallocation for a view, closing for a window. Apart
 * from that last case, the object must get its own class back and stay usable, so the tests
 * compare object_getClass before and after.
 */
#include "Morvane/GUI/CWidgetAdapter.h"
#include "Morvane/GUI/CWindowAdapter.h"

#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"
#include "Support/FunctionCommand.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace MvPlatform;
using Morvane::Core::C2DRectangle;
using Morvane::GUI::CWidgetAdapter;
using Morvane::GUI::CWindowAdapter;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CTestWidget;
using Morvane::Tests::CTestWindow;

namespace GUI = Morvane::GUI;

namespace
{

class CObjectAdapterTest : public Morvane::Tests::WidgetTest
{
protected:
    void TearDown() override
    {
        // Adapters left over by a failing test go before the world is checked.
        CWidgetAdapter::DetachAll();
        CWindowAdapter::DetachAll();
        WidgetTest::TearDown();
    }

    // The caller owns one reference and must release it; a superview holds its own. The 40 by 30
    // size is what the adapter is later expected to report.
    static NSView* NewView() { return NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 40, 30)); }

    static NSWindow* NewForeignWindow()
    {
        NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(50, 50, 200, 100), NSTitledWindowMask, NSBackingStoreBuffered, NO);
        // With this off, close() does not use up the test's reference, so the window can still be
        // examined after closing and is released by hand.
        window->setReleasedWhenClosed(NO);
        return window;
    }
};

} // namespace

TEST_F(CObjectAdapterTest, AForeignViewHasOneAdapterUntilItIsDetached)
{
    NSView* view = NewView();
    Content()->addSubview(view);
    GUI::IWidget* adapter = CWidgetAdapter::FromView(view);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(CWidgetAdapter::FromView(view), adapter);
    EXPECT_EQ(adapter->GetNativeHandle(), view);
    // The view now has another class, although it was allocated as a plain NSView.
    EXPECT_NE(object_getClass(view), NSView::class_());
    // The object's memory was allocated before the class change, so an added instance variable
    // would lie outside it. That is why the adapter has to be found through a map and not through
    // the view itself.
    EXPECT_EQ(class_getInstanceSize(object_getClass(view)), class_getInstanceSize(NSView::class_()))
        << "the adapter's class adds no instance variable";
    EXPECT_EQ(GUI::CWidgetRoot::FromNativeView(view), CWidgetAdapter::Find(view)) << "found through the map";
    EXPECT_EQ(adapter->GetSize(), Morvane::Core::C2DSize(40, 30));

    // Detaching ends the adapter, so the pointer taken above must not be used from here on.
    CWidgetAdapter::Find(view)->Detach();
    EXPECT_EQ(object_getClass(view), NSView::class_());
    EXPECT_EQ(CWidgetAdapter::Find(view), nullptr);
    GUI::IWidget* again = CWidgetAdapter::FromView(view);
    EXPECT_NE(object_getClass(view), NSView::class_());
    // The new adapter is compared with the map and not with the first pointer, since a new object
    // may be given the address of a deleted one.
    EXPECT_EQ(CWidgetAdapter::Find(view), again);
    view->release();
}

TEST_F(CObjectAdapterTest, FrameworkObjectsAndNilNeedNoAdapter)
{
    EXPECT_EQ(CWidgetAdapter::FromView(nil), nullptr);
    EXPECT_EQ(CWindowAdapter::FromWindow(nil), nullptr);
    CTestWidget widget;
    ASSERT_TRUE(CreateAt(widget, C2DRectangle(0, 0, 10, 10)));
    // A view that belongs to a framework widget leads back to that very widget; no second object
    // is put in front of it.
    EXPECT_EQ(CWidgetAdapter::FromView(ViewOf(widget)), &widget);
    CTestWindow window;
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(CWindowAdapter::FromWindow(window.GetNativeHandle()), &window);
    EXPECT_EQ(CWindowAdapter::Find(window.GetNativeHandle()), nullptr);
}

TEST_F(CObjectAdapterTest, ADeallocatedViewTakesItsAdapterWithIt)
{
    NSView* view = NewView();
    Content()->addSubview(view);
    auto* adapter = dynamic_cast<GUI::CWidgetRoot*>(CWidgetAdapter::FromView(view));
    ASSERT_NE(adapter, nullptr);
    int deleting = 0;
    int destroyed = 0;
    CFunctionCommand onDeleting([&] { ++deleting; });
    CFunctionCommand onDestroyed([&] { ++destroyed; });
    adapter->GetDeletingEvent().Connect(&onDeleting);
    adapter->GetDestroyedEvent().Connect(&onDestroyed);
    // Gives up the test's reference. The superview now holds the last one, so the removal on the
    // next line deallocates the view and, with it, the adapter. Neither pointer may be used after
    // that, and the counters are read instead.
    view->release();
    view->removeFromSuperview();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(deleting, 1);
}

TEST_F(CObjectAdapterTest, UnloadingDetachesAndDeletesEveryLiveAdapter)
{
    NSView* view = NewView();
    NSWindow* window = NewForeignWindow();
    // The result is dropped on purpose: the caller does not own the adapter, and the map is enough
    // for DetachAll to find it.
    CWidgetAdapter::FromView(view);
    CWindowAdapter::FromWindow(window);
    ASSERT_NE(object_getClass(view), NSView::class_());
    ASSERT_NE(object_getClass(window), NSWindow::class_());

    CWidgetAdapter::DetachAll();
    CWindowAdapter::DetachAll();
    // Both objects outlive their adapters here, so they must be back on the classes they were
    // created with.
    EXPECT_EQ(object_getClass(view), NSView::class_());
    EXPECT_EQ(object_getClass(window), NSWindow::class_());
    EXPECT_EQ(CWidgetAdapter::Find(view), nullptr);
    EXPECT_EQ(CWindowAdapter::Find(window), nullptr);
    view->release();
    window->release();
}

TEST_F(CObjectAdapterTest, AForeignWindowIsAdoptedLikeAView)
{
    NSWindow* window = NewForeignWindow();
    GUI::IWindow* adapter = CWindowAdapter::FromWindow(window);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(CWindowAdapter::FromWindow(window), adapter);
    EXPECT_EQ(GUI::CWindowRoot::FromNativeWindow(window), CWindowAdapter::Find(window));
    // The size is that of the whole window: the content of 200 by 100 plus a title bar of 22 gives
    // 200 by 122.
    EXPECT_EQ(adapter->GetSize(), Morvane::Core::C2DSize(200, 122));

    CWindowAdapter::Find(window)->Detach();
    EXPECT_EQ(object_getClass(window), NSWindow::class_());
    EXPECT_EQ(CWindowAdapter::Find(window), nullptr);
    // Adopts the window once more, so that closing it has an adapter to take along.
    EXPECT_NE(CWindowAdapter::FromWindow(window), nullptr);

    // Closing the adopted window takes the adapter with it and leaves the window its own class.
    window->close();
    EXPECT_EQ(CWindowAdapter::Find(window), nullptr);
    EXPECT_EQ(object_getClass(window), NSWindow::class_());
    window->release();
}

TEST_F(CObjectAdapterTest, TheHostsCarbonWindowIsAnAcceptedOwner)
{
    WindowRef carbon = nullptr;
    // Carbon's Rect lists top, left, bottom, right: this window is 300 wide and 200 high.
    const Rect bounds{100, 100, 300, 400};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &carbon), noErr);
    NSWindow* wrapper = NSWindow::alloc()->initWithWindowRef(carbon);
    ASSERT_NE(wrapper, nil);
    ASSERT_NE(CWindowAdapter::FromWindow(wrapper), nullptr);
    EXPECT_EQ(class_getInstanceSize(object_getClass(wrapper)), class_getInstanceSize(NSWindow::class_()))
        << "an object cannot grow by a class change";
    void* marker = nullptr;
    // The lookup returns no variable at all, because the wrapper was allocated as a plain
    // NSWindow. Code that reads the marker has to cope with its absence, as the next checks show.
    EXPECT_EQ(object_getInstanceVariable(wrapper, GUI::CWindowBase::GetNullWindowMemberName(), &marker),
              nullptr);
    EXPECT_FALSE(GUI::OSXGUIUtils::IsNullWindow(wrapper));
    GUI::OSXGUIUtils::SetNullWindow(wrapper, true);
    EXPECT_FALSE(GUI::OSXGUIUtils::IsNullWindow(wrapper)) << "setting the marker there does nothing";

    CTestWindow editor("Editor");
    EXPECT_TRUE(editor.Create(wrapper));
    EXPECT_EQ(editor.GetNativeWindow(), wrapper);
    // The editor goes first, while its owner still has an adapter; then the adapter goes, and the
    // wrapper last.
    editor.DestroyNative();
    CWindowAdapter::DetachAll();
    wrapper->release();
}

TEST_F(CObjectAdapterTest, AnIteratorAdaptingForeignViewsYieldsThemAsAdapters)
{
    CTestWidget parent;
    ASSERT_TRUE(CreateAt(parent, C2DRectangle(0, 0, 200, 100)));
    CTestWidget framework;
    ASSERT_TRUE(CreateAt(framework, C2DRectangle(0, 0, 10, 10), ViewOf(parent)));
    NSView* foreign = NewView();
    ViewOf(parent)->addSubview(foreign);
    // The parent's view keeps the foreign view alive from here, so the pointer stays good for the
    // comparisons below.
    foreign->release();

    std::unique_ptr<GUI::IWidgetIterator> plain(parent.CreateChildrenIterator(false));
    std::vector<void*> seen;
    for (plain->Start(); !plain->IsEnd(); plain->Next())
    {
        seen.push_back(plain->GetCurrent().GetNativeHandle());
    }
    // Without adapting, a foreign view is skipped, although it is a subview like the other.
    EXPECT_EQ(seen, (std::vector<void*>{ViewOf(framework)}));

    std::unique_ptr<GUI::IWidgetIterator> adapting(parent.CreateChildrenIterator(true));
    seen.clear();
    for (adapting->Start(); !adapting->IsEnd(); adapting->Next())
    {
        seen.push_back(adapting->GetCurrent().GetNativeHandle());
    }
    // The order is that in which the subviews were added, and the foreign view is now reached
    // through an adapter made on the way.
    EXPECT_EQ(seen, (std::vector<void*>{ViewOf(framework), foreign}));
    EXPECT_NE(CWidgetAdapter::Find(foreign), nullptr);
}
