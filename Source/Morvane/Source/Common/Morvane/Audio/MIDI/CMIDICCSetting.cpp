/*
 * Keeps one MIDI CC setting in separate atomics and moves it to and from named stream fields. The
 * setters store a value and notify only if it differs, while copying goes through SetValues, which
 * is silent. DeSerialize writes the fields directly and compares snapshots from before and after,
 * so a whole record causes at most one notification. Curve and type are numbers in memory but
 * names in records, so a code without a name can be held but not written.
 */
#include "Morvane/Audio/MIDI/CMIDICCSetting.h"

#include "Morvane/DataModel/ResponseCurve.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstring>
#include <memory>

namespace Morvane::Audio::Plugin
{

namespace
{

using DataModel::Objects::ResponseCurve;

constexpr auto kRelaxed = std::memory_order_relaxed;

// The type names written to records, indexed by code; the curve names are those of the response-curve
// table.
const char* const kTypeNames[] = {"CC", "NoteOnOff", "Note"};

template <std::size_t N>
const char* NameOf(const char* const (&names)[N], std::int32_t code)
{
    // The bound comes from the table itself, so a name added at the end becomes valid at once.
    // With three type names, code 2 gives "Note" and code 3 gives null.
    return code >= 0 && code < static_cast<std::int32_t>(N) ? names[code] : nullptr;
}

// The text under the key; null when the read failed.
std::unique_ptr<char[]> ReadName(const Serialization::IReadDataStream& stream, const char* key)
{
    char* text = nullptr;
    if (!stream.ReadString(key, text))
    {
        return nullptr;
    }
    // The caller takes over the text, which is freed as an array when the pointer goes.
    return std::unique_ptr<char[]>(text);
}

// The code of a name, compared exactly (case included); -1 when the read failed or the name is
// not in the table.
template <std::size_t N>
std::int32_t ReadCode(const Serialization::IReadDataStream& stream, const char* key,
                      const char* const (&names)[N])
{
    const std::unique_ptr<char[]> text = ReadName(stream, key);
    if (text == nullptr)
    {
        return -1;
    }
    for (std::size_t i = 0; i < N; ++i)
    {
        if (std::strcmp(text.get(), names[i]) == 0)
        {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// These overloads let ReadField pick the stream call from the field's type.
bool Read(const Serialization::IReadDataStream& stream, const char* key, std::int32_t& value)
{
    return stream.ReadInt(key, value);
}

bool Read(const Serialization::IReadDataStream& stream, const char* key, bool& value)
{
    return stream.ReadBool(key, value);
}

bool Read(const Serialization::IReadDataStream& stream, const char* key, double& value)
{
    return stream.ReadDouble(key, value);
}

// Reads a field in place: a missing key leaves its value.
template <class T>
bool ReadField(const Serialization::IReadDataStream& stream, const char* key, std::atomic<T>& field)
{
    // Starting from the current value is what lets a missing key keep it, since the store below
    // runs whether or not the read succeeded.
    T value = field.load(kRelaxed);
    const bool read = Read(stream, key, value);
    field.store(value, kRelaxed);
    return read;
}

// Unordered (NaN) pairs count as equal.
bool DiffersFrom(double a, double b)
{
    // Both comparisons are false when either side is NaN, so NaN against 0.5 gives false, while
    // 0.25 against 0.5 gives true.
    return a < b || a > b;
}

} // namespace

CMIDICCSetting::CMIDICCSetting(bool enabled) : m_AutomationEnabled(enabled), m_DefaultEnabled(enabled) {}

CMIDICCSetting::CMIDICCSetting(const IMIDICCSetting& other)
    : m_AutomationEnabled(false), m_DefaultEnabled(false)
{
    SetValues(other);
}

// The virtual bases are named because the most derived class constructs them. The atomics cannot
// be copied, so SetValues loads and stores each one.
CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& other)
    : IMIDICCSetting(other), Serialization::ISerialize(other), Serialization::IDeSerialize(other),
      Serialization::ISerializable(other), m_AutomationEnabled(false),
      m_DefaultEnabled(other.m_DefaultEnabled.load(kRelaxed))
{
    SetValues(other);
}

CMIDICCSetting& CMIDICCSetting::Assign(const CMIDICCSetting& other)
{
    if (&other != this)
    {
        SetValues(other);
        // SetValues knows only the interface's values, so this flag has to be copied separately.
        m_DefaultEnabled.store(other.m_DefaultEnabled.load(kRelaxed), kRelaxed);
    }
    return *this;
}

// Stores without comparing or notifying. A new field must be added here, in GetValues and in the
// equality of CValues, or copies and change detection will miss it.
void CMIDICCSetting::SetValues(const IMIDICCSetting& source)
{
    m_Channel.store(source.GetChannel(), kRelaxed);
    m_Number.store(source.GetNumber(), kRelaxed);
    m_MIDIEnabled.store(source.IsMIDIEnabled(), kRelaxed);
    m_AutomationEnabled.store(source.IsAutomationEnabled(), kRelaxed);
    m_Curve.store(source.GetCurve(), kRelaxed);
    m_Type.store(source.GetType(), kRelaxed);
    m_Min.store(source.GetMin(), kRelaxed);
    m_Max.store(source.GetMax(), kRelaxed);
}

CMIDICCSetting::CValues CMIDICCSetting::GetValues() const
{
    // The order must follow the declaration of CValues: swapping channel and number, or min and
    // max, would still compile.
    return CValues{GetChannel(), GetNumber(), IsMIDIEnabled(), IsAutomationEnabled(),
                   GetMin(),     GetMax(),    GetCurve(),      GetType()};
}

bool CMIDICCSetting::CValues::operator==(const CValues& other) const
{
    // The doubles avoid plain ==, under which a NaN would differ from itself and DeSerialize would
    // report a change for an unchanged setting.
    return m_Channel == other.m_Channel && m_Number == other.m_Number &&
           m_MIDIEnabled == other.m_MIDIEnabled && m_AutomationEnabled == other.m_AutomationEnabled &&
           !DiffersFrom(m_Min, other.m_Min) && !DiffersFrom(m_Max, other.m_Max) && m_Type == other.m_Type &&
           m_Curve == other.m_Curve;
}

bool CMIDICCSetting::operator==(const CMIDICCSetting& other) const
{
    return GetValues() == other.GetValues();
}

namespace
{

template <class T>
bool StoreIfEqualityDiffers(std::atomic<T>& field, T value)
{
    // The compare and the store are two separate steps, which relies on the setters being called
    // from one thread at a time.
    if (field.load(kRelaxed) == value)
    {
        return false;
    }
    field.store(value, kRelaxed);
    return true;
}

bool StoreIfOrderedDiffers(std::atomic<double>& field, double value)
{
    if (!DiffersFrom(value, field.load(kRelaxed)))
    {
        return false;
    }
    field.store(value, kRelaxed);
    return true;
}

} // namespace

void CMIDICCSetting::NotifyIf(bool changed)
{
    // The callers' store has already happened by now, so a listener that reads the setting gets
    // the new value.
    if (changed)
    {
        m_ChangedEvent.Notify();
    }
}

void CMIDICCSetting::SetMIDIEnabled(bool enabled)
{
    NotifyIf(StoreIfEqualityDiffers(m_MIDIEnabled, enabled));
}

void CMIDICCSetting::SetType(std::int32_t type)
{
    // No range check: a code outside 0 to 2 is kept and notified, but Serialize finds no name for
    // it.
    NotifyIf(StoreIfEqualityDiffers(m_Type, type));
}

void CMIDICCSetting::SetChannel(std::int32_t channel)
{
    NotifyIf(StoreIfEqualityDiffers(m_Channel, channel));
}

void CMIDICCSetting::SetNumber(std::int32_t number)
{
    NotifyIf(StoreIfEqualityDiffers(m_Number, number));
}

void CMIDICCSetting::SetAutomationEnabled(bool enabled)
{
    // Leaves m_DefaultEnabled alone, so what an old record falls back to does not follow later
    // edits.
    NotifyIf(StoreIfEqualityDiffers(m_AutomationEnabled, enabled));
}

void CMIDICCSetting::SetCurve(ResponseCurve curve)
{
    NotifyIf(StoreIfEqualityDiffers(m_Curve, curve));
}

void CMIDICCSetting::SetMin(double min)
{
    NotifyIf(StoreIfOrderedDiffers(m_Min, min));
}

void CMIDICCSetting::SetMax(double max)
{
    NotifyIf(StoreIfOrderedDiffers(m_Max, max));
}

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Every field is written even after a failure, so that a partial record holds what it can.
    bool written = true;
    // "version" comes second: stored records have always had it there.
    written = stream.WriteInt("channel", GetChannel()) && written;
    // DeSerialize chooses its branches by this number. The stream call stands before "&& written"
    // on each line because && stops at the first false; the other way round, one failure would
    // skip all later writes.
    written = stream.WriteInt("version", kVersion) && written;
    written = stream.WriteInt("number", GetNumber()) && written;
    written = stream.WriteBool("midiEnabled", IsMIDIEnabled()) && written;
    written = stream.WriteBool("automationEnabled", IsAutomationEnabled()) && written;
    const char* curveName = DataModel::Objects::GetResponseCurveName(GetCurve());
    // The null test comes first, so WriteString is never called without a name.
    written = curveName != nullptr && stream.WriteString("curve", curveName) && written;
    written = stream.WriteDouble("min", GetMin()) && written;
    written = stream.WriteDouble("max", GetMax()) && written;
    const char* typeName = NameOf(kTypeNames, GetType());
    written = typeName != nullptr && stream.WriteString("type", typeName) && written;
    return written;
}

bool CMIDICCSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Taken before the first field is stored, as the reference for the change test at the end.
    const CValues before = GetValues();
    // An incremental stream uses the current field names whatever its version, so one that lacks
    // the version key is not searched for the old "enabled" switch.
    const bool incremental = stream.IsIncremental();
    bool read = true;

