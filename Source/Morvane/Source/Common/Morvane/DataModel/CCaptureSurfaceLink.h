#pragma once

#include "Morvane/DataModel/ISurfaceInfo.h"
#include "Morvane/DataModel/TCaptureObjectLink.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Objects
{

// Mirrors a surface into another (the target keeps its own copy); skins build one per link element of this
// kind.
class CCaptureSurfaceLink
    : public TCaptureObjectLink<TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>,
                                TICaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>>
{
public:
    using ISource = TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;
    using ITarget = TICaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;

    explicit CCaptureSurfaceLink(ISource* source = nullptr, ITarget* target = nullptr)
        : TCaptureObjectLink<ISource, ITarget>(source, target)
    {
    }
    ~CCaptureSurfaceLink() override = default;
};

} // namespace Morvane::DataModel::Objects
