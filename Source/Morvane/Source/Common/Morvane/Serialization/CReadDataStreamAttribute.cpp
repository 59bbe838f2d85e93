#include "Morvane/Serialization/CReadDataStreamAttribute.h"

#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/IReadDataStream.h"

namespace Morvane::Serialization
{

CReadDataStreamAttribute::CReadDataStreamAttribute(const IReadDataStream& stream, const char* name)
    : m_Name(name), m_Stream(&stream)
{
}

bool CReadDataStreamAttribute::IsIncremental() const
{
    return m_Stream->IsIncremental();
}

bool CReadDataStreamAttribute::ReadBool(bool& value) const
{
    return m_Stream->ReadBool(m_Name, value);
}

bool CReadDataStreamAttribute::ReadInt(std::int32_t& value) const
{
    return m_Stream->ReadInt(m_Name, value);
}

bool CReadDataStreamAttribute::ReadInt64(std::int64_t& value) const
{
    return m_Stream->ReadInt64(m_Name, value);
}

bool CReadDataStreamAttribute::ReadFloat(float& value) const
{
    return m_Stream->ReadFloat(m_Name, value);
}

bool CReadDataStreamAttribute::ReadDouble(double& value) const
{
    return m_Stream->ReadDouble(m_Name, value);
}

bool CReadDataStreamAttribute::ReadString(char*& value) const
{
    return m_Stream->ReadString(m_Name, value);
}

bool CReadDataStreamAttribute::ReadBytes(void*& data, std::uint32_t& size) const
{
    return m_Stream->ReadBytes(m_Name, data, size);
}

bool CReadDataStreamAttribute::ReadBytes(void*& data, std::int32_t& size) const
{
    return m_Stream->ReadBytes(m_Name, data, size);
}

bool CReadDataStreamAttribute::ReadObject(IDeSerialize& object) const
{
    // An unnamed slot is the stream's own level: the object's fields sit beside the others.
    if (m_Name.GetLength() == 0)
    {
        return object.DeSerialize(*m_Stream);
    }
    return m_Stream->ReadObject(m_Name, object);
}

const Containers::IConstNamedAttributes* CReadDataStreamAttribute::GetNamedAttributes() const
{
    return m_Stream->GetNamedAttributes();
}

} // namespace Morvane::Serialization
