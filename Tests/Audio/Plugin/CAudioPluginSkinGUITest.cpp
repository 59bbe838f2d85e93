/*
 * Tests the skin editor as a host uses it: connecting, opening, zooming, state loads, undo,
 * actions and the search for a usable skin. CTestRecord supplies the services, the editor takes
 * them over at Connect, and changes to the record need another Connect to arrive. Much of the
 * editor's work is posted to the run loop, so the tests check once before World::RunUntilIdle and
 * once after it. Further fixtures add listed action factories, stored settings records and
 * scripted answers to the dialogs of the skin fallback. Where a test needs to know whether a skin
 * was reloaded, it compares the address of the "gain" object, which belongs to the loaded model.
 */
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"
#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Morvane/Audio/Plugin/IPluginGUIConnections.h"
#include "Morvane/Audio/Plugin/PluginActionFactories.h"
#include "Morvane/Audio/Plugin/PluginFolders.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/Serialization/CIncrementalHistoryManager.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Runtime/CDynamicObject.h"

#include "GUI/WidgetTestSupport.h"
#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"
#include "Support/IntStateOwner.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDataStreams.h"
#include "SkinEngine/SkinModelFactoryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace
{

using namespace Morvane;
using Audio::Plugin::CAudioPluginSkinGUI;
using Tests::CEventLog;
using Tests::CFunctionCommand;
namespace World = MvPlatform::World;

// Ends in the middle of an attribute, so it cannot be parsed. A file with this text exists but
// fails to load, which the fallback treats differently from a missing file.
constexpr const char* kBrokenSkin = "<SKIN width=";
// The size gives round numbers under zoom, and the parameter gives the tests an object to find,
// change and save. Its default of 3 leaves room for changes up to 10.
constexpr const char* kSmallSkin = "<SKIN background_color=\"#0000FF\" width=\"100\" height=\"80\">"
                                   "<PARAM id=\"gain\" min=\"0\" max=\"10\" default=\"3\" persistent=\"true\"/></SKIN>";

// A connection record that answers what the test sets, and null for everything else.
class CTestRecord : public virtual Audio::Plugin::IPluginGUIConnections
{
public:
    using Self = Audio::Plugin::IPluginGUIConnections;
    const Audio::DSP::IConstFilterProductInfo* GetProductInfo() const override { return nullptr; }
    const Audio::Plugin::IPackageInfo* GetPackageInfo() const override { return nullptr; }
    const Audio::DSP::IProcessInfo* GetProcessInfo() const override { return nullptr; }
    const Core::TIConstValue<int>* GetConnectedInputsCount() const override { return nullptr; }
    const Core::TIConstValue<int>* GetConnectedOutputsCount() const override { return nullptr; }
    const Core::TIConstValue<int>* GetInputBussesCount() const override { return nullptr; }
    const Core::TIConstValue<int>* GetOutputBussesCount() const override { return nullptr; }
    Audio::Plugin::GUIConnectionTypes::IInputParams* GetInputParams() const override { return nullptr; }
    Audio::Plugin::GUIConnectionTypes::IInputStrings* GetInputStrings() const override { return nullptr; }
    Audio::Plugin::GUIConnectionTypes::IInputCurves* GetInputCurves() const override { return nullptr; }
    Audio::Plugin::GUIConnectionTypes::IInputSurfaces* GetInputSurfaces() const override { return nullptr; }
    Audio::Plugin::GUIConnectionTypes::IInputCustomProperties* GetInputCustomProperties() const override
    {
        return nullptr;
    }
    const Audio::Plugin::GUIConnectionTypes::IOutputParams* GetOutputParams() const override { return nullptr; }
    const Audio::Plugin::GUIConnectionTypes::IOutputParams* GetPrivateOutputParams() const override
    {
        return nullptr;
    }
    const Audio::Plugin::GUIConnectionTypes::IOutputStrings* GetOutputStrings() const override { return nullptr; }
    const Audio::Plugin::GUIConnectionTypes::IOutputCurves* GetOutputCurves() const override { return nullptr; }
    const Audio::Plugin::GUIConnectionTypes::IOutputSurfaces* GetOutputSurfaces() const override { return nullptr; }
    const Audio::Plugin::GUIConnectionTypes::IOutputCustomProperties* GetOutputCustomProperties() const override
    {
        return nullptr;
    }
    Audio::Plugin::CAudioPluginModel* GetPluginModel() const override { return nullptr; }
    Serialization::ISerializable* GetStateSerializer() const override { return nullptr; }
    Serialization::IHistoryManager* GetHistoryManager() const override { return m_History; }
    Audio::Plugin::IMIDIController* GetMIDIController() const override { return nullptr; }
    Audio::Plugin::IAudioPluginDefaultSettings* GetDefaultSettings() const override { return m_DefaultSettings; }
    Core::TIValue<bool>* GetMIDIInputUsesDefaults() const override { return nullptr; }
    Core::TIValue<bool>* GetMIDIOutputUsesDefaults() const override { return nullptr; }
    Audio::Plugin::IPresetsManager* GetPresetsManager() const override { return nullptr; }
    const Audio::Plugin::IAudioPluginDataPath* GetDataPath() const override { return m_DataPath; }
    const Core::TIConstValue<double>* GetSampleRate() const override { return nullptr; }
    const Core::TIConstValue<double>* GetMaxBlockSize() const override { return nullptr; }
    Audio::Plugin::AudioPluginConfiguration GetConfiguration() const override { return m_Configuration; }
    Core::ICommand* GetIdleCommand() const override { return m_Idle; }
    DataModel::Objects::ICustomPropertyInitFactory* GetCustomPropertyInitFactory() const override
    {
        return nullptr;
    }
    Audio::Plugin::ICustomPropertyFactory* GetCustomPropertyFactory() const override { return nullptr; }

    // The record owns none of these. A test that points them at local objects must disconnect the
    // editor before those objects go.
    Serialization::IHistoryManager* m_History = nullptr;
    Core::ICommand* m_Idle = nullptr;
    Audio::Plugin::IAudioPluginDefaultSettings* m_DefaultSettings = nullptr;
    const Audio::Plugin::IAudioPluginDataPath* m_DataPath = nullptr;
    // Value-initialised, so tests that do not care about the configuration still hand the editor
    // defined values.
    Audio::Plugin::AudioPluginConfiguration m_Configuration{};
};

// A product whose factory data and preferences lie in folders of the test.
class CTestPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    // Factory files go below data, and the preferences and user skins below preferences. Both may
    // be the same folder. The two skins folders end with a slash, while the single files are full
    // paths.
    CTestPaths(const std::string& data, const std::string& preferences)
    {
        m_FactoryDataFolder = data.c_str();
        m_DefaultSkinFile = (data + "/Skins/default.xml").c_str();
        m_GlobalPreferencesFile = (preferences + "/global.pref").c_str();
        m_ManualFile = (data + "/Manual.pdf").c_str();
        m_FactorySkinsFolder = (data + "/Skins/").c_str();
        m_UserSkinsFolder = (preferences + "/Skins/").c_str();
    }
};

// Gives each test an editor that is built but not yet connected, and a record that offers only a
// history and an idle command. Tests add the other services and call Connect themselves.
class CAudioPluginSkinGUITest : public Tests::WidgetTest
{
protected:
    void SetUp() override
    {
        Graphics::GetDefaultFontDescription();
        WidgetTest::SetUp();
        m_Record.m_History = &m_History;
        m_Record.m_Idle = &m_Idle;
        m_Editor = std::make_unique<CAudioPluginSkinGUI>();
    }
    void TearDown() override
    {
        // The editor goes first and the queue is drained afterwards, while the run loop of the
        // base fixture still exists. Each test thereby also checks that late posts do not reach a
        // deleted editor.
        m_Editor.reset();
        // The posts still queued (the wake command) run into revoked guards.
        World::RunUntilIdle();
        WidgetTest::TearDown();
    }

