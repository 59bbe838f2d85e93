/*
 * Drives a plug-in core's preset handling against real files in temporary folders: scanning,
 * selecting, loading, saving and MIDI program changes. The core scans its two folders while it is
 * constructed, so a test that wants the first scan to see other files changes them before it calls
 * MakeCore(). The test core logs the context of its state reads and writes in m_Reads and
 * m_Writes, which shows whether a call really loaded or saved something and how. Timers are ticked
 * by hand, so a delayed program change runs at a known point.
 */
#include "PresetTestCore.h"

#include "Morvane/Audio/MIDI/CMIDICCMessage.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/MIDI/MIDIEventAccessors.h"
#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Support/FunctionCommand.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace Morvane::Tests
{
namespace
{

using Audio::Plugin::AudioPluginCreationInfo;

// The least that loads as a preset. The files share this text because the tests tell presets apart
// by name, path and index, not by content.
constexpr const char* kPresetText = "<?xml version=\"1.0\"?>\n<Preset writes=\"1\"/>\n";

using Morvane::Tests::ReadFile;

// Three factory presets; a user folder with sub-folder "A" (2 presets), an empty "B" and one top-level
// file. Combined indices: 0 Bright, 1 Default, 2 Warm (factory), 3 One, 4 Two (bank 1), 5 Top (bank 3).
class PresetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Written out of alphabetical order on purpose: the indices the tests expect (Bright 0,
        // Default 1, Warm 2) then have to come from the scan's sorting.
        for (const char* name : {"Warm", "Bright", "Default"})
        {
            m_Factory.WriteFile(std::string(name) + ".preset", kPresetText);
        }
        m_User.WriteFile("A/One.preset", kPresetText);
        m_User.WriteFile("A/Two.preset", kPresetText);
        m_User.MakeFolder("B");
        m_User.WriteFile("Top.preset", kPresetText);
        // The extension is matched with its case, so this file appears in no list; the user
        // presets stay at three.
        m_User.WriteFile("x.PRESET", kPresetText);
    }

    // Builds the settings first, since the core gets a plain pointer to them, then the core, then
    // the change listener. The listener is connected after construction, so what the constructor
    // does is not counted. Each test calls this once.
    CPresetTestCore& MakeCore(const Audio::Plugin::AudioPluginConfiguration& configuration = {})
    {
        m_Settings = std::make_unique<CPresetFolderSettings>(m_Factory.Path() + "/", m_User.Path() + "/");
        AudioPluginCreationInfo info;
        info.filter = new CDummyFilter(3, 0, 0, 0, 0);
        info.configuration = configuration;
        m_Core = std::make_unique<CPresetTestCore>(info, m_Settings.get(), &m_Timers);
        // No function to run: the command serves as a counter, read through ChangedCount().
        m_Changed = std::make_unique<CFunctionCommand>(nullptr);
        m_Core->GetCurrentPresetChangedEvent().Connect(m_Changed.get());
        return *m_Core;
    }

    void TearDown() override
    {
        if (m_Core)
        {
            // m_Changed is declared after m_Core and so is destroyed before it; disconnecting here
            // keeps the core's event from holding a pointer to a dead listener.
            m_Core->GetCurrentPresetChangedEvent().DisconnectAll(m_Changed.get());
        }
    }

    // Tests compare this with a value taken earlier, because selecting a preset during the
    // preparation can raise the event too.
    int ChangedCount() const { return m_Changed->GetRunCount(); }

    TemporaryFolder m_Factory;
    TemporaryFolder m_User;
    // Belongs to neither preset folder, so a preset loaded from here gets the index -1.
    TemporaryFolder m_Elsewhere;
    // The order of these members matters: they are destroyed in reverse, so the core goes before
    // the timers, the settings and the folders it was built on.
    CManualTimerProvider m_Timers;
    std::unique_ptr<CPresetFolderSettings> m_Settings;
    std::unique_ptr<CPresetTestCore> m_Core;
    std::unique_ptr<CFunctionCommand> m_Changed;
};

TEST_F(PresetsTest, ConstructionScansBothFoldersIntoListsTreesAndBanks)
{
    CPresetTestCore& core = MakeCore();

    const char* expected[] = {"Bright", "Default", "Warm", "One", "Two", "Top"};
    ASSERT_EQ(core.GetFactoryPresets().GetCount(), 3);
    ASSERT_EQ(core.GetUserPresets().GetCount(), 3);
    for (int index = 0; index < 6; ++index)
    {
        // A preset carries its combined index, while its place in the user list starts from 0:
        // combined index 4 is user entry 1, "Two".
        const auto& preset =
            index < 3 ? core.m_FactoryPresets.GetVector()[index] : core.m_UserPresets.GetVector()[index - 3];
        EXPECT_STREQ(preset.GetName(), expected[index]);
        EXPECT_EQ(preset.GetIndex(), index);
    }
    // One start for each user bank, as a combined index: "A" begins at 3, the empty "B" at 5, and
    // the top-level files, which form the last bank, also at 5. An empty bank shares its start
    // with the next one. The factory presets are bank 0 and have no entry.
    EXPECT_EQ(core.m_BankStarts.GetCount(), 3);
    EXPECT_EQ(core.m_BankStarts[0], 3);
    EXPECT_EQ(core.m_BankStarts[1], 5);
    EXPECT_EQ(core.m_BankStarts[2], 5);

    EXPECT_STREQ(core.GetFactoryPresetsTree().GetName(), "Factory Presets");
    EXPECT_EQ(core.GetFactoryPresetsTree().GetItems().GetCount(), 3);
    const auto& user = core.GetUserPresetsTree();
    EXPECT_STREQ(user.GetName(), "User Presets");
    ASSERT_EQ(user.GetSubFolders().GetCount(), 2);
    EXPECT_STREQ(user.GetSubFolders().GetItem(1).GetName(), "B");
    EXPECT_EQ(user.GetSubFolders().GetItem(1).GetItems().GetCount(), 0);
    ASSERT_EQ(user.GetItems().GetCount(), 1);
    // Tree items are positions in the user list, not combined indices: "Top" is 2 here and 5 in
    // the combined list.
    EXPECT_EQ(user.GetItems().GetItem(0), 2);

    // Construction scans but selects nothing; a preset becomes current through a later load or
    // selection.
    EXPECT_EQ(core.GetCurrentPresetIndex(), -1);
    EXPECT_EQ(core.Name(), "Default Settings");
}

// One arrangement of "Default" files and the preset that has to win.
struct DefaultPresetCase
{
    const char* name;
    // Path below the user folder of an extra file, or null for none.
    const char* userFile;
    bool factoryDefault;
    // Combined index of the default preset, or -1 when there is none.
    int expectedIndex;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// bytes of the struct.
void PrintTo(const DefaultPresetCase& test, std::ostream* out)
{
    *out << test.name;
}

class DefaultPresetTest : public PresetsTest, public ::testing::WithParamInterface<DefaultPresetCase>
{
};

// A "Default" in a user sub-folder does not count: with "A/Default.preset" present the factory
// file at index 1 still wins, and with that one removed there is no default at all.
TEST_P(DefaultPresetTest, IsATopLevelUserDefaultElseTheFactoryOne)
{
    const DefaultPresetCase& test = GetParam();
    if (test.userFile != nullptr)
    {
        m_User.WriteFile(test.userFile, kPresetText);
    }
    if (!test.factoryDefault)
    {
        std::filesystem::remove(m_Factory / "Default.preset");
    }
    CPresetTestCore& core = MakeCore();

    // Having no default preset is not a failure: the call returns true and reads nothing.
    EXPECT_TRUE(core.LoadDefaultPreset());
    if (test.expectedIndex < 0)
    {
        EXPECT_EQ(core.m_DefaultPreset, nullptr);
        EXPECT_TRUE(core.m_Reads.empty());
        EXPECT_EQ(core.GetCurrentPresetIndex(), -1);
        return;
    }
    ASSERT_NE(core.m_DefaultPreset, nullptr);
    EXPECT_EQ(core.m_DefaultPreset->GetIndex(), test.expectedIndex);
    EXPECT_EQ(core.m_Reads, (std::vector<std::string>{"Init"}));
    EXPECT_EQ(core.GetCurrentPresetIndex(), test.expectedIndex);
    EXPECT_EQ(core.Name(), "Default");
}

// With a top-level user "Default" the user files are Default (5) and Top (6).
INSTANTIATE_TEST_SUITE_P(PresetsTest, DefaultPresetTest,
                         ::testing::Values(DefaultPresetCase{"FactoryOnly", nullptr, true, 1},
                                           DefaultPresetCase{"TopLevelUser", "Default.preset", true, 5},
                                           DefaultPresetCase{"UserSubFolder", "A/Default.preset", true, 1},
                                           DefaultPresetCase{"None", "A/Default.preset", false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts from index -1, where a step back lands on the last preset, 5. From there a step forward
// wraps to 0, and another step back returns to 5.
TEST_F(PresetsTest, NextAndPreviousWrapAroundTheCombinedList)
{
    CPresetTestCore& core = MakeCore();

    core.SelectPreviousPreset();
    EXPECT_EQ(core.GetCurrentPresetIndex(), 5);
    EXPECT_EQ(core.Name(), "Top");
    EXPECT_EQ(core.Path(), m_User / "Top.preset");
    core.SelectNextPreset();
    EXPECT_EQ(core.GetCurrentPresetIndex(), 0);
    EXPECT_EQ(core.Name(), "Bright");
    core.SelectPreviousPreset();
    EXPECT_EQ(core.GetCurrentPresetIndex(), 5);
    core.SelectPreset(4);
    EXPECT_EQ(core.Name(), "Two");
    // Selecting a preset also records the bank that holds it: index 4 lies between the starts 3
    // and 5, which is bank 1.
    EXPECT_EQ(core.m_Bank.load(), 1);
    // Selected presets load with no context given, which the document reads as "Preset".
    EXPECT_EQ(core.m_Reads.back(), "Preset");
}

TEST_F(PresetsTest, SelectingWithoutAnyPresetRecordsIndexZero)
{
    // Both folders are gone before the core is built, so the scan has to cope with missing folders
    // as well as with an empty list.
    std::filesystem::remove_all(m_Factory.Path());
    std::filesystem::remove_all(m_User.Path());
    CPresetTestCore& core = MakeCore();
    core.SelectNextPreset();
    EXPECT_EQ(core.GetCurrentPresetIndex(), 0);
    EXPECT_TRUE(core.m_Reads.empty());
}

TEST_F(PresetsTest, UnreadableFileLoadsNothingAndChangesNothing)
{
    CPresetTestCore& core = MakeCore();
    core.SelectPreset(3);
    // Taken after the selection, so that the failed loads below are measured alone.
    const int changed = ChangedCount();
    const std::string malformed = m_Elsewhere.WriteFile("broken.preset", "<Preset writes=");
    const std::string empty = m_Elsewhere.WriteFile("empty.preset", "");

    for (const std::string& path : {m_Elsewhere / "missing.preset", malformed, empty})
    {
        EXPECT_FALSE(core.LoadPreset(path.c_str(), nullptr)) << path;
    }
    EXPECT_EQ(core.GetCurrentPresetIndex(), 3);
    EXPECT_EQ(core.Name(), "One");
    EXPECT_EQ(core.Path(), m_User / "A/One.preset");
    // The single read is that of SelectPreset(3); the three bad files fail before the state is
    // read.
    EXPECT_EQ(core.m_Reads.size(), 1u);
    EXPECT_EQ(ChangedCount(), changed);
}

// The root element is named "Other", yet the file loads: the name of the root is not a condition.
// The preset takes its name from the file name without the extension.
TEST_F(PresetsTest, FileOutsideBothFoldersLoadsWithoutIndexWhateverItsRootName)
{
    CPresetTestCore& core = MakeCore();
    const std::string path = m_Elsewhere.WriteFile("Outside Sound.preset", "<Other value=\"1\"/>");
    const int changed = ChangedCount();

    EXPECT_TRUE(core.LoadPreset(path.c_str(), nullptr));
    EXPECT_EQ(core.GetCurrentPresetIndex(), -1);
    EXPECT_EQ(core.Name(), "Outside Sound");
    EXPECT_EQ(core.Path(), path);
    EXPECT_EQ(core.m_Reads, (std::vector<std::string>{"Preset"}));
    EXPECT_GT(ChangedCount(), changed);

    // A file inside a scanned folder is matched to its list entry by path, here index 4, and a
    // context given by the caller is passed on unchanged.
    EXPECT_TRUE(core.LoadPreset((m_User / "A/Two.preset").c_str(), "Undo"));
    EXPECT_EQ(core.GetCurrentPresetIndex(), 4);
    EXPECT_EQ(core.m_Reads.back(), "Undo");
}

TEST_F(PresetsTest, SavingWritesThePresetContextAndRescans)
{
    CPresetTestCore& core = MakeCore();
    const std::string path = m_User / "A/Zed.preset";
    const int changed = ChangedCount();

    EXPECT_TRUE(core.SavePreset(path.c_str(), nullptr));
    EXPECT_EQ(core.m_Writes, (std::vector<std::string>{"Preset"}));
    EXPECT_NE(ReadFile(path).find("<Preset writes=\"1\""), std::string::npos) << ReadFile(path);
    EXPECT_EQ(core.Name(), "Zed");
    EXPECT_EQ(core.Path(), path);
    // Rescanned: "Zed" follows "One" and "Two" in bank 1.
    EXPECT_EQ(core.GetUserPresets().GetCount(), 4);
    EXPECT_EQ(core.GetCurrentPresetIndex(), 5);
    // Bank 1 now holds the indices 3 to 5, so the start of the empty bank 2 moves from 5 to 6.
    EXPECT_EQ(core.m_BankStarts[1], 6);
    EXPECT_GT(ChangedCount(), changed);
}

// The name and path follow the target of the save even when the file cannot be written: after the
// failed save they are those of "Lost", not "Mine", and the change event is raised although the
// call returns false.
TEST_F(PresetsTest, SavingOutsideBothFoldersOrFailingKeepsTheNameAndPath)
{
    CPresetTestCore& core = MakeCore();
    const std::string outside = m_Elsewhere / "Mine.preset";
    EXPECT_TRUE(core.SavePreset(outside.c_str(), "Preset"));
    EXPECT_EQ(core.GetCurrentPresetIndex(), -1);
    EXPECT_EQ(core.Name(), "Mine");

    const std::string unwritable = m_Elsewhere / "no/such/folder/Lost.preset";
    const int changed = ChangedCount();
    EXPECT_FALSE(core.SavePreset(unwritable.c_str(), nullptr));
    EXPECT_EQ(core.Name(), "Lost");
    EXPECT_EQ(core.Path(), unwritable);
    EXPECT_EQ(core.GetCurrentPresetIndex(), -1);
    EXPECT_GT(ChangedCount(), changed);
}

TEST_F(PresetsTest, FailedStateWriteWritesNoFile)
{
    CPresetTestCore& core = MakeCore();
    // Makes the core's own state write report failure; the save then stops before a file is
    // created.
    core.m_WriteSucceeds = false;
    const std::string path = m_User / "Failed.preset";
    EXPECT_FALSE(core.SavePreset(path.c_str(), nullptr));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PresetsTest, WithoutStateSavingThePresetIsAnEmptyElement)
{
    Audio::Plugin::AudioPluginConfiguration configuration;
    configuration.saveState = false;
    CPresetTestCore& core = MakeCore(configuration);
    const std::string path = m_User / "Empty.preset";
    EXPECT_TRUE(core.SavePreset(path.c_str(), nullptr));
    // With state saving off the core is not asked for its state, and the save still succeeds.
    EXPECT_TRUE(core.m_Writes.empty());
    EXPECT_NE(ReadFile(path).find("<Preset/>"), std::string::npos) << ReadFile(path);
}

TEST_F(PresetsTest, DefaultPresetIsSavedLoadedAndDeletedInTheInitContext)
{
    CPresetTestCore& core = MakeCore();
    ASSERT_EQ(core.m_DefaultPreset->GetIndex(), 1);

    EXPECT_TRUE(core.SaveDefaultPreset());
    const std::string path = m_User / "Default.preset";
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(core.m_Writes, (std::vector<std::string>{"Init"}));
    EXPECT_EQ(core.Name(), "Default");
    EXPECT_EQ(core.Path(), path);
    ASSERT_NE(core.m_DefaultPreset, nullptr);
    // Saving rescans, so the new top-level user file replaces the factory preset as the default.
    EXPECT_EQ(std::string(core.m_DefaultPreset->GetPath()), path);

    EXPECT_TRUE(core.LoadDefaultPreset());
    EXPECT_EQ(core.m_Reads, (std::vector<std::string>{"Init"}));

    core.DeleteDefaultPreset();
    EXPECT_FALSE(std::filesystem::exists(path));
    // With the user file gone, the rescan falls back to the factory "Default".
    EXPECT_EQ(core.m_DefaultPreset->GetIndex(), 1);
    // A second delete finds no file and still rescans.
    core.DeleteDefaultPreset();
    EXPECT_EQ(core.GetUserPresets().GetCount(), 3);
}

// A selection on another thread waits for the load under way, while the preset state stays readable:
// the load calls the editor, which asks for the preset while it holds its own lock.
TEST_F(PresetsTest, SelectionsTakeTurnsWhileThePresetStaysReadableDuringALoad)
{
    CPresetTestCore& core = MakeCore();
    bool selectionLockedOut = false;
    bool stateReadable = false;
    std::string pathDuringLoad;
    // Runs in the middle of the load, on the loading thread. The attempts are made from a second
    // thread because the rule concerns other threads, and the join keeps the load waiting until
    // the results are in.
    core.m_OnRead = [&]
    {
        std::thread other(
            [&]
            {
                selectionLockedOut = !core.m_PresetLoadLock.TryLock();
                // Tried, not waited for: a load that held the lock fails the test instead of hanging it.
                stateReadable = core.m_PresetLock.TryLock();
                if (stateReadable)
                {
                    core.m_PresetLock.Unlock();
                    pathDuringLoad = core.Path();
                }
            });
        other.join();
    };
    core.SelectPreset(2);
    EXPECT_TRUE(selectionLockedOut);
    EXPECT_TRUE(stateReadable);
    // The path is already that of the new preset while its state is being read.
    EXPECT_EQ(pathDuringLoad, core.Path());
    // The load lock is free again once the selection returns.
    EXPECT_TRUE(core.m_PresetLoadLock.TryLock());
    core.m_PresetLoadLock.Unlock();
}

// An index is the bank's start plus the program number, and must stay inside the bank. Bank 3,
// program 0 gives 5 + 0 = 5. Bank 0, program 3 would run on into bank 1 and selects nothing, as do
// the empty bank 2, the absent bank 4 and negative numbers.
TEST_F(PresetsTest, ProgramChangeSelectsWithinItsBank)
{
    struct Case
    {
        int bank;
        int program;
        int expectedIndex;
    };
    const Case cases[] = {
        {0, 1, 1},  {0, 2, 2}, {0, 3, -1}, {1, 0, 3},  {1, 1, 4},   {1, 2, -1},
        {2, 0, -1}, {3, 0, 5}, {3, 1, -1}, {4, 0, -1}, {-1, 0, -1}, {0, -1, -1},
    };
    CPresetTestCore& core = MakeCore();
    for (const Case& test : cases)
    {
        // A file from outside the folders puts the index back to -1, so an expected -1 means that
        // this program change selected nothing, not that an earlier result was left over.
        core.LoadPreset(m_Elsewhere.WriteFile("Reset.preset", kPresetText).c_str(), nullptr);
        core.ApplyProgramChange(test.bank, test.program);
        EXPECT_EQ(core.GetCurrentPresetIndex(), test.expectedIndex)
            << "bank " << test.bank << " program " << test.program;
    }
}

TEST_F(PresetsTest, ProgramChangeToAUserBankRescansFirst)
{
    CPresetTestCore& core = MakeCore();
    // Added after the first scan. Without a new scan bank 1 would end at index 4 and program 2
    // would select nothing; with it the index is 3 + 2 = 5.
    m_User.WriteFile("A/Zed.preset", kPresetText);
    core.ApplyProgramChange(1, 2);
    EXPECT_EQ(core.GetCurrentPresetIndex(), 5);
    EXPECT_EQ(core.Name(), "Zed");
}

// Sends the event through the core's MIDI entry point, unlike ApplyProgramChange(), so the channel
// setting and the deferral take part.
void SendProgramChange(CPresetTestCore& core, int program)
{
    Audio::MIDI::CMIDIEvent event;
    Audio::MIDI::SetMIDIEventType(event, Audio::MIDI::kMIDIProgramChange);
    Audio::MIDI::SetMIDIEventChannel(event, 1);
    Audio::MIDI::SetMIDIProgramNumber(event, program);
    Audio::Plugin::CMIDICCMessage message;
    core.HandleMIDIEvent(event, message);
}

TEST_F(PresetsTest, ProgramChangesWithinOneTimerPeriodCollapseIntoTheLast)
{
    CPresetTestCore& core = MakeCore();
    // With this setting at 0 the core accepts the events that SendProgramChange() sends on channel
    // 1.
    m_Settings->GetDefaultSettings()->SetProgramChangeChannel(0);
    SendProgramChange(core, 0);
    SendProgramChange(core, 2);
    // Handling the event just notes the program; the preset is loaded at the timer's tick.
    EXPECT_TRUE(core.m_Reads.empty());

    ASSERT_TRUE(m_Timers.Tick(core.m_ProgramChangeTimer));
    EXPECT_EQ(core.GetCurrentPresetIndex(), 2);
    EXPECT_EQ(core.m_Reads.size(), 1u);
    // The request was used up by the first tick, so another tick does not load the preset again.
    m_Timers.Tick(core.m_ProgramChangeTimer);
    EXPECT_EQ(core.m_Reads.size(), 1u);
}

TEST_F(PresetsTest, ProgramChangeOnIdleWaitsForTheIdleCommand)
{
    Audio::Plugin::AudioPluginConfiguration configuration;
    configuration.programChangeOnIdle = true;
    CPresetTestCore& core = MakeCore(configuration);
    m_Settings->GetDefaultSettings()->SetProgramChangeChannel(0);
    SendProgramChange(core, 1);

    // In this mode no timer is created, and ticking the existing timers must leave the request
    // pending until the idle command runs.
    EXPECT_EQ(core.m_ProgramChangeTimer, nullptr);
    m_Timers.TickAll();
    EXPECT_EQ(core.GetCurrentPresetIndex(), -1);
    core.RunIdleCommand();
    EXPECT_EQ(core.GetCurrentPresetIndex(), 1);
}

TEST_F(PresetsTest, FirstInitializationLoadsTheDefaultPreset)
{
    CPresetTestCore& core = MakeCore();
    Audio::DSP::CProcessSetup setup;
    setup.applyDefaults = true;
    core.Initialize(48000.0, setup);
    EXPECT_EQ(core.m_Reads, (std::vector<std::string>{"Init"}));
    EXPECT_EQ(core.GetCurrentPresetIndex(), 1);
    // Without applyDefaults a later call, here with a new sample rate, leaves the current preset
    // alone and reads nothing.
    setup.applyDefaults = false;
    core.Initialize(44100.0, setup);
    EXPECT_EQ(core.m_Reads.size(), 1u);
}

} // namespace
} // namespace Morvane::Tests
