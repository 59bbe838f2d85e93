/*
 * Implements screens, windows and panels on top of records held by the window server. Public calls
 * are message sends that reach the Imp_ methods registered here, so a subclass override also takes
 * effect where one method calls another by its public name. Frame changes funnel into MoveTo,
 * which updates the record, the content view and the child windows before it posts notifications.
 * Ordering and closing meet in orderWindow:relativeTo:, and key status is kept by the shared
 * application. An initialiser has to run first, because until the window has a number Record()
 * answers with throwaway defaults.
 */
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSButton.h"

#include "Platform/AppKit/DisplayPass.h"
#include "Platform/AppKit/Input.h"

#include <algorithm>
#include <cmath>

namespace MvPlatform
{
namespace
{
// These constants call class_() during static initialisation, so the three classes are set up
// without waiting for a first use from C++.
const Class registeredScreen = NSScreen::class_();
const Class registeredWindow = NSWindow::class_();
const Class registeredPanel = NSPanel::class_();

// The utility flag counts only together with the titled one: style 0x11 gives 16, style 1 gives
// 22, and 0x10 alone gives 0 because the titled test comes first.
CGFloat TitleBar(NSUInteger style)
{
    if ((style & NSTitledWindowMask) == 0)
    {
        return 0;
    }
    return (style & NSUtilityWindowMask) != 0 ? UtilityTitleBarHeight : TitleBarHeight;
}
// The first call also registers the reset hook, once per process. The hook re-enters this
// function, so it may run only after the registration has returned and the static is initialised.
bool& FullKeyboardAccessFlag()
{
    static bool on = false;
    static const bool hooked = []
    {
        World::OnReset([] { FullKeyboardAccessFlag() = false; });
        return true;
    }();
    (void)hooked;
    return on;
}

std::string Characters(NSEvent* event)
{
    // A nil event, nil characters and a null UTF-8 pointer all end as an empty string, so callers
    // can compare the result without further checks.
    NSString* characters = event != nil ? event->charactersIgnoringModifiers() : nil;
    const char* text = characters != nil ? characters->UTF8String() : nullptr;
    return text != nullptr ? text : "";
}

// Walks depth first and lists a view before its descendants. The view passed in is not tested
// itself, so the content view never joins its own loop.
void CollectKeyViews(NSView* view, std::vector<NSView*>& views)
{
    NSArray* subviews = view->subviews();
    for (NSUInteger index = 0; index < subviews->count(); ++index)
    {
        NSView* subview = static_cast<NSView*>(subviews->objectAtIndex(index));
        if (subview->isHidden())
        {
            // This skips the recursion too, so descendants of a hidden view stay out even when
            // they are not hidden themselves.
            continue;
        }
        if (subview->canBecomeKeyView())
        {
            views.push_back(subview);
        }
        CollectKeyViews(subview, views);
    }
}
} // namespace

void World::SetFullKeyboardAccess(bool on)
{
    FullKeyboardAccessFlag() = on;
}

bool World::FullKeyboardAccess()
{
    return FullKeyboardAccessFlag();
}

NSString* const NSWindowWillCloseNotification = MV_NSSTR("NSWindowWillCloseNotification");
NSString* const NSWindowDidResizeNotification = MV_NSSTR("NSWindowDidResizeNotification");
NSString* const NSWindowDidMoveNotification = MV_NSSTR("NSWindowDidMoveNotification");

MV_DEFINE_BUILTIN_CLASS(NSScreen, "NSScreen", NSObject::class_())

void NSScreen::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSScreen::Imp_frame>(cls, "frame");
    AddBuiltinMethod<&NSScreen::Imp_backingScaleFactor>(cls, "backingScaleFactor");
}

// Builds new NSScreen objects on every call, so screens from two calls must be compared by frame
// and not by pointer. Widths add up from left to right: screens 1440 and 1920 wide start at x = 0
// and x = 1440.
NSArray* NSScreen::screens()
{
    NSMutableArray* list = NSMutableArray::alloc()->init();
    CGFloat x = 0;
    for (const World::Screen& screen : World::Screens())
    {
        NSScreen* made = static_cast<NSScreen*>(alloc()->init());
        made->m_Frame = NSMakeRect(x, 0, screen.width, screen.height);
        made->m_Scale = screen.backingScale;
        x += screen.width;
        list->addObject(made);
        // The array holds its own reference, so the one from alloc is given up here.
        made->release();
    }
    list->autorelease();
    return list;
}

