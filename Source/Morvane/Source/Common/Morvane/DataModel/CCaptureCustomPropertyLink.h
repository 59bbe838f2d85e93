#pragma once

#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/TCaptureObjectLink.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Objects
{

// Mirrors a custom property value into another (the target keeps its own copy); skins build one per link
// element of this kind.
class CCaptureCustomPropertyLink
    : public TCaptureObjectLink<TIConstCaptureObject<const IDynamicPropertyValue&, IConstCustomPropertyInfo>,
                                TICaptureObject<const IDynamicPropertyValue&, IConstCustomPropertyInfo>>
{
public:
    using ISource = TIConstCaptureObject<const IDynamicPropertyValue&, IConstCustomPropertyInfo>;
    using ITarget = TICaptureObject<const IDynamicPropertyValue&, IConstCustomPropertyInfo>;

    explicit CCaptureCustomPropertyLink(ISource* source = nullptr, ITarget* target = nullptr)
        : TCaptureObjectLink<ISource, ITarget>(source, target)
    {
    }
    ~CCaptureCustomPropertyLink() override = default;
};

} // namespace Morvane::DataModel::Objects
