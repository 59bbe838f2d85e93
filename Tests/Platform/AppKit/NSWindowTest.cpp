/*
 * Checks windows and the views in them against a simulated window server, screen, clock and run
 * loop. Covered are frame and coordinate arithmetic, window order and key status, responders,
 * modal loops, notifications and the key view loop. Small classes built at run time stand in where
 * a message has to be observed; their methods have no state of their own, so they write to
 * file-level variables that the tests reset before use. Windows come mostly from MakeWindow and
 * are released by the test that made them.
 */
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

using NSWindowTest = Morvane::Tests::NativeWorldTest;

// Serves as the implementation of more than one BOOL method without arguments, here isFlipped and
// acceptsFirstResponder. The "c" in their type strings is BOOL as a signed char.
BOOL Yes(id, SEL)
{
    return YES;
}

Class FlippedClass()
{
    // Kept after the first call, because two tests use the class and its name can be registered
    // once.
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSView::class_(), "NSWindowTest_Flipped", 0);
        class_addMethod(made, sel_registerName("isFlipped"), &Yes, "c@:");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

NSWindow* MakeWindow(NSRect content, NSUInteger style)
{
    NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(content, style, 2, NO);
    // Closing must not free the window: tests go on using it afterwards, and the caller balances
    // the alloc with one release.
    window->setReleasedWhenClosed(NO);
    return window;
}

TEST_F(NSWindowTest, TitleBarsSitAboveTheContent)
{
    struct Case
    {
        NSUInteger style;
        // The title bar's height in points. The utility style shrinks the bar of a titled window
        // from 22 to 16, but gives an untitled one no bar.
        CGFloat bar;
    } cases[] = {{NSBorderlessWindowMask, 0}, {NSTitledWindowMask, 22}, {NSTitledWindowMask | NSUtilityWindowMask, 16},
                 {NSUtilityWindowMask, 0}};
    for (const Case& c : cases)
    {
        const NSRect frame = NSWindow::frameRectForContentRect_styleMask(NSMakeRect(10, 20, 300, 200), c.style);
        // The origin stays because the bar is added on top: with a 22-point bar, content from 20
        // to 220 gives a frame from 20 to 242.
        EXPECT_EQ(frame.origin.y, 20) << c.style;
        EXPECT_EQ(frame.size.height, 200 + c.bar) << c.style;
        EXPECT_EQ(NSWindow::contentRectForFrameRect_styleMask(frame, c.style).size.height, 200) << c.style;
    }
    NSWindow* window = MakeWindow(NSMakeRect(10, 20, 300, 200), NSTitledWindowMask);
    EXPECT_EQ(window->contentView()->frame().size.height, 200);
    EXPECT_EQ(window->contentView()->window(), window);
    // The content view follows the frame, less the title bar: 122 - 22 = 100.
    window->setFrame_display(NSMakeRect(0, 0, 100, 122), YES);
    EXPECT_EQ(window->contentView()->frame().size.height, 100);
    // The new frame is 50 + 22 = 72 high. With the top held at 122, the origin moves up to 122 -
    // 72 = 50.
    window->setContentSize(NSSize{100, 50});
    // The top edge stays.
    EXPECT_EQ(window->frame().origin.y, 50);
    // On a screen of 1920 by 1080 the 100 by 72 frame lands at (1920 - 100) / 2 = 910 and (1080 -
    // 72) / 2 = 504.
    window->center();
    EXPECT_EQ(window->frame().origin.x, 910);
    EXPECT_EQ(window->frame().origin.y, 504);
    window->release();
}

