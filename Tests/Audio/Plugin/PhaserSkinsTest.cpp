// The phaser's own skins as the deliverables install them: the images their generator draws, and the
// factory skin loaded over each deliverable's core with every control bound to its parameter.

#include "StateFixtures.h"

#include "Morvane/Audio/Plugin/PublishPluginObjects.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"
#include "SkinEngine/SkinWidgetFixture.h"
#include "Support/FunctionCommand.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

namespace Input = MvPlatform::World::Input;
namespace Widgets = DataModel::GUIWidgets;
using Log = std::vector<std::string>;
using State::CStateCore;
using State::CStateSettings;

struct SDeliverable
{
    const char* m_Library;
    std::function<Audio::DSP::IFilter*()> m_MakeFilter;
    const char* m_LastName;
};

const SDeliverable kDeliverables[] = {
    {MV_PHASER_STEREO_LIBRARY, [] { return new PluginsFilters::CStereoPhaser(); }, "Spread"},
    {MV_PHASER_MONO_LIBRARY, [] { return new PluginsFilters::CPhaser(); }, "Phase"},
};

// <bundle>/Contents/MacOS/<name>.so has its data folder in <bundle>/Contents/Resources/"<name> data".
std::string DataFolder(const SDeliverable& deliverable)
{
    const std::filesystem::path library(deliverable.m_Library);
    return (library.parent_path().parent_path() / "Resources" / (library.stem().string() + " data")).string();
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

TEST(PhaserSkinImagesTest, EveryRunOfTheGeneratorDrawsTheInstalledImages)
{
    const TemporaryFolder folder;
    const std::string command = std::string("'") + MV_PHASER_SKIN_IMAGES_TOOL + "' '" + folder.Path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const SDeliverable& deliverable : kDeliverables)
    {
        for (const char* subfolder : {"Skins", "About"})
        {
            const std::filesystem::path installed = std::filesystem::path(DataFolder(deliverable)) / subfolder;
            for (const auto& entry : std::filesystem::directory_iterator(installed))
            {
                if (entry.path().extension() != ".png")
                {
                    continue;
                }
                const std::string drawn = ReadFile(std::filesystem::path(folder.Path()) / entry.path().filename());
                EXPECT_FALSE(drawn.empty()) << entry.path();
                EXPECT_TRUE(drawn == ReadFile(entry.path())) << entry.path();
                ++compared;
            }
        }
    }
    // The default skin's images and the About box's close button, in both deliverables.
    EXPECT_EQ(compared, 2 * (17 + 2));
}

// The phaser core of a deliverable, whose connection record the skin is published from.
class CPhaserCore : public CStateCore
{
public:
    CPhaserCore(Audio::DSP::IFilter* filter, CStateSettings* settings) : CStateCore(filter, nullptr, settings) {}
    using CStateCore::m_GUIConnections;
};

class PhaserDefaultSkinTest : public SkinWidgetTest
{
protected:
    // Loads the deliverable's installed skin over a fresh core, publishing the core's objects and
    // the editor's own values and actions between the pre-parse and the load, as the editor does.
    // Every error and warning of both steps would be shown in a box; a clean load shows none.
    void LoadOver(const SDeliverable& deliverable)
    {
        m_Widget = std::make_unique<AppEngine::CGUISkinWidget>(nullptr);
        m_Core = std::make_unique<CPhaserCore>(deliverable.m_MakeFilter(), &m_Settings);
        const std::size_t shownBefore = MvPlatform::World::Shown().size();
        m_Path = DataFolder(deliverable) + "/Skins/default.xml";
        m_Widget->SetReportLoadingMessages(true);
        m_Widget->SetShowWarnings(true);
        ASSERT_NE(m_Widget->PreParseSkin(m_Path.c_str()), nullptr);
        AppEngine::CSkinModel& model = Model();
        Audio::Plugin::PublishPluginObjects(model, m_Core->m_GUIConnections, model.GetReferencedIds(), nullptr,
                                            nullptr, nullptr, nullptr, false);
        PublishEditorExports(model);
        ASSERT_TRUE(m_Widget->LoadSkinIntoWidget(m_Path.c_str(), 1.0));
        std::vector<std::string> shown;
        const auto loops = MvPlatform::World::Shown();
        for (std::size_t index = shownBefore; index < loops.size(); ++index)
        {
            shown.push_back(loops[index].loop.detail);
        }
        EXPECT_EQ(shown, Log{});
        m_Window = NewWindow(MvPlatform::NSMakeRect(100, 100, 600, 340));
        ASSERT_TRUE(m_Widget->CreateNativeInView(m_Window->contentView()));
        MvPlatform::World::Advance(100);
    }

