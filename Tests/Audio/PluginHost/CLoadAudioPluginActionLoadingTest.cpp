// The plug-in menu's loading, relocation and preset-file items, driven as a user answers their dialogs,
// over the test plug-ins of the three formats.

#include "Audio/PluginHost/AUHost/AUScannedUnitsFixture.h"
#include "Audio/PluginHost/LoadActionFixture.h"
#include "Audio/PluginHost/VSTHost/TestVST2Host.h"
#include "Fakes/VST3/TestVST3Control.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/CPluginEditorWindow.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/detail/UserPluginModules.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/System/Bundles.h"
#include "Morvane/System/IFileLoader.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/AppKit/Input.h"
#include "Platform/World/World.h"
#include "Support/FileSizeLimit.h"
#include "Support/FunctionCommand.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::AUHost::CAUPluginPropertyValue;
using Audio::VST3Host::CVST3PluginPropertyValue;
using Audio::VSTHost::CVSTPluginPropertyValue;
using Texts = std::vector<std::string>;

// The VST 2 folders of the preferences, served as the "global" object serves them: each value that asks
// gets a string of its own, which it keeps.
class CVSTFolderPreferences : public Runtime::INamedObjectsFactory
{
public:
    // Answers one pair of name and interface id and gives nullptr for the rest, so a lookup of
    // another global finds nothing here. A new string is made on each matching call, and the
    // caller hands it back through Destroy.
    void* Create(const char* name, const char* interfaceId, System::IThreadInvoker*) const override
    {
        if (std::string(name) != "vst_plugins_paths" ||
            std::string(interfaceId) != Runtime::TypeIds::DataModel::IConstCaptureString::GUID)
        {
            return nullptr;
        }
        // The conversion to PreferenceString happens before the pointer becomes a void*, because
        // Destroy casts the void* back to exactly that type. Returning the CCaptureString pointer
        // directly could give an address that the cast in Destroy does not undo.
        CVSTPluginPropertyValue::PreferenceString* string =
            new DataModel::Objects::CCaptureString(m_Folders.c_str());
        return string;
    }
    // Takes only objects that came from Create: the name is not looked at and the pointer is cast
    // unchecked.
    bool Destroy(void* object, const char*) const override
    {
        delete static_cast<CVSTPluginPropertyValue::PreferenceString*>(object);
        return true;
    }
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override { return nullptr; }

    // Two folders joined by a semicolon. The plain effect test expects the slot's value to split
    // them into "/Prefs/One" and "/Prefs/Two".
    std::string m_Folders = "/Prefs/One;/Prefs/Two";
};

// A slot value of the test class that, unlike the test class, equals only values of its own class, as
// the formats' values do: a value of a format replaces it.
class CFormatLikeSlotValue : public CParameterSlotValue
{
public:
    // The class id is asked first, so a value of a format compares as different whatever
    // parameters it has, and the action then has a real change to set.
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override
    {
        return other.GetInterface(CTestPluginPropertyValue::kClassId) != nullptr &&
               CParameterSlotValue::IsEqual(other);
    }
    // Copies as this class, so that a copy kept by the slot still has the stricter IsEqual above.
    DataModel::Objects::IDynamicPropertyValue* Clone() const override
    {
        return new CFormatLikeSlotValue(*this);
    }
};

