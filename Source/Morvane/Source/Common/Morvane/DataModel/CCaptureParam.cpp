#include "Morvane/DataModel/CCaptureParam.h"

namespace Morvane::DataModel::Objects
{

CCaptureParam::CCaptureParam() : m_InfoListener(this, &CCaptureParam::OnInfoChanged)
{
    GetInfo().GetChangedEvent().Connect(&m_InfoListener);
}

CCaptureParam::CCaptureParam(const CCaptureParam& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other),
      m_InfoListener(this, &CCaptureParam::OnInfoChanged)
{
    GetInfo().GetChangedEvent().Connect(&m_InfoListener);
}

CCaptureParam::~CCaptureParam()
{
    GetInfo().GetChangedEvent().DisconnectAll(&m_InfoListener);
}

void CCaptureParam::WriteValue(double value)
{
    GetHolder().SetValue(ClampToRange(value, GetInfo()));
}

double CCaptureParam::ClampToRange(double value, const IConstParamInfo& info)
{
    const double min = info.GetMin();
    const double max = info.GetMax();
    // This order and these comparisons are what callers rely on for NaN and inverted ranges.
    value = (value < min) ? min : value;
    return (value < max) ? value : max;
}

void CCaptureParam::OnInfoChanged()
{
    // The stored value is handed back unchanged: nothing is clamped and nothing fires.
    StoreValue(GetHolder().GetValue());
}

} // namespace Morvane::DataModel::Objects
