#pragma once

#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/DataModel/TCaptureObject.h"
#include "Morvane/System/CMTEventProvider.h"

namespace Morvane::DataModel::Objects
{

// The thread-safe capture object of a surface: an owned clone of a function of two variables,
// starting at the default information's surface, the constant 0. Threads as for CMTCaptureCurve.
class CMTCaptureSurface
    : public virtual TCaptureObject<IConstSurfaceInfo, CSurfaceInfo, System::CMTEventProvider>
{
public:
    using Base = TCaptureObject<IConstSurfaceInfo, CSurfaceInfo, System::CMTEventProvider>;

    // The lock is not owned and must outlive the object.
    explicit CMTCaptureSurface(Core::ILock* lock = nullptr);
    // A clone of the other's surface; no lock and no listeners.
    CMTCaptureSurface(const CMTCaptureSurface& other);
    ~CMTCaptureSurface() override = default;
};

} // namespace Morvane::DataModel::Objects
