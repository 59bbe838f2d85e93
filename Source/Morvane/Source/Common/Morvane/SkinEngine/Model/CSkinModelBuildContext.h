#pragma once

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/SkinEngine/Model/CCustomActionFramework.h"
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"
#include "Morvane/SkinEngine/Model/ICustomActionModelFactory.h"

#include <list>
#include <map>
#include <string>
#include <vector>

// The state of one build of a skin model from a MODEL section: the models, the parser and the log, the
// identifier filters, the queues of commands that wait for the whole section, the collection whose
// content is being read, and the registries of action types. The model factory owns one and hands it to
// every element builder; nothing else of a build is kept between elements. It is also what custom
// actions reach of the build.
//
// Threads: none; everything runs on the thread that parses.

namespace Morvane::Core
{
class ICapture;
}

namespace Morvane::AppEngine
{

class CForEachSkinCollection;
class CSkinCollection;
class CSkinCollectionBase;
class CSkinParser;
class IAppScriptEngine;
class ISkinCollectionItemFactory;
class ISkinModel;

// The commands an element queues for the build phases, each list in element order. They own their
// commands; the collections belong to the model.
class CSkinModelBuildQueues
{
public:
    CSkinModelBuildQueues() = default;
    CSkinModelBuildQueues(const CSkinModelBuildQueues&) = delete;
    CSkinModelBuildQueues& operator=(const CSkinModelBuildQueues&) = delete;
    ~CSkinModelBuildQueues();

    std::list<Core::TIReturnCommand<bool>*>& PreLinkCommands() { return m_PreLinkCommands; }
    std::vector<CSkinCollectionBase*>& CollectionsToPreCompile() { return m_CollectionsToPreCompile; }
    std::list<Core::ICommand*>& CountCommands() { return m_CountCommands; }
    std::list<Core::TIReturnCommand<bool>*>& LinkCommands() { return m_LinkCommands; }
    std::list<Core::TIReturnCommand<bool>*>& PostBuildCommands() { return m_PostBuildCommands; }
    // Deletes what waits in the pre-link, count and link queues; the post-build commands stay.
    void DeleteParseCommands();

private:
    std::list<Core::TIReturnCommand<bool>*> m_PreLinkCommands;
    std::vector<CSkinCollectionBase*> m_CollectionsToPreCompile;
    std::list<Core::ICommand*> m_CountCommands;
    std::list<Core::TIReturnCommand<bool>*> m_LinkCommands;
    std::list<Core::TIReturnCommand<bool>*> m_PostBuildCommands;
};

class CSkinModelBuildContext : public virtual ICustomActionModelFactory
{
public:
    static constexpr const char* kAliveId = "alive";
    static constexpr const char* kLoaderInterfaceId = "{B65A11D7-5588-436B-9418-4E0C965068B1}";
    static constexpr int kMaximumRefreshTime = 1000000;

    // None of the arguments is owned; the log, the parser and the target model must not be null and
    // must outlive the context.
    CSkinModelBuildContext(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* targetModel);
    CSkinModelBuildContext(const CSkinModelBuildContext&) = delete;
    CSkinModelBuildContext& operator=(const CSkinModelBuildContext&) = delete;
    ~CSkinModelBuildContext() override;

    Core::IMessageLog* Log() const { return m_Log; }
    CSkinParser* Parser() const { return m_Parser; }
    ISkinModel* TargetModel() const { return m_TargetModel; }
    ISkinModel* ParentModel() const { return m_ParentModel; }
    // Re-reads the objects and the filters from the parent when there is one, else from the target.
    void SetParentModel(ISkinModel* parentModel);
    // The parent model when there is one, else the target model: the one whose engine runs the scripts
    // and which keeps the persistent and exposed objects.
    ISkinModel& OwnerModel() const;
    IAppObjectsDictionary* Objects() const { return m_Objects; }
    ISkinModelExposure* ReferencedIds() const { return m_ReferencedIds; }
    ISkinModelExposure* ExposedIds() const { return m_ExposedIds; }
    CSkinModelExposure& PersistentIds() { return m_PersistentIds; }
    bool IsReferenced(const Core::CCharString& id) const;

    void LogMessage(int type, const char* text) const;
    void LogInformation(const char* text) const { LogMessage(Core::IMessageLog::kInformation, text); }
    void LogError(const char* text) const { LogMessage(Core::IMessageLog::kError, text); }
    const char* CurrentElementName() const;

