#pragma once

// Named values: one stream level holding the string "name" and the "value". Lists of them keep
// texts, numbers and objects by name (the skin model state, the named attributes tables).

#include "Morvane/Core/CCharString.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/Serialization/TStreamItem.h"

namespace Morvane::Serialization
{

constexpr const char* kNamedValueName = "name";
constexpr const char* kNamedValueValue = "value";

// Reads the "name" field, replacing the name only when it was read.
inline bool ReadNamedValueName(const IReadDataStream& stream, Core::CCharString& name)
{
    return TStreamItem<Core::CCharString>::Read(stream, kNamedValueName, name);
}

// How the value of a named value is kept: a text wrapper keeps its own copy of the text.
template <class T>
struct TNamedValueStorage
{
    using Type = T;
    // Whether a failed read counts as a failure only on a complete stream.
    static constexpr bool kForgivenWhenIncremental = false;
};

template <>
struct TNamedValueStorage<char*>
{
    using Type = Core::CCharString;
    static constexpr bool kForgivenWhenIncremental = true;
};

// T is char* (a text), int, double or a serializable object.
template <class T>
class TSerializableNamedValue : public virtual ISerializable
{
public:
    using Storage = typename TNamedValueStorage<T>::Type;

    TSerializableNamedValue() : m_Value() {}
    TSerializableNamedValue(const char* name, const Storage& value) : m_Name(name), m_Value(value) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool name = stream.WriteString(kNamedValueName, m_Name);
        const bool value = TStreamItem<Storage>::Write(stream, kNamedValueValue, m_Value);
        return name && value;
    }

    // A text wrapper reports a missing field as a failure only on a complete stream; the number and
    // object wrappers report the plain result of both reads.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool name = ReadNamedValueName(stream, m_Name);
        const bool value = TStreamItem<Storage>::Read(stream, kNamedValueValue, m_Value);
        if constexpr (TNamedValueStorage<T>::kForgivenWhenIncremental)
        {
            return (name && value) || stream.IsIncremental();
        }
        else
        {
            return name && value;
        }
    }

    Core::CCharString m_Name;
    Storage m_Value;
};

// A named value whose value is a serializable object the wrapper does not own.
template <class T>
class TSerializableNamedPointer : public virtual ISerializable
{
public:
    TSerializableNamedPointer() = default;
    TSerializableNamedPointer(const char* name, T* value) : m_Name(name), m_Value(value) {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool name = stream.WriteString(kNamedValueName, m_Name);
        const bool value = m_Value != nullptr && stream.WriteObject(kNamedValueValue, *m_Value);
        return name && value;
    }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool name = ReadNamedValueName(stream, m_Name);
        const bool value = m_Value != nullptr && stream.ReadObject(kNamedValueValue, *m_Value);
        return (name && value) || stream.IsIncremental();
    }

    Core::CCharString m_Name;
    T* m_Value = nullptr;
};

} // namespace Morvane::Serialization
