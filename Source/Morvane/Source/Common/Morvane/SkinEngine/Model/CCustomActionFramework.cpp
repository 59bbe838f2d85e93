/*
 * Runs each custom action element through two passes and a link step. The pre-parse connects a
 * throwaway action to a model that finds nothing and only collects the identifiers it asks for.
 * The build pass must come later, because it keeps just the actions whose own identifier was
 * collected by then; it queues a link command and hands the wrapper to the skin model. The link
 * command connects the action through a recording model, and the identifiers noted there are what
 * it can be watched under, so that the dictionary may unbind and rebind it.
 */
#include "Morvane/SkinEngine/Model/CCustomActionFramework.h"

#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"

namespace Morvane::AppEngine
{

Runtime::IDynamicObject* CLinkAppModel::GetObject(const char* id)
{
    return m_Factory.FindObject(id);
}

System::IThreadInvoker* CLinkAppModel::GetThreadInvoker()
{
    return m_Factory.GetSkinModel().GetThreadInvoker();
}

System::ITimerProvider* CLinkAppModel::GetTimerProvider()
{
    return m_Factory.GetSkinModel().GetTimerProvider();
}

Runtime::IDynamicObject* CPreProAppModel::GetObject(const char* id)
{
    if (id != nullptr && *id != 0)
    {
        m_Factory.GetReferencedIds().AddId(id);
    }
    // The pre-parse always answers null, so an action's Connect must cope with missing objects and
    // still ask for the rest; an identifier it skips after a null is not collected here.
    return nullptr;
}

System::IThreadInvoker* CPreProAppModel::GetThreadInvoker()
{
    return m_Factory.GetSkinModel().GetThreadInvoker();
}

System::ITimerProvider* CPreProAppModel::GetTimerProvider()
{
    return m_Factory.GetSkinModel().GetTimerProvider();
}

CCustomActionWrapper::CCustomActionWrapper(ICustomAction* action)
    : m_CustomAction(action), m_RunCommand(this, &CCustomActionWrapper::RunCustomAction)
{
    // The command is a member bound to this wrapper's address, so the wrapper can be handed on by
    // pointer but must stay where it was built.
    SetCommand(&m_RunCommand, false);
}

CCustomActionWrapper::~CCustomActionWrapper()
{
    // Members go in reverse order of declaration, so without this reset the run command would be
    // destroyed before the custom action.
    m_CustomAction.reset();
}

void CCustomActionWrapper::Disconnect()
{
    if (m_CustomAction)
    {
        m_CustomAction->Disconnect();
    }
}

void CCustomActionWrapper::RunCustomAction()
{
    if (m_CustomAction)
    {
        m_CustomAction->Execute();
    }
}

// The model as a binding's action sees it: the objects of the dictionary, noting what was asked for and
// what was found.
class CCustomActionConnect::CRecordingModel : public virtual IAppModelConnect
{
public:
    explicit CRecordingModel(CCustomActionConnect& owner) : m_Owner(owner) {}
    Runtime::IDynamicObject* GetObject(const char* id) override
    {
        Runtime::IDynamicObject* object = nullptr;
        if (id != nullptr)
        {
            // The dictionary kept from the factory comes first, because this also runs from
            // Rebind, when the factory may be gone. The factory is asked only when it gave no
            // dictionary.
            object = m_Owner.m_Objects != nullptr ? m_Owner.m_Objects->Find(id)
                                                  : m_Owner.m_Factory.FindObject(id);
            // Misses are noted too: an object that arrives later under that identifier can then
            // bind the action.
            m_Owner.NoteLookup(id, object != nullptr);
        }
        return object;
    }
    System::IThreadInvoker* GetThreadInvoker() override { return m_Owner.m_Model.GetThreadInvoker(); }
    System::ITimerProvider* GetTimerProvider() override { return m_Owner.m_Model.GetTimerProvider(); }

private:
    CCustomActionConnect& m_Owner;
};

CCustomActionConnect::CCustomActionConnect(ICustomActionModelFactory& factory, ICustomAction& action)
    : m_Factory(factory), m_Action(action), m_Objects(factory.GetObjects()), m_Model(factory.GetSkinModel())
{
}

CCustomActionConnect::~CCustomActionConnect()
{
    StopWatching();
}

bool CCustomActionConnect::Execute()
{
    CRecordingModel model(*this);
    m_Action.SetMessageLog(m_Factory.GetMessageLog());
    // Forgets what an earlier connection found, so that IsBound answers for this one only; the
    // identifiers asked for are kept.
    BeginConnect();
    const bool connected = m_Action.Connect(model);
    // Marks the action connected even when Connect answered false, since it may already hold some
    // objects: if it found "a" but not "b", a later Unbind must still make it let go of "a".
    EndConnect();
    // The build's log may go with the build; what the action tells as it runs goes to the skin's.
    m_Action.SetMessageLog(&m_Model.GetRunTimeMessageLog());
    return connected;
}

bool CCustomActionConnect::Watch()
{
    return WatchAsked(m_Objects);
}

void CCustomActionConnect::Unbind()
{
    // An action watched under several identifiers may be told to unbind more than once; only the
    // first call after a connection reaches Disconnect.
    if (LetGo())
    {
        m_Action.Disconnect();
    }
}

void CCustomActionConnect::Rebind()
{
    // Watching succeeds only with a dictionary that keeps bindings, so past this check m_Objects
    // is not null and the lookups below never touch the factory.
    if (!IsWatched())
    {
        return;
    }
    CRecordingModel model(*this);
    Core::IMessageLog* previous = m_Action.SetMessageLog(nullptr);
    BeginConnect();
    m_Action.Connect(model);
    EndConnect();
    m_Action.SetMessageLog(previous);
}

CCustomActionFactoryEntry::CCustomActionFactoryEntry(const char* typeName, ICustomActionFactory* factory,
                                                     bool owned, ICustomActionModelFactory& modelFactory)
    : m_TypeName(typeName), m_Factory(factory, owned), m_ModelFactory(modelFactory)
{
}

bool CCustomActionFactoryEntry::PreParse(const Containers::IConstNamedAttributes& attributes)
{
    std::unique_ptr<ICustomAction> action(m_Factory->CreateAction(attributes));
    if (!action)
    {
        return false;
    }
    // If the action asks for "a" and "b", both become referenced here and it gets null twice. It
    // is then disconnected and deleted on return; the build pass creates a new one.
    CPreProAppModel model(m_ModelFactory);
    // Nothing the action asks for exists yet: its complaints would be noise.
    Core::IMessageLog* previous = action->SetMessageLog(nullptr);
    action->Connect(model);
    action->Disconnect();
    action->SetMessageLog(previous);
    return true;
}

bool CCustomActionFactoryEntry::CreateAndRegister(const Containers::IConstNamedAttributes& attributes)
{
    ICustomAction* created = m_Factory->CreateAction(attributes);
    if (created == nullptr)
    {
        return false;
    }
    // The wrapper owns the action from here, so the early returns below delete both.
    auto wrapper = std::make_unique<CCustomActionWrapper>(created);
    const char* id = attributes.GetValue("id");
    if (id == nullptr || *id == 0)
    {
        if (Core::IMessageLog* log = m_ModelFactory.GetMessageLog())
        {
            Core::CCharString text;
            text.Format("Cannot create action of type %s: id field is empty.", m_TypeName.GetString());
            log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
        }
        return false;
    }
    ISkinModelExposure& referenced = m_ModelFactory.GetReferencedIds();
    if (!referenced.IsExposed(id))
    {
        // Nobody uses the action: it is not built.
        return true;
    }
    // The command keeps a plain reference to the action. Moving the wrapper's pointer into the
    // model does not move the action itself, so the reference stays good for as long as the model
    // keeps the wrapper.
    m_ModelFactory.AddLinkCommand(new CCustomActionConnect(m_ModelFactory, *created));
    // Both set-up calls need the wrapper, which is null here once it has been moved into
    // AddAction.
    m_ModelFactory.SetUpEnabledState(*wrapper, attributes);
    m_ModelFactory.SetUpObjectMetadata(wrapper->GetInfo(), attributes);
    // The model owns the wrapper from here on, even when it refuses the identifier (and says so).
    m_ModelFactory.GetSkinModel().AddAction(
        id, std::unique_ptr<DataModel::Objects::IConstActionWrapper>(std::move(wrapper)), &referenced);
    return true;
}

bool CCustomActionFactoryTable::Register(const char* typeName, ICustomActionFactory* factory, bool owned,
                                         ICustomActionModelFactory& modelFactory)
{
    if (factory != nullptr)
    {
        factory->SetMessageLog(modelFactory.GetMessageLog());
    }
    // Built before the arguments are checked, so that an owned factory is deleted with the entry
    // on every refusal.
    auto entry = std::make_unique<CCustomActionFactoryEntry>(typeName, factory, owned, modelFactory);
    if (typeName == nullptr || *typeName == '\0' || factory == nullptr)
    {
        // An entry without a name or a factory could never create an action.
        return false;
    }
    // A refused entry goes out of scope here, taking an owned factory with it.
    return m_Entries.try_emplace(Core::CCharString(typeName), std::move(entry)).second;
}

bool CCustomActionFactoryTable::Unregister(const char* typeName)
{
    // Deletes the entry itself, so a pointer that Find gave for this name must not be used
    // afterwards.
    return typeName != nullptr && m_Entries.erase(Core::CCharString(typeName)) != 0;
}

CCustomActionFactoryEntry* CCustomActionFactoryTable::Find(const char* typeName) const
{
    auto found = m_Entries.find(Core::CCharString(typeName));
    // The table holds entries by pointer, so the result stays valid when later registrations make
    // the table grow.
    return found != m_Entries.end() ? found->second.get() : nullptr;
}

CCustomActionFactoryEntry* CCustomActionFactoryTable::Find(const CCustomActionFactoryTable& application,
                                                           const CCustomActionFactoryTable& builtIn,
                                                           const char* typeName)
{
    if (CCustomActionFactoryEntry* entry = application.Find(typeName))
    {
        return entry;
    }
    return builtIn.Find(typeName);
}

} // namespace Morvane::AppEngine
