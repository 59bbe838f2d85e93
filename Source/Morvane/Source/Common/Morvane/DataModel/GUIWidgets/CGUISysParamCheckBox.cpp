#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"

namespace Morvane::DataModel::GUIWidgets
{

namespace
{
// Checked strictly above the middle: a position of exactly one half shows unchecked.
constexpr double kCheckedAbove = 0.5;
} // namespace

CGUISysParamCheckBox::CGUISysParamCheckBox(Controls::IParamCapture* param)
    : m_Control(param), m_RedrawCommand(this, &CGUISysParamCheckBox::Redraw)
{
    m_Control.GetPositionChangedEvent().Connect(&m_RedrawCommand);
}

CGUISysParamCheckBox::~CGUISysParamCheckBox()
{
    m_Control.GetPositionChangedEvent().DisconnectAll(&m_RedrawCommand);
}

void CGUISysParamCheckBox::Redraw()
{
    const bool checked = m_Control.GetPosition() > kCheckedAbove;
    if (checked != IsChecked())
    {
        SetChecked(checked);
    }
    CCheckBoxBase::Redraw();
}

void CGUISysParamCheckBox::CGUISysParamCheckBoxEventsHandler::OnClick()
{
    Controls::CParamControl& control = m_Box.m_Control;
    control.BeginCapture();
    // The gesture opens by writing the unchanged position, so that whoever records it sees the value it
    // starts from, then the new end of the range.
    control.SetPosition(control.GetPosition());
    control.SetPosition(m_Box.IsChecked() ? 1.0 : 0.0);
    control.EndCapture();
}

} // namespace Morvane::DataModel::GUIWidgets
