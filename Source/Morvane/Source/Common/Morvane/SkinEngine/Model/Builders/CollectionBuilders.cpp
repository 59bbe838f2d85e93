// The builders of the MODEL elements whose content is a template for a variable number of items:
// COLLECTION, whose count is set from outside, and FOREACH, which follows other collections.

#include "Morvane/SkinEngine/Model/Builders/CollectionBuilders.h"

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/CSkinCollectionItemFactories.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/CSkinModelCollectionItem.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <memory>
#include <string>

namespace Morvane::AppEngine::ModelBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using CountCommand = Core::TArgCommandWrapper<Core::TArgCommand<CSkinCollection, int>>;

using detail::IsEmpty;

bool IsTrue(const char* text)
{
    return text != nullptr && std::string(text) == "true";
}

// The FOREACH a FOREACH element builds, with the by-reference source the pre-link command calls.
class CModelForEachCollection : public CForEachSkinCollection
{
public:
    using CForEachSkinCollection::CForEachSkinCollection;
    bool AddSource(const char* id, DataModel::IConstCollection& source)
    {
        AddSourceCollection(id, &source);
        return true;
    }
};

} // namespace

bool CCollectionBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    // Recorded before anything is read, so that a failing element still drops its content at the end.
    context.Parser()->BeginContentRecording(nullptr);
    // A collection left pending by an element with no content must not take this element's content.
    context.SetPendingCollection(nullptr);
    context.SetPendingForEach(nullptr);
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        context.LogError("Cannot create collection, id field is empty.");
        return false;
    }
    // Built whether referenced or not: the items' own objects are what the skin refers to.
    auto* collection = new CSkinCollection(id);
    context.SetPendingCollection(collection);
    context.SetPendingForEach(nullptr);
    if (const char* itemName = attributes.GetValue("item_name"))
    {
        collection->SetItemName(itemName);
    }
    context.TargetModel()->AddCollection(id, std::unique_ptr<CSkinCollection>(collection), nullptr);
    if (IsTrue(attributes.GetValue("persistent")))
    {
        AddPersistentId(context, id);
    }
    const std::string countId = std::string(id) + ".count";
    if (IsTrue(attributes.GetValue("exposed")))
    {
        context.ExposedIds()->AddId(id);
        context.ExposedIds()->AddId(countId.c_str());
    }
    int initialCount = 0;
    const bool result = PublishCountParam(context, id, *collection, attributes, initialCount);
    context.AddCollectionToPreCompile(collection);
    context.AddCountCommand(new CountCommand(collection, &CSkinCollection::SetCount, initialCount));
    return result;
}

