// The builders of the MODEL elements that declare a periodic event (TIMER), run actions on events
// (ACTION_TRIGGER) and group existing objects under aliases (GROUP).

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CObjectsGroup.h"
#include "Morvane/Math/FormulaBuilders.h"
#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/SkinEngine/Model/CActionTrigger.h"
#include "Morvane/SkinEngine/Model/CAppEngineTimer.h"
#include "Morvane/SkinEngine/Model/CFormulaParam.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/TParametrizedCaptureObject.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::AppEngine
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

bool CSkinModelFactory::BuildTimer(const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogError("Cannot create timer, id field is empty.");
        return false;
    }
    // Built whether referenced or not: scripts and triggers may reach the event by other ways, and the
    // model owns the timer without pausing it with itself.
    auto* timer = new CAppEngineTimer(m_TargetModel->GetTimerProvider());
    SetUpEnabledState(*timer, attributes, nullptr);
    SetUpRefreshTime(*timer, attributes, "refresh_time_ms");
    Core::CCharString elapsedId(id);
    elapsedId.Append(".elapsed");
    m_TargetModel->AddEventProvider(elapsedId, &timer->GetElapsedEvent(), m_ReferencedIds, 0);
    m_TargetModel->TakeOwnership(new CoreUtilities::TDestroyAdapter<CAppEngineTimer>(timer));
    return true;
}

bool CSkinModelFactory::BuildActionTrigger(const Attributes& attributes)
{
    const char* actionId = attributes.GetValue("action_id");
    const char* script = attributes.GetValue("script");
    if (IsEmpty(actionId) && IsEmpty(script))
    {
        LogError("Cannot create action trigger: empty 'action_id' and 'script' attributes.");
        return false;
    }
    const char* eventIds = attributes.GetValue("event_ids");
    if (IsEmpty(eventIds))
    {
        eventIds = attributes.GetValue("event_id");
    }
    if (IsEmpty(eventIds))
    {
        LogError("Cannot create action trigger: 'event_id' field is empty.");
        return false;
    }
    bool result = true;
    DataModel::Objects::CAction* scriptAction = nullptr;
    const bool hasScript = script != nullptr;
    if (hasScript)
    {
        if (IAppScriptEngine* engine = GetScriptEngine())
        {
            AddIdList(attributes.GetValue("requires"), m_ExposedIds);
            // The provisional item of a collection only compiles: its action runs nothing.
            Core::ICommand* command =
                m_PreCompiling ? nullptr
                               : engine->CreateCommand(script, nullptr, m_Parser->GetCurrentFilePath(),
                                                       static_cast<int>(m_Parser->GetCurrentLine()) - 1);
            scriptAction = new DataModel::Objects::CAction(command, true);
            m_TargetModel->AddDisconnectable(scriptAction, 1);
        }
        else
        {
            LogError("no script engine available, cannot use script actions.");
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
            AddFormulaConnectCommands(*this, m_Objects, *condition);
            m_TargetModel->AddDisconnectable(condition, 1);
        }
        else
        {
            LogError("Cannot create action trigger, invalid condition formula.");
            result = false;
        }
    }
    const bool async =
        attributes.GetValue("async") != nullptr && std::string(attributes.GetValue("async")) == "true";
    for (const std::string& eventId : SplitList(eventIds))
    {
        auto* trigger = new CActionTrigger(m_TargetModel->GetThreadInvoker(), m_CaptureContext);
        m_TargetModel->AddPausable(trigger, 1);
        trigger->SetAsync(async);
        trigger->SetCondition(condition);
        if (hasScript)
        {
            // A script wins over "action_id", even when no engine could compile it.
            trigger->SetAction(scriptAction);
        }
        else
        {
            AddLinkCommand(new TConnectCommand<CActionTrigger, DataModel::Objects::IConstAction>(
                m_Objects, trigger, &CActionTrigger::SetAction, actionId));
        }
        AddLinkCommand(new TConnectCommand<CActionTrigger, Core::IEventProvider>(
            m_Objects, trigger, &CActionTrigger::SetEventSource, eventId.c_str()));
    }
    return result;
}

bool CSkinModelFactory::BuildGroup(const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogError("Cannot create group, id field is empty.");
        return false;
    }
    if (!IsReferenced(id))
    {
        return true;
    }
    auto* group = new CSkinObjectsGroup();
    bool result = SetUpObjectMetadata(group->GetInfo(), attributes, nullptr);
    const std::vector<std::string> ids = SplitList(attributes.GetValue("object_ids"));
    const std::vector<std::string> aliases = SplitList(attributes.GetValue("object_aliases"));
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const char* alias = i < aliases.size() ? aliases[i].c_str() : nullptr;
        if (alias != nullptr && *alias == '\0')
        {
            LogError("Cannot create group with empty alias.");
            result = false;
            alias = nullptr;
        }
        const std::string member = alias != nullptr ? alias : ids[i];
        AddLinkCommand(new TConnectByRefWithIdCommand<CSkinObjectsGroup, Runtime::IDynamicObject>(
            m_Objects, group, &CSkinObjectsGroup::AddMember, ids[i].c_str(), alias,
            [member](CSkinObjectsGroup& target, Runtime::IDynamicObject& object)
            { target.RemoveMember(member.c_str(), object); }));
    }
    m_TargetModel->AddObjectsGroup(id, group, m_ReferencedIds, 1);
    RegisterPersistenceAndExposure(id, attributes);
    return result;
}

} // namespace Morvane::AppEngine
