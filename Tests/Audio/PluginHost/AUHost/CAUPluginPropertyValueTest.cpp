/*
 * Checks the value that fills a plugin slot with an Audio Unit, along with its loader and the
 * factory entries that create both. Streams are built field by field and read back through small
 * record and recorder types, so the stored form is compared with expectations spelled out here. A
 * value holds either a loaded unit, whose live state is saved, or, where the unit cannot be found,
 * a kept state record that is written back unchanged. Several tests move a value from one
 * condition to the other and use the test module's call log and live count to see when instances
 * are disposed of.
 */
#include "Morvane/Audio/PluginHost/AUHost/CAUPluginPropertyValue.h"

#include "Audio/PluginHost/AUHost/AUScannedUnitsFixture.h"
#include "Audio/PluginHost/PluginHostTestSupport.h"
#include "Audio/PluginHost/TestPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUPluginAdapter.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUPluginPropertyLoader.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUStateData.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Support/ForeignLocale.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

namespace fs = std::filesystem;
using Audio::AUHost::AUPluginID;
using Audio::AUHost::CAUPluginPropertyLoader;
using Audio::AUHost::CAUPluginPropertyValue;
using Audio::DSP::CProcessorIOMap;
using Audio::Plugin::IAudioPlugin;
using Serialization::CMemDataObject;

// Packs four characters with the first in the top byte, so Code("aufx") is 0x61756678, or
// 1635083896. The array length of 5 includes the terminator, so a literal of another length does
// not compile. Going through unsigned char keeps a character above 0x7F from being sign-extended
// over the bytes before it.
constexpr std::uint32_t Code(const char (&text)[5])
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

constexpr AUPluginID kDelay = kDelayID;
constexpr AUPluginID kGain = kGainID;
// No bundle declares it.
constexpr AUPluginID kMissing = {Code("aufx"), Code("Miss"), Code("MvTs")};

// The state name of the delay unit, worked out by hand: 'aufx' 1635083896, 'MvTs' 1299600499,
// 'Tdly' 1415867513.
constexpr const char* kDelayStateName = "plugin1635083896_1299600499_1415867513";

// The keys of an Audio Unit state record as a reader finds them; absent ones stay empty.
struct CAUStateRecord : public Serialization::IDeSerialize
{
    // Optional fields keep a key that is absent apart from one stored as 0 or false, a difference
    // the comparisons below depend on.
    std::optional<std::int32_t> version;
    std::optional<bool> bypassed;
    std::optional<std::int32_t> type;
    std::optional<std::int32_t> subType;
    std::optional<std::int32_t> manufacturer;
    std::optional<std::vector<char>> chunk;

    // Turns a failed read into an empty optional, so the initial 0 is not mistaken for a stored
    // one.
    static std::optional<std::int32_t> Int(const Serialization::IReadDataStream& stream, const char* key)
    {
        std::int32_t value = 0;
        return stream.ReadInt(key, value) ? std::optional<std::int32_t>(value) : std::nullopt;
    }
    // Assigns every field, present or not, so a record used twice keeps nothing of its first
    // stream. It returns true whatever is missing; gaps are left for the comparison to find.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        version = Int(stream, "version");
        bool flag = false;
        bypassed = stream.ReadBool("bypassed", flag) ? std::optional<bool>(flag) : std::nullopt;
        type = Int(stream, "auId.type");
        subType = Int(stream, "auId.subType");
        manufacturer = Int(stream, "auId.manufacturer");
        void* data = nullptr;
        std::int32_t size = 0;
        // Needed because the branch below assigns the chunk on success alone; an older chunk would
        // otherwise survive a stream without one.
        chunk.reset();
        if (stream.ReadBytes("chunk", data, size))
        {
            const auto* bytes = static_cast<const char*>(data);
            // The stream hands over an array that the reader must free, so the bytes are copied
            // out before it is deleted.
            chunk = std::vector<char>(bytes, bytes + size);
            delete[] static_cast<char*>(data);
        }
        return true;
    }
    // The counterpart of DeSerialize under the same keys. Fields without a value are skipped
    // rather than written as zero, so an incomplete record stays incomplete after a round trip.
    void WriteTo(Serialization::IWriteDataStream& stream) const
    {
        const auto writeInt = [&](const char* key, const std::optional<std::int32_t>& value)
        {
            if (value)
            {
                stream.WriteInt(key, *value);
            }
        };
        writeInt("version", version);
        if (bypassed)
        {
            stream.WriteBool("bypassed", *bypassed);
        }
        writeInt("auId.type", type);
        writeInt("auId.subType", subType);
        writeInt("auId.manufacturer", manufacturer);
        if (chunk)
        {
            stream.WriteBytes("chunk", chunk->data(), static_cast<std::int32_t>(chunk->size()));
        }
    }
    // Two empty optionals are equal and an empty one differs from any value, so a record lacking
    // "bypassed" does not equal one that holds false. Chunks are compared byte by byte.
    bool operator==(const CAUStateRecord& other) const
    {
        return version == other.version && bypassed == other.bypassed && type == other.type &&
               subType == other.subType && manufacturer == other.manufacturer && chunk == other.chunk;
    }
    // GoogleTest finds this by its name and argument when a comparison fails. Codes are printed
    // unsigned, the way they appear in state names, and the chunk by its size, since its bytes
    // need not be text.
    friend void PrintTo(const CAUStateRecord& record, std::ostream* out)
    {
        const auto number = [&](const char* key, const std::optional<std::int32_t>& value)
        { *out << key << (value ? std::to_string(static_cast<std::uint32_t>(*value)) : "-") << " "; };
        number("version ", record.version);
        *out << "bypassed " << (record.bypassed ? (*record.bypassed ? "true " : "false ") : "- ");
        number("type ", record.type);
        number("subType ", record.subType);
        number("manufacturer ", record.manufacturer);
        *out << "chunk " << (record.chunk ? std::to_string(record.chunk->size()) + " bytes" : "-");
    }
};