NSScreen* NSScreen::mainScreen()
{
    NSArray* list = screens();
    // The screen is kept alive by the autoreleased array; a caller that needs it beyond the
    // current pool must retain it. With no screens the answer is nil.
    return list->count() > 0 ? static_cast<NSScreen*>(list->objectAtIndex(0)) : nil;
}

// The origin is the bottom-left corner, so the title bar adds height at the top and the origin
// stays: 400 by 300 of titled content becomes a 400 by 322 frame.
NSRect NSWindow::frameRectForContentRect_styleMask(NSRect content, NSUInteger style)
{
    content.size.height += TitleBar(style);
    return content;
}

NSRect NSWindow::contentRectForFrameRect_styleMask(NSRect frame, NSUInteger style)
{
    // Clamped, so a titled frame 10 points high has content of height 0 and not -12. Converting
    // such a frame to content and back therefore yields 22, not 10.
    frame.size.height = std::max<CGFloat>(0, frame.size.height - TitleBar(style));
    return frame;
}

MV_DEFINE_BUILTIN_CLASS(NSWindow, "NSWindow", NSResponder::class_())

void NSWindow::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSWindow::Imp_init>(cls, "initWithContentRect:styleMask:backing:defer:");
    AddBuiltinMethod<&NSWindow::Imp_initWithWindowRef>(cls, "initWithWindowRef:");
    AddBuiltinMethod<&NSWindow::Imp_windowRef>(cls, "windowRef");
    AddBuiltinMethod<&NSWindow::Imp_frameRectForContentRect>(cls, "frameRectForContentRect:");
    AddBuiltinMethod<&NSWindow::Imp_contentRectForFrameRect>(cls, "contentRectForFrameRect:");
    AddBuiltinMethod<&NSWindow::Imp_frame>(cls, "frame");
    AddBuiltinMethod<&NSWindow::Imp_styleMask>(cls, "styleMask");
    AddBuiltinMethod<&NSWindow::Imp_setFrame_display>(cls, "setFrame:display:");
    AddBuiltinMethod<&NSWindow::Imp_setFrameOrigin>(cls, "setFrameOrigin:");
    AddBuiltinMethod<&NSWindow::Imp_setFrameTopLeftPoint>(cls, "setFrameTopLeftPoint:");
    AddBuiltinMethod<&NSWindow::Imp_setContentSize>(cls, "setContentSize:");
    AddBuiltinMethod<&NSWindow::Imp_center>(cls, "center");
    AddBuiltinMethod<&NSWindow::Imp_convertBaseToScreen>(cls, "convertBaseToScreen:");
    AddBuiltinMethod<&NSWindow::Imp_convertScreenToBase>(cls, "convertScreenToBase:");
    AddBuiltinMethod<&NSWindow::Imp_contentView>(cls, "contentView");
    AddBuiltinMethod<&NSWindow::Imp_setContentView>(cls, "setContentView:");
    AddBuiltinMethod<&NSWindow::Imp_level>(cls, "level");
    AddBuiltinMethod<&NSWindow::Imp_setLevel>(cls, "setLevel:");
    AddBuiltinMethod<&NSWindow::Imp_alphaValue>(cls, "alphaValue");
    AddBuiltinMethod<&NSWindow::Imp_setAlphaValue>(cls, "setAlphaValue:");
    AddBuiltinMethod<&NSWindow::Imp_title>(cls, "title");
    AddBuiltinMethod<&NSWindow::Imp_setTitle>(cls, "setTitle:");
    AddBuiltinMethod<&NSWindow::Imp_setHasShadow>(cls, "setHasShadow:");
    AddBuiltinMethod<&NSWindow::Imp_hasShadow>(cls, "hasShadow");
    AddBuiltinMethod<&NSWindow::Imp_setExcludedFromWindowsMenu>(cls, "setExcludedFromWindowsMenu:");
    AddBuiltinMethod<&NSWindow::Imp_windowNumber>(cls, "windowNumber");
    AddBuiltinMethod<&NSWindow::Imp_setReleasedWhenClosed>(cls, "setReleasedWhenClosed:");
    AddBuiltinMethod<&NSWindow::Imp_isVisible>(cls, "isVisible");
    AddBuiltinMethod<&NSWindow::Imp_orderFront>(cls, "orderFront:");
    AddBuiltinMethod<&NSWindow::Imp_orderOut>(cls, "orderOut:");
    AddBuiltinMethod<&NSWindow::Imp_orderWindow_relativeTo>(cls, "orderWindow:relativeTo:");
    AddBuiltinMethod<&NSWindow::Imp_makeKeyAndOrderFront>(cls, "makeKeyAndOrderFront:");
    AddBuiltinMethod<&NSWindow::Imp_isOpaque>(cls, "isOpaque");
    AddBuiltinMethod<&NSWindow::Imp_setOpaque>(cls, "setOpaque:");
    AddBuiltinMethod<&NSWindow::Imp_backgroundColor>(cls, "backgroundColor");
    AddBuiltinMethod<&NSWindow::Imp_setBackgroundColor>(cls, "setBackgroundColor:");
    AddBuiltinMethod<&NSWindow::Imp_backingScaleFactor>(cls, "backingScaleFactor");
    AddBuiltinMethod<&NSWindow::Imp_displayIfNeeded>(cls, "displayIfNeeded");
    AddBuiltinMethod<&NSWindow::Imp_makeKeyWindow>(cls, "makeKeyWindow");
    AddBuiltinMethod<&NSWindow::Imp_isKeyWindow>(cls, "isKeyWindow");
    AddBuiltinMethod<&NSWindow::Imp_canBecomeKeyWindow>(cls, "canBecomeKeyWindow");
    AddBuiltinMethod<&NSWindow::Imp_makeFirstResponder>(cls, "makeFirstResponder:");
    AddBuiltinMethod<&NSWindow::Imp_firstResponder>(cls, "firstResponder");
    AddBuiltinMethod<&NSWindow::Imp_addChildWindow_ordered>(cls, "addChildWindow:ordered:");
    AddBuiltinMethod<&NSWindow::Imp_removeChildWindow>(cls, "removeChildWindow:");
    AddBuiltinMethod<&NSWindow::Imp_parentWindow>(cls, "parentWindow");
    AddBuiltinMethod<&NSWindow::Imp_childWindows>(cls, "childWindows");
    AddBuiltinMethod<&NSWindow::Imp_close>(cls, "close");
    AddBuiltinMethod<&NSWindow::Imp_performClose>(cls, "performClose:");
    // Both messages need an implementation to land on, since the application sends them to windows
    // that do not override them.
    AddBuiltinMethod<&NSWindow::Imp_nothing>(cls, "becomeKeyWindow");
    AddBuiltinMethod<&NSWindow::Imp_nothing>(cls, "resignKeyWindow");
    AddBuiltinMethod<&NSWindow::Imp_sendEvent>(cls, "sendEvent:");
    AddBuiltinMethod<&NSWindow::Imp_keyDown>(cls, "keyDown:");
    AddBuiltinMethod<&NSWindow::Imp_standardWindowButton>(cls, "standardWindowButton:");
    AddBuiltinMethod<&NSWindow::Imp_setAutorecalculatesKeyViewLoop>(cls, "setAutorecalculatesKeyViewLoop:");
    AddBuiltinMethod<&NSWindow::Imp_autorecalculatesKeyViewLoop>(cls, "autorecalculatesKeyViewLoop");
    AddBuiltinMethod<&NSWindow::Imp_recalculateKeyViewLoop>(cls, "recalculateKeyViewLoop");
    AddBuiltinMethod<&NSWindow::Imp_selectNextKeyView>(cls, "selectNextKeyView:");
    AddBuiltinMethod<&NSWindow::Imp_selectPreviousKeyView>(cls, "selectPreviousKeyView:");
    AddBuiltinMethod<&NSWindow::Imp_nextResponder>(cls, "nextResponder");
    AddBuiltinMethod<&NSWindow::Imp_setDefaultButtonCell>(cls, "setDefaultButtonCell:");
    AddBuiltinMethod<&NSWindow::Imp_defaultButtonCell>(cls, "defaultButtonCell");
}

