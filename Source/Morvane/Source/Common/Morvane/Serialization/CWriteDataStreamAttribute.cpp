#include "Morvane/Serialization/CWriteDataStreamAttribute.h"

#include "Morvane/Serialization/ISerialize.h"
#include "Morvane/Serialization/IWriteDataStream.h"

namespace Morvane::Serialization
{

CWriteDataStreamAttribute::CWriteDataStreamAttribute(IWriteDataStream& stream, const char* name)
    : m_Name(name), m_Stream(&stream)
{
}

bool CWriteDataStreamAttribute::WriteBool(bool value)
{
    return m_Stream->WriteBool(m_Name, value);
}

bool CWriteDataStreamAttribute::WriteInt(std::int32_t value)
{
    return m_Stream->WriteInt(m_Name, value);
}

bool CWriteDataStreamAttribute::WriteInt64(std::int64_t value)
{
    return m_Stream->WriteInt64(m_Name, value);
}

bool CWriteDataStreamAttribute::WriteFloat(float value)
{
    return m_Stream->WriteFloat(m_Name, value);
}

bool CWriteDataStreamAttribute::WriteDouble(double value)
{
    return m_Stream->WriteDouble(m_Name, value);
}

bool CWriteDataStreamAttribute::WriteString(const char* text)
{
    return m_Stream->WriteString(m_Name, text);
}

bool CWriteDataStreamAttribute::WriteBytes(const void* data, std::int32_t size)
{
    return m_Stream->WriteBytes(m_Name, data, size);
}

bool CWriteDataStreamAttribute::WriteObject(const ISerialize& object)
{
    // An unnamed slot is the stream's own level: the object's fields land beside the others.
    if (m_Name.GetLength() == 0)
    {
        return object.Serialize(*m_Stream);
    }
    return m_Stream->WriteObject(m_Name, object);
}

} // namespace Morvane::Serialization
