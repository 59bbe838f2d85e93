// The elements that build native widgets bound to the model (a parameter's check box, drop-down list
// and text field, an action's push button) and the tooltips over the current parent.

#include "Morvane/SkinEngine/UI/Builders/SystemWidgetBuilders.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysActionButton.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamTooltip.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysStringTooltip.h"
#include "Morvane/GUI/CDefaultButtonManager.h"
#include "Morvane/GUI/IWindow.h"
#include "Morvane/GUI/Widgets/CTooltip.h"
#include "Morvane/Graphics/CFont.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"

#include <cmath>
#include <memory>

namespace Morvane::AppEngine::UIBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using Containers::GetIntAttribute;
using GUI::Widgets::CTooltipBase;

// Sets the widget to the size in skin units the element gave, each direction defaulting to the one
// of the default size, at the scale; answers the size in skin units.
Core::C2DSize SizeNativeWidget(GUI::IWidget& widget, const Attributes& attributes,
                               const Core::C2DSize& defaults, double scale)
{
    // Each direction falls back on its own: with defaults of 80 x 25, a width of 120 and no
    // height, the size is 120 x 25.
    const Core::C2DSize size(GetExtentAttribute(attributes, "width", defaults.GetWidth()),
                             GetExtentAttribute(attributes, "height", defaults.GetHeight()));
    // Only the widget gets pixels. At scale 2, 120 x 25 skin units make it 240 x 50, while the
    // caller still receives 120 x 25 to hand on to PlaceNativeWidget.
    widget.SetSize(
        Core::C2DSize(RoundExtent(size.GetWidth() * scale), RoundExtent(size.GetHeight() * scale)));
    return size;
}

} // namespace

bool PlaceNativeWidget(CSkinUIBuildContext& build, GUI::ICreatableWidget& widget,
                       const Attributes& attributes, const Core::C2DSize& size)
{
    const bool ok = ReadNativeWidgetAttributes(build, widget, attributes);
    // The attachment stands left of "&& ok" so that it runs even when reading the attributes
    // failed; the other way round, a failure would leave the widget unattached.
    return AttachNativeWidget(build, widget, attributes, SPlacement{.size = size, .applySize = true}, true) &&
           ok;
}

bool CSystemParamCheckBoxBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* box = new DataModel::GUIWidgets::CGUISysParamCheckBox();
    ConnectById(build, "param_id", box->GetControl(), attributes);
    bool ok = ReadParamControlAttributes(build, box->GetControl(), attributes);
    // The look is set before the native size is read, so that whatever the look changes in that
    // size is part of the defaults.
    box->SetPushButtonLook(AttributeEquals(attributes, "button_style", "true"));
    // The native size is in pixels: as skin units it keeps its size at any scale.
    const double scale = build.GetCurrentScale();
    const Core::C2DSize native = box->GetSize();
    // Dividing here cancels the multiplication in SizeNativeWidget: a native 20 x 16 at scale 2
    // gives defaults of 10 x 8, which become 20 x 16 pixels again. A given width of 30 would make
    // it 60 x 16. A scale of zero or less cannot be divided by, and the defaults are then 0 x 0.
    const Core::C2DSize defaults = scale > 0.0 ? Core::C2DSize(RoundExtent(native.GetWidth() / scale),
                                                               RoundExtent(native.GetHeight() / scale))
                                               : Core::C2DSize(0, 0);
    const Core::C2DSize size = SizeNativeWidget(*box, attributes, defaults, scale);
    return PlaceNativeWidget(build, *box, attributes, size) && ok;
}

bool CSystemParamDropDownListBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* list = new DataModel::GUIWidgets::CGUISysParamDropDownList(nullptr, true);
    ConnectById(build, "param_id", list->GetControl(), attributes);
    // The list's control and its text viewer are separate objects, so both are connected to the
    // parameter through the same attribute.
    ConnectById(build, "param_id", list->GetTextViewer(), attributes);
    bool ok = ReadParamControlAttributes(build, list->GetControl(), attributes);
    ok = build.GetModelFactory().ReadValueFormat(list->GetTextObject(), attributes) && ok;
    // Unlike the check box, the list's own size is taken as skin units, so it grows with the
    // scale: 80 x 25 becomes 160 x 50 pixels at scale 2.
    const Core::C2DSize size = SizeNativeWidget(*list, attributes, list->GetSize(), build.GetCurrentScale());
    list->SetFont(*build.GetTopFont().m_Font);
    return PlaceNativeWidget(build, *list, attributes, size) && ok;
}

bool CSystemActionButtonBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* button = new DataModel::GUIWidgets::CGUISysActionButton();
    ConnectById(build, "action_id", button->GetControl(), attributes);
    const bool isDefault = AttributeEquals(attributes, "default_button", "true");
    GUI::IWindow* window = build.GetCurrentContext().m_Window;
    GUI::CDefaultButtonManager* manager = window != nullptr ? window->GetDefaultButtonManager() : nullptr;
    // With a manager, the button is registered whether or not it is the default one, and the
    // manager is then told which is. A missing window or manager leaves the button to carry the
    // default mark itself.
    if (manager != nullptr)
    {
        manager->AddButton(button);
        if (isDefault)
        {
            manager->SetDefaultButton(button);
        }
        // The window may outlive the skin: the manager must not follow a button that is gone.
        GUI::IButton* registered = button;
        // The command runs after this method has returned, so it captures both pointers by value.
        // They are raw pointers and keep nothing alive: the manager must still exist when the
        // command runs.
        build.GetSkinUI()->AddDisconnectCommand(
            new SkinUIConnect::CCallCommand([manager, registered]() { manager->RemoveButton(registered); }));
    }
    else if (isDefault)
    {
        button->SetDefault(true);
    }
    const Core::C2DSize size =
        SizeNativeWidget(*button, attributes, button->GetSize(), build.GetCurrentScale());
    button->SetFont(*build.GetTopFont().m_Font);
    const bool ok = PlaceNativeWidget(build, *button, attributes, size);
    // Copied once from the control, after the attributes are read and the widget is placed, so the
    // control's state has the last word over those steps.
    button->SetEnabled(button->GetControl().IsEnabled());
    build.GetSkinUI()->AddCapture(&button->GetControl());
    return ok;
}

