/*
 * Checks the adapter that presents one Audio Unit as a plugin, against test units whose module
 * offers control switches and a log of the calls made on them. The fixture opens a delay unit
 * before each test; a test typically changes its gains or bypass, saves or reads a state record,
 * and then asks the unit itself for the values. Refused and damaged states are also checked
 * through the call log, which is cleared just before the read so that setup calls are not counted.
 * The state record holds a version, the bypass flag, the unit's identity and its class information
 * as bytes.
 */
#include "Audio/PluginHost/AUHost/AUScannedUnitsFixture.h"
#include "Fakes/AudioUnit/MvTestAUViews.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUEditorAdapter.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUStateData.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Support/AllocationCounter.h"
#include "Support/AudioPluginConformance.h"
#include "Support/BinaryPropertyLists.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestAudioStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

using Audio::AUHost::AUPluginID;
using Audio::AUHost::CAUPluginAdapter;
using Audio::AUHost::CAUStateData;
using Audio::AUHost::CreateAUPluginFromDescription;
using Serialization::CMemDataObject;

class CIncrementalState : public CMemDataObject
{
public:
    // Tells a reader that keys may be absent without that being an error. Data and access stay
    // those of the memory object, so a record copied into this type differs from its source in how
    // gaps are judged.
    bool IsIncremental() const override { return true; }
};

// A missing key and a stored empty chunk both give an empty vector, so tests that must tell them
// apart ask Exists instead.
std::vector<std::uint8_t> BytesOf(const CMemDataObject& state, const char* key)
{
    void* data = nullptr;
    std::int32_t size = 0;
    if (!state.ReadBytes(key, data, size))
    {
        return {};
    }
    // ReadBytes hands over an array that the caller must free. It is owned before the vector is
    // built, so it is released even if that allocation throws.
    std::unique_ptr<std::uint8_t[]> owned(static_cast<std::uint8_t*>(data));
    return std::vector<std::uint8_t>(owned.get(), owned.get() + size);
}

class AUPluginAdapterTest : public AUScannedUnitsFixture
{
protected:
    AudioUnitParameterValue Value(AudioUnitParameterID id) const
    {
        // Starts at -1, which no test here sets, so a read that writes nothing does not match an
        // expected gain.
        AudioUnitParameterValue value = -1;
        EXPECT_EQ(noErr, AudioUnitGetParameter(m_Adapter->GetUnit(), id, kAudioUnitScope_Global, 0, &value));
        return value;
    }
    void SetValue(AudioUnitParameterID id, AudioUnitParameterValue value)
    {
        // A fatal assertion returns from this helper alone: the calling test is marked as failed
        // but runs on.
        ASSERT_EQ(noErr, AudioUnitSetParameter(m_Adapter->GetUnit(), id, kAudioUnitScope_Global, 0, value, 0));
    }
    // The class information is set on the unit this many times from now on.
    std::size_t ClassInfoSets()
    {
        std::size_t sets = 0;
        // The log holds what was recorded since the last ClearLog, so a caller clears it right
        // before the step it wants to count. Other properties are passed over by their id.
        for (const MvTestAU::CallRecord& call : Control().Calls(MvTestAU::Call::SetProperty))
        {
            sets += call.id == kAudioUnitProperty_ClassInfo ? 1 : 0;
        }
        return sets;
    }
    // Serializes the live unit, so gains and bypass have to be set before the call; later changes
    // do not reach the returned copy.
    CMemDataObject State() const
    {
        CMemDataObject state;
        EXPECT_TRUE(m_Adapter->Serialize(state));
        return state;
    }

    void SetUp() override
    {
        AUScannedUnitsFixture::SetUp();
        // A null adapter fails the assertion below, and GoogleTest then leaves out the test body,
        // so the tests use m_Adapter without checking it.
        m_Adapter = Create(kDelayID);
        ASSERT_NE(nullptr, m_Adapter);
    }
    void TearDown() override
    {
        // The unit is let go before the base fixture is torn down, the reverse of SetUp. Reset
        // does nothing when a test has already dropped the adapter.
        m_Adapter.reset();
        AUScannedUnitsFixture::TearDown();
    }

    std::unique_ptr<CAUPluginAdapter> m_Adapter;
};

// ---- product information and presets