void NSWindow::Imp_setDefaultButtonCell(NSButtonCell* cell)
{
    // The new cell is retained before the old one is released, so setting the same cell again
    // cannot free it in between.
    if (cell != nil)
    {
        cell->retain();
    }
    if (m_DefaultButtonCell != nil)
    {
        m_DefaultButtonCell->release();
    }
    m_DefaultButtonCell = cell;
}

// The responder chain goes on from the window to the application; Imp_keyDown relies on this to
// pass on keys it does not use.
NSResponder* NSWindow::Imp_nextResponder()
{
    return NSApplication::sharedApplication();
}

MV_DEFINE_BUILTIN_CLASS(NSPanel, "NSPanel", NSWindow::class_())

void NSPanel::AddMethods(Class) {}

NSWindow::~NSWindow()
{
    for (NSButton*& button : m_StandardButtons)
    {
        if (button != nil)
        {
            button->release();
            button = nil;
        }
    }
    if (m_DefaultButtonCell != nil)
    {
        m_DefaultButtonCell->release();
    }
    for (NSWindow* child : m_Children)
    {
        // The back pointer is cleared before the release. A child freed by that release would
        // otherwise erase itself from m_Children while this loop is walking it.
        child->m_Parent = nil;
        child->release();
    }
    if (m_Parent != nil)
    {
        // Relies on m_Parent being set exactly while the parent lists this window; addChildWindow,
        // removeChildWindow and this destructor change both sides together.
        m_Parent->m_Children.erase(std::find(m_Parent->m_Children.begin(), m_Parent->m_Children.end(), this));
    }
    if (m_ContentView != nil)
    {
        // Other holders may keep views of this tree alive, so the views lose their window pointer
        // before the reference is dropped.
        m_ContentView->SetWindowOfTree(nil);
        m_ContentView->release();
    }
    if (m_Title != nil)
    {
        m_Title->release();
    }
    if (m_Background != nil)
    {
        m_Background->release();
    }
    // Number 0 means that no initialiser succeeded, so neither the application nor the server
    // knows this window.
    if (m_Number != 0)
    {
        NSApplication::sharedApplication()->RemoveWindow(this);
        // Only the window that created the record destroys it. A wrapper leaves it in place and
        // merely releases its WindowRef below.
        if (!m_WrapsRecord)
        {
            CGWindowServer::Destroy(static_cast<int>(m_Number));
            if (m_WindowRef != nullptr)
            {
                m_WindowRef->ForgetRecord();
            }
        }
    }
    if (m_WindowRef != nullptr)
    {
        m_WindowRef->release();
    }
}

