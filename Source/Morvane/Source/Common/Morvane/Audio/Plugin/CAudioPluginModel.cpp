/*
 * Builds, holds and releases up to three scripted models for a plug-in instance, one private to it
 * and two that may be shared across the process. SetGUIConnections drives it: with a record it
 * builds the global, shared and instance models in that order, and with null it releases them in
 * reverse. Shared and global models live in one process-wide table keyed by file path and counted
 * per hold, so the last release deletes them. Work on the models goes through RunOnModelThread,
 * which is what lets that table do without a lock. Change events from the instance and shared
 * models are passed on through the plug-in model's own events, while global changes are not.
 */
#include "Morvane/Audio/Plugin/CAudioPluginModel.h"

#include "Morvane/Audio/Plugin/CGlobalModelAutoLoadSaveUtility.h"
#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Audio/Plugin/InitDynamicPropertyValue.h"
#include "Morvane/Audio/Plugin/LoadPluginModelFile.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/Serialization/CEmptyDataObject.h"
#include "Morvane/SkinEngine/Model/CModelState.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Widget/LoadModelFile.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Morvane::Audio::Plugin
{

namespace
{

// Saved states of an unnamed model carry this name. With another value, DeSerialize would no
// longer find the model in those states and, for a complete stream, would reset it.
constexpr const char* kUnnamedModelObject = "model";
constexpr const char* kGlobalStateExtension = ".xml";

// A model of the process shared by every plug-in model that built it from the same file.
struct CSharedModelEntry
{
    // Notified whenever the count changes.
    System::CMTEventProvider m_CountChanged;
    std::unique_ptr<AppEngine::CSkinModel> m_Model;
    // The number of holds on the model. An entry in the table has at least 1; it leaves the table
    // before the count drops to 0.
    std::int32_t m_Count = 0;
};

// By model file path. Touched only on the model thread, so it needs no lock.
using CSharedModels = std::unordered_map<Core::CCharString, CSharedModelEntry*,
                                         CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;

// The table holds plain pointers and deletes nothing itself: an entry belongs to it from
// BuildSharedModel until the ReleaseSharedModel call that takes the count to 0.
CSharedModels& GetSharedModels()
{
    static CSharedModels models;
    return models;
}

// Keeps a reference to the function, not a copy, so the function must outlive the command.
// RunOnModelThread meets this by waiting until the command has run.
class CFunctionCommand : public virtual Core::ICommand
{
public:
    explicit CFunctionCommand(const std::function<void()>& function) : m_Function(function) {}
    void Execute() override { m_Function(); }

private:
    const std::function<void()>& m_Function;
};

bool HasErrors(const CoreUtilities::CMemMessageLog& log)
{
    return log.GetMessagesCount(Core::IMessageLog::kError) > 0;
}

// Tells whether the object to read was found in the stream, whatever its reading gives.
class CFoundObject : public virtual Serialization::IDeSerialize
{
public:
    explicit CFoundObject(Serialization::IDeSerialize& object) : m_Object(object) {}
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        m_Found = true;
        return m_Object.DeSerialize(stream);
    }
    bool m_Found = false;

private:
    Serialization::IDeSerialize& m_Object;
};

// Serialize and DeSerialize both take the name from here, so what one writes the other finds. A
// null or empty name gives "model"; a model named "Synth" is stored under "Synth".
const char* ObjectNameOf(const AppEngine::CSkinModel& model)
{
    const char* name = model.GetName();
    return name != nullptr && name[0] != '\0' ? name : kUnnamedModelObject;
}

} // namespace

// Only binds the three commands to this object. No model is built until SetGUIConnections gets a
// record.
CAudioPluginModel::CAudioPluginModel(ExtendModelFactoryFunction hook)
    : m_PersistentObjectChangedCommand(this, &CAudioPluginModel::NotifyPersistentObjectChanged),
      m_TrackedObjectChangedCommand(this, &CAudioPluginModel::NotifyTrackedObjectChanged),
      m_EnableChangedCommand(this, &CAudioPluginModel::NotifyEnableChanged), m_ModelFactoryHook(hook)
{
}

CAudioPluginModel::~CAudioPluginModel()
{
    // Must run in the destructor's body, while the commands, paths and thread holder still exist,
    // because the release uses all of them.
    SetGUIConnections(nullptr);
}

System::CMessageLoop& CAudioPluginModel::GetModelThread() const
{
    return *m_ThreadHolder.Get();
}