// A state of the missing unit as another machine saved it: its chunk bytes are no property list this
// machine could check, and must come back byte for byte.
CAUStateRecord MissingUnitState()
{
    // The second chunk byte is zero, so code treating the six bytes as text would keep just one of
    // them; the byte 0xff shows up any mix of signed and unsigned handling in the comparison.
    CAUStateRecord record;
    record.version = 1;
    record.bypassed = true;
    record.type = static_cast<std::int32_t>(kMissing.type);
    record.subType = static_cast<std::int32_t>(kMissing.subType);
    record.manufacturer = static_cast<std::int32_t>(kMissing.manufacturer);
    record.chunk = std::vector<char>{'\x4d', '\0', '\xff', '\x01', '\0', '\x7f'};
    return record;
}

// An empty result means that no object could be read under the key. An object that is there but
// lacks fields gives a record with those fields empty.
std::optional<CAUStateRecord> StateUnder(const Serialization::IReadDataStream& stream, const std::string& key)
{
    CAUStateRecord record;
    if (!stream.ReadObject(key.c_str(), record))
    {
        return std::nullopt;
    }
    return record;
}

// Codes are stored as signed integers, so they are cast back before being compared with the
// unsigned fields of an identity: 0xFFFFFFFF, for example, is held as -1.
std::optional<std::uint32_t> CodeIn(const Serialization::IReadDataStream& stream, const char* name)
{
    std::int32_t value = 0;
    if (!stream.ReadInt(name, value))
    {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Expects the save to succeed but returns the stream in either case, so the caller's own checks
// still run.
CMemDataObject Saved(const CAUPluginPropertyValue& value)
{
    CMemDataObject stream;
    EXPECT_TRUE(value.Serialize(stream));
    return stream;
}

// The slot's fields as a value of another machine wrote them; the state follows under the key given.
CMemDataObject SlotStream(const AUPluginID& id, const char* name, std::optional<bool> savedState,
                          const char* stateKey = nullptr,
                          const std::optional<CAUStateRecord>& state = std::nullopt)
{
    CMemDataObject stream;
    // A default map goes in first. Tests that need another one write "ioMap" again on the returned
    // stream.
    stream.WriteObject("ioMap", CProcessorIOMap());
    stream.WriteString("type", "au");
    stream.WriteString("pluginName", name);
    stream.WriteInt("pluginID.type", static_cast<std::int32_t>(id.type));
    stream.WriteInt("pluginID.subType", static_cast<std::int32_t>(id.subType));
    stream.WriteInt("pluginID.manufacturer", static_cast<std::int32_t>(id.manufacturer));
    // Flag and state are independent, so a test can build a stream that promises a state it lacks,
    // one that says there is none, or one without the flag.
    if (savedState)
    {
        stream.WriteBool("savedState", *savedState);
    }
    if (stateKey != nullptr && state)
    {
        CMemDataObject record;
        state->WriteTo(record);
        // The wrapper refers to the local record by pointer, so the record has to live until
        // WriteObject returns. The state ends up as a nested object, apart from the slot's own
        // fields.
        stream.WriteObject(stateKey, Serialization::CMemDataObjectWriter(&record));
    }
    return stream;
}

// Null both for a slot without an item and for an item holding no plugin. The pointer is borrowed:
// a read that reopens the unit ends its life, so it is fetched again afterwards.
IAudioPlugin* Loaded(const CAUPluginPropertyValue& value)
{
    auto* item = value.GetPluginItem();
    return item != nullptr ? item->Get() : nullptr;
}

// The left gain of the loaded unit, which its class information carries.
MvPlatform::AudioUnit UnitOf(const CAUPluginPropertyValue& value)
{
    // A dynamic_cast of null gives null, so an empty slot and a plugin of another kind both come
    // out as no unit.
    auto* adapter = dynamic_cast<Audio::AUHost::CAUPluginAdapter*>(Loaded(value));
    return adapter != nullptr ? adapter->GetUnit() : nullptr;
}
float GainL(const CAUPluginPropertyValue& value)
{
    // A value no test here sets, so a read that writes nothing shows up as a mismatch in the
    // caller although the status is not looked at.
    MvPlatform::AudioUnitParameterValue gain = -1.0f;
    MvPlatform::AudioUnitGetParameter(UnitOf(value), MvTestAU::kGainLId, MvPlatform::kAudioUnitScope_Global,
                                      0, &gain);
    return gain;
}
void SetGainL(const CAUPluginPropertyValue& value, float gain)
{
    // Expects a loaded unit. The fatal assertion leaves this helper but not the calling test.
    ASSERT_EQ(MvPlatform::noErr,
              MvPlatform::AudioUnitSetParameter(UnitOf(value), MvTestAU::kGainLId,
                                                MvPlatform::kAudioUnitScope_Global, 0, gain, 0));
}

// Forwards to a memory object and keeps the names written, in order.
class CKeyRecorder : public Serialization::IWriteDataStream
{
public:
    // Like the other writers, notes the name first and then returns the memory object's own
    // result.
    bool WriteBool(const char* name, bool value) override
    {
        return Note(name) && m_Data.WriteBool(name, value);
    }
    bool WriteInt(const char* name, std::int32_t value) override
    {
        return Note(name) && m_Data.WriteInt(name, value);
    }
    bool WriteInt64(const char* name, std::int64_t value) override
    {
        return Note(name) && m_Data.WriteInt64(name, value);
    }
    bool WriteFloat(const char* name, float value) override
    {
        return Note(name) && m_Data.WriteFloat(name, value);
    }
    bool WriteDouble(const char* name, double value) override
    {
        return Note(name) && m_Data.WriteDouble(name, value);
    }
    bool WriteString(const char* name, const char* text) override
    {
        return Note(name) && m_Data.WriteString(name, text);
    }
    bool WriteBytes(const char* name, const void* data, std::int32_t size) override
    {
        return Note(name) && m_Data.WriteBytes(name, data, size);
    }
    bool WriteObject(const char* name, const Serialization::ISerialize& object) override
    {
        // The memory object writes the nested fields itself, so they bypass this recorder: m_Keys
        // gets the object's name and none of the names inside it.
        return Note(name) && m_Data.WriteObject(name, object);
    }
    const Containers::IConstNamedAttributes* GetNamedAttributes() const override { return nullptr; }

    // Keeps repeats as well as order, which the memory object alone could not show.
    std::vector<std::string> m_Keys;
    CMemDataObject m_Data;

private:
    bool Note(const char* name)
    {
        // Returns true so that the callers' && goes on to the actual write.
        m_Keys.emplace_back(name);
        return true;
    }
};

// The scanned test bundles, and the bundles a test places in a folder of its own that the registry
// scans too, as a user's machine knows installed units.
class AUSlotTest : public AUScannedUnitsFixture
{
protected:
    // Counts since the last ClearLog, so a test clears the log before the step it examines.
    std::size_t Disposed() { return Control().Calls(MvTestAU::Call::Destroy).size(); }

    // Must stay declared before m_PlacedPath, whose initializer asks it for its path. Both exist
    // before SetUp runs, since the fixture is constructed first, and they are destroyed in the
    // reverse order.
    TemporaryFolder m_Placed;
    CScopedEnvironment m_PlacedPath{{{"MV_PLATFORM_AU_PATH", TestAUSearchPath() + ":" + m_Placed.Path()}}};
};

using CAUPluginPropertyValueTest = AUSlotTest;

// The name puts the manufacturer before the subtype, unlike the order of the identity's fields. In
// the first row 'Abcd' is the manufacturer, 1096967012, and comes second, while the subtype
// 'wxyz', 2004384122, comes last.
TEST_F(CAUPluginPropertyValueTest, StateNameIsTypeManufacturerSubtypeInDecimalWhateverTheLocale)
{
    const struct
    {
        AUPluginID id;
        const char* name;
    } cases[] = {
        {{Code("aufx"), Code("wxyz"), Code("Abcd")}, "plugin1635083896_1096967012_2004384122"},
        {{0, 0, 0}, "plugin0_0_0"},
        // Codes with the top bit set stay unsigned.
        {{0xFFFFFFFFu, 1, 0x80000000u}, "plugin4294967295_2147483648_1"},
        {{1234567, 7654321, 1000000}, "plugin1234567_1000000_7654321"},
    };
    // Runs before the locale changes, so these checks count even on a machine where the test is
    // skipped further down.
    for (const auto& item : cases)
    {
        EXPECT_STREQ(CAUPluginPropertyValue::MakeStateName(item.id).GetString(), item.name);
    }
    CForeignLocale foreign;
    if (!foreign.IsActive())
    {
        GTEST_SKIP() << CForeignLocale::kMissing;
    }
    // A locale that groups digits could turn 1234567 into 1.234.567, and a state saved under such
    // a name would not be found elsewhere.
    for (const auto& item : cases)
    {
        EXPECT_STREQ(CAUPluginPropertyValue::MakeStateName(item.id).GetString(), item.name)
            << "foreign locale";
    }
}

TEST_F(CAUPluginPropertyValueTest, StreamHoldsTheSlotFieldsInOrderAndTheLoadedUnitsState)
{
    CAUPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(kDelay, "Chosen Name"));
    // Gives the state something other than a default to carry; it is read back from the nested
    // record further down.
    Loaded(value)->GetAudioProcessor().SetBypass(true);

    CKeyRecorder recorder;
    EXPECT_TRUE(value.Serialize(recorder));
    const std::vector<std::string> keys = {"ioMap",
                                           "type",
                                           "pluginName",
                                           "pluginID.type",
                                           "pluginID.subType",
                                           "pluginID.manufacturer",
                                           "savedState",
                                           kDelayStateName};
    // Compares the whole list, so an extra, missing or reordered field fails, and so does a state
    // object that does not come last.
    EXPECT_EQ(recorder.m_Keys, keys);
    const CMemDataObject& stream = recorder.m_Data;
    EXPECT_EQ(SlotStreamText(stream, "type"), "au");
    EXPECT_EQ(SlotStreamText(stream, "pluginName"), "Test Delay")
        << "the loaded unit's name replaces the chosen one";
    EXPECT_EQ(CodeIn(stream, "pluginID.type"), kDelay.type);
    EXPECT_EQ(CodeIn(stream, "pluginID.subType"), kDelay.subType);
    EXPECT_EQ(CodeIn(stream, "pluginID.manufacturer"), kDelay.manufacturer);
    bool savedState = false;
    EXPECT_TRUE(stream.ReadBool("savedState", savedState));
    EXPECT_TRUE(savedState);
    const auto state = StateUnder(stream, kDelayStateName);
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(state);
    EXPECT_EQ(state->version, 1);
    EXPECT_EQ(state->bypassed, true);
    EXPECT_EQ(state->subType, static_cast<std::int32_t>(kDelay.subType));

    // An empty slot has neither a unit nor a kept state, so no state object.
    CAUPluginPropertyValue empty;
    CKeyRecorder nothing;
    EXPECT_TRUE(empty.Serialize(nothing));
    // The expected list without its last entry: the fields stay the same and the state object
    // alone is left out.
    EXPECT_EQ(nothing.m_Keys, std::vector<std::string>(keys.begin(), keys.end() - 1));
    // The variable still holds true from the first half, so finding false afterwards proves that
    // the flag was written.
    EXPECT_TRUE(nothing.m_Data.ReadBool("savedState", savedState));
    EXPECT_FALSE(savedState);
    EXPECT_EQ(SlotStreamText(nothing.m_Data, "pluginName"), "");
}

TEST_F(CAUPluginPropertyValueTest, SameUnitAndMapKeepTheInstanceAndANewMapReopensItWithItsState)
{
    CAUPluginPropertyValue value;
    // Supplies the sample rate; the idle value further down skips this step and is not reopened.
    value.Init(HostSetUpAt(48000.0));
    ASSERT_TRUE(value.LoadPlugin(kDelay, ""));
    IAudioPlugin* running = Loaded(value);
    running->GetAudioProcessor().SetBypass(true);
    SetGainL(value, 1.5f);
    const CMemDataObject stream = Saved(value);
    // Bypass and gain are moved away from what the stream holds, so both must come back through
    // the read.
    running->GetAudioProcessor().SetBypass(false);
    SetGainL(value, 0.75f);
    Control().ClearLog();

    // The stored state goes to the running instance.
    EXPECT_TRUE(value.DeSerialize(stream));
    // The same pointer together with no disposal shows that the state went into the running unit
    // rather than a new one.
    EXPECT_EQ(Loaded(value), running);
    EXPECT_EQ(Disposed(), 0u);
    EXPECT_TRUE(running->GetAudioProcessor().GetBypass());
    EXPECT_EQ(GainL(value), 1.5f);

    // Another I/O map, and no state in the stream: the new instance has the old one's.
    CProcessorIOMap map;
    map.SetInputsCount(1);
    CMemDataObject changed = SlotStream(kDelay, "Test Delay", false);
    // Replaces the default map from SlotStream. The flag is false in this stream, so bypass and a
    // gain of 1.5 on the new instance can come from the old one alone.
    changed.WriteObject("ioMap", map);
    EXPECT_TRUE(value.DeSerialize(changed));
    ASSERT_NE(Loaded(value), nullptr);
    // Counted through the log because a new instance may land at the address of the old one, which
    // makes comparing pointers no proof.
    EXPECT_EQ(Disposed(), 1u) << "reopened";
    EXPECT_FALSE(value.GetIOMap().Differs(map));
    // The state was handed on to the new instance, and the value does not go on keeping it.
    EXPECT_EQ(value.GetSavedState(), nullptr);
    EXPECT_TRUE(Loaded(value)->GetAudioProcessor().GetBypass());
    EXPECT_EQ(GainL(value), 1.5f);

    // Without a sample rate there is nothing to reopen for.
    CAUPluginPropertyValue idle;
    ASSERT_TRUE(idle.LoadPlugin(kDelay, ""));
    IAudioPlugin* idlePlugin = Loaded(idle);
    Control().ClearLog();
    // The same stream that reopened the unit above; it still reads true here, but leaves the
    // instance alone.
    EXPECT_TRUE(idle.DeSerialize(changed));
    EXPECT_EQ(Loaded(idle), idlePlugin);
    EXPECT_EQ(Disposed(), 0u);

    // Copies share the loaded unit.
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(idle.Clone());
    // Pointer equality of the items, so the clone opens no second instance. A kept state is
    // treated differently: there each copy has its own.
    EXPECT_EQ(dynamic_cast<CAUPluginPropertyValue*>(copy.get())->GetPluginItem(), idle.GetPluginItem());
}

TEST_F(CAUPluginPropertyValueTest, SlotReadsThatReopenTheUnitLeaveOneInstanceAndOneCallLog)
{
    CAUPluginPropertyValue value;
    value.Init(HostSetUpAt(48000.0));
    ASSERT_TRUE(value.LoadPlugin(kGain, ""));
    CProcessorIOMap mono;
    mono.SetInputsCount(1);
    CMemDataObject maps[2] = {SlotStream(kGain, "Test Gain", false), SlotStream(kGain, "Test Gain", false)};
    maps[1].WriteObject("ioMap", mono);
    // Leaves the value on the second map, so the first read of the loop, which brings maps[0], is
    // already a change.
    ASSERT_TRUE(value.DeSerialize(maps[1]));
    Control().ClearLog();
    // Each read brings another I/O map, so each one disposes the running instance and opens another.
    // What the registry holds is counted, so a thousand reads show what ten thousand would.
    constexpr int kReads = 1000;
    for (int read = 0; read < kReads; ++read)
    {
        // Even reads bring the default map and odd ones the mono map, so no read repeats the map
        // before it.
        ASSERT_TRUE(value.DeSerialize(maps[read % 2]));
        if (read % 100 == 99)
        {
            // The test module's own log has room for a few hundred instances' calls.
            ASSERT_EQ(Disposed(), 100u);
            Control().ClearLog();
        }
    }
    ASSERT_NE(Loaded(value), nullptr);
    // A thousand reopenings must leave a single instance and a single log in the registry; an
    // entry left behind by each read would show up here.
    EXPECT_EQ(MvPlatform::World::AU().Instances().size(), 1u);
    EXPECT_EQ(MvPlatform::World::AU().CallLogsCount(), 1u);
}

TEST_F(CAUPluginPropertyValueTest, MissingUnitKeepsTheStreamsStateUnderItsNameByteForByte)
{
    const std::string name = CAUPluginPropertyValue::MakeStateName(kMissing).GetString();
    // A state is accepted under the unit's own name or under plain "plugin". Either way it is
    // saved under the own name, so both rounds share the same checks after the read.
    for (const char* key : {name.c_str(), "plugin"})
    {
        SCOPED_TRACE(key);
        const CAUStateRecord state = MissingUnitState();
        CAUPluginPropertyValue value;
        // The read succeeds although no unit can be loaded: identity, name and state are parked in
        // the value.
        EXPECT_TRUE(value.DeSerialize(SlotStream(kMissing, "Kept Unit", true, key, state)));
        EXPECT_EQ(Loaded(value), nullptr);
        EXPECT_EQ(value.GetPluginID(), kMissing);
        EXPECT_STREQ(value.GetPluginName(), "Kept Unit");
        ASSERT_NE(value.GetSavedState(), nullptr);

        const CMemDataObject written = Saved(value);
        EXPECT_EQ(SlotStreamText(written, "pluginName"), "Kept Unit");
        EXPECT_EQ(CodeIn(written, "pluginID.subType"), kMissing.subType);
        bool savedState = false;
        EXPECT_TRUE(written.ReadBool("savedState", savedState));
        EXPECT_TRUE(savedState);
        EXPECT_EQ(StateUnder(written, name), state) << "under the unit's own name";

        // Read and saved by another value, and by a copy, still the same state; the copy's is its own.
        CAUPluginPropertyValue again;
        // A second pass through another value shows that a parked state survives repeated reading
        // and saving, not just the first.
        EXPECT_TRUE(again.DeSerialize(written));
        EXPECT_EQ(StateUnder(Saved(again), name), state);
        std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(again.Clone());
        const auto* copied = dynamic_cast<const CAUPluginPropertyValue*>(copy.get());
        ASSERT_NE(copied->GetSavedState(), nullptr);
        // Distinct pointers: the copy must not depend on how long the value it came from lives.
        EXPECT_NE(copied->GetSavedState(), again.GetSavedState());
        EXPECT_EQ(StateUnder(Saved(*copied), name), state);
    }

    // A complete stream that promises a state under neither name reads false, and keeps the rest.
    CAUPluginPropertyValue nowhere;
    // The flag says a state exists but none is in the stream, hence false. The identity is still
    // taken over, so the slot remembers which unit it wants.
    EXPECT_FALSE(nowhere.DeSerialize(SlotStream(kMissing, "Kept Unit", true)));
    EXPECT_EQ(nowhere.GetPluginID(), kMissing);
    // Without the flag a complete stream reads false too; with it false it is complete.
    EXPECT_FALSE(nowhere.DeSerialize(SlotStream(kMissing, "Kept Unit", std::nullopt)));
    EXPECT_TRUE(nowhere.DeSerialize(SlotStream(kMissing, "Kept Unit", false)));
}

TEST_F(CAUPluginPropertyValueTest, StoredSlotOfAnotherUnitCarriesNoStateOfThePreviousOne)
{
    // Differs from a fresh unit in its bypass, which is on, so a state that leaks into another
    // unit can be noticed.
    const CAUStateRecord missingState = MissingUnitState();
    const std::string missingName = CAUPluginPropertyValue::MakeStateName(kMissing).GetString();

    // A loaded delay with bypass on, then a stored gain slot without state: the gain starts clean.
    {
        CAUPluginPropertyValue value;
        ASSERT_TRUE(value.LoadPlugin(kDelay, ""));
        // Bypass serves as the tracer: a newly opened gain has it off, so finding it on would mean
        // the delay's state was carried along.
        Loaded(value)->GetAudioProcessor().SetBypass(true);
        EXPECT_TRUE(value.DeSerialize(SlotStream(kGain, "Test Gain", false)));
        ASSERT_NE(Loaded(value), nullptr);
        EXPECT_STREQ(value.GetPluginName(), "Test Gain");
        EXPECT_FALSE(Loaded(value)->GetAudioProcessor().GetBypass()) << "the delay's state went to the gain";
    }
    // A loaded delay, then a stored slot of a missing unit without state: nothing of the delay is saved
    // under the missing unit's name.
    {
        CAUPluginPropertyValue value;
        ASSERT_TRUE(value.LoadPlugin(kDelay, ""));
        Loaded(value)->GetAudioProcessor().SetBypass(true);
        EXPECT_TRUE(value.DeSerialize(SlotStream(kMissing, "Kept Unit", false)));
        EXPECT_EQ(Loaded(value), nullptr);
        const auto saved = StateUnder(Saved(value), missingName);
        // Accepts either no state object at all or one without fields; both mean that nothing of
        // the delay was saved.
        EXPECT_EQ(saved.value_or(CAUStateRecord{}), CAUStateRecord{}) << "the delay's state was kept";
        EXPECT_FALSE(StateUnder(Saved(value), kDelayStateName));
    }
    // A parked missing unit, then a stored gain slot without state: the kept state is dropped.
    {
        CAUPluginPropertyValue value;
        EXPECT_TRUE(
            value.DeSerialize(SlotStream(kMissing, "Kept Unit", true, missingName.c_str(), missingState)));
        EXPECT_TRUE(value.DeSerialize(SlotStream(kGain, "Test Gain", false)));
        ASSERT_NE(Loaded(value), nullptr);
        EXPECT_FALSE(Loaded(value)->GetAudioProcessor().GetBypass())
            << "the missing unit's bypass was applied";
    }
    // The stream's own state of the new unit still arrives.
    {
        // The opposite check: dropping the previous unit's state must not drop the one that came
        // with the stream.
        CAUPluginPropertyValue value;
        ASSERT_TRUE(value.LoadPlugin(kGain, ""));
        EXPECT_TRUE(
            value.DeSerialize(SlotStream(kMissing, "Kept Unit", true, missingName.c_str(), missingState)));
        EXPECT_EQ(StateUnder(Saved(value), missingName), missingState);
    }
}

TEST_F(CAUPluginPropertyValueTest, EqualityNeedsTheBaseComparisonAndTheSameIdentity)
{
    const auto made = [](const AUPluginID& id, int inputs)
    {
        auto value = std::make_unique<CAUPluginPropertyValue>();
        // The result is ignored because loading fails for the missing unit; the value keeps the
        // identity all the same, and that is what gets compared.
        value->LoadPlugin(id, "");
        CProcessorIOMap map;
        map.SetInputsCount(inputs);
        value->SetIOMap(map);
        return value;
    };
    const AUPluginID reference = kMissing;
    const auto value = made(reference, 2);
    const struct
    {
        const char* what;
        std::unique_ptr<CAUPluginPropertyValue> other;
        bool equal;
    } cases[] = {
        {"same", made(reference, 2), true},
        {"another I/O map", made(reference, 1), false},
        {"another type", made({Code("aumf"), reference.subType, reference.manufacturer}, 2), false},
        {"another subtype", made({reference.type, Code("Misx"), reference.manufacturer}, 2), false},
        {"another manufacturer", made({reference.type, reference.subType, Code("MvTx")}, 2), false},
        {"a loaded unit", made(kDelay, 2), false},
    };
    // Each identity row changes one field and keeps the other two, so leaving a field out of the
    // comparison fails its row. Both directions are asked because equality has to be symmetric.
    for (const auto& item : cases)
    {
        EXPECT_EQ(value->IsEqual(*item.other), item.equal) << item.what;
        EXPECT_EQ(item.other->IsEqual(*value), item.equal) << item.what;
    }
    CTestPluginPropertyValue otherFormat;
    CProcessorIOMap map;
    map.SetInputsCount(2);
    // The map matches the reference's two inputs, so the difference in format is all that is left
    // to make the result false.
    otherFormat.SetIOMap(map);
    EXPECT_FALSE(value->IsEqual(otherFormat)) << "an equal I/O map of another format";
}

TEST_F(CAUPluginPropertyValueTest, PluginNameIsTheProductNameElseTheStoredName)
{
    CAUPluginPropertyValue value;
    EXPECT_STREQ(value.GetPluginName(), "");
    // The load reports false yet keeps the chosen name, which stands in while there is no product
    // to ask.
    EXPECT_FALSE(value.LoadPlugin(kMissing, "Chosen Unit"));
    EXPECT_STREQ(value.GetPluginName(), "Chosen Unit");

    ASSERT_TRUE(value.LoadPlugin(kDelay, "Chosen Delay"));
    EXPECT_STREQ(value.GetPluginName(), "Test Delay");
    // A stored name of the same unit does not hide the product's.
    EXPECT_TRUE(value.DeSerialize(SlotStream(kDelay, "Stored Delay", false)));
    EXPECT_STREQ(value.GetPluginName(), "Test Delay");
}

TEST_F(CAUPluginPropertyValueTest, LoaderLoadsTheBundlesFirstUnitAndNothingFromOtherBundles)
{
    CAUPluginPropertyLoader loader;
    CRecordingLoadCommand command;
    // The caller owns the returned value, while the command records the same pointer and does not
    // own it here.
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> made(loader.Load(MV_TEST_AU_BUNDLE, &command));
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(command.m_Values.size(), 1u);
    EXPECT_EQ(command.m_Values[0], made.get());
    // GetInterface is asked for the concrete class, so the pointer may be cast to that class and
    // no other.
    const auto* value = static_cast<const CAUPluginPropertyValue*>(
        made->GetInterface(Runtime::TypeIds::Audio::AUHost::CAUPluginPropertyValue::GUID));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetPluginID(), kDelay);
    EXPECT_NE(Loaded(*value), nullptr);
    EXPECT_STREQ(value->GetPluginName(), "Test Delay");
    EXPECT_EQ(Control().liveInstances, 1) << "the temporary value let go of its reference";
    // Releases the unit so that the live count at the end can be 0. The pointer recorded in
    // command is not used after this.
    made.reset();

    // A bundle refused by the scan: its unit is declared but its executable is a text file.
    const std::string refused = m_Placed / "Refused.component";
    // Builds the bundle by hand: the property list declares a complete unit, and the file it names
    // as executable is plain text that cannot be loaded as a module.
    fs::create_directories(refused + "/Contents/x86_64-linux");
    m_Placed.WriteFile("Refused.component/Contents/x86_64-linux/Refused.so", "not a module\n");
    m_Placed.WriteFile("Refused.component/Contents/Info.plist",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>CFBundleExecutable</key><string>Refused</string>"
                       "<key>AudioComponents</key><array><dict>"
                       "<key>type</key><string>aufx</string><key>subtype</key><string>Rfsd</string>"
                       "<key>manufacturer</key><string>MvTs</string>"
                       "<key>name</key><string>Morvane Tests: Refused</string>"
                       "<key>factory</key><string>MvTestAUDelayFactory</string>"
                       "</dict></array></dict></plist>\n");
    // The bundle was written after the fixture was set up, so the registry has to look again to
    // learn of it.
    MvPlatform::World::AU().Rescan();
    bool isRefused = false;
    for (const auto& bundle : MvPlatform::World::AU().RefusedBundles())
    {
        isRefused = isRefused || bundle.path.find("Refused.component") != std::string::npos;
    }
    // Confirms that the scan saw the bundle and turned it down. Without this the "refused" row
    // below could pass merely because the bundle was not found.
    EXPECT_TRUE(isRefused);

    const struct
    {
        const char* what;
        std::string path;
    } cases[] = {
        {"no unit declared", MV_TEST_AU_EMPTY_BUNDLE},
        {"refused", refused},
        {"nothing there", m_Placed / "Gone.component"},
        {"no path", ""},
    };
    for (const auto& item : cases)
    {
        CRecordingLoadCommand none;
        // A failed load must return null and also leave the command untouched, so each row gets a
        // fresh one.
        EXPECT_EQ(loader.Load(item.path.c_str(), &none), nullptr) << item.what;
        EXPECT_TRUE(none.m_Values.empty()) << item.what;
    }
    // Null for both arguments: the loader has to give up on the path without making use of the
    // command.
    EXPECT_EQ(loader.Load(nullptr, nullptr), nullptr);
    EXPECT_EQ(Control().liveInstances, 0);
}

