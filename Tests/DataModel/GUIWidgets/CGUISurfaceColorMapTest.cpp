// The surface colour map: where it reads the surface, the colours of its cells as drawn into a bitmap,
// and what the two colour maps share (their settings, events and extra pixels).

#include "Morvane/DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "Morvane/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"

#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include "DataModel/FunctionTestDoubles.h"
#include "Support/BitmapPixels.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Core::C2DSize;
using DataModel::GUIWidgets::CGUICurveOverTimeColorMap;
using DataModel::GUIWidgets::CGUISurfaceColorMap;
using DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using DataModel::Objects::CCaptureSurface;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Real;
using FunctionTest::CRecordingBinaryFunction;

using Morvane::Tests::kBlack;
using Morvane::Tests::kWhite;
constexpr std::uint32_t kQuarter = 0xFF3F3F3FU;       // 0.25: 63.75 truncated
constexpr std::uint32_t kThreeQuarters = 0xFFBFBFBFU; // 0.75: 191.25 truncated

// A surface over axes 0 to 1 (so that positions are values), z = 0.75 x + 0.25 y: its four corners
// are black, white and two greys apart. Drawn into a 128 x 128 bitmap.
class SurfaceColorMapTest : public ::testing::Test
{
protected:
    SurfaceColorMapTest()
    {
        m_Surface.GetInfo().SetXInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "x", nullptr, nullptr));
        m_Surface.GetInfo().SetYInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "y", nullptr, nullptr));
        m_Surface.GetInfo().SetZInfo(CParamInfo(Real, 0.0, 1.0, 0.0, "z", nullptr, nullptr));
        m_Surface.SetValue(
            CRecordingBinaryFunction([](double x, double y) { return 0.75 * x + 0.25 * y; }, m_Arguments));
        m_Map.GetViewer().Connect(&m_Surface);
        Drawer().GetRedrawRequestEvent().Connect(&m_Redraws);
    }
    ~SurfaceColorMapTest() override { Drawer().GetRedrawRequestEvent().DisconnectAll(&m_Redraws); }

    CGUISurfaceColorMapDrawer& Drawer() { return m_Map.GetDrawer(); }

    void Draw(const C2DSize& size)
    {
        Drawer().SetSize(size);
        m_Target.Clear();
        m_Arguments->clear();
        std::unique_ptr<Graphics::IDrawSurface> surface(m_Target.CreateDrawSurface(nullptr));
        surface->GetSettings().SetAntialias(Graphics::kAntialiasNone);
        Drawer().Draw(*surface);
        surface->Flush();
    }

    std::uint32_t At(int x, int y) const { return PixelAt(m_Target, x, y); }

    CRecordingBinaryFunction::Arguments m_Arguments =
        std::make_shared<std::vector<CRecordingBinaryFunction::Point>>();
    CCaptureSurface m_Surface;
    CGUISurfaceColorMap m_Map;
    CRedrawCounter m_Redraws;
    Graphics::CDIBBitmap m_Target{C2DSize(128, 128), Graphics::k32Bits};
};

TEST_F(SurfaceColorMapTest, TheSurfaceIsReadOncePerCellOfTheGrid)
{
    const struct
    {
        const char* name;
        int xPositions; // -1: continuous
        int yPositions;
        float sampleRate;
        C2DSize size;
        std::size_t reads;
    } cases[] = {
        {"8 by 4 positions", 8, 4, 1.0F, {80, 40}, 32},
        {"8 by 4 positions, another size", 8, 4, 1.0F, {33, 100}, 32},
        {"continuous at half a cell per pixel", -1, -1, 0.5F, {20, 10}, 50},
        {"one discrete axis", 3, -1, 1.0F, {20, 10}, 30},
        {"more positions than a bitmap can hold", 100000, 4, 1.0F, {20, 10}, 0},
    };
    for (const auto& each : cases)
    {
        m_Map.GetViewer().GetXConfigForEdit().SetPositionsCount(each.xPositions);
        m_Map.GetViewer().GetYConfigForEdit().SetPositionsCount(each.yPositions);
        Drawer().SetSampleRate(each.sampleRate);
        Draw(each.size);
        EXPECT_EQ(m_Arguments->size(), each.reads) << each.name;
        EXPECT_EQ(InkPixels(m_Target) == 0, each.reads == 0) << each.name;
    }

    // The 8 by 4 grid reads every position, column by column from the bottom up.
    m_Map.GetViewer().GetXConfigForEdit().SetPositionsCount(8);
    m_Map.GetViewer().GetYConfigForEdit().SetPositionsCount(4);
    Draw(C2DSize(80, 40));
    ASSERT_EQ(m_Arguments->size(), 32U);
    for (int i = 0; i < 8; ++i)
    {
        for (int k = 0; k < 4; ++k)
        {
            const CRecordingBinaryFunction::Point& read = (*m_Arguments)[static_cast<std::size_t>(i * 4 + k)];
            EXPECT_DOUBLE_EQ(read.x, i / 7.0) << i << ", " << k;
            EXPECT_DOUBLE_EQ(read.y, k / 3.0) << i << ", " << k;
        }
    }
}

