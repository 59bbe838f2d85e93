/*
 * Checks a window object and its native window as a pair whose halves can change or disappear
 * independently: closing, ownership, modal loops, content widgets, cached state and the forwarding
 * of messages through stacked run-time classes. Tests follow selected events into the window's log
 * and compare the whole sequence. What should happen inside a modal loop is registered before the
 * loop is started, because the starting call does not return until the loop ends or the loop runs
 * later from the event queue. The layered tests take the run-time class of an ordinary framework
 * window and build another class on top of it, so that a forwarded message could meet the same
 * function twice.
 */
#include "Morvane/GUI/CWindowBase.h"

#include "Morvane/GUI/CWindowAdapter.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Platform/AppKit/AppKit.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace MvPlatform;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::Core::C2DVector;
using Morvane::Tests::CLoggingKeyboardTarget;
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
        // Called before creation, so both values are first stored in the window object and then
        // applied to the native window.
        window.SetPosition(C2DPoint(100, 50));
        window.SetSize(C2DSize(300, 200));
    }
};

// A widget that reports its deletion.
class CCountedWidget : public CTestWidget
{
public:
    // The counter is held by reference and written in the destructor, so it has to outlive the
    // widget.
    explicit CCountedWidget(int& deleted) : m_Deleted(deleted) {}
    ~CCountedWidget() override { ++m_Deleted; }

private:
    int& m_Deleted;
};

// Stands for a window class of another image's copy of the framework: it answers that copy's
// messages, and its routing functions are not this image's.
int g_OtherImageKeys = 0;

// Counts the key and does not call the superclass, so a key that ends here causes no beep.
void OtherImageKeyDown(id, SEL, NSEvent*)
{
    ++g_OtherImageKeys;
}

id OtherImageOwningWindow(id, SEL)
{
    return nil;
}

// The class is built in a static initializer because the Objective-C runtime accepts a class name
// just once per process; later calls get the same class back.
Class OtherImageWindowClass()
{
    static const Class made = []
    {
        Class cls = objc_allocateClassPair(NSWindow::class_(), "CWindowBaseTest_OtherImageWindow", 0);
        // The type string describes the method to the runtime: void result, then self, selector
        // and one object argument. The next one has an object result and no further argument.
        class_addMethod(cls, sel_registerName("keyDown:"), &OtherImageKeyDown, "v@:@");
        class_addMethod(cls, sel_registerName("CWindowBase_GetOwningWindow"), &OtherImageOwningWindow, "@@:");
        objc_registerClassPair(cls);
        return cls;
    }();
    return made;
}

// A window whose run-time class is built over the given class.
class CLayeredWindow : public CTestWindow
{
public:
    explicit CLayeredWindow(Class superclass) : CTestWindow("Layered"), m_Superclass(superclass) {}

    bool CreateNative(void* owner) override
    {
        // The superclass given to the constructor replaces a plain NSWindow; the name is the base
        // for the run-time class built over it.
        return CreateNativeWindow(owner, m_Superclass, "CWindowBaseTest_Layered",
                                  NSTitledWindowMask | NSClosableWindowMask);
    }

private:
    Class m_Superclass;
};

// Windows whose run-time class is built over a framework window class: its methods and the ones
// it inherits are the same routing functions.
class CWindowBaseLayeredTest : public CWindowBaseTest
{
protected:
    void SetUp() override
    {
        CWindowBaseTest::SetUp();
        CTestWindow plain("Plain");
        ASSERT_TRUE(plain.Create());
        // The temporary window is needed only to read its run-time class; the window goes at the
        // end of this method, the registered class stays usable.
        m_FrameworkClass = object_getClass(plain.Native());
    }

    void TearDown() override
    {
        // Adapters left by a test are detached while the fixture's windows still exist.
        GUI::CWindowAdapter::DetachAll();
        CWindowBaseTest::TearDown();
    }

    // What a plain NSWindow answers to a question.
    static BOOL NativeAnswer(const char* selector)
    {
        NSWindow* plain = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(0, 0, 100, 100), NSTitledWindowMask, NSBackingStoreBuffered, NO);
        const BOOL answer = objc_msgSend<BOOL>(plain, sel_registerName(selector));
        plain->release();
        return answer;
    }

    // Sends the message straight to the window. The system's key window does not change, so a test
    // can drive the method in isolation and count its effects.
    static void SendKeyStatus(NSWindow* window, const char* selector)
    {
        objc_msgSend<void>(window, sel_registerName(selector));
    }

    Class m_FrameworkClass = nil;
};

} // namespace

