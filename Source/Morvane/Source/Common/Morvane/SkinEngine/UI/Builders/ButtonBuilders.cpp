// The clickable elements of a skin: image and invisible parameter buttons, momentary switches and
// action buttons, with the pushed state and loop flag they publish.

#include "Morvane/SkinEngine/UI/Builders/ButtonBuilders.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Morvane/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/SkinEngine/UI/AttributeValueSets.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/UI/ImageSlots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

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

// Only the exact word turns looping off.
bool ReadLoop(const Attributes& attributes)
{
    return !AttributeEquals(attributes, "loop", "false");
}

// Looping is on unless switched off, but this flag works the other way round: it stays off unless
// the value is "true".
bool ReadExecuteOnMouseDown(const Attributes& attributes)
{
    return AttributeEquals(attributes, "execute_on_mouse_down", "true");
}

// *id*.loop: a two-position parameter over the button's loop flag.
template <class Button, bool (Button::*Getter)() const>
bool PublishLoop(CSkinModelFactory& models, Button& button, const Attributes& attributes)
{
    using Wrapper = DataModel::TCaptureValueWrapper<Button, IConstParamInfo, CParamInfo, bool, bool>;
    // The flag is sampled here as the parameter's starting value, so the caller has to set it on
    // the button first. A looping button starts at 1.0, the second of the two positions
    // "false;true".
    const double loop = (button.*Getter)() ? 1.0 : 0.0;
    // The lambda and the wrapper refer to the button object itself and not to the caller's
    // unique_ptr, so moving that pointer into AddLightWidget later does not disturb them. The
    // getter is a template argument because the two button classes name it differently, IsLoop and
    // GetLoop.
    return CElementValuePublisher(models, attributes)
        .AddParam("loop", Info{"Loop", ParamTypes::Boolean, 0, 1, loop, "false;true"},
                  [&button] { return std::make_unique<Wrapper>(&button, Getter, &Button::SetLoop); });
}

} // namespace

// A failed step does not stop the build: the outcome is gathered in ok, and the button is still
// configured and placed. False therefore means that something went wrong, not that there is no
// widget.
bool CImageParamButtonBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto button = std::make_unique<Widgets::CGUIImageParamButton>();
    // The button binds to its parameter before its control attributes are read; the toggle
    // switches do these two steps in the opposite order.
    ConnectById(build, "param_id", button->GetControl(), attributes);
    Widgets::CParamKnobGraphics& graphics = button->GetWidgetGraphics();
    // The frames of each strip are the positions of the parameter.
    graphics.SetFramesCount(Containers::GetIntAttribute(attributes, "images_count", 2));
    // Strips are vertical unless the attribute says "horizontal".
    graphics.SetStripVertical(!AttributeEquals(attributes, "image_orientation", "horizontal"));
    // Has to precede PublishLoop below, which takes the parameter's initial value from the button.
    button->SetLoop(ReadLoop(attributes));
    button->GetUserControl().SetResetModifierKey(GetResetModifierKeyAttribute(attributes));
    // The call stands to the left of the && so that it still runs when ok is already false. The
    // same order is kept wherever ok is updated.
    ok = ReadParamControlAttributes(build, button->GetControl(), attributes) && ok;
    SkinUIImageSlots::CStripSlots strips(graphics);
    ReadStateImages(build, strips, attributes);
    ok = PublishPushedState(build, button->GetPushableState(), attributes) && ok;
    ok = PublishLoop<Widgets::CGUIImageParamButton, &Widgets::CGUIImageParamButton::IsLoop>(
             build.GetModelFactory(), *button, attributes) &&
         ok;
    // Taken after the images are read, since the size comes from the graphics, and before the
    // move, which leaves the pointer empty. The current scale turns it into the skin units that
    // the placement expects.
    const Core::C2DSize size = ToSkinUnits(graphics.GetSize(), build.GetCurrentScale());
    return AddLightWidget(build, std::move(button), attributes,
                          SPlacement{.mouseSensitive = true, .size = size, .applySize = true}) &&
           ok;
}

