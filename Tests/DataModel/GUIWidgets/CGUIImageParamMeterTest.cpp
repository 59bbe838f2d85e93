// The image meter in a light widget tree in the window, with strips whose frames tell by their
// colour which slot and frame it shows.

#include "Morvane/DataModel/GUIWidgets/CGUIImageParamMeter.h"

#include "ModelWidgetTestSupport.h"

#include <gtest/gtest.h>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIImageParamMeter;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Strip;
using Morvane::Tests::StripColor;

namespace
{

// Checks which frame the image meter draws by reading one pixel back after each change of the
// parameter or of the enabled state. The state picks the strip, 1 for enabled and 0 for disabled,
// and the parameter's position picks the frame within it. Each strip colour stands for one such
// pair, so a single pixel tells both.
class CGUIImageParamMeterTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    void SetUp() override
    {
        LightModelWidgetTest::SetUp();
        m_Meter = &Add(new CGUIImageParamMeter(&m_Param), C2DPoint(20, 30));
        SetFrames(2);
    }

    // As a skin gives them: the count, the normal and the disabled strips, then one frame's size.
    void SetFrames(int frames)
    {
        auto& graphics = m_Meter->GetWidgetGraphics();
        graphics.SetFramesCount(frames);
        graphics.SetImage(1, *Strip(1, frames, C2DSize(16, 16)), nullptr);
        graphics.SetImage(0, *Strip(0, frames, C2DSize(16, 16)), nullptr);
        graphics.FitToFrame();
    }

    void Set(double value) { m_Param.SetValue(value); }
    std::uint32_t Shown() { return PixelOf(*m_Meter, 8, 8); }

    CLoggingParam m_Param{Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.0};
    CGUIImageParamMeter* m_Meter = nullptr;
};

TEST_F(CGUIImageParamMeterTest, TheFrameOfThePositionShowsFromTheStripOfTheState)
{
    EXPECT_EQ(C2DSize(16, 16), m_Meter->GetSize());
    EXPECT_FALSE(m_Meter->IsMouseEnabled());
    // Two strips of two frames each give the four catalog entries.
    EXPECT_EQ(4, m_Meter->GetWidgetGraphics().GetDrawer().GetCatalog().GetCount());
    Set(0.49);
    EXPECT_EQ(StripColor(1, 0), Shown());
    Set(0.5);
    EXPECT_EQ(StripColor(1, 1), Shown());

    m_Meter->SetEnabled(false);
    EXPECT_EQ(0, m_Meter->GetActiveState().GetValue());
    // Disabling changes only the strip: the value is still 0.5, so frame 1 stays. The next write
    // shows that a disabled meter keeps following its parameter.
    EXPECT_EQ(StripColor(0, 1), Shown());
    Set(0.2);
    EXPECT_EQ(StripColor(0, 0), Shown());
    m_Meter->SetEnabled(true);
    EXPECT_EQ(StripColor(1, 0), Shown());
}

TEST_F(CGUIImageParamMeterTest, TheFramesCountQuantisesThePositionAndOneFrameShowsAlways)
{
    SetFrames(10);
    EXPECT_EQ(20, m_Meter->GetWidgetGraphics().GetDrawer().GetCatalog().GetCount());
    EXPECT_EQ(10, m_Meter->GetViewer().GetPositionsCount());
    // The frame is the value times 9, the last frame's index, rounded to the nearest: 0.05 gives
    // 0.45 and frame 0, 0.06 gives 0.54 and frame 1, and 0.95 gives 8.55 and frame 9.
    const struct
    {
        double value;
        int frame;
    } cases[] = {{0.0, 0}, {0.05, 0}, {0.06, 1}, {0.45, 4}, {0.95, 9}, {1.0, 9}};
    for (const auto& c : cases)
    {
        Set(c.value);
        EXPECT_EQ(StripColor(1, c.frame), Shown()) << c.value;
    }

    // With one frame the last index is 0, so every value must land on frame 0.
    SetFrames(1);
    for (double value : {0.0, 0.5, 1.0})
    {
        Set(value);
        EXPECT_EQ(StripColor(1, 0), Shown()) << value;
    }
}

} // namespace
