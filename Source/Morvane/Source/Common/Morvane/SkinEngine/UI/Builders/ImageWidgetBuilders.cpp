// The image widgets of skins that show a parameter as a frame or along a track, and the framed
// panels: knobs, sliders, linear and film-strip meters, and group boxes.

#include "Morvane/SkinEngine/UI/Builders/ImageWidgetBuilders.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Morvane/DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "Morvane/SkinEngine/UI/AttributeValueSets.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/UI/ImageSlots.h"

#include <memory>

namespace Morvane::AppEngine::UIBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using Containers::GetIntAttribute;
using SkinUIStateImages::SSlot;
namespace Widgets = DataModel::GUIWidgets;

// The nine parts of a group box, row by row from the top-left corner. Each is an attribute of its
// own: a part never falls back to the plain "image", as a state image does.
constexpr SSlot kGroupBoxParts[] = {{"image_top_left", 0},    {"image_top", 1},    {"image_top_right", 2},
                                    {"image_left", 3},        {"image_center", 4}, {"image_right", 5},
                                    {"image_bottom_left", 6}, {"image_bottom", 7}, {"image_bottom_right", 8}};

bool IsHorizontal(const Attributes& attributes, const char* name)
{
    return AttributeEquals(attributes, name, "horizontal");
}

// A pixel attribute times the scale; -1, which means none, stays.
int ReadScaledOrNone(const Attributes& attributes, const char* name, double scale)
{
    const int value = GetIntAttribute(attributes, name, -1);
    return value == -1 ? -1 : ToPixels(value, scale);
}

// The track and thumb graphic of sliders and linear meters, sized to its images: the track to the
// largest of its plain and selected images, the thumb to its largest image, the whole to what both
// need. Then, when "width" or "height" is given, the graphic takes that size in that direction (and
// keeps its natural one in the other), which stretches the track along the travel.
template <class Graphic>
void SizeLinearGraphic(Graphic& graphic, const Attributes& attributes, double scale)
{
    graphic.GetTrackDrawer().FitSizeToImages();
    graphic.GetThumbDrawer().FitSizeToImages();
    graphic.SetSize(graphic.ComputeSize());
    const int width = GetExtentAttribute(attributes, "width", -1);
    const int height = GetExtentAttribute(attributes, "height", -1);
    if (width == -1 && height == -1)
    {
        return;
    }
    const Core::C2DSize natural = ToSkinUnits(graphic.GetSize(), scale);
    graphic.SetSize(Core::C2DSize(ToPixels(width != -1 ? width : natural.GetWidth(), scale),
                                  ToPixels(height != -1 ? height : natural.GetHeight(), scale)));
}

template <class Graphic>
void ReadLinearMargins(Graphic& graphic, const Attributes& attributes, double scale)
{
    graphic.SetMarginBefore(ToPixels(GetExtentAttribute(attributes, "margin_before", 0), scale));
    graphic.SetMarginAfter(ToPixels(GetExtentAttribute(attributes, "margin_after", 0), scale));
}

} // namespace

bool CImageParamKnobBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    const double scale = build.GetCurrentScale();
    auto knob = std::make_unique<Widgets::CGUIImageParamKnob>();
    ConnectById(build, "param_id", knob->GetControl(), attributes);
    Widgets::CParamKnobGraphics& graphics = knob->GetWidgetGraphics();
    // The frames are the positions, unless the control attributes read next say otherwise.
    graphics.SetFramesCount(
        GetIntAttribute(attributes, "images_count", Widgets::CParamKnobGraphics::kDefaultFramesCount));
    ok = ReadParamControlAttributes(build, knob->GetControl(), attributes) && ok;
    const int pixelRange = ReadScaledOrNone(attributes, "pixel_range", scale);
    if (pixelRange != -1)
    {
        knob->SetPixelRange(pixelRange);
    }
    knob->GetMouseControl().SetResetModifierKey(GetResetModifierKeyAttribute(attributes));
    knob->SetHorizontal(IsHorizontal(attributes, "orientation"));
    graphics.SetStripVertical(!IsHorizontal(attributes, "image_orientation"));
    SkinUIImageSlots::CStripSlots strips(graphics);
    ReadStateImages(build, strips, attributes);
    ok = PublishPushedState(build, knob->GetPushableState(), attributes) && ok;
    const Core::C2DSize size = ToSkinUnits(graphics.GetSize(), scale);
    return AddLightWidget(build, std::move(knob), attributes,
                          SPlacement{.mouseSensitive = true, .size = size, .applySize = true}) &&
           ok;
}

