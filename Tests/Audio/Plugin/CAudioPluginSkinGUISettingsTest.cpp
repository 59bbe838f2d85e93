/*
 * Drives the editor's two settings dialogs, the preset flavour and the global one, and checks what
 * "Ok" and "Cancel" leave behind. The fixture fills a connection record with parameters, a MIDI
 * controller, default settings, flags and a history, connects an editor to it and counts the
 * editor's events. A test passes the user's actions as a function to Open, which queues them under
 * the expected title and then opens the dialog, so the actions run inside the modal loop. When
 * Open returns, the test compares the editor, the controller, the defaults and the history with
 * the expected outcome.
 */
#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"
#include "Morvane/Audio/Plugin/CMIDIController.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/Serialization/CIncrementalHistoryManager.h"

#include "MIDISetupTestSupport.h"
#include "Support/FunctionCommand.h"
#include "Support/IntStateOwner.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using Morvane::Audio::Plugin::CAudioPluginDefaultSettings;
using Morvane::Audio::Plugin::CAudioPluginSkinGUI;
using Morvane::Audio::Plugin::CGUIConnections;
using Morvane::Audio::Plugin::CMIDIController;
using Morvane::Audio::Plugin::IMIDICCSetting;
using Morvane::Tests::ControlsOf;
using Morvane::Tests::CParams;
using Morvane::Tests::TextOf;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

using Flag = Morvane::Core::TValue<bool, Morvane::Core::CEventProvider, Morvane::Core::DefaultEqualFunctor>;

// The skin files of these tests share this text, so a test tells one skin from another by its path
// and not by its content.
constexpr const char* kSkin = "<SKIN background_color=\"#0000FF\" width=\"100\" height=\"80\"></SKIN>";

// A product whose factory skin and preferences lie in folders of the test.
class CPaths : public Morvane::Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    // Both files lie directly in the given folder. Only the names are set here: SetUp writes
    // default.xml, while global.pref appears once default settings are saved.
    explicit CPaths(const std::string& folder)
    {
        m_FactoryDataFolder = folder.c_str();
        m_DefaultSkinFile = (folder + "/default.xml").c_str();
        m_GlobalPreferencesFile = (folder + "/global.pref").c_str();
    }
};

// The output parameters: the same list, read-only.
class COutputs : public Morvane::Audio::Plugin::GUIConnectionTypes::IOutputParams
{
public:
    using Param =
        Morvane::DataModel::TIConstCaptureObject<double, Morvane::DataModel::Objects::IConstParamInfo>;

    // Keeps a reference, so the list must outlive this view. The fixture declares m_OutputsList
    // before m_Outputs for that reason.
    explicit COutputs(CParams& params) : m_Params(params) {}
    int GetCount() const override { return m_Params.GetCount(); }
    const Param& GetItem(int index) const override { return m_Params.GetItem(index); }
    // Both overloads hand out the same item of the wrapped list, so the const and the non-const
    // view cannot differ.
    Param& GetItem(int index) override { return m_Params.GetItem(index); }

private:
    CParams& m_Params;
};

