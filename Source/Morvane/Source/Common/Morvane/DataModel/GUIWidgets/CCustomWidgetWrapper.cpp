/*
 * Passes the light widget's drawing, hit testing, size, mouse and keyboard calls to a custom
 * widget through three adapters, with default behaviour where the custom widget offers nothing.
 * The adapters hold a reference to the wrapper's own widget pointer, so clearing that one pointer
 * in the destructor cuts them all off at once. The two input adapters forward to the targets of
 * CLightWidget, named explicitly: the wrapper's own overrides return the adapters themselves, and
 * an unhandled event would then come back to the same adapter without end.
 */
#include "Morvane/DataModel/GUIWidgets/CCustomWidgetWrapper.h"

#include "Morvane/Graphics/IDrawSurface.h"

#include <cairo.h>

#include <algorithm>

namespace Morvane::DataModel::GUIWidgets
{

// The graphics adapter

ICustomWidgetGraphics* CCustomWidgetGraphics::CustomGraphics() const
{
    return m_Widget != nullptr ? m_Widget->GetGraphics() : nullptr;
}

void CCustomWidgetGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    ICustomWidgetGraphics* graphics = CustomGraphics();
    // A surface that gives no cairo context gets nothing drawn, and is neither flushed nor marked
    // dirty.
    auto* context = static_cast<cairo_t*>(surface.GetInterface(Runtime::TTypeInfo<_cairo>::GetInstance().GetGUID()));
    if (graphics == nullptr || context == nullptr)
    {
        return;
    }
    // The custom code draws on the context behind the surface's back: whatever the surface keeps
    // pending goes out first, and the surface rereads what was drawn afterwards.
    surface.Flush();
    // The custom code may change the clip, transformation or source; the save and restore pair
    // keeps such changes from affecting what is drawn next on this context.
    cairo_save(context);
    graphics->Draw(context);
    cairo_restore(context);
    surface.MarkDirty();
}

bool CCustomWidgetGraphics::HitTest(const Core::C2DPoint& point) const
{
    const ICustomWidgetGraphics* graphics = CustomGraphics();
    return graphics != nullptr && graphics->HitTest(point.GetX(), point.GetY());
}

bool CCustomWidgetGraphics::IsTransparent() const
{
    const ICustomWidgetGraphics* graphics = CustomGraphics();
    return graphics == nullptr || graphics->IsTransparent();
}

void CCustomWidgetGraphics::SetSize(const Core::C2DSize& size)
{
    const int width = std::max(size.GetWidth(), 0);
    const int height = std::max(size.GetHeight(), 0);
    // The custom graphics and the base class get the same clamped numbers and so agree on the
    // size: -5 x 20 becomes 0 x 20 for both.
    if (ICustomWidgetGraphics* graphics = CustomGraphics(); graphics != nullptr)
    {
        graphics->SetWidth(width);
        graphics->SetHeight(height);
    }
    C2DGraphicsBase::SetSize(Core::C2DSize(width, height));
}

// The mouse adapter: each notification goes to the forwarding target unless the custom handler took it.

ICustomWidgetMouseHandler* CCustomWidgetMouseHandler::CustomHandler() const
{
    return m_Widget != nullptr ? m_Widget->GetMouseHandler() : nullptr;
}

// One name selects both the custom handler's method and the base method, so the two must be
// spelled alike. A null handler short-circuits the test and the event goes straight to the base; a
// handler that returns true ends it here. The event type is a parameter because leaving and the
// wheel take types of their own.
#define MV_CUSTOM_MOUSE_NOTIFICATION(Name, Event)                                                             \
    void CCustomWidgetMouseHandler::Name(Event& event)                                                        \
    {                                                                                                         \
        ICustomWidgetMouseHandler* handler = CustomHandler();                                                 \
        if (handler == nullptr || !handler->Name(event))                                                      \
        {                                                                                                     \
            CMouseTarget::Name(event);                                                                        \
        }                                                                                                     \
    }

MV_CUSTOM_MOUSE_NOTIFICATION(OnLeftButtonDown, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnLeftButtonUp, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnLeftClick, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnLeftDoubleClick, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnRightButtonDown, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnRightButtonUp, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnRightClick, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnRightDoubleClick, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnMouseEnter, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnMouseMove, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnMouseOver, GUI::IMouseEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnMouseLeave, GUI::IEvent)
MV_CUSTOM_MOUSE_NOTIFICATION(OnMouseWheel, GUI::IMouseWheelEvent)

