/*
 * Carries the state of one model build: builders queue commands and collections here, and other
 * code takes them out through the queues. Object lookups and identifier filters go to one owner
 * model, the parent if set and otherwise the target, through pointers cached when the parent is
 * set. Script engine calls resolve that owner anew each time. Clean resets what belongs to a
 * single parse, while post-build commands, constants and action factories outlive it.
 */
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

namespace Morvane::AppEngine
{

namespace
{

// Emptying the list after the deletes lets this run repeatedly on one queue, as happens when Clean
// is followed by the destructor; a second pass finds nothing to delete.
template <class Command>
void DeleteQueuedCommands(Command& commands)
{
    for (auto* command : commands)
    {
        delete command;
    }
    commands.clear();
}

} // namespace

CSkinModelBuildQueues::~CSkinModelBuildQueues()
{
    // Post-build commands still queued are deleted only here, since DeleteParseCommands leaves
    // them alone.
    DeleteParseCommands();
    DeleteQueuedCommands(m_PostBuildCommands);
}

void CSkinModelBuildQueues::DeleteParseCommands()
{
    DeleteQueuedCommands(m_PreLinkCommands);
    DeleteQueuedCommands(m_CountCommands);
    DeleteQueuedCommands(m_LinkCommands);
}

CSkinModelBuildContext::CSkinModelBuildContext(Core::IMessageLog* log, CSkinParser* parser,
                                               ISkinModel* targetModel)
    : m_Log(log), m_Parser(parser), m_TargetModel(targetModel)
{
    // Fills the three cached pointers from the target model, which must therefore be usable
    // already.
    SetParentModel(nullptr);
}

CSkinModelBuildContext::~CSkinModelBuildContext()
{
    // Deletes the waiting parse commands while the context's other members still exist; the
    // queues, declared first, are destroyed last.
    Clean();
}

void CSkinModelBuildContext::SetParentModel(ISkinModel* parentModel)
{
    // Must be stored before OwnerModel is called, which reads it to choose the model.
    m_ParentModel = parentModel;
    ISkinModel& model = OwnerModel();
    m_Objects = model.GetAllObjects();
    m_ReferencedIds = model.GetReferencedIds();
    m_ExposedIds = model.GetExposedIds();
}

ISkinModel& CSkinModelBuildContext::OwnerModel() const
{
    return m_ParentModel != nullptr ? *m_ParentModel : *m_TargetModel;
}

bool CSkinModelBuildContext::IsReferenced(const Core::CCharString& id) const
{
    return m_ReferencedIds->IsExposed(id.GetString());
}

void CSkinModelBuildContext::LogMessage(int type, const char* text) const
{
    if (m_Log != nullptr)
    {
        m_Log->AddMessage(type, text, 0);
    }
}

const char* CSkinModelBuildContext::CurrentElementName() const
{
    return m_Parser->GetCurrentElementName();
}

void CSkinModelBuildContext::AddPreLinkCommand(Core::TIReturnCommand<bool>* command)
{
    if (command != nullptr)
    {
        m_Queues.PreLinkCommands().push_back(command);
    }
}

void CSkinModelBuildContext::AddCountCommand(Core::ICommand* command)
{
    if (command != nullptr)
    {
        m_Queues.CountCommands().push_back(command);
    }
}

void CSkinModelBuildContext::AddLinkCommand(Core::TIReturnCommand<bool>* command)
{
    if (command != nullptr)
    {
        m_Queues.LinkCommands().push_back(command);
    }
}

void CSkinModelBuildContext::AddPostBuildCommand(Core::TIReturnCommand<bool>* command)
{
    if (command != nullptr)
    {
        m_Queues.PostBuildCommands().push_back(command);
    }
}

void CSkinModelBuildContext::AddCollectionToPreCompile(CSkinCollectionBase* collection)
{
    if (collection != nullptr)
    {
        m_Queues.CollectionsToPreCompile().push_back(collection);
    }
}

void CSkinModelBuildContext::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
    if (m_PendingCollection != nullptr)
    {
        // The pending pointer is reset before the call, so a collection that becomes pending
        // during SetItemFactory is not wiped out afterwards.
        CSkinCollection* collection = m_PendingCollection;
        m_PendingCollection = nullptr;
        collection->SetItemFactory(factory);
    }
    else
    {
        delete factory;
    }
}

void CSkinModelBuildContext::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
    if (m_PendingForEach != nullptr)
    {
        CForEachSkinCollection* collection = m_PendingForEach;
        m_PendingForEach = nullptr;
        collection->SetItemFactory(factory);
    }
    else
    {
        // The factory is taken over on both paths, so a caller must not use its pointer after this
        // call.
        delete factory;
    }
}

IAppScriptEngine* CSkinModelBuildContext::GetScriptEngine()
{
    IAppScriptEngine* engine = OwnerModel().GetScriptEngine();
    if (engine != nullptr)
    {
        // Done on every request, not just when the engine is created, so the engine gets the
        // parser's current root path.
        GiveScriptFolders(*engine);
    }
    return engine;
}

IAppScriptEngine* CSkinModelBuildContext::GetScriptEngineIfAny() const
{
    // Neither creates an engine nor changes its folders.
    return OwnerModel().GetScriptEngineIfAny();
}

void CSkinModelBuildContext::GiveScriptFolders(IAppScriptEngine& engine) const
{
    if (m_ParentModel == nullptr)
    {
        const char* skinFolder = m_Parser->GetRootPath();
        engine.SetFileFolders(skinFolder != nullptr ? skinFolder : "", m_ScriptUserFolders);
    }
}

Core::CCharString CSkinModelBuildContext::NextSectionName(const char* path)
{
    const Core::CCharString key(path != nullptr ? path : "");
    // A new key starts at zero, so path "a" yields "a#1", then "a#2"; a null path counts together
    // with the empty one. Clean restarts the numbering.
    const int count = ++m_ScriptSections[key];
    Core::CCharString name;
    name.Format("%s#%d", key.GetString(), count);
    return name;
}

CCustomActionFactoryEntry* CSkinModelBuildContext::FindActionFactory(const char* typeName) const
{
    return CCustomActionFactoryTable::Find(m_ActionFactories, m_BuiltInActionFactories, typeName);
}

void CSkinModelBuildContext::Clean()
{
    m_PersistentIds.Clear();
    m_PreParsed = false;
    m_ScriptSections.clear();
    // True until an element fails, so the next parse does not inherit an earlier failure.
    m_ElementsBuilt = true;
    m_Queues.DeleteParseCommands();
}

Runtime::IDynamicObject* CSkinModelBuildContext::FindObject(const char* id)
{
    return id != nullptr ? m_Objects->Find(id) : nullptr;
}

void CSkinModelBuildContext::SetUpEnabledState(Core::IEnable& object,
                                               const Containers::IConstNamedAttributes& attributes)
{
    // The qualification is needed because this method's name hides the free function that does the
    // work.
    AppEngine::SetUpEnabledState(*this, object, attributes, nullptr);
}

void CSkinModelBuildContext::SetUpObjectMetadata(DataModel::CObjectInfo& info,
                                                 const Containers::IConstNamedAttributes& attributes)
{
    AppEngine::SetUpObjectMetadata(*this, info, attributes, nullptr);
}

} // namespace Morvane::AppEngine
