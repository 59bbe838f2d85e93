// The plug-in menu of the load-plug-in action, read back as the user sees it and answered as the user
// would: the items for each kind of slot, their states, and the handlers of the simple items.

#include "Audio/PluginHost/LoadActionFixture.h"

#include "Morvane/Audio/MIDI/CMIDIRoutingTable.h"
#include "Morvane/Audio/Plugin/IPreset.h"
#include "Morvane/Audio/PluginHost/CPluginEditorWindow.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"
#include "Morvane/DataModel/IFileLoader.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Morvane/SkinEngine/GUIActions/CObjectFileActions.h"
#include "Morvane/System/CClipboard.h"
#include "Morvane/System/IFileLoader.h"
#include "Morvane/System/IFileSaver.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/AppKit/Input.h"
#include "Platform/AppKit/NSAlert.h"
#include "Platform/AppKit/NSMenu.h"
#include "Platform/AppKit/NSSavePanel.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;
using MenuHolder = Audio::PluginHost::detail::CDirectoryMenuHolder;

// Format names of the object clipboard: a copied slot value, and the mapped parameters beside it.
constexpr const char* kMenuSlotValueFormat = "_QuendrixAudio_-[]-{1CB9A905-C305-400d-8779-1D74B17255AB}";
constexpr const char* kMenuParamsMapFormat = "_QuendrixAudio_-[PluginParamsMap]-";

class CMenuPreset : public Audio::Plugin::IPreset
{
public:
    CMenuPreset(std::string name, std::vector<std::string>& loads) : m_Name(std::move(name)), m_Loads(loads)
    {
    }
    const char* GetName() const override { return m_Name.c_str(); }
    void Load() override { m_Loads.push_back(m_Name); }

private:
    std::string m_Name;
    std::vector<std::string>& m_Loads;
};

class CMenuPresetFiles : public System::IFileLoader, public System::IFileSaver
{
public:
    const char* GetFileTypes() const override { return nullptr; }
    const char* GetDefaultFolder() const override { return nullptr; }
    bool Load(const char*) override { return false; }
    bool Save(const char*) override { return false; }
    const char* GetFailureReason() const override { return ""; }
};

// A hosted plug-in with presets named "Preset 01" on, and optionally preset files.
class CMenuPresetPlugin : public CFakeParameterPlugin
{
public:
    CMenuPresetPlugin(int presets, bool presetFiles)
        : CFakeParameterPlugin("Hosted Delay", {{"Time"}, {"Feedback"}}), m_PresetFiles(presetFiles)
    {
        for (int index = 1; index <= presets; ++index)
        {
            char name[24];
            std::snprintf(name, sizeof(name), "Preset %02d", index);
            m_Presets.m_Items.push_back(std::make_unique<CMenuPreset>(name, m_Loads));
        }
    }
    Containers::IVector<Audio::Plugin::IPreset>& GetPresets() override { return m_Presets; }
    System::IFileLoader* GetPresetFileReader() override { return m_PresetFiles ? &m_File : nullptr; }
    System::IFileSaver* GetPresetFileWriter() override { return m_PresetFiles ? &m_File : nullptr; }

    std::vector<std::string> m_Loads;

private:
    class CPresets : public Containers::IVector<Audio::Plugin::IPreset>
    {
    public:
        int GetCount() const override { return static_cast<int>(m_Items.size()); }
        const Audio::Plugin::IPreset& GetItem(int index) const override
        {
            return *m_Items.at(static_cast<std::size_t>(index));
        }
        Audio::Plugin::IPreset& GetItem(int index) override
        {
            return *m_Items.at(static_cast<std::size_t>(index));
        }
        std::vector<std::unique_ptr<CMenuPreset>> m_Items;
    };

    bool m_PresetFiles;
    CMenuPresetFiles m_File;
    CPresets m_Presets;
};

class CMenuPresetSlotValue : public CParameterSlotValue
{
public:
    CMenuPresetPlugin* LoadPresets(int presets, bool presetFiles)
    {
        auto* plugin = new CMenuPresetPlugin(presets, presetFiles);
        SetLoadedPlugin(plugin);
        return plugin;
    }
};

