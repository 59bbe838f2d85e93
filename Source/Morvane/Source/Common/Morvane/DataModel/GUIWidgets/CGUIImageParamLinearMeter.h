#pragma once

// The bar meter of skins: a parameter shown as a track filled up to its position, with an optional
// thumb there, drawn as the image slider draws, but display-only. Its catalogs have two slots: the
// "_disabled" images while the widget is disabled, the normal ones in every other state. Skins
// build it without a parameter and bind the viewer by identifier. GUI thread only.

#include "Morvane/DataModel/CParamViewer.h"
#include "Morvane/DataModel/GUIWidgets/InactiveWidget.h"
#include "Morvane/DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/IWidgetBase.h"

namespace Morvane::DataModel::GUIWidgets
{

class CGUIImageParamLinearMeterGraphics
    : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, InactiveWidget::kStateCount,
                                              GUI::IWidgetBase::EWidgetState>
{
public:
    using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;

protected:
    // Hover and focus look as the normal state.
    InactiveWidget::EStateValue StateToImageIndex(GUI::IWidgetBase::EWidgetState state) const override
    {
        return state == GUI::IWidgetBase::kStateDisabled ? InactiveWidget::kInactive : InactiveWidget::kActive;
    }
};

class CGUIImageParamLinearMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamLinearMeter(Controls::IConstParamCapture* param = nullptr);
    CGUIImageParamLinearMeter(const CGUIImageParamLinearMeter&) = delete;
    CGUIImageParamLinearMeter& operator=(const CGUIImageParamLinearMeter&) = delete;
    ~CGUIImageParamLinearMeter() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }

    Controls::CParamViewer& GetViewer() { return m_Viewer; }
    CGUIImageParamLinearMeterGraphics& GetWidgetGraphics() { return m_Graphics; }

private:
    Controls::CParamViewer m_Viewer;
    mutable CGUIImageParamLinearMeterGraphics m_Graphics;
};

} // namespace Morvane::DataModel::GUIWidgets
