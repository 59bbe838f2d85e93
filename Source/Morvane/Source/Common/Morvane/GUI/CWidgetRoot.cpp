#include "Morvane/GUI/CWidgetRoot.h"

#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/CWidgetIterator.h"
#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Platform/AppKit/AppKit.h"

#include <algorithm>

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{
id ViewOf(const IWidget* widget)
{
    return widget != nullptr ? static_cast<id>(widget->GetNativeHandle()) : nil;
}

} // namespace

CWidgetRoot::~CWidgetRoot()
{
    m_DeletingEvent.Notify();
    m_View = nullptr;
    delete m_Cursor;
}

CWidgetRoot* CWidgetRoot::FromNativeView(void* view)
{
    return static_cast<CWidgetRoot*>(OSXGUIUtils::GetWidgetFromView(static_cast<id>(view)));
}

void CWidgetRoot::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
    {
        return;
    }
    m_Enabled = enabled;
    OSXGUIUtils::SetViewEnabled(static_cast<id>(m_View), enabled);
    m_EnabledChangedEvent.Notify();
}

void* CWidgetRoot::GetNativeWindow() const
{
    return OSXGUIUtils::GetViewWindow(static_cast<id>(m_View));
}

void CWidgetRoot::Show(bool show)
{
    if (show == m_Visible)
    {
        return;
    }
    m_Visible = show;
    OSXGUIUtils::SetViewVisible(static_cast<id>(m_View), show);
    m_VisibilityChangedEvent.Notify();
}

bool CWidgetRoot::IsShown() const
{
    NSView* view = OSXGUIUtils::AsNSView(static_cast<id>(m_View));
    return view == nil || view->isHiddenOrHasHiddenAncestor() == NO;
}

Core::C2DPoint CWidgetRoot::GetLogicalParentOffset() const
{
    return m_LogicalParent != nullptr ? m_LogicalParent->GetAbsolutePosition() : Core::C2DPoint();
}

void CWidgetRoot::SetPosition(const Core::C2DPoint& position)
{
    if (position == GetPosition())
    {
        return;
    }
    if (m_View == nullptr)
    {
        m_Position = position;
        return;
    }
    Core::C2DPoint native = position;
    native += Core::C2DVector(GetLogicalParentOffset());
    // SetViewPosition leaves a window's content view where it is and marks the view for display.
    OSXGUIUtils::SetViewPosition(static_cast<id>(m_View), native);
}

void CWidgetRoot::Move(const Core::C2DVector& offset)
{
    if (m_View == nullptr)
    {
        m_Position += offset;
        return;
    }
    OSXGUIUtils::MoveViewBy(static_cast<id>(m_View), offset.GetDx(), offset.GetDy());
}

Core::C2DPoint CWidgetRoot::GetPosition() const
{
    if (m_View != nullptr)
    {
        const Core::C2DPoint native = OSXGUIUtils::GetViewPosition(static_cast<id>(m_View));
        const Core::C2DPoint offset = GetLogicalParentOffset();
        m_Position = Core::C2DPoint(native.GetX() - offset.GetX(), native.GetY() - offset.GetY());
    }
    return m_Position;
}

Core::C2DPoint CWidgetRoot::GetAbsolutePosition() const
{
    Core::C2DPoint position = GetPosition();
    position += Core::C2DVector(GetLogicalParentOffset());
    return position;
}

Core::C2DPoint CWidgetRoot::GetScreenPosition() const
{
    if (m_View == nullptr)
    {
        return Core::C2DPoint();
    }
    return OSXGUIUtils::GetViewScreenPosition(static_cast<id>(m_View));
}

void CWidgetRoot::BringToFront()
{
    OSXGUIUtils::BringViewToFront(static_cast<id>(m_View));
}

void CWidgetRoot::SendToBack()
{
    OSXGUIUtils::SendViewToBack(static_cast<id>(m_View));
}

void CWidgetRoot::PlaceAbove(IWidget* other)
{
    OSXGUIUtils::PlaceViewAbove(static_cast<id>(m_View), ViewOf(other));
}