// An editor connected as the core connects it: two input and two output parameters, their MIDI
// controller, the default settings, the two uses-defaults flags and an undo history.
class CAudioPluginSkinGUISettingsTest : public Morvane::Tests::MIDISetupTest
{
protected:
    // Builds from the bottom up: skin files, default settings, record, editor. The record must be
    // filled before Connect, since the editor works with the record as it stands at that call.
    void SetUp() override
    {
        MIDISetupTest::SetUp();
        m_Folder.WriteFile("default.xml", kSkin);
        m_Own = m_Folder.WriteFile("own.xml", kSkin);
        m_Global = m_Folder.WriteFile("global.xml", kSkin);
        // The global skin is neither the editor's own file nor the factory file, so a wrong source
        // shows up as a wrong path.
        m_Defaults.SetSkinFile(m_Global.c_str());
        // Sized to the parameters, as the core sizes them.
        Morvane::CoreUtilities::TDynamicCollection<Morvane::DataModel::Objects::CParamInfo,
                                                   Morvane::DataModel::Objects::IConstParamInfo>
            infos;
        // One list of two entries serves for the inputs and the outputs, matching the two of each
        // that the controller and the parameter lists have.
        infos.GetVector().Resize(2, true);
        m_Defaults.InitCCSettings(infos, infos);
        m_Record.SetInputParams(&m_Inputs);
        m_Record.SetOutputParams(&m_Outputs);
        m_Record.SetMIDIController(&m_Controller);
        m_Record.SetDefaultSettings(&m_Defaults);
        m_Record.SetDataPath(&m_Paths);
        m_Record.SetMIDIInputUsesDefaults(&m_InputUsesDefaults);
        m_Record.SetMIDIOutputUsesDefaults(&m_OutputUsesDefaults);
        m_Record.SetHistoryManager(&m_History);
        m_Editor = std::make_unique<CAudioPluginSkinGUI>();
        m_Editor->Connect(&m_Record);
        // The editor starts on its own skin and does not follow the global one. Tests that need
        // the other state switch it themselves.
        m_Editor->SetSkinFilePath(m_Own.c_str());
        m_Editor->SetUseDefault(false);
        // The counters are hooked up last, so the setters above do not count and a test can expect
        // absolute numbers such as 0 or 1.
        m_Editor->GetStateChangedEvent().Connect(&m_StateChanged);
        m_Editor->GetPresetModifiedEvent().Connect(&m_Modified);
    }
    void TearDown() override
    {
        // The commands are members of the fixture, so they are taken off the events while the
        // editor still exists. The editor then goes before the base class tears down its windows.
        m_Editor->GetStateChangedEvent().DisconnectAll(&m_StateChanged);
        m_Editor->GetPresetModifiedEvent().DisconnectAll(&m_Modified);
        m_Editor.reset();
        MIDISetupTest::TearDown();
    }

    // Runs the flavour; the user's part runs inside the dialog's modal loop and must close it.
    void Open(const char* title, std::function<void(NSWindow*)> user, bool global = false, int tab = -1)
    {
        // The answer has to be queued before the dialog opens, because the calls below return only
        // after the modal loop has ended.
        World::Expect::ModalWindow(title).Do(std::move(user));
        if (global)
        {
            // The global flavour takes no tab, so the tab argument has no effect here.
            m_Editor->OnGlobalSettings();
        }
        else
        {
            // With -1 the editor picks the tab itself, which is the one shown last. An index from
            // 0 up forces a tab, for example 2 for "Control Output".
            m_Editor->OpenPresetSettingsDialog(tab);
        }
    }

    static NSTabView* TabsOf(NSWindow* native)
    {
        // The predicate lets only an NSTabView through, which is what makes the static cast valid.
        return static_cast<NSTabView*>(
            World::FindView(native, [](NSView* view) { return view->isKindOfClass(NSTabView::class_()); }));
    }
    static std::string Selected(NSWindow* native)
    {
        return TextOf(TabsOf(native)->selectedTabViewItem()->label());
    }
    static void Ok(NSWindow* native) { ClickApart(World::FindButton(native, "Ok")); }
    static void Cancel(NSWindow* native) { ClickApart(World::FindButton(native, "Cancel")); }
    // The shown page's native controls, which its content host holds.
    static Morvane::Tests::SControls Page(NSWindow* native)
    {
        // Finds one control that lies somewhere below the shown page, then takes that control's
        // superview as the host and collects the controls from there. Call it again after
        // switching tabs, since the result belongs to the tab selected at the time of the call.
        NSView* page = TabsOf(native)->selectedTabViewItem()->view();
        NSView* control =
            World::FindView(native,
                            [page](NSView* view)
                            {
                                if (!view->isKindOfClass(NSControl::class_()))
                                {
                                    return false;
                                }
                                // Climbs from the control towards the window. Meeting the page
                                // proves that the control belongs to it; reaching nil means that
                                // it lies elsewhere, such as the "Ok" button beside the tabs.
                                for (NSView* up = view->superview(); up != nil; up = up->superview())
                                {
                                    if (up == page)
                                    {
                                        return true;
                                    }
                                }
                                return false;
                            });
        // A page without controls gives empty lists, so a test checks the sizes before it relies
        // on an index.
        return control != nil ? ControlsOf(control->superview()) : Morvane::Tests::SControls();
    }

