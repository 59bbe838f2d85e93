#pragma once

#include "Morvane/DataModel/IAction.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/SkinEngine/Widget/CSkinWidgetMouseTarget.h"
#include "Morvane/SkinEngine/Widget/GraphicsWrapper.h"

namespace Morvane::AppEngine
{

// The root light widget of a skin widget: every top-level light widget of the skin becomes its child.
// It draws, sizes and hit-tests as its background graphic (through a graphics wrapper the host fills)
// and hands context clicks to the skin's context action. GUI thread.
class CInternalSkinLightWidget : public GUI::CLightWidget
{
public:
    CInternalSkinLightWidget() : m_SkinMouseTarget(GUI::CLightWidget::GetMouseTarget()) { ConnectGraphics(); }
    ~CInternalSkinLightWidget() override { DisconnectGraphics(); }
    CInternalSkinLightWidget(const CInternalSkinLightWidget&) = delete;
    CInternalSkinLightWidget& operator=(const CInternalSkinLightWidget&) = delete;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Wrapper; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_SkinMouseTarget; }

    GraphicsWrapper& GetGraphicsWrapper() { return m_Wrapper; }
    CSkinWidgetMouseTarget& GetSkinMouseTarget() { return m_SkinMouseTarget; }
    // The skin's own context action (deleted with the widget when owned), and the one a context click
    // runs: the skin's, else the host's default one.
    void SetContextAction(DataModel::Objects::IConstAction* action, bool owned)
    {
        m_SkinMouseTarget.SetFirstAction(action, owned);
    }
    DataModel::Objects::IConstAction* GetContextAction() const
    {
        Core::ICommand* action = m_SkinMouseTarget.GetFirstAction() != nullptr
                                     ? m_SkinMouseTarget.GetFirstAction()
                                     : m_SkinMouseTarget.GetDefaultAction();
        return dynamic_cast<DataModel::Objects::IConstAction*>(action);
    }

private:
    mutable GraphicsWrapper m_Wrapper;
    CSkinWidgetMouseTarget m_SkinMouseTarget;
};

} // namespace Morvane::AppEngine
