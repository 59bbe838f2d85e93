#pragma once

#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstdint>

namespace Morvane::Tests
{

// A state of one integer "v", for a history that records and restores it.
class CIntStateOwner : public Morvane::Serialization::ISerializable
{
public:
    bool Serialize(Morvane::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("v", m_Value);
    }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt("v", m_Value);
    }

    std::int32_t m_Value = 0;
};

} // namespace Morvane::Tests
