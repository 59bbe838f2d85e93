/*
 * Gives the value holder its first curve, either the shared identity function passed through
 * SetValue or the caller's curve attached directly.
 */
#include "Morvane/DataModel/CCaptureCurve.h"

#include "Morvane/Math/TFunction.h"

namespace Morvane::DataModel::Objects
{

CCaptureCurve::CCaptureCurve(const Math::IFunction* curve, bool owned) : Base()
{
    Holder& holder = GetHolder();
    if (curve == nullptr)
    {
        holder.SetValue(*Math::TFunction<&Math::FunctionsLibrary::Identity>::Instance());
    }
    else if (holder.Attach(curve, owned))
    {
        holder.NotifyValueChanged();
    }
}

// A virtual base left out of this list would be default-built instead of copied when this is the
// most derived class.
CCaptureCurve::CCaptureCurve(const CCaptureCurve& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other)
{
}

} // namespace Morvane::DataModel::Objects
