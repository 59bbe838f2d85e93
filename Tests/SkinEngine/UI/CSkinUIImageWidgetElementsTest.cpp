// The image widget elements of skins (knobs, sliders, linear and film-strip meters, group boxes),
// through small skins and images the tests write into a folder of their own: sizes, what the built
// widgets show (read from the window's pixels) and what drags, clicks and wheel turns given as a user
// would do to their parameters.

#include "SkinEngine/SkinWidgetElementsFixture.h"

#include "Morvane/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Morvane/DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "Morvane/Graphics/ImageGraphics.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using namespace SkinLayoutTestSupport;
using Morvane::Tests::StripColor;
namespace Input = MvPlatform::World::Input;
namespace Widgets = DataModel::GUIWidgets;

// Each test below follows one path: it writes small images, loads a skin that names them, fetches
// the built widgets by type and order, then gives input or sets a parameter and compares values,
// sizes and pixels. These numbers are the state slots of a widget's images, in the order of the
// suffix lists used further down: "_disabled", none, "_focus", "_hover". They serve as the first
// argument of StripColor and as indices into the image catalogs, so they must keep that order. The
// pushed state, slot 4, is written as a plain number where it is needed.
constexpr int kDisabledFrame = 0;
constexpr int kNormalFrame = 1;
constexpr int kFocus = 2;
constexpr int kHoverFrame = 3;

// Three opaque colours that differ from one another, also after the masking done for the disabled
// forms, so one pixel tells both the part and the state.
constexpr std::uint32_t kPlain = 0xFF2040A0;
constexpr std::uint32_t kSelectedFrame = 0xFFE0A020;
constexpr std::uint32_t kThumb = 0xFF20C040;

class SkinImageWidgetElementsTest : public SkinWidgetElementsTest
{
protected:
    // A vertical track of 10 x 100 in its plain and selected colours (the "_disabled" forms darker)
    // and a thumb of 20 x 10; the slider's natural size is 20 x 109 (the thumb's centre, (9, 4),
    // travels along the track from its first to its last pixel).
    void WriteTrackAndThumb(const C2DSize& track = C2DSize(10, 100), const C2DSize& thumb = C2DSize(20, 10))
    {
        // The skins name just "track.png" and "thumb.png"; the other files are picked up through
        // their suffixes, so these base names and the ones in the skin texts must stay the same.
        WriteSolid("track", track, kPlain);
        WriteSolid("track_selected", track, kSelectedFrame);
        WriteSolid("thumb", thumb, kThumb);
        // The mask keeps the alpha byte and clears the top bit of each colour byte: 0xFF2040A0
        // becomes 0xFF204020. The three results still differ from each other and from the enabled
        // colours.
        WriteSolid("track_disabled", track, kPlain & 0xFF7F7F7F);
        WriteSolid("track_selected_disabled", track, kSelectedFrame & 0xFF7F7F7F);
        WriteSolid("thumb_disabled", thumb, kThumb & 0xFF7F7F7F);
    }

    // A vertical drag of dy screen pixels (upwards for a positive dy) from a point of the widget.
    void DragUp(const GUI::ILightWidget& widget, int x, int y, int dy)
    {
        // Moves the simulated clock on before the press, which sets it apart in time from any
        // earlier input; the tests that send their own presses do the same.
        MvPlatform::World::Advance(1000);
        Input::MouseDown(At(widget, x, y));
        // The widget's y grows downwards, so moving up subtracts dy. The whole distance comes in a
        // single move and may end outside the widget: from y 2 with a dy of 40 it ends at y -38.
        Input::MouseDrag(At(widget, x, y - dy));
        Input::MouseUp(At(widget, x, y - dy));
    }
};

// Knobs.

