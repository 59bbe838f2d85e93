#pragma once

#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IParamViewerConfig.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Controls
{

// The read-only and the writable view of a parameter that viewers and controls follow.
using IConstParamCapture = TIConstCaptureObject<double, Objects::IConstParamInfo>;
using IParamCapture = TICaptureObject<double, Objects::IConstParamInfo>;

// What widget graphics read of a parameter: its value as a normalised position in [0, 1], the event
// fired when that position moves, the display configuration, and two capture states: the viewer's own
// (its control is editing) and the mirror of the parameter's (anybody is editing).
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig
{
public:
    ~IParamViewer() override = default;

    // Null while no parameter is connected.
    virtual IConstParamCapture* GetParam() const = 0;
    // Always in [0, 1].
    virtual double GetPosition() const = 0;
    // Captured while anybody (another control, a link, the host) has a gesture open on the parameter.
    virtual const Core::IConstCapture& GetParamCaptureState() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEvent() const = 0;
};

// The editable viewer through which every parameter widget changes its parameter: positions become
// values through the configuration, and every edit is one capture gesture (BeginCapture, positions or
// resets, EndCapture) so that the host and undo see one change.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable
{
public:
    ~IParamControl() override = default;

    // Clamped to [0, 1]; ignored while disabled, unconnected, or for a position that is not a number.
    virtual void SetPosition(double position) = 0;
    // Writes the parameter's default; ignored while disabled or unconnected.
    virtual void ResetToDefault() = 0;
    // The mirror of the parameter's capture state, writable.
    virtual Core::ICapture& GetParamCapture() = 0;
    // Multiplies the positions count by the fine ratio; a discrete parameter with too few values
    // refuses it.
    virtual void SetFineMode(bool fineMode) = 0;
    virtual bool IsFineMode() const = 0;
    // Never below 1.
    virtual void SetFineRatio(int ratio) = 0;
    virtual int GetFineRatio() const = 0;
    virtual IParamCapture* GetWritableParam() const = 0;
    // Steps of one page key.
    virtual double GetPageStep() const = 0;
};

} // namespace Morvane::DataModel::Controls
