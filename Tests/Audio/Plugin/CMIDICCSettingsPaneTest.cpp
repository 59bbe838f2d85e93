#include "Morvane/Audio/Plugin/CMIDICCSettingsPane.h"

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/DataModel/CCaptureParam.h"

#include "MIDISetupTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Morvane::Audio::Plugin::CMIDICCSetting;
using Morvane::Audio::Plugin::CMIDICCSettingsPane;
using Morvane::Audio::Plugin::IMIDICCSetting;
using Morvane::Core::C2DRectangle;
using Morvane::Tests::CParams;
using Morvane::Tests::CSettings;
using Morvane::Tests::ControlsOf;
using Morvane::Tests::LightTextsOf;
using Morvane::Tests::SControls;
using Morvane::Tests::Texts;
using Morvane::Tests::TextOf;
using namespace MvPlatform;
namespace Objects = Morvane::DataModel::Objects;

namespace
{

class CMIDICCSettingsPaneTest : public Morvane::Tests::MIDISetupTest
{
protected:
    void SetUp() override
    {
        MIDISetupTest::SetUp();
        // Large enough that the whole table is in view.
        m_Big = NewWindow(NSMakeRect(0, 0, 1200, 900));
        ASSERT_TRUE(CreateAt(m_BigHost, C2DRectangle(0, 0, 1200, 900), m_Big->contentView()));
    }
    void TearDown() override
    {
        m_Pane.reset();
        m_BigHost.DestroyNative();
        MIDISetupTest::TearDown();
    }

    CMIDICCSettingsPane& Make(bool isOutput, int settings, int params, Morvane::Core::TIValue<bool>* useGlobal)
    {
        m_Pane.reset();
        m_Settings = std::make_unique<CSettings>(settings);
        m_Params = std::make_unique<CParams>(params);
        m_Pane = std::make_unique<CMIDICCSettingsPane>(&m_Learn, m_Params.get(), m_Settings.get(), useGlobal);
        m_Pane->SetIsOutput(isOutput);
        Create();
        return *m_Pane;
    }
    void Create()
    {
        m_Pane->SetSize(Morvane::Core::C2DSize(1200, 900));
        EXPECT_TRUE(m_Pane->Create(&m_BigHost));
    }

    SControls Controls() { return ControlsOf(static_cast<NSView*>(m_Pane->GetHost().GetNativeHandle())); }
    Texts Labels()
    {
        Texts labels;
        LightTextsOf(m_Pane->GetHost(), &labels, nullptr);
        return labels;
    }
    Texts Values()
    {
        Texts values;
        LightTextsOf(m_Pane->GetHost(), nullptr, &values);
        return values;
    }
    IMIDICCSetting& Setting(int index) { return m_Settings->GetItem(index); }

