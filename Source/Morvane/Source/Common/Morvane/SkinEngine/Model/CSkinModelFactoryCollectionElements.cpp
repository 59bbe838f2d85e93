// The builders of the MODEL elements whose content is a template for a variable number of items:
// COLLECTION, whose count is set from outside, and FOREACH, which follows other collections.

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/CSkinCollectionItemFactories.h"
#include "Morvane/SkinEngine/Model/CSkinModelCollectionItem.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include <memory>
#include <string>

namespace Morvane::AppEngine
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

bool CSkinModelFactory::BuildCollection(const Attributes& attributes)
{
    // Recorded before anything is read, so that a failing element still drops its content at the end.
    m_Parser->BeginContentRecording(nullptr);
    // A collection left pending by an element with no content must not take this element's content.
    m_PendingCollection = nullptr;
    m_PendingForEach = nullptr;
    const char* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogError("Cannot create collection, id field is empty.");
        return false;
    }
    // Built whether referenced or not: the items' own objects are what the skin refers to.
    auto* collection = new CSkinCollection(id);
    m_PendingCollection = collection;
    m_PendingForEach = nullptr;
    if (const char* itemName = attributes.GetValue("item_name"))
    {
        collection->SetItemName(itemName);
    }
    m_TargetModel->AddCollection(id, collection, nullptr, 1);
    if (IsTrue(attributes.GetValue("persistent")))
    {
        AddPersistentId(id);
    }
    const std::string countId = std::string(id) + ".count";
    if (IsTrue(attributes.GetValue("exposed")))
    {
        m_ExposedIds->AddId(id);
        m_ExposedIds->AddId(countId.c_str());
    }
    int initialCount = 0;
    const bool result = PublishCountParam(id, *collection, attributes, initialCount);
    AddCollectionToPreCompile(collection);
    AddCountCommand(new CountCommand(collection, &CSkinCollection::SetCount, initialCount));
    return result;
}

bool CSkinModelFactory::BuildForEach(const Attributes& attributes)
{
    m_Parser->BeginContentRecording(nullptr);
    m_PendingCollection = nullptr;
    m_PendingForEach = nullptr;
    const char* sources = attributes.GetValue("collection_id");
    if (sources == nullptr)
    {
        LogError("Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const char* id = attributes.GetValue("id");
    auto* forEach = new CModelForEachCollection(id != nullptr ? id : "");
    m_PendingForEach = forEach;
    m_PendingCollection = nullptr;
    if (const char* itemName = attributes.GetValue("item_name"))
    {
        forEach->SetItemName(itemName);
    }
    if (!IsEmpty(id))
    {
        m_TargetModel->AddConstCollection(id, forEach, nullptr, 1);
    }
    else
    {
        // Nobody can name it, but it still follows its sources and builds its items.
        m_TargetModel->AddDisconnectable(forEach, 1);
    }
    if (!IsEmpty(id) && IsTrue(attributes.GetValue("exposed")))
    {
        m_ExposedIds->AddId((std::string(id) + ".count").c_str());
    }
    const bool result = PublishCountParam(id, *forEach);
    // The sources must be known before the collections build their provisional items.
    for (const std::string& source : SplitList(sources))
    {
        AddPreLinkCommand(
            new TConnectByRefWithIdCommand<CModelForEachCollection, DataModel::IConstCollection>(
                m_Objects, forEach, &CModelForEachCollection::AddSource, source.c_str(), source.c_str()));
    }
    AddCollectionToPreCompile(forEach);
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

} // namespace

bool CSkinModelFactory::EndCollection()
{
    ISkinModel& model = m_ParentModel != nullptr ? *m_ParentModel : *m_TargetModel;
    if (ISkinCollectionItemFactory* factory = NewItemFactory(*m_Parser, model))
    {
        SetCollectionItemFactory(factory);
    }
    return true;
}

bool CSkinModelFactory::EndForEach()
{
    ISkinModel& model = m_ParentModel != nullptr ? *m_ParentModel : *m_TargetModel;
    if (ISkinCollectionItemFactory* factory = NewItemFactory(*m_Parser, model))
    {
        SetForEachItemFactory(factory);
    }
    return true;
}

} // namespace Morvane::AppEngine
