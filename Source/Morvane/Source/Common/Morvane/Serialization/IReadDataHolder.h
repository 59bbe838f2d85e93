#pragma once

#include <cstdint>

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::Serialization
{
class IDeSerialize;

// One named slot of a read stream, seen without its name: what a value deserializer reads from.
// Results and ownership are those of the stream operations of the same names.
class IReadDataHolder
{
public:
    virtual bool IsIncremental() const = 0;
    virtual bool ReadBool(bool& value) const = 0;
    virtual bool ReadInt(std::int32_t& value) const = 0;
    virtual bool ReadInt64(std::int64_t& value) const = 0;
    virtual bool ReadFloat(float& value) const = 0;
    virtual bool ReadDouble(double& value) const = 0;
    virtual bool ReadString(char*& value) const = 0;
    virtual bool ReadBytes(void*& data, std::uint32_t& size) const = 0;
    virtual bool ReadBytes(void*& data, std::int32_t& size) const = 0;
    virtual bool ReadObject(IDeSerialize& object) const = 0;
    virtual const Containers::IConstNamedAttributes* GetNamedAttributes() const = 0;
    virtual ~IReadDataHolder() = default;
};

} // namespace Morvane::Serialization