TEST_F(NSWindowTest, ConversionsGoThroughFlippedAndUnflippedViews)
{
    NSWindow* window = MakeWindow(NSMakeRect(100, 100, 300, 200), NSBorderlessWindowMask);
    NSView* flipped = static_cast<NSView*>(class_createInstance(FlippedClass(), 0))->initWithFrame(NSMakeRect(10, 20, 100, 80));
    NSView* inner = NSView::alloc()->initWithFrame(NSMakeRect(5, 10, 20, 30));
    window->contentView()->addSubview(flipped);
    flipped->addSubview(inner);
    // Inner's bottom-left is 10 + 30 = 40 below the flipped view's top, which is at 20 + 80 = 100.
    const NSPoint base = inner->convertPoint_toView(NSPoint{0, 0}, nil);
    // x is not affected by flipping and simply adds up: 10 + 5 = 15. A nil view in these calls
    // stands for the window's own coordinates.
    EXPECT_EQ(base.x, 15);
    EXPECT_EQ(base.y, 60);
    const NSPoint back = inner->convertPoint_fromView(base, nil);
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.y, 0);
    const NSPoint inFlipped = flipped->convertPoint_fromView(NSPoint{0, 0}, inner);
    EXPECT_EQ(inFlipped.y, 40);
    const NSRect rect = inner->convertRect_toView(NSMakeRect(0, 0, 20, 30), flipped);
    // In a flipped view a rectangle's origin is its top edge, so inner covers 10 to 40 there.
    // Converting the corner point alone gave 40, the bottom edge.
    EXPECT_EQ(rect.origin.y, 10);
    EXPECT_EQ(rect.size.height, 30);
    // The window starts at y 100 on the screen, so 60 becomes 160.
    EXPECT_EQ(window->convertBaseToScreen(base).y, 160);

    // The points lie just inside the edges: inner starts at (15, 60), flipped at (10, 20). The
    // deepest view that contains the point wins, and one past the width of 300 there is no view at
    // all.
    EXPECT_EQ(window->contentView()->hitTest(NSPoint{16, 61}), inner);
    EXPECT_EQ(window->contentView()->hitTest(NSPoint{11, 21}), flipped);
    EXPECT_EQ(window->contentView()->hitTest(NSPoint{1, 1}), window->contentView());
    EXPECT_EQ(window->contentView()->hitTest(NSPoint{301, 1}), nil);
    flipped->setHidden(YES);
    EXPECT_TRUE(inner->isHiddenOrHasHiddenAncestor());
    // Hiding a view takes its subviews out of hit testing too, so the same point now falls through
    // to the content view.
    EXPECT_EQ(window->contentView()->hitTest(NSPoint{16, 61}), window->contentView());

    // The superviews still hold both views, so these calls only give up the test's own references.
    inner->release();
    flipped->release();
    window->release();
    // The tree keeps them until the window goes.
}

TEST_F(NSWindowTest, ChildWindowsMoveAndOrderWithTheirParent)
{
    NSWindow* parent = MakeWindow(NSMakeRect(100, 100, 300, 200), NSTitledWindowMask);
    NSWindow* child = MakeWindow(NSMakeRect(150, 150, 50, 50), NSBorderlessWindowMask);
    parent->addChildWindow_ordered(child, NSWindowAbove);
    parent->makeKeyAndOrderFront(nil);
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(parent->isKeyWindow());
    EXPECT_EQ(NSApp->keyWindow(), parent);
    // The parent moves by (10, -10), and so does the child: (150, 150) becomes (160, 140).
    parent->setFrameOrigin(NSPoint{110, 90});
    EXPECT_EQ(child->frame().origin.x, 160);
    EXPECT_EQ(child->frame().origin.y, 140);
    parent->orderOut(nil);
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(NSApp->keyWindow(), nil);
    // The front-most visible window that can become key takes over from one that orders out.
    NSAutoreleasePool* closing = NSAutoreleasePool::alloc()->init();
    NSWindow* back = MakeWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask);
    back->orderFront(nil);
    parent->makeKeyAndOrderFront(nil);
    child->orderFront(nil);
    parent->close();
    // The child is visible as well, but it is borderless and passed over.
    EXPECT_EQ(NSApp->keyWindow(), back);
    closing->drain();
    // The last reference to this window: the list checked further down must hold the parent and
    // the child alone.
    back->release();
    parent->orderOut(nil);
    child->orderOut(nil);
    // Borderless windows do not become key.
    child->makeKeyWindow();
    EXPECT_EQ(NSApp->keyWindow(), nil);

    // An array retains its elements. Draining the pool frees this one before the windows are
    // released; otherwise they would still be counted in the last check.
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    NSArray* windows = NSApp->windows();
    ASSERT_EQ(windows->count(), 2u);
    EXPECT_EQ(windows->objectAtIndex(0), parent);
    // Numbers are given out in order of creation, and the child was made right after the parent.
    EXPECT_EQ(parent->windowNumber() + 1, child->windowNumber());
    pool->drain();
    child->release();
    parent->release();
    EXPECT_EQ(NSApp->windows()->count(), 0u);
}