// A model object that loads any file by noting its path.
class CMenuFileLoader : public DataModel::IFileLoader
{
public:
    bool Load(const char* path) override
    {
        m_Paths.emplace_back(path);
        return true;
    }
    std::vector<std::string> m_Paths;
};

class LoadActionMenuTest : public LoadActionTest
{
protected:
    void SetUp() override
    {
        LoadActionTest::SetUp();
        System::GetSystemClipboard().Clear();
    }
    void TearDown() override
    {
        // What a test put on the clipboard is no object the test may leave alive.
        System::GetSystemClipboard().Clear();
        LoadActionTest::TearDown();
    }

    // The menu as the user sees it, one line per item, dismissed.
    std::string ShowMenu()
    {
        World::Expect::Menu().Dismiss();
        return Execute();
    }
    // Runs the action and answers the menu it shows as the user chooses.
    std::string Choose(const std::vector<std::string>& path)
    {
        World::Expect::Menu().Choose(path);
        return Execute();
    }
    std::string Execute()
    {
        const std::size_t before = World::Shown().size();
        m_Action->Execute();
        const std::vector<World::ShownLoop> shown = World::Shown();
        for (std::size_t index = before; index < shown.size(); ++index)
        {
            if (shown[index].loop.kind == "menu")
            {
                std::string tree;
                for (const std::string& item : shown[index].loop.items)
                {
                    tree += (tree.empty() ? "" : "\n") + item;
                }
                return tree;
            }
        }
        return "(no menu)";
    }

    CMenuPresetPlugin* PublishPresetPlugin(int presets, bool presetFiles = false)
    {
        CMenuPresetSlotValue value;
        CMenuPresetPlugin* plugin = value.LoadPresets(presets, presetFiles);
        // Values of one class compare equal whatever they hold: the slot is emptied first.
        if (m_Model.m_CustomProperties.count(kSlotId) != 0)
        {
            SetSlot(DataModel::Objects::CEmptyDynamicPropertyValue());
        }
        SetSlot(value);
        return plugin;
    }

    // A slot value of the test class standing for a plug-in of a format that failed to load.
    void PublishMissing(const char* classId)
    {
        CTestPluginPropertyValue value;
        value.SetClassId(classId);
        SetSlot(value);
    }

    void PublishMissingVST()
    {
        Audio::VSTHost::CVSTPluginPropertyValue vst;
        vst.LoadPlugin("/Library/Audio/Plug-ins/VST/Gone.vst", 0);
        SetSlot(vst);
    }

    // The "Select" menu over the folder, held by the action, and a load action that loads into a
    // model object noting the paths; set before Connect.
    MenuHolder* AddSelectMenu(const std::string& folder)
    {
        Containers::CNamedAttributes attributes;
        attributes.SetValue("directories", folder.c_str());
        auto* holder = new MenuHolder(attributes);
        auto* object = new Runtime::CDynamicObject();
        object->AddInterface(new Core::TOwnership<DataModel::IFileLoader>(&m_Loader, false),
                             Runtime::TypeIds::DataModel::IFileLoader::GUID);
        m_Model.Publish("preset.object", object);
        Containers::CNamedAttributes loadAttributes;
        loadAttributes.SetValue("object_id", "preset.object");
        AppEngine::GUIActions::CLoadObjectActionFactory factory;
        m_PendingLoad.reset(factory.CreateAction(loadAttributes));
        m_PendingHolder = holder;
        return holder;
    }

