#pragma once

#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/Audio/Plugin/AudioPluginCreationInfo.h"
#include "Morvane/Audio/Plugin/CGUIConnections.h"
#include "Morvane/Audio/Plugin/IAudioPluginModel.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TSingletonInstance.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CMTEventProvider.h"
#include "Morvane/System/CMessageLoop.h"

#include <functional>

namespace Morvane::AppEngine
{
class CSkinModel;
}

namespace Morvane::DataModel::Objects
{
class IDynamicPropertyValue;
class IConstCustomPropertyInfo;
} // namespace Morvane::DataModel::Objects

namespace Morvane::Audio::Plugin
{

// The scripted models of one plug-in instance, built from the optional files of the factory data's
// "Model" folder: "model.model" for this instance, "shared.model" and "global.model" once per process
// for every instance (the global model's state is kept in the preferences folder and written back on
// every change). The plug-in's objects are published into the instance model, and the objects of the
// other two are shared with it under their model's name and a dot. The instance model's state goes with
// the plug-in state.
//
// Threads: every build, release, state read and write and every IsEnabled and SetEnabled runs as a
// command on one process-wide message-loop thread, which lives while some plug-in model holds it, and
// the caller waits for it. A plug-in model holds the thread from its first need to its destruction.
// SetGUIConnections and the destructor run on the instance's set-up thread; the getters read the
// pointers directly.
class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Serialization::ISerializable
{
public:
    // The hook, when given, sees the factory of every model file before it is parsed.
    explicit CAudioPluginModel(ExtendModelFactoryFunction hook);
    CAudioPluginModel(const CAudioPluginModel&) = delete;
    CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;
    // Releases the instance, shared and global models, then the hold on the thread.
    ~CAudioPluginModel() override;

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChangedEvent; }
    void SetEnabled(bool enabled) override;

    const AppEngine::ISkinModel* GetModel() const override;
    AppEngine::ISkinModel* GetModel() override;
    const AppEngine::ISkinModel* GetSharedModel() const override;
    AppEngine::ISkinModel* GetSharedModel() override;
    const AppEngine::ISkinModel* GetGlobalModel() const override;
    AppEngine::ISkinModel* GetGlobalModel() override;
    Core::IEventProvider* GetPersistentObjectChangedEvent() override
    {
        return &m_PersistentObjectChangedEvent;
    }
    Core::IEventProvider* GetTrackedObjectChangedEvent() override { return &m_TrackedObjectChangedEvent; }

    // The instance model under its name ("model" when it has none); nothing without an instance model.
    // Always true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads the instance model back. A complete stream that lacks its object resets the model's
    // persistent objects to their defaults; an object that is there but cannot be read keeps the
    // model's values. Always true.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // The model files of the record's data path; empty without one.
    void GetModelFilePath(Core::CCharString& path) const;
    void GetSharedModelFilePath(Core::CCharString& path) const;
    void GetGlobalModelFilePath(Core::CCharString& path) const;

    // With a record: keeps a copy of it, builds the global and the shared model when not held yet and
    // the instance model anew. With null: releases the three models.
    void SetGUIConnections(const IPluginGUIConnections* connections);

private:
    // This plug-in model's hold on the process-wide model thread.
    using CThreadHolder = Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection>;

    // Runs the function on the model thread and waits for it.
    void RunOnModelThread(const std::function<void()>& function) const;
    System::CMessageLoop& GetModelThread() const;

    // On the model thread.
    void BuildInstanceModel();
    AppEngine::CSkinModel* BuildSharedModel(const Core::CCharString& path, bool global);
    void ReleaseInstanceModel();
    void ReleaseSharedModel(AppEngine::CSkinModel*& model, Core::CCharString& path);
    void CreateGlobalModelAutoSave(AppEngine::CSkinModel& model);

    void NotifyPersistentObjectChanged() { m_PersistentObjectChangedEvent.Notify(); }
    void NotifyTrackedObjectChanged() { m_TrackedObjectChangedEvent.Notify(); }
    void NotifyEnableChanged() { m_EnableChangedEvent.Notify(); }

    AppEngine::CSkinModel* m_Model = nullptr;
    AppEngine::CSkinModel* m_SharedModel = nullptr;
    AppEngine::CSkinModel* m_GlobalModel = nullptr;
    CGUIConnections m_GUIConnections;
    // Mutable: the const IsEnabled and Serialize acquire the thread at their first call.
    mutable CThreadHolder m_ThreadHolder;
    Core::CCharString m_ModelPath;
    Core::CCharString m_SharedModelPath;
    Core::CCharString m_GlobalModelPath;
    System::CMTEventProvider m_PersistentObjectChangedEvent;
    Core::TCommand<CAudioPluginModel> m_PersistentObjectChangedCommand;
    System::CMTEventProvider m_TrackedObjectChangedEvent;
    Core::TCommand<CAudioPluginModel> m_TrackedObjectChangedCommand;
    mutable System::CMTEventProvider m_EnableChangedEvent;
    Core::TCommand<CAudioPluginModel> m_EnableChangedCommand;
    ExtendModelFactoryFunction m_ModelFactoryHook;
};

// Connects a new custom property value to its environment (InitDynamicPropertyValue), its preferences
// being the objects of the plug-in model's global model; without a plug-in model or a global model the
// value gets no preferences.
void InitDynamicPropertyValueFromPluginModel(DataModel::Objects::IDynamicPropertyValue* value,
                                             const DataModel::Objects::IConstCustomPropertyInfo* info,
                                             CAudioPluginModel* model, const DSP::AudioInitInfo* init);

} // namespace Morvane::Audio::Plugin
