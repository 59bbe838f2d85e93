#pragma once

#include "Morvane/DataModel/EqualityPolicies.h"

// What a capture object needs to know about its value kind, keyed by the read-only information
// interface: the value type, the equality policy, how the default information object is built and
// where its default value comes from.

namespace Morvane::DataModel::Objects
{
class IConstParamInfo;
class IConstStringInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstCustomPropertyInfo;
} // namespace Morvane::DataModel::Objects

namespace Morvane::DataModel
{

template <class IConstInfo>
struct TCaptureKind;

template <>
struct TCaptureKind<Objects::IConstParamInfo>
{
    using Value = double;
    using Equality = Objects::ParamFloatEquals;
    // A real parameter with the range 0 to 0, default 0 and no texts.
    template <class Info>
    static Info CreateInfo()
    {
        return Info(2, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
    }
    template <class Info>
    static Value GetDefault(const Info& info)
    {
        return info.GetDefault();
    }
};

template <>
struct TCaptureKind<Objects::IConstStringInfo>
{
    using Value = const char*;
    using Equality = Objects::StringEquals;
    template <class Info>
    static Info CreateInfo()
    {
        return Info();
    }
    template <class Info>
    static Value GetDefault(const Info& info)
    {
        return info.GetDefault();
    }
};

template <>
struct TCaptureKind<Objects::IConstCurveInfo>
{
    using Value = const Math::IFunction&;
    using Equality = Objects::MathFunctionEquals;
    template <class Info>
    static Info CreateInfo()
    {
        return Info();
    }
    template <class Info>
    static Value GetDefault(const Info& info)
    {
        return info.GetDefaultCurve();
    }
};

template <>
struct TCaptureKind<Objects::IConstSurfaceInfo>
{
    using Value = const Math::IBinaryFunction&;
    using Equality = Objects::MathBinaryFunctionEquals;
    template <class Info>
    static Info CreateInfo()
    {
        return Info();
    }
    template <class Info>
    static Value GetDefault(const Info& info)
    {
        return info.GetDefaultSurface();
    }
};

template <>
struct TCaptureKind<Objects::IConstCustomPropertyInfo>
{
    using Value = const Objects::IDynamicPropertyValue&;
    using Equality = Objects::DynamicPropertyValueEquals;
    template <class Info>
    static Info CreateInfo()
    {
        return Info();
    }
    template <class Info>
    static Value GetDefault(const Info& info)
    {
        return info.GetDefaultValue();
    }
};

} // namespace Morvane::DataModel
