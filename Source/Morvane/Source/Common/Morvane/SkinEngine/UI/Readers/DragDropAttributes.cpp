// The drag source and drop target that any widget of a skin becomes by attribute, with their
// published state. The bindings to model objects wait for the linking phase (CDragDropConnect).

#include "Morvane/SkinEngine/UI/Readers/DragDropAttributes.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/GUIWidgets/CRecursiveWidgetGraphics.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/SkinEngine/Model/CModelDragDropCapture.h"
#include "Morvane/SkinEngine/UI/CDragDropConnect.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"

#include <functional>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{
using Attributes = Containers::IConstNamedAttributes;
} // namespace

namespace
{

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Info = CElementValuePublisher::SInfo;
namespace ParamTypes = DataModel::Objects;

// The adapter goes to the model, which destroys the object through it. The returned pointer only
// borrows, so callers may use it while the model lives but must not delete it.
template <class T>
T* GiveToModel(ISkinModel& model, T* object)
{
    model.TakeOwnership(new CoreUtilities::TDestroyAdapter<T>(object));
    return object;
}

// Wraps a getter and its change event as a parameter that can be read but not set. The wrapper
// gets the bare owner and event addresses, so the owner has to outlive it; here the owners are
// captures held by the skin model.
template <class Owner, class T>
auto ReadOnly(Owner* owner, T (Owner::*getter)() const, Core::IEventProvider& event)
{
    return std::make_unique<DataModel::TConstCaptureValueWrapper<Owner, IConstParamInfo, CParamInfo, T>>(
        owner, getter, &event);
}

// The names under which a drag source (drop target) publishes its enabled state, whether it is
// active and its operation.
struct SCaptureNames
{
    const char* m_EnabledPrefix;
    const char* m_Active;
    const char* m_Operation;
};

} // namespace

Graphics::I2DGraphics* MakeNativeDragImage(CSkinUIBuildContext& build, GUI::IWidget& widget,
                                           const Attributes& attributes)
{
    // This is the same test that decides in ReadDragDropAttributes whether the widget becomes a
    // drag source, so missing and empty ids both give no image. Keep the two tests alike.
    const char* ids = attributes.GetValue("drag_source_ids");
    if (ids == nullptr || *ids == 0)
    {
        return nullptr;
    }
    return GiveToModel(*build.GetModelFactory().GetTargetModel(),
                       new DataModel::GUIWidgets::CRecursiveWidgetGraphics(widget));
}

// The part that sources and targets share: registers the capture with the skin UI, queues its
// binding and publishes its state. Base is deduced from the member pointers, because the getters
// and events are declared in a base class of the model capture.
template <class Capture, class Base>
bool SetUpModelCapture(CSkinUIBuildContext& build, Capture& capture, std::function<void()> removeFromWidget,
                       Core::TIReturnCommand<bool>* bind, const Attributes& attributes,
                       const SCaptureNames& names, bool (Base::*active)() const,
                       Core::IEventProvider& (Base::*activeChanged)())
{
    ISkinUI* skinUI = build.GetSkinUI();
    // The skin follows the drag, the hovering and the drop as gestures of its model.
    skinUI->AddCapture(&capture);
    // The command runs long after this function has returned. It therefore holds its own copy of
    // removeFromWidget and refers to the capture object itself, not to a local.
    skinUI->AddDisconnectCommand(new SkinUIConnect::CCallCommand(
        [removeFromWidget, &capture, skinUI]()
        {
            removeFromWidget();
            skinUI->RemoveCapture(&capture);
        }));
    // Queued before the id is looked at, because a widget without an id still needs its drag and
    // drop bindings; only the publications below depend on the id.
    build.GetModelFactory().AddLinkCommand(bind);
    const char* id = attributes.GetValue("id");
    if (id == nullptr || *id == 0)
    {
        return true;
    }
    // The result is kept apart so that a failure here does not stop the two publications below
    // from being tried.
    bool ok = build.GetModelFactory().SetUpEnabledState(capture, attributes, names.m_EnabledPrefix);
    Base* base = &capture;
    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    // The lambda refers to locals and parameters of this function, so it may only be called before
    // the function returns.
    publisher.AddConstParam(names.m_Active, Info{nullptr, ParamTypes::Boolean, 0, 1, 0},
                            [&] { return ReadOnly<Base, bool>(base, active, (base->*activeChanged)()); });
    publisher.AddConstParam(
        names.m_Operation, Info{nullptr, ParamTypes::Integer, 0, 4, 0},
        [&] { return ReadOnly<Base, int>(base, &Base::GetOperation, base->GetOperationChangedEvent()); });
    return publisher.IsOk() && ok;
}

bool ReadDragDropAttributes(CSkinUIBuildContext& build, GUI::IWidgetBase& widget,
                            const Attributes& attributes, Graphics::I2DGraphics* dragImage)
{
    ISkinModel& model = *build.GetModelFactory().GetTargetModel();
    bool ok = true;

    const char* sourceIds = attributes.GetValue("drag_source_ids");
    if (sourceIds != nullptr && *sourceIds != 0)
    {
        auto* source = GiveToModel(model, new CModelDragSourceCapture());
        // Without the attribute the capture keeps the operations it was constructed with. A
        // present but empty text still goes through ReadDragOperations and replaces them.
        if (const char* operations = attributes.GetValue("drag_operations"))
        {
            source->SetAllowedOperations(ReadDragOperations(operations));
        }
        source->SetDragGraphics(dragImage);
        // The removal lambda below outlives this call, so it copies this pointer and the source
        // pointer instead of referring to local variables.
        GUI::IWidgetBase* owner = &widget;
        ok = SetUpModelCapture(
                 build, *source, [owner, source] { owner->RemoveDragSource(source); },
                 new CDragSourcesConnect(build.GetModelFactory(), SDragSourceTexts::Read(attributes), *source,
                                         widget),
                 attributes, {"drag_", "dragging", "drag_operation"}, &GUI::CDragDropSourceBase::IsDragging,
                 &GUI::CDragDropSourceBase::GetDraggingChangedEvent) &&
             ok;
    }
    // Only absence is tested, unlike for sources: drop_target_ids="" makes a drop target, while
    // drag_source_ids="" makes no drag source. One widget can be both.
    if (attributes.GetValue("drop_target_ids") != nullptr)
    {
        auto* target = GiveToModel(model, new CModelDropTargetCapture());
        GUI::IWidgetBase* owner = &widget;
        // The call stands left of "&& ok" so that it runs even when the source part failed. With
        // ok first, a failed source would leave the widget without its drop target.
        ok = SetUpModelCapture(
                 build, *target, [owner, target] { owner->RemoveDropTarget(target); },
                 new CDropTargetsConnect(build.GetModelFactory(), SDropTargetTexts::Read(attributes), *target,
                                         widget),
                 attributes, {"drop_", "dropping", "drop_operation"}, &GUI::CDragDropTargetBase::IsHovering,
                 &GUI::CDragDropTargetBase::GetHoveringChangedEvent) &&
             ok;
    }
    return ok;
}

} // namespace Morvane::AppEngine
