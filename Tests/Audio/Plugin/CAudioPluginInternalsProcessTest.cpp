/*
 * Drives a plugin core, built by the shared fixture around a scripted filter, through its life:
 * the record handed to the editor, Initialize, the audio blocks, the copy of the outputs, the
 * resets and the idle timer. The main evidence is m_Log, to which the filter and the block outputs
 * append a text per call; " +locked" at the end of an entry tells that the processing lock was
 * held, so comparing the log checks order and locking together. For a block,
 * GetInputChangesForBlock compares the host values with those last committed, and CommitPending
 * makes the new ones the next starting point. Cases that need exact log contents clear the log
 * after the set-up calls.
 */
#include "Morvane/Audio/DSP/CDSPStateProperty.h"
#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/Math/CConstantBinaryFunction.h"
#include "Morvane/Math/CConstantFunction.h"
#include "PluginCoreRoadFixtures.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Morvane;
using namespace Morvane::Tests;
using Audio::Plugin::AudioPluginConfiguration;
using Audio::Plugin::CGUIConnections;

namespace
{

// NaN compares unequal even to itself, so a plain "differs from the last value" test would report
// a change at each block.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A custom property value that adapts to the sample rate through the interfaces it offers. Two values
// are equal when their rates and their initialisation counts are, so that a re-initialised copy is a
// new value.
class CRateValue : public virtual DataModel::Objects::IDynamicPropertyValue,
                   public virtual Audio::DSP::ISampleRate,
                   public virtual Audio::DSP::IAudioInit
{
public:
    // The two flags decide what GetInterface admits to, not what the class implements, so one type
    // covers all four combinations.
    CRateValue(bool offersRate, bool offersInit) : m_OffersRate(offersRate), m_OffersInit(offersInit) {}
    // The interfaces are virtual bases, so this class, as the most derived one, has to initialise
    // them itself; a base left out would be default-constructed instead of copied. The counters
    // are copied too: a clone of a value with m_Inits 1 that is initialised again ends at 2.
    CRateValue(const CRateValue& other)
        : IDynamicObject(other), ISerialize(other), IDeSerialize(other), ISerializable(other),
          ITypeSerializable(other), IDynamicPropertyValue(other), ISampleRate(other), IAudioInit(other),
          m_OffersRate(other.m_OffersRate), m_OffersInit(other.m_OffersInit),
          m_SampleRate(other.m_SampleRate), m_Inits(other.m_Inits), m_LastInit(other.m_LastInit)
    {
    }

    // Casting const away is sound here because this overload is called on an object that is not
    // const.
    void* GetInterface(const char* id) override { return const_cast<void*>(Find(id)); }
    const void* GetInterface(const char* id) const override { return Find(id); }
    IDynamicPropertyValue* Clone() const override { return new CRateValue(*this); }
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        // The cast from a virtual base must be dynamic, since static_cast cannot go down from one.
        // A value of another class gives null and counts as different.
        const auto* value = dynamic_cast<const CRateValue*>(&other);
        return value != nullptr && value->m_SampleRate == m_SampleRate && value->m_Inits == m_Inits;
    }
    const char* GetClassId() const override { return "{C0C0C0C0-0000-4000-8000-000000000034}"; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

    void SetSampleRate(double sampleRate) override { m_SampleRate = sampleRate; }
    double GetSampleRate() const override { return m_SampleRate; }
    void Init(const Audio::DSP::AudioInitInfo& info) override
    {
        // The count, not the set-up itself, takes part in IsEqual, so a second Init with identical
        // data still makes a different value.
        ++m_Inits;
        m_LastInit = info;
    }

    bool m_OffersRate;
    bool m_OffersInit;
    double m_SampleRate = 0.0;
    int m_Inits = 0;
    Audio::DSP::AudioInitInfo m_LastInit;

private:
    // Looks up an interface by its GUID text. Each hit is cast to the exact interface before it
    // turns into void*: the bases lie at different addresses inside the object, and the receiver
    // can only cast the void* back to the interface it asked for. A null id, an unknown id or an
    // interface that is not offered gives null.
    const void* Find(const char* id) const
    {
        auto is = [id](const char* guid) { return id != nullptr && std::strcmp(id, guid) == 0; };
        if (m_OffersRate && is(Runtime::TTypeInfo<Audio::DSP::ISampleRate>::GetInstance().GetGUID()))
        {
            return static_cast<const Audio::DSP::ISampleRate*>(this);
        }
        if (m_OffersInit && is(Runtime::TTypeInfo<Audio::DSP::IAudioInit>::GetInstance().GetGUID()))
        {
            return static_cast<const Audio::DSP::IAudioInit*>(this);
        }
        return nullptr;
    }
};

// The value an input item currently holds.
template <class Factory>
decltype(auto) CurrentValue(Factory& factory)
{
    // decltype(auto) passes on a reference as a reference. Callers compare the addresses of held
    // values to see whether one was replaced, which a copy would defeat.
    return factory.GetItem()->Get();
}

// One object of nearly every kind plus an internal state; the parameters keep the default of the
// shape, which the tests below see as three filter parameters.
TestFilterShape EveryKind()
{
    TestFilterShape shape;
    shape.strings = 1;
    shape.curves = 1;
    shape.surfaces = 1;
    shape.customProperties = 1;
    shape.outputParams = 1;
    shape.privateOutputs = 1;
    shape.outputStrings = 1;
    shape.internalState = true;
    return shape;
}

} // namespace

