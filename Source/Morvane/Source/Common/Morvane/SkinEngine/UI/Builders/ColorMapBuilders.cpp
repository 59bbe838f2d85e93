// The colour map elements: the curve-over-time colour map, whose history a timer of the skin model
// advances, and the surface colour map, each bound to an object of the model, configured from the
// element's axis and colour attributes and placed as a light widget of the current cell.

#include "Morvane/SkinEngine/UI/Builders/ColorMapBuilders.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"
#include "Morvane/DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"

#include <climits>
#include <cmath>
#include <memory>

namespace Morvane::AppEngine::UIBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using DataModel::GUIWidgets::CColorMapDrawerBase;
using DataModel::GUIWidgets::CGUICurveOverTimeColorMap;
using DataModel::GUIWidgets::CGUICurveOverTimeColorMapDrawer;
using DataModel::GUIWidgets::CGUISurfaceColorMap;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Info = CElementValuePublisher::SInfo;
namespace ParamTypes = DataModel::Objects;

// The colours, anti-aliasing and orientation every colour map reads, in the order of its attributes.
template <class Drawer>
void ReadColorsAndOrientation(Drawer& drawer, const Attributes& attributes)
{
    // Without attributes the map runs from black at the low end to white at the high end.
    drawer.SetLowColor(Containers::GetColorAttribute(attributes, "low_color", Graphics::RGBColor{0, 0, 0}));
    drawer.SetHighColor(
        Containers::GetColorAttribute(attributes, "high_color", Graphics::RGBColor{255, 255, 255}));
    // Anti-aliasing is on unless the value is "false", and the map is horizontal unless the value
    // is "vertical". An unknown word in either attribute thus gives the default.
    drawer.SetAntiAlias(!AttributeEquals(attributes, "anti_alias", "false"));
    drawer.SetOrientation(AttributeEquals(attributes, "orientation", "vertical")
                              ? CColorMapDrawerBase::kVertical
                              : CColorMapDrawerBase::kHorizontal);
}

// The read-only extra pixels of the zoomed axes, each tried on its own; they follow the size of the map.
bool PublishExtraPixels(CSkinModelFactory& models, const Attributes& attributes, CColorMapDrawerBase& drawer)
{
    using TConstWrapper =
        DataModel::TConstCaptureValueWrapper<CColorMapDrawerBase, IConstParamInfo, CParamInfo, double>;
    // Gathers both results; the publisher call is on the left of the && below, so a failure for X
    // does not keep Y from being tried.
    bool ok = true;
    const struct
    {
        // The name under which the value is published, and beside it the drawer's getter that
        // supplies it.
        const char* m_Name;
        double (CColorMapDrawerBase::*m_Getter)() const;
    } values[] = {{"x_extra_pixels", &CColorMapDrawerBase::GetXExtraPixels},
                  {"y_extra_pixels", &CColorMapDrawerBase::GetYExtraPixels}};
    for (const auto& value : values)
    {
        // A pointer that the lambda can copy, so that the wrapper refers to the drawer and not to
        // a local variable.
        CColorMapDrawerBase* owner = &drawer;
        ok = CElementValuePublisher(models, attributes)
                 .AddConstParam(value.m_Name,
                                Info{nullptr, ParamTypes::Integer, 0, INT_MAX, (drawer.*value.m_Getter)()},
                                [owner, &value] {
                                    // The value is captured by reference from an array local to
                                    // this function, so the lambda may only run during the call.
                                    // The wrapper itself takes the getter and the drawer pointer,
                                    // along with the drawer's contents-changed event.
                                    return std::make_unique<TConstWrapper>(owner, value.m_Getter,
                                                                           &owner->GetContentsChangedEvent());
                                }) &&
             ok;
    }
    return ok;
}

} // namespace

// Takes ownership of the widget, which must come from new; the drawer has to be the one belonging
// to it. The ok passed in is combined only after the placement, so a map with earlier errors is
// still placed.
bool PlaceColorMap(CSkinUIBuildContext& build, GUI::ILightWidget* widget, CColorMapDrawerBase& drawer,
                   const Attributes& attributes, bool ok)
{
    const SElementSize size = ReadElementSize(attributes);
    const double scale = build.GetCurrentScale();
    // The drawer works in pixels while the placement below stays in skin units. A width of 200 at
    // scale 1.5 makes the drawer 300 wide, and the placement still says 200.
    drawer.SetSize(Core::C2DSize(ToPixels(size.m_Width, scale),
                                 ToPixels(size.m_Height, scale)));
    return AddLightWidget(build, std::unique_ptr<GUI::ILightWidget>(widget), attributes,
                          SPlacement{.size = Core::C2DSize(size.m_Width, size.m_Height),
                                     .widthFree = size.m_WidthFree,
                                     .heightFree = size.m_HeightFree,
                                     .applySize = true}) &&
           ok;
}