TEST_F(SkinImageWidgetElementsTest, AKnobHasAPositionPerFrameUnlessItsAttributesOrParameterSayOtherwise)
{
    // One knob per row: the attributes added to the element, the parameter it is bound to, and the
    // expected frames and positions.
    struct SCase
    {
        const char* m_Attributes;
        const char* m_Param;
        int m_Frames;
        int m_Positions;
    };
    // Without images_count a knob has two frames. A positions_count of -1 means one position per
    // frame, while -5 makes the knob continuous, which is reported as -1. A positive count is
    // taken as given.
    const SCase cases[] = {
        {"", "real", 2, 2},
        {" images_count='101'", "real", 101, 101},
        {" images_count='101' positions_count='-1'", "real", 101, 101},
        {" images_count='101' positions_count='-5'", "real", 101, -1},
        {" images_count='101' positions_count='5'", "real", 101, 5},
        // A discrete parameter's own count replaces the frames'.
        {" images_count='101'", "three", 101, 3},
    };
    // The same file serves each row, including the first, where its height is simply split in two
    // because no images_count is given.
    WriteStrips("k", 101, C2DSize(20, 4));
    for (const SCase& row : cases)
    {
        ASSERT_TRUE(LoadWithModel(std::string("<ROW><IMAGE_PARAM_KNOB param_id='") + row.m_Param + "'" +
                                  row.m_Attributes + " image='k.png'/></ROW>"))
            << ::testing::PrintToString(Errors());
        auto& knob = Built<Widgets::CGUIImageParamKnob>();
        EXPECT_EQ(row.m_Frames, knob.GetWidgetGraphics().GetFramesCount()) << row.m_Attributes;
        EXPECT_EQ(row.m_Positions, knob.GetControl().GetPositionsCount()) << row.m_Attributes << row.m_Param;
        // The skin must go before the next row loads its own; knob refers to a widget of this skin
        // and isn't used after this line.
        Unload();
    }

    // Continuous: the frame nearest to the position of the 101.
    ASSERT_TRUE(
        LoadWithModel("<ROW><IMAGE_PARAM_KNOB param_id='real' images_count='101' positions_count='-5' "
                      "image='k.png'/></ROW>"));
    auto& knob = Built<Widgets::CGUIImageParamKnob>();
    EXPECT_EQ(C2DSize(20, 4), knob.GetSize());
    // The 101 frames cover 0 to 1 in 100 steps, so 0.303 falls at 30.3 and shows frame 30.
    Param("real")->SetValue(0.303);
    EXPECT_EQ(StripColor(kNormalFrame, 30), PixelOf(knob, 10, 2));
    // Two positions: a small drag snaps the parameter to its maximum.
    Unload();
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_PARAM_KNOB param_id='real' image='k.png'/></ROW>"));
    // With no pixel_range the travel is 60 pixels, so 40 pixels give about 0.67, which is nearer
    // to 1 than to 0.
    DragUp(Built<Widgets::CGUIImageParamKnob>(), 10, 2, 40);
    EXPECT_EQ(1.0, Value("real"));
}

TEST_F(SkinImageWidgetElementsTest, AKnobsPixelRangeIsScaledAndItsOrientationsActOnlyForHorizontal)
{
    // The default range of 60 pixels is not multiplied by the scale: 30 / 60 is 0.5. A range given
    // in the skin is: 100 becomes 200, and 30 / 200 is 0.15. "Horizontal" with a capital is not
    // recognised and leaves the knob vertical, whereas "horizontal" makes it ignore an upward
    // drag.
    struct SCase
    {
        const char* m_Attributes;
        int m_Drag;
        double m_Value;
    };
    // At scale 2, a drag of 30 screen pixels upwards.
    const SCase cases[] = {
        {"", 30, 0.5},
        {" pixel_range='100'", 30, 0.15},
        {" orientation='Horizontal'", 30, 0.5},
        {" orientation='horizontal'", 30, 0.0},
    };
    WriteStrips("k", 101, C2DSize(20, 4));
    for (const SCase& row : cases)
    {
        ASSERT_TRUE(LoadWithModel(std::string("<CELL scaling='2'><IMAGE_PARAM_KNOB param_id='real' "
                                              "images_count='101' positions_count='-2'") +
                                  row.m_Attributes + " image='k.png'/></CELL>"))
            << ::testing::PrintToString(Errors());
        auto& knob = Built<Widgets::CGUIImageParamKnob>();
        // Loaded at twice the size: one frame of 40 x 8.
        EXPECT_EQ(C2DSize(40, 8), knob.GetSize());
        DragUp(knob, 20, 4, row.m_Drag);
        // The value comes from floating-point division of pixels, hence the tolerance.
        EXPECT_NEAR(row.m_Value, Value("real"), 1e-9) << row.m_Attributes;
        Unload();
    }
    // A horizontal knob drags rightwards; frames side by side only for "horizontal".
    WriteStrips("h", 3, C2DSize(10, 10), false);
    ASSERT_TRUE(
        LoadWithModel("<ROW><IMAGE_PARAM_KNOB param_id='real' images_count='3' orientation='horizontal' "
                      "image_orientation='horizontal' image='h.png'/></ROW>"))
        << ::testing::PrintToString(Errors());
    // Three frames of 10 x 10 side by side make an image 30 pixels wide. The size check fails if
    // the frames are cut along the wrong axis.
    auto& knob = Built<Widgets::CGUIImageParamKnob>();
    EXPECT_EQ(C2DSize(10, 10), knob.GetSize());
    MvPlatform::World::Advance(1000);
    Input::MouseDown(At(knob, 5, 5));
    // 30 pixels to the right over the default range of 60 give 0.5, the middle one of the three
    // positions, which is frame 1. The pointer ends outside the knob, and the hover strip is still
    // the one expected right after the release.
    Input::MouseDrag(At(knob, 35, 5));
    Input::MouseUp(At(knob, 35, 5));
    EXPECT_EQ(0.5, Value("real"));
    EXPECT_EQ(StripColor(kHoverFrame, 1), PixelOf(knob, 5, 5));
}

