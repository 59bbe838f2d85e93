#pragma once

namespace Morvane::AppEngine
{

class ISkinModel;

// Unregisters from target, one RemoveObject each and in the order of the source model's all-objects
// dictionary, every identifier of that dictionary as it stands: a collection item registers its objects
// in its parent under these very identifiers, without prefix. The objects themselves stay alive. Runs on
// the thread that owns both models.
void RemoveModelObjects(ISkinModel& target, ISkinModel& source);

} // namespace Morvane::AppEngine