// Looks the record up by number each time, so the window keeps no pointer that could outlast the
// record.
CGWindowRecord& NSWindow::Record()
{
    if (CGWindowRecord* record = CGWindowServer::Find(static_cast<int>(m_Number)))
    {
        return *record;
    }
    // One object shared by all windows without a record, and reset on each call. Values written to
    // it are gone at the next call, so state set before init does not stick.
    static CGWindowRecord detached;
    detached = CGWindowRecord{};
    return detached;
}

NSWindow* NSWindow::Imp_init(NSRect content, NSUInteger style, NSUInteger /*backing*/, BOOL /*defer*/)
{
    // The number must be set before setContentView, which reads the frame and style from the
    // record to size the view. Without it the size would come from the detached defaults.
    m_Number = CGWindowServer::Create(frameRectForContentRect_styleMask(content, style), content, style);
    m_Title = NSString::alloc()->initWithUTF8String("");
    NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, content.size.width, content.size.height));
    setContentView(view);
    // setContentView has retained the view, so the alloc reference is given up.
    view->release();
    m_WindowRef = OpaqueWindowPtr::MakeForRecord(static_cast<int>(m_Number));
    NSApplication::sharedApplication()->AddWindow(this);
    return this;
}

NSWindow* NSWindow::Imp_initWithWindowRef(WindowRef window)
{
    // A null WindowRef and one whose number has no record take the same failure path.
    CGWindowRecord* record = window != nullptr ? CGWindowServer::Find(window->Number()) : nullptr;
    if (record == nullptr)
    {
        // The WindowRef is not ours to release when nothing was wrapped.
        release();
        return nil;
    }
    // These fields are filled only after the lookup has succeeded. On the failure path m_Number is
    // still 0 and m_WindowRef null, so the destructor touches neither the server nor the
    // WindowRef.
    m_Number = window->Number();
    m_WindowRef = window;
    m_WrapsRecord = true;
    m_Title = NSString::alloc()->initWithUTF8String(record->title.c_str());
    const NSRect content = record->content;
    NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, content.size.width, content.size.height));
    setContentView(view);
    view->release();
    NSApplication::sharedApplication()->AddWindow(this);
    return this;
}

