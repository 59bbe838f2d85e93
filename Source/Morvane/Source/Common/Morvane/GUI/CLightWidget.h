#pragma once

// The base of every light widget: the tree of children, visibility, enabling, position, opacity,
// focus and mouse-over, the widget state skins bind images to, the invalidation of areas up the
// tree (trimmed by opaque higher siblings), the recursive drawing of the widget and its children and
// the targets through which the host delivers input. A subclass supplies its graphic (GetGraphics),
// connects it with ConnectGraphics once it exists and disconnects it before it goes. GUI thread.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/Core/TValueFactory.h"
#include "Morvane/GUI/CDragDropUtility.h"
#include "Morvane/GUI/CKeyboardTarget.h"
#include "Morvane/GUI/CMouseTarget.h"
#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"

#include <list>
#include <memory>
#include <unordered_map>

namespace Morvane::Graphics
{
class CDIBBitmap;
}

namespace Morvane::GUI
{

class CLightWidget : public virtual ILightWidget
{
public:
    using ChildRecord = Core::TOwnership<ILightWidget>;
    using ChildList = std::list<ChildRecord>;
    using StateValue = Core::TValue<EWidgetState, Core::CEventProvider, Core::DefaultEqualFunctor>;

    // Draws the owner and its children: clipped to the owner's area, with its opacity and operator,
    // through a bitmap where the opacity or the operator must apply to the whole group, and from a
    // cached bitmap at device resolution while the owner is buffered.
    class CRecursiveGraphics : public virtual Graphics::I2DGraphics
    {
    public:
        explicit CRecursiveGraphics(CLightWidget& owner);
        ~CRecursiveGraphics() override;
        CRecursiveGraphics(const CRecursiveGraphics&) = delete;
        CRecursiveGraphics& operator=(const CRecursiveGraphics&) = delete;

        void Draw(Graphics::IDrawSurface& surface) const override;
        bool HitTest(const Core::C2DPoint& point) const override;
        bool SetOpacity(double opacity) override;
        Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawRequestEvent() const override
        {
            return m_RedrawRequestEvent;
        }
        bool IsTransparent() const override;
        void SetSize(const Core::C2DSize& size) override;
        Core::C2DSize GetSize() const override;
        Core::IEventProvider& GetSizeChangedEvent() const override;

        void SetBuffered(bool buffered);
        bool IsBuffered() const { return m_Buffered; }

    private:
        void OnOwnerInvalidated(const Core::C2DRectangle& rect);
        void DrawContent(Graphics::IDrawSurface& surface) const;

        CLightWidget& m_Owner;
        mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_RedrawRequestEvent;
        Core::TArgCommand<CRecursiveGraphics, const Core::C2DRectangle&> m_InvalidatedCommand;
        bool m_Buffered = false;
        mutable std::unique_ptr<Graphics::CDIBBitmap> m_Cache;
        mutable bool m_CacheDirty = true;
    };

    // Where the host delivers mouse input: keeps mouse-over, state and focus, then passes the event
    // to the widget's own mouse target and notifies the native event provider.
    class CLightMouseTarget : public virtual IMouseTarget
    {
    public:
        explicit CLightMouseTarget(CLightWidget& owner) : m_Owner(owner) {}

        void OnLeftButtonDown(IMouseEvent& event) override { OnButtonDown(event, true); }
        void OnLeftButtonUp(IMouseEvent& event) override;
        void OnLeftClick(IMouseEvent& event) override;
        void OnLeftDoubleClick(IMouseEvent& event) override;
        void OnRightButtonDown(IMouseEvent& event) override { OnButtonDown(event, false); }
        void OnRightButtonUp(IMouseEvent& event) override;
        void OnRightClick(IMouseEvent& event) override;
        void OnRightDoubleClick(IMouseEvent& event) override;
        void OnMouseEnter(IMouseEvent& event) override;
        void OnMouseMove(IMouseEvent& event) override;
        void OnMouseOver(IMouseEvent& event) override;
        void OnMouseLeave(IEvent& event) override;
        bool OnMouseDrag(IMouseEvent& event) override;
        void OnMouseWheel(IMouseWheelEvent& event) override;

        bool IsMouseOver() const { return m_MouseOver; }
        bool GetFocusOnHover() const { return m_FocusOnHover; }
        void SetFocusOnHover(bool focusOnHover) { m_FocusOnHover = focusOnHover; }

    private:
        void OnButtonDown(IMouseEvent& event, bool left);

        CLightWidget& m_Owner;
        bool m_MouseOver = false;
        bool m_FocusOnHover = false;
    };

