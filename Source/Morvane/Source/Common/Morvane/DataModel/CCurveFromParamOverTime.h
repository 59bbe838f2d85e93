#pragma once

#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/TCaptureObjectRecorder.h"
#include "Morvane/Math/CSweptValues.h"

namespace Morvane::DataModel::Objects
{

// A read-only curve that records a parameter: the parameter's value as a function of time over the
// last seconds (x from -duration to 0), for scrolling graphs. Its Y axis and its default follow the
// parameter's information; value-changed fires after each sample only.
class CCurveFromParamOverTime
    : public TCaptureObjectRecorder<const Math::IFunction&, IConstCurveInfo, CCurveInfo, Math::CSweptValues,
                                    TIConstCaptureObject<double, IConstParamInfo>>
{
public:
    static constexpr int kDefaultRefreshTime = 50;
    static constexpr int kDefaultDuration = 10000;

    CCurveFromParamOverTime(Source* source, System::ITimerProvider* timerProvider);
    ~CCurveFromParamOverTime() override;

protected:
    void TakeSourceInfo(const Source& source) override;
    void ResetHistoryDefault() override { m_History.SetDefaultValue(0.0); }
    void AddSample(double time, const Source& source) override
    {
        m_History.AddValue(time, source.GetValue());
    }
};

} // namespace Morvane::DataModel::Objects
