#pragma once

#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/ISerializable.h"

namespace Morvane::Audio::VSTHost
{

// The saved state of a hosted VST 2 effect kept while no effect is loaded: the VST 2 plug-in slot value
// reads it when its bundle cannot be loaded and writes it back unchanged, so the user's state survives
// a missing plug-in. It holds the keys of the adapter's state record, with their types, and nothing
// else. Used by one thread at a time; the slot value locks around it.
class CVSTStateData final : public virtual Serialization::ISerializable
{
public:
    CVSTStateData() = default;
    CVSTStateData(const CVSTStateData& other) = default;
    CVSTStateData& operator=(const CVSTStateData& other) = default;
    ~CVSTStateData() override = default;

    // Every key held; true whatever the writes gave.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Copies the state's keys; a key the stream lacks is removed, unless the stream is incremental.
    // True when the version, bypass, id and (from version 2) program number and name were all there,
    // else whether the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const Serialization::CMemDataObject& GetData() const { return m_Data; }

private:
    Serialization::CMemDataObject m_Data;
};

} // namespace Morvane::Audio::VSTHost
