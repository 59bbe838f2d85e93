// The builders of the MODEL curves and surfaces: the writable ones, the ones computed by a formula, the
// recorders over time and the parameters that sample a curve or a surface.

#include "Morvane/SkinEngine/Model/Builders/CurveAndSurfaceBuilders.h"

#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureCurveValueParam.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/CCaptureSurfaceFromCurveOverTime.h"
#include "Morvane/DataModel/CCaptureSurfaceValueParam.h"
#include "Morvane/DataModel/CCurveFromParamOverTime.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/Math/CConstantBinaryFunction.h"
#include "Morvane/Math/CConstantFunction.h"
#include "Morvane/Math/FormulaBuilders.h"
#include "Morvane/SkinEngine/Model/CFormulaParam.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Morvane/SkinEngine/Model/Readers/ParamInfoReader.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/TParametrizedCaptureObject.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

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

// Duration, refresh time, name, comment and paused state of a recorder, then its registration, its
// persistence and its source; the paused parameter only when the refresh time was read.
template <class Recorder, class Register>
bool BuildRecorder(CSkinModelBuildContext& context, IAppObjectsDictionary* objects,
                   const Attributes& attributes, const char* id, Recorder* recorder, Register registerObject,
                   const char* sourceAttribute)
{
    // 5000 is the fallback handed to the reader; with the unit in the attribute's name, that is a
    // recording of five seconds.
    recorder->SetDuration(detail::ReadIntegerOr(attributes.GetValue("duration_ms"), 5000));
    // The outcome is kept rather than returned at once. A refresh time that could not be read
    // still leaves a registered recorder with its source link queued, and only then makes the
    // element fail.
    const bool refreshTime = SetUpRefreshTime(context, *recorder, attributes);
    recorder->GetInfo().SetComment(attributes.GetValue("comment"));
    recorder->GetInfo().SetName(attributes.GetValue("name"));
    recorder->SetPaused(detail::Equals(attributes.GetValue("paused"), "true"));
    // Both callers' functions wrap the pointer in a unique_ptr, so ownership leaves this function
    // here. On refusal the recorder must not be touched again, which is why everything that uses
    // it afterwards sits behind this check.
    if (!registerObject(recorder))
    {
        return false;
    }
    RegisterPersistenceAndExposure(context, id, attributes);
    // The source is named by its id and bound by a queued command, so this step does not itself
    // need the source object. The command keeps the raw recorder pointer, so it may be queued only
    // once the model has taken the recorder.
    context.AddLinkCommand(new TConnectCommand<Recorder, typename Recorder::Source>(
        objects, recorder, &Recorder::SetSource, attributes.GetValue(sourceAttribute)));
    if (!refreshTime)
    {
        return false;
    }
    return PublishPausedParam(context, id, *recorder);
}

// Only a missing attribute takes the fallback. With variable="t" the result is "t", without the
// attribute it is "x", and with variable="" it is the empty text, passed on as it stands.
const char* TextOr(const char* text, const char* fallback)
{
    return text != nullptr ? text : fallback;
}

// The axes are members of the curve's or surface's own information, so reading into them in place is
// sound; the item list of an enumerated axis keeps pointing at the axis it fills.
Objects::CParamInfo& Axis(const Objects::CParamInfo& axis)
{
    // Casting const away is valid only while the owning object is not itself const. Callers here
    // pass axes of an info they got as a non-const reference from an object they have just
    // created.
    return const_cast<Objects::CParamInfo&>(axis);
}

} // namespace

