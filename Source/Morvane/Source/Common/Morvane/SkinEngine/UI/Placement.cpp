// Where the widgets of elements go: light children of the current light parent or native adapters
// that open with the skin, native widgets the elements build themselves, and the attributes every
// widget has.

#include "Morvane/SkinEngine/UI/Placement.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/IWindow.h"
#include "Morvane/SkinEngine/UI/AttributeValueSets.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "Morvane/SkinEngine/UI/TOpenWidgetCommand.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Info = CElementValuePublisher::SInfo;
namespace ParamTypes = DataModel::Objects;

using detail::Equals;

// Inserts the child into the parent just after the given sibling; without one, before the first child,
// so that what a skin adds at a place comes before what the parent held after it. A sibling that is
// no child of the parent puts the child at the end.
void InsertLightChild(GUI::ILightWidget& parent, GUI::ILightWidget& child, GUI::ILightWidget* after)
{
    GUI::ILightWidget* before = nullptr;
    const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> children(
        parent.CreateChildrenIterator());
    if (children != nullptr)
    {
        children->Start();
        if (after == nullptr)
        {
            before = children->IsEnd() ? nullptr : &children->GetCurrent();
        }
        else
        {
            // From the end back: a skin adds each widget after the one it added last, so the sibling
            // is found at once and building stays linear in the widgets.
            GUI::ILightWidget* next = nullptr;
            for (children->StartFromEnd(); !children->IsEnd(); children->Previous())
            {
                GUI::ILightWidget& current = children->GetCurrent();
                if (&current == after)
                {
                    before = next;
                    break;
                }
                next = &current;
            }
        }
    }
    // The skin keeps the widgets it owns; the parent never deletes them.
    parent.AddChild(&child, false, before == &child ? nullptr : before);
}

} // namespace

float ReadOpacity(const char* text)
{
    double number = 0.0;
    const bool read = Core::CCharString::ParseDouble(text, &number) > 0;
    const double opacity =
        std::strchr(text, '%') != nullptr ? (read ? number : 100.0) * 0.01 : (read ? number : 1.0);
    return static_cast<float>(std::clamp(opacity, 0.0, 1.0));
}

