#pragma once

// The image buttons of skins: a parameter button whose picture is a film strip per state with a
// frame per position, a momentary switch, and an action button drawn with images or invisible. All
// are TPushableWidget; see there for their life and thread.

#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/GUIWidgets/TPushableWidget.h"

namespace Morvane::DataModel::GUIWidgets
{

// Each click steps the parameter to its next position, after the last one back to the first while
// looping; the frames count of the strips is also the positions count.
class CGUIImageParamButton
    : public TPushableWidget<Controls::CParamControl, CParamKnobGraphics, CButtonUserControl>
{
public:
    explicit CGUIImageParamButton(Controls::IParamCapture* param = nullptr);

    // On at first.
    void SetLoop(bool loop) { GetUserControl().SetLoop(loop); }
    bool IsLoop() const { return GetUserControl().IsLoop(); }
};

// A two-position parameter at its maximum while the switch is held, at its minimum otherwise.
class CGUIImageParamToggleSwitch
    : public TPushableWidget<Controls::CParamControl, CPushableImageWidgetGraphics, CToggleSwitchUserControl>
{
public:
    explicit CGUIImageParamToggleSwitch(Controls::IParamCapture* param = nullptr);
};

// Runs an action of the skin model; the base of the image drop-down list, which brings its own.
class CGUIImageActionButton : public TActionButton<CPushableImageWidgetGraphics>
{
public:
    explicit CGUIImageActionButton(Objects::IConstAction* action = nullptr);
};

// The same over an invisible area that reacts anywhere inside it; the base of the invisible
// drop-down list.
class CGUIInvisibleActionButton : public TActionButton<Graphics::C2DEmptyGraphics>
{
public:
    explicit CGUIInvisibleActionButton(Objects::IConstAction* action = nullptr);
};

} // namespace Morvane::DataModel::GUIWidgets
