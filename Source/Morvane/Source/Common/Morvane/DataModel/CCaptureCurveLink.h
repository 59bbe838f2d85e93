#pragma once

#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/TCaptureObjectLink.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Objects
{

// Mirrors :IFunction&:a curve into another (the target keeps its own copy); skins build one per link element
// of this kind.
class CCaptureCurveLink : public TCaptureObjectLink<TIConstCaptureObject<const Math, IConstCurveInfo>,
                                                    TICaptureObject<const Math, IConstCurveInfo>>
{
public:
    using ISource = TIConstCaptureObject<const Math, IConstCurveInfo>;
    using ITarget = TICaptureObject<const Math, IConstCurveInfo>;

    explicit CCaptureCurveLink(ISource* source = nullptr, ITarget* target = nullptr)
        : TCaptureObjectLink<ISource, ITarget>(source, target)
    {
    }
    ~CCaptureCurveLink() override = default;
};

} // namespace Morvane::DataModel::Objects