TEST_F(AUPluginAdapterTest, TheComponentTypeGivesTheCategory)
{
    // All types below are registered with this one delay factory, so a differing category can come
    // from the component type alone.
    const AudioComponentFactoryFunction delay = reinterpret_cast<AudioComponentFactoryFunction>(
        System::GetBundleFunction(LoadTestAUBundle(), MvTestAU::kDelayFactoryName));
    const struct
    {
        OSType type;
        std::int32_t category;
    } cases[] = {{MvFourCC("aufx"), 0}, {MvFourCC("aumf"), 0},  {MvFourCC("augn"), 12}, {MvFourCC("aumi"), 2},
                 {MvFourCC("aumu"), 1}, {MvFourCC("aupn"), 13}, {MvFourCC("auou"), 14}, {MvFourCC("aufc"), 14}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.type);
        const OSType type = item.type;
        // Each round registers its own type under the same subtype and manufacturer, and the
        // description that follows names exactly that entry: 'aumu' must give category 1, for
        // example, and 'aufc' 14.
        World::AU().Register({type, MvFourCC("Cat1"), MvFourCC("MvTs"), 0, 0}, "Morvane Tests: Category", delay);
        std::unique_ptr<CAUPluginAdapter> adapter = CreateAUPluginFromDescription({type, MvFourCC("Cat1"),
                                                                                   MvFourCC("MvTs")});
        ASSERT_NE(nullptr, adapter);
        EXPECT_EQ(item.category, adapter->GetProductInfo().GetCategory());
    }
    // This unit comes from a scanned bundle instead of a registration made here, and must reach
    // the same category as the 'auou' and 'aufc' rows.
    std::unique_ptr<CAUPluginAdapter> output = Create(kOutputID);
    ASSERT_NE(nullptr, output) << "the scanned output-only bundle";
    EXPECT_EQ(14, output->GetProductInfo().GetCategory());
    EXPECT_EQ(0, output->GetPresets().GetCount()) << "a unit without factory presets";
    EXPECT_EQ(nullptr, output->GetEditor());
}

TEST_F(AUPluginAdapterTest, TheUnitsFactoryPresetsAreListedByNumber)
{
    auto& presets = m_Adapter->GetPresets();
    const char* names[] = {"Clean", "Warm", "Bright"};
    // Asserted before the loop, because names has three entries and is indexed up to the adapter's
    // own count.
    ASSERT_EQ(3, presets.GetCount());
    for (int index = 0; index < presets.GetCount(); ++index)
    {
        EXPECT_STREQ(names[index], presets.GetItem(index).GetName());
    }
    std::unique_ptr<CAUPluginAdapter> gain = Create(kGainID);
    ASSERT_NE(nullptr, gain);
    EXPECT_EQ(0, gain->GetPresets().GetCount()) << "a unit without the property";
}

TEST_F(AUPluginAdapterTest, TheAdapterLeavesTheUnitToItsProcessor)
{
    EXPECT_EQ(&m_Adapter->GetAudioProcessor(), &m_Adapter->GetProcessor()) << "nothing between host and processor";
    EXPECT_EQ(1, Control().liveInstances);
    // Dropping the adapter must dispose of the unit too. The live count falling to 0 shows that it
    // happened, and a single Destroy in the log shows that it was not done twice.
    m_Adapter.reset();
    EXPECT_EQ(0, Control().liveInstances);
    EXPECT_EQ(1u, Control().Calls(MvTestAU::Call::Destroy).size()) << "disposed of once";
}

TEST_F(AUPluginAdapterTest, AnEditorExistsExactlyWhenTheUnitOffersAView)
{
    // The exported function is looked up and called, and the pointer it returns is dereferenced,
    // so views refers to the settings inside the loaded module and not to a copy.
    auto& views = *reinterpret_cast<MvTestAU::FakeViewControlProc>(
        System::GetBundleFunction(LoadTestAUBundle(), MvTestAU::kFakeViewControlName))();
    const struct
    {
        bool cocoa;
        bool carbon;
        bool editor;
    } cases[] = {{true, true, true}, {true, false, true}, {false, true, true}, {false, false, false}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(::testing::Message() << "cocoa " << item.cocoa << ", carbon " << item.carbon);
        // The settings outlive a single unit, so each case starts from a reset and makes its
        // choice before the unit is created.
        views.Reset();
        views.cocoa = item.cocoa;
        views.carbon = item.carbon;
        std::unique_ptr<CAUPluginAdapter> adapter = Create(kGainID);
        ASSERT_NE(nullptr, adapter);
        EXPECT_EQ(item.editor, adapter->GetEditor() != nullptr);
        EXPECT_EQ(item.editor, Audio::AUHost::CAUEditorAdapter::HasEditor(adapter->GetUnit()));
    }
    // Without this the last row's missing views would carry over to later tests in the same
    // process.
    views.Reset();
}

