#pragma once

#include "Morvane/Core/IEventProvider.h"

// The ".value_changed" sub-id of a model object: its value-changed event, named under id followed by
// ".value_changed" and never owned by the model. Model factories and value wrappers call it for the
// objects they publish beside the model's own registrations. Runs on the model's thread.

namespace Morvane::AppEngine
{
class ISkinModel;
class ISkinModelExposure;

// True without adding anything when the filter rejects the sub-id; otherwise the result of the add.
bool AddValueChangedSubId(ISkinModel& model, const char* id, Core::IEventProvider& event,
                          ISkinModelExposure* filter);

// For any object with a value-changed event (a capture object, a group, a wrapper).
template <class Object>
bool AddValueChangedSubId(ISkinModel& model, const char* id, const Object& object, ISkinModelExposure* filter)
{
    return AddValueChangedSubId(model, id, object.GetValueChangedEvent(), filter);
}

} // namespace Morvane::AppEngine
