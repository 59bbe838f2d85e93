// The plot elements through small skins of the tests' own: grids on parameter informations and on
// the axes of a curve, curve graphs, XY curves graphs, rulers and colour scales, their settings, what
// they publish, and what they show in the window.

#include "SkinEngine/SkinLayoutFixture.h"

#include "Morvane/DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUIGrid.h"
#include "Morvane/DataModel/GUIWidgets/CGUIRuler.h"
#include "Morvane/DataModel/GUIWidgets/CXYCurvesViewer.h"

#include "Support/BitmapPixels.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace SkinLayoutTestSupport;
namespace Widgets = DataModel::GUIWidgets;
using Widgets::CGridGraphics;

using Morvane::Tests::kBlack;
using Morvane::Tests::kWhite;

// An integer parameter from 0 to 10 (11 positions), a real one from 0 to 1, a frequency in Hz, and
// two curves on 0..1: the identity and a constant one half.
constexpr const char* kPlotModel =
    "<MODEL><PARAM id='ten' type='integer' min='0' max='10'/><PARAM id='unit' min='0' max='1'/>"
    "<PARAM id='freq' min='0' max='880' unit='Hz'/>"
    "<FORMULA_CURVE id='line' formula='x' x_min='0' x_max='1' y_min='0' y_max='1'/>"
    "<FORMULA_CURVE id='flat' formula='x * 0 + 0.5' x_min='0' x_max='1' y_min='0' y_max='1'/></MODEL>";

// A test loads a small skin with LoadPlots, fetches the widgets it built with Built, reads their
// settings or their window pixels, and calls Unload before loading the next skin into the same
// m_SkinUI. Widget and parameter pointers belong to the current load, so they are fetched again
// after each one. The expected pixels are worked out by hand from the widget sizes, so changing a
// width, a height or a range in a skin means recomputing them.
class SkinPlotElementsTest : public SkinLayoutTest
{
protected:
    // The elements inside a ROW at the top left, after the model, with the model's objects and the
    // given identifiers referenced.
    bool LoadPlots(const std::string& elements, std::initializer_list<const char*> referenced = {})
    {
        // The elements sit in a ROW that comes after the model, so the parameters and curves they
        // name by id are already declared when the elements are read.
        const std::string skin = std::string("<SKIN>") + kPlotModel + "<ROW>" + elements + "</ROW></SKIN>";
        // The log is emptied first, so a check on warnings sees those of this load and not those
        // of an earlier skin in the same test.
        m_Log.Clear();
        if (!m_Factory.PreParseSkinString(skin.c_str()))
        {
            return false;
        }
        // The identifiers go in between the two passes because LoadSkinString publishes a widget's
        // value when its name is referenced. An identifier added after the load would be too late.
        // The ".info" names are the parameter informations that grids, rulers and colour scales
        // bind to.
        for (const char* id : {"ten", "ten.info", "unit", "unit.info", "freq", "freq.info", "line", "flat"})
        {
            Referenced().AddId(id);
        }
        // The names of values that the elements themselves should publish, such as "g.x_zoom". A
        // test leaves a name out to check that it is then not published.
        for (const char* id : referenced)
        {
            Referenced().AddId(id);
        }
        // False means that some element failed, not that nothing was built: the widgets of a
        // failed load can still be fetched with Built.
        return m_Factory.LoadSkinString(skin.c_str(), nullptr);
    }

    // The index-th widget of its type the skin built, or null.
    template <class Widget>
    Widget* Built(std::size_t index = 0)
    {
        // The search covers the top-level list in the order the skin built it, so index 1 is the
        // second matching element of the skin text.
        for (GUI::ILightWidget* widget : m_SkinUI.m_TopLevel)
        {
            // The index is compared and decremented after a successful cast, thanks to the short
            // circuit, so widgets of other types do not count. With index 1, the first match
            // compares 1 and leaves 0, and the second match compares 0 and is returned.
            if (auto* found = dynamic_cast<Widget*>(widget); found != nullptr && index-- == 0)
            {
                return found;
            }
        }
        return nullptr;
    }

    // The window pixel at (x, y) of the widget.
    std::uint32_t PixelIn(const GUI::ILightWidget& widget, int x, int y)
    {
        // The widget's own coordinates start at its top left corner, so its absolute position is
        // added to reach the window pixel. Tests can then state columns and rows without knowing
        // where the ROW placed the widget.
        const C2DPoint origin = widget.GetAbsolutePosition();
        return Pixel(origin.GetX() + x, origin.GetY() + y);
    }

    // The runs of columns (or rows) of the widget in which some pixel differs from the background;
    // runs closer than the gap are one (the letters of one label).
    std::vector<std::pair<int, int>> InkRuns(const GUI::ILightWidget& widget, bool columns, int gap = 1)
    {
        // One loop serves both directions: "along" is the axis on which runs are reported and
        // "across" the one searched for ink at each step. Both ends of a run are inclusive, so a
        // single inked column 7 gives {7, 7}.
        const C2DSize size = widget.GetSize();
        const int along = columns ? size.GetWidth() : size.GetHeight();
        const int across = columns ? size.GetHeight() : size.GetWidth();
        std::vector<std::pair<int, int>> runs;
        bool inRun = false;
        for (int i = 0; i < along; ++i)
        {
            bool inked = false;
            // One inked pixel settles the column or row, so the search stops there.
            for (int j = 0; j < across && !inked; ++j)
            {
                inked = (columns ? PixelIn(widget, i, j) : PixelIn(widget, j, i)) != kGrey;
            }
            // A new run starts when the distance from the last inked position exceeds the gap;
            // otherwise the last run is extended over the hole. With a gap of 6 and a run ending
            // at 50, ink at 56 joins that run and ink at 57 opens another. With the default of 1,
            // a single blank column already separates two runs.
            if (inked && !inRun && (runs.empty() || i - runs.back().second > gap))
            {
                runs.emplace_back(i, i);
            }
            if (inked)
            {
                // There is a run to extend here: the first inked position finds the list empty and
                // has just added one.
                runs.back().second = i;
            }
            inRun = inked;
        }
        return runs;
    }

