/*
 * Keeps one tree of views per window and answers the HIView calls on it. HIViewGetRoot makes a
 * root on first request and stores it in a map by WindowRef, until ForgetRootView drops it as the
 * window is destroyed. A parent holds a reference to each subview, while the pointers up to parent
 * and window are plain and are cleared on detaching. The free functions check their arguments, and
 * the methods under them rely on that.
 */
#include "Platform/Carbon/HIView.h"

#include "Platform/CoreGraphics/CGWindowServer.h"

#include <algorithm>
#include <map>

namespace MvPlatform
{
namespace
{
const Class registered = HIView::class_();

// The root view of each WindowRef that was asked for one; each holds one reference.
std::map<WindowRef, HIView*>& Roots()
{
    static auto* roots = new std::map<WindowRef, HIView*>;
    return *roots;
}

// Walks up from the view, so HIViewAddSubview can refuse a cycle: with A above B above C, adding A
// to C meets A on the way up from C.
bool IsAncestorOrSelf(const HIView* candidate, const HIView* view)
{
    for (const HIView* walk = view; walk != nullptr; walk = walk->Parent())
    {
        if (walk == candidate)
        {
            return true;
        }
    }
    return false;
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(HIView, "HIView", NSObject::class_())

void HIView::AddMethods(Class) {}

HIView* HIView::Make(const HIRect& frame)
{
    HIView* view = alloc();
    view->m_Frame = frame;
    return view;
}

HIView* HIView::MakeRoot(WindowRef window)
{
    HIView* view = alloc();
    view->m_IsRoot = true;
    view->m_Visible = true;
    view->m_Window = window;
    return view;
}

HIView::~HIView()
{
    // A subview that someone else retains outlives this view, so its links upwards are cleared
    // before the release.
    for (HIView* subview : m_Subviews)
    {
        subview->m_Parent = nullptr;
        subview->SetWindow(nullptr);
        subview->release();
    }
}

HIRect HIView::Frame() const
{
    if (!m_IsRoot)
    {
        return m_Frame;
    }
    // Looked up on every call, so a root follows its window's size with nothing to update. Without
    // a record the frame is empty.
    const CGWindowRecord* record = m_Window != nullptr ? CGWindowServer::Find(m_Window->Number()) : nullptr;
    return record != nullptr ? CGRect{{0, 0}, record->content.size} : CGRect{};
}

void HIView::SetWindow(WindowRef window)
{
    m_Window = window;
    for (HIView* subview : m_Subviews)
    {
        subview->SetWindow(window);
    }
}

void HIView::AddSubview(HIView* view)
{
    // Retained first, because RemoveFromParent releases the old parent's reference, which may be
    // the last. This reference becomes the new parent's.
    view->retain();
    view->RemoveFromParent();
    m_Subviews.push_back(view);
    view->m_Parent = this;
    view->SetWindow(m_Window);
}

void HIView::RemoveFromParent()
{
    HIView* parent = m_Parent;
    if (parent == nullptr)
    {
        return;
    }
    // The find succeeds because m_Parent is set only for a view in that parent's list.
    parent->m_Subviews.erase(std::find(parent->m_Subviews.begin(), parent->m_Subviews.end(), this));
    m_Parent = nullptr;
    SetWindow(nullptr);
    // Comes last, since dropping the parent's reference can destroy this view.
    release();
}

void ForgetRootView(WindowRef window)
{
    auto found = Roots().find(window);
    if (found != Roots().end())
    {
        HIView* root = found->second;
        // The entry goes before the release, so the map does not name a view under destruction.
        Roots().erase(found);
        root->release();
    }
}

HIViewRef HIViewGetRoot(WindowRef inWindow)
{
    if (inWindow == nullptr || CGWindowServer::Find(inWindow->Number()) == nullptr)
    {
        return nullptr;
    }
    // Indexing inserts a null entry for a new window, and the reference lets the new root be
    // stored in it. The map owns the root's first reference.
    HIView*& root = Roots()[inWindow];
    if (root == nullptr)
    {
        root = HIView::MakeRoot(inWindow);
    }
    return root;
}

OSStatus HIViewGetFrame(HIViewRef inView, HIRect* outRect)
{
    if (inView == nullptr || outRect == nullptr)
    {
        return paramErr;
    }
    *outRect = inView->Frame();
    return noErr;
}

OSStatus HIViewSetFrame(HIViewRef inView, const HIRect* inRect)
{
    if (inView == nullptr || inRect == nullptr || inView->IsRoot())
    {
        return paramErr;
    }
    inView->SetFrame(*inRect);
    return noErr;
}

OSStatus HIViewSetVisible(HIViewRef inView, Boolean inVisible)
{
    if (inView == nullptr)
    {
        return paramErr;
    }
    inView->SetVisible(inVisible != 0);
    return noErr;
}

Boolean HIViewIsVisible(HIViewRef inView)
{
    // A hidden ancestor hides the view but leaves the view's own flag as it was.
    for (const HIView* walk = inView; walk != nullptr; walk = walk->Parent())
    {
        if (!walk->Visible())
        {
            return false;
        }
    }
    return inView != nullptr;
}

OSStatus HIViewAddSubview(HIViewRef inParent, HIViewRef inNewChild)
{
    if (inParent == nullptr || inNewChild == nullptr || inNewChild->IsRoot() || IsAncestorOrSelf(inNewChild, inParent))
    {
        return paramErr;
    }
    inParent->AddSubview(inNewChild);
    return noErr;
}

OSStatus HIViewRemoveFromSuperview(HIViewRef inView)
{
    if (inView == nullptr)
    {
        return paramErr;
    }
    inView->RemoveFromParent();
    return noErr;
}

HIViewRef HIViewGetSuperview(HIViewRef inView)
{
    return inView != nullptr ? inView->Parent() : nullptr;
}

WindowRef HIViewGetWindow(HIViewRef inView)
{
    return inView != nullptr ? inView->Window() : nullptr;
}

CFIndex HIViewCountSubviews(HIViewRef inView)
{
    return inView != nullptr ? static_cast<CFIndex>(inView->Subviews().size()) : 0;
}

OSStatus HIViewCreatePlain(const HIRect* inFrame, HIViewRef* outView)
{
    if (inFrame == nullptr || outView == nullptr)
    {
        return paramErr;
    }
    *outView = HIView::Make(*inFrame);
    return noErr;
}

} // namespace MvPlatform
