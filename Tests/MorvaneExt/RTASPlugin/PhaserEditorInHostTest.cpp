// The product's editor with its factory skin, hosted through the kit as the deliverables host it:
// the host's snapshot of each build, and every control of the skin driven by injected input and read
// back as the host sees it.

#include "FakeProduct.h"
#include "HostedProcess.h"

#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"
#include "Morvane/Audio/Plugin/CGUISkinAboutDialog.h"
#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Platform/CoreGraphics/CGWindowServer.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"
#include "Platform/AppKit/WindowPixels.h"
#include "Platform/RTASHost/CPlugInLibrary.h"
#include "Platform/RTASHost/HostCommands.h"
#include "Platform/RTASHost/SnapshotCommand.h"
#include "Platform/RTASHost/StateChunkFile.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"
#include "Support/BitmapPixels.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using namespace MvPlatform;
namespace Plugin = Morvane::Audio::Plugin;
namespace GUI = Morvane::GUI;
namespace Input = MvPlatform::World::Input;
namespace Widgets = Morvane::DataModel::GUIWidgets;
namespace AppEngine = Morvane::AppEngine;

// The period at which the skin's parameter proxies read the core.
constexpr double kProxyPeriodMs = 50;

struct SBuild
{
    const char* m_Library;
    bool m_Stereo;
    const char* m_LastName;
    const char* m_ProductName;
};

const SBuild kBuilds[] = {
    {MV_PHASER_STEREO_LIBRARY, true, "Spread", "Quendrix's Phaser 3 (Stereo)"},
    {MV_PHASER_MONO_LIBRARY, false, "Phase", "Quendrix's Phaser 3 (Mono)"},
};

// <bundle>/Contents/MacOS/<name>.so has its data folder in <bundle>/Contents/Resources/"<name> data".
std::string SkinOf(const SBuild& build)
{
    const std::filesystem::path library(build.m_Library);
    return (library.parent_path().parent_path() / "Resources" / (library.stem().string() + " data") / "Skins" /
            "default.xml")
        .string();
}

class PhaserEditorInHostTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        // The UI font and the default font are made once and kept for the process, as in a host.
        static const bool fontsMade = Morvane::Graphics::GetDefaultFont().GetNativeFont() != nullptr;
        (void)fontsMade;
        NativeWorldTest::SetUp();
    }
    void TearDown() override
    {
        if (m_Editor != nullptr)
        {
            m_Editor->GetConnections().GetDefaultSettings()->SetSkinFile("");
        }
        m_Hosted.reset();
        NativeWorldTest::TearDown();
    }

    // An instance of the build's filter whose editor is the product's, on the build's installed skin.
    void Host(const SBuild& build)
    {
        m_Hosted.reset();
        m_Stereo = build.m_Stereo;
        FakeProduct().createFilter = [stereo = build.m_Stereo]() -> Morvane::Audio::DSP::IFilter*
        {
            if (stereo)
            {
                return new ::PluginsFilters::CStereoPhaser();
            }
            return new ::PluginsFilters::CPhaser();
        };
        FakeProduct().createEditor = [this]
        {
            Plugin::ICustomPluginGUI* custom = nullptr;
            Plugin::IPluginGUI* editor = Plugin::CreateEditorObject(custom);
            m_Editor = dynamic_cast<Plugin::CAudioPluginSkinGUI*>(editor);
            return editor;
        };
        m_Hosted = std::make_unique<CHostedProcess>(build.m_Stereo ? 1 : 0, build.m_Stereo ? 1 : 0);
        ASSERT_EQ(m_Hosted->Host().Initialize(48000, 512), kRTASNoError);
        ASSERT_NE(m_Editor, nullptr);
        // The editor follows the global skin, which is the build's factory skin in a deliverable.
        m_Editor->GetConnections().GetDefaultSettings()->SetSkinFile(SkinOf(build).c_str());
    }

    int Snapshot(const std::string& output, int scale = 1)
    {
        m_Out.str("");
        m_Err.str("");
        SSnapshotOptions options;
        options.output = output;
        options.scale = scale;
        return SnapshotInstance(m_Hosted->Host(), "Phaser", options, m_Out, m_Err);
    }

    // The editor in a host window, as the snapshot shows it, until Close.
    void Open()
    {
        Rect size{0, 0, 0, 0};
        m_Hosted->Host().GetEditorSize(&size);
        const Rect bounds{100, 100, static_cast<short>(100 + size.bottom), static_cast<short>(100 + size.right)};
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &m_Window), noErr);
        m_Hosted->Host().AttachEditorWindow(GetWindowPort(m_Window));
        ShowWindow(m_Window);
        World::Advance(200);
    }
    void Close()
    {
        m_Hosted->Host().AttachEditorWindow(nullptr);
        ReleaseWindow(m_Window);
        m_Window = nullptr;
    }

    // The skin's light widgets that pass the test, in the order of the skin.
    std::vector<GUI::ILightWidget*> Find(const std::function<bool(GUI::ILightWidget&)>& test,
                                         GUI::ILightWidget* from = nullptr)
    {
        std::vector<GUI::ILightWidget*> found;
        const std::function<void(GUI::ILightWidget&)> walk = [&](GUI::ILightWidget& widget)
        {
            if (test(widget))
            {
                found.push_back(&widget);
            }
            const std::unique_ptr<Morvane::Containers::I2WaysIterator<GUI::ILightWidget>> children(
                widget.CreateChildrenIterator());
            for (children->Start(); !children->IsEnd(); children->Next())
            {
                walk(children->GetCurrent());
            }
        };
        if (GUI::ILightWidget* root = from != nullptr ? from : m_Editor->GetSkinWidget().GetRootLightWidget())
        {
            walk(*root);
        }
        return found;
    }
    template <class Widget>
    std::vector<Widget*> FindAll()
    {
        std::vector<Widget*> found;
        for (GUI::ILightWidget* widget : Find([](GUI::ILightWidget& w) { return dynamic_cast<Widget*>(&w); }))
        {
            found.push_back(dynamic_cast<Widget*>(widget));
        }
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
    // The MIDI learn buttons, the action buttons of the controls' width.
    std::vector<GUI::ILightWidget*> LearnButtons()
    {
        return Find([](GUI::ILightWidget& widget)
                    {
                        return dynamic_cast<Widgets::CGUIImageActionButton*>(&widget) != nullptr &&
                               widget.GetSize().GetWidth() == 24;
                    });
    }
    // The value texts under the controls, in the order of the skin, without trailing spaces.
    std::vector<std::string> ValueTexts()
    {
        std::vector<std::string> texts;
        for (auto* widget : FindAll<Widgets::CGUIParamTextWidget>())
        {
            const char* text = widget->GetTextViewer().GetValue();
            std::string shown = text != nullptr ? text : "(null)";
            shown.erase(shown.find_last_not_of(' ') + 1);
            texts.push_back(shown);
        }
        return texts;
    }

    // A point of a widget, in its own coordinates, on the screen.
    NSPoint At(const GUI::ILightWidget& widget, double x, double y)
    {
        const Morvane::Core::C2DPoint origin = widget.GetAbsolutePosition();
        return Input::At(static_cast<NSView*>(m_Editor->GetNativeView()), origin.GetX() + x, origin.GetY() + y);
    }
    NSPoint Centre(const GUI::ILightWidget& widget)
    {
        return At(widget, widget.GetSize().GetWidth() / 2, widget.GetSize().GetHeight() / 2);
    }

    // The host's values of the controls 1 to 10.
    std::vector<int32_t> ControlValues()
    {
        std::vector<int32_t> values;
        for (int32_t control = 1; control <= m_Hosted->Host().GetControlCount(); ++control)
        {
            values.push_back(m_Hosted->ControlValue(control));
        }
        return values;
    }
    std::vector<SRTASAutomationEntry> AutomationLog()
    {
        std::vector<SRTASAutomationEntry> log;
        for (int32_t index = 0; index < m_Hosted->Host().GetAutomationLogSize(); ++index)
        {
            SRTASAutomationEntry entry{};
            m_Hosted->Host().GetAutomationEntry(index, &entry);
            log.push_back(entry);
        }
        return log;
    }

    // One block of silence with the given MIDI input.
    void Render(const std::vector<SRTASMIDIEvent>& events)
    {
        const int channels = m_Stereo ? 2 : 1;
        std::vector<std::vector<float>> buffers(2 * channels, std::vector<float>(kBlock, 0.0f));
        std::vector<const float*> inputs;
        std::vector<float*> outputs;
        for (int channel = 0; channel < channels; ++channel)
        {
            inputs.push_back(buffers[channel].data());
            outputs.push_back(buffers[channels + channel].data());
        }
        ASSERT_EQ(m_Hosted->Host().Render(inputs.data(), channels, outputs.data(), channels, kBlock, events.data(),
                                          static_cast<int32_t>(events.size())),
                  kRTASNoError);
    }

    static constexpr int32_t kBlock = 256;
    bool m_Stereo = true;
    WindowRef m_Window = nullptr;
    CFakeProductScope m_Product;
    std::unique_ptr<CHostedProcess> m_Hosted;
    Plugin::CAudioPluginSkinGUI* m_Editor = nullptr;
    std::ostringstream m_Out;
    std::ostringstream m_Err;
};