    bool ConnectMenu()
    {
        m_Action = std::make_unique<Action>(&m_ChangeGroup, &m_ChangeCommand);
        m_Action->SetSettings(m_Settings);
        m_Action->SetMessageLog(&m_Model.m_Log);
        if (m_PendingLoad != nullptr || m_SaveAction)
        {
            std::unique_ptr<AppEngine::GUIActions::CLaunchObjectSaveDialogAction> save;
            if (m_SaveAction)
            {
                Containers::CNamedAttributes attributes;
                attributes.SetValue("object_id", "alive");
                save.reset(
                    AppEngine::GUIActions::CLaunchObjectSaveDialogActionFactory().CreateAction(attributes));
            }
            m_Action->SetLoadSaveActions(std::move(save), std::move(m_PendingLoad));
        }
        if (m_PendingHolder != nullptr)
        {
            m_Action->SetDirectoryMenu(m_PendingHolder, "key");
            m_PendingHolder = nullptr;
        }
        return m_Action->Connect(m_Model);
    }

    Audio::Plugin::IAudioProcessor& Processor() { return m_Action->GetPlugin()->GetAudioProcessor(); }

    CMenuFileLoader m_Loader;
    std::unique_ptr<AppEngine::GUIActions::CLoadObjectAction> m_PendingLoad;
    MenuHolder* m_PendingHolder = nullptr;
    bool m_SaveAction = false;
};

// ---------------------------------------------------------------------------------------------------
// What the menu holds

enum class MenuSlotKind
{
    Empty,
    MissingVST2,
    MissingVST3,
    MissingAU,
    Loaded
};

struct MenuCase
{
    const char* name;
    MenuSlotKind slot;
    const char* tree;
    bool mapping = true;
    bool copyPaste = true;
    bool saveAction = false;
    bool midiInputs = false;
    bool midiOutputs = false;
    // A slot identifier without an index: the slot takes part in no mapping and no MIDI routing.
    bool indexedSlot = true;
    // The sub-menus of mapping and MIDI have their own tests: only the top level is compared.
    bool topLevel = false;
};

const MenuCase kMenuCases[] = {
    {.name = "EmptySlot",
     .slot = MenuSlotKind::Empty,
     .tree = "Load VST...\nLoad VST3...\nLoad AU...\nPaste [disabled]\nPaste with Map [disabled]\n-\n"
             "Track Undo [on]"},
    {.name = "MissingVST2",
     .slot = MenuSlotKind::MissingVST2,
     .tree = "More Info\nRelocate...\nBypass [disabled]\n-\nLoad VST...\nLoad VST3...\nLoad AU...\n"
             "Paste [disabled]\nPaste with Map [disabled]\nNo Plug-in\n-\nTrack Undo [on]"},
    {.name = "MissingVST3",
     .slot = MenuSlotKind::MissingVST3,
     .tree = "More Info\nRelocate...\nBypass [disabled]\n-\nLoad VST...\nLoad VST3...\nLoad AU...\n"
             "Paste [disabled]\nPaste with Map [disabled]\nNo Plug-in\n-\nTrack Undo [on]"},
    {.name = "MissingAUWithoutCopyAndPaste",
     .slot = MenuSlotKind::MissingAU,
     .tree = "More Info\nBypass [disabled]\n-\nLoad VST...\nLoad VST3...\nLoad AU...\nNo Plug-in\n-\n"
             "Track Undo [on]",
     .copyPaste = false,
     .midiInputs = true,
     .midiOutputs = true},
    {.name = "LoadedWithSaveActionWithoutMappingOrCopyAndPaste",
     .slot = MenuSlotKind::Loaded,
     .tree = "Show Editor\nBypass\nPresets [disabled]\nCut\nSave As...\nCenter Editor\n-\nLoad VST...\n"
             "Load VST3...\nLoad AU...\nNo Plug-in\n-\nAudio I/O...\n-\nRename...\nTrack Undo [on]",
     .mapping = false,
     .copyPaste = false,
     .saveAction = true},
    {.name = "LoadedWithMappingAndCopyAndPaste",
     .slot = MenuSlotKind::Loaded,
     .tree = "Show Editor\nBypass\nPresets [disabled]\nCut\nCopy\nCenter Editor\n-\nLoad VST...\n"
             "Load VST3...\nLoad AU...\nPaste [disabled]\nPaste with Map [disabled]\nNo Plug-in\n-\n"
             "Params Map\nAudio I/O...\n-\nRename...\nTrack Undo [on]",
     .topLevel = true},
    {.name = "LoadedWithMappingAndMIDIPorts",
     .slot = MenuSlotKind::Loaded,
     .tree = "Show Editor\nBypass\nPresets [disabled]\nCut\nCopy\nCenter Editor\n-\nLoad VST...\n"
             "Load VST3...\nLoad AU...\nPaste [disabled]\nPaste with Map [disabled]\nNo Plug-in\n-\n"
             "Params Map\nMIDI Input\nMIDI Output\nAudio I/O...\n-\nRename...\nTrack Undo [on]",
     .midiInputs = true,
     .midiOutputs = true,
     .topLevel = true},
    {.name = "LoadedWithMIDIOutputsOnly",
     .slot = MenuSlotKind::Loaded,
     .tree = "Show Editor\nBypass\nPresets [disabled]\nCut\nCopy\nCenter Editor\n-\nLoad VST...\n"
             "Load VST3...\nLoad AU...\nPaste [disabled]\nNo Plug-in\n-\nMIDI Output\nAudio I/O...\n-\n"
             "Rename...\nTrack Undo [on]",
     .mapping = false,
     .midiOutputs = true,
     .topLevel = true},
    {.name = "LoadedInASlotWithoutIndex",
     .slot = MenuSlotKind::Loaded,
     .tree = "Show Editor\nBypass\nPresets [disabled]\nCut\nCopy\nCenter Editor\n-\nLoad VST...\n"
             "Load VST3...\nLoad AU...\nPaste [disabled]\nPaste with Map [disabled]\nNo Plug-in\n-\n"
             "Audio I/O...\n-\nRename...\nTrack Undo [on]",
     .midiInputs = true,
     .midiOutputs = true,
     .indexedSlot = false},
};

