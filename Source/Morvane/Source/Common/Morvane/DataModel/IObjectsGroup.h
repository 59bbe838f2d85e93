#pragma once

#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/IValueChangedEventProvider.h"
#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/Runtime/IDynamicObjectsDictionary.h"
#include "Morvane/Runtime/TTypeInfo.h"

// A group of model objects that exist elsewhere, gathered under aliases so that they are observed,
// captured and saved as one object. The group never owns its members.

namespace Morvane::DataModel
{

class IConstObjectsGroup : public virtual Core::IDisconnect,
                           public virtual Core::IValueChangedEventProvider,
                           public virtual Core::IConstCapture
{
public:
    // Both forms return the same information object.
    virtual const IConstObjectInfo& GetInfo() const = 0;
    virtual const IConstObjectInfo& GetInfo() = 0;
    // The members by alias.
    virtual const Runtime::IConstDynamicObjectsDictionary& GetObjects() const = 0;
    ~IConstObjectsGroup() override = default;
};

class IObjectsGroup : public virtual IConstObjectsGroup, public virtual Core::ICapture
{
public:
    using IConstObjectsGroup::GetObjects;

    // False when the alias is already used; the member is not owned.
    virtual bool AddObject(const char* alias, Runtime::IDynamicObject* object) = 0;
    virtual Runtime::IDynamicObjectsDictionary& GetObjects() = 0;
    ~IObjectsGroup() override = default;
};

} // namespace Morvane::DataModel

MV_RUNTIME_TYPE_INFO(DataModel::IConstObjectsGroup, Morvane::DataModel::IConstObjectsGroup);
MV_RUNTIME_TYPE_INFO(DataModel::IObjectsGroup, Morvane::DataModel::IObjectsGroup);