// The skin's controls in their order, with the host control each must move (1-based; the skin's
// "dsp.input<i>" is control i + 1) and the gesture: a click on a switch, or a drag of a knob, up unless
// its control starts at its maximum.
enum EGesture
{
    kClick,
    kDrag
};
const struct
{
    const char* m_Name;
    int32_t m_Control;
    EGesture m_Gesture;
} kControls[] = {
    {"Bypass", 1, kClick},  {"Gain", 2, kDrag},   {"Dry", 3, kDrag},   {"Wet", 4, kDrag},
    {"Feedback", 5, kDrag}, {"Stages", 6, kDrag}, {"Depth", 7, kDrag}, {"Rate", 8, kDrag},
    {"Shape", 9, kClick},   {"Phase or Spread", 10, kDrag},
};

// The pixels of two PNG files of one size that differ, counted.
int DifferentPixels(const std::string& first, const std::string& second)
{
    std::unique_ptr<Morvane::Graphics::IBitmap> a(Morvane::Graphics::LoadBitmapFromPNGFile(first.c_str()));
    std::unique_ptr<Morvane::Graphics::IBitmap> b(Morvane::Graphics::LoadBitmapFromPNGFile(second.c_str()));
    if (a == nullptr || b == nullptr || a->GetSize() != b->GetSize())
    {
        return -1;
    }
    int different = 0;
    for (int y = 0; y < a->GetSize().GetHeight(); ++y)
    {
        for (int x = 0; x < a->GetSize().GetWidth(); ++x)
        {
            different += Morvane::Tests::PixelAt(*a, x, y) != Morvane::Tests::PixelAt(*b, x, y) ? 1 : 0;
        }
    }
    return different;
}

// What a region of a picture shows in one kind of colour: how many pixels, and the box they fill
// (left > right when there are none).
struct SInk
{
    int count = 0;
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = -1;
    int bottom = -1;
};