void CWidgetRoot::PlaceBelow(IWidget* other)
{
    OSXGUIUtils::PlaceViewBelow(static_cast<id>(m_View), ViewOf(other));
}

bool CWidgetRoot::IsTransparent() const
{
    NSView* view = OSXGUIUtils::AsNSView(static_cast<id>(m_View));
    return view == nil || view->isOpaque() == NO;
}

void CWidgetRoot::SetFocus(bool focus)
{
    if (focus)
    {
        OSXGUIUtils::SetFocusToView(static_cast<id>(m_View));
        return;
    }
    if (OSXGUIUtils::ViewHasFocus(static_cast<id>(m_View)))
    {
        OSXGUIUtils::GetViewWindow(static_cast<id>(m_View))->makeFirstResponder(nil);
    }
}

bool CWidgetRoot::HasFocus() const
{
    return OSXGUIUtils::ViewHasFocus(static_cast<id>(m_View));
}

void CWidgetRoot::SetOpacity(float opacity)
{
    const float clamped = std::clamp(opacity, 0.0F, 1.0F);
    if (clamped == m_Opacity)
    {
        return;
    }
    m_Opacity = clamped;
    Redraw();
    m_OpacityChangedEvent.Notify();
}

bool CWidgetRoot::HitTest(const Core::C2DPoint& point) const
{
    return OSXGUIUtils::ViewHitTest(static_cast<id>(m_View), point);
}

void CWidgetRoot::Invalidate(const Core::C2DRectangle& rect)
{
    OSXGUIUtils::InvalidateViewRect(static_cast<id>(m_View), rect);
}

void CWidgetRoot::Redraw()
{
    OSXGUIUtils::InvalidateView(static_cast<id>(m_View));
}

void CWidgetRoot::SetCursor(const CCursor* cursor)
{
    CCursor* clone = cursor != nullptr ? cursor->Clone() : nullptr;
    delete m_Cursor;
    m_Cursor = clone;
}

IWidget* CWidgetRoot::GetParent() const
{
    // Foreign superviews get a widget adapter once adapters exist; until then they have no widget.
    return FromNativeView(OSXGUIUtils::GetParentView(static_cast<id>(m_View)));
}

void CWidgetRoot::SetParent(IWidget* parent)
{
    NSView* view = OSXGUIUtils::AsNSView(static_cast<id>(m_View));
    NSView* parentView = OSXGUIUtils::AsNSView(ViewOf(parent));
    if (view == nil || parentView == nil || view->superview() == parentView)
    {
        return;
    }
    // SetParentView keeps the view alive across the move, re-applies its position in the new
    // superview and marks both views for display.
    OSXGUIUtils::SetParentView(view, parentView);
}

IWidgetIterator* CWidgetRoot::CreateChildrenIterator(bool adaptForeignViews)
{
    return new CWidgetIterator(*this, adaptForeignViews);
}

void CWidgetRoot::DestroyNative()
{
    OSXGUIUtils::RemoveViewFromSuperview(static_cast<id>(m_View));
    m_View = nullptr;
}

void CWidgetRoot::SetSize(const Core::C2DSize& size)
{
    m_Size = size;
    if (m_View != nullptr && OSXGUIUtils::GetViewSize(static_cast<id>(m_View)) != size)
    {
        OSXGUIUtils::SetViewFrame(static_cast<id>(m_View), size);
    }
}

Core::C2DSize CWidgetRoot::GetSize() const
{
    if (m_View != nullptr)
    {
        m_Size = OSXGUIUtils::GetViewSize(static_cast<id>(m_View));
    }
    return m_Size;
}

Core::C2DSize CWidgetRoot::GetNativeSize() const
{
    return m_View != nullptr ? OSXGUIUtils::GetViewSize(static_cast<id>(m_View)) : m_Size;
}

Core::C2DRectangle CWidgetRoot::GetNativeRect() const
{
    return Core::C2DRectangle(Core::C2DPoint(0, 0), GetNativeSize());
}

bool CWidgetRoot::PassNativeHandle(INativeHandleReceiver& receiver)
{
    return m_View != nullptr && receiver.ReceiveNativeHandle(m_View);
}

} // namespace Morvane::GUI
