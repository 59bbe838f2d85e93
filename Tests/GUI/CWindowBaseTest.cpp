#include "Morvane/GUI/CWindowBase.h"

#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Platform/AppKit/AppKit.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace MvPlatform;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::Core::C2DVector;
using Morvane::Tests::CTestWidget;
using Morvane::Tests::CTestWindow;
using Morvane::Tests::Log;

namespace GUI = Morvane::GUI;

namespace
{

class CWindowBaseTest : public Morvane::Tests::WidgetTest
{
protected:
    // A shown window of 300 x 200 at (100, 50).
    static void Place(CTestWindow& window)
    {
        window.SetPosition(C2DPoint(100, 50));
        window.SetSize(C2DSize(300, 200));
    }
};

// A widget that reports its deletion.
class CCountedWidget : public CTestWidget
{
public:
    explicit CCountedWidget(int& deleted) : m_Deleted(deleted) {}
    ~CCountedWidget() override { ++m_Deleted; }

private:
    int& m_Deleted;
};

} // namespace

TEST_F(CWindowBaseTest, TheCloseBoxOfAHideOnCloseWindowHidesItAndEndsItsModalLoop)
{
    CTestWindow window("Hidden");
    window.SetHideOnClose(true);
    window.Follow(window.GetClosedByUserEvent(), "closed by user");
    window.Follow(window.GetDestroyedEvent(), "destroyed");
    ASSERT_TRUE(window.Create());
    World::Expect::ModalWindow("Hidden").Do([](NSWindow* shown) { shown->performClose(nil); });
    window.RunModal(0);

    EXPECT_TRUE(window.IsCreated()) << "the window object keeps its window";
    EXPECT_FALSE(window.IsShown());
    EXPECT_FALSE(window.IsVisible());
    window.Show(true);
    EXPECT_TRUE(window.IsShown()) << "and can show it again";
    EXPECT_EQ(window.m_Log, (Log{"OnCreate 0,0 0x0"}));
}

TEST_F(CWindowBaseTest, TheCloseBoxOfAnOrdinaryWindowClosesItAndTellsOnce)
{
    CTestWindow window("Closing");
    window.Follow(window.GetClosedByUserEvent(), "closed by user");
    window.Follow(window.GetDestroyedEvent(), "destroyed");
    ASSERT_TRUE(window.Create());
    World::Expect::ModalWindow("Closing").Do([](NSWindow* shown) { shown->performClose(nil); });
    window.RunModal(0);

    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(window.m_Log, (Log{"OnCreate 0,0 0x0", "closed by user", "destroyed", "OnDestroy"}));
    window.DestroyNative();
    EXPECT_EQ(window.m_Log.size(), 4u) << "a closed window is forgotten at once";
}

TEST_F(CWindowBaseTest, AClosingOwnerTakesItsWindowsWithIt)
{
    CTestWindow owner("Owner");
    Place(owner);
    ASSERT_TRUE(owner.Create());
    CTestWindow owned("Owned");
    ASSERT_TRUE(owned.Create(owner.GetNativeHandle()));
    EXPECT_EQ(owned.GetNativeWindow(), owner.GetNativeHandle());

    owner.DestroyNative();
    EXPECT_FALSE(owned.IsCreated());
    EXPECT_EQ(owned.m_Log.back(), "OnDestroy");
}

TEST_F(CWindowBaseTest, AChildWindowMovesWithItsOwnerAndNeverSitsBelowIt)
{
    CTestWindow owner("Owner");
    Place(owner);
    ASSERT_TRUE(owner.Create());
    owner.Native()->setLevel(3);
    CTestWindow child("Child");
    child.SetPosition(C2DPoint(120, 80));
    ASSERT_TRUE(child.Create());
    child.SetOwner(owner.GetNativeHandle(), true);
    EXPECT_EQ(child.Native()->parentWindow(), owner.Native());
    EXPECT_EQ(child.Native()->level(), 3);

    owner.Move(C2DVector(10, 20));
    EXPECT_EQ(child.GetPosition(), C2DPoint(130, 100));
    child.SetOwner(nullptr, false);
    EXPECT_EQ(child.Native()->parentWindow(), nil);
}