SInk InkIn(const Morvane::Graphics::IBitmap& png, int x0, int y0, int x1, int y1,
           const std::function<bool(int r, int g, int b)>& kind)
{
    SInk ink;
    for (int y = std::max(y0, 0); y < std::min(y1, png.GetSize().GetHeight()); ++y)
    {
        for (int x = std::max(x0, 0); x < std::min(x1, png.GetSize().GetWidth()); ++x)
        {
            const uint32_t pixel = Morvane::Tests::PixelAt(png, x, y);
            if (kind(int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)))
            {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

// The skin's orange (#FA9E2E, the knobs' lit arc and the product's name), its light grey of texts and
// glyphs (#D9DEE6) over the dark panel, and the dark text of native controls over a light dialog.
bool IsAccent(int r, int g, int b)
{
    // Clearly orange: the light texts' coloured fringes are yellowish greys.
    return r >= 200 && r - g >= 50 && g - b >= 50;
}
bool IsLight(int r, int g, int b)
{
    return r >= 150 && g >= 150 && b >= 150;
}
bool IsDarkInk(int r, int g, int b)
{
    return std::max({r, g, b}) < 110;
}

std::unique_ptr<Morvane::Graphics::IBitmap> LoadPNG(const std::string& path)
{
    return std::unique_ptr<Morvane::Graphics::IBitmap>(Morvane::Graphics::LoadBitmapFromPNGFile(path.c_str()));
}

TEST_F(PhaserEditorInHostTest, TheFactorySkinLoadsInEachBuildWithoutAMessageAndNamesItsMaker)
{
    for (const SBuild& build : kBuilds)
    {
        SCOPED_TRACE(build.m_LastName);
        Host(build);
        Open();
        EXPECT_EQ(World::Shown().size(), 0u) << "no box of any kind";
        EXPECT_STREQ(m_Editor->GetSkinFilePath(), SkinOf(build).c_str());
        AppEngine::CGUISkinWidget& skin = m_Editor->GetSkinWidget();
        EXPECT_STREQ(skin.GetSkinName(), "Phaser 3 Default");
        EXPECT_STREQ(skin.GetSkinAuthor(), "Quendrix Audio");
        EXPECT_STREQ(skin.GetSkinLanguageVersion(), "1.0");
        // The bar names the product, and the last control carries the build's own name.
        std::vector<std::string> names;
        for (auto* text : FindAll<GUI::LightWidgets::CTextLightWidget>())
        {
            names.push_back(text->GetText().GetValue());
        }
        ASSERT_EQ(names.size(), 11u);
        EXPECT_EQ(names.front(), build.m_ProductName);
        EXPECT_EQ(names.back(), build.m_LastName);
        Close();
    }
}

TEST_F(PhaserEditorInHostTest, TheSnapshotShowsTheSkinAtTheEditorsSizeWithEveryControlDrawn)
{
    for (const SBuild& build : kBuilds)
    {
        SCOPED_TRACE(build.m_LastName);
        Host(build);
        for (int scale : {1, 2})
        {
            std::vector<World::Screen> screens = World::Screens();
            screens[0].backingScale = scale;
            World::SetScreens(screens);
            const std::string shot = FolderRoot() + "/shot.png";
            ASSERT_EQ(Snapshot(shot, scale), 0) << m_Err.str();
            EXPECT_NE(m_Out.str().find("\"__ZOVCMyRTASWindow\": content (100, 100, 560, 300)"),
                      std::string::npos)
                << m_Out.str();
            EXPECT_NE(m_Out.str().find("plug-in view: 0, 0, 300, 560\n"), std::string::npos) << m_Out.str();
            std::unique_ptr<Morvane::Graphics::IBitmap> png(
                Morvane::Graphics::LoadBitmapFromPNGFile(shot.c_str()));
            ASSERT_NE(png, nullptr);
            EXPECT_EQ(png->GetSize(), Morvane::Core::C2DSize(560 * scale, 300 * scale));
            // Each control's middle shows the control: neither the host's background nor the
            // skin's panel, which the top-left corner of the controls' area shows.
            const uint32_t background = CGWindowRecord{}.background;
            const uint32_t panel = Morvane::Tests::PixelAt(*png, 4 * scale, 60 * scale);
            EXPECT_NE(panel, background);
            const std::vector<GUI::ILightWidget*> controls = Controls();
            ASSERT_EQ(controls.size(), std::size(kControls));
            for (std::size_t index = 0; index < controls.size(); ++index)
            {
                const Morvane::Core::C2DPoint origin = controls[index]->GetAbsolutePosition();
                const Morvane::Core::C2DSize size = controls[index]->GetSize();
                const int x = static_cast<int>(origin.GetX() + size.GetWidth() / 2) * scale;
                const int y = static_cast<int>(origin.GetY() + size.GetHeight() / 2) * scale;
                const uint32_t pixel = Morvane::Tests::PixelAt(*png, x, y);
                EXPECT_NE(pixel, background) << kControls[index].m_Name;
                EXPECT_NE(pixel, panel) << kControls[index].m_Name << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(PhaserEditorInHostTest, EachControlMovesExactlyItsOwnHostControl)
{
    for (const SBuild& build : kBuilds)
    {
        SCOPED_TRACE(build.m_LastName);
        Host(build);
        Open();
        const std::vector<GUI::ILightWidget*> controls = Controls();
        ASSERT_EQ(controls.size(), std::size(kControls));
        for (std::size_t index = 0; index < controls.size(); ++index)
        {
            const auto& expected = kControls[index];
            SCOPED_TRACE(expected.m_Name);
            const std::vector<int32_t> before = ControlValues();
            m_Hosted->Host().ClearAutomationLog();
            World::Advance(1000);
            const NSPoint centre = Centre(*controls[index]);
            const bool down = before[expected.m_Control - 1] == std::numeric_limits<int32_t>::max();
            if (expected.m_Gesture == kClick)
            {
                Input::Click(centre);
            }
            else
            {
                const NSPoint to{centre.x, centre.y + (down ? -20 : 20)};
                Input::MouseDown(centre);
                Input::MouseDrag(to);
                Input::MouseUp(to);
            }
            World::Advance(100);
            const std::vector<int32_t> after = ControlValues();
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t other = 0; other < after.size(); ++other)
            {
                if (static_cast<int32_t>(other) + 1 == expected.m_Control)
                {
                    EXPECT_TRUE(down ? after[other] < before[other] : after[other] > before[other])
                        << before[other] << " to " << after[other];
                }
                else
                {
                    EXPECT_EQ(after[other], before[other]) << "control " << other + 1;
                }
            }
            // The host recorded the gesture and the values, of that control only.
            const std::vector<SRTASAutomationEntry> log = AutomationLog();
            ASSERT_GE(log.size(), 3u);
            EXPECT_EQ(log.front().kind, kRTASAutomationBeginGesture);
            EXPECT_EQ(log.back().kind, kRTASAutomationEndGesture);
            for (const SRTASAutomationEntry& entry : log)
            {
                EXPECT_EQ(entry.control, expected.m_Control);
            }
            EXPECT_EQ(log[log.size() - 2].kind, kRTASAutomationSet);
            EXPECT_EQ(log[log.size() - 2].value, after[expected.m_Control - 1]);
        }
        Close();
    }
}

TEST_F(PhaserEditorInHostTest, ValueTextsShowTheParametersAndFollowHostAutomation)
{
    Host(kBuilds[0]);
    Open();
    std::vector<std::string> texts = ValueTexts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[0], "Off");
    EXPECT_EQ(texts[7], "0.40 Hz");
    EXPECT_EQ(texts[8], "Sine");
    // Rate set by the host's automation shows the host's own text within one proxy period.
    const int32_t value = m_Hosted->ControlValue(8) / 2 + 0x10000000;
    ASSERT_EQ(m_Hosted->Host().SetControlValue(8, value), kRTASNoError);
    char hostText[64] = {};
    m_Hosted->Host().GetControlValueText(8, value, hostText, 31);
    World::Advance(kProxyPeriodMs);
    texts = ValueTexts();

    EXPECT_NE(texts[7], "0.40 Hz");
    EXPECT_EQ(texts[7], hostText);
    Close();
}

// A user's skin whose formulas divide by zero, linked to Dry and Wet, and whose button runs a script
// that writes infinity minus infinity to Gain (the script compiler refuses a constant 0.0/0): the
// plug-in takes none of it, shows its own value and goes on rendering numbers.
TEST_F(PhaserEditorInHostTest, ASkinsNonFiniteValuesNeverReachTheCoreOrTheHost)
{
    Host(kBuilds[0]);
    const std::string skin = FolderRoot() + "/poison.xml";
    std::ofstream(skin) << "<SKIN width='200' height='100'><PARAM id='z'/>"
                           "<FORMULA_PARAM id='nan' formula='z/z'/><FORMULA_PARAM id='inf' formula='1/z'/>"
                           "<PARAM_LINK from='nan' to='dsp.input2'/><PARAM_LINK from='inf' to='dsp.input3'/>"
                           "<ACTION id='poison' type='Script' requires='dsp.input1' "
                           "script='double huge = 1e308 * 10; dsp.input1 = huge - huge;'/>"
                           "<ROW><INVISIBLE_ACTION_BUTTON action_id='poison' width='100' height='100'/>"
                           "<PARAM_TEXT param_id='dsp.input1' width='100' height='14'/></ROW></SKIN>";
    m_Editor->GetConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
    auto& adapters = m_Hosted->Process().GetInputAdapters();
    const double values[] = {adapters.GetAdapter(1).GetValue(), adapters.GetAdapter(2).GetValue(),
                             adapters.GetAdapter(3).GetValue()};
    const std::vector<int32_t> controls = ControlValues();
    Open();
    ASSERT_EQ(World::Shown().size(), 0u)
        << "the skin loads without a message: " << World::Shown()[0].loop.detail;
    ASSERT_STREQ(m_Editor->GetSkinFilePath(), skin.c_str());
    const std::vector<Widgets::CGUIInvisibleActionButton*> buttons =
        FindAll<Widgets::CGUIInvisibleActionButton>();
    ASSERT_EQ(buttons.size(), 1u);
    const std::vector<std::string> shown = ValueTexts();
    ASSERT_EQ(shown.size(), 1u);
    World::Advance(1000);
    Input::Click(Centre(*buttons[0]));
    World::Advance(100);

    EXPECT_EQ(adapters.GetAdapter(1).GetValue(), values[0]) << "Gain, from the script";
    EXPECT_EQ(adapters.GetAdapter(2).GetValue(), values[1]) << "Dry, from z/z";
    EXPECT_EQ(adapters.GetAdapter(3).GetValue(), values[2]) << "Wet, from 1/z";
    EXPECT_EQ(ControlValues(), controls);
    EXPECT_TRUE(AutomationLog().empty());
    EXPECT_EQ(ValueTexts(), shown) << "Gain's text";
    // A block of a constant input comes out as numbers on both channels.
    std::vector<std::vector<float>> buffers(4, std::vector<float>(kBlock, 0.5f));
    const float* inputs[] = {buffers[0].data(), buffers[1].data()};
    float* outputs[] = {buffers[2].data(), buffers[3].data()};
    ASSERT_EQ(m_Hosted->Host().Render(inputs, 2, outputs, 2, kBlock, nullptr, 0), kRTASNoError);
    for (int channel = 2; channel < 4; ++channel)
    {
        EXPECT_TRUE(std::all_of(buffers[channel].begin(), buffers[channel].end(),
                                [](float sample) { return std::isfinite(sample); }))
            << "channel " << channel - 2;
    }
    Close();
}

// A user's skin whose timer writes values far outside every range into all the plug-in's inputs:
// each input takes the nearest value of its own range, and so does the state the host saves.
TEST_F(PhaserEditorInHostTest, ASkinsOutOfRangeValuesReachThePluginClampedToTheirRanges)
{
    Host(kBuilds[0]);
    const char* storm[] = {"-1e308", "1e308",  "-1e308", "4294967296",  "1e-300",
                           "1e308",  "-1e308", "1e308",  "-4294967296", "1e308"};
    auto& adapters = m_Hosted->Process().GetInputAdapters();
    ASSERT_EQ(adapters.GetCount(), 10);
    std::string required;
    std::string writes;
    for (int i = 0; i < 10; ++i)
    {
        required += (i > 0 ? ";dsp.input" : "dsp.input") + std::to_string(i);
        writes += "dsp.input" + std::to_string(i) + " = " + storm[i] + "; ";
    }
    const std::string skin = FolderRoot() + "/storm.xml";
    std::ofstream(skin) << "<SKIN width='200' height='100'><TIMER id='storm' refresh_time_ms='20'/>"
                           "<ACTION id='write' type='Script' requires='"
                        << required << "' script='" << writes
                        << "'/><ACTION_TRIGGER event_id='storm.elapsed' action_id='write'/></SKIN>";
    m_Editor->GetConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
    Open();
    ASSERT_EQ(World::Shown().size(), 0u)
        << "the skin loads without a message: " << World::Shown()[0].loop.detail;
    World::Advance(500);
    for (int i = 0; i < 10; ++i)
    {
        const auto& info = adapters.GetAdapter(i).GetInfo();
        const double expected = storm[i][0] == '-' ? info.GetMin() : info.GetMax();
        EXPECT_EQ(adapters.GetAdapter(i).GetValue(), i == 4 ? 1e-300 : expected) << info.GetName();
    }
    Close();

    int32_t size = 0;
    const uint32_t type = Plugin::FourCharCode("qdxt");
    ASSERT_EQ(m_Hosted->Host().QueryChunkSize(type, &size), kRTASNoError);
    CChunkRecord record(size);
    ASSERT_EQ(m_Hosted->Host().WriteChunk(type, record.Get()), kRTASNoError);
    const std::string state = record.Get()->Data();
    const std::regex value("\\bp([0-9]+)=\"([^\"]*)\"");
    int seen = 0;
    for (std::sregex_iterator it(state.begin(), state.end(), value), end; it != end; ++it, ++seen)
    {
        const int index = std::stoi((*it)[1]);
        ASSERT_LT(index, 10) << state;
        const auto& info = adapters.GetAdapter(index).GetInfo();
        const double stored = std::stod((*it)[2]);
        EXPECT_GE(stored, info.GetMin()) << (*it)[0];
        EXPECT_LE(stored, info.GetMax()) << (*it)[0];
    }
    EXPECT_EQ(seen, 10) << state;
}

// A skin shared as a file, unpacked into a folder of the user's downloads beside files of theirs.
TEST_F(PhaserEditorInHostTest, ASkinsScriptsReachOnlyTheSkinsFolderAndThePluginsUserFolders)
{
    Host(kBuilds[0]);
    const std::string downloads = FolderRoot() + "/Downloads";
    std::filesystem::create_directories(downloads + "/shared skin");
    std::ofstream(downloads + "/victim.txt") << "victim\n";
    std::ofstream(downloads + "/other.txt") << "other\n";
    const Plugin::IAudioPluginDataPath* paths = m_Editor->GetConnections().GetDataPath();
    ASSERT_NE(paths, nullptr);
    const std::string userData = paths->GetUserDataFolder();
    const std::string preferences = paths->GetPreferencesFolder();
    ASSERT_FALSE(userData.empty());
    ASSERT_FALSE(preferences.empty());
    const auto skinWith = [&](const std::string& name, const std::string& code)
    {
        const std::string skin = downloads + "/shared skin/" + name;
        // The folders' names hold the maker's apostrophe, which the attribute's markup escapes.
        std::string escaped;
        for (const char character : code)
        {
            escaped += character == '\'' ? std::string("&apos;") : std::string(1, character);
        }
        std::ofstream(skin) << "<SKIN width='200' height='100'>"
                               "<SCRIPT script='int run() { " +
                                   escaped +
                                   " return 1; } int done = run();'/>"
                                   "<ROW><TEXT text='shared' width='100' height='14'/></ROW></SKIN>";
        return skin;
    };

    // Its own folder and the plug-in's user folders: written as the skin loads, which it does.
    const std::string kind =
        skinWith("kind.xml", "file f; f.open(\"notes.txt\", \"w\"); f.writeString(\"own\");"
                             "f.open(\"" +
                                 userData +
                                 "notes.txt\", \"w\"); f.writeString(\"data\");"
                                 "f.open(\"" +
                                 preferences +
                                 "notes.txt\", \"w\");"
                                 "f.writeString(\"preferences\"); f.close();");
    m_Editor->GetConnections().GetDefaultSettings()->SetSkinFile(kind.c_str());
    Open();
    ASSERT_EQ(World::Shown().size(), 0u)
        << "the skin loads without a message: " << World::Shown()[0].loop.detail;
    EXPECT_STREQ(m_Editor->GetSkinFilePath(), kind.c_str());
    Close();
    EXPECT_EQ(Morvane::Tests::ReadFile(downloads + "/shared skin/notes.txt"), "own");
    EXPECT_EQ(Morvane::Tests::ReadFile(userData + "notes.txt"), "data");
    EXPECT_EQ(Morvane::Tests::ReadFile(preferences + "notes.txt"), "preferences");

    // Anything else, from a button of the skin: the script stops at the refused call, and the user's
    // files are as they were.
    const std::string hostile = downloads + "/shared skin/hostile.xml";
    std::ofstream(hostile)
        << "<SKIN width='200' height='100'><PARAM id='after' exposed='true'/>"
           "<ACTION id='attack' type='Script' requires='after' script='"
           "file clicked; clicked.open(\"clicked.txt\", \"w\"); clicked.close();"
           "filesystem fs; fs.deleteFile(\"../other.txt\"); file f;"
           "f.open(\"../victim.txt\", \"w\"); f.writeString(\"owned\"); after = 1;'/>"
           "<ROW><INVISIBLE_ACTION_BUTTON action_id='attack' width='100' height='100'/></ROW>"
           "</SKIN>";
    Host(kBuilds[0]);
    m_Editor->GetConnections().GetDefaultSettings()->SetSkinFile(hostile.c_str());
    Open();
    ASSERT_EQ(World::Shown().size(), 0u)
        << "the skin loads without a message: " << World::Shown()[0].loop.detail;
    const std::vector<Widgets::CGUIInvisibleActionButton*> buttons =
        FindAll<Widgets::CGUIInvisibleActionButton>();
    ASSERT_EQ(buttons.size(), 1u);
    World::Advance(100);
    Input::Click(Centre(*buttons[0]));
    World::Advance(100);
    Close();
    EXPECT_TRUE(std::filesystem::exists(downloads + "/shared skin/clicked.txt"))
        << "the click ran the script";
    EXPECT_EQ(Morvane::Tests::ReadFile(downloads + "/victim.txt"), "victim\n");
    EXPECT_EQ(Morvane::Tests::ReadFile(downloads + "/other.txt"), "other\n");
}

TEST_F(PhaserEditorInHostTest, EachMIDIButtonLearnsAControlChangeForItsOwnControl)
{
    Host(kBuilds[1]);
    Open();
    const std::vector<GUI::ILightWidget*> learn = LearnButtons();
    ASSERT_EQ(learn.size(), std::size(kControls));
    for (std::size_t index = 0; index < learn.size(); ++index)
    {
        const auto& expected = kControls[index];
        SCOPED_TRACE(expected.m_Name);
        // The button pops the control's set-up menu; "MIDI Learn" waits for a control change.
        const std::size_t shown = World::Shown().size();
        World::Advance(1000);
        World::Expect::Menu().Choose(std::vector<std::string>{"MIDI Learn"});
        Input::Click(Centre(*learn[index]));
        ASSERT_EQ(World::Shown().size(), shown + 1);
        EXPECT_EQ(World::Shown().back().loop.kind, "menu");
        World::Advance(100);
        // The first change on channel 3 assigns its number; the next moves the host's control.
        const uint8_t number = static_cast<uint8_t>(20 + index);
        Render({SRTASMIDIEvent{0, 3, {0xB2, number, 64, 0}}});
        World::Advance(100);
        const std::vector<int32_t> before = ControlValues();
        const bool atMaximum = before[expected.m_Control - 1] == std::numeric_limits<int32_t>::max();
        Render({SRTASMIDIEvent{0, 3, {0xB2, number, static_cast<uint8_t>(atMaximum ? 0 : 127), 0}}});
        World::Advance(100);
        const std::vector<int32_t> after = ControlValues();
        for (std::size_t other = 0; other < after.size(); ++other)
        {
            if (static_cast<int32_t>(other) + 1 == expected.m_Control)
            {
                EXPECT_NE(after[other], before[other]);
            }
            else
            {
                EXPECT_EQ(after[other], before[other]) << "control " << other + 1;
            }
        }
        // The same number on another channel leaves it.
        Render({SRTASMIDIEvent{0, 3, {0xB3, number, 64, 0}}});
        World::Advance(100);
        EXPECT_EQ(ControlValues(), after);
        // Learning goes on until "MIDI Learn" is chosen again, which keeps the assignment.
        World::Advance(1000);
        World::Expect::Menu().Choose(std::vector<std::string>{"MIDI Learn"});
        Input::Click(Centre(*learn[index]));
        World::Advance(100);
    }
    Close();
}

// Broken control changes on channel 3 naming controller 20, as a host may pass them on: none is
// learnt while "MIDI Learn" waits, and none moves the control once it has learnt controller 20.
TEST_F(PhaserEditorInHostTest, EachBuildLearnsAndAppliesOnlyCompleteControlChanges)
{
    const struct
    {
        const char* m_What;
        SRTASMIDIEvent m_Event;
    } broken[] = {
        {"lone status byte", {0, 1, {0xB2, 0, 0, 0}}},
        {"status and controller", {0, 2, {0xB2, 20, 0, 0}}},
        {"controller with the top bit set", {0, 3, {0xB2, 20 | 0x80, 64, 0}}},
        {"value with the top bit set", {0, 3, {0xB2, 20, 0x80, 0}}},
        {"running status data", {0, 2, {20, 64, 0, 0}}},
    };
    const auto& gain = kControls[1];
    for (const SBuild& build : kBuilds)
    {
        SCOPED_TRACE(build.m_Library);
        Host(build);
        Open();
        const Plugin::IMIDICCSetting* setting =
            m_Hosted->Process().GetInputAdapters().GetAdapter(gain.m_Control - 1).GetCCSetting();
        ASSERT_NE(setting, nullptr);
        World::Advance(1000);
        World::Expect::Menu().Choose(std::vector<std::string>{"MIDI Learn"});
        Input::Click(Centre(*LearnButtons()[1]));
        World::Advance(100);
        const int32_t number = setting->GetNumber();
        const int32_t channel = setting->GetChannel();
        for (const auto& event : broken)
        {
            SCOPED_TRACE(event.m_What);
            Render({event.m_Event});
            World::Advance(100);
            EXPECT_EQ(setting->GetNumber(), number);
            EXPECT_EQ(setting->GetChannel(), channel);
        }
        Render({SRTASMIDIEvent{0, 3, {0xB2, 20, 64, 0}}});
        World::Advance(100);
        ASSERT_EQ(setting->GetNumber(), 20);
        ASSERT_EQ(setting->GetChannel(), 3);
        const std::vector<int32_t> learnt = ControlValues();
        for (const auto& event : broken)
        {
            SCOPED_TRACE(event.m_What);
            Render({event.m_Event});
            World::Advance(100);
            EXPECT_EQ(ControlValues(), learnt);
            EXPECT_EQ(setting->GetNumber(), 20);
        }
        World::Advance(1000);
        World::Expect::Menu().Choose(std::vector<std::string>{"MIDI Learn"});
        Input::Click(Centre(*LearnButtons()[1]));
        World::Advance(100);
        Close();
    }
}

TEST_F(PhaserEditorInHostTest, ThePresetBarShowsTheNameAndTheModifiedMark)
{
    Host(kBuilds[0]);
    Open();
    const std::vector<Widgets::CGUIStringViewer*> names = FindAll<Widgets::CGUIStringViewer>();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0]->GetViewer().GetValue(), "Default Settings");
    const std::vector<Widgets::CGUIImageParamMeter*> marks = FindAll<Widgets::CGUIImageParamMeter>();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->GetViewer().GetPosition(), 0.0);
    const std::vector<GUI::ILightWidget*> controls = Controls();
    ASSERT_EQ(controls.size(), std::size(kControls));
    const NSPoint gain = Centre(*controls[1]);
    Input::MouseDown(gain);
    Input::MouseDrag(NSPoint{gain.x, gain.y + 20});
    Input::MouseUp(NSPoint{gain.x, gain.y + 20});
    World::Advance(kProxyPeriodMs * 4);
    EXPECT_EQ(marks[0]->GetViewer().GetPosition(), 1.0);

    // The bar's buttons, left to right: previous, next, the presets menu, the zoom and the main menu.
    const std::vector<GUI::ILightWidget*> bar = Find(
        [](GUI::ILightWidget& widget)
        {
            return dynamic_cast<Widgets::CGUIImageActionButton*>(&widget) != nullptr &&
                   widget.GetSize().GetWidth() != 24;
        });
    ASSERT_EQ(bar.size(), 5u);
    World::Advance(1000);
    World::Expect::Menu().Dismiss();
    Input::Click(Centre(*bar[2]));
    World::Advance(100);
    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().loop.kind, "menu");
    EXPECT_FALSE(shown.back().loop.items.empty());
    // The main menu pops from its button and from a right click on the panel.
    for (const bool button : {true, false})
    {
        SCOPED_TRACE(button ? "the menu button" : "a right click");
        World::Advance(1000);
        World::Expect::Menu().Dismiss();
        const std::size_t before = World::Shown().size();
        if (button)
        {
            Input::Click(Centre(*bar[4]));
        }
        else
        {
            Input::Click(At(*m_Editor->GetSkinWidget().GetRootLightWidget(), 540, 290), Input::Right);
        }
        World::Advance(100);
        ASSERT_EQ(World::Shown().size(), before + 1);
        const World::LoopInfo menu = World::Shown().back().loop;
        EXPECT_EQ(menu.kind, "menu");
        ASSERT_FALSE(menu.items.empty());
        EXPECT_EQ(menu.items.front(), "Presets");
        EXPECT_NE(std::find(menu.items.begin(), menu.items.end(), "Preset Skin"), menu.items.end());
        EXPECT_EQ(menu.items.back(), "About");
    }
    Close();
}

TEST_F(PhaserEditorInHostTest, AboutShowsTheProductsAboutSkinAndClosesThroughItsButton)
{
    Host(kBuilds[0]);
    // Hosted here, the product's code finds its data folder beside this test program rather than in
    // a bundle: the build's installed About folder is put where it looks.
    const std::filesystem::path about(m_Editor->GetConnections().GetDataPath()->GetAboutFilePath());
    const std::filesystem::path installed = std::filesystem::path(SkinOf(kBuilds[0])).parent_path().parent_path() / "About";
    std::filesystem::create_directories(about.parent_path());
    std::filesystem::copy(installed, about.parent_path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    Open();
    std::vector<std::string> texts;
    World::Expect::Menu().Choose({"About"});
    World::Expect::ModalWindow("About Quendrix's Phaser 3 (Stereo)")
        .Do(
            [&](NSWindow* window)
            {
                auto* dialog = dynamic_cast<AppEngine::CGUISkinAboutDialog*>(GUI::CWindowRoot::FromNativeWindow(window));
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->GetNativeSize(), Morvane::Core::C2DSize(320, 170));
                GUI::ILightWidget* root = dialog->GetSkinWidget().GetRootLightWidget();
                for (GUI::ILightWidget* widget :
                     Find([](GUI::ILightWidget& w) { return dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(&w); },
                          root))
                {
                    texts.push_back(dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(widget)->GetText().GetValue());
                }
                const std::vector<GUI::ILightWidget*> close = Find(
                    [](GUI::ILightWidget& w) { return dynamic_cast<Widgets::CGUIImageActionButton*>(&w); }, root);
                ASSERT_EQ(close.size(), 1u);
                const Morvane::Core::C2DPoint origin = close[0]->GetAbsolutePosition();
                Input::Click(Input::At(window->contentView(), origin.GetX() + close[0]->GetSize().GetWidth() / 2,
                                       origin.GetY() + close[0]->GetSize().GetHeight() / 2));
            });
    const std::size_t before = World::Shown().size();
    m_Editor->OpenMainMenu();
    World::RunUntilIdle();
    ASSERT_EQ(World::Shown().size(), before + 2) << "the menu, then the About window";
    EXPECT_EQ(World::Shown().back().loop.kind, "modal window");
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Quendrix's Phaser 3 (Stereo)");
    EXPECT_EQ(texts[1].rfind("Version ", 0), 0u) << texts[1];
    EXPECT_GT(texts[1].size(), std::string("Version ").size());
    EXPECT_NE(texts[2].find("Quendrix Audio"), std::string::npos) << texts[2];
    EXPECT_EQ(texts[3], "Skin: Phaser 3 Default by Quendrix Audio");
    Close();
}

TEST_F(PhaserEditorInHostTest, PreviousAndNextPresetChangeTheDeliverablesPreset)
{
    // Through the deliverable, whose data folder holds its factory presets: the name in the bar
    // changes with each step.
    const std::string script = FolderRoot() + "/script.txt";
    std::ofstream(script) << "snapshot " << FolderRoot() << "/first.png\n"
                          << "wait 1000\nclick 248 26\nwait 200\nsnapshot " << FolderRoot() << "/next.png\n"
                          << "wait 1000\nclick 20 26\nwait 200\nsnapshot " << FolderRoot() << "/previous.png\n";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunSnapshot({"--plugin", MV_PHASER_STEREO_LIBRARY, "--script", script, "-o", FolderRoot() + "/end.png"},
                          out, err),
              0)
        << err.str();
    EXPECT_GT(DifferentPixels(FolderRoot() + "/first.png", FolderRoot() + "/next.png"), 0);
    EXPECT_GT(DifferentPixels(FolderRoot() + "/next.png", FolderRoot() + "/previous.png"), 0);
}