// The offset is taken before the record is overwritten and is then applied to the children. Going
// from (100, 100) to (130, 90) gives dx = 30 and dy = -10, so a child at (200, 150) lands on (230,
// 140).
void NSWindow::MoveTo(NSRect frame)
{
    CGWindowRecord& record = Record();
    const double dx = frame.origin.x - record.frame.origin.x;
    const double dy = frame.origin.y - record.frame.origin.y;
    const bool resized =
        frame.size.width != record.frame.size.width || frame.size.height != record.frame.size.height;
    record.frame = frame;
    record.content = contentRectForFrameRect_styleMask(frame, record.styleMask);
    if (m_ContentView != nil)
    {
        const NSRect content = record.content;
        // Only sizes are compared, because the content view sits at (0, 0) of the window and a
        // pure move leaves it alone.
        if (m_ContentView->frame().size.width != content.size.width ||
            m_ContentView->frame().size.height != content.size.height)
        {
            m_ContentView->setFrameSize(content.size);
        }
    }
    for (NSWindow* child : m_Children)
    {
        NSRect moved = child->frame();
        moved.origin.x += dx;
        moved.origin.y += dy;
        // Recursion carries the offset to grandchildren. Children move before this window posts,
        // so an observer of the parent's move already finds them in place.
        child->MoveTo(moved);
    }
    if (m_Number == 0)
    {
        return;
    }
    // Setting the same frame again posts nothing, although the record and the content view's size
    // have been brought into line above.
    if (dx == 0 && dy == 0 && !resized)
    {
        return;
    }
    // Observers may close the window; it stays alive through both posts. The notifications, which
    // hold the window, go with the local pool, so a move leaves no reference behind.
    retain();
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    if (dx != 0 || dy != 0)
    {
        NSNotificationCenter::defaultCenter()->postNotificationName_object(NSWindowDidMoveNotification, this);
    }
    // One call can post both notifications, the move first: setContentSize keeps the top edge, so
    // a new height also shifts origin.y.
    if (resized)
    {
        NSNotificationCenter::defaultCenter()->postNotificationName_object(NSWindowDidResizeNotification,
                                                                           this);
    }
    pool->drain();
    release();
}

void NSWindow::Imp_performClose(id sender)
{
    static const SEL shouldClose = sel_registerName("windowShouldClose:");
    // The reference spans both the question and the close, either of which may drop the last other
    // holder. A window that does not implement windowShouldClose: counts as agreeing.
    retain();
    if (!respondsToSelector(shouldClose) || objc_msgSend<BOOL>(this, shouldClose, sender) != NO)
    {
        close();
    }
    release();
}

void NSWindow::Imp_sendEvent(NSEvent* event)
{
    World::DispatchEventToWindow(event, this);
}

void NSWindow::Imp_keyDown(NSEvent* event)
{
    const std::string key = Characters(event);
    const bool shift = event != nil && (event->modifierFlags() & NSShiftKeyMask) != 0;
    // A tab with Shift held and the character 0x19 both step backwards; a plain tab steps
    // forwards.
    if (key == "\t" || key == "\x19")
    {
        if (shift || key == "\x19")
        {
            selectPreviousKeyView(nil);
        }
        else
        {
            selectNextKeyView(nil);
        }
        // The key is used up even when the loop is empty and nothing was selected, so a Tab is not
        // passed on to the application.
        return;
    }
    NSResponder* next = nextResponder();
    if (next != nil)
    {
        objc_msgSend<void>(next, MV_SEL("keyDown:"), event);
    }
    else
    {
        // Reached when the chain ends at the window, for instance because a subclass answers nil
        // from nextResponder.
        World::RecordBeep(event);
    }
}

NSButton* NSWindow::Imp_standardWindowButton(NSWindowButton which)
{
    // The value indexes m_StandardButtons directly, so anything outside 0 to 2 must be turned away
    // first.
    if (which < NSWindowCloseButton || which > NSWindowZoomButton)
    {
        return nil;
    }
    // A reference to the slot, so the assignment below caches the button. Its alloc reference
    // belongs to the window until the destructor releases it.
    NSButton*& button = m_StandardButtons[which];
    if (button == nil)
    {
        button = NSButton::alloc()->initWithFrame(NSMakeRect(0, 0, 14, 16));
    }
    return button;
}