    // The element and the errors logged for it, as a failure message. The streamed part of an
    // assertion is evaluated when the assertion fails, so the errors are those of the load just
    // made.
    std::string Trace(const std::string& elements)
    {
        return elements + " " + ::testing::PrintToString(Errors());
    }
};

// Grids.

TEST_F(SkinPlotElementsTest, AGridDrawsTheLinesOfTheAxesItIsBoundTo)
{
    // X alone: vertical lines at every tenth column, none across, and nothing logged.
    ASSERT_TRUE(LoadPlots("<GRID x_param_info_id='ten.info' color='#FF0000' width='101' height='51'/>"))
        << Trace("x only");
    EXPECT_TRUE(Texts(m_Log, Core::IMessageLog::kWarning).empty()) << ::testing::PrintToString(Texts(m_Log));
    EXPECT_TRUE(Errors().empty());
    Widgets::CGUIGrid* grid = Built<Widgets::CGUIGrid>();
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(C2DSize(101, 51), grid->GetSize());
    EXPECT_TRUE(grid->GetGridGraphics().AreXLinesShown());
    EXPECT_FALSE(grid->GetGridGraphics().AreYLinesShown());
    // Eleven positions over 101 pixels make 10 intervals in 100 pixels, so line i falls on column
    // 10 * i: the first on column 0 and the last on column 100, both inside the widget.
    for (int column : {0, 10, 50, 100})
    {
        EXPECT_EQ(kRed, PixelIn(*grid, column, 25)) << column;
    }
    EXPECT_EQ(kGrey, PixelIn(*grid, 5, 25));
    // Column 5 lies between two vertical lines, so red on the top or bottom row here could only
    // come from a horizontal line at an end of the y axis.
    EXPECT_EQ(kGrey, PixelIn(*grid, 5, 0));
    EXPECT_EQ(kGrey, PixelIn(*grid, 5, 50));
    Unload();

    // Y alone, on the rows.
    ASSERT_TRUE(LoadPlots("<GRID y_param_info_id='ten.info' color='#FF0000' width='51' height='101'/>"))
        << Trace("y only");
    grid = Built<Widgets::CGUIGrid>();
    ASSERT_NE(nullptr, grid);
    // The same spacing turned on its side: a line every ten rows, hence one on row 90 and none on
    // row 95.
    EXPECT_EQ(kRed, PixelIn(*grid, 25, 90));
    EXPECT_EQ(kGrey, PixelIn(*grid, 25, 95));
    Unload();

    // Neither: a warning naming the element, and nothing drawn.
    ASSERT_TRUE(LoadPlots("<GRID color='#FF0000' width='101' height='51'/>")) << Trace("neither");
    EXPECT_EQ((Strings{"GRID, not connected to any parameter information (x or y)"}),
              Texts(m_Log, Core::IMessageLog::kWarning));
    grid = Built<Widgets::CGUIGrid>();
    ASSERT_NE(nullptr, grid);
    // With no axis bound no column holds ink, even though "color" is given and the widget has its
    // full size.
    EXPECT_TRUE(InkRuns(*grid, true).empty());
}

// Each row loads one element and compares its three line styles with the table. The rows mix GRID
// and CURVE_GRID elements, whose widgets differ in type but share CGridGraphics, so the checks go
// through the graphics.
TEST_F(SkinPlotElementsTest, GridLineStylesTakeTheirDefaultsFromTheMainStyle)
{
    const Graphics::RGBColor red{255, 0, 0};
    const Graphics::RGBColor blue{0, 0, 255};
    const Graphics::RGBColor text{0, 255, 0};
    struct SCase
    {
        const char* m_Element;
        Graphics::RGBColor m_Main;
        Graphics::RGBColor m_Origin;
        Graphics::RGBColor m_Subdivision;
        // In these numbers dash is 1, dot is 2, dash_dot is 3 and dash_dot_dot is 4, with 0 when
        // nothing is recognised. Pen styles are not inherited: a dotted main style leaves the
        // subdivisions at 0, and so does 'Dot', because the names are case-sensitive.
        std::vector<int> m_PenStyles; // main, origin, subdivision
        // Widths after scaling. With line_width 2 and scaling 1.5 all three are 3.0; an origin
        // width that started from the already scaled 3.0 would come out as 4.5.
        std::vector<double> m_Widths; // main, origin, subdivision
    };
    const std::vector<SCase> cases = {
        // Origin and subdivisions follow "color" and the unscaled "line_width", each then scaled.
        {"<GRID x_param_info_id='ten.info' color='#FF0000' line_width='2' scaling='1.5'/>",
         red,
         red,
         red,
         {0, 0, 0},
         {3.0, 3.0, 3.0}},
        {"<GRID x_param_info_id='ten.info' color='#FF0000' origin_color='#0000FF' subdiv_color='#00FF00' "
         "pen_style='dash' origin_pen_style='dash_dot_dot' subdiv_pen_style='Dot' line_width='2' "
         "origin_line_width='1' subdiv_line_width='4'/>",
         red,
         blue,
         text,
         {1, 4, 0},
         {2.0, 1.0, 4.0}},
        // Without "color", the text colour.
        {"<GRID x_param_info_id='ten.info' text_color='#00FF00' pen_style='dot' "
         "origin_pen_style='dash_dot'/>",
         text,
         text,
         text,
         {2, 3, 0},
         {1.0, 1.0, 1.0}},
        // A curve's grid: the origin takes the text colour whatever "color" says, and no widths are read.
        {"<CURVE_GRID curve_id='line' text_color='#00FF00' color='#FF0000' line_width='2' "
         "origin_line_width='3' subdiv_pen_style='dash'/>",
         red,
         text,
         red,
         {0, 0, 1},
         {1.0, 1.0, 1.0}},
    };
    for (const SCase& row : cases)
    {
        ASSERT_TRUE(LoadPlots(row.m_Element)) << Trace(row.m_Element);
        // The widget is first looked up as a plain grid and then as a curve's grid, whichever the
        // row's element built.
        GUI::ILightWidget* widget = Built<Widgets::CGUIGrid>();
        if (widget == nullptr)
        {
            widget = Built<Widgets::CGUICurveGridViewer>();
        }
        ASSERT_NE(nullptr, widget) << row.m_Element;
        // The cast is to a reference, so graphics of another type throw and fail the test instead
        // of giving a null pointer.
        const auto& graphics = dynamic_cast<const CGridGraphics&>(*widget->GetGraphics());
        // The order main, origin, subdivision must match the colours below and the two vectors of
        // the row, since one index runs over them all.
        const CGridGraphics::LineStyle* styles[] = {&graphics.GetMainStyle(), &graphics.GetOriginStyle(),
                                                    &graphics.GetSubdivisionStyle()};
        const Graphics::RGBColor colors[] = {row.m_Main, row.m_Origin, row.m_Subdivision};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(colors[i], styles[i]->color) << row.m_Element << " style " << i;
            EXPECT_EQ(row.m_PenStyles[i], styles[i]->penStyle) << row.m_Element << " style " << i;
            EXPECT_DOUBLE_EQ(row.m_Widths[i], styles[i]->width) << row.m_Element << " style " << i;
        }
        // The curve's grid shows both axes; mouse sensitivity is off unless asked.
        EXPECT_TRUE(graphics.AreXLinesShown()) << row.m_Element;
        // The GRID rows bind x alone, so y lines are expected exactly when the widget is not a
        // CGUIGrid, that is, for the CURVE_GRID row.
        EXPECT_EQ(dynamic_cast<Widgets::CGUIGrid*>(widget) == nullptr, graphics.AreYLinesShown())
            << row.m_Element;
        EXPECT_FALSE(widget->IsMouseEnabled()) << row.m_Element;
        Unload();
    }

    ASSERT_TRUE(LoadPlots("<GRID x_param_info_id='ten.info' mouse_sensitive='true'/>"));
    EXPECT_TRUE(Built<Widgets::CGUIGrid>()->IsMouseEnabled());
}

