#pragma once

// The dictionaries of the skin model: all registered objects, the persistent ones that its state saves
// and tracks, and the exposed ones, with the filters of referenced and exposed ids.

namespace Morvane::Core
{
class IEventProvider;
} // namespace Morvane::Core

namespace Morvane::Runtime
{
class IDynamicObject;
class IConstDynamicObjectsDictionary;
class IDynamicObjectsDictionary;
} // namespace Morvane::Runtime

namespace Morvane::AppEngine
{
class IAppObjectsDictionary;
class IConstAppObjectsDictionary;
class ISkinModelExposure;

class ISkinModelDictionaries
{
public:
    virtual ~ISkinModelDictionaries() = default;

    // The ids the skin refers to, and the ids it marks exposed.
    virtual ISkinModelExposure* GetReferencedIds() = 0;
    virtual ISkinModelExposure* GetExposedIds() = 0;

    // With a null object the one registered under the id is taken; false when there is none. The
    // object must outlive its entry.
    virtual bool AddPersistentObject(const char* id, Runtime::IDynamicObject* object, bool trackChanges) = 0;
    virtual bool AddExposedObject(const char* id, Runtime::IDynamicObject* object) = 0;
    // Each pair is one dictionary.
    virtual const Runtime::IConstDynamicObjectsDictionary* GetConstExposedObjects() const = 0;
    virtual Runtime::IDynamicObjectsDictionary* GetExposedObjects() = 0;
    virtual const Runtime::IConstDynamicObjectsDictionary* GetConstPersistentObjects() const = 0;
    virtual Runtime::IDynamicObjectsDictionary* GetPersistentObjects() = 0;
    virtual const IConstAppObjectsDictionary* GetConstAllObjects() const = 0;
    virtual IAppObjectsDictionary* GetAllObjects() = 0;

    // Unregisters the id, and the other persistent and exposed ids of the same entry, which goes. The
    // sub-ids stay registered and keep pointing into the object, so a caller keeps a removed object
    // alive until the model is cleared.
    virtual void RemoveObject(const char* id) = 0;

    // Fire once per change of a persistent value; the tracked one only for objects added with
    // trackChanges, after the persistent one.
    virtual Core::IEventProvider* GetPersistentValueChangedEvent() = 0;
    virtual Core::IEventProvider* GetTrackedValueChangedEvent() = 0;
};

} // namespace Morvane::AppEngine
