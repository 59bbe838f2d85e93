// The builders of the MODEL elements that declare the skin's own values: strings, custom properties and
// their selector, the persistence and exposure declarations, the parameter animator, the recorders over
// time and the parameters that sample curves and surfaces.

#include "Morvane/SkinEngine/Model/Builders/ValueBuilders.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureCurveValueParam.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureParamAnimation.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/CCaptureSurfaceFromCurveOverTime.h"
#include "Morvane/DataModel/CCaptureSurfaceValueParam.h"
#include "Morvane/DataModel/CConstantToCaptureParamAdapter.h"
#include "Morvane/DataModel/CCurveFromParamOverTime.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/Math/CConstantBinaryFunction.h"
#include "Morvane/Math/CConstantFunction.h"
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
#include "Morvane/SkinEngine/Model/TConstCaptureObjectSelector.h"
#include "Morvane/SkinEngine/Model/TParametrizedCaptureObject.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
namespace Objects = DataModel::Objects;

using detail::IsEmpty;

// Every ';'-separated piece, an empty one between two separators included.
using detail::SplitIds;

// A base-10 integer; the fallback when the text is absent or does not begin with one.
int ReadInteger(const char* text, int fallback)
{
    if (IsEmpty(text))
    {
        return fallback;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text)
    {
        return fallback;
    }
    return static_cast<int>(value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : value));
}

// Duration, refresh time, name, comment and paused state of a recorder, then its registration, its
// persistence and its source; the paused parameter only when the refresh time was read.
template <class Recorder, class Register>
bool BuildRecorder(CSkinModelBuildContext& context, IAppObjectsDictionary* objects,
                   const Attributes& attributes, const char* id, Recorder* recorder, Register registerObject,
                   const char* sourceAttribute)
{
    recorder->SetDuration(ReadInteger(attributes.GetValue("duration_ms"), 5000));
    const bool refreshTime = SetUpRefreshTime(context, *recorder, attributes);
    recorder->GetInfo().SetComment(attributes.GetValue("comment"));
    recorder->GetInfo().SetName(attributes.GetValue("name"));
    recorder->SetPaused(detail::Equals(attributes.GetValue("paused"), "true"));
    if (!registerObject(recorder))
    {
        return false;
    }
    RegisterPersistenceAndExposure(context, id, attributes);
    context.AddLinkCommand(new TConnectCommand<Recorder, typename Recorder::Source>(
        objects, recorder, &Recorder::SetSource, attributes.GetValue(sourceAttribute)));
    if (!refreshTime)
    {
        return false;
    }
    return PublishPausedParam(context, id, *recorder);
}

const char* TextOr(const char* text, const char* fallback)
{
    return text != nullptr ? text : fallback;
}

// The axes are members of the curve's or surface's own information, so reading into them in place is
// sound; the item list of an enumerated axis keeps pointing at the axis it fills.
Objects::CParamInfo& Axis(const Objects::CParamInfo& axis)
{
    return const_cast<Objects::CParamInfo&>(axis);
}

} // namespace

bool CParamBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "parameter", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* param = new Objects::CCaptureParam();
    const bool result = ReadParamInfo(context, param->GetInfo(), attributes, nullptr);
    param->SetValue(param->GetInfo().GetDefault());
    if (!context.TargetModel()->AddParam(id, param, context.ReferencedIds(), 1))
    {
        return false;
    }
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
        context.TargetModel()->AddDisconnectable(new CEventConnector(&param->GetValueChangedEvent(), command),
                                                 1);
    }
    return true;
}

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
    const bool registered = context.TargetModel()->AddConstParam(
        id, static_cast<SkinModelParam::ConstWrapper*>(param), context.ReferencedIds(), 1);
    if (registered)
    {
        RegisterPersistenceAndExposure(context, id, attributes);
        AddFormulaConnectCommands(context, context.Objects(), *param);
    }
    return result && registered;
}

bool CFormulaCurveBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        context.LogError("Cannot create curve, id field is empty.");
        return false;
    }
    std::unique_ptr<CFormulaCurve::Function> function(Math::BuildParametrizedCurveFromFormula(
        attributes.GetValue("formula"), TextOr(attributes.GetValue("variable"), "x")));
    if (function == nullptr)
    {
        context.LogError("Cannot create curve, invalid formula.");
        return false;
    }
    if (!context.IsReferenced(id))
    {
        return true;
    }
    auto* curve = new CFormulaCurve(function.release());
    Objects::CCurveInfo& info = curve->GetInfo();
    bool result = ReadParamInfo(context, Axis(info.GetXInfo()), attributes, "x_");
    result = ReadParamInfo(context, Axis(info.GetYInfo()), attributes, "y_") && result;
    const bool registered = context.TargetModel()->AddConstCurve(
        id, static_cast<SkinModelCurve::ConstWrapper*>(curve), context.ReferencedIds(), 1);
    if (registered)
    {
        RegisterPersistenceAndExposure(context, id, attributes);
        AddFormulaConnectCommands(context, context.Objects(), *curve);
    }
    return result && registered;
}