TEST_F(PluginCoreRoadTest, FillGUIConnectionsHandsTheEditorTheCoreObjects)
{
    CRoadCore& core = Build(EveryKind());
    const CGUIConnections& record = m_Editor->m_Connections;
    // Stops the test here if the editor was given no record, since the checks below would then say
    // nothing.
    ASSERT_NE(m_Editor->m_Given, nullptr);

    EXPECT_EQ(record.GetProductInfo(), &core.GetProductInfo());
    EXPECT_EQ(record.GetPackageInfo(), nullptr);
    EXPECT_EQ(record.GetProcessInfo(), &m_Filter->GetProcessInfo());
    EXPECT_EQ(record.GetConnectedInputsCount(), &core.m_ConnectedInputChannels);
    EXPECT_EQ(record.GetConnectedOutputsCount(), &core.m_ConnectedOutputChannels);
    EXPECT_EQ(record.GetInputBussesCount(), &core.m_InputBusses);
    EXPECT_EQ(record.GetOutputBussesCount(), &core.m_OutputBusses);
    EXPECT_EQ(record.GetInputParams(), m_HostParams.get());
    EXPECT_EQ(record.GetInputStrings(), &core.m_InputStrings);
    EXPECT_EQ(record.GetInputCurves(), &core.m_InputCurves);
    EXPECT_EQ(record.GetInputSurfaces(), &core.m_InputSurfaces);
    EXPECT_EQ(record.GetInputCustomProperties(), &core.m_InputCustomProperties);
    // The shape does have an output parameter, yet the record carries no list for it; the private
    // outputs have their own entry.
    EXPECT_EQ(record.GetOutputParams(), nullptr);
    EXPECT_EQ(record.GetPrivateOutputParams(), &core.m_PrivateOutputParams);
    EXPECT_EQ(record.GetOutputStrings(), &core.m_OutputStrings);
    EXPECT_EQ(record.GetOutputCurves(), &core.m_OutputCurves);
    EXPECT_EQ(record.GetOutputSurfaces(), &core.m_OutputSurfaces);
    EXPECT_EQ(record.GetOutputCustomProperties(), &core.m_OutputCustomProperties);
    EXPECT_EQ(record.GetPluginModel(), &core.GetPluginModel());
    // The cast selects the base subobject of the core, whose address can differ from that of the
    // core itself.
    EXPECT_EQ(record.GetStateSerializer(), static_cast<Serialization::ISerializable*>(&core));
    EXPECT_EQ(record.GetHistoryManager(), &core.m_History);
    EXPECT_EQ(record.GetPresetsManager(), static_cast<Audio::Plugin::IPresetsManager*>(&core));
    EXPECT_EQ(record.GetMIDIController(), &core.GetMIDIController());
    EXPECT_EQ(record.GetDefaultSettings(), m_Settings.GetDefaultSettings());
    EXPECT_EQ(record.GetMIDIInputUsesDefaults(), &core.m_MIDIInputUsesDefaults);
    EXPECT_EQ(record.GetMIDIOutputUsesDefaults(), &core.m_MIDIOutputUsesDefaults);
    EXPECT_EQ(record.GetDataPath(), m_Settings.GetDataPath());
    EXPECT_EQ(record.GetSampleRate(), &core.m_SampleRate);
    EXPECT_EQ(record.GetMaxBlockSize(), &core.m_MaxBlockSize);
    // The default configuration moves nothing to idle time, so there is no command to offer; the
    // next test covers the other cases.
    EXPECT_EQ(record.GetIdleCommand(), nullptr);
    EXPECT_NE(record.GetCustomPropertyInitFactory(), nullptr);
    EXPECT_TRUE(record.GetConfiguration().saveState);

    // The state factory creates a new state property for each request, owned by the caller.
    ASSERT_NE(record.GetCustomPropertyFactory(), nullptr);
    std::unique_ptr<Audio::Plugin::ICustomPropertyFactory::ICustomProperty> first(
        record.GetCustomPropertyFactory()->CreateCustomProperty());
    std::unique_ptr<Audio::Plugin::ICustomPropertyFactory::ICustomProperty> second(
        record.GetCustomPropertyFactory()->CreateCustomProperty());
    EXPECT_NE(dynamic_cast<Audio::Plugin::CDSPStateProperty*>(first.get()), nullptr);
    // Both properties are alive at this point, so different addresses prove two separate objects.
    EXPECT_NE(first.get(), second.get());
}

TEST_F(PluginCoreRoadTest, TheRecordOffersTheIdleCommandAndTheStateFactoryOnlyWhenTheyApply)
{
    // The first three fields are the input of a case. The idle command is expected as soon as one
    // of the two idle flags is set, and the state factory follows internalState alone.
    struct Case
    {
        bool customPropertiesOnIdle;
        bool programChangeOnIdle;
        bool internalState;
        bool idleCommand;
    };
    const Case cases[] = {
        {false, false, false, false},
        {true, false, false, true},
        {false, true, true, true},
    };
    for (const Case& c : cases)
    {
        AudioPluginConfiguration configuration;
        configuration.customPropertiesOnIdle = c.customPropertiesOnIdle;
        configuration.programChangeOnIdle = c.programChangeOnIdle;
        TestFilterShape shape;
        shape.internalState = c.internalState;
        CRoadCore& core = Build(shape, configuration);
        const CGUIConnections& record = m_Editor->m_Connections;
        EXPECT_EQ(record.GetIdleCommand(), c.idleCommand ? &core.m_IdleCommand : nullptr);
        EXPECT_EQ(record.GetCustomPropertyFactory() != nullptr, c.internalState);
        EXPECT_EQ(record.GetConfiguration().programChangeOnIdle, c.programChangeOnIdle);
        // Destroys this core before the next pass builds another with a different configuration.
        m_Core.reset();
    }
}