    void PublishEditorExports(AppEngine::CSkinModel& model)
    {
        const auto action = [&](const std::string& id)
        {
            auto* made = new DataModel::Objects::CAction(new CFunctionCommand([this, id] { m_Actions.push_back(id); }));
            EXPECT_TRUE(model.AddAction(id.c_str(), made, nullptr, 1)) << id;
        };
        for (const char* id : {"PreviousPreset", "NextPreset", "OpenPresetsMenu", "OpenMenu", "DisplayAbout"})
        {
            action(id);
        }
        for (int index = 0; index < 10; ++index)
        {
            action("Show_dsp.input" + std::to_string(index) + "_ControlSetup");
        }
        EXPECT_TRUE(model.AddString("current_preset.name",
                                    static_cast<AppEngine::SkinModelString::Object*>(
                                        new DataModel::Objects::CCaptureString("Default Settings")),
                                    nullptr, 1));
        auto* modified = new DataModel::Objects::CCaptureParam();
        modified->GetInfo() = DataModel::Objects::CParamInfo(DataModel::Objects::Boolean, 0, 1, 0, "Modified",
                                                             nullptr, nullptr);
        EXPECT_TRUE(model.AddParam("current_preset.modified", modified, nullptr, 1));
    }

    // The skin's light widgets that pass the test, in the order of the skin.
    std::vector<GUI::ILightWidget*> Find(const std::function<bool(GUI::ILightWidget&)>& test)
    {
        std::vector<GUI::ILightWidget*> found;
        const std::function<void(GUI::ILightWidget&)> walk = [&](GUI::ILightWidget& widget)
        {
            if (test(widget))
            {
                found.push_back(&widget);
            }
            const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> children(
                widget.CreateChildrenIterator());
            for (children->Start(); !children->IsEnd(); children->Next())
            {
                walk(children->GetCurrent());
            }
        };
        walk(*m_Widget->GetRootLightWidget());
        return found;
    }
    std::vector<GUI::ILightWidget*> Controls()
    {
        return Find([](GUI::ILightWidget& widget)
                    {
                        return dynamic_cast<Widgets::CGUIImageParamKnob*>(&widget) != nullptr ||
                               dynamic_cast<Widgets::CGUIImageParamButton*>(&widget) != nullptr;
                    });
    }
    // The value texts under the controls, in the order of the skin, as they read (a parameter with no
    // unit ends in the space before its empty unit).
    std::vector<std::string> ValueTexts()
    {
        std::vector<std::string> texts;
        for (GUI::ILightWidget* widget :
             Find([](GUI::ILightWidget& widget) { return dynamic_cast<Widgets::CGUIParamTextWidget*>(&widget); }))
        {
            const char* text = dynamic_cast<Widgets::CGUIParamTextWidget*>(widget)->GetTextViewer().GetValue();
            std::string shown = text != nullptr ? text : "(null)";
            shown.erase(shown.find_last_not_of(' ') + 1);
            texts.push_back(shown);
        }
        return texts;
    }

    MvPlatform::NSPoint At(const GUI::ILightWidget& widget, int x, int y)
    {
        const Core::C2DPoint origin = widget.GetAbsolutePosition();
        return Input::At(ViewOf(*m_Widget), origin.GetX() + x, origin.GetY() + y);
    }

    std::vector<double> Values()
    {
        std::vector<double> values;
        for (int index = 0; index < m_Core->m_Params.m_Vector.GetCount(); ++index)
        {
            values.push_back(m_Core->Param(index));
        }
        return values;
    }

    void TearDown() override
    {
        m_Widget.reset();
        m_Core.reset();
        SkinWidgetTest::TearDown();
    }

    CStateSettings m_Settings;
    std::unique_ptr<CPhaserCore> m_Core;
    std::string m_Path;
    MvPlatform::NSWindow* m_Window = nullptr;
    Log m_Actions;
};

