// The XY curves graph with a ruler under it and a colour scale beside it, as a skin shows them: light
// widgets drawn in a window through the light widget adapter, written as a picture for a person to
// look at.

#include "Morvane/DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUIRuler.h"

#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"

#include "DataModel/FunctionTestDoubles.h"
#include "GUI/WidgetTestSupport.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace Morvane::Tests
{
namespace
{

using Core::C2DPoint;
using Core::C2DSize;
using DataModel::GUIWidgets::CGUIColorScaleViewer;
using DataModel::GUIWidgets::CGUIRuler;
using DataModel::GUIWidgets::CXYCurvesGraphics;
using DataModel::GUIWidgets::CXYCurvesViewer;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Real;
using namespace MvPlatform;

class XYCurvesViewerWindowTest : public WidgetTest
{
protected:
    // The graphics layer keeps its default font for the process: made here, before any test's count
    // of the objects it leaves alive.
    static void SetUpTestSuite()
    {
        CParamInfo info(Real, 0.0, 1.0, 0.0, "warm", nullptr, nullptr);
        CGUIRuler warm(&info);
        warm.GetRulerGraphics().SetSize(C2DSize(50, 20));
        Graphics::CDIBBitmap bitmap(C2DSize(50, 20), Graphics::k32Bits);
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(nullptr));
        warm.GetRulerGraphics().Draw(*surface);
    }
};

bool InkedIn(NSWindow* window, int left, int top, int width, int height)
{
    for (int y = top; y < top + height; ++y)
    {
        for (int x = left; x < left + width; ++x)
        {
            if (World::PixelAt(window, x, y) != 0xFFFFFFFFU)
            {
                return true;
            }
        }
    }
    return false;
}

// A Lissajous figure (2 : 3) of 151 x 151 pixels at (20, 10), a ruler of its X range under it and a colour
// scale from blue (low) to red (high) of 20 x 151 pixels at (200, 10), on white.
TEST_F(XYCurvesViewerWindowTest, APlotWithItsRulerAndColourScaleIsDrawnAndWrittenAsAPicture)
{
    const auto axes = [](CCaptureCurve& curve)
    {
        curve.GetInfo().SetXInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "t", nullptr, nullptr));
        curve.GetInfo().SetYInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "v", nullptr, nullptr));
    };
    CCaptureCurve xCurve(new FunctionTest::CRecordingFunction(
        [](double t) { return 0.5 + 0.45 * std::sin(4.0 * std::numbers::pi * t); }));
    CCaptureCurve yCurve(new FunctionTest::CRecordingFunction(
        [](double t) { return 0.5 + 0.45 * std::cos(6.0 * std::numbers::pi * t); }));
    axes(xCurve);
    axes(yCurve);
    CParamInfo range(Real, 0.0, 1.0, 0.0, "x", nullptr, nullptr);

    auto* background = new Graphics::CColorDrawer({255, 255, 255}, false);
    background->SetSize(C2DSize(240, 200));
    auto* root = new GUI::LightWidgets::CGraphicsLightWidget(background,
                                                             GUI::LightWidgets::CGraphicsLightWidget::kOwned);

    auto* plot = new CXYCurvesViewer(&xCurve, &yCurve);
    plot->GetXYGraphics().SetGraphStyle(CXYCurvesGraphics::kCurve);
    plot->GetXYGraphics().SetColor({0, 0x80, 0});
    plot->GetXYGraphics().SetAntiAlias(true);
    plot->SetPosition(C2DPoint(20, 10));
    plot->SetSize(C2DSize(151, 151));
    root->AddChild(plot, true, nullptr);

    auto* ruler = new CGUIRuler(&range);
    ruler->GetAxis().SetPositionsCount(5);
    ruler->GetRulerGraphics().SetSize(C2DSize(151, 0));
    ruler->GetRulerGraphics().AdjustHeightToText();
    ruler->SetPosition(C2DPoint(20, 165));
    root->AddChild(ruler, true, nullptr);

    auto* scale = new CGUIColorScaleViewer(&range);
    scale->GetColorScaleGraphics().SetVertical(1);
    scale->GetColorScaleGraphics().SetLowColor({0, 0, 255});
    scale->GetColorScaleGraphics().SetHighColor({255, 0, 0});
    scale->SetPosition(C2DPoint(200, 10));
    scale->SetSize(C2DSize(20, 151));
    root->AddChild(scale, true, nullptr);

    GUI::CLightWidgetAdapter adapter(root, true);
    ASSERT_TRUE(adapter.CreatePlainView(Content()));

    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/DataModel";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(World::WriteWindowPNG(m_Window, folder + "/xy-plot-ruler-colour-scale.png"));

    EXPECT_EQ(World::PixelAt(m_Window, 210, 10), 0xFFFF0000U) << "high at the top";
    EXPECT_EQ(World::PixelAt(m_Window, 210, 160), 0xFF0000FFU) << "low at the bottom";
    // t = 0 gives (0.5, 0.95): pixel (75, 7.5) of the plot; its corners stay empty.
    EXPECT_TRUE(InkedIn(m_Window, 20 + 74, 10 + 6, 3, 3));
    EXPECT_FALSE(InkedIn(m_Window, 20, 10, 5, 5));
    // Five labels under the plot, the first centred on its left edge.
    EXPECT_TRUE(InkedIn(m_Window, 20, 165, 8, ruler->GetSize().GetHeight()));
    EXPECT_GT(ruler->GetSize().GetHeight(), 10);
}

} // namespace
} // namespace Morvane::Tests