// The VST 2 shell module's control, for the number of sub-plug-ins its shell lists.
MvTestVST2::IControl& ShellControl()
{
    // RTLD_NOLOAD only finds a module that is already in the process and gives null otherwise, so
    // SetUp has to have opened the shell bundle first. The dlclose below gives back just the
    // reference taken here; the control lives in the module and stays usable while that remains
    // loaded.
    void* module = dlopen(TestVST2Module(MV_TEST_VST2_SHELL_BUNDLE).c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(nullptr, module);
    auto control = reinterpret_cast<MvTestVST2::MvFakeControlProc>(dlsym(module, "MvFakeControl"));
    dlclose(module);
    return *control();
}

// The answers to the dialogs are queued before a handler is called, since the handler returns only
// once its dialogs are closed; afterwards the tests read what was shown, what the slot's events
// journalled and what was logged. A test that runs several formats in a loop disconnects the
// action and moves the mark at the end of a round, or puts the hosted plug-in back at its start,
// so that rounds do not see each other.
class LoadingItemsTest : public LoadActionTest
{
protected:
    using Handler = void (Action::*)();

    // The order matters: bundles first, then the base fixture, then the resets of the controls,
    // then the model's contents. The action is not connected here; each test does that itself,
    // after any change it needs to the model or the settings.
    void SetUp() override
    {
        // The test plug-ins' bundles are opened before the world's count starts, as a host opens them
        // once for the process.
        for (const char* bundle : {MV_TEST_VST2_BUNDLE, MV_TEST_VST2_SHELL_BUNDLE,
                                   MV_TEST_VST2_FOREIGN_MODULE, MV_TEST_VST3_BUNDLE})
        {
            System::ReleaseBundle(System::LoadBundle(bundle));
        }
        LoadTestAUBundle();
        ReadKeptAUInformationDictionaries();
        LoadActionTest::SetUp();
        // The controls of the test plug-ins outlive a single test, so what an earlier test set or
        // counted in them is wiped here.
        TestAUControl().Reset();
        MvTestVST3::Control* vst3 = VST3Control();
        ASSERT_NE(nullptr, vst3);
        vst3->Reset();
        m_Model.AddString("vstpath");
        m_Model.AddGlobal(m_Preferences);
        // The slot holds a plug-in whose parameter 0 is mapped, and the user named it.
        PublishHostedDelay();
        // Two entries, so that clearing a part can be told from clearing the whole: loading
        // another plug-in turns {3, 0} into {-1, -1} and leaves {5, 1} alone, as the plain effect
        // test checks.
        SetMappingTable({{3, 0}, {5, 1}});
        m_Model.m_Strings.at("custom")->SetValue("Mine");
        // The slot must be in the model by now, as at() throws for a missing key;
        // PublishHostedDelay has put it there. Connecting after that call also keeps the set-up's
        // own change out of the journal.
        auto& slot = *m_Model.m_CustomProperties.at(kSlotId);
        slot.GetBeginCaptureEvent().Connect(&m_SlotBegin);
        slot.GetValueChangedEvent().Connect(&m_SlotSet);
        slot.GetEndCaptureEvent().Connect(&m_SlotEnd);
    }

    void TearDown() override
    {
        // The number of plug-ins the shell lists is kept in the module, not in the fixture.
        // Without this, the test that sets it to one would leave later tests with a shell that
        // never asks.
        ShellControl().SetNextEffects(MvTestVST2::CNextEffects());
        LoadActionTest::TearDown();
    }

    // Looks the control up through the bundle functions, and gives null when the bundle does not
    // export it, which SetUp turns into a stop. The reference to the bundle is dropped before the
    // call, so the module has to be kept open by the load SetUp made.
    static MvTestVST3::Control* VST3Control()
    {
        void* bundle = System::LoadBundle(MV_TEST_VST3_BUNDLE);
        auto control = reinterpret_cast<MvTestVST3::FakeControlProc>(
            System::GetBundleFunction(bundle, MvTestVST3::kFakeControlName));
        System::ReleaseBundle(bundle);
        return control != nullptr ? control() : nullptr;
    }

    // Puts the slot back to the plug-in that ExpectSlotUntouched looks for. It restores neither
    // the mapping table nor the user's name, which SetUp sets once.
    void PublishHostedDelay()
    {
        if (m_Model.m_CustomProperties.count(kSlotId) != 0)
        {
            // Emptied first, so that the value set below differs from what the slot holds even
            // when that is already a Hosted Delay. On the first call, from SetUp, there is no slot
            // yet and nothing to empty.
            SetSlot(DataModel::Objects::CEmptyDynamicPropertyValue());
        }
        CFormatLikeSlotValue value;
        value.LoadParameters("Hosted Delay", {{"Time"}, {"Feedback"}});
        SetSlot(value);
    }

    bool ConnectWithoutWidget()
    {
        // The choosers and alerts need this object, while the open panel appears without it. It
        // stays erased for the rest of the test, and erasing it again in a later round does
        // nothing.
        m_Model.m_Objects.erase("morvaneUI.widget");
        return Connect();
    }

    // Runs a handler whose open panel chooses the path, and whose chooser of that title, when one is
    // given, the item (-1 cancels).
    void RunChoosing(Handler handler, const std::string& path, const char* chooser = nullptr, int item = 0)
    {
        // The journal then covers this run alone, so a test can compare it with one whole gesture
        // without clearing it first.
        m_SlotJournal.clear();
        // Queued in the order the user would meet them: the panel, then the chooser. With no
        // chooser given, the item is ignored and none is expected, so a plug-in that is not a
        // shell is loaded with the path alone.
        World::Expect::OpenPanel().Choose({path});
        if (chooser != nullptr)
        {
            AnswerChooser(chooser, item);
        }
        (m_Action.get()->*handler)();
    }

    // The next chooser of that title answers with the item; its items are noted.
    void AnswerChooser(const std::string& title, int item)
    {
        // The answer runs later, inside the chooser's modal loop, so the item is captured by
        // value. The names are appended to m_ChooserItems and never cleared here; a test that
        // compares them over several rounds empties the list itself.
        World::Expect::ModalWindow(title).Do(
            [this, item](NSWindow* window)
            {
                auto* list = static_cast<NSPopUpButton*>(World::FindByClass(window, "NSPopUpButton"));
                // A failed ASSERT leaves only this lambda, not the test, and the window then gets
                // no answer from here.
                ASSERT_NE(nil, list);
                for (NSInteger i = 0; i < list->numberOfItems(); ++i)
                {
                    m_ChooserItems.emplace_back(list->itemAtIndex(i)->title()->UTF8String());
                }
                if (item < 0)
                {
                    // Escape cancels the chooser. The names have been noted by then, so a
                    // cancelled chooser can be checked as well.
                    World::Input::Press(0x1B);
                    return;
                }
                World::Choose(list, item);
                World::Input::Press(U'\r');
            });
    }

    // Asks the slot's current value for the class by its GUID, so the result is null while the
    // slot holds a value of another class. The pointer belongs to the slot: ask again after a load
    // instead of keeping it.
    template <class Value>
    const Value* SlotAs()
    {
        return static_cast<const Value*>(m_Model.m_CustomProperties.at(kSlotId)->GetValue().GetInterface(
            Runtime::TTypeInfo<Value>::GetInstance().GetGUID()));
    }

    // The modal loops shown since the last mark.
    std::vector<World::ShownLoop> Shown() const
    {
        // The world keeps one growing list, and this drops the part before the mark: with a mark
        // of 2 and five loops shown, the last three come back and index 0 is the third.
        const std::vector<World::ShownLoop> all = World::Shown();
        return std::vector<World::ShownLoop>(all.begin() + static_cast<std::ptrdiff_t>(m_ShownMark),
                                             all.end());
    }
    // Called once a round has been checked, or after a preparing load, so that the indices used
    // next count from 0 again.
    void MarkShown() { m_ShownMark = World::Shown().size(); }
    // Their kinds and titles.
    Texts ShownTitles() const
    {
        Texts titles;
        for (const World::ShownLoop& shown : Shown())
        {
            titles.push_back(shown.loop.kind + ": " + shown.loop.title);
        }
        return titles;
    }

    // A bundle folder under the folder root holding the executable of its name with that content.
    std::string PlaceFakeBundle(const std::string& name, const char* content)
    {
        namespace fs = std::filesystem;
        // The executable takes the bundle's stem: "Text.vst" gets
        // "Text.vst/Contents/x86_64-linux/Text.so". Null content leaves the bundle as an empty
        // folder, which is a case of its own and also what PlaceForeignModule starts from.
        const std::string bundle = FolderRoot() + "/" + name;
        fs::create_directories(bundle);
        if (content != nullptr)
        {
            const std::string executable =
                bundle + "/Contents/x86_64-linux/" + fs::path(name).stem().string() + ".so";
            fs::create_directories(fs::path(executable).parent_path());
            std::ofstream(executable) << content;
        }
        return bundle;
    }
    // A copy of the test bundle's module (no plug-in of any format) under a plug-in bundle's name.
    std::string PlaceForeignModule(const std::string& name)
    {
        namespace fs = std::filesystem;
        const std::string bundle = PlaceFakeBundle(name, nullptr);
        const std::string executable =
            bundle + "/Contents/x86_64-linux/" + fs::path(name).stem().string() + ".so";
        fs::create_directories(fs::path(executable).parent_path());
        // A library that can be opened, unlike the text file of PlaceFakeBundle, so the refusal
        // has to come from what it lacks. copy_file throws when the target exists, so a name can
        // be placed only once under one folder root.
        fs::copy_file(std::string(MV_TEST_BUNDLE_PATH) + "/Contents/x86_64-linux/MvTestBundle.so",
                      executable);
        return bundle;
    }

    // Compares with the state SetUp made, so it fits only tests that have not changed the name or
    // the mapping since. The action must be connected, as the plug-in is asked of it. The empty
    // journal adds what the other checks cannot show: that the slot was not set again to an equal
    // value.
    void ExpectSlotUntouched()
    {
        ASSERT_NE(nullptr, m_Action->GetPlugin());
        EXPECT_STREQ("Hosted Delay", m_Action->GetPlugin()->GetProductInfo().GetName());
        EXPECT_EQ("Mine", S("custom"));
        EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 0}, {5, 1}}), MappingEntries());
        EXPECT_TRUE(m_SlotJournal.empty());
    }

    CVSTFolderPreferences m_Preferences;
    // A member and not a step of SetUp, so the search path is in the environment before SetUp
    // loads the Audio Unit bundle and reads its information.
    CScopedEnvironment m_AUPath{{{"MV_PLATFORM_AU_PATH", TestAUSearchPath()}}};
    Texts m_ChooserItems;
    // What the slot's events reported, in order. A replacement in one gesture reads "begin",
    // "set", "end"; two gestures would repeat the three.
    Texts m_SlotJournal;
    std::size_t m_ShownMark = 0;
    // The three commands come after the journal they write to, so they are destroyed before it.
    CFunctionCommand m_SlotBegin{[this] { m_SlotJournal.push_back("begin"); }};
    CFunctionCommand m_SlotSet{[this] { m_SlotJournal.push_back("set"); }};
    CFunctionCommand m_SlotEnd{[this] { m_SlotJournal.push_back("end"); }};
};

