/*
 * Holds a model's values in lists and moves them to and from a data stream. Groups and metadata
 * items hold whole states, so copying, reading and factory changes recurse through them. Writing
 * stamps kVersion and leaves out empty lists; reading uses the version and the stream's
 * incremental flag to tell an empty list from one the record says nothing about. The property
 * factory is a bare pointer handed down to nested states, and each property element gets its own
 * command from it.
 */
#include "Morvane/SkinEngine/Model/CModelState.h"

#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/Serialization/TStdContainerSerializer.h"

#include <cstring>

namespace Morvane::AppEngine
{
namespace
{
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

// The version from which a list is stored; older records leave the list as it is.
struct ListGate
{
    const char* field;
    const char* prefix;
    std::int32_t firstVersion;
};

// A first version of 0 lets a list be read from every record, also one without a version, which
// counts as 0. A list added later needs the then new kVersion here, or older complete records
// would empty it instead of leaving it alone.
constexpr ListGate kParams{"params", "p", 0};
constexpr ListGate kCurves{"curves", "c", 0};
constexpr ListGate kSurfaces{"surfaces", "s", 0};
constexpr ListGate kStrings{"strings", "s", 0};
constexpr ListGate kCollectionCounts{"collectionCounts", "c", 2};
constexpr ListGate kProperties{"properties", "p", 3};
constexpr ListGate kGroups{"groups", "g", 4};
constexpr ListGate kMeta{"meta", "m", 5};

template <class E>
bool WriteList(IWriteDataStream& stream, const ListGate& gate, const std::list<E>& list)
{
    // An empty list leaves no field behind; ReadList turns the missing field back into an empty
    // list on a complete stream.
    if (list.empty())
    {
        return true;
    }
    const Serialization::TStdContainerSerializer<std::list<E>> writer(&list, gate.prefix);
    return stream.WriteObject(gate.field, writer);
}

// Tells whether the stream held the list's field at all, which the list reader alone cannot say.
class CInvokedReader : public virtual Serialization::IDeSerialize
{
public:
    explicit CInvokedReader(Serialization::IDeSerialize& reader) : m_Reader(reader) {}
    bool DeSerialize(const IReadDataStream& stream) override
    {
        // Set before the inner reader runs, so a list that is present but fails to read still
        // counts as present and is not cleared by ReadList.
        m_Invoked = true;
        return m_Reader.DeSerialize(stream);
    }

