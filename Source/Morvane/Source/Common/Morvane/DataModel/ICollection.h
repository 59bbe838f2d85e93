#pragma once

#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::DataModel
{

// The skins' collections, read-only and writable. The data model only holds them in dynamic objects and
// deletes an owned one through its virtual destructor; the skin layer gives them their operations.
class IConstCollection
{
public:
    virtual ~IConstCollection() = default;
};

class ICollection : public virtual IConstCollection
{
public:
    ~ICollection() override = default;
};

} // namespace Morvane::DataModel

MV_RUNTIME_TYPE_INFO(DataModel::IConstCollection, Morvane::DataModel::IConstCollection);
MV_RUNTIME_TYPE_INFO(DataModel::ICollection, Morvane::DataModel::ICollection);