TEST_F(AUPluginAdapterTest, ThePresetFileFacesSaveAndLoadTheUnitsClassInformation)
{
    System::IFileSaver* writer = m_Adapter->GetPresetFileWriter();
    System::IFileLoader* reader = m_Adapter->GetPresetFileReader();
    ASSERT_NE(nullptr, writer);
    ASSERT_NE(nullptr, reader);
    EXPECT_STREQ("*.aupreset", reader->GetFileTypes());
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/saved.aupreset";
    SetValue(MvTestAU::kGainRId, 1.25f);
    ASSERT_TRUE(writer->Save(path.c_str()));
    // Moves the gain away from the saved 1.25, so that finding 1.25 again proves the load.
    SetValue(MvTestAU::kGainRId, 0.0f);
    EXPECT_TRUE(reader->Load(path.c_str()));
    EXPECT_EQ(1.25f, Value(MvTestAU::kGainRId));
}

// ---- state

TEST_F(AUPluginAdapterTest, TheStateRecordHoldsIdentityBypassAndABinaryClassInformationList)
{
    // Bypass is switched on so that the record has to hold true, which the initial false of the
    // variable below could not imitate.
    m_Adapter->GetAudioProcessor().SetBypass(true);
    const CMemDataObject state = State();
    std::int32_t version = 0;
    bool bypassed = false;
    std::int32_t type = 0;
    std::int32_t subType = 0;
    std::int32_t manufacturer = 0;
    EXPECT_TRUE(state.ReadInt("version", version));
    EXPECT_EQ(1, version);
    EXPECT_TRUE(state.ReadBool("bypassed", bypassed));
    EXPECT_TRUE(bypassed);
    EXPECT_TRUE(state.ReadInt("auId.type", type));
    EXPECT_TRUE(state.ReadInt("auId.subType", subType));
    EXPECT_TRUE(state.ReadInt("auId.manufacturer", manufacturer));
    // The codes are four characters packed with the first in the top byte: 'aufx' is 61 75 66 78,
    // 'Tdly' is 54 64 6C 79 and 'MvTs' is 4D 76 54 73.
    EXPECT_EQ(0x61756678, type);
    EXPECT_EQ(0x54646C79, subType);
    EXPECT_EQ(0x4D765473, manufacturer);

    const std::vector<std::uint8_t> chunk = BytesOf(state, "chunk");
    // Must come first, or the comparison below could read past the end of a short chunk.
    ASSERT_GE(chunk.size(), sizeof(kBinaryPropertyListMagic));
    EXPECT_EQ(0, std::memcmp(chunk.data(), kBinaryPropertyListMagic, sizeof(kBinaryPropertyListMagic)));
    // What a Create call returns belongs to the caller. The data is released straight after
    // parsing, ahead of the assertion that may leave the test, so a failed parse does not leak it.
    CFDataRef data = CFDataCreate(nullptr, chunk.data(), CFIndex(chunk.size()));
    CFPropertyListFormat format = 0;
    CFPropertyListRef list = CFPropertyListCreateWithData(nullptr, data, kCFPropertyListImmutable, &format, nullptr);
    CFRelease(data);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(kCFPropertyListBinaryFormat_v1_0, format);
    EXPECT_EQ(CFDictionaryGetTypeID(), CFGetTypeID(list));
    CFRelease(list);
}

TEST_F(AUPluginAdapterTest, ReadingItsOwnStateBackRestoresClassInformationAndBypass)
{
    SetValue(MvTestAU::kGainRId, 1.5f);
    m_Adapter->GetAudioProcessor().SetBypass(true);
    const CMemDataObject state = State();
    // Both settings are moved off their saved values, so a read that applied just one of them
    // would be caught.
    SetValue(MvTestAU::kGainRId, 0.0f);
    m_Adapter->GetAudioProcessor().SetBypass(false);

    EXPECT_TRUE(m_Adapter->DeSerialize(state));
    EXPECT_EQ(1.5f, Value(MvTestAU::kGainRId));
    EXPECT_TRUE(m_Adapter->GetAudioProcessor().GetBypass());
}

