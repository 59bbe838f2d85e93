/*
 * Holds a math function behind a reference-counted holder and presents it as a dynamic property
 * value. Cloning passes the holder to the constructor, which takes a reference that the destructor
 * gives back. Equality finds the other wrapper through GetInterface and compares holders, not
 * functions. Reading never edits a function that is already in a holder: it works on a clone or a
 * new object and then swaps holders.
 */
#include "Morvane/DataModel/GenericPropertyValueWrapper.h"

#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/CTypeDeSerializerTester.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"

#include <cstring>

namespace Morvane::DataModel::Objects
{
namespace
{
template <class C>
bool IsTypeOf(const char* interfaceId)
{
    // Compares the identifier's text, not its address; null matches no type.
    return interfaceId != nullptr &&
           std::strcmp(interfaceId, Runtime::TTypeInfo<C>::GetInstance().GetGUID()) == 0;
}
} // namespace

template <class T>
GenericPropertyValueWrapper<T>::GenericPropertyValueWrapper(Holder* sharedHolder) : m_Holder(sharedHolder)
{
    if (m_Holder != nullptr)
    {
        m_Holder->AddRef();
    }
}

template <class T>
GenericPropertyValueWrapper<T>::~GenericPropertyValueWrapper()
{
    if (m_Holder != nullptr)
    {
        m_Holder->Release();
    }
}

template <class T>
void* GenericPropertyValueWrapper<T>::GetInterface(const char* interfaceId)
{
    // The cast to const selects the const overload; without it this method would call itself
    // forever.
    return const_cast<void*>(
        static_cast<const GenericPropertyValueWrapper*>(this)->GetInterface(interfaceId));
}

template <class T>
const void* GenericPropertyValueWrapper<T>::GetInterface(const char* interfaceId) const
{
    if (IsTypeOf<GenericPropertyValueWrapper>(interfaceId))
    {
        return this;
    }
    if (IsTypeOf<T>(interfaceId) && m_Holder != nullptr)
    {
        // The void pointer is made from a T pointer, so a caller must cast it back to exactly T.
        const T* function = &m_Holder->Get();
        return function;
    }
    return nullptr;
}

template <class T>
IDynamicPropertyValue* GenericPropertyValueWrapper<T>::Clone() const
{
    return new GenericPropertyValueWrapper(m_Holder);
}

template <class T>
bool GenericPropertyValueWrapper<T>::IsEqual(const IDynamicPropertyValue& other) const
{
    // IDynamicPropertyValue is a virtual base, which static_cast cannot downcast from, so the
    // wrapper's address comes from GetInterface; another class yields null and compares unequal.
    const auto* wrapper = static_cast<const GenericPropertyValueWrapper*>(other.GetInterface(GetClassId()));
    return wrapper != nullptr && wrapper->m_Holder == m_Holder;
}

template <class T>
const char* GenericPropertyValueWrapper<T>::GetClassId() const
{
    return Runtime::TTypeInfo<GenericPropertyValueWrapper>::GetInstance().GetGUID();
}

template <class T>
bool GenericPropertyValueWrapper<T>::Serialize(Serialization::IWriteDataStream& stream) const
{
    const Serialization::CTypeSerializer member(m_Holder != nullptr ? &m_Holder->Get() : nullptr);
    return stream.WriteObject(kObjectName, member);
}

template <class T>
bool GenericPropertyValueWrapper<T>::DeSerialize(const Serialization::IReadDataStream& stream)
{
    Serialization::CTypeDeSerializerTester probe;
    stream.ReadObject(kObjectName, probe);
    if (!probe.m_Tested && stream.IsIncremental())
    {
        // An undo step that did not touch the value leaves it as it is.
        return true;
    }

    // An incremental member without a type updates a copy of the current function: clones made
    // earlier must keep the function they share.
    T* clone = nullptr;
    if (probe.m_Tested && probe.m_IsIncremental && !probe.m_HasType && m_Holder != nullptr)
    {
        clone = m_Holder->Get().Clone();
    }
    // The reader starts from the clone, or from null when there is none, and may leave a different
    // object in target.
    T* target = clone;
    Serialization::TRuntimeDeSerializer<T> reader(&target);
    const bool read = stream.ReadObject(kObjectName, reader);
    // A failed full read empties the wrapper. The clone is skipped here because the next check
    // deletes it.
    if (!read && !stream.IsIncremental())
    {
        if (target != clone)
        {
            delete target;
        }
        target = nullptr;
    }
    if (clone != nullptr && clone != target)
    {
        delete clone;
    }

    Holder* previous = m_Holder;
    // The new holder's initial reference belongs to this wrapper, so there is no AddRef. If two
    // wrappers share a holder and one reads, the old holder drops from two references to one and
    // the other wrapper keeps its function.
    m_Holder = target != nullptr ? new Holder(target) : nullptr;
    if (previous != nullptr)
    {
        previous->Release();
    }
    return read;
}

// The member definitions are only in this source file, so another wrapped type needs its own
// instantiation here.
template class GenericPropertyValueWrapper<Math::IFunction>;
template class GenericPropertyValueWrapper<Math::IBinaryFunction>;

} // namespace Morvane::DataModel::Objects

template struct Morvane::Runtime::TStaticFactory<
    Morvane::DataModel::Objects::GenericPropertyValueWrapper<Morvane::Math::IFunction>,
    Morvane::DataModel::Objects::IDynamicPropertyValue>;
template struct Morvane::Runtime::TStaticFactory<
    Morvane::DataModel::Objects::GenericPropertyValueWrapper<Morvane::Math::IBinaryFunction>,
    Morvane::DataModel::Objects::IDynamicPropertyValue>;
