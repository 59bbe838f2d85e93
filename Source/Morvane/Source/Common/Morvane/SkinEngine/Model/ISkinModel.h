#pragma once

#include "Morvane/Core/IEnable.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/SkinEngine/Model/ISkinModelDictionaries.h"
#include "Morvane/SkinEngine/Model/ISkinModelRegistrations.h"

#include <memory>
#include <type_traits>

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
class IMessageLog;
} // namespace Morvane::Core

namespace Morvane::System
{
class ITimerProvider;
class IThreadInvoker;
} // namespace Morvane::System

namespace Morvane::DataModel
{
class IDisconnectAndPause;
} // namespace Morvane::DataModel

namespace Morvane::DataModel::Objects
{
class ICustomPropertyInitFactory;
} // namespace Morvane::DataModel::Objects

namespace Morvane::AppEngine
{
class CModelState;
class IAppScriptEngine;
class IAppScriptEngineFactory;

// The registrations (ISkinModelRegistrations) take objects under ids and the dictionaries
// (ISkinModelDictionaries) name them persistent or exposed; this adds the model's own lists, state,
// enabling and script engine.
class ISkinModel : public virtual ISkinModelRegistrations,
                   public virtual ISkinModelDictionaries,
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

    // Paused at once while the model is disabled; disconnected when the model is emptied. As with the
    // registrations, an object handed over as a std::unique_ptr is the model's from then on, and one
    // passed by reference is borrowed: its creator keeps it alive as long as the model holds it.
    template <class T>
    void AddPausable(std::unique_ptr<T> object)
    {
        RegisterPausable(object.release(), Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    void AddPausable(T& object) { RegisterPausable(&object, Ownership::Borrowed); }
    template <class T>
    void AddDisconnectable(std::unique_ptr<T> object)
    {
        RegisterDisconnectable(object.release(), Ownership::Owned);
    }
    template <class T>
    requires std::is_class_v<T>
    void AddDisconnectable(T& object) { RegisterDisconnectable(&object, Ownership::Borrowed); }
    // Removes every occurrence; deletes nothing.
    virtual void RemoveDisconnectable(Core::IDisconnect* object) = 0;
    // The model deletes the object with itself (at Clear).
    virtual void TakeOwnership(Core::IDestroy* object) = 0;

    virtual void SetProxiesUpdating(bool updating) = 0;

    // The log the model's running objects keep for its life (a custom action connected by the build
    // tells its later refusals there): it reaches the log the model's objects report to at the time
    // of each message, and the process's standard error.
    virtual Core::IMessageLog& GetRunTimeMessageLog() = 0;

protected:
    virtual void RegisterPausable(DataModel::IDisconnectAndPause* object, Ownership ownership) = 0;
    virtual void RegisterDisconnectable(Core::IDisconnect* object, Ownership ownership) = 0;
};

} // namespace Morvane::AppEngine
