#pragma once

#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/Math/IFunction.h"

// The information object of a curve y = f(x): an X and a Y (value) axis, each a full parameter
// information, and a default curve.

namespace Morvane::DataModel::Objects
{
class IConstParamInfo;

class IConstCurveInfo : public virtual IConstObjectInfo
{
public:
    // Each axis is given in two forms that return the same information.
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetXInfo() = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual const IConstParamInfo& GetYInfo() = 0;
    // The explicit default, or a constant curve at the Y axis's default. Valid only until the
    // information changes: holders clone it.
    virtual const Math::IFunction& GetDefaultCurve() const = 0;
    ~IConstCurveInfo() override = default;
};

class ICurveInfo : public virtual IConstCurveInfo, public virtual IObjectInfo
{
public:
    using IObjectInfo::CopyFrom;
    virtual void SetXInfo(const IConstParamInfo& info) = 0;
    virtual void SetYInfo(const IConstParamInfo& info) = 0;
    // Stores a clone of the function as the explicit default; fires once.
    virtual void SetDefaultCurve(const Math::IFunction& curve) = 0;
    virtual void CopyFrom(const IConstCurveInfo& other) = 0;
    ~ICurveInfo() override = default;
};

} // namespace Morvane::DataModel::Objects
