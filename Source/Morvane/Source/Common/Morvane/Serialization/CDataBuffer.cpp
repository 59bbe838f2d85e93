#include "Morvane/Serialization/CDataBuffer.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstring>
#include <type_traits>

namespace Morvane::Serialization
{
namespace
{
constexpr const char* kTypeField = "type";
constexpr const char* kValueField = "value";

// The typed stream read of each scalar kind, so that one template serves the five of them.
bool ReadTyped(const IReadDataStream& stream, const char* name, bool& value)
{
    return stream.ReadBool(name, value);
}

bool ReadTyped(const IReadDataStream& stream, const char* name, std::int32_t& value)
{
    return stream.ReadInt(name, value);
}

bool ReadTyped(const IReadDataStream& stream, const char* name, std::int64_t& value)
{
    return stream.ReadInt64(name, value);
}

bool ReadTyped(const IReadDataStream& stream, const char* name, float& value)
{
    return stream.ReadFloat(name, value);
}

bool ReadTyped(const IReadDataStream& stream, const char* name, double& value)
{
    return stream.ReadDouble(name, value);
}

// The stored number under the name. A stream that keeps numbers as text (the XML data object) reports
// success for an empty text without giving a value, and reads any other text as some number: such a
// text counts as a failed read here unless it starts with a number. Streams that keep typed values
// answer the typed read alone.
template <class T>
bool ReadStoredNumber(const IReadDataStream& stream, const char* name, T& value)
{
    char* text = nullptr;
    if (stream.ReadString(name, text))
    {
        const bool isNumber = text != nullptr && Core::CCharString::ParseDouble(text, nullptr) > 0;
        delete[] text;
        if (!isNumber)
        {
            return false;
        }
    }
    T read{};
    if (!ReadTyped(stream, name, read))
    {
        return false;
    }
    value = read;
    return true;
}

// A bool is stored as one byte, 0 or 1.
template <class T>
T LoadScalar(const unsigned char* block)
{
    T value;
    std::memcpy(&value, block, sizeof(T));
    return value;
}

template <>
bool LoadScalar<bool>(const unsigned char* block)
{
    return block[0] != 0;
}

template <class T>
void StoreScalar(unsigned char* block, const T& value)
{
    std::memcpy(block, &value, sizeof(T));
}

template <>
void StoreScalar<bool>(unsigned char* block, const bool& value)
{
    block[0] = value ? 1 : 0;
}

template <class T>
constexpr std::int32_t ScalarSize()
{
    return std::is_same_v<T, bool> ? 1 : static_cast<std::int32_t>(sizeof(T));
}

unsigned char* CopyBlock(const void* data, std::int32_t size)
{
    if (size <= 0)
    {
        return nullptr;
    }
    unsigned char* block = new unsigned char[static_cast<std::size_t>(size)];
    std::memcpy(block, data, static_cast<std::size_t>(size));
    return block;
}

// The size that each scalar type must have to be read or written.
std::int32_t ExpectedScalarSize(CDataBuffer::Type type)
{
    switch (type)
    {
        case CDataBuffer::kBool:
            return 1;
        case CDataBuffer::kInt32:
        case CDataBuffer::kFloat32:
            return 4;
        case CDataBuffer::kFloat64:
        case CDataBuffer::kInt64:
            return 8;
        default:
            return -1;
    }
}
} // namespace

CDataBuffer::CDataBuffer(std::int32_t size, const Containers::IConstNamedAttributes* namedAttributes)
    : m_Incremental(false), m_Size(0), m_Type(kNone), m_Block(nullptr), m_Object(nullptr),
      m_NamedAttributes(namedAttributes)
{
    if (size > 0)
    {
        m_Block = new unsigned char[static_cast<std::size_t>(size)];
        m_Size = size;
    }
}

CDataBuffer::~CDataBuffer()
{
    Free();
}

void CDataBuffer::Free()
{
    delete m_Object;
    m_Object = nullptr;
    delete[] m_Block;
    m_Block = nullptr;
    m_Size = 0;
    m_Type = kNone;
}

bool CDataBuffer::IsIncremental() const
{
    return m_Incremental;
}

const Containers::IConstNamedAttributes* CDataBuffer::GetNamedAttributes() const
{
    return m_NamedAttributes;
}

template <class T>
bool CDataBuffer::ReadScalar(Type type, T& value) const
{
    if (m_Type != type || m_Size != ScalarSize<T>() || m_Block == nullptr)
    {
        return false;
    }
    value = LoadScalar<T>(m_Block);
    return true;
}

bool CDataBuffer::ReadBool(bool& value) const
{
    return ReadScalar(kBool, value);
}

bool CDataBuffer::ReadInt(std::int32_t& value) const
{
    return ReadScalar(kInt32, value);
}

bool CDataBuffer::ReadInt64(std::int64_t& value) const
{
    return ReadScalar(kInt64, value);
}

bool CDataBuffer::ReadFloat(float& value) const
{
    return ReadScalar(kFloat32, value);
}

bool CDataBuffer::ReadDouble(double& value) const
{
    return ReadScalar(kFloat64, value);
}

bool CDataBuffer::ReadString(char*& value) const
{
    if (m_Type != kString)
    {
        return false;
    }
    value = reinterpret_cast<char*>(CopyBlock(m_Block, m_Block != nullptr ? m_Size : 0));
    return true;
}

bool CDataBuffer::ReadBytes(void*& data, std::uint32_t& size) const
{
    std::int32_t count = 0;
    if (!ReadBytes(data, count))
    {
        return false;
    }
    size = static_cast<std::uint32_t>(count);
    return true;
}

bool CDataBuffer::ReadBytes(void*& data, std::int32_t& size) const
{
    if (m_Type != kBytes)
    {
        return false;
    }
    const std::int32_t count = m_Block != nullptr ? m_Size : 0;
    data = CopyBlock(m_Block, count);
    size = count;
    return true;
}

bool CDataBuffer::ReadObject(IDeSerialize& object) const
{
    if (m_Type != kObject || m_Object == nullptr || m_Size == 0)
    {
        return false;
    }
    return object.DeSerialize(*m_Object);
}

bool CDataBuffer::ReadBytesInto(void* buffer, std::uint32_t& size) const
{
    if (m_Type != kBytes)
    {
        return false;
    }
    const std::uint32_t count = static_cast<std::uint32_t>(m_Size);
    if (buffer == nullptr)
    {
        size = count;
        return true;
    }
    if (size < count)
    {
        size = count;
        return false;
    }
    if (m_Block != nullptr && count > 0)
    {
        std::memcpy(buffer, m_Block, count);
    }
    size = count;
    return true;
}

unsigned char* CDataBuffer::PrepareScalar(Type type, std::int32_t size)
{
    if (m_Type != type || m_Size != size || m_Block == nullptr)
    {
        Free();
        m_Block = new unsigned char[static_cast<std::size_t>(size)];
        m_Size = size;
    }
    return m_Block;
}

template <class T>
bool CDataBuffer::WriteScalar(Type type, const T& value)
{
    StoreScalar<T>(PrepareScalar(type, ScalarSize<T>()), value);
    // The tag goes last: the buffer is never tagged with a type whose block is not in place.
    m_Type = type;
    return true;
}

bool CDataBuffer::WriteBool(bool value)
{
    return WriteScalar(kBool, value);
}

bool CDataBuffer::WriteInt(std::int32_t value)
{
    return WriteScalar(kInt32, value);
}

bool CDataBuffer::WriteInt64(std::int64_t value)
{
    return WriteScalar(kInt64, value);
}

bool CDataBuffer::WriteFloat(float value)
{
    return WriteScalar(kFloat32, value);
}

bool CDataBuffer::WriteDouble(double value)
{
    return WriteScalar(kFloat64, value);
}

bool CDataBuffer::WriteString(const char* text)
{
    Free();
    if (text != nullptr)
    {
        const std::int32_t size = static_cast<std::int32_t>(std::strlen(text) + 1);
        m_Block = CopyBlock(text, size);
        m_Size = size;
    }
    m_Type = kString;
    return true;
}

bool CDataBuffer::WriteBytes(const void* data, std::int32_t size)
{
    // A negative size or a missing block would be read past; such a write stores nothing.
    if (size < 0 || (size > 0 && data == nullptr))
    {
        return false;
    }
    if (m_Type != kBytes || m_Size != size)
    {
        Free();
    }
    m_Size = size;
    if (size > 0 && m_Block == nullptr)
    {
        m_Block = new unsigned char[static_cast<std::size_t>(size)];
    }
    if (size > 0)
    {
        std::memmove(m_Block, data, static_cast<std::size_t>(size));
    }
    m_Type = kBytes;
    return true;
}

bool CDataBuffer::WriteObject(const ISerialize& object)
{
    if (m_Type != kObject || m_Object == nullptr)
    {
        Free();
        m_Object = new CMemDataObject(m_NamedAttributes);
    }
    m_Size = kObjectSize;
    m_Type = kObject;
    object.Serialize(*m_Object);
    return true;
}

template <class T>
bool CDataBuffer::EqualsScalar(Type type, const T& value) const
{
    T held;
    return ReadScalar(type, held) && held == value;
}

bool CDataBuffer::EqualsBool(const bool& value) const
{
    return EqualsScalar(kBool, value);
}

bool CDataBuffer::EqualsInt(const std::int32_t& value) const
{
    return EqualsScalar(kInt32, value);
}

bool CDataBuffer::EqualsInt64(const std::int64_t& value) const
{
    return EqualsScalar(kInt64, value);
}

bool CDataBuffer::EqualsFloat(const float& value) const
{
    return EqualsScalar(kFloat32, value);
}

bool CDataBuffer::EqualsDouble(const double& value) const
{
    return EqualsScalar(kFloat64, value);
}

bool CDataBuffer::EqualsString(const char* text) const
{
    if (m_Type != kString)
    {
        return false;
    }
    const char* held = reinterpret_cast<const char*>(m_Block);
    if (held == nullptr || text == nullptr)
    {
        return held == text;
    }
    return std::strcmp(held, text) == 0;
}

bool CDataBuffer::EqualsBytes(const void* data, std::int32_t size) const
{
    if (m_Type != kBytes || m_Size != size)
    {
        return false;
    }
    if (size <= 0)
    {
        return true;
    }
    if (m_Block == nullptr || data == nullptr)
    {
        return m_Block == data;
    }
    return std::memcmp(m_Block, data, static_cast<std::size_t>(size)) == 0;
}

const char* CDataBuffer::GetClassId() const
{
    return Runtime::TypeIds::Serialization::CDataBuffer::GUID;
}

bool CDataBuffer::WriteScalarTo(IWriteDataStream& stream, const char* name) const
{
    if (m_Block == nullptr || m_Size != ExpectedScalarSize(m_Type))
    {
        return false;
    }
    switch (m_Type)
    {
        case kBool:
            return stream.WriteBool(name, LoadScalar<bool>(m_Block));
        case kInt32:
            return stream.WriteInt(name, LoadScalar<std::int32_t>(m_Block));
        case kFloat32:
            return stream.WriteFloat(name, LoadScalar<float>(m_Block));
        case kFloat64:
            return stream.WriteDouble(name, LoadScalar<double>(m_Block));
        case kInt64:
            return stream.WriteInt64(name, LoadScalar<std::int64_t>(m_Block));
        default:
            return false;
    }
}

bool CDataBuffer::WriteTo(IWriteDataStream& stream, const char* name) const
{
    switch (m_Type)
    {
        case kNone:
            return false;
        case kObject:
        {
            if (m_Object == nullptr)
            {
                return false;
            }
            const CMemDataObjectWriter writer(m_Object);
            return stream.WriteObject(name, writer);
        }
        case kBytes:
            return stream.WriteBytes(name, m_Block, m_Size);
        case kString:
            return m_Block != nullptr && stream.WriteString(name, reinterpret_cast<const char*>(m_Block));
        default:
            return WriteScalarTo(stream, name);
    }
}

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    const bool typeWritten = stream.WriteString(kTypeField, kTypeNames[m_Type]);
    switch (m_Type)
    {
        case kNone:
            return typeWritten;
        case kString:
            return stream.WriteString(kValueField, reinterpret_cast<const char*>(m_Block)) && typeWritten;
        case kBytes:
            return stream.WriteBytes(kValueField, m_Block, m_Size) && typeWritten;
        case kObject:
            // The nested object's own result is not counted.
            if (m_Object != nullptr)
            {
                stream.WriteObject(kValueField, *m_Object);
            }
            return typeWritten;
        default:
            return WriteScalarTo(stream, kValueField) && typeWritten;
    }
}

