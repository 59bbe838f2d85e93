#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"
#include "Morvane/SkinEngine/Model/CSkinModelRegistrations.h"
#include "Morvane/SkinEngine/Model/CSkinModelValueTracking.h"
#include "Morvane/SkinEngine/Model/CSkinRunTimeMessageLog.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Morvane::Core
{
class IMessageLog;
}

namespace Morvane::DataModel
{
class IProxyValueUpdate;
}

namespace Morvane::AppEngine
{

namespace SkinModelRegistration
{
struct DerivedIds;
struct Registrar;
} // namespace SkinModelRegistration

// The skin model: the registry of ISkinModel over three dictionaries (all objects, which owns the
// dynamic objects it is given by the registrations, and the persistent and exposed ones, which only
// name them), with the lists of objects to pause, disconnect, refresh and delete. It is created
// disabled and empty; its owner fills it (through the model factory and its publishers), enables it,
// empties it with RemoveAllObjects when the skin unloads, and may fill it again after Clear.
//
// Threads: no lock; everything, the events included, runs on the thread that owns the model. Values
// of other threads reach it only through timer proxies and multi-thread proxies.
class CSkinModel : public virtual ISkinModel, public CSkinModelRegistrations
{
public:
    // None of the arguments is owned; the initializer and the log may be null. The log hears the
    // duplicate ids of the all-objects dictionary and the state that could not be read.
    CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
               Initializer* initializer, Core::IMessageLog* log);
    CSkinModel(const CSkinModel&) = delete;
    CSkinModel& operator=(const CSkinModel&) = delete;
    // RemoveAllObjects, then Clear.
    ~CSkinModel() override;

    // Replaces the log of the all-objects dictionary (and of the state reads); returns the previous one.
    Core::IMessageLog* SetObjectsMessageLog(Core::IMessageLog* log);

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Applies the "state" object only when it was read; otherwise nothing changes, the model's log
    // gets a warning and the answer is false. Objects a good state does not mention get their defaults.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const char* GetName() const override { return m_Name.GetString(); }
    void SetName(const char* name) override { m_Name = name; }
    System::ITimerProvider* GetTimerProvider() const override { return m_TimerProvider; }
    System::IThreadInvoker* GetThreadInvoker() const override { return m_ThreadInvoker; }
    Initializer* GetPropertyValueInitializer() const override { return m_ObjectCreator.m_InitializerFactory; }
    Initializer* SetPropertyValueInitializer(Initializer* initializer) override;
    IAppScriptEngineFactory* SetScriptEngineFactory(IAppScriptEngineFactory* factory) override;
    IAppScriptEngine* GetScriptEngine() override;
    IAppScriptEngine* GetScriptEngineIfAny() const override { return m_ScriptEngine; }
    void CaptureState(CModelState& state, const Containers::IConstNamedAttributes* attributes,
                      bool incremental) override;
    // On an enabled model the values are set while it is disabled, so its proxies are brought up to
    // date after them: the enable-changed event fires twice.
    void ApplyState(const CModelState& state) override;

    void RemoveDisconnectable(Core::IDisconnect* object) override;
    void TakeOwnership(Core::IDestroy* object) override;

    Exposure* GetReferencedIds() override { return &m_ReferencedIds; }
    Exposure* GetExposedIds() override { return &m_ExposedIds; }
    void SetProxiesUpdating(bool updating) override;
    Core::IMessageLog& GetRunTimeMessageLog() override { return m_RunTimeLog; }

    bool AddPersistentObject(const char* id, Runtime::IDynamicObject* object, bool trackChanges) override;
    bool AddExposedObject(const char* id, Runtime::IDynamicObject* object) override;
    const Runtime::IConstDynamicObjectsDictionary* GetConstExposedObjects() const override
    {
        return &m_ExposedObjects;
    }
    Runtime::IDynamicObjectsDictionary* GetExposedObjects() override { return &m_ExposedObjects; }
    const Runtime::IConstDynamicObjectsDictionary* GetConstPersistentObjects() const override
    {
        return &m_PersistentObjects;
    }
    Runtime::IDynamicObjectsDictionary* GetPersistentObjects() override { return &m_PersistentObjects; }
    const IConstAppObjectsDictionary* GetConstAllObjects() const override { return &m_AllObjects; }
    IAppObjectsDictionary* GetAllObjects() override { return &m_AllObjects; }

    void RemoveObject(const char* id) override;
    Core::IEventProvider* GetPersistentValueChangedEvent() override
    {
        return &m_ValueTracking.GetPersistentValueChangedEvent();
    }
    Core::IEventProvider* GetTrackedValueChangedEvent() override
    {
        return &m_ValueTracking.GetTrackedValueChangedEvent();
    }

    // Keeps a binding made while this model was built (owned) until the model is emptied: its holder
    // is an object of this model or of the skin around it, and goes after that.
    void KeepBinding(std::unique_ptr<IAppObjectBinding> binding);

    // Disables the model, drops its bindings, unhooks the change tracking and disconnects every
    // disconnectable and pausable; the dictionaries keep their entries and no object is deleted.
    virtual void RemoveAllObjects();
    // RemoveAllObjects, then empties the dictionaries, deletes what the model owns and empties both
    // filters; the script engine is forgotten, its factory kept.
    virtual void Clear();

    bool IsEnabled() const override { return m_Enabled; }
    // Enabling brings the proxies up to date and resumes the pausables before the event fires;
    // disabling fires it before anything is paused. The same value again does nothing.
    void SetEnabled(bool enabled) override;
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChanged; }

protected:
    void RegisterPausable(DataModel::IDisconnectAndPause* object, Ownership ownership) override;
    void RegisterDisconnectable(Core::IDisconnect* object, Ownership ownership) override;

private:
    // The workers of the derived sub-ids and of the registrations, defined beside the registrations.
    using Registrar = SkinModelRegistration::Registrar;
    friend struct SkinModelRegistration::DerivedIds;
    friend struct SkinModelRegistration::Registrar;
    friend class CSkinModelRegistrations;

    std::vector<DataModel::IDisconnectAndPause*> m_Pausables;
    std::vector<Core::IDisconnect*> m_Disconnectables;
    std::vector<DataModel::IProxyValueUpdate*> m_Proxies;
    std::vector<Core::IDestroy*> m_Owned;
    System::ITimerProvider* m_TimerProvider;
    System::IThreadInvoker* m_ThreadInvoker;
    CAppObjectsDictionary m_PersistentObjects;
    CAppObjectsDictionary m_ExposedObjects;
    CAppObjectsDictionary m_AllObjects;
    CSkinRunTimeMessageLog m_RunTimeLog{m_AllObjects};
    // After the dictionaries, so that bindings still kept unregister before the dictionaries go.
    std::vector<std::unique_ptr<IAppObjectBinding>> m_Bindings;
    Core::CCharString m_Name;
    CSkinModelValueTracking m_ValueTracking;
    mutable Core::CEventProvider m_EnableChanged;
    bool m_Enabled = false;
    CSkinModelExposure m_ReferencedIds;
    CSkinModelExposure m_ExposedIds;
    IAppScriptEngineFactory* m_ScriptEngineFactory = nullptr;
    IAppScriptEngine* m_ScriptEngine = nullptr;
    ModelDynamicObjectContext m_ObjectCreator;
};

} // namespace Morvane::AppEngine