// Callers can capture locals by reference in the function, since it has finished when this
// returns.
void CAudioPluginModel::RunOnModelThread(const std::function<void()>& function) const
{
    CFunctionCommand command(function);
    GetModelThread().Invoke(&command, false);
}

bool CAudioPluginModel::IsEnabled() const
{
    // Stays true when there is no instance model, so a plug-in without one counts as enabled.
    bool enabled = true;
    RunOnModelThread(
        [this, &enabled]
        {
            if (m_Model != nullptr)
            {
                enabled = m_Model->IsEnabled();
            }
        });
    return enabled;
}

// Without an instance model the request is dropped, not remembered for a model built later.
void CAudioPluginModel::SetEnabled(bool enabled)
{
    RunOnModelThread(
        [this, enabled]
        {
            if (m_Model != nullptr)
            {
                m_Model->SetEnabled(enabled);
            }
        });
}

// The pointer is null before a successful build and after a release. Each SetGUIConnections call
// replaces the instance model, so a pointer kept across such a call dangles.
const AppEngine::ISkinModel* CAudioPluginModel::GetModel() const
{
    return m_Model;
}

AppEngine::ISkinModel* CAudioPluginModel::GetModel()
{
    return m_Model;
}

const AppEngine::ISkinModel* CAudioPluginModel::GetSharedModel() const
{
    return m_SharedModel;
}

AppEngine::ISkinModel* CAudioPluginModel::GetSharedModel()
{
    return m_SharedModel;
}

const AppEngine::ISkinModel* CAudioPluginModel::GetGlobalModel() const
{
    return m_GlobalModel;
}

AppEngine::ISkinModel* CAudioPluginModel::GetGlobalModel()
{
    return m_GlobalModel;
}

bool CAudioPluginModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (m_Model == nullptr)
    {
        return true;
    }
    RunOnModelThread([this, &stream] { stream.WriteObject(ObjectNameOf(*m_Model), *m_Model); });
    return true;
}

bool CAudioPluginModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    if (m_Model == nullptr)
    {
        return true;
    }
    RunOnModelThread(
        [this, &stream]
        {
            // The wrapper separates "not in the stream" from "there but unreadable", and only the
            // first can lead to a reset. An incremental stream without the object changes nothing,
            // as it may leave out whatever did not change.
            CFoundObject object(*m_Model);
            stream.ReadObject(ObjectNameOf(*m_Model), object);
            // A state without the model's object resets it. One that holds the object but cannot be
            // read keeps the model's values: a damaged preset must not wipe them.
            if (!object.m_Found && !stream.IsIncremental())
            {
                // Reading a fresh state from an object without content leaves it with the initial
                // values, and applying that state carries them into the model.
                AppEngine::CModelState empty(m_Model->GetPropertyValueInitializer());
                empty.DeSerialize(Serialization::CEmptyDataObject(false, stream.GetNamedAttributes()));
                m_Model->ApplyState(empty);
            }
        });
    return true;
}

// Asks the current record each time, so the result can differ from the path a held model was built
// from.
void CAudioPluginModel::GetModelFilePath(Core::CCharString& path) const
{
    const IAudioPluginDataPath* dataPath = m_GUIConnections.GetDataPath();
    path = dataPath != nullptr ? dataPath->GetModelFilePath() : "";
}

void CAudioPluginModel::GetSharedModelFilePath(Core::CCharString& path) const
{
    const IAudioPluginDataPath* dataPath = m_GUIConnections.GetDataPath();
    path = dataPath != nullptr ? dataPath->GetSharedModelFilePath() : "";
}

void CAudioPluginModel::GetGlobalModelFilePath(Core::CCharString& path) const
{
    const IAudioPluginDataPath* dataPath = m_GUIConnections.GetDataPath();
    path = dataPath != nullptr ? dataPath->GetGlobalModelFilePath() : "";
}