// The bypass is taken before identities are compared, so a refused record still changes that one
// setting. The result false, the untouched gain and the absence of a class information call show
// that reading went no further.
TEST_F(AUPluginAdapterTest, AnotherUnitsStateIsRefusedAfterItsBypassIsApplied)
{
    std::unique_ptr<CAUPluginAdapter> gain = Create(kGainID);
    ASSERT_NE(nullptr, gain);
    gain->GetAudioProcessor().SetBypass(true);
    CMemDataObject state;
    ASSERT_TRUE(gain->Serialize(state));
    // A marker that would change if the other unit's class information were applied.
    SetValue(MvTestAU::kGainLId, 0.125f);
    Control().ClearLog();

    EXPECT_FALSE(m_Adapter->DeSerialize(state));
    EXPECT_TRUE(m_Adapter->GetAudioProcessor().GetBypass()) << "read before the identity";
    EXPECT_EQ(0u, ClassInfoSets());
    EXPECT_EQ(0.125f, Value(MvTestAU::kGainLId));
}

TEST_F(AUPluginAdapterTest, AStateWithoutIdentityIsAppliedAndCompleteOnlyWhenIncremental)
{
    SetValue(MvTestAU::kGainLId, 1.75f);
    CMemDataObject saved = State();
    // Takes the identity out as a whole; version, bypass and chunk remain in the record.
    saved.Remove("auId.type");
    saved.Remove("auId.subType");
    saved.Remove("auId.manufacturer");
    CIncrementalState incremental;
    saved.WriteTo(incremental);

    const struct
    {
        const CMemDataObject* stream;
        bool result;
    } cases[] = {{&saved, false}, {&incremental, true}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.result);
        // Starting each round at 0 keeps the second from passing on what the first left behind. In
        // both rounds the gain goes from 0 to 1.75; what differs is the result, false for the
        // complete stream because keys are absent.
        SetValue(MvTestAU::kGainLId, 0.0f);
        EXPECT_EQ(item.result, m_Adapter->DeSerialize(*item.stream));
        EXPECT_EQ(1.75f, Value(MvTestAU::kGainLId)) << "applied without an identity check";
    }
}

TEST_F(AUPluginAdapterTest, AnEmptyOrDamagedChunkSetsNothing)
{
    const CMemDataObject saved = State();
    const std::vector<std::uint8_t> good = BytesOf(saved, "chunk");
    // Half the chunk keeps a valid start but loses its end, while flipping the bits of byte 0
    // below spoils the start and keeps the length.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    std::vector<std::uint8_t> badMagic = good;
    badMagic[0] ^= 0xFF;
    const std::string text = "not a property list";
    const std::vector<UInt8> nested = SharedChainsPropertyList(200, 60);
    const struct
    {
        const char* what;
        const void* bytes;
        std::size_t size;
        bool result;
    } cases[] = {{"empty", "", 0, true},
                 {"text", text.data(), text.size(), true},
                 {"truncated", truncated.data(), truncated.size(), true},
                 {"wrong magic", badMagic.data(), badMagic.size(), true},
                 {"nesting 12,001 levels through shared parts", nested.data(), nested.size(), true}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.what);
        // Starts from the whole saved record and replaces the chunk alone, so the identity matches
        // and the read gets as far as the chunk. The result tells whether the keys were present,
        // not whether the chunk was usable.
        CMemDataObject state = saved;
        state.WriteBytes("chunk", item.bytes, std::int32_t(item.size));
        SetValue(MvTestAU::kGainLId, 0.375f);
        Control().ClearLog();
        EXPECT_EQ(item.result, m_Adapter->DeSerialize(state)) << "every key was there";
        EXPECT_EQ(0u, ClassInfoSets());
        EXPECT_EQ(0.375f, Value(MvTestAU::kGainLId));
    }
}

TEST_F(AUPluginAdapterTest, AUnitRefusingItsClassInformationKeepsItsValues)
{
    SetValue(MvTestAU::kGainLId, 1.0f);
    const CMemDataObject state = State();
    SetValue(MvTestAU::kGainLId, 0.5f);
    // The record was saved at 1.0 and the unit moved to 0.5 before the refusal is switched on, so
    // a gain of 0.5 afterwards means the record did not get in.
    Control().delay.refuseClassInfo = true;
    EXPECT_TRUE(m_Adapter->DeSerialize(state)) << "the unit's refusal is its own business";
    EXPECT_EQ(0.5f, Value(MvTestAU::kGainLId));
}

