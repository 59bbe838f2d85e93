/*
 * Keeps an Audio Unit slot's identity, shown name and state, and swaps the running plug-in when
 * the identity or I/O map changes. The state lives in the running plug-in or, while none runs, in
 * a kept CAUStateData; SetPlugin carries it from one to the other, and both LoadPlugin and
 * DeSerialize go through it. Reading a stream follows a fixed order: I/O map, name, identity
 * codes, opening the unit, then its state, because the state needs a target and its key is built
 * from the identity.
 */
#include "Morvane/Audio/PluginHost/AUHost/CAUPluginPropertyValue.h"

#include "Morvane/Audio/PluginHost/AUHost/CAUPluginAdapter.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUStateData.h"
#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"
#include "Morvane/Core/StringHelpers.h"
#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstring>
#include <utility>

template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::AUHost::CAUPluginPropertyValue,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;
template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::AUHost::CAUPluginPropertyValue,
                                                 Morvane::Audio::PluginHost::IAudioPluginPropertyValue>;

namespace Morvane::Audio::AUHost
{

namespace
{

const char* OwnClassId()
{
    return Runtime::TTypeInfo<CAUPluginPropertyValue>::GetInstance().GetGUID();
}

// The streams hold the codes as signed 32-bit integers; the bits are the code's.
bool WriteCode(Serialization::IWriteDataStream& stream, const char* key, std::uint32_t code)
{
    return stream.WriteInt(key, static_cast<std::int32_t>(code));
}

// An absent key leaves the code as it was.
bool ReadCode(const Serialization::IReadDataStream& stream, const char* key, std::uint32_t& code)
{
    std::int32_t value = 0;
    if (!stream.ReadInt(key, value))
    {
        return false;
    }
    // The cast undoes the one in WriteCode: a code of 0xFFFFFFFF is stored as -1 and comes back as
    // 0xFFFFFFFF.
    code = static_cast<std::uint32_t>(value);
    return true;
}

void AppendNumber(Core::CCharString& text, std::uint32_t number)
{
    Core::CCharString digits;
    const unsigned int value = number;
    Core::UnsignedToString(value, digits);
    text.Append(digits.GetString());
}

} // namespace

CAUPluginPropertyValue::CAUPluginPropertyValue() = default;

CAUPluginPropertyValue::CAUPluginPropertyValue(const CAUPluginPropertyValue& other)
    : CAudioPluginPropertyValue(other), m_ID(other.m_ID), m_StoredName(other.m_StoredName)
{
    // A shared plug-in may stand behind both values, but each owns its kept state, so consuming it
    // in one leaves the other's intact.
    if (other.m_SavedState != nullptr)
    {
        m_SavedState = std::make_unique<CAUStateData>(*other.m_SavedState);
    }
}

CAUPluginPropertyValue::~CAUPluginPropertyValue() = default;

void* CAUPluginPropertyValue::GetInterface(const char* interfaceId)
{
    // The cast to const selects the const overload; without it this method would call itself
    // without end.
    return const_cast<void*>(static_cast<const CAUPluginPropertyValue*>(this)->GetInterface(interfaceId));
}

const void* CAUPluginPropertyValue::GetInterface(const char* interfaceId) const
{
    if (interfaceId != nullptr && std::strcmp(interfaceId, OwnClassId()) == 0)
    {
        // The pointer leaves as void*, so a caller must cast it back to exactly this class, as
        // IsEqual does.
        return this;
    }
    return CAudioPluginPropertyValue::GetInterface(interfaceId);
}

const char* CAUPluginPropertyValue::GetClassId() const
{
    return OwnClassId();
}

DataModel::Objects::IDynamicPropertyValue* CAUPluginPropertyValue::Clone() const
{
    return new CAUPluginPropertyValue(*this);
}

bool CAUPluginPropertyValue::IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const
{
    if (!CAudioPluginPropertyValue::IsEqual(other))
    {
        return false;
    }
    // The query gives null for a value that does not know this class, which makes the two unequal.
    // Beyond the base comparison only the identity counts here, not the stored name or the kept
    // state.
    const auto* value = static_cast<const CAUPluginPropertyValue*>(other.GetInterface(OwnClassId()));
    return value != nullptr && value->m_ID == m_ID;
}

const char* CAUPluginPropertyValue::GetPluginName() const
{
    if (const Plugin::IAudioPlugin* plugin = GetPlugin(); plugin != nullptr)
    {
        const char* name = plugin->GetProductInfo().GetName();
        return name != nullptr ? name : "";
    }
    return m_StoredName.GetString() != nullptr ? m_StoredName.GetString() : "";
}

void CAUPluginPropertyValue::ConnectPreferences(const Runtime::INamedObjectsFactory&) {}

void CAUPluginPropertyValue::DisconnectPreferences() {}

// Type 1, subtype 2 and manufacturer 3 give kStateKey followed by "1_3_2": the manufacturer comes
// before the subtype, unlike in AUPluginID. Saved states are looked up by this name, so the order
// must stay.
Core::CCharString CAUPluginPropertyValue::MakeStateName(const AUPluginID& id)
{
    Core::CCharString name(kStateKey);
    AppendNumber(name, id.type);
    name.Append("_");
    AppendNumber(name, id.manufacturer);
    name.Append("_");
    AppendNumber(name, id.subType);
    return name;
}

bool CAUPluginPropertyValue::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Each write stands to the left of "&& ok", so an earlier failure does not skip the later
    // keys.
    bool ok = stream.WriteObject(kIOMapKey, GetIOMap());
    ok = stream.WriteString(kTypeKey, kTypeTag) && ok;
    ok = stream.WriteString(kPluginNameKey,
                            m_StoredName.GetString() != nullptr ? m_StoredName.GetString() : "") &&
         ok;
    ok = WriteCode(stream, kPluginTypeKey, m_ID.type) && ok;
    ok = WriteCode(stream, kPluginSubTypeKey, m_ID.subType) && ok;
    ok = WriteCode(stream, kPluginManufacturerKey, m_ID.manufacturer) && ok;
    const Plugin::IAudioPlugin* plugin = GetPlugin();
    // Only whether the state follows; a failed flag write is not the slot's loss.
    stream.WriteBool(kSavedStateKey, plugin != nullptr || m_SavedState != nullptr);
    // The running plug-in has the current state and goes first; the kept one is written only when
    // nothing runs, so a slot whose unit did not open can still pass its state on.
    if (plugin != nullptr)
    {
        ok = stream.WriteObject(MakeStateName(m_ID).GetString(), *plugin) && ok;
    }
    else if (m_SavedState != nullptr)
    {
        ok = stream.WriteObject(MakeStateName(m_ID).GetString(), *m_SavedState) && ok;
    }
    return ok;
}