TEST_F(SkinPlotElementsTest, GridAxesSizeAndPublishedValues)
{
    ASSERT_TRUE(
        LoadPlots("<GRID id='g' x_param_info_id='ten.info' y_param_info_id='unit.info' x_zoom='1' "
                  "y_positions_count='3' color='#FF0000' subdiv_color='#0000FF' width='101' height='51'/>",
                  {"g.x_subdiv_count", "g.x_extra_pixels", "g.y_extra_pixels", "g.x_zoom"}))
        << Trace("grid");
    Widgets::CGUIGrid* grid = Built<Widgets::CGUIGrid>();
    ASSERT_NE(nullptr, grid);
    // The real parameter 0..1 is divided by the attribute: three positions over 51 pixels put the
    // y lines on rows 0, 25 and 50. Row 10, where the columns are read below, is therefore clear
    // of them.
    EXPECT_EQ(3, grid->GetYConfig().GetPositionsCount());
    ASSERT_NE(nullptr, grid->GetYConfig().GetParamInfo());
    EXPECT_EQ(1.0, grid->GetYConfig().GetParamInfo()->GetMax());

    // Four subdivisions per interval of ten pixels, written through the model.
    EXPECT_EQ(kGrey, PixelIn(*grid, 2, 10));
    ModelDynamicObjects::Param* count = Param("g.x_subdiv_count");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(DataModel::Objects::Integer, count->GetInfo().GetType());
    // Four subdivisions cut each interval of ten pixels into five steps of two, so blue lines
    // appear on columns 2, 4, 6 and 8 after each main line. Column 3 stays empty and column 10
    // keeps the main colour.
    count->SetValue(4.0);
    EXPECT_EQ(4, grid->GetGridGraphics().GetXSubdivisionCount());
    for (int column : {2, 4, 6, 8, 92, 98})
    {
        EXPECT_EQ(kBlue, PixelIn(*grid, column, 10)) << column;
    }
    EXPECT_EQ(kGrey, PixelIn(*grid, 3, 10));
    EXPECT_EQ(kRed, PixelIn(*grid, 10, 10));
    // Not referenced, not published.
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("g.y_subdiv_count"));

    // The extra pixels are read-only integers that follow the zoom.
    EXPECT_EQ(nullptr, Param("g.x_extra_pixels"));
    ModelDynamicObjects::ConstParam* extra = ConstParam("g.x_extra_pixels");
    ASSERT_NE(nullptr, extra);
    ASSERT_NE(nullptr, ConstParam("g.y_extra_pixels"));
    EXPECT_EQ(DataModel::Objects::Integer, extra->GetInfo().GetType());
    EXPECT_EQ(0.0, extra->GetValue());
    Morvane::Tests::CFunctionCommand changed(nullptr);
    extra->GetValueChangedEvent().Connect(&changed);
    ASSERT_NE(nullptr, Param("g.x_zoom"));
    // The extra pixels are what the zoomed content needs beyond the widget: 101 * (3 - 1) = 202,
    // against 101 * (1 - 1) = 0 before the change.
    Param("g.x_zoom")->SetValue(3.0);
    EXPECT_EQ(202.0, extra->GetValue());
    EXPECT_GE(changed.GetRunCount(), 1);
    // The command is a local object connected to a published value, so the link is cut while both
    // still exist, before Unload takes the skin's objects down.
    extra->GetValueChangedEvent().DisconnectAll(&changed);
    Unload();

    // A curve's grid follows the curve viewer's axes and publishes only its extra pixels.
    ASSERT_TRUE(LoadPlots("<CURVE_GRID id='cg' curve_id='line' x_positions_count='11' y_positions_count='2' "
                          "y_zoom='2' color='#FF0000' x_subdiv_count='1' subdiv_color='#0000FF' width='101' "
                          "height='51'/>",
                          {"cg.x_extra_pixels", "cg.y_extra_pixels", "cg.x_subdiv_count"}))
        << Trace("curve grid");
    Widgets::CGUICurveGridViewer* curveGrid = Built<Widgets::CGUICurveGridViewer>();
    ASSERT_NE(nullptr, curveGrid);
    EXPECT_NE(nullptr, curveGrid->GetViewer().GetCurve());
    // Eleven positions over 101 pixels give main lines every ten columns, and one subdivision
    // halves each interval: red on 30, blue on 35, nothing on 33.
    EXPECT_EQ(kRed, PixelIn(*curveGrid, 30, 20));
    EXPECT_EQ(kBlue, PixelIn(*curveGrid, 35, 20));
    EXPECT_EQ(kGrey, PixelIn(*curveGrid, 33, 20));
    ASSERT_NE(nullptr, ConstParam("cg.y_extra_pixels"));
    // The widget is 51 pixels high and y_zoom is 2, so 51 * (2 - 1) = 51 pixels lie outside it.
    EXPECT_EQ(51.0, ConstParam("cg.y_extra_pixels")->GetValue());
    EXPECT_NE(nullptr, ConstParam("cg.x_extra_pixels"));
    // This name was referenced in the load above, so its absence comes from the element and not
    // from a missing reference. The subdivision count itself is still read from the attribute, as
    // the blue line shows.
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("cg.x_subdiv_count"));
    Unload();

    // Sizes are skin units times the scale; an absent one is the layout's.
    ASSERT_TRUE(LoadPlots("<GRID x_param_info_id='ten.info' width='40' height='20' scaling='1.5'/>"));
    // 40 * 1.5 = 60 and 20 * 1.5 = 30.
    EXPECT_EQ(C2DSize(60, 30), Built<Widgets::CGUIGrid>()->GetSize());
}