// Unlike the parameter button, the toggle reads no loop attribute and publishes no loop flag. Its
// images go straight to the widget graphics, with no strip adapter or frame count.
bool CImageParamToggleSwitchBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto toggle = std::make_unique<Widgets::CGUIImageParamToggleSwitch>();
    // Read before the binding: the parameter's own positions replace what they say.
    ok = ReadParamControlAttributes(build, toggle->GetControl(), attributes) && ok;
    ConnectById(build, "param_id", toggle->GetControl(), attributes);
    ReadStateImages(build, toggle->GetWidgetGraphics(), attributes);
    ok = PublishPushedState(build, toggle->GetPushableState(), attributes) && ok;
    // The size has to be computed before the next statement, which moves the toggle away.
    const Core::C2DSize size = ToSkinUnits(toggle->GetWidgetGraphics().GetSize(), build.GetCurrentScale());
    return AddLightWidget(build, std::move(toggle), attributes,
                          SPlacement{.mouseSensitive = true, .size = size, .applySize = true}) &&
           ok;
}

// Binds to an action instead of a parameter, so no parameter control attributes are read. The
// enabled state is settled last, after the widget has been placed.
bool CImageActionButtonBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto button = std::make_unique<Widgets::CGUIImageActionButton>();
    ConnectById(build, "action_id", button->GetControl(), attributes);
    ReadStateImages(build, button->GetWidgetGraphics(), attributes);
    ok = PublishPushedState(build, button->GetPushableState(), attributes) && ok;
    button->GetUserControl().SetExecuteOnMouseDown(ReadExecuteOnMouseDown(attributes));
    const Core::C2DSize size = ToSkinUnits(button->GetWidgetGraphics().GetSize(), build.GetCurrentScale());
    // The unique_ptr is null once it has been moved into AddLightWidget, so the final SetEnabled
    // goes through this reference.
    Widgets::CGUIImageActionButton& placed = *button;
    ok = AddLightWidget(build, std::move(button), attributes,
                        SPlacement{.mouseSensitive = true, .size = size, .applySize = true}) &&
         ok;
    // Whatever the attributes said: the button follows its action, and has none until the link.
    placed.SetEnabled(placed.GetControl().IsEnabled());
    return ok;
}

// Follows the image action button, but with no images to measure, the size comes from the
// element's own attributes through ReadAreaSize.
bool CInvisibleActionButtonBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto button = std::make_unique<Widgets::CGUIInvisibleActionButton>();
    ConnectById(build, "action_id", button->GetControl(), attributes);
    const SAreaSize area = ReadAreaSize(attributes);
    ok = PublishPushedState(build, button->GetPushableState(), attributes) && ok;
    button->GetUserControl().SetExecuteOnMouseDown(ReadExecuteOnMouseDown(attributes));
    Widgets::CGUIInvisibleActionButton& placed = *button;
    ok = AddLightWidget(build, std::move(button), attributes,
                        AreaPlacement(area, true)) &&
         ok;
    // Comes after AddLightWidget so that the action's state is the last one written, over anything
    // the attributes set.
    placed.SetEnabled(placed.GetControl().IsEnabled());
    return ok;
}

// The flag and the control attributes are read before the publishing steps, so that the published
// values start from what the element asked for.
bool CInvisibleParamButtonBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto button = std::make_unique<Widgets::CGUIInvisibleParamButton>();
    ConnectById(build, "param_id", button->GetControl(), attributes);
    button->SetLoop(ReadLoop(attributes));
    ok = ReadParamControlAttributes(build, button->GetControl(), attributes) && ok;
    const SAreaSize area = ReadAreaSize(attributes);
    ok = PublishPushedState(build, button->GetPushableState(), attributes) && ok;
    // Same publication as for the image button, with this class's own getter name. It must come
    // before the move at the end, as it dereferences the pointer.
    ok = PublishLoop<Widgets::CGUIInvisibleParamButton, &Widgets::CGUIInvisibleParamButton::GetLoop>(
             build.GetModelFactory(), *button, attributes) &&
         ok;
    return AddLightWidget(build, std::move(button), attributes,
                          AreaPlacement(area, true)) &&
           ok;
}

bool CInvisibleParamToggleSwitchBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto toggle = std::make_unique<Widgets::CGUIInvisibleParamToggleSwitch>();
    // Attributes first and binding second, as in the image toggle, so that the positions of a
    // bound parameter win over those given in the element.
    ok = ReadParamControlAttributes(build, toggle->GetControl(), attributes) && ok;
    ConnectById(build, "param_id", toggle->GetControl(), attributes);
    const SAreaSize area = ReadAreaSize(attributes);
    ok = PublishPushedState(build, toggle->GetPushableState(), attributes) && ok;
    return AddLightWidget(build, std::move(toggle), attributes,
                          AreaPlacement(area, true)) &&
           ok;
}

} // namespace Morvane::AppEngine::UIBuilders
