// The builders of the MODEL elements that tie model objects together: the links that copy one object
// into another and the connection that keeps two parameters in step. Each link goes to the model as an
// owned pausable object, so that disabling the model pauses it, and its ends are switched at linking time
// by identifier, the source before the target.

#include "Morvane/SkinEngine/Model/Builders/LinkBuilders.h"

#include "Morvane/DataModel/CCaptureCurveLink.h"
#include "Morvane/DataModel/CCaptureCustomPropertyLink.h"
#include "Morvane/DataModel/CCaptureParamConnection.h"
#include "Morvane/DataModel/CCaptureParamLink.h"
#include "Morvane/DataModel/CCaptureParamTimeLink.h"
#include "Morvane/DataModel/CCaptureParamToStringLink.h"
#include "Morvane/DataModel/CCaptureStringLink.h"
#include "Morvane/DataModel/CCaptureSurfaceLink.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CMultipleCaptureCurveLink.h"
#include "Morvane/DataModel/CMultipleCaptureParamLink.h"
#include "Morvane/DataModel/CMultipleCaptureStringLink.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/Math/FormulaBuilders.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Math/TFunctionsOperation.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Morvane/SkinEngine/Model/SkinModelKeywords.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::AppEngine::ModelBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
namespace Objects = DataModel::Objects;

// Only the exact word "modify" makes a link write on source changes alone.
void ReadTriggerCondition(bool& modifyOnly, const Attributes& attributes)
{
    // The flag is assigned whichever way the comparison goes, so whatever the link was created
    // with is overwritten here.
    modifyOnly = detail::Equals(attributes.GetValue("trigger_condition"), "modify");
}

// Every ';'-separated piece, an empty one between two separators included.
using detail::SplitIds;

// The formula in the variable the element names ("x" when it names none); null, with the error logged by
// the caller, when it does not parse.
const Math::IFunction* BuildLinkFormula(const char* formula, const Attributes& attributes)
{
    // A formula written in another letter needs the attribute as well: "2*x" parses without it,
    // while "2*v" relies on variable="v".
    const char* variable = attributes.GetValue("variable");
    return Math::BuildCurveFromFormula(formula, variable != nullptr ? variable : "x");
}

// Shared by the single and the multiple parameter links: "formula" wins over "response_curve"; false only
// for a formula that does not parse, which leaves the link with the curve it was created with.
template <class Link>
bool ReadTransfer(Link& link, const Attributes& attributes)
{
    // When a formula is present the response curve is not even read, so an element carrying both
    // gets no fallback to the curve if the formula fails to parse.
    const char* formula = attributes.GetValue("formula");
    if (formula == nullptr)
    {
        link.SetResponseCurve(ReadResponseCurve(attributes, "response_curve"));
        return true;
    }
    const Math::IFunction* function = BuildLinkFormula(formula, attributes);
    if (function == nullptr)
    {
        return false;
    }
    link.SetTransferFunction(function, true);
    return true;
}

// The reader of the multiple links: the trigger condition, one add-source command per "from" id and one
// add-target command per "to" id, in that order, then the enabled state.
template <class Link>
bool ReadMultipleLink(CSkinModelBuildContext& context, Link& link, const Attributes& attributes,
                      const Core::CCharString& from, const Core::CCharString& to)
{
    // For from="a;b" and to="c" this queues three commands: AddSource for a, AddSource for b,
    // AddTarget for c. The commands hold the address of the link, so it must outlive them; callers
    // therefore hand it to the model before calling this.
    ReadTriggerCondition(link.m_ModifyOnly, attributes);
    for (const std::string& id : SplitIds(from))
    {
        // Nothing is connected yet: the command looks the id up among the context's objects when
        // it runs. The lambda is the counterpart of AddSource and only turns the reference it
        // receives into the pointer that RemoveSource takes.
        context.AddLinkCommand(new TConnectCommand<Link, typename Link::ISource>(
            context.Objects(), &link, &Link::AddSource, id.c_str(),
            [](Link& target, typename Link::ISource& source) { target.RemoveSource(&source); }));
    }
    for (const std::string& id : SplitIds(to))
    {
        context.AddLinkCommand(new TConnectCommand<Link, typename Link::ITarget>(
            context.Objects(), &link, &Link::AddTarget, id.c_str(),
            [](Link& target, typename Link::ITarget& object) { target.RemoveTarget(&object); }));
    }
    // The enabled state is the only step here whose failure is returned. An id that cannot be
    // connected does not show in this result, because the commands have merely been queued.
    return SetUpEnabledState(context, link, attributes, nullptr);
}

