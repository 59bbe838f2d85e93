#pragma once

#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/TCaptureObjectLink.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Objects
{

// Mirrors a curve into another (the target keeps its own copy); skins build one per link element of this
// kind.
class CCaptureCurveLink
    : public TCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
                                TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    using ISource = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using ITarget = TICaptureObject<const Math::IFunction&, IConstCurveInfo>;

    explicit CCaptureCurveLink(ISource* source = nullptr, ITarget* target = nullptr)
        : TCaptureObjectLink<ISource, ITarget>(source, target)
    {
    }
    ~CCaptureCurveLink() override = default;
};

} // namespace Morvane::DataModel::Objects