    // Where the host delivers keys and focus changes.
    class CLightKeyboardTarget : public virtual IKeyboardTarget
    {
    public:
        explicit CLightKeyboardTarget(CLightWidget& owner) : m_Owner(owner) {}

        void OnKeyDown(IKeyEvent& event) override;
        void OnKeyUp(IKeyEvent& event) override;
        void OnKeyOther(IKeyEvent& event) override;
        bool AcceptsKeyEvent(IKeyEvent& event) override;
        void OnFocus(IEvent& event) override;
        void OnLoseFocus(IEvent& event) override;

    private:
        void OnFocusChange(IEvent& event, bool gained);

        CLightWidget& m_Owner;
    };

    CLightWidget();
    // Deletes the owned children; the others survive without parent.
    ~CLightWidget() override;
    CLightWidget(const CLightWidget&) = delete;
    CLightWidget& operator=(const CLightWidget&) = delete;

    // The host's point conversion: the point, in the widget's coordinates, becomes a top-left screen
    // point; unchanged without a host.
    static void ClientToScreen(const ILightWidget& widget, Core::C2DPoint& point);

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
    Core::C2DPoint GetPosition() const override { return m_Position; }
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider& GetFocusChangedEvent() const override { return m_FocusChangedEvent; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return static_cast<float>(m_Opacity); }
    Core::IEventProvider& GetOpacityChangedEvent() const override { return m_OpacityChangedEvent; }
    Core::TIArgEventProvider<IEvent&>& GetNativeEventProvider() const override { return m_NativeEvents; }

    void SetFocusOnHover(bool focusOnHover) override;
    bool GetFocusOnHover() const override { return m_LightMouseTarget.GetFocusOnHover(); }
    bool IsMouseOver() const override { return m_LightMouseTarget.IsMouseOver(); }
    // False outside 0 <= x < width, 0 <= y < height; inside, the area graphic decides.
    bool HitTest(const Core::C2DPoint& point) const override;
    Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEvent() const override { return m_PointEvent; }
    Core::IEventProvider& GetMouseOverChangedEvent() const override { return m_MouseOverChangedEvent; }
    void SetMouseEnabled(bool enabled) override { m_MouseEnabled = enabled; }
    bool IsMouseEnabled() const override { return m_MouseEnabled; }
    bool AddDragSource(IDragDropSource* source) override;
    bool RemoveDragSource(IDragDropSource* source) override;
    bool AddDropTarget(IDragDropTarget* target) override;
    bool RemoveDropTarget(IDragDropTarget* target) override;
    // Sends the rectangle up the tree to the host, then notifies the invalidated and redrawn events.
    void Invalidate(const Core::C2DRectangle& rect) override;
    // Invalidates the whole area.
    void Redraw() override;
    void SetCursor(const CCursor* cursor) override;
    CCursor* GetCursor() const override { return m_Cursor.get(); }
    Core::C2DPoint GetAbsolutePosition() const override;
    Core::IEventProvider& GetPositionChangedEvent() const override { return m_PositionChangedEvent; }

    IWidget* GetHostWidget() const override;
    IInputManager* GetInputManager() const override;
    void SetHost(IWidget* host, IInputManager* inputManager) override;
    Core::C2DPoint GetScreenPosition() const override;
    Core::IEventProvider& GetShownChangedEvent() const override { return m_ShownChangedEvent; }
    void NotifyShownChanged() override;
    void NotifyPositionChanged() override;
    ILightWidget* GetParent() const override { return m_Parent; }
    void SetParent(ILightWidget* parent, bool owned, ILightWidget* insertBefore) override;
    void AddChild(ILightWidget* child, bool owned, ILightWidget* insertBefore) override;
    int RemoveChild(ILightWidget* child) override;
    void RemoveAllChildren() override;
    Containers::I2WaysIterator<ILightWidget>* CreateChildrenIterator() override;
    Graphics::I2DGraphics* GetAreaGraphics() const override { return GetGraphics(); }
    Graphics::I2DGraphics& GetRecursiveGraphics() override { return m_RecursiveGraphics; }
    const Graphics::I2DGraphics& GetConstRecursiveGraphics() const override { return m_RecursiveGraphics; }
    IKeyboardTarget* GetLightKeyboardTarget() override { return &m_LightKeyboardTarget; }
    IMouseTarget* GetLightMouseTarget() override { return &m_LightMouseTarget; }
    IDragDropSource* FindDragSource(const Core::C2DPoint& point) override;
    IDragDropTarget* FindDropTarget(const Core::C2DPoint& point) override;
    Core::TIValue<EWidgetState>& GetState() override { return m_State; }
    void SetBuffered(bool buffered) override { m_RecursiveGraphics.SetBuffered(buffered); }
    bool IsBuffered() const override { return m_RecursiveGraphics.IsBuffered(); }
    void SetCompositingOperator(int compositingOperator) override;
    int GetCompositingOperator() const override { return m_CompositingOperator; }

