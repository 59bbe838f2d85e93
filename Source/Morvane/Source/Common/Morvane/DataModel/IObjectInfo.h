#pragma once

#include "Morvane/Core/IEventProvider.h"
#include "Morvane/Runtime/IClonableNamedObjectsFactory.h"

// The description every value of the data model carries besides the value itself: a name, a comment,
// optional metadata and one changed event. Widgets, links and capture objects read it through
// IConstObjectInfo and refresh themselves from the changed event; writers use IObjectInfo.

namespace Morvane::DataModel
{

class IConstObjectInfo
{
public:
    // Never null: "" when empty.
    virtual const char* GetName() const = 0;
    virtual const char* GetComment() const = 0;
    // The metadata (a factory of named meta-properties), or null; it stays owned by the information.
    virtual const Runtime::IClonableNamedObjectsFactory* GetMetadata() const = 0;
    // Fires once after every change made through a setter or a copy.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    virtual ~IConstObjectInfo() = default;
};

class IObjectInfo : public virtual IConstObjectInfo
{
public:
    // A null text is taken as "".
    virtual void SetName(const char* name) = 0;
    virtual void SetComment(const char* comment) = 0;
    // Stores an owned clone of the metadata, or none for null.
    virtual void SetMetadata(const Runtime::IClonableNamedObjectsFactory* metadata) = 0;
    // Name, comment and a clone of the other's metadata.
    virtual void CopyFrom(const IConstObjectInfo& other) = 0;
};

} // namespace Morvane::DataModel
