/*
 * Lays out and scrolls a document view inside a clip view, with optional scrollers at the right
 * and bottom edges. Changes to a scroll view's parts or frame go through tile, which sizes the
 * clip view, shows or hides the scrollers and ends in NSClipView::Place. Place is the one step
 * that clamps the scroll origin and moves the document, so wheel events and direct scrolling end
 * there too. A set of live scroll views lets a display hook tile them again, which picks up
 * documents that changed size on their own.
 */
#include "Platform/AppKit/NSScrollView.h"

#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/World/World.h"

#include <algorithm>

namespace MvPlatform
{
namespace
{
// These constants make class_() run for the three classes during static initialisation, without
// waiting for a first use.
const Class registeredClipView = NSClipView::class_();
const Class registeredScroller = NSScroller::class_();
const Class registeredScrollView = NSScrollView::class_();

// Scroll views alive, laid out again at each display pass.
std::set<NSScrollView*>& Live()
{
    static std::set<NSScrollView*> live;
    // The static initialiser registers the display hook once, on the first call, however many
    // scroll views follow.
    static const bool hooked = []
    {
        World::OnDisplay(
            []
            {
                // Tiling may create or destroy scroll views and so change the live set; the loop
                // walks a copy, and the check below skips views that have gone since it was taken.
                const std::set<NSScrollView*> now = Live();
                for (NSScrollView* view : now)
                {
                    if (Live().count(view) != 0)
                    {
                        view->tile();
                    }
                }
            });
        return true;
    }();
    (void)hooked;
    return live;
}

bool SameRect(NSRect a, NSRect b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

void Retain(NSObject* object)
{
    if (object != nil)
    {
        object->retain();
    }
}

void Release(NSObject* object)
{
    if (object != nil)
    {
        object->release();
    }
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSClipView, "NSClipView", NSView::class_())

void NSClipView::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSClipView::Imp_documentView>(cls, "documentView");
    AddBuiltinMethod<&NSClipView::Imp_setDocumentView>(cls, "setDocumentView:");
    AddBuiltinMethod<&NSClipView::Imp_scrollToPoint>(cls, "scrollToPoint:");
}

NSClipView::~NSClipView()
{
    // Balances the retain in Imp_setDocumentView.
    Release(m_Document);
}

void NSClipView::Imp_setDocumentView(NSView* view)
{
    // Setting the same view again returns early and so keeps the scroll position, which a new
    // document resets.
    if (view == m_Document)
    {
        return;
    }
    NSView* old = m_Document;
    m_Document = view;
    // The new view is retained before the old one is released, in case the old one held the last
    // other reference to it.
    Retain(view);
    if (old != nil)
    {
        // The old document is detached only while it is still a subview here; if it has been moved
        // to another parent, it stays there.
        if (old->superview() == this)
        {
            old->removeFromSuperview();
        }
        old->release();
    }
    if (view != nil)
    {
        addSubview(view);
    }
    m_Origin = NSPoint{};
    Place();
}

void NSClipView::Imp_scrollToPoint(NSPoint origin)
{
    // Any point may be stored, as Place clamps it at once.
    m_Origin = origin;
    Place();
}

void NSClipView::Place()
{
    const NSSize clip = bounds().size;
    const NSSize document = m_Document != nil ? m_Document->frame().size : NSSize{};
    // For a document 300 high in a clip 100 high, y may run from 0 to 200, so a request for 250
    // becomes 200. The inner max gives 0 for a document smaller than the clip, which pins the
    // origin at 0 and keeps the upper bound of std::clamp from falling below the lower one.
    m_Origin.x = std::clamp(m_Origin.x, 0.0, std::max(0.0, document.width - clip.width));
    m_Origin.y = std::clamp(m_Origin.y, 0.0, std::max(0.0, document.height - clip.height));
    if (m_Document != nil && m_Document->superview() == this)
    {
        // Scrolling to (0, 200) puts the document's frame origin at (0, -200). The comparison
        // below skips the move when the document is already there, as on most display passes of a
        // settled view.
        const NSPoint at{-m_Origin.x, -m_Origin.y};
        const NSRect frame = m_Document->frame();
        if (frame.origin.x != at.x || frame.origin.y != at.y)
        {
            m_Document->setFrameOrigin(at);
        }
    }
}

MV_DEFINE_BUILTIN_CLASS(NSScroller, "NSScroller", NSControl::class_())

void NSScroller::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSScroller::Imp_drawRect>(cls, "drawRect:");
}

void NSScroller::Imp_drawRect(NSRect)
{
    // Paints the whole scroller in one flat grey, whatever part is asked for, with no knob to show
    // the position.
    NSColor::colorWithCalibratedRed_green_blue_alpha(0.85, 0.85, 0.85, 1)->setFill();
    NSRectFill(bounds());
}

MV_DEFINE_BUILTIN_CLASS(NSScrollView, "NSScrollView", NSView::class_())

void NSScrollView::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSScrollView::Imp_initWithFrame>(cls, "initWithFrame:");
    AddBuiltinMethod<&NSScrollView::Imp_documentView>(cls, "documentView");
    AddBuiltinMethod<&NSScrollView::Imp_setDocumentView>(cls, "setDocumentView:");
    AddBuiltinMethod<&NSScrollView::Imp_contentView>(cls, "contentView");
    AddBuiltinMethod<&NSScrollView::Imp_setContentView>(cls, "setContentView:");
    AddBuiltinMethod<&NSScrollView::Imp_setHasVerticalScroller>(cls, "setHasVerticalScroller:");
    AddBuiltinMethod<&NSScrollView::Imp_hasVerticalScroller>(cls, "hasVerticalScroller");
    AddBuiltinMethod<&NSScrollView::Imp_setHasHorizontalScroller>(cls, "setHasHorizontalScroller:");
    AddBuiltinMethod<&NSScrollView::Imp_hasHorizontalScroller>(cls, "hasHorizontalScroller");
    AddBuiltinMethod<&NSScrollView::Imp_setAutohidesScrollers>(cls, "setAutohidesScrollers:");
    AddBuiltinMethod<&NSScrollView::Imp_autohidesScrollers>(cls, "autohidesScrollers");
    AddBuiltinMethod<&NSScrollView::Imp_setVerticalLineScroll>(cls, "setVerticalLineScroll:");
    AddBuiltinMethod<&NSScrollView::Imp_verticalLineScroll>(cls, "verticalLineScroll");
    AddBuiltinMethod<&NSScrollView::Imp_setHorizontalLineScroll>(cls, "setHorizontalLineScroll:");
    AddBuiltinMethod<&NSScrollView::Imp_horizontalLineScroll>(cls, "horizontalLineScroll");
    AddBuiltinMethod<&NSScrollView::Imp_verticalScroller>(cls, "verticalScroller");
    AddBuiltinMethod<&NSScrollView::Imp_horizontalScroller>(cls, "horizontalScroller");
    AddBuiltinMethod<&NSScrollView::Imp_tile>(cls, "tile");
    // These three replace inherited behaviour: the frame setters so that each resize tiles again,
    // and scrollWheel: so that the wheel moves the document.
    AddBuiltinMethod<&NSScrollView::Imp_setFrame>(cls, "setFrame:");
    AddBuiltinMethod<&NSScrollView::Imp_setFrameSize>(cls, "setFrameSize:");
    AddBuiltinMethod<&NSScrollView::Imp_scrollWheel>(cls, "scrollWheel:");
}