// Puts the error message on a formula that does not parse. The callers keep building the link
// after a false and only carry the failure into their own result.
template <class Link>
bool ReadLinkTransfer(CSkinModelBuildContext& context, Link& link, const Attributes& attributes)
{
    if (ReadTransfer(link, attributes))
    {
        return true;
    }
    context.LogError("Cannot create curve for link, invalid formula.");
    return false;
}

// The mode of a link or connection as a boolean parameter id + ".mode" (0 normal, 1 diff), made only when
// the skin refers to it. The wrapper fires its own event after every write and never hears a mode
// changed on the owner directly.
template <class Owner>
bool PublishModeParam(CSkinModelBuildContext& context, Owner& owner, const Attributes& attributes)
{
    // A link without an id has no name to derive the parameter from, so there is nothing to
    // publish and this counts as success. With id="gain" the parameter would be called
    // "gain.mode".
    const char* id = attributes.GetValue("id");
    if (id == nullptr || *id == '\0')
    {
        return true;
    }
    Core::CCharString modeId(id);
    modeId.Append(".mode");
    if (!context.IsReferenced(modeId))
    {
        return true;
    }
    // The description is filled in on a local object and copied into the wrapper as a whole
    // further down.
    Objects::CParamInfo info(Objects::Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
    info.SetName(modeId);
    info.SetMin(0);
    info.SetMax(1);
    info.SetValueToText(new Objects::CEnumToText("normal;diff", 0), true);
    // The default is taken from the owner's present state, so the caller has to apply the "mode"
    // attribute first. With mode="diff" the default is 1.0, otherwise 0.0; called too early, it
    // would record the mode the owner was constructed with.
    info.SetDefault(owner.IsRelative() ? 1.0 : 0.0);
    info.SetType(Objects::Boolean);
    using Wrapper =
        DataModel::TCaptureValueWrapper<Owner, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool>;
    // The wrapper keeps no mode of its own: it reads through IsRelative and writes through
    // SetRelative on the owner. It holds a plain pointer, so the owner must live as long as the
    // published parameter.
    auto wrapper = std::make_unique<Wrapper>(&owner, &Owner::IsRelative, &Owner::SetRelative);
    wrapper->GetInfo().CopyFrom(info);
    return context.TargetModel()->AddParam(
        modeId, std::unique_ptr<SkinModelParam::Object>(std::move(wrapper)), context.ReferencedIds());
}

// The common tail of every one-way link: trigger condition, enabled state, the model's ownership and
// the two connect commands.
template <class Link>
bool AddOneWayLink(CSkinModelBuildContext& context, Link* link, const Attributes& attributes,
                   const Core::CCharString& from, const Core::CCharString& to, bool result)
{
    // The link arrives as a raw pointer that nobody owns yet. There is no return before
    // AddPausable, and a new early exit placed above that call would leak the link.
    ReadTriggerCondition(link->m_ModifyOnly, attributes);
    // The call stands on the left of && so that the enabled state is set up even when an earlier
    // step has already failed. Swapping the operands would skip it for such a link.
    result = SetUpEnabledState(context, *link, attributes, nullptr) && result;
    context.TargetModel()->AddPausable(std::unique_ptr<Link>(link));
    // The raw pointer stays usable after the hand-over because the model now holds the object.
    // Keep the source command ahead of the target command: they are queued in the order in which
    // the ends are to be switched.
    context.AddLinkCommand(
        new TConnectCommand<Link, typename Link::Source>(context.Objects(), link, &Link::SetSource, from));
    context.AddLinkCommand(
        new TConnectCommand<Link, typename Link::Target>(context.Objects(), link, &Link::SetTarget, to));
    return result;
}

} // namespace

// Missing or unreadable ends stop the build before anything is allocated. Later failures do not:
// the link is still completed, owned and queued for connection, and only the return value reports
// the problem.
bool CParamLinkBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(context, attributes, from, to))
    {
        return false;
    }
    auto* link = new Objects::CCaptureParamLink();
    // Must come before PublishModeParam at the end of this method, which reads the mode back from
    // the link to fill in the default of the published parameter.
    link->SetRelative(detail::Equals(attributes.GetValue("mode"), "diff"));
    bool result = ReadLinkTransfer(context, *link, attributes);
    result = SetUpReverse(context, *link, attributes, nullptr) && result;
    link->SetNormalized(detail::Equals(attributes.GetValue("normalized"), "true"));
    result = AddOneWayLink(context, link, attributes, from, to, result);
    // A link that has failed in any earlier step gets no mode parameter, since && stops before the
    // call.
    return result && PublishModeParam(context, *link, attributes);
}

