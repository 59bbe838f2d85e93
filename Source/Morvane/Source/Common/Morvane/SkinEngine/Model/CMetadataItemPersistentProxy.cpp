/*
 * Offers the metadata items of a factory as dynamic objects, so that they can be saved or restored
 * through a dictionary. A proxy creates an item's interfaces on demand, keeps them by interface
 * identifier and gives them back to the factory when it goes. The collecting functions walk the
 * item names, let the policy and the item's own interfaces decide, and pass the proxies to the
 * dictionary as owned. The factory must therefore outlive those dictionary entries.
 */
#include "Morvane/SkinEngine/Model/CMetadataItemPersistentProxy.h"

#include "Morvane/DataModel/IDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/Runtime/IDynamicObjectsDictionary.h"
#include "Morvane/Runtime/INamedObjectsFactory.h"
#include "Morvane/Runtime/TypeIdentifiers.h"

#include <memory>

namespace Morvane::AppEngine
{

CMetadataItemPersistentProxy::CMetadataItemPersistentProxy(const Runtime::INamedObjectsFactory* metadata,
                                                           const char* itemName)
    : m_Cache(kInitialBuckets), m_Metadata(metadata), m_ItemName(itemName)
{
    m_Cache.max_load_factor(1.0f);
}

CMetadataItemPersistentProxy::~CMetadataItemPersistentProxy()
{
    for (const auto& [interfaceId, object] : m_Cache)
    {
        if (object != nullptr && m_Metadata != nullptr)
        {
            // Each object goes back with the identifier it was created for. Null entries are only
            // remembered answers and have nothing to destroy.
            m_Metadata->Destroy(object, interfaceId);
        }
    }
}

void* CMetadataItemPersistentProxy::GetInterface(const char* interfaceId)
{
    // The cache stores plain void pointers, so taking const away here exposes nothing that was
    // created const.
    return const_cast<void*>(
        static_cast<const CMetadataItemPersistentProxy*>(this)->GetInterface(interfaceId));
}

const void* CMetadataItemPersistentProxy::GetInterface(const char* interfaceId) const
{
    if (interfaceId != nullptr)
    {
        const auto cached = m_Cache.find(Core::CCharString(interfaceId));
        // The test is for the entry, not for its value: an interface the item lacks is stored as
        // null, so the second request for it returns null without asking the factory again.
        if (cached != m_Cache.end())
        {
            return cached->second;
        }
    }
    void* object = m_Metadata != nullptr ? m_Metadata->Create(m_ItemName, interfaceId, nullptr) : nullptr;
    // Without a key the answer cannot be found again, nor handed back: only real identifiers are kept.
    if (interfaceId != nullptr && interfaceId[0] != '\0')
    {
        m_Cache.emplace(Core::CCharString(interfaceId), object);
    }
    return object;
}

namespace
{
namespace Ids = Runtime::TypeIds;

template <bool Saving>
bool CollectMetadataItems(const Runtime::INamedObjectsFactory& metadata,
                          Runtime::IDynamicObjectsDictionary& dictionary,
                          const Containers::IConstNamedAttributes* context,
                          const DataModel::IDataModelPersistencyPolicy* policy)
{
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(metadata.CreateNamesIterator());
    if (names == nullptr)
    {
        return false;
    }
    bool added = false;
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        const char* name = names->GetCurrent();
        // Asked before a proxy exists, so a refused item creates nothing. Without a policy every
        // item passes.
        if (policy != nullptr)
        {
            const bool allowed = Saving ? policy->ShouldSaveMetadataItem(context, &metadata, name)
                                        : policy->ShouldLoadMetadataItem(context, &metadata, name);
            if (!allowed)
            {
                continue;
            }
        }
        auto proxy = std::make_unique<CMetadataItemPersistentProxy>(&metadata, name);
        const char* valueInterface = Saving ? Ids::Serialization::IValueSerializable::GUID
                                            : Ids::Serialization::IValueDeSerialize::GUID;
        // This both tests the item and fills the cache, so whoever asks the proxy for its value
        // interface later gets the same object. A proxy dropped here or below destroys what it
        // created.
        if (proxy->GetInterface(valueInterface) == nullptr)
        {
            continue;
        }
        if (Saving && policy != nullptr)
        {
            // The cast goes through void, which adjusts no address, so the factory must answer
            // this identifier with exactly this type. The result may be null and is passed to the
            // policy as it is.
            const auto* info = static_cast<const DataModel::IConstObjectInfo*>(
                static_cast<const CMetadataItemPersistentProxy&>(*proxy).GetInterface(
                    Ids::DataModel::IConstObjectInfo::GUID));
            if (!policy->ShouldSave(context, info))
            {
                continue;
            }
        }
        // After the release only the dictionary holds the proxy; a refused name does not count as
        // added.
        if (dictionary.Add(name, proxy.release(), true))
        {
            added = true;
        }
    }
    // With three names, one barred by the policy, one without a value interface and one added, the
    // answer is true; with only the first two it is false.
    return added;
}
} // namespace

bool CollectSavedMetadataItems(const Runtime::INamedObjectsFactory& metadata,
                               Runtime::IDynamicObjectsDictionary& dictionary,
                               const Containers::IConstNamedAttributes* context,
                               const DataModel::IDataModelPersistencyPolicy* policy)
{
    return CollectMetadataItems<true>(metadata, dictionary, context, policy);
}

bool CollectRestorableMetadataItems(const Runtime::INamedObjectsFactory& metadata,
                                    Runtime::IDynamicObjectsDictionary& dictionary,
                                    const Containers::IConstNamedAttributes* context,
                                    const DataModel::IDataModelPersistencyPolicy* policy)
{
    return CollectMetadataItems<false>(metadata, dictionary, context, policy);
}

} // namespace Morvane::AppEngine