    // Replaces a file of the same name. The stream is a temporary, so the file is flushed and
    // closed before the path is returned.
    std::string WriteSkin(const std::string& name, const std::string& text)
    {
        const std::string path = FolderRoot() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // Connects and makes the editor show its own skin.
    std::string ConnectWithOwnSkin(const std::string& text = kSmallSkin)
    {
        m_Editor->Connect(&m_Record);
        const std::string path = WriteSkin("own.xml", text);
        m_Editor->SetSkinFilePath(path.c_str());
        // The editor must not follow the global skin here, because the plain record has no default
        // settings to name one.
        m_Editor->SetUseDefault(false);
        return path;
    }
    // Finds the object in the model of the skin now loaded. A reload builds new objects, so an
    // unchanged pointer shows that no reload took place.
    Runtime::IDynamicObject* Gain()
    {
        return m_Editor->GetSkinWidget().GetSkinData().GetSkinModel().GetAllObjects()->Find("gain");
    }

    // The owner precedes the history that reads it, and the editor comes last, so it is destroyed
    // before the services it was connected to.
    Morvane::Tests::CIntStateOwner m_Owner;
    Serialization::CIncrementalHistoryManager m_History{&m_Owner};
    // Has no function to run; the test only reads how often it was executed.
    CFunctionCommand m_Idle{nullptr};
    CTestRecord m_Record;
    std::unique_ptr<CAudioPluginSkinGUI> m_Editor;
};

// Connect takes over the services and creates Undo and Redo for the history. Connecting null
// clears both, and a second null must find nothing left to undo.
TEST_F(CAudioPluginSkinGUITest, ConnectCopiesTheRecordAndNullDisconnectsTwiceHarmlessly)
{
    m_Editor->Connect(&m_Record);
    EXPECT_EQ(m_Editor->GetConnections().GetHistoryManager(), &m_History);
    EXPECT_EQ(m_Editor->GetConnections().GetIdleCommand(), &m_Idle);
    ASSERT_NE(m_Editor->GetUndoAction(), nullptr);
    ASSERT_NE(m_Editor->GetRedoAction(), nullptr);
    EXPECT_STREQ(m_Editor->GetUndoAction()->GetInfo().GetName(), "Undo");
    EXPECT_STREQ(m_Editor->GetRedoAction()->GetInfo().GetName(), "Redo");

    m_Editor->Connect(nullptr);
    m_Editor->Connect(nullptr);
    EXPECT_EQ(m_Editor->GetConnections().GetHistoryManager(), nullptr);
    EXPECT_EQ(m_Editor->GetUndoAction(), nullptr);

    // Without a history there is no Undo.
    m_Record.m_History = nullptr;
    // The record was changed while the editor was disconnected, and this Connect brings the
    // missing history across.
    m_Editor->Connect(&m_Record);
    EXPECT_EQ(m_Editor->GetUndoAction(), nullptr);
}

// Steps a simulated clock to both sides of the timer's period. The count is 0 after 99 ms, 1 after
// 100 ms and 3 after 300 ms.
TEST_F(CAudioPluginSkinGUITest, TheIdleCommandRunsEvery100MsOnlyWhileConnected)
{
    // The skin widget's timers tick on the run loop of the view it lives in.
    ConnectWithOwnSkin();
    ASSERT_TRUE(m_Editor->Open(Content()));
    World::RunUntilIdle();
    World::Advance(99);
    EXPECT_EQ(m_Idle.GetRunCount(), 0);
    World::Advance(1);
    EXPECT_EQ(m_Idle.GetRunCount(), 1);
    World::Advance(200);
    EXPECT_EQ(m_Idle.GetRunCount(), 3);

    m_Editor->Connect(nullptr);
    // Five periods pass without a run, so disconnecting has stopped the timer although the editor
    // is still open.
    World::Advance(500);
    EXPECT_EQ(m_Idle.GetRunCount(), 3);
}

// The first Open loads the skin, creates the view and fires the event. Open with another parent
// while the view exists only moves it, without event or reload.
TEST_F(CAudioPluginSkinGUITest, OpenLoadsIntoTheParentAndAgainOnlyReparents)
{
    const std::string path = ConnectWithOwnSkin();
    CEventLog events;
    events.Watch(m_Editor->GetOpenedEvent(), "opened");
    // Without a parent the call fails and leaves no view behind, so the next Open still counts as
    // the first.
    EXPECT_FALSE(m_Editor->Open(nullptr));
    EXPECT_EQ(m_Editor->GetNativeView(), nullptr);

    ASSERT_TRUE(m_Editor->Open(Content()));
    void* view = m_Editor->GetNativeView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GUI::OSXGUIUtils::GetParentView(static_cast<MvPlatform::id>(view)), Content());
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsVisible());
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(path.c_str(), 1.0));
    EXPECT_EQ(events.Take(), std::vector<std::string>{"opened"});
    Runtime::IDynamicObject* gain = Gain();
    ASSERT_NE(gain, nullptr);

    // A second window supplies another parent, so the move can be seen in the native hierarchy.
    MvPlatform::NSWindow* other = NewWindow(MvPlatform::NSMakeRect(50, 50, 300, 200));
    ASSERT_TRUE(m_Editor->Open(other->contentView()));
    EXPECT_EQ(m_Editor->GetNativeView(), view);
    EXPECT_EQ(GUI::OSXGUIUtils::GetParentView(static_cast<MvPlatform::id>(view)), other->contentView());
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsOpen());
    EXPECT_EQ(Gain(), gain) << "not reloaded";
    EXPECT_TRUE(events.Take().empty());

    m_Editor->Close();
    // Close removes the native view but keeps the loaded skin. That is why the next Open fires the
    // event again and yet finds the same "gain" object.
    EXPECT_EQ(m_Editor->GetNativeView(), nullptr);
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(path.c_str(), 1.0));
    ASSERT_TRUE(m_Editor->Open(Content()));
    EXPECT_EQ(Gain(), gain) << "the same path and zoom are not loaded again";
    EXPECT_EQ(events.Take(), std::vector<std::string>{"opened"});
    World::RunUntilIdle();
}

// A zoom change only posts a reload, and the reload uses the value current when it runs. Two
// changes in a row therefore end in one skin at the second value.
TEST_F(CAudioPluginSkinGUITest, ZoomChangesCoalesceIntoOneReloadAtTheLastValue)
{
    const std::string path = ConnectWithOwnSkin();
    ASSERT_TRUE(m_Editor->Open(Content()));
    World::RunUntilIdle();
    // Taken after the queue is empty, so later differences come from the zoom alone.
    Runtime::IDynamicObject* gain = Gain();

    EXPECT_TRUE(m_Editor->SetZoomFactor(1.0));
    World::RunUntilIdle();
    EXPECT_EQ(Gain(), gain) << "the current value reloads nothing";

    m_Editor->SetZoomFactor(1.5);
    m_Editor->SetZoomFactor(2.0);
    EXPECT_EQ(Gain(), gain) << "nothing before the posted reload runs";
    World::RunUntilIdle();
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(path.c_str(), 2.0));
    // The skin's 100 by 80 at zoom 2.
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(200, 160));

    // A reload posted before Close does nothing when it runs.
    m_Editor->SetZoomFactor(1.0);
    // Closing comes before the posted reload can run. The reload then finds no view, so the skin
    // stays loaded at 2.0 although 1.0 was asked for.
    m_Editor->Close();
    World::RunUntilIdle();
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(path.c_str(), 2.0));
    EXPECT_EQ(m_Editor->GetNativeView(), nullptr);
}

