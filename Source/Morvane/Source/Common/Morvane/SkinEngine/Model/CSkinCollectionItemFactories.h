#pragma once

#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/Parser/IParsedTemplate.h"
#include "Morvane/SkinEngine/Model/ISkinCollectionItemBuilders.h"

#include <memory>
#include <vector>

namespace Morvane::System
{
class IThreadInvoker;
}

namespace Morvane::AppEngine
{

// The items a collection took away, kept alive until the work that took them away has returned: an
// item's own action, trigger or button may be what shrank its collection, and it is still running when
// the item goes. The items are disconnected already; they are deleted by one command posted to the
// model's thread invoker, or with their factory, whichever comes first. Without an invoker (and while
// the model is not running) they are deleted at once. A script that resizes a collection in a loop
// must not pile up items: beyond as many as a collection holds at most, the items go at once, and the
// first ones (among which is the item whose code began the work) are kept. The thread of the skin model.
class CRetiredCollectionItems
{
public:

    CRetiredCollectionItems() = default;
    CRetiredCollectionItems(const CRetiredCollectionItems&) = delete;
    CRetiredCollectionItems& operator=(const CRetiredCollectionItems&) = delete;
    ~CRetiredCollectionItems();

    // Takes the item (owned; null is ignored).
    void Retire(ISkinCollectionItem* item, System::IThreadInvoker* invoker);
    void DeleteAll();

private:
    class CDeleteCommand;

    std::vector<ISkinCollectionItem*> m_Items;
    // Revoked when the list goes, so that a command still queued does nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    bool m_Posted = false;
};

// Builds the model items of a collection in a skin's model section: each item gets a private parser
// that continues with the collection's paths and replays the recorded content with the item's
// attributes into a model factory of its own. The messages of an item's build are dropped; a failed
// build still stores and counts its item. Owned by the collection; the thread of the skin model.
class CSkinModelCollectionItemFactory : public ISkinCollectionItemFactory
{
public:
    // Takes the recorded content; the public state is read now and not kept.
    CSkinModelCollectionItemFactory(ISkinModelItemBuilder& builder, ISkinModel* parentModel,
                                    IParsedTemplate* recordedContent, const CSkinParser::CPublicState& publicState);
    ~CSkinModelCollectionItemFactory() override;

    int GetCount() const override { return static_cast<int>(m_Slots.size()); }
    void BeginResize(int delta) override;
    bool CreateItem(int index, const Containers::CNamedAttributes& attributes) override;
    bool PreCompileItem(int index, const Containers::CNamedAttributes& attributes) override;
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    void EndResize(int delta) override;

private:
    bool Build(int index, const Containers::CNamedAttributes& attributes, bool preCompile);

    std::vector<ISkinCollectionItem*> m_Slots;
    ISkinModel* m_ParentModel;
    std::unique_ptr<IParsedTemplate> m_RecordedContent;
    Serialization::CMemDataObject m_SavedParserState;
    ISkinModelItemBuilder& m_Builder;
    CRetiredCollectionItems m_Retired;
};

// Builds the widget items of a collection among a skin's widgets, one after the other in the layout
// where the collection element stands: item i is built in state i and leaves state i + 1 behind. The
// first state's layout cell does not relayout while the items change. Errors of an item (and warnings
// of the sample item) are shown in one box. Owned by the collection; the main thread.
class CSkinUICollectionItemFactory : public ISkinCollectionItemFactory
{
public:
    CSkinUICollectionItemFactory(ISkinUIItemBuilder& builder, ISkinUI* parentSkin, IParsedTemplate* recordedContent,
                                 System::IThreadInvoker* invoker, const CSkinUIBuildState& state,
                                 const CSkinParser::CPublicState& publicState);
    ~CSkinUICollectionItemFactory() override;

    int GetCount() const override { return static_cast<int>(m_Slots.size()); }
    void BeginResize(int delta) override;
    bool CreateItem(int index, const Containers::CNamedAttributes& attributes) override;
    bool PreCompileItem(int index, const Containers::CNamedAttributes& attributes) override;
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    void EndResize(int delta) override;

    // One entry more than there are slots: entry i is where item i starts.
    const std::vector<CSkinUIBuildState>& GetStates() const { return m_States; }
    System::IThreadInvoker* GetThreadInvoker() const { return m_ThreadInvoker; }

private:
    bool Build(int index, const Containers::CNamedAttributes& attributes, bool preCompile);

    ISkinUI* m_ParentSkin;
    std::unique_ptr<IParsedTemplate> m_RecordedContent;
    System::IThreadInvoker* m_ThreadInvoker;
    Serialization::CMemDataObject m_SavedParserState;
    bool m_SavedAutoLayout = false;
    std::vector<CSkinUIBuildState> m_States;
    std::vector<ISkinUICollectionItem*> m_Slots;
    ISkinUIItemBuilder& m_Builder;
    CRetiredCollectionItems m_Retired;
};

} // namespace Morvane::AppEngine
