// The builders of the MODEL elements that declare actions: FUNCTION_INVOKE_ACTION (a built-in function,
// "OpenUrl") and ACTION (a skin script, or a type an action factory registered).

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/SkinEngine/Model/COpenUrlFunctionWrapperCommand.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include <cstring>
#include <string>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;

using detail::IsEmpty;

} // namespace

// Every check comes before the first allocation, so an element that fails leaves nothing behind in
// the model. Past them, the command gets its URL either at once, from a quoted literal, or at
// linking time, from the string object that arg_url names. The action registered last is what the
// skin triggers.
bool CSkinModelFactory::BuildFunctionInvokeAction(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "action", ok);
    // A null id has two meanings, and ok tells them apart: it stays true unless ReferencedId
    // reports a failure through it, so an element with nothing to build can still count as
    // success.
    if (id == nullptr)
    {
        return ok;
    }
    const char* function = attributes.GetValue("function");
    if (IsEmpty(function))
    {
        LogError("Cannot create action, 'function' field is empty.");
        return false;
    }
    if (std::strcmp(function, "OpenUrl") != 0)
    {
        // The spelling is the one skin authors have always seen.
        LogError((std::string(function) + ": unkown function").c_str());
        return false;
    }
    const char* url = attributes.GetValue("arg_url");
    if (url == nullptr)
    {
        LogError("Cannot create action, 'arg_url' field is empty.");
        return false;
    }
    // The action owns the command; the model only cuts it off from its string when it is emptied.
    auto* command = new COpenUrlFunctionWrapperCommand();
    m_TargetModel->AddDisconnectable(command, 0);
    // Quoted text is the address itself; anything else is taken as the identifier of a string
    // object, which is looked up only when the link commands run.
    if (IsQuotedText(url))
    {
        // Drops the first and last characters: for 'abc', five characters long, it copies three
        // starting at index 1.
        const std::string text(url + 1, std::strlen(url) - 2);
        auto* literal = new DataModel::Objects::CCaptureString(text.c_str());
        // The command is only connected to the literal, so the model has to own it through the
        // adapter.
        m_TargetModel->TakeOwnership(
            new CoreUtilities::TDestroyAdapter<DataModel::Objects::CCaptureString>(literal));
        command->Connect(literal);
    }
    else
    {
        AddLinkCommand(new TConnectCommand<COpenUrlFunctionWrapperCommand, AppObjectKinds::ConstString>(
            m_Objects, command, &COpenUrlFunctionWrapperCommand::Connect, url));
    }
    auto* action = new DataModel::Objects::CAction(command, true);
    m_TargetModel->AddAction(id, static_cast<DataModel::Objects::IConstAction*>(action), m_ReferencedIds, 1);
    return true;
}

bool CSkinModelFactory::BuildAction(const Attributes& attributes)
{
    const char* type = attributes.GetValue("type");
    const char* id = attributes.GetValue("id");
    if (type == nullptr || std::strcmp(type, "Script") != 0)
    {
        CCustomActionFactoryEntry* entry = FindActionFactory(type);
        const bool built = entry != nullptr && entry->CreateAndRegister(attributes);
        if (!IsEmpty(id))
        {
            RegisterPersistenceAndExposure(id, attributes);
        }
        // Only an unknown type is logged here; a factory that was found but failed just makes the
        // result false.
        if (entry == nullptr)
        {
            LogError((std::string(type != nullptr ? type : "") + ": unkown action type").c_str());
        }
        return built;
    }
    IAppScriptEngine* engine = GetScriptEngine();
    if (engine == nullptr)
    {
        LogError("no script engine available, cannot use script actions.");
        return false;
    }
    if (IsEmpty(id))
    {
        LogError("cannot create script action, id field is empty");
        return false;
    }
    // Done before the reference test, so the required ids are exposed even when this action is not
    // built.
    AddIdList(attributes.GetValue("requires"), m_ExposedIds);
    // An action nobody refers to is skipped without error, and its script never reaches
    // CreateCommand.
    if (!IsReferenced(id))
    {
        return true;
    }
    // The provisional item of a collection only compiles: its action runs nothing.
    Core::ICommand* command =
        m_PreCompiling
            ? nullptr
            : engine->CreateCommand(attributes.GetValue("script"), id, m_Parser->GetCurrentFilePath(),
                                    static_cast<int>(m_Parser->GetCurrentLine()) - 1);
    // The command is null while precompiling, yet the action is still registered under its id.
    auto* action = new DataModel::Objects::CAction(command, true);
    SetUpEnabledState(*action, attributes, nullptr);
    SetUpObjectMetadata(action->GetInfo(), attributes, nullptr);
    m_TargetModel->AddAction(id, static_cast<DataModel::Objects::IConstActionWrapper*>(action),
                             m_ReferencedIds, 1);
    RegisterPersistenceAndExposure(id, attributes);
    return true;
}

} // namespace Morvane::AppEngine
