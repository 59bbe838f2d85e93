// The plot elements: grids on parameter informations or on the axes of a curve, curve graphs, XY
// curves graphs, rulers on an axis or on a curve's axes, and colour scales. Each builds its light
// widget, binds it by identifier when the model is built, configures its axes and look, publishes
// what the skin refers to and places the widget in the current cell; the generic end closes it.

#include "Morvane/SkinEngine/UI/Builders/PlotBuilders.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUIGrid.h"
#include "Morvane/DataModel/GUIWidgets/CGUIRuler.h"
#include "Morvane/DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace Morvane::AppEngine::UIBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Info = CElementValuePublisher::SInfo;
namespace Widgets = DataModel::GUIWidgets;
namespace ParamTypes = DataModel::Objects;

using detail::TWrapper;
template <class Owner, class T>
using TConstWrapper = DataModel::TConstCaptureValueWrapper<Owner, IConstParamInfo, CParamInfo, T>;

constexpr const char* kNotConnected = ", not connected to any parameter information (x or y)";

// The code of the word the attribute holds exactly, else the default.
template <std::size_t N>
int ReadCode(const Attributes& attributes, const char* name, const std::pair<const char*, int> (&words)[N],
             int defaultCode)
{
    if (const char* text = attributes.GetValue(name))
    {
        for (const auto& [word, code] : words)
        {
            if (std::strcmp(text, word) == 0)
            {
                return code;
            }
        }
    }
    return defaultCode;
}

