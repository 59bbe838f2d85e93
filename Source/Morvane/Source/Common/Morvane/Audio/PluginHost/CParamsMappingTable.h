#pragma once

#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/ISerializable.h"

#include <cstdint>
#include <vector>

namespace Morvane::Audio::PluginHost
{

// Which plug-in slot and which of its hosted parameters drive each mapping parameter of a skin: entry i
// belongs to mapping parameter i. The load-plug-in actions keep it as the value of one custom property,
// edit copies of it and write them back; stored states bring it back by class identifier through the
// objects factory. No lock: one thread at a time reads or edits one table.
class CParamsMappingTable : public virtual DataModel::Objects::IDynamicPropertyValue
{
public:
    class PluginParamIndex : public virtual Serialization::ISerializable
    {
    public:
        PluginParamIndex() = default;
        PluginParamIndex(std::int32_t pluginPropIndexValue, std::int32_t paramIndexValue)
            : pluginPropIndex(pluginPropIndexValue), paramIndex(paramIndexValue)
        {
        }
        PluginParamIndex(const PluginParamIndex& other) = default;
        PluginParamIndex& operator=(const PluginParamIndex& other) = default;
        ~PluginParamIndex() override = default;

        // Free when either index is -1.
        bool IsFree() const { return pluginPropIndex == -1 || paramIndex == -1; }
        void Clear()
        {
            pluginPropIndex = -1;
            paramIndex = -1;
        }
        bool operator==(const PluginParamIndex& other) const
        {
            return pluginPropIndex == other.pluginPropIndex && paramIndex == other.paramIndex;
        }

        // "pluginPropIndex" then "paramIndex"; true when both were written.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        // A missing field keeps its value; true when both were present, or on an incremental stream.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

        // The slot index taken from "dsp.input_property" followed by the index; -1 = none.
        std::int32_t pluginPropIndex = -1;
        // The index among the hosted processor's parameters; -1 = none.
        std::int32_t paramIndex = -1;
    };

    using Entries = std::vector<PluginParamIndex>;

    CParamsMappingTable() = default;
    CParamsMappingTable(const CParamsMappingTable& other) = default;
    CParamsMappingTable& operator=(const CParamsMappingTable& other) = default;
    ~CParamsMappingTable() override = default;

    const Entries& GetEntries() const { return m_Entries; }
    Entries& GetEntries() { return m_Entries; }

    // The table for its own class identifier; null otherwise.
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;
    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // Another table with the same entries in the same order.
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override;
    const char* GetClassId() const override;

    // "map": "mCount", then "m0", "m1", ... one entry each. True when every write succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads "map". Without it, or without a plausible count, the table stays as it was; the answer is
    // then the stream's incremental flag, respectively false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    Entries m_Entries;
};

} // namespace Morvane::Audio::PluginHost

MV_RUNTIME_TYPE_INFO(Audio::PluginHost::CParamsMappingTable, Morvane::Audio::PluginHost::CParamsMappingTable);
