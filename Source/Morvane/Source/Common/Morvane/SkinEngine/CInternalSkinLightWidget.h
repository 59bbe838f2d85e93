#pragma once

#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/SkinEngine/CSkinWidgetMouseTarget.h"
#include "Morvane/SkinEngine/GraphicsWrapper.h"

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

private:
    mutable GraphicsWrapper m_Wrapper;
    CSkinWidgetMouseTarget m_SkinMouseTarget;
};

} // namespace Morvane::AppEngine
