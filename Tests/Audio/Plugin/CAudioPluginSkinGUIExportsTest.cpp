/*
 * Opens skins written by the tests in a connected plug-in editor and checks which plug-in objects
 * the skin's model then holds. The fixture hands the record its settings and history, writes the
 * skin text to a file and lets the editor load it. The tests then look ids up in the model, change
 * values on either side and run the platform world so that a change can cross over. Unloading and
 * reloading shows that the objects come and go with the skin that refers to them.
 */
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"

#include "PluginObjectsFixture.h"
#include "GUI/WidgetTestSupport.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/IntStateOwner.h"

#include "Morvane/Core/TValue.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Serialization/CIncrementalHistoryManager.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{

using namespace Morvane;
using Audio::Plugin::CAudioPluginSkinGUI;
using SkinModelFactoryTest::ReadOnlyParam;
using SkinModelFactoryTest::WritableParam;
namespace World = MvPlatform::World;

// An editor connected to a plug-in with parameters and a MIDI controller, showing a skin of the test.
class CAudioPluginSkinGUIExportsTest : public Tests::WidgetTest
{
protected:
    // The record is filled before a test connects the editor to it. It receives the addresses of
    // fixture members, which outlive the editor because TearDown destroys that first.
    void SetUp() override
    {
        Graphics::GetDefaultFontDescription();
        WidgetTest::SetUp();
        m_InputUsesDefaults.SetValue(true);
        m_Plugin.m_Record.SetMIDIInputUsesDefaults(&m_InputUsesDefaults);
        m_Plugin.m_Record.SetHistoryManager(&m_History);
        m_Editor = std::make_unique<CAudioPluginSkinGUI>();
    }
    // The editor goes first, while the record, history and settings it was connected to still
    // exist. Work still pending then runs before the base class tears its part down.
    void TearDown() override
    {
        m_Editor.reset();
        World::RunUntilIdle();
        WidgetTest::TearDown();
    }

    bool Open(const std::string& skin)
    {
        const std::string path = FolderRoot() + "/exports.xml";
        // The temporary stream closes at the end of this statement, so the skin is on disk before
        // the editor reads it.
        std::ofstream(path) << skin;
        // The connection, the path and the choice against the default skin come before opening, so
        // that the first load already sees the plug-in and this file.
        m_Editor->Connect(&m_Plugin.m_Record);
        m_Editor->SetSkinFilePath(path.c_str());
        m_Editor->SetUseDefault(false);
        return m_Editor->Open(Content());
    }
    AppEngine::CSkinModel& Model() { return m_Editor->GetSkinWidget().GetSkinData().GetSkinModel(); }
    bool Has(const char* id) { return Model().GetAllObjects()->Find(id) != nullptr; }

    // Declared before the history, which is constructed with its address, and therefore destroyed
    // after it.
    Morvane::Tests::CIntStateOwner m_Owner;
    Serialization::CIncrementalHistoryManager m_History{&m_Owner};
    PluginObjectsTest::CPluginObjects m_Plugin;
    PluginObjectsTest::CPluginObjects::DSPValue<bool> m_InputUsesDefaults;
    std::unique_ptr<CAudioPluginSkinGUI> m_Editor;
};

// The formulas are what refer to plug-in objects: "doubled" names one DSP input and "cc" one
// property of one MIDI input.
constexpr const char* kPluginSkin =
    "<SKIN background_color=\"#0000FF\" width=\"100\" height=\"80\">"
    "<FORMULA_PARAM id=\"doubled\" formula=\"dsp.input1 * 2\" max=\"1000\" exposed=\"true\"/>"
    "<FORMULA_PARAM id=\"cc\" formula=\"midi.input1.cc\" max=\"1000\"/></SKIN>";