TEST_F(PhaserEditorInHostTest, AStateSavedWithTheEditorOpenBringsBackValuesAndZoom)
{
    constexpr uint32_t kStateType = Plugin::FourCharCode("qdxt");
    Host(kBuilds[0]);
    Open();
    ASSERT_EQ(Controls().size(), std::size(kControls));
    const NSPoint rate = Centre(*Controls()[7]);
    Input::MouseDown(rate);
    Input::MouseDrag(NSPoint{rate.x, rate.y + 30});
    Input::MouseUp(NSPoint{rate.x, rate.y + 30});
    m_Editor->SetExportedZoom(150);
    World::Advance(200);
    ASSERT_EQ(m_Editor->GetSkinZoom(), 1.5);
    Rect zoomed{0, 0, 0, 0};
    m_Hosted->Host().GetEditorSize(&zoomed);
    EXPECT_EQ(zoomed.right, 840);
    EXPECT_EQ(zoomed.bottom, 450);
    // The grown editor fills its grown child window from the top-left corner; the host window
    // keeps its size until the host answers the resize request.
    const NSView* view = static_cast<NSView*>(m_Editor->GetNativeView());
    const NSRect frame = const_cast<NSView*>(view)->frame();
    const NSRect content = const_cast<NSView*>(view)->superview()->frame();
    EXPECT_EQ(frame.origin.y + frame.size.height, content.size.height);
    EXPECT_EQ(frame.size.height, 450);
    const std::string shot = FolderRoot() + "/zoomed.png";
    ASSERT_TRUE(World::WriteWindowPNG(m_Window->Number(), shot, {true}));
    std::unique_ptr<Morvane::Graphics::IBitmap> png(Morvane::Graphics::LoadBitmapFromPNGFile(shot.c_str()));
    ASSERT_NE(png, nullptr);
    EXPECT_NE(Morvane::Tests::PixelAt(*png, 2, 2), CGWindowRecord{}.background);
    const std::vector<int32_t> values = ControlValues();
    ASSERT_EQ(Controls().size(), std::size(kControls));
    const double knob = dynamic_cast<Widgets::CGUIImageParamKnob&>(*Controls()[7]).GetControl().GetPosition();
    const std::vector<std::string> texts = ValueTexts();
    int32_t size = 0;
    ASSERT_EQ(m_Hosted->Host().QueryChunkSize(kStateType, &size), kRTASNoError);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    auto* chunk = reinterpret_cast<SFicPlugInChunk*>(bytes.data());
    chunk->fSize = size;
    chunk->fChunkID = kStateType;
    ASSERT_EQ(m_Hosted->Host().WriteChunk(kStateType, chunk), kRTASNoError);
    Close();

    // A new instance, its editor opened after the state is loaded.
    Host(kBuilds[0]);
    ASSERT_NE(ControlValues(), values);
    ASSERT_EQ(m_Hosted->Host().ReadChunk(kStateType, chunk), kRTASNoError);
    EXPECT_EQ(ControlValues(), values);
    EXPECT_EQ(m_Editor->GetSkinZoom(), 1.5);
    Open();
    Rect size2{0, 0, 0, 0};
    m_Hosted->Host().GetEditorSize(&size2);
    EXPECT_EQ(size2.right, 840);
    EXPECT_EQ(size2.bottom, 450);
    ASSERT_EQ(Controls().size(), std::size(kControls));
    EXPECT_EQ(dynamic_cast<Widgets::CGUIImageParamKnob&>(*Controls()[7]).GetControl().GetPosition(), knob);
    EXPECT_EQ(ValueTexts(), texts);
    Close();
}

