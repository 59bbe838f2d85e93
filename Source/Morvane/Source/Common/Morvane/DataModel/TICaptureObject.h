#pragma once

#include "Morvane/DataModel/TICaptureValue.h"

// A capture object: a value of type T, its capture state and the information object that describes it
// (IConstInfo: IConstParamInfo, IConstStringInfo, IConstCurveInfo, IConstSurfaceInfo or
// IConstCustomPropertyInfo). Widgets, links, proxies and serializers hold model values through these.

namespace Morvane::DataModel
{

template <class T, class IConstInfo>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T>
{
public:
    // Both forms return the same information object; callers may use either.
    virtual const IConstInfo& GetInfo() const = 0;
    virtual const IConstInfo& GetInfo() = 0;
    ~TIConstCaptureObject() override = default;
};

template <class T, class IConstInfo>
class TICaptureObject : public virtual TIConstCaptureObject<T, IConstInfo>, public virtual TICaptureValue<T>
{
public:
    ~TICaptureObject() override = default;
};

} // namespace Morvane::DataModel
