#pragma once

#include "Morvane/Containers/IValueVector.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/IDirty.h"
#include "Morvane/Core/IRefCountItem.h"

#include <cstdint>

namespace Morvane::Math
{
class IFunction;
class IBinaryFunction;
} // namespace Morvane::Math

namespace Morvane::DataModel::Objects
{
class IDynamicPropertyValue;
} // namespace Morvane::DataModel::Objects

namespace Morvane::Audio::DSP
{

// The five kinds of input values of a filter, numbered alike by the filter properties, their
// variations and everything that indexes them by kind.
enum EFilterInputKind : int32_t
{
    kFilterInputParams = 0,
    kFilterInputStrings = 1,
    kFilterInputCurves = 2,
    kFilterInputSurfaces = 3,
    kFilterInputCustomProperties = 4,
    kFilterInputKindsCount = 5,
};

// Non-parameter values are shared between owners by counted reference. Items may be plain or atomic
// counted items: hold them only through these interfaces.
using IFilterStringItem = Core::IRefCountItem<const char*>;
using IFilterCurveItem = Core::IRefCountItem<const Math::IFunction&>;
using IFilterSurfaceItem = Core::IRefCountItem<const Math::IBinaryFunction&>;
using IFilterCustomPropertyItem = Core::IRefCountItem<const DataModel::Objects::IDynamicPropertyValue&>;

// Read access to one value of every input of a filter, each with a changed flag. An item vector's
// entry is null until a value is stored. Indexes and kinds are not checked.
class IConstFilterProperties
{
public:
    virtual const Containers::IConstValueVector<double>& GetParams() const = 0;
    virtual const Containers::IConstValueVector<IFilterStringItem*>& GetStrings() const = 0;
    virtual const Containers::IConstValueVector<IFilterCurveItem*>& GetCurves() const = 0;
    virtual const Containers::IConstValueVector<IFilterSurfaceItem*>& GetSurfaces() const = 0;
    virtual const Containers::IConstValueVector<IFilterCustomPropertyItem*>& GetCustomProperties() const = 0;
    // One flag per value of the kind (an EFilterInputKind).
    virtual const Containers::IConstVector<Core::IDirty>& GetDirty(int32_t kind) const = 0;
    virtual ~IConstFilterProperties() = default;
};

} // namespace Morvane::Audio::DSP