TEST_F(LoadingItemsTest, OpenDialogsShowTheTypeStartInTheFormatsFolderAndKeepBundlesClosed)
{
    // Real Linux effects are found through VST_PATH when the preference names no folder; its first
    // existing folder is where the dialog starts. The rows without it run with it unset.
    TemporaryFolder linuxFolder;
    // The first entry does not exist, so the dialog must pass over it and start in the temporary
    // folder; the entry after that must not be reached.
    const std::string vstPath = "/no/such/folder:" + std::string(linuxFolder.Path()) + ":/usr/lib/lxvst";
    // A null vstPathString means that the settings name no string at all, while "" means a named
    // string that is empty; both fall through to VST_PATH. In ";/B;/C" the empty first entry is
    // skipped and "/B" wins, although VST_PATH is set too. The VST 3 row sets VST_PATH to show
    // that it has no say there. The first of the types is the proposed file name, empty here, and
    // the extensions follow it.
    const struct
    {
        const char* what;
        Handler handler;
        const char* vstPathString;
        std::optional<std::string> vstPathVariable;
        std::string title;
        std::string folder;
        Texts types;
    } cases[] = {
        {"VST 2, path list", &Action::LoadVST, ";/B;/C", vstPath, "Open VST Plug-In (64-bit)", "/B",
         {"", "vst", "so"}},
        {"VST 2, default", &Action::LoadVST, nullptr, std::nullopt, "Open VST Plug-In (64-bit)",
         FolderRoot() + "/Library/Audio/Plug-ins/VST", {"", "vst", "so"}},
        {"VST 2, VST_PATH", &Action::LoadVST, nullptr, vstPath, "Open VST Plug-In (64-bit)", linuxFolder.Path(),
         {"", "vst", "so"}},
        {"VST 2, empty path list, VST_PATH", &Action::LoadVST, "", vstPath, "Open VST Plug-In (64-bit)",
         linuxFolder.Path(), {"", "vst", "so"}},
        {"VST 3", &Action::LoadVST3, nullptr, vstPath, "Open VST3 Plug-In (64-bit)",
         FolderRoot() + "/Library/Audio/Plug-Ins/VST3", {"", "vst3"}},
        {"Audio Unit", &Action::LoadAU, nullptr, std::nullopt, "Open Audio Unit (64-bit)",
         FolderRoot() + "/Library/Audio/Plug-ins/Components", {"", "component"}},
    };
    for (const auto& c : cases)
    {
        // An empty optional unsets the variable for the round, so a VST_PATH of the machine that
        // runs the test cannot change the default folder.
        CScopedEnvironment environment{{{"VST_PATH", c.vstPathVariable}}};
        // Settings and string are both in place before Connect, and the string is rewritten in
        // each round so that none inherits the path list of the one before.
        m_Settings.vstPathStringId = c.vstPathString != nullptr ? "vstpath" : "";
        m_Model.m_Strings.at("vstpath")->SetValue(c.vstPathString != nullptr ? c.vstPathString : "");
        ASSERT_TRUE(Connect());
        m_SlotJournal.clear();
        // Dismissing is enough, since the dialog's set-up is what is looked at, and it lets the
        // same round check that a cancelled panel leaves the slot alone.
        World::Expect::OpenPanel().Dismiss();
        (m_Action.get()->*c.handler)();
        const std::vector<World::ShownLoop> shown = Shown();
        ASSERT_EQ(1u, shown.size()) << c.what;
        EXPECT_EQ("open panel", shown[0].loop.kind) << c.what;
        EXPECT_EQ(c.title, shown[0].loop.title) << c.what;
        EXPECT_EQ(c.folder, shown[0].loop.detail) << c.what;
        EXPECT_EQ(c.types, shown[0].loop.items) << c.what;
        // Files only, packages chosen whole.
        EXPECT_EQ(4, shown[0].loop.style) << c.what;
        ExpectSlotUntouched();
        m_Action->Disconnect();
        MarkShown();
    }
}