    // Notified after each invalidation that notifies.
    virtual Core::IEventProvider& GetRedrawnEvent() const { return m_RedrawnEvent; }
    virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidatedEvent() const
    {
        return m_InvalidatedEvent;
    }
    // The area graphic's size; setting resizes GetGraphics. The event follows the graphic's.
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_SizeChangedEvent; }
    // What the light targets pass the events on to: targets that ignore everything here.
    virtual IKeyboardTarget* GetKeyboardTarget() { return &m_KeyboardTarget; }
    virtual IMouseTarget* GetMouseTarget() { return &m_MouseTarget; }

protected:
    // Hear the graphic's redraw requests and size changes; a subclass calls them once its graphic
    // exists, and disconnects before it drops or replaces it.
    void ConnectGraphics();
    void DisconnectGraphics();
    // Sets the state from enabling, mouse-over and focus; notifies only on a change.
    void UpdateState();

private:
    friend class CRecursiveGraphics;

    // The rectangle in the widget's coordinates goes up the tree; notifying fires the widget's
    // invalidated and redrawn events too.
    void InvalidateArea(const Core::C2DRectangle& rect, bool notify);
    // Cuts from rect (in this widget's coordinates) what the children drawn above the child hide of
    // it within the clip; nothing when the child is not one of them.
    void OccludeAbove(const ILightWidget& child, Core::C2DRectangle& rect, const Core::C2DRectangle& clip);
    Core::C2DRectangle GetArea() const;
    void OnGraphicResized();
    // Moves the drag-source count and the drop formats from one input manager to another.
    void MoveRegistrations(IInputManager* from, IInputManager* to);
    void RegisterFormats(IInputManager* manager, IDragDropTarget* target, bool add);

    ChildList m_Children;
    // Where each child is in m_Children, so that adding, finding and removing one costs the same
    // however many children the widget has: skins hold tens of thousands.
    std::unordered_map<const ILightWidget*, ChildList::iterator> m_ChildIndex;
    bool m_Visible = true;
    bool m_Enabled = true;
    bool m_MouseEnabled = true;
    Core::C2DPoint m_Position;
    double m_Opacity = 1.0;
    int m_CompositingOperator = 2;
    StateValue m_State;
    std::unique_ptr<CCursor> m_Cursor;
    ILightWidget* m_Parent = nullptr;
    IWidget* m_Host = nullptr;
    IInputManager* m_InputManager = nullptr;

    mutable Core::CEventProvider m_VisibilityChangedEvent;
    mutable Core::CEventProvider m_EnabledChangedEvent;
    mutable Core::CEventProvider m_OwnPositionChangedEvent;
    mutable Core::CEventProvider m_RedrawnEvent;
    mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_InvalidatedEvent;
    mutable Core::CEventProvider m_SizeChangedEvent;
    mutable Core::CEventProvider m_MouseOverChangedEvent;
    mutable Core::CEventProvider m_FocusChangedEvent;
    mutable Core::CEventProvider m_OpacityChangedEvent;
    mutable Core::CEventProvider m_PositionChangedEvent;
    mutable Core::CEventProvider m_ShownChangedEvent;
    mutable Core::TArgEventProvider<const Core::C2DPoint&> m_PointEvent;
    mutable Core::TArgEventProvider<IEvent&> m_NativeEvents;

    CKeyboardTarget m_KeyboardTarget;
    CMouseTarget m_MouseTarget;
    CLightMouseTarget m_LightMouseTarget;
    CLightKeyboardTarget m_LightKeyboardTarget;
    CRecursiveGraphics m_RecursiveGraphics;
    Core::TArgCommand<CLightWidget, const Core::C2DRectangle&> m_InvalidateCommand;
    Core::TCommand<CLightWidget> m_GraphicResizedCommand;
    bool m_GraphicsConnected = false;
    Core::C2DSize m_LastGraphicSize;
    CDragDropUtility m_DragDrop;
};

// The widget's top-left corner in top-left screen coordinates, through its host; (0, 0) without one.
Core::C2DPoint GetLightWidgetScreenPosition(const ILightWidget& widget);
// The part of the widget that its ancestors leave visible, in the host view's coordinates; empty
// when the widget or an ancestor is hidden.
Core::C2DRectangle GetVisibleRectangle(const ILightWidget& widget);

} // namespace Morvane::GUI