// Queues a reload, an undo, two menu actions and a snapshot, then deletes the editor. There is
// nothing to compare afterwards: the test passes if draining the queue touches no freed object.
TEST_F(CAudioPluginSkinGUITest, AnEditorDestroyedWithPostsPendingLeavesThemHarmless)
{
    ConnectWithOwnSkin();
    ASSERT_TRUE(m_Editor->Open(Content()));
    m_Editor->SetZoomFactor(3.0);
    m_Editor->GetUndoAction()->Execute();
    m_Editor->GetAction(CAudioPluginSkinGUI::kAboutAction).Execute();
    m_Editor->GetAction(CAudioPluginSkinGUI::kMainMenuAction).Execute();
    m_Editor->PostUndoSnapshot();
    m_Editor.reset();
    World::RunUntilIdle();
}

// Checks that calls on the editor arrive at the skin widget and that the widget's opacity is
// reported back through the editor.
TEST_F(CAudioPluginSkinGUITest, ShowBoundsSizeAndOpacityReachTheSkinWidget)
{
    ConnectWithOwnSkin();
    ASSERT_TRUE(m_Editor->Open(Content()));
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(100, 80));

    m_Editor->Show(false);
    EXPECT_FALSE(m_Editor->GetSkinWidget().IsVisible());
    m_Editor->Show(true);
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsVisible());

    // The arguments are edges and not a size: from 10 to 70 is a width of 60, and from 20 to 60 a
    // height of 40.
    m_Editor->SetBounds(10, 20, 70, 60);
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(60, 40));
    EXPECT_EQ(m_Editor->GetSkinWidget().GetPosition(), Core::C2DPoint(10, 20));

    CEventLog events;
    events.Watch(m_Editor->GetWindowOpacityChangedEvent(), "opacity");
    // Set on the widget and not on the editor, so the event has to travel outwards.
    m_Editor->GetSkinWidget().SetWindowOpacity(0.5);
    EXPECT_DOUBLE_EQ(m_Editor->GetWindowOpacity(), 0.5);
    EXPECT_EQ(events.Take(), std::vector<std::string>{"opacity"});
}

// The constant replaces $W$ while the skin is read, so the width becomes 120. It is set before
// Open because a skin already loaded has used the values it found.
TEST_F(CAudioPluginSkinGUITest, ConstantsReachTheNextSkinAsDefines)
{
    ConnectWithOwnSkin("<SKIN background_color=\"#0000FF\" width=\"$W$\" height=\"80\"/>");
    m_Editor->SetConstant("W", "120");
    ASSERT_TRUE(m_Editor->Open(Content()));
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(120, 80));
}

// BeginStateLoad disables the model and EndStateLoad enables it again. With a view, calls from
// another thread are posted to the GUI thread; without a view, or on the GUI thread, they act at
// once.
TEST_F(CAudioPluginSkinGUITest, StateLoadsFromAWorkerDisableTheModelOnlyOnTheGUIThread)
{
    ConnectWithOwnSkin();
    AppEngine::CSkinModel& model = m_Editor->GetSkinWidget().GetSkinData().GetSkinModel();

    // Without a view both act at once, from any thread.
    std::thread([this] { m_Editor->BeginStateLoad(); }).join();
    EXPECT_FALSE(model.IsEnabled());
    std::thread([this] { m_Editor->EndStateLoad(); }).join();
    EXPECT_FALSE(model.IsEnabled()) << "enabled only while the view exists";

    ASSERT_TRUE(m_Editor->Open(Content()));
    World::RunUntilIdle();
    // Opening has enabled the model, although the EndStateLoad before it could not.
    ASSERT_TRUE(model.IsEnabled());
    std::thread([this] { m_Editor->BeginStateLoad(); }).join();
    EXPECT_TRUE(model.IsEnabled()) << "not before the posted command ran";
    // Runs the posted command on this thread, which is the GUI thread of the test.
    World::RunUntilIdle();
    EXPECT_FALSE(model.IsEnabled());
    std::thread([this] { m_Editor->EndStateLoad(); }).join();
    EXPECT_FALSE(model.IsEnabled());
    World::RunUntilIdle();
    EXPECT_TRUE(model.IsEnabled());

    // On the GUI thread, at once.
    m_Editor->BeginStateLoad();
    EXPECT_FALSE(model.IsEnabled());
    m_Editor->EndStateLoad();
    EXPECT_TRUE(model.IsEnabled());

    // A bracket still queued when the editor goes does nothing.
    std::thread([this] { m_Editor->BeginStateLoad(); }).join();
    // The BeginStateLoad posted above is still in the queue and must notice that its editor is
    // gone.
    m_Editor.reset();
    World::RunUntilIdle();
}

// A value change raises the state event in each case. The modified flag needs two things more: the
// change must lie inside a capture, and the preset-loading guard must be off.
TEST_F(CAudioPluginSkinGUITest, OnlyAnEditGestureRaisesThePresetModifiedFlag)
{
    ConnectWithOwnSkin();
    ASSERT_TRUE(m_Editor->Open(Content()));
    AppEngine::CGUISkinData& data = m_Editor->GetSkinWidget().GetSkinData();
    auto* gain = SkinModelFactoryTest::WritableParam(data.GetSkinModel(), "gain");
    ASSERT_NE(gain, nullptr);
    // Makes the skin data follow the captures of this parameter. The pairing call at the end takes
    // it off again while the parameter still exists.
    data.AddCapture(gain);
    CEventLog events;
    events.Watch(m_Editor->GetStateChangedEvent(), "state");
    events.Watch(m_Editor->GetPresetModifiedEvent(), "modified");

    struct Case
    {
        const char* what;
        bool gesture;
        bool guard;
        bool modified;
        std::vector<std::string> events;
    } cases[] = {
        {"outside a gesture", false, false, false, {"state"}},
        {"under the preset-loading guard", true, true, false, {"state"}},
        {"inside a gesture", true, false, true, {"modified", "state"}},
    };
    // Starts at the skin's default and rises before each use, giving 4, 5 and 6. Each is a real
    // change and stays below the maximum of 10.
    double value = 3;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Editor->SetPresetModified(false);
        m_Editor->SetPresetLoadingGuard(c.guard);
        // Throws away what the two setters above may have fired, so that the comparison sees the
        // events of the value change alone.
        events.Take();
        if (c.gesture)
        {
            gain->BeginCapture();
        }
        gain->SetValue(++value);
        if (c.gesture)
        {
            gain->EndCapture();
        }
        EXPECT_EQ(m_Editor->IsPresetModified(), c.modified);
        // The order counts too: the modified event comes before the state event.
        EXPECT_EQ(events.Take(), c.events);
    }
    // The last case already cleared the guard; this keeps the end state right if the order of the
    // cases changes.
    m_Editor->SetPresetLoadingGuard(false);
    data.RemoveCapture(gain);
}

