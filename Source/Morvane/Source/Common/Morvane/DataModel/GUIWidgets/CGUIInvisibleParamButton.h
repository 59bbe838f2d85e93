#pragma once

// Clickable areas that draw nothing and step or switch a parameter, for skins that paint the control
// elsewhere (an image beneath, a text). Both are TPushableWidget; see there for their life and
// thread.

#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/GUIWidgets/TPushableWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

// One position per click, after the last one back to the first while looping.
class CGUIInvisibleParamButton
    : public TPushableWidget<Controls::CParamControl, Graphics::C2DEmptyGraphics, CButtonUserControl>
{
public:
    explicit CGUIInvisibleParamButton(Controls::IParamCapture* param = nullptr);

    // On at first.
    void SetLoop(bool loop) { GetUserControl().SetLoop(loop); }
    bool GetLoop() const { return GetUserControl().IsLoop(); }
};

// A two-position parameter at its maximum while the area is held.
class CGUIInvisibleParamToggleSwitch
    : public TPushableWidget<Controls::CParamControl, Graphics::C2DEmptyGraphics, CToggleSwitchUserControl>
{
public:
    explicit CGUIInvisibleParamToggleSwitch(Controls::IParamCapture* param = nullptr);
};

} // namespace Morvane::DataModel::GUIWidgets
