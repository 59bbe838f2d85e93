#pragma once

// The action of the parameter drop-down lists: each run pops up a menu of the parameter's
// positions, titled with their value texts, centred on the widget, and writes the chosen one in one
// gesture. The menu exists only while it is shown. GUI thread only.

#include "Morvane/Core/CEnable.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CActionInfo.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/CParamTextViewer.h"
#include "Morvane/DataModel/IAction.h"

namespace Morvane::GUI
{
class ILightWidget;
}

namespace Morvane::DataModel::GUIWidgets
{

class CDropDownListButtonAction : public virtual Objects::IConstAction, public Core::CEnable
{
public:
    // The parameter may be null (skins bind the control later).
    explicit CDropDownListButtonAction(Controls::IParamCapture* param = nullptr);
    CDropDownListButtonAction(const CDropDownListButtonAction&) = delete;
    CDropDownListButtonAction& operator=(const CDropDownListButtonAction&) = delete;
    ~CDropDownListButtonAction() override;

    // The widget the menu is centred on; not owned. Without it, or while it has no host, a run shows
    // nothing.
    void SetOwner(const GUI::ILightWidget* owner) { m_Owner = owner; }

    const Objects::IConstActionInfo& GetInfo() const override { return m_Info; }
    // Shows the menu, modally, when the parameter has positions.
    void Execute() override;
    bool IsRunning() const override { return m_RunDepth != 0; }
    Core::IEventProvider& GetRunningChangedEvent() const override { return m_RunningChangedEvent; }

    Controls::CParamControl& GetControl() { return m_Control; }
    // Formats the item titles; skins give it their own value format.
    Controls::CParamTextViewer& GetItemTextViewer() { return m_ItemTextViewer; }

private:
    void ShowMenu();

    Objects::CActionInfo m_Info;
    Objects::CCaptureParam m_ItemValue;
    int m_RunDepth = 0;
    mutable Core::CEventProvider m_RunningChangedEvent;
    const GUI::ILightWidget* m_Owner = nullptr;
    Controls::CParamControl m_Control;
    Controls::CParamTextViewer m_ItemTextViewer{&m_ItemValue};
};

} // namespace Morvane::DataModel::GUIWidgets
