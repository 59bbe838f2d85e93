// The multi-parameter pads of a skin: the scratch pad, the mouse coordinates pad, the joystick and
// the XY zoom selector, each axis bound through its own prefixed attributes.

#include "Morvane/SkinEngine/UI/Builders/PadBuilders.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "Morvane/DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "Morvane/DataModel/GUIWidgets/CParamScratchPad.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::AppEngine::UIBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Info = CElementValuePublisher::SInfo;
namespace ParamTypes = DataModel::Objects;
namespace Widgets = DataModel::GUIWidgets;

// The index is shared: entry n names the same axis as entry n of the controls arrays below, so
// both must keep the x, y, z order. The two-axis pad stops after the first two entries.
constexpr const char* kAxes[] = {"x_", "y_", "z_"};
// Appended directly to the element's name to form the warning, hence the leading comma.
constexpr const char* kNoXYZ = ", not connected to any parameter (x, y or z)";
constexpr const char* kNoXY = ", not connected to any parameter (x or y)";

// "ctrl" makes Control-click reset; anything else, or nothing, Option-click.
int ReadResetModifierKey(const Attributes& attributes)
{
    return AttributeEquals(attributes, "reset_modifier_key", "ctrl") ? 3 : 0;
}

// The pixels of an area of that size in skin units, 0 for a free direction.
Core::C2DSize ScaledArea(const SAreaSize& area, double scale)
{
    // The area is in skin units; the two directions are converted separately, so one may be free
    // while the other is fixed.
    const Core::C2DSize size = area.GetSize();
    return Core::C2DSize(ToPixels(size.GetWidth(), scale), ToPixels(size.GetHeight(), scale));
}

// The pixel ranges of the scratch pad's axes, with their getter and setter.
struct SPixelRange
{
    // Serves both as the attribute to read and as the name the value is published under.
    const char* m_Name;
    int (Widgets::CParamScratchPad::*m_Get)() const;
    void (Widgets::CParamScratchPad::*m_Set)(int);
};

// The scratch pad's publishing lambdas capture a reference to an entry, which therefore has to
// outlive that loop; at namespace scope the table lasts as long as the program.
constexpr SPixelRange kPixelRanges[] = {
    {"x_pixel_range", &Widgets::CParamScratchPad::GetXPixelRange, &Widgets::CParamScratchPad::SetXPixelRange},
    {"y_pixel_range", &Widgets::CParamScratchPad::GetYPixelRange, &Widgets::CParamScratchPad::SetYPixelRange},
    {"z_pixel_range", &Widgets::CParamScratchPad::GetZPixelRange, &Widgets::CParamScratchPad::SetZPixelRange},
};

} // namespace

// Binds the axes, reads their control attributes, sets and publishes the pixel ranges, then hands
// the pad over. Failures are gathered in ok instead of returning early, so the pad is still built
// and offered for placement after one.
bool CXYZParamScratchPadBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto pad = std::make_unique<Widgets::CParamScratchPad>();
    // Plain pointers into the pad, which keeps ownership of the controls.
    DataModel::Controls::CParamControl* controls[] = {&pad->GetXControl(), &pad->GetYControl(),
                                                      &pad->GetZControl()};
    bool bound[3] = {false, false, false};
    for (int axis = 0; axis < 3; ++axis)
    {
        Core::CCharString name;
        // The non-null result is what counts: name is scratch space, and ConnectById gets the
        // attribute set again. For axis 0 the prefix and "param_id" make "x_param_id".
        bound[axis] = ReadIdAttribute(attributes, "param_id", kAxes[axis], name) != nullptr;
        if (bound[axis])
        {
            ConnectById(build, "param_id", *controls[axis], attributes, kAxes[axis]);
        }
    }
    // Fine editing depends on the z axis alone; with z bound the pad keeps its own default.
    if (!bound[2])
    {
        pad->EnableFineEdit(false);
    }
    pad->GetMouseControl().SetResetModifierKey(ReadResetModifierKey(attributes));
    // A pad without any bound axis is a warning, not an error: ok is left as it is.
    if (!bound[0] && !bound[1] && !bound[2])
    {
        Core::CCharString text(build.GetParser()->GetCurrentElementName());
        text.Append(kNoXYZ);
        build.LogWarning(text);
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        // The call stands before "&& ok" on purpose: the other way round, a first failure would
        // short-circuit and leave the remaining axes unread.
        ok = ReadParamControlAttributes(build, *controls[axis], attributes, kAxes[axis]) && ok;
    }
    const double scale = build.GetCurrentScale();
    // The wrappers need a pointer that survives the move of the unique_ptr below. Moving it
    // changes the owner, not the address of the pad.
    Widgets::CParamScratchPad* published = pad.get();
    for (const SPixelRange& range : kPixelRanges)
    {
        // -1 stands for a missing attribute, so a skin that writes -1 also keeps the pad's own
        // range. 0 is a real value and is set.
        const int pixels = Containers::GetIntAttribute(attributes, range.m_Name, -1);
        if (pixels != -1)
        {
            (published->*range.m_Set)(ToPixels(pixels, scale));
        }
        using Wrapper =
            DataModel::TCaptureValueWrapper<Widgets::CParamScratchPad, IConstParamInfo, CParamInfo, int, int>;
        // The initial value is read back through the getter after the setter has run, so it is in
        // pixels: a range of 200 at scale 1.5 is published as 300. Without the attribute, the
        // pad's default is published.
        ok =
            CElementValuePublisher(build.GetModelFactory(), attributes)
                .AddParam(range.m_Name,
                          Info{nullptr, ParamTypes::Integer, 0, INT_MAX, double((published->*range.m_Get)())},
                          [published, &range]
                          { return std::make_unique<Wrapper>(published, range.m_Get, range.m_Set); }) &&
            ok;
    }
    const SAreaSize area = ReadAreaSize(attributes);
    // The graphics take pixels while the placement below takes the same area unscaled, so scaling
    // the area itself would affect both.
    pad->GetEmptyGraphics().SetSize(ScaledArea(area, scale));
    // Ownership leaves this method here, so anything that needs pad must come before. Placement is
    // also evaluated ahead of ok and happens even when an earlier step failed.
    return AddLightWidget(build, std::move(pad), attributes,
                          AreaPlacement(area, true)) &&
           ok;
}