    NSWindow* m_Big = nullptr;
    Morvane::Tests::CTestWidget m_BigHost;
    std::unique_ptr<CSettings> m_Settings;
    std::unique_ptr<CParams> m_Params;
    std::unique_ptr<CMIDICCSettingsPane> m_Pane;
};

TEST_F(CMIDICCSettingsPaneTest, OnlyTheOutputTableHasTheAutomationColumn)
{
    const Texts inputHeaders{"Parameter Name", "Enable", "MIDI", "Channel", "(0-16)", "CC", "(0-127)", "Control",
                             "Response", "Control", "Min", "Control", "Max", "All Parameters ", "P1", "P2"};
    const Texts outputHeaders{"Parameter Name", "Enable", "Autom.", "Enable", "MIDI", "Channel", "(1-16)", "CC",
                              "(0-127)", "Control", "Response", "Control", "Min", "Control", "Max",
                              "All Parameters ", "P1", "P2"};
    const struct
    {
        bool isOutput;
        int settings;
        int params;
        const Texts& labels;
        std::size_t boxes;
        const char* masterChannel;
        const char* firstCurve;
    } cases[] = {{false, 2, 3, inputHeaders, 1 + 2, "0", "Fast 5"},
                 {true, 3, 2, outputHeaders, 2 + 2 * 2, "1", "Slow 5"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.isOutput ? "output" : "input");
        Make(c.isOutput, c.settings, c.params, nullptr);
        EXPECT_EQ(c.labels, Labels());
        const SControls controls = Controls();
        EXPECT_EQ(c.boxes, controls.boxes.size());
        // The master's channel, then each row's channel and number.
        ASSERT_EQ(5u, controls.fields.size());
        EXPECT_EQ(c.masterChannel, TextOf(controls.fields[0]->stringValue()));
        EXPECT_EQ(3u, controls.lists.size());
        EXPECT_EQ(2u, controls.learns.size());
        EXPECT_EQ(c.firstCurve, SControls::Items(controls.lists[1])[0]);
        // The unit shows where the parameter has one.
        EXPECT_EQ((Texts{"0.00", "1.00", "0.00 dB", "1.00 dB"}), Values());
    }
}

TEST_F(CMIDICCSettingsPaneTest, TheMinAndMaxAreNamedAfterTheParameter)
{
    Make(false, 2, 2, nullptr);
    Texts names;
    std::unique_ptr<Morvane::Containers::I2WaysIterator<Morvane::GUI::ILightWidget>> children(
        m_Pane->GetHost().GetRootLightWidget()->CreateChildrenIterator());
    for (children->Start(); !children->IsEnd(); children->Next())
    {
        if (auto* control = dynamic_cast<Morvane::DataModel::GUIWidgets::CGUIParamTextControl*>(&children->GetCurrent()))
        {
            names.push_back(control->GetControl().GetParam()->GetInfo().GetName());
        }
    }
    EXPECT_EQ((Texts{"Min P1", "Max P1", "Min P2", "Max P2"}), names);
}

TEST_F(CMIDICCSettingsPaneTest, AMasterWritesItsColumnOfEveryRowAndTheRowsDoNotWriteBack)
{
    Make(true, 3, 3, nullptr);
    SControls controls = Controls();
    Choose(controls.lists[0], "Linear");
    TypeInto(controls.fields[0], "9");
    // Outputs start at channel 1.
    TypeInto(controls.fields[0], "0");
    ClickApart(controls.boxes[1]);
    for (int row = 0; row < 3; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(6, Setting(row).GetCurve());
        EXPECT_EQ(1, Setting(row).GetChannel());
        EXPECT_TRUE(Setting(row).IsMIDIEnabled());
        EXPECT_FALSE(Setting(row).IsAutomationEnabled());
    }

    Setting(0).SetCurve(0);
    ClickApart(controls.boxes[3]);
    TypeInto(controls.fields[1], "4");
    EXPECT_FALSE(Setting(0).IsMIDIEnabled());
    EXPECT_EQ(4, Setting(0).GetChannel());
    controls = Controls();
    EXPECT_EQ(NSOnState, controls.boxes[1]->state());
    EXPECT_EQ("1", TextOf(controls.fields[0]->stringValue()));
    EXPECT_EQ(6, controls.lists[0]->indexOfSelectedItem());
    EXPECT_EQ(6, Setting(1).GetCurve());
}

TEST_F(CMIDICCSettingsPaneTest, LearnIsExclusiveAndTakesTheLastMessageAtOnce)
{
    Make(false, 6, 6, nullptr);
    const SControls controls = Controls();
    ASSERT_EQ(6u, controls.learns.size());
    ClickApart(controls.learns[4]);
    Receive(3, 20);
    EXPECT_EQ(3, Setting(4).GetChannel());
    EXPECT_EQ(20, Setting(4).GetNumber());

    ClickApart(controls.learns[1]);
    EXPECT_EQ(NSOffState, controls.learns[4]->state());
    EXPECT_EQ(NSOnState, controls.learns[1]->state());
    EXPECT_EQ(3, Setting(1).GetChannel());
    EXPECT_EQ(20, Setting(1).GetNumber());

    Receive(4, 21);
    EXPECT_EQ(4, Setting(1).GetChannel());
    EXPECT_EQ(21, Setting(1).GetNumber());
    EXPECT_EQ(3, Setting(4).GetChannel());
    EXPECT_EQ("21", TextOf(controls.fields[1 + 2 * 1 + 1]->stringValue()));

    ClickApart(controls.learns[1]);
    Receive(6, 22);
    EXPECT_EQ(4, Setting(1).GetChannel());
    for (int row : {0, 2, 3, 5})
    {
        EXPECT_EQ(0, Setting(row).GetNumber()) << row;
    }
}

TEST_F(CMIDICCSettingsPaneTest, TheUseGlobalSwitchDisablesEveryControlOfTheTable)
{
    Morvane::Core::TValue<bool, Morvane::Core::CEventProvider, Morvane::Core::DefaultEqualFunctor> useGlobal;
    useGlobal.SetValue(true);
    Make(false, 2, 2, &useGlobal);
    SControls controls = Controls();
    // The switch comes first; the master and the rows follow.
    ASSERT_EQ(4u, controls.boxes.size());
    EXPECT_EQ(NSOnState, controls.boxes[0]->state());
    const Texts labels = Labels();
    EXPECT_EQ("Use global setting", labels[0]);

    const auto enabledStates = [&]
    {
        std::vector<bool> states;
        const SControls now = Controls();
        for (std::size_t box = 1; box < now.boxes.size(); ++box)
        {
            states.push_back(now.boxes[box]->isEnabled() == YES);
        }
        for (NSTextField* field : now.fields)
        {
            states.push_back(field->isEnabled() == YES);
        }
        for (NSPopUpButton* list : now.lists)
        {
            states.push_back(list->isEnabled() == YES);
        }
        for (NSButton* learn : now.learns)
        {
            states.push_back(learn->isEnabled() == YES);
        }
        return states;
    };
    EXPECT_EQ(std::vector<bool>(3 + 5 + 3 + 2, false), enabledStates());
    ClickApart(controls.boxes[1]);
    ClickApart(controls.boxes[2]);
    EXPECT_FALSE(Setting(0).IsMIDIEnabled());
    EXPECT_FALSE(Setting(1).IsMIDIEnabled());

    ClickApart(controls.boxes[0]);
    EXPECT_FALSE(useGlobal.GetValue());
    EXPECT_EQ(std::vector<bool>(3 + 5 + 3 + 2, true), enabledStates());
    ClickApart(controls.boxes[2]);
    EXPECT_TRUE(Setting(0).IsMIDIEnabled());

    useGlobal.SetValue(true);
    EXPECT_EQ(std::vector<bool>(3 + 5 + 3 + 2, false), enabledStates());
    // The header texts stay as they are.
    EXPECT_EQ(labels, Labels());
    // Before the switch goes.
    m_Pane.reset();
}

TEST_F(CMIDICCSettingsPaneTest, ReopeningRebuildsTheTableWithTheCurrentValues)
{
    Make(false, 2, 2, nullptr);
    TypeInto(Controls().fields[1], "5");
    EXPECT_EQ(5, Setting(0).GetChannel());
    m_Pane->DestroyNative();
    EXPECT_TRUE(Labels().empty());

    Setting(0).SetChannel(11);
    Setting(1).SetNumber(77);
    Create();
    const SControls controls = Controls();
    ASSERT_EQ(5u, controls.fields.size());
    EXPECT_EQ("11", TextOf(controls.fields[1]->stringValue()));
    EXPECT_EQ("77", TextOf(controls.fields[4]->stringValue()));
    EXPECT_EQ(16u, Labels().size());
}

} // namespace