// Checks the labels and the state before any connection, where all listed actions but "Paste" are
// enabled. Then it connects with different configurations and files and checks which actions
// follow them.
TEST_F(CAudioPluginSkinGUITest, TheActionsCarryTheirLabelsAndTheConnectionEnablesThem)
{
    using A = CAudioPluginSkinGUI;
    const std::pair<A::EAction, const char*> labels[] = {
        {A::kMainMenuAction, ""},
        {A::kPresetsMenuAction, "Presets"},
        {A::kLoadPresetAction, "Load..."},
        {A::kNextPresetAction, "Next Preset"},
        {A::kPreviousPresetAction, "Previous Preset"},
        {A::kAboutAction, "About"},
        {A::kSavePresetAction, "Save"},
        {A::kRevertPresetAction, "Revert"},
        {A::kSavePresetAsAction, "Save As..."},
        {A::kSaveAsUserDefaultAction, "Save As User Default"},
        {A::kClearUserDefaultAction, "Clear User Default"},
        {A::kUserManualAction, "User Manual"},
        {A::kCheckForUpdatesAction, "Check for Updates"},
        {A::kResetMIDISettingsAction, ""},
        {A::kLegalInformationAction, "Legal Information"},
        {A::kCopyPresetAction, "Copy"},
        {A::kPastePresetAction, "Paste"},
    };
    for (const auto& [action, label] : labels)
    {
        EXPECT_STREQ(m_Editor->GetAction(action).GetInfo().GetName(), label);
        // This loop runs before the first Connect, so it describes a new editor.
        EXPECT_EQ(m_Editor->GetAction(action).IsEnabled(), action != A::kPastePresetAction) << label;
    }
    EXPECT_EQ(m_Editor->GetSkinWidget().GetContextAction(), &m_Editor->GetAction(A::kMainMenuAction))
        << "a skin without a context action of its own opens the main menu";

    // Saving follows the configuration; "Save" and "Revert" need a current preset file, which no
    // presets manager has given yet; "User Manual" needs the manual file.
    struct Case
    {
        bool saveState;
        bool manual;
    } cases[] = {{true, true}, {false, false}, {true, false}};
    Tests::TemporaryFolder data;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "saveState " << c.saveState << ", manual " << c.manual);
        // Clears the manual of an earlier round. If there is none, the call just reports that
        // nothing was removed.
        std::filesystem::remove(data / "Manual.pdf");
        if (c.manual)
        {
            data.WriteFile("Manual.pdf", "%PDF");
        }
        // Made after the manual was written or removed, and handed over by the Connect below,
        // which is when the action's state is worked out.
        CTestPaths paths(data.Path(), data.Path());
        m_Record.m_DataPath = &paths;
        m_Record.m_Configuration.saveState = c.saveState;
        m_Editor->Connect(&m_Record);
        EXPECT_EQ(m_Editor->GetAction(A::kSavePresetAsAction).IsEnabled(), c.saveState);
        EXPECT_EQ(m_Editor->GetAction(A::kSaveAsUserDefaultAction).IsEnabled(), c.saveState);
        EXPECT_FALSE(m_Editor->GetAction(A::kSavePresetAction).IsEnabled());
        EXPECT_FALSE(m_Editor->GetAction(A::kRevertPresetAction).IsEnabled());
        EXPECT_EQ(m_Editor->GetAction(A::kUserManualAction).IsEnabled(), c.manual);
        // Clearing the user default does not depend on saveState, unlike the two save actions
        // above.
        EXPECT_TRUE(m_Editor->GetAction(A::kClearUserDefaultAction).IsEnabled());
        // The paths object ends with this round, so the editor must let go of it first.
        m_Editor->Connect(nullptr);
    }
    m_Record.m_DataPath = nullptr;
    m_Editor->Connect(&m_Record);
    EXPECT_FALSE(m_Editor->GetAction(A::kUserManualAction).IsEnabled()) << "no manual without file paths";
}

// Reading a state on a worker thread parses it there but changes the skin values later on the GUI
// thread. A call on the GUI thread applies them before it returns.
TEST_F(CAudioPluginSkinGUITest, AStateReadOnAWorkerIsAppliedOnlyWhenTheGUIThreadRunsIt)
{
    ConnectWithOwnSkin();
    ASSERT_TRUE(m_Editor->Open(Content()));
    World::RunUntilIdle();
    auto* gain = SkinModelFactoryTest::WritableParam(m_Editor->GetSkinWidget().GetSkinData().GetSkinModel(), "gain");
    ASSERT_NE(gain, nullptr);
    gain->SetValue(7);
    // The state goes out as XML text and is parsed into a second stream, because one stream is
    // written and the other is read.
    Tests::CTestXmlDataObject saved;
    ASSERT_TRUE(m_Editor->Serialize(saved));
    Tests::CTestXmlDataObject reading;
    ASSERT_TRUE(reading.LoadFromString(saved.Text().c_str(), Tests::CTestXmlDataObject::kTerminatedText));
    // Makes sure that the saved text has a skin part at all; without one the value 7 could not
    // come back.
    ASSERT_NE(saved.Text().find("skin"), std::string::npos);

    // Moves the value away from the saved 7. It stays 3 while the command is queued and becomes 7
    // once the command has run.
    gain->SetValue(3);
    std::thread([&] { EXPECT_TRUE(m_Editor->DeSerialize(reading)); }).join();
    EXPECT_EQ(gain->GetValue(), 3) << "nothing before the posted command ran";
    World::RunUntilIdle();
    EXPECT_EQ(gain->GetValue(), 7);

    // On the GUI thread, at once.
    gain->SetValue(3);
    m_Editor->DeSerialize(reading);
    EXPECT_EQ(gain->GetValue(), 7);

    // A read state still queued when the editor goes is freed unapplied.
    std::thread([&] { m_Editor->DeSerialize(reading); }).join();
    m_Editor.reset();
    World::RunUntilIdle();
}

// The factory function returns one object seen through two interfaces. What is registered through
// one must be found through the other, and must reach the same editor.
TEST_F(CAudioPluginSkinGUITest, ObjectsActionTypesAndConstantsReachTheSkinsThroughEitherView)
{
    Audio::Plugin::ICustomPluginGUI* custom = nullptr;
    std::unique_ptr<Audio::Plugin::IPluginGUI> gui(Audio::Plugin::CreateEditorObject(custom));
    // Casting the owned pointer across gives the second one, so both name the same object and only
    // gui deletes it.
    ASSERT_EQ(dynamic_cast<Audio::Plugin::ICustomPluginGUI*>(gui.get()), custom);
    auto& editor = dynamic_cast<CAudioPluginSkinGUI&>(*gui);

    auto* object = new Runtime::CDynamicObject(1);
    EXPECT_TRUE(gui->RegisterSkinObject("host.object", object, true));
    EXPECT_EQ(editor.GetSkinWidget().GetUIFactory().FindRegisteredObject("host.object"), object);

    AppEngine::ICustomAppModel& appModel = *custom;
    EXPECT_TRUE(appModel.RegisterActionFactory("write", new SkinModelFactoryTest::CWriteFactory(), true));
    // The name was taken through the other interface, so the refusal shows that both share one
    // table of action types.
    EXPECT_FALSE(gui->RegisterActionFactory("write", new SkinModelFactoryTest::CWriteFactory(), true))
        << "the first registration stays";
    EXPECT_NE(editor.GetSkinWidget().GetModelFactory().FindActionFactory("write"), nullptr);

    // The skin loaded below has $W$ as its width, so a constant set through this interface shows
    // up as the size 120 by 80.
    EXPECT_TRUE(appModel.SetConstant("W", "120"));
    gui->Connect(&m_Record);
    editor.SetSkinFilePath(
        WriteSkin("own.xml", "<SKIN background_color=\"#0000FF\" width=\"$W$\" height=\"80\"/>").c_str());
    editor.SetUseDefault(false);
    ASSERT_TRUE(gui->Open(Content()));
    EXPECT_EQ(gui->GetSize(), Core::C2DSize(120, 80));
    // The editor lets go of the record before gui deletes it at the end of the test.
    gui->Connect(nullptr);
}

