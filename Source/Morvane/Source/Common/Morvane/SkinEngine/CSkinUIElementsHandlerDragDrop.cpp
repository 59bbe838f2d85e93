// The drag source and drop target that any widget of a skin becomes by attribute, with their
// published state. The bindings to model objects wait for the linking phase (CDragDropConnect).

#include "Morvane/SkinEngine/CSkinUIElementsHandler.h"

#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/GUIWidgets/CRecursiveWidgetGraphics.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/SkinEngine/CDragDropConnect.h"
#include "Morvane/SkinEngine/CElementValuePublisher.h"
#include "Morvane/SkinEngine/CModelDragDropCapture.h"
#include "Morvane/SkinEngine/ISkinUI.h"

#include <memory>

namespace Morvane::AppEngine
{

namespace
{

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Info = CElementValuePublisher::SInfo;
namespace ParamTypes = DataModel::Objects;

// Hands the object to the model, whose adapter destroys it later. The returned pointer is only
// borrowed: nobody else may delete it, and it must not be used once the model has let its objects
// go.
template <class T>
T* GiveToModel(ISkinModel& model, T* object)
{
    model.TakeOwnership(new CoreUtilities::TDestroyAdapter<T>(object));
    return object;
}

// Wraps a const getter as a parameter that can only be read, with the event that announces its
// changes. The wrapper gets the bare owner pointer, so the owner has to outlive it. Callers spell
// out Owner as the base class that the getter is taken from, because the pointer they pass is of a
// derived type and deduction would find two different owners.
template <class Owner, class T>
auto ReadOnly(Owner* owner, T (Owner::*getter)() const, Core::IEventProvider& event)
{
    return std::make_unique<DataModel::TConstCaptureValueWrapper<Owner, IConstParamInfo, CParamInfo, T>>(owner, getter,
                                                                                                         &event);
}

} // namespace

// Returns null when the widget is no drag source. The test on "drag_source_ids" has to stay the
// same as the one in ReadDragDropAttributes, which takes this image for its source.
Graphics::I2DGraphics* CSkinUIElementsHandler::MakeNativeDragImage(GUI::IWidget& widget, const Attributes& attributes)
{
    const char* ids = attributes.GetValue("drag_source_ids");
    if (ids == nullptr || *ids == 0)
    {
        return nullptr;
    }
    return GiveToModel(*m_ModelFactory.GetTargetModel(), new DataModel::GUIWidgets::CRecursiveWidgetGraphics(widget));
}

// Sets up the source and the target independently of each other, so one widget can be both. False
// means that an enabled state or a published value failed; the captures and link commands made
// until then stay in place.
bool CSkinUIElementsHandler::ReadDragDropAttributes(GUI::IWidgetBase& widget, const Attributes& attributes,
                                                    Graphics::I2DGraphics* dragImage)
{
    ISkinModel& model = *m_ModelFactory.GetTargetModel();
    ISkinUI* skinUI = m_SkinUI;
    const char* id = attributes.GetValue("id");
    const bool hasId = id != nullptr && *id != 0;
    bool ok = true;

    const char* sourceIds = attributes.GetValue("drag_source_ids");
    if (sourceIds != nullptr && *sourceIds != 0)
    {
        auto* source = GiveToModel(model, new CModelDragSourceCapture());
        // Without the attribute the source keeps the operations it was constructed with.
        if (const char* operations = attributes.GetValue("drag_operations"))
        {
            source->SetAllowedOperations(ReadDragOperations(operations));
        }
        source->SetDragGraphics(dragImage);
        // The skin follows the drag as a gesture of its model.
        skinUI->AddCapture(source);
        GUI::IWidgetBase* owner = &widget;
        // The command runs after this method has returned, so the lambda copies the three pointers
        // and captures no local by reference. It takes the source off the widget as well as off
        // the skin.
        skinUI->AddDisconnectCommand(new SkinUIConnect::CCallCommand(
            [owner, source, skinUI]()
            {
                owner->RemoveDragSource(source);
                skinUI->RemoveCapture(source);
            }));
        // The texts are taken from the attributes now, while the objects they name are looked up
        // when the command runs.
        m_ModelFactory.AddLinkCommand(
            new CDragSourcesConnect(m_ModelFactory, SDragSourceTexts::Read(attributes), *source, widget));
        // Without an id the drag itself still works, but its state is not published and the
        // "drag_" enabled attributes are not read.
        if (hasId)
        {
            // The call stands left of && so that it runs even when something failed before.
            ok = m_ModelFactory.SetUpEnabledState(*source, attributes, "drag_") && ok;
            using Source = GUI::CDragDropSourceBase;
            CElementValuePublisher publisher(m_ModelFactory, attributes);
            publisher.AddConstParam("dragging", Info{nullptr, ParamTypes::Boolean, 0, 1, 0},
                                    [&] { return ReadOnly<Source, bool>(source, &Source::IsDragging,
                                                                         source->GetDraggingChangedEvent()); });
            publisher.AddConstParam("drag_operation", Info{nullptr, ParamTypes::Integer, 0, 4, 0},
                                    [&] { return ReadOnly<Source, int>(source, &Source::GetOperation,
                                                                        source->GetOperationChangedEvent()); });
            // Asked after both values were added, so that a failure of either one counts.
            ok = publisher.IsOk() && ok;
        }
    }

    // Only an absent attribute means no target: an empty "drop_target_ids" still creates one,
    // whereas an empty "drag_source_ids" creates no source.
    if (attributes.GetValue("drop_target_ids") != nullptr)
    {
        auto* target = GiveToModel(model, new CModelDropTargetCapture());
        skinUI->AddCapture(target);
        GUI::IWidgetBase* owner = &widget;
        skinUI->AddDisconnectCommand(new SkinUIConnect::CCallCommand(
            [owner, target, skinUI]()
            {
                owner->RemoveDropTarget(target);
                skinUI->RemoveCapture(target);
            }));
        m_ModelFactory.AddLinkCommand(
            new CDropTargetsConnect(m_ModelFactory, SDropTargetTexts::Read(attributes), *target, widget));
        if (hasId)
        {
            // The "drop_" prefix keeps this enabled state apart from the "drag_" one, as an
            // element with both roles sets up two of them from the same attributes.
            ok = m_ModelFactory.SetUpEnabledState(*target, attributes, "drop_") && ok;
            using Target = GUI::CDragDropTargetBase;
            CElementValuePublisher publisher(m_ModelFactory, attributes);
            publisher.AddConstParam("dropping", Info{nullptr, ParamTypes::Boolean, 0, 1, 0},
                                    [&] { return ReadOnly<Target, bool>(target, &Target::IsHovering,
                                                                         target->GetHoveringChangedEvent()); });
            publisher.AddConstParam("drop_operation", Info{nullptr, ParamTypes::Integer, 0, 4, 0},
                                    [&] { return ReadOnly<Target, int>(target, &Target::GetOperation,
                                                                        target->GetOperationChangedEvent()); });
            ok = publisher.IsOk() && ok;
        }
    }
    return ok;
}

} // namespace Morvane::AppEngine