TEST_F(AUPluginAdapterTest, WithoutClassInformationTheRecordHasNoChunkAndStillCountsAsWritten)
{
    // The unit now gives no class information. The same record is therefore written with true and
    // read back with false, because reading a complete stream asks for the chunk and writing does
    // not.
    Control().delay.failClassInfo = true;
    CMemDataObject state;
    EXPECT_TRUE(m_Adapter->Serialize(state));
    EXPECT_FALSE(state.Exists("chunk"));
    for (const char* key : {"version", "bypassed", "auId.type", "auId.subType", "auId.manufacturer"})
    {
        EXPECT_TRUE(state.Exists(key)) << key;
    }
    EXPECT_FALSE(m_Adapter->DeSerialize(state)) << "a complete stream lacking the chunk";
}

TEST_F(AUPluginAdapterTest, TheStateDataKeepsTheRecordWhileNoUnitIsLoaded)
{
    const CMemDataObject saved = State();
    CAUStateData data;
    EXPECT_TRUE(data.DeSerialize(saved));
    CMemDataObject written;
    // Equal chunk bytes, and the unit accepting the result, show that holding the record without a
    // unit loses nothing.
    EXPECT_TRUE(data.Serialize(written));
    EXPECT_EQ(BytesOf(saved, "chunk"), BytesOf(written, "chunk"));
    EXPECT_TRUE(m_Adapter->DeSerialize(written)) << "the held record is the unit's own state";

    CMemDataObject withoutChunk = saved;
    withoutChunk.Remove("chunk");
    withoutChunk.WriteInt("other", 3);
    CIncrementalState incremental;
    withoutChunk.WriteTo(incremental);
    // The incremental stream has to be read first, while the saved chunk is still held; once the
    // complete stream has removed it, there would be nothing left to keep.
    EXPECT_TRUE(data.DeSerialize(incremental));
    EXPECT_TRUE(data.GetData().Exists("chunk")) << "kept from an incremental stream";
    EXPECT_FALSE(data.DeSerialize(withoutChunk));
    EXPECT_FALSE(data.GetData().Exists("chunk")) << "removed by a complete stream";
    EXPECT_FALSE(data.GetData().Exists("other")) << "only the record's keys are held";
    EXPECT_TRUE(data.GetData().Exists("auId.subType"));

    CAUStateData empty;
    CMemDataObject nothing;
    // A holder that has read nothing reports success and writes no version.
    EXPECT_TRUE(empty.Serialize(nothing));
    EXPECT_FALSE(nothing.Exists("version"));
}

// ---- the framework's hosting rules

// The adapter hands the host its processor itself: a block through its face renders the unit and
// allocates nothing, also with presets, editor and preset file in place.
TEST_F(AUPluginAdapterTest, ProcessingThroughTheAdapterRendersTheUnitWithoutAllocating)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation hooks need the sanitizer build";
    }
    Audio::Plugin::IAudioProcessor& processor = m_Adapter->GetAudioProcessor();
    processor.Init(48000.0, Audio::DSP::CProcessSetup{.maxBlockSize = 128});
    processor.Start();
    CStereoTestBlock block(128, 1.0f);
    // One block runs before counting starts, so anything a first call sets up once is not held
    // against the steady state.
    processor.Process(block.context);
    CAllocationCounter counter;
    counter.Start();
    processor.Process(block.context);
    // Counting ends before the samples are compared, which keeps the later assertions out of the
    // measured span.
    EXPECT_EQ(0, counter.Stop());
    processor.Stop();
    // The delay unit's latency of 64 samples, then its gains of 0.5 and 0.25 on the constant input.
    EXPECT_EQ(0.5f, block.out[0][127]);
    // Sample 127 lies past the 64 samples of latency, so it carries input: 1.0 times 0.25 gives
    // 0.25 here, as 1.0 times 0.5 gives 0.5 on the other channel.
    EXPECT_EQ(0.25f, block.out[1][127]);
}

TEST_F(AUPluginAdapterTest, TheAdapterPassesThePluginConformanceRun)
{
    CheckAudioPluginConformance(*m_Adapter, 48000.0, 256);
}

} // namespace
} // namespace Morvane::Tests
