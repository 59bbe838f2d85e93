// The builders of the MODEL elements that declare a periodic event (TIMER), run actions on events
// (ACTION_TRIGGER) and group existing objects under aliases (GROUP).

#include "Morvane/SkinEngine/Model/Builders/TimerAndGroupBuilders.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CObjectsGroup.h"
#include "Morvane/Math/FormulaBuilders.h"
#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/SkinEngine/Model/CActionTrigger.h"
#include "Morvane/SkinEngine/Model/CAppEngineTimer.h"
#include "Morvane/SkinEngine/Model/CFormulaParam.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/TParametrizedCaptureObject.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::AppEngine::ModelBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;

using detail::IsEmpty;

// The group a GROUP element builds, with the by-reference member the link command calls.
class CSkinObjectsGroup : public DataModel::CObjectsGroup
{
public:
    bool AddMember(const char* alias, Runtime::IDynamicObject& object) { return AddObject(alias, &object); }
    // The member of that name goes when it is still that object.
    void RemoveMember(const char* alias, const Runtime::IDynamicObject& object)
    {
        if (alias != nullptr && GetObjects().Find(alias) == &object)
        {
            GetObjects().Remove(alias);
        }
    }
};

} // namespace

bool CTimerBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        context.LogError("Cannot create timer, id field is empty.");
        return false;
    }
    // Built whether referenced or not: scripts and triggers may reach the event by other ways, and the
    // model owns the timer without pausing it with itself.
    auto* timer = new CAppEngineTimer(context.TargetModel()->GetTimerProvider());
    SetUpEnabledState(context, *timer, attributes, nullptr);
    SetUpRefreshTime(context, *timer, attributes, "refresh_time_ms");
    Core::CCharString elapsedId(id);
    elapsedId.Append(".elapsed");
    context.TargetModel()->AddEventProvider(elapsedId, timer->GetElapsedEvent(), context.ReferencedIds());
    context.TargetModel()->TakeOwnership(new CoreUtilities::TDestroyAdapter<CAppEngineTimer>(timer));
    return true;
}

bool CActionTriggerBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* actionId = attributes.GetValue("action_id");
    const char* script = attributes.GetValue("script");
    if (IsEmpty(actionId) && IsEmpty(script))
    {
        context.LogError("Cannot create action trigger: empty 'action_id' and 'script' attributes.");
        return false;
    }
    const char* eventIds = attributes.GetValue("event_ids");
    if (IsEmpty(eventIds))
    {
        eventIds = attributes.GetValue("event_id");
    }
    if (IsEmpty(eventIds))
    {
        context.LogError("Cannot create action trigger: 'event_id' field is empty.");
        return false;
    }
    bool result = true;
    DataModel::Objects::CAction* scriptAction = nullptr;
    const bool hasScript = script != nullptr;
    if (hasScript)
    {
        if (IAppScriptEngine* engine = context.GetScriptEngine())
        {
            AddIdList(context, attributes.GetValue("requires"), context.ExposedIds());
            // The provisional item of a collection only compiles: its action runs nothing.
            Core::ICommand* command =
                context.IsPreCompiling()
                    ? nullptr
                    : engine->CreateCommand(script, nullptr, context.Parser()->GetCurrentFilePath(),
                                            static_cast<int>(context.Parser()->GetCurrentLine()) - 1);
            scriptAction = new DataModel::Objects::CAction(command, true);
            context.TargetModel()->AddDisconnectable(
                std::unique_ptr<DataModel::Objects::CAction>(scriptAction));
        }
        else
        {
            context.LogError("no script engine available, cannot use script actions.");
        }
    }
    CFormulaParam* condition = nullptr;
    if (const char* formula = attributes.GetValue("condition_formula"))
    {
        std::unique_ptr<CFormulaParam::Function> function(
            Math::BuildParametrizedFunctionFromFormula(formula));
        if (function != nullptr)
        {
            condition = new CFormulaParam(function.release());
            AddFormulaConnectCommands(context, context.Objects(), *condition);
            context.TargetModel()->AddDisconnectable(std::unique_ptr<CFormulaParam>(condition));
        }
        else
        {
            context.LogError("Cannot create action trigger, invalid condition formula.");
            result = false;
        }
    }
    const bool async =
        attributes.GetValue("async") != nullptr && std::string(attributes.GetValue("async")) == "true";
    for (const std::string& eventId : SplitList(eventIds))
    {
        auto* trigger =
            new CActionTrigger(context.TargetModel()->GetThreadInvoker(), context.CaptureContext());
        context.TargetModel()->AddPausable(std::unique_ptr<CActionTrigger>(trigger));
        trigger->SetAsync(async);
        trigger->SetCondition(condition);
        if (hasScript)
        {
            // A script wins over "action_id", even when no engine could compile it.
            trigger->SetAction(scriptAction);
        }
        else
        {
            context.AddLinkCommand(new TConnectCommand<CActionTrigger, DataModel::Objects::IConstAction>(
                context.Objects(), trigger, &CActionTrigger::SetAction, actionId));
        }
        context.AddLinkCommand(new TConnectCommand<CActionTrigger, Core::IEventProvider>(
            context.Objects(), trigger, &CActionTrigger::SetEventSource, eventId.c_str()));
    }
    return result;
}

bool CGroupBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        context.LogError("Cannot create group, id field is empty.");
        return false;
    }
    if (!context.IsReferenced(id))
    {
        return true;
    }
    auto* group = new CSkinObjectsGroup();
    bool result = SetUpObjectMetadata(context, group->GetInfo(), attributes, nullptr);
    const std::vector<std::string> ids = SplitList(attributes.GetValue("object_ids"));
    const std::vector<std::string> aliases = SplitList(attributes.GetValue("object_aliases"));
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const char* alias = i < aliases.size() ? aliases[i].c_str() : nullptr;
        if (alias != nullptr && *alias == '\0')
        {
            context.LogError("Cannot create group with empty alias.");
            result = false;
            alias = nullptr;
        }
        const std::string member = alias != nullptr ? alias : ids[i];
        context.AddLinkCommand(new TConnectByRefWithIdCommand<CSkinObjectsGroup, Runtime::IDynamicObject>(
            context.Objects(), group, &CSkinObjectsGroup::AddMember, ids[i].c_str(), alias,
            [member](CSkinObjectsGroup& target, Runtime::IDynamicObject& object)
            { target.RemoveMember(member.c_str(), object); }));
    }
    context.TargetModel()->AddObjectsGroup(id, std::unique_ptr<CSkinObjectsGroup>(group),
                                           context.ReferencedIds());
    RegisterPersistenceAndExposure(context, id, attributes);
    return result;
}

bool CActionTriggerBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    AddReferencedId(context, attributes, "action_id");
    AddIdList(context, attributes.GetValue("event_id"));
    AddIdList(context, attributes.GetValue("event_ids"));
    bool result = true;
    if (const char* condition = attributes.GetValue("condition_formula"))
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> function(
            Math::BuildParametrizedFunctionFromFormula(condition));
        result = RegisterFormulaReferences(context, "ACTION_TRIGGER", function.get());
    }
    AddIdList(context, attributes.GetValue("requires"));
    return result;
}

bool CGroupBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {"object_ids"}, true);
    return true;
}

} // namespace Morvane::AppEngine::ModelBuilders
