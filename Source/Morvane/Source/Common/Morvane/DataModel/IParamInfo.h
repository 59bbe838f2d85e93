#pragma once

#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/DataModel/IParamPositionMapper.h"
#include "Morvane/DataModel/IParamValueToText.h"
#include "Morvane/DataModel/ParamType.h"

// The description of a parameter, the data model's numeric value: type, range, default, unit, and the
// value-to-text object and position mapper through which widgets, hosts and links show and move it.

namespace Morvane::DataModel::Objects
{

class IConstParamInfo : public virtual IConstObjectInfo
{
public:
    virtual ParamType GetType() const = 0;
    // Null when the parameter has no unit.
    virtual const char* GetUnit() const = 0;
    // Never null; owned by the information, which callers clone to keep it longer.
    virtual const IParamValueToText* GetValueToText() const = 0;
    virtual const IParamPositionMapper* GetPositionMapper() const = 0;
    virtual double GetMin() const = 0;
    virtual double GetDefault() const = 0;
    virtual double GetMax() const = 0;
};

class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo
{
public:
    using IObjectInfo::CopyFrom;

    virtual void SetType(ParamType type) = 0;
    virtual void SetUnit(const char* unit) = 0;
    virtual void SetMin(double min) = 0;
    virtual void SetDefault(double defaultValue) = 0;
    virtual void SetMax(double max) = 0;
    // With owned false the caller keeps the object alive for as long as the parameter uses it.
    virtual void SetValueToText(IParamValueToText* valueToText, bool owned) = 0;
    virtual void SetPositionMapper(IParamPositionMapper* mapper, bool owned) = 0;
    // Every field, with owned clones of the value-to-text object and of the mapper.
    virtual void CopyFrom(const IConstParamInfo& other) = 0;
};

} // namespace Morvane::DataModel::Objects