// Worked out afresh on each call from the current tree, so moved, hidden or removed views need no
// bookkeeping. The pointers are borrowed.
std::vector<NSView*> NSWindow::KeyViewLoop()
{
    std::vector<NSView*> views;
    if ((!m_AutoKeyViewLoop && !m_KeyViewLoopKnown) || m_ContentView == nil)
    {
        return views;
    }
    CollectKeyViews(m_ContentView, views);
    struct Place
    {
        NSView* view;
        double top;
        double left;
    };
    // Tops are compared exactly: views with tops at 100 and 99.5 count as separate rows, and the
    // higher one comes first even if it lies further right. Views at the same place keep their
    // tree order.
    std::vector<Place> places;
    for (NSView* view : views)
    {
        const NSRect bounds = view->bounds();
        // Two opposite corners are converted and the extremes taken, so the result holds whichever
        // way the view's own y axis runs. Corners at y = 20 and y = 45 give a top of 45.
        const NSPoint a = view->convertPoint_toView(bounds.origin, nil);
        const NSPoint b = view->convertPoint_toView(
            NSPoint{bounds.origin.x + bounds.size.width, bounds.origin.y + bounds.size.height}, nil);
        places.push_back(Place{view, std::max(a.y, b.y), std::min(a.x, b.x)});
    }
    // Window coordinates grow upwards: the top-most view has the largest top.
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& x, const Place& y)
                     { return x.top != y.top ? x.top > y.top : x.left < y.left; });
    views.clear();
    for (const Place& place : places)
    {
        views.push_back(place.view);
    }
    return views;
}

NSView* NSWindow::KeyViewAfter(NSView* view, bool forward)
{
    const std::vector<NSView*> loop = KeyViewLoop();
    if (loop.empty())
    {
        return nil;
    }
    auto at = std::find(loop.begin(), loop.end(), view);
    // Nil, or a view outside the loop, enters it at the first view going forward and at the last
    // going back.
    if (at == loop.end())
    {
        return forward ? loop.front() : loop.back();
    }
    const std::size_t index = static_cast<std::size_t>(at - loop.begin());
    // The size is added before 1 is subtracted because the index is unsigned: in a loop of three,
    // going back from index 0 gives (0 + 3 - 1) % 3 = 2.
    return forward ? loop[(index + 1) % loop.size()] : loop[(index + loop.size() - 1) % loop.size()];
}

void NSWindow::SelectKeyView(bool forward)
{
    // The first responder may be the window itself, which is no view; the search then starts from
    // nil, at an end of the loop.
    NSResponder* current = m_FirstResponder;
    NSView* from =
        current != nil && current->isKindOfClass(NSView::class_()) ? static_cast<NSView*>(current) : nil;
    // In a loop of one view the next view is the current one, and the responder is left alone.
    if (NSView* next = KeyViewAfter(from, forward); next != nil && next != from)
    {
        makeFirstResponder(next);
    }
}

void NSWindow::Imp_selectNextKeyView(id)
{
    SelectKeyView(true);
}

void NSWindow::Imp_selectPreviousKeyView(id)
{
    SelectKeyView(false);
}

void NSWindow::Imp_setFrame_display(NSRect frame, BOOL /*display*/)
{
    MoveTo(frame);
}

void NSWindow::Imp_setFrameOrigin(NSPoint origin)
{
    MoveTo(NSRect{origin, Record().frame.size});
}

void NSWindow::Imp_setFrameTopLeftPoint(NSPoint point)
{
    const NSSize size = Record().frame.size;
    // The point names the top edge, while the frame stores the bottom one: y = 800 with a height
    // of 322 gives an origin at 478.
    MoveTo(NSRect{NSPoint{point.x, point.y - size.height}, size});
}

void NSWindow::Imp_setContentSize(NSSize size)
{
    const NSRect old = Record().frame;
    const NSRect frame = frameRectForContentRect_styleMask(NSRect{NSPoint{0, 0}, size}, Style());
    // A titled frame at y = 100 with height 322 has its top at 422. New content 200 high makes a
    // frame of 222, so the origin moves up to 200.
    const double top = old.origin.y + old.size.height;
    MoveTo(NSRect{NSPoint{old.origin.x, top - frame.size.height}, frame.size});
}