int ReadPenStyle(const Attributes& attributes, const char* name)
{
    static constexpr std::pair<const char*, int> kPenStyles[] = {
        {"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}};
    return ReadCode(attributes, name, kPenStyles, 0);
}

// "width" and "height" in skin units, -1 when absent.
struct SPlotSize
{
    int m_Width;
    int m_Height;
};

SPlotSize ReadPlotSize(const Attributes& attributes)
{
    return {GetExtentAttribute(attributes, "width", -1), GetExtentAttribute(attributes, "height", -1)};
}

// The colour (the text colour by default) and pen style of a plot line.
void ReadPlotLineLook(Widgets::CPlotLineGraphics& graphics, const Attributes& attributes,
                      Graphics::RGBColor textColor)
{
    graphics.SetColor(Containers::GetColorAttribute(attributes, "color", textColor));
    graphics.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
}

// Anti-aliasing is on unless exactly "false", in the fast mode for exactly "fast".
void ReadAntiAlias(Widgets::CPlotLineGraphics& graphics, const Attributes& attributes)
{
    graphics.SetAntiAlias(!AttributeEquals(attributes, "anti_alias", "false"));
    graphics.SetAntiAliasMode(AttributeEquals(attributes, "anti_alias_mode", "fast")
                                  ? Widgets::kAntiAliasFast
                                  : Widgets::kAntiAliasBest);
}

// The extra pixels of a zoomed plot, read-only, following the graphic's extra-pixels event.
template <class Graphic>
void PublishExtraPixels(CElementValuePublisher& publisher, Graphic& graphics)
{
    Graphic* owner = &graphics;
    publisher.AddConstParam("x_extra_pixels",
                            Info{nullptr, ParamTypes::Integer, 0, INT_MAX, graphics.GetXExtraPixels()},
                            [owner]
                            {
                                return std::make_unique<TConstWrapper<Graphic, double>>(
                                    owner, &Graphic::GetXExtraPixels, &owner->GetExtraPixelsChangedEvent());
                            });
    publisher.AddConstParam("y_extra_pixels",
                            Info{nullptr, ParamTypes::Integer, 0, INT_MAX, graphics.GetYExtraPixels()},
                            [owner]
                            {
                                return std::make_unique<TConstWrapper<Graphic, double>>(
                                    owner, &Graphic::GetYExtraPixels, &owner->GetExtraPixelsChangedEvent());
                            });
}

void PublishAntiAlias(CElementValuePublisher& publisher, Widgets::CPlotLineGraphics& graphics)
{
    using Plot = Widgets::CPlotLineGraphics;
    Plot* owner = &graphics;
    publisher.AddParam(
        "anti_alias", Info{nullptr, ParamTypes::Boolean, 0, 1, graphics.GetAntiAlias() ? 1.0 : 0.0, "Off;On"},
        [owner]
        { return std::make_unique<TWrapper<Plot, bool>>(owner, &Plot::GetAntiAlias, &Plot::SetAntiAlias); });
}

// The colours and pen styles of a grid's lines: the main colour defaults to the text colour, the
// subdivision colour to the main one, the origin colour to the main one or to the text colour.
void ReadGridStyles(Widgets::CGridGraphics& graphics, const Attributes& attributes,
                    Graphics::RGBColor textColor, bool originFollowsColor)
{
    const Graphics::RGBColor color = Containers::GetColorAttribute(attributes, "color", textColor);
    graphics.SetColor(color);
    graphics.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
    graphics.SetOriginColor(
        Containers::GetColorAttribute(attributes, "origin_color", originFollowsColor ? color : textColor));
    graphics.SetOriginPenStyle(ReadPenStyle(attributes, "origin_pen_style"));
    graphics.SetSubdivisionColor(Containers::GetColorAttribute(attributes, "subdiv_color", color));
    graphics.SetSubdivisionPenStyle(ReadPenStyle(attributes, "subdiv_pen_style"));
}

void ReadSubdivisionCounts(Widgets::CGridGraphics& graphics, const Attributes& attributes)
{
    graphics.SetXSubdivisionCount(Containers::GetIntAttribute(attributes, "x_subdiv_count", 0));
    graphics.SetYSubdivisionCount(Containers::GetIntAttribute(attributes, "y_subdiv_count", 0));
}

// Sizes the graphic and places the widget, which the skin owns, mouse-insensitive unless the skin
// says otherwise. The graphic starts at the scaled size; the layout gives the widget its own. A
// dimension the skin leaves free (-1) counts as 0 and fits the content.
bool PlacePlotWidget(CSkinUIBuildContext& build, GUI::ILightWidget* widget, Graphics::I2DGraphics& graphics,
                     const Attributes& attributes, const SPlotSize& requested)
{
    const double scale = build.GetCurrentScale();
    const Core::C2DSize size(std::max(0, requested.m_Width), std::max(0, requested.m_Height));
    graphics.SetSize(Core::C2DSize(ToPixels(size.GetWidth(), scale), ToPixels(size.GetHeight(), scale)));
    return AddLightWidget(build, std::unique_ptr<GUI::ILightWidget>(widget), attributes,
                          SPlacement{.size = size,
                                     .widthFree = requested.m_Width == -1,
                                     .heightFree = requested.m_Height == -1,
                                     .applySize = true});
}

// CURVE_XSCALE and CURVE_YSCALE: the labels of the curve's X or Y axis, in the label drawer's own
// format.
bool BeginCurveRuler(CSkinUIBuildContext& build, const Attributes& attributes, bool yAxis)
{
    BeginElement(build, attributes, false);
    Widgets::CGUICurveRulerBase* ruler =
        yAxis ? static_cast<Widgets::CGUICurveRulerBase*>(new Widgets::CGUIYCurveRuler())
              : new Widgets::CGUIXCurveRuler();
    Widgets::CGUIRulerGraphics& graphics = ruler->GetRulerGraphics();
    ConnectById(build, "curve_id", ruler->GetViewer(), attributes);
    bool ok = ReadCurveViewerAxesAttributes(build, ruler->GetViewer(), attributes);
    ok = build.GetModelFactory().ReadValueFormat(graphics.GetLabelText().GetTextObject(), attributes) && ok;
    graphics.SetTextColor(Containers::GetColorAttribute(attributes, "color", build.GetTopTextColor()));
    // In pixels: these margins are not scaled.
    graphics.SetMargin(Containers::GetIntAttribute(attributes, yAxis ? "v_margin" : "h_margin", 0));
    graphics.SetCentered(AttributeEquals(attributes, yAxis ? "text_v_align" : "text_h_align", "center"));
    graphics.SetFont(*build.GetTopFont().m_Font);
    return PlacePlotWidget(build, ruler, graphics, attributes, ReadPlotSize(attributes)) && ok;
}

} // namespace

bool CGridBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* grid = new Widgets::CGUIGrid();
    Widgets::CGridGraphics& graphics = grid->GetGridGraphics();
    // What the readers publish about the axes does not decide the element's result.
    const bool hasX = attributes.GetValue("x_param_info_id") != nullptr;
    if (hasX)
    {
        ReadParamInfoIdAttribute(build, grid->GetXConfig(), attributes, "x_");
        ReadViewerConfigAttributes(build, grid->GetXConfig(), attributes, "x_");
    }
    else
    {
        graphics.ShowXLines(false);
    }
    const bool hasY = attributes.GetValue("y_param_info_id") != nullptr;
    if (hasY)
    {
        ReadParamInfoIdAttribute(build, grid->GetYConfig(), attributes, "y_");
        ReadViewerConfigAttributes(build, grid->GetYConfig(), attributes, "y_");
    }
    else
    {
        graphics.ShowYLines(false);
    }
    if (!hasX && !hasY)
    {
        Core::CCharString text(build.GetParser()->GetCurrentElementName());
        text.Append(kNotConnected);
        build.LogWarning(text);
    }

    ReadGridStyles(graphics, attributes, build.GetTopTextColor(), true);
    // The origin and subdivision widths default to the main one before scaling.
    const double scale = build.GetCurrentScale();
    const double lineWidth = Containers::GetDoubleAttribute(attributes, "line_width", 1.0);
    graphics.SetLineWidth(lineWidth * scale);
    graphics.SetOriginLineWidth(Containers::GetDoubleAttribute(attributes, "origin_line_width", lineWidth) *
                                scale);
    graphics.SetSubdivisionLineWidth(
        Containers::GetDoubleAttribute(attributes, "subdiv_line_width", lineWidth) * scale);
    ReadSubdivisionCounts(graphics, attributes);
    const SPlotSize size = ReadPlotSize(attributes);

    using Grid = Widgets::CGridGraphics;
    Grid* owner = &graphics;
    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    PublishExtraPixels(publisher, graphics);
    publisher.AddParam(
        "x_subdiv_count",
        Info{nullptr, ParamTypes::Integer, 0, INT_MAX, double(graphics.GetXSubdivisionCount())},
        [owner]
        {
            return std::make_unique<TWrapper<Grid, int>>(owner, &Grid::GetXSubdivisionCount,
                                                         &Grid::SetXSubdivisionCount);
        });
    publisher.AddParam(
        "y_subdiv_count",
        Info{nullptr, ParamTypes::Integer, 0, INT_MAX, double(graphics.GetYSubdivisionCount())},
        [owner]
        {
            return std::make_unique<TWrapper<Grid, int>>(owner, &Grid::GetYSubdivisionCount,
                                                         &Grid::SetYSubdivisionCount);
        });
    const bool published = publisher.IsOk();
    return PlacePlotWidget(build, grid, graphics, attributes, size) && published;
}

