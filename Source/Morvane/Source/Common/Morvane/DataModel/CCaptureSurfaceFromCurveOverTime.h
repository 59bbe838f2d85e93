#pragma once

#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/TCaptureObjectRecorder.h"
#include "Morvane/Math/CSweptCurvesFunction.h"

namespace Morvane::DataModel::Objects
{

// A read-only surface that records a curve: z = the curve at y, x seconds ago (x from -duration to 0),
// a spectrogram-like history. Its Y and Z axes follow the curve's X and Y axes. Value-changed fires
// after each sample, and also when Disconnect, SetSource or SetDuration reset the history.
class CCaptureSurfaceFromCurveOverTime
    : public TCaptureObjectRecorder<const Math::IBinaryFunction&, IConstSurfaceInfo, CSurfaceInfo,
                                    Math::CSweptCurvesFunction,
                                    TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    static constexpr int kDefaultRefreshTime = 100;
    static constexpr int kDefaultDuration = 10000;

    CCaptureSurfaceFromCurveOverTime(Source* source, System::ITimerProvider* timerProvider);
    ~CCaptureSurfaceFromCurveOverTime() override;

protected:
    void TakeSourceInfo(const Source& source) override;
    void ResetHistoryDefault() override;
    // The history keeps its own copy of the curve.
    void AddSample(double time, const Source& source) override
    {
        m_History.AddCurve(time, source.GetValue());
    }
};

} // namespace Morvane::DataModel::Objects
