// The builders of the MODEL parameters: PARAM (a writable parameter with its information and its
// on-change script), FORMULA_PARAM (computed from other objects) and PARAM_ANIMATOR.

#include "Morvane/SkinEngine/Model/Builders/ParamBuilders.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureParamAnimation.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/Math/FormulaBuilders.h"
#include "Morvane/Math/IConstant.h"
#include "Morvane/SkinEngine/Model/CEventConnector.h"
#include "Morvane/SkinEngine/Model/CFormulaParam.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Morvane/SkinEngine/Model/Readers/ParamInfoReader.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/TParametrizedCaptureObject.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace Morvane::AppEngine::ModelBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
namespace Objects = DataModel::Objects;

using detail::IsEmpty;

} // namespace

// A null id ends the build early, and the flag filled in by ReferencedId decides whether that
// counts as success or as failure.
bool CParamBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "parameter", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto owned = std::make_unique<Objects::CCaptureParam>();
    // Still used after the hand-over: the model keeps it alive with itself, a refused id included.
    Objects::CCaptureParam* param = owned.get();
    const bool result = ReadParamInfo(context, param->GetInfo(), attributes, nullptr);
    // Has to follow ReadParamInfo, which supplies the default. It also comes before the script is
    // connected, so setting the initial value does not run the on-change script.
    param->SetValue(param->GetInfo().GetDefault());
    if (!context.TargetModel()->AddParam(id, std::move(owned), context.ReferencedIds()))
    {
        return false;
    }
    // Runs even when the parameter information was faulty: such a parameter stays registered in
    // the model, but the element then fails and its script is not connected.
    RegisterPersistenceAndExposure(context, id, attributes);
    if (!result)
    {
        return false;
    }
    const char* script = attributes.GetValue("on_value_changed_script");
    if (script == nullptr)
    {
        return true;
    }
    IAppScriptEngine* engine = context.GetScriptEngine();
    // Without a script engine, or while pre-compiling, the parameter is complete as it stands and
    // the script is left out without an error.
    if (engine == nullptr || context.IsPreCompiling())
    {
        return true;
    }
    Core::ICommand* command = engine->CreateCommand(script, id, context.Parser()->GetCurrentFilePath(),
                                                    context.Parser()->GetCurrentLine() - 1);
    if (command != nullptr)
    {
        // The model owns the command; the connector lets its disconnect pass cut the script off before
        // the command goes.
        context.TargetModel()->TakeOwnership(new CoreUtilities::TDestroyAdapter<Core::ICommand>(command));
        param->GetValueChangedEvent().Connect(command);
        context.TargetModel()->AddDisconnectable(
            std::make_unique<CEventConnector>(&param->GetValueChangedEvent(), command));
    }
    return true;
}

// The function parsed here passes to the parameter through release(), so on each earlier return
// the unique_ptr still frees it.
bool CFormulaParamBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        context.LogError("Cannot create param, id field is empty.");
        return false;
    }
    // Parsed before the reference check, so that a broken formula fails even when nobody reads it.
    std::unique_ptr<CFormulaParam::Function> function(
        Math::BuildParametrizedFunctionFromFormula(attributes.GetValue("formula")));
    if (function == nullptr)
    {
        context.LogError("Cannot create param, invalid formula.");
        return false;
    }
    if (!context.IsReferenced(id))
    {
        return true;
    }
    auto* param = new CFormulaParam(function.release());
    const bool result = ReadParamInfo(context, param->GetInfo(), attributes, nullptr);
    // The const registration makes this a read-only parameter for the model. The raw pointer is
    // used again below to queue the commands that connect the formula's inputs, but only when the
    // id was accepted.
    const bool registered = context.TargetModel()->AddConstParam(
        id, std::unique_ptr<SkinModelParam::ConstWrapper>(param), context.ReferencedIds());
    if (registered)
    {
        RegisterPersistenceAndExposure(context, id, attributes);
        AddFormulaConnectCommands(context, context.Objects(), *param);
    }
    // Faulty parameter information does not undo the registration; the parameter stays connected
    // while the element reports failure.
    return result && registered;
}

bool CParamAnimatorBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* id = attributes.GetValue("id");
    const char* paramId = attributes.GetValue("param_id");
    // Checked ahead of the reference test, so an animator lacking either id fails even when
    // nothing refers to it.
    if (IsEmpty(id) || IsEmpty(paramId))
    {
        context.LogError("Cannot create parameter animator, id or param_id field is empty.");
        return false;
    }
    if (!context.IsReferenced(id))
    {
        return true;
    }
    using Animation = Objects::CCaptureParamAnimation;
    auto* animator = new Animation(context.TargetModel()->GetTimerProvider());
    SetUpObjectMetadata(context, animator->GetInfo(), attributes, nullptr);
    if (!context.TargetModel()->AddParam(id, std::unique_ptr<SkinModelParam::Wrapper>(animator),
                                         context.ReferencedIds()))
    {
        return false;
    }
    RegisterPersistenceAndExposure(context, id, attributes);
    // Passed by reference, unlike the links, which are handed over as owned pausables: the
    // animator already belongs to the model through AddParam, and a second owner would delete it
    // twice.
    context.TargetModel()->AddPausable(*animator);
    // The animated parameter may not exist yet, so only its id is given here and Connect is called
    // when the command runs.
    context.AddLinkCommand(new TConnectCommand<Animation, SkinModelParam::Object>(
        context.Objects(), animator, &Animation::Connect, paramId));
    // Both results are taken before they are combined in the return, so a failing refresh time
    // does not keep the enabled state from being set up.
    const bool refreshTime = SetUpRefreshTime(context, *animator, attributes);
    const bool enabled = SetUpEnabledState(context, *animator, attributes, nullptr);
    // Here -1 stands for "not given": a missing duration, or a written -1, leaves the animator's
    // own duration alone, while 500 is passed on as 500 milliseconds.
    const int duration = detail::ReadIntegerOr(attributes.GetValue("duration_ms"), -1);
    if (duration != -1)
    {
        animator->SetDuration(duration);
    }
    return refreshTime && enabled;
}

bool CParamBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {}, true);
    return true;
}

// Parses the formula only to record the objects it refers to, then drops it; Begin parses it again
// for the real parameter. An empty id skips this step without failing, since Begin logs that
// error. The persistent or exposed id is handled in either case.
bool CFormulaParamBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    if (!IsEmpty(id))
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> function(
            Math::BuildParametrizedFunctionFromFormula(attributes.GetValue("formula")));
        result = RegisterFormulaReferences(context, id, function.get());
    }
    AddPersistentOrExposedId(context, attributes);
    return result;
}

bool CParamAnimatorBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    // Naming "param_id" makes the animated parameter count as referenced, so that its builder does
    // not skip it as unused.
    MarkReferencedIds(context, attributes, {"param_id"}, {}, true);
    return true;
}

} // namespace Morvane::AppEngine::ModelBuilders
