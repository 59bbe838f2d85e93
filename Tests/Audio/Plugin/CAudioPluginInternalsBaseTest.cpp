/*
 * Checks a plug-in core from construction to shutdown: the items it derives from its filter, the
 * timers and listeners it registers, and the objects it owns. Most tests go through a fixture that
 * builds the core on a test filter, an editor, static settings and a manual timer provider, so
 * periodic work happens only when a test ticks a timer. The filter, editor and custom values
 * append to one shared log, and live curves are counted, which makes call order and lifetimes
 * visible as plain comparisons. A second fixture replaces a curve that is still referenced, to
 * follow when the old value is freed. Tests that build several cores destroy each one before the
 * next, because settings, log and timers are shared between them.
 */
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternals.h"
#include "Morvane/DataModel/CPackageInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/Math/CConstantFunction.h"
#include "Morvane/System/CThread.h"
#include "PluginCoreFixtures.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"
#include "Support/FunctionCommand.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

using namespace Morvane;
using namespace Morvane::Tests;
using Audio::Plugin::AudioPluginConfiguration;
using Audio::Plugin::AudioPluginCreationInfo;
using Audio::Plugin::CAudioPluginInternalsBase;

namespace
{

// ValueToText hands back a character array through its second argument, and the caller must free
// it with delete[]. A null result becomes an empty string, so a comparison fails cleanly instead
// of reading through null.
std::string ValueText(const DataModel::Objects::IConstParamInfo& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    const std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// Holds one reference to an input item's current value, as the audio thread does while it processes.
template <class Factory>
auto* HoldCurrentValue(Factory& factory)
{
    // The caller owes one Release for the returned item. Until then the value stays alive even if
    // the factory's current value is replaced.
    auto* item = factory.GetItem();
    item->AddRef();
    return item;
}

// The core takes ownership of the filter and the editor; m_Filter and m_Editor are plain pointers
// for looking inside them. m_Filter dangles after Shutdown, and both dangle once m_Core is reset.
class PluginCoreTest : public ::testing::Test
{
protected:
    // Building again while a core exists constructs the new one before the assignment deletes the
    // old one, so for a moment both would be attached to the same settings and timers. Loops
    // therefore reset m_Core at the end of each round.
    CTestCore& Build(const TestFilterShape& shape, const AudioPluginConfiguration& configuration = {},
                     bool withEditor = true)
    {
        AudioPluginCreationInfo info;
        m_Filter = new CTestFilter(shape, &m_Log, &m_Counts);
        info.filter = m_Filter;
        m_Editor = withEditor ? new CTestEditor(&m_Log) : nullptr;
        info.editor = m_Editor;
        info.configuration = configuration;
        m_Core = std::make_unique<CTestCore>(info, &m_Settings, &m_Timers);
        return *m_Core;
    }

    // Counts whole entries, so "filter deleted" does not match a longer text that contains it.
    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(m_Log.begin(), m_Log.end(), entry));
    }

    Log m_Log;
    FunctionCounts m_Counts;
    CTestStaticSettings m_Settings;
    CManualTimerProvider m_Timers;
    CTestFilter* m_Filter = nullptr;
    CTestEditor* m_Editor = nullptr;
    // Declared last so that it is destroyed first: the filter and editor still write their
    // deletion to m_Log, and the core removes its timers and listeners from m_Timers and
    // m_Settings on the way out.
    std::unique_ptr<CTestCore> m_Core;
};

} // namespace

