#pragma once

namespace Morvane::Serialization
{
class IReadDataStream;

// An object that reads its named fields back from the current level of a stream.
class IDeSerialize
{
public:
    virtual bool DeSerialize(const IReadDataStream& stream) = 0;
    virtual ~IDeSerialize() = default;
};

} // namespace Morvane::Serialization