// Parses the formula, then creates and registers the curve only if something refers to its id. The
// order matters: an invalid formula is an error even for a curve nobody uses, whereas an unused
// curve with a valid formula succeeds without adding anything to the model.
bool CFormulaCurveBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        context.LogError("Cannot create curve, id field is empty.");
        return false;
    }
    // The unique_ptr owns the parsed function until release() hands it to the curve, so both early
    // returns below free it.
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
    // The read stands on the left of && so that it runs even after the X axis failed. Swapped, a
    // bad X axis would leave the Y axis unread.
    result = ReadParamInfo(context, Axis(info.GetYInfo()), attributes, "y_") && result;
    // Ownership passes to the call, while the raw pointer stays behind for the steps below. It is
    // used again only when registration succeeded.
    const bool registered = context.TargetModel()->AddConstCurve(
        id, std::unique_ptr<SkinModelCurve::ConstWrapper>(curve), context.ReferencedIds());
    if (registered)
    {
        RegisterPersistenceAndExposure(context, id, attributes);
        // Queues the links for the objects the formula refers to, the counterpart of the
        // references that PreParse registers for the same id.
        AddFormulaConnectCommands(context, context.Objects(), *curve);
    }
    // A badly read axis does not keep the curve out of the model, but the element still reports
    // failure.
    return result && registered;
}

// Follows the same order as the formula curve, with two variables and three axes: empty id, then
// invalid formula, then the reference check, and only after these the surface itself.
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
    // Being unreferenced is not an error. The parsed function is dropped here and the element
    // succeeds.
    if (!context.IsReferenced(id))
    {
        return true;
    }
    auto* surface = new CFormulaSurface(function.release());
    Objects::CSurfaceInfo& info = surface->GetInfo();
    bool result = ReadParamInfo(context, Axis(info.GetXInfo()), attributes, "x_");
    // Each further axis is read before the earlier result is looked at, so one pass goes over all
    // three. If only Y fails, Z is still read and the final result is false.
    result = ReadParamInfo(context, Axis(info.GetYInfo()), attributes, "y_") && result;
    result = ReadParamInfo(context, Axis(info.GetZInfo()), attributes, "z_") && result;
    const bool registered = context.TargetModel()->AddConstSurface(
        id, std::unique_ptr<SkinModelSurface::ConstWrapper>(surface), context.ReferencedIds());
    if (registered)
    {
        RegisterPersistenceAndExposure(context, id, attributes);
        AddFormulaConnectCommands(context, context.Objects(), *surface);
    }
    return result && registered;
}

// Unlike the formula curve, this one asks for the reference first, so the attributes of an unused
// curve are not read any further here.
bool CCurveBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "curve", ok);
    if (id == nullptr)
    {
        // Without a usable id the result is whatever ok now holds: the true it started with,
        // unless the helper cleared it.
        return ok;
    }
    auto* curve = new Objects::CCaptureCurve();
    Objects::CCurveInfo& info = curve->GetInfo();
    bool result = SetUpObjectMetadata(context, info, attributes, nullptr);
    result = ReadParamInfo(context, Axis(info.GetXInfo()), attributes, "x_") && result;
    result = ReadParamInfo(context, Axis(info.GetYInfo()), attributes, "y_") && result;
    // Must come after the Y axis is read, because the starting value is that axis's default. With
    // a Y default of 0.5 the curve starts as the constant 0.5 for every x.
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefault()));
    // The call is the left operand of &&, so the curve is offered to the model even when its
    // metadata or an axis was read badly. Such a failure still shows in the returned result.
    result = context.TargetModel()->AddCurve(id, std::unique_ptr<SkinModelCurve::Object>(curve),
                                             context.ReferencedIds()) &&
             result;
    RegisterPersistenceAndExposure(context, id, attributes);
    return result;
}