bool CFormulaSurfaceBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        context.LogError("Cannot create surface, id field is empty.");
        return false;
    }
    std::unique_ptr<CFormulaSurface::Function> function(Math::BuildParametrizedSurfaceFromFormula(
        attributes.GetValue("formula"), TextOr(attributes.GetValue("x_variable"), "x"),
        TextOr(attributes.GetValue("y_variable"), "y")));
    if (function == nullptr)
    {
        context.LogError("Cannot create surface, invalid formula.");
        return false;
    }
    if (!context.IsReferenced(id))
    {
        return true;
    }
    auto* surface = new CFormulaSurface(function.release());
    Objects::CSurfaceInfo& info = surface->GetInfo();
    bool result = ReadParamInfo(context, Axis(info.GetXInfo()), attributes, "x_");
    result = ReadParamInfo(context, Axis(info.GetYInfo()), attributes, "y_") && result;
    result = ReadParamInfo(context, Axis(info.GetZInfo()), attributes, "z_") && result;
    const bool registered = context.TargetModel()->AddConstSurface(
        id, static_cast<SkinModelSurface::ConstWrapper*>(surface), context.ReferencedIds(), 1);
    if (registered)
    {
        RegisterPersistenceAndExposure(context, id, attributes);
        AddFormulaConnectCommands(context, context.Objects(), *surface);
    }
    return result && registered;
}

bool CCurveBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "curve", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* curve = new Objects::CCaptureCurve();
    Objects::CCurveInfo& info = curve->GetInfo();
    bool result = SetUpObjectMetadata(context, info, attributes, nullptr);
    result = ReadParamInfo(context, Axis(info.GetXInfo()), attributes, "x_") && result;
    result = ReadParamInfo(context, Axis(info.GetYInfo()), attributes, "y_") && result;
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefault()));
    result = context.TargetModel()->AddCurve(id, static_cast<SkinModelCurve::Object*>(curve),
                                             context.ReferencedIds(), 1) &&
             result;
    RegisterPersistenceAndExposure(context, id, attributes);
    return result;
}

bool CSurfaceBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "surface", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* surface = new Objects::CCaptureSurface();
    Objects::CSurfaceInfo& info = surface->GetInfo();
    bool result = SetUpObjectMetadata(context, info, attributes, nullptr);
    result = ReadParamInfo(context, Axis(info.GetXInfo()), attributes, "x_") && result;
    result = ReadParamInfo(context, Axis(info.GetYInfo()), attributes, "y_") && result;
    result = ReadParamInfo(context, Axis(info.GetZInfo()), attributes, "z_") && result;
    surface->SetValue(Math::CConstantBinaryFunction(info.GetZInfo().GetDefault()));
    result = context.TargetModel()->AddSurface(id, static_cast<SkinModelSurface::Object*>(surface),
                                               context.ReferencedIds(), 1) &&
             result;
    RegisterPersistenceAndExposure(context, id, attributes);
    return result;
}

bool CStringBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "string", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* string = new Objects::CCaptureString();
    string->GetInfo().SetDefault(attributes.GetValue("default"));
    const bool result = SetUpObjectMetadata(context, string->GetInfo(), attributes, nullptr);
    string->SetValue(string->GetInfo().GetDefault());
    // A refused id is reported by the model and leaves the element's result alone.
    context.TargetModel()->AddString(id, static_cast<SkinModelString::Object*>(string),
                                     context.ReferencedIds(), 1);
    RegisterPersistenceAndExposure(context, id, attributes);
    return result;
}

bool CPropertyBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "property", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* property =
        new Objects::CCaptureCustomProperty(context.TargetModel()->GetPropertyValueInitializer());
    const bool result = SetUpObjectMetadata(context, property->GetInfo(), attributes, nullptr);
    context.TargetModel()->AddCustomProperty(id, static_cast<SkinModelCustomProperty::Object*>(property),
                                             context.ReferencedIds(), 1);
    RegisterPersistenceAndExposure(context, id, attributes);
    return result;
}

