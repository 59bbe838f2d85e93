#pragma once

#include "Morvane/Core/ICapture.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/IParamViewerConfig.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Controls
{

// What a curve widget (graph, grid, ruler) holds instead of the curve: the connected curve capture
// object or none, one display configuration per axis, and normalised display coordinates of the curve.
// Its capture state is the curve's.
class ICurveViewer : public virtual Core::IConstCapture
{
public:
    using Curve = TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;

    ~ICurveViewer() override = default;

    // The orientation the widget draws; false is horizontal.
    virtual void SetVertical(bool vertical) = 0;
    virtual bool IsVertical() const = 0;
    virtual const IParamViewerConfig& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetXConfigForEdit() = 0;
    virtual const IParamViewerConfig& GetYConfig() const = 0;
    virtual IParamViewerConfig& GetYConfigForEdit() = 0;
    virtual Curve* GetCurve() const = 0;
    // The position on the Y axis of the curve's value at a position on the X axis; 0 without a curve.
    virtual double CurvePositionAt(double xPosition, bool clamp) const = 0;
    // Each axis takes the positions count of its information's type and range.
    virtual void UpdatePositionsCounts() = 0;
    // Fires whenever the picture changes.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    // Fires when a configuration or the orientation changes, just before the changed event.
    virtual Core::IEventProvider& GetConfigChangedEvent() const = 0;
    virtual Core::IEventProvider& GetReverseChangedEvent() const = 0;
    virtual Core::IEventProvider& GetZoomChangedEvent() const = 0;
};

} // namespace Morvane::DataModel::Controls