TEST_F(PluginCoreRoadTest, TheInputChangeCommandFollowsEveryKindOfInputObject)
{
    int changes = 0;
    CFunctionCommand command([&] { ++changes; });
    // Assigned before Build, so that the core is created with the command.
    m_InputChangeCommand = &command;
    CRoadCore& core = Build(EveryKind());

    core.m_InputStrings.GetVector()[0].SetValue("changed");
    EXPECT_EQ(changes, 1);
    // The counts are cumulative: going from 1 to 2 shows that this one SetValue ran the command
    // exactly once.
    core.m_InputCurves.GetVector()[0].SetValue(Math::CConstantFunction(42.0));
    EXPECT_EQ(changes, 2);
    core.m_InputSurfaces.GetVector()[0].SetValue(Math::CConstantBinaryFunction(42.0));
    EXPECT_EQ(changes, 3);
    core.m_InputCustomProperties.GetVector()[0].SetValue(CConnectableValue(kOffersNone, &m_Log, 99));
    EXPECT_EQ(changes, 4);
    // The command is a local while the core belongs to the fixture and outlives this function, so
    // the core is shut down while the command still exists.
    core.Shutdown();
}

TEST_F(PluginCoreRoadTest, InitializePreparesTheCoreAndPushesTheCompleteState)
{
    // After building, host parameter 1 gets 5.0, a value unlike its default 0.1, so that the reset
    // made by Initialize can be seen.
    CRoadCore& core = Build(EveryKind());
    (*m_HostParams)[1].SetValue(5.0);
    m_Log.clear();

    core.Initialize(48000.0, HostSetup(512));

    EXPECT_EQ(core.m_SampleRate.GetValue(), 48000.0);
    EXPECT_EQ(core.m_MaxBlockSize.GetValue(), 512.0);
    // Half a second of samples plus one block: 48000 / 2 + 512 = 24512.
    EXPECT_EQ(core.m_CountdownReload, 24512);
    EXPECT_EQ(core.m_ConnectedInputChannels.GetValue(), 2);
    EXPECT_EQ(core.m_ConnectedOutputChannels.GetValue(), 2);
    EXPECT_EQ(core.m_InputBusses.GetValue(), 1);
    EXPECT_EQ(core.m_OutputBusses.GetValue(), 1);
    // The sync takes the rate: 48000 / 50 samples a period.
    EXPECT_EQ(core.m_OutputDataSync.GetPeriod(), 960);
    // The host's first call resets the inputs.
    EXPECT_EQ((*m_HostParams)[1].GetValue(), 0.1);

    // The optional has to be checked before it is dereferenced below; reading an empty one is
    // undefined.
    ASSERT_TRUE(m_Filter->m_InitializeSetup.has_value());
    // The core has reset the host inputs itself, and the set-up that reaches the filter does not
    // ask for defaults again.
    EXPECT_FALSE(m_Filter->m_InitializeSetup->applyDefaults);
    EXPECT_EQ(m_Filter->m_InitializeSetup->maxBlockSize, 512);
    EXPECT_EQ(m_Filter->m_InitializeRate, 48000.0);
    // Under the processing lock (the filter has an internal state): initialise, push every input,
    // refresh the outputs, then the blocking output update.
    const Log expected = {"initialize +locked", "set inputs +locked", "refresh params +locked",
                          "refresh objects +locked"};
    EXPECT_EQ(m_Log, expected);
    // All three flags are set although no parameter was changed after the reset: the first push
    // carries the complete state, not a difference.
    EXPECT_EQ(m_Filter->m_LastParamFlags, std::vector<bool>(3, true));
    ASSERT_EQ(m_Filter->m_LastParams.size(), 3u);
    // Host item i + 1 is filter parameter i, so the 0.1 of host item 1 arrives at index 0.
    EXPECT_DOUBLE_EQ(m_Filter->m_LastParams[0], 0.1);
    EXPECT_DOUBLE_EQ(m_Filter->m_LastParams[2], 0.3);
    EXPECT_EQ(core.m_LastCCSent, std::vector<std::int32_t>(1, -1));
    EXPECT_TRUE(core.m_Initialized.load());
    // Initialize must give the update lock back, or later updates would find it taken.
    EXPECT_FALSE(IsHeldElsewhere(core.m_UpdateLock));
}

TEST_F(PluginCoreRoadTest, InitializeWithoutFirstCallOrBlockSizeKeepsInputsAndHalfASecondOfCountdown)
{
    CRoadCore& core = Build(TestFilterShape{});
    (*m_HostParams)[1].SetValue(5.0);
    // A block size of -1 stands for one that is not known, and false means this is not the host's
    // first call.
    Audio::DSP::CProcessSetup setup = HostSetup(-1, false);
    setup.inputsCount = 1;
    core.Initialize(44100.0, setup);

    EXPECT_EQ(core.m_MaxBlockSize.GetValue(), 0.0);
    // 44100 / 2 = 22050. Adding the raw -1 would give 22049, so the unknown size counts as 0.
    EXPECT_EQ(core.m_CountdownReload, 22050);
    // Without the first call nothing is reset, and the 5.0 set above is what the filter receives.
    EXPECT_EQ((*m_HostParams)[1].GetValue(), 5.0);
    ASSERT_EQ(m_Filter->m_LastParams.size(), 3u);
    EXPECT_EQ(m_Filter->m_LastParams[0], 5.0);
    EXPECT_DOUBLE_EQ(m_Filter->m_LastParams[1], 0.2);
    EXPECT_EQ(core.m_ConnectedInputChannels.GetValue(), 1);
    EXPECT_EQ(core.m_ConnectedOutputChannels.GetValue(), 2);
    // Without an internal state the core takes no processing lock.
    EXPECT_EQ(Count("initialize"), 1);
}

