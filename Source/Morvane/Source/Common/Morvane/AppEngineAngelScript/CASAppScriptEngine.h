#pragma once

// The script engine of one skin model: script types and globals made from the identifiers of the
// model's objects, the skin's script sections built into one module, commands made from the script
// texts of actions and triggers, and the script function getObjectById. Everything runs on the thread
// that builds and runs the owning skin model; nothing is locked.

#include "Morvane/AngelScriptEngine/CASCommand.h"
#include "Morvane/AngelScriptEngine/CASEngine.h"
#include "Morvane/AppEngineAngelScript/CASProxyArena.h"
#include "Morvane/AppEngineAngelScript/IAppScriptEngineFactory.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Runtime/IConstDynamicObjectsDictionary.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <angelscript/scripthandle.h>

namespace Morvane::AppEngineAngelScript
{

class CASAppScriptEngine : public AppEngine::IAppScriptEngine, private AngelScriptEngine::IASCommandOwner
{
public:
    explicit CASAppScriptEngine(Core::IMessageLog* log = nullptr);
    ~CASAppScriptEngine() override;
    CASAppScriptEngine(const CASAppScriptEngine&) = delete;
    CASAppScriptEngine& operator=(const CASAppScriptEngine&) = delete;

    // Disconnects, sets the wrapper up and registers the model types and getObjectById.
    bool Initialize();
    void Disconnect() override;

    bool SetObjectClass(const char* objectId, const char* className) override;
    bool DeclareModelClasses(const Runtime::IConstDynamicObjectsDictionary& objects,
                             Core::IMessageLog* log) override;
    bool BindVariables(const Runtime::IConstDynamicObjectsDictionary& objects) override;
    void SetRunTimeMessageLog(Core::IMessageLog* log) override { m_Engine.SetRunTimeLog(log); }

    bool AddScriptFile(const char* path, Core::IMessageLog* log) override;
    bool AddScriptSection(const char* sectionName, const char* code, Core::IMessageLog* log,
                          int lineOffset) override;
    bool RegisterGraphicsAPI(const char* apiName) override;
    void SetFileFolders(const std::string& skinFolder, const std::vector<std::string>& userFolders) override;
    bool BuildScripts(Core::IMessageLog* log) override;
    Core::ICommand* CreateCommand(const char* code, const char* thisId, const char* sectionName,
                                  int lineNumber) override;

    AngelScriptEngine::CASEngine& GetEngine() { return m_Engine; }
    int GetTotalCount() const { return m_TotalCount; }

    // Replaces every whole-word "this" of code by thisId.
    static std::string ReplaceThis(const std::string& code, const std::string& thisId);

private:
    struct SIdTreeNode
    {
        std::map<std::string, std::unique_ptr<SIdTreeNode>> m_Named;
        std::map<std::string, std::unique_ptr<SIdTreeNode>> m_Indexed;
        Runtime::IDynamicObject* m_Object = nullptr;
        std::string m_Path;
        std::string m_ClassOverride;
        bool m_Root = false;

        SIdTreeNode* AddChild(std::string name, Runtime::IDynamicObject* object, const std::string& path,
                              const std::string& classOverride);
    };
    struct SMember
    {
        int m_Count;
        std::string m_Type;
        std::string m_Name;
    };
    struct SPendingCommand
    {
        std::string m_ThisId;
        std::string m_Code;
        std::string m_SectionName;
        int m_LineNumber;
        AngelScriptEngine::CASCommand* m_Command;
    };

    void OnCommandDestroyed(AngelScriptEngine::CASCommand& command) override;

    std::unique_ptr<SIdTreeNode> BuildTree(const Runtime::IConstDynamicObjectsDictionary& objects) const;
    void AddIdToTree(SIdTreeNode& root, const std::string& id, Runtime::IDynamicObject* object) const;
    // Whether name can be declared for scripts: a whole identifier of the language and, for a global
    // or a class, no name of a type the engine knows.
    bool IsScriptName(const std::string& name, bool global) const;
    // IsScriptName, with a warning in the log for a name that cannot be.
    bool CheckScriptName(const std::string& name, bool global, Core::IMessageLog* log) const;
    std::string DeclareNodeClass(SIdTreeNode& node, Core::IMessageLog* log, int& count);
    int RegisterNodeClass(int kind, const std::string& className, const char* nameSpace,
                          const std::vector<SMember>& members, const std::string& element);
    CASProxyBase* CreateNodeObject(SIdTreeNode& node, CASProxyArena& arena);
    void CreateRootObjects(SIdTreeNode& root);
    // Takes the top-level names that already have objects out of the tree: a name bound once keeps
    // its class, its objects and its global.
    void ForgetBoundNames(SIdTreeNode& root) const;
    void UpdateNodeObject(SIdTreeNode& node, CASProxyArena& arena, CASProxyBase* object);
    // The handle slot of the declared member name in the block of object, or null when not declared.
    CASProxyBase** FindMemberSlot(const std::string& path, CASProxyBase* object, const std::string& name);

    void ReleaseRootArena();
    void OnEntryAdded(Runtime::IConstDynamicObjectsDictionary::Entry&) {}
    void OnEntryRemoved(Runtime::IConstDynamicObjectsDictionary::Entry&) {}
    void OnBeginUpdate();
    void OnEndUpdate();

    AngelScript::CScriptHandle GetObjectById(const std::string& id);

    int m_ClassCounter = 0;
    std::unordered_map<std::string, std::string> m_MemberClasses;
    std::unordered_map<std::string, int> m_CollectionElementSizes;
    std::unordered_map<std::string, std::string> m_ClassOverrides;
    std::unordered_map<std::string, std::string> m_GeneratedClasses;
    std::unordered_map<std::string, std::string> m_OverrideSignatures;
    // The declared member names of every inner node path, in slot order: objects are placed and found
    // by these names, so a tree that differs from the declared one never misplaces a handle.
    std::unordered_map<std::string, std::vector<std::string>> m_DeclaredMembers;
    // The names of the engine's global functions while classes are declared: no global can take one.
    std::unordered_set<std::string> m_GlobalFunctionNames;
    AngelScriptEngine::CASEngine m_Engine;
    CASProxyArena* m_RootArena = nullptr;
    std::map<std::string, CASProxyBase*> m_RootObjects;
    int m_TotalCount = 0;
    const Runtime::IConstDynamicObjectsDictionary* m_BoundDictionary = nullptr;
    Core::TArgCommand<CASAppScriptEngine, Runtime::IConstDynamicObjectsDictionary::Entry&> m_EntryAdded;
    Core::TArgCommand<CASAppScriptEngine, Runtime::IConstDynamicObjectsDictionary::Entry&> m_EntryRemoved;
    Core::TCommand<CASAppScriptEngine> m_BeginUpdate;
    Core::TCommand<CASAppScriptEngine> m_EndUpdate;
    int m_UpdateDepth = 0;
    std::vector<SPendingCommand> m_PendingCommands;
    bool m_Built = false;
    bool m_Initialized = false;
};

class CASAppScriptEngineFactory : public AppEngine::IAppScriptEngineFactory
{
public:
    AppEngine::IAppScriptEngine* Create() override;
};

} // namespace Morvane::AppEngineAngelScript
