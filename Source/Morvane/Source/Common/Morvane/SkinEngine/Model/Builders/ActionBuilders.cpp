// The builders of the MODEL elements that declare actions: FUNCTION_INVOKE_ACTION (a built-in function,
// "OpenUrl") and ACTION (a skin script, or a type an action factory registered).

#include "Morvane/SkinEngine/Model/Builders/ActionBuilders.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/SkinEngine/Model/COpenUrlFunctionWrapperCommand.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <cstring>
#include <string>

namespace Morvane::AppEngine::ModelBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;

using detail::IsEmpty;

} // namespace

bool CFunctionInvokeActionBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    // A null id ends the element in two ways: ok still true means there is nothing to build, ok
    // false means a failure to report.
    const char* id = ReferencedId(context, attributes, "action", ok);
    if (id == nullptr)
    {
        return ok;
    }
    const char* function = attributes.GetValue("function");
    if (IsEmpty(function))
    {
        context.LogError("Cannot create action, 'function' field is empty.");
        return false;
    }
    // The comparison is exact and case-sensitive, so "openurl" is refused as well.
    if (std::strcmp(function, "OpenUrl") != 0)
    {
        // The spelling is the one skin authors have always seen.
        context.LogError((std::string(function) + ": unkown function").c_str());
        return false;
    }
    const char* url = attributes.GetValue("arg_url");
    if (url == nullptr)
    {
        context.LogError("Cannot create action, 'arg_url' field is empty.");
        return false;
    }
    // The action owns the command; the model only cuts it off from its string when it is emptied.
    auto* command = new COpenUrlFunctionWrapperCommand();
    context.TargetModel()->AddDisconnectable(*command);
    if (IsQuotedText(url))
    {
        // Strips the quote at each end: a quoted abc is five characters long, so the copy starts
        // at 1 and takes three.
        const std::string text(url + 1, std::strlen(url) - 2);
        auto* literal = new DataModel::Objects::CCaptureString(text.c_str());
        // The command is given a bare pointer, so the model takes the literal over and keeps it
        // alive for the command's use.
        context.TargetModel()->TakeOwnership(
            new CoreUtilities::TDestroyAdapter<DataModel::Objects::CCaptureString>(literal));
        command->Connect(literal);
    }
    else
    {
        // Unquoted text names a string object. The connection is queued instead of made here, so
        // that object need not exist yet.
        context.AddLinkCommand(
            new TConnectCommand<COpenUrlFunctionWrapperCommand, AppObjectKinds::ConstString>(
                context.Objects(), command, &COpenUrlFunctionWrapperCommand::Connect, url));
    }
    auto* action = new DataModel::Objects::CAction(command, true);
    // The model takes the action over, and the command with it, so neither is deleted here.
    context.TargetModel()->AddAction(id, std::unique_ptr<DataModel::Objects::IConstAction>(action),
                                     context.ReferencedIds());
    return true;
}

// Splits on the type. Anything but "Script", a missing type included, goes to the registered
// factories; a script action is built here, and only when something refers to its id.
bool CActionBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* type = attributes.GetValue("type");
    const char* id = attributes.GetValue("id");
    if (type == nullptr || std::strcmp(type, "Script") != 0)
    {
        CCustomActionFactoryEntry* entry = context.FindActionFactory(type);
        // A missing entry leaves this false without calling anything; the message for it follows
        // further down.
        const bool built = entry != nullptr && entry->CreateAndRegister(attributes);
        // Runs even when the type is unknown or the factory failed, so the id's persistence and
        // exposure do not depend on the result.
        if (!IsEmpty(id))
        {
            RegisterPersistenceAndExposure(context, id, attributes);
        }
        if (entry == nullptr)
        {
            context.LogError((std::string(type != nullptr ? type : "") + ": unkown action type").c_str());
        }
        return built;
    }
    IAppScriptEngine* engine = context.GetScriptEngine();
    if (engine == nullptr)
    {
        context.LogError("no script engine available, cannot use script actions.");
        return false;
    }
    if (IsEmpty(id))
    {
        context.LogError("cannot create script action, id field is empty");
        return false;
    }
    // Comes before the reference test, so the required ids are recorded even for an action that is
    // then left out.
    AddIdList(context, attributes.GetValue("requires"), context.ExposedIds());
    // An action nobody refers to is no error: it is skipped, with neither an action nor a
    // persistence entry made.
    if (!context.IsReferenced(id))
    {
        return true;
    }
    // The provisional item of a collection only compiles: its action runs nothing.
    Core::ICommand* command =
        context.IsPreCompiling()
            ? nullptr
            : engine->CreateCommand(attributes.GetValue("script"), id, context.Parser()->GetCurrentFilePath(),
                                    static_cast<int>(context.Parser()->GetCurrentLine()) - 1);
    // Made even when the command is null, so that the id still has an action in the model during
    // pre-compilation.
    auto* action = new DataModel::Objects::CAction(command, true);
    // The state and metadata are filled in before the model takes ownership of the action.
    SetUpEnabledState(context, *action, attributes, nullptr);
    SetUpObjectMetadata(context, action->GetInfo(), attributes, nullptr);
    context.TargetModel()->AddAction(id, std::unique_ptr<DataModel::Objects::IConstActionWrapper>(action),
                                     context.ReferencedIds());
    RegisterPersistenceAndExposure(context, id, attributes);
    return true;
}

bool CFunctionInvokeActionBuilder::PreParse(CSkinModelBuildContext& context,
                                            const Attributes& attributes) const
{
    // Another function name passes silently here; Begin reports it when it builds a referenced
    // action.
    if (detail::Equals(attributes.GetValue("function"), "OpenUrl"))
    {
        // An address in quotes is a literal, anything else names a string object.
        const char* url = attributes.GetValue("arg_url");
        // Noting the id here, ahead of the build, marks the string object as referenced before
        // Begin queues its connection.
        if (url != nullptr && !IsQuotedText(url))
        {
            context.ReferencedIds()->AddId(url);
        }
    }
    return true;
}

bool CActionBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* type = attributes.GetValue("type");
    bool result = true;
    if (detail::Equals(type, "Script"))
    {
        AddIdList(context, attributes.GetValue("requires"));
    }
    else if (CCustomActionFactoryEntry* entry = context.FindActionFactory(type))
    {
        // The factory's entry reads the attributes itself, and its answer becomes the result of
        // this element.
        result = entry->PreParse(attributes);
    }
    else
    {
        // The spelling is the one skin authors have always seen.
        Core::CCharString text(type);
        text.Append(": unkown action type");
        context.LogError(text);
        result = false;
    }
    // Reached on all three paths, so an element of unknown type still has its id considered before
    // the failure is returned.
    AddPersistentOrExposedId(context, attributes);
    return result;
}

} // namespace Morvane::AppEngine::ModelBuilders
