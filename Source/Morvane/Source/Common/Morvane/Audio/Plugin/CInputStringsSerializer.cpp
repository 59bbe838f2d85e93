/*
 * Moves the input strings to and from a stream through the same section layout as the parameters,
 * under the string prefix. Writer and reader are separate classes, so the writer can work on a
 * const collection.
 */
#include "Morvane/Audio/Plugin/CInputStringsSerializer.h"

#include "Morvane/Audio/Plugin/InputSectionLayout.h"

#include <memory>

namespace Morvane::Audio::Plugin
{

bool CInputStringsSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
    const auto& items = m_Strings->m_Vector;
    return InputSection::Write(
        stream, InputSection::kStringPrefix, items.GetCount(),
        [&items](int index) -> const DataModel::IConstObjectInfo& { return items[index].GetInfo(); },
        [&items, &stream](const char* name, int index)
        {
            // CreateValue() returns an array that is released here after the write. A null text is
            // stored as an empty one, so its index still gets an entry.
            const std::unique_ptr<char[]> text(items[index].CreateValue());
            return stream.WriteString(name, text != nullptr ? text.get() : "");
        });
}

bool CInputStringsDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    auto& items = m_Strings->m_Vector;
    return InputSection::Read(
        stream, InputSection::kStringPrefix, items.GetCount(),
        [&items](int index) -> const DataModel::IConstObjectInfo& { return items[index].GetInfo(); },
        [&items, &stream](const char* name, int index)
        {
            auto& item = items[index];
            char* text = nullptr;
            // A read that succeeds but yields no text is treated like a missing entry.
            if (stream.ReadString(name, text) && text != nullptr)
            {
                // The buffer goes to the item and is not freed here.
                item.AdoptValue(text);
            }
            else if (!stream.IsIncremental())
            {
                item.SetValue(item.GetInfo().GetDefault());
            }
        });
}

} // namespace Morvane::Audio::Plugin
