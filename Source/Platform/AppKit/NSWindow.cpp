#include "Platform/AppKit/NSApplication.h"

#include <algorithm>
#include <cmath>

namespace MvPlatform
{
namespace
{
const Class registeredScreen = NSScreen::class_();
const Class registeredWindow = NSWindow::class_();
const Class registeredPanel = NSPanel::class_();

NSInteger& NextWindowNumber()
{
    static NSInteger next = 1;
    static const bool hooked = [] {
        World::OnReset([] { NextWindowNumber() = 1; });
        return true;
    }();
    (void)hooked;
    return next;
}

CGFloat TitleBar(NSUInteger style)
{
    if ((style & NSTitledWindowMask) == 0)
    {
        return 0;
    }
    return (style & NSUtilityWindowMask) != 0 ? UtilityTitleBarHeight : TitleBarHeight;
}
} // namespace

NSString* const NSWindowWillCloseNotification = MV_NSSTR("NSWindowWillCloseNotification");

CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key)
{
    // Our own table, in key order; the screen saver (13) is above every other level.
    static const CGWindowLevel levels[] = {-2147483648, -2147483628, -20, -20, 0, 3, 3, 8, 20, 21,
                                           24, 25, 101, 2147483631, 100, 102, 200, 500, 1500, 2147483620,
                                           -2147483629, 2147483621};
    if (key < 0 || key >= static_cast<CGWindowLevelKey>(sizeof(levels) / sizeof(levels[0])))
    {
        return 0;
    }
    return levels[key];
}

MV_DEFINE_BUILTIN_CLASS(NSScreen, "NSScreen", NSObject::class_())

void NSScreen::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSScreen::Imp_frame>(cls, "frame");
    AddBuiltinMethod<&NSScreen::Imp_backingScaleFactor>(cls, "backingScaleFactor");
}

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
        made->release();
    }
    list->autorelease();
    return list;
}

NSScreen* NSScreen::mainScreen()
{
    NSArray* list = screens();
    return list->count() > 0 ? static_cast<NSScreen*>(list->objectAtIndex(0)) : nil;
}

NSRect NSWindow::frameRectForContentRect_styleMask(NSRect content, NSUInteger style)
{
    content.size.height += TitleBar(style);
    return content;
}

NSRect NSWindow::contentRectForFrameRect_styleMask(NSRect frame, NSUInteger style)
{
    frame.size.height = std::max<CGFloat>(0, frame.size.height - TitleBar(style));
    return frame;
}

MV_DEFINE_BUILTIN_CLASS(NSWindow, "NSWindow", NSResponder::class_())

void NSWindow::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSWindow::Imp_init>(cls, "initWithContentRect:styleMask:backing:defer:");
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
    AddBuiltinMethod<&NSWindow::Imp_makeKeyAndOrderFront>(cls, "makeKeyAndOrderFront:");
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
    AddBuiltinMethod<&NSWindow::Imp_nextResponder>(cls, "nextResponder");
}

NSResponder* NSWindow::Imp_nextResponder()
{
    return NSApplication::sharedApplication();
}

MV_DEFINE_BUILTIN_CLASS(NSPanel, "NSPanel", NSWindow::class_())

void NSPanel::AddMethods(Class) {}

NSWindow::~NSWindow()
{
    for (NSWindow* child : m_Children)
    {
        child->m_Parent = nil;
        child->release();
    }
    if (m_Parent != nil)
    {
        m_Parent->m_Children.erase(std::find(m_Parent->m_Children.begin(), m_Parent->m_Children.end(), this));
    }
    if (m_ContentView != nil)
    {
        m_ContentView->SetWindowOfTree(nil);
        m_ContentView->release();
    }
    if (m_Title != nil)
    {
        m_Title->release();
    }
    if (m_Number != 0)
    {
        NSApplication::sharedApplication()->RemoveWindow(this);
    }
}

NSWindow* NSWindow::Imp_init(NSRect content, NSUInteger style, NSUInteger /*backing*/, BOOL /*defer*/)
{
    m_Style = style;
    m_Frame = frameRectForContentRect_styleMask(content, style);
    m_Number = NextWindowNumber()++;
    m_Title = NSString::alloc()->initWithUTF8String("");
    NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, content.size.width, content.size.height));
    setContentView(view);
    view->release();
    NSApplication::sharedApplication()->AddWindow(this);
    return this;
}

