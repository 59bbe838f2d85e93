#pragma once

// One value of any stream kind together with its type: the value cell of the memory data object. It is
// a single-value holder in both directions, so a value is stored into it and read from it without a
// name, and it saves itself as the small record "type" and "value". Reads succeed only for the kind
// held (scalars also check their size). Used by one thread at a time.

#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/IReadWriteDataHolder.h"
#include "Morvane/Serialization/ISerializable.h"

#include <cstdint>

namespace Morvane::Serialization
{
class CMemDataObject;
class IWriteDataStream;

class CDataBuffer : public virtual IReadWriteDataHolder, public virtual ISerializable
{
public:
    // The type tags; the saved form names them by kTypeNames.
    enum Type : std::int32_t
    {
        kNone = 0,
        kObject = 1,
        kBool = 2,
        kInt32 = 3,
        kFloat32 = 4,
        kFloat64 = 5,
        kString = 6,
        kBytes = 7,
        kInt64 = 8,
    };
    static constexpr int kTypeCount = 9;
    // Stored in presets, chunks and clipboard texts: kept as they are.
    static constexpr const char* kTypeNames[kTypeCount] = {"None",    "Object", "Bool",  "Int32", "Float32",
                                                           "Float64", "String", "Bytes", "Int64"};
    // The size an Object value reports: any non-zero marker, set whenever the nested object is made or
    // reused.
    static constexpr std::int32_t kObjectSize = 1;

    // Type None; a non-zero size allocates an uninitialised block of that many bytes (a negative size
    // allocates nothing).
    explicit CDataBuffer(std::int32_t size = 0,
                         const Containers::IConstNamedAttributes* namedAttributes = nullptr);
    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;
    ~CDataBuffer() override;

    bool IsIncremental() const override;
    bool ReadBool(bool& value) const override;
    bool ReadInt(std::int32_t& value) const override;
    bool ReadInt64(std::int64_t& value) const override;
    bool ReadFloat(float& value) const override;
    bool ReadDouble(double& value) const override;
    // A new array-new copy, or null for a null string; true whenever the type is String.
    bool ReadString(char*& value) const override;
    bool ReadBytes(void*& data, std::uint32_t& size) const override;
    // A new array-new copy and its size, or null and 0 for an empty block; true whenever the type is
    // Bytes.
    bool ReadBytes(void*& data, std::int32_t& size) const override;
    // Runs the deserializer on the nested memory data object.
    bool ReadObject(IDeSerialize& object) const override;
    const Containers::IConstNamedAttributes* GetNamedAttributes() const override;

    // A null buffer asks for the byte count (true); a size smaller than the block gets the needed count
    // and false; otherwise the bytes are copied and size receives their count.
    bool ReadBytesInto(void* buffer, std::uint32_t& size) const;

    // Scalar writes reuse the block when the type and size already match.
    bool WriteBool(bool value) override;
    bool WriteInt(std::int32_t value) override;
    bool WriteInt64(std::int64_t value) override;
    bool WriteFloat(float value) override;
    bool WriteDouble(double value) override;
    // A null text is kept as a null string (no block, size 0).
    bool WriteString(const char* text) override;
    // False, and the buffer unchanged, for a negative size or a null block of a positive size.
    bool WriteBytes(const void* data, std::int32_t size) override;
    // An Object value already held is reused as it is (its entries are not cleared), so that a second
    // write merges into the first. True whatever the object's Serialize returns.
    bool WriteObject(const ISerialize& object) override;

    // True when the buffer holds that type (scalars: with the matching size) and an equal value. Two
    // null strings, and two empty blocks, are equal.
    bool EqualsBool(const bool& value) const;
    bool EqualsInt(const std::int32_t& value) const;
    bool EqualsInt64(const std::int64_t& value) const;
    bool EqualsFloat(const float& value) const;
    bool EqualsDouble(const double& value) const;
    bool EqualsString(const char* text) const;
    bool EqualsBytes(const void* data, std::int32_t size) const;

    // "type" with the type's name, then "value" by kind (an Object value as the nested object's saved
    // form). Nothing but "type" for None.
    bool Serialize(IWriteDataStream& stream) const override;
    // A missing or unknown "type" fails on a complete stream and changes nothing; a missing "value"
    // empties the buffer on a complete stream and keeps a value of the same type on an incremental one.
    bool DeSerialize(const IReadDataStream& stream) override;
    const char* GetClassId() const;
    // Writes the value into the stream under the name with the operation of its kind; an Object value
    // replays its entries into the sub-stream. False without writing for None and for every type other
    // than Bytes without a block (a null string).
    bool WriteTo(IWriteDataStream& stream, const char* name) const;

    Type GetType() const { return m_Type; }
    std::int32_t GetSize() const { return m_Size; }

private:
    void Free();
    // Makes room for a scalar of that type and size, reusing the block when both already match.
    unsigned char* PrepareScalar(Type type, std::int32_t size);
    template <class T>
    bool ReadScalar(Type type, T& value) const;
    template <class T>
    bool WriteScalar(Type type, const T& value);
    template <class T>
    bool EqualsScalar(Type type, const T& value) const;
    template <class T>
    bool DeSerializeScalar(const IReadDataStream& stream, Type type, Type previous);
    // The typed write of a scalar value; false without writing when the size does not match the type.
    bool WriteScalarTo(IWriteDataStream& stream, const char* name) const;

    bool m_Incremental;
    std::int32_t m_Size;
    Type m_Type;
    // The block of every type but Object; null when there is none.
    unsigned char* m_Block;
    // The owned nested object of an Object value.
    CMemDataObject* m_Object;
    const Containers::IConstNamedAttributes* m_NamedAttributes;
};

} // namespace Morvane::Serialization

MV_RUNTIME_TYPE_INFO(Serialization::CDataBuffer, Morvane::Serialization::CDataBuffer);
