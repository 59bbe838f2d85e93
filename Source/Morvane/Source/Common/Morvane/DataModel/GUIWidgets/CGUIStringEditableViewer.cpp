#include "Morvane/DataModel/GUIWidgets/CGUIStringEditableViewer.h"

#include "Morvane/GUI/IEvent.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUIStringEditableViewer::CGUIStringEditableViewer(Controls::CStringControl::WritableString* string,
                                                   bool transparent)
    // The delegate is the light widget's own target, not this class's: passing an event on must not
    // come back here.
    : m_Control(string), m_Drawer(std::make_unique<Graphics::CTextDrawer>(m_Control)),
      m_MouseEvents(*this, CLightWidget::GetMouseTarget())
{
    m_Drawer->SetTransparent(transparent);
    ConnectGraphics();
    SetMouseEnabled(true);
}

CGUIStringEditableViewer::~CGUIStringEditableViewer()
{
    // The dialog edits through the control and the drawer: it goes while both are whole.
    m_MouseEvents.DeleteEditDialog();
    DisconnectGraphics();
    m_Drawer.reset();
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(GUI::IMouseEvent& event)
{
    OpenEditDialog(event);
    CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(GUI::IMouseEvent& /*event*/)
{
    Controls::CStringControl& control = m_Owner.m_Control;
    control.BeginCapture();
    control.SetValue(control.GetInfo().GetDefault());
    control.EndCapture();
}

void CGUIStringEditableViewer::CMouseEvents::OpenEditDialog(GUI::IMouseEvent& event)
{
    m_Dialog.reset();
    m_Dialog = std::make_unique<CGUISysStringFineEditDialog>(&m_Owner.m_Control);
    Core::C2DPoint point = event.GetPosition();
    CLightWidget::ClientToScreen(m_Owner, point);
    m_Dialog->OpenOver(m_Owner, point);
}

} // namespace Morvane::DataModel::GUIWidgets
