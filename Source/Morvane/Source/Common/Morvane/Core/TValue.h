#pragma once

#include <cstring>
#include <type_traits>

#include "Morvane/Core/TIValue.h"

namespace Morvane::Core
{

// How TValue keeps a value of type T. Numbers (and enumerations) are kept as they are. Texts (const char*)
// are kept as the holder's own character array, null staying null. Objects seen through a const reference
// (functions, property values) are kept as a pointer that the holder may own; a set stores the clone made by
// the object's own Clone, and an owner can also hand over an object it built (TValue::Attach).
template <class T>
struct TValueTraits
{
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>,
                  "TValue keeps numbers, texts and objects seen by const reference");
    using Stored = T;
    static constexpr bool kIsNumber = true;
    static T Get(Stored value) { return value; }
    static Stored Copy(T value) { return value; }
    static void Free(Stored) {}
};

template <>
struct TValueTraits<const char*>
{
    using Stored = char*;
    static constexpr bool kIsNumber = false;
    static const char* Get(Stored value) { return value; }
    static Stored Copy(const char* text)
    {
        if (text == nullptr)
        {
            return nullptr;
        }
        const std::size_t size = std::strlen(text) + 1;
        char* copy = new char[size];
        std::memcpy(copy, text, size);
        return copy;
    }
    static void Free(Stored value) { delete[] value; }
};

template <class X>
struct TValueTraits<const X&>
{
    using Stored = const X*;
    static constexpr bool kIsNumber = false;
    static const X& Get(Stored value) { return *value; }
    static Stored Copy(const X& value) { return value.Clone(); }
    static void Free(Stored value) { delete value; }
};

// The holder of one observable value: the value, whether one is held, whether the holder owns it, and
// the value-changed event provider of class E (CEventProvider, or a thread-safe one). SetValue fires
// only when Equality says that the new value differs; that rule is what ends propagation loops between
// linked values, so it holds exactly. Equality::IsEqual(held, new) compares two values of type T.
//
// An object value must be held before GetValue is read. Not thread-safe: the owner serialises changes.
template <class T, class E, class Equality>
class TValue : public virtual TIValue<T>
{
public:
    using Traits = TValueTraits<T>;
    using Stored = typename Traits::Stored;

    TValue() = default;
    // The copy holds its own copy of the other's value and a new event provider without listeners.
    TValue(const TValue& other) : TIConstValue<T>(), TIValue<T>()
    {
        if (other.m_Held)
        {
            m_Value = Traits::Copy(other.GetValue());
            m_Held = true;
        }
    }
    TValue& operator=(const TValue&) = delete;
    ~TValue() override { Clear(); }

    IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    T GetValue() const override { return Traits::Get(m_Value); }

    // Numbers and texts compare with the policy even before a first set (a text holder then holds null);
    // an object holder that holds nothing is equal to no value.
    virtual bool IsEqual(T value) const
    {
        if constexpr (std::is_pointer_v<Stored> && !std::is_same_v<T, const char*>)
        {
            if (!m_Held || m_Value == nullptr)
            {
                return false;
            }
        }
        return Equality::IsEqual(Traits::Get(m_Value), value);
    }

    void SetValue(T value) override
    {
        if constexpr (Traits::kIsNumber)
        {
            if (m_Held && IsEqual(value))
            {
                return;
            }
        }
        else
        {
            if (IsEqual(value))
            {
                return;
            }
        }
        const Stored copy = Traits::Copy(value);
        if constexpr (!Traits::kIsNumber && !std::is_same_v<T, const char*>)
        {
            // A clone that failed would leave readers a null reference: keep the held value.
            if (copy == nullptr)
            {
                return;
            }
        }
        Attach(copy, true);
        NotifyValueChanged();
    }

    // Stores the given value itself with the given ownership and fires nothing. The previous value is
    // freed when the holder owned it, unless it is the very value being stored. True when the holder did
    // not hold this very value before.
    bool Attach(Stored value, bool owned)
    {
        const bool changed = !m_Held || m_Value != value;
        if (m_Held && m_Owned && m_Value != value)
        {
            Traits::Free(m_Value);
        }
        m_Value = value;
        m_Held = true;
        m_Owned = owned;
        return changed;
    }

    // Frees an owned value and holds nothing; fires nothing.
    void Clear()
    {
        if (m_Held && m_Owned)
        {
            Traits::Free(m_Value);
        }
        m_Value = Stored{};
        m_Held = false;
        m_Owned = true;
    }

    bool IsHeld() const { return m_Held; }
    bool IsOwned() const { return m_Held && m_Owned; }
    void NotifyValueChanged() const { m_ValueChangedEvent.Notify(); }

private:
    Stored m_Value{};
    bool m_Held = false;
    bool m_Owned = true;
    mutable E m_ValueChangedEvent;
};

} // namespace Morvane::Core