TEST_F(NSWindowTest, WindowsLiveInTheirWindowServerRecords)
{
    NSWindow* panel = MakeWindow(NSMakeRect(10, 20, 100, 50), NSTitledWindowMask | NSUtilityWindowMask);
    NSWindow* host = MakeWindow(NSMakeRect(0, 0, 300, 200), NSTitledWindowMask);
    NSWindow* plugin = MakeWindow(NSMakeRect(0, 0, 80, 40), NSBorderlessWindowMask);
    panel->setTitle(MV_NSSTR("Panel"));
    panel->setLevel(3);
    panel->setAlphaValue(0.5);
    panel->setHasShadow(NO);
    panel->setExcludedFromWindowsMenu(YES);
    panel->setFrameOrigin(NSPoint{30, 40});
    // The setters above are checked in the server's record, not through the window's own getters.
    const CGWindowRecord* record = CGWindowServer::Find(static_cast<int>(panel->windowNumber()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->title, "Panel");
    EXPECT_EQ(record->level, 3);
    EXPECT_EQ(record->alpha, 0.5);
    EXPECT_FALSE(record->hasShadow);
    EXPECT_TRUE(record->excludedFromWindowsMenu);
    EXPECT_EQ(record->styleMask, NSTitledWindowMask | NSUtilityWindowMask);
    EXPECT_EQ(record->frame.origin.y, 40);
    // 50 of content and 16 of title bar. Only the frame grows; the content keeps the frame's
    // origin.
    EXPECT_EQ(record->frame.size.height, 66);
    EXPECT_EQ(record->content.size.height, 50) << "the utility title bar is 16 points";
    EXPECT_EQ(record->content.origin.y, 40);

    // orderWindow:relativeTo: by number, and the child directly above its parent.
    host->addChildWindow_ordered(plugin, NSWindowAbove);
    host->orderFront(nil);
    panel->orderFront(nil);
    NSWindow* other = MakeWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask);
    other->orderWindow_relativeTo(NSWindowBelow, host->windowNumber());
    // Lists the window numbers in the server's order, with the sign showing visibility: a positive
    // number is on screen, a negative one is ordered out.
    auto numbers = [] {
        std::vector<NSInteger> list;
        for (const CGWindowRecord& shown : World::Windows())
        {
            list.push_back(shown.visible ? shown.number : -shown.number);
        }
        return list;
    };
    EXPECT_EQ(numbers(), (std::vector<NSInteger>{panel->windowNumber(), plugin->windowNumber(), host->windowNumber(),
                                                 other->windowNumber()}));
    EXPECT_EQ(CGWindowServer::Find(static_cast<int>(plugin->windowNumber()))->parent, host->windowNumber());
    EXPECT_GT(plugin->OrderStamp(), host->OrderStamp());
    other->orderWindow_relativeTo(NSWindowAbove, host->windowNumber());
    // The order is now panel, other, plugin, host: going above the host means going above its
    // child too, not between them.
    EXPECT_EQ(numbers()[1], other->windowNumber()) << "above the host and the child that stays on it";
    host->orderWindow_relativeTo(NSWindowOut, 0);
    EXPECT_FALSE(plugin->isVisible()) << "children order out with their parent";
    // The ordered-out ones follow, by number.
    EXPECT_EQ(numbers(), (std::vector<NSInteger>{panel->windowNumber(), other->windowNumber(), -host->windowNumber(),
                                                 -plugin->windowNumber()}));

    // Taken now, because the host can no longer be asked once it is released.
    const int hostNumber = static_cast<int>(host->windowNumber());
    other->release();
    plugin->release();
    host->release();
    EXPECT_EQ(CGWindowServer::Find(hostNumber), nullptr) << "the record goes with its window";
    panel->release();
}

// Counts the calls of resignFirstResponder and holds the reply that the next one gives.
struct ResponderLog
{
    int resigned = 0;
    BOOL resign = YES;
};
ResponderLog responderLog;