// Unlike the one-way links, a connection takes no formula, only a response curve, and both of its
// ends are parameters. It does not go through AddOneWayLink, so it reads no trigger condition and
// repeats the ownership and connect steps itself.
bool CParamConnectionBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (!ReadConnectionEnds(context, attributes, id1, id2))
    {
        return false;
    }
    using Connection = Objects::CCaptureParamConnection;
    auto* connection = new Connection();
    connection->SetRelative(detail::Equals(attributes.GetValue("mode"), "diff"));
    connection->SetResponseCurve(ReadResponseCurve(attributes, "response_curve"));
    bool result = SetUpReverse(context, *connection, attributes, nullptr);
    connection->SetNormalized(detail::Equals(attributes.GetValue("normalized"), "true"));
    // Only the exact word "false" lifts the constraint.
    connection->SetConstraint(!detail::Equals(attributes.GetValue("constraint"), "false"));
    result = SetUpEnabledState(context, *connection, attributes, nullptr) && result;
    // The mode parameter is published while the connection is still a raw pointer. The method does
    // not return on failure here, so that AddPausable just below takes ownership in every case.
    result = result && PublishModeParam(context, *connection, attributes);
    context.TargetModel()->AddPausable(std::unique_ptr<Connection>(connection));
    // The two ends have distinct setters, and the response curve and reverse state belong to the
    // connection as a whole, so exchanging id1 and id2 would not give the same connection.
    context.AddLinkCommand(new TConnectCommand<Connection, AppObjectKinds::Param>(
        context.Objects(), connection, &Connection::SetFirst, id1));
    context.AddLinkCommand(new TConnectCommand<Connection, AppObjectKinds::Param>(
        context.Objects(), connection, &Connection::SetSecond, id2));
    return result;
}

namespace
{

// The whole build of the four links that have no attributes of their own beyond the ends, the
// trigger condition and the enabled state. The type argument must offer a default constructor,
// m_ModifyOnly, and the Source and Target types with their setters. It passes true as the earlier
// result because nothing has been able to fail by then.
template <class Link>
bool BuildCopyLink(CSkinModelBuildContext& context, const Attributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(context, attributes, from, to))
    {
        return false;
    }
    return AddOneWayLink(context, new Link(), attributes, from, to, true);
}

} // namespace

bool CCurveLinkBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    return BuildCopyLink<Objects::CCaptureCurveLink>(context, attributes);
}

bool CSurfaceLinkBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    return BuildCopyLink<Objects::CCaptureSurfaceLink>(context, attributes);
}

bool CStringLinkBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    return BuildCopyLink<Objects::CCaptureStringLink>(context, attributes);
}

bool CPropertyLinkBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    return BuildCopyLink<Objects::CCaptureCustomPropertyLink>(context, attributes);
}

bool CParamToStringLinkBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(context, attributes, from, to))
    {
        return false;
    }
    auto* link = new Objects::CCaptureParamToStringLink();
    const bool result = AddOneWayLink(context, link, attributes, from, to, true);
    // Writes to the link after ownership has passed to the model, which is fine as the model keeps
    // the object. The format has no part in the returned result, which was settled on the line
    // above.
    ReadValueFormat(context, link->m_Formatter, attributes);
    return result;
}

bool CParamAnimatedLinkBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(context, attributes, from, to))
    {
        return false;
    }
    auto* link = new Objects::CCaptureParamTimeLink(context.TargetModel()->GetTimerProvider());
    // Kept aside and passed to AddOneWayLink as the earlier result, so a bad refresh time still
    // yields a connected link while the element reports failure.
    const bool refreshTime = SetUpRefreshTime(context, *link, attributes);
    const char* duration = attributes.GetValue("duration_ms");
    if (duration != nullptr)
    {
        // The null check above is needed because strtol must not be given a null pointer. Parsing
        // stops at the first character that is no digit: "250" and "250ms" both give 250, and
        // "abc" gives 0, which is set like any other number. A written -1 acts like a missing
        // attribute and keeps the duration the link was created with.
        const long milliseconds = std::strtol(duration, nullptr, 10);
        if (milliseconds != -1)
        {
            link->SetDuration(static_cast<int>(milliseconds));
        }
    }
    return AddOneWayLink(context, link, attributes, from, to, refreshTime);
}