bool CPropertySelectorBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "property selector", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* selector = new CCustomPropertySelector();
    if (!context.TargetModel()->AddConstCustomProperty(
            id, static_cast<SkinModelCustomProperty::ConstObject*>(selector), context.ReferencedIds(), 1))
    {
        return false;
    }
    context.TargetModel()->AddDisconnectable(selector, 0);
    const char* ids = attributes.GetValue("object_ids");
    if (IsEmpty(ids))
    {
        context.LogError("Cannot create property selector, custom_prop_ids field is empty.");
        return false;
    }
    const std::vector<std::string> candidates = SplitIds(ids);
    for (const std::string& candidate : candidates)
    {
        // Kept as bindings: a candidate of a collection item is released before the item goes.
        context.AddLinkCommand(
            new TConnectByRefWithIdCommand<CCustomPropertySelector, SkinModelCustomProperty::ConstObject>(
                context.Objects(), selector, &CCustomPropertySelector::SetCandidate, candidate.c_str(),
                nullptr,
                [](CCustomPropertySelector& target, SkinModelCustomProperty::ConstObject& object)
                { target.ReleaseCandidate(object); }));
    }
    Core::CCharString indexId(id);
    indexId.Append(".selected_index");
    if (!context.IsReferenced(indexId))
    {
        return true;
    }
    Objects::CParamInfo info(Objects::Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
    info.SetName(indexId);
    info.SetMin(-1);
    info.SetMax(static_cast<double>(candidates.size()) - 1);
    info.SetDefault(0);
    info.SetType(Objects::Integer);
    using Wrapper = DataModel::TCaptureValueWrapper<CCustomPropertySelector, Objects::IConstParamInfo,
                                                    Objects::CParamInfo, int, int>;
    auto wrapper = std::make_unique<Wrapper>(selector, &CCustomPropertySelector::GetSelectedIndex,
                                             &CCustomPropertySelector::SetSelectedIndex);
    wrapper->GetInfo().CopyFrom(info);
    return context.TargetModel()->AddParam(indexId, static_cast<SkinModelParam::Object*>(wrapper.release()),
                                           context.ReferencedIds(), 1);
}

bool CPersistentObjectsBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* ids = attributes.GetValue("param_ids");
    AddIdList(context, ids != nullptr ? ids : attributes.GetValue("object_ids"), &context.PersistentIds());
    return true;
}

bool CExposedObjectsBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    AddIdList(context, attributes.GetValue("object_ids"), context.ExposedIds());
    return true;
}

bool CParamAnimatorBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* id = attributes.GetValue("id");
    const char* paramId = attributes.GetValue("param_id");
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
    if (!context.TargetModel()->AddParam(id, static_cast<SkinModelParam::Wrapper*>(animator),
                                         context.ReferencedIds(), 1))
    {
        return false;
    }
    RegisterPersistenceAndExposure(context, id, attributes);
    context.TargetModel()->AddPausable(animator, 0);
    context.AddLinkCommand(new TConnectCommand<Animation, SkinModelParam::Object>(
        context.Objects(), animator, &Animation::Connect, paramId));
    const bool refreshTime = SetUpRefreshTime(context, *animator, attributes);
    const bool enabled = SetUpEnabledState(context, *animator, attributes, nullptr);
    const int duration = ReadInteger(attributes.GetValue("duration_ms"), -1);
    if (duration != -1)
    {
        animator->SetDuration(duration);
    }
    return refreshTime && enabled;
}

bool CCurveFromParamOverTimeBuilder::Begin(CSkinModelBuildContext& context,
                                           const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "curve", ok);
    if (id == nullptr)
    {
        return ok;
    }
    using Recorder = Objects::CCurveFromParamOverTime;
    return BuildRecorder(
        context, context.Objects(), attributes, id,
        new Recorder(nullptr, context.TargetModel()->GetTimerProvider()),
        [&](Recorder* recorder)
        {
            return context.TargetModel()->AddConstCurve(
                id, static_cast<SkinModelCurve::ConstWrapper*>(recorder), context.ReferencedIds(), 1);
        },
        "param_id");
}

bool CSurfaceFromCurveOverTimeBuilder::Begin(CSkinModelBuildContext& context,
                                             const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "surface", ok);
    if (id == nullptr)
    {
        return ok;
    }
    using Recorder = Objects::CCaptureSurfaceFromCurveOverTime;
    return BuildRecorder(
        context, context.Objects(), attributes, id,
        new Recorder(nullptr, context.TargetModel()->GetTimerProvider()),
        [&](Recorder* recorder)
        {
            return context.TargetModel()->AddConstSurface(
                id, static_cast<SkinModelSurface::ConstWrapper*>(recorder), context.ReferencedIds(), 1);
        },
        "curve_id");
}