TEST_F(PluginCoreRoadTest, InitializeReplacesValuesThatAdaptToTheRateByInitialisedCopies)
{
    TestFilterShape shape;
    // The filter starts with no custom property of its own, so the four added below get the
    // indices 0 to 3.
    shape.customProperties = 0;
    Audio::Plugin::AudioPluginCreationInfo info;
    auto* filter = new CRoadFilter(shape, &m_Log, &m_Counts);
    // None, the rate only, the set-up only, both.
    const std::pair<bool, bool> offersList[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& offers : offersList)
    {
        auto property = std::make_unique<DataModel::Objects::CCustomPropertyInfo>("rate");
        property->SetDefaultValue(CRateValue(offers.first, offers.second));
        filter->m_CustomProperties.m_Items.push_back(std::move(property));
    }
    // The properties are added before the core is constructed, because it takes its input items
    // from the filter's description.
    info.filter = filter;
    CRoadCore core(info, &m_Settings, &m_Timers);
    auto& items = core.m_InputCustomProperties.GetVector();
    auto value = [&](int i) -> const CRateValue&
    { return dynamic_cast<const CRateValue&>(CurrentValue(items[i])); };
    // Addresses are kept, not values: a replaced value is a new object, while an untouched one
    // stays where it was.
    const CRateValue* before[4] = {&value(0), &value(1), &value(2), &value(3)};

    // With false there is no reset to defaults, so a new object can come only from adapting to the
    // rate and the set-up.
    core.Initialize(48000.0, HostSetup(512, false));

    // A value that offers neither interface has nothing to take and is left in place.
    EXPECT_EQ(&value(0), before[0]);
    for (int i = 1; i < 4; ++i)
    {
        EXPECT_NE(&value(i), before[i]) << i;
    }
    EXPECT_EQ(value(1).m_SampleRate, 48000.0);
    // Init stays uncalled when only the rate interface is offered, although the class implements
    // both.
    EXPECT_EQ(value(1).m_Inits, 0);
    EXPECT_EQ(value(2).m_Inits, 1);
    EXPECT_EQ(value(2).m_LastInit.sampleRate, 48000.0);
    EXPECT_EQ(value(2).m_LastInit.maxBlockSize, 512);
    EXPECT_EQ(value(3).m_SampleRate, 48000.0);
    EXPECT_EQ(value(3).m_Inits, 1);

    // At the same rate a value that only knows the rate has nothing to take; the set-up is handed again.
    const CRateValue* rateOnly = &value(1);
    core.Initialize(48000.0, HostSetup(512, false));
    // A copy given the same 48000 would equal the held value in rate and count, so the item keeps
    // its object.
    EXPECT_EQ(&value(1), rateOnly);
    // The replacement was copied with a count of 1 and initialised once more. The count makes it
    // unequal to the old value, so it is stored.
    EXPECT_EQ(value(2).m_Inits, 2);
}

TEST_F(PluginCoreRoadTest, BlocksSeeOnlyRealChangesAndRampThemOnceAudioRan)
{
    CRoadCore& core = BuildInitialized(EveryKind());
    auto& variations = core.m_Variations;
    // Reads through the reference at the time of the call, so it shows the start values of the
    // latest block.
    auto startValue = [&](int i) { return variations.GetStartValues().GetParams().GetValue(i); };

    // Initialize pushed everything already.
    EXPECT_EQ(core.GetInputChangesForBlock(64), nullptr);

    // Once audio ran, a change ramps from the current value over the block.
    (*m_HostParams)[1].SetValue(1.1);
    // The 64-sample call above found no change but did count as audio, which is why this change
    // ramps instead of jumping. A null result would mean that there is nothing to hand to the
    // filter.
    ASSERT_EQ(core.GetInputChangesForBlock(100), &variations);
    EXPECT_EQ(startValue(0), 0.1);
    EXPECT_EQ(variations.GetEndValues().GetParams().GetValue(0), 1.1);
    EXPECT_TRUE(variations.GetEndValues().GetDirty(Audio::DSP::kFilterInputParams).GetItem(0).IsDirty());
    // Only the end value is marked: the start value, 0.1, is what the filter already has.
    EXPECT_FALSE(variations.GetStartValues().GetDirty(Audio::DSP::kFilterInputParams).GetItem(0).IsDirty());
    ASSERT_EQ(variations.GetVariations(Audio::DSP::kFilterInputParams).GetCount(), 1);
    // The variation is the step per sample: (1.1 - 0.1) / 100 = 0.01.
    EXPECT_DOUBLE_EQ(variations.GetVariations(Audio::DSP::kFilterInputParams).GetItem(0).GetValue(0), 0.01);
    // Makes the end values the start of the next block. Without it the next comparison would still
    // have 0.1 as its starting point.
    variations.CommitPending(true);

    // Equal values and NaN on either side are no change.
    (*m_HostParams)[1].SetValue(1.1);
    EXPECT_EQ(core.GetInputChangesForBlock(64), nullptr);
    // The host's own capture objects clamp a NaN; a view that stores it as it comes must not reach the
    // filter.
    (*m_HostParams)[2].StoreValue(kNaN);
    EXPECT_EQ(core.GetInputChangesForBlock(64), nullptr);

    // A changed string is taken once.
    core.m_InputStrings.GetVector()[0].SetValue("new text");
    ASSERT_EQ(core.GetInputChangesForBlock(64), &variations);
    EXPECT_STREQ(variations.GetEndValues().GetStrings().GetValue(0)->Get(), "new text");
    EXPECT_TRUE(variations.GetEndValues().GetDirty(Audio::DSP::kFilterInputStrings).GetItem(0).IsDirty());
    variations.CommitPending(true);
    EXPECT_EQ(core.GetInputChangesForBlock(64), nullptr);

    // Now the NaN is on the core's side, at index 2, and the host offers 4.0 for the same
    // parameter through its item 3. That is no change either.
    variations.GetEndValues().GetParams().SetValue(2, kNaN);
    (*m_HostParams)[3].SetValue(4.0);
    EXPECT_EQ(core.GetInputChangesForBlock(64), nullptr);
}