    // Each takes the command over; null is ignored.
    void AddPreLinkCommand(Core::TIReturnCommand<bool>* command);
    void AddCountCommand(Core::ICommand* command);
    void AddPostBuildCommand(Core::TIReturnCommand<bool>* command);
    void AddCollectionToPreCompile(CSkinCollectionBase* collection);
    CSkinModelBuildQueues& Queues() { return m_Queues; }

    bool IsPreCompiling() const { return m_PreCompiling; }
    void SetPreCompiling(bool preCompiling) { m_PreCompiling = preCompiling; }
    // False once an element of the running parse failed to build.
    bool AreElementsBuilt() const { return m_ElementsBuilt; }
    void SetElementsBuilt(bool built) { m_ElementsBuilt = built; }
    bool IsPreParsed() const { return m_PreParsed; }
    void SetPreParsed(bool preParsed) { m_PreParsed = preParsed; }

    // The collection whose content is being read, waiting for its item factory.
    void SetPendingCollection(CSkinCollection* collection) { m_PendingCollection = collection; }
    void SetPendingForEach(CForEachSkinCollection* collection) { m_PendingForEach = collection; }
    // Hands the factory to the pending collection, which stops pending; with none pending it is deleted.
    void SetCollectionItemFactory(ISkinCollectionItemFactory* factory);
    void SetForEachItemFactory(ISkinCollectionItemFactory* factory);

    Containers::CNamedAttributes& Constants() { return m_Constants; }
    const Containers::CNamedAttributes& Constants() const { return m_Constants; }
    void SetScriptUserFolders(std::vector<std::string> folders) { m_ScriptUserFolders = std::move(folders); }
    // Of the owner model; a top-level build gives the engine the folders its scripts may reach.
    IAppScriptEngine* GetScriptEngine();
    IAppScriptEngine* GetScriptEngineIfAny() const;
    // The folder of the skin file being read and the user folders, for the engine of a top-level build;
    // a collection item's build leaves its parent's engine as the top level set it.
    void GiveScriptFolders(IAppScriptEngine& engine) const;
    // path + "#" + the next number of the sections taken from that path.
    Core::CCharString NextSectionName(const char* path);

    CCustomActionFactoryTable& ActionFactories() { return m_ActionFactories; }
    CCustomActionFactoryTable& BuiltInActionFactories() { return m_BuiltInActionFactories; }
    // The application's types first, then the built-in ones; null when neither knows the type.
    CCustomActionFactoryEntry* FindActionFactory(const char* typeName) const;
    void SetCaptureContext(Core::ICapture* context) { m_CaptureContext = context; }
    Core::ICapture* CaptureContext() const { return m_CaptureContext; }

    // Forgets the per-parse state and deletes the queued commands of the parse.
    void Clean();

    // ICustomActionModelFactory.
    Core::IMessageLog* GetMessageLog() override { return m_Log; }
    Runtime::IDynamicObject* FindObject(const char* id) override;
    IAppObjectsDictionary* GetObjects() const override { return m_Objects; }
    ISkinModelExposure& GetReferencedIds() override { return *m_ReferencedIds; }
    void AddLinkCommand(Core::TIReturnCommand<bool>* command) override;
    void SetUpEnabledState(Core::IEnable& object,
                           const Containers::IConstNamedAttributes& attributes) override;
    void SetUpObjectMetadata(DataModel::CObjectInfo& info,
                             const Containers::IConstNamedAttributes& attributes) override;
    ISkinModel& GetSkinModel() override { return *m_TargetModel; }

private:
    CSkinModelBuildQueues m_Queues;
    CSkinModelExposure m_PersistentIds;
    Core::IMessageLog* m_Log;
    CSkinParser* m_Parser;
    ISkinModel* m_TargetModel;
    ISkinModel* m_ParentModel = nullptr;
    IAppObjectsDictionary* m_Objects = nullptr;
    ISkinModelExposure* m_ReferencedIds = nullptr;
    ISkinModelExposure* m_ExposedIds = nullptr;
    bool m_PreParsed = false;
    CForEachSkinCollection* m_PendingForEach = nullptr;
    CSkinCollection* m_PendingCollection = nullptr;
    Containers::CNamedAttributes m_Constants;
    std::vector<std::string> m_ScriptUserFolders;
    std::map<Core::CCharString, int> m_ScriptSections;
    CCustomActionFactoryTable m_ActionFactories;
    CCustomActionFactoryTable m_BuiltInActionFactories;
    Core::ICapture* m_CaptureContext = nullptr;
    bool m_PreCompiling = false;
    bool m_ElementsBuilt = true;
};

} // namespace Morvane::AppEngine
