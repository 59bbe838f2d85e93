#pragma once

#include <cstdint>

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::Serialization
{
class IDeSerialize;

// The read face of a named-field stream: one level of named scalars, texts, byte blocks and
// nested objects. Every persistent object reads itself back through it. A read of a name the level
// does not hold returns false and leaves the out value as it was. Used by one thread at a time.
class IReadDataStream
{
public:
    // True when the stream holds only part of the state (an undo difference): readers then keep
    // what is missing instead of resetting it.
    virtual bool IsIncremental() const = 0;
    virtual bool ReadBool(const char* name, bool& value) const = 0;
    virtual bool ReadInt(const char* name, std::int32_t& value) const = 0;
    virtual bool ReadInt64(const char* name, std::int64_t& value) const = 0;
    virtual bool ReadFloat(const char* name, float& value) const = 0;
    virtual bool ReadDouble(const char* name, double& value) const = 0;
    // The value receives a new array-new copy, freed by the caller with array delete.
    virtual bool ReadString(const char* name, char*& value) const = 0;
    // Both allocating forms hand out a new array-new block (null when the block is empty); they
    // differ only in the type of the byte count.
    virtual bool ReadBytes(const char* name, void*& data, std::uint32_t& size) const = 0;
    virtual bool ReadBytes(const char* name, void*& data, std::int32_t& size) const = 0;
    // Finds the named sub-stream and returns what the object's DeSerialize returns for it.
    virtual bool ReadObject(const char* name, IDeSerialize& object) const = 0;
    // Non-allocating read. A null buffer asks for the byte count (true); a buffer smaller than the
    // block gets nothing, size receives the needed count and the result is false.
    virtual bool ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const = 0;
    // The context of the operation ("ApplicativeContext" and the like), not owned, may be null.
    virtual const Containers::IConstNamedAttributes* GetNamedAttributes() const = 0;
    virtual ~IReadDataStream() = default;
};

} // namespace Morvane::Serialization
