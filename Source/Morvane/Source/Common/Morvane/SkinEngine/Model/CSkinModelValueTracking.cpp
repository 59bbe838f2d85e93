/*
 * Relays changes of persistent objects, and of the saved items in their metadata, into two events
 * through two member commands. Hook connects the commands to an object's own change event and
 * builds a linked chain of nodes for its metadata, with a nested chain where an item has metadata
 * of its own. The chain heads are kept in a map by object address, where Unhook finds and deletes
 * them; deleting a head closes its connections. The chains refer to the member commands, so they
 * must be deleted before the tracking object goes.
 */
#include "Morvane/SkinEngine/Model/CSkinModelValueTracking.h"

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Core/IValueChangedEventProvider.h"
#include "Morvane/CoreUtilities/CCallbackHelper.h"
#include "Morvane/DataModel/ICollection.h"
#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/Runtime/INamedObjectsFactory.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/IValueSerializable.h"

#include <memory>
#include <utility>

namespace Morvane::AppEngine
{

namespace
{

namespace TrackedIds = Runtime::TypeIds;

// The interface a dynamic object answers under the identifier, or null.
template <class I>
I* FindTrackedInterface(Runtime::IDynamicObject& object, const char* interfaceId)
{
    return static_cast<I*>(object.GetInterface(interfaceId));
}

// The event whose changes make a persistent object's value change: its value-changed event, else a
// collection's count.
Core::IEventProvider* PersistentChangeEventOf(Runtime::IDynamicObject& object)
{
    // An object that offers both interfaces is tracked by its value event alone. Hook and Unhook
    // both choose the event here, so an object has to answer the same way in both calls for the
    // disconnect to reach the event that was connected.
    if (auto* provider = FindTrackedInterface<Core::IValueChangedEventProvider>(
            object, TrackedIds::Core::IValueChangedEventProvider::GUID))
    {
        return &provider->GetValueChangedEvent();
    }
    if (auto* collection =
            FindTrackedInterface<DataModel::ICollection>(object, TrackedIds::DataModel::ICollection::GUID))
    {
        return &collection->GetCountChangedEvent();
    }
    return nullptr;
}

// One node of the change tracking of a persistent object's metadata: the value-changed provider of one
// item (made by the metadata for this node and owned by it), the connections of the model's commands
// to it, the chain built for the item's own metadata, and the next node. Deleting the head deletes the
// chain.
class MetadataHelperCallback : public Core::IDestroy
{
public:
    MetadataHelperCallback() = default;
    MetadataHelperCallback(const MetadataHelperCallback&) = delete;
    MetadataHelperCallback& operator=(const MetadataHelperCallback&) = delete;
    ~MetadataHelperCallback() override
    {
        // The connections go before the provider they listen to.
        m_TrackedConnection.reset();
        m_ChangeConnection.reset();
        m_Provider.reset();
        m_Nested.reset();
        // Deleting the next node runs this destructor again, so the chain goes front to back, one
        // level of recursion per node.
        m_Next.reset();
    }