    Morvane::Tests::TemporaryFolder m_Folder;
    std::string m_Own;
    std::string m_Global;
    // Declaration order matters from here on: the paths need the folder, the defaults need the
    // paths, and the output view needs its list.
    CPaths m_Paths{m_Folder.Path()};
    CAudioPluginDefaultSettings m_Defaults{&m_Paths};
    // Two inputs and two outputs, the same counts as in the lists below and in the default
    // settings.
    CMIDIController m_Controller{2, 2};
    CParams m_Inputs{2};
    CParams m_OutputsList{2};
    COutputs m_Outputs{m_OutputsList};
    Flag m_InputUsesDefaults;
    Flag m_OutputUsesDefaults;
    Morvane::Tests::CIntStateOwner m_Owner;
    // The history takes its snapshots from m_Owner, so changing m_Owner.m_Value gives the next
    // snapshot something new to record.
    Morvane::Serialization::CIncrementalHistoryManager m_History{&m_Owner};
    CGUIConnections m_Record;
    int m_StateChanges = 0;
    int m_ModifiedChanges = 0;
    Morvane::Tests::CFunctionCommand m_StateChanged{[this] { ++m_StateChanges; }};
    Morvane::Tests::CFunctionCommand m_Modified{[this] { ++m_ModifiedChanges; }};
    std::unique_ptr<CAudioPluginSkinGUI> m_Editor;
};

// Opens both flavours without and then with product information. The name and a space go in front
// of the title, as in "Phaser 3 Global Settings"; neither the first nor the last string of the
// product takes part.
TEST_F(CAudioPluginSkinGUISettingsTest, TheTitlesNameTheProductWhenTheEditorKnowsIt)
{
    Morvane::Audio::DSP::CFilterProductInfo product("Quendrix", "Phaser 3", "3.0", "", "", 0, "Phaser");
    for (const bool withProduct : {false, true})
    {
        SCOPED_TRACE(withProduct);
        // Changing the record alone is not enough, so the editor is connected again to pick up the
        // new product.
        m_Record.SetProductInfo(withProduct ? &product : nullptr);
        m_Editor->Connect(&m_Record);
        const std::string prefix = withProduct ? "Phaser 3 " : "";
        // The flags prove that both user functions really ran, and so that a dialog with the
        // expected title appeared.
        bool presetShown = false;
        bool globalShown = false;
        Open((prefix + "Current Preset Settings").c_str(),
             [&](NSWindow* native)
             {
                 presetShown = true;
                 Cancel(native);
             });
        Open((prefix + "Global Settings").c_str(),
             [&](NSWindow* native)
             {
                 globalShown = true;
                 Cancel(native);
             },
             true);
        EXPECT_TRUE(presetShown);
        EXPECT_TRUE(globalShown);
    }
}

// The dialogs edit MIDI settings, so without a controller neither may appear. The handlers are
// called directly and not through Open, which would queue an answer that nothing consumes.
TEST_F(CAudioPluginSkinGUISettingsTest, NeitherFlavourOpensWithoutAMIDIController)
{
    m_Record.SetMIDIController(nullptr);
    m_Editor->Connect(&m_Record);
    // The world keeps a list of the modal loops it has shown, so an unchanged length means that no
    // dialog came up.
    const std::size_t before = World::Shown().size();
    m_Editor->OnPresetSettings();
    m_Editor->OnGlobalSettings();
    EXPECT_EQ(before, World::Shown().size());
}

