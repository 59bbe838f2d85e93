/*
 * Shows one of several item views at a time under a strip of clickable labels. The tab view
 * retains its items, and each item points back without retaining, so that a changed label or view
 * can update the tab view at once. Selection passes through Imp_selectTabViewItem, which swaps the
 * views in Show and then tells the delegate. Drawing and clicking both take label positions from
 * LabelRect, so what is painted and what reacts stay the same.
 */
#include "Platform/AppKit/NSTabView.h"

#include "Platform/AppKit/ControlText.h"
#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSGraphicsContext.h"

#include <algorithm>

namespace MvPlatform
{
namespace
{
// These constants make class_() run for both classes during static initialisation, without waiting
// for a first use.
const Class registeredItem = NSTabViewItem::class_();
const Class registeredTabView = NSTabView::class_();

// Room around a label's text in the strip.
constexpr CGFloat kLabelPadding = 20;

CGFloat TextWidth(NSString* text)
{
    return ControlTextWidth(text, nil);
}

bool Contains(NSRect rect, NSPoint point)
{
    // The left and bottom edges belong to the rectangle, the right and top ones do not, so a point
    // on the border of two neighbouring labels hits just the right-hand one.
    return point.x >= rect.origin.x && point.y >= rect.origin.y &&
           point.x < rect.origin.x + rect.size.width && point.y < rect.origin.y + rect.size.height;
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSTabViewItem, "NSTabViewItem", NSObject::class_())

void NSTabViewItem::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSTabViewItem::Imp_initWithIdentifier>(cls, "initWithIdentifier:");
    AddBuiltinMethod<&NSTabViewItem::Imp_setLabel>(cls, "setLabel:");
    AddBuiltinMethod<&NSTabViewItem::Imp_label>(cls, "label");
    AddBuiltinMethod<&NSTabViewItem::Imp_setView>(cls, "setView:");
    AddBuiltinMethod<&NSTabViewItem::Imp_view>(cls, "view");
    AddBuiltinMethod<&NSTabViewItem::Imp_identifier>(cls, "identifier");
    AddBuiltinMethod<&NSTabViewItem::Imp_tabView>(cls, "tabView");
}

NSTabViewItem::~NSTabViewItem()
{
    // m_TabView is left out because the item never retains it; the tab view clears that pointer
    // when it lets the item go.
    for (NSObject* held : {static_cast<NSObject*>(m_Identifier), static_cast<NSObject*>(m_Label),
                           static_cast<NSObject*>(m_View)})
    {
        if (held != nil)
        {
            held->release();
        }
    }
}

NSTabViewItem* NSTabViewItem::Imp_initWithIdentifier(id identifier)
{
    if (identifier != nil)
    {
        // The identifier is retained, not copied, so identifier answers the very object passed in.
        static_cast<NSObject*>(identifier)->retain();
    }
    m_Identifier = identifier;
    // An empty label from the start gives drawing and measuring a string to work with before
    // setLabel: is called.
    m_Label = NSString::alloc()->initWithUTF8String("");
    return this;
}

void NSTabViewItem::Imp_setLabel(NSString* label)
{
    // The copy comes before the release, so setting the current label again works; nil becomes an
    // empty label.
    NSString* kept =
        label != nil ? static_cast<NSString*>(label->copy()) : NSString::alloc()->initWithUTF8String("");
    if (m_Label != nil)
    {
        m_Label->release();
    }
    m_Label = kept;
    if (m_TabView != nil)
    {
        // The whole tab view is redrawn, as a label of another width also shifts the labels after
        // it.
        m_TabView->setNeedsDisplay(YES);
    }
}

void NSTabViewItem::Imp_setView(NSView* view)
{
    if (view == m_View)
    {
        return;
    }
    if (view != nil)
    {
        // The new view is retained before the old one is released at the end, in case the old one
        // held the last other reference to it.
        view->retain();
    }
    NSView* old = m_View;
    m_View = view;
    // Only the selected item has its view on screen, so only then are the views swapped here. For
    // the other items the new view waits until Show puts it in place.
    if (m_TabView != nil && m_TabView->selectedTabViewItem() == this)
    {
        if (old != nil && old->superview() == m_TabView)
        {
            old->removeFromSuperview();
        }
        if (view != nil)
        {
            view->setFrame(m_TabView->contentRect());
            m_TabView->addSubview(view);
        }
    }
    if (old != nil)
    {
        old->release();
    }
}

MV_DEFINE_BUILTIN_CLASS(NSTabView, "NSTabView", NSView::class_())

void NSTabView::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSTabView::Imp_addTabViewItem>(cls, "addTabViewItem:");
    AddBuiltinMethod<&NSTabView::Imp_removeTabViewItem>(cls, "removeTabViewItem:");
    AddBuiltinMethod<&NSTabView::Imp_numberOfTabViewItems>(cls, "numberOfTabViewItems");
    AddBuiltinMethod<&NSTabView::Imp_tabViewItemAtIndex>(cls, "tabViewItemAtIndex:");
    AddBuiltinMethod<&NSTabView::Imp_indexOfTabViewItem>(cls, "indexOfTabViewItem:");
    AddBuiltinMethod<&NSTabView::Imp_selectTabViewItem>(cls, "selectTabViewItem:");
    AddBuiltinMethod<&NSTabView::Imp_selectTabViewItemAtIndex>(cls, "selectTabViewItemAtIndex:");
    AddBuiltinMethod<&NSTabView::Imp_selectedTabViewItem>(cls, "selectedTabViewItem");
    AddBuiltinMethod<&NSTabView::Imp_setDelegate>(cls, "setDelegate:");
    AddBuiltinMethod<&NSTabView::Imp_delegate>(cls, "delegate");
    AddBuiltinMethod<&NSTabView::Imp_contentRect>(cls, "contentRect");
    AddBuiltinMethod<&NSTabView::Imp_mouseDown>(cls, "mouseDown:");
    AddBuiltinMethod<&NSTabView::Imp_drawRect>(cls, "drawRect:");
}

