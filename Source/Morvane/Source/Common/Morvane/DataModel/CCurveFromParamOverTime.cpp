#include "Morvane/DataModel/CCurveFromParamOverTime.h"

namespace Morvane::DataModel::Objects
{

CCurveFromParamOverTime::CCurveFromParamOverTime(Source* source, System::ITimerProvider* timerProvider)
    : TCaptureObjectRecorder(timerProvider, false)
{
    SetSource(source);
    // The period comes first, so the duration computes the points count again.
    SetRefreshTime(kDefaultRefreshTime);
    SetDuration(kDefaultDuration);
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
    Disconnect();
}

void CCurveFromParamOverTime::TakeSourceInfo(const Source& source)
{
    const IConstParamInfo& info = source.GetInfo();
    m_Info.SetYInfo(info);
    m_History.SetDefaultValue(info.GetDefault());
}

} // namespace Morvane::DataModel::Objects
