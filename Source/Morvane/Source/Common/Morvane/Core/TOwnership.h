#pragma once

#include "Morvane/Core/IVoid.h"

namespace Morvane::Core
{

// A pointer that may be null plus an owned flag: the holder deletes the object
// (through its virtual destructor) when it replaces or drops it while owning it.
// The empty state is {null, owned}. Not copyable; moving hands the object over.
template <class T>
class TOwnership : public IVoid
{
public:
    TOwnership() : m_Object(nullptr), m_Owned(true) {}
    TOwnership(T* object, bool owned) : m_Object(object), m_Owned(owned) {}

    TOwnership(const TOwnership&) = delete;
    TOwnership& operator=(const TOwnership&) = delete;

    TOwnership(TOwnership&& other) noexcept : m_Object(other.m_Object), m_Owned(other.m_Owned)
    {
        other.m_Object = nullptr;
        other.m_Owned = true;
    }

    TOwnership& operator=(TOwnership&& other) noexcept
    {
        if (&other != this)
        {
            Set(other.m_Object, other.m_Owned);
            other.m_Object = nullptr;
            other.m_Owned = true;
        }
        return *this;
    }

    ~TOwnership() override
    {
        if (m_Owned && m_Object != nullptr)
        {
            delete m_Object;
        }
        m_Object = nullptr;
        m_Owned = true;
    }

    // Deletes an owned predecessor unless it is the object being set.
    void Set(T* object, bool owned)
    {
        if (m_Owned && m_Object != nullptr && m_Object != object)
        {
            delete m_Object;
        }
        m_Object = object;
        m_Owned = owned;
    }

    T* Get() { return m_Object; }
    T* Get() const { return m_Object; }
    T* operator->() const { return m_Object; }
    bool IsOwned() const { return m_Owned; }

    void* GetVoid() override { return const_cast<void*>(static_cast<const void*>(m_Object)); }
    const void* GetVoid() const override { return m_Object; }

protected:
    T* m_Object;
    bool m_Owned;
};

// A TOwnership whose copy holds an owned clone of the held object (T::Clone).
template <class T>
class TOwnershipWithClone : public TOwnership<T>
{
public:
    TOwnershipWithClone() = default;
    TOwnershipWithClone(T* object, bool owned) : TOwnership<T>(object, owned) {}

    TOwnershipWithClone(const TOwnershipWithClone& other)
        : TOwnership<T>(other.m_Object != nullptr ? other.m_Object->Clone() : nullptr, true)
    {
    }

    TOwnershipWithClone& operator=(const TOwnershipWithClone& other)
    {
        if (&other != this)
        {
            this->Set(other.m_Object != nullptr ? other.m_Object->Clone() : nullptr, true);
        }
        return *this;
    }

    TOwnershipWithClone(TOwnershipWithClone&&) noexcept = default;
    TOwnershipWithClone& operator=(TOwnershipWithClone&&) noexcept = default;
    ~TOwnershipWithClone() override = default;
};

} // namespace Morvane::Core
