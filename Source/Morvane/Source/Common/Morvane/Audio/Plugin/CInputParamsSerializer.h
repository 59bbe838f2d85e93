#pragma once

#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/IPluginGUIConnections.h"

namespace Morvane::Audio::Plugin
{

// Writes and reads the plug-in's input parameters ("Bypass" first, in host control order) as the
// "inputParams" section: "count", then each value as a double under "p" + index. A missing value returns
// the parameter to its information's default in a complete stream and leaves it in an incremental one.
// Made on the stack by the state writer and reader; walks the parameters without owning them and takes
// no lock (the parameters guard their own values).
class CAudioPluginInternalsBase::CInputParamsSerializer : public virtual Serialization::ISerializable
{
public:
    // Null stands for a plug-in without parameters.
    explicit CInputParamsSerializer(GUIConnectionTypes::IInputParams* params) : m_Params(params) {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    int GetCount() const { return m_Params != nullptr ? m_Params->GetCount() : 0; }

    GUIConnectionTypes::IInputParams* m_Params;
};

} // namespace Morvane::Audio::Plugin