TEST_F(SkinImageWidgetElementsTest, AKnobResetsOnlyWithItsKeyAndPublishesItsPushedState)
{
    // The modifier is the key held during the click, and m_Resets tells whether that click should
    // bring the parameter back to its default.
    struct SCase
    {
        const char* m_Attribute;
        MvPlatform::NSUInteger m_Modifier;
        bool m_Resets;
    };
    // Alt is the reset key unless the attribute holds a word the knob knows. "Ctrl" with a capital
    // is not one, so Alt stays in force and Control does nothing; "ctrl" replaces it.
    const SCase cases[] = {
        {"", MvPlatform::NSAlternateKeyMask, true},
        {" reset_modifier_key='Ctrl'", MvPlatform::NSAlternateKeyMask, true},
        {" reset_modifier_key='Ctrl'", MvPlatform::NSControlKeyMask, false},
        {" reset_modifier_key='ctrl'", MvPlatform::NSControlKeyMask, true},
    };
    WriteStrips("k", 2, C2DSize(20, 20));
    for (const SCase& row : cases)
    {
        // The name in the list asks for a constant parameter made from the element's id, "k", and
        // ".pushed". The negative positions_count keeps the knob continuous; otherwise its two
        // frames would give it two positions.
        ASSERT_TRUE(
            LoadWithModel(std::string("<ROW><IMAGE_PARAM_KNOB id='k' param_id='wide' positions_count='-2'") +
                              row.m_Attribute + " image='k.png'/></ROW>",
                          {"k.pushed"}))
            << ::testing::PrintToString(Errors());
        auto& knob = Built<Widgets::CGUIImageParamKnob>();
        // 5.0 is away from the default of 0.0, so a reset can be told from a click that changes
        // nothing.
        Param("wide")->SetValue(5.0);
        Input::SetModifiers(row.m_Modifier);
        Click(knob);
        // The modifiers stay set until changed, so they are cleared here; the press further down
        // must be a plain one.
        Input::SetModifiers(0);
        EXPECT_EQ(row.m_Resets ? 0.0 : 5.0, Value("wide")) << row.m_Attribute << " " << row.m_Modifier;
        ModelDynamicObjects::ConstParam* pushed = ConstParam("k.pushed");
        // An assertion that ends the test, because the pointer is dereferenced in the lines that
        // follow.
        ASSERT_NE(nullptr, pushed);
        MvPlatform::World::Advance(1000);
        Input::MouseDown(At(knob, 5, 5));
        // The published parameter is 1 just while the button is held and returns to 0 on release,
        // so it has to be read between the two events.
        EXPECT_EQ(1.0, pushed->GetValue());
        // Slot 4 is the pushed strip. Whether the row left the parameter at 0.0 or 5.0, the nearer
        // of the two frames is the second one, so one expectation fits each row.
        EXPECT_EQ(StripColor(4, 1), PixelOf(knob, 5, 15));
        Input::MouseUp(At(knob, 5, 5));
        EXPECT_EQ(0.0, pushed->GetValue());
        Unload();
    }
}

TEST_F(SkinImageWidgetElementsTest, AKnobsStateImagesFillTheirSlotsAndItIsOneFrameOfTheLargest)
{
    // Each state strip of its own size, so that the slot it landed in shows.
    const char* const suffixes[] = {"_disabled", "", "_focus", "_hover", "_pushed"};
    // The images are 10 to 14 pixels wide and of one solid colour each, so the colour names the
    // slot whichever frame is drawn.
    for (int slot = 0; slot < 5; ++slot)
    {
        WriteSolid(std::string("s") + suffixes[slot], C2DSize(10 + slot, 40), StripColor(slot, 0));
    }
    ASSERT_TRUE(LoadWithModel("<CELL scaling='2'><IMAGE_PARAM_KNOB param_id='real' image='s.png' "
                              "enabled='false'/></CELL>"))
        << ::testing::PrintToString(Errors());
    auto& knob = Built<Widgets::CGUIImageParamKnob>();
    // The pushed strip is the widest: 14 x 40 at scale 2 in two frames.
    EXPECT_EQ(C2DSize(28, 40), knob.GetSize());
    EXPECT_EQ(StripColor(kDisabledFrame, 0), PixelOf(knob, 5, 5));
    // Enabling the widget must change the strip it draws without the skin being loaded again.
    knob.SetEnabled(true);
    EXPECT_EQ(StripColor(kNormalFrame, 0), PixelOf(knob, 5, 5));
}

// Sliders.

