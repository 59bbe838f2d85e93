#pragma once

#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/TMTRefCountCaptureObjectFactory.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"

namespace Morvane::Audio::Plugin
{

using CInputStringFactories =
    TMTRefCountCaptureObjectFactories<const char*, DataModel::Objects::IConstStringInfo,
                                      DataModel::Objects::CStringInfo>;

// Writes the plug-in's input strings as the "inputStrings" section: "count", then each text under "s"
// + index. Made on the stack by the state writer; walks the collection without owning it and takes
// none of the core's locks (each string copies its text under its own lock).
class CInputStringsSerializer : public virtual Serialization::ISerialize
{
public:
    explicit CInputStringsSerializer(const CInputStringFactories* strings) : m_Strings(strings) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

private:
    const CInputStringFactories* m_Strings;
};

// Reads the "inputStrings" section into the plug-in's input strings: a stored text becomes the string's
// value; a missing one returns the string to its information's default in a complete stream and leaves
// it in an incremental one.
class CInputStringsDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    explicit CInputStringsDeSerializer(CInputStringFactories* strings) : m_Strings(strings) {}
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    CInputStringFactories* m_Strings;
};

} // namespace Morvane::Audio::Plugin
