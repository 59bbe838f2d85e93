/*
 * Shows a parameter's value as text, either as an editable control or as a plain display. In the
 * control, the text viewer supplies the drawer's text while the mouse and keyboard controls edit
 * through a separate parameter control. The pushable state selects the text colour from a table,
 * and the graphic passes on the drawer's size changes and redraw requests as its own. The display
 * widget uses the drawer directly as its graphic.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"

#include "Morvane/GUI/NativeGUIUtils.h"

namespace Morvane::DataModel::GUIWidgets
{

namespace NativeGUIUtils = GUI::NativeGUIUtils;

CTextControlGraphics::CTextControlGraphics(const Core::TIConstValue<const char*>& text,
                                           const Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_State(state), m_Drawer(text)
{
    m_State.GetValueChangedEvent().Connect(&m_StateCommand);
    m_Drawer.GetSizeChangedEvent().Connect(&m_SizeCommand);
    m_Drawer.GetRedrawRequestEvent().Connect(&m_RedrawRelay);
    // The drawer got its first size before the size command was connected, so it is copied here.
    C2DGraphicsBase::SetSize(m_Drawer.GetSize());
}

CTextControlGraphics::~CTextControlGraphics()
{
    m_State.GetValueChangedEvent().DisconnectAll(&m_StateCommand);
    m_Drawer.GetSizeChangedEvent().DisconnectAll(&m_SizeCommand);
    m_Drawer.GetRedrawRequestEvent().DisconnectAll(&m_RedrawRelay);
}

void CTextControlGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    m_Drawer.Draw(surface);
}

bool CTextControlGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CTextControlGraphics::SetOpacity(double opacity)
{
    return m_Drawer.SetOpacity(opacity);
}

bool CTextControlGraphics::IsTransparent() const
{
    return m_Drawer.IsTransparent();
}

void CTextControlGraphics::SetSize(const Core::C2DSize& size)
{
    // The drawer goes first: if it reports the change, OnDrawerResized copies its size, and the
    // next line then settles the graphic on the size asked for.
    m_Drawer.SetSize(size);
    C2DGraphicsBase::SetSize(size);
}

void CTextControlGraphics::SetStateTextColor(PushableWidget::EStateValue state, const Graphics::RGBColor& color)
{
    // A state outside the table is ignored, and an equal colour changes nothing.
    if (state < 0 || state >= PushableWidget::kStateCount || m_Colors[state] == color)
    {
        return;
    }
    m_Colors[state] = color;
    // Applies the current state's colour, whichever entry was changed; another state's new colour
    // waits until that state is entered.
    OnStateChanged();
}

void CTextControlGraphics::OnStateChanged()
{
    m_Drawer.SetTextColor(m_Colors[m_State.GetValue()]);
}

void CTextControlGraphics::OnDrawerResized()
{
    // Calls the base version because this class's own SetSize would resize the drawer again from
    // within its size event.
    C2DGraphicsBase::SetSize(m_Drawer.GetSize());
}

void CTextControlGraphics::ForwardRedraw(const Core::C2DRectangle& area) const
{
    RequestRedraw(area);
}

CGUIParamTextControl::CGUIParamTextControl(Controls::IParamCapture* param, bool transparent)
    // The delegates are the light widget's own targets, not this class's: passing an event on must
    // not come back here.
    : m_Control(param), m_TextViewer(param), m_State(*this), m_Graphics(m_TextViewer, m_State),
      m_MouseControl(CLightWidget::GetMouseTarget(), *this, m_Control, m_State),
      m_KeyboardControl(CLightWidget::GetKeyboardTarget(), *this, m_Control)
{
    SetFocusOnHover(true);
    SetMouseEnabled(true);
    ConnectGraphics();
    Graphics::CTextDrawer& drawer = m_Graphics.GetDrawer();
    drawer.SetTransparent(transparent);
    drawer.SetBackgroundColor(NativeGUIUtils::GetSystemColor(NativeGUIUtils::kSystemColorControlBackground));
    // Needed besides the loop below: SetStateTextColor returns early when the system colour equals
    // the table's initial colour, and would then leave the drawer untouched.
    drawer.SetTextColor(NativeGUIUtils::GetSystemColor(NativeGUIUtils::kSystemColorText));
    for (int state = 0; state < PushableWidget::kStateCount; ++state)
    {
        m_Graphics.SetStateTextColor(static_cast<PushableWidget::EStateValue>(state),
                                     NativeGUIUtils::GetSystemColor(NativeGUIUtils::kSystemColorText));
    }
}

CGUIParamTextControl::~CGUIParamTextControl()
{
    // The dialogs edit through the control: they go while everything is whole.
    m_KeyboardControl.DeleteEditDialog();
    m_MouseControl.DeleteEditDialog();
    DisconnectGraphics();
}

void CGUIParamTextControl::SetPixelRange(int pixels)
{
    // Both get the same range, so that a drag and the continuous keys keep the same scale.
    m_MouseControl.SetPixelRange(pixels);
    m_KeyboardControl.SetPixelRange(pixels);
}

CGUIParamTextWidget::CGUIParamTextWidget(Controls::IConstParamCapture* param) : m_TextViewer(param)
{
    m_Drawer.SetBackgroundColor(NativeGUIUtils::GetSystemColor(NativeGUIUtils::kSystemColorControlBackground));
    m_Drawer.SetTextColor(NativeGUIUtils::GetSystemColor(NativeGUIUtils::kSystemColorText));
    SetMouseEnabled(false);
    ConnectGraphics();
}

CGUIParamTextWidget::~CGUIParamTextWidget()
{
    // Runs while the drawer still exists; members are destroyed only after this body.
    DisconnectGraphics();
}

} // namespace Morvane::DataModel::GUIWidgets