TEST_F(SkinImageWidgetElementsTest, ASliderJumpsToAClickOnItsTrackAndThenDragsWithThePointer)
{
    WriteTrackAndThumb();
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_PARAM_SLIDER param_id='real' image='track.png' "
                              "thumb_image='thumb.png'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& slider = Built<Widgets::CSkinLinearParamSlider>();
    // No orientation is given, and the default is vertical.
    EXPECT_FALSE(slider.GetWidgetGraphics().GetTrackDrawer().IsHorizontal());
    EXPECT_EQ(C2DSize(20, 109), slider.GetSize());
    // At 0 the thumb's centre is on the track's last pixel, at y 4 + 99.
    EXPECT_EQ(kThumb, PixelOf(slider, 10, 103));
    // At 0 no part of the track is filled, so its middle has the plain colour.
    EXPECT_EQ(kPlain, PixelOf(slider, 10, 50));

    // 25 pixels below the track's top: 1 - 25 / 100; then 10 pixels up at one pixel per pixel.
    MvPlatform::World::Advance(1000);
    Input::MouseDown(At(slider, 10, 29));
    EXPECT_DOUBLE_EQ(0.75, Value("real"));
    Input::MouseDrag(At(slider, 10, 19));
    Input::MouseUp(At(slider, 10, 19));
    EXPECT_NEAR(0.85, Value("real"), 1e-9);
    // At 0.85 the thumb's centre is 15 pixels below the track's top, at y 19. The track is filled
    // from its lower end up to there: y 90 is selected and y 8 is still plain.
    EXPECT_EQ(kSelectedFrame, PixelOf(slider, 10, 90));
    EXPECT_EQ(kPlain, PixelOf(slider, 10, 8));
    // The track is 10 pixels wide and centred under a thumb of 20, so it begins at x 5. At x 1
    // there is nothing but the thumb, which makes this a test of its height alone.
    EXPECT_EQ(kThumb, PixelOf(slider, 1, 4 + 15));

    // A click on the thumb only drags.
    const double before = Value("real");
    // y 19 lies on the thumb after the drag above. A click elsewhere on the track would have made
    // the value jump.
    Click(slider, 10, 4 + 15);
    EXPECT_EQ(before, Value("real"));
    // The wheel moves it too.
    Input::Wheel(At(slider, 10, 50), 1);
    // The wheel was turned at y 50, away from the thumb, and the value must rise rather than jump
    // to that point. The size of the step is left open.
    EXPECT_GT(Value("real"), before);
}

TEST_F(SkinImageWidgetElementsTest, ASlidersAttributesAreScaledAndOnlyTheWordHorizontalTurnsIt)
{
    // A track that lies flat, used for the vertical cases too: the orientation comes from the
    // attribute and not from the image's shape.
    WriteTrackAndThumb(C2DSize(50, 10), C2DSize(10, 20));
    struct SCase
    {
        const char* m_Orientation;
        bool m_Horizontal;
    };
    for (const SCase& row : {SCase{"", false}, SCase{" orientation='Horizontal'", false},
                             SCase{" orientation='horizontal'", true}})
    {
        ASSERT_TRUE(LoadWithModel(std::string("<ROW><IMAGE_PARAM_SLIDER param_id='real'") +
                                  row.m_Orientation + " image='track.png'/></ROW>"));
        EXPECT_EQ(
            row.m_Horizontal,
            Built<Widgets::CSkinLinearParamSlider>().GetWidgetGraphics().GetTrackDrawer().IsHorizontal());
        Unload();
    }

    // At scale 2 the track is 100 x 20 and the thumb 20 x 40. One centre of each image is left out
    // or given as -1 to show what an unset value turns into.
    ASSERT_TRUE(
        LoadWithModel("<CELL scaling='2'><IMAGE_PARAM_SLIDER param_id='real' orientation='horizontal' "
                      "h_center='-1' v_center='10' thumb_h_center='2' margin_before='3' margin_after='1' "
                      "image='track.png' thumb_image='thumb.png' width='100'/></CELL>"))
        << ::testing::PrintToString(Errors());
    Widgets::CSkinParamLinearSliderGraphics& graphics =
        Built<Widgets::CSkinLinearParamSlider>().GetWidgetGraphics();
    // -1 stands for "not set" and must not be scaled to -2, whereas the given 10 becomes 20.
    EXPECT_EQ(C2DPoint(-1, 20), graphics.GetTrackCentre());
    // Only the horizontal centre was given, 2 scaled to 4; the vertical one remains at -1.
    EXPECT_EQ(C2DPoint(4, -1), graphics.GetThumbCentre());
    EXPECT_EQ(6, graphics.GetMarginBefore());
    EXPECT_EQ(2, graphics.GetMarginAfter());
    // Only the width given: 200 pixels, the natural height kept (41 pixels, 20.5 skin units, rounded
    // to 21), and the track stretched to what the thumb's overhang leaves (4 - 6 before, 19 - 4 - 2
    // after).
    EXPECT_EQ(41, graphics.ComputeSize().GetHeight());
    // The 41 comes from the track's rows 0 to 19 with its centre at 20, and the thumb's 40 rows
    // around its own middle row 19, which puts them at 1 to 40. Together they cover rows 0 to 40.
    // Rounding to whole skin units then gives 21 * 2 = 42.
    EXPECT_EQ(C2DSize(200, 42), graphics.GetSize());
    // Before the track, 4 - 6 is negative and counts as no overhang, so just the 13 pixels after
    // it are taken from the 200.
    EXPECT_EQ(C2DSize(200 - 13, 20), graphics.GetTrackDrawer().GetSize());
}

TEST_F(SkinImageWidgetElementsTest, ASliderWithPixelRangeZeroDoesNotDragUntilItsTrackChangesSize)
{
    WriteTrackAndThumb();
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_PARAM_SLIDER param_id='real' pixel_range='0' image='track.png' "
                              "thumb_image='thumb.png'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& slider = Built<Widgets::CSkinLinearParamSlider>();
    // On the thumb, at 0: no jump, and the drag does nothing.
    DragUp(slider, 10, 103, 20);
    // The press was on the thumb, which at value 0 has its centre at y 103, so neither a jump nor
    // the drag may change the value.
    EXPECT_EQ(0.0, Value("real"));
    // A new track size gives back the range of its travel.
    slider.GetWidgetGraphics().GetTrackDrawer().SetSize(C2DSize(10, 50));
    DragUp(slider, 10, 103, 20);
    // The range is now the new track length of 50 pixels, and 20 / 50 is 0.4. Setting the track's
    // size therefore replaces the 0 that came from the skin.
    EXPECT_NEAR(0.4, Value("real"), 1e-9);
}

