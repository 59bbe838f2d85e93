// The curve graph and the curve grid as a skin shows them: light widgets on one curve, drawn in a
// window through the light widget adapter, and written as a picture for a person to look at.

#include "Morvane/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUIGrid.h"

#include "Morvane/DataModel/CCaptureCurve.h"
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
using DataModel::GUIWidgets::CGUICurveGridViewer;
using DataModel::GUIWidgets::CGUICurveViewer;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Real;
using namespace MvPlatform;

constexpr std::uint32_t kCurveBlue = 0xFF0000C0U;
constexpr std::uint32_t kGridGrey = 0xFFA0A0A0U;
constexpr std::uint32_t kOriginRed = 0xFFC00000U;

using CurveViewerWindowTest = WidgetTest;

// A sine over a grid of 11 by 5 positions, 201 x 101 pixels at (20, 20) on white.
TEST_F(CurveViewerWindowTest, ACurveOverItsGridIsDrawnInAWindowAndWrittenAsAPicture)
{
    CCaptureCurve curve(new FunctionTest::CRecordingFunction(
        [](double x) { return 0.5 + 0.4 * std::sin(2.0 * std::numbers::pi * x); }));
    curve.GetInfo().SetXInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "x", nullptr, nullptr));
    curve.GetInfo().SetYInfo(CParamInfo(Real, 0.0, 1.0, 0.5, "y", nullptr, nullptr));

    auto* background = new Graphics::CColorDrawer({255, 255, 255}, false);
    background->SetSize(C2DSize(240, 140));
    auto* root = new GUI::LightWidgets::CGraphicsLightWidget(background,
                                                             GUI::LightWidgets::CGraphicsLightWidget::kOwned);

    auto* grid = new CGUICurveGridViewer(&curve);
    grid->GetViewer().GetXConfigForEdit().SetPositionsCount(11);
    grid->GetViewer().GetYConfigForEdit().SetPositionsCount(5);
    grid->GetGridGraphics().SetColor({0xA0, 0xA0, 0xA0});
    grid->GetGridGraphics().SetSubdivisionColor({0xA0, 0xA0, 0xA0});
    grid->GetGridGraphics().SetOriginColor({0xC0, 0, 0});
    grid->SetPosition(C2DPoint(20, 20));
    grid->SetSize(C2DSize(201, 101));
    root->AddChild(grid, true, nullptr);

    auto* graph = new CGUICurveViewer();
    graph->GetViewer().Connect(&curve);
    graph->GetCurveGraphics().SetColor({0, 0, 0xC0});
    graph->SetPosition(C2DPoint(20, 20));
    graph->SetSize(C2DSize(201, 101));
    root->AddChild(graph, true, nullptr);

    GUI::CLightWidgetAdapter adapter(root, true);
    ASSERT_TRUE(adapter.CreatePlainView(Content()));

    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/DataModel";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(World::WriteWindowPNG(m_Window, folder + "/curve-over-grid.png"));

    // At x = 0.25 the sine's top, 0.9, lies on row 10; at x = 0.75 its bottom, 0.1, on row 90.
    EXPECT_EQ(World::PixelAt(m_Window, 20 + 50, 20 + 10), kCurveBlue);
    EXPECT_EQ(World::PixelAt(m_Window, 20 + 150, 20 + 90), kCurveBlue);
    EXPECT_EQ(World::PixelAt(m_Window, 20 + 50, 20 + 14), 0xFFFFFFFFU)
        << "one pixel wide, away from the grid";
    // Grid columns every 20 pixels and rows every 25, the X origin on column 0 and the Y origin
    // (the value 0.5) on row 50.
    EXPECT_EQ(World::PixelAt(m_Window, 20 + 20, 20 + 95), kGridGrey);
    EXPECT_EQ(World::PixelAt(m_Window, 20 + 10, 20 + 75), kGridGrey);
    EXPECT_EQ(World::PixelAt(m_Window, 20 + 0, 20 + 95), kOriginRed);
    EXPECT_EQ(World::PixelAt(m_Window, 20 + 110, 20 + 50), kOriginRed);
    EXPECT_EQ(World::PixelAt(m_Window, 20 + 10, 20 + 95), 0xFFFFFFFFU);
}

} // namespace
} // namespace Morvane::Tests