TEST_F(NSWindowTest, FirstRespondersAcceptBecomeAndResign)
{
    static const Class focusClass = [] {
        Class made = objc_allocateClassPair(NSView::class_(), "NSWindowTest_Focus", 0);
        class_addMethod(made, sel_registerName("acceptsFirstResponder"), &Yes, "c@:");
        class_addMethod(made, sel_registerName("resignFirstResponder"), +[](id, SEL) -> BOOL {
            ++responderLog.resigned;
            return responderLog.resign;
        }, "c@:");
        objc_registerClassPair(made);
        return made;
    }();
    // The log is file-level, so it is reset here in case the test runs more than once in the
    // process.
    responderLog = ResponderLog{};
    NSWindow* window = MakeWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask);
    NSView* first = static_cast<NSView*>(class_createInstance(focusClass, 0))->initWithFrame(NSMakeRect(0, 0, 1, 1));
    NSView* plain = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 1, 1));
    EXPECT_TRUE(window->makeFirstResponder(first));
    EXPECT_EQ(window->firstResponder(), first);
    responderLog.resign = NO;
    // The current responder is asked first. Its refusal ends the change before the new view comes
    // into play, so nothing moves.
    EXPECT_FALSE(window->makeFirstResponder(plain));
    EXPECT_EQ(window->firstResponder(), first);
    responderLog.resign = YES;
    // A view that does not accept leaves the window itself as first responder.
    EXPECT_FALSE(window->makeFirstResponder(plain));
    EXPECT_EQ(window->firstResponder(), window);
    // The refused request counts as well: one for the NO and one for the YES.
    EXPECT_EQ(responderLog.resigned, 2);
    plain->release();
    first->release();
    window->release();
}

TEST_F(NSWindowTest, ModalLoopsEndByCodeByWindowOrByAnswer)
{
    NSWindow* window = MakeWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask);
    window->setTitle(NSString::stringWithUTF8String("Plug-In Settings"));
    // The answer has to be set up before the loop starts, because runModalForWindow does not
    // return until something inside the loop ends it.
    World::Expect::Loop("modal window").WithTitle("Plug-In Settings").Choose(7);
    EXPECT_EQ(NSApp->runModalForWindow(window), 7);
    World::Expect::Loop("modal window").Then([&] { NSApp->stopModal(); });
    EXPECT_EQ(NSApp->runModalForWindow(window), NSModalResponseStop);
    World::Expect::Loop("modal window").Then([&] { NSApp->endSheet_returnCode(window, 3); });
    EXPECT_EQ(NSApp->runModalForWindow(window), 3);
    // Closing the window ends the loop with the abort code. The window itself survives and is used
    // again for the last loop.
    World::Expect::Loop("modal window").Then([&] { window->close(); });
    EXPECT_EQ(NSApp->runModalForWindow(window), NSModalResponseAbort);

    // A timer of the modal-panel mode fires while an answer advances the clock.
    bool fired = false;
    CFRunLoopTimerContext context{};
    // The callback is a plain function pointer and cannot capture, so it reaches the local flag
    // through the context's info pointer.
    context.info = &fired;
    // Due one second from now. The interval of 0 makes it fire once.
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + 1, 0, 0, 0,
                                                   [](CFRunLoopTimerRef, void* info) { *static_cast<bool*>(info) = true; },
                                                   &context);
    // Added to the modal-panel mode alone, so it can fire only if the modal loop runs in that
    // mode.
    CFRunLoopAddTimer(CFRunLoopGetMain(), timer, NSModalPanelRunLoopMode);
    // 1000 ms is just the timer's second. Choose then ends the loop, since the timer does not.
    World::Expect::Loop("modal window").Then([] { World::Advance(1000); }).Choose(0);
    NSApp->runModalForWindow(window);
    EXPECT_TRUE(fired);
    CFRelease(timer);
    window->release();
}

TEST_F(NSWindowTest, ScreensComeFromTheWorld)
{
    World::SetScreens({World::Screen{800, 600, 2}, World::Screen{1024, 768, 1}});
    NSArray* screens = NSScreen::screens();
    ASSERT_EQ(screens->count(), 2u);
    NSScreen* second = static_cast<NSScreen*>(screens->objectAtIndex(1));
    // Screens stand side by side in list order, so the second starts where the 800 points of the
    // first end.
    EXPECT_EQ(second->frame().origin.x, 800);
    EXPECT_EQ(second->frame().size.height, 768);
    // The first screen in the list is the main one, and its scale is 2; with an empty list there
    // is no main screen.
    EXPECT_EQ(NSScreen::mainScreen()->backingScaleFactor(), 2);
    World::SetScreens({});
    EXPECT_EQ(NSScreen::mainScreen(), nil);
}

} // namespace