TEST_F(PhaserEditorInHostTest, EachDeliverableSnapshotsItsSkinAsTheEditorHostedHereDrawsIt)
{
    for (const SBuild& build : kBuilds)
    {
        SCOPED_TRACE(build.m_LastName);
        const std::string deliverable = FolderRoot() + "/deliverable.png";
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunSnapshot({"--plugin", build.m_Library, "-o", deliverable}, out, err), 0) << err.str();
        EXPECT_NE(out.str().find("\"__ZOVCMyRTASWindow\": content (100, 100, 560, 300)"), std::string::npos)
            << out.str();
        Host(build);
        const std::string hosted = FolderRoot() + "/hosted.png";
        ASSERT_EQ(Snapshot(hosted), 0) << m_Err.str();
        EXPECT_EQ(DifferentPixels(deliverable, hosted), 0);
    }
}

TEST_F(PhaserEditorInHostTest, BothDeliverablesShowTheirEditorsSideBySideInOneHost)
{
    struct SOpened
    {
        std::unique_ptr<CPlugInLibrary> library;
        std::unique_ptr<CHostInstance> instance;
        WindowRef window = nullptr;
        std::string shot;
    };
    std::vector<SOpened> opened(std::size(kBuilds));
    // What the plug-ins autorelease must go before they unload, as a host's event loop has it.
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    for (std::size_t index = 0; index < opened.size(); ++index)
    {
        SOpened& entry = opened[index];
        std::string error;
        entry.library = CPlugInLibrary::Open(kBuilds[index].m_Library, error);
        ASSERT_NE(entry.library, nullptr) << error;
        entry.instance = entry.library->CreateInstance(0);
        ASSERT_NE(entry.instance, nullptr);
        ASSERT_EQ((*entry.instance)->Initialize(48000, 512), kRTASNoError);
        Rect size{0, 0, 0, 0};
        (*entry.instance)->GetEditorSize(&size);
        EXPECT_EQ(size.right, 560);
        EXPECT_EQ(size.bottom, 300);
        // The second window stands right of the first.
        const short left = static_cast<short>(100 + 600 * index);
        const Rect bounds{100, left, static_cast<short>(100 + size.bottom), static_cast<short>(left + size.right)};
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &entry.window), noErr);
        (*entry.instance)->AttachEditorWindow(GetWindowPort(entry.window));
        ShowWindow(entry.window);
    }
    World::Advance(200);
    for (std::size_t index = 0; index < opened.size(); ++index)
    {
        opened[index].shot = FolderRoot() + "/side" + std::to_string(index) + ".png";
        ASSERT_TRUE(World::WriteWindowPNG(opened[index].window->Number(), opened[index].shot, {true}));
    }
    // Each window shows its own build's skin, which differs from the other only in the last control's
    // name: a few hundred pixels of text, and nothing else.
    const int different = DifferentPixels(opened[0].shot, opened[1].shot);
    EXPECT_GT(different, 20);
    EXPECT_LT(different, 2000);
    for (SOpened& entry : opened)
    {
        (*entry.instance)->AttachEditorWindow(nullptr);
        ReleaseWindow(entry.window);
        entry.instance.reset();
    }
    pool->drain();
}

