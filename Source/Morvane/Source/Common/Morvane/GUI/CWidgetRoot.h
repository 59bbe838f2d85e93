#pragma once

// The platform-neutral root of every system widget: the native view handle (not retained, the
// superview keeps it), the geometry cached for the time before the view exists, the widget's events,
// its cursor, and the geometry, visibility, enable and focus operations over the native GUI
// utilities. CWidgetBase adds the run-time view class and the native callbacks. GUI thread.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/IWindowProc.h"

namespace Morvane::GUI
{

class CWidgetRoot : public virtual IWidget, public virtual IWindowProc
{
public:
    CWidgetRoot() = default;
    CWidgetRoot(const CWidgetRoot&) = delete;
    CWidgetRoot& operator=(const CWidgetRoot&) = delete;
    // Notifies deleting first, then forgets the view and deletes the cursor.
    ~CWidgetRoot() override;

    // The framework widget of a native view; null for nil and for views no widget owns.
    static CWidgetRoot* FromNativeView(void* view);

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnabledChangedEvent; }
    void SetEnabled(bool enabled) override;

    void* GetNativeWindow() const override;
    void Show(bool show) override;
    bool IsVisible() const override { return m_Visible; }
    bool IsShown() const override;
    Core::IEventProvider& GetVisibilityChangedEvent() const override { return m_VisibilityChangedEvent; }
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& offset) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider& GetFocusChangedEvent() const override { return m_FocusChangedEvent; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_Opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() const override { return m_OpacityChangedEvent; }
    Core::TIArgEventProvider<IEvent&>& GetNativeEventProvider() const override { return m_NativeEvents; }

    void SetFocusOnHover(bool focusOnHover) override { m_FocusOnHover = focusOnHover; }
    bool GetFocusOnHover() const override { return m_FocusOnHover; }
    bool IsMouseOver() const override { return m_MouseOver; }
    bool HitTest(const Core::C2DPoint& point) const override;
    Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEvent() const override { return m_PointEvent; }
    Core::IEventProvider& GetMouseOverChangedEvent() const override { return m_MouseOverChangedEvent; }
    void SetMouseEnabled(bool enabled) override { m_MouseEnabled = enabled; }
    bool IsMouseEnabled() const override { return m_MouseEnabled; }
    void Invalidate(const Core::C2DRectangle& rect) override;
    void Redraw() override;
    void SetCursor(const CCursor* cursor) override;
    CCursor* GetCursor() const override { return m_Cursor; }
    Core::C2DPoint GetAbsolutePosition() const override;
    Core::IEventProvider& GetPositionChangedEvent() const override { return m_PositionChangedEvent; }

    void Destroy() override { DestroyNative(); }

    void* GetNativeHandle() const override { return m_View; }
    void ReservedOperationA() override {}
    IWidget* GetParent() const override;
    void SetParent(IWidget* parent) override;
    IWidgetIterator* CreateChildrenIterator(bool adaptForeignViews) override;
    void PlaceAbove(IWidget* other) override;
    void SendToBack() override;
    void PlaceBelow(IWidget* other) override;
    Core::C2DPoint GetScreenPosition() const override;
    Core::IEventProvider& GetWindowChangedEvent() const override { return m_WindowChangedEvent; }
    void ReservedOperationB() override {}

    // The root's own operations.
    virtual void DestroyNative();
    Core::IEventProvider& GetDestroyedEvent() const override { return m_DestroyedEvent; }
    bool IsCreated() const override { return m_View != nullptr; }
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_SizeChangedEvent; }
    Core::C2DSize GetNativeSize() const override;
    Core::C2DRectangle GetNativeRect() const override;
    bool PassNativeHandle(INativeHandleReceiver& receiver) override;
    Core::IEventProvider& GetCreatedEvent() const override { return m_CreatedEvent; }
    // Notified first thing in the destructor.
    virtual Core::IEventProvider& GetDeletingEvent() const { return m_DeletingEvent; }

protected:
    // The view is an NSView, or null; not retained.
    void SetNativeView(void* view) { m_View = view; }
    void* GetNativeView() const { return m_View; }
    ILightWidget* GetLogicalParent() const { return m_LogicalParent; }
    void SetLogicalParent(ILightWidget* parent) { m_LogicalParent = parent; }
    void SetMouseOver(bool over) { m_MouseOver = over; }
    void SetVisibleFlag(bool visible) { m_Visible = visible; }
    void SetEnabledFlag(bool enabled) { m_Enabled = enabled; }
    // The logical parent's absolute position; (0, 0) without one.
    Core::C2DPoint GetLogicalParentOffset() const;

    mutable Core::CEventProvider m_MouseOverChangedEvent;
    mutable Core::CEventProvider m_CreatedEvent;
    mutable Core::CEventProvider m_DestroyedEvent;
    mutable Core::CEventProvider m_DeletingEvent;
    mutable Core::CEventProvider m_SizeChangedEvent;
    mutable Core::CEventProvider m_FocusChangedEvent;
    mutable Core::TArgEventProvider<const Core::C2DPoint&> m_PointEvent;
    mutable Core::TArgEventProvider<IEvent&> m_NativeEvents;
    mutable Core::CEventProvider m_OpacityChangedEvent;
    mutable Core::CEventProvider m_EnabledChangedEvent;
    mutable Core::CEventProvider m_VisibilityChangedEvent;
    mutable Core::CEventProvider m_PositionChangedEvent;
    mutable Core::CEventProvider m_WindowChangedEvent;

private:
    void* m_View = nullptr;
    CCursor* m_Cursor = nullptr;
    bool m_MouseOver = false;
    bool m_Enabled = true;
    // Requested size and position; the caches while there is no view.
    mutable Core::C2DSize m_Size;
    bool m_Visible = true;
    mutable Core::C2DPoint m_Position;
    float m_Opacity = 1.0F;
    bool m_MouseEnabled = true;
    bool m_FocusOnHover = false;
    ILightWidget* m_LogicalParent = nullptr;
};

} // namespace Morvane::GUI