namespace
{

// Filled by the methods of the listening view class, which cannot capture a local list.
std::vector<std::string> viewMessages;

TEST_F(NSWindowTest, ViewsHearOfHidingAndOfTheirWindow)
{
    static const Class listening = [] {
        Class made = objc_allocateClassPair(NSView::class_(), "NSWindowTest_Listening", 0);
        class_addMethod(made, sel_registerName("viewDidHide"), +[](id, SEL) { viewMessages.push_back("hide"); }, "v@:");
        class_addMethod(made, sel_registerName("viewDidUnhide"), +[](id, SEL) { viewMessages.push_back("unhide"); }, "v@:");
        class_addMethod(made, sel_registerName("viewDidMoveToWindow"), +[](id self, SEL) {
            viewMessages.push_back(static_cast<NSView*>(self)->window() != nil ? "window" : "no window");
        }, "v@:");
        objc_registerClassPair(made);
        return made;
    }();
    viewMessages.clear();
    NSWindow* window = MakeWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask);
    NSView* holder = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 50, 50));
    NSView* view = static_cast<NSView*>(class_createInstance(listening, 0))->initWithFrame(NSMakeRect(0, 0, 1, 1));
    // The holder is not in a window yet, so no message comes. The "window" entry follows when the
    // holder joins the content view.
    holder->addSubview(view);
    window->contentView()->addSubview(holder);
    view->setHidden(YES);
    // Hiding a view that is already hidden sends nothing, so "hide" stands once in the log.
    view->setHidden(YES);
    view->setHidden(NO);
    // The holder is removed, not the view, yet the view hears of it: the change of window reaches
    // the whole subtree.
    holder->removeFromSuperview();
    EXPECT_EQ(viewMessages, (std::vector<std::string>{"window", "hide", "unhide", "no window"}));
    view->release();
    holder->release();
    window->release();
}

} // namespace

namespace
{

// Counts windowDidUpdate: messages. It stands at file level so that the captureless method can
// reach it.
int updates = 0;

TEST_F(NSWindowTest, FindingViewsAndTheUpdateOfEveryTurn)
{
    static const Class observerClass = [] {
        Class made = objc_allocateClassPair(NSObject::class_(), "NSWindowTest_UpdateObserver", 0);
        class_addMethod(made, sel_registerName("windowDidUpdate:"), +[](id, SEL, id) { ++updates; }, "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    NSWindow* window = MakeWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask);
    NSView* holder = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 50, 50));
    NSView* flipped = static_cast<NSView*>(class_createInstance(FlippedClass(), 0))->initWithFrame(NSMakeRect(0, 0, 5, 5));
    window->contentView()->addSubview(holder);
    holder->addSubview(flipped);
    EXPECT_EQ(World::FindByClass(window, "NSWindowTest_Flipped"), flipped);
    // The search starts at the outside: the content view is found before the holder, a plain
    // NSView inside it.
    EXPECT_EQ(World::FindByClass(window, "NSView"), window->contentView());
    EXPECT_EQ(World::FindByClass(window, "NoSuchClass"), nil);
    // The width picks out one view: the content view is 100 wide, the holder 50 and the flipped
    // view 5.
    EXPECT_EQ(World::FindView(window, [](NSView* view) { return view->frame().size.width == 50; }), holder);

    id observer = class_createInstance(observerClass, 0);
    updates = 0;
    NSNotificationCenter::defaultCenter()->addObserver_selector_name_object(
        observer, sel_registerName("windowDidUpdate:"), NSWindowDidUpdateNotification, window);
    // The empty block gives the run loop something to do, so that at least one turn takes place
    // and the window posts its update.
    CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopDefaultMode, [] {});
    World::RunUntilIdle();
    // A lower bound, since how many turns it takes to become idle is not what is tested.
    EXPECT_GE(updates, 1);
    // Unregistered before the release, because the notification center does not retain its
    // observers.
    NSNotificationCenter::defaultCenter()->removeObserver(observer);
    observer->release();
    flipped->release();
    holder->release();
    window->release();
}

// Counts what reaches it: notifications by name, key-status messages and close questions.
struct WindowMessages
{
    std::vector<std::string> log;
    // The reply of windowShouldClose:. NO keeps performClose from closing the window.
    BOOL shouldClose = YES;
};
WindowMessages g_Messages;

