// The colour map elements: a curve's history and a surface, bound to formula objects of the skin's
// model, configured by their attributes, publishing their values, ticked by the skin model's timers
// with the test's clock, and read back from the drawers and from the window's pixels.

#include "SkinEngine/SkinLayoutFixture.h"

#include "Morvane/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"
#include "Morvane/DataModel/GUIWidgets/CGUISurfaceColorMap.h"

#include "Support/BitmapPixels.h"
#include "Support/CTestClock.h"
#include "Support/FunctionCommand.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

namespace
{
using namespace SkinLayoutTestSupport;
using DataModel::GUIWidgets::CColorMapDrawerBase;
using DataModel::GUIWidgets::CGUICurveOverTimeColorMap;
using DataModel::GUIWidgets::CGUICurveOverTimeColorMapDrawer;
using DataModel::GUIWidgets::CGUISurfaceColorMap;

// A curve rising from 0 to 1 over its X axis from 0 to 1, and a surface rising with both coordinates.
constexpr const char* kColorMapModel =
    "<MODEL><PARAM id='gain' min='0' max='1' default='1'/>"
    "<FORMULA_CURVE id='ramp' formula='x * gain' x_max='1' y_max='1'/>"
    "<FORMULA_SURFACE id='plane' formula='x * y' x_max='1' y_max='1' z_max='1'/></MODEL>";

std::uint32_t Level(std::uint32_t pixel)
{
    return pixel >> 16 & 0xFF;
}

class SkinColorMapElementsTest : public SkinLayoutTest
{
protected:
    // Loads the elements after the model, with its objects referenced.
    bool LoadMaps(const std::string& elements, std::initializer_list<const char*> referenced = {})
    {
        m_Log.Clear();
        const std::string skin = std::string("<SKIN>") + kColorMapModel + elements + "</SKIN>";
        if (!m_Factory.PreParseSkinString(skin.c_str()))
        {
            return false;
        }
        for (const char* id : {"gain", "ramp", "plane"})
        {
            Referenced().AddId(id);
        }
        for (const char* id : referenced)
        {
            Referenced().AddId(id);
        }
        return m_Factory.LoadSkinString(skin.c_str(), nullptr);
    }

    template <class Map>
    Map* Find(std::size_t index = 0)
    {
        std::size_t seen = 0;
        for (GUI::ILightWidget* widget : m_SkinUI.m_TopLevel)
        {
            if (auto* map = dynamic_cast<Map*>(widget); map != nullptr && seen++ == index)
            {
                return map;
            }
        }
        return nullptr;
    }

    CGUICurveOverTimeColorMap* History(std::size_t index = 0)
    {
        return Find<CGUICurveOverTimeColorMap>(index);
    }
    CGUISurfaceColorMap* Surface(std::size_t index = 0) { return Find<CGUISurfaceColorMap>(index); }

    // Moves the test's clock on, then ticks every timer of the skin model.
    void Tick(int milliseconds)
    {
        m_Clock.Advance(milliseconds);
        m_Timers.TickAll();
    }

