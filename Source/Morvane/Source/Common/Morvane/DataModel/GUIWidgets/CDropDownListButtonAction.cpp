/*
 * Turns a parameter's positions into menu items and the chosen item back into a position. Each
 * value passes through a scratch parameter that the text viewer reads, and the same division by
 * the last index serves both directions, so the position written is the one whose title was shown.
 */
#include "Morvane/DataModel/GUIWidgets/CDropDownListButtonAction.h"

#include "Morvane/DataModel/CAction.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/CPopupMenu.h"

#include <cmath>

namespace Morvane::DataModel::GUIWidgets
{

CDropDownListButtonAction::CDropDownListButtonAction(Controls::IParamCapture* param) : m_Control(param)
{
}

CDropDownListButtonAction::~CDropDownListButtonAction() = default;

void CDropDownListButtonAction::Execute()
{
    // Only the outermost run notifies, and the depth changes first, so listeners already see the
    // new IsRunning answer.
    if (m_RunDepth++ == 0)
    {
        m_RunningChangedEvent.Notify();
    }
    ShowMenu();
    if (--m_RunDepth == 0)
    {
        m_RunningChangedEvent.Notify();
    }
}

void CDropDownListButtonAction::ShowMenu()
{
    GUI::IWidget* host = m_Owner != nullptr ? m_Owner->GetHostWidget() : nullptr;
    if (host == nullptr)
    {
        return;
    }
    GUI::CPopupMenu menu;
    const int count = m_Control.GetZoomedPositionsCount();
    if (count <= 0)
    {
        return;
    }
    if (const Controls::IConstParamCapture* param = m_Control.GetParam(); param != nullptr)
    {
        m_ItemValue.GetInfo().CopyFrom(param->GetInfo());
    }
    // One position gives one item, at position 0.
    const double last = count > 1 ? count - 1 : 1;
    for (int item = 0; item < count; ++item)
    {
        m_ItemValue.SetValue(m_Control.PositionToValue(item / last));
        auto* action = new Objects::CAction;
        action->GetInfo().SetName(m_ItemTextViewer.GetText());
        menu.AddActionItem(action, true, nullptr);
    }
    // Rounds to the nearest item: with 5 positions, 0.6 gives 0.6 x 4 + 0.5 = 2.9, so item 2 is
    // checked.
    menu.SetItemChecked(static_cast<int>(std::trunc(m_Control.GetPosition() * (count - 1) + 0.5)), true);
    m_Control.BeginCapture();
    Core::C2DPoint point(m_Owner->GetSize().GetWidth() / 2, m_Owner->GetSize().GetHeight() / 2);
    GUI::CLightWidget::ClientToScreen(*m_Owner, point);
    const int chosen = menu.Popup(host, point);
    // With -1 the position is left alone, but the capture begun above still ends. With 5
    // positions, item 3 writes 0.75.
    if (chosen != -1)
    {
        m_Control.SetPosition(chosen / last);
    }
    m_Control.EndCapture();
}

} // namespace Morvane::DataModel::GUIWidgets