#undef MV_CUSTOM_MOUSE_NOTIFICATION

bool CCustomWidgetMouseHandler::OnMouseDrag(GUI::IMouseEvent& event)
{
    // Written out because a drag returns a result, which the macro's void methods cannot carry.
    ICustomWidgetMouseHandler* handler = CustomHandler();
    if (handler != nullptr && handler->OnMouseDrag(event))
    {
        return true;
    }
    return CMouseTarget::OnMouseDrag(event);
}

// The keyboard adapter

ICustomWidgetKeyboardHandler* CCustomWidgetKeyboardHandler::CustomHandler() const
{
    return m_Widget != nullptr ? m_Widget->GetKeyboardHandler() : nullptr;
}

void CCustomWidgetKeyboardHandler::OnKeyDown(GUI::IKeyEvent& event)
{
    ICustomWidgetKeyboardHandler* handler = CustomHandler();
    if (handler == nullptr || !handler->OnKeyDown(event))
    {
        CKeyboardTarget::OnKeyDown(event);
    }
}

void CCustomWidgetKeyboardHandler::OnKeyUp(GUI::IKeyEvent& event)
{
    ICustomWidgetKeyboardHandler* handler = CustomHandler();
    if (handler == nullptr || !handler->OnKeyUp(event))
    {
        CKeyboardTarget::OnKeyUp(event);
    }
}

bool CCustomWidgetKeyboardHandler::AcceptsKeyEvent(GUI::IKeyEvent& event)
{
    ICustomWidgetKeyboardHandler* handler = CustomHandler();
    // Unlike with key presses and releases, a refusal is final here: the false of an existing
    // custom handler is returned and the forwarding target is not asked.
    return handler != nullptr ? handler->AcceptsKeyEvent(event) : CKeyboardTarget::AcceptsKeyEvent(event);
}

void CCustomWidgetKeyboardHandler::OnFocus(GUI::IEvent& event)
{
    // The custom handler hears of the focus first but cannot hold it back: no result is tested, so
    // the base gets the event too.
    if (ICustomWidgetKeyboardHandler* handler = CustomHandler(); handler != nullptr)
    {
        handler->OnFocus();
    }
    CKeyboardTarget::OnFocus(event);
}

void CCustomWidgetKeyboardHandler::OnLoseFocus(GUI::IEvent& event)
{
    if (ICustomWidgetKeyboardHandler* handler = CustomHandler(); handler != nullptr)
    {
        handler->OnLoseFocus();
    }
    CKeyboardTarget::OnLoseFocus(event);
}

// The wrapper

CCustomWidgetWrapper::CCustomWidgetWrapper(ICustomWidget* widget)
    : m_Widget(widget), m_Graphics(m_Widget), m_MouseHandler(m_Widget, CLightWidget::GetMouseTarget()),
      m_KeyboardHandler(m_Widget, CLightWidget::GetKeyboardTarget())
{
    ConnectGraphics();
}

CCustomWidgetWrapper::~CCustomWidgetWrapper()
{
    // The custom widget may still call its notifier while it goes; the adapters see null afterwards.
    delete m_Widget;
    m_Widget = nullptr;
    DisconnectGraphics();
}

void CCustomWidgetWrapper::Invalidate(int x, int y, int width, int height)
{
    Invalidate(Core::C2DRectangle(x, y, width, height));
}

void CCustomWidgetWrapper::UpdateSize()
{
    ICustomWidgetGraphics* graphics = m_Widget != nullptr ? m_Widget->GetGraphics() : nullptr;
    if (graphics == nullptr)
    {
        return;
    }
    const Core::C2DSize current = GetSize();
    const int width = graphics->GetPreferredWidth();
    const int height = graphics->GetPreferredHeight();
    // A negative preferred dimension keeps the current one: a current size of 200 x 50 and a
    // preference of -1 x 80 give 200 x 80. Going through the adapter also hands the final size
    // back to the custom graphics.
    m_Graphics.SetSize(Core::C2DSize(width < 0 ? current.GetWidth() : width, height < 0 ? current.GetHeight() : height));
}

void CCustomWidgetWrapper::Disconnect()
{
    if (m_Widget != nullptr)
    {
        // The widget is told but not deleted and the pointer stays, so the adapters go on calling
        // it until the destructor runs.
        m_Widget->Disconnect();
    }
}

} // namespace Morvane::DataModel::GUIWidgets