// Posting a snapshot needs a native view; without one the call leaves the history alone. With a
// view the snapshot is taken only when the run loop gets to it.
TEST_F(CAudioPluginSkinGUITest, AnUndoSnapshotIsPostedOnlyWhileOpenAndRecordedWhenThePostRuns)
{
    ConnectWithOwnSkin();
    m_Owner.m_Value = 1;
    m_Editor->PostUndoSnapshot();
    World::RunUntilIdle();
    EXPECT_FALSE(m_History.CanUndo()) << "nothing without a view";

    ASSERT_TRUE(m_Editor->Open(Content()));
    World::RunUntilIdle();
    // A new value, so the snapshot differs from the state before it. It is set before posting, and
    // the history reads it when the post runs.
    m_Owner.m_Value = 6;
    m_Editor->PostUndoSnapshot();
    EXPECT_FALSE(m_History.CanUndo()) << "not before the post ran";
    World::RunUntilIdle();
    EXPECT_TRUE(m_History.CanUndo());
}

// What the listed test maker saw: each factory it made gets the next serial number.
struct ListedFactoryJournal
{
    // Goes up with each factory and never down during a test, so a later registration has higher
    // serials than an earlier one.
    int made = 0;
    // Rises in the constructor and falls in the destructor, which shows whether the editor deleted
    // the factories it was given.
    int alive = 0;
    // The hooks passed in the latest call. They belong to the editor, so they may be used only
    // while it exists.
    Core::ICapture* changeGroup = nullptr;
    Core::ICommand* changeCommand = nullptr;
};

// One journal for the whole process, since a plain function pointer as maker has no other place to
// leave its data. The fixture resets it before each test.
ListedFactoryJournal& ListedFactories()
{
    static ListedFactoryJournal journal;
    return journal;
}

class CListedFactory : public AppEngine::CBaseCustomActionFactory
{
public:
    // The count is raised first, so serials start at 1 and 0 stays free to mean that no such
    // factory is registered.
    CListedFactory() : m_Serial(++ListedFactories().made) { ++ListedFactories().alive; }
    ~CListedFactory() override { --ListedFactories().alive; }
    // No skin of these tests uses the types, so the factory never has to produce an action.
    AppEngine::ICustomAction* CreateAction(const Containers::IConstNamedAttributes&) override { return nullptr; }
    int m_Serial;
};

// Keeps the hooks for the test and returns a new factory, which the editor then owns.
AppEngine::ICustomActionFactory* MakeListedFactory(Core::ICapture* changeGroup, Core::ICommand* changeCommand)
{
    ListedFactories().changeGroup = changeGroup;
    ListedFactories().changeCommand = changeCommand;
    return new CListedFactory();
}

// The hosting layer's two types, listed with the test maker in place of the hosting factories.
class CListedActionTypesTest : public CAudioPluginSkinGUITest
{
protected:
    static constexpr const char* kTypes[] = {"load_plugin_action", "capture_plugin_impulse_action"};

    void SetUp() override
    {
        CAudioPluginSkinGUITest::SetUp();
        // Clears the counts of the test before, so the serials start at 1 again.
        ListedFactories() = ListedFactoryJournal();
        for (const char* type : kTypes)
        {
            // The types are listed after the editor was built but before it is connected, and
            // Connect is what makes the factories.
            Audio::Plugin::AddActionFactoryType(type, &MakeListedFactory);
        }
    }
    void TearDown() override
    {
        // The editor goes before the types are taken off the list. The list outlives a single
        // test, so leaving them in would affect the tests that follow.
        CAudioPluginSkinGUITest::TearDown();
        for (const char* type : kTypes)
        {
            Audio::Plugin::RemoveActionFactoryType(type);
        }
    }
    // The serial of the factory registered under each type; 0 for none.
    std::vector<int> Registered()
    {
        std::vector<int> serials;
        for (const char* type : kTypes)
        {
            const auto* entry = m_Editor->GetSkinWidget().GetModelFactory().FindActionFactory(type);
            // A missing entry and a factory of another class both end as 0, because the cast gives
            // null for a foreign class.
            const auto* factory = entry != nullptr ? dynamic_cast<CListedFactory*>(entry->GetFactory()) : nullptr;
            serials.push_back(factory != nullptr ? factory->m_Serial : 0);
        }
        return serials;
    }
};

