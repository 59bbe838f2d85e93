#pragma once

#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/ISerializable.h"

namespace Morvane::Audio::AUHost
{

// The saved state of a hosted Audio Unit kept while no unit is loaded: the Audio Unit plug-in slot
// value reads it when its unit cannot be opened and writes it back unchanged, so the user's state
// survives a missing unit. It holds the keys of the adapter's state record, with their types, and
// nothing else. Used by one thread at a time; the slot value locks around it.
class CAUStateData final : public virtual Serialization::ISerializable
{
public:
    CAUStateData() = default;
    CAUStateData(const CAUStateData& other) = default;
    CAUStateData& operator=(const CAUStateData& other) = default;
    ~CAUStateData() override = default;

    // Every key held; true when every write succeeded, and for an empty object.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Copies the record's keys; a key the stream lacks is removed, unless the stream is incremental.
    // True when all six keys were there, else whether the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const Serialization::CMemDataObject& GetData() const { return m_Data; }

private:
    Serialization::CMemDataObject m_Data;
};

} // namespace Morvane::Audio::AUHost
