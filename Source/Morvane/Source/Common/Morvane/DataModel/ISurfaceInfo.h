#pragma once

#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/Math/IBinaryFunction.h"

// The information object of a surface z = f(x, y): X, Y and Z (value) axes, each a full parameter
// information, and a default surface.

namespace Morvane::DataModel::Objects
{
class IConstParamInfo;

class IConstSurfaceInfo : public virtual IConstObjectInfo
{
public:
    // Each axis is given in two forms that return the same information.
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetXInfo() = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual const IConstParamInfo& GetYInfo() = 0;
    virtual const IConstParamInfo& GetZInfo() const = 0;
    virtual const IConstParamInfo& GetZInfo() = 0;
    // The explicit default, or a constant surface at the Z axis's default. Valid only until the
    // information changes: holders clone it.
    virtual const Math::IBinaryFunction& GetDefaultSurface() const = 0;
    ~IConstSurfaceInfo() override = default;
};

class ISurfaceInfo : public virtual IConstSurfaceInfo, public virtual IObjectInfo
{
public:
    using IObjectInfo::CopyFrom;
    virtual void SetXInfo(const IConstParamInfo& info) = 0;
    virtual void SetYInfo(const IConstParamInfo& info) = 0;
    virtual void SetZInfo(const IConstParamInfo& info) = 0;
    // Stores a clone of the function as the explicit default; fires once.
    virtual void SetDefaultSurface(const Math::IBinaryFunction& surface) = 0;
    virtual void CopyFrom(const IConstSurfaceInfo& other) = 0;
    ~ISurfaceInfo() override = default;
};

} // namespace Morvane::DataModel::Objects
