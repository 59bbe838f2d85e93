// The builders of the MODEL elements that tie model objects together: the links that copy one object
// into another and the connection that keeps two parameters in step. Each link goes to the model as an
// owned pausable object, so that disabling the model pauses it, and its ends are switched at linking time
// by identifier, the source before the target.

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
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/SkinModelKeywords.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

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

using detail::Equals;

// Only the exact word "modify" makes a link write on source changes alone.
void ReadTriggerCondition(bool& modifyOnly, const Attributes& attributes)
{
    modifyOnly = Equals(attributes.GetValue("trigger_condition"), "modify");
}

// Every ';'-separated piece, an empty one between two separators included.
using detail::SplitIds;

// The formula in the variable the element names ("x" when it names none); null, with the error logged by
// the caller, when it does not parse.
const Math::IFunction* BuildLinkFormula(const char* formula, const Attributes& attributes)
{
    const char* variable = attributes.GetValue("variable");
    return Math::BuildCurveFromFormula(formula, variable != nullptr ? variable : "x");
}

// Shared by the single and the multiple parameter links: "formula" wins over "response_curve"; false only
// for a formula that does not parse, which leaves the link with the curve it was created with.
template <class Link>
bool ReadTransfer(Link& link, const Attributes& attributes)
{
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

} // namespace

// The reader of the multiple links: the trigger condition, one add-source command per "from" id and one
// add-target command per "to" id, in that order, then the enabled state.
template <class Link>
bool CSkinModelFactory::ReadMultipleLink(Link& link, const Attributes& attributes,
                                         const Core::CCharString& from, const Core::CCharString& to)
{
    ReadTriggerCondition(link.m_ModifyOnly, attributes);
    for (const std::string& id : SplitIds(from))
    {
        AddLinkCommand(new TConnectCommand<Link, typename Link::ISource>(
            m_Objects, &link, &Link::AddSource, id.c_str(),
            [](Link& target, typename Link::ISource& source) { target.RemoveSource(&source); }));
    }
    for (const std::string& id : SplitIds(to))
    {
        AddLinkCommand(new TConnectCommand<Link, typename Link::ITarget>(
            m_Objects, &link, &Link::AddTarget, id.c_str(),
            [](Link& target, typename Link::ITarget& object) { target.RemoveTarget(&object); }));
    }
    return SetUpEnabledState(link, attributes, nullptr);
}

template <class Link>
bool CSkinModelFactory::ReadLinkTransfer(Link& link, const Attributes& attributes)
{
    if (ReadTransfer(link, attributes))
    {
        return true;
    }
    LogError("Cannot create curve for link, invalid formula.");
    return false;
}

// The mode of a link or connection as a boolean parameter id + ".mode" (0 normal, 1 diff), made only when
// the skin refers to it. The wrapper fires its own event after every write and never hears a mode
// changed on the owner directly.
template <class Owner>
bool CSkinModelFactory::PublishModeParam(Owner& owner, const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (id == nullptr || *id == '\0')
    {
        return true;
    }
    Core::CCharString modeId(id);
    modeId.Append(".mode");
    if (!IsReferenced(modeId))
    {
        return true;
    }
    Objects::CParamInfo info(Objects::Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
    info.SetName(modeId);
    info.SetMin(0);
    info.SetMax(1);
    info.SetValueToText(new Objects::CEnumToText("normal;diff", 0), true);
    info.SetDefault(owner.IsRelative() ? 1.0 : 0.0);
    info.SetType(Objects::Boolean);
    using Wrapper =
        DataModel::TCaptureValueWrapper<Owner, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool>;
    auto wrapper = std::make_unique<Wrapper>(&owner, &Owner::IsRelative, &Owner::SetRelative);
    wrapper->GetInfo().CopyFrom(info);
    return m_TargetModel->AddParam(modeId, static_cast<SkinModelParam::Object*>(wrapper.release()),
                                   m_ReferencedIds, 1);
}

// The common tail of every one-way link: trigger condition, enabled state, the model's ownership and
// the two connect commands.
template <class Link>
bool CSkinModelFactory::AddOneWayLink(Link* link, const Attributes& attributes, const Core::CCharString& from,
                                      const Core::CCharString& to, bool result)
{
    ReadTriggerCondition(link->m_ModifyOnly, attributes);
    result = SetUpEnabledState(*link, attributes, nullptr) && result;
    m_TargetModel->AddPausable(link, 1);
    AddLinkCommand(new TConnectCommand<Link, typename Link::Source>(m_Objects, link, &Link::SetSource, from));
    AddLinkCommand(new TConnectCommand<Link, typename Link::Target>(m_Objects, link, &Link::SetTarget, to));
    return result;
}

bool CSkinModelFactory::BuildParamLink(const Attributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return false;
    }
    auto* link = new Objects::CCaptureParamLink();
    link->SetRelative(Equals(attributes.GetValue("mode"), "diff"));
    bool result = ReadLinkTransfer(*link, attributes);
    result = SetUpReverse(*link, attributes, nullptr) && result;
    link->SetNormalized(Equals(attributes.GetValue("normalized"), "true"));
    result = AddOneWayLink(link, attributes, from, to, result);
    return result && PublishModeParam(*link, attributes);
}

