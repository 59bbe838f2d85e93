// The parameter menu buttons and the parameter texts of skins, through small skins the tests write:
// their sizes in the layout, the menus they show (answered through the stand-in and read back from
// what it showed) and the text colours read from the window's pixels.

#include "SkinEngine/SkinLayoutFixture.h"

#include "GUI/LightWidgetTestSupport.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Platform/AppKit/AppKit.h"

#include "Support/BitmapPixels.h"
#include "Support/ImageFileWriters.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace SkinLayoutTestSupport;
namespace Input = MvPlatform::World::Input;
namespace World = MvPlatform::World;
namespace Widgets = DataModel::GUIWidgets;
using Items = std::vector<std::string>;

// A real parameter from 0 to 1 and an integer one with three positions.
constexpr const char* kParamMenuModel = "<MODEL><PARAM id='real' min='0' max='1'/>"
                               "<PARAM id='three' type='integer' min='0' max='2' unit='st'/></MODEL>";

using Morvane::Tests::kBlack;

class SkinParamMenuElementsTest : public SkinLayoutTest
{
protected:
    static void SetUpTestSuite() { Morvane::Tests::MakeTextFonts(); }

    void TearDown() override
    {
        Unload();
        SkinLayoutTest::TearDown();
    }

    // The skin around the model, written into the folder so that its images resolve; the model's
    // parameters and the given identifiers are referenced.
    bool LoadWithModel(const std::string& body) { return LoadWithModel({}, body); }
    bool LoadWithModel(std::initializer_list<const char*> referenced, const std::string& body)
    {
        const std::string path =
            m_Folder.WriteFile("skin.xml", std::string("<SKIN>") + kParamMenuModel + body + "</SKIN>");
        m_Log.Clear();
        if (!m_Factory.PreParseSkinFile(path.c_str()))
        {
            return false;
        }
        for (const char* id : {"real", "three"})
        {
            Referenced().AddId(id);
        }
        for (const char* id : referenced)
        {
            Referenced().AddId(id);
        }
        return m_Factory.LoadSkinFile(path.c_str(), nullptr);
    }

    // An image of one colour.
    void WriteImage(const std::string& name, int width, int height, std::uint32_t color)
    {
        std::vector<std::uint8_t> samples;
        for (int i = 0; i < width * height; ++i)
        {
            samples.insert(samples.end(), {std::uint8_t(color >> 16), std::uint8_t(color >> 8),
                                           std::uint8_t(color), std::uint8_t(255)});
        }
        Morvane::Tests::WriteRGBAPNG(m_Folder / name, width, height, samples);
    }

    void Click(const GUI::ILightWidget& widget, int x = 5, int y = 5)
    {
        World::Advance(1000);
        Input::Click(At(widget, x, y));
    }
    std::uint32_t PixelOf(const GUI::ILightWidget& widget, int x, int y)
    {
        World::Display();
        const C2DPoint origin = widget.GetAbsolutePosition();
        return Pixel(origin.GetX() + x, origin.GetY() + y);
    }
    // Whether any pixel of the widget is in the colour.
    bool Shows(const GUI::ILightWidget& widget, std::uint32_t color)
    {
        World::Display();
        const C2DPoint origin = widget.GetAbsolutePosition();
        for (int y = 0; y < widget.GetSize().GetHeight(); ++y)
        {
            for (int x = 0; x < widget.GetSize().GetWidth(); ++x)
            {
                if (Pixel(origin.GetX() + x, origin.GetY() + y) == color)
                {
                    return true;
                }
            }
        }
        return false;
    }
    // The items of the menu shown last.
    static Items ShownItems()
    {
        const std::vector<World::ShownLoop> shown = World::Shown();
        return shown.empty() ? Items{"<no menu>"} : shown.back().loop.items;
    }
    double Value(const char* id) { return Param(id)->GetValue(); }

    Morvane::Tests::TemporaryFolder m_Folder;
};

// Menu buttons.