namespace
{

// The two forms of placing a light widget; a widget that is its host's root already is not added again.
bool PlaceLightChild(CSkinUIBuildContext& build, GUI::ILightWidget& widget, const Attributes& attributes,
                     const SPlacement& placement, bool skinOwns, bool addToParent);
bool PlaceInAdapter(CSkinUIBuildContext& build, GUI::ILightWidget& widget, const Attributes& attributes,
                    bool& mouseSensitive, const SPlacement& placement, bool skinOwns);

bool PlaceLightWidget(CSkinUIBuildContext& build, GUI::ILightWidget* widget, const Attributes& attributes,
                      const SPlacement& placement, bool skinOwns)
{
    if (widget == nullptr)
    {
        return false;
    }
    bool mouseSensitive = placement.mouseSensitive;
    const SWidgetContext& context = build.GetCurrentContext();
    const bool needsNative =
        (Equals(attributes.GetValue("opengl"), "true") && !build.GetRootState().m_WidgetContext.m_Flag) ||
        Equals(attributes.GetValue("system_widget"), "true");
    // The root light widget of a skin widget is hosted by the skin widget's view already: it is placed
    // in the layout like a light child, and neither added to a parent nor wrapped in another view.
    const bool hostRoot = context.m_NativeParent != nullptr && widget->GetParent() == nullptr &&
                          widget->GetHostWidget() == context.m_NativeParent;
    bool ok = false;
    if (context.m_LightParent != nullptr && !needsNative && build.GetRootState().m_LightMode)
    {
        ok = PlaceLightChild(build, *widget, attributes, placement, skinOwns, true);
    }
    else if (hostRoot && !needsNative)
    {
        ok = PlaceLightChild(build, *widget, attributes, placement, skinOwns, false);
    }
    else
    {
        ok = PlaceInAdapter(build, *widget, attributes, mouseSensitive, placement, skinOwns);
    }
    ApplyMouseSensitivity(*widget, attributes, mouseSensitive);
    return ok;
}

bool PlaceLightChild(CSkinUIBuildContext& build, GUI::ILightWidget& widget, const Attributes& attributes,
                     const SPlacement& placement, bool skinOwns, bool addToParent)
{
    // The rendering cache reads "buffered" when it is there, else "anti_flicker".
    const char* cache = attributes.GetValue("buffered") != nullptr ? "buffered" : "anti_flicker";
    if (Equals(attributes.GetValue(cache), "true"))
    {
        widget.SetBuffered(true);
    }
    if (const char* blendMode = attributes.GetValue("blend_mode"))
    {
        widget.SetCompositingOperator(GetBlendModeCode(blendMode));
    }
    bool ok = ReadWidgetBaseAttributes(build, widget, attributes, &widget.GetRecursiveGraphics());
    // Copies: the cell and the context pushed below change what the accessors answer.
    const SWidgetContext context = build.GetCurrentContext();
    GUI::ILightWidget* after = build.GetCurrentSlot().m_LastLight;
    ok = CreateLightWidgetCell(build, widget, attributes, placement) != nullptr && ok;
    if (addToParent)
    {
        InsertLightChild(*context.m_LightParent, widget, after);
    }
    if (skinOwns)
    {
        build.GetSkinUI()->AddTopLevelWidget(&widget);
    }
    build.PushWidgetContext({context.m_Window, context.m_NativeParent, &widget, false},
                            build.NewSiblingRecord(false));
    return ok;
}

bool PlaceInAdapter(CSkinUIBuildContext& build, GUI::ILightWidget& widget, const Attributes& attributes,
                    bool& mouseSensitive, const SPlacement& placement, bool skinOwns)
{
    auto* adapter = new GUI::CLightWidgetAdapter(&widget, skinOwns);
    build.GetSkinUI()->AddSystemWidget(adapter);
    bool ok = ReadNativeWidgetAttributes(build, *adapter, attributes);
    mouseSensitive = mouseSensitive || attributes.GetValue("drag_source_ids") != nullptr;
    const SWidgetContext context = build.GetCurrentContext();
    GUI::CWidgetLayoutCell* cell = CreateWidgetCell(build, *adapter, attributes, placement);
    if (cell != nullptr)
    {
        cell->SetLightParent(context.m_LightParent);
    }
    ScheduleWidgetOpen(build, *adapter);
    const bool openGL =
        Equals(attributes.GetValue("opengl"), "true") || build.GetRootState().m_WidgetContext.m_Flag;
    build.PushWidgetContext({context.m_Window, adapter, &widget, openGL}, build.NewSiblingRecord(true));
    return ok && cell != nullptr;
}

} // namespace

SPlacement AreaPlacement(const SAreaSize& area, bool mouseSensitive)
{
    return SPlacement{.mouseSensitive = mouseSensitive,
                      .size = area.GetSize(),
                      .widthFree = area.IsWidthFree(),
                      .heightFree = area.IsHeightFree(),
                      .applySize = true};
}

bool AddLightWidget(CSkinUIBuildContext& build, std::unique_ptr<GUI::ILightWidget> widget,
                    const Attributes& attributes, const SPlacement& placement)
{
    // The skin takes the widget whatever the placement answers.
    return PlaceLightWidget(build, widget.release(), attributes, placement, true);
}

bool AddLightWidget(CSkinUIBuildContext& build, GUI::ILightWidget& widget, const Attributes& attributes,
                    const SPlacement& placement)
{
    return PlaceLightWidget(build, &widget, attributes, placement, false);
}

bool ReadNativeWidgetAttributes(CSkinUIBuildContext& build, GUI::IWidget& widget,
                                const Attributes& attributes)
{
    const char* offscreen = attributes.GetValue("offscreen_type");
    int mode = Equals(offscreen, "card") ? 1 : Equals(offscreen, "none") ? 0 : 2;
    // Either flag present and not "true" turns every off-screen drawing off.
    for (const char* name : {"anti_flicker", "buffered"})
    {
        const char* flag = attributes.GetValue(name);
        if (flag != nullptr && !Equals(flag, "true"))
        {
            mode = 0;
        }
    }
    widget.SetDrawingMode(mode);
    if (build.GetSkinUI()->GetDisplayFactor() > 1.0)
    {
        widget.SetDeferredRedraw(true);
    }
    // A native drag source drags its own picture, subviews included.
    return ReadWidgetBaseAttributes(build, widget, attributes,
                                    MakeNativeDragImage(build, widget, attributes));
}