void PrintTo(const MenuCase& menuCase, std::ostream* stream)
{
    *stream << menuCase.name;
}

// The lines of the top menu, sub-menus left out.
std::string MenuTopLevel(const std::string& tree)
{
    std::string top;
    std::size_t start = 0;
    while (start < tree.size())
    {
        std::size_t end = tree.find('\n', start);
        end = end == std::string::npos ? tree.size() : end;
        if (tree.compare(start, 2, "  ") != 0)
        {
            top += (top.empty() ? "" : "\n") + tree.substr(start, end - start);
        }
        start = end + 1;
    }
    return top;
}

class LoadActionMenuTreeTest : public LoadActionMenuTest, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(LoadActionMenuTreeTest, ShowsTheItemsOfTheSlot)
{
    const MenuCase& menuCase = GetParam();
    if (!menuCase.indexedSlot)
    {
        // The slot property under an identifier of another form, filled like the indexed one.
        m_Settings.pluginPropertyId = "slot";
    }
    switch (menuCase.slot)
    {
        case MenuSlotKind::Empty:
            SetSlot(DataModel::Objects::CEmptyDynamicPropertyValue());
            break;
        case MenuSlotKind::MissingVST2:
            PublishMissingVST();
            break;
        case MenuSlotKind::MissingVST3:
            PublishMissing(Runtime::TypeIds::Audio::VST3Host::CVST3PluginPropertyValue::GUID);
            break;
        case MenuSlotKind::MissingAU:
            PublishMissing(Runtime::TypeIds::Audio::AUHost::CAUPluginPropertyValue::GUID);
            break;
        case MenuSlotKind::Loaded:
            PublishPresetPlugin(0);
            break;
    }
    if (!menuCase.indexedSlot)
    {
        m_Model.Publish("slot", m_Model.m_Objects.at(kSlotId).release());
    }
    if (!menuCase.mapping)
    {
        m_Settings.paramMappingPropertyId = "";
    }
    if (menuCase.midiInputs || menuCase.midiOutputs)
    {
        m_Model.AddCustomProperty("midi", Audio::MIDI::CMIDIRoutingTable());
        m_Settings.midiRoutingPropertyId = "midi";
    }
    if (menuCase.midiInputs)
    {
        m_Settings.midiInputPorts = {"Keys", "Pads"};
    }
    if (menuCase.midiOutputs)
    {
        m_Settings.midiOutputPorts = {"Out"};
    }
    m_Settings.enableCopyPaste = menuCase.copyPaste;
    m_SaveAction = menuCase.saveAction;
    ConnectMenu();
    const std::string tree = ShowMenu();
    EXPECT_EQ(menuCase.tree, menuCase.topLevel ? MenuTopLevel(tree) : tree) << tree;
}

