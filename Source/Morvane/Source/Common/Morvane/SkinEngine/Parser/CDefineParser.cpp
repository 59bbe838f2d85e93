/*
 * Keeps a table from element name to an owned set of attributes, in which "base_type" names the
 * element type the name stands for. Define fills the table through AddDefinition, which checks the
 * base type, and Resolve later merges the stored attributes into those of an element that uses the
 * name. Serialize and DeSerialize carry the table from one parser to another, item by item under
 * numbered field names. Rejected definitions are reported to the log, not to the caller.
 */
#include "Morvane/SkinEngine/Parser/CDefineParser.h"

#include "Morvane/Serialization/CNamedAttributesSerializer.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/Serialization/TSerializableNamedValue.h"

namespace Morvane::AppEngine
{

namespace
{

// Writer and reader both build their field names here, so the two stay in step: index 0 gives
// "item0", index 12 gives "item12".
Core::CCharString ItemField(int index)
{
    Core::CCharString field;
    field.Format("%s%d", CDefineParser::kItemField, index);
    return field;
}

} // namespace

void CDefineParser::Log(int type, const char* name, const char* text) const
{
    // Without a log the messages are dropped, while definitions are accepted or refused just the
    // same.
    if (m_Log == nullptr)
    {
        return;
    }
    Core::CCharString message(name);
    message.Append(text);
    m_Log->AddMessage(type, message, 0);
}

const Containers::CNamedAttributes* CDefineParser::Find(const char* name) const
{
    // Lets Resolve and GetBaseType take a null name and answer null, as for an undefined one.
    if (name == nullptr)
    {
        return nullptr;
    }
    const auto found = m_Definitions.find(Core::CCharString(name));
    return found != m_Definitions.end() ? found->second.get() : nullptr;
}

void CDefineParser::Define(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    const auto found = m_Definitions.find(Core::CCharString(name));
    if (found == m_Definitions.end())
    {
        AddDefinition(name, attributes);
        return;
    }
    m_Definitions.erase(found);
    AddDefinition(name, attributes);
    Log(Core::IMessageLog::kWarning, name,
        ": this element has already been defined. The new definition overrides the previous one.");
}

void CDefineParser::AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    const char* base = attributes.GetValue(kBaseTypeAttribute);
    if (base == nullptr)
    {
        Log(Core::IMessageLog::kError, name, ": invalid definition, the mandatory 'base_type' attribute is not defined");
        return;
    }
    // Compares this one pair only: a base that is not defined here is accepted, since it may be a
    // built-in type.
    if (Core::CCharString::Equals(base, name))
    {
        Log(Core::IMessageLog::kError, name, ": base_type cannot be the same as the defined element name.");
        return;
    }
    m_Definitions[Core::CCharString(name)] = std::make_unique<Containers::CNamedAttributes>(attributes);
}

// Follows one step: a base type that is itself a defined name is returned as it is, its own
// defaults not merged. With "Big" stored as base_type=Knob, size=40, an element giving size=64
// keeps 64, gains base_type=Knob, and the answer is "Knob".
const char* CDefineParser::Resolve(const char* name, Containers::INamedAttributes& attributes) const
{
    const Containers::CNamedAttributes* definition = Find(name);
    if (definition == nullptr)
    {
        return nullptr;
    }
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(definition->NewNamesIterator());
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> values(definition->NewValuesIterator());
    // Both iterators must advance together, as only the names are tested for the end and each
    // value is paired by position.
    for (names->Start(), values->Start(); !names->IsEnd(); names->Next(), values->Next())
    {
        if (attributes.GetValue(names->GetCurrent()) == nullptr)
        {
            attributes.SetValue(names->GetCurrent(), values->GetCurrent());
        }
    }
    // Read from the definition, so a "base_type" written on the element itself does not change the
    // answer.
    return definition->GetValue(kBaseTypeAttribute);
}

const char* CDefineParser::GetBaseType(const char* name) const
{
    const Containers::CNamedAttributes* definition = Find(name);
    return definition != nullptr ? definition->GetValue(kBaseTypeAttribute) : nullptr;
}

void CDefineParser::Undefine(const char* name)
{
    if (name != nullptr)
    {
        m_Definitions.erase(Core::CCharString(name));
    }
}

bool CDefineParser::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The count goes first because the reader takes its loop bound from it.
    if (!stream.WriteInt(kItemsCountField, static_cast<std::int32_t>(m_Definitions.size())))
    {
        return false;
    }
    int index = 0;
    for (const auto& [name, attributes] : m_Definitions)
    {
        Serialization::CSerializableNamedAttributes value(*attributes);
        const Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item(name, &value);
        if (!stream.WriteObject(ItemField(index), item))
        {
            return false;
        }
        ++index;
    }
    return true;
}

bool CDefineParser::DeSerialize(const Serialization::IReadDataStream& stream)
{
    std::int32_t count = 0;
    if (!stream.ReadInt(kItemsCountField, count))
    {
        return false;
    }
    // A count of zero or less reads nothing and still succeeds.
    for (std::int32_t index = 0; index < count; ++index)
    {
        auto attributes = std::make_unique<Containers::CNamedAttributes>();
        Serialization::CSerializableNamedAttributes value(*attributes);
        Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item;
        // The item points at the wrapper around the new attributes, so reading it fills them
        // before they move into the table.
        item.m_Value = &value;
        if (!stream.ReadObject(ItemField(index), item))
        {
            // Items read before the failure stay defined.
            return false;
        }
        // Definitions the parser has already win over those carried in.
        m_Definitions.try_emplace(item.m_Name, std::move(attributes));
    }
    return true;
}

} // namespace Morvane::AppEngine