// The phaser has 9 parameters of its own, and "Bypass" makes 10. Filter parameter k is therefore
// core parameter k + 1, as the name comparison of filter item 0 with core item 1 shows.
TEST_F(PluginCoreTest, PhaserCorePutsBypassInFrontOfTheFilterParameters)
{
    AudioPluginCreationInfo info;
    info.filter = new PluginsFilters::CStereoPhaser();
    CTestCore core(info, &m_Settings, &m_Timers);

    ASSERT_EQ(10, core.GetInputParamsInfo().GetCount());
    const DataModel::Objects::IConstParamInfo& bypass = core.GetInputParamsInfo().GetItem(0);
    EXPECT_EQ(0, bypass.GetType());
    EXPECT_EQ(0.0, bypass.GetMin());
    EXPECT_EQ(1.0, bypass.GetMax());
    EXPECT_EQ(0.0, bypass.GetDefault());
    EXPECT_STREQ("Bypass", bypass.GetName());
    EXPECT_STREQ("", bypass.GetUnit());
    EXPECT_EQ("Off", ValueText(bypass, 0.0));
    EXPECT_EQ("On", ValueText(bypass, 1.0));
    EXPECT_STREQ(info.filter->GetInputParamsInfo().GetItem(0).GetName(),
                 core.GetInputParamsInfo().GetItem(1).GetName());

    // "Bypass" carries the read-only "locked" item at 1; the filter's parameters carry no metadata.
    const Runtime::IClonableNamedObjectsFactory* metadata = bypass.GetMetadata();
    ASSERT_NE(nullptr, metadata);
    const char* guid = Runtime::TypeIds::DataModel::IConstCaptureParam::GUID;
    // The static_cast is not checked at run time, so the target type has to agree with the GUID
    // passed to Create. The same GUID goes back to Destroy, which ends the object's life instead
    // of a delete here.
    auto* locked = static_cast<DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>*>(
        metadata->Create("locked", guid, nullptr));
    ASSERT_NE(nullptr, locked);
    EXPECT_EQ(1.0, locked->GetValue());
    EXPECT_STREQ("Item is Locked when loading presets", locked->GetInfo().GetComment());
    metadata->Destroy(locked, guid);
    for (int index = 1; index < core.GetInputParamsInfo().GetCount(); ++index)
    {
        EXPECT_EQ(nullptr, core.GetInputParamsInfo().GetItem(index).GetMetadata()) << index;
    }

    // The controller is sized for the inputs with "Bypass" and the phaser's zero outputs, and holds the
    // global default assignment.
    ASSERT_EQ(10, core.GetMIDIController().GetInputCCSettings().GetCount());
    EXPECT_EQ(0, core.GetMIDIController().GetOutputCCSettings().GetCount());
    // In the default assignment, input k listens to controller number k on channel 0, so "Bypass"
    // has number 0 and the first filter parameter number 1.
    for (int index = 0; index < 10; ++index)
    {
        const Audio::Plugin::IMIDICCSetting& setting =
            core.GetMIDIController().GetInputCCSettings().GetItem(index);
        EXPECT_EQ(0, setting.GetChannel()) << index;
        EXPECT_EQ(index, setting.GetNumber()) << index;
    }

    // Without a mono filter, two channels are connected each way before any host has said
    // otherwise.
    EXPECT_EQ(2, core.m_ConnectedInputChannels.GetValue());
    EXPECT_EQ(2, core.m_ConnectedOutputChannels.GetValue());
    EXPECT_FALSE(core.m_UseProcessingLock);
    EXPECT_EQ(50.0, core.m_OutputDataSync.GetRefreshRate());
    EXPECT_STREQ("Default Settings", core.m_ProgramName.GetString());
    EXPECT_STREQ("Factory Presets", core.m_FactoryPresetsTree.GetName());
    EXPECT_STREQ("User Presets", core.m_UserPresetsTree.GetName());
    EXPECT_EQ(0, core.m_FactoryPresetsTree.GetItems().GetCount());
}

TEST_F(PluginCoreTest, MonoFilterConnectsOneChannelEachWay)
{
    // Only the named field is set; the others keep the defaults of TestFilterShape. The same holds
    // for each shape built this way below.
    const TestFilterShape shape{.mono = true};
    CTestCore& core = Build(shape);
    EXPECT_EQ(1, core.m_ConnectedInputChannels.GetValue());
    EXPECT_EQ(1, core.m_ConnectedOutputChannels.GetValue());
}

TEST_F(PluginCoreTest, InputItemsHoldInformationCopiesAtTheirDefaults)
{
    const TestFilterShape shape{.strings = 2, .curves = 1, .surfaces = 1, .customProperties = 2};
    CTestCore& core = Build(shape);

    ASSERT_EQ(2, core.m_InputStrings.GetCount());
    for (int index = 0; index < 2; ++index)
    {
        auto& item = core.m_InputStrings.m_Vector[index];
        // Different addresses prove that the item has its own copy of the information and does not
        // point into the filter's.
        EXPECT_NE(&m_Filter->GetInputStringsInfo().GetItem(index), &item.GetInfo());
        EXPECT_STREQ(("default " + std::to_string(index)).c_str(), item.GetItem()->Get());
        // Input strings, curves, surfaces and custom properties all share this one lock, while
        // output items use m_OutputObjectsLock.
        EXPECT_EQ(&core.m_InputObjectsLock, item.GetLock());
    }
    EXPECT_EQ(0.0, core.m_InputCurves.m_Vector[0].GetItem()->Get().GetValue(0.5));
    EXPECT_EQ(&core.m_InputObjectsLock, core.m_InputCurves.m_Vector[0].GetLock());
    EXPECT_EQ(&core.m_InputObjectsLock, core.m_InputSurfaces.m_Vector[0].GetLock());
    ASSERT_EQ(2, core.m_InputCustomProperties.GetCount());
    for (int index = 0; index < 2; ++index)
    {
        auto& item = core.m_InputCustomProperties.m_Vector[index];
        EXPECT_EQ(&core.m_InputObjectsLock, item.GetLock());
        EXPECT_TRUE(item.GetItem()->Get().IsEqual(
            m_Filter->GetInputCustomPropertiesInfo().GetItem(index).GetDefaultValue()));
    }
}

TEST_F(PluginCoreTest, CustomPropertyDefaultsAreConnectedToTheirMetadataAtConstruction)
{
    const TestFilterShape shape{.customProperties = 2, .offers = kOffersAll};
    Build(shape);
    // The items' information copies carry clones of the metadata, tags 100 and 101; no rate, no set-up.
    EXPECT_EQ((Log{"connect 100", "connect 101"}), m_Log);
}