// Curve graphs.

TEST_F(SkinPlotElementsTest, CurveGraphLookIsReadExactly)
{
    using Widgets::CCurveGraphics;
    struct SCase
    {
        const char* m_Attributes;
        int m_GraphStyle;
        bool m_AntiAlias;
        int m_Mode;
    };
    // Attribute values are matched with their case. The second and third rows swap the capitals:
    // 'False' leaves anti-aliasing on while 'fast' gives mode 4, and 'false' turns it off while
    // 'Fast' leaves the default mode 6. 'Filled' falls back to the plain curve in the same way.
    const SCase cases[] = {
        {"", CCurveGraphics::kCurve, true, 6},
        {"graph_style='filled' anti_alias='False' anti_alias_mode='fast'", CCurveGraphics::kFilled, true, 4},
        {"graph_style='Filled' anti_alias='false' anti_alias_mode='Fast'", CCurveGraphics::kCurve, false, 6},
        {"graph_style='bargraph'", CCurveGraphics::kBarGraph, true, 6},
    };
    for (const SCase& row : cases)
    {
        const std::string element = std::string("<CURVE_GRAPH curve_id='line' ") + row.m_Attributes + "/>";
        ASSERT_TRUE(LoadPlots(element)) << Trace(element);
        Widgets::CGUICurveViewer* graph = Built<Widgets::CGUICurveViewer>();
        ASSERT_NE(nullptr, graph) << element;
        const CCurveGraphics& graphics = graph->GetCurveGraphics();
        EXPECT_EQ(row.m_GraphStyle, graphics.GetGraphStyle()) << element;
        EXPECT_EQ(row.m_AntiAlias, graphics.GetAntiAlias()) << element;
        EXPECT_EQ(row.m_Mode, graphics.GetAntiAliasMode()) << element;
        EXPECT_FALSE(graph->IsMouseEnabled()) << element;
        Unload();
    }

    ASSERT_TRUE(LoadPlots("<CURVE_GRAPH curve_id='line' text_color='#00FF00' pen_style='dash_dot' "
                          "sample_rate='0.5' x_positions_count='5' y_zoom='2' orientation='vertical'/>"));
    Widgets::CGUICurveViewer* graph = Built<Widgets::CGUICurveViewer>();
    ASSERT_NE(nullptr, graph);
    // No "color" is given, so the curve is drawn in the text colour, as a grid's lines are.
    EXPECT_EQ((Graphics::RGBColor{0, 255, 0}), graph->GetCurveGraphics().GetColor());
    EXPECT_EQ(3, graph->GetCurveGraphics().GetPenStyle());
    // One half is exact in binary floating point, so comparing for equality is sound here.
    EXPECT_EQ(0.5F, graph->GetCurveGraphics().GetSampleRate());
    EXPECT_EQ(1.0, graph->GetCurveGraphics().GetLineWidth());
    EXPECT_EQ(5, graph->GetViewer().GetXConfig().GetPositionsCount());
    EXPECT_EQ(2.0, graph->GetViewer().GetYConfig().GetZoom());
    EXPECT_TRUE(graph->GetViewer().IsVertical());
    EXPECT_NE(nullptr, graph->GetViewer().GetCurve());
}

TEST_F(SkinPlotElementsTest, CurveGraphDrawsItsCurveWithTheScaledLineWidth)
{
    // A constant one half across a 93-pixel square (62 skin units at 1.5): a 3-pixel line on rows
    // 45 to 47, centred on the middle row.
    ASSERT_TRUE(LoadPlots("<CURVE_GRAPH curve_id='flat' color='#FF0000' anti_alias='false' line_width='2' "
                          "scaling='1.5' width='62' height='62'/>"))
        << Trace("graph");
    Widgets::CGUICurveViewer* graph = Built<Widgets::CGUICurveViewer>();
    ASSERT_NE(nullptr, graph);
    EXPECT_EQ(3.0, graph->GetCurveGraphics().GetLineWidth());
    // The size is asserted first because the rows below depend on it: with 93 rows the value one
    // half falls on row (93 - 1) / 2 = 46, and a 3-pixel line covers one row on each side.
    // Anti-aliasing is off so that the edge rows are plain red or plain grey.
    ASSERT_EQ(C2DSize(93, 93), graph->GetSize());
    for (int column : {10, 46, 80})
    {
        EXPECT_EQ(kGrey, PixelIn(*graph, column, 44)) << column;
        EXPECT_EQ(kRed, PixelIn(*graph, column, 45)) << column;
        EXPECT_EQ(kRed, PixelIn(*graph, column, 46)) << column;
        EXPECT_EQ(kRed, PixelIn(*graph, column, 47)) << column;
        EXPECT_EQ(kGrey, PixelIn(*graph, column, 48)) << column;
    }
    Unload();

    // Filled: the area under the curve, down to the base.
    ASSERT_TRUE(
        LoadPlots("<CURVE_GRAPH curve_id='flat' color='#FF0000' anti_alias='false' graph_style='filled' "
                  "width='101' height='101'/>"))
        << Trace("filled");
    graph = Built<Widgets::CGUICurveViewer>();
    ASSERT_NE(nullptr, graph);
    // In 101 rows the value one half lies on row 50. Row 40 is above the curve and stays empty,
    // while rows 60 and 99 are under it and are filled.
    EXPECT_EQ(kGrey, PixelIn(*graph, 50, 40));
    EXPECT_EQ(kRed, PixelIn(*graph, 50, 60));
    EXPECT_EQ(kRed, PixelIn(*graph, 50, 99));
}