// Configures the drawer first and publishes afterwards, because the published parameters take
// their starting values from the drawer.
bool CCurveOverTimeColorMapBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    ISkinModel* model = build.GetModelFactory().GetTargetModel();
    System::ITimerProvider* timers = model->GetTimerProvider();
    // The parent's timers are only a fallback: a provider of the target model itself is preferred.
    // If neither model has one, the map is created with a null provider.
    if (timers == nullptr && build.GetModelFactory().GetParentModel() != nullptr)
    {
        // A collection item's model ticks with the skin's.
        timers = build.GetModelFactory().GetParentModel()->GetTimerProvider();
    }
    // Nothing owns the map until PlaceColorMap wraps it at the end. The steps between only update
    // ok and do not return, and an early return added there would have to delete the map.
    auto* map = new CGUICurveOverTimeColorMap(timers);
    CGUICurveOverTimeColorMapDrawer& drawer = map->GetDrawer();
    ConnectById(build, "curve_id", map->GetViewer(), attributes);
    // In the horizontal map the curve's X runs up the widget's Y axis, and its value becomes the colour.
    ok = ReadViewerConfigAttributes(build, map->GetViewer().GetXConfigForEdit(), attributes, "y_") && ok;
    // The prefixes are shifted by one axis against the viewer's names: "y_" attributes configure
    // the curve's X, and "z_" attributes configure its Y.
    ok = ReadViewerConfigAttributes(build, map->GetViewer().GetYConfigForEdit(), attributes, "z_") && ok;
    ReadColorsAndOrientation(drawer, attributes);
    drawer.SetDuration(Containers::GetIntAttribute(attributes, "duration_ms",
                                                   CGUICurveOverTimeColorMapDrawer::kDefaultDuration));
    // Set before the publication below, which reads it back through IsPaused. Only "true" starts
    // the map paused.
    drawer.SetPaused(AttributeEquals(attributes, "paused", "true"));
    drawer.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", 1.0F));

    // Called before && so that it runs whatever happened earlier.
    ok = PublishExtraPixels(build.GetModelFactory(), attributes, drawer) && ok;
    using TWrapper = DataModel::TCaptureValueWrapper<CGUICurveOverTimeColorMapDrawer, IConstParamInfo,
                                                     CParamInfo, bool, bool>;
    // The lambda copies this pointer. The drawer belongs to the map, so it stays in place after
    // this function's local reference is gone.
    CGUICurveOverTimeColorMapDrawer* owner = &drawer;
    ok = CElementValuePublisher(build.GetModelFactory(), attributes)
             .AddParam(
                 "paused",
                 Info{nullptr, ParamTypes::Boolean, 0, 1, drawer.IsPaused() ? 1.0 : 0.0, "running;paused"},
                 [owner]
                 {
                     // Gives the parameter both a getter and a setter, so writing it pauses or
                     // resumes the map: 0 is "running" and 1 is "paused".
                     return std::make_unique<TWrapper>(owner, &CGUICurveOverTimeColorMapDrawer::IsPaused,
                                                       &CGUICurveOverTimeColorMapDrawer::SetPaused);
                 }) &&
         ok;
    // The map is handed over here and must not be deleted by this function afterwards.
    return PlaceColorMap(build, map, drawer, attributes, ok);
}

// The surface map keeps no history, so it needs no timers, duration or paused switch. The
// remaining steps match the curve map: bind, read axes and colours, publish, place.
bool CSurfaceColorMapBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto* map = new CGUISurfaceColorMap();
    ConnectById(build, "surface_id", map->GetViewer(), attributes);
    // Reads all the surface's axes in one call, the same helper that the 3D colour surface uses.
    ok = ReadSurfaceViewerAxesAttributes(build, map->GetViewer(), attributes) && ok;
    ReadColorsAndOrientation(map->GetDrawer(), attributes);
    map->GetDrawer().SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", 1.0F));
    ok = PublishExtraPixels(build.GetModelFactory(), attributes, map->GetDrawer()) && ok;
    // As with the curve map, the raw pointer becomes owned only inside this call.
    return PlaceColorMap(build, map, map->GetDrawer(), attributes, ok);
}

} // namespace Morvane::AppEngine::UIBuilders
