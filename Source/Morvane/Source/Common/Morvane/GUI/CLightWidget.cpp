/*
 * Keeps a tree of widgets and turns changes in it into redraw areas, drawing and events. A change
 * of position, visibility, opacity or graphic goes through InvalidateArea, which moves the
 * rectangle into the parent's coordinates, trims it and passes it up until the root hands it to
 * its host. Drawing runs the other way: CRecursiveGraphics::Draw clips to the widget, draws its
 * graphic and then the children in list order, so a later child lies on top. Input arrives at the
 * two light targets, which refresh the state and forward to the widget's replaceable targets.
 * AddChild, RemoveChild and SetParent call one another; m_Parent and m_ChildIndex are changed
 * before those calls so that the recursion ends.
 */
#include "Morvane/GUI/CLightWidget.h"

#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/IInputManager.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Morvane::GUI
{

namespace
{

using ChildIterator = Containers::TStd2WaysIterator<ILightWidget, CLightWidget::ChildList,
                                                    Containers::TOwnershipToRefConverter<ILightWidget>>;

// A negative width or height counts as empty too, so the result of a failed intersection or an
// unset size is skipped by the callers alike.
bool IsEmpty(const Core::C2DRectangle& rect)
{
    return rect.GetWidth() <= 0 || rect.GetHeight() <= 0;
}

// The result is in the coordinates of the widget's parent, unlike CLightWidget::GetArea, which
// starts at (0, 0).
Core::C2DRectangle AreaOf(const ILightWidget& widget)
{
    return Core::C2DRectangle(widget.GetPosition(), widget.GetSize());
}

// Adding the result takes a point from the parent's coordinates into the child's: for a child at
// (10, 5), the parent's point (30, 20) becomes (20, 15).
Core::C2DVector Negated(const Core::C2DPoint& point)
{
    return Core::C2DVector(-point.GetX(), -point.GetY());
}

// How many widgets one invalidation asks whether they hide part of its area. Cutting is only a
// saving: past this many, the rest of the area is redrawn, which draws the same pixels, so that placing
// a widget costs the same however many siblings lie above it.
constexpr int kOcclusionBudget = 64;

// Cuts from rect what the sibling hides of it, within the clip (both in the parent's coordinates).
// A transparent sibling hides only what its own opaque descendants cover. Each widget looked at takes
// one from the budget; with none left nothing more is cut.
void Occlude(Core::C2DRectangle& rect, ILightWidget& sibling, const Core::C2DRectangle& clip, int& budget)
{
    if (budget <= 0)
    {
        return;
    }
    // Hidden siblings cost budget as well, so a long run of them cannot make the walk longer than
    // the limit.
    --budget;
    if (!sibling.IsVisible())
    {
        return;
    }
    // A sibling is clipped to its parent when drawn, so whatever sticks out of the clip hides
    // nothing.
    Core::C2DRectangle area = AreaOf(sibling).GetIntersection(clip);
    if (IsEmpty(area))
    {
        return;
    }
    if (!sibling.IsTransparent())
    {
        rect.Subtract(area);
        return;
    }
    // Descendants are drawn clipped to this area, so if it misses rect none of them can cut
    // anything and the walk is spared.
    if (IsEmpty(rect.GetIntersection(area)))
    {
        return;
    }
    const Core::C2DVector into = Negated(sibling.GetPosition());
    const Core::C2DVector back(sibling.GetPosition());
    // The children's positions are relative to the sibling, so rect and area are both shifted into
    // its coordinates. The shifted area then serves as the clip for the next level down.
    rect += into;
    area += into;
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(sibling.CreateChildrenIterator());
    for (children->Start(); !children->IsEnd() && !IsEmpty(rect) && budget > 0; children->Next())
    {
        Occlude(rect, children->GetCurrent(), area, budget);
    }
    // This must also run when the loop stops early on an empty rect or a spent budget, because the
    // caller goes on using rect in its own coordinates.
    rect += back;
}

} // namespace

// The recursive graphics

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& owner)
    : m_Owner(owner), m_InvalidatedCommand(this, &CRecursiveGraphics::OnOwnerInvalidated)
{
    // The owner's event must already exist here and must outlive this object. That holds because
    // m_InvalidatedEvent is declared before m_RecursiveGraphics in the owner; keep that order.
    m_Owner.m_InvalidatedEvent.Connect(&m_InvalidatedCommand);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics()
{
    m_Owner.m_InvalidatedEvent.DisconnectAll(&m_InvalidatedCommand);
}

// Runs for invalidations that notify. A child's change reaches the parent through Invalidate,
// which notifies, so the caches of buffered ancestors become stale as well.
void CLightWidget::CRecursiveGraphics::OnOwnerInvalidated(const Core::C2DRectangle& rect)
{
    m_CacheDirty = true;
    m_RedrawRequestEvent.Notify(rect);
}

// Switching buffering off frees the bitmap at once. Switching it on allocates nothing; the next
// Draw creates the bitmap at the size it needs.
void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered)
{
    if (buffered == m_Buffered)
    {
        return;
    }
    m_Buffered = buffered;
    if (!buffered)
    {
        m_Cache.reset();
        m_CacheDirty = true;
    }
}

