/*
 * Sets up the curve capture object's starting function and its copying; the base class does the
 * rest.
 */
#include "Morvane/DataModel/CMTCaptureCurve.h"

#include "Morvane/Math/FunctionsLibrary.h"
#include "Morvane/Math/TFunction.h"

namespace Morvane::DataModel::Objects
{

CMTCaptureCurve::CMTCaptureCurve(Core::ILock* lock) : Base(lock)
{
    GetHolder().SetValue(*Math::TFunction<&Math::FunctionsLibrary::Identity>::Instance());
}

// The virtual bases are initialised here because the most derived class constructs them.
CMTCaptureCurve::CMTCaptureCurve(const CMTCaptureCurve& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other)
{
}

} // namespace Morvane::DataModel::Objects
