#pragma once

#include "Morvane/Core/THolder.h"
#include "Morvane/DataModel/CStringViewer.h"
#include "Morvane/GUI/Widgets/CTooltipBase.h"

namespace Morvane::DataModel::GUIWidgets
{

// A tooltip that shows a string's text as it is at the moment the tooltip appears. Skins build it for
// TOOLTIP elements that name a string and attach it to the current parent when the skin opens. The
// balloon style is kept for the skin but looks the same as the plain tooltip on this platform. The
// string viewer is held first, so it is built before the native part that reads it and destroyed
// after it; the string is not owned and must outlive the viewer's connection. GUI thread.
class CGUISysStringTooltip : public Core::THolder<Controls::CStringViewer>, public GUI::Widgets::CTooltipBase
{
public:
    explicit CGUISysStringTooltip(Controls::CStringViewer::String* string = nullptr, bool balloon = false)
        : THolder(string), CTooltipBase(GetHeldObject()), m_Balloon(balloon)
    {
    }
    ~CGUISysStringTooltip() override = default;

    bool IsBalloon() const { return m_Balloon; }
    // The viewer bound by identifier.
    Controls::CStringViewer& GetStringViewer() { return GetHeldObject(); }

private:
    bool m_Balloon;
};

} // namespace Morvane::DataModel::GUIWidgets