TEST_F(CWindowBaseTest, TheContentFollowsTheContentWidgetWithTheTopEdgeKept)
{
    // The widget goes first, as a dialog's member widgets go before its window part.
    CTestWindow window;
    Place(window);
    ASSERT_TRUE(window.Create());
    CTestWidget widget;
    ASSERT_TRUE(CreateAt(widget, Morvane::Core::C2DRectangle(0, 0, 400, 300)));
    window.SetContentWidget(&widget, false);
    EXPECT_EQ(window.Native()->contentView(), ViewOf(widget));
    EXPECT_EQ(window.GetNativeSize(), C2DSize(400, 300));
    EXPECT_EQ(window.GetContentWidget(), &widget);
    const C2DPoint topLeft = window.GetPosition();

    widget.SetSize(C2DSize(500, 300));
    EXPECT_EQ(window.GetNativeSize(), C2DSize(500, 300));
    EXPECT_EQ(window.GetPosition(), topLeft);
    widget.SetSize(C2DSize(500, 350));
    EXPECT_EQ(window.GetNativeSize(), C2DSize(500, 350));
    EXPECT_EQ(window.GetPosition(), topLeft);
}

TEST_F(CWindowBaseTest, AnOwnedContentWidgetGoesWhenReplacedButNotWhenSetAgain)
{
    int deleted = 0;
    auto window = std::make_unique<CTestWindow>();
    auto* first = new CCountedWidget(deleted);
    window->SetContentWidget(first, true);
    window->SetContentWidget(first, true);
    EXPECT_EQ(deleted, 0);
    window->SetContentWidget(new CCountedWidget(deleted), true);
    EXPECT_EQ(deleted, 1);
    window.reset();
    EXPECT_EQ(deleted, 2) << "the window deletes the owned widget it holds";
}

TEST_F(CWindowBaseTest, SetModalRunsOneLoopAndStopModalOutsideRunModalDoesNothing)
{
    CTestWindow window("Modal");
    ASSERT_TRUE(window.Create());
    World::Expect::ModalWindow("Modal").Do([&](NSWindow*) { window.SetModal(false); });
    window.SetModal(true);
    window.SetModal(true);
    World::RunUntilIdle();
    int loops = 0;
    for (const World::ShownLoop& shown : World::Shown())
    {
        loops += shown.loop.kind == "modal window" ? 1 : 0;
    }
    EXPECT_EQ(loops, 1);

    CTestWindow other("Other");
    ASSERT_TRUE(other.Create());
    World::Expect::ModalWindow("Other").Then([&] { window.StopModal(); }).Choose(7);
    EXPECT_EQ(NSApp->runModalForWindow(other.Native()), 7) << "no stopModal reached the running loop";
}

TEST_F(CWindowBaseTest, RunModalRunsUntilTheWindowStopsIt)
{
    CTestWindow window("Stopped");
    ASSERT_TRUE(window.Create());
    World::Expect::ModalWindow("Stopped").Do(
        [&](NSWindow* shown)
        {
            EXPECT_EQ(shown, window.Native());
            EXPECT_TRUE(window.HasFocus()) << "the modal window is key";
            window.StopModal();
        });
    window.RunModal(0);
    EXPECT_TRUE(window.IsCreated());
}

TEST_F(CWindowBaseTest, NativeChangesReachTheStateAndItsEvents)
{
    CTestWindow window;
    Place(window);
    ASSERT_TRUE(window.Create());
    window.Follow(window.GetGeometryChangedEvent(), "geometry");
    window.Follow(window.GetSizeChangedEvent(), "size");
    window.Follow(window.GetFocusChangedEvent(), "focus");
    window.m_Log.clear();

    window.SetOpacity(0.5F);
    EXPECT_TRUE(window.IsTransparent());
    window.SetOpacity(2.0F);
    EXPECT_FALSE(window.IsTransparent()) << "opacity is clamped";

    window.Native()->setFrameOrigin(NSPoint{10, 10});
    EXPECT_EQ(window.m_Log, (Log{"geometry"}));
    window.SetSize(C2DSize(320, 240));
    EXPECT_EQ(window.m_Log, (Log{"geometry", "geometry", "geometry", "size"}))
        << "a resize that keeps the top also moves the origin";
    EXPECT_EQ(window.GetSize(), C2DSize(320, 240));

    window.m_Log.clear();
    window.SetFocus(true);
    EXPECT_TRUE(window.HasFocus());
    m_Window->makeKeyWindow();
    EXPECT_EQ(window.m_Log, (Log{"focus", "focus"}));

    window.Native()->setTitle(NSString::stringWithUTF8String("Renamed"));
    EXPECT_STREQ(window.GetTitle(), "Renamed");

    window.ShowTopmost();
    EXPECT_EQ(window.Native()->level(), CGWindowLevelForKey(GUI::OSXGUIUtils::kOnTopWindowLevelKey));
    EXPECT_TRUE(window.HasFocus());
}