bool CCurveGridBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* grid = new Widgets::CGUICurveGridViewer();
    Widgets::CGridGraphics& graphics = grid->GetGridGraphics();
    ConnectById(build, "curve_id", grid->GetViewer(), attributes);
    bool ok = ReadCurveViewerAxesAttributes(build, grid->GetViewer(), attributes);
    // The origin lines take the text colour whatever "color" says; the lines keep their width of 1.
    ReadGridStyles(graphics, attributes, build.GetTopTextColor(), false);
    ReadSubdivisionCounts(graphics, attributes);
    const SPlotSize size = ReadPlotSize(attributes);

    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    PublishExtraPixels(publisher, graphics);
    ok = publisher.IsOk() && ok;
    return PlacePlotWidget(build, grid, graphics, attributes, size) && ok;
}

bool CCurveGraphBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* graph = new Widgets::CGUICurveViewer();
    Widgets::CCurveGraphics& graphics = graph->GetCurveGraphics();
    ConnectById(build, "curve_id", graph->GetViewer(), attributes);
    bool ok = ReadCurveViewerAxesAttributes(build, graph->GetViewer(), attributes);
    ReadPlotLineLook(graphics, attributes, build.GetTopTextColor());
    static constexpr std::pair<const char*, int> kGraphStyles[] = {
        {"bargraph", Widgets::CCurveGraphics::kBarGraph}, {"filled", Widgets::CCurveGraphics::kFilled}};
    graphics.SetGraphStyle(
        ReadCode(attributes, "graph_style", kGraphStyles, Widgets::CCurveGraphics::kCurve));
    ReadAntiAlias(graphics, attributes);
    graphics.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", 1.0F));
    graphics.SetLineWidth(Containers::GetDoubleAttribute(attributes, "line_width", 1.0) *
                          build.GetCurrentScale());
    const SPlotSize size = ReadPlotSize(attributes);

    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    PublishExtraPixels(publisher, graphics);
    PublishAntiAlias(publisher, graphics);
    ok = publisher.IsOk() && ok;
    return PlacePlotWidget(build, graph, graphics, attributes, size) && ok;
}