TEST_F(CWindowBaseTest, TheCloseBoxOfAHideOnCloseWindowHidesItAndEndsItsModalLoop)
{
    CTestWindow window("Hidden");
    // With this flag the close box hides the window instead of destroying it, and the modal loop
    // must still end, or the call below would never return.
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
    // Creation is the sole entry: hiding sends neither of the two followed events. The zeros come
    // from a window whose position and size were never set.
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
    // The order matters to listeners: the user's close is told first, then the destruction, and
    // the events target hears of it last.
    EXPECT_EQ(window.m_Log, (Log{"OnCreate 0,0 0x0", "closed by user", "destroyed", "OnDestroy"}));
    // A second destruction must find nothing to do; the log staying at four entries shows that no
    // event is repeated.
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
    // For an owned window this call returns the owner's handle, not the window's own.
    EXPECT_EQ(owned.GetNativeWindow(), owner.GetNativeHandle());

    // The owned window is not touched by the test, so its lost native window and its last log
    // entry come from the owner's closing.
    owner.DestroyNative();
    EXPECT_FALSE(owned.IsCreated());
    EXPECT_EQ(owned.m_Log.back(), "OnDestroy");
}

TEST_F(CWindowBaseTest, AChildWindowMovesWithItsOwnerAndNeverSitsBelowIt)
{
    CTestWindow owner("Owner");
    Place(owner);
    ASSERT_TRUE(owner.Create());
    // The owner is raised before the link is made; the child starts at its own level and has to be
    // lifted to 3 when it is attached.
    owner.Native()->setLevel(3);
    CTestWindow child("Child");
    child.SetPosition(C2DPoint(120, 80));
    ASSERT_TRUE(child.Create());
    child.SetOwner(owner.GetNativeHandle(), true);
    EXPECT_EQ(child.Native()->parentWindow(), owner.Native());
    EXPECT_EQ(child.Native()->level(), 3);

    owner.Move(C2DVector(10, 20));
    // The child is never moved directly: (120, 80) plus the owner's step of (10, 20) gives (130,
    // 100).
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
    // Passing false leaves the widget with the test, where it is a local object the window must
    // not delete.
    window.SetContentWidget(&widget, false);
    EXPECT_EQ(window.Native()->contentView(), ViewOf(widget));
    EXPECT_EQ(window.GetNativeSize(), C2DSize(400, 300));
    EXPECT_EQ(window.GetContentWidget(), &widget);
    // Taken after the content was set, so that the comparisons below measure the effect of the
    // widget's later size changes alone.
    const C2DPoint topLeft = window.GetPosition();

    widget.SetSize(C2DSize(500, 300));
    EXPECT_EQ(window.GetNativeSize(), C2DSize(500, 300));
    EXPECT_EQ(window.GetPosition(), topLeft);
    // AppKit keeps a window's origin at its bottom left, so growing 50 points taller needs the
    // origin lowered by 50 to leave the top edge where it was.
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
    // Setting the same widget again must not run the deletion meant for a replaced one; that would
    // leave the window holding a dead pointer.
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
    // The second call must not queue another loop. Nothing is shown until the world is run below,
    // and the registered action then ends the loop by switching modality off.
    window.SetModal(true);
    window.SetModal(true);
    World::RunUntilIdle();
    int loops = 0;
    for (const World::ShownLoop& shown : World::Shown())
    {
        // Counting by kind leaves out any other sort of loop the world may have recorded.
        loops += shown.loop.kind == "modal window" ? 1 : 0;
    }
    EXPECT_EQ(loops, 1);

    CTestWindow other("Other");
    ASSERT_TRUE(other.Create());
    // The window whose loop is running is the other one. The value 7 is the loop's own chosen
    // result, so getting it back shows that the stop request from the unrelated window had no
    // effect.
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
    // Stopping the loop is not closing: the native window is still there, unlike after the close
    // box.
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
    // Drops the entry written during creation, so that the counts below start from zero.
    window.m_Log.clear();

    window.SetOpacity(0.5F);
    EXPECT_TRUE(window.IsTransparent());
    // 2.0 is clamped to fully opaque, which clears the transparent state that 0.5 had set.
    window.SetOpacity(2.0F);
    EXPECT_FALSE(window.IsTransparent()) << "opacity is clamped";

    window.Native()->setFrameOrigin(NSPoint{10, 10});
    EXPECT_EQ(window.m_Log, (Log{"geometry"}));
    window.SetSize(C2DSize(320, 240));
    // The first entry is left from the move above. The resize adds two geometry entries, one for
    // the size and one for the origin that drops by 40 as the height grows from 200 to 240, and
    // then the size entry.
    EXPECT_EQ(window.m_Log, (Log{"geometry", "geometry", "geometry", "size"}))
        << "a resize that keeps the top also moves the origin";
    EXPECT_EQ(window.GetSize(), C2DSize(320, 240));

    window.m_Log.clear();
    window.SetFocus(true);
    EXPECT_TRUE(window.HasFocus());
    // Making the fixture's window key takes the focus away, which accounts for the second of the
    // two focus entries.
    m_Window->makeKeyWindow();
    EXPECT_EQ(window.m_Log, (Log{"focus", "focus"}));

    // The title is changed behind the window object's back, and its getter has to show the native
    // value.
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
    // Moving works on the stored position: (40, 60) becomes (45, 65), which creation then uses.
    window.Move(C2DVector(5, 5));
    window.SetSize(C2DSize(200, 100));
    window.Show(false);
    window.SetOpacity(0.25F);
    // A null title must be accepted; the real one set afterwards is what the native window
    // receives.
    window.SetTitle(nullptr);
    window.SetTitle("Cached");
    EXPECT_FALSE(window.IsShown());
    // The native size stays empty while there is no native window, even though a size of 200 x 100
    // is already stored.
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
    // The extra reference keeps the native window alive after the window object is gone, so that
    // its methods can still be called.
    native->retain();
    first.reset();
    EXPECT_FALSE(native->isVisible());
    // With no window object to ask, the methods fall back to fixed answers: closing is allowed,
    // becoming key is not.
    EXPECT_EQ(objc_msgSend<BOOL>(native, sel_registerName("windowShouldClose:"), static_cast<id>(nil)), YES);
    EXPECT_EQ(native->canBecomeKeyWindow(), NO);
    native->release();

    // The window first: the framework window lives on without it.
    CTestWindow second("Second");
    ASSERT_TRUE(second.Create());
    second.Native()->close();
    EXPECT_FALSE(second.IsCreated());
    EXPECT_EQ(second.m_Log.back(), "OnDestroy");
    // Losing the native window returns the object to its stored state, so setters and getters go
    // on working.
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
    // The two calls add up: (30, 40) moved by (5, 6) is (35, 46).
    EXPECT_EQ(window.GetPosition(), C2DPoint(35, 46));
    window.SetTitle("Asked");
    Morvane::Core::CCharString title;
    title.Attach(GUI::NativeGUIUtils::GetWindowTitle(handle));
    EXPECT_STREQ(title.GetString(), "Asked");
    GUI::NativeGUIUtils::SetParentWindow(handle, m_Window);
    EXPECT_EQ(GUI::NativeGUIUtils::GetOwningWindow(handle), m_Window);
}

