#include "Morvane/Audio/PluginHost/CParamsMappingTable.h"

#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ISerialize.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/Serialization/TStreamItem.h"

#include <cstring>

template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::PluginHost::CParamsMappingTable,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;

namespace Morvane::Audio::PluginHost
{

namespace
{

constexpr const char* kMapName = "map";
constexpr const char* kItemPrefix = "m";
constexpr const char* kPluginPropIndexName = "pluginPropIndex";
constexpr const char* kParamIndexName = "paramIndex";

bool IsOwnClassId(const char* interfaceId)
{
    return interfaceId != nullptr &&
           std::strcmp(interfaceId, Runtime::TTypeInfo<CParamsMappingTable>::GetInstance().GetGUID()) == 0;
}

class CEntriesWriter : public virtual Serialization::ISerialize
{
public:
    explicit CEntriesWriter(const CParamsMappingTable::Entries& entries) : m_Entries(entries) {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        Core::CCharString name;
        Serialization::MakeListCountName(kItemPrefix, name);
        bool ok = stream.WriteInt(name, static_cast<std::int32_t>(m_Entries.size()));
        for (size_t index = 0; index < m_Entries.size(); ++index)
        {
            Serialization::MakeListItemName(kItemPrefix, static_cast<int>(index), name);
            ok = stream.WriteObject(name, m_Entries[index]) && ok;
        }
        return ok;
    }

private:
    const CParamsMappingTable::Entries& m_Entries;
};

class CEntriesReader : public virtual Serialization::IDeSerialize
{
public:
    explicit CEntriesReader(CParamsMappingTable::Entries& entries) : m_Entries(entries) {}

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        m_Found = true;
        Core::CCharString name;
        Serialization::MakeListCountName(kItemPrefix, name);
        std::int32_t count = 0;
        // The count comes from chunks, presets, snapshots and other processes' clipboards: one out of
        // range would size the table before anything else is read, so it fails the read untouched.
        if (!stream.ReadInt(name, count) || count < 0 || count > Serialization::kMaxStoredItemCount)
        {
            return false;
        }
        m_Entries.resize(static_cast<size_t>(count));
        bool ok = true;
        for (std::int32_t index = 0; index < count; ++index)
        {
            Serialization::MakeListItemName(kItemPrefix, index, name);
            ok = stream.ReadObject(name, m_Entries[static_cast<size_t>(index)]) && ok;
        }
        return ok || stream.IsIncremental();
    }

    bool Found() const { return m_Found; }

private:
    CParamsMappingTable::Entries& m_Entries;
    bool m_Found = false;
};

} // namespace

bool CParamsMappingTable::PluginParamIndex::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt(kPluginPropIndexName, pluginPropIndex);
    ok = stream.WriteInt(kParamIndexName, paramIndex) && ok;
    return ok;
}

bool CParamsMappingTable::PluginParamIndex::DeSerialize(const Serialization::IReadDataStream& stream)
{
    bool ok = stream.ReadInt(kPluginPropIndexName, pluginPropIndex);
    ok = stream.ReadInt(kParamIndexName, paramIndex) && ok;
    return ok || stream.IsIncremental();
}

void* CParamsMappingTable::GetInterface(const char* interfaceId)
{
    return IsOwnClassId(interfaceId) ? this : nullptr;
}

const void* CParamsMappingTable::GetInterface(const char* interfaceId) const
{
    return IsOwnClassId(interfaceId) ? this : nullptr;
}

DataModel::Objects::IDynamicPropertyValue* CParamsMappingTable::Clone() const
{
    return new CParamsMappingTable(*this);
}

bool CParamsMappingTable::IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const
{
    const auto* table = static_cast<const CParamsMappingTable*>(other.GetInterface(GetClassId()));
    return table != nullptr && table->m_Entries == m_Entries;
}

const char* CParamsMappingTable::GetClassId() const
{
    return Runtime::TTypeInfo<CParamsMappingTable>::GetInstance().GetGUID();
}

bool CParamsMappingTable::Serialize(Serialization::IWriteDataStream& stream) const
{
    const CEntriesWriter writer(m_Entries);
    return stream.WriteObject(kMapName, writer);
}

bool CParamsMappingTable::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CEntriesReader reader(m_Entries);
    const bool ok = stream.ReadObject(kMapName, reader);
    if (!reader.Found())
    {
        // An undo snapshot may leave out a value that did not change.
        return stream.IsIncremental();
    }
    return ok;
}

} // namespace Morvane::Audio::PluginHost
