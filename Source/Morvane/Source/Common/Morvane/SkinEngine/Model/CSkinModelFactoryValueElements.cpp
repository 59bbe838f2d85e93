// The builders of the MODEL elements that declare the skin's own values: strings, custom properties and
// their selector, the persistence and exposure declarations, the parameter animator, the recorders over
// time and the parameters that sample curves and surfaces.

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
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/TConstCaptureObjectSelector.h"
#include "Morvane/SkinEngine/Model/TParametrizedCaptureObject.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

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

using detail::Equals;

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
bool BuildRecorder(CSkinModelFactory& factory, IAppObjectsDictionary* objects, const Attributes& attributes,
                   const char* id, Recorder* recorder, Register registerObject, const char* sourceAttribute)
{
    recorder->SetDuration(ReadInteger(attributes.GetValue("duration_ms"), 5000));
    const bool refreshTime = factory.SetUpRefreshTime(*recorder, attributes);
    recorder->GetInfo().SetComment(attributes.GetValue("comment"));
    recorder->GetInfo().SetName(attributes.GetValue("name"));
    recorder->SetPaused(Equals(attributes.GetValue("paused"), "true"));
    if (!registerObject(recorder))
    {
        return false;
    }
    factory.RegisterPersistenceAndExposure(id, attributes);
    factory.AddLinkCommand(new TConnectCommand<Recorder, typename Recorder::Source>(
        objects, recorder, &Recorder::SetSource, attributes.GetValue(sourceAttribute)));
    if (!refreshTime)
    {
        return false;
    }
    return factory.PublishPausedParam(id, *recorder);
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

const char* CSkinModelFactory::ReferencedId(const Attributes& attributes, const char* kind, bool& ok) const
{
    const char* id = attributes.GetValue("id");
    ok = !IsEmpty(id);
    if (!ok)
    {
        LogError(("Cannot create " + std::string(kind) + ", id field is empty.").c_str());
        return nullptr;
    }
    return IsReferenced(id) ? id : nullptr;
}

bool CSkinModelFactory::BuildParam(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "parameter", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* param = new Objects::CCaptureParam();
    const bool result = ReadParamInfo(param->GetInfo(), attributes, nullptr);
    param->SetValue(param->GetInfo().GetDefault());
    if (!m_TargetModel->AddParam(id, param, m_ReferencedIds, 1))
    {
        return false;
    }
    RegisterPersistenceAndExposure(id, attributes);
    if (!result)
    {
        return false;
    }
    const char* script = attributes.GetValue("on_value_changed_script");
    if (script == nullptr)
    {
        return true;
    }
    IAppScriptEngine* engine = GetScriptEngine();
    if (engine == nullptr || m_PreCompiling)
    {
        return true;
    }
    Core::ICommand* command =
        engine->CreateCommand(script, id, m_Parser->GetCurrentFilePath(), m_Parser->GetCurrentLine() - 1);
    if (command != nullptr)
    {
        // The model owns the command; the connector lets its disconnect pass cut the script off before
        // the command goes.
        m_TargetModel->TakeOwnership(new CoreUtilities::TDestroyAdapter<Core::ICommand>(command));
        param->GetValueChangedEvent().Connect(command);
        m_TargetModel->AddDisconnectable(new CEventConnector(&param->GetValueChangedEvent(), command), 1);
    }
    return true;
}

bool CSkinModelFactory::BuildFormulaParam(const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogError("Cannot create param, id field is empty.");
        return false;
    }
    // Parsed before the reference check, so that a broken formula fails even when nobody reads it.
    std::unique_ptr<CFormulaParam::Function> function(
        Math::BuildParametrizedFunctionFromFormula(attributes.GetValue("formula")));
    if (function == nullptr)
    {
        LogError("Cannot create param, invalid formula.");
        return false;
    }
    if (!IsReferenced(id))
    {
        return true;
    }
    auto* param = new CFormulaParam(function.release());
    const bool result = ReadParamInfo(param->GetInfo(), attributes, nullptr);
    const bool registered = m_TargetModel->AddConstParam(
        id, static_cast<SkinModelParam::ConstWrapper*>(param), m_ReferencedIds, 1);
    if (registered)
    {
        RegisterPersistenceAndExposure(id, attributes);
        AddFormulaConnectCommands(*this, m_Objects, *param);
    }
    return result && registered;
}