TEST_F(CWindowBaseLayeredTest, ALayeredWindowReachesTheNativeClassOnce)
{
    CLayeredWindow window(m_FrameworkClass);
    CLoggingKeyboardTarget keys;
    // The target refuses its keys so that they go on to the native class, the path under test.
    keys.m_Accepts = false;
    window.m_Keyboard = &keys;
    window.Follow(window.GetFocusChangedEvent(), "focus");
    window.Follow(window.GetClosedByUserEvent(), "closed by user");
    ASSERT_TRUE(window.Create());
    ASSERT_EQ(class_getSuperclass(object_getClass(window.Native())), m_FrameworkClass);
    window.BringToFront();
    // Creating the window and bringing it forward write entries of their own, which are dropped
    // before the counted steps.
    window.m_Log.clear();

    // A refused key ends in NSWindow's own handling, which beeps once.
    World::Input::KeyDown(U'a');
    // One beep means one arrival. Both run-time classes in the chain carry the same forwarding
    // function, so a call that merely went one class up would enter it again.
    EXPECT_EQ(World::Beeps(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(objc_msgSend<BOOL>(window.Native(), sel_registerName("acceptsFirstResponder")),
              NativeAnswer("acceptsFirstResponder"));

    m_Window->makeKeyWindow();
    window.SetFocus(true);
    // One entry for losing the key status and one for regaining it; a message handled once per
    // layer would double them.
    EXPECT_EQ(window.m_Log, (Log{"focus", "focus"}));

    // The close box asks windowShouldClose:, and the closed window is freed by NSWindow's dealloc.
    window.m_Log.clear();
    World::Expect::ModalWindow("Layered").Do([](NSWindow* shown) { shown->performClose(nil); });
    window.RunModal(0);
    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(window.m_Log, (Log{"closed by user", "OnDestroy"}));
}

TEST_F(CWindowBaseLayeredTest, ALayeredWindowWhoseFrameworkWindowWentFirstReachesTheNativeClassOnce)
{
    auto window = std::make_unique<CLayeredWindow>(m_FrameworkClass);
    ASSERT_TRUE(window->Create());
    NSWindow* native = window->Native();
    // Without this reference the native window could be freed together with the window object, and
    // the messages below would have no receiver.
    native->retain();
    window.reset();

    // With no framework window to ask, the key status and the dealloc go straight to NSWindow;
    // a dealloc that never reached it would leave the window leaking.
    SendKeyStatus(native, "becomeKeyWindow");
    SendKeyStatus(native, "resignKeyWindow");
    // Gives up the test's own reference, after which the dealloc must run through both layers down
    // to NSWindow.
    native->release();
}

TEST_F(CWindowBaseLayeredTest, AnAdapterOverAFrameworkWindowReachesTheNativeClassOnce)
{
    // A framework window that outlives its framework window is adopted by an adapter, whose class
    // is built over the framework window class.
    auto orphan = std::make_unique<CTestWindow>("Orphan");
    ASSERT_TRUE(orphan->Create());
    NSWindow* native = orphan->Native();
    native->retain();
    orphan.reset();
    GUI::IWindow* adapter = GUI::CWindowAdapter::FromWindow(native);
    ASSERT_NE(GUI::CWindowAdapter::Find(native), nullptr);
    // Adoption changes the class of the living window: its new class sits directly over the
    // framework window class it had before.
    ASSERT_EQ(class_getSuperclass(object_getClass(native)), m_FrameworkClass);

    EXPECT_EQ(native->canBecomeKeyWindow(), NativeAnswer("canBecomeKeyWindow"));
    EXPECT_EQ(objc_msgSend<BOOL>(native, sel_registerName("acceptsFirstResponder")),
              NativeAnswer("acceptsFirstResponder"));
    EXPECT_EQ(objc_msgSend<BOOL>(native, sel_registerName("windowShouldClose:"), static_cast<id>(nil)), YES);

    int focusChanges = 0;
    Morvane::Tests::CFunctionCommand counter([&] { ++focusChanges; });
    adapter->GetFocusChangedEvent().Connect(&counter);
    SendKeyStatus(native, "becomeKeyWindow");
    SendKeyStatus(native, "resignKeyWindow");
    // One change for each of the two messages; a second pass through the inherited function would
    // give four.
    EXPECT_EQ(focusChanges, 2);
    // The counter is local to the test and the adapter is about to go, so the link is cut while
    // both still exist.
    adapter->GetFocusChangedEvent().DisconnectAll(&counter);

    // The adapter goes with the window, which NSWindow's dealloc frees.
    native->release();
    EXPECT_EQ(GUI::CWindowAdapter::Find(native), nullptr);
}

// The superclass answers the framework's own selector but with a different function. It therefore
// must not be passed over as one more layer of the same routing, and a refused key has to arrive
// at its handler.
TEST_F(CWindowBaseLayeredTest, AWindowOverAnotherImagesWindowClassStillReachesThatClass)
{
    CLayeredWindow window(OtherImageWindowClass());
    CLoggingKeyboardTarget keys;
    keys.m_Accepts = false;
    window.m_Keyboard = &keys;
    ASSERT_TRUE(window.Create());
    window.BringToFront();
    // The counter is global, so it is cleared just before the one key that is to be counted.
    g_OtherImageKeys = 0;
    World::Input::KeyDown(U'a');
    EXPECT_EQ(g_OtherImageKeys, 1);
    EXPECT_TRUE(World::Beeps().empty());
}
