#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TCaptureObject.h"

namespace Morvane::DataModel::Objects
{

// The plain capture object of a numeric parameter, the most common model value: every value set through
// SetValue is clamped into the information's range at the time of the set (StoreValue is not). A change
// of the information leaves the stored value as it is, also outside a narrowed range, until the next
// set. No lock; one thread at a time. Copyable, so it can be held by value in vectors.
class CCaptureParam : public TCaptureObject<IConstParamInfo, CParamInfo, Core::CEventProvider>
{
public:
    using Base = TCaptureObject<IConstParamInfo, CParamInfo, Core::CEventProvider>;

    // A real parameter with the range 0 to 0 and the value 0.
    CCaptureParam();
    CCaptureParam(const CCaptureParam& other);
    ~CCaptureParam() override;

    // Clamps the value (ClampToRange) and hands it to the value holder.
    void WriteValue(double value) override;

    // First at least the minimum, then at most the maximum, as read from the information now: an
    // inverted range gives the maximum, and so does a NaN.
    static double ClampToRange(double value, const IConstParamInfo& info);

private:
    void OnInfoChanged();

    Core::TCommand<CCaptureParam> m_InfoListener;
};

} // namespace Morvane::DataModel::Objects