TEST_F(CWindowBaseTest, WithoutAWindowTheStateIsKeptForTheNextOne)
{
    CTestWindow window("Cached");
    window.SetPosition(C2DPoint(40, 60));
    window.Move(C2DVector(5, 5));
    window.SetSize(C2DSize(200, 100));
    window.Show(false);
    window.SetOpacity(0.25F);
    window.SetTitle(nullptr);
    window.SetTitle("Cached");
    EXPECT_FALSE(window.IsShown());
    EXPECT_EQ(window.GetNativeSize(), C2DSize());

    ASSERT_TRUE(window.Create());
    EXPECT_EQ(window.GetPosition(), C2DPoint(45, 65));
    EXPECT_EQ(window.GetSize(), C2DSize(200, 100));
    EXPECT_FALSE(window.IsShown());
    EXPECT_DOUBLE_EQ(window.Native()->alphaValue(), 0.25);
    EXPECT_STREQ(window.Native()->title()->UTF8String(), "Cached");
}

TEST_F(CWindowBaseTest, EitherSideMayGoFirst)
{
    // The framework window first: the window closes and its late callbacks find nothing.
    auto first = std::make_unique<CTestWindow>("First");
    ASSERT_TRUE(first->Create());
    NSWindow* native = first->Native();
    native->retain();
    first.reset();
    EXPECT_FALSE(native->isVisible());
    EXPECT_EQ(objc_msgSend<BOOL>(native, sel_registerName("windowShouldClose:"), static_cast<id>(nil)), YES);
    EXPECT_EQ(native->canBecomeKeyWindow(), NO);
    native->release();

    // The window first: the framework window lives on without it.
    CTestWindow second("Second");
    ASSERT_TRUE(second.Create());
    second.Native()->close();
    EXPECT_FALSE(second.IsCreated());
    EXPECT_EQ(second.m_Log.back(), "OnDestroy");
    second.SetTitle("still usable");
    EXPECT_STREQ(second.GetTitle(), "still usable");
}

TEST_F(CWindowBaseTest, NativeGUIUtilsAsksTheFrameworkWindowFirst)
{
    CTestWindow window;
    Place(window);
    ASSERT_TRUE(window.Create());
    void* handle = window.GetNativeHandle();

    GUI::NativeGUIUtils::ShowWindow(handle, false);
    EXPECT_FALSE(window.IsVisible()) << "the window object's own flag follows";
    GUI::NativeGUIUtils::SetWindowAlpha(handle, 0.25F);
    EXPECT_FLOAT_EQ(window.GetOpacity(), 0.25F);
    EXPECT_FALSE(GUI::NativeGUIUtils::IsWindowOpaque(handle));
    GUI::NativeGUIUtils::SetWindowTopLeft(handle, C2DPoint(30, 40));
    GUI::NativeGUIUtils::MoveWindowBy(handle, 5, 6);
    EXPECT_EQ(window.GetPosition(), C2DPoint(35, 46));
    window.SetTitle("Asked");
    Morvane::Core::CCharString title;
    title.Attach(GUI::NativeGUIUtils::GetWindowTitle(handle));
    EXPECT_STREQ(title.GetString(), "Asked");
    GUI::NativeGUIUtils::SetParentWindow(handle, m_Window);
    EXPECT_EQ(GUI::NativeGUIUtils::GetOwningWindow(handle), m_Window);
}