TEST_F(PluginCoreTest, OutputItemsReferToTheFilterValuesWithoutOwningThem)
{
    const TestFilterShape shape{
        .outputStrings = 2, .outputCurves = 2, .outputSurfaces = 1, .outputCustomProperties = 1};
    CTestCore& core = Build(shape);

    ASSERT_EQ(2, core.m_OutputStrings.GetCount());
    EXPECT_STREQ("out 0", core.m_OutputStrings.m_Vector[0].GetInfo().GetName());
    // CreateValue returns a new array that belongs to the caller, hence the delete[] below. An
    // output without text, like the second one here, gives null and not an empty string.
    char* text = core.m_OutputStrings.m_Vector[0].CreateValue();
    EXPECT_STREQ("out 0", text);
    delete[] text;
    EXPECT_EQ(nullptr, core.m_OutputStrings.m_Vector[1].CreateValue());

    // The items hold the filter's own curves: no copy is alive besides them.
    EXPECT_EQ(2, m_Counts.curves);
    ASSERT_EQ(2, core.m_OutputCurves.GetCount());
    EXPECT_STREQ("curve out 1", core.m_OutputCurves.m_Vector[1].GetInfo().GetName());
    // The created objects belong to the caller as well; the unique pointers free them when the
    // test ends.
    std::unique_ptr<Math::IFunction> curve(core.m_OutputCurves.m_Vector[1].CreateValue());
    EXPECT_EQ(11.0, curve->GetValue(0.0));
    std::unique_ptr<Math::IBinaryFunction> surface(core.m_OutputSurfaces.m_Vector[0].CreateValue());
    EXPECT_EQ(20.0, surface->GetValue(0.0, 0.0));
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> property(
        core.m_OutputCustomProperties.m_Vector[0].CreateValue());
    EXPECT_TRUE(property->IsEqual(*m_Filter->m_Properties[0]));

    // Every item starts changed, so the first output update copies it once.
    EXPECT_TRUE(core.m_OutputStrings.m_Vector[0].IsDirty());
    EXPECT_TRUE(core.m_OutputStrings.m_Vector[1].IsDirty());
    EXPECT_TRUE(core.m_OutputCurves.m_Vector[0].IsDirty());
    EXPECT_TRUE(core.m_OutputSurfaces.m_Vector[0].IsDirty());
    EXPECT_TRUE(core.m_OutputCustomProperties.m_Vector[0].IsDirty());
    EXPECT_EQ(&core.m_OutputObjectsLock, core.m_OutputCurves.m_Vector[0].GetLock());
}

TEST_F(PluginCoreTest, PrivateOutputParametersStartAtTheirDefaults)
{
    const TestFilterShape shape{.privateOutputs = 2};
    CTestCore& core = Build(shape);
    ASSERT_EQ(2, core.m_PrivateOutputParams.GetCount());
    // Defaults differ per index so that a mix-up would show: parameter 0 starts at 1 and parameter
    // 1 at 2, both with the maximum 10.
    for (int index = 0; index < 2; ++index)
    {
        const DataModel::Objects::CMTCaptureParam& param = core.m_PrivateOutputParams.m_Vector[index];
        EXPECT_STREQ(("private " + std::to_string(index)).c_str(), param.GetInfo().GetName());
        EXPECT_EQ(10.0, param.GetInfo().GetMax());
        EXPECT_EQ(1.0 + index, param.GetValue());
    }
}

TEST_F(PluginCoreTest, ProcessingLockAndOutputPacingFollowTheFilter)
{
    struct Case
    {
        bool internalState;
        bool ownSync;
    };
    // A filter with internal state turns the processing lock on. A filter with its own output sync
    // has that sync set to 50, otherwise it stays at 0; the core's own sync is at 50 in each case.
    for (const Case& test : {Case{false, false}, Case{true, false}, Case{false, true}})
    {
        const TestFilterShape shape{.internalState = test.internalState, .ownOutputDataSync = test.ownSync};
        CTestCore& core = Build(shape);
        EXPECT_EQ(test.internalState, core.m_UseProcessingLock);
        EXPECT_EQ(50.0, core.m_OutputDataSync.GetRefreshRate());
        EXPECT_EQ(test.ownSync ? 50.0 : 0.0, m_Filter->m_OwnSync.GetRefreshRate());
        m_Core.reset();
    }
}

TEST_F(PluginCoreTest, DefaultSettingsTakeTheRecordRefreshRate)
{
    AudioPluginCreationInfo info;
    info.filter = new CTestFilter(TestFilterShape{}, &m_Log, &m_Counts);
    // The rate in the creation record ends up in the default settings object, which outlives the
    // core and is shared by every core built on the same static settings.
    info.defaultOutputRefreshRate = 25.0;
    CTestCore core(info, &m_Settings, &m_Timers);
    EXPECT_EQ(25.0, m_Settings.GetDefaultSettings()->GetDefaultOutputRefreshRate());
}

