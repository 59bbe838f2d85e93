#include "Morvane/SkinEngine/Model/CSkinModel.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngineFactory.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/IDisconnectAndPause.h"
#include "Morvane/DataModel/IProxyValueUpdate.h"

#include <memory>
#include <utility>

namespace Morvane::AppEngine
{

CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       Initializer* initializer, Core::IMessageLog* log)
    : m_TimerProvider(timerProvider), m_ThreadInvoker(threadInvoker), m_PersistentObjects(nullptr),
      m_ExposedObjects(nullptr), m_AllObjects(log), m_ValueTracking(threadInvoker)
{
    m_ObjectCreator.m_PersistencyPolicy = &DataModel::CDataModelPersistencyPolicy::GetInstance();
    m_ObjectCreator.m_InitializerFactory = initializer;
}

CSkinModel::~CSkinModel()
{
    RemoveAllObjects();
    Clear();
}

Core::IMessageLog* CSkinModel::SetObjectsMessageLog(Core::IMessageLog* log)
{
    if (m_ScriptEngine != nullptr)
    {
        m_ScriptEngine->SetRunTimeMessageLog(log);
    }
    return m_AllObjects.SetMessageLog(log);
}

ISkinModel::Initializer* CSkinModel::SetPropertyValueInitializer(Initializer* initializer)
{
    Initializer* previous = m_ObjectCreator.m_InitializerFactory;
    m_ObjectCreator.m_InitializerFactory = initializer;
    return previous;
}

IAppScriptEngineFactory* CSkinModel::SetScriptEngineFactory(IAppScriptEngineFactory* factory)
{
    IAppScriptEngineFactory* previous = m_ScriptEngineFactory;
    m_ScriptEngineFactory = factory;
    return previous;
}

IAppScriptEngine* CSkinModel::GetScriptEngine()
{
    if (m_ScriptEngine != nullptr || m_ScriptEngineFactory == nullptr)
    {
        return m_ScriptEngine;
    }
    m_ScriptEngine = m_ScriptEngineFactory->Create();
    if (m_ScriptEngine != nullptr)
    {
        AddDisconnectable(std::unique_ptr<IAppScriptEngine>(m_ScriptEngine));
        // The scripts' errors at run time go where the model's own lookups report theirs.
        m_ScriptEngine->SetRunTimeMessageLog(m_AllObjects.GetMessageLog());
    }
    return m_ScriptEngine;
}

void CSkinModel::RegisterPausable(DataModel::IDisconnectAndPause* object, Ownership ownership)
{
    if (object == nullptr)
    {
        return;
    }
    if (!m_Enabled)
    {
        object->Pause(true);
    }
    m_Pausables.push_back(object);
    if (ownership == Ownership::Owned)
    {
        TakeOwnership(new CoreUtilities::TDestroyAdapter<DataModel::IDisconnectAndPause>(object));
    }
}

void CSkinModel::RegisterDisconnectable(Core::IDisconnect* object, Ownership ownership)
{
    if (object == nullptr)
    {
        return;
    }
    m_Disconnectables.push_back(object);
    if (ownership == Ownership::Owned)
    {
        TakeOwnership(new CoreUtilities::TDestroyAdapter<Core::IDisconnect>(object));
    }
}

void CSkinModel::RemoveDisconnectable(Core::IDisconnect* object)
{
    std::erase(m_Disconnectables, object);
}

void CSkinModel::TakeOwnership(Core::IDestroy* object)
{
    if (object != nullptr)
    {
        m_Owned.push_back(object);
    }
}

void CSkinModel::SetProxiesUpdating(bool updating)
{
    for (DataModel::IProxyValueUpdate* proxy : m_Proxies)
    {
        proxy->EnableUpdate(updating);
    }
}

void CSkinModel::KeepBinding(std::unique_ptr<IAppObjectBinding> binding)
{
    if (binding != nullptr)
    {
        m_Bindings.push_back(std::move(binding));
    }
}

void CSkinModel::RemoveAllObjects()
{
    // The bindings go first: the holders are disconnected below, and the objects of collection items
    // that leave the model now must not reach holders that no longer hold them. Taken first, as a
    // binding's going may run code that keeps another one.
    {
        const std::vector<std::unique_ptr<IAppObjectBinding>> bindings = std::exchange(m_Bindings, {});
    }
    SetEnabled(false);
    {
        std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> objects(
            m_PersistentObjects.CreateIterator());
        if (objects != nullptr)
        {
            for (objects->Start(); !objects->IsEnd(); objects->Next())
            {
                m_ValueTracking.Unhook(objects->GetCurrent());
            }
        }
    }
    m_ValueTracking.DeleteAllMetadataHooks();
    // The lists are taken first: a disconnected object may remove itself from them.
    const std::vector<Core::IDisconnect*> disconnectables = std::exchange(m_Disconnectables, {});
    const std::vector<DataModel::IDisconnectAndPause*> pausables = std::exchange(m_Pausables, {});
    m_Proxies.clear();
    for (Core::IDisconnect* object : disconnectables)
    {
        object->Disconnect();
    }
    for (DataModel::IDisconnectAndPause* object : pausables)
    {
        object->Disconnect();
    }
}

void CSkinModel::Clear()
{
    RemoveAllObjects();
    m_ExposedObjects.Clear();
    m_PersistentObjects.Clear();
    m_AllObjects.Clear();
    // Newest first: what was built around an object (the event mux of its ".capturing", the sub-ids of
    // its metadata) is taken after the object and still listens to it, so it must go before it.
    std::vector<Core::IDestroy*> owned = std::exchange(m_Owned, {});
    for (auto object = owned.rbegin(); object != owned.rend(); ++object)
    {
        delete *object;
    }
    m_ReferencedIds.Clear();
    m_ExposedIds.Clear();
    m_ScriptEngine = nullptr;
}

} // namespace Morvane::AppEngine