INSTANTIATE_TEST_SUITE_P(Slots, LoadActionMenuTreeTest, ::testing::ValuesIn(kMenuCases),
                         [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

TEST_F(LoadActionMenuTest, ShowsNothingWithoutTheSlotOrTheSampleRate)
{
    PublishPlugin();
    for (const char* missing : {"slot", "rate"})
    {
        m_Settings = Action::Settings();
        m_Settings.pluginPropertyId = std::string(missing) == "slot" ? "missing.slot" : kSlotId;
        m_Settings.sampleRateParamId = std::string(missing) == "rate" ? "missing.rate" : "dsp.sample_rate";
        ConnectMenu();
        EXPECT_EQ("(no menu)", Execute()) << missing;
    }
}

TEST_F(LoadActionMenuTest, WithoutTheSkinWidgetTheMenuIsBuiltButNotShown)
{
    PublishPlugin();
    m_Model.m_Objects.erase("morvaneUI.widget");
    ConnectMenu();
    EXPECT_EQ("(no menu)", Execute());
}

TEST_F(LoadActionMenuTest, SaveAsRunsTheSaveDialogAction)
{
    PublishPlugin();
    m_SaveAction = true;
    ConnectMenu();
    World::Expect::Menu().Choose({"Save As..."});
    World::Expect::SavePanel().Dismiss();
    Execute();
    EXPECT_EQ("save panel", World::Shown().back().loop.kind);
}

TEST_F(LoadActionMenuTest, PresetsAreListedDirectlyUpToTwentyAndInColumnsOfTwentyFromTwentyOne)
{
    // The lines of presets from..to, indented as one level down from the column they are in.
    auto presets = [](int from, int to, const std::string& indent)
    {
        std::string lines;
        for (int index = from; index <= to; ++index)
        {
            char name[16];
            std::snprintf(name, sizeof(name), "Preset %02d", index);
            lines += "\n" + indent + name;
        }
        return lines;
    };
    const struct
    {
        int count;
        bool presetFiles;
        std::string tree;
    } cases[] = {
        {1, true, "Presets\n  Load Preset...\n  Save Preset As...\n  -\n  Preset 01"},
        {0, true, "Presets\n  Load Preset...\n  Save Preset As..."},
        {20, false, "Presets" + presets(1, 20, "  ")},
        {21, false,
         "Presets\n  Preset 01 ..." + presets(1, 20, "    ") + "\n  Preset 21 ..." + presets(21, 21, "    ")},
        {45, false,
         "Presets\n  Preset 01 ..." + presets(1, 20, "    ") + "\n  Preset 21 ..." + presets(21, 40, "    ") +
             "\n  Preset 41 ..." + presets(41, 45, "    ")},
    };
    for (const auto& presetCase : cases)
    {
        PublishPresetPlugin(presetCase.count, presetCase.presetFiles);
        ConnectMenu();
        const std::string tree = ShowMenu();
        const std::size_t start = tree.find("Presets");
        const std::size_t end = tree.find("\nCut");
        ASSERT_NE(std::string::npos, start);
        EXPECT_EQ(presetCase.tree, tree.substr(start, end - start)) << presetCase.count;
    }
}

TEST_F(LoadActionMenuTest, APresetItemLoadsThatPreset)
{
    CMenuPresetPlugin* plugin = PublishPresetPlugin(45);
    ConnectMenu();
    Choose({"Presets", "Preset 21 ...", "Preset 22"});
    Choose({"Presets", "Preset 41 ...", "Preset 45"});
    EXPECT_EQ((std::vector<std::string>{"Preset 22", "Preset 45"}), plugin->m_Loads);
}

TEST_F(LoadActionMenuTest, BypassIsCheckedExactlyWhenTheProcessorIsBypassedAtOpening)
{
    PublishPlugin();
    ConnectMenu();
    for (bool bypassed : {true, false, true})
    {
        Processor().SetBypass(bypassed);
        const std::string tree = ShowMenu();
        EXPECT_NE(std::string::npos, tree.find(bypassed ? "\nBypass [on]\n" : "\nBypass\n")) << tree;
    }
}

TEST_F(LoadActionMenuTest, PasteItemsFollowWhatTheClipboardHolds)
{
    PublishPlugin();
    ConnectMenu();
    const struct
    {
        std::vector<const char*> formats;
        const char* pasteItems;
    } cases[] = {
        {{}, "Paste [disabled]\nPaste with Map [disabled]"},
        {{kMenuParamsMapFormat}, "Paste [disabled]\nPaste with Map [disabled]"},
        {{"_QuendrixAudio_-[Other]-{1CB9A905-C305-400d-8779-1D74B17255AB}"},
         "Paste [disabled]\nPaste with Map [disabled]"},
        {{kMenuSlotValueFormat}, "Paste\nPaste with Map [disabled]"},
        {{kMenuSlotValueFormat, kMenuParamsMapFormat}, "Paste\nPaste with Map"},
    };
    for (const auto& clipboardCase : cases)
    {
        System::IClipboard& clipboard = System::GetSystemClipboard();
        clipboard.Clear();
        for (const char* format : clipboardCase.formats)
        {
            clipboard.SetData("x", 2, format);
        }
        EXPECT_NE(std::string::npos,
                  ShowMenu().find(std::string("\nLoad AU...\n") + clipboardCase.pasteItems + "\n"))
            << clipboardCase.pasteItems;
    }
}

TEST_F(LoadActionMenuTest, TrackUndoIsLastCheckedAfterConstructionAndFlipsWithItsParameterInAGesture)
{
    PublishPlugin();
    ConnectMenu();
    EXPECT_TRUE(m_Action->GetTrackUndo());
    P("track").m_Journal.clear();
    const std::string tree = Choose({"Track Undo"});
    EXPECT_EQ("Track Undo [on]", tree.substr(tree.rfind('\n') + 1));
    EXPECT_FALSE(m_Action->GetTrackUndo());
    EXPECT_EQ((std::vector<std::string>{"begin", "set 0", "end"}), P("track").m_Journal);
    const std::string again = Choose({"Track Undo"});
    EXPECT_EQ("Track Undo", again.substr(again.rfind('\n') + 1));
    EXPECT_TRUE(m_Action->GetTrackUndo());
    EXPECT_EQ(1, P("track").GetValue());
}

// ---------------------------------------------------------------------------------------------------
// The simple handlers

TEST_F(LoadActionMenuTest, ShowAndHideEditorFlipTheEditor)
{
    PublishPlugin()->SetEditor(&m_Editor);
    ConnectMenu();
    Choose({"Show Editor"});
    ASSERT_NE(nullptr, m_Action->GetEditorWindow());
    EXPECT_TRUE(m_Action->GetEditorWindow()->IsCreated());
    EXPECT_TRUE(m_Editor.m_Open);
    EXPECT_EQ(1, P("show").GetValue());
    Choose({"Hide Editor"});
    EXPECT_FALSE(m_Action->GetEditorWindow()->IsCreated());
    EXPECT_FALSE(m_Editor.m_Open);
    EXPECT_EQ(0, P("show").GetValue());
}

TEST_F(LoadActionMenuTest, MoreInfoTellsWhyThePluginIsMissing)
{
    PublishMissingVST();
    ConnectMenu();
    World::Expect::Menu().Choose({"More Info"});
    World::Expect::Alert().Choose(0);
    Execute();
    EXPECT_EQ("Error Loading Gone", World::Shown().back().loop.title);
}

TEST_F(LoadActionMenuTest, CenterEditorOpensCentresAndBringsTheEditorToFront)
{
    for (bool onTop : {false, true})
    {
        m_Model.AddParam("ontop", onTop ? 1 : 0, 0, 1);
        m_Settings.alwaysOnTopParamId = "ontop";
        PublishPlugin()->SetEditor(&m_Editor);
        ConnectMenu();
        for (int round = 0; round < 2; ++round)
        {
            Choose({"Center Editor"});
            Audio::PluginHost::CPluginEditorWindow* window = m_Action->GetEditorWindow();
            ASSERT_NE(nullptr, window);
            ASSERT_TRUE(window->IsCreated());
            const Core::C2DSize size = window->GetSize();
            EXPECT_EQ(Core::C2DPoint((1920 - size.GetWidth()) / 2, (1080 - size.GetHeight()) / 2),
                      window->GetPosition())
                << onTop << round;
            auto* native = static_cast<NSWindow*>(window->GetNativeHandle());
            EXPECT_EQ(YES, native->isKeyWindow()) << onTop << round;
            if (onTop)
            {
                EXPECT_EQ(CGWindowLevelForKey(GUI::OSXGUIUtils::kOnTopWindowLevelKey), native->level());
            }
            else
            {
                EXPECT_NE(CGWindowLevelForKey(GUI::OSXGUIUtils::kOnTopWindowLevelKey), native->level());
            }
            EXPECT_EQ(1, P("show").GetValue());
            // Moved away, it comes back to the centre.
            window->SetPosition(Core::C2DPoint(10, 20));
        }
        m_Action->Disconnect();
    }
}

TEST_F(LoadActionMenuTest, BypassFlipsTheProcessorAndWritesItsParameterWithoutAGesture)
{
    PublishPlugin("Hosted Delay", {{"Time"}}, false);
    ConnectMenu();
    P("bypass").m_Journal.clear();
    Choose({"Bypass"});
    EXPECT_TRUE(Processor().GetBypass());
    EXPECT_EQ((std::vector<std::string>{"set 1"}), P("bypass").m_Journal);
    Choose({"Bypass"});
    EXPECT_FALSE(Processor().GetBypass());
    EXPECT_EQ((std::vector<std::string>{"set 1", "set 0"}), P("bypass").m_Journal);
}

TEST_F(LoadActionMenuTest, NoPluginClearsThisSlotsMappingsAndNameAndEmptiesTheSlotInOneGesture)
{
    PublishPlugin();
    m_Model.m_Strings.at("custom")->SetValue("My Delay");
    ConnectMenu();
    SetMappingTable({{1, 0}, {3, 2}});
    std::vector<std::string> slotJournal;
    auto& slot = *m_Model.m_CustomProperties.at(kSlotId);
    CFunctionCommand begin([&] { slotJournal.push_back("begin"); });
    CFunctionCommand change(
        [&]
        {
            slotJournal.push_back(
                slot.GetValue().GetInterface(
                    Runtime::TypeIds::DataModel::Objects::CEmptyDynamicPropertyValue::GUID) != nullptr
                    ? "empty"
                    : "other");
        });
    CFunctionCommand end([&] { slotJournal.push_back("end"); });
    slot.GetBeginCaptureEvent().Connect(&begin);
    slot.GetValueChangedEvent().Connect(&change);
    slot.GetEndCaptureEvent().Connect(&end);

    Choose({"No Plug-in"});
    slot.GetBeginCaptureEvent().DisconnectAll(&begin);
    slot.GetValueChangedEvent().DisconnectAll(&change);
    slot.GetEndCaptureEvent().DisconnectAll(&end);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 0}, {-1, -1}}), MappingEntries());
    EXPECT_EQ("", S("custom"));
    EXPECT_EQ((std::vector<std::string>{"begin", "empty", "end"}), slotJournal);
    EXPECT_EQ(nullptr, m_Action->GetPlugin());
}