void NSWindow::MoveTo(NSRect frame)
{
    const double dx = frame.origin.x - m_Frame.origin.x;
    const double dy = frame.origin.y - m_Frame.origin.y;
    m_Frame = frame;
    if (m_ContentView != nil)
    {
        const NSRect content = contentRectForFrameRect_styleMask(frame, m_Style);
        if (m_ContentView->frame().size.width != content.size.width ||
            m_ContentView->frame().size.height != content.size.height)
        {
            m_ContentView->setFrameSize(content.size);
        }
    }
    for (NSWindow* child : m_Children)
    {
        NSRect moved = child->m_Frame;
        moved.origin.x += dx;
        moved.origin.y += dy;
        child->MoveTo(moved);
    }
}

void NSWindow::Imp_setFrame_display(NSRect frame, BOOL /*display*/)
{
    MoveTo(frame);
}

void NSWindow::Imp_setFrameOrigin(NSPoint origin)
{
    MoveTo(NSRect{origin, m_Frame.size});
}

void NSWindow::Imp_setFrameTopLeftPoint(NSPoint point)
{
    MoveTo(NSRect{NSPoint{point.x, point.y - m_Frame.size.height}, m_Frame.size});
}

void NSWindow::Imp_setContentSize(NSSize size)
{
    const NSRect frame = frameRectForContentRect_styleMask(NSRect{NSPoint{0, 0}, size}, m_Style);
    const double top = m_Frame.origin.y + m_Frame.size.height;
    MoveTo(NSRect{NSPoint{m_Frame.origin.x, top - frame.size.height}, frame.size});
}

void NSWindow::Imp_center()
{
    NSScreen* screen = NSScreen::mainScreen();
    if (screen == nil)
    {
        return;
    }
    const NSRect area = screen->frame();
    setFrameOrigin(NSPoint{std::floor(area.origin.x + (area.size.width - m_Frame.size.width) / 2),
                           std::floor(area.origin.y + (area.size.height - m_Frame.size.height) / 2)});
}

void NSWindow::Imp_setContentView(NSView* view)
{
    if (view == m_ContentView)
    {
        return;
    }
    if (view != nil)
    {
        view->retain();
        view->removeFromSuperview();
        const NSRect content = contentRectForFrameRect_styleMask(m_Frame, m_Style);
        view->setFrame(NSMakeRect(0, 0, content.size.width, content.size.height));
        view->SetWindowOfTree(this);
    }
    if (m_ContentView != nil)
    {
        m_ContentView->SetWindowOfTree(nil);
        m_ContentView->release();
    }
    m_ContentView = view;
}

void NSWindow::Imp_setTitle(NSString* title)
{
    NSString* shown =
        title != nil ? static_cast<NSString*>(title->copy()) : NSString::alloc()->initWithUTF8String("");
    if (m_Title != nil)
    {
        m_Title->release();
    }
    m_Title = shown;
}

void NSWindow::Imp_orderFront(id /*sender*/)
{
    static NSUInteger lastStamp = 0;
    m_OrderStamp = ++lastStamp;
    m_Visible = YES;
    NSApplication::sharedApplication()->OrderedIn(this);
    for (NSWindow* child : m_Children)
    {
        child->orderFront(nil);
    }
}

void NSWindow::Imp_orderOut(id /*sender*/)
{
    m_Visible = NO;
    for (NSWindow* child : m_Children)
    {
        child->orderOut(nil);
    }
    NSApplication::sharedApplication()->OrderedOut(this);
}

void NSWindow::Imp_makeKeyAndOrderFront(id sender)
{
    orderFront(sender);
    makeKeyWindow();
}

void NSWindow::Imp_makeKeyWindow()
{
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
    return (m_Style & NSTitledWindowMask) != 0 ? YES : NO;
}

BOOL NSWindow::Imp_makeFirstResponder(NSResponder* responder)
{
    if (responder == m_FirstResponder)
    {
        return YES;
    }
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
    child->retain();
    if (child->m_Parent != nil)
    {
        child->m_Parent->removeChildWindow(child);
    }
    m_Children.push_back(child);
    child->m_Parent = this;
    if (m_Visible)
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
    child->release();
}

NSArray* NSWindow::Imp_childWindows()
{
    std::vector<id> objects(m_Children.begin(), m_Children.end());
    return NSArray::arrayWithObjects_count(objects.data(), objects.size());
}

void NSWindow::Imp_close()
{
    // Kept alive through the notification and the order-out, which may drop the last other holder.
    retain();
    NSNotificationCenter::defaultCenter()->postNotificationName_object(NSWindowWillCloseNotification, this);
    orderOut(nil);
    NSApplication::sharedApplication()->endSheet_returnCode(this, NSModalResponseAbort);
    if (m_ReleasedWhenClosed)
    {
        release();
    }
    release();
}

} // namespace MvPlatform