TEST_F(SkinImageWidgetElementsTest, ASlidersTwelveImagesGoToTheirStateSlots)
{
    // Each of its own width, to tell the slot it landed in; a "_pushed" one is not read.
    const char* const suffixes[] = {"_disabled", "", "_focus", "_hover", "_pushed"};
    // Five states for three images make fifteen files, of which the slider should take twelve.
    for (int slot = 0; slot < 5; ++slot)
    {
        for (const char* base : {"track", "track_selected", "thumb"})
        {
            WriteSolid(std::string(base) + suffixes[slot], C2DSize(10 + slot, 30), StripColor(slot, 0));
        }
    }
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_PARAM_SLIDER param_id='real' image='track.png' "
                              "thumb_image='thumb.png'/></ROW>"))
        << ::testing::PrintToString(Errors());
    Widgets::CSkinParamLinearSliderGraphics& graphics =
        Built<Widgets::CSkinLinearParamSlider>().GetWidgetGraphics();
    for (Graphics::CDynamicImageCatalog* catalog :
         {&graphics.GetPlainCatalog(), &graphics.GetSelectedCatalog(), &graphics.GetThumbCatalog()})
    {
        // A count of 4 shows that the "_pushed" image was left out. It is an assertion so that the
        // slots below are not asked for in a catalog that lacks them.
        ASSERT_EQ(4, catalog->GetCount());
        for (int slot : {kDisabledFrame, kNormalFrame, kFocus, kHoverFrame})
        {
            // Widths of 10 to 13 match the slot numbers, so an image in the wrong slot or the
            // wrong order fails here.
            EXPECT_EQ(C2DSize(10 + slot, 30), catalog->GetImageSize(slot)) << slot;
        }
    }
}

// Linear meters.

TEST_F(SkinImageWidgetElementsTest, ALinearMeterShowsItsDisabledImagesUntilEnabledAndIgnoresTheMouse)
{
    WriteTrackAndThumb();
    ASSERT_TRUE(
        LoadWithModel("<ROW><IMAGE_PARAM_LINEAR_METER param_id='real' image='track.png' "
                      "thumb_image='thumb.png' enabled='false'/>"
                      "<IMAGE_PARAM_LINEAR_METER param_id='real' image='track.png' mouse_sensitive='true'/>"
                      "<IMAGE_PARAM_LINEAR_METER param_id='real' image='track.png' "
                      "mouse_sensitive='TRUE'/></ROW>"))
        << ::testing::PrintToString(Errors());
    // Without an index Built gives the first widget of the type; 1 and 2 below follow the order of
    // the elements in the skin.
    auto& meter = Built<Widgets::CGUIImageParamLinearMeter>();
    EXPECT_EQ(C2DSize(20, 109), meter.GetSize());
    Param("real")->SetValue(0.5);
    // At 0.5 the thumb sits at mid-track: y 100 is in the filled part and y 8 above it is not. x 1
    // lies beside the track, where only the thumb is drawn.
    EXPECT_EQ(kSelectedFrame & 0xFF7F7F7F, PixelOf(meter, 10, 100));
    EXPECT_EQ(kPlain & 0xFF7F7F7F, PixelOf(meter, 10, 8));
    EXPECT_EQ(kThumb & 0xFF7F7F7F, PixelOf(meter, 1, 54));
    // All three images have to change to their enabled forms together, at the same value and the
    // same points.
    meter.SetEnabled(true);
    EXPECT_EQ(kSelectedFrame, PixelOf(meter, 10, 100));
    EXPECT_EQ(kPlain, PixelOf(meter, 10, 8));
    EXPECT_EQ(kThumb, PixelOf(meter, 1, 54));

    // A meter takes no mouse input unless the attribute is exactly "true"; "TRUE" leaves it off.
    EXPECT_FALSE(meter.IsMouseEnabled());
    EXPECT_TRUE(Built<Widgets::CGUIImageParamLinearMeter>(1).IsMouseEnabled());
    EXPECT_FALSE(Built<Widgets::CGUIImageParamLinearMeter>(2).IsMouseEnabled());
    // A click does nothing to the parameter.
    Click(meter, 10, 20);
    EXPECT_EQ(0.5, Value("real"));
}

