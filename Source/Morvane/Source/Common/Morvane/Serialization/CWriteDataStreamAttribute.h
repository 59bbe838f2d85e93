#pragma once

// One named slot of a write stream presented as a single-value holder: value serializers write
// through it without knowing the name. With an empty name, WriteObject writes the object's fields at
// the stream's own level.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Serialization/IWriteDataHolder.h"

namespace Morvane::Serialization
{
class IWriteDataStream;

class CWriteDataStreamAttribute : public virtual IWriteDataHolder
{
public:
    // The stream is not owned and must outlive the attribute; the name is copied.
    CWriteDataStreamAttribute(IWriteDataStream& stream, const char* name);

    bool WriteBool(bool value) override;
    bool WriteInt(std::int32_t value) override;
    bool WriteInt64(std::int64_t value) override;
    bool WriteFloat(float value) override;
    bool WriteDouble(double value) override;
    bool WriteString(const char* text) override;
    bool WriteBytes(const void* data, std::int32_t size) override;
    bool WriteObject(const ISerialize& object) override;

private:
    Core::CCharString m_Name;
    IWriteDataStream* m_Stream;
};

} // namespace Morvane::Serialization
