// The image slider in a light widget tree in the window, with track and thumb images of distinct
// solid colours, driven by injected clicks and drags; and the geometry of its graphic.

#include "Morvane/DataModel/GUIWidgets/CSkinLinearParamSlider.h"

#include "ModelWidgetTestSupport.h"
#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CSkinLinearParamSlider;
using Morvane::DataModel::GUIWidgets::CSkinParamLinearSliderGraphics;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::CRedrawRecorder;
using Morvane::Tests::Filled;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

constexpr int kNormal = 1;

// One colour per catalog and widget state slot.
constexpr std::uint32_t Plain(int slot) { return 0xFF000000u | std::uint32_t(0x40 + 0x20 * slot) << 16; }
constexpr std::uint32_t Selected(int slot) { return 0xFF000000u | std::uint32_t(0x40 + 0x20 * slot) << 8; }
constexpr std::uint32_t Thumb(int slot) { return 0xFF000000u | std::uint32_t(0x40 + 0x20 * slot); }

struct Shape
{
    bool horizontal;
    C2DSize track;
    // 0 by 0 for no thumb image.
    C2DSize thumb;
    int before;
    int after;
    C2DPoint trackCentre{-1, -1};
    C2DPoint thumbCentre{-1, -1};
};

// A horizontal track 100 x 10 with margins of 5 and a thumb 11 x 20 centred at (5, 9): the track
// lies at (0, 5), the thumb's centre travels over x 5 to 94 with the thumb's top at 0.
const Shape kHorizontal{true, C2DSize(100, 10), C2DSize(11, 20), 5, 5};

// The slider at (20, 30) of the root, on a continuous parameter 0..1 whose default is 0.
class CSkinLinearParamSliderTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    void SetUp() override
    {
        LightModelWidgetTest::SetUp();
        m_Slider = &Add(new CSkinLinearParamSlider(&m_Param), C2DPoint(20, 30));
        m_Slider->GetControl().SetPositionsCount(-1);
    }

    CSkinParamLinearSliderGraphics& Graphics() { return m_Slider->GetWidgetGraphics(); }

    // As a skin builds it: orientation, margins and centres, the images, the drawers fitted to
    // them, then the natural size.
    void Build(const Shape& shape)
    {
        m_Slider->SetOrientation(shape.horizontal);
        CSkinParamLinearSliderGraphics& graphics = Graphics();
        graphics.SetMarginBefore(shape.before);
        graphics.SetMarginAfter(shape.after);
        graphics.SetTrackCentre(shape.trackCentre);
        graphics.SetThumbCentre(shape.thumbCentre);
        // Empty slots first, so that nothing of an earlier shape is left.
        for (auto* catalog : {&graphics.GetPlainCatalog(), &graphics.GetSelectedCatalog(), &graphics.GetThumbCatalog()})
        {
            catalog->SetCount(0);
            catalog->SetCount(4);
        }
        for (int slot = 0; slot < 4; ++slot)
        {
            graphics.GetPlainCatalog().SetImage(slot, *Filled(shape.track, Plain(slot)), nullptr);
            graphics.GetSelectedCatalog().SetImage(slot, *Filled(shape.track, Selected(slot)), nullptr);
            if (shape.thumb.GetWidth() > 0)
            {
                graphics.GetThumbCatalog().SetImage(slot, *Filled(shape.thumb, Thumb(slot)), nullptr);
            }
        }
        graphics.GetTrackDrawer().FitSizeToImages();
        graphics.GetThumbDrawer().FitSizeToImages();
        graphics.SetSize(graphics.ComputeSize());
    }

    void Set(double value)
    {
        m_Param.SetValue(value);
        m_Param.Take();
    }

    void Click(int x, int y, NSUInteger modifiers = 0)
    {
        Input::SetModifiers(modifiers);
        World::Advance(1000);
        Input::MouseDown(At(*m_Slider, x, y));
        Input::MouseUp(At(*m_Slider, x, y));
        Input::SetModifiers(0);
    }

    std::uint32_t Pixel(int x, int y) { return PixelOf(*m_Slider, x, y); }

    CLoggingParam m_Param{Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.0};
    CSkinLinearParamSlider* m_Slider = nullptr;
};