void CAudioPluginModel::SetGUIConnections(const IPluginGUIConnections* connections)
{
    // The record is replaced before anything is released, so the release can't look up paths in it
    // and relies on the stored ones instead.
    m_GUIConnections.Assign(connections);
    if (connections == nullptr)
    {
        if (m_Model != nullptr)
        {
            // The instance model goes first because it uses objects of the other two.
            RunOnModelThread([this] { ReleaseInstanceModel(); });
        }
        if (m_SharedModel != nullptr)
        {
            RunOnModelThread([this] { ReleaseSharedModel(m_SharedModel, m_SharedModelPath); });
        }
        if (m_GlobalModel != nullptr)
        {
            RunOnModelThread([this] { ReleaseSharedModel(m_GlobalModel, m_GlobalModelPath); });
        }
        return;
    }

    Core::CCharString path;
    // Global and shared models come before the instance model, whose load takes both pointers. One
    // already held is kept even if the new record names another file; one whose build failed is
    // still null and is tried again.
    if (m_GlobalModel == nullptr)
    {
        GetGlobalModelFilePath(path);
        if (path.GetLength() > 0 && Core::CFilePath::Exists(path))
        {
            RunOnModelThread([this, &path] { m_GlobalModel = BuildSharedModel(path, true); });
        }
    }
    if (m_SharedModel == nullptr)
    {
        GetSharedModelFilePath(path);
        if (path.GetLength() > 0 && Core::CFilePath::Exists(path))
        {
            RunOnModelThread([this, &path] { m_SharedModel = BuildSharedModel(path, false); });
        }
    }
    // The old instance model goes even when the new record has no usable file, which leaves the
    // plug-in without one.
    if (m_Model != nullptr)
    {
        RunOnModelThread([this] { ReleaseInstanceModel(); });
    }
    GetModelFilePath(path);
    if (path.GetLength() > 0 && Core::CFilePath::Exists(path))
    {
        RunOnModelThread([this] { BuildInstanceModel(); });
    }
}

void CAudioPluginModel::BuildInstanceModel()
{
    System::CMessageLoop& thread = GetModelThread();
    m_Model = new AppEngine::CSkinModel(&thread.GetTimerSerializer(), &thread,
                                        m_GUIConnections.GetCustomPropertyInitFactory(), nullptr);
    GetModelFilePath(m_ModelPath);
    CoreUtilities::CMemMessageLog log;
    m_Model->SetObjectsMessageLog(&log);
    LoadPluginModelFile(m_ModelPath, *m_Model, m_GUIConnections, log, &m_PersistentObjectChangedCommand,
                        &m_TrackedObjectChangedCommand, m_SharedModel, m_GlobalModel, m_ModelFactoryHook);
    // The model's timers start their periods now, not at the start of a long build.
    thread.GetTimerSerializer().ResetElapsedTimes();
    // One error discards the whole model. It is deleted while the log it points to is still in
    // scope.
    if (HasErrors(log))
    {
        delete m_Model;
        m_Model = nullptr;
        m_ModelPath = "";
        return;
    }
    // Connected only after a successful load, so the failure path above has none of these
    // connections to undo.
    m_Model->GetPersistentValueChangedEvent()->Connect(&m_PersistentObjectChangedCommand);
    m_Model->GetTrackedValueChangedEvent()->Connect(&m_TrackedObjectChangedCommand);
    m_Model->GetEnableChangedEvent().Connect(&m_EnableChangedCommand);
    // The log is a local, so the surviving model must let go of it before this returns.
    m_Model->SetObjectsMessageLog(nullptr);
}

// Returns the model for the path, or null if loading it reports an error. With three plug-in
// models on one file, the first builds it with count 1 and the others raise it to 2 and 3;
// releases bring it down to 0, and the last deletes it.
AppEngine::CSkinModel* CAudioPluginModel::BuildSharedModel(const Core::CCharString& path, bool global)
{
    (global ? m_GlobalModelPath : m_SharedModelPath) = path;
    CSharedModels& models = GetSharedModels();
    AppEngine::CSkinModel* model = nullptr;
    bool built = false;
    const auto found = models.find(path);
    if (found != models.end())
    {
        CSharedModelEntry& entry = *found->second;
        ++entry.m_Count;
        entry.m_CountChanged.Notify();
        model = entry.m_Model.get();
    }
    else
    {
        System::CMessageLoop& thread = GetModelThread();
        auto entry = std::make_unique<CSharedModelEntry>();
        entry->m_Model =
            std::make_unique<AppEngine::CSkinModel>(&thread.GetTimerSerializer(), &thread, nullptr, nullptr);
        entry->m_Count = 1;
        CoreUtilities::CMemMessageLog log;
        entry->m_Model->SetObjectsMessageLog(&log);
        AppEngine::LoadModelFile(path, *entry->m_Model, log, m_ModelFactoryHook);
        thread.GetTimerSerializer().ResetElapsedTimes();
        // Done before the error check because a failed entry is destroyed after the log, which was
        // declared later.
        entry->m_Model->SetObjectsMessageLog(nullptr);
        if (HasErrors(log))
        {
            // A failed entry never enters the table and is destroyed at the end of this block, so
            // the next request for the path loads the file afresh.
            --entry->m_Count;
            entry->m_CountChanged.Notify();
        }
        else
        {
            model = entry->m_Model.get();
            models.emplace(path, entry.release());
            built = true;
        }
    }

    if (model == nullptr)
    {
        (global ? m_GlobalModelPath : m_SharedModelPath) = "";
        return nullptr;
    }
    if (!global)
    {
        // Every plug-in model holding the shared model connects its own commands, so one change is
        // reported by all of them.
        model->GetPersistentValueChangedEvent()->Connect(&m_PersistentObjectChangedCommand);
        model->GetTrackedValueChangedEvent()->Connect(&m_TrackedObjectChangedCommand);
    }
    else if (built)
    {
        // Only the plug-in model that built the global model gets here, which gives the model one
        // state file utility however many share it.
        CreateGlobalModelAutoSave(*model);
    }
    return model;
}

