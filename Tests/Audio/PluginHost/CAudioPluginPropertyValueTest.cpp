/*
 * Checks the property value that holds an audio plug-in and works out the set-up its processor is
 * initialised with. Init and SetIOMap store what they are given, connected metadata may replace
 * the host's set-up, the map and the plug-in's own configurations decide the channel counts, and
 * the processor is called when the outcome calls for it. CFakeAudioPlugin records those calls in
 * static journals found by serial number, and most tests judge the value by them. Copies share one
 * plug-in, so lifetime is followed through the static count s_Alive.
 */
#include "Morvane/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Audio/PluginHost/TestPluginPropertyValue.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/MIDI/CMIDIRoutingTable.h"
#include "Support/FakeAudioInitConfigMetadata.h"
#include "Support/FakeAudioPlugin.h"
#include "Support/FakeMetadata.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace Morvane::Tests
{
namespace
{

using Audio::DSP::AudioInitInfo;
using Audio::DSP::CProcessInfo;
using Audio::DSP::CProcessorIOMap;
using Audio::PluginHost::CAudioPluginPropertyValue;
using Audio::PluginHost::IAudioPluginPropertyValue;

// GetInterface takes identifiers as GUID strings; this fetches the one that belongs to a type from
// its runtime information.
template <class T>
const char* IdOf()
{
    return Runtime::TTypeInfo<T>::GetInstance().GetGUID();
}

// The block size is the same 512 everywhere, so two set-ups differ only in the arguments. The
// tests compare whole set-ups built by separate calls with equal arguments. A channel count of -1
// means that the host does not know it.
AudioInitInfo HostSetUp(double rate, std::int32_t inputs = 2, std::int32_t outputs = 2)
{
    AudioInitInfo info;
    info.sampleRate = rate;
    info.maxBlockSize = 512;
    info.inputChannels = inputs;
    info.outputChannels = outputs;
    return info;
}

CFakePluginSettings Stereo()
{
    CFakePluginSettings settings;
    settings.inputs = 2;
    settings.outputs = 2;
    return settings;
}

class AudioPluginPropertyValueTest : public ::testing::Test
{
protected:
    // The journals are static and outlive the plug-ins, so calls recorded by an earlier test would
    // otherwise be counted here.
    void SetUp() override { CFakeAudioPlugin::ResetJournals(); }

    // Asks the plug-in for its serial number, so the plug-in must still be alive when the journal
    // is read.
    static const CFakePluginJournal& JournalOf(const CFakeAudioPlugin* plugin)
    {
        return CFakeAudioPlugin::Journal(plugin->GetSerial());
    }
};

TEST_F(AudioPluginPropertyValueTest, AnswersItsFacesThePluginAndTheMapByIdentifier)
{
    CTestPluginPropertyValue value;
    // GetInterface exists for const and non-const values, and each case is put to both.
    const auto& constValue = value;
    EXPECT_EQ(value.GetInterface(IdOf<Audio::Plugin::IAudioPlugin>()), nullptr);
    EXPECT_EQ(value.GetPluginItem(), nullptr);

    CFakeAudioPlugin* plugin = value.Load(Stereo());
    struct Case
    {
        const char* id;
        const void* expected;
    };
    // The casts matter: with several base classes each face may lie at its own address, and
    // turning the value straight into a void pointer would lose that offset. IDynamicPropertyValue
    // is deliberately expected to give null even though the value is one, as do an unknown and a
    // null identifier.
    const Case cases[] = {
        {IdOf<CAudioPluginPropertyValue>(), static_cast<CAudioPluginPropertyValue*>(&value)},
        {IdOf<IAudioPluginPropertyValue>(), static_cast<IAudioPluginPropertyValue*>(&value)},
        {IdOf<Audio::DSP::IAudioInit>(), static_cast<Audio::DSP::IAudioInit*>(&value)},
        {IdOf<Audio::Plugin::IPreferencesConnect>(),
         static_cast<Audio::Plugin::IPreferencesConnect*>(&value)},
        {IdOf<Audio::Plugin::IMetadataConnect>(), static_cast<Audio::Plugin::IMetadataConnect*>(&value)},
        {IdOf<Audio::Plugin::IAudioPlugin>(), static_cast<Audio::Plugin::IAudioPlugin*>(plugin)},
        {IdOf<CProcessorIOMap>(), &value.GetIOMap()},
        {IdOf<DataModel::Objects::IDynamicPropertyValue>(), nullptr},
        {"{00000000-0000-0000-0000-000000000000}", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id != nullptr ? c.id : "null");
        EXPECT_EQ(value.GetInterface(c.id), c.expected);
        EXPECT_EQ(constValue.GetInterface(c.id), c.expected);
    }
    ASSERT_NE(value.GetPluginItem(), nullptr);
    // The item wraps the plug-in and is shared by copies; its content is the very object that Load
    // returned.
    EXPECT_EQ(value.GetPluginItem()->Get(), plugin);
}

TEST_F(AudioPluginPropertyValueTest, TheTwoConnectionFacesReachTheirOwnOperations)
{
    CTestPluginPropertyValue value;
    value.Load(Stereo());
    CAudioInitConfigMetadata metadata(HostSetUp(96000.0));
    // The cast chooses which of the two Connect operations is called, since both faces take this
    // metadata. Had it gone to the metadata face, the rate below would be the adjusted 96000.
    static_cast<Audio::Plugin::IPreferencesConnect&>(value).Connect(metadata);
    EXPECT_EQ(value.PreferencesConnections(), 1);
    // Connecting preferences is not connecting metadata: no adjustment was taken.
    value.Init(HostSetUp(44100.0));
    EXPECT_EQ(value.GetEffectiveInit().sampleRate, 44100.0);
    EXPECT_TRUE(metadata.Asked().empty());
}

TEST_F(AudioPluginPropertyValueTest, InitCallsTheProcessorOnlyWhenTheSetUpChanges)
{
    CTestPluginPropertyValue value;
    const CFakeAudioPlugin* plugin = value.Load(Stereo());
    value.Init(HostSetUp(44100.0));
    // An equal set-up must not reach the processor again, so the journal still has one entry.
    value.Init(HostSetUp(44100.0));
    ASSERT_EQ(JournalOf(plugin).inits.size(), 1u);
    value.Init(HostSetUp(48000.0));
    ASSERT_EQ(JournalOf(plugin).inits.size(), 2u);
    EXPECT_EQ(JournalOf(plugin).inits[1].first, 48000.0);
    // Applying defaults belongs to the first initialisation after a load. A change of rate is a
    // later one and does not ask for them.
    EXPECT_FALSE(JournalOf(plugin).inits[1].second.applyDefaults);
    EXPECT_EQ(JournalOf(plugin).inits[1].second.maxBlockSize, 512);
    EXPECT_EQ(JournalOf(plugin).inits[1].second.variationSlots, 2);
}

TEST_F(AudioPluginPropertyValueTest, WithoutAPluginInitOnlyStoresAndALaterLoadInitialisesFully)
{
    CTestPluginPropertyValue value;
    // There is no plug-in to call yet, so the set-up is just kept, both as given and, without
    // metadata, as effective.
    value.Init(HostSetUp(44100.0, 1, 1));
    EXPECT_EQ(value.GetGivenInit(), HostSetUp(44100.0, 1, 1));
    EXPECT_EQ(value.GetEffectiveInit(), HostSetUp(44100.0, 1, 1));

    // Load makes up for the initialisation that could not happen before, with the stored rate. The
    // plug-in offers two inputs, but the host's count of 1 is smaller and stands.
    const CFakeAudioPlugin* plugin = value.Load(Stereo());
    ASSERT_EQ(JournalOf(plugin).inits.size(), 1u);
    EXPECT_EQ(JournalOf(plugin).inits[0].first, 44100.0);
    EXPECT_TRUE(JournalOf(plugin).inits[0].second.applyDefaults);
    EXPECT_EQ(JournalOf(plugin).inits[0].second.inputsCount, 1);

    // Until a set-up with a rate is given, a loaded plug-in stays uninitialised.
    CTestPluginPropertyValue fresh;
    EXPECT_TRUE(JournalOf(fresh.Load(Stereo())).inits.empty());
}

struct ApplyCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // A function, so the process information is built when the test runs and not when the cases
    // are registered.
    std::function<CProcessInfo()> processInfo;
    // A negative count leaves the map unconfigured on that side. Zero is a real count and differs
    // from it.
    std::int32_t mapInputs;
    std::int32_t mapOutputs;
    std::int32_t hostInputs;
    std::int32_t hostOutputs;
    // From here on the expected result: the counts the processor is given and the index of the
    // chosen alternative, or -1 when none is chosen.
    std::int32_t inputs;
    std::int32_t outputs;
    std::int32_t index;
};

class ApplyAudioInitTest : public AudioPluginPropertyValueTest,
                           public ::testing::WithParamInterface<ApplyCase>
{
};

TEST_P(ApplyAudioInitTest, BuildsTheSetUpFromTheHostTheMapAndTheConfigurations)
{
    const ApplyCase& c = GetParam();
    const CProcessInfo info = c.processInfo();
    CTestPluginPropertyValue value;
    CFakePluginSettings settings;
    // The fake's own counts are taken from the process information, so the two cannot contradict
    // each other.
    settings.inputs = info.GetInputs().GetCount();
    settings.outputs = info.GetOutputs().GetCount();
    const CFakeAudioPlugin* plugin = value.Load(settings, &info);
    CProcessorIOMap map;
    if (c.mapInputs >= 0)
    {
        map.SetInputsCount(c.mapInputs);
    }
    if (c.mapOutputs >= 0)
    {
        map.SetOutputsCount(c.mapOutputs);
    }
    // No rate has been given yet, so the map is merely stored; the Init below is the first to
    // reach the processor with a full set-up.
    value.SetIOMap(map);
    value.Init(HostSetUp(44100.0, c.hostInputs, c.hostOutputs));

    ASSERT_FALSE(JournalOf(plugin).inits.empty());
    const Audio::DSP::CProcessSetup& setup = JournalOf(plugin).inits.back().second;
    EXPECT_EQ(setup.inputsCount, c.inputs);
    EXPECT_EQ(setup.outputsCount, c.outputs);
    EXPECT_EQ(setup.ioConfigurationIndex, c.index);
    EXPECT_EQ(setup.variationSlots, 2);
}

// A count configured in the map replaces the host's, and the plug-in's count caps it: 2 mapped
// inputs on a plug-in with 1 give 1, while the unmapped outputs keep the host's 2. The resulting
// pair is then looked up among the alternatives, where mono is index 0 and stereo index 1. In the
// last case the map turns the host's 2 and 2 into 1 and 1 before that search, so the mono
// alternative is found.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyAudioInitTest,
    ::testing::Values(
        ApplyCase{"MapInputsLimitedToThePlugin", [] { return CProcessInfo(1, 2); }, 2, -1, 2, 2, 1, 2, -1},
        ApplyCase{"UnconfiguredMapKeepsTheHost", [] { return CProcessInfo(2, 2); }, -1, -1, 2, 1, 2, 1, -1},
        ApplyCase{"UnknownHostCountsStayUnknown", [] { return CProcessInfo(2, 2); }, -1, -1, -1, -1, -1, -1,
                  -1},
        ApplyCase{"MapCountOfZeroReplacesTheHost", [] { return CProcessInfo(2, 2); }, -1, 0, 2, 2, 2, 0, -1},
        ApplyCase{"MonoAlternative", [] { return Audio::DSP::BuildMultiChannelProcessInfo(2); }, -1, -1, 1, 1,
                  1, 1, 0},
        ApplyCase{"StereoAlternative", [] { return Audio::DSP::BuildMultiChannelProcessInfo(2); }, -1, -1, 2,
                  2, 2, 2, 1},
        ApplyCase{"NoAlternativeFits",
                  []
                  {
                      // The one alternative is mono while the host asks for stereo. The main
                      // configuration serves 2 and 2, but it is not in the list, so the index
                      // stays -1.
                      const Audio::DSP::CIOConfiguration mono(1, 1);
                      return CProcessInfo(Audio::DSP::CIOConfiguration(2, 2), 1, &mono, -1);
                  },
                  -1, -1, 2, 2, 2, 2, -1},
        ApplyCase{"MapChoosesTheAlternative", [] { return Audio::DSP::BuildMultiChannelProcessInfo(2); }, 1,
                  1, 2, 2, 1, 1, 0}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST_F(AudioPluginPropertyValueTest, SetIOMapReinitialisesOnlyForADifferentMap)
{
    CTestPluginPropertyValue value;
    const CFakeAudioPlugin* plugin = value.Load(Stereo());
    value.Init(HostSetUp(44100.0));
    // A default map equals the one the value starts with, so nothing is initialised.
    value.SetIOMap(CProcessorIOMap());
    EXPECT_EQ(JournalOf(plugin).inits.size(), 1u);

    CProcessorIOMap mono;
    mono.SetInputsCount(1);
    mono.SetOutputsCount(1);
    // The host's set-up is unchanged here; the different map alone brings the second
    // initialisation, and again without defaults.
    value.SetIOMap(mono);
    ASSERT_EQ(JournalOf(plugin).inits.size(), 2u);
    EXPECT_FALSE(JournalOf(plugin).inits[1].second.applyDefaults);
    EXPECT_EQ(JournalOf(plugin).inits[1].second.inputsCount, 1);
    EXPECT_TRUE(value.GetIOMap().IsEqual(mono));
}

TEST_F(AudioPluginPropertyValueTest, AnAudioInitConfigOfTheMetadataChoosesTheEffectiveSetUp)
{
    CTestPluginPropertyValue value;
    const CFakeAudioPlugin* plugin = value.Load(Stereo());
    // Differs from the host's set-up in rate and in both counts, so it is clear which of the two
    // reached the processor.
    const AudioInitInfo adjusted = HostSetUp(96000.0, 1, 1);
    CAudioInitConfigMetadata metadata(adjusted);
    static_cast<Audio::Plugin::IMetadataConnect&>(value).Connect(metadata);

    value.Init(HostSetUp(44100.0));
    EXPECT_EQ(value.GetGivenInit(), HostSetUp(44100.0));
    EXPECT_EQ(value.GetEffectiveInit(), adjusted);
    ASSERT_FALSE(metadata.Asked().empty());
    // The metadata is asked with the host's set-up, not with a result it gave earlier. The given
    // set-up is kept beside the effective one for that reason.
    EXPECT_EQ(metadata.Asked().back(), HostSetUp(44100.0));
    ASSERT_EQ(JournalOf(plugin).inits.size(), 1u);
    EXPECT_EQ(JournalOf(plugin).inits[0].first, 96000.0);
    EXPECT_EQ(JournalOf(plugin).inits[0].second.inputsCount, 1);

    // A copy shares the adjustment.
    CTestPluginPropertyValue copy(value);
    copy.Init(HostSetUp(48000.0));
    EXPECT_EQ(copy.GetEffectiveInit(), adjusted);

    // Ends the connection of this value, after which the host's 48000 passes through unchanged.
    static_cast<Audio::Plugin::IMetadataConnect&>(value).Disconnect();
    value.Init(HostSetUp(48000.0));
    EXPECT_EQ(value.GetEffectiveInit(), HostSetUp(48000.0));
    // The last entry is read because the copy holds the same plug-in and shares its journal.
    EXPECT_EQ(JournalOf(plugin).inits.back().first, 48000.0);
}

TEST_F(AudioPluginPropertyValueTest, MetadataWithoutAnAudioInitConfigLeavesTheHostSetUp)
{
    CTestPluginPropertyValue value;
    value.Load(Stereo());
    CFakeMetadata metadata;
    // This metadata offers no audio init configuration. That counts as no adjustment, not as an
    // error.
    static_cast<Audio::Plugin::IMetadataConnect&>(value).Connect(metadata);
    value.Init(HostSetUp(44100.0));
    EXPECT_EQ(value.GetEffectiveInit(), HostSetUp(44100.0));
}

TEST_F(AudioPluginPropertyValueTest, CopiesShareThePluginAndTheLastHolderDeletesIt)
{
    // SetUp does not reset this count, so it starts from zero here to cover this test's plug-ins
    // alone.
    CFakeAudioPlugin::s_Alive = 0;
    auto original = std::make_unique<CTestPluginPropertyValue>();
    CFakeAudioPlugin* plugin = original->Load(Stereo());
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(original->Clone());
    // Clone returns the base interface; the cast shows that the clone kept its full type.
    auto* copyValue = dynamic_cast<CTestPluginPropertyValue*>(copy.get());
    ASSERT_NE(copyValue, nullptr);
    EXPECT_EQ(copyValue->FakePlugin(), plugin);
    EXPECT_EQ(copyValue->GetPluginItem(), original->GetPluginItem());

    original.reset();
    EXPECT_EQ(CFakeAudioPlugin::s_Alive, 1);
    EXPECT_EQ(copyValue->FakePlugin(), plugin);

    // The last holder goes on another thread, as a processing side's copy may.
    std::thread other([held = std::move(copy)]() mutable { held.reset(); });
    // The join makes sure the deletion has happened before the count is read. The value behind
    // copyValue is gone from here on, so the pointer must not be used.
    other.join();
    EXPECT_EQ(CFakeAudioPlugin::s_Alive, 0);
}

TEST_F(AudioPluginPropertyValueTest, UnloadingOneCopyKeepsThePluginOfTheOthers)
{
    CFakeAudioPlugin::s_Alive = 0;
    CTestPluginPropertyValue value;
    value.Load(Stereo());
    CTestPluginPropertyValue copy(value);
    // Gives up this value's hold only: its interface is null at once, while the plug-in lives on
    // for the copy until that unloads too.
    value.Unload();
    EXPECT_EQ(value.GetInterface(IdOf<Audio::Plugin::IAudioPlugin>()), nullptr);
    EXPECT_NE(copy.FakePlugin(), nullptr);
    EXPECT_EQ(CFakeAudioPlugin::s_Alive, 1);
    copy.Unload();
    EXPECT_EQ(CFakeAudioPlugin::s_Alive, 0);
}

TEST_F(AudioPluginPropertyValueTest, EqualOnlyToAnotherSlotValueWithAnEqualMap)
{
    // Starts each value from the same 2 by 2 map and applies one change, so a case can fail for a
    // single reason.
    const auto mapped = [](const std::function<void(CProcessorIOMap&)>& change)
    {
        auto value = std::make_unique<CTestPluginPropertyValue>();
        CProcessorIOMap map;
        map.SetInputsCount(2);
        map.SetOutputsCount(2);
        change(map);
        value->SetIOMap(map);
        return value;
    };
    const auto reference = mapped([](CProcessorIOMap&) {});
    struct Case
    {
        const char* name;
        std::function<void(CProcessorIOMap&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"same map", [](CProcessorIOMap&) {}, true},
        {"other input count", [](CProcessorIOMap& map) { map.SetInputsCount(1); }, false},
        {"other output count", [](CProcessorIOMap& map) { map.SetOutputsCount(3); }, false},
        {"other input channel", [](CProcessorIOMap& map) { map.SetInputChannel(0, 1); }, false},
        {"other output channel", [](CProcessorIOMap& map) { map.SetOutputChannel(1, 0); }, false},
        {"muting off", [](CProcessorIOMap& map) { map.SetMuteUnusedChannels(false); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reference->IsEqual(*mapped(c.change)), c.equal);
    }
    // Whether a plug-in is held takes part, which one does not: a slot that loads the plug-in it names
    // must reach the slot property and its copies.
    auto loaded = mapped([](CProcessorIOMap&) {});
    loaded->Load(Stereo());
    EXPECT_FALSE(reference->IsEqual(*loaded));
    EXPECT_FALSE(loaded->IsEqual(*reference));
    auto other = mapped([](CProcessorIOMap&) {});
    // Loads a second plug-in of its own. The two values hold different objects and are still
    // equal.
    other->Load(Stereo());
    EXPECT_TRUE(loaded->IsEqual(*other));
    // A property value of another type compares unequal instead of being read as a slot value.
    EXPECT_FALSE(reference->IsEqual(Audio::MIDI::CMIDIRoutingTable()));
}

} // namespace
} // namespace Morvane::Tests