Class LoggingWindowClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSWindow::class_(), "NSWindowTest_LoggingWindow", 0);
        // The two key-status methods replace NSWindow's own and do not call super; they only leave
        // a word in the log.
        class_addMethod(
            made, sel_registerName("becomeKeyWindow"), +[](id, SEL) { g_Messages.log.push_back("become"); },
            "v@:");
        class_addMethod(
            made, sel_registerName("resignKeyWindow"), +[](id, SEL) { g_Messages.log.push_back("resign"); },
            "v@:");
        class_addMethod(
            made, sel_registerName("windowShouldClose:"),
            +[](id, SEL, id)
            {
                g_Messages.log.push_back("should close");
                return g_Messages.shouldClose;
            },
            "c@:@");
        // The window observes itself with this method and logs the full notification name.
        class_addMethod(
            made, sel_registerName("noticed:"),
            +[](id, SEL, id notification)
            { g_Messages.log.push_back(static_cast<NSNotification*>(notification)->name()->UTF8String()); },
            "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

NSWindow* MakeLoggingWindow(const char* title)
{
    // Allocated from the run-time class and then initialized, where MakeWindow sends alloc to
    // NSWindow itself.
    NSWindow* window =
        static_cast<NSWindow*>(class_createInstance(LoggingWindowClass(), 0))
            ->initWithContentRect_styleMask_backing_defer(NSMakeRect(10, 10, 100, 100), 3, 2, NO);
    window->setReleasedWhenClosed(NO);
    window->setTitle(NSString::stringWithUTF8String(title));
    return window;
}

TEST_F(NSWindowTest, MovesResizesKeyStatusAndClosingAreMessagesInsideTheirCall)
{
    g_Messages = WindowMessages{};
    NSWindow* window = MakeLoggingWindow("Logged");
    for (NSString* name :
         {NSWindowDidMoveNotification, NSWindowDidResizeNotification, NSWindowWillCloseNotification})
    {
        NSNotificationCenter::defaultCenter()->addObserver_selector_name_object(
            window, sel_registerName("noticed:"), name, window);
    }
    window->setFrameOrigin(NSPoint{20, 20});
    // The frame becomes 150 by 122. Its height is unchanged, so the origin stays at (20, 20) and a
    // resize is posted without a move.
    window->setContentSize(NSSize{150, 100});
    // Exactly the frame the window already has.
    window->setFrame_display(NSMakeRect(20, 20, 150, 122), YES);
    EXPECT_EQ(g_Messages.log,
              (std::vector<std::string>{"NSWindowDidMoveNotification", "NSWindowDidResizeNotification"}))
        << "a frame that does not change posts nothing";

    g_Messages.log.clear();
    window->makeKeyAndOrderFront(nil);
    NSWindow* other = MakeWindow(NSMakeRect(0, 0, 50, 50), NSTitledWindowMask);
    other->makeKeyAndOrderFront(nil);
    window->makeKeyWindow();
    // The other window lost key status on the line before, so ordering it out changes nothing for
    // the logged one: three entries, not more.
    other->orderOut(nil);
    EXPECT_EQ(g_Messages.log, (std::vector<std::string>{"become", "resign", "become"}));

    g_Messages.log.clear();
    g_Messages.shouldClose = NO;
    // The refusal leaves one "should close" and a visible window. The second call asks again and
    // goes on to close.
    window->performClose(nil);
    EXPECT_TRUE(window->isVisible());
    g_Messages.shouldClose = YES;
    window->performClose(nil);
    EXPECT_FALSE(window->isVisible());
    // The closing notification comes while the window is still key; it resigns after that.
    EXPECT_EQ(g_Messages.log, (std::vector<std::string>{"should close", "should close",
                                                        "NSWindowWillCloseNotification", "resign"}));
    // The window is its own observer, so it has to leave the notification center before it is
    // released.
    NSNotificationCenter::defaultCenter()->removeObserver(window);
    other->release();
    window->release();
}

TEST_F(NSWindowTest, StandardButtonsAreRealButtonsKeptByTheWindow)
{
    NSWindow* window = MakeWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask);
    NSButton* zoom = window->standardWindowButton(NSWindowZoomButton);
    ASSERT_NE(zoom, nil);
    EXPECT_TRUE(zoom->isKindOfClass(NSButton::class_()));
    // Asking twice gives the same button, so a caller may change it and find the change later. The
    // window owns it, and the test releases nothing.
    EXPECT_EQ(window->standardWindowButton(NSWindowZoomButton), zoom);
    EXPECT_NE(window->standardWindowButton(NSWindowCloseButton), zoom);
    // A value that names no button gives nil.
    EXPECT_EQ(window->standardWindowButton(static_cast<NSWindowButton>(7)), nil);
    window->release();
}