TEST_F(CSkinLinearParamSliderTest, TheCentresAndMarginsPlaceTheTrackAndTheThumb)
{
    const struct Case
    {
        const char* what;
        Shape shape;
        double position;
        C2DPoint track;
        C2DPoint thumb;
        C2DSize natural;
    } cases[] = {
        {"horizontal at 0", kHorizontal, 0.0, C2DPoint(0, 5), C2DPoint(0, 0), C2DSize(100, 20)},
        {"horizontal at 1: the centre on the last pixel before the margin", kHorizontal, 1.0, C2DPoint(0, 5),
         C2DPoint(89, 0), C2DSize(100, 20)},
        // The thumb's centre a pixels below the top edge at 1, b pixels above the bottom edge at 0.
        {"vertical at 1", {false, C2DSize(10, 100), C2DSize(20, 11), 5, 5}, 1.0, C2DPoint(5, 0), C2DPoint(0, 0),
         C2DSize(20, 100)},
        {"vertical at 0", {false, C2DSize(10, 100), C2DSize(20, 11), 5, 5}, 0.0, C2DPoint(5, 0), C2DPoint(0, 89),
         C2DSize(20, 100)},
        {"vertical overhang beyond margins of 2 and 1", {false, C2DSize(10, 100), C2DSize(20, 11), 2, 1}, 0.0,
         C2DPoint(5, 4), C2DPoint(0, 96), C2DSize(20, 107)},
        // Without margins the thumb's halves stand out at both ends; 99 x 0.5 + 0.5 is 50.
        {"overhang without margins", {true, C2DSize(100, 10), C2DSize(11, 20), 0, 0}, 0.5, C2DPoint(5, 5),
         C2DPoint(50, 0), C2DSize(110, 20)},
        // -1 takes the middle in that coordinate only: the track's y 2 and the thumb's x 3 stay.
        {"one default coordinate", {true, C2DSize(100, 10), C2DSize(11, 20), 5, 5, C2DPoint(-1, 2), C2DPoint(3, -1)},
         0.0, C2DPoint(0, 7), C2DPoint(2, 0), C2DSize(102, 20)},
        {"no thumb image: the track's size", {true, C2DSize(100, 10), C2DSize(0, 0), 5, 5}, 0.0, C2DPoint(0, 0),
         C2DPoint(5, 4), C2DSize(100, 10)},
    };
    for (const Case& c : cases)
    {
        Build(c.shape);
        Set(c.position);
        EXPECT_EQ(c.track, Graphics().GetTrackOffset()) << c.what;
        EXPECT_EQ(c.thumb, Graphics().GetThumbOffset()) << c.what;
        EXPECT_EQ(c.natural, Graphics().ComputeSize()) << c.what;
        EXPECT_EQ(c.natural, m_Slider->GetSize()) << c.what;
    }
    // Resolved against the track's size, not the graphic's.
    Build({true, C2DSize(100, 10), C2DSize(11, 20), 5, 5, C2DPoint(-1, 2), C2DPoint(3, -1)});
    EXPECT_EQ(C2DPoint(49, 2), Graphics().GetEffectiveTrackCentre());
    EXPECT_EQ(C2DPoint(3, 9), Graphics().GetEffectiveThumbCentre());
}

// The same shape along the other axis: sizes and centres with x and y exchanged.
Shape Mirrored(const Shape& shape)
{
    const auto swap = [](const C2DSize& size) { return C2DSize(size.GetHeight(), size.GetWidth()); };
    const auto swapPoint = [](const C2DPoint& point) { return C2DPoint(point.GetY(), point.GetX()); };
    return {!shape.horizontal,     swap(shape.track),           swap(shape.thumb), shape.before, shape.after,
            swapPoint(shape.trackCentre), swapPoint(shape.thumbCentre)};
}