// Confirms the preset dialog twice on one editor, first with a typed controller number and then
// with the switch to the defaults as well. Both count as an edit of the preset.
TEST_F(CAudioPluginSkinGUISettingsTest,
       ConfirmedPresetSettingsTakeTheEditsOrTheDefaultsAndAlwaysCountAsAnEdit)
{
    // The defaults' first input: channel 5, controller 20; the controller's own differs.
    CMIDIController defaultsSource(2, 2);
    defaultsSource.GetInputCCSettings().GetItem(0).SetChannel(5);
    defaultsSource.GetInputCCSettings().GetItem(0).SetNumber(20);
    // A second controller serves only as a source of settings, so the values 5 and 20 reach the
    // defaults without touching the connected controller.
    m_Defaults.SetInputCCSettings(defaultsSource.GetConstInputCCSettings());
    const struct
    {
        const char* what;
        bool useDefaultInput;
        // The numbers differ because the controller still holds 42 when the second case opens.
        // Typing 42 again would make the check for an untouched controller fail.
        const char* typed;
        // The first input's controller number after "Ok".
        int number;
    } cases[] = {{"edits kept", false, "42", 42},
                 {"use-default-input set: the defaults win", true, "43", 20}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The switch must start cleared in each case, because the click below toggles it.
        m_InputUsesDefaults.SetValue(false);
        const int stateChanges = m_StateChanges;
        m_Editor->SetPresetModified(false);
        Open("Current Preset Settings",
             [&](NSWindow* native)
             {
                 // The user's edits land in the copies: Control Input's first row number box.
                 TabsOf(native)->selectTabViewItemAtIndex(1);
                 const Morvane::Tests::SControls controls = Page(native);
                 // Per row: MIDI box, channel, number, learn, curve; the master row comes first.
                 ASSERT_GE(controls.fields.size(), 3U);
                 // Field 2 is the box whose number lands in input item 0, as the check after "Ok"
                 // confirms.
                 TypeInto(controls.fields[2], c.typed);
                 // The copies only: the controller is untouched until "Ok".
                 EXPECT_NE(std::stoi(c.typed), m_Controller.GetConstInputCCSettings().GetItem(0).GetNumber());
                 // The "Use global setting" switch of the page is its first box.
                 if (c.useDefaultInput)
                 {
                     ClickApart(controls.boxes.front());
                 }
                 Ok(native);
             });
        // In the first case the typed 42 arrives. In the second 43 is typed, but the switch is on,
        // so the 20 from the defaults replaces it.
        EXPECT_EQ(c.number, m_Controller.GetConstInputCCSettings().GetItem(0).GetNumber());
        EXPECT_EQ(c.useDefaultInput, m_InputUsesDefaults.GetValue());
        EXPECT_TRUE(m_Editor->IsPresetModified());
        // Compared as a difference, since the counter runs on across both cases.
        EXPECT_EQ(stateChanges + 1, m_StateChanges);
    }
}

// Pressing "Ok" is itself the edit: the flag rises, each event fires once and a snapshot is taken
// although no field was touched.
TEST_F(CAudioPluginSkinGUISettingsTest, OkWithoutAnyChangeStillMarksThePresetAndRecordsOneSnapshot)
{
    m_Editor->Open(Content());
    // Starts from one known snapshot. Undo needs an earlier state to return to, so CanUndo turns
    // true only when the dialog adds a second, different one.
    m_History.ClearHistory();
    m_History.RecordUndoSnapshot();
    m_Editor->SetPresetModified(false);
    const int stateChanges = m_StateChanges;
    Open("Current Preset Settings",
         [&](NSWindow* native)
         {
             // A state the snapshot can tell from the one before.
             m_Owner.m_Value = 7;
             Ok(native);
         });
    EXPECT_TRUE(m_Editor->IsPresetModified());
    EXPECT_EQ(1, m_ModifiedChanges);
    EXPECT_EQ(stateChanges + 1, m_StateChanges);
    EXPECT_TRUE(m_History.CanUndo());
    // The skin did not change.
    EXPECT_EQ(m_Own, m_Editor->GetSkinFilePath());
    EXPECT_FALSE(m_Editor->GetUseDefault());
}