void NSWindow::Imp_center()
{
    NSScreen* screen = NSScreen::mainScreen();
    if (screen == nil)
    {
        return;
    }
    const NSRect area = screen->frame();
    const NSSize size = Record().frame.size;
    // On a 1440 by 900 screen a 401 by 322 frame lands on x = floor(519.5) = 519 and y = 289.
    setFrameOrigin(NSPoint{std::floor(area.origin.x + (area.size.width - size.width) / 2),
                           std::floor(area.origin.y + (area.size.height - size.height) / 2)});
}

void NSWindow::Imp_setContentView(NSView* view)
{
    if (view == m_ContentView)
    {
        return;
    }
    if (view != nil)
    {
        // Retained before it leaves its superview, which may hold the only reference.
        view->retain();
        view->removeFromSuperview();
        const NSRect content = contentRectForFrameRect_styleMask(Record().frame, Style());
        view->setFrame(NSMakeRect(0, 0, content.size.width, content.size.height));
        view->SetWindowOfTree(this);
    }
    if (m_ContentView != nil)
    {
        m_ContentView->SetWindowOfTree(nil);
        m_ContentView->release();
    }
    m_ContentView = view;
    if (view != nil)
    {
        view->setNeedsDisplay(YES);
    }
}

NSString* NSWindow::Imp_title()
{
    // Wrappers share the record with Carbon and with each other: a title set on another side shows.
    const char* held = m_Title != nil ? m_Title->UTF8String() : nullptr;
    // The cached string is replaced only when it differs from the record, so repeated calls return
    // the same object. A replacement releases the old one, which ends an earlier borrowed answer.
    // Without a number there is no shared record to compare with.
    if (m_Number != 0 && (held == nullptr || Record().title != held))
    {
        NSString* shown = NSString::alloc()->initWithUTF8String(Record().title.c_str());
        if (m_Title != nil)
        {
            m_Title->release();
        }
        m_Title = shown;
    }
    return m_Title;
}

void NSWindow::Imp_setTitle(NSString* title)
{
    // The new string is obtained before the old one is released, so passing the window's own title
    // back in works. Nil is stored as an empty title.
    NSString* shown =
        title != nil ? static_cast<NSString*>(title->copy()) : NSString::alloc()->initWithUTF8String("");
    if (m_Title != nil)
    {
        m_Title->release();
    }
    m_Title = shown;
    const char* text = shown->UTF8String();
    Record().title = text != nullptr ? text : "";
}

void NSWindow::Imp_orderFront(id /*sender*/)
{
    orderWindow_relativeTo(NSWindowAbove, 0);
}

void NSWindow::Imp_orderOut(id /*sender*/)
{
    orderWindow_relativeTo(NSWindowOut, 0);
}

void NSWindow::Imp_orderWindow_relativeTo(NSWindowOrderingMode place, NSInteger other)
{
    CGWindowServer::Order(static_cast<int>(m_Number), static_cast<int>(place), static_cast<int>(other));
    // Children come and go with their parent, directly above it.
    for (NSWindow* child : m_Children)
    {
        // Whatever place the parent was given, its children are only ordered above or out. The
        // message recurses, so grandchildren follow.
        child->orderWindow_relativeTo(place == NSWindowOut ? NSWindowOut : NSWindowAbove, 0);
    }
    if (place == NSWindowOut)
    {
        NSApplication::sharedApplication()->OrderedOut(this);
    }
}

void NSWindow::Imp_makeKeyAndOrderFront(id sender)
{
    orderFront(sender);
    makeKeyWindow();
}

void NSWindow::Imp_makeKeyWindow()
{
    // Asked by message, so a subclass override decides. A refusal leaves the present key window as
    // it is.
    if (canBecomeKeyWindow())
    {
        NSApplication::sharedApplication()->SetKeyWindow(this);
    }
}

BOOL NSWindow::Imp_isKeyWindow()
{
    return NSApplication::sharedApplication()->keyWindow() == this ? YES : NO;
}

BOOL NSWindow::Imp_canBecomeKeyWindow()
{
    // Borderless windows become key only when a subclass says so, as on the platform.
    return (Style() & NSTitledWindowMask) != 0 ? YES : NO;
}