TEST_F(LoadingItemsTest, APlainEffectReplacesTheSlotInOneGestureAndOpensItsEditor)
{
    ASSERT_TRUE(Connect());
    // Cleared after connecting, so that the messages compared below come from the load alone.
    m_Model.m_Log.Clear();
    RunChoosing(&Action::LoadVST, MV_TEST_VST2_BUNDLE);

    // One loop only: a bundle with a single effect must not bring up a chooser.
    EXPECT_EQ((Texts{"open panel: Open VST Plug-In (64-bit)"}), ShownTitles());
    EXPECT_EQ(Texts{}, m_Model.Messages());
    const CVSTPluginPropertyValue* slot = SlotAs<CVSTPluginPropertyValue>();
    ASSERT_NE(nullptr, slot);
    ASSERT_NE(nullptr, slot->GetPluginItem());
    EXPECT_EQ(static_cast<std::int32_t>(MvTestVST2::kTestEffectID), slot->GetUniqueID());
    EXPECT_EQ((Texts{"begin", "set", "end"}), m_SlotJournal);
    // The load has dropped the entry {3, 0} that belonged to the replaced plug-in and kept {5, 1};
    // the user's name for the old plug-in goes with it.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}, {5, 1}}), MappingEntries());
    EXPECT_EQ("", S("custom"));
    ASSERT_NE(nullptr, m_Action->GetEditorWindow());
    EXPECT_TRUE(m_Action->GetEditorWindow()->IsCreated());
    EXPECT_EQ(1, P("show").GetValue());
    EXPECT_TRUE(m_Model.Messages().empty());

    // Connected like the other formats' values: its folders are the preferences' and the effect was
    // initialised for the host's set-up.
    std::vector<std::string> folders;
    for (const Core::CFilePath& folder : slot->GetSearchFolders())
    {
        folders.emplace_back(folder.GetString());
    }
    EXPECT_EQ((Texts{"/Prefs/One", "/Prefs/Two"}), folders);
    // The fractional rate shows that the host's value arrives as it is, without being rounded to a
    // whole number.
    EXPECT_EQ(48000.5, slot->GetEffectiveInit().sampleRate);
}

// A real Linux effect (here the test effect built without our identity, as a plain ".so") is loaded
// as the slot's plug-in, but it never gets an editor: no editor window opens, effEditOpen is never
// sent, and its parameters are the slot's to map.
TEST_F(LoadingItemsTest, AForeignEffectLoadsWithoutAnEditorWindow)
{
    ASSERT_TRUE(Connect());
    m_Model.m_Log.Clear();
    RunChoosing(&Action::LoadVST, MV_TEST_VST2_FOREIGN_MODULE);

    EXPECT_EQ(Texts{}, m_Model.Messages());
    const CVSTPluginPropertyValue* slot = SlotAs<CVSTPluginPropertyValue>();
    ASSERT_NE(nullptr, slot);
    ASSERT_NE(nullptr, m_Action->GetPlugin());
    EXPECT_EQ(static_cast<std::int32_t>(MvTestVST2::kTestEffectID), slot->GetUniqueID());
    EXPECT_EQ((Texts{"begin", "set", "end"}), m_SlotJournal);
    EXPECT_EQ(nullptr, m_Action->GetPlugin()->GetEditor());
    // Asks for the editor outright, so that its absence below is the effect's doing and not just a
    // window nobody requested.
    P("show").SetValue(1);
    // Either there is no window object or it has not been created; both count as no editor.
    EXPECT_FALSE(m_Action->GetEditorWindow() != nullptr && m_Action->GetEditorWindow()->IsCreated());
    EXPECT_EQ(3, m_Action->GetPlugin()->GetAudioProcessor().GetParameters().GetCount());

    // The slot's plug-in keeps the module loaded, so RTLD_NOLOAD finds the same copy and its
    // control knows the effect the slot made. The path is used as it is, since this module is a
    // plain file and not a bundle.
    void* module = dlopen(MV_TEST_VST2_FOREIGN_MODULE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, module);
    MvTestVST2::IControl* control =
        reinterpret_cast<MvTestVST2::MvFakeControlProc>(dlsym(module, "MvFakeControl"))();
    dlclose(module);
    ASSERT_NE(nullptr, control->GetLastMade());
    // The control counts the calls this effect received, so even an editor opened and closed again
    // at once would be noticed.
    EXPECT_EQ(0, control->CountCalls(control->GetLastMade(), effEditOpen));
}

TEST_F(LoadingItemsTest, ShellsAndMultiUnitBundlesLetTheUserChooseInListOrder)
{
    const struct
    {
        Handler handler;
        std::string bundle;
        std::string chooser;
        Texts items;
        std::string loaded;
    } cases[] = {
        {&Action::LoadVST,
         MV_TEST_VST2_SHELL_BUNDLE,
         "VST Plug-In Shell - Select",
         {"Shell One", "Shell Two", "Shell Three"},
         "Shell Two"},
        {&Action::LoadVST3,
         MV_TEST_VST3_BUNDLE,
         "VST3 Plug-In Shell - Select",
         {"Test Delay", "Test Gain"},
         "Test Gain"},
        {&Action::LoadAU,
         MV_TEST_AU_BUNDLE,
         "AU Plug-In Shell - Select",
         {"Test Delay", "Test Gain"},
         "Test Gain"},
    };
    for (const auto& c : cases)
    {
        // The round before left its own plug-in in the slot, so each format starts again from the
        // hosted one.
        PublishHostedDelay();
        m_ChooserItems.clear();
        ASSERT_TRUE(Connect());
        // Item 1, the second, is chosen on purpose: the first is also what loads when nobody is
        // asked, so choosing it would not show that the answer counts.
        RunChoosing(c.handler, c.bundle, c.chooser.c_str(), 1);
        EXPECT_EQ(c.items, m_ChooserItems) << c.chooser;
        EXPECT_EQ(c.loaded, S("name")) << c.chooser;
        ASSERT_NE(nullptr, m_Action->GetPlugin()) << c.chooser;
        m_Action->Disconnect();
    }
}