TEST_F(SkinPlotElementsTest, CurveGraphPublishesItsExtraPixelsAndAntiAliasing)
{
    ASSERT_TRUE(LoadPlots("<CURVE_GRAPH id='c' curve_id='line' anti_alias='false' width='101' height='51'/>",
                          {"c.x_extra_pixels", "c.y_extra_pixels", "c.anti_alias", "c.x_zoom"}))
        << Trace("graph");
    Widgets::CGUICurveViewer* graph = Built<Widgets::CGUICurveViewer>();
    ASSERT_NE(nullptr, graph);
    ModelDynamicObjects::Param* antiAlias = Param("c.anti_alias");
    ASSERT_NE(nullptr, antiAlias);
    EXPECT_EQ(DataModel::Objects::Boolean, antiAlias->GetInfo().GetType());
    EXPECT_EQ(0.0, antiAlias->GetValue());
    EXPECT_EQ("Off", ValueText(*antiAlias));
    // Writing the published parameter must reach the graphics at once, and its text must follow
    // the new value.
    antiAlias->SetValue(1.0);
    EXPECT_TRUE(graph->GetCurveGraphics().GetAntiAlias());
    EXPECT_EQ("On", ValueText(*antiAlias));

    EXPECT_EQ(nullptr, Param("c.x_extra_pixels"));
    ModelDynamicObjects::ConstParam* extra = ConstParam("c.x_extra_pixels");
    ASSERT_NE(nullptr, extra);
    EXPECT_EQ(DataModel::Objects::Integer, extra->GetInfo().GetType());
    // The upper limit is the largest int, so the range of the parameter does not cut off a large
    // zoom.
    EXPECT_EQ(double(INT_MAX), extra->GetInfo().GetMax());
    ASSERT_NE(nullptr, ConstParam("c.y_extra_pixels"));
    Morvane::Tests::CFunctionCommand changed(nullptr);
    extra->GetValueChangedEvent().Connect(&changed);
    ASSERT_NE(nullptr, Param("c.x_zoom"));
    Param("c.x_zoom")->SetValue(2.0);
    // 101 * (2 - 1) = 101 pixels across. The y zoom was not touched, so the vertical value stays
    // 0, and the single change of x_zoom gives exactly one notification.
    EXPECT_EQ(101.0, extra->GetValue());
    EXPECT_EQ(0.0, ConstParam("c.y_extra_pixels")->GetValue());
    EXPECT_EQ(1, changed.GetRunCount());
    extra->GetValueChangedEvent().DisconnectAll(&changed);
    Unload();

    // Without an "id" nothing is published, and the load still succeeds.
    ASSERT_TRUE(LoadPlots("<CURVE_GRAPH curve_id='line'/>", {".x_extra_pixels", "c.anti_alias"}));
    // The previous skin published this name and it is referenced again in this load. Finding
    // nothing shows both that Unload removed the old parameter and that an element without an "id"
    // adds none.
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("c.anti_alias"));
    Unload();

    // A publication the model refuses fails the element but keeps the widget.
    Referenced().AddId("d.anti_alias");
    // A parameter of the test's own takes the name first, so the graph's attempt to publish under
    // the same name is the one that gets refused.
    ASSERT_TRUE(m_SkinUI.m_Model.AddParam("d.anti_alias",
                                          std::make_unique<DataModel::Objects::CCaptureParam>(), nullptr));
    EXPECT_FALSE(LoadPlots("<CURVE_GRAPH id='d' curve_id='line' anti_alias='false'/>", {"d.anti_alias"}));
    ASSERT_NE(nullptr, Built<Widgets::CGUICurveViewer>());
    // The attributes still apply to the widget that was kept: anti-aliasing is off as the element
    // asked, although its parameter could not be published.
    EXPECT_FALSE(Built<Widgets::CGUICurveViewer>()->GetCurveGraphics().GetAntiAlias());
}

// XY curves graphs.