// The first opening asks for tab 2 and the second leaves the choice open, so the second can show
// "Control Output" only if the editor remembered it after a cancel.
TEST_F(CAudioPluginSkinGUISettingsTest, CancelAppliesNothingButTheDialogReopensOnTheTabItShowedLast)
{
    m_Editor->SetPresetModified(false);
    std::string first;
    Open(
        "Current Preset Settings",
        [&](NSWindow* native)
        {
            first = Selected(native);
            Cancel(native);
        },
        false, 2);
    std::string second;
    Open("Current Preset Settings",
         [&](NSWindow* native)
         {
             second = Selected(native);
             // Escape has to act like the "Cancel" button; the checks below cover both ways out.
             Input::Press(Input::Escape);
         });
    EXPECT_EQ("Control Output", first);
    EXPECT_EQ("Control Output", second);
    EXPECT_FALSE(m_Editor->IsPresetModified());
    EXPECT_EQ(0, m_StateChanges);
    // The global flavour remembers its own tab.
    std::string global;
    Open(
        "Global Settings",
        [&](NSWindow* native)
        {
            global = Selected(native);
            Cancel(native);
        },
        true);
    EXPECT_EQ("General", global);
}

// Types rates into the global dialog and reads them back from memory and from disk. Values below 1
// become 1, values above 500 become 500, and text that gives no number range at all, "nan", leaves
// the old 50.
TEST_F(CAudioPluginSkinGUISettingsTest, TheGlobalRateIsStoredWithinOneTo500AndTheDefaultsAreSaved)
{
    const struct
    {
        const char* typed;
        double stored;
    } cases[] = {{"0", 1.0}, {"-5", 1.0}, {"1e-9", 1.0}, {"9999", 500.0}, {"nan", 50.0}, {"20.4", 20.4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Puts the old value back in each round. The field must then show "50", and the "nan" case
        // has a known value to keep.
        m_Defaults.SetOutputRefreshRate(50.0);
        std::string shown;
        Open(
            "Global Settings",
            [&](NSWindow* native)
            {
                const Morvane::Tests::SControls controls = Page(native);
                // The page has two fields: the skin path at index 0 and the refresh rate at index
                // 1.
                ASSERT_EQ(2U, controls.fields.size());
                shown = TextOf(controls.fields[1]->stringValue());
                TypeInto(controls.fields[1], c.typed);
                Ok(native);
            },
            true);
        EXPECT_EQ("50", shown);
        EXPECT_DOUBLE_EQ(c.stored, m_Defaults.GetOutputRefreshRate());
        // Read back from the preferences folder.
        CAudioPluginDefaultSettings reread(&m_Paths);
        // A fresh object on the same paths knows nothing of m_Defaults, so a matching rate proves
        // that "Ok" wrote the file.
        reread.Load();
        EXPECT_DOUBLE_EQ(c.stored, reread.GetOutputRefreshRate());
    }
}

// Changes the global skin once for an editor with its own skin and once for one that follows the
// global skin. The defaults take the new path both times; the shown skin, the modified flag and
// the history change only in the second round.
TEST_F(CAudioPluginSkinGUISettingsTest, ConfirmedGlobalSettingsChangeTheShownSkinOnlyWhenTheEditorFollowsIt)
{
    const std::string chosen = m_Folder.WriteFile("chosen.xml", kSkin);
    for (const bool follows : {false, true})
    {
        SCOPED_TRACE(follows);
        // The first round stored chosen.xml as the global skin, so the old choice must be restored
        // before the second.
        m_Defaults.SetSkinFile(m_Global.c_str());
        m_Editor->SetUseDefault(follows);
        m_Editor->SetSkinFilePath(follows ? m_Global.c_str() : m_Own.c_str());
        m_Editor->Open(Content());
        m_Editor->SetPresetModified(false);
        m_History.ClearHistory();
        m_History.RecordUndoSnapshot();
        // Differs from the value in the snapshot just taken: the second round's baseline holds the
        // 1 of the first round, and 2 is new.
        m_Owner.m_Value = follows ? 2 : 1;
        std::string path;
        Open(
            "Global Settings",
            [&](NSWindow* native)
            {
                const Morvane::Tests::SControls controls = Page(native);
                path = TextOf(controls.fields[0]->stringValue());
                TypeInto(controls.fields[0], chosen);
                Ok(native);
            },
            true);
        EXPECT_EQ(m_Global, path);
        char* stored = nullptr;
        // The getter hands over a character array that the caller frees with delete[].
        m_Defaults.GetSkinFile(stored);
        EXPECT_EQ(chosen, stored);
        delete[] stored;
        EXPECT_EQ(follows ? chosen : m_Own, m_Editor->GetSkinFilePath());
        EXPECT_EQ(follows, m_Editor->GetSkinWidget().IsSkinLoaded(chosen.c_str(), 1.0));
        EXPECT_EQ(follows, m_Editor->IsPresetModified());
        EXPECT_EQ(follows, m_History.CanUndo());
        // The next round sets another skin path before it opens, and a closed editor loads it
        // then.
        m_Editor->Close();
    }
}

// A global path without a file behind it is replaced in the dialog's field by the factory skin.
// The dialog is cancelled, so only the display is tested.
TEST_F(CAudioPluginSkinGUISettingsTest, AMissingGlobalSkinShowsTheFactoryDefault)
{
    m_Defaults.SetSkinFile((m_Folder.Path() + "/gone.xml").c_str());
    std::string path;
    Open(
        "Global Settings",
        [&](NSWindow* native)
        {
            path = TextOf(Page(native).fields[0]->stringValue());
            Cancel(native);
        },
        true);
    EXPECT_EQ(m_Folder.Path() + "/default.xml", path);
}

} // namespace