TEST_F(SkinImageWidgetElementsTest, ALinearMeterWithOnlyAWidthStretchesItsTrackAndScalesItsMargins)
{
    // "plain" has no "_selected" companion and "bar" has one, which the two halves of this test
    // depend on.
    WriteSolid("plain", C2DSize(100, 10), kPlain);
    WriteSolid("bar", C2DSize(100, 10), kPlain);
    WriteSolid("bar_selected", C2DSize(100, 10), kSelectedFrame);
    ASSERT_TRUE(
        LoadWithModel("<CELL scaling='2'><IMAGE_PARAM_LINEAR_METER param_id='real' orientation='horizontal' "
                      "margin_before='2' margin_after='3' image='plain.png' width='60'/></CELL>"))
        << ::testing::PrintToString(Errors());
    auto& meter = Built<Widgets::CGUIImageParamLinearMeter>();
    EXPECT_EQ(C2DSize(120, 20), meter.GetSize());
    // There is no thumb and so no overhang: the track gets the full 120 pixels, and the margins of
    // 4 and 6 are kept without being taken off its length.
    EXPECT_EQ(C2DSize(120, 20), meter.GetWidgetGraphics().GetTrackDrawer().GetSize());
    EXPECT_EQ(4, meter.GetWidgetGraphics().GetMarginBefore());
    EXPECT_EQ(6, meter.GetWidgetGraphics().GetMarginAfter());
    // Without "_selected" images the filled part is the plain image too: the track looks plain.
    Param("real")->SetValue(0.5);
    EXPECT_EQ(kPlain, PixelOf(meter, 20, 10));
    EXPECT_EQ(kPlain, PixelOf(meter, 80, 10));
    // A reversed meter fills from the maximum end.
    Unload();
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_PARAM_LINEAR_METER param_id='real' orientation='horizontal' "
                              "reverse='true' image='bar.png'/></ROW>"))
        << ::testing::PrintToString(Errors());
    // A quarter filled from the right covers about x 75 to 100, so x 90 is selected and x 10 is
    // plain. A meter that was not reversed would show the opposite at both points.
    Param("real")->SetValue(0.25);
    auto& reversed = Built<Widgets::CGUIImageParamLinearMeter>();
    EXPECT_EQ(kPlain, PixelOf(reversed, 10, 5));
    EXPECT_EQ(kSelectedFrame, PixelOf(reversed, 90, 5));
}

// Film-strip meters.

TEST_F(SkinImageWidgetElementsTest, AMeterOfTenFramesQuantisesAContinuousParameterAndIsOneFrame)
{
    WriteStrips("m", 10, C2DSize(12, 6));
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_PARAM_METER param_id='real' images_count='10' image='m.png'/>"
                              "<IMAGE_PARAM_METER param_id='real' images_count='10' image='m.png' "
                              "enabled='false'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& meter = Built<Widgets::CGUIImageParamMeter>();
    auto& disabled = Built<Widgets::CGUIImageParamMeter>(1);
    EXPECT_EQ(C2DSize(12, 6), meter.GetSize());
    // The parameter is continuous, so the ten positions come from the frame count.
    EXPECT_EQ(10, meter.GetViewer().GetPositionsCount());
    EXPECT_FALSE(meter.IsMouseEnabled());
    for (int frame = 0; frame < 10; ++frame)
    {
        // Ten frames have nine steps between them, so frame / 9.0 hits each position exactly;
        // dividing by 10 would never reach the last frame.
        Param("real")->SetValue(frame / 9.0);
        EXPECT_EQ(StripColor(kNormalFrame, frame), PixelOf(meter, 6, 3)) << frame;
        // The disabled meter follows the parameter as well and shows the same frame number from
        // its own strip.
        EXPECT_EQ(StripColor(kDisabledFrame, frame), PixelOf(disabled, 6, 3)) << frame;
    }
    // Frames side by side.
    Unload();
    // No images_count is given below, so the two frames of this 16 x 6 image are the default, and
    // one of them is 8 x 6.
    WriteStrips("h", 2, C2DSize(8, 6), false);
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_PARAM_METER param_id='real' image_orientation='horizontal' "
                              "image='h.png'/></ROW>"));
    EXPECT_EQ(C2DSize(8, 6), Built<Widgets::CGUIImageParamMeter>().GetSize());
}

// Bound by identifier when the model is linked, each element on its own; once the skin's disconnection
// list ran, the widgets (still alive until the skin goes) no longer follow the parameter.
TEST_F(SkinImageWidgetElementsTest, ElementsOnOneIdentifierBothFollowItUntilTheSkinDisconnects)
{
    WriteStrips("m", 10, C2DSize(12, 6));
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_PARAM_METER param_id='real' images_count='10' image='m.png'/>"
                              "<IMAGE_PARAM_METER param_id='real' images_count='10' image='m.png'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& first = Built<Widgets::CGUIImageParamMeter>();
    auto& second = Built<Widgets::CGUIImageParamMeter>(1);
    // 1/3 is 3/9, one of the ten positions, so quantising leaves the value as it is and both
    // viewers can be compared with it directly.
    Param("real")->SetValue(1.0 / 3.0);
    EXPECT_DOUBLE_EQ(1.0 / 3.0, first.GetViewer().GetPosition());
    EXPECT_DOUBLE_EQ(1.0 / 3.0, second.GetViewer().GetPosition());

    // This unloads the skin's UI directly instead of calling the fixture's Unload, because the two
    // references are still read below and the widgets must outlive the disconnection.
    m_SkinUI.Unload();
    // The positions are read again after the unload, so the test claims only that later parameter
    // changes have no effect, not which position the disconnection leaves.
    const double firstAfter = first.GetViewer().GetPosition();
    const double secondAfter = second.GetViewer().GetPosition();
    Param("real")->SetValue(1.0);
    EXPECT_EQ(firstAfter, first.GetViewer().GetPosition());
    EXPECT_EQ(secondAfter, second.GetViewer().GetPosition());
}