TEST_F(LoadActionMenuTest, RenameEditsTheCustomNameInAModalDialogAtTheMenuPosition)
{
    PublishPlugin();
    m_Model.m_Strings.at("custom")->GetInfo().SetName("Slot name");
    ConnectMenu();
    Input::MouseMove(Input::AtScreen(300, 200));
    World::Expect::Menu().Choose({"Rename..."});
    World::Expect::ModalWindow("Slot name")
        .Do(
            [this](NSWindow*)
            {
                DataModel::GUIWidgets::CGUISysStringFineEditDialog* dialog = m_Action->GetRenameDialog();
                ASSERT_NE(nullptr, dialog);
                EXPECT_EQ(Core::C2DPoint(300, 200), dialog->GetPosition());
                EXPECT_EQ(120, dialog->GetNativeSize().GetWidth());
                Input::Type("Echo");
                Input::Press(Input::Return);
            });
    Execute();
    EXPECT_EQ(Core::C2DPoint(300, 200), m_Action->GetMenuPosition());
    EXPECT_EQ("Echo", S("custom"));
    EXPECT_EQ("Echo", S("name"));
}

TEST_F(LoadActionMenuTest, CutClearsTheSlotAfterCopying)
{
    PublishPlugin();
    m_Model.m_Strings.at("custom")->SetValue("My Delay");
    ConnectMenu();
    Choose({"Cut"});
    EXPECT_EQ(nullptr, m_Action->GetPlugin());
    EXPECT_EQ("", S("custom"));
}