TEST_F(PluginCoreTest, UndoHistoryKeepsTheConfiguredNumberOfSnapshotsAndRestoresIncrementally)
{
    CTestCore& core = Build(TestFilterShape{});
    // 130 snapshots are two more than the history holds, so the count stops at 128 instead of
    // growing.
    for (int step = 0; step < 130; ++step)
    {
        core.m_History.RecordUndoSnapshot();
    }
    EXPECT_EQ(128, core.m_History.GetCount());
    core.m_History.Undo();
    // One undo step reads the state back exactly once, and that read is marked incremental, unlike
    // a full load.
    EXPECT_EQ(1, core.m_Reads);
    EXPECT_TRUE(core.m_LastReadIncremental);
}

TEST_F(PluginCoreTest, TimersDependOnTheInputObjectsAndTheConfiguration)
{
    struct Case
    {
        TestFilterShape shape;
        bool programChangeOnIdle;
        bool purge;
    };
    // One kind of input object is enough to need the purge timer; a core with none of them gets
    // none. The program-change setting varies independently, to show that it has no influence on
    // the purge timer.
    const Case cases[] = {
        {{}, false, false},
        {{.strings = 1}, false, true},
        {{.curves = 1}, true, true},
        {{.surfaces = 1}, false, true},
        {{.customProperties = 1}, true, true},
    };
    for (const Case& test : cases)
    {
        AudioPluginConfiguration configuration;
        configuration.programChangeOnIdle = test.programChangeOnIdle;
        CTestCore& core = Build(test.shape, configuration);
        // The provider answers -1 for a timer pointer that is null, which is how a timer that was
        // never created reads here. Purging runs every 100 ms, the other two timers every 50 ms.
        EXPECT_EQ(test.purge ? 100 : -1, m_Timers.GetPeriod(core.m_PurgeTimer));
        EXPECT_EQ(test.purge, core.m_PurgeTimer != nullptr);
        EXPECT_EQ(50, m_Timers.GetPeriod(core.m_IdleOutputTimer));
        EXPECT_EQ(test.programChangeOnIdle ? -1 : 50, m_Timers.GetPeriod(core.m_ProgramChangeTimer));
        EXPECT_EQ(test.programChangeOnIdle, core.m_ProgramChangeTimer == nullptr);
        // The destructor has to take its timers out of the provider, because a later tick would
        // otherwise call into a deleted core.
        m_Core.reset();
        EXPECT_TRUE(m_Timers.GetTimers().empty());
    }
}

TEST_F(PluginCoreTest, ProgramChangeIsConsumedByTheTimerOrOnlyByTheIdleCommand)
{
    for (const bool onIdle : {false, true})
    {
        AudioPluginConfiguration configuration;
        configuration.programChangeOnIdle = onIdle;
        CTestCore& core = Build(TestFilterShape{}, configuration);
        // Stands for a program change that arrived and waits to be handled. With
        // programChangeOnIdle no timer exists for it, so ticking all timers leaves the 1 in place
        // until the idle command runs.
        core.m_ProgramPending = 1;
        m_Timers.TickAll();
        EXPECT_EQ(onIdle ? 1 : 0, core.m_ProgramPending.load()) << onIdle;
        // Runs in both rounds: it clears the pending change in the idle round, and in the timer
        // round it finds 0 and leaves it.
        core.RunIdleCommand();
        EXPECT_EQ(0, core.m_ProgramPending.load()) << onIdle;
        m_Core.reset();
    }
}

TEST_F(PluginCoreTest, IdleOutputTimerTakesOverAfterThirtyQuietTicks)
{
    CTestCore& core = Build(TestFilterShape{});
    CFunctionCommand refresh(nullptr);
    // Ticks only the idle-output timer, so the other timers cannot influence the busy flag or the
    // tick count.
    auto tick = [&](int count)
    {
        for (int index = 0; index < count; ++index)
        {
            m_Timers.Tick(core.m_IdleOutputTimer);
        }
    };

    // Without an output-refresh command, or before initialisation, the timer does nothing.
    core.m_Initialized = true;
    // 40 ticks are more than the 30 that would end the busy state, so a core that is still busy
    // shows that the timer did not count. The same margin is used for each blocking condition
    // below.
    tick(40);
    EXPECT_TRUE(core.IsBusy());
    core.m_OutputRefreshCommand = &refresh;
    core.m_Initialized = false;
    tick(40);
    EXPECT_TRUE(core.IsBusy());
    core.m_Initialized = true;
    // Loading a state blocks the count as well, even with a command present and initialisation
    // done.
    core.m_LoadingState = true;
    tick(40);
    EXPECT_TRUE(core.IsBusy());
    core.m_LoadingState = false;

    // Busy for 1.5 s without processing activity: the 30th tick clears the flag; activity restarts the
    // count.
    tick(20);
    // 20 quiet ticks have passed. The next tick sees the activity, consumes the flag and sets the
    // count back to 0, so 29 more ticks are not enough and the 30th ends the busy state. Without
    // the restart it would have ended 10 ticks after the first 20.
    core.m_RecentlyActive = true;
    tick(1);
    EXPECT_FALSE(core.m_RecentlyActive.load());
    tick(29);
    EXPECT_TRUE(core.IsBusy());
    tick(1);
    EXPECT_FALSE(core.IsBusy());
    // The count starts over once the busy flag is cleared, so a later busy phase again gets its
    // full 30 ticks.
    EXPECT_EQ(0, core.m_IdleTicks);
}