// Follows the scratch pad's sequence for x and y, without a reset key, fine editing or pixel
// ranges.
bool CXYParamPadBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto pad = std::make_unique<Widgets::CGUIParamMouseCoordinates>();
    DataModel::Controls::CParamControl* controls[] = {&pad->GetXControl(), &pad->GetYControl()};
    // One flag is enough here, as no later step depends on which axis was bound.
    bool anyBound = false;
    for (int axis = 0; axis < 2; ++axis)
    {
        Core::CCharString name;
        if (ReadIdAttribute(attributes, "param_id", kAxes[axis], name) != nullptr)
        {
            anyBound = true;
            ConnectById(build, "param_id", *controls[axis], attributes, kAxes[axis]);
        }
    }
    if (!anyBound)
    {
        Core::CCharString text(build.GetParser()->GetCurrentElementName());
        text.Append(kNoXY);
        build.LogWarning(text);
    }
    for (int axis = 0; axis < 2; ++axis)
    {
        ok = ReadParamControlAttributes(build, *controls[axis], attributes, kAxes[axis]) && ok;
    }
    const SAreaSize area = ReadAreaSize(attributes);
    pad->GetGraphics()->SetSize(ScaledArea(area, build.GetCurrentScale()));
    return AddLightWidget(build, std::move(pad), attributes,
                          AreaPlacement(area, true)) &&
           ok;
}

