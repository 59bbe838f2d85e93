#pragma once

// A probe run on a type-tagged member before it is read: it records whether the stream is
// incremental and, on an incremental stream, whether "isNull" and "type" are present. An incremental
// stream without "type" means: keep the current object and apply the stored content to it.

#include "Morvane/Serialization/IDeSerialize.h"

namespace Morvane::Serialization
{

class CTypeDeSerializerTester : public virtual IDeSerialize
{
public:
    // Always true; reads nothing into any object.
    bool DeSerialize(const IReadDataStream& stream) override;

    bool m_IsIncremental = false;
    bool m_Tested = false;
    bool m_HasIsNull = false;
    bool m_HasType = false;
};

} // namespace Morvane::Serialization
