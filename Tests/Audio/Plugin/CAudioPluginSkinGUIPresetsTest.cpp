/*
 * Drives the preset and menu commands of the plug-in editor against a real phaser core, with files
 * in a temporary folder and scripted panels, menus and alerts. A test usually writes preset files
 * through a short-lived writer instance, starts its own instance, edits "gain" and runs an editor
 * command. It then compares the gain value, the modified flag, the logged events and the loops
 * that were shown. Answers for panels, menus and alerts are queued before the command that opens
 * them. Work that the editor defers is let through with World::Advance or World::RunUntilIdle
 * before its results are checked.
 */
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"

#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/TAudioPluginConfig.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Serialization/CObjectClipboard.h"
#include "Morvane/Serialization/IHistoryManager.h"
#include "Morvane/System/CClipboard.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"

#include "GUI/WidgetTestSupport.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/EventLog.h"
#include "Support/ManualTimerProvider.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace Morvane;
using Audio::Plugin::CAudioPluginSkinGUI;
using Tests::CEventLog;
namespace World = MvPlatform::World;
using Items = std::vector<std::string>;

// The tests write gains such as 1, 5 or 8, all inside 0 to 10 and different from the default 3, so
// a value read back cannot be mistaken for a freshly loaded skin.
constexpr const char* kSkin =
    "<SKIN width=\"100\" height=\"80\">"
    "<PARAM id=\"gain\" min=\"0\" max=\"10\" default=\"3\" persistent=\"true\"/></SKIN>";
// The same with the editor's values.
constexpr const char* kEditorValuesSkin =
    "<SKIN width=\"100\" height=\"80\">"
    "<PARAM id=\"gain\" min=\"0\" max=\"10\" default=\"3\" persistent=\"true\"/>"
    "<TEXT string_id=\"current_preset.name\" width=\"60\" height=\"16\"/>"
    "<FORMULA_PARAM id=\"flag\" formula=\"current_preset.modified\" max=\"1\"/>"
    "<FORMULA_PARAM id=\"zoom\" formula=\"gui.zoom\" max=\"1000\"/></SKIN>";
// The clipboard type of a copied preset is "Preset_" followed by this string, which is what lets
// Paste tell one product's presets from another's.
constexpr const char* kIdentifier = "Quendrix Audio_Quendrix's Phaser 3_Stereo";

// A load clears the preset-modified flag once, first, and the skin reports its state last.
void ExpectFlagClearedOnceThenSkinNotified(const Items& taken)
{
    // Stops before front() and back(), which are undefined on an empty vector. The ASSERT leaves
    // only this helper, so the calling test goes on.
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.front(), "modified");
    EXPECT_EQ(taken.back(), "skin state");
    // The check of the first item alone would still pass if a second "modified" came later in the
    // same load.
    EXPECT_EQ(std::count(taken.begin(), taken.end(), "modified"), 1);
}

// The format must consume exactly one int: "%.3d" with 7 gives "007". Text beyond 31 characters
// would be cut off, and the names made here are far shorter.
std::string Formatted(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

using Morvane::Tests::ReadFile;

// The phaser's folders inside the test's own folder.
class CPhaserPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    // Only sets the paths and creates no folder; the fixture's SetUp makes "factory" and "user".
    // The trailing slash of the user folder shows up in the dialogs, whose expected text contains
    // it.
    explicit CPhaserPaths(const std::string& root)
    {
        m_FactoryPresetsFolder = (root + "/factory/").c_str();
        m_UserPresetsFolder = (root + "/user/").c_str();
        m_PreferencesFolder = (root + "/prefs/").c_str();
        m_GlobalPreferencesFile = (root + "/prefs/global.pref").c_str();
        m_PluginIdentifier = kIdentifier;
    }
};

using CPhaserSettings = Audio::Plugin::TAudioPluginConfig<CPhaserPaths>;

// A phaser core that connects its editor at once, without host parameters.
class CPhaserCore : public Audio::Plugin::CAudioPluginInternalsBase
{
public:
    // The core keeps working with the settings and timers it is given by pointer, so both have to
    // outlive it. With saveState false the save actions are expected to stay disabled.
    CPhaserCore(Audio::Plugin::IStaticSettings* settings, System::ITimerProvider* timers,
                CAudioPluginSkinGUI* editor, bool saveState = true)
        : CAudioPluginInternalsBase(MakeInfo(editor, saveState), settings, timers)
    {
        // Connects the editor during construction, so a test can open the editor or load a preset
        // as soon as the core exists.
        FillGUIConnections(nullptr, nullptr, nullptr, nullptr);
    }
    // Shuts down here, while the object is still a whole CPhaserCore and before the base class
    // destructor starts.
    ~CPhaserCore() override { Shutdown(); }

    // The presets manager's notification without a change of preset.
    void NotifyPresetChanged() { m_PresetChangedEvent.Notify(); }

private:
    // Static because it runs in the initializer list, before the base class and this object's
    // members exist.
    static Audio::Plugin::AudioPluginCreationInfo MakeInfo(CAudioPluginSkinGUI* editor, bool saveState)
    {
        Audio::Plugin::AudioPluginCreationInfo info;
        // The filter and the editor are handed to the core as raw pointers; this class does not
        // delete either of them.
        info.filter = new PluginsFilters::CStereoPhaser();
        info.editor = editor;
        info.configuration.saveState = saveState;
        return info;
    }
};