// Differs from the scratch pad in that an axis' binding also decides its enabled state, and in the
// thumb images, margins and pushed state it sets up.
bool CXYZImageParamJoystickBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto joystick = std::make_unique<Widgets::CGUIImageParamJoystick>();
    DataModel::Controls::CParamControl* controls[] = {&joystick->GetXControl(), &joystick->GetYControl(),
                                                      &joystick->GetZControl()};
    bool anyBound = false;
    for (int axis = 0; axis < 3; ++axis)
    {
        Core::CCharString name;
        if (ReadIdAttribute(attributes, "param_id", kAxes[axis], name) != nullptr)
        {
            anyBound = true;
            ConnectById(build, "param_id", *controls[axis], attributes, kAxes[axis]);
            // The enabled state is read from the skin for bound axes; the others are switched off
            // below.
            ok = build.GetModelFactory().SetUpEnabledState(*controls[axis], attributes, kAxes[axis]) && ok;
        }
        else
        {
            // Unbound axes ignore input.
            controls[axis]->SetEnabled(false);
            // Index 2 is z, the axis fine editing depends on.
            if (axis == 2)
            {
                joystick->EnableFineEdit(false);
            }
        }
    }
    const int resetKey = ReadResetModifierKey(attributes);
    joystick->GetMouseControl().SetResetModifierKey(resetKey);
    if (!anyBound)
    {
        Core::CCharString text(build.GetParser()->GetCurrentElementName());
        text.Append(kNoXYZ);
        build.LogWarning(text);
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        ok = ReadParamControlAttributes(build, *controls[axis], attributes, kAxes[axis]) && ok;
    }
    Widgets::CImageJoystickGraphics& graphics = joystick->GetWidgetGraphics();
    for (const SkinUIStateImages::SSlot& slot : SkinUIStateImages::kSlots)
    {
        std::unique_ptr<Graphics::ISharedBitmap> image;
        std::unique_ptr<Graphics::ISharedBitmap> hitTestImage;
        // The suffix is tested by its first character, so it must not be null. An empty one yields
        // the bare "thumb_image" rather than a name with an empty part.
        const std::vector<const char*> parts = *slot.m_Suffix != 0
                                                   ? std::vector<const char*>{"thumb_image", slot.m_Suffix}
                                                   : std::vector<const char*>{"thumb_image"};
        const bool alpha = ReadImageAttribute(build, attributes, parts, image, hitTestImage);
        // The returned flag tells about alpha, not success, so a missing image is recognised by
        // the null pointer. That state is skipped without touching ok.
        if (image == nullptr)
        {
            continue;
        }
        if (alpha)
        {
            // The thumb is drawn with full opacity, 255; the hit test image is optional and may be
            // passed as null.
            graphics.SetThumbImageWithAlpha(slot.m_Index, *image, hitTestImage.get(), std::uint8_t{255});
        }
        else
        {
            graphics.SetThumbImage(slot.m_Index, *image, hitTestImage.get());
        }
    }
    const double scale = build.GetCurrentScale();
    // The common margin is the fallback for both directions and stays unscaled until then, so it
    // is scaled once. With margin 4, h_margin 10 and scale 2, the horizontal margin is 20 pixels
    // and the vertical one 8.
    const int margin = GetExtentAttribute(attributes, "margin", 0);
    graphics.SetHMargin(ToPixels(GetExtentAttribute(attributes, "h_margin", margin), scale));
    graphics.SetVMargin(ToPixels(GetExtentAttribute(attributes, "v_margin", margin), scale));
    const SAreaSize area = ReadAreaSize(attributes);
    // Needs the joystick, so it has to precede the move into AddLightWidget.
    ok = PublishPushedState(build, joystick->GetPushableState(), attributes) && ok;
    graphics.SetSize(ScaledArea(area, scale));
    return AddLightWidget(build, std::move(joystick), attributes,
                          AreaPlacement(area, true)) &&
           ok;
}

// Six controls share one table of prefixes, walked once to bind and once to read attributes.
bool CXYZoomSelectPadBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto selector = std::make_unique<Widgets::CGUIXYZoomSelector>();
    // The element's order; the selector's constructor takes x zoom and x offset before y zoom.
    const struct
    {
        // Together with "param_id" this gives names such as "x_zoom_param_id", which must match
        // the list PreParse collects.
        const char* m_Prefix;
        // A reference, so the control can still be changed although the table is const. It refers
        // into the selector, which must stay alive while the table is used.
        DataModel::Controls::CParamControl& m_Control;
    } controls[] = {{"x_", selector->GetXControl()},
                    {"y_", selector->GetYControl()},
                    {"x_zoom_", selector->GetXZoomControl()},
                    {"y_zoom_", selector->GetYZoomControl()},
                    {"x_offset_", selector->GetXOffsetControl()},
                    {"y_offset_", selector->GetYOffsetControl()}};
    for (const auto& control : controls)
    {
        Core::CCharString name;
        if (ReadIdAttribute(attributes, "param_id", control.m_Prefix, name) != nullptr)
        {
            ConnectById(build, "param_id", control.m_Control, attributes, control.m_Prefix);
        }
    }
    // White is the default here, not the skin's current text colour.
    selector->GetWidgetGraphics().GetRectangle().SetColor(
        Containers::GetColorAttribute(attributes, "color", Graphics::RGBColor{255, 255, 255}));
    selector->GetMouseControl().SetResetModifierKey(ReadResetModifierKey(attributes));
    for (const auto& control : controls)
    {
        // Runs for unbound controls too, and before ok is tested, so one failure does not stop the
        // rest.
        ok = ReadParamControlAttributes(build, control.m_Control, attributes, control.m_Prefix) && ok;
    }
    const SAreaSize area = ReadAreaSize(attributes);
    selector->GetWidgetGraphics().SetSize(ScaledArea(area, build.GetCurrentScale()));
    return AddLightWidget(build, std::move(selector), attributes,
                          AreaPlacement(area, true)) &&
           ok;
}

} // namespace Morvane::AppEngine::UIBuilders
