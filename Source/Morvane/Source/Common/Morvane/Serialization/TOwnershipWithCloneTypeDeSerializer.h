#pragma once

// Reads a type-tagged polymorphic member into an owning holder (a TOwnershipWithClone of I). A
// borrowed object is never modified: the read works on a clone (incremental stream without "type")
// or on a new object, and the holder owns the result afterwards. A failed read leaves the holder as
// it was.

#include "Morvane/Core/TOwnership.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"

namespace Morvane::Serialization
{

// I may be const-qualified (the framework keeps its functions const): an owned object was created
// writable, so reading into it is sound.
template <class I>
class TOwnershipWithCloneTypeDeSerializer : public virtual IDeSerialize
{
public:
    using Holder = Core::TOwnershipWithClone<I>;

    explicit TOwnershipWithCloneTypeDeSerializer(Holder* holder) : m_Holder(holder) {}

    // True on success; on failure the stream's incremental flag (a member missing from an undo
    // difference is not an error).
    bool DeSerialize(const IReadDataStream& stream) override
    {
        if (m_Holder == nullptr)
        {
            return false;
        }
        I* held = m_Holder->Get();
        I* start = nullptr;
        if (m_Holder->IsOwned())
        {
            start = held;
        }
        else if (stream.IsIncremental())
        {
            bool isNull = false;
            stream.ReadBool(CTypeSerializer::kIsNullName, isNull);
            char* type = nullptr;
            const bool hasType = stream.ReadString(CTypeSerializer::kTypeName, type);
            delete[] type;
            if (!hasType && held != nullptr)
            {
                start = held->Clone();
            }
        }

        I* result = start;
        TRuntimeDeSerializer<I> reader(&result);
        const bool ok = reader.DeSerialize(stream);
        // A failed read leaves the slot null or at the start value (the reader deletes what it
        // created); a clone that is not kept as the result belongs to nobody.
        if (start != nullptr && start != held && (!ok || start != result))
        {
            delete start;
        }
        if (!ok)
        {
            return stream.IsIncremental();
        }
        m_Holder->Set(result, true);
        return true;
    }

    Holder* m_Holder;
};

} // namespace Morvane::Serialization
