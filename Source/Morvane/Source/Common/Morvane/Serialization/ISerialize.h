#pragma once

namespace Morvane::Serialization
{
class IWriteDataStream;

// An object that writes its named fields at the current level of a stream.
class ISerialize
{
public:
    virtual bool Serialize(IWriteDataStream& stream) const = 0;
    virtual ~ISerialize() = default;
};

} // namespace Morvane::Serialization