// A core with one input curve whose first value is replaced by the constant 5 while another holder
// keeps a reference to it, as the audio thread may; the replacement runs on the given thread or here.
class PurgeTest : public PluginCoreTest
{
protected:
    // The baseline is taken after the core is built, so it already includes the curves of the
    // filter and the item's default value. Tests compare against it and not against a fixed
    // number.
    void SetUp() override
    {
        Build(TestFilterShape{.curves = 1});
        m_Alive = m_Counts.curves;
    }

    // Refers into m_Core, so it is valid only while that core exists.
    auto& Item() { return m_Core->m_InputCurves.m_Vector[0]; }

    // The reference is taken before the replacement, so it belongs to the old value. The caller
    // must release it, either at once or after checking that it keeps the value alive.
    Core::IRefCountItem<const Math::IFunction&>* ReplaceHeldValue(bool onAnotherThread = false)
    {
        auto* held = HoldCurrentValue(Item());
        // The temporary curve is gone when SetValue has returned. What remains is the old value
        // and the new one, hence m_Alive + 1 until a purge frees the old.
        auto replace = [this] { Item().SetValue(CCountedCurve(5.0, &m_Counts.curves)); };
        if (onAnotherThread)
        {
            // Joined at once, so the replacement is complete when this returns; the thread matters
            // only for its identity, not for running in parallel.
            std::thread(replace).join();
        }
        else
        {
            replace();
        }
        return held;
    }

    // The manual timer runs its command on the calling thread, which lets a test purge from any
    // thread it likes.
    void Purge() { m_Timers.Tick(m_Core->m_PurgeTimer); }

    int m_Alive = 0;
};

TEST_F(PurgeTest, FreesOnlyValuesNoLongerHeldElsewhere)
{
    // The count goes from m_Alive to m_Alive + 1 with the replacement, stays there through the
    // first purge because of the held reference, and returns to m_Alive with the purge after the
    // release.
    auto* held = ReplaceHeldValue();
    Purge();
    EXPECT_EQ(m_Alive + 1, m_Counts.curves) << "a value still held elsewhere stays";
    held->Release();
    Purge();
    EXPECT_EQ(m_Alive, m_Counts.curves);
}

TEST_F(PurgeTest, ValueReplacedOnAnotherThreadIsFreedByThePurge)
{
    // Giving up the last outside reference, as an audio thread would, must not free memory on that
    // thread; freeing is left to the purge.
    ReplaceHeldValue(true)->Release();
    EXPECT_EQ(m_Alive + 1, m_Counts.curves) << "the release does not free";
    Purge();
    EXPECT_EQ(m_Alive, m_Counts.curves);
}

TEST_F(PurgeTest, FromAnotherThreadThanTheOwnerReleasesNothing)
{
    // Once an item is bound to a thread, a purge from another thread leaves its released values
    // alone. They are not lost: the owner's next purge frees them.
    Item().SetOwnerThread(System::GetCurrentThread());
    ReplaceHeldValue()->Release();
    std::thread([this] { Purge(); }).join();
    EXPECT_EQ(m_Alive + 1, m_Counts.curves);
    Purge();
    EXPECT_EQ(m_Alive, m_Counts.curves);
}

TEST_F(PluginCoreTest, CustomPropertiesOnIdleAreMaintainedOnlyByTheIdleCommand)
{
    for (const bool onIdle : {false, true})
    {
        const TestFilterShape shape{.customProperties = 1};
        AudioPluginConfiguration configuration;
        configuration.customPropertiesOnIdle = onIdle;
        CTestCore& core = Build(shape, configuration);
        auto& item = core.m_InputCustomProperties.m_Vector[0];
        // The count is static and covers all values of this type, so each round takes its own
        // baseline after building its core.
        const int alive = CConnectableValue::s_Alive;

        auto* held = HoldCurrentValue(item);
        item.SetValue(CConnectableValue(kOffersNone, &m_Log, 7));
        held->Release();
        EXPECT_EQ(alive + 1, CConnectableValue::s_Alive);

        // Bound to the constructing thread: another thread's purge frees nothing.
        std::thread([&] { item.PurgeReleasedValues(); }).join();
        // Without customPropertiesOnIdle the item has no owner thread, so the other thread's purge
        // already frees the old value and the count is back at the baseline. With it, the value
        // survives until the idle command.
        EXPECT_EQ(onIdle ? alive + 1 : alive, CConnectableValue::s_Alive) << onIdle;

        // This tick runs on the constructing thread, so thread ownership would allow the purge.
        // The value still stays in the idle round because the timer leaves custom properties to
        // the idle command there.
        m_Timers.Tick(core.m_PurgeTimer);
        EXPECT_EQ(onIdle ? alive + 1 : alive, CConnectableValue::s_Alive) << onIdle;
        core.RunIdleCommand();
        EXPECT_EQ(alive, CConnectableValue::s_Alive) << onIdle;
        m_Core.reset();
    }
}

