#pragma once

#include "Morvane/Core/IEnable.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/SkinEngine/Model/ISkinModelRegistrations.h"

// The registry every skin, skin collection item, settings dialog and plug-in model file owns: named
// model objects under text ids, with the derived sub-ids built around each (".min", ".name",
// ".capturing", ".meta." items, ".value_changed" and the others), the model's saved state, its enabling
// and its script engine. Widgets, links, formulas and scripts find what they bind to by id.
//
// Threads: none of its own and no lock; every operation runs on the thread that owns the model.

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::Core
{
class IDestroy;
class IEventProvider;
} // namespace Morvane::Core

namespace Morvane::System
{
class ITimerProvider;
class IThreadInvoker;
} // namespace Morvane::System

namespace Morvane::Runtime
{
class IConstDynamicObjectsDictionary;
class IDynamicObjectsDictionary;
} // namespace Morvane::Runtime

namespace Morvane::Math
{
class IFunction;
class IBinaryFunction;
} // namespace Morvane::Math

namespace Morvane::DataModel
{
class IConstCollection;
class ICollection;
class IConstObjectsGroup;
class IObjectsGroup;
class IDisconnectAndPause;
} // namespace Morvane::DataModel

namespace Morvane::DataModel::Objects
{
class CCaptureParam;
class IConstAction;
class IConstActionWrapper;
class IConstParamInfo;
class IConstStringInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstCustomPropertyInfo;
class IDynamicPropertyValue;
class ICustomPropertyInitFactory;
} // namespace Morvane::DataModel::Objects

namespace Morvane::AppEngine
{
class CModelState;
class IAppObjectsDictionary;
class IConstAppObjectsDictionary;
class IAppScriptEngine;
class IAppScriptEngineFactory;
class ISkinModelExposure;

// The registrations (ISkinModelRegistrations) take objects under ids; this adds the model's own
// lists, dictionaries, state, enabling and script engine.
class ISkinModel : public virtual ISkinModelRegistrations,
                   public virtual Serialization::ISerializable,
                   public virtual Core::IEnable
{
public:
    using Initializer = DataModel::Objects::ICustomPropertyInitFactory;

    // Saves the persistent values as the object "state".
    bool Serialize(Serialization::IWriteDataStream& stream) const override = 0;
    ~ISkinModel() override = default;

    // "" when empty.
    virtual const char* GetName() const = 0;
    virtual void SetName(const char* name) = 0;
    virtual System::ITimerProvider* GetTimerProvider() const = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() const = 0;
    // Not used by the model; handed on to its states and to nested models.
    virtual Initializer* GetPropertyValueInitializer() const = 0;
    virtual Initializer* SetPropertyValueInitializer(Initializer* initializer) = 0;
    // Not owned; returns the previous one.
    virtual IAppScriptEngineFactory* SetScriptEngineFactory(IAppScriptEngineFactory* factory) = 0;
    // Created through the factory on first use and owned by the model; null without a factory or when
    // the factory makes none, in which case the next call asks again.
    virtual IAppScriptEngine* GetScriptEngine() = 0;
    virtual IAppScriptEngine* GetScriptEngineIfAny() const = 0;
    virtual void CaptureState(CModelState& state, const Containers::IConstNamedAttributes* attributes,
                              bool incremental) = 0;
    virtual void ApplyState(const CModelState& state) = 0;

    // Paused at once while the model is disabled; disconnected when the model is emptied.
    virtual void AddPausable(DataModel::IDisconnectAndPause* object, int owned) = 0;
    virtual void AddDisconnectable(Core::IDisconnect* object, int owned) = 0;
    // Removes every occurrence; deletes nothing.
    virtual void RemoveDisconnectable(Core::IDisconnect* object) = 0;
    // The model deletes the object with itself (at Clear).
    virtual void TakeOwnership(Core::IDestroy* object) = 0;

    // The ids the skin refers to, and the ids it marks exposed.
    virtual Exposure* GetReferencedIds() = 0;
    virtual Exposure* GetExposedIds() = 0;
    virtual void SetProxiesUpdating(bool updating) = 0;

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
