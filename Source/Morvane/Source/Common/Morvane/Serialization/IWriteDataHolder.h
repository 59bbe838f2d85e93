#pragma once

#include <cstdint>

namespace Morvane::Serialization
{
class ISerialize;

// One named slot of a write stream, seen without its name: what a value serializer writes into.
class IWriteDataHolder
{
public:
    virtual bool WriteBool(bool value) = 0;
    virtual bool WriteInt(std::int32_t value) = 0;
    virtual bool WriteInt64(std::int64_t value) = 0;
    virtual bool WriteFloat(float value) = 0;
    virtual bool WriteDouble(double value) = 0;
    virtual bool WriteString(const char* text) = 0;
    virtual bool WriteBytes(const void* data, std::int32_t size) = 0;
    virtual bool WriteObject(const ISerialize& object) = 0;
    virtual ~IWriteDataHolder() = default;
};

} // namespace Morvane::Serialization