bool CCurveValueParamBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "curve", ok);
    if (id == nullptr)
    {
        return ok;
    }
    using Param = Objects::CCaptureCurveValueParam;
    auto* param = new Param();
    if (!context.TargetModel()->AddConstParam(id, static_cast<SkinModelParam::ConstWrapper*>(param),
                                              context.ReferencedIds(), 1))
    {
        return false;
    }
    const char* curveId = attributes.GetValue("curve_id");
    const char* xId = attributes.GetValue("x_param_id");
    // The commands queued before a missing id stay queued.
    if (curveId != nullptr)
    {
        context.AddLinkCommand(
            new TConnectCommand<Param, Param::Curve>(context.Objects(), param, &Param::SetCurve, curveId));
    }
    if (curveId == nullptr || xId == nullptr)
    {
        context.LogError("Cannot create curve, an id field is missing.");
        return false;
    }
    context.AddLinkCommand(
        new TConnectCommand<Param, Param::Position>(context.Objects(), param, &Param::SetPosition, xId));
    return true;
}

bool CSurfaceValueParamBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "surface", ok);
    if (id == nullptr)
    {
        return ok;
    }
    using Param = Objects::CCaptureSurfaceValueParam;
    auto* param = new Param();
    if (!context.TargetModel()->AddConstParam(id, static_cast<SkinModelParam::ConstWrapper*>(param),
                                              context.ReferencedIds(), 1))
    {
        return false;
    }
    const char* surfaceId = attributes.GetValue("surface_id");
    const char* xId = attributes.GetValue("x_param_id");
    const char* yId = attributes.GetValue("y_param_id");
    if (surfaceId != nullptr)
    {
        context.AddLinkCommand(new TConnectCommand<Param, Param::Surface>(context.Objects(), param,
                                                                          &Param::SetSurface, surfaceId));
        if (xId != nullptr)
        {
            context.AddLinkCommand(new TConnectCommand<Param, Param::Position>(context.Objects(), param,
                                                                               &Param::SetPositionX, xId));
            if (yId != nullptr)
            {
                context.AddLinkCommand(new TConnectCommand<Param, Param::Position>(
                    context.Objects(), param, &Param::SetPositionY, yId));
                return true;
            }
        }
    }
    context.LogError("Cannot create surface, an id field is missing.");
    return false;
}

bool CParamBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {}, true);
    return true;
}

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
    MarkReferencedIds(context, attributes, {"param_id"}, {}, true);
    return true;
}

bool CCurveBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {}, true);
    return true;
}

bool CFormulaCurveBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    if (!IsEmpty(id))
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> function(
            Math::BuildParametrizedCurveFromFormula(attributes.GetValue("formula"), "x"));
        result = RegisterFormulaReferences(context, id, function.get());
    }
    AddPersistentOrExposedId(context, attributes);
    return result;
}

bool CCurveFromParamOverTimeBuilder::PreParse(CSkinModelBuildContext& context,
                                              const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {"param_id"}, {}, true);
    return true;
}

bool CCurveValueParamBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {"curve_id", "x_param_id"}, {}, true);
    return true;
}

bool CSurfaceBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {}, true);
    return true;
}

bool CFormulaSurfaceBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    if (!IsEmpty(id))
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> function(
            Math::BuildParametrizedSurfaceFromFormula(attributes.GetValue("formula"), "x", "y"));
        result = RegisterFormulaReferences(context, id, function.get());
    }
    AddPersistentOrExposedId(context, attributes);
    return result;
}

bool CSurfaceFromCurveOverTimeBuilder::PreParse(CSkinModelBuildContext& context,
                                                const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {"curve_id"}, {}, true);
    return true;
}

bool CSurfaceValueParamBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {"surface_id", "x_param_id", "y_param_id"}, {}, true);
    return true;
}

bool CStringBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {}, true);
    return true;
}

bool CPropertyBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {}, true);
    return true;
}

bool CPropertySelectorBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {"object_ids", "param_ids"}, false);
    return true;
}

bool CPersistentObjectsBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {"object_ids", "param_ids"}, false);
    return true;
}

bool CExposedObjectsBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {"object_ids", "param_ids"}, false);
    return true;
}

bool CRequiredObjectsBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {"object_ids", "param_ids"}, false);
    return true;
}

} // namespace Morvane::AppEngine