TEST_F(PhaserDefaultSkinTest, LoadsInEachDeliverableWithoutAMessageAndNamesItsMaker)
{
    for (const SDeliverable& deliverable : kDeliverables)
    {
        LoadOver(deliverable);
        EXPECT_STREQ(m_Widget->GetSkinName(), "Phaser 3 Default");
        EXPECT_STREQ(m_Widget->GetSkinAuthor(), "Quendrix Audio");
        EXPECT_STREQ(m_Widget->GetSkinLanguageVersion(), "1.0");
        // The last control carries the build's own name.
        const std::string text = ReadFile(m_Path);
        EXPECT_NE(text.find(std::string("value=\"") + deliverable.m_LastName + "\""), std::string::npos);
        EXPECT_EQ(text.find("@"), std::string::npos);
    }
}

TEST_F(PhaserDefaultSkinTest, TheBarButtonsAndABackgroundRightClickRunTheEditorsActions)
{
    LoadOver(kDeliverables[0]);
    const GUI::ILightWidget& root = *m_Widget->GetRootLightWidget();
    const auto at = [&](int x, int y) { return At(root, x, y); };
    // The bar: previous at the left, then the name and its mark, next, the presets and, at the
    // right, the menu (skin units, from the drawn layout).
    for (const auto& [x, name] : {std::pair{24, "PreviousPreset"}, std::pair{292, "NextPreset"},
                                  std::pair{318, "OpenPresetsMenu"}, std::pair{440, "OpenMenu"}})
    {
        m_Actions.clear();
        MvPlatform::World::Advance(1000);
        Input::Click(at(x, 25));
        EXPECT_EQ(m_Actions, Log{name}) << x;
    }
    m_Actions.clear();
    MvPlatform::World::Advance(1000);
    Input::Click(at(540, 290), Input::Right);
    EXPECT_EQ(m_Actions, Log{"OpenMenu"});
    const std::vector<GUI::ILightWidget*> learn = Find(
        [](GUI::ILightWidget& widget)
        {
            return dynamic_cast<Widgets::CGUIImageActionButton*>(&widget) != nullptr &&
                   widget.GetSize().GetWidth() == 24;
        });
    ASSERT_EQ(learn.size(), 10u);
    for (std::size_t index = 0; index < learn.size(); ++index)
    {
        m_Actions.clear();
        MvPlatform::World::Advance(1000);
        Input::Click(At(*learn[index], 12, 8));
        EXPECT_EQ(m_Actions, Log{"Show_dsp.input" + std::to_string(index) + "_ControlSetup"});
    }
}

TEST_F(PhaserDefaultSkinTest, EachControlMovesItsOwnParameterOnly)
{
    // The skin's controls in their order, with the parameter each must move and the gesture: a click
    // on a switch, or a drag of a knob, up unless its parameter stands at its maximum.
    enum Gesture
    {
        kClick,
        kDrag
    };
    const struct
    {
        const char* m_Name;
        int m_Param;
        Gesture m_Gesture;
    } expected[] = {
        {"Bypass", 0, kClick},  {"Gain", 1, kDrag},   {"Dry", 2, kDrag},   {"Wet", 3, kDrag},
        {"Feedback", 4, kDrag}, {"Stages", 5, kDrag}, {"Depth", 6, kDrag}, {"Rate", 7, kDrag},
        {"Shape", 8, kClick},   {"Phase or Spread", 9, kDrag},
    };
    for (const SDeliverable& deliverable : kDeliverables)
    {
        LoadOver(deliverable);
        const std::vector<GUI::ILightWidget*> controls = Controls();
        ASSERT_EQ(controls.size(), std::size(expected));
        for (std::size_t index = 0; index < controls.size(); ++index)
        {
            const GUI::ILightWidget& control = *controls[index];
            const std::vector<double> before = Values();
            const int cx = static_cast<int>(control.GetSize().GetWidth() / 2);
            const int cy = static_cast<int>(control.GetSize().GetHeight() / 2);
            MvPlatform::World::Advance(1000);
            const int param = expected[index].m_Param;
            const bool down = before[param] == m_Core->m_Params.m_Vector[param].GetInfo().GetMax();
            if (expected[index].m_Gesture == kClick)
            {
                Input::Click(At(control, cx, cy));
            }
            else
            {
                const int dy = down ? 20 : -20;
                Input::MouseDown(At(control, cx, cy));
                Input::MouseDrag(At(control, cx, cy + dy));
                Input::MouseUp(At(control, cx, cy + dy));
            }
            MvPlatform::World::Advance(100);
            const std::vector<double> after = Values();
            for (std::size_t other = 0; other < after.size(); ++other)
            {
                if (static_cast<int>(other) == param)
                {
                    const double moved = after[param] - before[param];
                    EXPECT_TRUE(down ? moved < 0 : moved > 0)
                        << deliverable.m_LastName << " " << expected[index].m_Name << ": " << moved;
                }
                else
                {
                    EXPECT_EQ(after[other], before[other])
                        << deliverable.m_LastName << " " << expected[index].m_Name << " moved " << other;
                }
            }
        }
    }
}