TEST_F(PluginCoreTest, DSPValuesFireOnlyOnARealChange)
{
    CTestCore& core = Build(TestFilterShape{});
    struct Case
    {
        Core::IEventProvider& event;
        // Passing false writes the value a new core already has, such as 2 connected channels, 0
        // busses or a sample rate of 0; passing true writes a different one.
        std::function<void(bool other)> set;
    };
    const Case cases[] = {
        {core.m_MIDIInputUsesDefaults.GetValueChangedEvent(),
         [&](bool other) { core.m_MIDIInputUsesDefaults.SetValue(!other); }},
        {core.m_MIDIOutputUsesDefaults.GetValueChangedEvent(),
         [&](bool other) { core.m_MIDIOutputUsesDefaults.SetValue(!other); }},
        {core.m_ConnectedInputChannels.GetValueChangedEvent(),
         [&](bool other) { core.m_ConnectedInputChannels.SetValue(other ? 5 : 2); }},
        {core.m_ConnectedOutputChannels.GetValueChangedEvent(),
         [&](bool other) { core.m_ConnectedOutputChannels.SetValue(other ? 5 : 2); }},
        {core.m_InputBusses.GetValueChangedEvent(),
         [&](bool other) { core.m_InputBusses.SetValue(other ? 1 : 0); }},
        {core.m_OutputBusses.GetValueChangedEvent(),
         [&](bool other) { core.m_OutputBusses.SetValue(other ? 1 : 0); }},
        {core.m_SampleRate.GetValueChangedEvent(),
         [&](bool other) { core.m_SampleRate.SetValue(other ? 48000.0 : 0.0); }},
        {core.m_MaxBlockSize.GetValueChangedEvent(),
         [&](bool other) { core.m_MaxBlockSize.SetValue(other ? 512.0 : 0.0); }},
    };
    int row = 0;
    for (const Case& test : cases)
    {
        CFunctionCommand counter(nullptr);
        test.event.Connect(&counter);
        test.set(false);
        EXPECT_EQ(0, counter.GetRunCount()) << row;
        // The second call writes the value just stored, so two calls give one notification.
        test.set(true);
        test.set(true);
        EXPECT_EQ(1, counter.GetRunCount()) << row;
        Core::ICommand* listener = &counter;
        // The counter lives for one round only, while the event belongs to the core, so it must be
        // disconnected before it goes out of scope.
        test.event.Disconnect(listener, false);
        ++row;
    }
}

TEST_F(PluginCoreTest, SecondCoreSharesTheFirstCoresStaticSettings)
{
    TemporaryFolder home;
    // Set before the first core is built, because these cores get no settings object from the test
    // and work with the real static settings, whose data path should lie in the temporary folder.
    setenv("MV_PLATFORM_HOME", home.Path().c_str(), 1);
    const Audio::Plugin::CPackageInfo first("Maker A", "Package A", "Stereo");
    const Audio::Plugin::CPackageInfo second("Maker B", "Package B", "Mono");
    // The using declarations open the inherited constructors and the static settings pointer to
    // the test without changing behaviour.
    struct CProbe : Audio::Plugin::CAudioPluginInternals
    {
        using CAudioPluginInternals::CAudioPluginInternals;
        using CAudioPluginInternals::m_StaticSettings;
    };
    AudioPluginCreationInfo info;
    info.filter = new CTestFilter(TestFilterShape{}, &m_Log, &m_Counts);
    info.packageInfo = &first;
    CProbe one(info);
    info.filter = new CTestFilter(TestFilterShape{}, &m_Log, &m_Counts);
    info.packageInfo = &second;
    CProbe two(info);
    unsetenv("MV_PLATFORM_HOME");

    EXPECT_EQ(one.m_StaticSettings, two.m_StaticSettings);
    // With no package information the call still returns the instance that the cores share.
    EXPECT_EQ(CAudioPluginInternalsBase::GetStaticSettings(nullptr), one.m_StaticSettings);
    // The second core was given a different maker and package, yet sees the identifier of the
    // shared settings.
    EXPECT_STREQ(one.m_StaticSettings->GetDataPath()->GetPluginIdentifier(),
                 two.m_StaticSettings->GetDataPath()->GetPluginIdentifier());
}

TEST_F(PluginCoreTest, DefaultCCSettingsReachTheControllerOnlyWhileItUsesThem)
{
    const TestFilterShape shape{.outputParams = 2};
    CTestCore& core = Build(shape);
    // Publishes default settings numbered from the given controller number on.
    auto publish = [this](int firstNumber)
    {
        Audio::Plugin::COutputMIDICCSettings changed;
        changed.m_Vector.Resize(4, true);
        for (int index = 0; index < 4; ++index)
        {
            // Four consecutive numbers: publishing 60 gives 60, 61, 62, 63, so item 0 is expected
            // at 60 and item 1 at 61.
            changed.m_Vector[index].SetNumber(firstNumber + index);
        }
        m_Settings.GetDefaultSettings()->SetInputCCSettings(changed);
        m_Settings.GetDefaultSettings()->SetOutputCCSettings(changed);
    };

    publish(60);
    EXPECT_EQ(60, core.GetMIDIController().GetInputCCSettings().GetItem(0).GetNumber());
    EXPECT_EQ(61, core.GetMIDIController().GetOutputCCSettings().GetItem(1).GetNumber());

    // From here on the controller keeps what it has. Publishing 90 changes the default settings,
    // but the items stay at 60 and 61.
    core.m_MIDIInputUsesDefaults.SetValue(false);
    core.m_MIDIOutputUsesDefaults.SetValue(false);
    publish(90);
    EXPECT_EQ(60, core.GetMIDIController().GetInputCCSettings().GetItem(0).GetNumber());
    EXPECT_EQ(61, core.GetMIDIController().GetOutputCCSettings().GetItem(1).GetNumber());
}

