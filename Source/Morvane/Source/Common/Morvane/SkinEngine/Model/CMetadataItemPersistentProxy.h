#pragma once

// One named item of an object's metadata seen as a dynamic object, so that the metadata items of an
// object are captured into a model state and applied back like the objects of a dictionary. The model
// state builds these in temporary dictionaries for one capture or apply. Single-thread.

#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Runtime/IDynamicObject.h"

#include <unordered_map>

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::Runtime
{
class INamedObjectsFactory;
class IDynamicObjectsDictionary;
} // namespace Morvane::Runtime

namespace Morvane::DataModel
{
class IDataModelPersistencyPolicy;
}

namespace Morvane::AppEngine
{

class CMetadataItemPersistentProxy : public Runtime::IDynamicObject
{
public:
    static constexpr std::size_t kInitialBuckets = 11;

    // The metadata is not owned and must outlive the proxy.
    CMetadataItemPersistentProxy(const Runtime::INamedObjectsFactory* metadata, const char* itemName);
    CMetadataItemPersistentProxy(const CMetadataItemPersistentProxy&) = delete;
    CMetadataItemPersistentProxy& operator=(const CMetadataItemPersistentProxy&) = delete;
    // Hands every interface the metadata gave back to it.
    ~CMetadataItemPersistentProxy() override;

    // The metadata's object for the item under that interface, asked once per identifier: answers,
    // null ones too, are kept until the proxy goes.
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;

private:
    using Cache = std::unordered_map<Core::CCharString, void*, CoreUtilities::CCharStringHash,
                                     CoreUtilities::CCharStringEquals>;

    mutable Cache m_Cache;
    const Runtime::INamedObjectsFactory* m_Metadata;
    Core::CCharString m_ItemName;
};

// Fill the dictionary with owned proxies of the metadata items that are saved (respectively restored)
// in the context; a null policy lets every item through. True when at least one proxy was added.
bool CollectSavedMetadataItems(const Runtime::INamedObjectsFactory& metadata,
                               Runtime::IDynamicObjectsDictionary& dictionary,
                               const Containers::IConstNamedAttributes* context,
                               const DataModel::IDataModelPersistencyPolicy* policy);
bool CollectRestorableMetadataItems(const Runtime::INamedObjectsFactory& metadata,
                                    Runtime::IDynamicObjectsDictionary& dictionary,
                                    const Containers::IConstNamedAttributes* context,
                                    const DataModel::IDataModelPersistencyPolicy* policy);

} // namespace Morvane::AppEngine
