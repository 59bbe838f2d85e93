/*
 * Supplies the curve-specific parts of the recorder: default settings, the axes taken from the
 * source and the value of unrecorded history.
 */
#include "Morvane/DataModel/CCaptureSurfaceFromCurveOverTime.h"

#include "Morvane/Math/CConstantFunction.h"

namespace Morvane::DataModel::Objects
{

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(Source* source,
                                                                   System::ITimerProvider* timerProvider)
    : TCaptureObjectRecorder(timerProvider, true)
{
    SetSource(source);
    // The period comes first, so the duration computes the points count again.
    SetRefreshTime(kDefaultRefreshTime);
    // A duration of 10000 at a period of 100 spans 100 periods.
    SetDuration(kDefaultDuration);
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
    // Runs here because virtual calls made from the base's destructor would no longer reach this
    // class's overrides.
    Disconnect();
}

void CCaptureSurfaceFromCurveOverTime::TakeSourceInfo(const Source& source)
{
    const IConstCurveInfo& info = source.GetInfo();
    m_History.SetDefaultFunction(Math::CConstantFunction(info.GetYInfo().GetDefault()));
    // The axes move up by one, since the surface's X axis is time.
    m_Info.SetYInfo(info.GetXInfo());
    m_Info.SetZInfo(info.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::ResetHistoryDefault()
{
    m_History.SetDefaultFunction(Math::CConstantFunction(0.0));
}

} // namespace Morvane::DataModel::Objects