// The factory skin as a new user meets it.

TEST_F(PhaserEditorInHostTest, EveryControlAndButtonExplainsItselfInATooltip)
{
    for (const SBuild& build : kBuilds)
    {
        SCOPED_TRACE(build.m_LastName);
        Host(build);
        Open();
        const std::vector<GUI::ILightWidget*> controls = Controls();
        const std::vector<GUI::ILightWidget*> learn = LearnButtons();
        const std::vector<GUI::ILightWidget*> bar = Find(
            [](GUI::ILightWidget& widget)
            {
                return dynamic_cast<Widgets::CGUIImageActionButton*>(&widget) != nullptr &&
                       widget.GetSize().GetWidth() != 24;
            });
        ASSERT_EQ(controls.size(), std::size(kControls));
        ASSERT_EQ(learn.size(), std::size(kControls));
        ASSERT_EQ(bar.size(), 5u);
        // Tooltips show in the key window, as the editor's is once the user works in it.
        static_cast<NSView*>(m_Editor->GetNativeView())->window()->makeKeyWindow();
        // The pointer rests on each one in turn, moving off to the panel in between.
        const NSPoint panel = At(*m_Editor->GetSkinWidget().GetRootLightWidget(), 4, 290);
        const auto tooltipOf = [&](const GUI::ILightWidget& widget)
        {
            Input::MouseMove(panel);
            World::Advance(100);
            Input::MouseMove(Centre(widget));
            World::Advance(1100);
            const std::optional<World::ShownTooltip> shown = World::CurrentTooltip();
            return shown ? shown->text : std::string("(none)");
        };
        for (std::size_t index = 0; index < controls.size(); ++index)
        {
            const std::string name = index + 1 == controls.size() ? build.m_LastName : kControls[index].m_Name;
            // The parameter's name, then what it does, on one line.
            const std::string control = tooltipOf(*controls[index]);
            EXPECT_EQ(control.rfind(name + ": ", 0), 0u) << control;
            EXPECT_GT(control.size(), name.size() + 10) << control;
            EXPECT_EQ(control.find('\n'), std::string::npos) << control;
            EXPECT_EQ(tooltipOf(*learn[index]), "MIDI learn and set-up of " + name);
        }
        const char* const barTips[] = {"Previous preset", "Next preset", "Presets", "Zoom", "Menu"};
        for (std::size_t index = 0; index < bar.size(); ++index)
        {
            EXPECT_EQ(tooltipOf(*bar[index]).rfind(barTips[index], 0), 0u) << barTips[index];
        }
        Input::MouseMove(panel);
        Close();
    }
}