NSScrollView::~NSScrollView()
{
    // The set holds plain pointers without retaining them, so the view must leave it before it is
    // gone, or the display hook would message a dead object.
    Live().erase(this);
    Release(m_Clip);
    Release(m_Vertical);
    Release(m_Horizontal);
}

NSView* NSScrollView::Imp_initWithFrame(NSRect frame)
{
    // Sending to super runs NSView's initWithFrame:; a plain send would come back to this method.
    objc_super super{this, NSView::class_()};
    objc_msgSendSuper<NSView*>(&super, MV_SEL("initWithFrame:"), frame);
    const NSRect inside = NSMakeRect(0, 0, frame.size.width, frame.size.height);
    // The references from alloc for the clip view and the scrollers are the ones the destructor
    // releases.
    m_Clip = NSClipView::alloc()->initWithFrame(inside);
    addSubview(m_Clip);
    m_Vertical = static_cast<NSScroller*>(NSScroller::alloc()->initWithFrame(inside));
    m_Horizontal = static_cast<NSScroller*>(NSScroller::alloc()->initWithFrame(inside));
    for (NSScroller* scroller : {m_Vertical, m_Horizontal})
    {
        // Both start hidden because no scroller has been asked for yet; Imp_tile decides from then
        // on.
        scroller->setHidden(YES);
        addSubview(scroller);
    }
    Live().insert(this);
    Imp_tile();
    return this;
}

NSView* NSScrollView::Imp_documentView()
{
    return m_Clip != nil ? m_Clip->documentView() : nil;
}

void NSScrollView::Imp_setDocumentView(NSView* view)
{
    if (m_Clip != nil)
    {
        m_Clip->setDocumentView(view);
    }
    Imp_tile();
}

void NSScrollView::Imp_setContentView(NSClipView* view)
{
    if (view == m_Clip)
    {
        return;
    }
    NSClipView* old = m_Clip;
    m_Clip = view;
    Retain(view);
    if (old != nil)
    {
        old->removeFromSuperview();
        old->release();
    }
    if (view != nil)
    {
        // Placed below its siblings, the new clip view stays behind the scrollers, as the first
        // one did by being added before them.
        addSubview_positioned_relativeTo(view, NSWindowBelow, nil);
    }
    Imp_tile();
}