// One editor on its own phaser core, open in the test's content view with a skin whose persistent
// "gain" is part of every preset.
struct CPhaserInstance
{
    // Creates the editor first, since the core's constructor connects to it, then opens it in the
    // parent view. EXPECT rather than ASSERT is used because a constructor cannot return early
    // through a fatal assertion.
    CPhaserInstance(CPhaserSettings& settings, System::ITimerProvider& timers, const std::string& skin,
                    void* parent)
        : editor(new CAudioPluginSkinGUI()), core(&settings, &timers, editor)
    {
        // The path and the switch away from the default skin are set before Open, so that the
        // editor opens with the test's own skin and "gain" can be found in it.
        editor->SetSkinFilePath(skin.c_str());
        editor->SetUseDefault(false);
        EXPECT_TRUE(editor->Open(parent));
        // Lets work queued by the opening finish, so that it is not counted among the effects of
        // the test's first command.
        World::RunUntilIdle();
    }
    // The body of the destructor runs before the members are destroyed, so the editor closes while
    // its core is still alive.
    ~CPhaserInstance() { editor->Close(); }

    AppEngine::CGUISkinData& Data() { return editor->GetSkinWidget().GetSkinData(); }
    DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>* Gain()
    {
        // Looks the parameter up on each call instead of keeping a pointer, because a reload of
        // the skin, for example after a zoom change, replaces the model's objects.
        return SkinModelFactoryTest::WritableParam(Data().GetSkinModel(), "gain");
    }
    double GainValue() { return Gain()->GetValue(); }
    // An edit of the skin as a user gesture makes it.
    void Edit(double value)
    {
        // The value is set inside a capture that is registered with the skin data, and the tests
        // expect this to turn the modified flag on. The order is register, begin, set, end,
        // unregister, all on the same object. Code that only needs a value in the skin calls
        // Gain()->SetValue directly.
        auto* gain = Gain();
        Data().AddCapture(gain);
        gain->BeginCapture();
        gain->SetValue(value);
        gain->EndCapture();
        Data().RemoveCapture(gain);
    }

    // Declared before the core because members are initialized in declaration order; swapped, the
    // core would be given an uninitialized pointer.
    CAudioPluginSkinGUI* editor;
    CPhaserCore core;
};

// Holds the folder, settings, timers and main instance that a test shares with its helpers. No
// instance exists until Start is called, so presets can be written and the default settings
// changed beforehand.
class CAudioPluginSkinGUIPresetsTest : public Tests::WidgetTest
{
protected:
    void SetUp() override
    {
        Graphics::GetDefaultFontDescription();
        WidgetTest::SetUp();
        // The clipboard is shared by the whole process, and a preset left there by another test
        // would enable Paste where the menu tests expect it disabled.
        System::GetSystemClipboard().Clear();
        std::filesystem::create_directories(m_Root / "factory");
        std::filesystem::create_directories(m_Root / "user");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // an editor reads the skin.
        std::ofstream(m_Root / "skin.xml") << kSkin;
    }
    void TearDown() override
    {
        // The instance goes first, because its editor is open in the content view of the base
        // fixture; what its closing has queued is run next, and only then is the base torn down.
        m_Instance.reset();
        World::RunUntilIdle();
        System::GetSystemClipboard().Clear();
        WidgetTest::TearDown();
    }

    // Preset files as the phaser's own core saves them, one for each gain value; the first is also
    // copied under the other names.
    void WritePresets(const std::vector<std::pair<std::string, double>>& presets)
    {
        // The writer is local, so its editor is closed and its core is gone when this method
        // returns. The test's own instance then starts without a current preset.
        CPhaserInstance writer(m_Settings, m_Timers, m_Root / "skin.xml", Content());
        for (const auto& [file, gain] : presets)
        {
            writer.Gain()->SetValue(gain);
            // Creates the missing folders on the way, so an entry such as
            // "user/Bank1/First/Deep/D1.preset" needs no preparation by the test.
            std::filesystem::create_directories(std::filesystem::path(m_Root / file).parent_path());
            // A failed save ends only this helper; the calling test continues and fails later on
            // the absent file.
            ASSERT_TRUE(writer.core.SavePreset((m_Root / file).c_str(), nullptr)) << file;
        }
    }
    // Opens the skin file as it is at this moment, so a test that wants another skin has to
    // rewrite skin.xml before the call.
    CPhaserInstance& Start()
    {
        m_Instance = std::make_unique<CPhaserInstance>(m_Settings, m_Timers, m_Root / "skin.xml", Content());
        return *m_Instance;
    }
    // Like Core(), this dereferences m_Instance and may be used only after Start. Defaults() reads
    // from the settings and works before it as well.
    CAudioPluginSkinGUI& Editor() { return *m_Instance->editor; }
    CPhaserCore& Core() { return m_Instance->core; }
    Audio::Plugin::IAudioPluginDefaultSettings& Defaults() { return *m_Settings.GetDefaultSettings(); }
    bool Enabled(CAudioPluginSkinGUI::EAction action) { return Editor().GetAction(action).IsEnabled(); }
    std::string CurrentFile()
    {
        // The caller owns the returned array, so it is copied into a string and then released with
        // delete[].
        char* path = Core().GetCurrentPresetFilePath();
        const std::string file(path);
        delete[] path;
        return file;
    }
    // The presets menu as it pops up, dismissed.
    Items PresetsMenu()
    {
        // The dismissal is queued before the menu opens. Opening it returns once it is dismissed,
        // so the last loop shown is this menu and its items can be read from there.
        World::Expect::Menu().Dismiss();
        Editor().OpenPresetsMenu();
        return World::Shown().back().loop.items;
    }
    // The loops shown since the index, described as kind, title and detail.
    static std::vector<std::string> ShownSince(std::size_t first)
    {
        // Produces one line for each loop, with its items appended after bars, as in "save panel
        // Save Preset As: <folder> | Wide | preset". An index at or past the number of loops gives
        // an empty list, which is how a test states that nothing was shown.
        std::vector<std::string> shown;
        const std::vector<World::ShownLoop> loops = World::Shown();
        for (std::size_t index = first; index < loops.size(); ++index)
        {
            const World::LoopInfo& loop = loops[index].loop;
            std::string text = loop.kind + " " + loop.title + ": " + loop.detail;
            for (const std::string& item : loop.items)
            {
                text += " | " + item;
            }
            shown.push_back(text);
        }
        return shown;
    }