NSTabView::~NSTabView()
{
    for (NSTabViewItem* item : m_Items)
    {
        // An item may outlive the tab view through other references, so its back pointer is
        // cleared before the release.
        item->m_TabView = nil;
        item->release();
    }
}

NSRect NSTabView::LabelRect(NSInteger index)
{
    // An index out of range gives an empty rectangle, which Contains never matches.
    if (index < 0 || index >= static_cast<NSInteger>(m_Items.size()))
    {
        return NSRect{};
    }
    const NSRect bounds = this->bounds();
    CGFloat x = 0;
    for (NSInteger at = 0; at < index; ++at)
    {
        // A label starts where the ones before it end: with text widths of 30 and 40, the first
        // spans 0 to 50 and the second starts at 50 and is 60 wide.
        x += TextWidth(m_Items[at]->label()) + kLabelPadding;
    }
    // The strip lies along the top edge, where y is largest; in a view lower than the strip, y
    // stays at 0.
    return NSMakeRect(x, std::max(0.0, bounds.size.height - kStripHeight),
                      TextWidth(m_Items[index]->label()) + kLabelPadding, kStripHeight);
}

NSRect NSTabView::Imp_contentRect()
{
    const NSRect bounds = this->bounds();
    // The area below the strip; its height stops at 0 when the view is lower than the strip.
    return NSMakeRect(0, 0, bounds.size.width, std::max(0.0, bounds.size.height - kStripHeight));
}

void NSTabView::Imp_addTabViewItem(NSTabViewItem* item)
{
    // Nil and items already present are ignored, so each item is in the list, and retained by it,
    // once.
    if (item == nil || std::find(m_Items.begin(), m_Items.end(), item) != m_Items.end())
    {
        return;
    }
    item->retain();
    item->m_TabView = this;
    m_Items.push_back(item);
    // The first item added to an empty tab view is selected, and the delegate hears of it. It must
    // be in m_Items by now, since the selection ignores items that are not.
    if (m_Items.size() == 1)
    {
        Imp_selectTabViewItem(item);
    }
    setNeedsDisplay(YES);
}

void NSTabView::Imp_removeTabViewItem(NSTabViewItem* item)
{
    auto found = std::find(m_Items.begin(), m_Items.end(), item);
    if (found == m_Items.end())
    {
        return;
    }
    // The item leaves the list before a new selection is made, so that front() is one of the
    // remaining items.
    m_Items.erase(found);
    if (item == m_Selected)
    {
        if (item->view() != nil && item->view()->superview() == this)
        {
            item->view()->removeFromSuperview();
        }
        // With the selection cleared, Show does not look at the removed item again. Removing B
        // while it is selected from A, B, C selects A and tells the delegate; removing the last
        // item leaves no selection and tells it nothing.
        m_Selected = nil;
        if (!m_Items.empty())
        {
            Imp_selectTabViewItem(m_Items.front());
        }
    }
    item->m_TabView = nil;
    // Released last, because this may be the last reference and the lines above still use the
    // item.
    item->release();
    setNeedsDisplay(YES);
}

