#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/ICollection.h"
#include "Morvane/SkinEngine/Model/ISkinCollectionItem.h"

#include <memory>
#include <vector>

namespace Morvane::AppEngine
{

// The collections of a skin: a block of model objects or widgets recorded once and instantiated as many
// times as the count says. The collection owns its item factory and keeps the factory's items equal to
// its count whenever it is not changing them; events fire only when the count really changes. The skin
// model factory creates the collections and the model owns them. Single-thread: the skin model's thread.
class CSkinCollectionBase : public virtual DataModel::IConstCollection
{
public:
    explicit CSkinCollectionBase(const char* identifier);
    CSkinCollectionBase(const CSkinCollectionBase&) = delete;
    CSkinCollectionBase& operator=(const CSkinCollectionBase&) = delete;
    // Takes the count to 0 (every item disconnected, then destroyed), then deletes the factory.
    ~CSkinCollectionBase() override;

    int GetCount() const override { return m_Count; }
    Core::TIArgEventProvider<int>& GetCountChangingEvent() const override { return m_CountChangingEvent; }
    Core::IEventProvider& GetCountChangedEvent() const override { return m_CountChangedEvent; }
    bool PreCompile() override;
    void Disconnect() override;

    // Hook run before each item is built (index -1 for the sample item); the base adds nothing.
    virtual void AddItemAttributes(Containers::CNamedAttributes& attributes, int index);
    virtual bool PreCompileSources();

    const Core::CCharString& GetIdentifier() const { return m_Identifier; }
    void SetItemName(const char* name) { m_ItemName = name; }
    const Core::CCharString& GetItemName() const { return m_ItemName; }
    // Takes ownership and builds the items the count asks for.
    void SetItemFactory(ISkinCollectionItemFactory* factory);
    ISkinCollectionItemFactory* GetItemFactory() const { return m_ItemFactory.get(); }
    bool IsPreCompiled() const { return m_PreCompiled; }

    // Release the sample item of PreCompile: first disconnected, later destroyed. No event fires.
    void DisconnectPreCompiledItem();
    void RemovePreCompiledItem();

protected:
    // Stores the count, a negative one as 0: items exist only for the slots 0..count-1.
    void StoreCount(int count) { m_Count = count < 0 ? 0 : count; }
    void SyncItems();
    void DisconnectItems(int first, int end);

private:
    int32_t m_Count = 0;
    Core::CCharString m_Identifier;
    Core::CCharString m_ItemName{"item"};
    std::unique_ptr<ISkinCollectionItemFactory> m_ItemFactory;
    bool m_PreCompiled = false;
    mutable Core::TArgEventProvider<int> m_CountChangingEvent;
    mutable Core::CEventProvider m_CountChangedEvent;
};

// The collection whose count is set from outside: the count parameter, a restored state or a script.
//
// A saved state (a preset, the host's chunk) is outside input: the count it brings back is limited to
// the restore range before the skin model applies it, so a damaged or crafted state cannot make the
// skin build millions of items. The range is [min_count, max_count] of the COLLECTION element, or
// [min_count, kDefaultMaximumRestoredCount] when the element declares no "max_count" (then never below
// min_count). The skin's own "count" and writes to id + ".count" are not limited by that range.
//
// Skins are shared files too, so no road builds more than kDefaultMaximumRestoredCount items: the
// skin's "count", writes to id + ".count" (widgets, links, scripts) and restored counts all stop there.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
    // The largest count of every collection, and the restored counts' maximum when none is declared.
    static constexpr int kDefaultMaximumRestoredCount = 1024;

    explicit CSkinCollection(const char* identifier) : CSkinCollectionBase(identifier) {}
    ~CSkinCollection() override = default;

    int GetCount() const override { return CSkinCollectionBase::GetCount(); }
    // A negative count is taken as 0, one above kDefaultMaximumRestoredCount as that maximum.
    void SetCount(int count) override;

    // Both ends are held at kDefaultMaximumRestoredCount.
    void SetRestoreRange(int minimum, int maximum);
    int GetMinimumRestoredCount() const { return m_MinimumRestoredCount; }
    int GetMaximumRestoredCount() const { return m_MaximumRestoredCount; }
    // The stored count raised to the minimum, then lowered to the maximum, as the initial count is.
    int LimitRestoredCount(int count) const;

private:
    int m_MinimumRestoredCount = 0;
    int m_MaximumRestoredCount = kDefaultMaximumRestoredCount;
};

// The collection whose count follows other collections: the smallest count among its sources. Its items
// go away before the sources' own items do: disconnected when a source announces a smaller count,
// destroyed when the source's change is complete.
class CForEachSkinCollection : public CSkinCollectionBase
{
public:
    explicit CForEachSkinCollection(const char* identifier);
    ~CForEachSkinCollection() override;

    // Listens to the source's two events and recounts.
    void AddSourceCollection(const char* identifier, DataModel::IConstCollection* source);
    // Disconnects the items, then stops listening to every source and forgets them.
    void Disconnect() override;
    void AddItemAttributes(Containers::CNamedAttributes& attributes, int index) override;
    bool PreCompileSources() override;

private:
    struct CSource
    {
        Core::CCharString m_Identifier;
        DataModel::IConstCollection* m_Source;
    };

    void Recount();
    void OnSourceCountChanging(int count);
    void OnSourceCountChanged();

    std::vector<CSource> m_Sources;
    Core::TArgCommand<CForEachSkinCollection, int> m_SourceCountChangingListener;
    Core::TCommand<CForEachSkinCollection> m_SourceCountChangedListener;
};

} // namespace Morvane::AppEngine
