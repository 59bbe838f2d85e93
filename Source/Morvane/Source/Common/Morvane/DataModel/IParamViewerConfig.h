#pragma once

#include "Morvane/Core/IEventProvider.h"
#include "Morvane/DataModel/IReverse.h"

namespace Morvane::Math
{
class IFunction;
}

namespace Morvane::DataModel::Objects
{
class IConstParamInfo;
}

namespace Morvane::DataModel::Controls
{

// The display settings that turn a parameter's value into a normalised widget position in [0, 1] and a
// position back into a value: number of positions, response curve, reverse, logarithmic scale, the
// parameter's own position mapper, and a zoom window. Parameter widgets and the axes of curve and
// surface viewers map through one.
class IParamViewerConfig : public virtual IReverse
{
public:
    ~IParamViewerConfig() override = default;

    // May be null.
    virtual const Objects::IConstParamInfo* GetParamInfo() const = 0;
    // The curve pair of a response-curve code; codes outside 0..12 give the identity. Fires changed.
    virtual void SetResponseCurve(int code) = 0;
    // Not owned and not null: the caller keeps both alive. Fires changed.
    virtual void SetResponseFunctions(const Math::IFunction* positionToValue,
                                      const Math::IFunction* valueToPosition) = 0;
    virtual void SetLogScale(bool logScale) = 0;
    virtual void SetUseParamCurve(bool useParamCurve) = 0;
    // Never below 1.
    virtual void SetZoom(double zoom) = 0;
    virtual double GetZoom() const = 0;
    // 0 shows the start of the range, 1 its end; not clamped.
    virtual void SetOffset(double offset) = 0;
    virtual double GetOffset() const = 0;
    // Subdivides the visible steps while zoomed.
    virtual void EnablePositionsZoom(bool enabled) = 0;
    virtual bool IsPositionsZoomEnabled() const = 0;
    virtual void SetPositionsZoomBaseFactor(int factor) = 0;
    // -1: no limit.
    virtual void SetMaxPositionsZoom(int maximum) = 0;
    // -1 is continuous; 0 stores 1, and a discrete parameter never gets more positions than values.
    virtual void SetPositionsCount(int count) = 0;
    virtual int GetPositionsCount() const = 0;
    virtual int GetZoomedPositionsCount() const = 0;
    virtual double GetVisiblePositionsCount() const = 0;
    // The count the parameter's type and range give.
    virtual void UpdatePositionsCount() = 0;
    // 0 without information.
    virtual double GetDefaultPosition(bool clamp) const = 0;
    virtual double GetRangeStartPosition(bool clamp) const = 0;
    virtual double GetRangeEndPosition(bool clamp) const = 0;
    // With clamp false the position may leave [0, 1] (or be NaN); clamped, a NaN gives 0.
    virtual double ValueToPosition(double value, bool clamp) const = 0;
    virtual double PositionToValue(double position) const = 0;
    // Fires when any setting or the range changes.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    virtual Core::IEventProvider& GetZoomChangedEvent() const = 0;
    virtual Core::IEventProvider& GetOffsetChangedEvent() const = 0;
    virtual Core::IEventProvider& GetParamInfoChangedEvent() const = 0;
};

} // namespace Morvane::DataModel::Controls