TEST_F(SkinParamMenuElementsTest, AnImageMenuButtonIsItsImageInSkinUnitsAndItsFormatTitlesTheItems)
{
    WriteImage("m.png", 60, 20, kRed);
    WriteImage("m_pushed.png", 60, 20, kBlue);
    // Loaded at 2 x 0.5: the graphics are the file's 60 x 20 pixels, 30 x 10 units at a scale of 2.
    ASSERT_TRUE(LoadWithModel({"b.pushed"},
                              "<CELL scaling='2'><IMAGE_PARAM_MENU_BUTTON id='b' param_id='three' "
                              "image='m.png' image_scaling='0.5' value_format='1.0' content='#{value}'/>"
                              "<PARAM_TEXT param_id='three'/></CELL>"))
        << ::testing::PrintToString(Errors());
    auto& button = Built<Widgets::CGUIImageParamDropDownList>();
    EXPECT_EQ(C2DSize(60, 20), button.GetSize());
    EXPECT_EQ(kRed, PixelOf(button, 30, 10));

    Input::MouseDown(At(button, 30, 10));
    EXPECT_EQ(kBlue, PixelOf(button, 30, 10));
    ASSERT_NE(nullptr, ConstParam("b.pushed"));
    EXPECT_EQ(1.0, ConstParam("b.pushed")->GetValue());
    World::Expect::Menu().Choose({"#2"});
    Input::MouseUp(At(button, 30, 10));
    EXPECT_EQ((Items{"#0 [on]", "#1", "#2"}), ShownItems());
    EXPECT_EQ(2.0, Value("three"));
    // The parameter keeps its own texts.
    EXPECT_STREQ("2.0 st", Built<Widgets::CGUIParamTextWidget>().GetTextViewer().GetValue());
}

