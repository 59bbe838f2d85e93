#include "Morvane/Serialization/CIncrementalDataBuffer.h"

#include "Morvane/Serialization/CIncrementalMemDataObject.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace Morvane::Serialization
{
namespace
{
// The snapshot compares floats so that a change to or from NaN is a change, and NaN after NaN is not.
template <class T>
bool SameValue(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    else
    {
        return a == b;
    }
}
} // namespace

CIncrementalDataBuffer::CIncrementalDataBuffer(std::int32_t size,
                                               const Containers::IConstNamedAttributes* namedAttributes)
    : m_Size(0), m_Type(CDataBuffer::kNone), m_Data(nullptr), m_NamedAttributes(namedAttributes)
{
    if (size > 0)
    {
        m_Data = new unsigned char[size];
        m_Size = size;
    }
}

CIncrementalDataBuffer::~CIncrementalDataBuffer()
{
    Free();
}

void CIncrementalDataBuffer::Free()
{
    if (m_Type == CDataBuffer::kObject)
    {
        delete static_cast<CIncrementalMemDataObject*>(m_Data);
    }
    else
    {
        delete[] static_cast<unsigned char*>(m_Data);
    }
    m_Data = nullptr;
    m_Size = 0;
    m_Type = CDataBuffer::kNone;
}

void CIncrementalDataBuffer::Store(Type type, const void* data, std::int32_t size)
{
    Free();
    if (size > 0)
    {
        m_Data = new unsigned char[size];
        std::memcpy(m_Data, data, static_cast<std::size_t>(size));
        m_Size = size;
    }
    m_Type = type;
}

template <class T>
bool CIncrementalDataBuffer::ReadScalar(Type type, T& value) const
{
    if (m_Type != type || m_Size != static_cast<std::int32_t>(sizeof(T)))
    {
        return false;
    }
    std::memcpy(&value, m_Data, sizeof(T));
    return true;
}

template <class T>
bool CIncrementalDataBuffer::WriteScalar(Type type, const T& value)
{
    Store(type, &value, static_cast<std::int32_t>(sizeof(T)));
    return true;
}

template <class T>
bool CIncrementalDataBuffer::EqualsScalar(Type type, const T& value) const
{
    T stored;
    return ReadScalar(type, stored) && SameValue(stored, value);
}

bool CIncrementalDataBuffer::ReadBool(bool& value) const
{
    return ReadScalar(CDataBuffer::kBool, value);
}

bool CIncrementalDataBuffer::ReadInt(std::int32_t& value) const
{
    return ReadScalar(CDataBuffer::kInt32, value);
}

bool CIncrementalDataBuffer::ReadInt64(std::int64_t& value) const
{
    return ReadScalar(CDataBuffer::kInt64, value);
}

bool CIncrementalDataBuffer::ReadFloat(float& value) const
{
    return ReadScalar(CDataBuffer::kFloat32, value);
}

bool CIncrementalDataBuffer::ReadDouble(double& value) const
{
    return ReadScalar(CDataBuffer::kFloat64, value);
}

bool CIncrementalDataBuffer::ReadString(char*& value) const
{
    if (m_Type != CDataBuffer::kString)
    {
        return false;
    }
    value = nullptr;
    if (m_Size > 0)
    {
        value = new char[m_Size];
        std::memcpy(value, m_Data, static_cast<std::size_t>(m_Size));
    }
    return true;
}

bool CIncrementalDataBuffer::ReadBytes(void*& data, std::uint32_t& size) const
{
    std::int32_t count = 0;
    if (!ReadBytes(data, count))
    {
        return false;
    }
    size = static_cast<std::uint32_t>(count);
    return true;
}

bool CIncrementalDataBuffer::ReadBytes(void*& data, std::int32_t& size) const
{
    if (m_Type != CDataBuffer::kBytes)
    {
        return false;
    }
    data = nullptr;
    size = 0;
    if (m_Size > 0)
    {
        unsigned char* copy = new unsigned char[m_Size];
        std::memcpy(copy, m_Data, static_cast<std::size_t>(m_Size));
        data = copy;
        size = m_Size;
    }
    return true;
}

bool CIncrementalDataBuffer::ReadBytesInto(void* buffer, std::uint32_t& size) const
{
    if (m_Type != CDataBuffer::kBytes)
    {
        return false;
    }
    const std::uint32_t stored = static_cast<std::uint32_t>(m_Size);
    if (buffer == nullptr)
    {
        size = stored;
        return true;
    }
    if (size < stored)
    {
        size = stored;
        return false;
    }
    if (stored > 0)
    {
        std::memcpy(buffer, m_Data, stored);
    }
    size = stored;
    return true;
}

bool CIncrementalDataBuffer::ReadObject(IDeSerialize& object) const
{
    CIncrementalMemDataObject* child = GetObject();
    return child != nullptr && object.DeSerialize(*child);
}

bool CIncrementalDataBuffer::WriteBool(const bool& value)
{
    return WriteScalar(CDataBuffer::kBool, value);
}

bool CIncrementalDataBuffer::WriteInt(const std::int32_t& value)
{
    return WriteScalar(CDataBuffer::kInt32, value);
}

bool CIncrementalDataBuffer::WriteInt64(const std::int64_t& value)
{
    return WriteScalar(CDataBuffer::kInt64, value);
}

bool CIncrementalDataBuffer::WriteFloat(const float& value)
{
    return WriteScalar(CDataBuffer::kFloat32, value);
}

bool CIncrementalDataBuffer::WriteDouble(const double& value)
{
    return WriteScalar(CDataBuffer::kFloat64, value);
}

bool CIncrementalDataBuffer::WriteString(const char* text)
{
    Store(CDataBuffer::kString, text, text == nullptr ? 0 : static_cast<std::int32_t>(std::strlen(text) + 1));
    return true;
}

bool CIncrementalDataBuffer::WriteBytes(const void* data, std::int32_t size)
{
    if (size < 0 || (data == nullptr && size > 0))
    {
        return false;
    }
    Store(CDataBuffer::kBytes, data, size);
    return true;
}

bool CIncrementalDataBuffer::WriteObject(const ISerialize& object, const CIncrementalDataBuffer* previous,
                                         bool& unchanged)
{
    Free();
    CIncrementalMemDataObject* previousChild = previous != nullptr ? previous->GetObject() : nullptr;
    auto* child = new CIncrementalMemDataObject(previousChild, false, m_NamedAttributes);
    Attach(child, CDataBuffer::kObjectSize, CDataBuffer::kObject);
    const bool written = object.Serialize(*child);
    unchanged = child->IsUnchanged();
    // The comparison is done. A finished child keeps no link to its counterpart, whose snapshot may be
    // dropped or rewritten before this one.
    child->SetPrevious(nullptr);
    return written;
}

bool CIncrementalDataBuffer::EqualsBool(const bool& value) const
{
    return EqualsScalar(CDataBuffer::kBool, value);
}

bool CIncrementalDataBuffer::EqualsInt(const std::int32_t& value) const
{
    return EqualsScalar(CDataBuffer::kInt32, value);
}

bool CIncrementalDataBuffer::EqualsInt64(const std::int64_t& value) const
{
    return EqualsScalar(CDataBuffer::kInt64, value);
}

bool CIncrementalDataBuffer::EqualsFloat(const float& value) const
{
    return EqualsScalar(CDataBuffer::kFloat32, value);
}

bool CIncrementalDataBuffer::EqualsDouble(const double& value) const
{
    return EqualsScalar(CDataBuffer::kFloat64, value);
}

bool CIncrementalDataBuffer::EqualsString(const char* text) const
{
    if (m_Type != CDataBuffer::kString)
    {
        return false;
    }
    if (text == nullptr || m_Size == 0)
    {
        return text == nullptr && m_Size == 0;
    }
    return std::strcmp(static_cast<const char*>(m_Data), text) == 0;
}

bool CIncrementalDataBuffer::EqualsBytes(const void* data, std::int32_t size) const
{
    if (m_Type != CDataBuffer::kBytes || size != m_Size)
    {
        return false;
    }
    // An empty block is stored as no bytes, so it equals any empty block, whatever pointer came with it.
    return size == 0 || (data != nullptr && std::memcmp(m_Data, data, static_cast<std::size_t>(size)) == 0);
}

bool CIncrementalDataBuffer::Equals(const CIncrementalDataBuffer& other) const
{
    if (m_Type != other.m_Type || m_Size != other.m_Size)
    {
        return false;
    }
    if (m_Type == CDataBuffer::kObject || m_Data == nullptr || other.m_Data == nullptr)
    {
        return m_Data == other.m_Data;
    }
    return std::memcmp(m_Data, other.m_Data, static_cast<std::size_t>(m_Size)) == 0;
}

CIncrementalMemDataObject* CIncrementalDataBuffer::GetObject() const
{
    if (m_Type != CDataBuffer::kObject || m_Size == 0)
    {
        return nullptr;
    }
    return static_cast<CIncrementalMemDataObject*>(m_Data);
}

void CIncrementalDataBuffer::Attach(void* data, std::int32_t size, Type type)
{
    m_Data = data;
    m_Size = size;
    m_Type = type;
}

} // namespace Morvane::Serialization
