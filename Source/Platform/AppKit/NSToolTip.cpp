#include "Platform/AppKit/NSToolTip.h"

#include "Platform/AppKit/ControlText.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSTextField.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace MvPlatform
{
namespace
{

// How long the pointer rests on a rectangle before its tooltip shows.
constexpr double kRestSeconds = 1.0;

// The tooltip's window: a pale box of one line of text, its top this far below the pointer (clear of
// the arrow), at the help level.
constexpr CGFloat kBelowPointer = 20;
constexpr CGFloat kAbovePointer = 4;
constexpr CGFloat kTooltipHeight = 18;
constexpr CGFloat kTooltipPadding = 8;
constexpr CGWindowLevelKey kHelpWindowLevelKey = 16;

struct Entry
{
    NSToolTipTag tag = 0;
    NSView* view = nil;
    NSRect rect{};
    id owner = nil;
    void* userData = nullptr;
};

// The rectangles of one view by tag: tags only grow, so the map's order is the order of registration.
using ViewEntries = std::map<NSToolTipTag, Entry>;

struct ToolTipState
{
    // Every rectangle is found through its view or its tag without a walk over the others: a skin
    // registers one per control, and takes them all away again when it closes.
    std::unordered_map<NSView*, ViewEntries> byView;
    std::unordered_map<NSToolTipTag, NSView*> viewOfTag;
    NSToolTipTag nextTag = 1;
    // The rectangle the pointer rests on, waiting for the timer.
    NSToolTipTag pendingTag = 0;
    NSPoint restPoint{};
    CFRunLoopTimerRef timer = nullptr;
    NSToolTipTag shownTag = 0;
    std::optional<World::ShownTooltip> shown;
    // The window that draws the shown tooltip, a child of its view's window; retained.
    NSWindow* window = nil;
};

void CloseWindow(ToolTipState& state)
{
    NSWindow* window = std::exchange(state.window, nil);
    if (window == nil)
    {
        return;
    }
    if (NSWindow* parent = window->parentWindow(); parent != nil)
    {
        parent->removeChildWindow(window);
    }
    window->close();
    window->release();
}

// Shows the text below the pointer, kept inside the view's window where it fits, so that a picture of
// that window shows it whole: above the pointer when there is no room below, moved left at the right
// edge.
void OpenWindow(ToolTipState& state, NSView* view, NSPoint screen, NSString* text)
{
    NSWindow* parent = view->window();
    if (parent == nil)
    {
        return;
    }
    const NSRect within = parent->contentRectForFrameRect(parent->frame());
    const CGFloat width = std::ceil(ControlTextWidth(text, nil)) + kTooltipPadding;
    NSRect frame = NSMakeRect(screen.x, screen.y - kBelowPointer - kTooltipHeight, width, kTooltipHeight);
    if (frame.origin.y < within.origin.y)
    {
        frame.origin.y = screen.y + kAbovePointer;
    }
    frame.origin.x =
        std::max(within.origin.x, std::min(frame.origin.x, within.origin.x + within.size.width - width));
    NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
        frame, NSBorderlessWindowMask, NSBackingStoreBuffered, NO);
    window->setReleasedWhenClosed(NO);
    window->setLevel(CGWindowLevelForKey(kHelpWindowLevelKey));
    NSTextField* label = NSTextField::alloc()->initWithFrame(NSMakeRect(0, 0, width, kTooltipHeight));
    label->setStringValue(text);
    label->setEditable(NO);
    label->setSelectable(NO);
    label->setBordered(YES);
    label->setBackgroundColor(NSColor::colorWithCalibratedRed_green_blue_alpha(1, 1, 224.0 / 255, 1));
    window->contentView()->addSubview(label);
    label->release();
    parent->addChildWindow_ordered(window, NSWindowAbove);
    window->orderFront(nil);
    state.window = window;
}

void CancelTimer(ToolTipState& state)
{
    if (state.timer != nullptr)
    {
        CFRunLoopTimerInvalidate(state.timer);
        CFRelease(state.timer);
        state.timer = nullptr;
    }
    state.pendingTag = 0;
}

ToolTipState& State()
{
    static ToolTipState state;
    static const bool hooked = []
    {
        World::OnReset(
            []
            {
                CancelTimer(State());
                CloseWindow(State());
                State() = ToolTipState{};
            });
        return true;
    }();
    (void)hooked;
    return state;
}

const Entry* FindTag(NSToolTipTag tag)
{
    ToolTipState& state = State();
    const auto view = state.viewOfTag.find(tag);
    const auto entries = view != state.viewOfTag.end() ? state.byView.find(view->second) : state.byView.end();
    if (entries == state.byView.end())
    {
        return nullptr;
    }
    const auto entry = entries->second.find(tag);
    return entry != entries->second.end() ? &entry->second : nullptr;
}

bool Contains(NSRect rect, NSPoint point)
{
    return point.x >= rect.origin.x && point.y >= rect.origin.y &&
           point.x < rect.origin.x + rect.size.width && point.y < rect.origin.y + rect.size.height;
}

// The front-most registered rectangle under the window point: views in drawing order, later
// registrations of one view over earlier ones.
void HitIn(NSView* view, NSPoint base, const Entry*& hit)
{
    if (view == nil || view->isHidden())
    {
        return;
    }
    const NSPoint local = view->convertPoint_fromView(base, nil);
    if (const auto entries = State().byView.find(view); entries != State().byView.end())
    {
        for (const auto& [tag, entry] : entries->second)
        {
            if (Contains(entry.rect, local))
            {
                hit = &entry;
            }
        }
    }
    NSArray* subviews = view->subviews();
    for (NSUInteger index = 0; index < subviews->count(); ++index)
    {
        HitIn(static_cast<NSView*>(subviews->objectAtIndex(index)), base, hit);
    }
}

void Hide(ToolTipState& state)
{
    state.shown.reset();
    state.shownTag = 0;
    CloseWindow(state);
}

// Stops the rest and hides the tooltip that waited on or showed the tag.
void Release(ToolTipState& state, NSToolTipTag tag)
{
    if (tag == state.pendingTag)
    {
        CancelTimer(state);
    }
    if (tag == state.shownTag)
    {
        Hide(state);
    }
    state.viewOfTag.erase(tag);
}

void ForgetTag(NSView* view, NSToolTipTag tag)
{
    ToolTipState& state = State();
    const auto entries = state.byView.find(view);
    if (entries == state.byView.end() || entries->second.erase(tag) == 0)
    {
        return;
    }
    Release(state, tag);
    if (entries->second.empty())
    {
        state.byView.erase(entries);
    }
}

void ForgetView(NSView* view)
{
    ToolTipState& state = State();
    const auto entries = state.byView.find(view);
    if (entries == state.byView.end())
    {
        return;
    }
    for (const auto& [tag, entry] : entries->second)
    {
        Release(state, tag);
    }
    state.byView.erase(entries);
}

void RestEnded(CFRunLoopTimerRef, void*)
{
    ToolTipState& state = State();
    const NSToolTipTag tag = state.pendingTag;
    const NSPoint screen = state.restPoint;
    CancelTimer(state);
    const Entry* entry = FindTag(tag);
    if (entry == nullptr || entry->view->window() == nil || entry->view->isHiddenOrHasHiddenAncestor())
    {
        return;
    }
    const Entry asked = *entry;
    const NSPoint local =
        asked.view->convertPoint_fromView(asked.view->window()->convertScreenToBase(screen), nil);
    NSString* text = objc_msgSend<NSString*>(asked.owner, MV_SEL("view:stringForToolTip:point:userData:"),
                                             asked.view, asked.tag, local, asked.userData);
    // The owner may have removed the rectangle while it answered.
    if (FindTag(tag) == nullptr || text == nil || text->length() == 0)
    {
        return;
    }
    state.shown = World::ShownTooltip{text->UTF8String(), asked.rect, asked.view};
    state.shownTag = tag;
    OpenWindow(state, asked.view, screen, text);
}

void Arm(ToolTipState& state, NSToolTipTag tag, NSPoint screen)
{
    CancelTimer(state);
    state.pendingTag = tag;
    state.restPoint = screen;
    state.timer =
        CFRunLoopTimerCreate(nullptr, World::NowSeconds() + kRestSeconds, 0, 0, 0, &RestEnded, nullptr);
    CFRunLoopAddTimer(CFRunLoopGetMain(), state.timer, kCFRunLoopCommonModes);
}

NSToolTipTag AddToolTipRect(id self, SEL, NSRect rect, id owner, void* userData)
{
    ToolTipState& state = State();
    const NSToolTipTag tag = state.nextTag++;
    auto* view = static_cast<NSView*>(self);
    state.byView[view].emplace(tag, Entry{tag, view, rect, owner, userData});
    state.viewOfTag.emplace(tag, view);
    return tag;
}

void RemoveToolTip(id self, SEL, NSToolTipTag tag)
{
    ForgetTag(static_cast<NSView*>(self), tag);
}

void RemoveAllToolTips(id self, SEL)
{
    ForgetView(static_cast<NSView*>(self));
}

const bool registered = []
{
    const Class view = NSView::class_();
    class_addMethod(view, sel_registerName("addToolTipRect:owner:userData:"), &AddToolTipRect, "");
    class_addMethod(view, sel_registerName("removeToolTip:"), &RemoveToolTip, "");
    class_addMethod(view, sel_registerName("removeAllToolTips"), &RemoveAllToolTips, "");
    return true;
}();

} // namespace

