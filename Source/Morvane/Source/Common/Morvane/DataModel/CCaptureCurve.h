#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/TCaptureObject.h"

namespace Morvane::DataModel::Objects
{

// The plain capture object of a curve: a function of one variable with its CCurveInfo. The value given
// at construction is adopted as it is, owned or borrowed; every later value is an owned clone, and only
// another function object counts as a change. No lock; one thread at a time.
class CCaptureCurve : public virtual TCaptureObject<IConstCurveInfo, CCurveInfo, Core::CEventProvider>
{
public:
    using Base = TCaptureObject<IConstCurveInfo, CCurveInfo, Core::CEventProvider>;

    // Without a curve the value is the identity f(x) = x and the flag is ignored. A borrowed curve must
    // outlive the object or its replacement.
    explicit CCaptureCurve(const Math::IFunction* curve = nullptr, bool owned = true);
    // A clone of the other's value.
    CCaptureCurve(const CCaptureCurve& other);
    ~CCaptureCurve() override = default;
};

} // namespace Morvane::DataModel::Objects
