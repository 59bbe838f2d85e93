#pragma once

#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/IUpdate.h"
#include "Morvane/Core/TIConnect.h"
#include "Morvane/DataModel/CParamViewerConfig.h"
#include "Morvane/DataModel/CViewerEvents.h"
#include "Morvane/DataModel/ICurveViewer.h"

namespace Morvane::DataModel::Controls
{

// The viewer of a curve capture object that curve widgets hold: binds its X and Y configurations to the
// curve information's axes, relays the curve's value changes and gestures, and turns the curve into
// normalised display coordinates. The configurations keep their settings across connections. The
// curve is not owned and must outlive the connection. Not thread-safe: it lives on the GUI thread.
class CCurveViewer : public virtual ICurveViewer,
                     public virtual Core::IUpdate,
                     public virtual Core::TIConnect<ICurveViewer::Curve>,
                     public virtual Core::IDisconnect
{
public:
    explicit CCurveViewer(Curve* curve = nullptr);
    CCurveViewer(const CCurveViewer&) = delete;
    CCurveViewer& operator=(const CCurveViewer&) = delete;
    ~CCurveViewer() override;

    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_Events.GetBeginCaptureEvent(); }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_Events.GetEndCaptureEvent(); }
    // The curve's; false without a curve.
    bool IsCaptured() const override { return m_Curve != nullptr && m_Curve->IsCaptured(); }

    // Fires configuration-changed, then changed, only on a change.
    void SetVertical(bool vertical) override;
    bool IsVertical() const override { return m_Vertical; }
    const CParamViewerConfig& GetXConfig() const override { return m_XConfig; }
    CParamViewerConfig& GetXConfigForEdit() override { return m_XConfig; }
    const CParamViewerConfig& GetYConfig() const override { return m_YConfig; }
    CParamViewerConfig& GetYConfigForEdit() override { return m_YConfig; }
    Curve* GetCurve() const override { return m_Curve; }
    double CurvePositionAt(double xPosition, bool clamp) const override;
    void UpdatePositionsCounts() override;
    Core::IEventProvider& GetChangedEvent() const override { return m_Events.GetChangedEvent(); }
    Core::IEventProvider& GetConfigChangedEvent() const override { return m_Events.GetConfigChangedEvent(); }
    Core::IEventProvider& GetReverseChangedEvent() const override
    {
        return m_Events.GetReverseChangedEvent();
    }
    Core::IEventProvider& GetZoomChangedEvent() const override { return m_Events.GetZoomChangedEvent(); }

    // Fires changed once a curve is connected (besides what binding the axes fires); connecting none
    // fires nothing and leaves the display settings.
    void Connect(Curve* curve) override;
    void Disconnect() override { Connect(nullptr); }
    // Runs on every value change of the curve: fires changed.
    void Update() override { m_Events.NotifyChanged(); }

private:
    Curve* m_Curve = nullptr;
    CParamViewerConfig m_XConfig;
    CParamViewerConfig m_YConfig;
    CViewerEvents m_Events{*this};
    bool m_Vertical = false;
};

} // namespace Morvane::DataModel::Controls