TEST_F(PluginCoreRoadTest, ChangesBeforeAnyAudioApplyAtOnce)
{
    CRoadCore& core = BuildInitialized(TestFilterShape{});
    auto& variations = core.m_Variations;

    // A block of no samples is no audio.
    (*m_HostParams)[1].SetValue(2.0);
    // Start and end are both 2.0 and the start value is marked as well, so the filter takes the
    // value at the first sample without a ramp.
    ASSERT_EQ(core.GetInputChangesForBlock(0), &variations);
    EXPECT_EQ(variations.GetStartValues().GetParams().GetValue(0), 2.0);
    EXPECT_TRUE(variations.GetStartValues().GetDirty(Audio::DSP::kFilterInputParams).GetItem(0).IsDirty());
    variations.CommitPending(true);

    (*m_HostParams)[1].SetValue(3.0);
    // This is the first block with samples. No audio ran before it, so the jump from 2.0 to 3.0 is
    // again applied at once.
    ASSERT_EQ(core.GetInputChangesForBlock(32), &variations);
    EXPECT_EQ(variations.GetStartValues().GetParams().GetValue(0), 3.0);
    variations.CommitPending(true);

    (*m_HostParams)[1].SetValue(4.0);
    ASSERT_EQ(core.GetInputChangesForBlock(32), &variations);
    // The 32 samples of the previous block were audio, so this change starts from 3.0 and ramps to
    // 4.0.
    EXPECT_EQ(variations.GetStartValues().GetParams().GetValue(0), 3.0);
}

TEST_F(PluginCoreRoadTest, AfterBlockCountsIntoTheCoreSyncOnlyWhenTheFilterHasNone)
{
    for (const bool ownSync : {false, true})
    {
        TestFilterShape shape;
        shape.ownOutputDataSync = ownSync;
        CRoadCore& core = BuildInitialized(shape);
        // Initialisation leaves a count in the sync that makes a refresh due. Clearing it lets the
        // 100 samples be read off directly.
        core.m_OutputDataSync.Reset();
        core.AfterBlock(100);
        EXPECT_EQ(core.m_OutputDataSync.GetSamplesCount(), ownSync ? 0 : 100);
        // Both branches of the conditional need a common type, so one is cast to the interface.
        EXPECT_EQ(&core.GetOutputDataSync(),
                  ownSync ? static_cast<Audio::DSP::IOutputDataSync*>(&m_Filter->m_OwnSync)
                          : &core.m_OutputDataSync);
        m_Core.reset();
    }
}

// The host format's part of a block: it logs when the paced refresh hands it the output values.
class CLoggingBlockOutputs : public Audio::Plugin::CAudioPluginInternalsBase::IBlockOutputs
{
public:
    // Shares the log with the filter, so the place of "publish" among the filter's calls can be
    // checked. The log is not owned and has to outlive this object.
    explicit CLoggingBlockOutputs(Log* log) : m_Log(log) {}
    void PublishOutputParams(const Audio::DSP::CProcessContext&) override { m_Log->push_back("publish"); }

private:
    Log* m_Log;
};

TEST_F(PluginCoreRoadTest, ProcessBlockRunsTheFilterUnderTheLockAndThenPacesTheOutputs)
{
    TestFilterShape shape;
    shape.internalState = true;
    shape.outputStrings = 1;
    CRoadCore& core = BuildInitialized(shape);
    CLoggingBlockOutputs outputs(&m_Log);
    Audio::DSP::CProcessContext context;
    context.samplesCount = 64;

    (*m_HostParams)[1].SetValue(0.25);
    // Initialisation leaves the pacing due, so the first block refreshes the outputs.
    core.ProcessBlock(context, false, false, outputs);
    // The parameters are refreshed before "publish", so the host is handed current values; the
    // output objects follow last.
    EXPECT_EQ(m_Log,
              (Log{"process +locked", "refresh params +locked", "publish", "refresh objects +locked"}));
    // The filter gets the core's own variations object, not a copy, because 0.25 differs from the
    // committed 0.1.
    EXPECT_EQ(m_Filter->m_LastInputChanges, &core.m_Variations);
    // Committed after the block: the next one starts from the new value and sees no change.
    EXPECT_EQ(core.m_Variations.GetStartValues().GetParams().GetValue(0), 0.25);

    m_Log.clear();
    core.ProcessBlock(context, false, true, outputs);
    // The third argument, true, selects the call without input. No refresh follows, as the sync
    // was restarted by the block before and a few blocks of 64 samples stay far below a period.
    EXPECT_EQ(m_Log, Log{"process without input +locked"});
    EXPECT_EQ(m_Filter->m_LastInputChanges, nullptr);
}

