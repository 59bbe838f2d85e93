#pragma once

#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/SkinEngine/CSkinParser.h"
#include "Morvane/SkinEngine/IParsedTemplate.h"
#include "Morvane/SkinEngine/ISkinCollectionItemBuilders.h"

#include <memory>
#include <vector>

namespace Morvane::System
{
class IThreadInvoker;
}

namespace Morvane::AppEngine
{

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
};

} // namespace Morvane::AppEngine
