#pragma once

#include "Morvane/Runtime/INamedObjectsFactory.h"

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::DataModel
{
class IConstObjectInfo;

// Decides, from the named attributes a stream carries (its "ApplicativeContext") and an object's
// metadata, whether the object's value and each of its metadata items are saved and loaded. The
// attributes, the metadata and the information may each be null.
class IDataModelPersistencyPolicy
{
public:
    virtual bool ShouldSaveMetadataItem(const Containers::IConstNamedAttributes* attributes,
                                        const Runtime::INamedObjectsFactory* metadata,
                                        const char* itemName) const = 0;
    virtual bool ShouldLoadMetadataItem(const Containers::IConstNamedAttributes* attributes,
                                        const Runtime::INamedObjectsFactory* metadata,
                                        const char* itemName) const = 0;
    virtual bool ShouldSave(const Containers::IConstNamedAttributes* attributes,
                            const IConstObjectInfo* info) const = 0;
    virtual bool ShouldLoad(const Containers::IConstNamedAttributes* attributes,
                            const IConstObjectInfo* info) const = 0;
    virtual ~IDataModelPersistencyPolicy() = default;
};

} // namespace Morvane::DataModel