TEST_F(SkinPlotElementsTest, XYCurvesGraphStyleAndPointsCount)
{
    using XY = Widgets::CXYCurvesGraphics;
    // The identity against one half: points along row 50, as 2-pixel dots at both ends or one segment.
    const char* element = "<XY_CURVES_GRAPH id='xy' x_curve_id='line' y_curve_id='flat' color='#FF0000' "
                          "anti_alias='false' line_width='2' positions_count='2' width='101' height='101'/>";
    ASSERT_TRUE(LoadPlots(element, {"xy.graph_style", "xy.positions_count", "xy.anti_alias"}))
        << Trace(element);
    Widgets::CXYCurvesViewer* graph = Built<Widgets::CXYCurvesViewer>();
    ASSERT_NE(nullptr, graph);
    EXPECT_EQ(XY::kDots, graph->GetXYGraphics().GetGraphStyle());
    EXPECT_EQ(2, graph->GetXYGraphics().GetPointsCount());
    EXPECT_FALSE(graph->GetXYGraphics().GetAntiAlias());
    // The x curve gives the horizontal place and the y curve the vertical one. Two points sample 0
    // and 1: the identity puts them on columns 0 and 100, and the constant one half puts both on
    // row 50. As dots they leave the middle of the row empty.
    EXPECT_EQ(kRed, PixelIn(*graph, 100, 50));
    EXPECT_EQ(kRed, PixelIn(*graph, 0, 50));
    EXPECT_EQ(kGrey, PixelIn(*graph, 50, 50));

    ModelDynamicObjects::Param* style = Param("xy.graph_style");
    ASSERT_NE(nullptr, style);
    EXPECT_EQ(DataModel::Objects::Integer, style->GetInfo().GetType());
    EXPECT_EQ("Dots", ValueText(*style));
    style->SetValue(1.0);
    EXPECT_EQ(XY::kCurve, graph->GetXYGraphics().GetGraphStyle());
    EXPECT_EQ("Curve", ValueText(*style));
    // Joined by a segment, the same two points now ink the middle as well. The 2-pixel line covers
    // rows 49 and 50, so row 47 stays clear.
    EXPECT_EQ(kRed, PixelIn(*graph, 50, 49));
    EXPECT_EQ(kRed, PixelIn(*graph, 50, 50));
    EXPECT_EQ(kGrey, PixelIn(*graph, 50, 47));

    // Fewer than two points draw nothing.
    ModelDynamicObjects::Param* count = Param("xy.positions_count");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(2.0, count->GetValue());
    // The style is still the curve set above, so a single point leaves no segment to draw. The
    // count is stored as 1 and not raised to 2.
    count->SetValue(1.0);
    EXPECT_EQ(1, graph->GetXYGraphics().GetPointsCount());
    EXPECT_TRUE(InkRuns(*graph, true).empty());
    ASSERT_NE(nullptr, Param("xy.anti_alias"));
    EXPECT_EQ("Off", ValueText(*Param("xy.anti_alias")));
    // Not referenced, not published.
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("xy.x_extra_pixels"));
    Unload();

    // Only exactly "curve" joins the points; 1024 points by default.
    for (const auto& [attribute, expected] : std::vector<std::pair<const char*, XY::EGraphStyle>>{
             {"", XY::kDots}, {"graph_style='Curve'", XY::kDots}, {"graph_style='curve'", XY::kCurve}})
    {
        const std::string plot =
            std::string("<XY_CURVES_GRAPH x_curve_id='line' y_curve_id='line' ") + attribute + "/>";
        ASSERT_TRUE(LoadPlots(plot)) << Trace(plot);
        ASSERT_NE(nullptr, Built<Widgets::CXYCurvesViewer>());
        EXPECT_EQ(expected, Built<Widgets::CXYCurvesViewer>()->GetXYGraphics().GetGraphStyle()) << plot;
        // No "positions_count" is given here, so this is the default count, and it is the same for
        // both styles.
        EXPECT_EQ(1024, Built<Widgets::CXYCurvesViewer>()->GetXYGraphics().GetPointsCount()) << plot;
        EXPECT_TRUE(Built<Widgets::CXYCurvesViewer>()->GetXYGraphics().GetAntiAlias()) << plot;
        Unload();
    }
}

// An XY graph holds one viewer per curve, each with an x and a y axis. The prefixes "x_curve." and
// "y_curve." select the viewer, and the rest of the attribute name selects the axis and the
// setting.
TEST_F(SkinPlotElementsTest, XYCurvesGraphAxesTakeTheViewerPrefixFirst)
{
    ASSERT_TRUE(
        LoadPlots("<XY_CURVES_GRAPH id='xy' x_curve_id='line' y_curve_id='flat' x_curve.y_zoom='2' "
                  "y_curve.x_positions_count='7' y_curve.y_zoom='3' x_zoom='5' width='200' height='100'/>",
                  {"xy.x_extra_pixels", "xy.y_extra_pixels", "xy.x_curve.y_zoom"}))
        << Trace("xy");
    Widgets::CXYCurvesViewer* graph = Built<Widgets::CXYCurvesViewer>();
    ASSERT_NE(nullptr, graph);
    EXPECT_EQ(2.0, graph->GetXViewer().GetYConfig().GetZoom());
    // The plain x_zoom='5' does not reach the x axis of the x curve's viewer, which keeps its
    // default of 1.
    EXPECT_EQ(1.0, graph->GetXViewer().GetXConfig().GetZoom());
    EXPECT_EQ(7, graph->GetYViewer().GetXConfig().GetPositionsCount());
    EXPECT_EQ(3.0, graph->GetYViewer().GetYConfig().GetZoom());
    EXPECT_NE(nullptr, graph->GetXViewer().GetCurve());
    EXPECT_NE(nullptr, graph->GetYViewer().GetCurve());

    ModelDynamicObjects::ConstParam* extra = ConstParam("xy.x_extra_pixels");
    ASSERT_NE(nullptr, extra);
    EXPECT_EQ(nullptr, Param("xy.x_extra_pixels"));
    // Each direction of the plot follows the y zoom of its own curve, since it is the curve's
    // value that gives the place on the plot. Across, 200 * (2 - 1) = 200; down, 100 * (3 - 1) =
    // 200. The two equal numbers come from different sizes and zooms.
    EXPECT_EQ(200.0, extra->GetValue());
    ASSERT_NE(nullptr, ConstParam("xy.y_extra_pixels"));
    EXPECT_EQ(200.0, ConstParam("xy.y_extra_pixels")->GetValue());
    ASSERT_NE(nullptr, Param("xy.x_curve.y_zoom"));
    Param("xy.x_curve.y_zoom")->SetValue(1.5);
    // 200 * (1.5 - 1) = 100: the change made through the prefixed parameter moves the horizontal
    // value.
    EXPECT_EQ(100.0, extra->GetValue());
}

// Rulers.

TEST_F(SkinPlotElementsTest, RulerAlignmentFollowsItsOrientation)
{
    // The expected look of one ruler. Being centred is separate from the label alignment: a ruler
    // with no attributes has horizontal alignment 1 and is still not centred.
    struct SCase
    {
        const char* m_Attributes;
        int m_Vertical;
        bool m_Centred;
        int m_HAlign;
        int m_VAlign;
    };
    // Labels are centred on their ticks when "center" is asked for explicitly along the ruler:
    // text_h_align on a horizontal one, text_v_align on a vertical one. The defaults also depend
    // on the direction, (1, 0) lying and (2, 1) standing. In the last row 'Vertical' is not
    // recognised, so the ruler stays horizontal and text_v_align='center' changes the alignment
    // without centring it.
    const SCase cases[] = {
        {"", 0, false, 1, 0},
        {"text_h_align='center'", 0, true, 1, 0},
        {"text_h_align='left' text_v_align='bottom'", 0, false, 0, 2},
        {"orientation='vertical'", 1, false, 2, 1},
        {"orientation='vertical' text_h_align='left' text_v_align='center'", 1, true, 0, 1},
        {"orientation='Vertical' text_v_align='center'", 0, false, 1, 1},
    };
    for (const SCase& row : cases)
    {
        const std::string element =
            std::string("<RULER param_info_id='freq.info' ") + row.m_Attributes + "/>";
        ASSERT_TRUE(LoadPlots(element)) << Trace(element);
        Widgets::CGUIRuler* ruler = Built<Widgets::CGUIRuler>();
        ASSERT_NE(nullptr, ruler) << element;
        Widgets::CGUIRulerGraphics& graphics = ruler->GetRulerGraphics();
        EXPECT_EQ(row.m_Vertical, graphics.IsVertical()) << element;
        EXPECT_EQ(row.m_Centred, graphics.IsCentered()) << element;
        EXPECT_EQ(row.m_HAlign, graphics.GetLabelDrawer().GetTextFormat().m_HorizontalAlignment) << element;
        EXPECT_EQ(row.m_VAlign, graphics.GetLabelDrawer().GetTextFormat().m_VerticalAlignment) << element;
        EXPECT_FALSE(ruler->IsMouseEnabled()) << element;
        Unload();
    }
}

