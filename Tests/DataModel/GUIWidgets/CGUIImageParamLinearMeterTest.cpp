// The image linear meter in a light widget tree in the window, with track and thumb images of
// distinct solid colours per slot, read back as pixels.

#include "Morvane/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"

#include "ModelWidgetTestSupport.h"
#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <cstdint>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using Morvane::DataModel::GUIWidgets::CGUIImageParamLinearMeterGraphics;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::CRedrawCounter;
using Morvane::Tests::Filled;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

constexpr std::uint32_t Plain(int slot) { return 0xFF000000u | std::uint32_t(0x40 + 0x40 * slot) << 16; }
constexpr std::uint32_t Selected(int slot) { return 0xFF000000u | std::uint32_t(0x40 + 0x40 * slot) << 8; }
constexpr std::uint32_t Thumb(int slot) { return 0xFF000000u | std::uint32_t(0x40 + 0x40 * slot); }

// A horizontal meter at (20, 30): a track 100 x 10 with margins of 5 and a thumb 3 x 10 over it, so
// the filled part ends at 5 + 90 p (rounded).
class CGUIImageParamLinearMeterTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    void SetUp() override { LightModelWidgetTest::SetUp(); }

    CGUIImageParamLinearMeter& Make(Morvane::DataModel::Controls::IConstParamCapture* param)
    {
        CGUIImageParamLinearMeter& meter = Add(new CGUIImageParamLinearMeter(param), C2DPoint(20, 30));
        CGUIImageParamLinearMeterGraphics& graphics = meter.GetWidgetGraphics();
        graphics.GetTrackDrawer().SetHorizontal(true);
        graphics.SetMarginBefore(5);
        graphics.SetMarginAfter(5);
        for (int slot = 0; slot < 2; ++slot)
        {
            graphics.GetPlainCatalog().SetImage(slot, *Filled(C2DSize(100, 10), Plain(slot)), nullptr);
            graphics.GetSelectedCatalog().SetImage(slot, *Filled(C2DSize(100, 10), Selected(slot)), nullptr);
            graphics.GetThumbCatalog().SetImage(slot, *Filled(C2DSize(3, 10), Thumb(slot)), nullptr);
        }
        graphics.GetTrackDrawer().FitSizeToImages();
        graphics.GetThumbDrawer().FitSizeToImages();
        graphics.SetSize(graphics.ComputeSize());
        return meter;
    }

    void Set(double value)
    {
        m_Param.SetValue(value);
        m_Param.Take();
    }

    CLoggingParam m_Param{Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.5};
};

TEST_F(CGUIImageParamLinearMeterTest, TheDisabledImagesShowInAllThreeDrawersAndOnlyThen)
{
    CGUIImageParamLinearMeter& meter = Make(&m_Param);
    meter.GetViewer().SetPositionsCount(-1);
    EXPECT_FALSE(meter.IsMouseEnabled());
    const auto shows = [&](int slot)
    {
        EXPECT_EQ(Selected(slot), PixelOf(meter, 20, 5)) << slot;
        EXPECT_EQ(Thumb(slot), PixelOf(meter, 50, 5)) << slot;
        EXPECT_EQ(Plain(slot), PixelOf(meter, 80, 5)) << slot;
    };
    shows(1);
    CRedrawCounter redraws;
    meter.GetWidgetGraphics().GetRedrawRequestEvent().Connect(&redraws);
    meter.SetEnabled(false);
    shows(0);
    meter.SetEnabled(true);
    shows(1);
    // One thumb and one track request for each change of state, all three drawers at once.
    EXPECT_EQ(4, redraws.m_Count);
    meter.GetWidgetGraphics().GetRedrawRequestEvent().DisconnectAll(&redraws);

    // Hover (made possible by the skin) looks normal.
    meter.SetMouseEnabled(true);
    Input::MouseMove(At(meter, 80, 5));
    EXPECT_EQ(Morvane::GUI::IWidgetBase::kStateMouseOver, meter.GetState().GetValue());
    shows(1);
}

TEST_F(CGUIImageParamLinearMeterTest, TheFillFollowsTheViewersReversalAndPositionsCount)
{
    CGUIImageParamLinearMeter& meter = Make(&m_Param);
    meter.GetViewer().SetPositionsCount(-1);
    Set(0.25);
    // The filled part up to x 27, the thumb over x 26 to 28.
    EXPECT_EQ(Selected(1), PixelOf(meter, 10, 5));
    EXPECT_EQ(Plain(1), PixelOf(meter, 60, 5));
    meter.GetViewer().SetReverse(true);
    EXPECT_EQ(Plain(1), PixelOf(meter, 10, 5));
    EXPECT_EQ(Selected(1), PixelOf(meter, 90, 5));

    // Five positions: quarter steps, 0.3 shows as 0.25 and 0.6 as 0.5.
    meter.GetViewer().SetReverse(false);
    meter.GetViewer().SetPositionsCount(5);
    Set(0.3);
    EXPECT_EQ(0.25, meter.GetViewer().GetPosition());
    EXPECT_EQ(Selected(1), PixelOf(meter, 20, 5));
    EXPECT_EQ(Plain(1), PixelOf(meter, 30, 5));
    Set(0.6);
    EXPECT_EQ(0.5, meter.GetViewer().GetPosition());
    EXPECT_EQ(Selected(1), PixelOf(meter, 48, 5));
    EXPECT_EQ(Plain(1), PixelOf(meter, 52, 5));
}

TEST_F(CGUIImageParamLinearMeterTest, WithoutAParameterNothingIsFilled)
{
    CGUIImageParamLinearMeter& meter = Make(nullptr);
    EXPECT_EQ(Plain(1), PixelOf(meter, 2, 5));
    EXPECT_EQ(Plain(1), PixelOf(meter, 20, 5));
    EXPECT_EQ(Thumb(1), PixelOf(meter, 5, 5));
}

} // namespace
