/*
 * Builds the two click areas on TPushableWidget; the switch also limits its control to two
 * positions, leaving only minimum and maximum.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUIInvisibleParamButton::CGUIInvisibleParamButton(Controls::IParamCapture* param) : TPushableWidget(param) {}

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Controls::IParamCapture* param)
    : TPushableWidget(param)
{
    GetControl().SetPositionsCount(2);
}

} // namespace Morvane::DataModel::GUIWidgets