bool CXYCurvesGraphBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* graph = new Widgets::CXYCurvesViewer();
    Widgets::CXYCurvesGraphics& graphics = graph->GetXYGraphics();
    ConnectById(build, "curve_id", graph->GetXViewer(), attributes, "x_");
    ConnectById(build, "curve_id", graph->GetYViewer(), attributes, "y_");
    // The viewer's prefix comes before the axis' own: "y_curve.x_zoom" is the Y curve's X axis.
    bool ok = ReadCurveViewerAxesAttributes(build, graph->GetXViewer(), attributes, "x_curve.");
    ok = ReadCurveViewerAxesAttributes(build, graph->GetYViewer(), attributes, "y_curve.") && ok;
    ReadPlotLineLook(graphics, attributes, build.GetTopTextColor());
    using XY = Widgets::CXYCurvesGraphics;
    graphics.SetGraphStyle(AttributeEquals(attributes, "graph_style", "curve") ? XY::kCurve : XY::kDots);
    ReadAntiAlias(graphics, attributes);
    graphics.SetLineWidth(Containers::GetDoubleAttribute(attributes, "line_width", 1.0) *
                          build.GetCurrentScale());
    graphics.SetPointsCount(
        Containers::GetIntAttribute(attributes, "positions_count", XY::kDefaultPointsCount));
    const SPlotSize size = ReadPlotSize(attributes);

    XY* owner = &graphics;
    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    PublishExtraPixels(publisher, graphics);
    PublishAntiAlias(publisher, graphics);
    publisher.AddParam(
        "graph_style",
        Info{nullptr, ParamTypes::Integer, 0, 1, double(graphics.GetGraphStyle()), "Dots;Curve"},
        [owner]
        {
            return std::make_unique<
                DataModel::TCaptureValueWrapper<XY, IConstParamInfo, CParamInfo, XY::EGraphStyle, int>>(
                owner, &XY::GetGraphStyle, &XY::SetGraphStyle);
        });
    publisher.AddParam(
        "positions_count", Info{nullptr, ParamTypes::Integer, 0, INT_MAX, double(graphics.GetPointsCount())},
        [owner]
        { return std::make_unique<TWrapper<XY, int>>(owner, &XY::GetPointsCount, &XY::SetPointsCount); });
    ok = publisher.IsOk() && ok;
    return PlacePlotWidget(build, graph, graphics, attributes, size) && ok;
}

