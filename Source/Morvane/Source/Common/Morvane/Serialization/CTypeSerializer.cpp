#include "Morvane/Serialization/CTypeSerializer.h"

#include "Morvane/Core/BaseEncoding.h"
#include "Morvane/Serialization/ITypeSerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"

namespace Morvane::Serialization
{

CTypeSerializer::CTypeSerializer(const ITypeSerializable* object) : m_Object(object) {}

void CTypeSerializer::MakeContentKey(const char* classId, Core::CCharString& key)
{
    Core::CCharString text(kContentName);
    text.Append(classId);
    key.Attach(Core::Base64EncodeString(text.GetString(), static_cast<unsigned>(text.GetLength())));
}

bool CTypeSerializer::Serialize(IWriteDataStream& stream) const
{
    if (!stream.WriteBool(kIsNullName, m_Object == nullptr))
    {
        return false;
    }
    if (m_Object == nullptr)
    {
        return true;
    }
    const char* classId = m_Object->GetClassId();
    if (classId == nullptr)
    {
        return true;
    }
    if (!stream.WriteString(kTypeName, classId))
    {
        return false;
    }
    Core::CCharString key;
    MakeContentKey(classId, key);
    return stream.WriteObject(key, static_cast<const ISerialize&>(*m_Object));
}

} // namespace Morvane::Serialization