TEST_F(CSkinLinearParamSliderTest, TheNaturalSizeHoldsTheTrackAndTheThumbAtEveryPosition)
{
    const struct Case
    {
        const char* what;
        Shape shape;
        C2DSize natural;
    } cases[] = {
        {"no thumb", {true, C2DSize(100, 10), C2DSize(0, 0), 0, 0}, C2DSize(100, 10)},
        // Height max(10 - 4, 21 - 10) + max(4, 10); width 100 + max(0, 5 - 0) + max(0, 11 - 1 - 5 - 0).
        {"thumb at the default centres", {true, C2DSize(100, 10), C2DSize(11, 21), 0, 0}, C2DSize(110, 21)},
        {"margins that hold the thumb's halves", {true, C2DSize(100, 10), C2DSize(11, 21), 5, 5}, C2DSize(100, 21)},
        {"centres 0 on one-pixel images",
         {true, C2DSize(100, 1), C2DSize(1, 1), 0, 0, C2DPoint(0, 0), C2DPoint(0, 0)},
         C2DSize(100, 1)},
        {"centres -1 on one-pixel images", {true, C2DSize(100, 1), C2DSize(1, 1), 0, 0}, C2DSize(100, 1)},
    };
    for (const Case& c : cases)
    {
        Build(c.shape);
        EXPECT_EQ(c.natural, Graphics().ComputeSize()) << c.what;
        Build(Mirrored(c.shape));
        EXPECT_EQ(C2DSize(c.natural.GetHeight(), c.natural.GetWidth()), Graphics().ComputeSize())
            << c.what << ", vertical";
    }
    // Without a thumb, its centre of -1 is (0 - 1) / 2 truncated toward zero, in both coordinates.
    Build({true, C2DSize(100, 10), C2DSize(0, 0), 0, 0});
    EXPECT_EQ(C2DPoint(0, 0), Graphics().GetEffectiveThumbCentre());
}

TEST_F(CSkinLinearParamSliderTest, TheTrackFillsUpToThePositionAndTheThumbIsDrawnThere)
{
    Build(kHorizontal);
    Set(0.25);
    // 90 x 0.25 + 0.5 gives 23 filled pixels after the margin, under the thumb from x 22 to 32.
    EXPECT_EQ(Selected(kNormal), Pixel(15, 7));
    EXPECT_EQ(Thumb(kNormal), Pixel(22, 1));
    EXPECT_EQ(Thumb(kNormal), Pixel(32, 18));
    EXPECT_NE(Thumb(kNormal), Pixel(33, 1));
    EXPECT_EQ(Plain(kNormal), Pixel(40, 7));

    // Reversed, the viewer's position is 0.75 and the track fills from the maximum end.
    m_Slider->GetControl().SetReverse(true);
    EXPECT_EQ(0.75, m_Slider->GetControl().GetPosition());
    EXPECT_EQ(Plain(kNormal), Pixel(10, 7));
    EXPECT_EQ(Plain(kNormal), Pixel(50, 7));
    EXPECT_EQ(Selected(kNormal), Pixel(90, 7));
    EXPECT_EQ(Thumb(kNormal), Pixel(67, 1));

    // The images of the widget's state.
    m_Slider->SetEnabled(false);
    EXPECT_EQ(Plain(0), Pixel(10, 7));
    EXPECT_EQ(Selected(0), Pixel(90, 7));
    EXPECT_EQ(Thumb(0), Pixel(67, 1));
}

TEST_F(CSkinLinearParamSliderTest, AClickOnTheTrackJumpsThereAndAClickOnTheThumbOnlyDrags)
{
    Build(kHorizontal);
    // x 45: (45 - 5 - 0) / 90; then the drag goes on from there over the travel of 90 pixels.
    Input::MouseDown(At(*m_Slider, 45, 10));
    EXPECT_DOUBLE_EQ(40.0 / 90.0, m_Param.GetValue());
    Input::MouseDrag(At(*m_Slider, 63, 10));
    Input::MouseUp(At(*m_Slider, 63, 10));
    EXPECT_DOUBLE_EQ(40.0 / 90.0 + 0.2, m_Param.GetValue());
    Writes writes = m_Param.Take();
    ASSERT_EQ(4u, writes.size());
    EXPECT_EQ("begin", writes.front());
    EXPECT_EQ("end", writes.back());

    // The thumb now covers x 57 to 67 and reaches above the track: a press there does not jump.
    World::Advance(1000);
    Input::MouseDown(At(*m_Slider, 60, 1));
    EXPECT_EQ((Writes{"begin"}), m_Param.Take());
    Input::MouseDrag(At(*m_Slider, 69, 1));
    Input::MouseUp(At(*m_Slider, 69, 1));
    EXPECT_DOUBLE_EQ(40.0 / 90.0 + 0.3, m_Param.GetValue());
    EXPECT_FALSE(m_Slider->GetPushableState().IsPushed());
}