bool CSkinModelFactory::BuildFormulaCurve(const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogError("Cannot create curve, id field is empty.");
        return false;
    }
    std::unique_ptr<CFormulaCurve::Function> function(Math::BuildParametrizedCurveFromFormula(
        attributes.GetValue("formula"), TextOr(attributes.GetValue("variable"), "x")));
    if (function == nullptr)
    {
        LogError("Cannot create curve, invalid formula.");
        return false;
    }
    if (!IsReferenced(id))
    {
        return true;
    }
    auto* curve = new CFormulaCurve(function.release());
    Objects::CCurveInfo& info = curve->GetInfo();
    bool result = ReadParamInfo(Axis(info.GetXInfo()), attributes, "x_");
    result = ReadParamInfo(Axis(info.GetYInfo()), attributes, "y_") && result;
    const bool registered = m_TargetModel->AddConstCurve(
        id, static_cast<SkinModelCurve::ConstWrapper*>(curve), m_ReferencedIds, 1);
    if (registered)
    {
        RegisterPersistenceAndExposure(id, attributes);
        AddFormulaConnectCommands(*this, m_Objects, *curve);
    }
    return result && registered;
}

bool CSkinModelFactory::BuildFormulaSurface(const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogError("Cannot create surface, id field is empty.");
        return false;
    }
    std::unique_ptr<CFormulaSurface::Function> function(Math::BuildParametrizedSurfaceFromFormula(
        attributes.GetValue("formula"), TextOr(attributes.GetValue("x_variable"), "x"),
        TextOr(attributes.GetValue("y_variable"), "y")));
    if (function == nullptr)
    {
        LogError("Cannot create surface, invalid formula.");
        return false;
    }
    if (!IsReferenced(id))
    {
        return true;
    }
    auto* surface = new CFormulaSurface(function.release());
    Objects::CSurfaceInfo& info = surface->GetInfo();
    bool result = ReadParamInfo(Axis(info.GetXInfo()), attributes, "x_");
    result = ReadParamInfo(Axis(info.GetYInfo()), attributes, "y_") && result;
    result = ReadParamInfo(Axis(info.GetZInfo()), attributes, "z_") && result;
    const bool registered = m_TargetModel->AddConstSurface(
        id, static_cast<SkinModelSurface::ConstWrapper*>(surface), m_ReferencedIds, 1);
    if (registered)
    {
        RegisterPersistenceAndExposure(id, attributes);
        AddFormulaConnectCommands(*this, m_Objects, *surface);
    }
    return result && registered;
}

bool CSkinModelFactory::BuildCurve(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "curve", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* curve = new Objects::CCaptureCurve();
    Objects::CCurveInfo& info = curve->GetInfo();
    bool result = SetUpObjectMetadata(info, attributes, nullptr);
    result = ReadParamInfo(Axis(info.GetXInfo()), attributes, "x_") && result;
    result = ReadParamInfo(Axis(info.GetYInfo()), attributes, "y_") && result;
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefault()));
    result = m_TargetModel->AddCurve(id, static_cast<SkinModelCurve::Object*>(curve), m_ReferencedIds, 1) &&
             result;
    RegisterPersistenceAndExposure(id, attributes);
    return result;
}

bool CSkinModelFactory::BuildSurface(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "surface", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* surface = new Objects::CCaptureSurface();
    Objects::CSurfaceInfo& info = surface->GetInfo();
    bool result = SetUpObjectMetadata(info, attributes, nullptr);
    result = ReadParamInfo(Axis(info.GetXInfo()), attributes, "x_") && result;
    result = ReadParamInfo(Axis(info.GetYInfo()), attributes, "y_") && result;
    result = ReadParamInfo(Axis(info.GetZInfo()), attributes, "z_") && result;
    surface->SetValue(Math::CConstantBinaryFunction(info.GetZInfo().GetDefault()));
    result =
        m_TargetModel->AddSurface(id, static_cast<SkinModelSurface::Object*>(surface), m_ReferencedIds, 1) &&
        result;
    RegisterPersistenceAndExposure(id, attributes);
    return result;
}