// Expects the surface's origin at the owner's top-left corner, which DrawContent arranges for
// children by translating. It either draws straight to the surface or composes the widget in
// m_Cache and draws that bitmap.
void CLightWidget::CRecursiveGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    if (!m_Owner.IsVisible())
    {
        return;
    }
    Graphics::I2DGraphics* graphics = m_Owner.GetGraphics();
    const Core::C2DSize size = m_Owner.GetSize();
    const Core::C2DRectangle clip(Core::C2DPoint(0, 0), size);
    const Graphics::CDrawStateGuard savedState(surface);
    surface.GetPath().Clear();
    surface.GetPath().Rectangle(0, 0, size.GetWidth(), size.GetHeight());
    surface.ClipWithPath();
    surface.GetPath().Clear();
    const double opacity = m_Owner.m_Opacity;
    const bool hasChildren = !m_Owner.m_Children.empty();
    bool graphicTookOpacity = false;
    if (graphics != nullptr)
    {
        if (hasChildren || m_Buffered)
        {
            // The opacity applies to the whole group, through the bitmap below.
            graphics->SetOpacity(1.0);
        }
        else
        {
            // False means that the graphic cannot apply the opacity itself. Below full opacity the
            // bitmap path then does it.
            graphicTookOpacity = graphics->SetOpacity(opacity);
        }
    }
    const int compositingOperator = m_Owner.m_CompositingOperator;
    // With an operator other than kDrawOpOver, drawing children directly would combine each of
    // them separately with the background. Without children there is just one graphic, so the
    // operator can act on it directly.
    const bool direct = compositingOperator == Graphics::kDrawOpOver || !hasChildren;
    surface.GetSettings().SetCompositingOperator(
        static_cast<Graphics::CompositingOperator>(compositingOperator));
    // For example, opacity 0.5 with two children goes through the bitmap, since the graphic was
    // set to 1.0 and did not take it. The same opacity on a childless, unbuffered widget draws
    // directly if its graphic accepted it. A group at opacity 0 takes neither branch and draws
    // nothing.
    if (!m_Buffered && direct && (opacity >= 1.0 || graphicTookOpacity))
    {
        DrawContent(surface);
    }
    else if (opacity > 0.0)
    {
        Core::C2DDoublePoint scale = surface.GetDeviceScale();
        // A mirrored axis has a negative scale, which would otherwise give the bitmap a negative
        // size.
        double scaleX = std::fabs(scale.GetX());
        double scaleY = std::fabs(scale.GetY());
        if (scaleX == 0.0 || scaleY == 0.0)
        {
            scaleX = 1.0;
            scaleY = 1.0;
        }
        // The bitmap is measured in device pixels so that it stays sharp: a 100 x 40 widget at
        // scale 1.5 gets 150 x 60. Fractions are cut off, so 25 units at 1.5 give 37 pixels.
        const Core::C2DSize cacheSize(static_cast<int>(size.GetWidth() * scaleX),
                                      static_cast<int>(size.GetHeight() * scaleY));
        if (m_Cache != nullptr && m_Cache->GetSize() != cacheSize)
        {
            m_Cache.reset();
        }
        // A widget with no width or height gets no bitmap, and the drawing below is skipped.
        if (m_Cache == nullptr && cacheSize.GetWidth() > 0 && cacheSize.GetHeight() > 0)
        {
            m_Cache = std::make_unique<Graphics::CDIBBitmap>(cacheSize, Graphics::k32Bits);
            m_CacheDirty = true;
        }
        if (m_Cache != nullptr)
        {
            // Without buffering the content is redrawn on each call, and the bitmap is kept merely
            // as reusable memory. With buffering it is redrawn only after an invalidation or when
            // the bitmap is new.
            if (m_CacheDirty || !m_Buffered)
            {
                // A transparent owner leaves some pixels untouched or blends into them, so the
                // previous picture would show through without clearing.
                if (m_Owner.IsTransparent())
                {
                    m_Cache->Clear();
                }
                std::unique_ptr<Graphics::IDrawSurface> cacheSurface(m_Cache->CreateDrawSurface(&surface));
                if (cacheSurface != nullptr)
                {
                    // Content is drawn in widget units; the scale makes it fill the bitmap's
                    // device pixels.
                    cacheSurface->GetTransform().Scale(scaleX, scaleY);
                    DrawContent(*cacheSurface);
                    cacheSurface->Flush();
                }
                m_CacheDirty = false;
            }
            // The bitmap is mapped back from device pixels to widget units, 150 x 60 onto 100 x 40
            // in the example above. The opacity is applied here once to the finished picture, so
            // overlapping children do not show through one another.
            Graphics::DrawStretchedBitmap(surface, *m_Cache,
                                          Core::C2DRectangle(Core::C2DPoint(0, 0), cacheSize), clip,
                                          Graphics::kFilterBilinear, opacity);
        }
    }
}

// Draws the graphic first and the children over it, from the bottom of the list order to the top.
// It applies neither the owner's opacity nor its operator; Draw has dealt with both.
void CLightWidget::CRecursiveGraphics::DrawContent(Graphics::IDrawSurface& surface) const
{
    if (const Graphics::I2DGraphics* graphics = m_Owner.GetGraphics(); graphics != nullptr)
    {
        graphics->Draw(surface);
    }
    for (const ChildRecord& record : m_Owner.m_Children)
    {
        ILightWidget& child = *record.Get();
        if (!child.IsVisible())
        {
            continue;
        }
        const Core::C2DRectangle area = AreaOf(child);
        // Scoped to one pass of the loop, so that this child's clip and translation do not carry
        // over to the next child.
        const Graphics::CDrawStateGuard savedState(surface);
        surface.GetPath().Clear();
        surface.GetPath().Rectangle(area.GetX(), area.GetY(), area.GetWidth(), area.GetHeight());
        surface.ClipWithPath();
        surface.GetPath().Clear();
        // The extents combine the child's area with the clips already set by its ancestors. If
        // nothing is left, the child is skipped together with its whole subtree.
        const Core::C2DDoubleRectangle extents = surface.GetClipping().GetClipExtents();
        if (!IsEmpty(area) && extents.GetWidth() > 0.0 && extents.GetHeight() > 0.0)
        {
            // Translating comes after clipping, because the clip rectangle is given in this
            // widget's coordinates while the child draws from its own (0, 0).
            surface.GetTransform().Translate(area.GetX(), area.GetY());
            child.GetConstRecursiveGraphics().Draw(surface);
        }
    }
}