TEST_F(PluginCoreRoadTest, ProcessBlockRetriesAnOutputUpdateAtTheNextBlock)
{
    TestFilterShape shape;
    shape.outputStrings = 1;
    CRoadCore& core = BuildInitialized(shape);
    CLoggingBlockOutputs outputs(&m_Log);
    Audio::DSP::CProcessContext context;
    context.samplesCount = 64;

    // The holder plays an editor that is busy reading the output objects.
    CLockHolder editor(core.m_OutputObjectsLock);
    core.ProcessBlock(context, false, false, outputs);
    // The parameters and "publish" do not depend on the output lock; the objects are skipped
    // without waiting and remembered as pending.
    EXPECT_EQ(m_Log, (Log{"process", "refresh params", "publish"}));
    EXPECT_TRUE(core.IsOutputsUpdatePending());

    editor.Release();
    m_Log.clear();
    // Not due again yet: only the retry copies the outputs.
    core.ProcessBlock(context, false, false, outputs);
    // A retry repeats the missing step alone: there is no second parameter refresh and no second
    // "publish".
    EXPECT_EQ(m_Log, (Log{"process", "refresh objects"}));
    EXPECT_FALSE(core.IsOutputsUpdatePending());
}

TEST_F(PluginCoreRoadTest, ProcessBlockRunsAConfigurationWithoutInputsWithItsInput)
{
    TestFilterShape shape;
    CRoadCore& core = BuildInitialized(shape);
    // With 0 inputs there is no input to be missing, so the true passed below must not lead to the
    // call without input.
    m_Filter->m_ProcessInfo = Audio::DSP::CProcessInfo(0, 2);
    CLoggingBlockOutputs outputs(&m_Log);
    Audio::DSP::CProcessContext context;
    context.samplesCount = 64;
    core.ProcessBlock(context, false, true, outputs);
    EXPECT_EQ(m_Log.front(), "process");
}

TEST_F(PluginCoreRoadTest, UpdateOutputsNeverWaitsForTheOutputLock)
{
    TestFilterShape shape;
    shape.privateOutputs = 1;
    shape.outputStrings = 1;
    CRoadCore& core = BuildInitialized(shape);
    auto& item = core.m_OutputStrings.GetVector()[0];
    int fired = 0;
    bool lockFreeWhenFired = false;
    CFunctionCommand listener(
        [&]
        {
            ++fired;
            // A listener may want to read the objects and take the lock itself, so the event has
            // to fire after the lock is released.
            lockFreeWhenFired = !IsHeldElsewhere(core.m_OutputObjectsLock);
        });
    item.GetValueChangedEvent().Connect(&listener);

    m_Filter->m_Texts[0] = "changed";
    // The values hold raw character pointers, so the pointer is taken again after the assignment,
    // which may have moved the text.
    m_Filter->m_OutputTexts.m_Values[0] = m_Filter->m_Texts[0].c_str();
    // The mark tells the core that this string needs copying; it must survive a failed attempt, or
    // the change would be lost.
    m_Filter->m_StringsDirty.GetItem(0).SetDirty();
    m_Filter->m_PrivateOutputValues.m_Values[0] = 7.0;
    {
        // The braces limit the lock to this one call, so the second UpdateOutputs below finds it
        // free.
        CLockHolder editor(core.m_OutputObjectsLock);
        EXPECT_FALSE(core.UpdateOutputs(false));
    }
    // The private outputs are copied in any case; the objects wait with their marks kept.
    EXPECT_EQ(core.m_PrivateOutputParams.GetItem(0).GetValue(), 7.0);
    EXPECT_TRUE(m_Filter->m_StringsDirty.GetItem(0).IsDirty());
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Count("refresh objects"), 0);

    EXPECT_TRUE(core.UpdateOutputs(false));
    EXPECT_FALSE(m_Filter->m_StringsDirty.GetItem(0).IsDirty());
    // CreateValue hands over a new character array, which the caller has to free with delete[].
    std::unique_ptr<char[]> text(item.CreateValue());
    EXPECT_STREQ(text.get(), "changed");
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(lockFreeWhenFired);
    EXPECT_FALSE(item.IsDirty());
    Core::ICommand* connected = &listener;
    // The listener is a local and the item lives on in the fixture's core, so it is disconnected
    // before it goes out of scope.
    item.GetValueChangedEvent().Disconnect(connected, false);
}

TEST_F(PluginCoreRoadTest, UpdateOutputsWithoutOutputObjectsTakesNoLock)
{
    TestFilterShape shape;
    shape.privateOutputs = 2;
    CRoadCore& core = BuildInitialized(shape);
    m_Filter->m_PrivateOutputValues.m_Values = {3.0, 4.0};
    // Although the lock is held, the update succeeds: private parameter values need no lock, and
    // there are no objects to copy.
    CLockHolder editor(core.m_OutputObjectsLock);
    EXPECT_TRUE(core.UpdateOutputs(false));
    EXPECT_EQ(core.m_PrivateOutputParams.GetItem(0).GetValue(), 3.0);
    EXPECT_EQ(core.m_PrivateOutputParams.GetItem(1).GetValue(), 4.0);
}

