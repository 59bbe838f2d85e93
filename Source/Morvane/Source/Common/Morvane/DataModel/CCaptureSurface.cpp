/*
 * Hands a given surface to the holder at construction and announces it only if the holder accepted
 * it. The null test comes first, so Attach is never called without a surface.
 */
#include "Morvane/DataModel/CCaptureSurface.h"

namespace Morvane::DataModel::Objects
{

CCaptureSurface::CCaptureSurface(const Math::IBinaryFunction* surface, bool owned) : Base()
{
    Holder& holder = GetHolder();
    if (surface != nullptr && holder.Attach(surface, owned))
    {
        holder.NotifyValueChanged();
    }
}

CCaptureSurface::CCaptureSurface(const CCaptureSurface& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other)
{
}

} // namespace Morvane::DataModel::Objects
