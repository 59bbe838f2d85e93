#pragma once

#include "Morvane/Core/MTRefCountItem.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"

namespace Morvane::DataModel::Objects
{

// A function of the math layer (IFunction or IBinaryFunction) as the value of a custom property. The
// function is shared, not copied: clones point to one reference-counted holder, so a clone costs one
// reference and two wrappers are equal only when they share a holder. Reading a new function replaces
// the holder; clones made before keep the old function. Created by class identifier through the objects
// factory, empty (no function).
//
// Threads: the reference count is atomic, so wrappers that share a holder may be cloned and destroyed on
// any threads. The function is only read once shared; DeSerialize must not run while another thread
// uses the same wrapper.
template <class T>
class GenericPropertyValueWrapper : public virtual IDynamicPropertyValue
{
public:
    using Holder = Core::MTRefCountItem<T&, Core::OwnedPtr<T>>;

    static constexpr const char* kObjectName = "object";

    GenericPropertyValueWrapper() = default;
    // Shares the holder (one more reference of it); null gives an empty wrapper.
    explicit GenericPropertyValueWrapper(Holder* sharedHolder);
    GenericPropertyValueWrapper(const GenericPropertyValueWrapper&) = delete;
    GenericPropertyValueWrapper& operator=(const GenericPropertyValueWrapper&) = delete;
    // Releases the holder; the last wrapper of a holder deletes the function.
    ~GenericPropertyValueWrapper() override;

    // The wrapper for its class identifier, the function (null when empty) for the wrapped interface's
    // identifier, null otherwise.
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;

    // Shares the holder.
    IDynamicPropertyValue* Clone() const override;
    // The same class and the same holder (two empty wrappers are equal).
    bool IsEqual(const IDynamicPropertyValue& other) const override;

    const char* GetClassId() const override;
    // "object": the function as a type-tagged member, null when empty.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // An incremental stream without "object" keeps the current function; otherwise the read function,
    // if any, gets a new holder.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    Holder* m_Holder = nullptr;
};

} // namespace Morvane::DataModel::Objects

MV_RUNTIME_TYPE_INFO(DataModel::Objects::GenericPropertyValueWrapper_IFunction,
                     Morvane::DataModel::Objects::GenericPropertyValueWrapper<Morvane::Math::IFunction>);
MV_RUNTIME_TYPE_INFO(
    DataModel::Objects::GenericPropertyValueWrapper_IBinaryFunction,
    Morvane::DataModel::Objects::GenericPropertyValueWrapper<Morvane::Math::IBinaryFunction>);
