#include "Morvane/SkinEngine/Model/CSkinCollectionItemFactories.h"

#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/Layout/IGroupLayoutCell.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/Parser/ReportSkinLoadingMessages.h"
#include "Morvane/System/IThreadInvoker.h"

#include <cstddef>
#include <utility>

namespace Morvane::AppEngine
{

namespace
{
// Only the paths travel to an item's parser: its templates and variables come from the replay.
constexpr int kItemStateFlags = CSkinParser::CPublicState::kPaths;

void RestoreParserState(CSkinParser& parser, const Serialization::CMemDataObject& saved)
{
    const std::unique_ptr<CSkinParser::CPublicState> state(parser.CreatePublicState(kItemStateFlags));
    state->DeSerialize(saved);
}

void ReplayContent(IParsedTemplate* content, const Containers::CNamedAttributes& attributes, CSkinParser& parser)
{
    if (content == nullptr)
    {
        return;
    }
    const std::unique_ptr<IParsedTemplateInstance> instance(content->Instantiate(attributes, &parser));
    if (instance != nullptr && !instance->Continue())
    {
        // A replay pauses once, at its inner-content point; recorded content has none to fill.
        instance->Continue();
    }
}

template <class Item>
void DestroySlot(std::vector<Item*>& slots, int index, CRetiredCollectionItems& retired,
                 System::IThreadInvoker* invoker)
{
    if (index >= 0 && index < static_cast<int>(slots.size()))
    {
        retired.Retire(std::exchange(slots[index], nullptr), invoker);
    }
}

template <class Item>
void StoreSlot(std::vector<Item*>& slots, int index, Item* item)
{
    if (index >= 0 && index < static_cast<int>(slots.size()))
    {
        delete slots[index];
        slots[index] = item;
    }
    else
    {
        // A slot the collection did not open: the item has nowhere to live.
        delete item;
    }
}
} // namespace

class CRetiredCollectionItems::CDeleteCommand : public Core::ICommand
{
public:
    CDeleteCommand(CRetiredCollectionItems& items, std::shared_ptr<bool> alive)
        : m_Items(items), m_Alive(std::move(alive))
    {
    }
    void Execute() override
    {
        if (*m_Alive)
        {
            m_Items.DeleteAll();
        }
    }

private:
    CRetiredCollectionItems& m_Items;
    std::shared_ptr<bool> m_Alive;
};

CRetiredCollectionItems::~CRetiredCollectionItems()
{
    *m_Alive = false;
    DeleteAll();
}

void CRetiredCollectionItems::Retire(ISkinCollectionItem* item, System::IThreadInvoker* invoker)
{
    if (item == nullptr)
    {
        return;
    }
    if (invoker == nullptr ||
        m_Items.size() >= static_cast<std::size_t>(CSkinCollection::kDefaultMaximumRestoredCount))
    {
        delete item;
        return;
    }
    m_Items.push_back(item);
    if (!m_Posted)
    {
        m_Posted = true;
        invoker->Post(new CDeleteCommand(*this, m_Alive), true);
    }
}

void CRetiredCollectionItems::DeleteAll()
{
    // Taken first: an item's going may retire more.
    const std::vector<ISkinCollectionItem*> items = std::exchange(m_Items, {});
    m_Posted = false;
    for (ISkinCollectionItem* item : items)
    {
        delete item;
    }
}

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModelItemBuilder& builder,
                                                                 ISkinModel* parentModel,
                                                                 IParsedTemplate* recordedContent,
                                                                 const CSkinParser::CPublicState& publicState)
    : m_ParentModel(parentModel), m_RecordedContent(recordedContent), m_Builder(builder)
{
    publicState.Serialize(m_SavedParserState);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory()
{
    // The collection has destroyed the items; what is left was never released by it.
    for (ISkinCollectionItem* item : m_Slots)
    {
        delete item;
    }
}

void CSkinModelCollectionItemFactory::BeginResize(int delta)
{
    if (delta > 0)
    {
        m_Slots.resize(m_Slots.size() + static_cast<std::size_t>(delta), nullptr);
    }
}

void CSkinModelCollectionItemFactory::EndResize(int delta)
{
    for (int i = 0; i < -delta && !m_Slots.empty(); ++i)
    {
        delete m_Slots.back();
        m_Slots.pop_back();
    }
}

bool CSkinModelCollectionItemFactory::CreateItem(int index, const Containers::CNamedAttributes& attributes)
{
    return Build(index, attributes, false);
}

bool CSkinModelCollectionItemFactory::PreCompileItem(int index, const Containers::CNamedAttributes& attributes)
{
    return Build(index, attributes, true);
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
    // Only a running model runs the items' own code; while it is built or taken down, items go at once.
    const bool running = m_ParentModel != nullptr && m_ParentModel->IsEnabled();
    DestroySlot(m_Slots, index, m_Retired, running ? m_ParentModel->GetThreadInvoker() : nullptr);
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
    return index >= 0 && index < GetCount() ? m_Slots[index] : nullptr;
}

bool CSkinModelCollectionItemFactory::Build(int index, const Containers::CNamedAttributes& attributes,
                                            bool preCompile)
{
    ISkinCollectionItem* item = m_Builder.NewModelItem(m_ParentModel);
    if (item == nullptr)
    {
        return false;
    }
    CoreUtilities::CMemMessageLog log;
    bool result = false;
    {
        CSkinParser parser(&log);
        RestoreParserState(parser, m_SavedParserState);
        const std::unique_ptr<ISkinModelItemBuild> factory(m_Builder.NewModelFactory(log, parser, *item, m_ParentModel));
        if (factory != nullptr)
        {
            const bool rootSetUp = factory->SetUpModelRoot(Containers::CNamedAttributes(), preCompile);
            ReplayContent(m_RecordedContent.get(), attributes, parser);
            const bool built = factory->BuildModel();
            result = rootSetUp && built;
        }
    }
    // An item that built with errors is kept and counted all the same.
    StoreSlot(m_Slots, index, item);
    return result && log.GetMessagesCount(Core::IMessageLog::kError) == 0;
}

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(ISkinUIItemBuilder& builder, ISkinUI* parentSkin,
                                                           IParsedTemplate* recordedContent,
                                                           System::IThreadInvoker* invoker,
                                                           const CSkinUIBuildState& state,
                                                           const CSkinParser::CPublicState& publicState)
    : m_ParentSkin(parentSkin), m_RecordedContent(recordedContent), m_ThreadInvoker(invoker), m_States{state},
      m_Builder(builder)
{
    publicState.Serialize(m_SavedParserState);
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
    for (ISkinUICollectionItem* item : m_Slots)
    {
        delete item;
    }
}

void CSkinUICollectionItemFactory::BeginResize(int delta)
{
    if (!m_States.empty() && m_States.front().m_RootCell != nullptr)
    {
        // The items go in one by one: the cell relayouts once, when they are all there.
        m_SavedAutoLayout = m_States.front().m_RootCell->IsAutoLayout();
        m_States.front().m_RootCell->SetAutoLayout(false, false);
    }
    if (delta > 0)
    {
        m_States.resize(m_States.size() + static_cast<std::size_t>(delta));
        m_Slots.resize(m_Slots.size() + static_cast<std::size_t>(delta), nullptr);
    }
}

void CSkinUICollectionItemFactory::EndResize(int delta)
{
    if (!m_States.empty() && m_States.front().m_RootCell != nullptr)
    {
        m_States.front().m_RootCell->SetAutoLayout(m_SavedAutoLayout, true);
    }
    for (int i = 0; i < -delta && !m_Slots.empty(); ++i)
    {
        delete m_Slots.back();
        m_Slots.pop_back();
        // The first state is where the collection stands: it always stays.
        if (m_States.size() > 1)
        {
            m_States.pop_back();
        }
    }
}

bool CSkinUICollectionItemFactory::CreateItem(int index, const Containers::CNamedAttributes& attributes)
{
    return Build(index, attributes, false);
}

bool CSkinUICollectionItemFactory::PreCompileItem(int index, const Containers::CNamedAttributes& attributes)
{
    return Build(index, attributes, true);
}

void CSkinUICollectionItemFactory::DestroyItem(int index)
{
    // Only a running model runs the items' own code; while it is built or taken down, items go at once.
    System::IThreadInvoker* invoker = nullptr;
    if (m_ParentSkin != nullptr && m_ParentSkin->GetModel().IsEnabled())
    {
        invoker = m_ThreadInvoker != nullptr ? m_ThreadInvoker : m_ParentSkin->GetModel().GetThreadInvoker();
    }
    DestroySlot(m_Slots, index, m_Retired, invoker);
}

ISkinCollectionItem* CSkinUICollectionItemFactory::GetItem(int index)
{
    return index >= 0 && index < GetCount() ? m_Slots[index] : nullptr;
}

bool CSkinUICollectionItemFactory::Build(int index, const Containers::CNamedAttributes& attributes, bool preCompile)
{
    if (index < 0 || index >= static_cast<int>(m_States.size()))
    {
        return false;
    }
    ISkinUICollectionItem* item = m_Builder.NewWidgetItem(m_ParentSkin);
    if (item == nullptr)
    {
        return false;
    }
    CoreUtilities::CMemMessageLog log;
    bool result = false;
    {
        CSkinParser parser(&log);
        RestoreParserState(parser, m_SavedParserState);
        const std::unique_ptr<ISkinUIItemBuild> handler(m_Builder.NewElementsHandler(log, parser, *item, m_ParentSkin));
        if (handler != nullptr)
        {
            handler->SetRootState(m_States[index]);
            handler->SetShowOnBuild(false);
            // The cell where the items go is laid out once, by EndResize, for the whole batch: laying
            // it out after every item made building n items cost n whole layouts of the cell.
            Layout::ILayoutCell* cell = m_States[index].m_RootCell;
            handler->SetRootCellHeld(cell != nullptr && cell == m_States.front().m_RootCell);
            const bool rootSetUp = handler->SetUpRoot(Containers::CNamedAttributes(), preCompile);
            ReplayContent(m_RecordedContent.get(), attributes, parser);
            const bool built = handler->EndBuild();
            item->SetLoaded(true);
            if (index < static_cast<int>(m_States.size()) - 1)
            {
                // The next item starts where this one left the layout.
                m_States[index + 1] = handler->GetState();
            }
            result = rootSetUp && built;
        }
    }
    const bool errors = log.GetMessagesCount(Core::IMessageLog::kError) > 0;
    if (errors || (preCompile && log.GetMessagesCount(Core::IMessageLog::kWarning) > 0))
    {
        ReportSkinLoadingMessages(&log, nullptr, true, false, nullptr);
    }
    StoreSlot(m_Slots, index, item);
    return result && !errors;
}

} // namespace Morvane::AppEngine
