// The pad elements of skins: the scratch pad, the mouse coordinates pad, the joystick and the XY
// zoom selector, built from small skins, bound axis by axis through their prefixes and driven as a
// user would.

#include "SkinEngine/SkinWidgetElementsFixture.h"

#include "Morvane/DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "Morvane/DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "Morvane/DataModel/GUIWidgets/CParamScratchPad.h"
#include "Support/FakeGUIEvents.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace
{
using namespace SkinLayoutTestSupport;
using Morvane::Tests::StripColor;
namespace Input = MvPlatform::World::Input;
namespace Widgets = DataModel::GUIWidgets;

// Three coordinates 0..1, two zooms 1..100 and two offsets 0..1, each with its default at the minimum.
constexpr const char* kPadModel = "<MODEL><PARAM id='x' min='0' max='1'/><PARAM id='y' min='0' max='1'/>"
                                  "<PARAM id='z' min='0' max='1'/>"
                                  "<PARAM id='xz' min='1' max='100' default='1'/>"
                                  "<PARAM id='yz' min='1' max='100' default='1'/>"
                                  "<PARAM id='xo' min='0' max='1'/><PARAM id='yo' min='0' max='1'/></MODEL>";

// Every test here shares one model and one set of helpers. A skin is loaded against the model, the
// built widget is fetched by its type, then driven through mouse events or published parameters,
// and the result is read back from the model's values.
class SkinPadElementsTest : public SkinWidgetElementsTest
{
protected:
    // The list of identifiers repeats the PARAMs of kPadModel, so a parameter added to the model
    // has to be added here too before a test can count on it.
    SkinPadElementsTest()
    {
        m_Model = kPadModel;
        m_ModelIds = {"x", "y", "z", "xz", "yz", "xo", "yo"};
    }

    Strings Warnings() const { return Texts(m_Log, Core::IMessageLog::kWarning); }
    // Positions are the widget's own, and At turns them into the window's. The clock moves on
    // before the press, which keeps consecutive gestures apart in time.
    void Drag(const GUI::ILightWidget& widget, const C2DPoint& from, const C2DPoint& to)
    {
        MvPlatform::World::Advance(1000);
        Input::MouseDown(At(widget, from.GetX(), from.GetY()));
        Input::MouseDrag(At(widget, to.GetX(), to.GetY()));
        Input::MouseUp(At(widget, to.GetX(), to.GetY()));
    }
};

// Pixel ranges say how far a drag must go to cross the whole parameter. With a scaling of 1.5,
// x_pixel_range 100 becomes 150 pixels, so dragging from 10 to 85 moves x by 75 / 150 = 0.5.
TEST_F(SkinPadElementsTest, AScratchPadsPixelRangeIsScaledAndItsPublishedRangeChangesTheDrag)
{
    ASSERT_TRUE(
        LoadWithModel("<CELL scaling='1.5'><XYZ_PARAM_SCRATCH_PAD id='p' x_param_id='x' y_param_id='y' "
                      "z_param_id='z' x_pixel_range='100' width='100' height='80'/></CELL>",
                      {"p.y_pixel_range"}))
        << ::testing::PrintToString(Errors());
    auto& pad = Built<Widgets::CParamScratchPad>();
    EXPECT_EQ(C2DSize(150, 120), pad.GetSize());
    EXPECT_EQ(150, pad.GetXPixelRange());
    EXPECT_EQ(Strings{}, Warnings());
    Drag(pad, C2DPoint(10, 60), C2DPoint(85, 60));
    EXPECT_DOUBLE_EQ(0.5, Value("x"));

    // Only y_pixel_range was named at the load, so it alone of the two ranges exists as a
    // parameter.
    ModelDynamicObjects::Param* range = Param("p.y_pixel_range");
    ASSERT_NE(nullptr, range);
    EXPECT_EQ(40.0, range->GetValue());
    EXPECT_EQ(nullptr, Param("p.x_pixel_range")) << "not referred to";
    double moved[2] = {};
    int index = 0;
    for (double pixels : {100.0, 200.0})
    {
        // A value written to the published range counts in pixels as it stands. 100 gives a range
        // of 100 although the cell is scaled by 1.5, unlike the attribute above.
        range->SetValue(pixels);
        EXPECT_EQ(int(pixels), pad.GetYPixelRange());
        // The drag adds to the present value, so y starts from 0 in both rounds. The 50 pixels
        // upwards then give 50 / 100 = 0.5 and 50 / 200 = 0.25.
        Param("y")->SetValue(0.0);
        Drag(pad, C2DPoint(10, 100), C2DPoint(10, 50));
        moved[index++] = Value("y");
    }
    EXPECT_DOUBLE_EQ(0.5, moved[0]);
    EXPECT_DOUBLE_EQ(0.25, moved[1]) << "twice the distance for the whole range";
}

// A missing binding is only a warning: the load succeeds and the element keeps its place. An axis
// that is bound works without the other.
TEST_F(SkinPadElementsTest, PadsBoundToNoAxisWarnAndAYPadMovesOnlyY)
{
    WriteStrips("t", 1, C2DSize(10, 10));
    ASSERT_TRUE(LoadWithModel("<ROW><XYZ_PARAM_SCRATCH_PAD width='20' height='20'/>"
                              "<XYZ_IMAGE_PARAM_JOYSTICK thumb_image='t.png' width='20' height='20'/>"
                              "<XY_PARAM_PAD width='20' height='20'/></ROW>"))
        << ::testing::PrintToString(Errors());
    // The order of the warnings follows the order of the elements in the row.
    EXPECT_EQ((Strings{"XYZ_PARAM_SCRATCH_PAD, not connected to any parameter (x, y or z)",
                       "XYZ_IMAGE_PARAM_JOYSTICK, not connected to any parameter (x, y or z)",
                       "XY_PARAM_PAD, not connected to any parameter (x or y)"}),
              Warnings());
    EXPECT_EQ(3u, m_SkinUI.m_TopLevel.size()) << "still placed";
    Unload();

    ASSERT_TRUE(LoadWithModel("<ROW><XY_PARAM_PAD y_param_id='y' width='101' height='11'/></ROW>"))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(Strings{}, Warnings());
    auto& pad = Built<Widgets::CGUIParamMouseCoordinates>();
    // The pointer goes to the right edge, where a bound x would become 1. Starting from 0.3
    // therefore shows any write to x.
    Param("x")->SetValue(0.3);
    Morvane::Tests::CFakeMouseEvent move(C2DPoint(100, 0));
    // No button is held: this pad follows the bare pointer. In a height of 11 the rows run from 0
    // to 10, and row 0 at the top is the maximum of y.
    pad.GetMouseTarget()->OnMouseMove(move);
    EXPECT_DOUBLE_EQ(1.0, Value("y"));
    EXPECT_DOUBLE_EQ(0.3, Value("x"));
}

// The scratch pad here has x alone. Both ways to its edit dialog, the double click and the key,
// have to stay without effect when z is unbound.
TEST_F(SkinPadElementsTest, WithoutZNoDialogOpensAndTheJoystickDisablesItsUnboundAxes)
{
    WriteStrips("t", 1, C2DSize(10, 10));
    ASSERT_TRUE(
        LoadWithModel("<ROW><XYZ_PARAM_SCRATCH_PAD x_param_id='x' width='40' height='40'/>"
                      "<XYZ_IMAGE_PARAM_JOYSTICK id='j' x_param_id='x' thumb_image='t.png' width='40' "
                      "height='40'/></ROW>",
                      {"j.x_enabled"}))
        << ::testing::PrintToString(Errors());
    auto& pad = Built<Widgets::CParamScratchPad>();
    MvPlatform::World::Advance(1000);
    Input::DoubleClick(At(pad, 20, 20));
    pad.SetFocus(true);
    Input::Press(U'E');
    // Mouse and keyboard controls each hold a dialog of their own, so both are asked.
    EXPECT_EQ(nullptr, pad.GetMouseControl().GetEditDialog());
    EXPECT_EQ(nullptr, pad.GetKeyboardControl().GetEditDialog());

    auto& joystick = Built<Widgets::CGUIImageParamJoystick>();
    // The joystick has one control per axis, and an axis without a parameter starts disabled while
    // the bound one stays usable.
    EXPECT_TRUE(joystick.GetXControl().IsEnabled());
    EXPECT_FALSE(joystick.GetYControl().IsEnabled());
    EXPECT_FALSE(joystick.GetZControl().IsEnabled());
    joystick.SetFocus(true);
    Input::Press(U'e');
    EXPECT_EQ(nullptr, joystick.GetKeyboardControl().GetEditDialog());
    // The bound axis's enabled state, under its prefix.
    ModelDynamicObjects::Param* enabled = Param("j.x_enabled");
    ASSERT_NE(nullptr, enabled);
    // The published state is tied to the control, so writing 0 disables the x axis at once.
    enabled->SetValue(0.0);
    EXPECT_FALSE(joystick.GetXControl().IsEnabled());
}

// The five images are told apart by the first number of StripColor: 0 is disabled, 1 normal, 2
// focused, 3 hovered and 4 pushed. A mix-up of two attributes shows as a wrong colour.
TEST_F(SkinPadElementsTest, AJoysticksMarginsAreScaledAndItsThumbsLandInTheirStateSlots)
{
    WriteStrips("t", 1, C2DSize(10, 10));
    ASSERT_TRUE(LoadWithModel("<ROW><XYZ_IMAGE_PARAM_JOYSTICK id='j' x_param_id='x' y_param_id='y' "
                              "z_param_id='z' margin='4' v_margin='10' thumb_image='t.png' "
                              "thumb_image_disabled='t_disabled.png' thumb_image_hover='t_hover.png' "
                              "thumb_image_focus='t_focus.png' thumb_image_pushed='t_pushed.png' width='100' "
                              "height='80'/></ROW>",
                              {"j.pushed"}))
        << ::testing::PrintToString(Errors());
    auto& joystick = Built<Widgets::CGUIImageParamJoystick>();
    Widgets::CImageJoystickGraphics& graphics = joystick.GetWidgetGraphics();
    // "margin" serves both directions, and "v_margin" replaces it for the vertical one.
    EXPECT_EQ(4, graphics.GetHMargin());
    // The lowest y lies at 80 - 10 = 70 from the top. The thumb is 10 x 10 and hangs on its
    // centre, so its corner is at (4 - 5, 70 - 5), which may fall outside the widget.
    EXPECT_EQ(10, graphics.GetVMargin());
    // x = 0, y = 0: the thumb's centre at (4, 70).
    EXPECT_EQ(C2DPoint(-1, 65), graphics.GetThumbPosition());
    EXPECT_EQ(StripColor(1, 0), PixelOf(joystick, 4, 70));
    EXPECT_NE(nullptr, ConstParam("j.pushed"));

    joystick.SetFocus(true);
    EXPECT_EQ(StripColor(2, 0), PixelOf(joystick, 4, 70));
    // The focus is dropped before the pointer arrives, so that the next colour can come from the
    // hover alone.
    joystick.SetFocus(false);
    Input::MouseMove(At(joystick, 4, 70));
    EXPECT_EQ(StripColor(3, 0), PixelOf(joystick, 4, 70));
    // The pointer still rests on the thumb from here to the end, so these checks also fix the
    // precedence: pushed and disabled both win over hovered.
    joystick.GetPushableState().SetPushed(true);
    EXPECT_EQ(StripColor(4, 0), PixelOf(joystick, 4, 70));
    EXPECT_EQ(1.0, ConstParam("j.pushed")->GetValue());
    joystick.GetPushableState().SetPushed(false);
    joystick.SetEnabled(false);
    EXPECT_EQ(StripColor(0, 0), PixelOf(joystick, 4, 70));
}

// The selector 201 x 101, told its drag directly so that the area's edge pixels are exact.
class SkinZoomPadTest : public SkinPadElementsTest
{
protected:
    // The events go straight to the mouse target in the widget's own coordinates. The release
    // reuses the drag's event, so the selection ends where the drag did.
    void Select(Widgets::CGUIXYZoomSelector& selector, const C2DPoint& from, const C2DPoint& to)
    {
        Morvane::Tests::CFakeMouseEvent down(from);
        Morvane::Tests::CFakeMouseEvent drag(to);
        selector.GetMouseTarget()->OnLeftButtonDown(down);
        selector.GetMouseTarget()->OnMouseDrag(drag);
        selector.GetMouseTarget()->OnLeftButtonUp(drag);
    }
};

// A selection becomes a zoom by its share of the pad, both end pixels included. Columns 0 to 99
// are 100 of 201, which gives 201 / 100 = 2.01, and rows 0 to 49 are 50 of 101, which gives 2.02.
TEST_F(SkinZoomPadTest, AZoomPadBindsItsSixControlsEachThroughItsOwnPrefix)
{
    ASSERT_TRUE(
        LoadWithModel("<ROW><XY_ZOOM_SELECT_PAD x_param_id='x' y_param_id='y' x_zoom_param_id='xz' "
                      "y_zoom_param_id='yz' x_offset_param_id='xo' y_offset_param_id='yo' "
                      "x_positions_count='-1' y_positions_count='-1' width='201' height='101'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& selector = Built<Widgets::CGUIXYZoomSelector>();
    EXPECT_EQ(C2DSize(201, 101), selector.GetSize());
    // The selection's outline in white by default, over a window that is not.
    const std::uint32_t background = PixelOf(selector, 10, 10);
    // Without this the white found after the drag would prove nothing.
    ASSERT_NE(0xFFFFFFFFu, background);
    Morvane::Tests::CFakeMouseEvent down(C2DPoint(10, 10));
    Morvane::Tests::CFakeMouseEvent drag(C2DPoint(40, 30));
    selector.GetMouseTarget()->OnLeftButtonDown(down);
    selector.GetMouseTarget()->OnMouseDrag(drag);
    EXPECT_EQ(0xFFFFFFFFu, PixelOf(selector, 10, 10));
    // The release is back at the point of the press. Whatever this gesture left in the zooms and
    // offsets is undone next, because the figures below hold for a selection made from the full
    // view.
    selector.GetMouseTarget()->OnLeftButtonUp(down);
    Param("xz")->SetValue(1.0);
    Param("yz")->SetValue(1.0);
    Param("xo")->SetValue(0.0);
    Param("yo")->SetValue(0.0);
    Select(selector, C2DPoint(0, 0), C2DPoint(99, 49));
    EXPECT_NEAR(2.01, Value("xz"), 1e-9);
    EXPECT_NEAR(2.02, Value("yz"), 1e-9);
    EXPECT_NEAR(0.002475, Value("xo"), 1e-6);
    // The vertical offset grows upwards: a selection that starts at the top edge ends near 1,
    // where the horizontal one from the left edge ends near 0.
    EXPECT_NEAR(0.995098, Value("yo"), 1e-6);
    Unload();

    // Horizontal only: the vertical values go nowhere.
    ASSERT_TRUE(LoadWithModel("<ROW><XY_ZOOM_SELECT_PAD x_zoom_param_id='xz' x_offset_param_id='xo' "
                              "color='#FF0000' reset_modifier_key='ctrl' width='201' height='101'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& horizontal = Built<Widgets::CGUIXYZoomSelector>();
    EXPECT_EQ(3, horizontal.GetMouseControl().GetResetModifierKey());
    Param("xz")->SetValue(1.0);
    Param("xo")->SetValue(0.0);
    // The same drag as above covers half the height too. With a vertical axis bound, yz would
    // become 2.02, so its staying at 1 shows that nothing was written.
    Select(horizontal, C2DPoint(0, 0), C2DPoint(99, 49));
    EXPECT_NEAR(2.01, Value("xz"), 1e-9);
    EXPECT_DOUBLE_EQ(1.0, Value("yz"));
    EXPECT_DOUBLE_EQ(0.0, Value("yo"));
}

// The direction without a size takes what the flex gives it: the row's 120 across in the first,
// the column's 70 down in the second. The given 30 and 40 stay.
TEST_F(SkinZoomPadTest, AMissingWidthOrHeightIsLeftToTheLayout)
{
    ASSERT_TRUE(
        LoadWithModel("<ROW width='120'><XY_ZOOM_SELECT_PAD x_param_id='x' height='30' flex='1'/></ROW>"
                      "<COLUMN height='70'><XY_ZOOM_SELECT_PAD x_param_id='x' width='40' flex='1'/>"
                      "</COLUMN>"))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(C2DSize(120, 30), Built<Widgets::CGUIXYZoomSelector>(0).GetSize());
    EXPECT_EQ(C2DSize(40, 70), Built<Widgets::CGUIXYZoomSelector>(1).GetSize());
}

// For a person to look at: the joystick's thumb and a selection being dragged.
TEST_F(SkinZoomPadTest, WritesAWindowWithAJoystickAndASelectionInProgress)
{
    WriteStrips("t", 1, C2DSize(12, 12));
    ASSERT_TRUE(LoadWithModel("<ROW><XYZ_IMAGE_PARAM_JOYSTICK x_param_id='x' y_param_id='y' margin='6' "
                              "thumb_image='t.png' width='100' height='100'/>"
                              "<XY_ZOOM_SELECT_PAD x_param_id='x' y_param_id='y' color='#FFD000' width='160' "
                              "height='100'/></ROW>"))
        << ::testing::PrintToString(Errors());
    Param("x")->SetValue(0.7);
    Param("y")->SetValue(0.3);
    auto& selector = Built<Widgets::CGUIXYZoomSelector>();
    Morvane::Tests::CFakeMouseEvent down(C2DPoint(20, 15));
    Morvane::Tests::CFakeMouseEvent drag(C2DPoint(120, 80));
    selector.GetMouseTarget()->OnLeftButtonDown(down);
    // The button is left down until the picture is written, since the outline exists only while
    // the selection is in progress.
    selector.GetMouseTarget()->OnMouseDrag(drag);
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/SkinEngine";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(MvPlatform::World::WriteWindowPNG(m_Window, folder + "/pads-window.png"));
    // The outline of the selection, and nothing inside it.
    EXPECT_EQ(0xFFFFD000u, PixelOf(selector, 20, 15));
    // The selection spans (20, 15) to (120, 80), so this point lies well inside it and must show
    // the pad and not the outline's colour.
    EXPECT_NE(0xFFFFD000u, PixelOf(selector, 60, 40));
    selector.GetMouseTarget()->OnLeftButtonUp(drag);
    EXPECT_NE(0xFFFFD000u, PixelOf(selector, 20, 15)) << "hidden after the release";
}

} // namespace