bool CImageParamSliderBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    const double scale = build.GetCurrentScale();
    auto slider = std::make_unique<Widgets::CSkinLinearParamSlider>();
    ConnectById(build, "param_id", slider->GetControl(), attributes);
    slider->GetControl().SetPositionsCount(GetIntAttribute(attributes, "positions_count", -1));
    slider->SetOrientation(IsHorizontal(attributes, "orientation"));
    slider->GetMouseControl().SetResetModifierKey(GetResetModifierKeyAttribute(attributes));
    ok = ReadParamControlAttributes(build, slider->GetControl(), attributes) && ok;

    Widgets::CSkinParamLinearSliderGraphics& graphics = slider->GetWidgetGraphics();
    ReadLinearMargins(graphics, attributes, scale);
    graphics.SetTrackCentre(Core::C2DPoint(ReadScaledOrNone(attributes, "h_center", scale),
                                           ReadScaledOrNone(attributes, "v_center", scale)));
    graphics.SetThumbCentre(Core::C2DPoint(ReadScaledOrNone(attributes, "thumb_h_center", scale),
                                           ReadScaledOrNone(attributes, "thumb_v_center", scale)));
    ReadImageSlots(build, graphics.GetPlainCatalog(), attributes, {"image"},
                   SkinUIStateImages::kUnpushedSlots);
    ReadImageSlots(build, graphics.GetSelectedCatalog(), attributes, {"image", "_selected"},
                   SkinUIStateImages::kUnpushedSlots);
    ReadImageSlots(build, graphics.GetThumbCatalog(), attributes, {"thumb_image"},
                   SkinUIStateImages::kUnpushedSlots);
    // Each change of the track's size gives the slider the track's travel as its drag range.
    SizeLinearGraphic(graphics, attributes, scale);
    // An explicit range holds until the track's size changes again.
    const int pixelRange = ReadScaledOrNone(attributes, "pixel_range", scale);
    if (pixelRange != -1)
    {
        slider->SetPixelRange(pixelRange);
    }
    ok = PublishPushedState(build, slider->GetPushableState(), attributes) && ok;
    const Core::C2DSize size = ToSkinUnits(graphics.GetSize(), scale);
    return AddLightWidget(build, std::move(slider), attributes,
                          SPlacement{.mouseSensitive = true, .size = size, .applySize = true}) &&
           ok;
}

bool CImageParamLinearMeterBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    const double scale = build.GetCurrentScale();
    auto meter = std::make_unique<Widgets::CGUIImageParamLinearMeter>();
    ConnectById(build, "param_id", meter->GetViewer(), attributes);
    Widgets::CGUIImageParamLinearMeterGraphics& graphics = meter->GetWidgetGraphics();
    graphics.GetTrackDrawer().SetHorizontal(IsHorizontal(attributes, "orientation"));
    ok = ReadParamViewerAttributes(build, meter->GetViewer(), attributes) && ok;
    ReadLinearMargins(graphics, attributes, scale);
    // The normal images show while the meter is enabled, the "_disabled" ones while it is not.
    ReadImageSlots(build, graphics.GetPlainCatalog(), attributes, {"image"},
                   SkinUIStateImages::kEnabledSlots);
    ReadImageSlots(build, graphics.GetSelectedCatalog(), attributes, {"image", "_selected"},
                   SkinUIStateImages::kEnabledSlots);
    ReadImageSlots(build, graphics.GetThumbCatalog(), attributes, {"thumb_image"},
                   SkinUIStateImages::kEnabledSlots);
    SizeLinearGraphic(graphics, attributes, scale);
    const Core::C2DSize size = ToSkinUnits(graphics.GetSize(), scale);
    return AddLightWidget(build, std::move(meter), attributes, SPlacement{.size = size, .applySize = true}) &&
           ok;
}

bool CImageParamMeterBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto meter = std::make_unique<Widgets::CGUIImageParamMeter>();
    ConnectById(build, "param_id", meter->GetViewer(), attributes);
    Widgets::CGUIImageParamMeterGraphics& graphics = meter->GetWidgetGraphics();
    graphics.SetFramesCount(GetIntAttribute(attributes, "images_count",
                                            Widgets::CGUIImageParamMeterGraphics::kDefaultFramesCount));
    graphics.SetVertical(!IsHorizontal(attributes, "image_orientation"));
    ok = ReadParamViewerAttributes(build, meter->GetViewer(), attributes) && ok;
    ReadImageSlots(build, graphics, attributes, {"image"}, SkinUIStateImages::kEnabledSlots);
    graphics.FitToFrame();
    const Core::C2DSize size = ToSkinUnits(graphics.GetSize(), build.GetCurrentScale());
    return AddLightWidget(build, std::move(meter), attributes, SPlacement{.size = size, .applySize = true}) &&
           ok;
}

bool CImageGroupBoxBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    const bool begun = BeginElement(build, attributes, false);
    auto box = std::make_unique<Widgets::CGUIImageGroupBox>();
    Widgets::CImageGroupBoxGraphics& graphics = box->GetWidgetGraphics();
    SkinUIImageSlots::CGroupBoxParts parts(graphics);
    ReadImageSlots(build, parts, attributes, {}, kGroupBoxParts);
    if (AttributeEquals(attributes, "stretch", "true"))
    {
        graphics.SetDrawMode(Graphics::CImageGraphics::kDrawStretch);
    }
    const SAreaSize area = ReadAreaSize(attributes);
    if (!area.IsWidthFree() && !area.IsHeightFree())
    {
        const double scale = build.GetCurrentScale();
        graphics.SetSize(Core::C2DSize(ToPixels(area.m_Width, scale), ToPixels(area.m_Height, scale)));
    }
    return AddLightWidget(build, std::move(box), attributes,
                          AreaPlacement(area, false)) &&
           begun;
}

} // namespace Morvane::AppEngine::UIBuilders
