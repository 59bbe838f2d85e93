#pragma once

#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/IUpdate.h"
#include "Morvane/Core/TIConnect.h"
#include "Morvane/DataModel/CParamViewerConfig.h"
#include "Morvane/DataModel/CViewerEvents.h"
#include "Morvane/DataModel/ISurfaceViewer.h"

namespace Morvane::DataModel::Controls
{

// The viewer of a surface capture object that surface widgets hold: binds its X, Y and Z configurations
// to the surface information's axes, relays the surface's value changes and gestures, and turns the
// surface into normalised display coordinates. Every connection goes through SetSurface, which
// subclasses may extend. The surface is not owned and must outlive the connection. Not thread-safe: it
// lives on the GUI thread.
class CSurfaceViewer : public virtual ISurfaceViewer,
                       public virtual Core::IUpdate,
                       public virtual Core::TIConnect<ISurfaceViewer::Surface>,
                       public virtual Core::IDisconnect
{
public:
    explicit CSurfaceViewer(Surface* surface = nullptr);
    CSurfaceViewer(const CSurfaceViewer&) = delete;
    CSurfaceViewer& operator=(const CSurfaceViewer&) = delete;
    ~CSurfaceViewer() override;

    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_Events.GetBeginCaptureEvent(); }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_Events.GetEndCaptureEvent(); }
    // The surface's; false without a surface.
    bool IsCaptured() const override { return m_Surface != nullptr && m_Surface->IsCaptured(); }

    const CParamViewerConfig& GetXConfig() const override { return m_XConfig; }
    CParamViewerConfig& GetXConfigForEdit() override { return m_XConfig; }
    const CParamViewerConfig& GetYConfig() const override { return m_YConfig; }
    CParamViewerConfig& GetYConfigForEdit() override { return m_YConfig; }
    const CParamViewerConfig& GetZConfig() const override { return m_ZConfig; }
    CParamViewerConfig& GetZConfigForEdit() override { return m_ZConfig; }
    double SurfacePositionAt(double xPosition, double yPosition, bool clamp) const override;
    void UpdatePositionsCounts() override;
    Core::IEventProvider& GetChangedEvent() const override { return m_Events.GetChangedEvent(); }
    Core::IEventProvider& GetConfigChangedEvent() const override { return m_Events.GetConfigChangedEvent(); }
    Core::IEventProvider& GetReverseChangedEvent() const override
    {
        return m_Events.GetReverseChangedEvent();
    }
    Surface* GetSurface() const override { return m_Surface; }

    void Connect(Surface* surface) override { SetSurface(surface); }
    void Disconnect() override { SetSurface(nullptr); }
    // Runs on every value change of the surface: fires changed.
    void Update() override { m_Events.NotifyChanged(); }

protected:
    // Binds the axes to the surface (or detaches them and keeps the display settings); fires nothing of
    // its own.
    virtual void SetSurface(Surface* surface);

private:
    Surface* m_Surface = nullptr;
    CParamViewerConfig m_XConfig;
    CParamViewerConfig m_YConfig;
    CParamViewerConfig m_ZConfig;
    CViewerEvents m_Events{*this};
};

} // namespace Morvane::DataModel::Controls