TEST_F(LoadingItemsTest, TheVST2ShellLoadsTheChosenIdAndACancelledChooserChangesNothing)
{
    ASSERT_TRUE(Connect());
    // An item of -1 makes the chooser's answer Escape. The second run then starts from the same
    // untouched slot.
    RunChoosing(&Action::LoadVST, MV_TEST_VST2_SHELL_BUNDLE, "VST Plug-In Shell - Select", -1);
    ExpectSlotUntouched();

    RunChoosing(&Action::LoadVST, MV_TEST_VST2_SHELL_BUNDLE, "VST Plug-In Shell - Select", 2);
    ASSERT_NE(nullptr, SlotAs<CVSTPluginPropertyValue>());
    // The shell's ids follow each other in list order, so item 2 has the first id plus 2, which is
    // "Shell Three".
    EXPECT_EQ(static_cast<std::int32_t>(MvTestVST2::kShellFirstSubID + 2),
              SlotAs<CVSTPluginPropertyValue>()->GetUniqueID());
    EXPECT_EQ("Shell Three", S("name"));
}

TEST_F(LoadingItemsTest, AShellListingOnePluginLoadsThatOneWithoutAsking)
{
    MvTestVST2::CNextEffects one;
    one.shellPlugins = 1;
    // Applies to the effects made from now on, so it has to come before the load. TearDown puts
    // the default back.
    ShellControl().SetNextEffects(one);
    ASSERT_TRUE(Connect());
    // No chooser is queued, and the list of titles below has to hold the panel alone.
    RunChoosing(&Action::LoadVST, MV_TEST_VST2_SHELL_BUNDLE);
    EXPECT_EQ((Texts{"open panel: Open VST Plug-In (64-bit)"}), ShownTitles());
    ASSERT_NE(nullptr, SlotAs<CVSTPluginPropertyValue>());
    EXPECT_EQ(static_cast<std::int32_t>(MvTestVST2::kShellFirstSubID),
              SlotAs<CVSTPluginPropertyValue>()->GetUniqueID());
    EXPECT_EQ("Shell One", S("name"));
}

TEST_F(LoadingItemsTest, WithoutTheSkinWidgetTheFirstClassOrUnitLoads)
{
    const struct
    {
        Handler handler;
        const char* bundle;
    } cases[] = {{&Action::LoadVST3, MV_TEST_VST3_BUNDLE}, {&Action::LoadAU, MV_TEST_AU_BUNDLE}};
    for (const auto& c : cases)
    {
        PublishHostedDelay();
        // With no widget there is nothing to show a chooser in, so the bundle's first entry is
        // taken: "Test Delay" out of "Test Delay" and "Test Gain". The single loop counted below
        // is the open panel.
        ASSERT_TRUE(ConnectWithoutWidget());
        RunChoosing(c.handler, c.bundle);
        EXPECT_EQ("Test Delay", S("name")) << c.bundle;
        EXPECT_EQ(1u, Shown().size()) << c.bundle;
        m_Action->Disconnect();
        MarkShown();
    }
}

TEST_F(LoadingItemsTest, LoadingThePluginTheSlotHoldsLeavesItUntouched)
{
    ASSERT_TRUE(Connect());
    RunChoosing(&Action::LoadVST, MV_TEST_VST2_BUNDLE);
    // Kept to compare identity: the same pointer after the second load means that the running
    // plug-in was left in place and not replaced by an equal one.
    Audio::PluginHost::IAudioPluginPropertyValue::PluginItem* loaded =
        SlotAs<CVSTPluginPropertyValue>()->GetPluginItem();
    // The first load emptied the name and changed the mapping, so both get new contents here; a
    // second load that reset them again would show.
    m_Model.m_Strings.at("custom")->SetValue("Kept");
    SetMappingTable({{3, 2}});
    m_SlotJournal.clear();

    RunChoosing(&Action::LoadVST, MV_TEST_VST2_BUNDLE);
    EXPECT_TRUE(m_SlotJournal.empty());
    EXPECT_EQ(loaded, SlotAs<CVSTPluginPropertyValue>()->GetPluginItem());
    EXPECT_EQ("Kept", S("custom"));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 2}}), MappingEntries());
}

