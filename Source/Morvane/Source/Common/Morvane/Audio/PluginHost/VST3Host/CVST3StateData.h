#pragma once

#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/ISerializable.h"

namespace Morvane::Audio::VST3Host
{

// The saved state of a hosted VST 3 plug-in kept while no plug-in is loaded: the VST 3 plug-in slot
// value reads it when its module cannot be loaded and writes it back unchanged, so the user's state
// survives a missing or refused module. It holds the keys of the adapter's state record ("version",
// "bypassed", "chunk", "controllerChunk"), with their types, and nothing else. Used by one thread at a
// time, its slot value's.
class CVST3StateData final : public virtual Serialization::ISerializable
{
public:
    CVST3StateData() = default;
    // A copy of the other's keys; the two share nothing.
    CVST3StateData(const CVST3StateData& other) = default;
    CVST3StateData& operator=(const CVST3StateData& other) = default;
    ~CVST3StateData() override = default;

    // Every key held; true whatever the writes gave.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Copies the state's keys; a key the stream lacks is removed, unless the stream is incremental.
    // True when "version", "bypassed" and "chunk" were all there, else whether the stream is
    // incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const Serialization::CMemDataObject& GetData() const { return m_Data; }

private:
    Serialization::CMemDataObject m_Data;
};

} // namespace Morvane::Audio::VST3Host