    bool m_Invoked = false;

private:
    Serialization::IDeSerialize& m_Reader;
};

template <class E>
bool ReadList(const IReadDataStream& stream, const ListGate& gate, std::int32_t version, std::list<E>& list,
              Core::TIArgCommand<E&>* onNewItem = nullptr)
{
    const bool incremental = stream.IsIncremental();
    // A complete record of version 2 gets its collection counts read (2 < 2 is false) but keeps
    // the present properties (2 < 3). An incremental stream is asked for every list whatever its
    // version.
    if (!incremental && version < gate.firstVersion)
    {
        return true;
    }
    Serialization::TStdContainerDeSerializer<E, std::list<E>> reader(&list, gate.prefix, onNewItem);
    CInvokedReader invoked(reader);
    const bool read = stream.ReadObject(gate.field, invoked);
    if (invoked.m_Invoked)
    {
        return read;
    }
    // A missing list means an empty one only on a complete stream; an incremental one holds changes.
    if (incremental)
    {
        // The list keeps its elements. The false result does no harm, because DeSerialize reports
        // success for every incremental stream.
        return false;
    }
    list.clear();
    return true;
}

// Byte order puts capitals before small letters: "Zoom" comes before "gain".
template <class E>
void SortList(std::list<E>& list)
{
    // std::list::sort is a stable merge sort: elements of one name keep their order.
    list.sort([](const E& left, const E& right) { return std::strcmp(left.m_Name, right.m_Name) < 0; });
}

// Each call asks the factory for another command, so elements do not share one. Without a factory
// the result is null.
CPropertyValue::Command* CreateCommand(DataModel::Objects::ICustomPropertyInitFactory* factory)
{
    if (factory == nullptr)
    {
        return nullptr;
    }
    DataModel::Objects::ICustomPropertyInit* init = factory->Create();
    return init;
}
} // namespace

CModelState::CModelState(DataModel::Objects::ICustomPropertyInitFactory* factory)
    : m_PropertyValueInitializer(factory)
{
}

CModelState::CModelState(const CModelState& other)
    : m_Params(other.m_Params), m_Curves(other.m_Curves), m_Surfaces(other.m_Surfaces),
      m_Strings(other.m_Strings), m_Properties(other.m_Properties),
      m_CollectionCounts(other.m_CollectionCounts), m_Groups(other.m_Groups), m_Meta(other.m_Meta),
      m_PropertyValueInitializer(other.m_PropertyValueInitializer),
      m_PropertyValuesInitialized(other.m_PropertyValuesInitialized),
      m_NamedAttributes(other.m_NamedAttributes), m_Incremental(other.m_Incremental)
{
}

// Nested states are assigned through this same operator, so groups and metadata are copied to
// their full depth.
CModelState& CModelState::operator=(const CModelState& other)
{
    if (&other == this)
    {
        return *this;
    }
    // The lists assign element by element: existing elements take the other's names and values (typed
    // elements share the other's holders), further ones are appended, surplus ones removed.
    m_Params = other.m_Params;
    m_Curves = other.m_Curves;
    m_Surfaces = other.m_Surfaces;
    m_Strings = other.m_Strings;
    m_Properties = other.m_Properties;
    m_CollectionCounts = other.m_CollectionCounts;
    m_Groups = other.m_Groups;
    m_Meta = other.m_Meta;
    // Copied as a pointer rather than through SetPropertyValueInitializer, which would replace the
    // commands just taken over with the properties.
    m_PropertyValueInitializer = other.m_PropertyValueInitializer;
    m_PropertyValuesInitialized = other.m_PropertyValuesInitialized;
    m_NamedAttributes = other.m_NamedAttributes;
    m_Incremental = other.m_Incremental;
    return *this;
}

CModelState::~CModelState()
{
    Clear();
}

// Keeping the factory matters to Capture, which clears the state first and then makes property
// commands from it.
void CModelState::Clear()
{
    m_Params.clear();
    m_Curves.clear();
    m_Surfaces.clear();
    m_Strings.clear();
    m_Properties.clear();
    m_CollectionCounts.clear();
    m_Groups.clear();
    m_Meta.clear();
    m_PropertyValuesInitialized = false;
    m_NamedAttributes.Clear();
    m_Incremental = false;
}

bool CModelState::Serialize(IWriteDataStream& stream) const
{
    // Every write is made even after a failed one, so that as much as possible is saved.
    bool ok = stream.WriteInt("version", kVersion);
    // The call stands to the left of && because "ok && WriteList(...)" would skip the write once
    // ok is false. The reads in DeSerialize follow the same pattern.
    ok = WriteList(stream, kParams, m_Params) && ok;
    ok = WriteList(stream, kCurves, m_Curves) && ok;
    ok = WriteList(stream, kSurfaces, m_Surfaces) && ok;
    ok = WriteList(stream, kStrings, m_Strings) && ok;
    ok = WriteList(stream, kCollectionCounts, m_CollectionCounts) && ok;
    ok = WriteList(stream, kProperties, m_Properties) && ok;
    ok = WriteList(stream, kGroups, m_Groups) && ok;
    ok = WriteList(stream, kMeta, m_Meta) && ok;
    return ok;
}

bool CModelState::DeSerialize(const IReadDataStream& stream)
{
    if (const Containers::IConstNamedAttributes* attributes = stream.GetNamedAttributes())
    {
        m_NamedAttributes.Assign(*attributes);
    }
    else
    {
        // A context left from an earlier read or capture would otherwise steer the policy in the
        // next Apply.
        m_NamedAttributes.Clear();
    }
    m_Incremental = stream.IsIncremental();

    // A record without a version is of the first version.
    std::int32_t version = 0;
    if (!stream.ReadInt("version", version))
    {
        // Does not rely on what a failed read leaves in the variable.
        version = 0;
    }

    // These live on the stack for the length of the reads; the list readers only borrow them.
    CPropNameValueInit propertyInit(m_PropertyValueInitializer);
    CModelStateNameValueInit stateInit(m_PropertyValueInitializer);
    bool ok = ReadList(stream, kParams, version, m_Params);
    ok = ReadList(stream, kCurves, version, m_Curves) && ok;
    ok = ReadList(stream, kSurfaces, version, m_Surfaces) && ok;
    ok = ReadList(stream, kStrings, version, m_Strings) && ok;
    ok = ReadList(stream, kCollectionCounts, version, m_CollectionCounts) && ok;
    ok = ReadList<CPropertyValue>(stream, kProperties, version, m_Properties, &propertyInit) && ok;
    ok = ReadList<CNestedStateValue>(stream, kGroups, version, m_Groups, &stateInit) && ok;
    ok = ReadList<CNestedStateValue>(stream, kMeta, version, m_Meta, &stateInit) && ok;
    // Done after failed reads too, so the lists are in name order whatever the stream held.
    SortByName();
    return ok || stream.IsIncremental();
}

void CModelState::SortByName()
{
    SortList(m_Params);
    SortList(m_Strings);
    SortList(m_Curves);
    SortList(m_Surfaces);
    SortList(m_Properties);
    SortList(m_CollectionCounts);
    SortList(m_Groups);
    SortList(m_Meta);
}

CPropertyValue::Command* CModelState::CreatePropertyCommand() const
{
    return CreateCommand(m_PropertyValueInitializer);
}

void CModelState::RenewPropertyCommands()
{
    for (CPropertyValue& element : m_Properties)
    {
        // With a null factory this takes the element's command away.
        element.SetOnCreate(CreatePropertyCommand());
    }
}

DataModel::Objects::ICustomPropertyInitFactory*
CModelState::SetPropertyValueInitializer(DataModel::Objects::ICustomPropertyInitFactory* factory)
{
    DataModel::Objects::ICustomPropertyInitFactory* previous = m_PropertyValueInitializer;
    // Nested states are not visited either in this case; ResetPropertyValueInits is the way to
    // renew commands under the same factory.
    if (factory == previous)
    {
        return previous;
    }
    // Must come before the renewal, which makes its commands from this member.
    m_PropertyValueInitializer = factory;
    RenewPropertyCommands();
    for (CNestedStateValue& group : m_Groups)
    {
        group.m_Value.SetPropertyValueInitializer(factory);
    }
    for (CNestedStateValue& meta : m_Meta)
    {
        meta.m_Value.SetPropertyValueInitializer(factory);
    }
    return previous;
}

// The fresh commands are not connected to any property yet. Clearing the flag makes the next Apply
// connect and run new ones; each nested state clears its own flag, since its Apply looks only at
// that.
void CModelState::ResetPropertyValueInits()
{
    RenewPropertyCommands();
    for (CNestedStateValue& group : m_Groups)
    {
        group.m_Value.ResetPropertyValueInits();
    }
    for (CNestedStateValue& meta : m_Meta)
    {
        meta.m_Value.ResetPropertyValueInits();
    }
    m_PropertyValuesInitialized = false;
}

void CPropNameValueInit::Execute(CPropertyValue& element)
{
    // Without a factory the element keeps the command it has, unlike in RenewPropertyCommands,
    // which would set null.
    if (m_Factory != nullptr)
    {
        element.SetOnCreate(CreateCommand(m_Factory));
    }
}

// Works before or after the nested lists are read: the setter renews commands of elements already
// there, and elements read later get theirs from the stored factory.
void CModelStateNameValueInit::Execute(CNestedStateValue& element)
{
    element.m_Value.SetPropertyValueInitializer(m_Factory);
}

} // namespace Morvane::AppEngine