// Answers yes or no for the subtree, so the order in which children are asked does not affect the
// result. The point is moved into each child's coordinates before the recursive call.
bool CLightWidget::CRecursiveGraphics::HitTest(const Core::C2DPoint& point) const
{
    if (const Graphics::I2DGraphics* graphics = m_Owner.GetGraphics();
        graphics != nullptr && graphics->HitTest(point))
    {
        return true;
    }
    for (const ChildRecord& record : m_Owner.m_Children)
    {
        Core::C2DPoint local = point;
        local += Negated(record->GetPosition());
        if (record->GetConstRecursiveGraphics().HitTest(local))
        {
            return true;
        }
    }
    return false;
}

// Accepts the value only where it can be applied: through the cached bitmap when buffered, or by
// the graphic of a childless widget. On refusal m_Opacity keeps its old value. It sends no redraw
// request itself.
bool CLightWidget::CRecursiveGraphics::SetOpacity(double opacity)
{
    Graphics::I2DGraphics* graphics = m_Owner.GetGraphics();
    if (m_Buffered || (m_Owner.m_Children.empty() && graphics != nullptr && graphics->SetOpacity(opacity)))
    {
        m_Owner.m_Opacity = opacity;
        return true;
    }
    return false;
}

// Without a graphic nothing covers the area, so it counts as transparent. The owner's opacity and
// operator are not considered here; CLightWidget::IsTransparent adds them.
bool CLightWidget::CRecursiveGraphics::IsTransparent() const
{
    const Graphics::I2DGraphics* graphics = m_Owner.GetGraphics();
    return graphics == nullptr || graphics->IsTransparent();
}

void CLightWidget::CRecursiveGraphics::SetSize(const Core::C2DSize& size)
{
    if (Graphics::I2DGraphics* graphics = m_Owner.GetGraphics(); graphics != nullptr)
    {
        graphics->SetSize(size);
    }
}

Core::C2DSize CLightWidget::CRecursiveGraphics::GetSize() const
{
    const Graphics::I2DGraphics* graphics = m_Owner.GetGraphics();
    return graphics != nullptr ? graphics->GetSize() : Core::C2DSize();
}

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeChangedEvent() const
{
    // The owner's event follows its graphic's, also across a change of graphic.
    return m_Owner.m_SizeChangedEvent;
}

// The light mouse target

void CLightWidget::CLightMouseTarget::OnButtonDown(IMouseEvent& event, bool left)
{
    // A press proves that the mouse is over the widget, even if no enter event came before it. The
    // state is updated first so that the listeners and the target find it current.
    m_MouseOver = true;
    m_Owner.UpdateState();
    m_Owner.m_NativeEvents.Notify(event);
    // Either button asks for the focus, and it does so before the mouse target handles the press,
    // so the handler already runs after the focus request.
    m_Owner.SetFocus(true);
    if (left)
    {
        m_Owner.GetMouseTarget()->OnLeftButtonDown(event);
    }
    else
    {
        m_Owner.GetMouseTarget()->OnRightButtonDown(event);
    }
}