    // The declaration order matters: the settings are built from the folder's path, and the
    // instance comes last so that it is destroyed before the settings and timers its core points
    // to.
    Tests::TemporaryFolder m_Root;
    CPhaserSettings m_Settings{m_Root.Path()};
    Tests::CManualTimerProvider m_Timers;
    std::unique_ptr<CPhaserInstance> m_Instance;
};

// Checks the names of the actions, then follows Save, Save As and Revert through a factory preset,
// an edit, a user preset and the loss of its file.
TEST_F(CAudioPluginSkinGUIPresetsTest, LabelsAndEnablingFollowTheCurrentPreset)
{
    WritePresets({{"factory/Wide.preset", 5}, {"user/Mine.preset", 6}});
    CPhaserInstance& instance = Start();
    struct Label
    {
        CAudioPluginSkinGUI::EAction action;
        const char* label;
    } labels[] = {
        {CAudioPluginSkinGUI::kPresetsMenuAction, "Presets"},
        {CAudioPluginSkinGUI::kLoadPresetAction, "Load..."},
        {CAudioPluginSkinGUI::kSavePresetAction, "Save"},
        {CAudioPluginSkinGUI::kRevertPresetAction, "Revert"},
        {CAudioPluginSkinGUI::kSavePresetAsAction, "Save As..."},
        {CAudioPluginSkinGUI::kCopyPresetAction, "Copy"},
        {CAudioPluginSkinGUI::kPastePresetAction, "Paste"},
        {CAudioPluginSkinGUI::kSaveAsUserDefaultAction, "Save As User Default"},
        {CAudioPluginSkinGUI::kClearUserDefaultAction, "Clear User Default"},
        {CAudioPluginSkinGUI::kNextPresetAction, "Next Preset"},
        {CAudioPluginSkinGUI::kPreviousPresetAction, "Previous Preset"},
        {CAudioPluginSkinGUI::kUserManualAction, "User Manual"},
        {CAudioPluginSkinGUI::kCheckForUpdatesAction, "Check for Updates"},
        {CAudioPluginSkinGUI::kLegalInformationAction, "Legal Information"},
        {CAudioPluginSkinGUI::kAboutAction, "About"},
    };
    for (const Label& label : labels)
    {
        EXPECT_STREQ(Editor().GetAction(label.action).GetInfo().GetName(), label.label);
    }
    for (auto action : {CAudioPluginSkinGUI::kMainMenuAction, CAudioPluginSkinGUI::kPresetsMenuAction,
                        CAudioPluginSkinGUI::kLoadPresetAction, CAudioPluginSkinGUI::kNextPresetAction,
                        CAudioPluginSkinGUI::kPreviousPresetAction, CAudioPluginSkinGUI::kAboutAction})
    {
        EXPECT_TRUE(Enabled(action)) << action;
    }

    CEventLog events;
    // Watched before the load, so the log catches the one change of name that the updater's tick
    // brings.
    events.Watch(Editor().GetPresetNameEvent(), "name");
    ASSERT_TRUE(Core().LoadPreset((m_Root / "factory/Wide.preset").c_str(), nullptr));
    // The change event only marks the updater, which runs on its next tick.
    EXPECT_STRNE(Editor().GetCurrentPresetName(), "Wide");
    World::Advance(50);
    EXPECT_STREQ(Editor().GetCurrentPresetName(), "Wide");
    // Take also empties the log, which lets the later comparison with an empty list show that the
    // refresh after the edit announced no new name.
    EXPECT_EQ(events.Take(), Items{"name"});
    // A factory preset cannot be overwritten, so Save stays off while Save As is on. Revert is off
    // because nothing has been modified yet.
    EXPECT_FALSE(Enabled(CAudioPluginSkinGUI::kSavePresetAction));
    EXPECT_TRUE(Enabled(CAudioPluginSkinGUI::kSavePresetAsAction));
    EXPECT_FALSE(Enabled(CAudioPluginSkinGUI::kRevertPresetAction));

    instance.Edit(8);
    EXPECT_TRUE(Editor().IsPresetModified());
    // Makes the updater look at the actions again although the preset is the same one: Revert is
    // now on, and Save stays off because the file is still a factory preset.
    Core().NotifyPresetChanged();
    World::Advance(50);
    EXPECT_TRUE(Enabled(CAudioPluginSkinGUI::kRevertPresetAction));
    EXPECT_FALSE(Enabled(CAudioPluginSkinGUI::kSavePresetAction));
    EXPECT_EQ(events.Take(), Items{});

    ASSERT_TRUE(Core().LoadPreset((m_Root / "user/Mine.preset").c_str(), nullptr));
    World::Advance(50);
    // The same action is enabled for a preset in the user folder, so the location of the file
    // decides here, not whether there is an edit.
    EXPECT_TRUE(Enabled(CAudioPluginSkinGUI::kSavePresetAction));
    // A revert file that is gone cannot be reverted to.
    std::filesystem::remove(m_Root / "user/Mine.preset");
    Core().NotifyPresetChanged();
    World::Advance(50);
    EXPECT_FALSE(Enabled(CAudioPluginSkinGUI::kRevertPresetAction));
    // Only Revert depends on the file being there; Save can still write it anew.
    EXPECT_TRUE(Enabled(CAudioPluginSkinGUI::kSavePresetAction));
}