TEST_F(SurfaceColorMapTest, TheCellsAreStretchedWithTheOriginAtTheBottomLeft)
{
    m_Map.GetViewer().GetXConfigForEdit().SetPositionsCount(8);
    m_Map.GetViewer().GetYConfigForEdit().SetPositionsCount(4);
    Draw(C2DSize(80, 40));
    // Cells of 10 x 10 pixels; their outer halves show the corner values themselves.
    EXPECT_EQ(At(0, 39), kBlack) << "(0, 0)";
    EXPECT_EQ(At(79, 0), kWhite) << "(1, 1)";
    EXPECT_EQ(At(79, 39), kThreeQuarters) << "(1, 0)";
    EXPECT_EQ(At(0, 0), kQuarter) << "(0, 1)";
    EXPECT_EQ(At(80, 20), 0U) << "nothing outside";
    // Between the centres of the two bottom-left cells (x = 0 and 1/7): smoothed.
    const std::uint32_t between = At(10, 39) & 0xFF;
    EXPECT_GT(between, 0U);
    EXPECT_LT(between, 0xFFU * 3 / 28);

    // Vertical: the surface's X upward, its Y to the right.
    Drawer().SetOrientation(1);
    Draw(C2DSize(40, 80));
    EXPECT_EQ(At(0, 79), kBlack) << "(0, 0)";
    EXPECT_EQ(At(39, 0), kWhite) << "(1, 1)";
    EXPECT_EQ(At(0, 0), kThreeQuarters) << "x = 1 at the top";
    EXPECT_EQ(At(39, 79), kQuarter) << "y = 1 on the right";
}

TEST_F(SurfaceColorMapTest, HalfOpacityGivesPremultipliedCellsOfAlpha128)
{
    m_Map.GetViewer().GetXConfigForEdit().SetPositionsCount(8);
    m_Map.GetViewer().GetYConfigForEdit().SetPositionsCount(4);
    EXPECT_TRUE(Drawer().SetOpacity(0.5));
    Draw(C2DSize(80, 40));
    for (int y = 0; y < 40; y += 3)
    {
        for (int x = 0; x < 80; x += 3)
        {
            const std::uint32_t pixel = At(x, y);
            EXPECT_EQ(pixel >> 24, 128U) << x << ", " << y;
            EXPECT_LE(pixel >> 16 & 0xFF, 128U) << x << ", " << y << ": no channel above the alpha";
        }
    }
    EXPECT_EQ(At(0, 39), 0x80000000U);
    EXPECT_EQ(At(79, 0), 0x80808080U);
    EXPECT_EQ(At(79, 39), 0x80606060U) << "191 x 128 / 255 = 95.9";
}

TEST_F(SurfaceColorMapTest, SurfaceAndAxisChangesRedrawAtOnce)
{
    Drawer().SetSize(C2DSize(30, 20));
    const int before = m_Redraws.m_Count;
    m_Surface.SetValue(CRecordingBinaryFunction([](double, double) { return 0.5; }, m_Arguments));
    EXPECT_EQ(m_Redraws.m_Count, before + 1);
    m_Map.GetViewer().GetZConfigForEdit().SetReverse(true);
    EXPECT_EQ(m_Redraws.m_Count, before + 2);
    Drawer().SetOrientation(1);
    Drawer().SetOrientation(1);
    EXPECT_EQ(m_Redraws.m_Count, before + 3);
    Drawer().SetLowColor({255, 0, 0});
    EXPECT_EQ(m_Redraws.m_Count, before + 3) << "a colour only fires the settings-changed event";
}

