/*
 * Hands the parameter or action to the shared button templates, which do the work; a null pointer,
 * the default, is passed on as it is. The toggle switch alone adds a setting, its two positions.
 */
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUIImageParamButton::CGUIImageParamButton(Controls::IParamCapture* param) : TPushableWidget(param) {}

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Controls::IParamCapture* param)
    : TPushableWidget(param)
{
    // Position 1 is the maximum and 0 the minimum, whatever the range.
    GetControl().SetPositionsCount(2);
}

CGUIImageActionButton::CGUIImageActionButton(Objects::IConstAction* action) : TActionButton(action) {}

CGUIInvisibleActionButton::CGUIInvisibleActionButton(Objects::IConstAction* action) : TActionButton(action) {}

} // namespace Morvane::DataModel::GUIWidgets
