#pragma once

// One typed value of an undo snapshot, with the comparisons that let a new snapshot share the entry
// of an equal value with its predecessor. It uses the type tags of the typed data buffer. Only the
// snapshot code creates and destroys these buffers; used by the thread that runs the history.

#include "Morvane/Serialization/CDataBuffer.h"

#include <cstdint>

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::Serialization
{
class CIncrementalMemDataObject;
class IDeSerialize;
class ISerialize;

class CIncrementalDataBuffer final
{
public:
    using Type = CDataBuffer::Type;

    // Type None; a positive count allocates that many uninitialised bytes. The named attributes are
    // not owned and are given to every nested snapshot the buffer makes.
    CIncrementalDataBuffer(std::int32_t size, const Containers::IConstNamedAttributes* namedAttributes);
    CIncrementalDataBuffer(const CIncrementalDataBuffer&) = delete;
    CIncrementalDataBuffer& operator=(const CIncrementalDataBuffer&) = delete;
    ~CIncrementalDataBuffer();

    // Scalar reads succeed only for their own tag with the matching size.
    bool ReadBool(bool& value) const;
    bool ReadInt(std::int32_t& value) const;
    bool ReadInt64(std::int64_t& value) const;
    bool ReadFloat(float& value) const;
    bool ReadDouble(double& value) const;
    // A new array-new copy, null for a null string; true whenever the tag is String.
    bool ReadString(char*& value) const;
    bool ReadBytes(void*& data, std::uint32_t& size) const;
    // A new array-new copy and its size, or null and 0 for an empty block; true whenever the tag is Bytes.
    bool ReadBytes(void*& data, std::int32_t& size) const;
    // A null buffer asks for the size (true); a smaller size gets the needed one and false.
    bool ReadBytesInto(void* buffer, std::uint32_t& size) const;
    // The object's DeSerialize of the nested snapshot; false when there is none.
    bool ReadObject(IDeSerialize& object) const;

    bool WriteBool(const bool& value);
    bool WriteInt(const std::int32_t& value);
    bool WriteInt64(const std::int64_t& value);
    bool WriteFloat(const float& value);
    bool WriteDouble(const double& value);
    // A null text stores no bytes.
    bool WriteString(const char* text);
    // False, and the buffer untouched, for a negative size or a null block of a positive size.
    bool WriteBytes(const void* data, std::int32_t size);
    // Makes a nested snapshot compared against the previous buffer's nested snapshot (when it holds
    // one), lets the object write itself into it and keeps it. unchanged receives whether every value
    // written equals its counterpart there. The result is the object's Serialize result.
    bool WriteObject(const ISerialize& object, const CIncrementalDataBuffer* previous, bool& unchanged);

    // True for the buffer's own tag and an equal value. Two floats are equal when they compare equal
    // or are both NaN; two null strings, and two empty blocks whatever their pointers, are equal.
    bool EqualsBool(const bool& value) const;
    bool EqualsInt(const std::int32_t& value) const;
    bool EqualsInt64(const std::int64_t& value) const;
    bool EqualsFloat(const float& value) const;
    bool EqualsDouble(const double& value) const;
    bool EqualsString(const char* text) const;
    bool EqualsBytes(const void* data, std::int32_t size) const;
    // Same tag, same size and equal bytes; objects are equal only when they are the same snapshot.
    bool Equals(const CIncrementalDataBuffer& other) const;

    std::int32_t GetSize() const { return m_Size; }
    Type GetType() const { return m_Type; }
    // The byte block, or the nested snapshot of an Object value.
    void* GetData() const { return m_Data; }
    // The nested snapshot of an Object value, else null.
    CIncrementalMemDataObject* GetObject() const;
    // Takes the value as given (for Object: a nested snapshot, which the buffer then owns). The buffer
    // must hold nothing: its present value is not freed.
    void Attach(void* data, std::int32_t size, Type type);

private:
    void Free();
    template <class T>
    bool ReadScalar(Type type, T& value) const;
    template <class T>
    bool WriteScalar(Type type, const T& value);
    template <class T>
    bool EqualsScalar(Type type, const T& value) const;
    // Replaces the value by a copy of size bytes under the tag.
    void Store(Type type, const void* data, std::int32_t size);

    std::int32_t m_Size;
    Type m_Type;
    void* m_Data;
    const Containers::IConstNamedAttributes* m_NamedAttributes;
};

} // namespace Morvane::Serialization