// The serials tell which generation is registered: none before connecting, 1 and 2 after the first
// Connect, 3 and 4 after the second, and none after disconnecting.
TEST_F(CListedActionTypesTest, EachConnectionRegistersNewOwnedFactoriesOfTheListedTypes)
{
    EXPECT_EQ(Registered(), (std::vector<int>{0, 0}));
    m_Editor->Connect(&m_Record);
    EXPECT_EQ(Registered(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ListedFactories().alive, 2);

    // The old ones are unregistered (and deleted, being owned) before the new ones go in; were they
    // still there, the first registration would stay.
    m_Editor->Connect(&m_Record);
    EXPECT_EQ(Registered(), (std::vector<int>{3, 4}));
    // Four were made by now but two are alive, so the first pair was deleted and not just replaced
    // in the table.
    EXPECT_EQ(ListedFactories().alive, 2);

    m_Editor->Connect(nullptr);
    EXPECT_EQ(Registered(), (std::vector<int>{0, 0}));
    EXPECT_EQ(ListedFactories().alive, 0);
}

// The hooks that the factories get record a change of the hosted plug-in as an edit of the skin: a
// change command run inside the change group raises the modified flag, as a gesture on a skin value
// does, also after a skin was loaded after the factories were made.
TEST_F(CListedActionTypesTest, TheHooksRecordAChangeInsideTheGroupAsAnEdit)
{
    // This connects, which makes the factories, and the Open after it loads the skin. The hooks
    // are therefore older than the skin they act on.
    ConnectWithOwnSkin();
    ASSERT_TRUE(m_Editor->Open(Content()));
    Core::ICapture* group = ListedFactories().changeGroup;
    Core::ICommand* command = ListedFactories().changeCommand;
    ASSERT_NE(group, nullptr);
    ASSERT_NE(command, nullptr);

    m_Editor->SetPresetModified(false);
    // An empty group comes first, to show that opening and closing one is not what raises the
    // flag.
    group->BeginCapture();
    group->EndCapture();
    EXPECT_FALSE(m_Editor->IsPresetModified()) << "a group without a change is no edit";

    group->BeginCapture();
    command->Execute();
    group->EndCapture();
    EXPECT_TRUE(m_Editor->IsPresetModified());
}

// Adds default settings and file paths to the record and connects, with good.xml as the global
// skin. The helpers turn a few written keys into a stream that the editor can read.
class CSettingsRecordTest : public CAudioPluginSkinGUITest
{
protected:
    void SetUp() override
    {
        CAudioPluginSkinGUITest::SetUp();
        m_Data.WriteFile("good.xml", kSmallSkin);
        m_Settings.SetSkinFile((m_Data / "good.xml").c_str());
        m_Record.m_DefaultSettings = &m_Settings;
        m_Record.m_DataPath = &m_Paths;
        // Comes after the pointers are set, as the editor would otherwise be connected without
        // settings and paths.
        m_Editor->Connect(&m_Record);
    }
    void TearDown() override
    {
        m_Editor->Connect(nullptr);
        CAudioPluginSkinGUITest::TearDown();
    }
    // A stream to read, holding what the function writes.
    std::unique_ptr<Tests::CTestXmlDataObject> Record(const std::function<void(Serialization::IWriteDataStream&)>& write,
                                                      bool incremental = false, bool preset = false)
    {
        // Whatever the function writes becomes text and is parsed again, so the editor reads a
        // record as it would from stored data. A function that writes nothing gives an empty but
        // valid record.
        Tests::CTestXmlDataObject written;
        write(written);
        auto reading = std::make_unique<Tests::CTestXmlDataObject>(incremental);
        EXPECT_TRUE(reading->LoadFromString(written.Text().c_str(), Tests::CTestXmlDataObject::kTerminatedText));
        if (preset)
        {
            // The stream is given a pointer to these attributes, so they are a member of the
            // fixture and outlive the stream returned here.
            m_PresetContext.SetValue("ApplicativeContext", "Preset");
        }
        reading->SetNamedAttributes(preset ? &m_PresetContext : nullptr);
        return reading;
    }
    std::unique_ptr<Tests::CTestXmlDataObject> Written()
    {
        return Record([this](Serialization::IWriteDataStream& stream) { m_Editor->Serialize(stream); });
    }
    std::string StoredSkinFile()
    {
        char* text = nullptr;
        const bool present = Written()->ReadString("skinFile", text);
        const std::string stored = present && text != nullptr ? text : "<none>";
        delete[] text;
        return stored;
    }

    Tests::TemporaryFolder m_Data;
    Tests::TemporaryFolder m_Preferences;
    // The two folders come first because their paths are read here, and the settings below keep a
    // pointer to this object.
    CTestPaths m_Paths{m_Data.Path(), m_Preferences.Path()};
    Audio::Plugin::CAudioPluginDefaultSettings m_Settings{&m_Paths};
    Containers::CNamedAttributes m_PresetContext;
};

// Checks the order of the keys, a round trip into a second editor, and which keys are left out of
// a preset or while following the global skin.
TEST_F(CSettingsRecordTest, TheRecordHoldsItsKeysInOrderAndARoundTripRestoresThem)
{
    const std::string own = m_Data.WriteFile("Skins/own.xml", kSmallSkin);
    m_Editor->SetSkinFilePath(own.c_str());
    m_Editor->SetUseDefault(false);
    // The zoom is brought in by a record of its own. The keys missing from that record leave the
    // skin path and the flag as set above.
    m_Editor->DeSerialize(*Record([](Serialization::IWriteDataStream& stream) { stream.WriteDouble("skinZoom", 1.5); }));
    m_Editor->SetPresetModified(true);

    Tests::CTestXmlDataObject written;
    ASSERT_TRUE(m_Editor->Serialize(written));
    const std::string text = written.Text();
    // Each search starts where the last key was found, so a key that stands too early is not found
    // and the test fails.
    std::size_t last = text.find("<state");
    for (const char* key :
         {"version=", "useDefault=", "skinFile=", "skinZoom=", "changedSincePresetLoaded=", "<skin"})
    {
        const std::size_t at = text.find(key, last);
        ASSERT_NE(at, std::string::npos) << key << " in " << text;
        last = at;
    }
    // The file lies in the factory skins folder, so the folder is stored as a placeholder and a
    // different installation can still find it.
    EXPECT_EQ(StoredSkinFile(), "%FACTORY_SKINS_PATH%/own.xml");

    std::unique_ptr<Tests::CTestXmlDataObject> record = Written();
    // A second editor starts without any of these values, so what it shows afterwards came from
    // the record.
    auto other = std::make_unique<CAudioPluginSkinGUI>();
    other->Connect(&m_Record);
    other->DeSerialize(*record);
    EXPECT_EQ(std::string(other->GetSkinFilePath()), own);
    EXPECT_FALSE(other->GetUseDefault());
    EXPECT_EQ(other->GetSkinZoom(), 1.5);
    EXPECT_TRUE(other->IsPresetModified());
    other->Connect(nullptr);

    // A preset carries no zoom; following the global skin carries no file.
    m_Editor->SetUseDefault(true);
    Tests::CTestXmlDataObject preset;
    // Marks the stream as a preset; the same editor written without this attribute would include
    // its zoom of 1.5.
    m_PresetContext.SetValue("ApplicativeContext", "Preset");
    preset.SetNamedAttributes(&m_PresetContext);
    m_Editor->Serialize(preset);
    EXPECT_EQ(preset.Text().find("skinZoom"), std::string::npos);
    EXPECT_EQ(preset.Text().find("skinFile"), std::string::npos);
}

// Stores each path and reads it back. With file paths a skins folder becomes a placeholder,
// without them the product's data folder is cut off, and a path outside these folders is kept
// whole.
TEST_F(CSettingsRecordTest, SkinFilesAreStoredRelativeToTheSkinsFolders)
{
    // The folder used when the record has no file paths. Below it, /Skins/a.xml is stored as
    // Skins/a.xml with no placeholder.
    const std::string productData = Core::CCharString(Audio::Plugin::GetPluginDataFolder(), true).GetString();
    struct Row
    {
        bool paths;
        std::string path;
        std::string stored;
    } rows[] = {
        {true, m_Data / "Skins/a.xml", "%FACTORY_SKINS_PATH%/a.xml"},
        {true, m_Preferences / "Skins/b/c.xml", "%USER_SKINS_PATH%/b/c.xml"},
        {true, "/elsewhere/x.xml", "/elsewhere/x.xml"},
        {false, productData + "/Skins/a.xml", "Skins/a.xml"},
        {false, "/elsewhere/x.xml", "/elsewhere/x.xml"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path);
        m_Record.m_DataPath = row.paths ? &m_Paths : nullptr;
        // Leaves out the default settings as well, so that no global skin plays a part in the
        // paths.
        m_Record.m_DefaultSettings = nullptr;
        m_Editor->Connect(&m_Record);
        m_Editor->SetUseDefault(false);
        m_Editor->SetSkinFilePath(row.path.c_str());
        EXPECT_EQ(StoredSkinFile(), row.stored);

        // Empties the path first, so that a match below must come from the record and not from the
        // value set before.
        m_Editor->SetSkinFilePath("");
        m_Editor->DeSerialize(*Record([&row](Serialization::IWriteDataStream& stream) {
            stream.WriteBool("useDefault", false);
            stream.WriteString("skinFile", row.stored.c_str());
        }));
        EXPECT_EQ(std::string(m_Editor->GetSkinFilePath()), row.path);
    }
    m_Record.m_DataPath = &m_Paths;
    m_Editor->Connect(&m_Record);
    m_Editor->DeSerialize(*Record([](Serialization::IWriteDataStream& stream) {
        stream.WriteBool("useDefault", false);
        stream.WriteString("skinFile", "%FACTORY_SKINS_PATH%/sub\\a.xml");
    }));
    EXPECT_EQ(std::string(m_Editor->GetSkinFilePath()), m_Data / "Skins/sub/a.xml") << "backslashes become /";
}

// Each row reads one small record into an editor set to own.xml. Keys that are missing, out of
// range or not allowed in that kind of record must leave the old value in place.
TEST_F(CSettingsRecordTest, ReadingTakesWhatTheRecordHoldsAndLeavesTheRest)
{
    const std::string own = m_Data.WriteFile("own.xml", kSmallSkin);
    const std::string global = m_Data / "good.xml";
    using Write = std::function<void(Serialization::IWriteDataStream&)>;
    struct Row
    {
        const char* what;
        Write write;
        bool incremental;
        bool preset;
        bool guard;
        // The last four fields are the state expected after reading. For a row whose key is
        // ignored they equal the start: own.xml, false, 1.0 and false.
        std::string path;
        bool useDefault;
        double zoom;
        bool modified;
    } rows[] = {
        {"an empty record", [](auto&) {}, false, false, false, own, false, 1.0, false},
        {"use-default with a file takes the global skin",
         [&](auto& s) {
             // The file key is written as well but loses: with use-default on, the path becomes
             // good.xml from the settings and not own.xml.
             s.WriteBool("useDefault", true);
             s.WriteString("skinFile", own.c_str());
         },
         false, false, false, global, true, 1.0, false},
        {"a zoom", [](auto& s) { s.WriteDouble("skinZoom", 1.5); }, false, false, false, own, false, 1.5, false},
        {"a preset's zoom is not taken", [](auto& s) { s.WriteDouble("skinZoom", 1.5); }, false, true, false, own,
         false, 1.0, false},
        {"a zoom out of range is ignored", [](auto& s) { s.WriteDouble("skinZoom", 50.0); }, false, false, false,
         own, false, 1.0, false},
        {"a zero zoom is ignored", [](auto& s) { s.WriteDouble("skinZoom", 0.0); }, false, false, false, own,
         false, 1.0, false},
        {"the flag without version is not read", [](auto& s) { s.WriteBool("changedSincePresetLoaded", true); },
         false, false, false, own, false, 1.0, false},
        {"the flag of an incremental record is read",
         [](auto& s) { s.WriteBool("changedSincePresetLoaded", true); }, true, false, false, own, false, 1.0, true},
        {"the flag of version 1 is read",
         [](auto& s) {
             // The version makes the difference to the row without it, where the same flag is
             // ignored. An incremental record is the exception and needs no version.
             s.WriteInt("version", 1);
             s.WriteBool("changedSincePresetLoaded", true);
         },
         false, false, false, own, false, 1.0, true},
        {"the flag under the preset-loading guard is kept",
         [](auto& s) {
             s.WriteInt("version", 1);
             s.WriteBool("changedSincePresetLoaded", true);
         },
         false, false, true, own, false, 1.0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new editor for each row, because the zoom and the flag taken over in one row would
        // otherwise still be there in the next.
        m_Editor = std::make_unique<CAudioPluginSkinGUI>();
        m_Editor->Connect(&m_Record);
        m_Editor->SetSkinFilePath(own.c_str());
        m_Editor->SetUseDefault(false);
        m_Editor->SetPresetLoadingGuard(row.guard);
        m_Editor->DeSerialize(*Record(row.write, row.incremental, row.preset));
        EXPECT_EQ(std::string(m_Editor->GetSkinFilePath()), row.path);
        EXPECT_EQ(m_Editor->GetUseDefault(), row.useDefault);
        EXPECT_EQ(m_Editor->GetSkinZoom(), row.zoom);
        EXPECT_EQ(m_Editor->IsPresetModified(), row.modified);
        m_Editor->SetPresetLoadingGuard(false);
        m_Editor->Connect(nullptr);
    }
    // Following the global skin, an empty record re-resolves it.
    m_Editor->Connect(&m_Record);
    m_Editor->SetSkinFilePath(own.c_str());
    m_Editor->SetUseDefault(true);
    // The path was set to own.xml by hand while the flag was on. Reading corrects it to the global
    // skin even though the record has no keys.
    m_Editor->DeSerialize(*Record([](auto&) {}));
    EXPECT_EQ(std::string(m_Editor->GetSkinFilePath()), global);
}

// With a view, a record that changes the skin loads it at once, and the same record again does
// nothing. Without a view the choice is noted and the next Open loads it.
TEST_F(CSettingsRecordTest, ARecordReloadsAnOpenEditorOnceAndAClosedOneAtItsNextOpening)
{
    const std::string own = m_Data.WriteFile("own.xml", kSmallSkin);
    const std::string other = m_Data.WriteFile("other.xml", kSmallSkin);
    m_Editor->SetSkinFilePath(own.c_str());
    m_Editor->SetUseDefault(false);
    ASSERT_TRUE(m_Editor->Open(Content()));
    World::RunUntilIdle();
    auto toOther = [&](Serialization::IWriteDataStream& s) {
        s.WriteBool("useDefault", false);
        s.WriteString("skinFile", other.c_str());
    };
    m_Editor->DeSerialize(*Record(toOther));
    // The run loop is not run in between: on the GUI thread the skin is loaded before DeSerialize
    // returns.
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(other.c_str(), 1.0));
    Runtime::IDynamicObject* gain = Gain();
    m_Editor->DeSerialize(*Record(toOther));
    EXPECT_EQ(Gain(), gain) << "the same record again reloads nothing";

    m_Editor->Close();
    m_Editor->DeSerialize(*Record([&](Serialization::IWriteDataStream& s) {
        s.WriteBool("useDefault", false);
        s.WriteString("skinFile", own.c_str());
    }));
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(other.c_str(), 1.0)) << "no reload without a view";
    // The path now differs from the skin in memory, so this Open loads, unlike one after a plain
    // Close.
    ASSERT_TRUE(m_Editor->Open(Content()));
    EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(own.c_str(), 1.0));
}

