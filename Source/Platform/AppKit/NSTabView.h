#pragma once

// Stand-in of AppKit's tab views: an NSTabView keeps its items (retained) and shows the selected
// item's view in the content area, below a 24-point tab strip along its top. The labels sit left to
// right from the left edge, each its text width in the system font plus 20 points, with the text
// centred in it (ControlText.h). A press on a
// label selects its item. Every change of selection (by a press, a call, or the removal of the
// selected item, after which the first item left is selected) tells the delegate (not retained)
// tabView:didSelectTabViewItem:, when it answers it. Main thread.

#include "Platform/AppKit/NSView.h"

#include <vector>

namespace MvPlatform
{

class NSEvent;
class NSTabView;

class MV_PLATFORM_API NSTabViewItem : public NSObject
{
    MV_BUILTIN_CLASS(NSTabViewItem)

public:
    NSTabViewItem* initWithIdentifier(id identifier)
    {
        return objc_msgSend<NSTabViewItem*>(this, MV_SEL("initWithIdentifier:"), identifier);
    }
    // Copied; never nil once initialised.
    void setLabel(NSString* label) { objc_msgSend<void>(this, MV_SEL("setLabel:"), label); }
    NSString* label() { return objc_msgSend<NSString*>(this, MV_SEL("label")); }
    // Retained.
    void setView(NSView* view) { objc_msgSend<void>(this, MV_SEL("setView:"), view); }
    NSView* view() { return objc_msgSend<NSView*>(this, MV_SEL("view")); }
    id identifier() { return objc_msgSend<id>(this, MV_SEL("identifier")); }
    // The tab view holding the item, nil while none does.
    NSTabView* tabView() { return objc_msgSend<NSTabView*>(this, MV_SEL("tabView")); }

protected:
    NSTabViewItem() = default;
    ~NSTabViewItem() override;

private:
    friend class NSTabView;

    NSTabViewItem* Imp_initWithIdentifier(id identifier);
    void Imp_setLabel(NSString* label);
    NSString* Imp_label() { return m_Label; }
    void Imp_setView(NSView* view);
    NSView* Imp_view() { return m_View; }
    id Imp_identifier() { return m_Identifier; }
    NSTabView* Imp_tabView() { return m_TabView; }

    id m_Identifier = nil;
    NSString* m_Label = nil;
    NSView* m_View = nil;
    NSTabView* m_TabView = nil;
};

class MV_PLATFORM_API NSTabView : public NSView
{
    MV_BUILTIN_CLASS(NSTabView)

public:
    static constexpr CGFloat kStripHeight = 24;

    NSTabView* initWithFrame(NSRect frame)
    {
        return static_cast<NSTabView*>(objc_msgSend<NSView*>(this, MV_SEL("initWithFrame:"), frame));
    }
    // The first item added to an empty tab view is selected.
    void addTabViewItem(NSTabViewItem* item) { objc_msgSend<void>(this, MV_SEL("addTabViewItem:"), item); }
    void removeTabViewItem(NSTabViewItem* item)
    {
        objc_msgSend<void>(this, MV_SEL("removeTabViewItem:"), item);
    }
    NSInteger numberOfTabViewItems() { return objc_msgSend<NSInteger>(this, MV_SEL("numberOfTabViewItems")); }
    // Nil past the end.
    NSTabViewItem* tabViewItemAtIndex(NSInteger index)
    {
        return objc_msgSend<NSTabViewItem*>(this, MV_SEL("tabViewItemAtIndex:"), index);
    }
    // NSNotFound for an item the tab view does not hold.
    NSInteger indexOfTabViewItem(NSTabViewItem* item)
    {
        return objc_msgSend<NSInteger>(this, MV_SEL("indexOfTabViewItem:"), item);
    }
    void selectTabViewItem(NSTabViewItem* item)
    {
        objc_msgSend<void>(this, MV_SEL("selectTabViewItem:"), item);
    }
    // An index out of range selects nothing.
    void selectTabViewItemAtIndex(NSInteger index)
    {
        objc_msgSend<void>(this, MV_SEL("selectTabViewItemAtIndex:"), index);
    }
    NSTabViewItem* selectedTabViewItem()
    {
        return objc_msgSend<NSTabViewItem*>(this, MV_SEL("selectedTabViewItem"));
    }
    void setDelegate(id delegate) { objc_msgSend<void>(this, MV_SEL("setDelegate:"), delegate); }
    id delegate() { return objc_msgSend<id>(this, MV_SEL("delegate")); }
    // The area below the strip, in the tab view's coordinates.
    NSRect contentRect() { return objc_msgSend<NSRect>(this, MV_SEL("contentRect")); }

    // The label's rectangle in the strip, in the tab view's coordinates; empty past the end.
    NSRect LabelRect(NSInteger index);

protected:
    NSTabView() = default;
    ~NSTabView() override;

private:
    void Imp_addTabViewItem(NSTabViewItem* item);
    void Imp_removeTabViewItem(NSTabViewItem* item);
    NSInteger Imp_numberOfTabViewItems() { return static_cast<NSInteger>(m_Items.size()); }
    NSTabViewItem* Imp_tabViewItemAtIndex(NSInteger index);
    NSInteger Imp_indexOfTabViewItem(NSTabViewItem* item);
    void Imp_selectTabViewItem(NSTabViewItem* item);
    void Imp_selectTabViewItemAtIndex(NSInteger index);
    NSTabViewItem* Imp_selectedTabViewItem() { return m_Selected; }
    void Imp_setDelegate(id delegate) { m_Delegate = delegate; }
    id Imp_delegate() { return m_Delegate; }
    NSRect Imp_contentRect();
    void Imp_mouseDown(NSEvent* event);
    void Imp_drawRect(NSRect dirty);
    void Show(NSTabViewItem* item);

    std::vector<NSTabViewItem*> m_Items;
    NSTabViewItem* m_Selected = nil;
    id m_Delegate = nil;
};

} // namespace MvPlatform