TEST_F(PluginCoreTest, RefreshRateChangeReachesTheFilterSyncElseTheCores)
{
    for (const bool ownSync : {false, true})
    {
        const TestFilterShape shape{.ownOutputDataSync = ownSync};
        CTestCore& core = Build(shape);
        // Both rates differ from the initial 50, so the sync that was changed can be told from the
        // one left alone: with its own sync the filter goes to 30 and the core stays at 50,
        // otherwise the core goes to 20.
        m_Settings.GetDefaultSettings()->SetOutputRefreshRate(ownSync ? 30.0 : 20.0);
        EXPECT_EQ(ownSync ? 30.0 : 0.0, m_Filter->m_OwnSync.GetRefreshRate());
        EXPECT_EQ(ownSync ? 50.0 : 20.0, core.m_OutputDataSync.GetRefreshRate());
        m_Core.reset();
        // The settings outlive the round, and the next core takes its starting rate from them; the
        // round with the filter's own sync expects that to be 50.
        m_Settings.GetDefaultSettings()->SetOutputRefreshRate(50.0);
    }
}

TEST_F(PluginCoreTest, StateChangedEventRelaysInputObjectAndEditorChanges)
{
    const TestFilterShape shape{
        .strings = 1, .curves = 1, .surfaces = 1, .customProperties = 1, .privateOutputs = 1};
    CTestCore& core = Build(shape);
    CFunctionCommand counter(nullptr);
    core.GetStateChangedEvent().Connect(&counter);

    core.m_InputStrings.m_Vector[0].SetValue("changed");
    core.m_InputCurves.m_Vector[0].SetValue(Math::CConstantFunction(3.0));
    core.m_InputSurfaces.m_Vector[0].SetValue(CCountedSurface(3.0, &m_Counts.surfaces));
    core.m_InputCustomProperties.m_Vector[0].SetValue(CConnectableValue(kOffersNone, &m_Log, 9));
    m_Editor->m_StateChanged.Notify();
    // One notification for each source: string, curve, surface, custom property and editor. None
    // may be relayed twice.
    EXPECT_EQ(5, counter.GetRunCount());

    // Private output parameters are not part of the relayed changes, so the count stays at 5.
    core.m_PrivateOutputParams.m_Vector[0].SetValue(4.0);
    EXPECT_EQ(5, counter.GetRunCount());
}

TEST_F(PluginCoreTest, CustomPropertyInitializerHandsNewValuesTheCoresSetUp)
{
    struct Case
    {
        double maxBlockSize;
        int expected;
    };
    const TestFilterShape shape{.customProperties = 1, .offers = kOffersAll};
    CTestCore& core = Build(shape);
    // The block size is kept as a double but handed on as an integer rounded to the nearest: 511.4
    // gives 511 and 511.5 gives 512, where cutting off would give 511 for both.
    for (const Case& test : {Case{511.4, 511}, Case{511.5, 512}, Case{0.0, 0}})
    {
        core.m_SampleRate.SetValue(44100.0);
        core.m_MaxBlockSize.SetValue(test.maxBlockSize);
        core.m_InputBusses.SetValue(1);
        core.m_OutputBusses.SetValue(3);
        // Cleared after the set-up values are written, so the log holds only what the new value
        // itself goes through.
        m_Log.clear();
        // The item copies the value through its initializer before publishing it.
        core.m_InputCustomProperties.m_Vector[0].SetValue(
            CConnectableValue(kOffersAll, &m_Log, 20 + test.expected));
        // The reference keeps the value alive while its fields are read; it is released at the end
        // of the round.
        auto* item = HoldCurrentValue(core.m_InputCustomProperties.m_Vector[0]);
        const auto& value = dynamic_cast<const CConnectableValue&>(item->Get());
        // The order counts: metadata is connected first, then the sample rate is set, and the
        // initialisation with the block size comes last.
        EXPECT_EQ((Log{"connect 100", "rate 44100", "init " + std::to_string(test.expected)}), m_Log);
        EXPECT_EQ(44100.0, value.m_LastInit.sampleRate);
        EXPECT_EQ(test.expected, value.m_LastInit.maxBlockSize);
        // The channel counts are the core's defaults, as only the busses were set above. Inputs
        // with 1 bus and outputs with 3 would reveal a swap.
        EXPECT_EQ(2, value.m_LastInit.inputChannels);
        EXPECT_EQ(2, value.m_LastInit.outputChannels);
        EXPECT_EQ(1, value.m_LastInit.inputBusses);
        EXPECT_EQ(3, value.m_LastInit.outputBusses);
        item->Release();
    }
}