// One step of the skin choice as the user meets it: a box or a file panel, with the user's answer.
struct ChoiceStep
{
    enum Kind
    {
        Report, // the skin widget's own report of a file that does not parse
        Box,    // an editor error box with the text
        Panel   // the skin file panel with its title and proposed file; choose a file or cancel
    } kind;
    // The message of a box or the title of a panel; a report leaves it empty, because its text is
    // not compared.
    std::string text;
    // Both files are named relative to the data folder of the test. An empty choice means that the
    // user cancels the panel.
    std::string proposed;
    std::string choose;
    // Before choosing, the user mends the chosen file.
    bool repair = false;
};

ChoiceStep Report() { return {ChoiceStep::Report, "", "", ""}; }
ChoiceStep Box(const char* text) { return {ChoiceStep::Box, text, "", ""}; }
// With the defaults the panel is cancelled.
ChoiceStep Panel(const char* title, const char* proposed, const char* choose = "", bool repair = false)
{
    return {ChoiceStep::Panel, title, proposed, choose, repair};
}

// Puts the dialogs that were shown and the steps that were expected into the same form of text, so
// a whole sequence can be compared at once. Answer queues the user's reply to a step before the
// editor asks.
class CSkinChoiceTest : public CAudioPluginSkinGUITest
{
protected:
    // An empty name stays empty and does not turn into the folder itself, since an empty skin path
    // is a case of its own.
    std::string Data(const std::string& name) const { return name.empty() ? "" : m_Data / name; }
    std::string Described(const World::LoopInfo& loop) const
    {
        if (loop.kind == "open panel")
        {
            // The folder and the first item together form the proposed path; the items after it
            // are the file types the panel accepts.
            std::string text = "panel " + loop.title + " proposing '" + loop.detail + loop.items.at(0) + "' types";
            for (std::size_t index = 1; index < loop.items.size(); ++index)
            {
                text += " " + loop.items[index];
            }
            return text;
        }
        // The text is compared only for the editor's own "Error" boxes. For the widget's report
        // the title is enough, as its detail depends on the parser.
        return loop.kind + " " + loop.title + (loop.title == "Error" ? ": " + loop.detail : "");
    }
    std::string Described(const ChoiceStep& step) const
    {
        switch (step.kind)
        {
        case ChoiceStep::Report:
            // Must read exactly like the text made from the loop above, or the sequences never
            // match.
            return "alert QSML Loading Error";
        case ChoiceStep::Box:
            return "alert Error: " + step.text;
        case ChoiceStep::Panel:
            return "panel " + step.text + " proposing '" + Data(step.proposed) + "' types xml";
        }
        return "";
    }
    void Answer(const ChoiceStep& step)
    {
        if (step.kind != ChoiceStep::Panel)
        {
            // A report and a box are both alerts, closed with their first button.
            World::Expect::Alert().Choose(0);
            return;
        }
        World::Answer& answer = World::Expect::OpenPanel();
        if (step.choose.empty())
        {
            answer.Dismiss();
            return;
        }
        if (step.repair)
        {
            const std::string path = Data(step.choose);
            // Queued to run when the panel is answered, so the file is still broken when the
            // editor first reads it. The path is captured by value because this function has
            // returned by then.
            answer.Then([path] { std::ofstream(path) << kSmallSkin; });
        }
        answer.Choose({Data(step.choose)});
    }

