#pragma once

namespace Morvane::Serialization
{
class IReadDataHolder;

// Reads one value from a single-value holder.
class IValueDeSerialize
{
public:
    virtual bool DeSerialize(const IReadDataHolder& holder) = 0;
    virtual ~IValueDeSerialize() = default;
};

} // namespace Morvane::Serialization
