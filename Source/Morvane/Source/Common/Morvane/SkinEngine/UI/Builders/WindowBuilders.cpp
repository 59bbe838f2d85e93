// The window elements: WINDOW and QSML_WINDOW create a window of the skin's own, placed and published
// through a window controller, whose content is built from the element's children (WIDGET or a
// coloured background) or from a sub-skin (QSML_WIDGET).

#include "Morvane/SkinEngine/UI/Builders/WindowBuilders.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/Builders/WidgetBuilders.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/CWindowController.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/UI/ISkinWidgetOpenList.h"

#include <cstring>
#include <memory>

namespace Morvane::AppEngine::UIBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using Info = CElementValuePublisher::SInfo;
namespace ParamTypes = DataModel::Objects;
using detail::TWrapper;
using CPositionWrapper = DataModel::TCaptureValueSubStructWrapper<GUI::IObject, IConstParamInfo, CParamInfo,
                                                                  Core::C2DPoint, int, int>;
using CTitleWrapper = DataModel::TCaptureValueWrapper<CWindowController, IConstStringInfo, CStringInfo,
                                                      const char*, const char*>;

// The creation flags of a window and the attribute that sets each: on unless "false", or off unless
// "true".
struct SWindowFlag
{
    // Combined by OR and passed to the window's constructor, so each value has to match the flag
    // that constructor expects.
    unsigned m_Bit;
    const char* m_Attribute;
    // Decides which text counts: "false" switches off a flag that is on by default, "true"
    // switches on one that is off by default.
    bool m_OnByDefault;
};
// An element with none of these attributes gets 0x01 + 0x02 + 0x04 + 0x10 + 0x20 = 0x37. Note that
// "enable_resize" is off by default, unlike the other "enable_" switches; setting it to "true"
// gives 0xB7.
constexpr SWindowFlag kWindowFlags[] = {
    {0x01, "enable_close", true}, {0x02, "enable_minimize", true}, {0x04, "enable_maximize", true},
    {0x08, "borderless", false},  {0x10, "enable_sys_menu", true}, {0x20, "enable_titlebar", true},
    {0x40, "floating", false},    {0x80, "enable_resize", false},
};

// The window's own placement and visibility, which its content does not take.
constexpr const char* kWindowOnlyAttributes[] = {"display", "visible", "opacity", "h_position", "v_position"};

using detail::Equals;

using detail::IsEmpty;

} // namespace

unsigned ReadWindowFlags(const Attributes& attributes)
{
    unsigned flags = 0;
    for (const SWindowFlag& flag : kWindowFlags)
    {
        const char* text = attributes.GetValue(flag.m_Attribute);
        // Any other text, such as "no", leaves the flag at its default, just as a missing
        // attribute does.
        if (flag.m_OnByDefault ? !Equals(text, "false") : Equals(text, "true"))
        {
            flags |= flag.m_Bit;
        }
    }
    return flags;
}

void MakeWindowContentAttributes(const Attributes& attributes, bool flickerDefaults,
                                 Containers::CNamedAttributes& content)
{
    // The copy comes first because the edits below work on it. What is not touched, such as the
    // width and height, reaches the content unchanged.
    content.Assign(attributes);
    const char* id = attributes.GetValue("id");
    // A window "main" gets the content "main.content", which keeps the names published by the two
    // apart. Without an id the content has none either.
    if (!IsEmpty(id))
    {
        Core::CCharString contentId(id);
        contentId.Append(".content");
        content.SetValue("id", contentId);
    }
    // Left in, these would be applied a second time by the content's builder, for example an
    // opacity on both the window and its content.
    for (const char* name : kWindowOnlyAttributes)
    {
        content.Remove(name);
    }
    // Replaces whatever the element itself gave for "mouse_sensitive".
    content.SetValue("mouse_sensitive", "true");
    if (flickerDefaults && attributes.GetValue("background_color") == nullptr)
    {
        for (const char* name : {"anti_flicker", "buffered"})
        {
            // A value given in the skin has already arrived with the copy and stays; only a
            // missing one becomes "false".
            if (attributes.GetValue(name) == nullptr)
            {
                content.SetValue(name, "false");
            }
        }
    }
}

