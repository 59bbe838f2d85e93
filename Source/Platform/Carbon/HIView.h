#pragma once

// A minimal HIView: each window has a root view covering its content, and views form a tree under
// it. A view is a runtime object; a parent retains its subviews, and the window keeps its root until
// the WindowRef goes. Geometry is the platform's HIView geometry: a frame in the parent's coordinates,
// top-left origin, y growing downwards. Nothing is drawn. Main thread only.

#include "Platform/Carbon/MacWindows.h"
#include "Platform/Foundation/NSGeometry.h"

#include <vector>

namespace MvPlatform
{

typedef CGRect HIRect;
typedef CGPoint HIPoint;
typedef CGSize HISize;

class MV_PLATFORM_API HIView : public NSObject
{
    MV_BUILTIN_CLASS(HIView)

public:
    // A new view (one reference): hidden, with the frame, in no window.
    static HIView* Make(const HIRect& frame);
    static HIView* MakeRoot(WindowRef window);

    WindowRef Window() const { return m_Window; }
    HIView* Parent() const { return m_Parent; }
    const std::vector<HIView*>& Subviews() const { return m_Subviews; }
    bool IsRoot() const { return m_IsRoot; }
    HIRect Frame() const;
    void SetFrame(const HIRect& frame) { m_Frame = frame; }
    bool Visible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    void AddSubview(HIView* view);
    void RemoveFromParent();

    ~HIView() override;

private:
    HIView() = default;
    void SetWindow(WindowRef window);

    WindowRef m_Window = nullptr;
    HIView* m_Parent = nullptr;
    std::vector<HIView*> m_Subviews;
    HIRect m_Frame{};
    bool m_Visible = false;
    bool m_IsRoot = false;
};

typedef HIView* HIViewRef;
typedef HIViewRef ControlRef;

// The root view of the window, borrowed (it lives as long as the WindowRef); null for an invalid
// window. Its frame is the window's content at (0, 0), and it is visible.
MV_PLATFORM_API HIViewRef HIViewGetRoot(WindowRef inWindow);
// paramErr for a null view or out pointer.
MV_PLATFORM_API OSStatus HIViewGetFrame(HIViewRef inView, HIRect* outRect);
// paramErr for a null view or rectangle, and for a root view, whose frame is its window's.
MV_PLATFORM_API OSStatus HIViewSetFrame(HIViewRef inView, const HIRect* inRect);
MV_PLATFORM_API OSStatus HIViewSetVisible(HIViewRef inView, Boolean inVisible);
// The view and every view above it are visible.
MV_PLATFORM_API Boolean HIViewIsVisible(HIViewRef inView);
// Retains the subview, taking it from a previous parent; paramErr for a null view, a root view as the
// subview, or a subview that is the parent or one of its ancestors.
MV_PLATFORM_API OSStatus HIViewAddSubview(HIViewRef inParent, HIViewRef inNewChild);
MV_PLATFORM_API OSStatus HIViewRemoveFromSuperview(HIViewRef inView);
// Borrowed; null for a root view or a view in no tree.
MV_PLATFORM_API HIViewRef HIViewGetSuperview(HIViewRef inView);
// The window of the tree the view is in; null for none.
MV_PLATFORM_API WindowRef HIViewGetWindow(HIViewRef inView);
MV_PLATFORM_API CFIndex HIViewCountSubviews(HIViewRef inView);

// The stand-in's own, for view components of test units: a new hidden view (one reference) with the
// frame, for the caller to add to a tree and release.
MV_PLATFORM_API OSStatus HIViewCreatePlain(const HIRect* inFrame, HIViewRef* outView);

// Called by the WindowRef's destruction: drops the window's root view and the tree under it.
void ForgetRootView(WindowRef window);

} // namespace MvPlatform