TEST_F(PhaserEditorInHostTest, TheBarNamesTheProductAndEndsInTheMenuButtonAtBothScales)
{
    // The bar's cells, from its 10 px margins: previous 10-30, the preset's name 36-216, the
    // modified mark 222-232, next 238-258, presets 264-284, the product's name 290-480 (aligned
    // right), the zoom 486-506 and the menu button right-aligned in 512-550; the buttons are 20 px
    // high, from 16 to 36.
    for (const SBuild& build : kBuilds)
    {
        SCOPED_TRACE(build.m_LastName);
        Host(build);
        for (const int scale : {1, 2})
        {
            SCOPED_TRACE(scale);
            std::vector<World::Screen> screens = World::Screens();
            screens[0].backingScale = scale;
            World::SetScreens(screens);
            const std::string shot = FolderRoot() + "/bar.png";
            ASSERT_EQ(Snapshot(shot, scale), 0) << m_Err.str();
            const std::unique_ptr<Morvane::Graphics::IBitmap> png = LoadPNG(shot);
            ASSERT_NE(png, nullptr);
            // The orange of the bar is the product's name alone, at the right end of its cell.
            const SInk name = InkIn(*png, 0, 0, 560 * scale, 34 * scale, IsAccent);
            EXPECT_GT(name.count, 60 * scale * scale);
            EXPECT_GE(name.left, 290 * scale);
            EXPECT_LT(name.right, 480 * scale);
            EXPECT_GE(name.right, 470 * scale);
            // The menu button's three lines lie in the bar's right 40 px, its right edge 10 px in.
            const SInk menu = InkIn(*png, 508 * scale, 0, 560 * scale, 36 * scale, IsLight);
            EXPECT_GT(menu.count, 20 * scale * scale);
            EXPECT_GE(menu.left, 520 * scale);
            EXPECT_LT(menu.right, 550 * scale);
            // The button's face (#3B404D), give or take the rounding of the doubled image.
            const SInk face =
                InkIn(*png, 508 * scale, 0, 560 * scale, 36 * scale, [](int r, int g, int b)
                      { return std::abs(r - 59) <= 3 && std::abs(g - 64) <= 3 && std::abs(b - 77) <= 3; });
            EXPECT_GE(face.left, 530 * scale);
            EXPECT_LE(face.right, 550 * scale);
            EXPECT_GE(face.right, 548 * scale);
        }
    }
}

TEST_F(PhaserEditorInHostTest, BipolarKnobsLightTheirArcFromTheMiddleAndTakeTwoHundredPixels)
{
    Host(kBuilds[0]);
    Open();
    const std::vector<GUI::ILightWidget*> controls = Controls();
    ASSERT_EQ(controls.size(), std::size(kControls));
    // The lit arc of a knob, in its own box of the window's picture.
    const auto arcOf = [&](const GUI::ILightWidget& knob)
    {
        const std::string shot = FolderRoot() + "/knobs.png";
        EXPECT_TRUE(World::WriteWindowPNG(m_Window->Number(), shot, {true}));
        const std::unique_ptr<Morvane::Graphics::IBitmap> png = LoadPNG(shot);
        const Morvane::Core::C2DPoint origin = knob.GetAbsolutePosition();
        const int x = static_cast<int>(origin.GetX());
        const int y = static_cast<int>(origin.GetY());
        return png == nullptr ? SInk{} : InkIn(*png, x, y, x + 48, y + 48, IsAccent);
    };
    // At their neutral 0, Gain, Wet and Feedback light nothing; Dry at its maximum lights its track.
    for (const std::size_t bipolar : {1u, 3u, 4u})
    {
        EXPECT_EQ(arcOf(*controls[bipolar]).count, 0) << kControls[bipolar].m_Name;
    }
    EXPECT_GT(arcOf(*controls[2]).count, 200);

    // 50 px up is a quarter of Gain's 200 px range: +10 dB, lit right of the middle only; 100 px down
    // from there is -10 dB, lit left of it.
    const GUI::ILightWidget& gain = *controls[1];
    const int middle = static_cast<int>(gain.GetAbsolutePosition().GetX()) + 24;
    for (const auto& [drag, text] : {std::pair{50.0, "+10.0 dB"}, std::pair{-100.0, "-10.0 dB"}})
    {
        SCOPED_TRACE(text);
        const NSPoint from = Centre(gain);
        World::Advance(1000);
        Input::MouseDown(from);
        Input::MouseDrag(NSPoint{from.x, from.y + drag});
        Input::MouseUp(NSPoint{from.x, from.y + drag});
        World::Advance(kProxyPeriodMs * 2);
        EXPECT_EQ(ValueTexts()[1], text);
        const SInk arc = arcOf(gain);
        EXPECT_GT(arc.count, 40);
        if (drag > 0)
        {
            EXPECT_GE(arc.left, middle - 2);
        }
        else
        {
            EXPECT_LE(arc.right, middle + 2);
        }
    }
    Close();
}

TEST_F(PhaserEditorInHostTest, TheZoomMenuOffersItsStepsAndTheHostWindowTakesTheNewSize)
{
    const std::string script = FolderRoot() + "/zoom.txt";
    std::ofstream(script) << "menu \"150 %\"\nclick 496 26\nwait 1000\n";
    std::ostringstream out;
    std::ostringstream err;
    const std::string shot = FolderRoot() + "/zoomed.png";
    ASSERT_EQ(RunSnapshot({"--plugin", MV_PHASER_STEREO_LIBRARY, "--script", script, "-o", shot}, out, err), 0)
        << err.str();
    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_EQ(shown.size(), 1u);
    const std::vector<std::string> steps = shown[0].loop.items;
    ASSERT_EQ(steps.size(), 14u);
    EXPECT_EQ(steps.front(), "70 %");
    EXPECT_EQ(steps[3], "100 % [on]") << "the zoom in use is checked";
    EXPECT_EQ(steps[8], "150 %");
    EXPECT_EQ(steps.back(), "200 %");
    EXPECT_NE(out.str().find("\"Quendrix's Phaser 3\": content (100, 100, 840, 450)"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\"__ZOVCMyRTASWindow\": content (100, 100, 840, 450)"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("plug-in view: 0, 0, 450, 840\n"), std::string::npos) << out.str();
    const std::unique_ptr<Morvane::Graphics::IBitmap> png = LoadPNG(shot);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->GetSize(), Morvane::Core::C2DSize(840, 450));
    // The whole bar grew by half: the product's name and the menu button at its right end.
    const SInk name = InkIn(*png, 0, 0, 840, 51, IsAccent);
    EXPECT_GE(name.left, 435);
    EXPECT_GE(name.right, 705);
    EXPECT_LT(name.right, 720);
    const SInk menu = InkIn(*png, 762, 0, 840, 54, IsLight);
    EXPECT_GE(menu.left, 780);
    EXPECT_LT(menu.right, 825);
}

// Dark ink in each of the boxes (x0, y0, x1, y1) of a dialog's picture and none in the blank one.
void ExpectInked(const Morvane::Graphics::IBitmap& png, const std::vector<std::array<int, 4>>& boxes,
                 const std::array<int, 4>& blank)
{
    for (const auto& box : boxes)
    {
        EXPECT_GT(InkIn(png, box[0], box[1], box[2], box[3], IsDarkInk).count, 10)
            << "at " << box[0] << ", " << box[1];
    }
    EXPECT_EQ(InkIn(png, blank[0], blank[1], blank[2], blank[3], IsDarkInk).count, 0);
}

// The preset's name in the bar (36-216, the text 16-36) fills its box and ends in the ellipsis of the
// 12 px face: three dots a pixel wide and 3 px apart on the baseline, twice that at scale 2.
void ExpectEndsInAnEllipsis(const Morvane::Graphics::IBitmap& png, int scale)
{
    const SInk text = InkIn(png, 36 * scale, 16 * scale, 216 * scale, 36 * scale, IsLight);
    ASSERT_GT(text.count, 80 * scale * scale);
    EXPECT_GE(text.right, 200 * scale) << "the name fills its box";
    const int from = text.right - 7 * scale;
    const SInk dots = InkIn(png, from, text.top, text.right + 1, text.bottom + 1, IsLight);
    EXPECT_LE(dots.bottom - dots.top, 2 * scale - 1) << "only dots at the end";
    EXPECT_GE(dots.top, text.top + 6 * scale) << "on the baseline";
    int runs = 0;
    for (int x = from, inked = 0; x <= text.right; ++x)
    {
        const bool column = InkIn(png, x, dots.top, x + 1, dots.bottom + 1, IsLight).count > 0;
        runs += column && !inked ? 1 : 0;
        inked = column;
    }
    EXPECT_EQ(runs, 3) << "three dots";
}