// No size or font is set here: ReadEditBoxAttributes does the rest of the work, as it does for the
// string edit box, and this method adds the binding, the value format and the capture.
bool CParamTextEditBoxBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* box = new DataModel::GUIWidgets::CGUISysParamTextEditBox();
    ConnectById(build, "param_id", box->GetTextControl(), attributes);
    bool ok = build.GetModelFactory().ReadValueFormat(box->GetTextObject(), attributes);
    ok = ReadEditBoxAttributes(build, *box, attributes) && ok;
    build.GetSkinUI()->AddCapture(static_cast<Core::IConstCapture*>(&box->GetTextControl()));
    return ok;
}

bool ReadTooltipAttributes(CSkinUIBuildContext& build, CTooltipBase& tooltip, const Attributes& attributes)
{
    // Accepted for the skins that set them; the native tooltip of this platform ignores them.
    tooltip.SetBackgroundColor(
        Containers::GetColorAttribute(attributes, "background_color", tooltip.GetBackgroundColor()));
    tooltip.SetTextColor(Containers::GetColorAttribute(attributes, "text_color", tooltip.GetTextColor()));
    // An absent time is passed on as -1, whereas an absent colour above keeps the one the tooltip
    // already has.
    tooltip.SetDelay(GetIntAttribute(attributes, "delay_ms", -1));
    tooltip.SetShowTime(GetIntAttribute(attributes, "show_time_ms", -1));
    tooltip.SetShowOnClick(AttributeEquals(attributes, "show_on_click", "true"));
    // TooltipFont gives access to a slot in the build context: the first tooltip fills it and
    // later ones reuse it.
    if (build.TooltipFont() == nullptr)
    {
        build.TooltipFont() = std::make_shared<Graphics::CFont>(Graphics::NativeFont(nullptr));
    }
    SFontRecord font;
    // A new font object is made from the shared description for each tooltip, so the font
    // attributes are applied to this record and not to the one in the slot.
    font.m_Font = std::make_shared<Graphics::CSharedFont>(Graphics::CFontManager::GetInstance(),
                                                          build.TooltipFont()->GetDescription());
    font.m_SizeMode = build.GetTopFont().m_SizeMode;
    ReadFontAttributes(build, font, attributes);
    tooltip.SetFont(*font.m_Font);
    return true;
}

void AddTooltip(CSkinUIBuildContext& build, CTooltipBase* tooltip, const Attributes& attributes)
{
    // Tooltips have no prologue: the scaling of the element begun last (often the tooltip's own
    // parent, whose cell holds it already) must not scale the tooltip's font.
    build.SetElementScaling(1.0);
    // Ownership passes to the skin before the attributes are read. The callers go on using their
    // pointer but must not delete the tooltip.
    build.GetSkinUI()->AddOwnedObject(new CoreUtilities::TDestroyAdapter<CTooltipBase>(tooltip));
    ReadTooltipAttributes(build, *tooltip, attributes);
}

bool CParamTooltipBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    auto* tooltip = new DataModel::GUIWidgets::CGUISysParamTooltip(
        nullptr, AttributeEquals(attributes, "tip_style", "balloon"));
    ConnectById(build, "param_id", tooltip->GetTextViewer(), attributes);
    AddTooltip(build, tooltip, attributes);
    // This is the only step whose failure is reported, and the creation is scheduled all the same,
    // since the skin already owns the tooltip.
    const bool ok = build.GetModelFactory().ReadValueFormat(tooltip->GetTextObject(), attributes);
    ScheduleChildCreate(build, *tooltip);
    return ok;
}

bool CTooltipBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    const bool balloon = AttributeEquals(attributes, "tip_style", "balloon");
    CTooltipBase* tooltip = nullptr;
    // The test is for presence, so "string_id" wins over "text" even when it is empty.
    // CTextBuilder differs: it treats an empty "string_id" as absent.
    if (attributes.GetValue("string_id") != nullptr)
    {
        auto* stringTooltip = new DataModel::GUIWidgets::CGUISysStringTooltip(nullptr, balloon);
        ConnectById(build, "string_id", stringTooltip->GetStringViewer(), attributes);
        tooltip = stringTooltip;
    }
    else
    {
        // The balloon style looks the same as the plain one here: the fixed-text tooltip has none.
        auto* textTooltip = new GUI::Widgets::CTooltip();
        // Without a "text" attribute, GetValue answers null and SetText receives that.
        textTooltip->SetText(attributes.GetValue("text"));
        tooltip = textTooltip;
    }
    // Both kinds meet here through their common base, so ownership, colours, delays and font are
    // handled alike.
    AddTooltip(build, tooltip, attributes);
    ScheduleChildCreate(build, *tooltip);
    return true;
}

} // namespace Morvane::AppEngine::UIBuilders