TEST_F(SkinPlotElementsTest, RulerMarginsSizeAndLabels)
{
    struct SCase
    {
        const char* m_Attributes;
        int m_Margin;
    };
    // The margin in the ruler's own direction overrides "margin", and the other one is ignored: a
    // horizontal ruler with margin 5 and v_margin 8 keeps 5. The result is then scaled, 8 * 2 = 16
    // and 3 * 2 = 6.
    const SCase cases[] = {
        {"margin='5' h_margin='8'", 8},
        {"margin='5' h_margin='8' scaling='2'", 16},
        {"margin='5' v_margin='8'", 5},
        {"orientation='vertical' margin='5' h_margin='8'", 5},
        {"orientation='vertical' v_margin='3' scaling='2'", 6},
    };
    for (const SCase& row : cases)
    {
        const std::string element =
            std::string("<RULER param_info_id='freq.info' ") + row.m_Attributes + "/>";
        ASSERT_TRUE(LoadPlots(element)) << Trace(element);
        ASSERT_NE(nullptr, Built<Widgets::CGUIRuler>()) << element;
        EXPECT_EQ(row.m_Margin, Built<Widgets::CGUIRuler>()->GetRulerGraphics().GetMargin()) << element;
        Unload();
    }

    // One label line high unless "height" says otherwise, in either direction.
    ASSERT_TRUE(
        LoadPlots("<RULER param_info_id='freq.info' width='200'/>"
                  "<RULER param_info_id='freq.info' orientation='vertical' width='60'/>"
                  "<RULER param_info_id='freq.info' orientation='vertical' width='60' height='150'/>"));
    Widgets::CGUIRuler* horizontal = Built<Widgets::CGUIRuler>(0);
    ASSERT_NE(nullptr, horizontal);
    // The height of a line depends on the font, so it is checked against a loose range and then
    // used as the exact reference for the vertical ruler without a "height".
    const int line = horizontal->GetSize().GetHeight();
    EXPECT_GT(line, 5);
    EXPECT_LT(line, 40);
    EXPECT_EQ(200, horizontal->GetSize().GetWidth());
    ASSERT_NE(nullptr, Built<Widgets::CGUIRuler>(1));
    EXPECT_EQ(C2DSize(60, line), Built<Widgets::CGUIRuler>(1)->GetSize());
    ASSERT_NE(nullptr, Built<Widgets::CGUIRuler>(2));
    EXPECT_EQ(C2DSize(60, 150), Built<Widgets::CGUIRuler>(2)->GetSize());
    Unload();

    // Three labels, "0 Hz" to "880 Hz" in the value format and template given (the parameter's own
    // text would be "880.0 Hz"), on ticks at 40, 150 and 260:
    // centred on them, or starting there.
    for (const bool centred : {true, false})
    {
        // Three positions on 0..880 are 0, 440 and 880. The width of 301 less a margin of 40 at
        // each end leaves 220 pixels between the first and last tick, hence a step of 110 and
        // ticks at 40, 150 and 260.
        const std::string element =
            std::string("<RULER param_info_id='freq.info' positions_count='3' value_format='.0' "
                        "content='{value} {unit}' color='#FF0000' h_margin='40' width='301'") +
            (centred ? " text_h_align='center'/>" : "/>");
        ASSERT_TRUE(LoadPlots(element)) << Trace(element);
        Widgets::CGUIRuler* ruler = Built<Widgets::CGUIRuler>();
        ASSERT_NE(nullptr, ruler);
        // A gap of 6 joins the letters of a label and the space before its unit into one run,
        // while labels whose ticks are 110 pixels apart remain separate.
        const std::vector<std::pair<int, int>> runs = InkRuns(*ruler, true, 6);
        ASSERT_EQ(3u, runs.size()) << element << ::testing::PrintToString(runs);
        // The last label drawn is the top of the range, in the parameter's unit.
        EXPECT_STREQ("880 Hz", ruler->GetRulerGraphics().GetLabelText().GetText());
        const int ticks[] = {40, 150, 260};
        for (int i = 0; i < 3; ++i)
        {
            if (centred)
            {
                // Both ends of a run are inclusive, so the middle of the ink is half of first +
                // last + 1. The tolerance of 3 pixels allows for the blank space that glyphs carry
                // on their sides.
                EXPECT_NEAR(ticks[i], (runs[i].first + runs[i].second + 1) / 2.0, 3.0) << element << i;
            }
            else
            {
                // A label that starts at its tick may have its first ink a few pixels further
                // right, because of the blank space before the glyph, but not to the left of the
                // tick.
                EXPECT_GE(runs[i].first, ticks[i]) << element << i;
                EXPECT_LE(runs[i].first, ticks[i] + 5) << element << i;
            }
        }
        Unload();
    }
}

