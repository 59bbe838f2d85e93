#pragma once

// One named slot of a read stream presented as a single-value holder: value deserializers (model
// values, metadata items, script values) read through it without knowing the name. With an empty
// name, ReadObject reads the object from the stream's own level.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Serialization/IReadDataHolder.h"

namespace Morvane::Serialization
{
class IReadDataStream;

class CReadDataStreamAttribute : public virtual IReadDataHolder
{
public:
    // The stream is not owned and must outlive the attribute; the name is copied.
    CReadDataStreamAttribute(const IReadDataStream& stream, const char* name);

    bool IsIncremental() const override;
    bool ReadBool(bool& value) const override;
    bool ReadInt(std::int32_t& value) const override;
    bool ReadInt64(std::int64_t& value) const override;
    bool ReadFloat(float& value) const override;
    bool ReadDouble(double& value) const override;
    bool ReadString(char*& value) const override;
    bool ReadBytes(void*& data, std::uint32_t& size) const override;
    bool ReadBytes(void*& data, std::int32_t& size) const override;
    bool ReadObject(IDeSerialize& object) const override;
    const Containers::IConstNamedAttributes* GetNamedAttributes() const override;

private:
    Core::CCharString m_Name;
    const IReadDataStream* m_Stream;
};

} // namespace Morvane::Serialization
