#pragma once

#include "Morvane/Containers/ICount.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::DataModel
{

// The skins' collections, read-only and writable: a number of item slots that skins repeat a template
// over. The data model only holds them in dynamic objects and saves their counts; the skin layer
// implements them. Used on the thread that builds and runs the skin model.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect
{
public:
    ~IConstCollection() override = default;
    // Notified with the new count before any item changes.
    virtual Core::TIArgEventProvider<int>& GetCountChangingEvent() const = 0;
    // Notified after the items changed.
    virtual Core::IEventProvider& GetCountChangedEvent() const = 0;
    // Builds the items once ahead of the model's first use; false when an item cannot be built.
    virtual bool PreCompile() = 0;
};

// SetCount creates or removes items until the collection holds that many.
class ICollection : public virtual IConstCollection, public virtual Containers::ICount
{
public:
    ~ICollection() override = default;
};

} // namespace Morvane::DataModel

MV_RUNTIME_TYPE_INFO(DataModel::IConstCollection, Morvane::DataModel::IConstCollection);
MV_RUNTIME_TYPE_INFO(DataModel::ICollection, Morvane::DataModel::ICollection);
