#pragma once

// Stand-in of AppKit's tracking areas: a rectangle of a view, options and an owner that World::Input
// sends mouseEntered:, mouseMoved:, mouseExited: and cursorUpdate: as the pointer moves. The area
// does not retain its owner; the view retains its areas. Main thread.

#include "Platform/AppKit/NSEvent.h"

namespace MvPlatform
{

typedef NSUInteger NSTrackingAreaOptions;
constexpr NSTrackingAreaOptions NSTrackingMouseEnteredAndExited = 0x01;
constexpr NSTrackingAreaOptions NSTrackingMouseMoved = 0x02;
constexpr NSTrackingAreaOptions NSTrackingCursorUpdate = 0x04;
constexpr NSTrackingAreaOptions NSTrackingActiveWhenFirstResponder = 0x10;
constexpr NSTrackingAreaOptions NSTrackingActiveInKeyWindow = 0x20;
constexpr NSTrackingAreaOptions NSTrackingActiveInActiveApp = 0x40;
constexpr NSTrackingAreaOptions NSTrackingActiveAlways = 0x80;
constexpr NSTrackingAreaOptions NSTrackingAssumeInside = 0x100;
constexpr NSTrackingAreaOptions NSTrackingInVisibleRect = 0x200;
constexpr NSTrackingAreaOptions NSTrackingEnabledDuringMouseDrag = 0x400;

constexpr NSEventType NSMouseEntered = 8;
constexpr NSEventType NSMouseExited = 9;
constexpr NSEventType NSCursorUpdate = 17;

class MV_PLATFORM_API NSTrackingArea : public NSObject
{
    MV_BUILTIN_CLASS(NSTrackingArea)

public:
    // The rectangle is in the view's coordinates; NSTrackingInVisibleRect uses the view's bounds.
    NSTrackingArea* initWithRect_options_owner_userInfo(NSRect rect, NSTrackingAreaOptions options, id owner,
                                                        NSDictionary* userInfo)
    {
        return objc_msgSend<NSTrackingArea*>(this, MV_SEL("initWithRect:options:owner:userInfo:"), rect, options,
                                             owner, userInfo);
    }
    NSRect rect() { return objc_msgSend<NSRect>(this, MV_SEL("rect")); }
    NSTrackingAreaOptions options() { return objc_msgSend<NSTrackingAreaOptions>(this, MV_SEL("options")); }
    id owner() { return objc_msgSend<id>(this, MV_SEL("owner")); }

    // Whether World::Input last saw the pointer inside; kept by World::Input.
    bool IsInside() const { return m_Inside; }
    void SetInside(bool inside) { m_Inside = inside; }

private:
    NSTrackingArea() = default;

    NSTrackingArea* Imp_init(NSRect rect, NSTrackingAreaOptions options, id owner, NSDictionary*);
    NSRect Imp_rect() { return m_Rect; }
    NSTrackingAreaOptions Imp_options() { return m_Options; }
    id Imp_owner() { return m_Owner; }

    NSRect m_Rect{};
    NSTrackingAreaOptions m_Options = 0;
    id m_Owner = nil;
    bool m_Inside = false;
};

} // namespace MvPlatform
