#pragma once

#include "Morvane/DataModel/IObjectInfo.h"

// The information object of a string value: the common object information plus a default text.

namespace Morvane::DataModel::Objects
{

class IConstStringInfo : public virtual IConstObjectInfo
{
public:
    // Never null: "" when there is none.
    virtual const char* GetDefault() const = 0;
    ~IConstStringInfo() override = default;
};

class IStringInfo : public virtual IConstStringInfo, public virtual IObjectInfo
{
public:
    using IObjectInfo::CopyFrom;
    // A null text gives "". Fires the changed event even when the text does not change.
    virtual void SetDefault(const char* text) = 0;
    // Texts, a clone of the metadata and the default text; fires once.
    virtual void CopyFrom(const IConstStringInfo& other) = 0;
    ~IStringInfo() override = default;
};

} // namespace Morvane::DataModel::Objects
