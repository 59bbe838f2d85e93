#pragma once

// Stand-in of AppKit's scroll views: an NSScrollView holds a clip view (its content view), which
// holds the document view, and a vertical and a horizontal NSScroller. Scrolling moves the document
// view inside the clip view; the scroll origin is the document point at the clip view's origin
// (its top-left corner when the clip view is flipped, else its bottom-left). A scroller is 15
// points thick and shows when the scroll view has it and, with autohiding on, only when the
// document does not fit that way. The wheel scrolls by delta times the line scroll (positive dy
// towards the document's top, positive dx towards its left), clamped to the document. The layout
// (tile) is redone when the scroll view's parts or frame change and at each display pass, so a
// document that changed size is laid out before the window draws. Main thread.

#include "Platform/AppKit/NSButton.h"
#include "Platform/AppKit/NSView.h"

#include <set>

namespace MvPlatform
{

class NSEvent;

class MV_PLATFORM_API NSClipView : public NSView
{
    MV_BUILTIN_CLASS(NSClipView)

public:
    NSClipView* initWithFrame(NSRect frame)
    {
        return static_cast<NSClipView*>(objc_msgSend<NSView*>(this, MV_SEL("initWithFrame:"), frame));
    }
    // Borrowed; a subview of the clip view.
    NSView* documentView() { return objc_msgSend<NSView*>(this, MV_SEL("documentView")); }
    // Makes the view the only document subview (retained); nil removes it.
    void setDocumentView(NSView* view) { objc_msgSend<void>(this, MV_SEL("setDocumentView:"), view); }
    // Clamped to the document.
    void scrollToPoint(NSPoint origin) { objc_msgSend<void>(this, MV_SEL("scrollToPoint:"), origin); }

    NSPoint ScrollOrigin() const { return m_Origin; }

protected:
    NSClipView() = default;
    ~NSClipView() override;

private:
    friend class NSScrollView;

    NSView* Imp_documentView() { return m_Document; }
    void Imp_setDocumentView(NSView* view);
    void Imp_scrollToPoint(NSPoint origin);
    // Places the document view for the clamped origin.
    void Place();

    NSView* m_Document = nil;
    NSPoint m_Origin{};
};

class MV_PLATFORM_API NSScroller : public NSControl
{
    MV_BUILTIN_CLASS(NSScroller)

public:
    static CGFloat scrollerWidth() { return 15; }

protected:
    NSScroller() = default;

private:
    void Imp_drawRect(NSRect dirty);
};

class MV_PLATFORM_API NSScrollView : public NSView
{
    MV_BUILTIN_CLASS(NSScrollView)

public:
    // A clip view filling the frame, two hidden scrollers, no document, line scroll 10 points.
    NSScrollView* initWithFrame(NSRect frame)
    {
        return static_cast<NSScrollView*>(objc_msgSend<NSView*>(this, MV_SEL("initWithFrame:"), frame));
    }
    NSView* documentView() { return objc_msgSend<NSView*>(this, MV_SEL("documentView")); }
    void setDocumentView(NSView* view) { objc_msgSend<void>(this, MV_SEL("setDocumentView:"), view); }
    NSClipView* contentView() { return objc_msgSend<NSClipView*>(this, MV_SEL("contentView")); }
    // Takes the clip view in the old one's place; the document view stays with the old one.
    void setContentView(NSClipView* view) { objc_msgSend<void>(this, MV_SEL("setContentView:"), view); }
    void setHasVerticalScroller(BOOL has)
    {
        objc_msgSend<void>(this, MV_SEL("setHasVerticalScroller:"), has);
    }
    BOOL hasVerticalScroller() { return objc_msgSend<BOOL>(this, MV_SEL("hasVerticalScroller")); }
    void setHasHorizontalScroller(BOOL has)
    {
        objc_msgSend<void>(this, MV_SEL("setHasHorizontalScroller:"), has);
    }
    BOOL hasHorizontalScroller() { return objc_msgSend<BOOL>(this, MV_SEL("hasHorizontalScroller")); }
    void setAutohidesScrollers(BOOL hides)
    {
        objc_msgSend<void>(this, MV_SEL("setAutohidesScrollers:"), hides);
    }
    BOOL autohidesScrollers() { return objc_msgSend<BOOL>(this, MV_SEL("autohidesScrollers")); }
    void setVerticalLineScroll(CGFloat amount)
    {
        objc_msgSend<void>(this, MV_SEL("setVerticalLineScroll:"), amount);
    }
    CGFloat verticalLineScroll() { return objc_msgSend<CGFloat>(this, MV_SEL("verticalLineScroll")); }
    void setHorizontalLineScroll(CGFloat amount)
    {
        objc_msgSend<void>(this, MV_SEL("setHorizontalLineScroll:"), amount);
    }
    CGFloat horizontalLineScroll() { return objc_msgSend<CGFloat>(this, MV_SEL("horizontalLineScroll")); }
    // Borrowed; hidden while not shown.
    NSScroller* verticalScroller() { return objc_msgSend<NSScroller*>(this, MV_SEL("verticalScroller")); }
    NSScroller* horizontalScroller() { return objc_msgSend<NSScroller*>(this, MV_SEL("horizontalScroller")); }
    void tile() { objc_msgSend<void>(this, MV_SEL("tile")); }

protected:
    NSScrollView() = default;
    ~NSScrollView() override;

private:
    NSView* Imp_initWithFrame(NSRect frame);
    NSView* Imp_documentView();
    void Imp_setDocumentView(NSView* view);
    NSClipView* Imp_contentView() { return m_Clip; }
    void Imp_setContentView(NSClipView* view);
    void Imp_setHasVerticalScroller(BOOL has);
    BOOL Imp_hasVerticalScroller() { return m_HasVertical; }
    void Imp_setHasHorizontalScroller(BOOL has);
    BOOL Imp_hasHorizontalScroller() { return m_HasHorizontal; }
    void Imp_setAutohidesScrollers(BOOL hides);
    BOOL Imp_autohidesScrollers() { return m_Autohides; }
    void Imp_setVerticalLineScroll(CGFloat amount) { m_VerticalLine = amount; }
    CGFloat Imp_verticalLineScroll() { return m_VerticalLine; }
    void Imp_setHorizontalLineScroll(CGFloat amount) { m_HorizontalLine = amount; }
    CGFloat Imp_horizontalLineScroll() { return m_HorizontalLine; }
    NSScroller* Imp_verticalScroller() { return m_Vertical; }
    NSScroller* Imp_horizontalScroller() { return m_Horizontal; }
    void Imp_tile();
    void Imp_setFrame(NSRect frame);
    void Imp_setFrameSize(NSSize size);
    void Imp_scrollWheel(NSEvent* event);

    NSClipView* m_Clip = nil;
    NSScroller* m_Vertical = nil;
    NSScroller* m_Horizontal = nil;
    BOOL m_HasVertical = NO;
    BOOL m_HasHorizontal = NO;
    BOOL m_Autohides = NO;
    CGFloat m_VerticalLine = 10;
    CGFloat m_HorizontalLine = 10;
    bool m_Tiling = false;
};

namespace World
{
// The scroll view's origin (see above), after laying it out.
MV_PLATFORM_API NSPoint ScrollOrigin(NSScrollView* scrollView);
} // namespace World

} // namespace MvPlatform