TEST_F(CAudioPluginSkinGUIExportsTest, AnEditorSkinBindsOnlyThePluginObjectsItRefersTo)
{
    ASSERT_TRUE(Open(kPluginSkin));
    EXPECT_TRUE(Has("dsp.input1"));
    EXPECT_TRUE(Has("midi.input1.cc"));
    // Several of these ids differ from the bound ones just by an index or a property, so binding a
    // whole group instead of the single object would show here.
    for (const char* absent : {"dsp.input0", "dsp.input2", "dsp.output0", "midi.input0.cc", "midi.input1.min",
                               "OpenMenu", "Undo", "Redo", "Undo.enabled", "ResetPresetMIDISettings", "current_preset.name",
                               "current_preset.modified", "gui.zoom"})
    {
        EXPECT_FALSE(Has(absent)) << absent;
    }

    // A host-side change reaches the skin within the proxy's period.
    m_Plugin.Input(1).SetValue(8.0);
    // Moves the clock past the proxy's period, then runs the work that came due. The 8 arrives at
    // dsp.input1 and the formula turns it into 16.
    World::Advance(50);
    World::RunUntilIdle();
    EXPECT_EQ(ReadOnlyParam(Model(), "dsp.input1")->GetValue(), 8.0);
    EXPECT_EQ(ReadOnlyParam(Model(), "doubled")->GetValue(), 16.0);

    // A skin-side write reaches the core.
    WritableParam(Model(), "dsp.input1")->SetValue(12.0);
    World::Advance(50);
    World::RunUntilIdle();
    EXPECT_EQ(m_Plugin.Input(1).GetValue(), 12.0);

    // Editing a CC setting in the skin makes the input settings stop following the defaults.
    EXPECT_TRUE(m_InputUsesDefaults.GetValue());
    WritableParam(Model(), "midi.input1.cc")->SetValue(20.0);
    World::Advance(50);
    World::RunUntilIdle();
    // The number in the id is the index in the settings, so midi.input1 is item 1, and the skin's
    // 20.0 arrives as the integer 20.
    EXPECT_EQ(m_Plugin.m_Controller.GetInputCCSettings().GetItem(1).GetNumber(), 20);
    EXPECT_FALSE(m_InputUsesDefaults.GetValue());
    m_Editor->Connect(nullptr);
}

TEST_F(CAudioPluginSkinGUIExportsTest, ThePluginObjectsAreRebuiltOnEveryReloadAndFreedWithTheSkin)
{
    ASSERT_TRUE(Open(kPluginSkin));
    for (int reload = 0; reload < 10; ++reload)
    {
        // Each round has to find the id gone before loading again, otherwise an object left from
        // the last skin could pass for a rebuilt one.
        m_Editor->GetSkinWidget().UnloadSkin();
        EXPECT_FALSE(Has("dsp.input1"));
        ASSERT_TRUE(m_Editor->LoadSkinFile(Content()));
        EXPECT_TRUE(Has("dsp.input1"));
        EXPECT_TRUE(Has("midi.input1.cc"));
    }
    m_Editor->Connect(nullptr);
}

TEST_F(CAudioPluginSkinGUIExportsTest, OnlyReferredActionsArePublishedWithTheirEnabledValues)
{
    // The right-click attribute names an action itself, while the formulas name enabled values.
    // The preset names stay unresolved here, and opening still has to succeed.
    ASSERT_TRUE(Open("<SKIN right_click_action=\"OpenMenu\" background_color=\"#0000FF\" width=\"100\" "
                     "height=\"80\">"
                     "<FORMULA_PARAM id=\"u\" formula=\"Undo.enabled\" max=\"1\" exposed=\"true\"/>"
                     "<FORMULA_PARAM id=\"r\" formula=\"ResetPresetMIDISettings.enabled\" max=\"1\"/>"
                     "<FORMULA_PARAM id=\"n\" formula=\"NextPreset.enabled + LoadPreset.enabled\" max=\"2\"/>"
                     "</SKIN>"));
    struct Row
    {
        const char* id;
        bool present;
    };
    // Without a presets manager the preset actions and their values are left out; "Undo.enabled"
    // brings "Undo" but not "Redo".
    for (const Row& row : {Row{"OpenMenu", true}, Row{"OpenMenu.enabled", false}, Row{"Undo", true},
                           Row{"Undo.enabled", true}, Row{"Redo", false}, Row{"Redo.enabled", false},
                           Row{"ResetPresetMIDISettings", true}, Row{"ResetPresetMIDISettings.enabled", true},
                           Row{"NextPreset", false}, Row{"NextPreset.enabled", false}, Row{"LoadPreset", false},
                           Row{"LoadPreset.enabled", false}, Row{"DisplayAbout", false}})
    {
        EXPECT_EQ(Has(row.id), row.present) << row.id;
    }
    AppEngine::CSkinModel& model = Model();
    // The model has to publish the editor's own undo action, so this compares object identity, not
    // behaviour.
    EXPECT_EQ(static_cast<DataModel::Objects::IConstAction*>(model.GetAllObjects()->Find("Undo")->GetInterface(
                  Runtime::TypeIds::DataModel::Objects::IConstAction::GUID)),
              m_Editor->GetUndoAction());

    // The value follows the action's enabled state: nothing to undo, then a snapshot to undo.
    auto* undoEnabled = ReadOnlyParam(model, "Undo.enabled");
    ASSERT_NE(undoEnabled, nullptr);
    EXPECT_EQ(undoEnabled->GetValue(), 0.0);
    EXPECT_EQ(SkinModelFactoryTest::ValueText(*undoEnabled), "disabled");
    EXPECT_STREQ(undoEnabled->GetInfo().GetName(), "Undo.enabled");
    // The owner's value changes before each snapshot, since an unchanged state would give no undo
    // step. After the second one the history can go back from 2 to 1.
    m_Owner.m_Value = 1;
    m_History.RecordUndoSnapshot();
    m_Owner.m_Value = 2;
    m_History.RecordUndoSnapshot();
    // Running the pending work is enough for the enabled state; unlike the DSP values in the first
    // test it needs no clock advance.
    World::RunUntilIdle();
    EXPECT_EQ(undoEnabled->GetValue(), 1.0);
    EXPECT_EQ(ReadOnlyParam(model, "u")->GetValue(), 1.0);
    EXPECT_EQ(ReadOnlyParam(model, "ResetPresetMIDISettings.enabled")->GetValue(), 1.0);
    m_Editor->Connect(nullptr);
}

