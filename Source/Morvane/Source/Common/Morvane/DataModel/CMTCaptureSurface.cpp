#include "Morvane/DataModel/CMTCaptureSurface.h"

namespace Morvane::DataModel::Objects
{

CMTCaptureSurface::CMTCaptureSurface(Core::ILock* lock) : Base(lock) {}

CMTCaptureSurface::CMTCaptureSurface(const CMTCaptureSurface& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other)
{
}

} // namespace Morvane::DataModel::Objects
