#include "Morvane/GUI/CLightWidgetAdapter.h"

#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/IKeyboardTarget.h"
#include "Morvane/GUI/IMouseTarget.h"
#include "Morvane/GUI/Private/CEvent.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"
#include "Morvane/GUI/Private/CTranslatedMouseEvent.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"

#include <memory>

namespace Morvane::GUI
{

namespace
{

Core::C2DVector IntoWidget(const ILightWidget& widget)
{
    const Core::C2DPoint position = widget.GetAbsolutePosition();
    return Core::C2DVector(-position.GetX(), -position.GetY());
}

// Strictly inside: a point on the left or top edge line belongs to what lies beneath.
bool StrictlyInside(const ILightWidget& child, const Core::C2DPoint& point)
{
    const Core::C2DPoint position = child.GetPosition();
    const Core::C2DSize size = child.GetSize();
    return position.GetX() < point.GetX() && point.GetX() < position.GetX() + size.GetWidth() &&
           position.GetY() < point.GetY() && point.GetY() < position.GetY() + size.GetHeight();
}

// Walks the shown widgets under the point from the topmost child down; the first child subtree
// that answers wins, else the widget's own answer.
template <class Result, class Own>
Result* SearchAt(ILightWidget& widget, const Core::C2DPoint& point, ILightWidget*& found, Own own)
{
    if (!widget.IsShown())
    {
        return nullptr;
    }
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(widget.CreateChildrenIterator());
    for (children->StartFromEnd(); !children->IsEnd(); children->Previous())
    {
        ILightWidget& child = children->GetCurrent();
        if (!child.IsShown() || !StrictlyInside(child, point))
        {
            continue;
        }
        Core::C2DPoint local = point;
        local += Core::C2DVector(-child.GetPosition().GetX(), -child.GetPosition().GetY());
        if (Result* result = SearchAt<Result>(child, local, found, own); result != nullptr)
        {
            return result;
        }
    }
    Result* result = own(widget, point);
    if (result != nullptr)
    {
        found = &widget;
    }
    return result;
}

} // namespace

// The hit search

ILightWidget* CLightWidgetAdapter::FindWidgetAt(ILightWidget& widget, const Core::C2DPoint& point)
{
    ILightWidget* found = nullptr;
    return SearchAt<ILightWidget>(widget, point, found,
                                  [](ILightWidget& candidate, const Core::C2DPoint& at) -> ILightWidget*
                                  {
                                      return candidate.IsEnabled() && candidate.IsMouseEnabled() &&
                                                     candidate.HitTest(at)
                                                 ? &candidate
                                                 : nullptr;
                                  });
}

IDragDropSource* CLightWidgetAdapter::FindDragSourceAt(ILightWidget& widget, const Core::C2DPoint& point,
                                                       ILightWidget*& found)
{
    found = nullptr;
    return SearchAt<IDragDropSource>(
        widget, point, found,
        [](ILightWidget& candidate, const Core::C2DPoint& at) -> IDragDropSource*
        { return candidate.IsEnabled() ? candidate.FindDragSource(at) : nullptr; });
}

IDragDropTarget* CLightWidgetAdapter::FindDropTargetAt(ILightWidget& widget, const Core::C2DPoint& point,
                                                       ILightWidget*& found)
{
    found = nullptr;
    return SearchAt<IDragDropTarget>(
        widget, point, found,
        [](ILightWidget& candidate, const Core::C2DPoint& at) -> IDragDropTarget*
        { return candidate.IsEnabled() ? candidate.FindDropTarget(at) : nullptr; });
}

// The input manager

CLightWidgetAdapter::CInputManager::~CInputManager()
{
    DeleteDragDrop();
}

void CLightWidgetAdapter::CInputManager::DeleteDragDrop()
{
    if (m_DragSource != nullptr)
    {
        m_Adapter.RemoveDragSource(m_DragSource.get());
        m_DragSource.reset();
    }
    if (m_DropTarget != nullptr)
    {
        m_Adapter.RemoveDropTarget(m_DropTarget.get());
        m_DropTarget.reset();
    }
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetFocus(ILightWidget* widget)
{
    ILightWidget* previous = m_Focus;
    m_Focus = widget;
    if (previous != nullptr && previous != widget)
    {
        Private::CDummyEvent event;
        previous->GetLightKeyboardTarget()->OnLoseFocus(event);
    }
    const bool wanted = m_Focus != nullptr;
    if (!m_InNativeFocusChange && m_Adapter.HasFocus() != wanted)
    {
        // The native focus change reaches the new focus through the adapter's keyboard target.
        m_Adapter.SetFocus(wanted);
    }
    else if (m_Focus != nullptr)
    {
        Private::CDummyEvent event;
        m_Focus->GetLightKeyboardTarget()->OnFocus(event);
    }
    return previous;
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetCapture(ILightWidget* widget)
{
    ILightWidget* previous = m_Capture;
    m_Capture = widget;
    return previous;
}

void CLightWidgetAdapter::CInputManager::EnableDragSource(bool enable)
{
    if (enable)
    {
        if (++m_DragSourceCount == 1)
        {
            m_DragSource = std::make_unique<CLightWidgetAdapterDragSource>(*m_Adapter.GetRootLightWidget());
            m_Adapter.AddDragSource(m_DragSource.get());
        }
        return;
    }
    if (m_DragSourceCount == 0)
    {
        return;
    }
    if (--m_DragSourceCount == 0 && m_DragSource != nullptr)
    {
        m_Adapter.RemoveDragSource(m_DragSource.get());
        m_DragSource.reset();
    }
}

void CLightWidgetAdapter::CInputManager::RegisterDropFormat(const char* format, bool add)
{
    if (format == nullptr)
    {
        return;
    }
    if (add)
    {
        if (m_DropTarget == nullptr)
        {
            m_DropTarget = std::make_unique<CLightWidgetAdapterDropTarget>(*m_Adapter.GetRootLightWidget());
        }
        else
        {
            // Registered again below, so that the view learns the new list of formats.
            m_Adapter.RemoveDropTarget(m_DropTarget.get());
        }
        ++m_DropFormatCount;
        m_DropTarget->AddFormat(format);
        m_Adapter.AddDropTarget(m_DropTarget.get());
        return;
    }
    if (m_DropTarget == nullptr || m_DropFormatCount == 0)
    {
        return;
    }
    m_Adapter.RemoveDropTarget(m_DropTarget.get());
    if (--m_DropFormatCount == 0)
    {
        m_DropTarget.reset();
        return;
    }
    m_DropTarget->RemoveFormat(format);
    m_Adapter.AddDropTarget(m_DropTarget.get());
}

void CLightWidgetAdapter::CInputManager::ForgetWidget(const ILightWidget* widget)
{
    if (widget == nullptr)
    {
        return;
    }
    if (m_Focus == widget)
    {
        m_Focus = nullptr;
    }
    if (m_Capture == widget)
    {
        m_Capture = nullptr;
    }
    if (m_MouseTarget.GetMouseOverWidget() == widget)
    {
        m_MouseTarget.SetMouseOverWidget(nullptr);
    }
}

void CLightWidgetAdapter::CInputManager::OnNativeFocusLost()
{
    m_InNativeFocusChange = true;
    SetFocus(nullptr);
    SetCapture(nullptr);
    m_InNativeFocusChange = false;
}

// The mouse target

void CLightWidgetAdapter::CMouseTarget::OnButtonDown(IMouseEvent& event, bool left)
{
    ILightWidget* widget = FindWidgetAt(m_Root, event.GetPosition());
    m_InputManager.SetCapture(widget);
    if (widget == nullptr)
    {
        return;
    }
    Private::CTranslatedMouseEvent translated(event, IntoWidget(*widget));
    if (left)
    {
        widget->GetLightMouseTarget()->OnLeftButtonDown(translated);
    }
    else
    {
        widget->GetLightMouseTarget()->OnRightButtonDown(translated);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnButtonUp(IMouseEvent& event, bool left)
{
    ILightWidget* capture = m_InputManager.GetCapture();
    ILightWidget* widget = capture != nullptr ? capture : FindWidgetAt(m_Root, event.GetPosition());
    if (widget != nullptr)
    {
        Private::CTranslatedMouseEvent translated(event, IntoWidget(*widget));
        IMouseTarget* target = widget->GetLightMouseTarget();
        if (left)
        {
            target->OnLeftButtonUp(translated);
        }
        else
        {
            target->OnRightButtonUp(translated);
        }
        // The widget that holds the capture clicks wherever the button is released; the handlers
        // above may have dropped the capture or removed the widget.
        if (widget == capture && m_InputManager.IsCapture(widget))
        {
            if (left)
            {
                target->OnLeftClick(translated);
            }
            else
            {
                target->OnRightClick(translated);
            }
        }
    }
    if (!event.IsAnyButtonDown())
    {
        m_InputManager.SetCapture(nullptr);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnDoubleClick(IMouseEvent& event, bool left)
{
    ILightWidget* widget = FindWidgetAt(m_Root, event.GetPosition());
    if (widget == nullptr)
    {
        return;
    }
    Private::CTranslatedMouseEvent translated(event, IntoWidget(*widget));
    if (left)
    {
        widget->GetLightMouseTarget()->OnLeftDoubleClick(translated);
    }
    else
    {
        widget->GetLightMouseTarget()->OnRightDoubleClick(translated);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseEnter(IMouseEvent& event)
{
    m_MouseOver = nullptr;
    ILightWidget* widget = FindWidgetAt(m_Root, event.GetPosition());
    if (widget == nullptr)
    {
        return;
    }
    Private::CTranslatedMouseEvent translated(event, IntoWidget(*widget));
    widget->GetLightMouseTarget()->OnMouseEnter(translated);
    m_MouseOver = widget;
}

void CLightWidgetAdapter::CMouseTarget::OnMouseMove(IMouseEvent& event)
{
    ILightWidget* capture = m_InputManager.GetCapture();
    ILightWidget* widget = capture != nullptr ? capture : FindWidgetAt(m_Root, event.GetPosition());
    const bool captured = widget != nullptr && widget == capture;
    if (captured && widget->IsMouseOver())
    {
        Private::CTranslatedMouseEvent translated(event, IntoWidget(*widget));
        if (!widget->HitTest(translated.GetPosition()))
        {
            widget->GetLightMouseTarget()->OnMouseLeave(translated);
            m_MouseOver = nullptr;
        }
    }
    if (m_MouseOver != nullptr)
    {
        if (m_MouseOver != widget)
        {
            Private::CEvent left(event.GetNativeEvent());
            ILightWidget* previous = m_MouseOver;
            m_MouseOver = nullptr;
            previous->GetLightMouseTarget()->OnMouseLeave(left);
        }
        else
        {
            Private::CTranslatedMouseEvent translated(event, IntoWidget(*widget));
            widget->GetLightMouseTarget()->OnMouseMove(translated);
            return;
        }
    }
    if (widget == nullptr)
    {
        m_MouseOver = nullptr;
        return;
    }
    Private::CTranslatedMouseEvent translated(event, IntoWidget(*widget));
    if (captured && !widget->HitTest(translated.GetPosition()))
    {
        widget->GetLightMouseTarget()->OnMouseMove(translated);
        return;
    }
    // The entering move is not also sent as a move.
    m_MouseOver = widget;
    widget->GetLightMouseTarget()->OnMouseEnter(translated);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseOver(IMouseEvent& event)
{
    ILightWidget* widget = FindWidgetAt(m_Root, event.GetPosition());
    if (widget != nullptr)
    {
        Private::CTranslatedMouseEvent translated(event, IntoWidget(*widget));
        widget->GetLightMouseTarget()->OnMouseOver(translated);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(IEvent& event)
{
    if (m_MouseOver == nullptr)
    {
        return;
    }
    ILightWidget* previous = m_MouseOver;
    m_MouseOver = nullptr;
    previous->GetLightMouseTarget()->OnMouseLeave(event);
}

bool CLightWidgetAdapter::CMouseTarget::OnMouseDrag(IMouseEvent& event)
{
    ILightWidget* capture = m_InputManager.GetCapture();
    if (capture == nullptr)
    {
        return false;
    }
    Private::CTranslatedMouseEvent translated(event, IntoWidget(*capture));
    if (m_MouseOver == nullptr && capture->HitTest(translated.GetPosition()))
    {
        m_MouseOver = capture;
        capture->GetLightMouseTarget()->OnMouseEnter(translated);
    }
    const bool handled = capture->GetLightMouseTarget()->OnMouseDrag(translated);
    // The drag handler may have dropped the capture.
    if (m_MouseOver != nullptr && m_InputManager.IsCapture(capture) && capture->IsMouseOver() &&
        !capture->HitTest(translated.GetPosition()))
    {
        m_MouseOver = nullptr;
        capture->GetLightMouseTarget()->OnMouseLeave(translated);
    }
    return handled;
}

void CLightWidgetAdapter::CMouseTarget::OnMouseWheel(IMouseWheelEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus(); focus != nullptr)
    {
        focus->GetLightMouseTarget()->OnMouseWheel(event);
    }
}

// The keyboard target

void CLightWidgetAdapter::CKeyboardTarget::OnKeyDown(IKeyEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus(); focus != nullptr)
    {
        focus->GetLightKeyboardTarget()->OnKeyDown(event);
    }
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyUp(IKeyEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus(); focus != nullptr)
    {
        focus->GetLightKeyboardTarget()->OnKeyUp(event);
    }
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyOther(IKeyEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus(); focus != nullptr)
    {
        focus->GetLightKeyboardTarget()->OnKeyOther(event);
    }
}

bool CLightWidgetAdapter::CKeyboardTarget::AcceptsKeyEvent(IKeyEvent& event)
{
    ILightWidget* focus = m_InputManager.GetFocus();
    return focus != nullptr && focus->GetLightKeyboardTarget()->AcceptsKeyEvent(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocus(IEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus(); focus != nullptr)
    {
        focus->GetLightKeyboardTarget()->OnFocus(event);
    }
}

void CLightWidgetAdapter::CKeyboardTarget::OnLoseFocus(IEvent&)
{
    m_InputManager.OnNativeFocusLost();
}

// The drag source

Containers::IConstValueIterator<const char*>* CLightWidgetAdapterDragSource::NewFormatsIterator() const
{
    return m_Source != nullptr ? m_Source->NewFormatsIterator() : nullptr;
}

bool CLightWidgetAdapterDragSource::SaveDataForType(System::IClipboard& clipboard, const char* format) const
{
    return m_Source != nullptr && m_Source->SaveDataForType(clipboard, format);
}

bool CLightWidgetAdapterDragSource::CanStartDrag(const Core::C2DPoint& point)
{
    ILightWidget* widget = nullptr;
    return CLightWidgetAdapter::FindDragSourceAt(m_Root, point, widget) != nullptr;
}

Graphics::I2DGraphics* CLightWidgetAdapterDragSource::GetDragGraphics()
{
    return m_Source != nullptr ? m_Source->GetDragGraphics() : nullptr;
}

Core::C2DPoint CLightWidgetAdapterDragSource::GetDragGraphicsOffset()
{
    Core::C2DPoint offset = m_Widget != nullptr ? m_Widget->GetAbsolutePosition() : Core::C2DPoint(0, 0);
    if (m_Source != nullptr)
    {
        offset += Core::C2DVector(m_Source->GetDragGraphicsOffset());
    }
    return offset;
}

bool CLightWidgetAdapterDragSource::HasFormat(const char* format)
{
    return m_Source != nullptr && m_Source->HasFormat(format);
}

int CLightWidgetAdapterDragSource::BeginDrag(IMouseEvent& event)
{
    m_Source = CLightWidgetAdapter::FindDragSourceAt(m_Root, event.GetPosition(), m_Widget);
    if (m_Source == nullptr || m_Widget == nullptr)
    {
        m_Source = nullptr;
        m_Widget = nullptr;
        return 0;
    }
    Private::CTranslatedMouseEvent translated(event, IntoWidget(*m_Widget));
    return m_Source->BeginDrag(translated);
}

void CLightWidgetAdapterDragSource::SetOperation(int operation)
{
    if (m_Source != nullptr)
    {
        m_Source->SetOperation(operation);
    }
}

void CLightWidgetAdapterDragSource::EndDrag(int operation)
{
    if (m_Source != nullptr)
    {
        m_Source->EndDrag(operation);
    }
    m_Source = nullptr;
    m_Widget = nullptr;
}

// The drop target

void CLightWidgetAdapterDropTarget::AddFormat(const char* format)
{
    ++m_Formats[Core::CCharString(format)];
}

void CLightWidgetAdapterDropTarget::RemoveFormat(const char* format)
{
    const auto entry = m_Formats.find(Core::CCharString(format));
    if (entry != m_Formats.end() && --entry->second <= 0)
    {
        m_Formats.erase(entry);
    }
}

int CLightWidgetAdapterDropTarget::GetFormatCount() const
{
    return static_cast<int>(m_Formats.size());
}

namespace
{

struct SFormatNameAccess
{
    template <class Entry>
    static const char* Convert(const Entry& entry)
    {
        return entry.first.GetString();
    }
};

} // namespace

Containers::IConstValueIterator<const char*>*
CLightWidgetAdapterDropTarget::BuildSupportedTypesIterator() const
{
    return new Containers::TStdConstValueIterator<const char*, std::map<Core::CCharString, int>,
                                                  SFormatNameAccess>(m_Formats);
}

void CLightWidgetAdapterDropTarget::Lookup(const Core::C2DPoint& point, IDragDropTarget*& target,
                                           ILightWidget*& widget)
{
    if (m_CacheValid && m_CachedTarget != nullptr && m_CachedWidget != nullptr && m_CachedPoint == point)
    {
        target = m_CachedTarget;
        widget = m_CachedWidget;
        return;
    }
    target = CLightWidgetAdapter::FindDropTargetAt(m_Root, point, widget);
    m_CachedTarget = target;
    m_CachedWidget = widget;
    m_CachedPoint = point;
}

bool CLightWidgetAdapterDropTarget::AcceptsDrop(const Core::C2DPoint& point)
{
    IDragDropTarget* target = nullptr;
    ILightWidget* widget = nullptr;
    Lookup(point, target, widget);
    return target != nullptr;
}

int CLightWidgetAdapterDropTarget::DragEnter(System::IClipboard& clipboard, IMouseEvent& event, int allowed)
{
    m_CacheValid = true;
    m_CachedTarget = CLightWidgetAdapter::FindDropTargetAt(m_Root, event.GetPosition(), m_CachedWidget);
    m_CachedPoint = event.GetPosition();
    m_Target = m_CachedTarget;
    m_Widget = m_CachedWidget;
    if (m_Target == nullptr || m_Widget == nullptr)
    {
        return 0;
    }
    Private::CTranslatedMouseEvent translated(event, IntoWidget(*m_Widget));
    return m_Target->DragEnter(clipboard, translated, allowed);
}

bool CLightWidgetAdapterDropTarget::SwitchTo(IDragDropTarget* target, ILightWidget* widget,
                                             System::IClipboard& clipboard, IMouseEvent& event, int allowed,
                                             int& enterAnswer)
{
    enterAnswer = 0;
    if (target == m_Target && widget == m_Widget)
    {
        return false;
    }
    if (m_Target != nullptr)
    {
        m_Target->DragLeave();
    }
    m_Target = target;
    m_Widget = widget;
    if (m_Target != nullptr && m_Widget != nullptr)
    {
        Private::CTranslatedMouseEvent translated(event, IntoWidget(*m_Widget));
        enterAnswer = m_Target->DragEnter(clipboard, translated, allowed);
    }
    return true;
}

int CLightWidgetAdapterDropTarget::DragUpdate(System::IClipboard& clipboard, IMouseEvent& event, int allowed)
{
    IDragDropTarget* target = nullptr;
    ILightWidget* widget = nullptr;
    Lookup(event.GetPosition(), target, widget);
    int answer = 0;
    if (SwitchTo(target, widget, clipboard, event, allowed, answer))
    {
        return answer;
    }
    if (m_Target == nullptr || m_Widget == nullptr)
    {
        return 0;
    }
    Private::CTranslatedMouseEvent translated(event, IntoWidget(*m_Widget));
    return m_Target->DragUpdate(clipboard, translated, allowed);
}

int CLightWidgetAdapterDropTarget::PrepareDrop(System::IClipboard& clipboard, IMouseEvent& event, int allowed)
{
    IDragDropTarget* target = nullptr;
    ILightWidget* widget = nullptr;
    Lookup(event.GetPosition(), target, widget);
    int entered = 0;
    SwitchTo(target, widget, clipboard, event, allowed, entered);
    if (m_Target == nullptr || m_Widget == nullptr)
    {
        return 0;
    }
    Private::CTranslatedMouseEvent translated(event, IntoWidget(*m_Widget));
    return m_Target->PrepareDrop(clipboard, translated, allowed);
}

void CLightWidgetAdapterDropTarget::ClearCurrentAndCache()
{
    m_Target = nullptr;
    m_Widget = nullptr;
    m_CachedTarget = nullptr;
    m_CachedWidget = nullptr;
    m_CachedPoint = Core::C2DPoint();
    m_CacheValid = false;
}

void CLightWidgetAdapterDropTarget::DragLeave()
{
    if (m_Target != nullptr)
    {
        m_Target->DragLeave();
    }
    ClearCurrentAndCache();
}

int CLightWidgetAdapterDropTarget::Drop(System::IClipboard& clipboard, IMouseEvent& event, int allowed)
{
    // The lookup only refreshes the cache: the drop goes to the target that was entered last.
    IDragDropTarget* target = nullptr;
    ILightWidget* widget = nullptr;
    Lookup(event.GetPosition(), target, widget);
    int answer = 0;
    if (m_Target != nullptr && m_Widget != nullptr)
    {
        Private::CTranslatedMouseEvent translated(event, IntoWidget(*m_Widget));
        answer = m_Target->Drop(clipboard, translated, allowed);
    }
    ClearCurrentAndCache();
    return answer;
}

// The adapter

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, bool owned)
    : CWidgetEventsTarget(CWidget::GetEventsTarget()), m_Root(root, owned),
      m_InputManager(*this, m_MouseTarget), m_MouseTarget(*root, m_InputManager),
      m_KeyboardTarget(m_InputManager),
      m_GraphicResizedCommand(this, &CLightWidgetAdapter::OnRootGraphicResized),
      m_RootEnabledCommand(this, &CLightWidgetAdapter::OnRootEnabledChanged)
{
    SetDrawingMode(kDrawBuffered);
    root->SetHost(this, &m_InputManager);
    root->GetEnableChangedEvent().Connect(&m_RootEnabledCommand);
    if (Graphics::I2DGraphics* graphics = root->GetGraphics(); graphics != nullptr)
    {
        graphics->GetSizeChangedEvent().Connect(&m_GraphicResizedCommand);
        CWidgetRoot::SetSize(graphics->GetSize());
    }
    SetEnabled(root->IsEnabled());
}

CLightWidgetAdapter::~CLightWidgetAdapter()
{
    ILightWidget* root = m_Root.Get();
    root->GetEnableChangedEvent().DisconnectAll(&m_RootEnabledCommand);
    if (Graphics::I2DGraphics* graphics = root->GetGraphics(); graphics != nullptr)
    {
        graphics->GetSizeChangedEvent().DisconnectAll(&m_GraphicResizedCommand);
    }
    // Clears the root's host; the input manager forgets it.
    root->SetParent(nullptr, m_Root.IsOwned(), nullptr);
    m_InputManager.DeleteDragDrop();
    // Deletes an owned root.
    m_Root.Set(nullptr, false);
}

void CLightWidgetAdapter::OnRootGraphicResized()
{
    if (const Graphics::I2DGraphics* graphics = m_Root->GetGraphics(); graphics != nullptr)
    {
        CWidgetRoot::SetSize(graphics->GetSize());
    }
}

void CLightWidgetAdapter::OnRootEnabledChanged()
{
    SetEnabled(m_Root->IsEnabled());
}

Graphics::I2DGraphics* CLightWidgetAdapter::GetGraphics() const
{
    return &m_Root->GetRecursiveGraphics();
}

bool CLightWidgetAdapter::AcceptsMouseAt(const Core::C2DPoint& point)
{
    return IsMouseEnabled() && FindWidgetAt(*m_Root.Get(), point) != nullptr;
}

void CLightWidgetAdapter::SetMouseEnabled(bool enabled)
{
    m_Root->SetMouseEnabled(enabled);
    CWidget::SetMouseEnabled(enabled);
}

namespace
{

bool HasMouseEnabledWidget(ILightWidget& widget)
{
    if (!widget.IsShown())
    {
        return false;
    }
    if (widget.IsEnabled() && widget.IsMouseEnabled())
    {
        return true;
    }
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(widget.CreateChildrenIterator());
    for (children->Start(); !children->IsEnd(); children->Next())
    {
        if (HasMouseEnabledWidget(children->GetCurrent()))
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool CLightWidgetAdapter::IsMouseEnabled() const
{
    return CWidget::IsMouseEnabled() || HasMouseEnabledWidget(*m_Root.Get());
}

void CLightWidgetAdapter::SetCursor(const CCursor* cursor)
{
    m_Root->SetCursor(cursor);
}

CCursor* CLightWidgetAdapter::GetCursor() const
{
    const ILightWidget* over = m_MouseTarget.GetMouseOverWidget();
    return over != nullptr ? over->GetCursor() : nullptr;
}

void CLightWidgetAdapter::OnDragStarted()
{
    CWidget::OnDragStarted();
    m_InputManager.SetCapture(nullptr);
}

void CLightWidgetAdapter::OnSize(ISizeEvent& event)
{
    if (Graphics::I2DGraphics* graphics = m_Root->GetGraphics(); graphics != nullptr)
    {
        graphics->SetSize(event.GetSize());
    }
    CWidgetEventsTarget::OnSize(event);
}

void CLightWidgetAdapter::OnEnable(IEnableEvent& event)
{
    m_Root->SetEnabled(event.IsEnabled());
    CWidgetEventsTarget::OnEnable(event);
}

void CLightWidgetAdapter::DropFocus()
{
    // The focused light widget hears that it lost the focus; the view gives up the native focus.
    m_InputManager.SetFocus(nullptr);
    if (HasFocus())
    {
        SetFocus(false);
    }
}

void CLightWidgetAdapter::OnDestroy(IEvent& event)
{
    DropFocus();
    m_MouseTarget.SetMouseOverWidget(nullptr);
    CWidgetEventsTarget::OnDestroy(event);
}

void CLightWidgetAdapter::OnWindowChanged(IEvent& event)
{
    CWidgetEventsTarget::OnWindowChanged(event);
}

void CLightWidgetAdapter::RemoveAllLightWidgets()
{
    DropFocus();
    m_MouseTarget.SetMouseOverWidget(nullptr);
    m_InputManager.SetCapture(nullptr);
    m_Root->RemoveAllChildren();
}

} // namespace Morvane::GUI