bool CParamMultiLinkBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(context, attributes, from, to))
    {
        return false;
    }
    using Link = Objects::CMultipleCaptureParamLink;
    auto* link = new Link();
    // Ownership passes first, before ReadMultipleLink queues commands that point to the link. The
    // remaining attributes are then set through the raw pointer.
    context.TargetModel()->AddPausable(std::unique_ptr<Link>(link));
    bool result = ReadMultipleLink(context, *link, attributes, from, to);
    // The transfer is read even when the sources, targets or enabled state failed, so an invalid
    // formula is logged in that case too.
    result = ReadLinkTransfer(context, *link, attributes) && result;
    link->SetCombineOperation(Link::GetCombineOperation(attributes.GetValue("mux_function")));
    link->SetNormalized(detail::Equals(attributes.GetValue("normalized"), "true"));
    result = SetUpReverse(context, *link, attributes, nullptr) && result;
    // Only a bound that is written turns on.
    if (const char* min = attributes.GetValue("trigger_min"))
    {
        // The value is stored before the bound is switched on, so the bound is never active with
        // an old value. The two bounds are independent: trigger_min="0.25" alone sets a lower
        // bound of 0.25 and leaves the upper one as it was. Text that is not a number gives 0 and
        // still enables the bound.
        link->SetTriggerMin(static_cast<float>(std::strtod(min, nullptr)));
        link->EnableTriggerMin(true);
    }
    if (const char* max = attributes.GetValue("trigger_max"))
    {
        link->SetTriggerMax(static_cast<float>(std::strtod(max, nullptr)));
        link->EnableTriggerMax(true);
    }
    return result;
}

bool CCurveMultiLinkBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(context, attributes, from, to))
    {
        return false;
    }
    auto* link = new Objects::CMultipleCaptureCurveLink();
    context.TargetModel()->AddPausable(std::unique_ptr<Objects::CMultipleCaptureCurveLink>(link));
    const bool result = ReadMultipleLink(context, *link, attributes, from, to);
    const char* name = attributes.GetValue("mux_function");
    // Stays null for a missing or unknown "mux_function", and that is not treated as an error: the
    // result depends only on ReadMultipleLink. The object chosen here is destroyed when the method
    // returns.
    std::unique_ptr<Objects::CMultipleCaptureCurveLink::IOperation> operation;
    if (detail::Equals(name, "+"))
    {
        operation = std::make_unique<Math::CFunctionsSum>();
    }
    else if (detail::Equals(name, "-"))
    {
        operation = std::make_unique<Math::CFunctionsDiff>();
    }
    else if (detail::Equals(name, "*"))
    {
        operation = std::make_unique<Math::CFunctionsProduct>();
    }
    else if (detail::Equals(name, "/"))
    {
        operation = std::make_unique<Math::CFunctionsRatio>();
    }
    // The link keeps its own copy; any other word keeps the sum it was made with.
    if (operation != nullptr)
    {
        link->SetOperation(*operation);
    }
    return result;
}

bool CStringMultiLinkBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(context, attributes, from, to))
    {
        return false;
    }
    auto* link = new Objects::CMultipleCaptureStringLink();
    context.TargetModel()->AddPausable(std::unique_ptr<Objects::CMultipleCaptureStringLink>(link));
    const bool result = ReadMultipleLink(context, *link, attributes, from, to);
    const char* separator = attributes.GetValue("separator");
    // A separator is set in either case, so that a missing attribute does not pass a null pointer
    // on to the link.
    link->SetSeparator(separator != nullptr ? separator : "");
    return result;
}

// Records both ends before the objects are built, because builders such as the one for formula
// parameters skip an id that nobody references. Unreadable ends are passed over with true here;
// Begin reads them again and returns false.
bool CParamConnectionBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (ReadConnectionEnds(context, attributes, id1, id2))
    {
        context.ReferencedIds()->AddId(id1);
        context.ReferencedIds()->AddId(id2);
    }
    return true;
}

// Each end is recorded as one whole id, without splitting at ';'. The link's own id is not added,
// so its ".mode" parameter appears only if something else asks for it.
bool COneWayLinkBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    Core::CCharString from;
    Core::CCharString to;
    if (ReadLinkEnds(context, attributes, from, to))
    {
        context.ReferencedIds()->AddId(from);
        context.ReferencedIds()->AddId(to);
    }
    return true;
}

// Both attributes hold lists here: from="a;b" has to make a and b referenced separately, since
// recording "a;b" as a single id would match no object.
bool CMultiLinkBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    Core::CCharString from;
    Core::CCharString to;
    if (ReadLinkEnds(context, attributes, from, to))
    {
        AddIdList(context, from);
        AddIdList(context, to);
    }
    return true;
}

} // namespace Morvane::AppEngine::ModelBuilders
