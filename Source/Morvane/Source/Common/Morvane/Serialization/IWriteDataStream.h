#pragma once

#include <cstdint>

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::Serialization
{
class ISerialize;

// The write face of a named-field stream. One level holds at most one value per name: writing a
// name the level already holds replaces the old value, whatever its kind. Used by one thread at a
// time.
class IWriteDataStream
{
public:
    virtual bool WriteBool(const char* name, bool value) = 0;
    virtual bool WriteInt(const char* name, std::int32_t value) = 0;
    virtual bool WriteInt64(const char* name, std::int64_t value) = 0;
    virtual bool WriteFloat(const char* name, float value) = 0;
    virtual bool WriteDouble(const char* name, double value) = 0;
    // Copies the text.
    virtual bool WriteString(const char* name, const char* text) = 0;
    // Copies size bytes.
    virtual bool WriteBytes(const char* name, const void* data, std::int32_t size) = 0;
    // Makes a named sub-stream and lets the object write itself into it.
    virtual bool WriteObject(const char* name, const ISerialize& object) = 0;
    // Same attributes as the read face: not owned, may be null.
    virtual const Containers::IConstNamedAttributes* GetNamedAttributes() const = 0;
    virtual ~IWriteDataStream() = default;
};

} // namespace Morvane::Serialization