TEST_F(CAudioPluginSkinGUIExportsTest, EachControlWithACCSettingGetsASetupActionThatPopsItsMenu)
{
    // Four input CC settings but three input parameters: the fourth setting has no control.
    m_Plugin.m_Inputs.m_Items.pop_back();
    // Both counts are preconditions of the check on input 3: its CC setting exists, its parameter
    // does not.
    ASSERT_EQ(m_Plugin.m_Controller.GetInputCCSettings().GetCount(), 4);
    ASSERT_EQ(m_Plugin.m_Inputs.GetCount(), 3);
    std::string skin = "<SKIN background_color=\"#0000FF\" width=\"100\" height=\"80\">";
    for (const char* id : {"Show_dsp.input0_ControlSetup", "Show_dsp.input2_ControlSetup.enabled",
                           "Show_dsp.input3_ControlSetup", "Show_dsp.output0_ControlSetup"})
    {
        // The length of the text before the append serves as a unique id because it grows with
        // each pass; the first parameter gets the id "57".
        skin += std::string("<FORMULA_PARAM id=\"") + std::to_string(skin.size()) + "\" formula=\"" + id +
                ".enabled\" max=\"1\"/>";
    }
    ASSERT_TRUE(Open(skin + "</SKIN>"));
    for (const char* id : {"Show_dsp.input0_ControlSetup", "Show_dsp.input2_ControlSetup",
                           "Show_dsp.output0_ControlSetup", "Show_dsp.input0_ControlSetup.enabled"})
    {
        EXPECT_TRUE(Has(id)) << id;
    }
    // The skin does not refer to input 1 or output 1. It does refer to input 3, which has no
    // parameter to set up.
    for (const char* id : {"Show_dsp.input1_ControlSetup", "Show_dsp.input3_ControlSetup", "Show_dsp.output1_ControlSetup"})
    {
        EXPECT_FALSE(Has(id)) << id;
    }

    auto* action = static_cast<DataModel::Objects::IConstAction*>(
        Model().GetAllObjects()->Find("Show_dsp.input2_ControlSetup")->GetInterface(
            Runtime::TypeIds::DataModel::Objects::IConstAction::GUID));
    ASSERT_NE(action, nullptr);
    // The answer is queued before Execute, because the menu pops up and is dismissed inside that
    // call.
    World::Expect::Menu().Dismiss();
    const std::size_t before = World::Shown().size();
    action->Execute();
    ASSERT_EQ(World::Shown().size(), before + 1);
    // An empty menu makes at() throw, which fails the test instead of reading past the end.
    EXPECT_EQ(World::Shown().back().loop.items.at(0), "MIDI Learn");

    // Reloading frees the previous skin's actions with their listeners on the core's settings.
    for (int reload = 0; reload < 10; ++reload)
    {
        m_Editor->GetSkinWidget().UnloadSkin();
        ASSERT_TRUE(m_Editor->LoadSkinFile(Content()));
    }
    EXPECT_TRUE(Has("Show_dsp.input2_ControlSetup"));
    m_Editor->Connect(nullptr);
    // A CC change after the editor went runs nothing of it.
    m_Editor.reset();
    // Setting 2 belongs to the action looked up above, so a listener left on it would be called
    // here after its editor was destroyed.
    m_Plugin.m_Controller.GetInputCCSettings().GetItem(2).SetNumber(30);
}

} // namespace