TEST_F(NSWindowTest, AModalWindowIsAnsweredWithItselfAndKeepsOtherWindowsEventsOut)
{
    NSWindow* modal = MakeWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask);
    modal->setTitle(NSString::stringWithUTF8String("Settings"));
    NSWindow* other = MakeWindow(NSMakeRect(300, 300, 100, 100), NSTitledWindowMask);
    other->setTitle(NSString::stringWithUTF8String("Behind"));
    other->orderFront(nil);
    // Starts as nil, so the comparison after the loop also shows that the answer ran.
    NSWindow* given = nil;
    World::Expect::ModalWindow("Settings")
        .Do(
            [&](NSWindow* window)
            {
                given = window;
                EXPECT_TRUE(window->isKeyWindow());
                // A click outside the modal window is dropped as two events, down and up, each
                // logged with the title of the window it was meant for.
                World::Input::Click(World::Input::At(other->contentView(), 10, 10));
                window->close();
            });
    EXPECT_EQ(NSApp->runModalForWindow(modal), NSModalResponseAbort);
    EXPECT_EQ(given, modal);
    EXPECT_EQ(World::DroppedEvents(), (std::vector<std::string>{"mouseDown: Behind", "mouseUp: Behind"}));
    other->release();
    modal->release();
}

TEST_F(NSWindowTest, PerformingAWindowsModalLoopDropsItsCode)
{
    NSWindow* window = MakeWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask);
    window->setTitle(NSString::stringWithUTF8String("Later"));
    // The loop is answered with 5, but nobody receives the value: a performed selector has no way
    // to return it.
    World::Expect::ModalWindow("Later").Choose(5);
    // NO for waiting queues the call, even though this is already the main thread. The loop
    // therefore starts inside RunUntilIdle and not here.
    NSApp->performSelectorOnMainThread_withObject_waitUntilDone(sel_registerName("runModalForWindow:"),
                                                                window, NO);
    EXPECT_TRUE(World::Shown().empty()) << "the loop starts at the next turn";
    World::RunUntilIdle();
    ASSERT_EQ(World::Shown().size(), 1u);
    EXPECT_EQ(World::Shown()[0].loop.title, "Later");
    window->release();
}

TEST_F(NSWindowTest, TheKeyViewLoopRunsTopToBottomThenLeftToRight)
{
    NSWindow* window = MakeWindow(NSMakeRect(0, 0, 300, 300), NSTitledWindowMask);
    // Without full keyboard access buttons do not take key focus, and the two select calls below
    // would have nowhere to go.
    World::SetFullKeyboardAccess(true);
    auto add = [&](double x, double y)
    {
        NSButton* button = NSButton::alloc()->initWithFrame(NSMakeRect(x, y, 20, 20));
        window->contentView()->addSubview(button);
        // The content view keeps the button, so the pointer returned is borrowed from the view
        // tree.
        button->release();
        return button;
    };
    NSButton* bottom = add(10, 10);
    NSButton* topRight = add(200, 250);
    NSButton* topLeft = add(10, 250);
    // Lies between the two rows, so it would come after topRight if hidden views were counted.
    NSButton* hidden = add(100, 100);
    hidden->setHidden(YES);
    EXPECT_EQ(topLeft->nextKeyView(), nil) << "no loop before one is asked for";
    window->recalculateKeyViewLoop();
    // The higher y comes first, since the content view is not flipped; within the row at 250 the
    // smaller x leads. The last button closes the ring back to the first.
    EXPECT_EQ(topLeft->nextKeyView(), topRight);
    EXPECT_EQ(topRight->nextKeyView(), bottom);
    EXPECT_EQ(bottom->nextKeyView(), topLeft);
    EXPECT_EQ(topLeft->previousKeyView(), bottom);
    // The window itself is first responder, so the selection starts at the head of the loop. Going
    // back from there wraps round to the bottom button.
    window->selectNextKeyView(nil);
    EXPECT_EQ(window->firstResponder(), topLeft);
    window->selectPreviousKeyView(nil);
    EXPECT_EQ(window->firstResponder(), bottom);
    window->release();
}

} // namespace
