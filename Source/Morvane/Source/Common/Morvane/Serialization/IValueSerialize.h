#pragma once

namespace Morvane::Serialization
{
class IWriteDataHolder;

// Writes one value (not an object with fields) into a single-value holder.
class IValueSerialize
{
public:
    virtual bool Serialize(IWriteDataHolder& holder) const = 0;
    virtual ~IValueSerialize() = default;
};

} // namespace Morvane::Serialization