// Needs m_GlobalModelPath already set, as it names the file when the model has no name. A model
// named "Tuning" gets "Tuning.xml" in the preferences folder; without a folder no utility is made.
void CAudioPluginModel::CreateGlobalModelAutoSave(AppEngine::CSkinModel& model)
{
    const IAudioPluginDataPath* dataPath = m_GUIConnections.GetDataPath();
    Core::CCharString folder(dataPath != nullptr ? dataPath->GetPreferencesFolder() : "");
    if (folder.GetLength() == 0)
    {
        return;
    }
    Core::CFilePath::CreateFolders(folder);
    Core::CCharString fileName(model.GetName());
    if (fileName.GetLength() == 0)
    {
        fileName.Attach(Core::CFilePath::GetFileName(m_GlobalModelPath));
    }
    fileName.Append(kGlobalStateExtension);
    Core::CCharString file(folder);
    Core::CFilePath::Append(file, fileName);
    auto* utility = new CGlobalModelAutoLoadSaveUtility(&model, file);
    // The model owns the utility, since the plug-in model that created it may be released before
    // others that still use the global model.
    model.TakeOwnership(new CoreUtilities::TDestroyAdapter<CGlobalModelAutoLoadSaveUtility>(utility));
}

void CAudioPluginModel::ReleaseInstanceModel()
{
    m_Model->GetPersistentValueChangedEvent()->DisconnectAll(&m_PersistentObjectChangedCommand);
    m_Model->GetTrackedValueChangedEvent()->DisconnectAll(&m_TrackedObjectChangedCommand);
    m_Model->GetEnableChangedEvent().DisconnectAll(&m_EnableChangedCommand);
    delete m_Model;
    m_Model = nullptr;
    m_ModelPath = "";
}

// Both arguments are references to members and are cleared here. The model may live on for other
// plug-in models, so this one's commands must be disconnected or a later change would call into a
// destroyed object.
void CAudioPluginModel::ReleaseSharedModel(AppEngine::CSkinModel*& model, Core::CCharString& path)
{
    model->GetPersistentValueChangedEvent()->DisconnectAll(&m_PersistentObjectChangedCommand);
    model->GetTrackedValueChangedEvent()->DisconnectAll(&m_TrackedObjectChangedCommand);
    model = nullptr;
    CSharedModels& models = GetSharedModels();
    const auto found = models.find(path);
    if (found != models.end())
    {
        // Copied out first, because the erase below invalidates the iterator.
        CSharedModelEntry* entry = found->second;
        if (entry->m_Count == 1)
        {
            models.erase(found);
        }
        --entry->m_Count;
        entry->m_CountChanged.Notify();
        if (entry->m_Count == 0)
        {
            // Deleting a global model deletes its state file utility too.
            delete entry;
        }
    }
    // Cleared last, since it is the key for the lookup above.
    path = "";
}

void InitDynamicPropertyValueFromPluginModel(DataModel::Objects::IDynamicPropertyValue* value,
                                             const DataModel::Objects::IConstCustomPropertyInfo* info,
                                             CAudioPluginModel* model, const DSP::AudioInitInfo* init)
{
    // Objects and thread invoker are taken from the same global model, or both are null.
    const AppEngine::ISkinModel* global = model != nullptr ? model->GetGlobalModel() : nullptr;
    InitDynamicPropertyValueFromModel(value, info, global != nullptr ? global->GetConstAllObjects() : nullptr,
                                      global != nullptr ? global->GetThreadInvoker() : nullptr, init);
}

} // namespace Morvane::Audio::Plugin
