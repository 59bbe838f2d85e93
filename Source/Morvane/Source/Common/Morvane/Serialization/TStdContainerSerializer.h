#pragma once

// Standard lists (std::list and the like) in the list format: an Int32 count under prefix + "Count",
// then item i under prefix + decimal i, walking the list from its first element.

#include "Morvane/Core/ICommand.h"
#include "Morvane/Serialization/TStreamItem.h"

#include <iterator>

namespace Morvane::Serialization
{

template <class L>
class TStdContainerSerializer : public virtual ISerialize
{
public:
    TStdContainerSerializer(const L* list, const char* prefix)
        : m_List(list), m_Prefix(prefix != nullptr ? prefix : "")
    {
    }

    bool Serialize(IWriteDataStream& stream) const override
    {
        Core::CCharString name;
        MakeListCountName(m_Prefix, name);
        bool ok = stream.WriteInt(name, static_cast<std::int32_t>(m_List->size()));
        int index = 0;
        for (const auto& item : *m_List)
        {
            MakeListItemName(m_Prefix, index++, name);
            ok = TStreamItem<typename L::value_type>::Write(stream, name, item) && ok;
        }
        return ok;
    }

    const L* m_List;
    const char* m_Prefix;
};

// Reads a list back: existing elements are read in place, missing ones are default-built, passed to
// m_OnNewItem and appended, surplus ones are removed.
template <class T, class L>
class TStdContainerDeSerializer : public virtual IDeSerialize
{
public:
    // The command is not owned and may be null.
    TStdContainerDeSerializer(L* list, const char* prefix, Core::TIArgCommand<T&>* onNewItem = nullptr)
        : m_List(list), m_Prefix(prefix != nullptr ? prefix : ""), m_OnNewItem(onNewItem)
    {
    }

    // True when the count and every item were read, otherwise the stream's incremental flag. A
    // complete stream without a count, or any stream with a negative or implausibly large count,
    // fails and leaves the list unchanged.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        Core::CCharString name;
        MakeListCountName(m_Prefix, name);
        std::int32_t count = 0;
        bool ok = stream.ReadInt(name, count);
        if (!ok)
        {
            if (!incremental)
            {
                return false;
            }
            count = static_cast<std::int32_t>(m_List->size());
        }
        else if (count < 0 || count > kMaxStoredItemCount)
        {
            return false;
        }

        int index = 0;
        auto element = m_List->begin();
        for (; element != m_List->end() && index < count; ++element, ++index)
        {
            MakeListItemName(m_Prefix, index, name);
            const bool read = TStreamItem<T>::Read(stream, name, *element);
            ok = ok && read;
        }
        if (element != m_List->end())
        {
            m_List->erase(element, m_List->end());
            return ok || incremental;
        }
        // After the first failed item of a complete stream nothing more is read or appended: an item
        // read but left out would leak whatever it holds.
        for (; index < count && (ok || incremental); ++index)
        {
            T item{};
            if (m_OnNewItem != nullptr)
            {
                m_OnNewItem->Execute(item);
            }
            MakeListItemName(m_Prefix, index, name);
            const bool read = TStreamItem<T>::Read(stream, name, item);
            ok = ok && read;
            if (!read && !incremental)
            {
                break;
            }
            m_List->push_back(std::move(item));
        }
        return ok || incremental;
    }

    L* m_List;
    const char* m_Prefix;
    Core::TIArgCommand<T&>* m_OnNewItem;
};

} // namespace Morvane::Serialization