NSTabViewItem* NSTabView::Imp_tabViewItemAtIndex(NSInteger index)
{
    // Answers nil for an index out of range, which makes selectTabViewItemAtIndex: do nothing in
    // that case.
    return index >= 0 && index < static_cast<NSInteger>(m_Items.size()) ? m_Items[index] : nil;
}

NSInteger NSTabView::Imp_indexOfTabViewItem(NSTabViewItem* item)
{
    auto found = std::find(m_Items.begin(), m_Items.end(), item);
    return found != m_Items.end() ? static_cast<NSInteger>(found - m_Items.begin())
                                  : static_cast<NSInteger>(NSNotFound);
}

void NSTabView::Show(NSTabViewItem* item)
{
    // The item must not be nil here, which Imp_selectTabViewItem ensures. The old view is removed
    // only while it is still a subview of this one, so a view that has been moved elsewhere stays
    // put.
    if (m_Selected != nil && m_Selected->view() != nil && m_Selected->view()->superview() == this)
    {
        m_Selected->view()->removeFromSuperview();
    }
    m_Selected = item;
    if (NSView* view = item->view(); view != nil)
    {
        // The frame is set before the view is added, so it arrives at its final place and size.
        view->setFrame(Imp_contentRect());
        addSubview(view);
    }
    setNeedsDisplay(YES);
}

void NSTabView::Imp_selectTabViewItem(NSTabViewItem* item)
{
    // Selecting the current item again is ignored, so the delegate hears only of real changes.
    if (item == nil || item == m_Selected || std::find(m_Items.begin(), m_Items.end(), item) == m_Items.end())
    {
        return;
    }
    Show(item);
    static const SEL told = sel_registerName("tabView:didSelectTabViewItem:");
    // The delegate method is optional, hence the check. It is called after Show, so a delegate
    // that asks for the selected item gets the new one.
    if (m_Delegate != nil && static_cast<NSObject*>(m_Delegate)->respondsToSelector(told))
    {
        objc_msgSend<void>(m_Delegate, told, static_cast<NSView*>(this), item);
    }
}

void NSTabView::Imp_selectTabViewItemAtIndex(NSInteger index)
{
    Imp_selectTabViewItem(Imp_tabViewItemAtIndex(index));
}

void NSTabView::Imp_mouseDown(NSEvent* event)
{
    // A nil view means window coordinates, which is what the event carries; LabelRect works in
    // this view's own.
    const NSPoint local = convertPoint_fromView(event->locationInWindow(), nil);
    for (NSInteger index = 0; index < static_cast<NSInteger>(m_Items.size()); ++index)
    {
        // A click that hits no label, in the content or in the free part of the strip, changes
        // nothing.
        if (Contains(LabelRect(index), local))
        {
            Imp_selectTabViewItem(m_Items[index]);
            return;
        }
    }
}

void NSTabView::Imp_drawRect(NSRect)
{
    // Without a current context there is nothing to paint into.
    if (NSGraphicsContext::currentContext() == nil)
    {
        return;
    }
    const NSRect bounds = this->bounds();
    NSColor::colorWithCalibratedRed_green_blue_alpha(0.93, 0.93, 0.93, 1)->setFill();
    // The layers go from back to front: background, strip, label faces, text.
    NSRectFill(bounds);
    NSColor::colorWithCalibratedRed_green_blue_alpha(0.75, 0.75, 0.75, 1)->setFill();
    NSRectFill(
        NSMakeRect(0, std::max(0.0, bounds.size.height - kStripHeight), bounds.size.width, kStripHeight));
    for (NSInteger index = 0; index < static_cast<NSInteger>(m_Items.size()); ++index)
    {
        const NSRect label = LabelRect(index);
        // The selected label gets the lighter face, which is the only mark of the selection in the
        // strip.
        const double face = m_Items[index] == m_Selected ? 0.98 : 0.85;
        NSColor::colorWithCalibratedRed_green_blue_alpha(face, face, face, 1)->setFill();
        // The face is 1 point smaller on each side, so the darker strip shows as a border: a label
        // 50 wide gets a face 48 wide, and neighbouring faces stand 2 points apart.
        NSRectFill(
            NSMakeRect(label.origin.x + 1, label.origin.y + 1, label.size.width - 2, label.size.height - 2));
        DrawControlText(m_Items[index]->label(), label, ControlTextStyle{.alignment = ControlTextAlignment::Centre});
    }
}

} // namespace MvPlatform