TEST_F(PluginCoreRoadTest, StopAndTheUpdateBracketMarkTheCoreActiveAndBusy)
{
    TestFilterShape shape;
    shape.internalState = true;
    CRoadCore& core = BuildInitialized(shape);

    // Building and initialising count as activity, so the flag is cleared first to show that Stop
    // sets it by itself.
    core.m_RecentlyActive.store(false);
    core.Stop();
    EXPECT_EQ(m_Log, Log{"stop +locked"});
    EXPECT_TRUE(core.m_RecentlyActive.load());
    EXPECT_TRUE(core.IsProcessingBusy());

    core.m_RecentlyActive.store(false);
    core.BeginUpdate();
    EXPECT_TRUE(core.m_RecentlyActive.load());
    // Cleared between the two calls, so that BeginUpdate and EndUpdate are each shown to set it.
    core.m_RecentlyActive.store(false);
    // The update lock is held from BeginUpdate to EndUpdate, so the calls have to come in pairs.
    EXPECT_TRUE(IsHeldElsewhere(core.m_UpdateLock));
    core.EndUpdate();
    EXPECT_TRUE(core.m_RecentlyActive.load());
    EXPECT_FALSE(IsHeldElsewhere(core.m_UpdateLock));
    EXPECT_TRUE(core.IsProcessingBusy());
}

TEST_F(PluginCoreRoadTest, ResetsReturnParametersAndObjectsToTheirDefaults)
{
    TestFilterShape shape = EveryKind();
    shape.offers = kOffersSampleRate;
    CRoadCore& core = BuildInitialized(shape);
    (*m_HostParams)[0].SetValue(1.0);
    (*m_HostParams)[2].SetValue(9.0);
    core.m_InputStrings.GetVector()[0].SetValue("changed");
    core.m_InputCurves.GetVector()[0].SetValue(Math::CConstantFunction(42.0));
    // Tag 7 differs from the default's tag 0, which tells below whether the default came back.
    core.m_InputCustomProperties.GetVector()[0].SetValue(CConnectableValue(kOffersSampleRate, &m_Log, 7));

    core.ResetInputsToDefaults();

    EXPECT_EQ((*m_HostParams)[0].GetValue(), 0.0);
    EXPECT_EQ((*m_HostParams)[2].GetValue(), 0.2);
    EXPECT_STREQ(CurrentValue(core.m_InputStrings.GetVector()[0]), "default 0");
    EXPECT_EQ(CurrentValue(core.m_InputCurves.GetVector()[0]).GetValue(0.5), 0.0);
    // The new copy of the default went through the item's initializer: it runs at the core's rate.
    const auto& property =
        dynamic_cast<const CConnectableValue&>(CurrentValue(core.m_InputCustomProperties.GetVector()[0]));
    EXPECT_EQ(property.m_Tag, 0);
    EXPECT_EQ(property.m_SampleRate, 48000.0);

    // The objects alone leave the parameters alone.
    (*m_HostParams)[2].SetValue(9.0);
    core.m_InputStrings.GetVector()[0].SetValue("changed");
    // Strings and other objects return to their defaults while host parameter 2 keeps the 9.0 set
    // above.
    core.ResetInputObjectsToDefaults();
    EXPECT_EQ((*m_HostParams)[2].GetValue(), 9.0);
    EXPECT_STREQ(CurrentValue(core.m_InputStrings.GetVector()[0]), "default 0");
}

TEST_F(PluginCoreRoadTest, GetProductInfoPrefersTheCoreCopyThenTheFilterThenAnEmptyOne)
{
    Audio::DSP::CFilterProductInfo given("Maker", "Given", "1", "", "", 10, "G");
    Audio::Plugin::AudioPluginCreationInfo info;
    info.filter = new CRoadFilter(TestFilterShape{}, &m_Log, &m_Counts);
    info.productInfo = &given;
    {
        CRoadCore withCopy(info, &m_Settings, &m_Timers);
        // The core keeps its own copy, so the caller's record need not live as long as the core.
        EXPECT_NE(&withCopy.GetProductInfo(), &given);
        EXPECT_STREQ(withCopy.GetProductInfo().GetName(), "Given");
    }

    // The first filter was handed to the core in the block above, so this core gets a new one.
    info.filter = new CRoadFilter(TestFilterShape{}, &m_Log, &m_Counts);
    info.productInfo = nullptr;
    CRoadCore core(info, &m_Settings, &m_Timers);
    EXPECT_EQ(&core.GetProductInfo(), &core.GetFilter()->GetProductInfo());
    core.Shutdown();
    // After Shutdown the filter's record is no longer the source. The caller still gets a valid
    // reference, to a record with an empty name, not a null one.
    EXPECT_STREQ(core.GetProductInfo().GetName(), "");
    EXPECT_EQ(core.GetProductInfo().GetCategory(), 13);
}