void NSScrollView::Imp_setHasVerticalScroller(BOOL has)
{
    m_HasVertical = has ? YES : NO;
    Imp_tile();
}

void NSScrollView::Imp_setHasHorizontalScroller(BOOL has)
{
    m_HasHorizontal = has ? YES : NO;
    Imp_tile();
}

void NSScrollView::Imp_setAutohidesScrollers(BOOL hides)
{
    m_Autohides = hides ? YES : NO;
    Imp_tile();
}

void NSScrollView::Imp_tile()
{
    // Frame changes made below may lead back here, so the flag turns a nested call into a no-op.
    // The nil check covers a call before initialisation and a content view set to nil.
    if (m_Tiling || m_Clip == nil)
    {
        return;
    }
    m_Tiling = true;
    const NSSize size = bounds().size;
    NSView* document = m_Clip->documentView();
    const NSSize content = document != nil ? document->frame().size : NSSize{};
    const CGFloat thick = NSScroller::scrollerWidth();
    // Without autohiding, a scroller that is switched on always shows; with it, the document must
    // be larger than the room, and an exact fit shows none.
    auto needs = [&](BOOL has, CGFloat extent, CGFloat room)
    { return has && (!m_Autohides || extent > room); };
    bool vertical = needs(m_HasVertical, content.height, size.height);
    // A vertical scroller takes width from the document. With autohiding in a 100 by 100 view, a
    // document 95 wide and 120 high needs the vertical one, which leaves 85 for the width, so the
    // horizontal one shows too.
    const bool horizontal = needs(m_HasHorizontal, content.width, size.width - (vertical ? thick : 0));
    if (horizontal && !vertical)
    {
        // The horizontal scroller takes height in turn: a document 120 wide and 90 high fits 100
        // but not the remaining 85. No third check is needed, as less width cannot make the
        // horizontal one unnecessary.
        vertical = needs(m_HasVertical, content.height, size.height - thick);
    }
    const CGFloat bottom = horizontal ? thick : 0;
    const CGFloat width = std::max(0.0, size.width - (vertical ? thick : 0));
    const CGFloat height = std::max(0.0, size.height - bottom);
    // The horizontal scroller sits at y 0, so the clip view starts above it: with both shown in a
    // 100 by 100 view it is 85 by 85 at (0, 15).
    const NSRect clip = NSMakeRect(0, bottom, width, height);
    if (!SameRect(m_Clip->frame(), clip))
    {
        m_Clip->setFrame(clip);
    }
    m_Vertical->setHidden(vertical ? NO : YES);
    m_Horizontal->setHidden(horizontal ? NO : YES);
    if (vertical)
    {
        m_Vertical->setFrame(NSMakeRect(width, bottom, thick, height));
    }
    if (horizontal)
    {
        m_Horizontal->setFrame(NSMakeRect(0, 0, width, thick));
    }
    // Runs even when the clip frame stayed the same, since a document that shrank may leave the
    // old origin out of range.
    m_Clip->Place();
    m_Tiling = false;
}

void NSScrollView::Imp_setFrame(NSRect frame)
{
    // NSView stores the new frame first, because Imp_tile reads the size from bounds().
    objc_super super{this, NSView::class_()};
    objc_msgSendSuper<void>(&super, MV_SEL("setFrame:"), frame);
    Imp_tile();
}

void NSScrollView::Imp_setFrameSize(NSSize size)
{
    objc_super super{this, NSView::class_()};
    objc_msgSendSuper<void>(&super, MV_SEL("setFrameSize:"), size);
    Imp_tile();
}

void NSScrollView::Imp_scrollWheel(NSEvent* event)
{
    if (m_Clip == nil || event == nil)
    {
        return;
    }
    // Tiling first makes the clamp in scrollToPoint work with the document's present size.
    Imp_tile();
    NSPoint origin = m_Clip->ScrollOrigin();
    const CGFloat up = event->deltaY() * m_VerticalLine;
    // The top lies at small y in a flipped clip view and at large y otherwise, so the sign
    // follows. A deltaY of 2 at 10 points a line moves y from 50 to 30 when flipped and from 50 to
    // 70 when not.
    origin.y += m_Clip->isFlipped() ? -up : up;
    origin.x -= event->deltaX() * m_HorizontalLine;
    m_Clip->scrollToPoint(origin);
}

namespace World
{

NSPoint ScrollOrigin(NSScrollView* scrollView)
{
    if (scrollView == nil || scrollView->contentView() == nil)
    {
        return NSPoint{};
    }
    // Tiling may clamp the origin, so it comes before the read; a missing scroll or clip view
    // answers a zero point.
    scrollView->tile();
    return scrollView->contentView()->ScrollOrigin();
}

} // namespace World

} // namespace MvPlatform