// The surface counterpart of the writable curve: metadata and axes first, then the starting value,
// then registration.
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
    // The constant comes from the Z axis, since X and Y are the inputs. A Z default of 0.25 gives
    // 0.25 at every point, so this line has to follow the reading of Z.
    surface->SetValue(Math::CConstantBinaryFunction(info.GetZInfo().GetDefault()));
    result = context.TargetModel()->AddSurface(id, std::unique_ptr<SkinModelSurface::Object>(surface),
                                               context.ReferencedIds()) &&
             result;
    RegisterPersistenceAndExposure(context, id, attributes);
    return result;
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
    // The recorder starts with a null first argument and the model's timer provider. Its parameter
    // arrives later through the SetSource command that BuildRecorder queues.
    return BuildRecorder(
        context, context.Objects(), attributes, id,
        new Recorder(nullptr, context.TargetModel()->GetTimerProvider()),
        [&](Recorder* recorder)
        {
            // The function captures id and context by reference, which holds because BuildRecorder
            // calls it before returning and does not store it.
            return context.TargetModel()->AddConstCurve(
                id, std::unique_ptr<SkinModelCurve::ConstWrapper>(recorder), context.ReferencedIds());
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
    // Shares the whole sequence with the curve recorder. Only the recorder type, the kind of
    // object registered and the attribute naming the source differ.
    return BuildRecorder(
        context, context.Objects(), attributes, id,
        new Recorder(nullptr, context.TargetModel()->GetTimerProvider()),
        [&](Recorder* recorder)
        {
            return context.TargetModel()->AddConstSurface(
                id, std::unique_ptr<SkinModelSurface::ConstWrapper>(recorder), context.ReferencedIds());
        },
        "curve_id");
}

// Registers the parameter first and queues its two links afterwards, so the links are bound by
// later commands and not by this call.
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
    // A refused id returns before any command is queued, so no command holds a pointer to a
    // parameter the model did not take.
    if (!context.TargetModel()->AddConstParam(id, std::unique_ptr<SkinModelParam::ConstWrapper>(param),
                                              context.ReferencedIds()))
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
    // Either id missing fails the element, but the parameter is already in the model. With
    // curve_id given and x_param_id missing, the curve link is queued and the position link is
    // not.
    if (curveId == nullptr || xId == nullptr)
    {
        context.LogError("Cannot create curve, an id field is missing.");
        return false;
    }
    context.AddLinkCommand(
        new TConnectCommand<Param, Param::Position>(context.Objects(), param, &Param::SetPosition, xId));
    return true;
}

// Needs three ids and queues their links in the order surface, X, Y, stopping at the first one
// missing. With surface_id and y_param_id but no x_param_id, only the surface link is queued and
// the result is false.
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
    if (!context.TargetModel()->AddConstParam(id, std::unique_ptr<SkinModelParam::ConstWrapper>(param),
                                              context.ReferencedIds()))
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
                // The only successful end for a referenced id: all three links are queued.
                return true;
            }
        }
    }
    context.LogError("Cannot create surface, an id field is missing.");
    return false;
}

// A writable curve takes its content from no other object, so both lists of id attributes are
// empty.
bool CCurveBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {}, true);
    return true;
}

// Parses the formula only to register what it refers to; the function is freed at the end of the
// block and Begin parses the text again for the curve itself.
bool CFormulaCurveBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    // An empty id is passed over without an error here, since Begin is where it is logged and
    // fails the element.
    if (!IsEmpty(id))
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> function(
            Math::BuildParametrizedCurveFromFormula(attributes.GetValue("formula"), "x"));
        result = RegisterFormulaReferences(context, id, function.get());
    }
    // Runs whatever the formula gave, so a failed registration of references does not lose the
    // persistent or exposed declaration.
    AddPersistentOrExposedId(context, attributes);
    return result;
}

bool CCurveFromParamOverTimeBuilder::PreParse(CSkinModelBuildContext& context,
                                              const Attributes& attributes) const
{
    // The attribute has to be the one Begin gives BuildRecorder as the source. If the two
    // differed, the source might go unmarked, and builders skip objects that are not referenced.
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

// The two-variable form of the formula curve's pre-parse; the parsed function again lives only
// long enough for its references to be registered.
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
    // Covers the three attributes Begin links. An input added there needs its attribute in this
    // list too, or the object it names may never be built.
    MarkReferencedIds(context, attributes, {"surface_id", "x_param_id", "y_param_id"}, {}, true);
    return true;
}

} // namespace Morvane::AppEngine::ModelBuilders