bool CSkinModelFactory::BuildString(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "string", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* string = new Objects::CCaptureString();
    string->GetInfo().SetDefault(attributes.GetValue("default"));
    const bool result = SetUpObjectMetadata(string->GetInfo(), attributes, nullptr);
    string->SetValue(string->GetInfo().GetDefault());
    // A refused id is reported by the model and leaves the element's result alone.
    m_TargetModel->AddString(id, static_cast<SkinModelString::Object*>(string), m_ReferencedIds, 1);
    RegisterPersistenceAndExposure(id, attributes);
    return result;
}

bool CSkinModelFactory::BuildProperty(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "property", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* property = new Objects::CCaptureCustomProperty(m_TargetModel->GetPropertyValueInitializer());
    const bool result = SetUpObjectMetadata(property->GetInfo(), attributes, nullptr);
    m_TargetModel->AddCustomProperty(id, static_cast<SkinModelCustomProperty::Object*>(property),
                                     m_ReferencedIds, 1);
    RegisterPersistenceAndExposure(id, attributes);
    return result;
}

bool CSkinModelFactory::BuildPropertySelector(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "property selector", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* selector = new CCustomPropertySelector();
    if (!m_TargetModel->AddConstCustomProperty(
            id, static_cast<SkinModelCustomProperty::ConstObject*>(selector), m_ReferencedIds, 1))
    {
        return false;
    }
    m_TargetModel->AddDisconnectable(selector, 0);
    const char* ids = attributes.GetValue("object_ids");
    if (IsEmpty(ids))
    {
        LogError("Cannot create property selector, custom_prop_ids field is empty.");
        return false;
    }
    const std::vector<std::string> candidates = SplitIds(ids);
    for (const std::string& candidate : candidates)
    {
        // Kept as bindings: a candidate of a collection item is released before the item goes.
        AddLinkCommand(new TConnectByRefWithIdCommand<CCustomPropertySelector, SkinModelCustomProperty::ConstObject>(
            m_Objects, selector, &CCustomPropertySelector::SetCandidate, candidate.c_str(), nullptr,
            [](CCustomPropertySelector& target, SkinModelCustomProperty::ConstObject& object)
            { target.ReleaseCandidate(object); }));
    }
    Core::CCharString indexId(id);
    indexId.Append(".selected_index");
    if (!IsReferenced(indexId))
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
    return m_TargetModel->AddParam(indexId, static_cast<SkinModelParam::Object*>(wrapper.release()),
                                   m_ReferencedIds, 1);
}

bool CSkinModelFactory::DeclarePersistentObjects(const Attributes& attributes)
{
    const char* ids = attributes.GetValue("param_ids");
    AddIdList(ids != nullptr ? ids : attributes.GetValue("object_ids"), &m_PersistentIds);
    return true;
}

bool CSkinModelFactory::DeclareExposedObjects(const Attributes& attributes)
{
    AddIdList(attributes.GetValue("object_ids"), m_ExposedIds);
    return true;
}

bool CSkinModelFactory::BuildParamAnimator(const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    const char* paramId = attributes.GetValue("param_id");
    if (IsEmpty(id) || IsEmpty(paramId))
    {
        LogError("Cannot create parameter animator, id or param_id field is empty.");
        return false;
    }
    if (!IsReferenced(id))
    {
        return true;
    }
    using Animation = Objects::CCaptureParamAnimation;
    auto* animator = new Animation(m_TargetModel->GetTimerProvider());
    SetUpObjectMetadata(animator->GetInfo(), attributes, nullptr);
    if (!m_TargetModel->AddParam(id, static_cast<SkinModelParam::Wrapper*>(animator), m_ReferencedIds, 1))
    {
        return false;
    }
    RegisterPersistenceAndExposure(id, attributes);
    m_TargetModel->AddPausable(animator, 0);
    AddLinkCommand(new TConnectCommand<Animation, SkinModelParam::Object>(m_Objects, animator,
                                                                          &Animation::Connect, paramId));
    const bool refreshTime = SetUpRefreshTime(*animator, attributes);
    const bool enabled = SetUpEnabledState(*animator, attributes, nullptr);
    const int duration = ReadInteger(attributes.GetValue("duration_ms"), -1);
    if (duration != -1)
    {
        animator->SetDuration(duration);
    }
    return refreshTime && enabled;
}