TEST_F(SkinPlotElementsTest, CurveScalesLabelTheirAxisWithUnscaledMargins)
{
    ASSERT_TRUE(LoadPlots("<CURVE_XSCALE curve_id='line' h_margin='8' v_margin='4' text_h_align='center' "
                          "x_positions_count='3' scaling='2' text_color='#0000FF' content='{text_value}!'/>"
                          "<CURVE_YSCALE curve_id='line' h_margin='8' text_h_align='center' color='#FF0000' "
                          "height='100'/>"
                          "<CURVE_YSCALE curve_id='line' v_margin='6' text_v_align='center'/>"))
        << Trace("scales");
    auto* x = Built<Widgets::CGUIXCurveRuler>();
    ASSERT_NE(nullptr, x);
    EXPECT_EQ(0, x->GetRulerGraphics().IsVertical());
    // A RULER with h_margin 8 and scaling 2 has a margin of 16; a curve's scale keeps 8 as
    // written.
    EXPECT_EQ(8, x->GetRulerGraphics().GetMargin());
    EXPECT_TRUE(x->GetRulerGraphics().IsCentered());
    EXPECT_EQ((Graphics::RGBColor{0, 0, 255}), x->GetRulerGraphics().GetTextColor());
    // The template is stored as given, with its placeholder, and is not the text of a label
    // already filled in.
    EXPECT_STREQ("{text_value}!", x->GetRulerGraphics().GetLabelText().GetTextObject().GetTemplate());
    EXPECT_EQ(3, x->GetViewer().GetXConfig().GetPositionsCount());
    EXPECT_NE(nullptr, x->GetViewer().GetCurve());
    // Its labels keep the drawer's own format.
    EXPECT_EQ(1, x->GetRulerGraphics().GetLabelDrawer().GetTextFormat().m_VerticalAlignment);

    auto* y = Built<Widgets::CGUIYCurveRuler>(0);
    ASSERT_NE(nullptr, y);
    EXPECT_NE(0, y->GetRulerGraphics().IsVertical());
    // This scale is vertical, so h_margin='8' and text_h_align='center' concern the other
    // direction: the margin stays 0 and the labels are not centred. The second scale gives
    // v_margin and text_v_align instead, and both take effect.
    EXPECT_EQ(0, y->GetRulerGraphics().GetMargin());
    EXPECT_FALSE(y->GetRulerGraphics().IsCentered());
    EXPECT_EQ((Graphics::RGBColor{255, 0, 0}), y->GetRulerGraphics().GetTextColor());
    EXPECT_EQ(100, y->GetSize().GetHeight());
    auto* centred = Built<Widgets::CGUIYCurveRuler>(1);
    ASSERT_NE(nullptr, centred);
    EXPECT_EQ(6, centred->GetRulerGraphics().GetMargin());
    EXPECT_TRUE(centred->GetRulerGraphics().IsCentered());
}

// Colour scales.

TEST_F(SkinPlotElementsTest, ColorScaleRunsFromItsLowToItsHighColour)
{
    ASSERT_TRUE(LoadPlots("<COLOR_SCALE param_info_id='unit.info' width='101' height='10'/>"))
        << Trace("scale");
    Widgets::CGUIColorScaleViewer* scale = Built<Widgets::CGUIColorScaleViewer>();
    ASSERT_NE(nullptr, scale);
    EXPECT_EQ(0, scale->GetColorScaleGraphics().IsVertical());
    EXPECT_FALSE(scale->IsMouseEnabled());
    // Without colour attributes the scale runs from black at the low end, on the left, to white at
    // the high end.
    EXPECT_EQ(kBlack, PixelIn(*scale, 0, 5));
    EXPECT_EQ(kWhite, PixelIn(*scale, 100, 5));
    Unload();

    // Exactly "vertical" turns the scale; the colours come from the attributes.
    ASSERT_TRUE(LoadPlots("<COLOR_SCALE param_info_id='unit.info' orientation='Vertical' low_color='#FF0000' "
                          "high_color='#0000FF' width='101' height='10'/>"
                          "<COLOR_SCALE param_info_id='unit.info' orientation='vertical' low_color='#FF0000' "
                          "high_color='#0000FF' width='10' height='101'/>"));
    // The two elements give different spellings of the orientation: 'Vertical' is not recognised,
    // so the first scale remains horizontal, and the second one is turned.
    Widgets::CGUIColorScaleViewer* horizontal = Built<Widgets::CGUIColorScaleViewer>(0);
    Widgets::CGUIColorScaleViewer* vertical = Built<Widgets::CGUIColorScaleViewer>(1);
    ASSERT_NE(nullptr, horizontal);
    ASSERT_NE(nullptr, vertical);
    EXPECT_EQ(0, horizontal->GetColorScaleGraphics().IsVertical());
    EXPECT_EQ(1, vertical->GetColorScaleGraphics().IsVertical());
    EXPECT_EQ(kRed, PixelIn(*horizontal, 0, 5));
    EXPECT_EQ(kBlue, PixelIn(*horizontal, 100, 5));
    // A vertical scale grows upwards: the high colour is on the top row and the low one on the
    // bottom row.
    EXPECT_EQ(kBlue, PixelIn(*vertical, 5, 0));
    EXPECT_EQ(kRed, PixelIn(*vertical, 5, 100));
    Unload();

    // Five cells smoothed over the length: black, the grey midpoint in the middle, white, and no
    // step backwards in between.
    ASSERT_TRUE(
        LoadPlots("<COLOR_SCALE param_info_id='unit.info' positions_count='5' width='101' height='10'/>"));
    scale = Built<Widgets::CGUIColorScaleViewer>();
    ASSERT_NE(nullptr, scale);
    EXPECT_EQ(5, scale->GetAxis().GetPositionsCount());
    EXPECT_EQ(kBlack, PixelIn(*scale, 0, 5));
    // Half of 255 is 127.5, which ends up as 127, or 0x7F, in each colour channel under an opaque
    // alpha. Column 50 is the middle of the 101.
    EXPECT_EQ(0xFF7F7F7F, PixelIn(*scale, 50, 5));
    EXPECT_EQ(kWhite, PixelIn(*scale, 100, 5));
    std::uint32_t previous = 0;
    int distinct = 0;
    for (int x = 0; x <= 100; ++x)
    {
        // The ramp goes from black to white, so one channel is enough to follow it. Red sits in
        // bits 16 to 23 of the pixel.
        const std::uint32_t red = (PixelIn(*scale, x, 5) >> 16) & 0xFF;
        EXPECT_GE(red, previous) << x;
        // This counts changes of value from one column to the next. It starts from 0, the black of
        // the first column, so that column adds nothing. Five flat cells would give at most four
        // changes, which is why more than ten proves the smoothing.
        distinct += red != previous ? 1 : 0;
        previous = red;
    }
    // Smoothed, not five flat steps.
    EXPECT_GT(distinct, 10);
}

} // namespace
