#include "Morvane/SkinEngine/Model/CSkinCollection.h"

#include <algorithm>

namespace Morvane::AppEngine
{

namespace
{
Core::CCharString IndexedIdentifier(const Core::CCharString& identifier, int index)
{
    Core::CCharString text;
    if (index < 0)
    {
        text.Format("%s[]", identifier.GetString());
    }
    else
    {
        text.Format("%s[%d]", identifier.GetString(), index);
    }
    return text;
}

Core::CCharString Joined(const Core::CCharString& first, const char* second)
{
    Core::CCharString text;
    text.Format("%s%s", first.GetString(), second);
    return text;
}
} // namespace

CSkinCollectionBase::CSkinCollectionBase(const char* identifier) : m_Identifier(identifier) {}

CSkinCollectionBase::~CSkinCollectionBase()
{
    m_Count = 0;
    SyncItems();
    m_ItemFactory.reset();
}

void CSkinCollectionBase::SetItemFactory(ISkinCollectionItemFactory* factory)
{
    m_ItemFactory.reset(factory);
    SyncItems();
}

void CSkinCollectionBase::SyncItems()
{
    if (!m_ItemFactory)
    {
        return;
    }
    const int count = m_Count;
    const int existing = m_ItemFactory->GetCount();
    if (count == existing)
    {
        return;
    }
    m_CountChangingEvent.Notify(count);
    m_ItemFactory->BeginResize(count - existing);
    if (count > existing)
    {
        const Core::CCharString indexName = Joined(m_ItemName, "_index");
        const Core::CCharString idName = Joined(m_ItemName, "_id");
        for (int index = existing; index < count; ++index)
        {
            Containers::CNamedAttributes attributes;
            Core::CCharString indexText;
            indexText.Format("%d", index);
            // The identifier goes in before the index: item content may rely on that order.
            attributes.SetValue(idName.GetString(), IndexedIdentifier(m_Identifier, index).GetString());
            attributes.SetValue(indexName.GetString(), indexText.GetString());
            AddItemAttributes(attributes, index);
            m_ItemFactory->CreateItem(index, attributes);
        }
    }
    else
    {
        // Every surplus item lets go of the others before any of them is destroyed.
        DisconnectItems(count, existing);
        for (int index = count; index < existing; ++index)
        {
            m_ItemFactory->DestroyItem(index);
        }
    }
    m_ItemFactory->EndResize(count - existing);
    m_CountChangedEvent.Notify();
}

void CSkinCollectionBase::DisconnectItems(int first, int end)
{
    if (!m_ItemFactory)
    {
        return;
    }
    for (int index = first; index < end; ++index)
    {
        if (ISkinCollectionItem* item = m_ItemFactory->GetItem(index))
        {
            item->Disconnect();
        }
    }
}

bool CSkinCollectionBase::PreCompile()
{
    if (m_PreCompiled)
    {
        return true;
    }
    m_PreCompiled = true;
    const bool sources = PreCompileSources();
    if (!m_ItemFactory)
    {
        return sources;
    }
    Containers::CNamedAttributes attributes;
    attributes.SetValue(Joined(m_ItemName, "_id").GetString(), IndexedIdentifier(m_Identifier, -1).GetString());
    attributes.SetValue(Joined(m_ItemName, "_index").GetString(), "-1");
    AddItemAttributes(attributes, -1);
    // The factory holds the sample in slot 0 while the count stays 0, so no event fires.
    m_ItemFactory->BeginResize(1);
    const bool built = m_ItemFactory->PreCompileItem(0, attributes);
    m_ItemFactory->EndResize(1);
    return built && sources;
}

void CSkinCollectionBase::DisconnectPreCompiledItem()
{
    if (m_PreCompiled && m_ItemFactory && m_ItemFactory->GetCount() != 0)
    {
        DisconnectItems(0, 1);
    }
}

void CSkinCollectionBase::RemovePreCompiledItem()
{
    if (m_PreCompiled && m_ItemFactory && m_ItemFactory->GetCount() != 0)
    {
        m_ItemFactory->BeginResize(-1);
        m_ItemFactory->DestroyItem(0);
        m_ItemFactory->EndResize(-1);
    }
    m_PreCompiled = false;
}

void CSkinCollectionBase::Disconnect()
{
    if (m_ItemFactory)
    {
        // A resize that keeps the count: each item takes its cells out of the layout as it lets go,
        // and the layout follows once for all of them, not once per item (which made closing a
        // skin of n items cost n whole layouts).
        m_ItemFactory->BeginResize(0);
        DisconnectItems(0, m_ItemFactory->GetCount());
        m_ItemFactory->EndResize(0);
    }
}

void CSkinCollectionBase::AddItemAttributes(Containers::CNamedAttributes&, int) {}

bool CSkinCollectionBase::PreCompileSources()
{
    return true;
}

void CSkinCollection::SetCount(int count)
{
    StoreCount(std::min(count, kDefaultMaximumRestoredCount));
    SyncItems();
}

void CSkinCollection::SetRestoreRange(int minimum, int maximum)
{
    // Held here too, so that a restored count's warning names the range that is really built.
    m_MinimumRestoredCount = std::min(minimum, kDefaultMaximumRestoredCount);
    m_MaximumRestoredCount = std::min(maximum, kDefaultMaximumRestoredCount);
}

int CSkinCollection::LimitRestoredCount(int count) const
{
    return std::min(std::max(count, m_MinimumRestoredCount), m_MaximumRestoredCount);
}

CForEachSkinCollection::CForEachSkinCollection(const char* identifier)
    : CSkinCollectionBase(identifier),
      m_SourceCountChangingListener(this, &CForEachSkinCollection::OnSourceCountChanging),
      m_SourceCountChangedListener(this, &CForEachSkinCollection::OnSourceCountChanged)
{
}

CForEachSkinCollection::~CForEachSkinCollection()
{
    CForEachSkinCollection::Disconnect();
    m_Sources.clear();
}

void CForEachSkinCollection::AddSourceCollection(const char* identifier, DataModel::IConstCollection* source)
{
    m_Sources.push_back(CSource{Core::CCharString(identifier), source});
    if (source != nullptr)
    {
        source->GetCountChangedEvent().Connect(&m_SourceCountChangedListener);
        source->GetCountChangingEvent().Connect(&m_SourceCountChangingListener);
    }
    Recount();
}

void CForEachSkinCollection::Disconnect()
{
    CSkinCollectionBase::Disconnect();
    for (const CSource& source : m_Sources)
    {
        if (source.m_Source != nullptr)
        {
            source.m_Source->GetCountChangedEvent().DisconnectAll(&m_SourceCountChangedListener);
            source.m_Source->GetCountChangingEvent().DisconnectAll(&m_SourceCountChangingListener);
        }
    }
    m_Sources.clear();
}

void CForEachSkinCollection::Recount()
{
    bool any = false;
    int smallest = 0;
    for (const CSource& source : m_Sources)
    {
        if (source.m_Source == nullptr)
        {
            continue;
        }
        const int count = source.m_Source->GetCount();
        smallest = any ? std::min(smallest, count) : count;
        any = true;
    }
    StoreCount(smallest);
    SyncItems();
}

void CForEachSkinCollection::OnSourceCountChanging(int count)
{
    // Only disconnect here: the source has not touched its items yet, and the recount destroys ours.
    if (count < GetCount())
    {
        DisconnectItems(count < 0 ? 0 : count, GetCount());
    }
}

void CForEachSkinCollection::OnSourceCountChanged()
{
    Recount();
}

void CForEachSkinCollection::AddItemAttributes(Containers::CNamedAttributes& attributes, int index)
{
    for (const CSource& source : m_Sources)
    {
        Core::CCharString name;
        name.Format("%s_%s_id", source.m_Identifier.GetString(), GetItemName().GetString());
        attributes.SetValue(name.GetString(), IndexedIdentifier(source.m_Identifier, index).GetString());
    }
}

bool CForEachSkinCollection::PreCompileSources()
{
    bool result = true;
    for (const CSource& source : m_Sources)
    {
        if (source.m_Source != nullptr && !source.m_Source->PreCompile())
        {
            result = false;
        }
    }
    return result;
}

} // namespace Morvane::AppEngine