// Group boxes.

TEST_F(SkinImageWidgetElementsTest, AGroupBoxReadsItsNinePartsAndTilesThemUnlessStretched)
{
    const char* const parts[] = {"_top_left", "_top",         "_top_right", "_left",        "_center",
                                 "_right",    "_bottom_left", "_bottom",    "_bottom_right"};
    // Each part gets a colour of its own from the pair (part % 5, part); the remainder keeps the
    // first number within the five state slots.
    for (int part = 0; part < 9; ++part)
    {
        WriteSolid(std::string("box") + parts[part], C2DSize(4, 4), StripColor(part % 5, part));
    }
    // A red image under the bare name, used at the end to show that it is not drawn.
    WriteSolid("box", C2DSize(4, 4), kRed);
    std::string partAttributes;
    for (const char* part : parts)
    {
        partAttributes += std::string(" image") + part + "='box" + part + ".png'";
    }
    // The mode expected for each spelling of the attribute: "yes" is not accepted and leaves the
    // parts repeated, like no attribute at all.
    struct SCase
    {
        const char* m_Stretch;
        int m_Mode;
    };
    for (const SCase& row : {SCase{"", Graphics::CImageGraphics::kDrawRepeat},
                             SCase{" stretch='yes'", Graphics::CImageGraphics::kDrawRepeat},
                             SCase{" stretch='true'", Graphics::CImageGraphics::kDrawStretch}})
    {
        ASSERT_TRUE(LoadWithModel(std::string("<ROW><IMAGE_GROUP_BOX ") + partAttributes +
                                  " width='40' height='30'" + row.m_Stretch + "/></ROW>"))
            << ::testing::PrintToString(Errors());
        auto& box = Built<Widgets::CGUIImageGroupBox>();
        // The parts are of one solid colour, so repeating and stretching give the same pixels; the
        // mode has to be asked for.
        EXPECT_EQ(row.m_Mode, box.GetWidgetGraphics().GetDrawMode()) << row.m_Stretch;
        EXPECT_EQ(C2DSize(40, 30), box.GetSize());
        EXPECT_FALSE(box.IsMouseEnabled());
        // With corners of 4 x 4 in a box of 40 x 30, the right column begins at x 36 and the
        // bottom row at y 26. Each point lies inside one part, in the order of the list of
        // suffixes.
        const std::pair<C2DPoint, int> probes[] = {{{1, 1}, 0},  {{20, 1}, 1},  {{38, 2}, 2},
                                                   {{1, 15}, 3}, {{20, 15}, 4}, {{38, 15}, 5},
                                                   {{1, 28}, 6}, {{20, 28}, 7}, {{38, 28}, 8}};
        for (const auto& [point, part] : probes)
        {
            EXPECT_EQ(StripColor(part % 5, part), PixelOf(box, point.GetX(), point.GetY())) << part;
        }
        Unload();
    }
    // "image" is not a part, nor are files named after it.
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_GROUP_BOX image='box.png' width='40' height='30'/></ROW>"));
    // None of the nine parts was given, so the box draws nothing at its centre and the grey behind
    // it shows.
    EXPECT_EQ(kGrey, PixelOf(Built<Widgets::CGUIImageGroupBox>(), 20, 15));
}

TEST_F(SkinImageWidgetElementsTest, AGroupBoxWithOnlyAWidthStretchesVerticallyWithItsCell)
{
    WriteSolid("b_top_left", C2DSize(4, 4), kRed);
    // The scale is set on the element itself: its width of 50 becomes 100, while the column's
    // height of 80 is outside that scale and is filled as it is.
    ASSERT_TRUE(
        LoadWithModel("<COLUMN height='80'>"
                      "<IMAGE_GROUP_BOX scaling='2' image_top_left='b_top_left.png' width='50' flex='1'/>"
                      "</COLUMN>"))
        << ::testing::PrintToString(Errors());
    auto& box = Built<Widgets::CGUIImageGroupBox>();
    EXPECT_EQ(100, box.GetSize().GetWidth());
    EXPECT_EQ(80, box.GetSize().GetHeight());
    EXPECT_EQ(kRed, PixelOf(box, 1, 1));
    Unload();
    ASSERT_TRUE(LoadWithModel("<CELL scaling='2'><IMAGE_GROUP_BOX width='20' height='15'/></CELL>"));
    // Here the scale comes from the enclosing cell and both sides are given: 20 x 15 becomes 40 x
    // 30, for the widget and its graphics alike, without any image.
    EXPECT_EQ(C2DSize(40, 30), Built<Widgets::CGUIImageGroupBox>().GetSize());
    EXPECT_EQ(C2DSize(40, 30), Built<Widgets::CGUIImageGroupBox>().GetWidgetGraphics().GetSize());
}