void CLightWidget::CLightMouseTarget::OnLeftButtonUp(IMouseEvent& event)
{
    // The widget's own target goes first and the native listeners second. The click, move, drag
    // and wheel handlers keep the same order; a button press and an enter do it the other way
    // round.
    m_Owner.GetMouseTarget()->OnLeftButtonUp(event);
    m_Owner.m_NativeEvents.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnLeftClick(IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnLeftClick(event);
    m_Owner.m_NativeEvents.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnLeftDoubleClick(event);
    m_Owner.m_NativeEvents.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnRightButtonUp(event);
    m_Owner.m_NativeEvents.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnRightClick(IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnRightClick(event);
    m_Owner.m_NativeEvents.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnRightDoubleClick(event);
    m_Owner.m_NativeEvents.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(IMouseEvent& event)
{
    m_MouseOver = true;
    m_Owner.UpdateState();
    m_Owner.m_NativeEvents.Notify(event);
    m_Owner.m_MouseOverChangedEvent.Notify();
    if (m_FocusOnHover)
    {
        IWidget* host = m_Owner.GetHostWidget();
        void* window = host != nullptr ? host->GetNativeWindow() : nullptr;
        // Hovering takes the focus only inside the window that has the keyboard, so passing over a
        // background window does not. The null test keeps a widget without a window from matching
        // when there is no key window.
        if (window != nullptr && window == NativeGUIUtils::GetKeyWindow())
        {
            m_Owner.SetFocus(true);
        }
    }
    m_Owner.GetMouseTarget()->OnMouseEnter(event);
}

void CLightWidget::CLightMouseTarget::OnMouseMove(IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnMouseMove(event);
    m_Owner.m_NativeEvents.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnMouseOver(IMouseEvent& event)
{
    // Sets the flag again without notifying m_MouseOverChangedEvent, which is left to enter and
    // leave. UpdateState is cheap to repeat, as an unchanged state notifies nobody.
    m_MouseOver = true;
    m_Owner.UpdateState();
    m_Owner.GetMouseTarget()->OnMouseOver(event);
    m_Owner.m_NativeEvents.Notify(event);
    m_Owner.m_PointEvent.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(IEvent& event)
{
    // Cleared before UpdateState, which reads the flag; the other way round the widget would stay
    // in the mouse-over state after the mouse has gone.
    m_MouseOver = false;
    m_Owner.UpdateState();
    m_Owner.GetMouseTarget()->OnMouseLeave(event);
    m_Owner.m_NativeEvents.Notify(event);
    m_Owner.m_MouseOverChangedEvent.Notify();
}

bool CLightWidget::CLightMouseTarget::OnMouseDrag(IMouseEvent& event)
{
    // The answer is kept before the native listeners run, so the caller gets the target's own
    // decision.
    const bool handled = m_Owner.GetMouseTarget()->OnMouseDrag(event);
    m_Owner.m_NativeEvents.Notify(event);
    return handled;
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(IMouseWheelEvent& event)
{
    m_Owner.GetMouseTarget()->OnMouseWheel(event);
    m_Owner.m_NativeEvents.Notify(event);
}

// The light keyboard target

void CLightWidget::CLightKeyboardTarget::OnKeyDown(IKeyEvent& event)
{
    m_Owner.GetKeyboardTarget()->OnKeyDown(event);
    m_Owner.m_NativeEvents.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(IKeyEvent& event)
{
    m_Owner.GetKeyboardTarget()->OnKeyUp(event);
    m_Owner.m_NativeEvents.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyOther(IKeyEvent& event)
{
    m_Owner.GetKeyboardTarget()->OnKeyOther(event);
    m_Owner.m_NativeEvents.Notify(event);
}

bool CLightWidget::CLightKeyboardTarget::AcceptsKeyEvent(IKeyEvent& event)
{
    const bool accepted = m_Owner.GetKeyboardTarget()->AcceptsKeyEvent(event);
    // Listeners hear of the question itself, whether or not the target accepts the key.
    m_Owner.m_NativeEvents.Notify(event);
    return accepted;
}

void CLightWidget::CLightKeyboardTarget::OnFocus(IEvent& event)
{
    OnFocusChange(event, true);
}

void CLightWidget::CLightKeyboardTarget::OnLoseFocus(IEvent& event)
{
    OnFocusChange(event, false);
}

void CLightWidget::CLightKeyboardTarget::OnFocusChange(IEvent& event, bool gained)
{
    // UpdateState asks the input manager who has the focus and does not look at gained. The state
    // is therefore right only if the manager has recorded the change before it calls here.
    m_Owner.UpdateState();
    if (gained)
    {
        m_Owner.GetKeyboardTarget()->OnFocus(event);
    }
    else
    {
        m_Owner.GetKeyboardTarget()->OnLoseFocus(event);
    }
    m_Owner.m_NativeEvents.Notify(event);
    m_Owner.m_FocusChangedEvent.Notify();
}

// The widget

CLightWidget::CLightWidget()
    : m_Cursor(CCursor::CreateStandard(0)), m_LightMouseTarget(*this), m_LightKeyboardTarget(*this),
      m_RecursiveGraphics(*this), m_InvalidateCommand(this, &CLightWidget::Invalidate),
      m_GraphicResizedCommand(this, &CLightWidget::OnGraphicResized)
{
    // The graphic is not connected here, because a virtual call from this constructor cannot reach
    // the subclass that supplies it. The subclass calls ConnectGraphics later.
    m_State.SetValue(kStateNormal);
}

// The subclass part is already destroyed at this point and GetGraphics no longer reaches it, so
// DisconnectGraphics must have been called by the subclass before.
CLightWidget::~CLightWidget()
{
    // The input manager must not keep a widget that goes: its focus, capture or mouse-over.
    if (IInputManager* manager = GetInputManager(); manager != nullptr)
    {
        manager->ForgetWidget(this);
    }
    // Done in the body, while the events and m_ChildIndex still exist: children use both on their
    // way out. Left to the members' destruction, m_ChildIndex would be gone before the owned
    // children are deleted.
    RemoveAllChildren();
}

void CLightWidget::ConnectGraphics()
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    // The flag keeps a second call from connecting the commands again, which could handle each
    // redraw request twice.
    if (graphics == nullptr || m_GraphicsConnected)
    {
        return;
    }
    graphics->GetRedrawRequestEvent().Connect(&m_InvalidateCommand);
    graphics->GetSizeChangedEvent().Connect(&m_GraphicResizedCommand);
    // Remembered because, when the size event arrives, the graphic already reports its new size
    // and the old one could not be asked for.
    m_LastGraphicSize = graphics->GetSize();
    m_GraphicsConnected = true;
}

void CLightWidget::DisconnectGraphics()
{
    // Relies on GetGraphics still returning the graphic that was connected. Called after a
    // replacement, it would disconnect from the new graphic and leave the old one holding pointers
    // to these commands.
    Graphics::I2DGraphics* graphics = GetGraphics();
    if (graphics == nullptr || !m_GraphicsConnected)
    {
        return;
    }
    graphics->GetRedrawRequestEvent().DisconnectAll(&m_InvalidateCommand);
    graphics->GetSizeChangedEvent().DisconnectAll(&m_GraphicResizedCommand);
    m_GraphicsConnected = false;
}

void CLightWidget::OnGraphicResized()
{
    // The old area is invalidated first and the new one by Redraw. If the width shrinks from 100
    // to 60, the first call covers the strip from 60 to 100 that the widget no longer reaches; if
    // it grows, the second covers the added part.
    InvalidateArea(Core::C2DRectangle(Core::C2DPoint(0, 0), m_LastGraphicSize), true);
    Redraw();
    if (const Graphics::I2DGraphics* graphics = GetGraphics(); graphics != nullptr)
    {
        m_LastGraphicSize = graphics->GetSize();
    }
    // Comes last, so that a listener that resizes the graphic again starts from an up-to-date
    // m_LastGraphicSize.
    m_SizeChangedEvent.Notify();
}

void CLightWidget::ClientToScreen(const ILightWidget& widget, Core::C2DPoint& point)
{
    IWidget* host = widget.GetHostWidget();
    if (host == nullptr)
    {
        return;
    }
    // First from the widget's to the host's coordinates by adding the positions up the tree, then
    // from the host to the screen by the native call.
    point += Core::C2DVector(widget.GetAbsolutePosition());
    point = NativeGUIUtils::ClientToScreen(host->GetNativeHandle(), point);
}

Core::C2DPoint GetLightWidgetScreenPosition(const ILightWidget& widget)
{
    if (widget.GetHostWidget() == nullptr)
    {
        return Core::C2DPoint(0, 0);
    }
    Core::C2DPoint point(0, 0);
    CLightWidget::ClientToScreen(widget, point);
    return point;
}

Core::C2DRectangle GetVisibleRectangle(const ILightWidget& widget)
{
    if (!widget.IsVisible())
    {
        return Core::C2DRectangle();
    }
    Core::C2DRectangle rect = AreaOf(widget);
    for (const ILightWidget* ancestor = widget.GetParent(); ancestor != nullptr;
         ancestor = ancestor->GetParent())
    {
        if (!ancestor->IsVisible())
        {
            return Core::C2DRectangle();
        }
        // At the start of each round rect is in this ancestor's coordinates; the shift takes it
        // into those of the ancestor's parent, where AreaOf gives the ancestor itself. A 50 x 50
        // widget at (10, 10) in a 40 x 40 parent at (100, 0) becomes 50 x 50 at (110, 10) and is
        // cut to 30 x 30. Siblings lying on top are not taken into account.
        rect += Core::C2DVector(ancestor->GetPosition());
        rect = rect.GetIntersection(AreaOf(*ancestor));
    }
    return rect;
}

void CLightWidget::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
    {
        return;
    }
    m_Enabled = enabled;
    // Before the event, so that listeners find the state that matches the new setting.
    UpdateState();
    m_EnabledChangedEvent.Notify();
}

void CLightWidget::UpdateState()
{
    // Disabled wins over mouse-over, and mouse-over over focus. A focused widget under the mouse
    // therefore shows kStateMouseOver and goes to kStateFocused when the mouse leaves.
    EWidgetState state = kStateNormal;
    if (!m_Enabled)
    {
        state = kStateDisabled;
    }
    else if (IsMouseOver())
    {
        state = kStateMouseOver;
    }
    else if (HasFocus())
    {
        state = kStateFocused;
    }
    m_State.SetValue(state);
}

void* CLightWidget::GetNativeWindow() const
{
    IWidget* host = GetHostWidget();
    return host != nullptr ? host->GetNativeWindow() : nullptr;
}

Core::C2DRectangle CLightWidget::GetArea() const
{
    return Core::C2DRectangle(Core::C2DPoint(0, 0), GetSize());
}

void CLightWidget::Show(bool show)
{
    if (show == m_Visible)
    {
        return;
    }
    // InvalidateArea passes nothing up while m_Visible is false. Hiding must therefore invalidate
    // before the flag changes, and showing after it. Neither notifies, since the widget's own
    // picture stays the same and its cache remains valid.
    if (m_Visible)
    {
        InvalidateArea(GetArea(), false);
    }
    m_Visible = show;
    if (m_Visible)
    {
        InvalidateArea(GetArea(), false);
    }
    m_VisibilityChangedEvent.Notify();
    // Goes through the whole subtree, because the descendants' IsShown depends on this widget
    // although their own visibility has not changed.
    NotifyShownChanged();
}

bool CLightWidget::IsShown() const
{
    if (!m_Visible)
    {
        return false;
    }
    if (m_Parent != nullptr)
    {
        return m_Parent->IsShown();
    }
    // The root decides last: a tree without a host is not shown, even if each widget in it is
    // visible.
    return m_Host != nullptr && m_Host->IsShown();
}

void CLightWidget::SetPosition(const Core::C2DPoint& position)
{
    if (position == m_Position)
    {
        return;
    }
    if (m_Visible)
    {
        // Invalidates the place being left and then the place taken, with the position changed in
        // between because InvalidateArea reads m_Position. The widget's own cache stays valid, as
        // its content does not depend on where it is.
        InvalidateArea(GetArea(), false);
        m_Position = position;
        InvalidateArea(GetArea(), false);
    }
    else
    {
        m_Position = position;
    }
    m_OwnPositionChangedEvent.Notify();
    NotifyPositionChanged();
}

void CLightWidget::Move(const Core::C2DVector& offset)
{
    if (offset == Core::C2DVector(0, 0))
    {
        return;
    }
    // Works on a copy: changing m_Position directly would make SetPosition see no difference and
    // skip the invalidation and the events.
    Core::C2DPoint position = m_Position;
    position += offset;
    SetPosition(position);
}

void CLightWidget::BringToFront()
{
    if (m_Parent == nullptr)
    {
        return;
    }
    // Kept in a local, because RemoveChild leads to SetParent(nullptr), which clears m_Parent.
    ILightWidget* parent = m_Parent;
    const int owned = parent->RemoveChild(this);
    // RemoveChild's result carries the ownership over to the new record. With no insertBefore the
    // widget goes to the end of the list, which is drawn last.
    parent->AddChild(this, owned != 0, nullptr);
}

bool CLightWidget::IsTransparent() const
{
    const Graphics::I2DGraphics* area = GetAreaGraphics();
    const bool graphicTransparent = area == nullptr || area->IsTransparent();
    // Occlude relies on this answer: it lets an opaque widget cut the redraw area of those below
    // it. If false were returned for a widget that lets the background through, changes beneath it
    // would not be redrawn.
    return graphicTransparent || m_Opacity < 1.0 || m_CompositingOperator != Graphics::kDrawOpOver;
}

void CLightWidget::SetFocus(bool focus)
{
    IInputManager* manager = GetInputManager();
    if (manager == nullptr)
    {
        return;
    }
    if (focus)
    {
        manager->SetFocus(this);
    }
    else if (manager->GetFocus() == this)
    {
        manager->SetFocus(nullptr);
    }
}

bool CLightWidget::HasFocus() const
{
    const IInputManager* manager = GetInputManager();
    return manager != nullptr && manager->GetFocus() == this;
}

void CLightWidget::SetOpacity(float opacity)
{
    // Clamped before the comparison, so setting 1.7 on a fully opaque widget becomes 1.0 and
    // changes nothing.
    const double value = std::clamp(static_cast<double>(opacity), 0.0, 1.0);
    if (value == m_Opacity)
    {
        return;
    }
    m_Opacity = value;
    // Does not notify, because Draw applies the opacity when it puts the cached bitmap on the
    // surface; the bitmap itself need not be redrawn.
    InvalidateArea(GetArea(), false);
    m_OpacityChangedEvent.Notify();
}

void CLightWidget::SetFocusOnHover(bool focusOnHover)
{
    const bool was = m_LightMouseTarget.GetFocusOnHover();
    m_LightMouseTarget.SetFocusOnHover(focusOnHover);
    // With the mouse already over the widget the enter event has passed, so the focus is requested
    // here.
    if (focusOnHover && !was && IsMouseOver())
    {
        SetFocus(true);
    }
}

bool CLightWidget::HitTest(const Core::C2DPoint& point) const
{
    const Graphics::I2DGraphics* area = GetAreaGraphics();
    if (area == nullptr)
    {
        return false;
    }
    const Core::C2DSize size = area->GetSize();
    if (point.GetX() < 0 || point.GetX() >= size.GetWidth() || point.GetY() < 0 ||
        point.GetY() >= size.GetHeight())
    {
        return false;
    }
    // Asks this widget's graphic alone. The children are covered by the recursive graphics'
    // HitTest.
    return area->HitTest(point);
}

bool CLightWidget::AddDragSource(IDragDropSource* source)
{
    // Read before the addition. A widget counts once with the input manager however many sources
    // it has, so just the first one enables dragging and the last one removed disables it.
    const bool had = m_DragDrop.HasDragSources();
    const bool added = m_DragDrop.AddDragSource(source);
    if (added && !had)
    {
        if (IInputManager* manager = GetInputManager(); manager != nullptr)
        {
            manager->EnableDragSource(true);
        }
    }
    return added;
}

bool CLightWidget::RemoveDragSource(IDragDropSource* source)
{
    const bool removed = m_DragDrop.RemoveDragSource(source);
    // Testing removed as well keeps a failed removal on a widget without sources from disabling it
    // a second time.
    if (removed && !m_DragDrop.HasDragSources())
    {
        if (IInputManager* manager = GetInputManager(); manager != nullptr)
        {
            manager->EnableDragSource(false);
        }
    }
    return removed;
}

void CLightWidget::RegisterFormats(IInputManager* manager, IDragDropTarget* target, bool add)
{
    // Without a manager nothing is registered now; MoveRegistrations makes up for it when the
    // widget comes under one.
    if (manager == nullptr || target == nullptr)
    {
        return;
    }
    std::unique_ptr<Containers::IConstValueIterator<const char*>> formats(
        target->BuildSupportedTypesIterator());
    if (formats == nullptr)
    {
        return;
    }
    // The target must list the same formats when it is added and when it is removed, or the
    // registrations and withdrawals do not balance.
    for (formats->Start(); !formats->IsEnd(); formats->Next())
    {
        manager->RegisterDropFormat(formats->GetCurrent(), add);
    }
}

bool CLightWidget::AddDropTarget(IDragDropTarget* target)
{
    const bool added = m_DragDrop.AddDropTarget(target);
    if (added)
    {
        RegisterFormats(GetInputManager(), target, true);
    }
    return added;
}

bool CLightWidget::RemoveDropTarget(IDragDropTarget* target)
{
    const bool removed = m_DragDrop.RemoveDropTarget(target);
    if (removed)
    {
        RegisterFormats(GetInputManager(), target, false);
    }
    return removed;
}

void CLightWidget::MoveRegistrations(IInputManager* from, IInputManager* to)
{
    // Under the same manager, withdrawing and registering again would cancel out. Otherwise either
    // side may be null, for a widget that comes from or goes to a place without a manager.
    if (from == to)
    {
        return;
    }
    if (m_DragDrop.HasDragSources())
    {
        if (from != nullptr)
        {
            from->EnableDragSource(false);
        }
        if (to != nullptr)
        {
            to->EnableDragSource(true);
        }
    }
    for (IDragDropTarget* target : m_DragDrop.GetDropTargets())
    {
        RegisterFormats(from, target, false);
        RegisterFormats(to, target, true);
    }
}

IDragDropSource* CLightWidget::FindDragSource(const Core::C2DPoint& point)
{
    // The widget's shape is tested first, so a source is not offered at a point where the graphic
    // lets the mouse through.
    return HitTest(point) ? m_DragDrop.FindDragSource(point) : nullptr;
}

IDragDropTarget* CLightWidget::FindDropTarget(const Core::C2DPoint& point)
{
    return HitTest(point) ? m_DragDrop.FindDropTarget(point) : nullptr;
}

void CLightWidget::Invalidate(const Core::C2DRectangle& rect)
{
    InvalidateArea(rect, true);
}

void CLightWidget::InvalidateArea(const Core::C2DRectangle& rect, bool notify)
{
    if (IsEmpty(rect))
    {
        return;
    }
    // A hidden widget sends nothing up the tree but still fires its own events below, so its cache
    // is marked stale for when it is shown again.
    if (m_Visible)
    {
        if (m_Parent != nullptr)
        {
            Core::C2DRectangle inParent = rect;
            inParent += Core::C2DVector(m_Position);
            const Core::C2DRectangle clip(Core::C2DPoint(0, 0), m_Parent->GetSize());
            // The parent clips its children, so the part outside it need not be redrawn. For a
            // widget at (90, 0) in a parent 100 wide, an area 20 wide is cut to 10.
            inParent = inParent.GetIntersection(clip);
            // Only the siblings drawn above this widget can hide part of the area. A parent of this
            // class finds them at once; any other is walked from its first child.
            if (auto* lightParent = dynamic_cast<CLightWidget*>(m_Parent); lightParent != nullptr)
            {
                lightParent->OccludeAbove(*this, inParent, clip);
            }
            else
            {
                int budget = kOcclusionBudget;
                std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> siblings(
                    m_Parent->CreateChildrenIterator());
                // The iterator follows the drawing order, so siblings met before this widget lie
                // below it and hide nothing.
                bool above = false;
                for (siblings->Start(); !siblings->IsEnd() && !IsEmpty(inParent) && budget > 0;
                     siblings->Next())
                {
                    ILightWidget& sibling = siblings->GetCurrent();
                    if (above)
                    {
                        Occlude(inParent, sibling, clip, budget);
                    }
                    else if (&sibling == static_cast<ILightWidget*>(this))
                    {
                        above = true;
                    }
                }
            }
            // If the siblings hide the whole area, the rectangle is empty and a parent of this
            // class returns at once, which ends the climb.
            m_Parent->Invalidate(inParent);
        }
        else if (m_Host != nullptr)
        {
            m_Host->Invalidate(rect);
        }
    }
    // Off for changes that affect where or how the widget appears but not its picture. When on,
    // m_InvalidatedEvent marks the widget's own cache as stale.
    if (notify)
    {
        m_InvalidatedEvent.Notify(rect);
        m_RedrawnEvent.Notify();
    }
}

void CLightWidget::OccludeAbove(const ILightWidget& child, Core::C2DRectangle& rect,
                                const Core::C2DRectangle& clip)
{
    const auto found = m_ChildIndex.find(&child);
    if (found == m_ChildIndex.end())
    {
        return;
    }
    int budget = kOcclusionBudget;
    // The index leads straight to the child's place in the list; the entries after it are the ones
    // drawn above it.
    for (auto entry = std::next(found->second); entry != m_Children.end() && !IsEmpty(rect) && budget > 0;
         ++entry)
    {
        if (ILightWidget* sibling = entry->Get(); sibling != nullptr)
        {
            Occlude(rect, *sibling, clip, budget);
        }
    }
}

void CLightWidget::Redraw()
{
    Invalidate(GetArea());
}

void CLightWidget::SetCursor(const CCursor* cursor)
{
    // The widget keeps a clone of its own, so the caller's cursor may go afterwards. Null leaves
    // the widget without a cursor.
    m_Cursor.reset(cursor != nullptr ? cursor->Clone() : nullptr);
}

Core::C2DPoint CLightWidget::GetAbsolutePosition() const
{
    Core::C2DPoint position = m_Position;
    for (const ILightWidget* ancestor = m_Parent; ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        position += Core::C2DVector(ancestor->GetPosition());
    }
    return position;
}

IWidget* CLightWidget::GetHostWidget() const
{
    // The root holds the answer for the whole tree; m_Host counts only without a parent.
    // GetInputManager works in the same way.
    return m_Parent != nullptr ? m_Parent->GetHostWidget() : m_Host;
}

IInputManager* CLightWidget::GetInputManager() const
{
    return m_Parent != nullptr ? m_Parent->GetInputManager() : m_InputManager;
}

void CLightWidget::SetHost(IWidget* host, IInputManager* inputManager)
{
    // Must be read before the parent is detached, because a child finds its manager through the
    // parent.
    IInputManager* before = GetInputManager();
    if (before != nullptr)
    {
        before->ForgetWidget(this);
    }
    if (m_Parent != nullptr)
    {
        ILightWidget* parent = m_Parent;
        // Cleared first, so that RemoveChild finds another parent and does not call SetParent
        // back. The old parent no longer owns the widget afterwards.
        m_Parent = nullptr;
        parent->RemoveChild(this);
    }
    m_Host = host;
    m_InputManager = inputManager;
    MoveRegistrations(before, GetInputManager());
}

Core::C2DPoint CLightWidget::GetScreenPosition() const
{
    return GetLightWidgetScreenPosition(*this);
}

void CLightWidget::NotifyShownChanged()
{
    // Sent down the subtree without checking whether the result differs, so a listener should ask
    // IsShown for the current value.
    m_ShownChangedEvent.Notify();
    for (ChildRecord& record : m_Children)
    {
        record->NotifyShownChanged();
    }
}

void CLightWidget::NotifyPositionChanged()
{
    // The absolute position of each descendant shifts with this widget, although its own relative
    // position stays the same.
    m_PositionChangedEvent.Notify();
    for (ChildRecord& record : m_Children)
    {
        record->NotifyPositionChanged();
    }
}

void CLightWidget::SetParent(ILightWidget* parent, bool owned, ILightWidget* insertBefore)
{
    IInputManager* before = GetInputManager();
    if (before != nullptr)
    {
        before->ForgetWidget(this);
    }
    // With the parent it already has, the widget keeps its place and ownership; owned and
    // insertBefore are not used.
    if (parent != m_Parent)
    {
        // Cleared first, so that the old parent's RemoveChild does not come back here.
        ILightWidget* old = m_Parent;
        m_Parent = nullptr;
        if (old != nullptr)
        {
            old->RemoveChild(this);
        }
        // Set before AddChild, which inserts the widget only if it already names the new parent
        // and otherwise calls back here.
        m_Parent = parent;
        if (parent != nullptr)
        {
            parent->AddChild(this, owned, insertBefore);
        }
    }
    // A child finds its host and manager through the parent, so its own pointers are dropped. With
    // a null parent this leaves the widget without either.
    m_Host = nullptr;
    m_InputManager = nullptr;
    // Last, when GetInputManager gives the manager of the new place.
    MoveRegistrations(before, GetInputManager());
}

void CLightWidget::AddChild(ILightWidget* child, bool owned, ILightWidget* insertBefore)
{
    if (child == nullptr || child == static_cast<ILightWidget*>(this))
    {
        return;
    }
    if (child->GetParent() != this)
    {
        // Comes back here with the parent set.
        child->SetParent(this, owned, insertBefore);
        return;
    }
    if (const auto found = m_ChildIndex.find(child); found != m_ChildIndex.end())
    {
        // A child already in the list only has its ownership updated; its place stays and
        // insertBefore is ignored. This keeps one list entry per child, as m_ChildIndex requires.
        found->second->Set(child, owned);
        return;
    }
    // The end of the list is the top of the drawing order. It is also used when insertBefore is
    // not a child of this widget.
    auto position = m_Children.end();
    if (insertBefore != nullptr && insertBefore != child)
    {
        if (const auto before = m_ChildIndex.find(insertBefore); before != m_ChildIndex.end())
        {
            position = before->second;
        }
    }
    // Storing list iterators works because std::list keeps them valid while other entries are
    // added or removed. A container that moves its elements would break the index.
    m_ChildIndex.emplace(child, m_Children.emplace(position, child, owned));
    child->Redraw();
}

int CLightWidget::RemoveChild(ILightWidget* child)
{
    const auto found = m_ChildIndex.find(child);
    if (found == m_ChildIndex.end())
    {
        return 0;
    }
    const auto entry = found->second;
    // The child is out of both containers before SetParent is called, so the RemoveChild call that
    // SetParent makes in turn finds nothing and returns 0.
    m_ChildIndex.erase(found);
    const bool owned = entry->IsOwned();
    // Taken out, not deleted.
    entry->Set(child, false);
    m_Children.erase(entry);
    // False when the call comes from SetParent or SetHost, which have already cleared the parent.
    if (child->GetParent() == this)
    {
        child->SetParent(nullptr, owned, nullptr);
    }
    // Notifies, so that a cached picture of this widget is redrawn without the child. A result of
    // 1 tells the caller that the ownership is now its own.
    InvalidateArea(AreaOf(*child), true);
    return owned ? 1 : 0;
}

void CLightWidget::RemoveAllChildren()
{
    // Takes the front entry anew each time instead of holding an iterator, which stays correct if
    // a listener changes the list meanwhile.
    while (!m_Children.empty())
    {
        // Out of the list first: what the child does on its way out may walk the siblings.
        ChildRecord record = std::move(m_Children.front());
        m_Children.pop_front();
        ILightWidget* child = record.Get();
        // Erased before SetParent, whose call to RemoveChild then finds nothing. The ownership
        // stays with the local record, which deletes an owned child at the end of this round.
        m_ChildIndex.erase(child);
        if (child == nullptr)
        {
            continue;
        }
        InvalidateArea(AreaOf(*child), true);
        // No child keeps a parent that may go next: each leaves the tree as RemoveChild lets it go,
        // and the input manager forgets it, before an owned one is deleted with the record.
        if (child->GetParent() == this)
        {
            child->SetParent(nullptr, record.IsOwned(), nullptr);
        }
    }
}

Containers::I2WaysIterator<ILightWidget>* CLightWidget::CreateChildrenIterator()
{
    // The caller takes over the iterator and must delete it. It goes from the lowest child to the
    // topmost.
    return new ChildIterator(m_Children);
}

void CLightWidget::SetCompositingOperator(int compositingOperator)
{
    if (compositingOperator == m_CompositingOperator)
    {
        return;
    }
    // Any operator but kDrawOpOver makes IsTransparent true, so from now on the widget no longer
    // trims the redraw areas of siblings below it.
    m_CompositingOperator = compositingOperator;
    Redraw();
}

void CLightWidget::SetSize(const Core::C2DSize& size)
{
    if (Graphics::I2DGraphics* graphics = GetGraphics(); graphics != nullptr)
    {
        // Nothing is invalidated here: the graphic's size event brings that about through
        // OnGraphicResized while the graphic is connected. Without a graphic the call has no
        // effect.
        graphics->SetSize(size);
    }
}

Core::C2DSize CLightWidget::GetSize() const
{
    const Graphics::I2DGraphics* area = GetAreaGraphics();
    // The widget stores no size of its own but asks the graphic each time, so a graphic resized
    // directly cannot get out of step with it.
    return area != nullptr ? area->GetSize() : Core::C2DSize();
}

} // namespace Morvane::GUI
