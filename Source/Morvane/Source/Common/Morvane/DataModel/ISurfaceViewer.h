#pragma once

#include "Morvane/Core/ICapture.h"
#include "Morvane/DataModel/IParamViewerConfig.h"
#include "Morvane/DataModel/ISurfaceInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Controls
{

// What a surface widget (a colour map) holds instead of the surface: the connected surface capture
// object or none, one display configuration per axis, and normalised display coordinates of the
// surface. Its capture state is the surface's.
class ISurfaceViewer : public virtual Core::IConstCapture
{
public:
    using Surface = TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;

    ~ISurfaceViewer() override = default;

    virtual const IParamViewerConfig& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetXConfigForEdit() = 0;
    virtual const IParamViewerConfig& GetYConfig() const = 0;
    virtual IParamViewerConfig& GetYConfigForEdit() = 0;
    virtual const IParamViewerConfig& GetZConfig() const = 0;
    virtual IParamViewerConfig& GetZConfigForEdit() = 0;
    // The position on the Z axis of the surface's value at positions on the X and Y axes; 0 without a
    // surface.
    virtual double SurfacePositionAt(double xPosition, double yPosition, bool clamp) const = 0;
    // Each axis takes the positions count of its information's type and range.
    virtual void UpdatePositionsCounts() = 0;
    // Fires whenever the picture changes.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    // Fires when a configuration changes, just before the changed event.
    virtual Core::IEventProvider& GetConfigChangedEvent() const = 0;
    virtual Core::IEventProvider& GetReverseChangedEvent() const = 0;
    virtual Surface* GetSurface() const = 0;
};

} // namespace Morvane::DataModel::Controls