// The whole: a small skin of every image widget, driven as a user would.

TEST_F(SkinImageWidgetElementsTest, ASkinOfImageWidgetsIsDrivenAndWrittenAsAPictureForAPerson)
{
    WriteStrips("knob", 11, C2DSize(40, 40), true, true);
    WriteStrips("meter", 5, C2DSize(30, 40), true, true);
    WriteTrackAndThumb();
    WriteSolid("bar", C2DSize(100, 12), kPlain);
    WriteSolid("bar_selected", C2DSize(100, 12), kSelectedFrame);
    const char* const parts[] = {"_top_left", "_top",         "_top_right", "_left",        "_center",
                                 "_right",    "_bottom_left", "_bottom",    "_bottom_right"};
    // Part 4 is the centre, in dark grey; the other even numbers are the corners, in light grey,
    // and the odd ones are the edges.
    for (int part = 0; part < 9; ++part)
    {
        WriteSolid(std::string("frame") + parts[part], C2DSize(8, 8),
                   part == 4 ? 0xFF404040 : (part % 2 == 0 ? 0xFFC0C0C0 : 0xFF909090));
    }
    std::string frame;
    for (const char* part : parts)
    {
        frame += std::string(" image") + part + "='frame" + part + ".png'";
    }
    // The row is listed after the group box in the stack and is drawn over it. The slider and the
    // linear meter share "wide", so moving one must show in the other.
    ASSERT_TRUE(LoadWithModel(
        "<LAYER_STACK><IMAGE_GROUP_BOX" + frame +
            " width='400' height='300'/>"
            "<ROW spacing='16' margin='16'>"
            "<IMAGE_PARAM_KNOB id='knob' param_id='real' images_count='11' image='knob.png'/>"
            "<IMAGE_PARAM_SLIDER param_id='wide' image='track.png' thumb_image='thumb.png'/>"
            "<IMAGE_PARAM_LINEAR_METER param_id='wide' orientation='horizontal' image='bar.png'/>"
            "<IMAGE_PARAM_METER param_id='three' images_count='5' image='meter.png'/>"
            "</ROW></LAYER_STACK>",
        {"knob.pushed"}))
        << ::testing::PrintToString(Errors());
    auto& knob = Built<Widgets::CGUIImageParamKnob>();
    auto& slider = Built<Widgets::CSkinLinearParamSlider>();
    auto& linear = Built<Widgets::CGUIImageParamLinearMeter>();
    auto& meter = Built<Widgets::CGUIImageParamMeter>();

    // The knob dragged up 42 of its 60 pixels, then a wheel turn of one step back.
    DragUp(knob, 20, 20, 42);
    // 42 / 60 is 0.7, which is also one of the eleven positions, so snapping doesn't change it.
    EXPECT_NEAR(0.7, Value("real"), 1e-9);
    Input::Wheel(At(knob, 20, 20), -1);
    // One wheel step is one position, and eleven positions are 0.1 apart.
    EXPECT_NEAR(0.6, Value("real"), 1e-9);
    // 0.6 is frame 6 of 0 to 10, in the hover strip because the pointer is still over the knob
    // after the wheel turn.
    EXPECT_EQ(StripColor(kHoverFrame, 6), PixelOf(knob, 20, 30));
    // The slider clicked three quarters up its track, which the linear meter shows too.
    MvPlatform::World::Advance(1000);
    Input::MouseDown(At(slider, 10, 29));
    Input::MouseUp(At(slider, 10, 29));
    // y 29 is 25 pixels below the track's top, as in the slider test above; three quarters of the
    // travel is 5.0 in this parameter's range.
    EXPECT_DOUBLE_EQ(5.0, Value("wide"));
    Input::Wheel(At(slider, 10, 50), 1);
    EXPECT_GT(Value("wide"), 5.0);
    Param("three")->SetValue(2.0);
    // 2.0 is the highest value of "three", so the meter shows the last of its five frames although
    // the parameter has fewer values than the meter has frames.
    EXPECT_EQ(StripColor(kNormalFrame, 4), PixelOf(meter, 15, 30));
    // The linear meter was never touched. It is filled at x 10 and still plain at x 95, as suits a
    // value a little above three quarters.
    EXPECT_EQ(kSelectedFrame, PixelOf(linear, 10, 6));
    EXPECT_EQ(kPlain, PixelOf(linear, 95, 6));
    // The frame shows around and between the widgets.
    EXPECT_EQ(0xFFC0C0C0, Pixel(2, 2));
    // The right edge of the frame begins at x 392 and the widgets end well before x 390, so this
    // point shows the centre part. Pixel takes window coordinates, unlike PixelOf.
    EXPECT_EQ(0xFF404040, Pixel(390, 200));

    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/SkinEngine";
    // Creates the missing folders on the way and does nothing if they are already there.
    std::filesystem::create_directories(folder);
    // Checks only that the picture could be written; its contents are meant for the eye and are
    // not compared with anything.
    EXPECT_TRUE(MvPlatform::World::WriteWindowPNG(m_Window, folder + "/image-widgets-window.png"));
}

} // namespace