TEST_F(LoadingItemsTest, AFileTheLoaderRefusesShowsTheErrorAndLogsItsReason)
{
    // The files are made by functions, so each appears only in its own round. The name is the
    // file's stem as the message quotes it, and the ending is the format's wording. The rows cover
    // bundles and plain files, and both a library that opens but has no entry point and a file
    // that is no library.
    const struct
    {
        const char* what;
        Handler handler;
        std::function<std::string()> place;
        std::string name;
        std::string ending;
    } cases[] = {
        {"foreign VST 2 module", &Action::LoadVST, [this] { return PlaceForeignModule("Foreign.vst"); },
         "Foreign", "VST plug-in."},
        {"text file", &Action::LoadVST, [this] { return PlaceFakeBundle("Text.vst", "not a module\n"); },
         "Text", "VST plug-in."},
        {"empty bundle", &Action::LoadVST, [this] { return PlaceFakeBundle("Empty.vst", nullptr); }, "Empty",
         "VST plug-in."},
        {"plain library without an entry point", &Action::LoadVST,
         [this]
         {
             const std::string library = FolderRoot() + "/Library.so";
             std::filesystem::copy_file(
                 std::string(MV_TEST_BUNDLE_PATH) + "/Contents/x86_64-linux/MvTestBundle.so", library);
             return library;
         },
         "Library", "VST plug-in."},
        {"plain text file", &Action::LoadVST,
         [this]
         {
             std::ofstream(FolderRoot() + "/Notes.so") << "not a module\n";
             return FolderRoot() + "/Notes.so";
         },
         "Notes", "VST plug-in."},
        {"foreign VST 3 module", &Action::LoadVST3, [this] { return PlaceForeignModule("Foreign.vst3"); },
         "Foreign", "VST3 plug-in."},
        {"component declaring no unit", &Action::LoadAU, [] { return std::string(MV_TEST_AU_EMPTY_BUNDLE); },
         "MvTestAUEmpty", "Audio Unit plug-in."},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Connect());
        m_Model.m_Log.Clear();
        const std::string bundle = c.place();
        // The panel and the alert are queued together, because one call of the handler goes
        // through both.
        World::Expect::OpenPanel().Choose({bundle});
        World::Expect::Alert().Choose(0);
        (m_Action.get()->*c.handler)();

        const std::vector<World::ShownLoop> shown = Shown();
        ASSERT_EQ(2u, shown.size()) << c.what;
        EXPECT_EQ("alert", shown[1].loop.kind) << c.what;
        EXPECT_EQ("Error Loading the Plug-In", shown[1].loop.title) << c.what;
        const Texts messages = m_Model.Messages();
        ASSERT_EQ(1u, messages.size()) << c.what;
        // The box ends with the reason the log is told.
        EXPECT_EQ("Could not load \"" + c.name + "\"\n\nPlease check that this is a compatible 64-bit " +
                      c.ending + "\n\n" + messages[0],
                  shown[1].loop.detail)
            << c.what;
        // One line naming the file, or the file inside the bundle, that was refused.
        EXPECT_EQ(0u, messages[0].rfind(bundle, 0)) << messages[0];
        EXPECT_EQ(std::string::npos, messages[0].find('\n')) << messages[0];
        // The journal is not cleared in this loop, so its being empty also shows that connecting
        // and disconnecting do not set the slot.
        ExpectSlotUntouched();
        m_Action->Disconnect();
        MarkShown();
    }
}

TEST_F(LoadingItemsTest, WithoutTheSkinWidgetAFailureOnlyLogs)
{
    ASSERT_TRUE(ConnectWithoutWidget());
    m_Model.m_Log.Clear();
    RunChoosing(&Action::LoadAU, MV_TEST_AU_EMPTY_BUNDLE);
    // The panel is the only loop: with no widget the error box is left out, and the log is the one
    // place that tells of the failure.
    EXPECT_EQ(1u, Shown().size());
    EXPECT_EQ(1u, m_Model.Messages().size());
    ExpectSlotUntouched();
}

TEST_F(LoadingItemsTest, RelocationAsksAgainUntilACompatibleFileOrCancel)
{
    // Each missing function reads a saved slot whose path leads nowhere, so the value keeps its id
    // but has no plug-in. The wrong file for VST 2 is a shell that loads well elsewhere, so it is
    // refused for not being the plug-in sought; for VST 3 it is a module with no plug-in in it.
    const struct
    {
        const char* what;
        Handler handler;
        std::function<void()> missing;
        std::string title;
        std::function<std::string()> wrong;
        std::string right;
        std::string name;
    } cases[] = {
        {"VST 2", &Action::RelocateVST,
         [this]
         {
             Serialization::CMemDataObject stream;
             stream.WriteString("type", "vst");
             stream.WriteString("path", "/Gone/MvTestVST2");
             stream.WriteInt("pluginID", static_cast<std::int32_t>(MvTestVST2::kTestEffectID));
             stream.WriteBool("savedState", false);
             CVSTPluginPropertyValue value;
             value.DeSerialize(stream);
             SetSlot(value);
         },
         "Locate MvTestVST2 (64-bit)", [] { return std::string(MV_TEST_VST2_SHELL_BUNDLE); },
         MV_TEST_VST2_BUNDLE, "MvTestVST2 (64-bit)"},
        {"VST 3", &Action::RelocateVST3,
         [this]
         {
             Serialization::CMemDataObject stream;
             stream.WriteString("type", "vst3");
             stream.WriteString("path", "/Gone/MvTestVST3");
             stream.WriteString("pluginID", "4D76546573745653543344656C617900");
             stream.WriteBool("savedState", false);
             CVST3PluginPropertyValue value;
             value.DeSerialize(stream);
             SetSlot(value);
         },
         "Locate MvTestVST3 (64-bit)", [this] { return PlaceForeignModule("Other.vst3"); },
         MV_TEST_VST3_BUNDLE, "MvTestVST3 (64-bit)"},
    };
    for (const auto& c : cases)
    {
        // The slot gets its missing plug-in before the action connects, and the check below makes
        // sure that there is something to relocate.
        c.missing();
        ASSERT_TRUE(Connect());
        ASSERT_EQ(nullptr, m_Action->GetPlugin()) << c.what;
        // Called once and kept, because placing the same module a second time would throw.
        const std::string wrong = c.wrong();

        // Cancel ends at once.
        m_SlotJournal.clear();
        World::Expect::OpenPanel().Dismiss();
        (m_Action.get()->*c.handler)();
        EXPECT_TRUE(m_SlotJournal.empty()) << c.what;

        m_Model.m_Log.Clear();
        // One call of the handler takes all three answers: the wrong file, the alert that reports
        // it, and the panel that comes back for the right one.
        World::Expect::OpenPanel().Choose({wrong});
        World::Expect::Alert().Choose(0);
        World::Expect::OpenPanel().Choose({c.right});
        (m_Action.get()->*c.handler)();
        const Texts messages = m_Model.Messages();
        ASSERT_EQ(1u, messages.size()) << c.what;
        EXPECT_EQ(0u, messages[0].rfind(wrong, 0)) << messages[0];
        const std::vector<World::ShownLoop> shown = Shown();
        // Counted from the mark: 0 is the dismissed panel, 1 the panel given the wrong file, 2 the
        // alert, 3 the panel given the right file.
        ASSERT_EQ(4u, shown.size()) << c.what;
        EXPECT_EQ(c.title, shown[1].loop.title) << c.what;
        EXPECT_EQ(4, shown[1].loop.style) << c.what;
        EXPECT_EQ("Error Relocating the Plug-In", shown[2].loop.title) << c.what;
        EXPECT_EQ("Could not reload \"" + c.name +
                      "\" from this file.\n\nPlease select a compatible plug-in.\n\n" + messages[0],
                  shown[2].loop.detail)
            << c.what;
        EXPECT_EQ(c.title, shown[3].loop.title) << c.what;
        // A single gesture although two files were tried: the refused one never reached the slot.
        EXPECT_EQ((Texts{"begin", "set", "end"}), m_SlotJournal) << c.what;
        EXPECT_NE(nullptr, m_Action->GetPlugin()) << c.what;
        m_Action->Disconnect();
        MarkShown();
    }
}

