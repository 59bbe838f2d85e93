#include "Morvane/Serialization/CEmptyDataObject.h"

namespace Morvane::Serialization
{

CEmptyDataObject::CEmptyDataObject(bool incremental, const Containers::IConstNamedAttributes* namedAttributes)
    : m_Incremental(incremental), m_NamedAttributes(namedAttributes)
{
}

bool CEmptyDataObject::IsIncremental() const
{
    return m_Incremental;
}

bool CEmptyDataObject::ReadBool(const char*, bool&) const
{
    return false;
}

bool CEmptyDataObject::ReadInt(const char*, std::int32_t&) const
{
    return false;
}

bool CEmptyDataObject::ReadInt64(const char*, std::int64_t&) const
{
    return false;
}

bool CEmptyDataObject::ReadFloat(const char*, float&) const
{
    return false;
}

bool CEmptyDataObject::ReadDouble(const char*, double&) const
{
    return false;
}

bool CEmptyDataObject::ReadString(const char*, char*&) const
{
    return false;
}

bool CEmptyDataObject::ReadBytes(const char*, void*&, std::uint32_t&) const
{
    return false;
}

bool CEmptyDataObject::ReadBytes(const char*, void*&, std::int32_t&) const
{
    return false;
}

bool CEmptyDataObject::ReadObject(const char*, IDeSerialize&) const
{
    return false;
}

bool CEmptyDataObject::ReadBytesInto(const char*, void*, std::uint32_t&) const
{
    return false;
}

const Containers::IConstNamedAttributes* CEmptyDataObject::GetNamedAttributes() const
{
    return m_NamedAttributes;
}

bool CEmptyDataObject::WriteBool(const char*, bool)
{
    return false;
}

bool CEmptyDataObject::WriteInt(const char*, std::int32_t)
{
    return false;
}

bool CEmptyDataObject::WriteInt64(const char*, std::int64_t)
{
    return false;
}

bool CEmptyDataObject::WriteFloat(const char*, float)
{
    return false;
}

bool CEmptyDataObject::WriteDouble(const char*, double)
{
    return false;
}

bool CEmptyDataObject::WriteString(const char*, const char*)
{
    return false;
}

bool CEmptyDataObject::WriteBytes(const char*, const void*, std::int32_t)
{
    return false;
}

bool CEmptyDataObject::WriteObject(const char*, const ISerialize&)
{
    return false;
}

} // namespace Morvane::Serialization