TEST_F(SkinParamMenuElementsTest, AnInvisibleMenuButtonTakesEachDirectionWithoutSizeFromTheLayout)
{
    // A flex stretches a free direction; a given one stays.
    ASSERT_TRUE(
        LoadWithModel("<ROW><ROW width='120'><INVISIBLE_PARAM_MENU_BUTTON param_id='three' height='30' "
                      "flex='1'/><INVISIBLE_PARAM_MENU_BUTTON param_id='real' positions_count='2' "
                      "width='20' height='10'/></ROW><COLUMN height='50'><INVISIBLE_PARAM_MENU_BUTTON "
                      "param_id='three' width='10' flex='1'/></COLUMN></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& wide = Built<Widgets::CGUIInvisibleParamDropDownList>(0);
    auto& given = Built<Widgets::CGUIInvisibleParamDropDownList>(1);
    EXPECT_EQ(C2DSize(100, 30), wide.GetSize());
    EXPECT_EQ(C2DSize(20, 10), given.GetSize());
    EXPECT_EQ(C2DSize(10, 50), Built<Widgets::CGUIInvisibleParamDropDownList>(2).GetSize());
    // It draws nothing.
    EXPECT_EQ(kGrey, PixelOf(wide, 50, 15));

    // Without a format of the element's the items are written as real numbers.
    World::Expect::Menu().Choose({"1.0 st"});
    Click(wide, 90, 25);
    EXPECT_EQ((Items{"0.0 st [on]", "1.0 st", "2.0 st"}), ShownItems());
    EXPECT_EQ(1.0, Value("three"));
    // The positions the element gives a continuous parameter are its items.
    World::Expect::Menu().Dismiss();
    Click(given);
    EXPECT_EQ(2u, ShownItems().size());
}

// Parameter texts.

TEST_F(SkinParamMenuElementsTest, AParamTextWithoutWidthNeverWrapsAndIsAsWideAsItsText)
{
    ASSERT_TRUE(LoadWithModel("<ROW><PARAM_TEXT param_id='three' word_break='true' multiline='true' "
                              "content='{value} and some words to wrap'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& text = Built<Widgets::CGUIParamTextWidget>();
    EXPECT_FALSE(text.IsMouseEnabled());
    EXPECT_EQ(0, text.GetDrawer().GetTextFormat().m_WordBreak);
    EXPECT_STREQ("0.0 and some words to wrap", text.GetTextViewer().GetValue());
    const C2DSize line = text.GetDrawer().ComputeTextSize(0, nullptr);
    EXPECT_GT(line.GetWidth(), 100);
    EXPECT_EQ(line, text.GetSize());
    // It follows the parameter's text.
    Param("three")->SetValue(2.0);
    EXPECT_STREQ("2.0 and some words to wrap", text.GetTextViewer().GetValue());
}

TEST_F(SkinParamMenuElementsTest, AScaledTextControlIsMeasuredForItsScaledLineAndPlacedAtItsWidth)
{
    m_SkinUI.m_Zoom = 2.0;
    ASSERT_TRUE(LoadWithModel(
        {"c.width"}, "<ROW><PARAM_TEXT_CONTROL id='c' param_id='real' width='100' word_break='true' "
                     "multiline='true' content='{value} and a few more words that wrap "
                     "over at two hundred pixels, and then a few more words to be sure of it'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& control = Built<Widgets::CGUIParamTextControl>();
    EXPECT_TRUE(control.IsMouseEnabled());
    const Graphics::CTextDrawer& drawer = control.GetWidgetGraphics().GetDrawer();
    EXPECT_EQ(1, drawer.GetTextFormat().m_WordBreak);
    const C2DSize line = drawer.ComputeTextSize(0, nullptr);
    ASSERT_GT(line.GetWidth(), 200);
    // 100 units at the zoom of 2; the height is the text's laid out in that width.
    EXPECT_EQ(C2DSize(200, drawer.ComputeTextSize(200, nullptr).GetHeight()), control.GetSize());
    ASSERT_NE(nullptr, Param("c.width"));
    EXPECT_EQ(100, std::lround(Param("c.width")->GetValue()));
}

TEST_F(SkinParamMenuElementsTest, OnlyAHoverColourColoursHoverFocusAndPushedAndNotTheDisabledState)
{
    ASSERT_TRUE(LoadWithModel("<ROW><PARAM_TEXT_CONTROL param_id='real' text_color='#000000' "
                              "text_color_hover='#FF0000' content='88888888'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& control = Built<Widgets::CGUIParamTextControl>();
    ASSERT_GT(control.GetSize().GetWidth(), 0);
    EXPECT_TRUE(Shows(control, kBlack));
    EXPECT_FALSE(Shows(control, kRed));
    World::Advance(1000);
    Input::MouseMove(At(control, 2, 2));
    EXPECT_TRUE(Shows(control, kRed));
    Input::MouseDown(At(control, 2, 2));
    EXPECT_TRUE(control.GetPushableState().IsPushed());
    EXPECT_TRUE(Shows(control, kRed));
    Input::MouseUp(At(control, 2, 2));
    // Away from it, with the focus the click gave it.
    Input::MouseMove(MvPlatform::NSPoint{390, 290});
    EXPECT_EQ(Widgets::PushableWidget::kFocused, control.GetPushableState().GetValue());
    EXPECT_TRUE(Shows(control, kRed));
    control.SetEnabled(false);
    EXPECT_TRUE(Shows(control, kBlack));
    EXPECT_FALSE(Shows(control, kRed));
}

TEST_F(SkinParamMenuElementsTest, TheScaledPixelRangeAndTheHorizontalOrientationSetTheDrag)
{
    struct SCase
    {
        const char* m_Attributes;
        double m_Zoom;
        int m_DragX;
        int m_DragY;
        double m_Expected;
    };
    // The default range is 60 pixels up; "pixel_range" 50 at a zoom of 2 is 100 pixels.
    const SCase cases[] = {
        {"", 1.0, 0, -30, 0.5},
        {"pixel_range='50'", 2.0, 0, -50, 0.5},
        {"pixel_range='50' orientation='horizontal'", 2.0, 25, 0, 0.25},
        {"orientation='Horizontal'", 1.0, 0, -30, 0.5},
    };
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.m_Attributes);
        m_SkinUI.m_Zoom = each.m_Zoom;
        ASSERT_TRUE(LoadWithModel(std::string("<ROW><PARAM_TEXT_CONTROL param_id='real' content='8888' ") +
                                  each.m_Attributes + "/></ROW>"))
            << ::testing::PrintToString(Errors());
        Param("real")->SetValue(0.0);
        auto& control = Built<Widgets::CGUIParamTextControl>();
        World::Advance(1000);
        Input::MouseDown(At(control, 2, 2));
        Input::MouseDrag(At(control, 2 + each.m_DragX, 2 + each.m_DragY));
        Input::MouseUp(At(control, 2 + each.m_DragX, 2 + each.m_DragY));
        EXPECT_DOUBLE_EQ(each.m_Expected, Value("real"));
        Unload();
    }
}

// For a person to look at: a menu button held down as its menu is about to open, beside a text control
// in its hover colour.
TEST_F(SkinParamMenuElementsTest, WritesAWindowWithAMenuButtonAndATextControl)
{
    WriteImage("w.png", 40, 20, kGreen);
    WriteImage("w_pushed.png", 40, 20, kBlue);
    ASSERT_TRUE(LoadWithModel("<ROW h_margin='10' v_margin='10' spacing='10'><IMAGE_PARAM_MENU_BUTTON "
                              "param_id='three' image='w.png'/><PARAM_TEXT_CONTROL param_id='real' "
                              "text_color='#000000' text_color_hover='#FF0000' font_size='16'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& control = Built<Widgets::CGUIParamTextControl>();
    auto& button = Built<Widgets::CGUIImageParamDropDownList>();
    Param("real")->SetValue(0.25);
    World::Advance(1000);
    Input::MouseMove(At(control, 2, 2));
    EXPECT_TRUE(Shows(control, kRed));
    Input::MouseDown(At(button, 20, 10));
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/SkinEngine";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(World::WriteWindowPNG(m_Window, folder + "/param-menu-text-window.png"));
    EXPECT_EQ(kBlue, PixelOf(button, 20, 10));
    World::Expect::Menu().Dismiss();
    Input::MouseUp(At(button, 20, 10));
    EXPECT_EQ(3u, ShownItems().size());
}

} // namespace