    // A record without a version is read like version 1, and the missing key fails it.
    std::int32_t version = 0;
    read = stream.ReadInt("version", version) && read;
    read = ReadField(stream, "channel", m_Channel) && read;
    read = ReadField(stream, "number", m_Number) && read;

    // Version 1 reads "enabled" and no type, version 2 reads "enabled" and "type", and version 3
    // reads both separate switches and "type".
    if (version >= 3 || incremental)
    {
        read = ReadField(stream, "midiEnabled", m_MIDIEnabled) && read;
        read = ReadField(stream, "automationEnabled", m_AutomationEnabled) && read;
    }
    else
    {
        // Older records had one switch, for MIDI control; automation was the setting's default.
        read = ReadField(stream, "enabled", m_MIDIEnabled) && read;
        // Overwrites the current flag: a setting built with true whose automation was since
        // switched off has it on again after reading a version 2 record.
        m_AutomationEnabled.store(m_DefaultEnabled.load(kRelaxed), kRelaxed);
    }

    // The temporary that owns the text lives until the end of this statement, so the pointer stays
    // valid during the lookup.
    const std::int32_t curve = DataModel::Objects::FindResponseCurve(ReadName(stream, "curve").get());
    m_Curve.store(curve >= 0 ? curve : kLinearCurve, kRelaxed);
    read = curve >= 0 && read;

    read = ReadField(stream, "min", m_Min) && read;
    read = ReadField(stream, "max", m_Max) && read;

    if (version >= 2 || incremental)
    {
        const std::int32_t type = ReadCode(stream, "type", kTypeNames);
        // Unlike the curve, an unknown type name has no fall-back: the type held before stays, and
        // -1 is never stored.
        if (type >= 0)
        {
            m_Type.store(type, kRelaxed);
        }
        read = type >= 0 && read;
    }

    // Runs after a failed read too, since some fields may have changed. Reading a record equal to
    // the current values stays silent.
    if (!(GetValues() == before))
    {
        m_ChangedEvent.Notify();
    }
    return read;
}

} // namespace Morvane::Audio::Plugin