BOOL NSWindow::Imp_makeFirstResponder(NSResponder* responder)
{
    if (responder == m_FirstResponder)
    {
        return YES;
    }
    // The old responder is asked first, and its refusal changes nothing. The window itself is not
    // asked when it holds the role.
    if (m_FirstResponder != nil && m_FirstResponder != this && !m_FirstResponder->resignFirstResponder())
    {
        return NO;
    }
    if (responder == nil)
    {
        m_FirstResponder = this;
        return YES;
    }
    if (!responder->acceptsFirstResponder() || !responder->becomeFirstResponder())
    {
        // The old responder has resigned; the window itself takes over.
        m_FirstResponder = this;
        return NO;
    }
    // Set only after both sides agreed, so m_FirstResponder still names the old responder while
    // the calls above run. The pointer is not retained; ForgetFirstResponder replaces it when a
    // view leaves.
    m_FirstResponder = responder;
    return YES;
}

void NSWindow::Imp_addChildWindow_ordered(NSWindow* child, NSWindowOrderingMode /*place*/)
{
    if (child == nil || child == this)
    {
        return;
    }
    if (child->m_Parent == this)
    {
        return;
    }
    // The former parent may hold the only reference, and removeChildWindow releases it, so the new
    // parent's reference is taken first.
    child->retain();
    if (child->m_Parent != nil)
    {
        child->m_Parent->removeChildWindow(child);
    }
    m_Children.push_back(child);
    child->m_Parent = this;
    CGWindowServer::SetParent(static_cast<int>(child->m_Number), static_cast<int>(m_Number));
    // A child of a window that is ordered out stays as it is and is ordered in together with its
    // parent later.
    if (Record().visible)
    {
        child->orderFront(nil);
    }
}

void NSWindow::Imp_removeChildWindow(NSWindow* child)
{
    auto at = std::find(m_Children.begin(), m_Children.end(), child);
    if (at == m_Children.end())
    {
        return;
    }
    m_Children.erase(at);
    child->m_Parent = nil;
    CGWindowServer::SetParent(static_cast<int>(child->m_Number), 0);
    // Last, because this may free the child, which the lines above still use.
    child->release();
}

NSArray* NSWindow::Imp_childWindows()
{
    // The result is a snapshot: children attached or removed later do not change an array already
    // returned.
    std::vector<id> objects(m_Children.begin(), m_Children.end());
    return NSArray::arrayWithObjects_count(objects.data(), objects.size());
}

void NSWindow::Imp_close()
{
    // Kept alive through the notification and the order-out, which may drop the last other holder.
    retain();
    // Observers hear of the close while the window has not yet been ordered out.
    NSNotificationCenter::defaultCenter()->postNotificationName_object(NSWindowWillCloseNotification, this);
    orderOut(nil);
    NSApplication::sharedApplication()->endSheet_returnCode(this, NSModalResponseAbort);
    // The flag is read after the notification, so an observer can still change it. This release
    // gives up the owner's reference; the one after it balances the retain at the top.
    if (m_ReleasedWhenClosed)
    {
        release();
    }
    release();
}

void NSWindow::Imp_setOpaque(BOOL opaque)
{
    if (Record().opaque != (opaque != NO))
    {
        Record().opaque = opaque != NO;
        if (m_ContentView != nil)
        {
            m_ContentView->setNeedsDisplay(YES);
        }
    }
}

NSColor* NSWindow::Imp_backgroundColor()
{
    return m_Background != nil ? m_Background : NSColor::windowBackgroundColor();
}

void NSWindow::Imp_setBackgroundColor(NSColor* color)
{
    if (color != nil)
    {
        color->retain();
    }
    if (m_Background != nil)
    {
        m_Background->release();
    }
    m_Background = color;
    // Read back after the change, so that nil packs the default colour into the record.
    NSColor* shown = Imp_backgroundColor();
    // A pattern has no single set of components, so the record keeps its previous packed value.
    if (shown->patternImage() == nil)
    {
        auto byte = [](double value)
        { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
        const double alpha = std::clamp(shown->alphaComponent(), 0.0, 1.0);
        // Packed as alpha, red, green, blue from the high byte down, with the colours multiplied
        // by alpha. Pure red at alpha 0.5 gives 0x80 for both alpha and red, hence 0x80800000.
        Record().background = byte(alpha) << 24 | byte(shown->redComponent() * alpha) << 16 |
                              byte(shown->greenComponent() * alpha) << 8 |
                              byte(shown->blueComponent() * alpha);
    }
    if (m_ContentView != nil)
    {
        m_ContentView->setNeedsDisplay(YES);
    }
}

void NSWindow::Imp_displayIfNeeded()
{
    DisplayPass::DisplayWindow(this);
}

} // namespace MvPlatform