    std::unique_ptr<Core::IValueChangedEventProvider> m_Provider;
    std::unique_ptr<CoreUtilities::CCallbackHelper> m_TrackedConnection;
    std::unique_ptr<CoreUtilities::CCallbackHelper> m_ChangeConnection;
    std::unique_ptr<Core::IDestroy> m_Nested;
    std::unique_ptr<Core::IDestroy> m_Next;
};

} // namespace

CSkinModelValueTracking::CSkinModelValueTracking(System::IThreadInvoker* threadInvoker)
    : m_ThreadInvoker(threadInvoker),
      m_ChangeCommand(this, &CSkinModelValueTracking::OnPersistentValueChanged),
      m_TrackedChangeCommand(this, &CSkinModelValueTracking::OnTrackedValueChanged)
{
}

void CSkinModelValueTracking::Hook(Runtime::IDynamicObject& object, bool trackChanges)
{
    if (Core::IEventProvider* event = PersistentChangeEventOf(object))
    {
        // The persistent event is connected first, so it fires before the tracked one.
        event->Connect(&m_ChangeCommand);
        if (trackChanges)
        {
            event->Connect(&m_TrackedChangeCommand);
        }
    }
    auto* info = FindTrackedInterface<const DataModel::IConstObjectInfo>(
        object, TrackedIds::DataModel::IConstObjectInfo::GUID);
    // The look-up has to come before the build: emplace keeps an existing entry, so a second chain
    // for the same object would have no owner. An object whose metadata gave no chain gets no
    // entry and is examined again at its next Hook.
    if (info != nullptr && m_MetadataHooks.find(&object) == m_MetadataHooks.end())
    {
        if (Core::IDestroy* hooks = BuildMetadataHooks(*info, trackChanges))
        {
            m_MetadataHooks.emplace(&object, hooks);
        }
    }
}

void CSkinModelValueTracking::Unhook(Runtime::IDynamicObject& object)
{
    if (Core::IEventProvider* event = PersistentChangeEventOf(object))
    {
        // Each Hook call connects the commands again, so every connection is removed here, not
        // just one. The tracked command is disconnected whether or not the object was hooked with
        // tracking.
        event->DisconnectAll(&m_ChangeCommand);
        event->DisconnectAll(&m_TrackedChangeCommand);
    }
    const auto hooks = m_MetadataHooks.find(&object);
    if (hooks != m_MetadataHooks.end())
    {
        Core::IDestroy* chain = hooks->second;
        m_MetadataHooks.erase(hooks);
        delete chain;
    }
}

// Uses the map's keys as addresses only and never reaches into the objects, so they may already be
// gone. It leaves their own change events connected; only Unhook disconnects those. The map holds
// raw pointers, so the chains it still keeps are freed only by this call.
void CSkinModelValueTracking::DeleteAllMetadataHooks()
{
    for (auto& [object, chain] : m_MetadataHooks)
    {
        delete chain;
    }
    m_MetadataHooks.clear();
}

Core::IDestroy* CSkinModelValueTracking::BuildMetadataHooks(const DataModel::IConstObjectInfo& info,
                                                            bool track)
{
    const Runtime::INamedObjectsFactory* metadata = info.GetMetadata();
    if (metadata == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(metadata->CreateNamesIterator());
    if (names == nullptr)
    {
        return nullptr;
    }
    System::IThreadInvoker* invoker = m_ThreadInvoker;
    std::unique_ptr<MetadataHelperCallback> head;
    // Points at the last node kept, so that appending needs no walk along the chain; the nodes
    // themselves are owned through head and m_Next.
    MetadataHelperCallback* tail = nullptr;
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        const char* name = names->GetCurrent();
        if (name == nullptr)
        {
            continue;
        }
        // Only items that are saved are tracked; the probe is handed back at once.
        constexpr const char* serializable = TrackedIds::Serialization::IValueSerializable::GUID;
        void* probe = metadata->Create(name, serializable, invoker);
        if (probe == nullptr)
        {
            continue;
        }
        metadata->Destroy(probe, serializable);

        auto node = std::make_unique<MetadataHelperCallback>();
        if (void* provider =
                metadata->Create(name, TrackedIds::Core::IValueChangedEventProvider::GUID, invoker))
        {
            node->m_Provider.reset(static_cast<Core::IValueChangedEventProvider*>(provider));
            Core::IEventProvider* event = &node->m_Provider->GetValueChangedEvent();
            // Connected ahead of the tracked command, the same order as in Hook.
            node->m_ChangeConnection =
                std::make_unique<CoreUtilities::CCallbackHelper>(event, &m_ChangeCommand);
            if (track)
            {
                node->m_TrackedConnection =
                    std::make_unique<CoreUtilities::CCallbackHelper>(event, &m_TrackedChangeCommand);
            }
        }
        constexpr const char* infoId = TrackedIds::DataModel::IConstObjectInfo::GUID;
        if (void* itemInfo = metadata->Create(name, infoId, invoker))
        {
            // The recursion reads the item's information, so that is handed back only after the
            // nested chain is built. The same track flag applies at every depth.
            node->m_Nested.reset(
                BuildMetadataHooks(*static_cast<const DataModel::IConstObjectInfo*>(itemInfo), track));
            metadata->Destroy(itemInfo, infoId);
        }
        // A node with neither a provider nor a nested chain has nothing to listen to and is
        // deleted here, with tail left as it was. With items A, B and C where B yields nothing,
        // A's m_Next becomes C.
        if (node->m_Provider == nullptr && node->m_Nested == nullptr)
        {
            continue;
        }
        // Taken before the move, which leaves node null.
        MetadataHelperCallback* added = node.get();
        if (tail == nullptr)
        {
            head = std::move(node);
        }
        else
        {
            tail->m_Next = std::move(node);
        }
        tail = added;
    }
    // Ownership passes to the caller as a raw pointer: Hook stores it in the map, and the
    // recursive call puts it into m_Nested. Null when no node was kept.
    return head.release();
}

} // namespace Morvane::AppEngine