bool CRulerBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* ruler = new Widgets::CGUIRuler();
    Widgets::CGUIRulerGraphics& graphics = ruler->GetRulerGraphics();
    ReadParamInfoIdAttribute(build, ruler->GetAxis(), attributes);
    bool ok = ReadViewerConfigAttributes(build, ruler->GetAxis(), attributes);
    build.GetModelFactory().ReadValueFormat(graphics.GetLabelText().GetTextObject(), attributes);
    Graphics::CTextDrawer& drawer = graphics.GetLabelDrawer();
    ReadTextAttributes(build, drawer, attributes);
    graphics.SetTextColor(Containers::GetColorAttribute(attributes, "color", build.GetTopTextColor()));

    // Along a vertical ruler the labels line up on their right edge, along a horizontal one on their
    // top, unless the skin aligns them itself; the margin and the centring follow the direction.
    const bool vertical = AttributeEquals(attributes, "orientation", "vertical");
    Graphics::STextFormat format = drawer.GetTextFormat();
    const char* marginName = vertical ? "v_margin" : "h_margin";
    const char* centringName = vertical ? "text_v_align" : "text_h_align";
    if (vertical)
    {
        graphics.SetVertical(1);
        if (attributes.GetValue("text_h_align") == nullptr)
        {
            format.m_HorizontalAlignment = 2;
        }
    }
    else if (attributes.GetValue("text_v_align") == nullptr)
    {
        format.m_VerticalAlignment = 0;
    }
    drawer.SetTextFormat(format);
    const int margin =
        Containers::GetIntAttribute(attributes, marginName, GetExtentAttribute(attributes, "margin", 0));
    const double scale = build.GetCurrentScale();
    graphics.SetMargin(ToPixels(margin, scale));
    graphics.SetCentered(AttributeEquals(attributes, centringName, "center"));
    graphics.SetFont(*build.GetTopFont().m_Font);
    graphics.AdjustHeightToText();

    // The natural size is the graphic's own in skin units; the skin's "width" and "height" replace
    // it. The height is imposed: a vertical ruler is as high as the skin says or one label.
    Core::C2DSize size(0, 0);
    if (scale > 0.0)
    {
        size = Core::C2DSize(LimitExtent(std::round(graphics.GetSize().GetWidth() / scale)),
                             LimitExtent(std::round(graphics.GetSize().GetHeight() / scale)));
    }
    const SPlotSize requested = ReadPlotSize(attributes);
    if (requested.m_Width != -1)
    {
        size.SetWidth(requested.m_Width);
    }
    if (requested.m_Height != -1)
    {
        size.SetHeight(requested.m_Height);
    }
    graphics.SetSize(Core::C2DSize(ToPixels(size.GetWidth(), scale), ToPixels(size.GetHeight(), scale)));
    return AddLightWidget(
               build, std::unique_ptr<GUI::ILightWidget>(ruler), attributes,
               SPlacement{.size = size, .widthFree = requested.m_Width == -1, .applySize = true}) &&
           ok;
}

bool CCurveXScaleBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    return BeginCurveRuler(build, attributes, false);
}

bool CCurveYScaleBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    return BeginCurveRuler(build, attributes, true);
}

bool CColorScaleBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* colorScale = new Widgets::CGUIColorScaleViewer();
    Widgets::CColorScaleGraphics& graphics = colorScale->GetColorScaleGraphics();
    ReadParamInfoIdAttribute(build, colorScale->GetAxis(), attributes);
    const bool ok = ReadViewerConfigAttributes(build, colorScale->GetAxis(), attributes);
    // Unlike the other plots, a colour scale does not take the text colour.
    graphics.SetLowColor(Containers::GetColorAttribute(attributes, "low_color", {0, 0, 0}));
    graphics.SetHighColor(Containers::GetColorAttribute(attributes, "high_color", {255, 255, 255}));
    graphics.SetVertical(AttributeEquals(attributes, "orientation", "vertical") ? 1 : 0);
    const SPlotSize size = ReadPlotSize(attributes);
    return PlacePlotWidget(build, colorScale, graphics, attributes, size) && ok;
}

} // namespace Morvane::AppEngine::UIBuilders