void ReadWindowAttributes(CSkinUIBuildContext& build, GUI::CWindow& window, const Attributes& attributes)
{
    ISkinModel& model = *build.GetModelFactory().GetTargetModel();
    // The model takes ownership on the next line; the raw pointer stays in use for the commands
    // and published values below.
    auto* controller = new CWindowController(window);
    model.AddDisconnectable(std::unique_ptr<CWindowController>(controller));

    // Without the attribute the controller keeps its own initial state; any text other than
    // "false" means visible.
    if (const char* visible = attributes.GetValue("visible"))
    {
        controller->SetVisible(!Equals(visible, "false"));
    }
    // Handled after "visible" so that it has the last word: visible="true" with modal="true" still
    // starts hidden.
    if (Equals(attributes.GetValue("modal"), "true"))
    {
        // The build never shows a modal window: only the skin does, through its visible value.
        controller->SetVisible(false);
        controller->SetModal(true);
    }
    // The result is only looked at further down, because the opacity, title, position and open
    // list must be set up even when this publication fails.
    const bool enabledPublished = build.GetModelFactory().SetUpEnabledState(window, attributes, nullptr);
    const char* opacity = attributes.GetValue("opacity");
    if (!IsEmpty(opacity))
    {
        window.SetOpacity(ReadOpacity(opacity));
    }
    window.SetTitle(attributes.GetValue("title"));
    // This goes to the list that is current now, the enclosing one, so it has to come before the
    // controller's own list is pushed below.
    build.GetCurrentOpenList().AddOpenCommand(
        new Core::TReturnCommand<CWindowController, bool>(controller, &CWindowController::OnOpen));

    // The window's present position serves as the fallback for a direction the skin does not give.
    Core::C2DPoint position = window.GetPosition();
    const char* x = attributes.GetValue("h_position");
    const char* y = attributes.GetValue("v_position");
    if (!IsEmpty(x))
    {
        position.SetX(GetExtentAttribute(attributes, "h_position", position.GetX()));
    }
    if (!IsEmpty(y))
    {
        position.SetY(GetExtentAttribute(attributes, "v_position", position.GetY()));
    }
    window.SetPosition(position);
    // Each direction is centred only when its attribute is missing or empty: h_position="100"
    // alone gives (false, true), so the window stays at 100 across and is centred vertically.
    controller->GetCenterCommand().SetDirections(IsEmpty(x), IsEmpty(y));
    // EndWindowElement pops this list under the same condition, so the two tests must stay alike.
    // The push also has to come before the early return below, or the pop would remove the
    // enclosing list instead.
    if (!build.GetModelFactory().IsPreCompiling())
    {
        build.PushOpenList(&controller->GetOpenList());
    }

    // A failed publication ends the window's publications, but not the element.
    if (!enabledPublished)
    {
        return;
    }
    // The focus, opacity and position accessors are bound as members of IObject, so the wrappers
    // need the window under that type.
    GUI::IObject& object = window;
    using Object = GUI::IObject;
    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    publisher.AddParam("focus", Info{nullptr, ParamTypes::Boolean, 0, 1, 0},
                       [&]
                       {
                           return std::make_unique<TWrapper<Object, bool>>(
                               &object, &Object::HasFocus, &Object::SetFocus, &object.GetFocusChangedEvent());
                       });
    publisher.AddParam("opacity", Info{nullptr, ParamTypes::Real, 0, 1, object.GetOpacity()},
                       [&]
                       {
                           return std::make_unique<TWrapper<Object, float>>(&object, &Object::GetOpacity,
                                                                            &Object::SetOpacity,
                                                                            &object.GetOpacityChangedEvent());
                       });
    // Reads and writes go through the controller rather than the window, while changes are
    // announced by the window's own visibility event.
    publisher.AddParam("visible",
                       Info{nullptr, ParamTypes::Boolean, 0, 1, controller->IsVisible() ? 1.0 : 0.0},
                       [&]
                       {
                           return std::make_unique<TWrapper<CWindowController, bool>>(
                               controller, &CWindowController::IsVisible, &CWindowController::SetVisible,
                               &object.GetVisibilityChangedEvent());
                       });
    // Unlike the other parameters, this wrapper is given no change event.
    publisher.AddParam("modal", Info{nullptr, ParamTypes::Boolean, 0, 1, controller->IsModal() ? 1.0 : 0.0},
                       [&]
                       {
                           return std::make_unique<TWrapper<CWindowController, bool>>(
                               controller, &CWindowController::IsModal, &CWindowController::SetModal);
                       });
    Core::CCharString titleId;
    // The title is a string added directly to the model, not a parameter going through the
    // publisher, so its name, default and failure are handled here.
    if (publisher.Wants("title", titleId))
    {
        auto title = std::make_unique<CTitleWrapper>(controller, &CWindowController::GetTitle,
                                                     &CWindowController::SetTitle);
        title->GetInfo().SetName(titleId);
        title->GetInfo().SetDefault(controller->GetTitle());
        // A refused title returns here, so the two positions after it are not published.
        if (!model.AddString(titleId, std::unique_ptr<SkinModelString::Object>(std::move(title)),
                             &build.GetModelFactory().GetReferencedIds()))
        {
            return;
        }
    }
    // The largest signed 32-bit integer, matching the int coordinates of the point.
    constexpr double kLargestPosition = 2147483647.0;
    // Read after the position was set above, so h_position="100" gives a default of 100.
    const Core::C2DPoint now = object.GetPosition();
    publisher.AddParam(
        "h_position",
        Info{"H Position", ParamTypes::Integer, 0, kLargestPosition, static_cast<double>(now.GetX()), nullptr,
             CElementValuePublisher::kWholeNumberFormat},
        [&]
        {
            // The wrapper works on one coordinate of a whole point: it is given the position's
            // getter and setter together with those of X, so that writing X leaves Y as it was.
            return std::make_unique<CPositionWrapper>(&object, &Object::GetPosition, &Object::SetPosition,
                                                      &Core::C2DPoint::GetX, &Core::C2DPoint::SetX);
        });
    publisher.AddParam(
        "v_position",
        Info{"V Position", ParamTypes::Integer, 0, kLargestPosition, static_cast<double>(now.GetY()), nullptr,
             CElementValuePublisher::kWholeNumberFormat},
        [&]
        {
            return std::make_unique<CPositionWrapper>(&object, &Object::GetPosition, &Object::SetPosition,
                                                      &Core::C2DPoint::GetY, &Core::C2DPoint::SetY);
        });
}