TEST_F(PluginCoreTest, ShutdownStopsTheTimersDetachesAndDeletesTheFilterOnce)
{
    const TestFilterShape shape{.strings = 1,
                                .customProperties = 1,
                                .outputCustomProperties = 1,
                                .ownOutputDataSync = true,
                                .offers = kOffersPreferences | kOffersMetadata};
    CTestCore& core = Build(shape);
    CFunctionCommand counter(nullptr);
    core.GetStateChangedEvent().Connect(&counter);
    // Drops the entries written during construction, so the comparison below covers Shutdown
    // alone.
    m_Log.clear();

    core.Shutdown();
    EXPECT_TRUE(m_Timers.GetTimers().empty());
    EXPECT_EQ(nullptr, core.m_PurgeTimer);
    EXPECT_EQ(nullptr, core.m_IdleOutputTimer);
    EXPECT_EQ(nullptr, core.m_ProgramChangeTimer);
    // The input value loses preferences and metadata, the output value its preferences, then the
    // editor is disconnected and the filter goes.
    EXPECT_EQ((Log{"disconnect", "disconnect", "disconnect", "editor disconnected", "filter deleted"}),
              m_Log);
    // The filter pointer is cleared together with the deletion, which is what keeps the second
    // Shutdown and the destructor from deleting it again.
    EXPECT_EQ(nullptr, core.GetFilter());

    // Nothing relays any more, and refresh-rate changes no longer reach the core.
    core.m_InputStrings.m_Vector[0].SetValue("after");
    // The editor is only disconnected by Shutdown and is deleted with the core, so its event can
    // still be raised here.
    m_Editor->m_StateChanged.Notify();
    EXPECT_EQ(0, counter.GetRunCount());
    m_Settings.GetDefaultSettings()->SetOutputRefreshRate(10.0);
    EXPECT_EQ(50.0, core.m_OutputDataSync.GetRefreshRate());

    // A repeated Shutdown must find the timer pointers null and ask the provider for no further
    // removal.
    const int removals = m_Timers.GetRemoveCount();
    core.Shutdown();
    EXPECT_EQ(removals, m_Timers.GetRemoveCount());
    m_Core.reset();
    EXPECT_EQ(1, Count("filter deleted"));
    EXPECT_EQ(1, Count("editor deleted"));
}

TEST_F(PluginCoreTest, DestructionRemovesTheDefaultSettingsListeners)
{
    Build(TestFilterShape{});
    Audio::Plugin::CAudioPluginDefaultSettings& defaults = *m_Settings.GetDefaultSettings();
    // Checked while the core exists, so that the negative results below mean the listeners were
    // removed and not that they were never there.
    EXPECT_TRUE(
        dynamic_cast<Core::CEventProvider*>(defaults.GetInputCCSettingsChangedEvent())->HasListeners());
    // The default settings live on after the core, so a listener left behind would be called on a
    // deleted object at the next change.
    m_Core.reset();
    EXPECT_FALSE(
        dynamic_cast<Core::CEventProvider*>(defaults.GetInputCCSettingsChangedEvent())->HasListeners());
    EXPECT_FALSE(
        dynamic_cast<Core::CEventProvider*>(defaults.GetOutputCCSettingsChangedEvent())->HasListeners());
    EXPECT_FALSE(
        dynamic_cast<Core::CEventProvider*>(defaults.GetOutputRefreshRateChangedEvent())->HasListeners());
    EXPECT_EQ(1, Count("editor deleted"));
    EXPECT_EQ(1, Count("filter deleted"));
}

TEST_F(PluginCoreTest, OwnMessageLoopRunsUntilShutdownJoinsIt)
{
    for (int round = 0; round < 5; ++round)
    {
        const TestFilterShape shape{.strings = 1, .curves = 1};
        AudioPluginCreationInfo info;
        info.filter = new CTestFilter(shape, &m_Log, &m_Counts);
        info.editor = new CTestEditor(&m_Log);
        // With no timer provider given, the core starts a message loop of its own, and that one
        // object serves as both loop and timer provider, as the comparison below shows.
        auto core = std::make_unique<CTestCore>(info, &m_Settings, nullptr);
        EXPECT_EQ(&core->GetMessageLoop(), dynamic_cast<System::CMessageLoop*>(&core->GetTimerProvider()));

        // The loop's thread runs commands while the core lives.
        CFunctionCommand probe(nullptr);
        // The command has already run when Invoke returns true, so the count can be read straight
        // away without waiting.
        EXPECT_TRUE(core->GetMessageLoop().Invoke(&probe, false));
        EXPECT_EQ(1, probe.GetRunCount());

        core->Shutdown();
        // After Shutdown has joined the thread, Invoke reports false and does not run the command,
        // so the count stays at 1.
        EXPECT_FALSE(core->GetMessageLoop().Invoke(&probe, false));
        EXPECT_EQ(1, probe.GetRunCount());
    }
}
