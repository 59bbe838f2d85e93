#pragma once

// Lists of a framework vector (TDynamicVector, Array) in the list format: an Int32 count under
// prefix + "Count", then item i under prefix + decimal i. The writer writes every item even after a
// failure; TVectorDeSerializer reads into the existing items and never resizes;
// TDynamicVectorDeSerializer first resizes the vector to the stored count.

#include "Morvane/Serialization/TStreamItem.h"

#include <type_traits>
#include <utility>

namespace Morvane::Serialization
{

// The element type of a vector with an indexed access.
template <class V>
using TVectorItem = std::remove_cvref_t<decltype(std::declval<V&>()[0])>;

template <class V>
class TVectorSerializer : public virtual ISerialize
{
public:
    TVectorSerializer(const V* vector, const char* prefix)
        : m_Vector(vector), m_Prefix(prefix != nullptr ? prefix : "")
    {
    }

    bool Serialize(IWriteDataStream& stream) const override
    {
        Core::CCharString name;
        MakeListCountName(m_Prefix, name);
        const int count = m_Vector->GetCount();
        bool ok = stream.WriteInt(name, count);
        for (int i = 0; i < count; ++i)
        {
            MakeListItemName(m_Prefix, i, name);
            ok = TStreamItem<TVectorItem<V>>::Write(stream, name, (*m_Vector)[i]) && ok;
        }
        return ok;
    }

    const V* m_Vector;
    const char* m_Prefix;
};

template <class V>
class TVectorDeSerializer : public virtual IDeSerialize
{
public:
    TVectorDeSerializer(V* vector, const char* prefix)
        : m_Vector(vector), m_Prefix(prefix != nullptr ? prefix : "")
    {
    }

    // The count field is not read: the vector's own items are refreshed.
    bool DeSerialize(const IReadDataStream& stream) override { return ReadItems(stream); }

    V* m_Vector;
    const char* m_Prefix;

protected:
    // True when every item was read (or there is none), otherwise the stream's incremental flag.
    bool ReadItems(const IReadDataStream& stream)
    {
        Core::CCharString name;
        bool ok = true;
        for (int i = 0; i < m_Vector->GetCount(); ++i)
        {
            MakeListItemName(m_Prefix, i, name);
            ok = TStreamItem<TVectorItem<V>>::Read(stream, name, (*m_Vector)[i]) && ok;
        }
        return ok || stream.IsIncremental();
    }
};

template <class V>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<V>
{
public:
    TDynamicVectorDeSerializer(V* vector, const char* prefix) : TVectorDeSerializer<V>(vector, prefix) {}

    // Without a count an incremental stream still refreshes the current items, but the read counts
    // as failed; a complete stream leaves the vector unchanged. A negative or implausibly large
    // count fails and leaves the vector unchanged.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        Core::CCharString name;
        MakeListCountName(this->m_Prefix, name);
        std::int32_t count = 0;
        if (!stream.ReadInt(name, count))
        {
            if (stream.IsIncremental())
            {
                this->ReadItems(stream);
            }
            return false;
        }
        if (count < 0 || count > kMaxStoredItemCount)
        {
            return false;
        }
        Resize(*this->m_Vector, count);
        return this->ReadItems(stream);
    }

private:
    static void Resize(V& vector, int count)
    {
        const int oldCount = vector.GetCount();
        if constexpr (requires { vector.SetCount(count); })
        {
            vector.SetCount(count);
        }
        else
        {
            vector.Resize(count, true);
        }
        // A vector of numbers leaves its new slots unset, and a number item the stream does not give
        // (absent, or an empty text) is not written: such a slot reads as zero rather than as
        // whatever the memory held.
        if constexpr (std::is_arithmetic_v<TVectorItem<V>>)
        {
            for (int i = oldCount; i < count; ++i)
            {
                vector[i] = TVectorItem<V>{};
            }
        }
    }
};

} // namespace Morvane::Serialization