namespace
{

// Changes the skin choice in the preset dialog with the editor open and closed. An open editor
// loads the new skin at once, while a closed one merely keeps the choice.
TEST_F(CAudioPluginSkinGUISettingsTest, ConfirmedPresetSettingsLoadANewSkinChoiceOnlyWithANativeWindow)
{
    const std::string chosen = m_Folder.WriteFile("chosen.xml", kSkin);
    const struct
    {
        const char* what;
        bool open;
        // Checks "Use global skin" instead of typing a path.
        bool followGlobal;
        // The path and the flag expected after "Ok".
        std::string skin;
        bool useDefault;
    } cases[] = {
        {"a typed skin", true, false, chosen, false},
        {"following the global skin", true, true, m_Global, true},
        {"closed: the choice is kept, nothing loads", false, true, m_Own, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Undoes the choice of the case before, so each case starts on the own skin with the "Use
        // global skin" box unchecked.
        m_Editor->SetUseDefault(false);
        m_Editor->SetSkinFilePath(m_Own.c_str());
        if (c.open)
        {
            m_Editor->Open(Content());
        }
        Open(
            "Current Preset Settings",
            [&](NSWindow* native)
            {
                // Selects the skin page explicitly, because the dialog would otherwise open on
                // whichever tab it showed last.
                TabsOf(native)->selectTabViewItemAtIndex(0);
                const Morvane::Tests::SControls controls = Page(native);
                if (c.followGlobal)
                {
                    ClickApart(controls.boxes.front());
                }
                else
                {
                    TypeInto(controls.fields[0], chosen);
                }
                Ok(native);
            });
        EXPECT_EQ(c.useDefault, m_Editor->GetUseDefault());
        // In the closed case the flag is already true while the path is still own.xml: the global
        // path is resolved with a load, and none took place.
        EXPECT_EQ(c.skin, m_Editor->GetSkinFilePath());
        if (c.open)
        {
            EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(c.skin.c_str(), 1.0));
            m_Editor->Close();
        }
    }
}

} // namespace