bool CForEachBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    context.Parser()->BeginContentRecording(nullptr);
    context.SetPendingCollection(nullptr);
    context.SetPendingForEach(nullptr);
    const char* sources = attributes.GetValue("collection_id");
    if (sources == nullptr)
    {
        context.LogError("Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const char* id = attributes.GetValue("id");
    auto* forEach = new CModelForEachCollection(id != nullptr ? id : "");
    context.SetPendingForEach(forEach);
    context.SetPendingCollection(nullptr);
    if (const char* itemName = attributes.GetValue("item_name"))
    {
        forEach->SetItemName(itemName);
    }
    if (!IsEmpty(id))
    {
        context.TargetModel()->AddConstCollection(id, std::unique_ptr<CModelForEachCollection>(forEach),
                                                  nullptr);
    }
    else
    {
        // Nobody can name it, but it still follows its sources and builds its items.
        context.TargetModel()->AddDisconnectable(std::unique_ptr<CModelForEachCollection>(forEach));
    }
    if (!IsEmpty(id) && IsTrue(attributes.GetValue("exposed")))
    {
        context.ExposedIds()->AddId((std::string(id) + ".count").c_str());
    }
    const bool result = PublishCountParam(context, id, *forEach);
    // The sources must be known before the collections build their provisional items.
    for (const std::string& source : SplitList(sources))
    {
        context.AddPreLinkCommand(
            new TConnectByRefWithIdCommand<CModelForEachCollection, DataModel::IConstCollection>(
                context.Objects(), forEach, &CModelForEachCollection::AddSource, source.c_str(),
                source.c_str()));
    }
    context.AddCollectionToPreCompile(forEach);
    return result;
}

namespace
{

// The item factory over the content recorded since the element began; null when nothing was recorded.
ISkinCollectionItemFactory* NewItemFactory(CSkinParser& parser, ISkinModel& model)
{
    IParsedTemplate* recorded = parser.EndContentRecording(nullptr);
    if (recorded == nullptr)
    {
        return nullptr;
    }
    // Only the paths travel to the items: the recording has resolved the variables and templates.
    const std::unique_ptr<CSkinParser::CPublicState> state(
        parser.CreatePublicState(CSkinParser::CPublicState::kPaths));
    return new CSkinModelCollectionItemFactory(CSkinModelItemBuilder::GetInstance(), &model, recorded,
                                               *state);
}

// The pre-parse records the content to replay it, at the end, with the ids of all items.
bool BeginRecordingForPreParse(CSkinModelBuildContext& context, const Attributes& attributes)
{
    context.Parser()->BeginContentRecording(std::make_unique<Containers::CNamedAttributes>(attributes));
    const char* id = attributes.GetValue("id");
    if (!IsEmpty(id) && (detail::Equals(attributes.GetValue("persistent"), "true") ||
                         detail::Equals(attributes.GetValue("exposed"), "true")))
    {
        Core::CCharString count(id);
        count.Append(".count");
        context.ReferencedIds()->AddId(count);
    }
    return true;
}

bool ReplayRecordedContent(CSkinModelBuildContext& context, bool forEach)
{
    std::unique_ptr<Containers::CNamedAttributes> attributes;
    const std::unique_ptr<IParsedTemplate> recorded(context.Parser()->EndContentRecording(&attributes));
    if (recorded == nullptr || attributes == nullptr)
    {
        return true;
    }
    // The items' ids are only known after the build: the template names them all with "[*]".
    const char* itemName = attributes->GetValue("item_name");
    Core::CCharString itemIdName(itemName != nullptr ? itemName : "item");
    itemIdName.Append("_id");
    const char* id = attributes->GetValue("id");
    Core::CCharString allItems(id != nullptr ? id : "");
    allItems.Append("[*]");
    Containers::CNamedAttributes defines;
    defines.SetValue(itemIdName, allItems);
    if (forEach)
    {
        for (const std::string& source : SplitList(attributes->GetValue("collection_id")))
        {
            defines.SetValue((source + "_" + itemIdName.GetString()).c_str(), (source + "[*]").c_str());
        }
    }
    const std::unique_ptr<IParsedTemplateInstance> instance(recorded->Instantiate(defines, context.Parser()));
    if (instance != nullptr && !instance->Continue())
    {
        // A replay pauses once, at its inner-content point; recorded content has none to fill.
        instance->Continue();
    }
    return true;
}

} // namespace

bool CCollectionBuilder::End(CSkinModelBuildContext& context) const
{
    ISkinModel& model = context.ParentModel() != nullptr ? *context.ParentModel() : *context.TargetModel();
    if (ISkinCollectionItemFactory* factory = NewItemFactory(*context.Parser(), model))
    {
        context.SetCollectionItemFactory(factory);
    }
    return true;
}

bool CForEachBuilder::End(CSkinModelBuildContext& context) const
{
    ISkinModel& model = context.ParentModel() != nullptr ? *context.ParentModel() : *context.TargetModel();
    if (ISkinCollectionItemFactory* factory = NewItemFactory(*context.Parser(), model))
    {
        context.SetForEachItemFactory(factory);
    }
    return true;
}

bool CCollectionBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    return BeginRecordingForPreParse(context, attributes);
}

bool CForEachBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    return BeginRecordingForPreParse(context, attributes);
}

bool CCollectionBuilder::PreParseEnd(CSkinModelBuildContext& context) const
{
    return ReplayRecordedContent(context, false);
}

bool CForEachBuilder::PreParseEnd(CSkinModelBuildContext& context) const
{
    return ReplayRecordedContent(context, true);
}

} // namespace Morvane::AppEngine::ModelBuilders