TEST_F(LoadingItemsTest, PresetFilesProposeTheLastPathOrTheReadersFolderAndSaveWithItsExtension)
{
    const struct
    {
        Handler load;
        std::string bundle;
        const char* chooser;
        Texts types;
        std::string extension;
    } cases[] = {
        {&Action::LoadVST, MV_TEST_VST2_BUNDLE, nullptr, {"fxp", "fxb"}, "fxp"},
        {&Action::LoadVST3, MV_TEST_VST3_BUNDLE, "VST3 Plug-In Shell - Select", {"vstpreset"}, "vstpreset"},
        {&Action::LoadAU, MV_TEST_AU_BUNDLE, "AU Plug-In Shell - Select", {"aupreset"}, "aupreset"},
    };
    // Gives each round its own file name, "saved0" to "saved2". It is raised as the name is made,
    // so the checks further down use run - 1.
    int run = 0;
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Connect());
        RunChoosing(c.load, c.bundle, c.chooser, 0);
        ASSERT_NE(nullptr, m_Action->GetPlugin()) << c.bundle;
        // Asked of the reader of the plug-in just loaded, as the folder depends on the format.
        const std::string folder = m_Action->GetPlugin()->GetPresetFileReader()->GetDefaultFolder();
        MarkShown();

        // Nothing chosen yet: the reader's folder. The file chosen, even one the reader refuses, is
        // proposed next, by either item, while it exists; the refusal names it.
        const std::string chosen = FolderRoot() + "/chosen." + c.extension;
        std::ofstream(chosen) << "not a preset";
        m_Model.m_Log.Clear();
        World::Expect::OpenPanel().Choose({chosen});
        World::Expect::Alert().Choose(0);
        m_Action->LoadPresetFile();
        const Texts messages = m_Model.Messages();
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(0u, messages[0].rfind(chosen + ": ", 0)) << messages[0];
        const std::string stem = FolderRoot() + "/saved" + std::to_string(run++);
        // The name is given without an extension, so that the file found below shows the save
        // adding the format's own.
        World::Expect::SavePanel().Choose({stem});
        m_Action->SavePresetFileAs();
        EXPECT_TRUE(std::filesystem::exists(stem + "." + c.extension)) << stem;
        // Dismissed, since only the proposal matters here: it should now be the file just saved
        // and no longer the one opened before.
        World::Expect::OpenPanel().Dismiss();
        m_Action->LoadPresetFile();
        // With the saved file gone, the next panel has nothing left to propose.
        std::filesystem::remove(stem + "." + c.extension);
        World::Expect::OpenPanel().Dismiss();
        m_Action->LoadPresetFile();

        const std::vector<World::ShownLoop> shown = Shown();
        // In order: the panel that took the bad file, its alert, the save panel, the panel
        // proposing the saved file, and the panel after that file was removed.
        ASSERT_EQ(5u, shown.size());
        EXPECT_EQ("open panel", shown[0].loop.kind);
        EXPECT_EQ("Open Preset File", shown[0].loop.title);
        EXPECT_EQ(folder, shown[0].loop.detail);
        // The first item is the proposed file name, still empty, and the reader's extensions
        // follow.
        Texts items{""};
        items.insert(items.end(), c.types.begin(), c.types.end());
        EXPECT_EQ(items, shown[0].loop.items);
        // Bundles shown as folders, files chosen.
        EXPECT_EQ(1 | 4, shown[0].loop.style);
        EXPECT_EQ("Error Loading the Preset", shown[1].loop.title);
        EXPECT_EQ(0u, shown[1].loop.detail.rfind("Could not load the preset file \"" + chosen + "\": ", 0))
            << shown[1].loop.detail;
        EXPECT_EQ("save panel", shown[2].loop.kind);
        EXPECT_EQ("Save Preset File", shown[2].loop.title);
        EXPECT_EQ(FolderRoot() + "/", shown[2].loop.detail);
        EXPECT_EQ("chosen." + c.extension, shown[2].loop.items.at(0));
        EXPECT_EQ(0, shown[2].loop.style);
        EXPECT_EQ(FolderRoot() + "/", shown[3].loop.detail);
        EXPECT_EQ("saved" + std::to_string(run - 1) + "." + c.extension, shown[3].loop.items.at(0));
        // A remembered file that is gone: the reader's folder again.
        EXPECT_EQ(folder, shown[4].loop.detail);
        EXPECT_EQ("", shown[4].loop.items.at(0));
        m_Action->Disconnect();
        MarkShown();
    }
}