bool CAUPluginPropertyValue::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();

    // Starts from the current map, so an incremental stream without the key changes nothing, while
    // a full stream falls back to the default map.
    DSP::CProcessorIOMap map(GetIOMap());
    if (!stream.ReadObject(kIOMapKey, map) && !incremental)
    {
        map = DSP::CProcessorIOMap();
    }
    bool mapChanged = false;
    if (map.Differs(GetIOMap()))
    {
        // The processor is initialised for it when the unit is reopened below, or at the next Init.
        GetIOMapForRead() = map;
        mapChanged = true;
    }

    PluginHost::detail::CSlotReadText type;
    const bool typeRead = stream.ReadString(kTypeKey, type.text);

    PluginHost::detail::CSlotReadText name;
    const bool nameRead = stream.ReadString(kPluginNameKey, name.text);
    if (nameRead)
    {
        m_StoredName = name.text != nullptr ? name.text : "";
    }
    else if (!incremental)
    {
        m_StoredName.Empty();
    }

    // Absent codes keep their current values. With type 1, subtype 2 and manufacturer 3, a stream
    // holding only subtype 5 gives 1, 5, 3, which counts as another unit.
    AUPluginID id = m_ID;
    const bool typeCodeRead = ReadCode(stream, kPluginTypeKey, id.type);
    const bool subTypeRead = ReadCode(stream, kPluginSubTypeKey, id.subType);
    const bool manufacturerRead = ReadCode(stream, kPluginManufacturerKey, id.manufacturer);

    if (id == m_ID)
    {
        // An unchanged map keeps the running instance, and its state is read in place. Without a
        // sample rate no Init was given yet, so there is nothing to redo.
        if (mapChanged && GetPlugin() != nullptr && GetGivenInit().sampleRate > 0.0)
        {
            // A new instance for the new I/O map: the running one's state goes through the kept state.
            SetPlugin(nullptr, id);
            // Opened only after the call above has let go of the old instance. If this fails, the
            // kept state remains for a later save or load.
            SetPlugin(CreateAUPluginFromDescription(id), id);
        }
    }
    else
    {
        // Another unit: neither the kept state nor the running unit's state belongs to it, and keeping
        // either would save it under the new unit's name. The stream's own state follows below.
        m_SavedState.reset();
        // When the unit does not open, SetPlugin leaves a new, empty kept state, which becomes the
        // target for the stream's state below.
        SetPlugin(CreateAUPluginFromDescription(id), id);
    }

    // The flag in the stream decides when present. Without it, an incremental stream still tries
    // to read a state and a full one does not.
    bool restore = incremental;
    bool savedState = false;
    const bool savedStateRead = stream.ReadBool(kSavedStateKey, savedState);
    if (savedStateRead)
    {
        restore = savedState;
    }

    bool fallbackOk = true;
    if (restore)
    {
        Serialization::IDeSerialize* target = GetPlugin();
        if (target == nullptr)
        {
            target = m_SavedState.get();
        }
        if (target != nullptr && !stream.ReadObject(MakeStateName(m_ID).GetString(), *target))
        {
            // The second attempt uses the bare key, without the identity numbers that
            // MakeStateName appends.
            fallbackOk = stream.ReadObject(kStateKey, *target);
        }
    }

    // The I/O map is not a condition: a full stream lacking it gets the default map and can still
    // count as complete.
    const bool complete = savedStateRead && typeRead && nameRead && typeCodeRead && subTypeRead &&
                          manufacturerRead && fallbackOk;
    return complete || incremental;
}

