// The builders of the MODEL strings, custom properties and their selector, and of the declarations of
// persistent, exposed and required objects.

#include "Morvane/SkinEngine/Model/Builders/DeclarationBuilders.h"

#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/TConstCaptureObjectSelector.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::AppEngine::ModelBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
namespace Objects = DataModel::Objects;

using detail::IsEmpty;

// Every ';'-separated piece, an empty one between two separators included.
using detail::SplitIds;

} // namespace

// Only the metadata decides the result for a referenced string.
bool CStringBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "string", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* string = new Objects::CCaptureString();
    // Set first because the value below is read back from this info. In the other order the string
    // would start from the default the info held before.
    string->GetInfo().SetDefault(attributes.GetValue("default"));
    const bool result = SetUpObjectMetadata(context, string->GetInfo(), attributes, nullptr);
    string->SetValue(string->GetInfo().GetDefault());
    // A refused id is reported by the model and leaves the element's result alone.
    context.TargetModel()->AddString(id, std::unique_ptr<SkinModelString::Object>(string),
                                     context.ReferencedIds());
    RegisterPersistenceAndExposure(context, id, attributes);
    return result;
}

// Builds the property around the initializer supplied by the target model. No value is set here,
// in contrast to the string, which starts from its default attribute.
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
    context.TargetModel()->AddCustomProperty(id, std::unique_ptr<SkinModelCustomProperty::Object>(property),
                                             context.ReferencedIds());
    RegisterPersistenceAndExposure(context, id, attributes);
    return result;
}

// Builds up to two objects: the read-only selector under the element's id and, if something refers
// to it, a writable parameter that holds the selected index. The candidates are bound by queued
// commands.
bool CPropertySelectorBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    bool ok = true;
    const char* id = ReferencedId(context, attributes, "property selector", ok);
    if (id == nullptr)
    {
        return ok;
    }
    auto* selector = new CCustomPropertySelector();
    // The model takes ownership here. On refusal the function leaves at once, because every later
    // step uses the raw selector pointer.
    if (!context.TargetModel()->AddConstCustomProperty(
            id, std::unique_ptr<SkinModelCustomProperty::ConstObject>(selector), context.ReferencedIds()))
    {
        return false;
    }
    context.TargetModel()->AddDisconnectable(*selector);
    const char* ids = attributes.GetValue("object_ids");
    // Tested after registration, so an empty list fails the element while the selector stays in
    // the model without candidates.
    if (IsEmpty(ids))
    {
        context.LogError("Cannot create property selector, custom_prop_ids field is empty.");
        return false;
    }
    const std::vector<std::string> candidates = SplitIds(ids);
    // Queues one command per piece, in the order of the list.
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
    // The index parameter gets an id derived from the selector's: "sel" gives
    // "sel.selected_index". Other elements have to use exactly this text to reach it.
    Core::CCharString indexId(id);
    indexId.Append(".selected_index");
    // The parameter is optional. If nobody refers to the derived id, the selector alone is a
    // complete result.
    if (!context.IsReferenced(indexId))
    {
        return true;
    }
    // These constructor values are placeholders; name, range, default and type are all set below
    // before the info is used.
    Objects::CParamInfo info(Objects::Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
    info.SetName(indexId);
    info.SetMin(-1);
    // The range follows the number of pieces, not of distinct ids. "a;b;c" gives 3 candidates and
    // a range of -1 to 2, and "a;;b" gives the same, as the empty piece counts. The cast to double
    // comes before the subtraction, so it is not done in unsigned arithmetic.
    info.SetMax(static_cast<double>(candidates.size()) - 1);
    info.SetDefault(0);
    info.SetType(Objects::Integer);
    using Wrapper = DataModel::TCaptureValueWrapper<CCustomPropertySelector, Objects::IConstParamInfo,
                                                    Objects::CParamInfo, int, int>;
    // The wrapper is built on the selector's own getter and setter, so the parameter works on the
    // selector's index. It holds a raw pointer, so the selector must outlive it.
    auto wrapper = std::make_unique<Wrapper>(selector, &CCustomPropertySelector::GetSelectedIndex,
                                             &CCustomPropertySelector::SetSelectedIndex);
    // Copies the description into the wrapper's own info, since the local one ends with this
    // function.
    wrapper->GetInfo().CopyFrom(info);
    // Added as a writable parameter although the selector itself was registered as const: the
    // choice can be changed, the property shown cannot be written through it.
    return context.TargetModel()->AddParam(
        indexId, std::unique_ptr<SkinModelParam::Object>(std::move(wrapper)), context.ReferencedIds());
}

bool CPersistentObjectsBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* ids = attributes.GetValue("param_ids");
    // param_ids wins whenever it is present, even if empty. With param_ids="" and
    // object_ids="a;b", the empty text is passed on and object_ids is ignored.
    AddIdList(context, ids != nullptr ? ids : attributes.GetValue("object_ids"), &context.PersistentIds());
    return true;
}

// Reads object_ids alone, without the param_ids alternative of the persistent declaration.
bool CExposedObjectsBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    AddIdList(context, attributes.GetValue("object_ids"), context.ExposedIds());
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
    // The attributes stand in the second list because they hold several ids separated by ';'.
    // Attributes naming a single object, such as curve_id, go in the first.
    MarkReferencedIds(context, attributes, {}, {"object_ids", "param_ids"}, false);
    return true;
}

bool CPersistentObjectsBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    // Marks the ids of both attributes, while Begin takes only one of them. With both present, the
    // objects in object_ids count as referenced but only those in param_ids are added as
    // persistent.
    MarkReferencedIds(context, attributes, {}, {"object_ids", "param_ids"}, false);
    return true;
}

bool CExposedObjectsBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {"object_ids", "param_ids"}, false);
    return true;
}

// This is all the element does: the marks make the builders of the named objects create them even
// if no other element refers to them.
bool CRequiredObjectsBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {"object_ids", "param_ids"}, false);
    return true;
}

} // namespace Morvane::AppEngine::ModelBuilders
