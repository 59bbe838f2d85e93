#pragma once

// The change tracking of a skin model's persistent objects: two events, one that fires when the value
// of any persistent object (or a collection's count, or one of the saved items of its metadata)
// changes, and one that fires only for the objects made persistent with tracking. Owned by the skin
// model and used on the model's thread only.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"

#include <unordered_map>

namespace Morvane::Core
{
class IDestroy;
}

namespace Morvane::DataModel
{
class IConstObjectInfo;
}

namespace Morvane::Runtime
{
class IDynamicObject;
}

namespace Morvane::System
{
class IThreadInvoker;
}

namespace Morvane::AppEngine
{

class CSkinModelValueTracking
{
public:
    // The invoker, not owned, is handed to the metadata that makes the items' value-changed providers.
    explicit CSkinModelValueTracking(System::IThreadInvoker* threadInvoker);
    CSkinModelValueTracking(const CSkinModelValueTracking&) = delete;
    CSkinModelValueTracking& operator=(const CSkinModelValueTracking&) = delete;

    // Connects the persistent event (and, with trackChanges, the tracked one) to the object's change
    // event and to the saved items of its metadata; the metadata of an object is hooked once.
    void Hook(Runtime::IDynamicObject& object, bool trackChanges);
    // Disconnects both events from the object and deletes its metadata hooks.
    void Unhook(Runtime::IDynamicObject& object);
    // Deletes the metadata hooks still kept, of objects that were never unhooked.
    void DeleteAllMetadataHooks();

    Core::IEventProvider& GetPersistentValueChangedEvent() { return m_PersistentValueChanged; }
    Core::IEventProvider& GetTrackedValueChangedEvent() { return m_TrackedValueChanged; }

private:
    // The chain of hooks for the saved items of the information's metadata (and of theirs), or null.
    Core::IDestroy* BuildMetadataHooks(const DataModel::IConstObjectInfo& info, bool track);
    void OnPersistentValueChanged() { m_PersistentValueChanged.Notify(); }
    void OnTrackedValueChanged() { m_TrackedValueChanged.Notify(); }

    System::IThreadInvoker* m_ThreadInvoker;
    // Heads of the metadata hook chains of persistent objects, by object.
    std::unordered_map<const Runtime::IDynamicObject*, Core::IDestroy*> m_MetadataHooks;
    Core::CEventProvider m_TrackedValueChanged;
    Core::CEventProvider m_PersistentValueChanged;
    Core::TCommand<CSkinModelValueTracking> m_ChangeCommand;
    Core::TCommand<CSkinModelValueTracking> m_TrackedChangeCommand;
};

} // namespace Morvane::AppEngine
