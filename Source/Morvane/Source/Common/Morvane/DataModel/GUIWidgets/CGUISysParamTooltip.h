#pragma once

#include "Morvane/Core/THolder.h"
#include "Morvane/DataModel/CParamTextViewer.h"
#include "Morvane/GUI/Widgets/CTooltipBase.h"

namespace Morvane::DataModel::GUIWidgets
{

// A tooltip that shows a parameter's value text as it is at the moment the tooltip appears. Skins
// build it for PARAM_TOOLTIP elements and attach it to the current parent when the skin opens. The
// balloon style is kept for the skin but looks the same as the plain tooltip on this platform. The
// text viewer is held first, so it is built before the native part that reads it and destroyed after
// it; the parameter is not owned and must outlive the viewer's connection. GUI thread.
class CGUISysParamTooltip : public Core::THolder<Controls::CParamTextViewer>,
                            public GUI::Widgets::CTooltipBase
{
public:
    explicit CGUISysParamTooltip(Controls::IConstParamCapture* param = nullptr, bool balloon = false)
        : THolder(param), CTooltipBase(GetHeldObject()), m_Balloon(balloon)
    {
    }
    ~CGUISysParamTooltip() override = default;

    bool IsBalloon() const { return m_Balloon; }
    // The viewer bound by identifier; its text object takes the value format.
    Controls::CParamTextViewer& GetTextViewer() { return GetHeldObject(); }
    Objects::CParamDataToText& GetTextObject() { return GetHeldObject().GetTextObject(); }

private:
    bool m_Balloon;
};

} // namespace Morvane::DataModel::GUIWidgets