template <class T>
bool CDataBuffer::DeSerializeScalar(const IReadDataStream& stream, Type type, Type previous)
{
    T value{};
    if (ReadStoredNumber(stream, kValueField, value))
    {
        return WriteScalar(type, value);
    }
    if (!(stream.IsIncremental() && previous == type))
    {
        Free();
    }
    return false;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream)
{
    const Type previous = m_Type;
    const bool incremental = stream.IsIncremental();

    Type type = previous;
    bool typeRead = false;
    char* typeName = nullptr;
    if (stream.ReadString(kTypeField, typeName) && typeName != nullptr)
    {
        for (int index = 0; index < kTypeCount; ++index)
        {
            if (std::strcmp(typeName, kTypeNames[index]) == 0)
            {
                type = static_cast<Type>(index);
                typeRead = true;
                break;
            }
        }
    }
    delete[] typeName;
    if (!typeRead && !incremental)
    {
        return false;
    }

    const bool keepOnFailure = incremental && previous == type;
    switch (type)
    {
        case kNone:
            Free();
            return true;

        case kObject:
        {
            if (previous != kObject || m_Object == nullptr)
            {
                Free();
                m_Object = new CMemDataObject(m_NamedAttributes);
            }
            m_Type = kObject;
            m_Size = kObjectSize;
            if (stream.ReadObject(kValueField, *m_Object) || keepOnFailure)
            {
                return typeRead;
            }
            Free();
            return false;
        }

        case kString:
        {
            char* text = nullptr;
            if (stream.ReadString(kValueField, text))
            {
                Free();
                if (text != nullptr)
                {
                    // The text read is adopted as the new block: the same bytes a copy would hold.
                    m_Block = reinterpret_cast<unsigned char*>(text);
                    m_Size = static_cast<std::int32_t>(std::strlen(text) + 1);
                }
                m_Type = kString;
                return typeRead;
            }
            if (keepOnFailure)
            {
                return typeRead;
            }
            Free();
            return false;
        }

        case kBytes:
        {
            void* data = nullptr;
            std::uint32_t size = 0;
            if (stream.ReadBytes(kValueField, data, size))
            {
                Free();
                if (size > 0 && data != nullptr)
                {
                    m_Block = static_cast<unsigned char*>(data);
                    m_Size = static_cast<std::int32_t>(size);
                }
                else
                {
                    delete[] static_cast<unsigned char*>(data);
                }
                m_Type = kBytes;
                return typeRead;
            }
            if (keepOnFailure)
            {
                return typeRead;
            }
            Free();
            return false;
        }

        default:
            break;
    }

    switch (type)
    {
        case kBool:
            return DeSerializeScalar<bool>(stream, type, previous);
        case kInt32:
            return DeSerializeScalar<std::int32_t>(stream, type, previous);
        case kFloat32:
            return DeSerializeScalar<float>(stream, type, previous);
        case kFloat64:
            return DeSerializeScalar<double>(stream, type, previous);
        case kInt64:
            return DeSerializeScalar<std::int64_t>(stream, type, previous);
        default:
            return false;
    }
}

} // namespace Morvane::Serialization

template struct Morvane::Runtime::TStaticFactory<Morvane::Serialization::CDataBuffer,
                                                 Morvane::Serialization::CDataBuffer>;