// A save that cannot be completed (here the file size limit of the process, as a full disk would stop it)
// keeps the previous preset byte for byte, leaves no temporary file beside it, and tells the user which
// file failed and why, in every format. Runs in a child, whose limit is its own.
TEST_F(LoadingItemsTest, AFailedPresetSaveKeepsThePreviousFileAndNamesIt)
{
    // In this style the child starts the test program anew and runs this test up to the statement,
    // so the connecting, loading and file writing before it happen in the child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct
    {
        Handler load;
        std::string bundle;
        const char* chooser;
        std::string extension;
    } cases[] = {
        {&Action::LoadVST, MV_TEST_VST2_BUNDLE, nullptr, "fxp"},
        {&Action::LoadVST3, MV_TEST_VST3_BUNDLE, "VST3 Plug-In Shell - Select", "vstpreset"},
        {&Action::LoadAU, MV_TEST_AU_BUNDLE, "AU Plug-In Shell - Select", "aupreset"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.extension);
        ASSERT_TRUE(Connect());
        RunChoosing(c.load, c.bundle, c.chooser, 0);
        ASSERT_NE(nullptr, m_Action->GetPlugin());
        MarkShown();
        // A folder for each format, holding only the preset, so that a count of one entry proves
        // that no temporary file was left.
        const std::string folder = FolderRoot() + "/" + c.extension;
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/kept." + c.extension;
        // At 42 characters it is longer than the limit of 16, so it has to be written before the
        // limit is set. A save that wrote over the file in place could not leave it whole.
        const std::string previous = "the previous preset, longer than the limit";
        std::ofstream(path) << previous;
        // The child reports through its exit code, one bit for each failed check: 1 for changed
        // content, 2 for another file in the folder, 4 for a wrong alert, 8 for a wrong log. A
        // code of 6 thus means a leftover file and a wrong alert. _Exit runs no destructors, so
        // the child removes its folder root itself.
        EXPECT_EXIT(
            {
                LimitFileSize(16);
                m_Model.m_Log.Clear();
                World::Expect::SavePanel().Choose({path});
                World::Expect::Alert().Choose(0);
                m_Action->SavePresetFileAs();
                std::ifstream file(path);
                const std::string kept((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
                const bool alone = std::distance(std::filesystem::directory_iterator(folder),
                                                 std::filesystem::directory_iterator()) == 1;
                const std::vector<World::ShownLoop> shown = Shown();
                const bool told =
                    shown.size() == 2 && shown[1].loop.title == "Error Saving the Preset" &&
                    shown[1].loop.detail.rfind("Could not save the preset file \"" + path + "\": ", 0) == 0;
                const Texts messages = m_Model.Messages();
                const bool logged = messages.size() == 1 && messages[0].rfind(path + ": ", 0) == 0;
                std::error_code ignored;
                std::filesystem::remove_all(FolderRoot(), ignored);
                std::_Exit((kept == previous ? 0 : 1) | (alone ? 0 : 2) | (told ? 0 : 4) | (logged ? 0 : 8));
            },
            testing::ExitedWithCode(0), "");
        m_Action->Disconnect();
        MarkShown();
    }
}

// A module picked by hand, outside every plug-in folder, is the user's from then on: the slot saved
// with it brings it back; a slot naming another such module opens nothing, tells why once, and
// "More Info" ends with that reason. Both test modules lie in the build tree, in no plug-in folder.
TEST_F(LoadingItemsTest, APickedModuleIsRememberedAndAnotherOneIsRefusedAndTold)
{
    namespace fs = std::filesystem;
    const std::string shared = MV_TEST_VST2_FOREIGN_MODULE;
    ASSERT_TRUE(Connect());
    RunChoosing(&Action::LoadVST, MV_TEST_VST2_BUNDLE);
    ASSERT_NE(nullptr, m_Action->GetPlugin());
    // The list holds the canonical path, so the expected one is resolved in the same way; a link
    // on the way to the build tree would otherwise make them differ.
    EXPECT_EQ(std::vector<std::string>{fs::canonical(MV_TEST_VST2_BUNDLE).string()},
              Audio::PluginHost::detail::ReadUserModules());
    Serialization::CMemDataObject saved;
    ASSERT_TRUE(SlotAs<CVSTPluginPropertyValue>()->Serialize(saved));
    CVSTPluginPropertyValue back;
    // The bundle lies in no plug-in folder, so this value gets its plug-in only because the pick
    // was remembered.
    EXPECT_TRUE(back.DeSerialize(saved));
    EXPECT_NE(nullptr, back.GetPluginItem());

    // Only the path changes; the id and the rest stay those of the plug-in that was saved, so the
    // module's location is what the refusal is about.
    saved.WriteString("path", shared.c_str());
    m_Model.m_Log.Clear();
    {
        CVSTPluginPropertyValue refused;
        // Reading succeeds although the module is refused: the value stands for a missing plug-in,
        // which the slot can hold and the user can relocate.
        EXPECT_TRUE(refused.DeSerialize(saved));
        SetSlot(refused);
    }
    const std::string reason = shared + ": not in your plug-in folders";
    // Exactly one message, though the value was first read and then set into the slot.
    EXPECT_EQ(Texts{reason}, m_Model.Messages());
    EXPECT_EQ("Plug-In Missing!", S("name"));
    m_Action->Disconnect();
    m_Model.m_Log.Clear();
    // Connecting again makes the action look at the missing plug-in once more, which must not
    // repeat the reason in the log.
    m_Action->Connect(m_Model);
    const Texts messages = m_Model.Messages();
    EXPECT_EQ(0, std::count(messages.begin(), messages.end(), reason)) << "told once";

    MarkShown();
    World::Expect::Alert().Choose(0);
    // With no plug-in to show, the editor item brings up the box that explains what is missing.
    m_Action->ToggleEditor();
    const std::vector<World::ShownLoop> shown = Shown();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Error Loading MvTestVST2", shown[0].loop.title);
    const std::string detail = shown[0].loop.detail;
    EXPECT_EQ(0u, detail.rfind("Could not load the following plug-in:\n" + shared + "\n", 0)) << detail;
    // The 2 stands for the two line breaks before the reason, so the part compared is exactly the
    // end of the text.
    EXPECT_EQ("\n\n" + reason, detail.substr(detail.size() - reason.size() - 2)) << detail;

    // Relocated to that very file, the slot loads it, and it is the user's too.
    World::Expect::OpenPanel().Choose({shared});
    m_Action->RelocateVST();
    EXPECT_NE(nullptr, m_Action->GetPlugin());
    // The bundle picked at the start and the module just relocated to: the second pick adds to the
    // list and does not replace the first.
    EXPECT_EQ(2u, Audio::PluginHost::detail::ReadUserModules().size());
}

} // namespace
} // namespace Morvane::Tests