bool CAUPluginPropertyValue::LoadPlugin(const AUPluginID& id, const char* name)
{
    // Both arguments are taken into locals first, as they may refer to this value's own identity
    // or name, which are overwritten below.
    const AUPluginID requested = id;
    const Core::CCharString text(name);
    std::unique_ptr<CAUPluginAdapter> adapter = CreateAUPluginFromDescription(requested);
    if (adapter != nullptr && requested != m_ID)
    {
        // The kept state belonged to the previous unit.
        m_SavedState.reset();
    }
    // A new value has the zero identity already: the name given is its first, and the only one the
    // slot can show when that identity loads nothing.
    if (requested != m_ID || m_StoredName.GetLength() == 0)
    {
        // Lasts only if the unit did not open; otherwise SetPlugin replaces it with the product
        // name.
        m_StoredName = text;
    }
    SetPlugin(std::move(adapter), requested);
    return GetPlugin() != nullptr;
}

void CAUPluginPropertyValue::SetPlugin(std::unique_ptr<CAUPluginAdapter> adapter, const AUPluginID& id)
{
    // The identity may be this value's own.
    const AUPluginID given = id;
    if (adapter == nullptr)
    {
        // Made even when no plug-in runs, so that DeSerialize has somewhere to put a state it
        // reads.
        if (m_SavedState == nullptr)
        {
            m_SavedState = std::make_unique<CAUStateData>();
        }
        // Must come before m_ID is overwritten and the plug-in released: it compares with the old
        // identity and reads the old instance. A different identity means the running state
        // belongs to another unit and is not copied.
        if (Plugin::IAudioPlugin* running = GetPlugin(); running != nullptr && given == m_ID)
        {
            PluginHost::detail::CopySlotState(*running, *m_SavedState);
        }
    }
    m_ID = given;
    ReleasePlugin();
    if (adapter == nullptr)
    {
        return;
    }
    // Read before release(), which leaves the adapter pointer null.
    const char* productName = adapter->GetProductInfo().GetName();
    m_StoredName = productName != nullptr ? productName : "";
    Plugin::IAudioPlugin* plugin = adapter.release();
    // Initialised before it reads its state, so that the state lands in a prepared processor.
    SetLoadedPlugin(plugin);
    if (m_SavedState != nullptr)
    {
        PluginHost::detail::CopySlotState(*m_SavedState, *plugin);
        // The plug-in now holds the state; a leftover copy would grow stale and be applied again
        // at the next swap.
        m_SavedState.reset();
    }
}

} // namespace Morvane::Audio::AUHost
