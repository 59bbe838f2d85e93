/*
 * Writes a sub-skin's source and model state to a data stream and reads them back into an object
 * the factory can create by class identifier. Writing goes on after a failed item and reports the
 * failure at the end. Reading updates each field as its item arrives, so a false result does not
 * mean the object is unchanged.
 */
#include "Morvane/SkinEngine/Widget/CSubSkinPersistentData.h"

#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstring>

// Saved sub-skin states are read back through the objects factory, so the class is known from program
// start.
template struct Morvane::Runtime::TStaticFactory<Morvane::AppEngine::CSubSkinPersistentData,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;

namespace Morvane::AppEngine
{

namespace
{
bool IsOwnClassId(const char* interfaceId)
{
    // Compared as text, so equal identifiers at different addresses match; null is ruled out first
    // because strcmp does not accept it.
    return interfaceId != nullptr &&
           std::strcmp(interfaceId, Runtime::TTypeInfo<CSubSkinPersistentData>::GetInstance().GetGUID()) == 0;
}
} // namespace

void* CSubSkinPersistentData::GetInterface(const char* interfaceId)
{
    return IsOwnClassId(interfaceId) ? this : nullptr;
}

const void* CSubSkinPersistentData::GetInterface(const char* interfaceId) const
{
    return IsOwnClassId(interfaceId) ? this : nullptr;
}

bool CSubSkinPersistentData::IsEqual(const IDynamicPropertyValue&) const
{
    return false;
}

const char* CSubSkinPersistentData::GetClassId() const
{
    return Runtime::TTypeInfo<CSubSkinPersistentData>::GetInstance().GetGUID();
}

bool CSubSkinPersistentData::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Starts false, so a source type outside the enum, such as 2, makes the result false although
    // the source and the state are still written.
    bool ok = false;
    if (m_SourceType == kFile || m_SourceType == kString)
    {
        ok = stream.WriteString(kSourceTypeKey, m_SourceType == kFile ? kFileType : kStringType);
    }
    // The write stands left of the && so that it runs even after an earlier failure.
    ok = stream.WriteString(kSourceKey, m_Source.GetString()) && ok;
    ok = stream.WriteObject(kStateKey, m_State) && ok;
    return ok;
}

bool CSubSkinPersistentData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    char* type = nullptr;
    if (stream.ReadString(kSourceTypeKey, type))
    {
        const Core::CCharString text(type, true);
        if (std::strcmp(text.GetString(), kFileType) == 0)
        {
            m_SourceType = kFile;
        }
        else if (std::strcmp(text.GetString(), kStringType) == 0)
        {
            m_SourceType = kString;
        }
    }
    char* source = nullptr;
    const bool sourceRead = stream.ReadString(kSourceKey, source);
    if (sourceRead)
    {
        m_Source.Attach(source);
    }
    const bool stateRead = stream.ReadObject(kStateKey, m_State);
    // The type does not count here: without it the object keeps the type it had, kFile for a new
    // one.
    return (sourceRead && stateRead) || stream.IsIncremental();
}

} // namespace Morvane::AppEngine