// ---------------------------------------------------------------------------------------------------
// The shared "Select" menu

TEST_F(LoadActionMenuTest, SelectLoadsTheChosenFileClearsTheMappingAndReportsTheLoad)
{
    TemporaryFolder folder;
    folder.WriteFile("Bright.preset");
    folder.WriteFile("Dark.preset");
    PublishPlugin()->SetEditor(&m_Editor);
    MenuHolder* holder = AddSelectMenu(folder.Path());
    holder->AddRef();
    ConnectMenu();
    SetMappingTable({{3, 1}, {1, 0}});
    P("show").m_Journal.clear();

    const std::string tree = Choose({"Select", "Dark"});
    EXPECT_NE(std::string::npos, tree.find("-\nSelect\n  Bright\n  Dark\nLoad VST...")) << tree;
    EXPECT_EQ((std::vector<std::string>{folder / "Dark.preset"}), m_Loader.m_Paths);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}, {1, 0}}), MappingEntries());
    // No editor window was open: the load is reported by showing the editor.
    EXPECT_EQ((std::vector<std::string>{"begin", "set 1", "end"}), P("show").m_Journal);

    // Closed, the shared menu lives on and a choice in it no longer reaches the action.
    EXPECT_EQ(2, holder->GetReferenceCount());
    EXPECT_EQ(2, holder->GetMenu().GetItemCount());
    dynamic_cast<const Core::INotify&>(holder->GetMenu().GetItemSelectedEvent()).Notify();
    EXPECT_EQ(1u, m_Loader.m_Paths.size());

    // With the editor window open now, the next file is loaded without reporting.
    ASSERT_TRUE(m_Action->GetEditorWindow()->IsCreated());
    P("show").m_Journal.clear();
    Choose({"Select", "Bright"});
    EXPECT_EQ((std::vector<std::string>{folder / "Dark.preset", folder / "Bright.preset"}), m_Loader.m_Paths);
    EXPECT_TRUE(P("show").m_Journal.empty());
    holder->Release();
}

TEST_F(LoadActionMenuTest, SelectIsDisabledWhenItsFoldersHoldNoFile)
{
    TemporaryFolder folder;
    PublishPlugin();
    AddSelectMenu(folder.Path());
    ConnectMenu();
    EXPECT_NE(std::string::npos, ShowMenu().find("-\nSelect [disabled]\nLoad VST..."));
}

} // namespace
} // namespace Morvane::Tests
