// The elements that offer a parameter's values as a menu or as text: image and invisible parameter
// menu buttons, the parameter text and the parameter text control.

#include "Morvane/SkinEngine/CSkinUIElementsHandler.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/SkinEngine/AttributeValueSets.h"
#include "Morvane/SkinEngine/ElementSize.h"

#include <cmath>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using Containers::GetColorAttribute;
namespace Widgets = DataModel::GUIWidgets;
namespace States = DataModel::GUIWidgets::PushableWidget;

} // namespace

// The part shared by both parameter menu buttons. A failing step does not stop the later ones; it
// only turns the result false, so the button is still connected and can be placed.
bool CSkinUIElementsHandler::ReadParamMenuAttributes(Widgets::CDropDownListButtonAction& action,
                                                     const Attributes& attributes)
{
    bool ok = ReadParamControlAttributes(action.GetControl(), attributes);
    // The element's format titles the items; the parameter keeps its own texts.
    ok = m_ModelFactory.ReadValueFormat(action.GetItemTextViewer().GetTextObject(), attributes) && ok;
    ConnectById("param_id", action.GetControl(), attributes);
    return ok;
}

// The button takes its size from its images, not from "width" and "height". The images therefore
// have to be read before the size is asked for, and that size is converted to skin units at the
// current scale.
bool CSkinUIElementsHandler::BeginImageParamMenuButton(const Attributes& attributes)
{
    bool ok = BeginElement(attributes, false);
    auto button = std::make_unique<Widgets::CGUIImageParamDropDownList>();
    ok = ReadParamMenuAttributes(button->GetAction(), attributes) && ok;
    ReadStateImages(button->GetWidgetGraphics(), attributes);
    ok = PublishPushedState(button->GetPushableState(), attributes) && ok;
    const Core::C2DSize size =
        ToSkinUnits(button->GetWidgetGraphics().GetSize(), GetCurrentScale());
    // The unique pointer gives the button up only here. The call stands left of && so that the
    // widget is added even when an attribute failed; the element then still reports false.
    return AddLightWidget(button.release(), attributes, true, size, false, false, true, 1) && ok;
}

// There is no image to measure, so the size comes from the attributes. With height="20" and no
// width, the width reads as -1, which makes it free and its size 0, while the height is fixed at
// 20. A width of -5 also gives size 0 but is not free, because only -1 is.
bool CSkinUIElementsHandler::BeginInvisibleParamMenuButton(const Attributes& attributes)
{
    bool ok = BeginElement(attributes, false);
    auto button = std::make_unique<Widgets::CGUIInvisibleParamDropDownList>();
    ok = ReadParamMenuAttributes(button->GetAction(), attributes) && ok;
    const SAreaSize area = ReadAreaSize(attributes);
    ok = PublishPushedState(button->GetPushableState(), attributes) && ok;
    return AddLightWidget(button.release(), attributes, true, area.GetSize(), area.IsWidthFree(),
                          area.IsHeightFree(), true, 1) &&
           ok;
}

// Shows the parameter without letting the user change it: only the text viewer is connected, and
// no control attributes are read.
bool CSkinUIElementsHandler::BeginParamText(const Attributes& attributes)
{
    bool ok = BeginElement(attributes, false);
    auto* text = new Widgets::CGUIParamTextWidget();
    ConnectById("param_id", text->GetTextViewer(), attributes);
    // The format applies before the text is measured; the text attributes do not touch it.
    ok = m_ModelFactory.ReadValueFormat(text->GetTextViewer().GetTextObject(), attributes) && ok;
    return PlaceTextWidget(text, text->GetDrawer(), attributes, false) && ok;
}

// One "param_id" is connected twice, to the control that changes the value and to the viewer that
// shows it. Both need the connection, or the text and the control would not follow the same
// parameter.
bool CSkinUIElementsHandler::BeginParamTextControl(const Attributes& attributes)
{
    bool ok = BeginElement(attributes, false);
    auto* control = new Widgets::CGUIParamTextControl(nullptr, true);
    ConnectById("param_id", control->GetControl(), attributes);
    ConnectById("param_id", control->GetTextViewer(), attributes);
    ok = m_ModelFactory.ReadValueFormat(control->GetTextViewer().GetTextObject(), attributes) && ok;
    control->GetMouseControl().SetResetModifierKey(GetResetModifierKeyAttribute(attributes));
    // Read before the placement pushes the widget's own cell, which would scale a second time.
    const double scale = GetCurrentScale();
    const Graphics::RGBColor normal = GetTopTextColor();
    ok = PlaceTextWidget(control, control->GetWidgetGraphics().GetDrawer(), attributes, true) && ok;

    // Focus falls back on hover, pushed on focus.
    const Graphics::RGBColor hover = GetColorAttribute(attributes, "text_color_hover", normal);
    // Each state without a colour of its own takes one from this chain. If only "text_color_hover"
    // is given, hover, focused and pushed all show it, while normal and disabled keep the normal
    // colour.
    const Graphics::RGBColor focus = GetColorAttribute(attributes, "text_color_focus", hover);
    Widgets::CTextControlGraphics& graphics = control->GetWidgetGraphics();
    graphics.SetStateTextColor(States::kNormal, normal);
    graphics.SetStateTextColor(States::kDisabled,
                               GetColorAttribute(attributes, "text_color_disabled", normal));
    graphics.SetStateTextColor(States::kHover, hover);
    graphics.SetStateTextColor(States::kFocused, focus);
    graphics.SetStateTextColor(States::kPushed, GetColorAttribute(attributes, "text_color_pushed", focus));

    const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", -1);
    // -1 stands for an absent attribute and leaves the control's own range alone. A given range is
    // in skin units and is scaled to whole pixels: 75 at scale 1.5 is 112.5, which rounds to 113.
    if (pixelRange != -1)
    {
        control->SetPixelRange(static_cast<int>(std::lround(pixelRange * scale)));
    }
    control->SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
    return ReadParamControlAttributes(control->GetControl(), attributes) && ok;
}

} // namespace Morvane::AppEngine
