#pragma once

#include "Morvane/Serialization/IReadWriteDataStream.h"

namespace Morvane::Serialization
{

// A stream that holds nothing. Readers hand it to a sub-object that a complete stream lacks, so that
// the object sees every field missing and resets itself to its defaults. Every read and every write
// returns false and touches no out value.
class CEmptyDataObject : public virtual IReadWriteDataStream
{
public:
    CEmptyDataObject(bool incremental, const Containers::IConstNamedAttributes* namedAttributes);

    bool IsIncremental() const override;
    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, std::int32_t& value) const override;
    bool ReadInt64(const char* name, std::int64_t& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    bool ReadString(const char* name, char*& value) const override;
    bool ReadBytes(const char* name, void*& data, std::uint32_t& size) const override;
    bool ReadBytes(const char* name, void*& data, std::int32_t& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;
    bool ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const override;
    const Containers::IConstNamedAttributes* GetNamedAttributes() const override;

    bool WriteBool(const char* name, bool value) override;
    bool WriteInt(const char* name, std::int32_t value) override;
    bool WriteInt64(const char* name, std::int64_t value) override;
    bool WriteFloat(const char* name, float value) override;
    bool WriteDouble(const char* name, double value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteBytes(const char* name, const void* data, std::int32_t size) override;
    bool WriteObject(const char* name, const ISerialize& object) override;

private:
    bool m_Incremental;
    const Containers::IConstNamedAttributes* m_NamedAttributes;
};

} // namespace Morvane::Serialization