// Called between the window's BeginElement and the opening of its content. It leaves a widget
// context pushed and, unless precompiling, the controller's open list; EndWindowElement takes both
// off again.
void PlaceWindow(CSkinUIBuildContext& build, GUI::CWindow& window, const Attributes& attributes)
{
    // The skin keeps the window from now on, released at unload.
    build.GetSkinUI()->AddWindow(&window);
    // The creation goes to the enclosing open list ahead of the controller's open command, so that the
    // controller finds the native window at its first opening; the window's attributes then make the
    // controller's own list current for the content.
    ScheduleChildCreate(build, window);
    ReadWindowAttributes(build, window, attributes);
    // The content's cell is a layout root: the window's content.
    AttachCell(build, nullptr, attributes);
    // From here on the window is the parent of what the content's builder adds. The matching pop
    // is the second one in EndWindowElement.
    build.PushWidgetContext({&window, nullptr, nullptr, false}, SSiblingRecord());
}

bool CWindowBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, true);
    auto* window = new GUI::CGenericWindow(ReadWindowFlags(attributes));
    // Closing only hides the window, so the object remains for the controller to show again.
    window->SetHideOnClose(true);
    PlaceWindow(build, *window, attributes);
    Containers::CNamedAttributes content;
    MakeWindowContentAttributes(attributes, true, content);
    // The presence of the attribute decides, even with an empty value. MakeWindowContentAttributes
    // makes the same test, so the "anti_flicker" and "buffered" defaults go only to the WIDGET
    // content.
    return attributes.GetValue("background_color") != nullptr ? BeginBackgroundContent(build, content)
                                                              : CWidgetBuilder().Begin(build, content);
}

bool CQSMLWindowBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, true);
    auto* window = new GUI::CGenericWindow(ReadWindowFlags(attributes));
    window->SetHideOnClose(true);
    PlaceWindow(build, *window, attributes);
    Containers::CNamedAttributes content;
    // The content gets no flicker defaults here, and "background_color" does not change its kind.
    // Its values are published under the content's id: a window "main" has "main.content.src" and,
    // when persistent, "main.content.persistent_data".
    MakeWindowContentAttributes(attributes, false, content);
    return CQSMLWidgetBuilder().Begin(build, content);
}

bool EndWindowElement(CSkinUIBuildContext& build)
{
    // Mirrors the push in ReadWindowAttributes, which is skipped while precompiling.
    if (!build.GetModelFactory().IsPreCompiling())
    {
        build.PopOpenList();
    }
    // The content the begin opened, then the window itself.
    build.PopWidgetContext();
    // Each Begin opened two elements, the window and then its content, so the pops and ends run in
    // pairs from the inside out.
    EndElement(build);
    build.PopWidgetContext();
    EndElement(build);
    return true;
}

bool BeginBackgroundContent(CSkinUIBuildContext& build, const Attributes& attributes)
{
    BeginElement(build, attributes, false);
    // Black is the fallback colour.
    const Graphics::RGBColor color = Containers::GetColorAttribute(attributes, "background_color", {0, 0, 0});
    // MakeWindowContentAttributes has already set "mouse_sensitive" to "true", so the background
    // of a window built by CWindowBuilder is mouse sensitive.
    return AddContainerWidget(
        build, new Graphics::CColorDrawer(color, Equals(attributes.GetValue("mouse_sensitive"), "true")),
        attributes);
}

} // namespace Morvane::AppEngine::UIBuilders