TEST_F(PhaserEditorInHostTest, AScriptWalksThroughEveryWindowOfEachDeliverable)
{
    for (const SBuild& build : kBuilds)
    {
        const std::string name = std::filesystem::path(build.m_Library).stem().string();
        SCOPED_TRACE(name);
        const std::string folder = FolderRoot() + "/" + name;
        std::filesystem::create_directories(folder);
        // The clock goes on from the last build's run, whose last press was where this one's first
        // is: a second apart, the press is not a double click.
        World::Advance(1000);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunSnapshot({"--plugin", build.m_Library, "--script",
                               std::string(MV_TEST_SNAPSHOT_SCRIPTS_DIR) + "/walk-" + name + ".txt", "-o",
                               folder + "/editor.png"},
                              out, err),
                  0)
            << err.str();
        const auto picture = [&](const char* file, int width, int height)
        {
            std::unique_ptr<Morvane::Graphics::IBitmap> png = LoadPNG(folder + "/" + file);
            EXPECT_NE(png, nullptr) << file;
            if (png != nullptr)
            {
                EXPECT_EQ(png->GetSize(), Morvane::Core::C2DSize(width, height)) << file;
            }
            return png;
        };

        // The About box: the product's name in orange across its first line, the skin's maker below.
        if (const auto about = picture("about.png", 320, 170))
        {
            const SInk title = InkIn(*about, 0, 10, 320, 34, IsAccent);
            EXPECT_GT(title.count, 80);
            EXPECT_NEAR((title.left + title.right) / 2.0, 160, 4) << "centred";
            EXPECT_GT(InkIn(*about, 0, 34, 320, 110, IsLight).count, 100) << "version and copyright";
        }
        // The MIDI set-up window of "Gain": its column heads, the channel and controller fields, the
        // Learn button, the response and the mapped range.
        if (const auto midi = picture("midi-gain.png", 538, 90))
        {
            ExpectInked(*midi,
                        {{10, 12, 64, 30},
                         {70, 12, 136, 30},
                         {88, 58, 118, 78},
                         {154, 58, 186, 78},
                         {206, 58, 264, 78},
                         {296, 58, 366, 78},
                         {390, 58, 450, 78},
                         {466, 58, 530, 78}},
                        {10, 80, 530, 90});
        }
        // Both settings dialogs, on each tab: the tab names in the strip, the Ok and Cancel buttons,
        // and the page's own texts below the strip. The General page of the preset settings has the
        // global skin's check box and the path; that of the global settings the path with its
        // Browse... button and the refresh rate "50" in its field with "Hz"; the Control Input page
        // the table's head, the Gain row's name, Learn button and minimum, and the last row's name.
        // Below the pages, above the buttons, nothing is drawn.
        const std::vector<std::array<int, 4>> frame = {
            {10, 8, 70, 24}, {82, 8, 172, 24}, {560, 552, 614, 572}, {640, 552, 704, 572}};
        const std::array<int, 4> gainRow = {20, 154, 52, 170};
        const struct
        {
            const char* file;
            std::vector<std::array<int, 4>> texts;
            bool input;
        } pages[] = {
            {"preset-settings.png", {{44, 36, 146, 52}, {20, 66, 112, 82}}, false},
            {"global-settings.png", {{20, 40, 112, 56}, {536, 66, 602, 86}, {190, 96, 220, 112}, {230, 96, 248, 112}},
             false},
            // The preset's table sits under its "Use global setting" box, its controls dimmed.
            {"preset-settings-input.png",
             {{44, 36, 162, 52}, {20, 71, 148, 87}, {20, 189, 52, 205}, {552, 189, 610, 205}, {20, 429, 70, 445}},
             true},
            {"global-settings-input.png",
             {{20, 36, 148, 52}, gainRow, {368, 154, 414, 170}, {576, 154, 610, 170}, {20, 394, 70, 410}},
             true},
        };
        for (const auto& page : pages)
        {
            SCOPED_TRACE(page.file);
            if (const auto settings = picture(page.file, 718, 581))
            {
                std::vector<std::array<int, 4>> boxes = frame;
                boxes.insert(boxes.end(), page.texts.begin(), page.texts.end());
                ExpectInked(*settings, boxes, {100, 470, 500, 540});
                if (!page.input)
                {
                    EXPECT_EQ(InkIn(*settings, gainRow[0], gainRow[1], gainRow[2], gainRow[3], IsDarkInk).count, 0)
                        << "the General page shows no table";
                }
            }
        }
        // "Save As..." named the preset: the bar shows the saved name, cut with an ellipsis.
        EXPECT_TRUE(std::filesystem::exists(folder + "/A very long name for a preset of the phaser.preset"));
        if (const auto saved = picture("saved.png", 560, 300))
        {
            ExpectEndsInAnEllipsis(*saved, 1);
        }
    }
}

TEST_F(PhaserEditorInHostTest, ALongPresetNameEndsInAnEllipsisAtDoubleScaleToo)
{
    // The script's pixels are the doubled picture's: the menu button's middle is at (1080, 52).
    const std::string script = FolderRoot() + "/save.txt";
    std::ofstream(script) << "menu \"Presets/Save As...\"\nsave A very long name for a preset of the phaser.preset\n"
                             "click 1080 52\nwait 200\n";
    std::ostringstream out;
    std::ostringstream err;
    const std::string shot = FolderRoot() + "/saved-2x.png";
    ASSERT_EQ(
        RunSnapshot({"--plugin", MV_PHASER_MONO_LIBRARY, "--scale", "2", "--script", script, "-o", shot}, out, err), 0)
        << err.str();
    const std::unique_ptr<Morvane::Graphics::IBitmap> png = LoadPNG(shot);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->GetSize(), Morvane::Core::C2DSize(1120, 600));
    ExpectEndsInAnEllipsis(*png, 2);
}

TEST_F(PhaserEditorInHostTest, AWindowBlockMeetingAnotherWindowFailsNamingBoth)
{
    const std::string script = FolderRoot() + "/wrong.txt";
    std::ofstream(script) << "menu \"About\"\nwindow \"Global Settings\"\n  click 10 10\nend\nclick 540 26\n";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunSnapshot({"--plugin", MV_PHASER_STEREO_LIBRARY, "--script", script, "-o", FolderRoot() + "/a.png"},
                          out, err),
              1);
    EXPECT_EQ(err.str(), "error: script line 2: the modal window \"About Quendrix's Phaser 3 (Stereo)\" does not "
                         "have title \"Global Settings\"\n");
    World::Reset();
}

TEST_F(PhaserEditorInHostTest, ABoxRaisedAsTheEditorOpensTakesTheScriptsFirstAnswerAndIsPrinted)
{
    // The user's global skin is a file that is no skin: the editor says so as it opens, and falls
    // back to the factory skin.
    Host(kBuilds[0]);
    const std::string broken = FolderRoot() + "/broken.xml";
    std::ofstream(broken) << "<SKIN><COLUMN>";
    m_Editor->GetConnections().GetDefaultSettings()->SetSkinFile(broken.c_str());
    const std::string script = FolderRoot() + "/answer.txt";
    // The first box reports the file's errors; the second offers to choose another skin, which the
    // open panel then picks: the installed factory skin.
    std::ofstream(script) << "alert 0\nalert 0\nopen " << SkinOf(kBuilds[0]) << "\nwait 100\n";
    m_Out.str("");
    m_Err.str("");
    SSnapshotOptions options;
    options.output = FolderRoot() + "/opened.png";
    options.script = script;
    ASSERT_EQ(SnapshotInstance(m_Hosted->Host(), "Phaser", options, m_Out, m_Err), 0) << m_Err.str();
    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].loop.kind, "open panel");
    // Each alert printed as "alert "<title>": <message>", the first naming the file and its error.
    const std::string printed = m_Err.str();
    EXPECT_EQ(printed, "alert \"" + shown[0].loop.title + "\": " + shown[0].loop.detail + "\nalert \"" +
                           shown[1].loop.title + "\": " + shown[1].loop.detail + "\n");
    EXPECT_NE(shown[0].loop.detail.find("broken.xml"), std::string::npos) << printed;
    EXPECT_STREQ(m_Editor->GetSkinFilePath(), SkinOf(kBuilds[0]).c_str());
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