bool CSkinModelFactory::BuildParamConnection(const Attributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (!ReadConnectionEnds(attributes, id1, id2))
    {
        return false;
    }
    using Connection = Objects::CCaptureParamConnection;
    auto* connection = new Connection();
    connection->SetRelative(Equals(attributes.GetValue("mode"), "diff"));
    connection->SetResponseCurve(ReadResponseCurve(attributes, "response_curve"));
    bool result = SetUpReverse(*connection, attributes, nullptr);
    connection->SetNormalized(Equals(attributes.GetValue("normalized"), "true"));
    // Only the exact word "false" lifts the constraint.
    connection->SetConstraint(!Equals(attributes.GetValue("constraint"), "false"));
    result = SetUpEnabledState(*connection, attributes, nullptr) && result;
    result = result && PublishModeParam(*connection, attributes);
    m_TargetModel->AddPausable(connection, 1);
    AddLinkCommand(new TConnectCommand<Connection, AppObjectKinds::Param>(m_Objects, connection,
                                                                          &Connection::SetFirst, id1));
    AddLinkCommand(new TConnectCommand<Connection, AppObjectKinds::Param>(m_Objects, connection,
                                                                          &Connection::SetSecond, id2));
    return result;
}

template <class Link>
bool CSkinModelFactory::BuildCopyLink(const Attributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return false;
    }
    return AddOneWayLink(new Link(), attributes, from, to, true);
}

bool CSkinModelFactory::BuildCurveLink(const Attributes& attributes)
{
    return BuildCopyLink<Objects::CCaptureCurveLink>(attributes);
}

bool CSkinModelFactory::BuildSurfaceLink(const Attributes& attributes)
{
    return BuildCopyLink<Objects::CCaptureSurfaceLink>(attributes);
}

bool CSkinModelFactory::BuildStringLink(const Attributes& attributes)
{
    return BuildCopyLink<Objects::CCaptureStringLink>(attributes);
}

bool CSkinModelFactory::BuildPropertyLink(const Attributes& attributes)
{
    return BuildCopyLink<Objects::CCaptureCustomPropertyLink>(attributes);
}

bool CSkinModelFactory::BuildParamToStringLink(const Attributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return false;
    }
    auto* link = new Objects::CCaptureParamToStringLink();
    const bool result = AddOneWayLink(link, attributes, from, to, true);
    ReadValueFormat(link->m_Formatter, attributes);
    return result;
}

bool CSkinModelFactory::BuildParamAnimatedLink(const Attributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return false;
    }
    auto* link = new Objects::CCaptureParamTimeLink(m_TargetModel->GetTimerProvider());
    const bool refreshTime = SetUpRefreshTime(*link, attributes);
    const char* duration = attributes.GetValue("duration_ms");
    if (duration != nullptr)
    {
        const long milliseconds = std::strtol(duration, nullptr, 10);
        if (milliseconds != -1)
        {
            link->SetDuration(static_cast<int>(milliseconds));
        }
    }
    return AddOneWayLink(link, attributes, from, to, refreshTime);
}

bool CSkinModelFactory::BuildParamMultiLink(const Attributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return false;
    }
    using Link = Objects::CMultipleCaptureParamLink;
    auto* link = new Link();
    m_TargetModel->AddPausable(link, 1);
    bool result = ReadMultipleLink(*link, attributes, from, to);
    result = ReadLinkTransfer(*link, attributes) && result;
    link->SetCombineOperation(Link::GetCombineOperation(attributes.GetValue("mux_function")));
    link->SetNormalized(Equals(attributes.GetValue("normalized"), "true"));
    result = SetUpReverse(*link, attributes, nullptr) && result;
    // Only a bound that is written turns on.
    if (const char* min = attributes.GetValue("trigger_min"))
    {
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

bool CSkinModelFactory::BuildCurveMultiLink(const Attributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return false;
    }
    auto* link = new Objects::CMultipleCaptureCurveLink();
    m_TargetModel->AddPausable(link, 1);
    const bool result = ReadMultipleLink(*link, attributes, from, to);
    const char* name = attributes.GetValue("mux_function");
    std::unique_ptr<Objects::CMultipleCaptureCurveLink::IOperation> operation;
    if (Equals(name, "+"))
    {
        operation = std::make_unique<Math::CFunctionsSum>();
    }
    else if (Equals(name, "-"))
    {
        operation = std::make_unique<Math::CFunctionsDiff>();
    }
    else if (Equals(name, "*"))
    {
        operation = std::make_unique<Math::CFunctionsProduct>();
    }
    else if (Equals(name, "/"))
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

bool CSkinModelFactory::BuildStringMultiLink(const Attributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return false;
    }
    auto* link = new Objects::CMultipleCaptureStringLink();
    m_TargetModel->AddPausable(link, 1);
    const bool result = ReadMultipleLink(*link, attributes, from, to);
    const char* separator = attributes.GetValue("separator");
    link->SetSeparator(separator != nullptr ? separator : "");
    return result;
}

} // namespace Morvane::AppEngine