TEST_F(CAUPluginPropertyValueTest, ObjectsFactoryCreatesBothFacesOfTheValueAndTheLoader)
{
    const char* valueClass = Runtime::TypeIds::Audio::AUHost::CAUPluginPropertyValue::GUID;
    const char* loaderClass = Runtime::TypeIds::Audio::AUHost::CAUPluginPropertyLoader::GUID;
    const char* dynamicValue = Runtime::TypeIds::DataModel::Objects::IDynamicPropertyValue::GUID;
    const char* slotValue = Runtime::TypeIds::Audio::PluginHost::IAudioPluginPropertyValue::GUID;
    const char* loaderFace = Runtime::TypeIds::DataModel::Objects::IDynamicPropertyValueLoader::GUID;
    // Spelled out here, so a changed identifier fails this test even though the factory would
    // agree with itself.
    EXPECT_STREQ(valueClass, "{79935EFF-4C1D-46F0-8D57-A07A821A3345}");
    EXPECT_STREQ(loaderClass, "{6D417F36-D3DA-4B72-A851-31C975FA50C9}");

    // CreateObject returns an untyped pointer to the face asked for. The cast must name that same
    // face, because with several bases the faces of one object can lie at different addresses.
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> asValue(
        static_cast<DataModel::Objects::IDynamicPropertyValue*>(
            Runtime::CreateObject(valueClass, dynamicValue)));
    ASSERT_NE(asValue, nullptr);
    EXPECT_STREQ(asValue->GetClassId(), valueClass);
    EXPECT_NE(asValue->GetInterface(valueClass), nullptr);
    // A second object of the same class, reached through its slot face; each result is owned by
    // its own pointer.
    std::unique_ptr<Audio::PluginHost::IAudioPluginPropertyValue> asSlot(
        static_cast<Audio::PluginHost::IAudioPluginPropertyValue*>(
            Runtime::CreateObject(valueClass, slotValue)));
    ASSERT_NE(asSlot, nullptr);
    EXPECT_STREQ(asSlot->GetPluginName(), "");
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValueLoader> asLoader(
        static_cast<DataModel::Objects::IDynamicPropertyValueLoader*>(
            Runtime::CreateObject(loaderClass, loaderFace)));
    EXPECT_NE(asLoader, nullptr);
    // Known classes asked for a face they do not have must give null, since a pointer returned
    // here would be cast to the wrong type by its caller.
    EXPECT_EQ(Runtime::CreateObject(loaderClass, dynamicValue), nullptr);
    EXPECT_EQ(Runtime::CreateObject(valueClass, loaderFace), nullptr);
}

} // namespace
} // namespace Morvane::Tests
