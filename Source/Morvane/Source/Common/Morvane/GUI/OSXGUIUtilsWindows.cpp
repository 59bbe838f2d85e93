/*
 * Carries out the framework's window operations on NSWindow objects. An object is first cast;
 * anything that is not a window makes setters do nothing and queries return a neutral value.
 * Positions and sizes refer to the whole frame, title bar included, and the content variants
 * convert between content and frame before using the same paths. Resizing has to move the Cocoa
 * origin as well, because that origin is the bottom-left corner while callers expect the top-left
 * one to stay. The framework's owner pointer and the null-window mark live in instance variables
 * of the window.
 */
#include "Morvane/GUI/OSXGUIUtilsWindows.h"

#include "Morvane/GUI/CWindowAdapter.h"

#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/AppKit/AppKit.h"

#include <algorithm>
#include <cstring>

using namespace MvPlatform;

namespace Morvane::GUI::OSXGUIUtils
{
namespace
{
const char* const kOwnerVariable = "m_GUIWindowBaseMember";
const char* const kNullWindowVariable = "m_MorvaneGuiIsNullWindow";

double FirstScreenFlipHeight()
{
    return std::max(0.0, GetMainScreenFrame().size.height - 1);
}

Core::C2DSize Rounded(NSSize size)
{
    return Core::C2DSize(RoundSize(size.width), RoundSize(size.height));
}
} // namespace

void ShowWindow(id object, bool show)
{
    if (NSWindow* window = AsNSWindow(object); window != nil)
    {
        // orderFront shows the window without making it key; orderOut takes it off the screen
        // without closing it.
        show ? window->orderFront(nil) : window->orderOut(nil);
    }
}

void CloseWindow(id object)
{
    NSWindow* window = AsNSWindow(object);
    if (window == nil)
    {
        return;
    }
    NSAutoreleasePool* pool = nil;
    CreateAutoreleasePool(pool);
    // Detached before closing, because close may release the window; for the same reason nothing
    // touches it after that call.
    if (NSWindow* parent = window->parentWindow(); parent != nil)
    {
        parent->removeChildWindow(window);
    }
    window->close();
    ReleaseAutoreleasePool(pool);
}

void BringWindowToFront(id object)
{
    if (NSWindow* window = AsNSWindow(object); window != nil)
    {
        window->makeKeyAndOrderFront(nil);
    }
}

void ShowWindowOnTop(id object)
{
    if (NSWindow* window = AsNSWindow(object); window != nil)
    {
        // The level outlasts this call, so the window stays above ordinary ones until another
        // level is set.
        window->setLevel(CGWindowLevelForKey(kOnTopWindowLevelKey));
        window->makeKeyAndOrderFront(nil);
    }
}

void MakeKeyWindow(id object)
{
    if (NSWindow* window = AsNSWindow(object); window != nil)
    {
        window->makeKeyWindow();
    }
}

bool IsKeyWindow(id object)
{
    NSWindow* window = AsNSWindow(object);
    return window != nil && window->isKeyWindow();
}

NSWindow* GetKeyWindow()
{
    return NSApplication::sharedApplication()->keyWindow();
}

void SetWindowAlpha(id object, float alpha)
{
    if (NSWindow* window = AsNSWindow(object); window != nil)
    {
        window->setAlphaValue(alpha);
    }
}

bool IsWindowVisible(id object)
{
    NSWindow* window = AsNSWindow(object);
    return window != nil && window->isVisible();
}

bool IsWindowOpaque(id object)
{
    NSWindow* window = AsNSWindow(object);
    // Judges by the alpha value alone, compared exactly: 1.0 set through SetWindowAlpha is opaque,
    // 0.99 is not.
    return window != nil && window->alphaValue() == 1.0;
}

void SetWindowTitle(id object, const char* title)
{
    NSWindow* window = AsNSWindow(object);
    if (window == nil)
    {
        return;
    }
    NSString* text = NSString::alloc()->initWithUTF8String(title != nullptr ? title : "");
    window->setTitle(text);
    // Gives up the reference from alloc; the window holds the title by itself.
    if (text != nil)
    {
        text->release();
    }
}

char* GetWindowTitle(id object)
{
    NSWindow* window = AsNSWindow(object);
    if (window == nil)
    {
        return nullptr;
    }
    const char* title = window->title() != nil ? window->title()->UTF8String() : "";
    // A copy, because the buffer behind UTF8String lives no longer than its string. The extra byte
    // is the terminator, and the caller frees the result with delete[]. Null means no window,
    // while an untitled window gives an empty string.
    char* copy = new char[std::strlen(title) + 1];
    std::strcpy(copy, title);
    return copy;
}

Core::C2DSize GetWindowSize(id object)
{
    NSWindow* window = AsNSWindow(object);
    return window != nil ? Rounded(window->frame().size) : Core::C2DSize();
}

Core::C2DSize GetWindowContentSize(id object)
{
    NSWindow* window = AsNSWindow(object);
    return window != nil ? Rounded(window->contentRectForFrameRect(window->frame()).size) : Core::C2DSize();
}

Core::C2DRectangle GetWindowContentRect(id object)
{
    NSWindow* window = AsNSWindow(object);
    if (window == nil)
    {
        return Core::C2DRectangle();
    }
    // The origin stays in Cocoa screen coordinates, measured from the bottom; only truncation is
    // applied to it.
    const NSRect content = window->contentRectForFrameRect(window->frame());
    return Core::C2DRectangle(Core::C2DPoint(TruncateCoordinate(content.origin.x), TruncateCoordinate(content.origin.y)),
                              Rounded(content.size));
}

Core::C2DPoint GetWindowScreenPosition(id object)
{
    NSWindow* window = AsNSWindow(object);
    if (window == nil)
    {
        return Core::C2DPoint();
    }
    // Point (0, 0) is the frame's top-left pixel. On a screen 900 high, a frame at y 200 with
    // height 222 has its top row at 200 + 221 = 421, which gives 899 - 421 = 478.
    return WindowToScreen(Core::C2DPoint(0, 0), window);
}

Core::C2DPoint GetWindowPositionInOwner(id object)
{
    NSWindow* window = AsNSWindow(object);
    NSWindow* owner = GetOwningWindow(window);
    if (window == nil || owner == nil)
    {
        return Core::C2DPoint();
    }
    // Measured between the top edges: the bottom-left origins differ by the difference of the
    // heights too, which is no distance in top-left coordinates.
    const NSRect frame = window->frame();
    const NSRect ownerFrame = owner->frame();
    const double top = frame.origin.y + frame.size.height;
    const double ownerTop = ownerFrame.origin.y + ownerFrame.size.height;
    // With an owner at y 300 and height 400 its top is 700; a window at y 450 and height 200 has
    // its top at 650, so it lies 50 below. The bare origins would give -150.
    return Core::C2DPoint(TruncateCoordinate(frame.origin.x - ownerFrame.origin.x), TruncateCoordinate(ownerTop - top));
}

// On a screen 900 high, y 478 puts the top edge at 899 - 478 + 1 = 422, the top of a frame at y
// 200 with height 222.
void SetWindowTopLeft(id object, const Core::C2DPoint& point)
{
    if (NSWindow* window = AsNSWindow(object); window != nil)
    {
        // The flip gives the screen row of the window's top pixel row; the frame's top edge lies one
        // point above that row, so that GetWindowScreenPosition reads back the point set here.
        window->setFrameTopLeftPoint(
            NSPoint{static_cast<double>(point.GetX()), FirstScreenFlipHeight() - point.GetY() + 1});
    }
}

void MoveWindowBy(id object, int dx, int dy)
{
    if (NSWindow* window = AsNSWindow(object); window != nil)
    {
        // Cocoa's screen y grows upward, so a positive dy, meaning down, is subtracted.
        const NSPoint origin = window->frame().origin;
        window->setFrameOrigin(NSPoint{origin.x + dx, origin.y - dy});
    }
}

void SetWindowSize(id object, const Core::C2DSize& size)
{
    NSWindow* window = AsNSWindow(object);
    if (window == nil)
    {
        return;
    }
    const NSRect frame = window->frame();
    // The change in height, taken off the origin so that the top edge stays: growing from 222 to
    // 322 gives 221 - 321 = -100, and an origin of 200 becomes 100, with the top at 422 both
    // times.
    const double keepTop = std::max(0.0, frame.size.height - 1) - std::max(0, size.GetHeight() - 1);
    window->setFrame_display(NSMakeRect(frame.origin.x, frame.origin.y + keepTop, size.GetWidth(), size.GetHeight()), YES);
}

void SetWindowContentSize(id object, const Core::C2DSize& size)
{
    NSWindow* window = AsNSWindow(object);
    if (window == nil)
    {
        return;
    }
    // Only the size of this frame is used, so the zero origin has no effect. With a title bar 22
    // high, content of 300 by 200 asks for a frame of 300 by 222.
    const NSRect frame = window->frameRectForContentRect(NSMakeRect(0, 0, size.GetWidth(), size.GetHeight()));
    SetWindowSize(window, Rounded(frame.size));
}

NSWindow* GetOwningWindow(id object)
{
    static const SEL owning = sel_registerName("CWindowBase_GetOwningWindow");
    NSWindow* window = AsNSWindow(object);
    if (window == nil)
    {
        return nil;
    }
    // A window that answers this selector decides alone: when it returns nil, the Cocoa parent is
    // not consulted.
    if (window->respondsToSelector(owning))
    {
        return AsNSWindow(objc_msgSend<id>(window, owning));
    }
    return window->parentWindow();
}

void SetParentWindow(id object, id parentObject)
{
    NSWindow* window = AsNSWindow(object);
    if (window == nil)
    {
        return;
    }
    NSWindow* parent = AsNSWindow(parentObject);
    // The old parent is left first, even when the new one is nil, so passing nil simply detaches
    // the window.
    if (NSWindow* old = window->parentWindow(); old != nil)
    {
        old->removeChildWindow(window);
    }
    if (parent == nil)
    {
        return;
    }
    parent->addChildWindow_ordered(window, NSWindowAbove);
    // The level is only raised, so that the child does not sink beneath its parent; a child
    // already higher keeps its level. Detaching does not bring the earlier level back.
    if (window->level() < parent->level())
    {
        window->setLevel(parent->level());
    }
}

void SetWindowOwner(id object, void* owner)
{
    SetPointerVariable(AsNSWindow(object), kOwnerVariable, owner);
}

void* GetWindowFromNSWindow(id object)
{
    NSWindow* window = AsNSWindow(object);
    if (void* owner = GetPointerVariable(window, kOwnerVariable); owner != nullptr)
    {
        return owner;
    }
    // An adopted window reaches its adapter only through the adapters' map.
    CWindowAdapter* adapter = window != nil ? CWindowAdapter::Find(window) : nullptr;
    // Converted to CWindowRoot* before the type is lost in void*, so callers must cast back to
    // exactly that type.
    return adapter != nullptr ? static_cast<CWindowRoot*>(adapter) : nullptr;
}

bool IsNullWindow(id object)
{
    return GetPointerVariable(AsNSWindow(object), kNullWindowVariable) != nullptr;
}

// A window whose class lacks the variable cannot be marked, and IsNullWindow goes on answering
// false for it.
void SetNullWindow(id object, bool isNull)
{
    NSWindow* window = AsNSWindow(object);
    // Any non-null value marks the window; its own address is at hand.
    SetPointerVariable(window, kNullWindowVariable, isNull ? static_cast<void*>(window) : nullptr);
}

void CallWithWindow(id object, const std::function<void(NSWindow*)>& callback)
{
    // Calling an empty std::function would throw, so it is tested along with the window. The
    // callback runs before this function returns.
    if (NSWindow* window = AsNSWindow(object); window != nil && callback)
    {
        callback(window);
    }
}

} // namespace Morvane::GUI::OSXGUIUtils