    Tests::TemporaryFolder m_Data;
    Tests::TemporaryFolder m_Preferences;
};

// Follows the fallback: own skin, chooser, global skin, factory skin. A missing file is passed
// over silently, while one that fails to load brings a report, a box and a panel. Falling back to
// the global skin also switches the editor to following it.
TEST_F(CSkinChoiceTest, TheSkinFallsBackFromTheOwnSkinToTheChooserTheGlobalAndTheFactorySkin)
{
    constexpr const char* kOwnTitle = CAudioPluginSkinGUI::kChooseOwnSkinTitle;
    constexpr const char* kGlobalTitle = CAudioPluginSkinGUI::kChooseGlobalSkinTitle;
    constexpr const char* kDefault = "Skins/default.xml";
    const ChoiceStep failed = Box(CAudioPluginSkinGUI::kSkinNotLoadedText);
    const ChoiceStep chosenFailed = Box(CAudioPluginSkinGUI::kChosenSkinNotLoadedText);
    struct Row
    {
        const char* what;
        const char* own;
        bool useDefault;
        // Set in the default settings before the editor is connected; globalAfter tells whether
        // the user's choice or the fallback replaced it.
        const char* global;
        bool brokenFactorySkin;
        // The dialogs in the order they must appear. An empty list means that the skin is found
        // without asking.
        std::vector<ChoiceStep> steps;
        // Empty when no skin could be loaded, in which case the editor must not open.
        const char* loaded;
        bool useDefaultAfter;
        const char* globalAfter;
        // Whether the preferences file was written. A cancelled broken global skin is replaced by
        // the factory skin and saved, whereas a missing one is left as it is.
        bool saved;
    } rows[] = {
        {"an empty own path takes the global skin", "", false, "good.xml", false, {}, "good.xml", true, "good.xml",
         false},
        {"a missing own skin takes the global skin", "missing.xml", false, "good.xml", false, {}, "good.xml", true,
         "good.xml", false},
        {"a missing global skin falls to the factory skin without a box", "", true, "missing.xml", false, {},
         kDefault, true, "missing.xml", false},
        {"a broken own skin, cancelled, takes the global skin", "broken.xml", false, "good.xml", false,
         {Report(), failed, Panel(kOwnTitle, "broken.xml")}, "good.xml", true, "good.xml", false},
        {"a file chosen for a broken own skin stays the own skin", "broken.xml", false, "good.xml", false,
         {Report(), failed, Panel(kOwnTitle, "broken.xml", "other.xml")}, "other.xml", false, "good.xml", false},
        {"a broken chosen file asks again", "broken.xml", false, "good.xml", false,
         {Report(), failed, Panel(kOwnTitle, "broken.xml", "broken.xml"), Report(), chosenFailed,
          Panel(kOwnTitle, "broken.xml", "other.xml")},
         "other.xml", false, "good.xml", false},
        {"a file chosen for a broken global skin becomes the global skin", "", true, "broken.xml", false,
         {Report(), failed, Panel(kGlobalTitle, "broken.xml", "other.xml")}, "other.xml", true, "other.xml", true},
        {"the global skin itself chosen again saves nothing", "", true, "broken.xml", false,
         {Report(), failed, Panel(kGlobalTitle, "broken.xml", "broken.xml", true)}, "broken.xml", true,
         "broken.xml", false},
        {"a broken global skin, cancelled, takes the factory skin", "", true, "broken.xml", false,
         {Report(), failed, Panel(kGlobalTitle, "broken.xml")}, kDefault, true, kDefault, true},
        {"a broken factory skin leaves the editor without skin, read once", "", true, "missing.xml", true,
         {Report(), failed, Panel(kGlobalTitle, kDefault), Box(CAudioPluginSkinGUI::kFactorySkinNotLoadedText)},
         "", true, "missing.xml", false},
        {"one broken file as the own, global and factory skin is read once", kDefault, false, kDefault, true,
         {Report(), failed, Panel(kOwnTitle, kDefault), Box(CAudioPluginSkinGUI::kFactorySkinNotLoadedText)},
         "", true, kDefault, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Written anew for each row, since the row with the repair turns broken.xml into a good
        // file.
        m_Data.WriteFile("good.xml", kSmallSkin);
        m_Data.WriteFile("other.xml", kSmallSkin);
        m_Data.WriteFile("broken.xml", kBrokenSkin);
        m_Data.WriteFile(kDefault, row.brokenFactorySkin ? kBrokenSkin : kSmallSkin);
        // The file must be gone before each row, as its existence afterwards is what shows a save.
        std::filesystem::remove(m_Preferences / "global.pref");
        CTestPaths paths(m_Data.Path(), m_Preferences.Path());
        Audio::Plugin::CAudioPluginDefaultSettings settings(&paths);
        // Changes the settings in memory only; rows that expect no save rely on that.
        settings.SetSkinFile(Data(row.global).c_str());
        m_Record.m_DefaultSettings = &settings;
        m_Record.m_DataPath = &paths;
        m_Editor = std::make_unique<CAudioPluginSkinGUI>();
        m_Editor->Connect(&m_Record);
        m_Editor->SetSkinFilePath(Data(row.own).c_str());
        m_Editor->SetUseDefault(row.useDefault);
        std::vector<std::string> expected;
        for (const ChoiceStep& step : row.steps)
        {
            // Answers are taken in the order they are queued, so this has to follow the order of
            // the steps.
            Answer(step);
            expected.push_back(Described(step));
        }
        // The list of shown loops keeps growing across the rows, so each row looks only at what
        // was added from here on.
        const std::size_t before = World::Shown().size();

        m_Editor->Open(Content());

        std::vector<std::string> shown;
        for (std::size_t index = before; index < World::Shown().size(); ++index)
        {
            shown.push_back(Described(World::Shown()[index].loop));
        }
        EXPECT_EQ(shown, expected);
        // An answer left over means that an expected dialog never came, and it would otherwise be
        // used up by the next row.
        EXPECT_TRUE(World::UnusedAnswers().empty());
        if (*row.loaded != 0)
        {
            EXPECT_NE(m_Editor->GetNativeView(), nullptr);
            EXPECT_TRUE(m_Editor->GetSkinWidget().IsSkinLoaded(Data(row.loaded).c_str(), 1.0));
        }
        else
        {
            EXPECT_EQ(m_Editor->GetNativeView(), nullptr);
            EXPECT_FALSE(m_Editor->GetSkinWidget().IsOpen());
            // A second attempt asks again from the start. The panel has the global title in both
            // failing rows, because the first attempt left the editor following the global skin.
            Answer(Report());
            Answer(failed);
            Answer(Panel(kGlobalTitle, kDefault));
            Answer(Box(CAudioPluginSkinGUI::kFactorySkinNotLoadedText));
            EXPECT_FALSE(m_Editor->LoadSkinWithFallbacks());
        }
        EXPECT_EQ(m_Editor->GetUseDefault(), row.useDefaultAfter);
        char* global = nullptr;
        settings.GetSkinFile(global);
        EXPECT_EQ(std::string(global), Data(row.globalAfter));
        delete[] global;
        EXPECT_EQ(std::filesystem::exists(m_Preferences / "global.pref"), row.saved);
        // The settings and paths live only for this row, so the editor lets go of them and is
        // deleted before they end.
        m_Editor->Connect(nullptr);
        m_Editor.reset();
        // Runs the posts left by this row's editor now, so they do not run during the next row.
        World::RunUntilIdle();
    }
}

} // namespace