bool AttachNativeWidget(CSkinUIBuildContext& build, GUI::ICreatableWidget& widget,
                        const Attributes& attributes, const SPlacement& placement, bool open)
{
    const SWidgetContext context = build.GetCurrentContext();
    GUI::CWidgetLayoutCell* cell = CreateWidgetCell(build, widget, attributes, placement);
    if (cell != nullptr)
    {
        cell->SetLightParent(context.m_LightParent);
    }
    if (open && widget.GetNativeHandle() == nullptr)
    {
        ScheduleWidgetOpen(build, widget);
        build.GetSkinUI()->AddSystemWidget(&widget);
    }
    build.PushWidgetContext({context.m_Window, &widget, nullptr, false}, build.NewSiblingRecord(true));
    return cell != nullptr;
}

void ScheduleWidgetOpen(CSkinUIBuildContext& build, GUI::ICreatableWidget& widget)
{
    if (build.GetModelFactory().IsPreCompiling())
    {
        return;
    }
    const SWidgetContext& context = build.GetCurrentContext();
    // The sibling is the one of now: the widget goes above what was created before it at this level.
    GUI::IWidget* sibling = build.GetCurrentSlot().m_LastNative;
    Core::TIReturnCommand<bool>* command = nullptr;
    if (context.m_LightParent != nullptr)
    {
        command = new TOpenWidgetCommand<GUI::ILightWidget>(&widget, context.m_LightParent, sibling);
    }
    else if (context.m_NativeParent != nullptr)
    {
        command = new TOpenWidgetCommand<GUI::IWidget>(&widget, context.m_NativeParent, sibling);
    }
    else if (context.m_Window != nullptr)
    {
        command = new TOpenWidgetCommand<GUI::IWindow>(&widget, context.m_Window, sibling);
    }
    if (command != nullptr)
    {
        build.GetCurrentOpenList().AddOpenCommand(command);
    }
}

bool ReadWidgetBaseAttributes(CSkinUIBuildContext& build, GUI::IWidgetBase& widget,
                              const Attributes& attributes, Graphics::I2DGraphics* dragImage)
{
    if (const std::unique_ptr<GUI::CCursor> cursor = ReadCursorAttribute(build, attributes))
    {
        // The widget keeps a copy of its own.
        widget.SetCursor(cursor.get());
    }
    GUI::IObject& object = widget;
    object.Show(!Equals(attributes.GetValue("visible"), "false"));
    if (const char* autoFocus = attributes.GetValue("auto_focus"))
    {
        widget.SetFocusOnHover(!Equals(autoFocus, "false"));
    }
    bool ok = build.GetModelFactory().SetUpEnabledState(object, attributes, nullptr);
    const char* opacity = attributes.GetValue("opacity");
    if (opacity != nullptr && *opacity != 0)
    {
        object.SetOpacity(ReadOpacity(opacity));
    }
    ok = ReadDragDropAttributes(build, widget, attributes, dragImage) && ok;
    if (!ok)
    {
        return false;
    }

    using Object = GUI::IObject;
    using Base = GUI::IWidgetBase;
    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    publisher.AddConstParam(
        "mouse_over", Info{nullptr, ParamTypes::Boolean, 0, 1, 0},
        [&]
        {
            return std::make_unique<
                DataModel::TConstCaptureValueWrapper<Base, IConstParamInfo, CParamInfo, bool>>(
                &widget, &Base::IsMouseOver, &widget.GetMouseOverChangedEvent());
        });
    publisher.AddParam(
        "focus", Info{nullptr, ParamTypes::Boolean, 0, 1, 0},
        [&]
        {
            return std::make_unique<
                DataModel::TCaptureValueWrapper<Object, IConstParamInfo, CParamInfo, bool, bool>>(
                &object, &Object::HasFocus, &Object::SetFocus, &object.GetFocusChangedEvent());
        });
    publisher.AddParam(
        "opacity", Info{nullptr, ParamTypes::Real, 0, 1, object.GetOpacity()},
        [&]
        {
            return std::make_unique<
                DataModel::TCaptureValueWrapper<Object, IConstParamInfo, CParamInfo, float, float>>(
                &object, &Object::GetOpacity, &Object::SetOpacity, &object.GetOpacityChangedEvent());
        });
    return publisher.IsOk();
}

void ApplyMouseSensitivity(GUI::IWidgetBase& widget, const Attributes& attributes, bool sensitiveByDefault)
{
    const char* text = attributes.GetValue("mouse_sensitive");
    widget.SetMouseEnabled(sensitiveByDefault ? !Equals(text, "false") : Equals(text, "true"));
}

} // namespace Morvane::AppEngine
