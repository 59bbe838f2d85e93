#include "Morvane/DataModel/CObjectInfo.h"

namespace Morvane::DataModel
{

namespace
{

const Runtime::IClonableNamedObjectsFactory*
CloneOrNull(const Runtime::IClonableNamedObjectsFactory* metadata)
{
    return metadata != nullptr ? metadata->Clone() : nullptr;
}

} // namespace

CObjectInfo::CObjectInfo(const char* name, const char* comment, const Metadata* metadata)
    : m_Name(name), m_Comment(comment), m_Metadata(CloneOrNull(metadata), true)
{
}

CObjectInfo::CObjectInfo(const CObjectInfo& other)
    : IConstObjectInfo(), IObjectInfo(), m_Name(other.m_Name), m_Comment(other.m_Comment),
      m_Metadata(CloneOrNull(other.GetMetadata()), true)
{
}

CObjectInfo::CObjectInfo(const IConstObjectInfo& other)
    : m_Name(other.GetName()), m_Comment(other.GetComment()),
      m_Metadata(CloneOrNull(other.GetMetadata()), true)
{
}

void CObjectInfo::SetName(const char* name)
{
    m_Name = name;
    NotifyChanged();
}

void CObjectInfo::SetComment(const char* comment)
{
    m_Comment = comment;
    NotifyChanged();
}

void CObjectInfo::SetMetadata(const Metadata* metadata)
{
    SetMetadataSilently(metadata);
    NotifyChanged();
}

void CObjectInfo::SetMetadata(const Metadata* metadata, bool owned)
{
    SetMetadataSilently(metadata, owned);
    NotifyChanged();
}

void CObjectInfo::CopyFrom(const IConstObjectInfo& other)
{
    CopyFromSilently(other);
    NotifyChanged();
}

void CObjectInfo::CopyTexts(const IConstObjectInfo& other)
{
    CopyTextsSilently(other);
    NotifyChanged();
}

CObjectInfo& CObjectInfo::operator=(const IConstObjectInfo& other)
{
    CopyFrom(other);
    return *this;
}

CObjectInfo& CObjectInfo::operator=(const CObjectInfo& other)
{
    CopyFrom(static_cast<const IConstObjectInfo&>(other));
    return *this;
}

bool CObjectInfo::IsEqual(const IConstObjectInfo& other) const
{
    return m_Name == other.GetName() && m_Comment == other.GetComment();
}

void CObjectInfo::CopyFromSilently(const IConstObjectInfo& other)
{
    CopyTextsSilently(other);
    SetMetadataSilently(other.GetMetadata());
}

void CObjectInfo::CopyTextsSilently(const IConstObjectInfo& other)
{
    // Copy through temporaries so that copying an object onto itself keeps its texts.
    const Core::CCharString name(other.GetName());
    const Core::CCharString comment(other.GetComment());
    m_Name = name;
    m_Comment = comment;
}

void CObjectInfo::SetMetadataSilently(const Metadata* metadata)
{
    // The clone is made before the previous metadata is deleted, which may be the very object cloned.
    m_Metadata.Set(CloneOrNull(metadata), true);
}

void CObjectInfo::SetMetadataSilently(const Metadata* metadata, bool owned)
{
    m_Metadata.Set(metadata, owned);
}

} // namespace Morvane::DataModel