TEST_F(PluginCoreRoadTest, IOChannelCountsFillAMissingDirection)
{
    struct Case
    {
        int inputs;
        int outputs;
        std::int32_t expectedInputs;
        std::int32_t expectedOutputs;
    };
    // A direction with 0 channels takes the count of the other, so (3, 0) becomes (3, 3). If both
    // are 0, the result is 2 and 2.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{0, 2, 2, 2}, Case{3, 0, 3, 3}, Case{0, 0, 2, 2}})
    {
        CRoadCore& core = Build(TestFilterShape{});
        m_Filter->m_ProcessInfo = Audio::DSP::CProcessInfo(c.inputs, c.outputs);
        // Starting at -1, which no case expects, shows that both results are written.
        std::int32_t inputs = -1;
        std::int32_t outputs = -1;
        core.GetIOChannelCounts(inputs, outputs);
        EXPECT_EQ(inputs, c.expectedInputs);
        EXPECT_EQ(outputs, c.expectedOutputs);
        m_Core.reset();
    }
}

// The idle output refresh, driven tick by tick with a refresh rate of 1 Hz: at 48000 Hz a tick counts
// 2400 samples, and a refresh is due every 48000.
class PluginCoreIdleRefreshTest : public PluginCoreRoadTest
{
protected:
    CRoadCore& BuildIdle(Core::ICommand* command)
    {
        TestFilterShape shape;
        shape.outputStrings = 1;
        CRoadCore& core = Build(shape, {}, command);
        // Set before Initialize, which works out the period from it: 48000 / 1 = 48000 samples, or
        // 20 ticks of 2400.
        m_Settings.GetDefaultSettings()->SetOutputRefreshRate(1.0);
        core.Initialize(48000.0, HostSetup());
        m_Log.clear();
        return core;
    }

    void Tick(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // ASSERT_TRUE returns from the function it stands in, which must therefore be void; a
            // failure ends this helper, not the calling test.
            ASSERT_TRUE(m_Timers.Tick(m_Core->m_IdleOutputTimer));
        }
    }

    int m_Refreshes = 0;
    CFunctionCommand m_Command{[this] { ++m_Refreshes; }};
};

TEST_F(PluginCoreIdleRefreshTest, TheRefreshStartsAfterThirtyIdleTicks)
{
    CRoadCore& core = BuildIdle(&m_Command);
    // The tick that sees the activity of Initialize, then 29 idle ticks: still waiting.
    Tick(30);
    EXPECT_EQ(m_Refreshes, 0);
    EXPECT_TRUE(core.IsProcessingBusy());
    // This is the full period left by Initialize. Waiting ticks add nothing: thirty of them would
    // have put 30 * 2400 = 72000 on top.
    EXPECT_EQ(core.m_OutputDataSync.GetSamplesCount(), 48000);

    // The thirtieth idle tick takes over: the sync was due, so it pushes, refreshes and runs the command.
    (*m_HostParams)[1].SetValue(6.0);
    Tick(1);
    EXPECT_FALSE(core.IsProcessingBusy());
    EXPECT_EQ(m_Refreshes, 1);
    EXPECT_EQ(m_Log, (Log{"set inputs", "refresh params", "refresh objects"}));
    EXPECT_EQ(m_Filter->m_LastParams[0], 6.0);
    // The refresh restarts the count, so the ticks below are counted from 0.
    EXPECT_EQ(core.m_OutputDataSync.GetSamplesCount(), 0);

    // Each tick counts its samples; the next refresh is due twenty ticks later.
    Tick(19);
    // 19 * 2400 = 45600 is still short of 48000; the next tick reaches it.
    EXPECT_EQ(m_Refreshes, 1);
    EXPECT_EQ(core.m_OutputDataSync.GetSamplesCount(), 19 * 2400);
    Tick(1);
    EXPECT_EQ(m_Refreshes, 2);

    // Processing activity sends the timer back to waiting.
    core.BeginUpdate();
    // The 30 ticks after this are again one that sees the activity and 29 idle ones, one short of
    // taking over.
    core.EndUpdate();
    Tick(30);
    EXPECT_EQ(m_Refreshes, 2);
}

TEST_F(PluginCoreIdleRefreshTest, AFailedOutputUpdateIsRetriedAtTheNextTick)
{
    CRoadCore& core = BuildIdle(&m_Command);
    // Brings the timer to the edge of taking over, so the single tick under the lock below is the
    // first refresh.
    Tick(30);
    m_Filter->m_StringsDirty.GetItem(0).SetDirty();
    {
        CLockHolder editor(core.m_OutputObjectsLock);
        Tick(1);
    }
    // The command runs even though the objects could not be copied; the failed part is kept as
    // pending.
    EXPECT_EQ(m_Refreshes, 1);
    EXPECT_TRUE(core.IsOutputsUpdatePending());
    EXPECT_TRUE(m_Filter->m_StringsDirty.GetItem(0).IsDirty());

    Tick(1);
    // The retry copies the objects but does not run the command a second time, since no new
    // refresh is due.
    EXPECT_EQ(m_Refreshes, 1);
    EXPECT_FALSE(core.IsOutputsUpdatePending());
    EXPECT_FALSE(m_Filter->m_StringsDirty.GetItem(0).IsDirty());
}

TEST_F(PluginCoreIdleRefreshTest, WithoutACommandTheTimerDoesNothing)
{
    CRoadCore& core = BuildIdle(nullptr);
    // Clears the due count left by Initialize, so that even one counted tick would show as 2400.
    core.m_OutputDataSync.Reset();
    // Forty ticks go well past the point at which a timer with a command would have taken over.
    Tick(40);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(core.m_OutputDataSync.GetSamplesCount(), 0);
    EXPECT_TRUE(core.IsProcessingBusy());
}