    Morvane::Tests::CTestClock m_Clock;
};

TEST_F(SkinColorMapElementsTest, HistoryRunsOnTheModelTimerAndShowsTheCurveAlongItsY)
{
    ASSERT_TRUE(
        LoadMaps("<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' y_positions_count='64' duration_ms='2000' "
                 "width='40' height='100'/>"))
        << ::testing::PrintToString(Errors());
    Open();
    CGUICurveOverTimeColorMap* map = History();
    ASSERT_NE(nullptr, map);
    EXPECT_NE(nullptr, map->GetViewer().GetCurve());
    // One tick every 50 ms on the skin model's provider.
    ASSERT_EQ(1U, m_Timers.GetTimers().size());
    EXPECT_EQ(50, m_Timers.GetTimers()[0].m_Period);

    CGUICurveOverTimeColorMapDrawer& drawer = map->GetDrawer();
    EXPECT_EQ(C2DSize(40, 100), drawer.GetSize());
    EXPECT_EQ(2000, drawer.GetDuration());
    EXPECT_FALSE(drawer.IsPaused());
    EXPECT_TRUE(drawer.GetAntiAlias());
    EXPECT_EQ(CColorMapDrawerBase::kHorizontal, drawer.GetOrientation());
    // Before the first line nothing is drawn: the grey of the skin's root shows.
    EXPECT_EQ(kGrey, Pixel(20, 50));

    // 40 lines over 2 s: one is due every 50 ms.
    for (int i = 0; i < 10; ++i)
    {
        Tick(50);
    }
    // 64 cells along the curve axis whatever the height, the first at the bottom holding the curve's
    // start, the last at the top its end.
    EXPECT_EQ(C2DSize(40, 64), drawer.GetGridSize());
    const int newest = drawer.GetWritePosition();
    ASSERT_GE(newest, 0);
    const Graphics::CDIBBitmap& history = drawer.GetHistoryBitmap();
    EXPECT_EQ(0xFF000000U, Morvane::Tests::PixelAt(history, newest, 63));
    EXPECT_EQ(0xFFFFFFFFU, Morvane::Tests::PixelAt(history, newest, 0));
    // The newest line is at the right edge of the window, bright at the top and dark at the bottom.
    EXPECT_GT(Level(Pixel(39, 1)), 240U);
    EXPECT_LT(Level(Pixel(39, 98)), 15U);
    EXPECT_GT(Level(Pixel(39, 50)), 100U);
    EXPECT_LT(Level(Pixel(39, 50)), 155U);
    // Nothing was written at the left, which the older, empty part of the ring fills.
    EXPECT_NE(0xFFFFFFFFU, Pixel(0, 1));
}

TEST_F(SkinColorMapElementsTest, AttributesAreComparedExactly)
{
    struct SCase
    {
        const char* m_Attributes;
        int m_Orientation;
        bool m_AntiAlias;
        bool m_Paused;
        int m_Duration;
        float m_SampleRate;
    };
    const SCase cases[] = {
        {"", CColorMapDrawerBase::kHorizontal, true, false, 5000, 1.0F},
        {"orientation='vertical'", CColorMapDrawerBase::kVertical, true, false, 5000, 1.0F},
        {"orientation='Vertical'", CColorMapDrawerBase::kHorizontal, true, false, 5000, 1.0F},
        {"anti_alias='false'", CColorMapDrawerBase::kHorizontal, false, false, 5000, 1.0F},
        {"anti_alias='False'", CColorMapDrawerBase::kHorizontal, true, false, 5000, 1.0F},
        {"paused='true'", CColorMapDrawerBase::kHorizontal, true, true, 5000, 1.0F},
        {"paused='True'", CColorMapDrawerBase::kHorizontal, true, false, 5000, 1.0F},
        {"duration_ms='0' sample_rate='0.5'", CColorMapDrawerBase::kHorizontal, true, false, 0, 0.5F},
    };
    for (const SCase& row : cases)
    {
        ASSERT_TRUE(LoadMaps(
            std::string("<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' width='20' height='10' ") +
            row.m_Attributes + "/><SURFACE_COLORMAP_2DPLOT surface_id='plane' " + row.m_Attributes + "/>"))
            << row.m_Attributes << ::testing::PrintToString(Errors());
        CGUICurveOverTimeColorMapDrawer& history = History()->GetDrawer();
        EXPECT_EQ(row.m_Orientation, history.GetOrientation()) << row.m_Attributes;
        EXPECT_EQ(row.m_AntiAlias, history.GetAntiAlias()) << row.m_Attributes;
        EXPECT_EQ(row.m_Paused, history.IsPaused()) << row.m_Attributes;
        EXPECT_EQ(row.m_Duration, history.GetDuration()) << row.m_Attributes;
        EXPECT_EQ(row.m_SampleRate, history.GetSampleRate()) << row.m_Attributes;
        const CColorMapDrawerBase& surface = Surface()->GetDrawer();
        EXPECT_EQ(row.m_Orientation, surface.GetOrientation()) << row.m_Attributes;
        EXPECT_EQ(row.m_AntiAlias, surface.GetAntiAlias()) << row.m_Attributes;
        EXPECT_EQ(row.m_SampleRate, surface.GetSampleRate()) << row.m_Attributes;
        Unload();
    }
}

TEST_F(SkinColorMapElementsTest, AZeroDurationDrawsNothing)
{
    ASSERT_TRUE(
        LoadMaps("<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' duration_ms='0' width='40' height='40'/>"));
    Open();
    for (int i = 0; i < 5; ++i)
    {
        Tick(50);
    }
    EXPECT_EQ(kGrey, Pixel(39, 1));
    EXPECT_EQ(kGrey, Pixel(20, 20));
}

TEST_F(SkinColorMapElementsTest, ColoursNeedAHashAndSizesFollowTheScale)
{
    ASSERT_TRUE(
        LoadMaps("<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' low_color='#102030' high_color='FF0000' "
                 "scaling='2' width='15' height='10'/>"
                 "<SURFACE_COLORMAP_2DPLOT surface_id='plane' low_color='000080' high_color='#00FF00' "
                 "width='7'/>"))
        << ::testing::PrintToString(Errors());
    const CGUICurveOverTimeColorMapDrawer& history = History()->GetDrawer();
    EXPECT_EQ((Graphics::RGBColor{0x10, 0x20, 0x30}), history.GetLowColor());
    EXPECT_EQ((Graphics::RGBColor{255, 255, 255}), history.GetHighColor());
    EXPECT_EQ(C2DSize(30, 20), history.GetSize());
    const CColorMapDrawerBase& surface = Surface()->GetDrawer();
    EXPECT_EQ((Graphics::RGBColor{0, 0, 0}), surface.GetLowColor());
    EXPECT_EQ((Graphics::RGBColor{0, 255, 0}), surface.GetHighColor());
    // The absent height is the layout's: the drawer starts at 0 and the cell stretches it.
    EXPECT_EQ(7, Surface()->GetSize().GetWidth());
}

TEST_F(SkinColorMapElementsTest, PausedIsPublishedAndFreezesThePicture)
{
    ASSERT_TRUE(
        LoadMaps("<CURVE_OVER_TIME_COLOR_MAP id='map' curve_id='ramp' paused='True' duration_ms='1000' "
                 "width='20' height='20'/>",
                 {"map.paused"}))
        << ::testing::PrintToString(Errors());
    Open();
    ModelDynamicObjects::Param* paused = Param("map.paused");
    ASSERT_NE(nullptr, paused);
    EXPECT_EQ(0.0, paused->GetValue());
    EXPECT_STREQ("map.paused", paused->GetInfo().GetName());
    EXPECT_EQ("running", ValueText(*paused));

    CGUICurveOverTimeColorMapDrawer& drawer = History()->GetDrawer();
    for (int i = 0; i < 4; ++i)
    {
        Tick(50);
    }
    const int position = drawer.GetWritePosition();
    ASSERT_GE(position, 0);
    const std::uint32_t before = Pixel(19, 1);
    paused->SetValue(1.0);
    EXPECT_TRUE(drawer.IsPaused());
    EXPECT_EQ("paused", ValueText(*paused));
    // The curve changes, time runs, and the picture stays.
    Param("gain")->SetValue(0.0);
    for (int i = 0; i < 4; ++i)
    {
        Tick(50);
    }
    EXPECT_EQ(position, drawer.GetWritePosition());
    EXPECT_EQ(before, Pixel(19, 1));
}

TEST_F(SkinColorMapElementsTest, ExtraPixelsArePublishedReadOnlyAndFollowTheSize)
{
    ASSERT_TRUE(
        LoadMaps("<CURVE_OVER_TIME_COLOR_MAP id='map' curve_id='ramp' y_zoom='3' z_zoom='2' width='40' "
                 "height='10'/><SURFACE_COLORMAP_2DPLOT id='surface' surface_id='plane' x_zoom='2' "
                 "y_zoom='4' width='30' height='20'/><CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' "
                 "width='10' height='10'/>",
                 {"map.x_extra_pixels", "map.y_extra_pixels", "surface.x_extra_pixels",
                  "surface.y_extra_pixels", "surface.paused"}))
        << ::testing::PrintToString(Errors());
    struct SCase
    {
        const char* m_Id;
        double m_Value;
    };
    // (zoom - 1) x size: the curve's X (zoomed by "y_zoom") against the width, its value against the height.
    const SCase cases[] = {{"map.x_extra_pixels", 80},
                           {"map.y_extra_pixels", 10},
                           {"surface.x_extra_pixels", 30},
                           {"surface.y_extra_pixels", 60}};
    for (const SCase& row : cases)
    {
        ModelDynamicObjects::ConstParam* value = ConstParam(row.m_Id);
        ASSERT_NE(nullptr, value) << row.m_Id;
        EXPECT_EQ(nullptr, Param(row.m_Id)) << row.m_Id;
        EXPECT_EQ(row.m_Value, value->GetValue()) << row.m_Id;
        EXPECT_EQ(INT_MAX, value->GetInfo().GetMax()) << row.m_Id;
        EXPECT_STREQ(row.m_Id, value->GetInfo().GetName()) << row.m_Id;
    }
    // The surface map has no pause.
    EXPECT_EQ(nullptr, Param("surface.paused"));

    int changes = 0;
    Morvane::Tests::CFunctionCommand count([&changes] { ++changes; });
    ConstParam("surface.x_extra_pixels")->GetValueChangedEvent().Connect(&count);
    Surface()->GetDrawer().SetSize(C2DSize(50, 20));
    EXPECT_GE(changes, 1);
    EXPECT_EQ(50.0, ConstParam("surface.x_extra_pixels")->GetValue());
    ConstParam("surface.x_extra_pixels")->GetValueChangedEvent().DisconnectAll(&count);
}

TEST_F(SkinColorMapElementsTest, WithoutAnIdNothingIsPublished)
{
    ASSERT_TRUE(LoadMaps("<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' width='10' height='10'/>"
                         "<CURVE_OVER_TIME_COLOR_MAP id='' curve_id='ramp' width='10' height='10'/>",
                         {".paused", ".x_extra_pixels", "map.paused"}))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(nullptr, Param(".paused"));
    EXPECT_EQ(nullptr, ConstParam(".x_extra_pixels"));
    // With an id, only what the skin refers to.
    Unload();
    ASSERT_TRUE(LoadMaps("<CURVE_OVER_TIME_COLOR_MAP id='map' curve_id='ramp' width='10' height='10'/>",
                         {"map.paused"}));
    EXPECT_NE(nullptr, Param("map.paused"));
    EXPECT_EQ(nullptr, ConstParam("map.x_extra_pixels"));
}

TEST_F(SkinColorMapElementsTest, TheSurfaceIsEvaluatedOnItsDiscreteGridWithXToTheRight)
{
    ASSERT_TRUE(
        LoadMaps("<SURFACE_COLORMAP_2DPLOT surface_id='plane' x_positions_count='8' y_positions_count='4' "
                 "width='80' height='40'/>"))
        << ::testing::PrintToString(Errors());
    Open();
    // The bottom-left cell holds the value at (0, 0), the top-right one the value at (1, 1).
    EXPECT_LT(Level(Pixel(1, 38)), 10U);
    EXPECT_GT(Level(Pixel(78, 1)), 245U);
    // Along the top row the value grows with X only; along the right column with Y only.
    EXPECT_LT(Level(Pixel(1, 1)), 10U);
    EXPECT_LT(Level(Pixel(78, 38)), 10U);
    EXPECT_GT(Level(Pixel(40, 1)), Level(Pixel(20, 1)));
}

TEST_F(SkinColorMapElementsTest, AHistoryOfAMovingCurveIsWrittenForAPersonToSee)
{
    ASSERT_TRUE(
        LoadMaps("<ROW><CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' duration_ms='3000' width='120' height='80' "
                 "low_color='#000040' high_color='#FFC000'/><SURFACE_COLORMAP_2DPLOT surface_id='plane' "
                 "low_color='#000040' high_color='#FFC000' width='80' height='80'/></ROW>"))
        << ::testing::PrintToString(Errors());
    Open();
    // The gain sweeps up and down for three seconds.
    for (int i = 0; i < 60; ++i)
    {
        Param("gain")->SetValue(0.5 + 0.5 * std::sin(i * 0.2));
        Tick(50);
    }
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/SkinEngine";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(MvPlatform::World::WriteWindowPNG(m_Window, folder + "/color-maps-window.png"));
    // The newest column shows the last gain (about 0.18 of the ramp's top at the top of the map).
    EXPECT_NE(Pixel(119, 1), Pixel(60, 1));
}

} // namespace
