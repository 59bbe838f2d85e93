#include "Morvane/DataModel/GUIWidgets/CGUISysFineEditDialog.h"

#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/Layout/CLayoutOptions.h"

namespace Morvane::DataModel::GUIWidgets
{

namespace
{
// The edit box's cell belongs to the content cell and goes with it.
using Layout::kOwned;
constexpr int kEditBoxSpacing = 1;
} // namespace

CGUISysFineEditDialog::CGUISysFineEditDialog()
    : CWidgetEventsTarget(CWindow::GetEventsTarget()),
      m_CloseWhenInactiveCommand(this, &CGUISysFineEditDialog::CloseWhenInactive),
      m_CloseCommand(this, &CGUISysFineEditDialog::Close),
      m_PostedCloseCommand(this, &CGUISysFineEditDialog::CloseIfStillInactive)
{
}

CGUISysFineEditDialog::~CGUISysFineEditDialog()
{
    // The concrete dialogs closed the panel already; what is left of it must not run a close.
    m_PostedClose.reset();
}

void CGUISysFineEditDialog::OpenOver(const GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint)
{
    GUI::IWidget* host = widget.GetHostWidget();
    Show(false);
    Create(host != nullptr ? host->GetNativeWindow() : nullptr);
    SetPosition(screenPoint);
    ShowTopmost();
    Show(true);
}

bool CGUISysFineEditDialog::CreateNative(void* ownerWindow)
{
    return CreateUtilityPanelWithoutClose(ownerWindow);
}

void CGUISysFineEditDialog::SetEditBoxWidth(int width)
{
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    box.SetSize(Core::C2DSize(width, box.GetSize().GetHeight()));
}

void CGUISysFineEditDialog::PrepareCreation(GUI::IWindowCreateEvent& event)
{
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    // A panel created again must not close twice for one event.
    DisconnectClosing();
}

void CGUISysFineEditDialog::PlaceEditBox(GUI::IWidget& content)
{
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    {
        GUI::CWidgetLayoutCell root(&content, 0, 0, 0, Layout::kStack);
        root.SetAutoWidth(true);
        root.SetAutoHeight(true);
        box.Create(&content);
        box.SelectAll();
        Layout::CLayoutOptions options;
        options.SetHAlign(Core::Align::kHCenter);
        options.SetVAlign(Core::Align::kVCenter);
        options.SetWidth(-1);
        options.SetHeight(-1);
        root.AddCell(new GUI::CWidgetLayoutCell(&box, 0, 0, kEditBoxSpacing, Layout::kHorizontal), options,
                     kOwned);
        root.UpdateLayout();
        root.Arrange(Core::C2DDoublePoint(0, 0), Core::C2DPoint(0, 0));
    }
    box.SetFocus(true);
    // Only now: taking the focus above fires the focus event that would close the panel.
    box.GetFocusChangedEvent().Connect(&m_CloseCommand);
    box.GetReturnEvent().Connect(&m_CloseCommand);
    GetFocusChangedEvent().Connect(&m_CloseWhenInactiveCommand);
    m_PostedClose = std::make_unique<CPostedCommandGuard>();
}

void CGUISysFineEditDialog::DisconnectClosing()
{
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    box.GetFocusChangedEvent().DisconnectAll(&m_CloseCommand);
    box.GetReturnEvent().DisconnectAll(&m_CloseCommand);
    GetFocusChangedEvent().DisconnectAll(&m_CloseWhenInactiveCommand);
}

void CGUISysFineEditDialog::CloseForDestruction()
{
    DestroyNative();
    DisconnectClosing();
    m_PostedClose.reset();
}

void CGUISysFineEditDialog::OnWillClose()
{
    // The window runs what is still queued for it while it goes; a second close from there would
    // close it again inside its own closing.
    m_PostedClose.reset();
    CWindow::OnWillClose();
}

void CGUISysFineEditDialog::CloseWhenInactive()
{
    // The key status changes inside the window's own notification, where it must not close; the
    // close runs at the next turn, unless the panel went meanwhile.
    if (IsCreated() && !HasFocus() && m_PostedClose != nullptr)
    {
        if (System::IThreadInvoker* invoker = GetThreadInvoker(); invoker != nullptr)
        {
            m_PostedClose->Post(*invoker, m_PostedCloseCommand);
        }
    }
}

void CGUISysFineEditDialog::CloseIfStillInactive()
{
    // The owner's opening hides the new panel, which loses the key status it took for its field, and
    // brings it to front as the key window again within the same turn: that panel stays.
    if (IsCreated() && !HasFocus())
    {
        DestroyNative();
    }
}

// The parameter dialog

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl* control)
    : m_ReconnectCommand(this, &CGUISysParamFineEditDialog::ReconnectEditBox), m_Control(control)
{
    SetEditBoxWidth(kEditBoxWidth);
    if (m_Control != nullptr)
    {
        m_Control->GetParamInfoChangedEvent().Connect(&m_ReconnectCommand);
    }
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    CloseForDestruction();
    if (m_Control != nullptr)
    {
        m_Control->GetParamInfoChangedEvent().DisconnectAll(&m_ReconnectCommand);
    }
}

bool CGUISysParamFineEditDialog::OnCreate(GUI::IWindowCreateEvent& event)
{
    Controls::CParamTextControl& text = m_EditBox.GetTextControl();
    if (m_Control != nullptr)
    {
        if (Controls::IParamCapture* param = m_Control->GetWritableParam(); param != nullptr)
        {
            text.Connect(param);
        }
        m_Control->BeginCapture();
    }
    PrepareCreation(event);
    if (m_Control != nullptr)
    {
        if (const Objects::IConstParamInfo* info = m_Control->GetParamInfo(); info != nullptr)
        {
            SetTitle(info->GetName());
        }
    }
    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
    {
        text.Disconnect();
        return false;
    }
    PlaceEditBox(*content);
    return true;
}

void CGUISysParamFineEditDialog::OnDestroy(GUI::IEvent& /*event*/)
{
    m_EditBox.GetTextControl().Disconnect();
    if (m_Control != nullptr)
    {
        m_Control->EndCapture();
    }
}

void CGUISysParamFineEditDialog::ReconnectEditBox()
{
    Controls::IParamCapture* param = m_Control->GetWritableParam();
    if (param != nullptr)
    {
        m_EditBox.GetTextControl().Connect(param);
    }
    else
    {
        m_EditBox.GetTextControl().Disconnect();
    }
}

// The string dialog

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Controls::CStringControl::WritableString* string)
    : m_EditBox(string), m_String(string)
{
    SetEditBoxWidth(kEditBoxWidth);
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    CloseForDestruction();
}

bool CGUISysStringFineEditDialog::OnCreate(GUI::IWindowCreateEvent& event)
{
    if (m_String != nullptr)
    {
        m_String->BeginCapture();
    }
    PrepareCreation(event);
    SetTitle(m_EditBox.GetStringControl().GetInfo().GetName());
    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
    {
        return false;
    }
    PlaceEditBox(*content);
    return true;
}

void CGUISysStringFineEditDialog::OnDestroy(GUI::IEvent& /*event*/)
{
    if (m_String != nullptr)
    {
        m_String->EndCapture();
    }
}

} // namespace Morvane::DataModel::GUIWidgets