TEST_F(CAudioPluginSkinGUIPresetsTest, WithoutSaveStateNothingCanBeSaved)
{
    WritePresets({{"user/Mine.preset", 6}});
    auto* editor = new CAudioPluginSkinGUI();
    CPhaserCore core(&m_Settings, &m_Timers, editor, false);
    // Loads a user preset on purpose, since Save would be enabled for it in a core that saves its
    // state. The disabled actions therefore come from the false passed above.
    ASSERT_TRUE(core.LoadPreset((m_Root / "user/Mine.preset").c_str(), nullptr));
    // Refreshes the actions directly instead of waiting for the updater's tick; this editor is
    // never opened.
    editor->UpdatePresetState();
    for (auto action : {CAudioPluginSkinGUI::kSavePresetAction, CAudioPluginSkinGUI::kSavePresetAsAction,
                        CAudioPluginSkinGUI::kSaveAsUserDefaultAction})
    {
        EXPECT_FALSE(editor->GetAction(action).IsEnabled()) << action;
    }
}

TEST_F(CAudioPluginSkinGUIPresetsTest, TheDialogsProposeTheUserFolderAndACancelChangesNothing)
{
    WritePresets({{"factory/Wide.preset", 5}});
    CPhaserInstance& instance = Start();
    ASSERT_TRUE(Core().LoadPreset((m_Root / "factory/Wide.preset").c_str(), nullptr));
    World::Advance(50);
    instance.Edit(8);
    // Taken before both commands, so the list below holds exactly the two panels and would also
    // reveal an unexpected alert.
    const std::size_t first = World::Shown().size();
    World::Expect::OpenPanel().Dismiss();
    Editor().LoadPresetFile();
    World::Expect::SavePanel().Dismiss();
    Editor().SavePresetAs();
    const std::string user = m_Root / "user/";
    // Both panels start in the user folder although the current preset lies in the factory folder,
    // and the save panel proposes the current name "Wide".
    EXPECT_EQ(ShownSince(first), (Items{"open panel Load Preset: " + user + " | Preset File | preset",
                                        "save panel Save Preset As: " + user + " | Wide | preset"}));
    EXPECT_TRUE(Editor().IsPresetModified());
    EXPECT_EQ(instance.GainValue(), 8);
    EXPECT_EQ(CurrentFile(), m_Root / "factory/Wide.preset");
}