bool CSkinModelFactory::BuildCurveFromParamOverTime(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "curve", ok);
    if (id == nullptr)
    {
        return ok;
    }
    using Recorder = Objects::CCurveFromParamOverTime;
    return BuildRecorder(
        *this, m_Objects, attributes, id, new Recorder(nullptr, m_TargetModel->GetTimerProvider()),
        [&](Recorder* recorder)
        {
            return m_TargetModel->AddConstCurve(id, static_cast<SkinModelCurve::ConstWrapper*>(recorder),
                                                m_ReferencedIds, 1);
        },
        "param_id");
}

bool CSkinModelFactory::BuildSurfaceFromCurveOverTime(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "surface", ok);
    if (id == nullptr)
    {
        return ok;
    }
    using Recorder = Objects::CCaptureSurfaceFromCurveOverTime;
    return BuildRecorder(
        *this, m_Objects, attributes, id, new Recorder(nullptr, m_TargetModel->GetTimerProvider()),
        [&](Recorder* recorder)
        {
            return m_TargetModel->AddConstSurface(id, static_cast<SkinModelSurface::ConstWrapper*>(recorder),
                                                  m_ReferencedIds, 1);
        },
        "curve_id");
}

bool CSkinModelFactory::BuildCurveValueParam(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "curve", ok);
    if (id == nullptr)
    {
        return ok;
    }
    using Param = Objects::CCaptureCurveValueParam;
    auto* param = new Param();
    if (!m_TargetModel->AddConstParam(id, static_cast<SkinModelParam::ConstWrapper*>(param), m_ReferencedIds,
                                      1))
    {
        return false;
    }
    const char* curveId = attributes.GetValue("curve_id");
    const char* xId = attributes.GetValue("x_param_id");
    // The commands queued before a missing id stay queued.
    if (curveId != nullptr)
    {
        AddLinkCommand(new TConnectCommand<Param, Param::Curve>(m_Objects, param, &Param::SetCurve, curveId));
    }
    if (curveId == nullptr || xId == nullptr)
    {
        LogError("Cannot create curve, an id field is missing.");
        return false;
    }
    AddLinkCommand(new TConnectCommand<Param, Param::Position>(m_Objects, param, &Param::SetPosition, xId));
    return true;
}

bool CSkinModelFactory::BuildSurfaceValueParam(const Attributes& attributes)
{
    bool ok = true;
    const char* id = ReferencedId(attributes, "surface", ok);
    if (id == nullptr)
    {
        return ok;
    }
    using Param = Objects::CCaptureSurfaceValueParam;
    auto* param = new Param();
    if (!m_TargetModel->AddConstParam(id, static_cast<SkinModelParam::ConstWrapper*>(param), m_ReferencedIds,
                                      1))
    {
        return false;
    }
    const char* surfaceId = attributes.GetValue("surface_id");
    const char* xId = attributes.GetValue("x_param_id");
    const char* yId = attributes.GetValue("y_param_id");
    if (surfaceId != nullptr)
    {
        AddLinkCommand(
            new TConnectCommand<Param, Param::Surface>(m_Objects, param, &Param::SetSurface, surfaceId));
        if (xId != nullptr)
        {
            AddLinkCommand(
                new TConnectCommand<Param, Param::Position>(m_Objects, param, &Param::SetPositionX, xId));
            if (yId != nullptr)
            {
                AddLinkCommand(
                    new TConnectCommand<Param, Param::Position>(m_Objects, param, &Param::SetPositionY, yId));
                return true;
            }
        }
    }
    LogError("Cannot create surface, an id field is missing.");
    return false;
}

} // namespace Morvane::AppEngine