template <class Map>
struct MapMaker;

template <>
struct MapMaker<CGUISurfaceColorMap>
{
    static std::unique_ptr<CGUISurfaceColorMap> Make(CManualTimerProvider&)
    {
        return std::make_unique<CGUISurfaceColorMap>();
    }
};

template <>
struct MapMaker<CGUICurveOverTimeColorMap>
{
    static std::unique_ptr<CGUICurveOverTimeColorMap> Make(CManualTimerProvider& timers)
    {
        return std::make_unique<CGUICurveOverTimeColorMap>(&timers);
    }
};

// What both colour maps share, on either drawer.
template <class Map>
class ColorMapDrawerTest : public ::testing::Test
{
protected:
    auto& Drawer() { return m_Map->GetDrawer(); }

    CManualTimerProvider m_Timers;
    std::unique_ptr<Map> m_Map = MapMaker<Map>::Make(m_Timers);
    int m_Settings = 0;
    int m_Contents = 0;
    CFunctionCommand m_SettingsListener{[this] { ++m_Settings; }};
    CFunctionCommand m_ContentsListener{[this] { ++m_Contents; }};
};

using ColorMaps = ::testing::Types<CGUISurfaceColorMap, CGUICurveOverTimeColorMap>;
TYPED_TEST_SUITE(ColorMapDrawerTest, ColorMaps);

TYPED_TEST(ColorMapDrawerTest, SettingsFireTheirEventOnlyOnAChange)
{
    auto& drawer = this->Drawer();
    drawer.GetSettingsChangedEvent().Connect(&this->m_SettingsListener);
    drawer.SetLowColor({0, 0, 0});
    drawer.SetHighColor({255, 255, 255});
    drawer.SetSampleRate(1.0F);
    drawer.SetAntiAlias(false);
    EXPECT_EQ(this->m_Settings, 0) << "the defaults";

    drawer.SetLowColor({255, 0, 0});
    drawer.SetHighColor({0, 0, 255});
    drawer.SetSampleRate(0.5F);
    drawer.SetAntiAlias(true);
    EXPECT_EQ(this->m_Settings, 4);
    EXPECT_EQ(drawer.GetGradient().GetColorAt(0.0), (Graphics::RGBColor{255, 0, 0}));
    EXPECT_EQ(drawer.GetGradient().GetColorAt(0.5), (Graphics::RGBColor{0, 255, 0})) << "through the hues";
    EXPECT_EQ(drawer.GetGradient().GetColorAt(1.0), (Graphics::RGBColor{0, 0, 255}));
    EXPECT_TRUE(drawer.GetAntiAlias());
    EXPECT_EQ(drawer.GetSampleRate(), 0.5F);
    drawer.GetSettingsChangedEvent().DisconnectAll(&this->m_SettingsListener);
}

TYPED_TEST(ColorMapDrawerTest, TheExtraPixelsOfTheZoomedAxesFollowTheSize)
{
    auto& drawer = this->Drawer();
    drawer.GetContentsChangedEvent().Connect(&this->m_ContentsListener);
    drawer.SetSize(C2DSize(100, 50));
    drawer.SetSize(C2DSize(100, 50));
    EXPECT_EQ(this->m_Contents, 1) << "once per new size";
    EXPECT_EQ(drawer.GetXExtraPixels(), 0.0);

    this->m_Map->GetViewer().GetXConfigForEdit().SetZoom(2.0);
    this->m_Map->GetViewer().GetYConfigForEdit().SetZoom(3.0);
    EXPECT_EQ(drawer.GetXExtraPixels(), 100.0);
    EXPECT_EQ(drawer.GetYExtraPixels(), 100.0);
    drawer.SetSize(C2DSize(10, 5));
    EXPECT_EQ(this->m_Contents, 2);
    EXPECT_EQ(drawer.GetXExtraPixels(), 10.0);
    EXPECT_EQ(drawer.GetYExtraPixels(), 10.0);
    drawer.GetContentsChangedEvent().DisconnectAll(&this->m_ContentsListener);
}

} // namespace
} // namespace Morvane::Tests