namespace detail
{

void DropToolTipsOf(NSView* view)
{
    ForgetView(view);
}

void ToolTipPointerMoved(NSPoint screen)
{
    ToolTipState& state = State();
    NSWindow* window = NSApp != nil ? NSApp->keyWindow() : nil;
    const Entry* hit = nullptr;
    if (window != nil && window->isVisible() && Contains(window->frame(), screen))
    {
        HitIn(window->contentView(), window->convertScreenToBase(screen), hit);
    }
    if (state.shown && hit != nullptr && hit->tag == state.shownTag)
    {
        return;
    }
    Hide(state);
    if (hit == nullptr)
    {
        CancelTimer(state);
        return;
    }
    Arm(state, hit->tag, screen);
}

void ToolTipInterrupted()
{
    ToolTipState& state = State();
    CancelTimer(state);
    Hide(state);
}

} // namespace detail

namespace World
{

std::optional<ShownTooltip> CurrentTooltip()
{
    // A tooltip goes with its view's place in the key window.
    ToolTipState& state = State();
    const Entry* entry = state.shown ? FindTag(state.shownTag) : nullptr;
    if (entry == nullptr || entry->view->window() == nil || !entry->view->window()->isKeyWindow() ||
        entry->view->isHiddenOrHasHiddenAncestor())
    {
        Hide(state);
    }
    return state.shown;
}

std::vector<NSRect> ToolTipRects(NSView* view)
{
    std::vector<NSRect> rects;
    if (const auto entries = State().byView.find(view); entries != State().byView.end())
    {
        for (const auto& [tag, entry] : entries->second)
        {
            rects.push_back(entry.rect);
        }
    }
    return rects;
}

} // namespace World

} // namespace MvPlatform