TEST_F(CSkinLinearParamSliderTest, JumpsClampOnTheMarginsAndATrackWithoutTravelGivesZero)
{
    Build(kHorizontal);
    Set(1.0);
    Click(2, 10);
    EXPECT_EQ((Writes{"begin", "=0", "end"}), m_Param.Take());
    Click(98, 10);
    EXPECT_EQ((Writes{"begin", "=1", "end"}), m_Param.Take());

    // The reset modifier resets without jumping.
    Set(0.5);
    Click(80, 10, NSAlternateKeyMask);
    EXPECT_EQ((Writes{"begin", "=0", "end"}), m_Param.Take());

    // Without a thumb image every click jumps, also where a thumb would be.
    Build({true, C2DSize(100, 10), C2DSize(0, 0), 5, 5});
    Set(0.0);
    Click(50, 5);
    EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());

    // A track no longer than its margins.
    Build({true, C2DSize(10, 10), C2DSize(0, 0), 5, 5});
    Set(1.0);
    Click(7, 5);
    EXPECT_EQ((Writes{"begin", "=0", "end"}), m_Param.Take());
}

TEST_F(CSkinLinearParamSliderTest, TheThumbFollowsThePointerUntilAnExplicitRangeAndAResizeRestoresIt)
{
    Build(kHorizontal);
    EXPECT_EQ(90.0, m_Slider->GetMouseControl().GetPixelRange());
    Input::MouseDown(At(*m_Slider, 5, 1));
    Input::MouseDrag(At(*m_Slider, 50, 1));
    // Clicked, the slider has the focus and shows the focused images.
    const int state = m_Slider->GetState().GetValue();
    EXPECT_EQ(Morvane::GUI::IWidgetBase::kStateFocused, state);
    EXPECT_EQ(Thumb(state), Pixel(45, 1));
    EXPECT_EQ(Thumb(state), Pixel(55, 1));
    EXPECT_NE(Thumb(state), Pixel(44, 1));
    Input::MouseUp(At(*m_Slider, 50, 1));
    EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());

    m_Slider->SetPixelRange(200);
    EXPECT_EQ(200.0, m_Slider->GetMouseControl().GetPixelRange());
    // A wider graphic stretches the track along the travel: its travel is the range again.
    Graphics().SetSize(C2DSize(150, 20));
    EXPECT_EQ(C2DSize(150, 10), Graphics().GetTrackDrawer().GetSize());
    EXPECT_EQ(140.0, m_Slider->GetMouseControl().GetPixelRange());
}

TEST_F(CSkinLinearParamSliderTest, PositionAndStateChangesAskForTheThumbsPlacesAndTheTrack)
{
    Build(kHorizontal);
    CRedrawRecorder redraws;
    Graphics().GetRedrawRequestEvent().Connect(&redraws);
    const C2DRectangle track(0, 5, 100, 10);
    Set(1.0);
    EXPECT_EQ((std::vector<C2DRectangle>{C2DRectangle(0, 0, 11, 20), C2DRectangle(89, 0, 11, 20), track}),
              redraws.m_Areas);

    redraws.m_Areas.clear();
    m_Slider->SetEnabled(false);
    EXPECT_EQ((std::vector<C2DRectangle>{C2DRectangle(89, 0, 11, 20), track}), redraws.m_Areas);
    Graphics().GetRedrawRequestEvent().DisconnectAll(&redraws);
}

TEST_F(CSkinLinearParamSliderTest, TransparentWhereTheTrackHasAlphaOrLeavesTheAreaUncovered)
{
    // The thumb stands out above and below the track.
    Build(kHorizontal);
    EXPECT_TRUE(Graphics().IsTransparent());

    Build({true, C2DSize(100, 20), C2DSize(11, 20), 5, 5});
    EXPECT_FALSE(Graphics().IsTransparent());
    Graphics().GetPlainCatalog().SetImageWithAlpha(kNormal, *Filled(C2DSize(100, 20), Plain(1)), nullptr, 255);
    EXPECT_TRUE(Graphics().IsTransparent());
}

} // namespace
