#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/DataModel/ModelValueSerialization.h"

#include <cstring>
#include <new>

namespace Morvane::DataModel
{
namespace
{
constexpr const char* kContextAttribute = "ApplicativeContext";
constexpr const char* kLockedItem = "locked";
constexpr const char* kLockContextItem = "lock_context";
constexpr const char* kPersistentItem = "persistent";
constexpr const char* kPersistenceContextItem = "persistence_context";
// The lock context of a value whose metadata names none.
constexpr const char* kDefaultLockContext = "Preset";
constexpr char kContextSeparator = ';';

const char* GetContext(const Containers::IConstNamedAttributes* attributes)
{
    return attributes != nullptr ? attributes->GetValue(kContextAttribute) : nullptr;
}

bool IsLockActive(const Containers::IConstNamedAttributes* attributes,
                  const Runtime::INamedObjectsFactory* metadata)
{
    const char* context = GetContext(attributes);
    if (context == nullptr)
    {
        return false;
    }
    Core::CCharString lockContext(kDefaultLockContext);
    GetMetadataStringValue(metadata, kLockContextItem, lockContext);
    return CDataModelPersistencyPolicy::MatchesContext(context, lockContext);
}

// "persistent" = 0 excludes the value everywhere; "persistence_context" limits it to the contexts it
// lists, while a stream without a context always qualifies.
bool IsPersistedInContext(const Containers::IConstNamedAttributes* attributes,
                          const Runtime::INamedObjectsFactory* metadata)
{
    double persistent = 1;
    if (GetMetadataParamValue(metadata, kPersistentItem, persistent) && persistent == 0)
    {
        return false;
    }
    const char* context = GetContext(attributes);
    Core::CCharString contexts;
    return context == nullptr || !GetMetadataStringValue(metadata, kPersistenceContextItem, contexts) ||
           CDataModelPersistencyPolicy::MatchesContext(context, contexts);
}

// The locked item follows the lock: saving or loading it while the lock applies would let a preset
// change whether the value is locked.
bool ShouldTransferItem(const Containers::IConstNamedAttributes* attributes,
                        const Runtime::INamedObjectsFactory* metadata, const char* itemName)
{
    if (itemName != nullptr && std::strcmp(itemName, kLockedItem) == 0)
    {
        return !IsLockActive(attributes, metadata);
    }
    return true;
}
} // namespace

CDataModelPersistencyPolicy& CDataModelPersistencyPolicy::GetInstance()
{
    // Built in static storage and never destroyed, so that objects saving their state while the
    // process ends can still use it, and nothing is left on the heap when the image is unloaded.
    alignas(CDataModelPersistencyPolicy) static unsigned char storage[sizeof(CDataModelPersistencyPolicy)];
    static CDataModelPersistencyPolicy* const instance = new (storage) CDataModelPersistencyPolicy();
    return *instance;
}

bool CDataModelPersistencyPolicy::MatchesContext(const char* context, const char* list)
{
    if (context == nullptr || list == nullptr)
    {
        return false;
    }
    if (list[0] == '-')
    {
        return !Core::CCharString::ContainsToken(context, list + 1, kContextSeparator);
    }
    if (list[0] == '+')
    {
        ++list;
    }
    return Core::CCharString::ContainsToken(context, list, kContextSeparator);
}

bool CDataModelPersistencyPolicy::ShouldSaveMetadataItem(const Containers::IConstNamedAttributes* attributes,
                                                         const Runtime::INamedObjectsFactory* metadata,
                                                         const char* itemName) const
{
    return ShouldTransferItem(attributes, metadata, itemName);
}

bool CDataModelPersistencyPolicy::ShouldLoadMetadataItem(const Containers::IConstNamedAttributes* attributes,
                                                         const Runtime::INamedObjectsFactory* metadata,
                                                         const char* itemName) const
{
    return ShouldTransferItem(attributes, metadata, itemName);
}

bool CDataModelPersistencyPolicy::ShouldSave(const Containers::IConstNamedAttributes* attributes,
                                             const IConstObjectInfo* info) const
{
    const Runtime::INamedObjectsFactory* metadata = info != nullptr ? info->GetMetadata() : nullptr;
    return metadata == nullptr || IsPersistedInContext(attributes, metadata);
}

bool CDataModelPersistencyPolicy::ShouldLoad(const Containers::IConstNamedAttributes* attributes,
                                             const IConstObjectInfo* info) const
{
    const Runtime::INamedObjectsFactory* metadata = info != nullptr ? info->GetMetadata() : nullptr;
    if (metadata == nullptr)
    {
        return true;
    }
    double locked = 0;
    return IsPersistedInContext(attributes, metadata) &&
           !(GetMetadataParamValue(metadata, kLockedItem, locked) && locked == 1 &&
             IsLockActive(attributes, metadata));
}

} // namespace Morvane::DataModel