TEST_F(PhaserDefaultSkinTest, ValueTextsShowTheParametersAndFollowTheHost)
{
    LoadOver(kDeliverables[0]);
    const std::vector<std::string> texts = ValueTexts();
    ASSERT_EQ(texts.size(), 10u);
    const struct
    {
        int m_Index;
        const char* m_Text;
    } defaults[] = {{0, "Off"}, {1, "+0.0 dB"}, {2, "100 %"}, {5, "4"}, {7, "0.40 Hz"}, {8, "Sine"}};
    for (const auto& expected : defaults)
    {
        EXPECT_EQ(texts[expected.m_Index], expected.m_Text) << expected.m_Index;
    }
    // An automation change of the host shows within one refresh period of the skin's model.
    m_Core->SetParam(7, 2.5);
    MvPlatform::World::Advance(50);
    EXPECT_EQ(ValueTexts()[7], "2.50 Hz");
}

// The About box's skin, with the constants and the action the About window gives it.
class PhaserAboutSkinTest : public SkinWidgetTest
{
};

TEST_F(PhaserAboutSkinTest, ShowsTheProductAndClosesThroughItsButton)
{
    const std::string path = DataFolder(kDeliverables[1]) + "/About/about.xml";
    AppEngine::CSkinModelFactory& factory = m_Widget->GetModelFactory();
    factory.SetConstant("SOFTWARE_NAME", "Quendrix's Phaser 3");
    factory.SetConstant("SOFTWARE_VERSION", "3.3");
    factory.SetConstant("SOFTWARE_COPYRIGHT", "Copyright (c) Quendrix Audio");
    factory.SetConstant("SKIN_NAME", "Phaser 3 Default");
    factory.SetConstant("SKIN_AUTHOR", "Quendrix Audio");
    m_Widget->SetReportLoadingMessages(true);
    m_Widget->SetShowWarnings(true);
    ASSERT_NE(m_Widget->PreParseSkin(path.c_str()), nullptr);
    int closes = 0;
    ASSERT_TRUE(Model().AddAction("CloseWindow",
                                  new DataModel::Objects::CAction(new CFunctionCommand([&closes] { ++closes; })),
                                  nullptr, 1));
    ASSERT_TRUE(m_Widget->LoadSkinIntoWidget(path.c_str(), 1.0));
    EXPECT_TRUE(MvPlatform::World::Shown().empty());
    ASSERT_TRUE(m_Widget->CreateNativeInView(Content()));
    MvPlatform::World::Advance(100);

    std::vector<std::string> texts;
    GUI::ILightWidget* close = nullptr;
    const std::function<void(GUI::ILightWidget&)> walk = [&](GUI::ILightWidget& widget)
    {
        if (auto* text = dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(&widget))
        {
            texts.push_back(text->GetText().GetValue());
        }
        if (dynamic_cast<Widgets::CGUIImageActionButton*>(&widget) != nullptr)
        {
            close = &widget;
        }
        const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> children(widget.CreateChildrenIterator());
        for (children->Start(); !children->IsEnd(); children->Next())
        {
            walk(children->GetCurrent());
        }
    };
    walk(*m_Widget->GetRootLightWidget());
    EXPECT_EQ(texts, (Log{"Quendrix's Phaser 3", "Version 3.3", "Copyright (c) Quendrix Audio",
                          "Skin: Phaser 3 Default by Quendrix Audio"}));
    ASSERT_NE(close, nullptr);
    const Core::C2DPoint origin = close->GetAbsolutePosition();
    Input::Click(Input::At(ViewOf(*m_Widget), origin.GetX() + 10, origin.GetY() + 10));
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace Morvane::Tests
