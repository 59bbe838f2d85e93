#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/DataModel/TCaptureObject.h"

namespace Morvane::DataModel::Objects
{

// The plain capture object of a surface: a function of two variables with its CSurfaceInfo. The value
// given at construction is adopted as it is, owned or borrowed; every later value is an owned clone, and
// only another function object counts as a change. No lock; one thread at a time.
class CCaptureSurface : public virtual TCaptureObject<IConstSurfaceInfo, CSurfaceInfo, Core::CEventProvider>
{
public:
    using Base = TCaptureObject<IConstSurfaceInfo, CSurfaceInfo, Core::CEventProvider>;

    // Without a surface the value stays the constant 0 of the default information. A borrowed surface
    // must outlive the object or its replacement.
    explicit CCaptureSurface(const Math::IBinaryFunction* surface = nullptr, bool owned = true);
    // A clone of the other's value.
    CCaptureSurface(const CCaptureSurface& other);
    ~CCaptureSurface() override = default;
};

} // namespace Morvane::DataModel::Objects