// Loads a good and a broken file through the open panel. The good one brings the gain from 8 to 6;
// the broken one leaves it at 8 and raises an alert, yet clears the modified flag all the same.
TEST_F(CAudioPluginSkinGUIPresetsTest, ALoadRestoresTheSkinUnderTheGuardAndABrokenFileSaysSo)
{
    WritePresets({{"user/Mine.preset", 6}});
    std::ofstream(m_Root / "user/Broken.preset") << "<Preset";
    CPhaserInstance& instance = Start();
    CEventLog events;
    events.Watch(Editor().GetPresetModifiedEvent(), "modified");
    events.Watch(Editor().GetStateChangedEvent(), "skin state");
    struct Case
    {
        const char* file;
        double gain;
        Items shown;
    } cases[] = {
        {"user/Mine.preset", 6, {}},
        {"user/Broken.preset",
         8,
         {"alert Load Preset Error: Could not load preset file. Invalid preset file."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        instance.Edit(8);
        EXPECT_TRUE(Editor().IsPresetModified());
        // Drops the events of the edit itself, so that the log checked at the end of the round
        // holds those of the load alone.
        events.Take();
        World::Expect::OpenPanel().Choose({m_Root / c.file});
        // An alert is queued only for the case that raises one.
        if (!c.shown.empty())
        {
            World::Expect::Alert().Choose(0);
        }
        // The open panel takes the next index, so one is added to skip it. With 4 loops shown
        // before, the panel is loop 4 and an alert would be loop 5, where the list starts.
        const std::size_t first = World::Shown().size() + 1;
        Editor().LoadPresetFile();
        EXPECT_EQ(ShownSince(first), c.shown);
        EXPECT_EQ(instance.GainValue(), c.gain);
        EXPECT_FALSE(Editor().IsPresetModified());
        // The flag is cleared once, then the skin reports its state although the load failed.
        ExpectFlagClearedOnceThenSkinNotified(events.Take());
    }
}

// Steps through two factory presets in both directions and then reverts. The edit to 8 before each
// command makes sure that both the value and the cleared flag come from the command.
TEST_F(CAudioPluginSkinGUIPresetsTest, NextPreviousAndRevertLoadUnderTheGuard)
{
    WritePresets({{"factory/A.preset", 1}, {"factory/B.preset", 2}});
    CPhaserInstance& instance = Start();
    CEventLog events;
    events.Watch(Editor().GetStateChangedEvent(), "skin state");

    instance.Edit(8);
    // No preset has been loaded yet, so the first step forward lands on the first file, A, with
    // gain 1.
    Editor().LoadNextPreset();
    EXPECT_EQ(instance.GainValue(), 1);
    EXPECT_FALSE(Editor().IsPresetModified());
    instance.Edit(8);
    events.Take();
    Editor().LoadNextPreset();
    EXPECT_EQ(instance.GainValue(), 2);
    EXPECT_FALSE(Editor().IsPresetModified());
    // The skin's own state read, then the notification of the load.
    EXPECT_EQ(events.Take(), (Items{"skin state", "skin state"}));
    instance.Edit(8);
    Editor().LoadPreviousPreset();
    EXPECT_EQ(instance.GainValue(), 1);
    EXPECT_FALSE(Editor().IsPresetModified());

    // Gives the updater its tick after the load of A, before the revert is tried.
    World::Advance(50);
    instance.Edit(8);
    events.Take();
    Editor().RevertCurrentPreset();
    EXPECT_EQ(instance.GainValue(), 1);
    EXPECT_FALSE(Editor().IsPresetModified());
    // The skin's own state read only: a revert is not announced to the skin as a load is.
    EXPECT_EQ(events.Take(), Items{"skin state"});

    // With its file gone, the revert raises an alert and the gain stays at 8, but the modified
    // flag is still cleared, as it is after a failed load.
    std::filesystem::remove(m_Root / "factory/A.preset");
    instance.Edit(8);
    World::Expect::Alert().Choose(0);
    const std::size_t first = World::Shown().size();
    Editor().RevertCurrentPreset();
    EXPECT_EQ(ShownSince(first), Items{"alert Load Preset Error: Could not load preset file."});
    EXPECT_EQ(instance.GainValue(), 8);
    EXPECT_FALSE(Editor().IsPresetModified());
}

// Puts folders where preset files should go to make each kind of save fail, then removes one and
// saves again. The modified flag has to survive the failures and go with the successes.
TEST_F(CAudioPluginSkinGUIPresetsTest, TheFlagGoesOnlyWithASaveThatSucceeded)
{
    WritePresets({{"user/Mine.preset", 6}});
    CPhaserInstance& instance = Start();
    ASSERT_TRUE(Core().LoadPreset((m_Root / "user/Mine.preset").c_str(), nullptr));
    World::Advance(50);
    const std::string blocked = m_Root / "user/Blocked.preset";
    // A folder where the file should be: writing it fails.
    std::filesystem::create_directories(blocked);
    std::filesystem::create_directories(m_Root / "user/Default.preset");
    const std::string saveError = "alert Save Preset Error: Could not save preset file.";

    instance.Edit(7);
    Editor().SaveCurrentPreset();
    EXPECT_FALSE(Editor().IsPresetModified());
    // Loading the file again proves what was written: it held gain 6 before, so a save that did
    // nothing would bring back 6 instead of 7.
    EXPECT_TRUE(Core().LoadPreset((m_Root / "user/Mine.preset").c_str(), nullptr));
    EXPECT_EQ(instance.GainValue(), 7);

    // Replaces the current preset's file by a folder of the same name, so the next Save fails on a
    // path that worked a moment ago.
    std::filesystem::remove(m_Root / "user/Mine.preset");
    std::filesystem::create_directories(m_Root / "user/Mine.preset");
    instance.Edit(8);
    std::size_t first = World::Shown().size();
    World::Expect::Alert().Choose(0);
    Editor().SaveCurrentPreset();
    EXPECT_EQ(ShownSince(first), Items{saveError});
    EXPECT_TRUE(Editor().IsPresetModified());

    // Adds one to skip the save panel, which is shown before the alert.
    first = World::Shown().size() + 1;
    World::Expect::SavePanel().Choose({blocked});
    World::Expect::Alert().Choose(0);
    Editor().SavePresetAs();
    EXPECT_EQ(ShownSince(first), Items{saveError});
    EXPECT_TRUE(Editor().IsPresetModified());

    // A failed save of the user default shows no alert, unlike the other two saves; only the flag
    // that stays on tells of it.
    first = World::Shown().size();
    Editor().SaveAsUserDefault();
    EXPECT_EQ(ShownSince(first), Items{});
    EXPECT_TRUE(Editor().IsPresetModified());

    std::filesystem::remove(m_Root / "user/Default.preset");
    Editor().SaveAsUserDefault();
    EXPECT_FALSE(Editor().IsPresetModified());
    EXPECT_TRUE(std::filesystem::is_regular_file(m_Root / "user/Default.preset"));
    Editor().ClearUserDefault();
    EXPECT_FALSE(std::filesystem::exists(m_Root / "user/Default.preset"));

    // "Save As..." adds the extension to a name without one.
    instance.Edit(9);
    World::Expect::SavePanel().Choose({m_Root / "user/Other"});
    Editor().SavePresetAs();
    EXPECT_FALSE(Editor().IsPresetModified());
    // Moves the gain away from 9, so that the 9 checked after the load can only come from the
    // file.
    instance.Edit(1);
    ASSERT_TRUE(Core().LoadPreset((m_Root / "user/Other.preset").c_str(), nullptr));
    EXPECT_EQ(instance.GainValue(), 9);
}

TEST_F(CAudioPluginSkinGUIPresetsTest, TheSkinSeesThePresetNameAndFlagAndSetsTheZoom)
{
    WritePresets({{"factory/Wide.preset", 5}});
    const std::string skin = m_Root / "skin.xml";
    // Replaces the skin after the presets were written and before Start, so the preset comes from
    // the plain skin and is loaded into the one with the editor's values.
    std::ofstream(skin) << kEditorValuesSkin;
    CPhaserInstance& instance = Start();
    // Fetches the model anew at each use, because the zoom changes further down reload the skin.
    // The name and zoom lambdas go through it for the same reason.
    auto model = [&]() -> AppEngine::ISkinModel& { return instance.Data().GetSkinModel(); };
    auto name = [&]
    {
        return SkinModelFactoryTest::Interface<ModelDynamicObjects::ConstString>(
            model(), "current_preset.name", Runtime::TypeIds::DataModel::IConstCaptureString::GUID);
    };
    ASSERT_NE(name(), nullptr);
    EXPECT_STREQ(name()->GetInfo().GetName(), "Preset Name");
    EXPECT_STREQ(name()->GetInfo().GetDefault(), "No Name");
    EXPECT_STREQ(name()->GetValue(), Editor().GetCurrentPresetName());
    ASSERT_TRUE(Core().LoadPreset((m_Root / "factory/Wide.preset").c_str(), nullptr));
    World::Advance(50);
    EXPECT_STREQ(name()->GetValue(), "Wide");

    // This pointer is kept across the edit but is not used after the first zoom change, which
    // replaces the model's objects.
    auto* flag = SkinModelFactoryTest::ReadOnlyParam(model(), "current_preset.modified");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetValue(), 0.0);
    instance.Edit(8);
    EXPECT_EQ(flag->GetValue(), 1.0);

    Serialization::IHistoryManager* history = Editor().GetConnections().GetHistoryManager();
    ASSERT_NE(history, nullptr);
    auto zoom = [&] { return SkinModelFactoryTest::WritableParam(model(), "gui.zoom"); };
    ASSERT_NE(zoom(), nullptr);
    // The skin sees the zoom in percent while the editor stores a factor, so 100 here stands for
    // 1.0 there and 150 for 1.5.
    EXPECT_EQ(zoom()->GetValue(), 100.0);
    EXPECT_EQ(SkinModelFactoryTest::ValueText(*zoom()), "100");
    struct Write
    {
        double percent;
        double zoom;
        bool reloads;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows below build on each other, as each starts from the zoom the one before left: 250
    // reloads nothing because 1e9 has already brought the zoom to 2.0. The lower limit is written
    // as 70 * 0.01 because the comparison has no tolerance and the product need not equal the
    // literal 0.7.
    const double inf = std::numeric_limits<double>::infinity();
    // The same zoom again, a value that is not finite or one that clamps to the present zoom reload
    // nothing; out-of-range ones are clamped to 70 to 200 %.
    for (const Write& write : {Write{150, 1.5, true}, Write{150, 1.5, false}, Write{nan, 1.5, false},
                               Write{inf, 1.5, false}, Write{1e9, 2.0, true}, Write{250, 2.0, false},
                               Write{-5, 70 * 0.01, true}, Write{0, 70 * 0.01, false}})
    {
        SCOPED_TRACE(write.percent);
        // Empties the history and records the present state, so CanUndo afterwards tells about
        // this write alone.
        history->ClearHistory();
        history->UpdateCurrentSnapshot();
        // Kept only to compare addresses: a reload creates a new "gain" object, so a different
        // pointer means that the skin was loaded again. It is not dereferenced afterwards.
        Runtime::IDynamicObject* before = model().GetAllObjects()->Find("gain");
        zoom()->SetValue(write.percent);
        World::RunUntilIdle();
        EXPECT_EQ(Editor().GetSkinZoom(), write.zoom);
        EXPECT_EQ(model().GetAllObjects()->Find("gain") != before, write.reloads);
        EXPECT_EQ(history->CanUndo(), write.reloads);
        EXPECT_TRUE(Editor().GetSkinWidget().IsSkinLoaded(skin.c_str(), write.zoom));
        EXPECT_EQ(zoom()->GetValue(), write.zoom * 100.0);
    }
    // The last rows leave the zoom at 70 %, which makes 70 by 56 out of the skin's 100 by 80.
    EXPECT_EQ(Editor().GetSize(), Core::C2DSize(70, 56));
}

TEST_F(CAudioPluginSkinGUIPresetsTest, AStateSavedByTheCoreBringsTheSkinItsZoomAndValuesToAnotherInstance)
{
    const std::string skin = m_Root / "skin.xml";
    const std::string other = m_Root / "other.xml";
    std::ofstream(skin) << kEditorValuesSkin;
    // Has the same content as the first skin under another path, so a target that reports the
    // first path must have taken it from the loaded state.
    std::ofstream(other) << kEditorValuesSkin;
    CPhaserInstance& source = Start();
    source.Edit(9);
    SkinModelFactoryTest::WritableParam(source.Data().GetSkinModel(), "gui.zoom")->SetValue(150);
    World::RunUntilIdle();
    ASSERT_EQ(Editor().GetSkinZoom(), 1.5);
    Tests::CTestXmlDataObject chunk;
    ASSERT_TRUE(Core().Serialize(chunk));

    // A second instance with the same settings and timers. Being local, it is closed before
    // TearDown releases the source.
    CPhaserInstance target(m_Settings, m_Timers, other, Content());
    Tests::CTestXmlDataObject reading;
    ASSERT_TRUE(reading.LoadFromString(chunk.Text().c_str(), Tests::CTestXmlDataObject::kTerminatedText));
    EXPECT_TRUE(target.core.LoadState(reading));
    // The checks wait until the queued work has run, since they look at the skin that the state
    // names and not at the one the target was opened with.
    World::RunUntilIdle();
    EXPECT_EQ(std::string(target.editor->GetSkinFilePath()), skin);
    EXPECT_EQ(target.editor->GetSkinZoom(), 1.5);
    EXPECT_TRUE(target.editor->GetSkinWidget().IsSkinLoaded(skin.c_str(), 1.5));
    EXPECT_EQ(target.GainValue(), 9);
    // The source was edited and not saved, and this unsaved mark travels with the state as the
    // gain and the zoom do.
    EXPECT_TRUE(target.editor->IsPresetModified());
}

// Runs four commands on a history that holds one snapshot and looks at CanUndo twice: right after
// the command and again once the queue is empty. Only the MIDI reset is undoable at the first
// look; all four are at the second.
TEST_F(CAudioPluginSkinGUIPresetsTest, SaveAsAndPastePostTheirSnapshotWhileTheMIDIResetRecordsAtOnce)
{
    Start();
    Serialization::IHistoryManager* history = Editor().GetConnections().GetHistoryManager();
    ASSERT_NE(history, nullptr);
    struct Case
    {
        const char* what;
        std::function<void()> command;
        bool atOnce;
    } cases[] = {
        {"save as",
         [&]
         {
             World::Expect::SavePanel().Choose({m_Root / "user/Saved.preset"});
             Editor().SavePresetAs();
         },
         false},
        {"save as user default", [&] { Editor().SaveAsUserDefault(); }, false},
        {"paste",
         [&]
         {
             // The copied state differs from the one the history holds.
             Core::TIValue<bool>* output = Editor().GetConnections().GetMIDIOutputUsesDefaults();
             // Copies while the value is false, turns it to true and pastes, so the false read
             // afterwards must come from the clipboard.
             output->SetValue(false);
             Editor().CopyPreset();
             output->SetValue(true);
             Editor().PastePreset();
             EXPECT_FALSE(output->GetValue());
         },
         false},
        {"MIDI reset", [&] { Editor().ResetPresetMIDISettings(); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        history->ClearHistory();
        history->UpdateCurrentSnapshot();
        // A change of the state that no snapshot holds yet.
        Editor().GetConnections().GetMIDIInputUsesDefaults()->SetValue(false);
        c.command();
        // This has to be read before the queue runs, because afterwards a posted snapshot looks
        // the same as one recorded at once.
        EXPECT_EQ(history->CanUndo(), c.atOnce);
        World::RunUntilIdle();
        EXPECT_TRUE(history->CanUndo());
    }
    // The MIDI reset has to stay the last case. Each round sets the input value to false and the
    // paste leaves the output value false, so true for both shows that the reset restored them.
    EXPECT_TRUE(Editor().GetConnections().GetMIDIInputUsesDefaults()->GetValue());
    EXPECT_TRUE(Editor().GetConnections().GetMIDIOutputUsesDefaults()->GetValue());
}

TEST_F(CAudioPluginSkinGUIPresetsTest, CopyAndPasteCarryTheWholeStateBetweenInstancesOfOneProduct)
{
    CPhaserInstance& source = Start();
    CPhaserInstance target(m_Settings, m_Timers, m_Root / "skin.xml", Content());
    EXPECT_EQ(std::string(Editor().GetPresetClipboardType()), std::string("Preset_") + kIdentifier);
    EXPECT_FALSE(target.editor->GetAction(CAudioPluginSkinGUI::kPastePresetAction).IsEnabled());

    // Any value other than the default will do, since the target still holds the default until the
    // paste.
    source.Gain()->SetValue(9);
    Editor().CopyPreset();
    EXPECT_TRUE(target.editor->GetAction(CAudioPluginSkinGUI::kPastePresetAction).IsEnabled());
    target.editor->PastePreset();
    EXPECT_EQ(target.GainValue(), 9);

    // Another product's preset cannot be pasted.
    Serialization::CObjectClipboard clipboard(&System::GetSystemClipboard());
    clipboard.Clear();
    // Copies the target's own state under a foreign type, so the contents would fit and only the
    // type string can be the reason for the refusal.
    ASSERT_TRUE(clipboard.Copy(target.core, "Preset_Other Maker_Other_Stereo", nullptr));
    EXPECT_FALSE(target.editor->GetAction(CAudioPluginSkinGUI::kPastePresetAction).IsEnabled());
    World::Expect::Alert().Choose(0);
    const std::size_t first = World::Shown().size();
    // The command is called directly although its action is disabled; it then has to refuse by
    // itself and raise the alert queued above.
    target.editor->PastePreset();
    EXPECT_EQ(ShownSince(first), Items{"alert Paste Preset Error: Could not paste preset from clipboard."});
    EXPECT_EQ(target.GainValue(), 9);
}

} // namespace

// Adds builders for the expected menu text, in which two leading spaces mark each level of a
// sub-menu, "[on]" a checked item and "[disabled]" one that cannot be chosen.
class CPresetsMenuTest : public CAudioPluginSkinGUIPresetsTest
{
protected:
    // The items of the "MIDI Program Change" sub-menu, with the channel checked when there is one.
    static Items ChannelItems(int checked)
    {
        Items items{"MIDI Program Change", "  Disabled", "  All Channels"};
        for (int channel = 1; channel <= 16; ++channel)
        {
            items.push_back("  Channel " + std::to_string(channel));
        }
        // The channel's item sits at channel + 2: -1 checks "Disabled" at index 1, 0 checks "All
        // Channels" at 2 and 16 checks "Channel 16" at 18, the last one. A channel outside -1 to
        // 16 checks nothing, and 17 would already index past the end.
        if (checked >= -1 && checked <= 16)
        {
            items[checked + 2] += " [on]";
        }
        return items;
    }
    // The commands as they look with nothing modified, no user preset ready to be saved and an
    // empty clipboard. A test in another state has to spell out its own list.
    static Items FileCommands()
    {
        return {"Load...",
                "Revert [disabled]",
                "Save [disabled]",
                "Save As...",
                "-",
                "Copy",
                "Paste [disabled]",
                "-",
                "Save As User Default",
                "Clear User Default"};
    }
    static Items Joined(std::initializer_list<Items> parts)
    {
        Items joined;
        for (const Items& part : parts)
        {
            joined.insert(joined.end(), part.begin(), part.end());
        }
        return joined;
    }
};

TEST_F(CPresetsMenuTest, WithoutProgramChangeNothingIsNumberedAndDisabledIsChecked)
{
    WritePresets({{"factory/A.preset", 1},
                  {"factory/B.preset", 2},
                  {"factory/C.preset", 3},
                  {"user/Bank1/One.preset", 4},
                  {"user/R1.preset", 5},
                  {"user/R2.preset", 6}});
    // An empty bank is still listed, with a disabled "(None)" as its only item.
    std::filesystem::create_directories(m_Root / "user/Bank2");
    Defaults().SetProgramChangeChannel(-1);
    Start();
    ASSERT_TRUE(Core().LoadPreset((m_Root / "factory/B.preset").c_str(), nullptr));

    // The factory presets form the first group, then come the user folder's banks and last the
    // files that lie directly in the user folder.
    EXPECT_EQ(PresetsMenu(), Joined({{"Factory Presets", "  A", "  B [on]", "  C", "Bank1", "  One", "Bank2",
                                      "  (None) [disabled]", "R1", "R2", "-"},
                                     ChannelItems(-1),
                                     {"-"},
                                     FileCommands()}));
}

// Checks the numbers shown once program change is on. The factory presets are bank 000, the user's
// folders follow as 001 and 002, and the loose user files take 003. Programs count on through the
// nested folders of a bank, so in Bank1 D1 is 000, D2 001, F1 002, S1 003 and Own 004, while each
// sub-folder shows the bank's number.
TEST_F(CPresetsMenuTest, ProgramChangeNumbersBanksAndProgramsInTheCoresOrder)
{
    WritePresets({{"factory/A.preset", 1},
                  {"factory/B.preset", 2},
                  {"factory/C.preset", 3},
                  {"user/Bank1/First/Deep/D1.preset", 4},
                  {"user/Bank1/First/Deep/D2.preset", 4},
                  {"user/Bank1/First/F1.preset", 4},
                  {"user/Bank1/Second/S1.preset", 4},
                  {"user/Bank1/Own.preset", 4},
                  {"user/R1.preset", 5},
                  {"user/R2.preset", 6}});
    Items bank2{"002 - Bank2"};
    std::filesystem::create_directories(m_Root / "user/Bank2");
    // Two files more than the 128 programs a bank can address. Index 127 gives "002/127 - P127",
    // while 128 and 129 are listed by name without a number.
    for (int index = 0; index < 130; ++index)
    {
        const std::string name = Formatted("P%.3d", index);
        std::filesystem::copy_file(m_Root / "user/R1.preset", m_Root / ("user/Bank2/" + name + ".preset"));
        bank2.push_back("  " + (index < 128 ? Formatted("002/%.3d - ", index) : std::string()) + name);
    }
    Defaults().SetProgramChangeChannel(0);
    Start();
    ASSERT_TRUE(Core().LoadPreset((m_Root / "user/R1.preset").c_str(), nullptr));
    // Lets the updater see the loaded user preset, which is why Save is enabled in the list below
    // and FileCommands() does not fit.
    World::Advance(50);

    EXPECT_EQ(
        PresetsMenu(),
        Joined({{"000 - Factory Presets", "  000/000 - A", "  000/001 - B", "  000/002 - C", "001 - Bank1",
                 "  001 - First", "    001 - Deep", "      001/000 - D1", "      001/001 - D2",
                 "    001/002 - F1", "  001 - Second", "    001/003 - S1", "  001/004 - Own"},
                bank2,
                {"003/000 - R1 [on]", "003/001 - R2", "-"},
                ChannelItems(0),
                {"-", "Load...", "Revert [disabled]", "Save", "Save As...", "-", "Copy", "Paste [disabled]",
                 "-", "Save As User Default", "Clear User Default"}}));
}

TEST_F(CPresetsMenuTest, WithoutPresetsTheMenuStartsWithADisabledNone)
{
    Defaults().SetProgramChangeChannel(3);
    Start();
    // Program change is on here, but the placeholder gets no number, and the separator after it
    // stays.
    EXPECT_EQ(PresetsMenu(), Joined({{"(None) [disabled]", "-"}, ChannelItems(3), {"-"}, FileCommands()}));
}

TEST_F(CPresetsMenuTest, AHandEditedChannelOutsideTheItemsChecksNone)
{
    Start();
    const std::string preferences = m_Root / "prefs/global.pref";
    // The nearest values beyond both ends of the valid range, -1 to 16.
    for (int channel : {17, -2})
    {
        SCOPED_TRACE(channel);
        Defaults().SetProgramChangeChannel(5);
        // Writes a valid channel first, so that the file has an entry to be replaced by hand.
        Defaults().Save();
        std::string text = ReadFile(preferences);
        const std::string stored = "programChangeChannel=\"5\"";
        // Without this stop, replace would be called with npos as its position and throw.
        ASSERT_NE(text.find(stored), std::string::npos) << text;
        text.replace(text.find(stored), stored.size(),
                     "programChangeChannel=\"" + std::to_string(channel) + "\"");
        std::ofstream(preferences) << text;
        Defaults().Load();
        // Loading keeps the odd value as it is, so the menu has to cope with it.
        ASSERT_EQ(Defaults().GetProgramChangeChannel(), channel);
        const Items items = PresetsMenu();
        const auto first = std::find(items.begin(), items.end(), "MIDI Program Change");
        ASSERT_NE(first, items.end());
        // The sub-menu takes 19 items: its title, "Disabled", "All Channels" and 16 channels.
        EXPECT_EQ(Items(first, first + 19), ChannelItems(channel));
    }
}

TEST_F(CPresetsMenuTest, ChoosingAChannelSavesItForEveryInstance)
{
    Defaults().SetProgramChangeChannel(-1);
    Start();
    World::Expect::Menu().Choose({"MIDI Program Change", "Channel 3"});
    Editor().OpenPresetsMenu();
    EXPECT_EQ(Defaults().GetProgramChangeChannel(), 3);
    CPhaserPaths paths(m_Root.Path());
    // A separate settings object on the same paths reads the file itself, which shows that the
    // choice was saved and not merely kept in memory.
    Audio::Plugin::CAudioPluginDefaultSettings reread(&paths);
    reread.Load();
    EXPECT_EQ(reread.GetProgramChangeChannel(), 3);
}

TEST_F(CPresetsMenuTest, ChoosingAPresetClearsTheFlagAndLoadsItUnderTheGuard)
{
    WritePresets({{"factory/A.preset", 1}, {"factory/B.preset", 2}});
    Defaults().SetProgramChangeChannel(-1);
    CPhaserInstance& instance = Start();
    instance.Edit(8);
    // The log starts after the edit, so the single "modified" event in it belongs to the load.
    CEventLog events;
    events.Watch(Editor().GetPresetModifiedEvent(), "modified");
    events.Watch(Editor().GetStateChangedEvent(), "skin state");
    World::Expect::Menu().Choose({"Factory Presets", "B"});
    Editor().OpenPresetsMenu();
    EXPECT_EQ(instance.GainValue(), 2);
    // The index counts from 0, so B, the second of the two presets, is 1.
    EXPECT_EQ(Core().GetCurrentPresetIndex(), 1);
    EXPECT_FALSE(Editor().IsPresetModified());
    ExpectFlagClearedOnceThenSkinNotified(events.Take());
}
