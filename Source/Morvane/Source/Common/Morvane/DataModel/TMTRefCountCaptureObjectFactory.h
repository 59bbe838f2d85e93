#pragma once

#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/MTRefCountItem.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CMTCaptureFactoryBase.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/DataModel/TICaptureObjectFactory.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CThread.h"

#include <atomic>
#include <cstring>
#include <type_traits>
#include <vector>

namespace Morvane::Audio::Plugin
{

// How an input factory keeps a value of type V in a reference-counted item: a text in a CCharString
// (never null: a null text is kept as ""), an object seen through a const reference as an owned object.
template <class V>
struct TRefCountValueKind;

template <>
struct TRefCountValueKind<const char*>
{
    using Object = char;
    using Item = Core::MTRefCountItem<const char*, Core::CCharString>;
    static constexpr bool kHasPostCreate = false;

    static Item* CopyIn(const char* text) { return new Item(text); }
    // Takes an array-new text.
    static Item* AdoptIn(char* text) { return new Item(text, true); }
    static char* CopyOut(const char* text)
    {
        const std::size_t size = std::strlen(text) + 1;
        char* copy = new char[size];
        std::memcpy(copy, text, size);
        return copy;
    }
};

template <class X>
struct TRefCountValueKind<const X&>
{
    using Object = X;
    using Item = Core::MTRefCountItem<const X&, Core::OwnedPtr<X>>;
    static constexpr bool kHasPostCreate = true;

    static X* Clone(const X& value) { return value.Clone(); }
    static Item* AdoptIn(X* object) { return new Item(object); }
    static X* CopyOut(const X& value) { return value.Clone(); }
};

// The thread-safe home of one of the filter's input strings, curves, surfaces or custom properties. Its
// value lives in a reference-counted item: sets build a new item and publish it under the input lock;
// the audio side takes a reference to the current item and later releases it; a replaced item is
// parked until the factory is its only holder and is then freed by a later set (or PurgeReleasedValues),
// never on the audio side.
//
// Threads:
// - sets (SetValue, AdoptValue) run on the editor's or the core's threads; the sets of one factory are
//   serialised by a set mutex of their own, which the audio side never takes. They allocate, copy, run
//   the post-create command and free outside the input lock; only the exchange of m_Item and the dirty
//   flag happen under it. The value-changed event fires after every lock is released.
// - the audio side, holding the input lock, calls IsDirty, GetItem with AddRef on the item, and
//   ClearDirty; it later calls Release on items it held. It never allocates, copies or frees.
// - m_PendingLock guards the parked items and the owner thread. With an owner thread, only that thread
//   frees parked items.
template <class V, class IConstInfo, class CInfo>
class TMTRefCountCaptureObjectFactory : public virtual DataModel::TICaptureObjectFactory<V, IConstInfo>,
                                        public CMTCaptureFactoryBase
{
    static_assert(std::is_same_v<V, typename DataModel::TCaptureKind<IConstInfo>::Value>,
                  "the value type follows from the information");

public:
    using Kind = DataModel::TCaptureKind<IConstInfo>;
    using ValueKind = TRefCountValueKind<V>;
    using Object = typename ValueKind::Object;
    using Item = typename ValueKind::Item;
    using ItemInterface = Core::IRefCountItem<V>;
    using Created = typename Core::TIConstValueFactory<V>::Created;
    using PostCreateCommand = Core::TIArgCommand<Object*>;

    // Empty information, no value, no lock, not captured, dirty.
    TMTRefCountCaptureObjectFactory() = default;
    TMTRefCountCaptureObjectFactory(const TMTRefCountCaptureObjectFactory&) = delete;

    // Releases the current item and every parked one; an item the audio side still holds is freed by its
    // last Release.
    ~TMTRefCountCaptureObjectFactory() override
    {
        if (m_Item != nullptr)
        {
            m_Item->Release();
            m_Item = nullptr;
        }
        {
            Core::CAutoLock pending(m_PendingLock);
            for (ItemInterface* item : m_PendingItems)
            {
                item->Release();
            }
            m_PendingItems.clear();
        }
        delete m_PostCreate;
    }

    // For the collection's vector only: the information, the lock pointer, the dirty flag and a
    // reference to the other's item; the own item is parked. Never the events, the gesture state, the
    // post-create command or the owner thread.
    TMTRefCountCaptureObjectFactory& operator=(const TMTRefCountCaptureObjectFactory& other)
    {
        if (&other != this)
        {
            m_Info = other.m_Info;
            SetLock(other.GetLock());
            m_Dirty.store(other.m_Dirty.load());
            if (other.m_Item != nullptr)
            {
                other.m_Item->AddRef();
            }
            Core::CAutoLock pending(m_PendingLock);
            if (m_Item != nullptr)
            {
                m_PendingItems.push_back(m_Item);
            }
            m_Item = other.m_Item;
        }
        return *this;
    }

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }

    // A copy made under the lock, owned by the caller: a clone, or a new character array ("" for the empty
    // text). Null only before the first set.
    Created CreateValue() const override
    {
        CScopedLock lock(*this);
        if (m_Item == nullptr)
        {
            return nullptr;
        }
        return ValueKind::CopyOut(m_Item->Get());
    }

    const IConstInfo& GetInfo() const override { return m_Info; }
    const IConstInfo& GetInfo() override { return m_Info; }

    // Publishes a copy of the value unless it is equal to the current one.
    void SetValue(V value) override { Set(value, nullptr); }

    // Takes ownership of the value (for texts, of an array-new array) and publishes it without copying,
    // also when it equals the current one (then without firing); the replaced item is parked and freed by
    // the sweep. Null does nothing for objects.
    void AdoptValue(Created value)
    {
        if constexpr (std::is_reference_v<V>)
        {
            if (value == nullptr)
            {
                return;
            }
            Set(*value, value);
        }
        else
        {
            Set(value, value);
        }
    }

    // Owner operations.

    // The current item; the caller adds its own reference while it holds the lock.
    ItemInterface* GetItem() const { return m_Item; }

    bool IsDirty() const
    {
        CScopedLock lock(*this);
        return m_Dirty.load();
    }

    void ClearDirty()
    {
        CScopedLock lock(*this);
        m_Dirty.store(false);
    }

    // Run on every copy that SetValue makes, before the copy is published; owned. Object kinds only.
    void SetPostCreateCommand(PostCreateCommand* command) requires ValueKind::kHasPostCreate
    {
        Core::CAutoLock set(m_SetLock);
        if (command != m_PostCreate)
        {
            delete m_PostCreate;
            m_PostCreate = command;
        }
    }

    // From now on only the given thread frees parked items.
    void SetOwnerThread(System::ThreadId thread)
    {
        Core::CAutoLock pending(m_PendingLock);
        m_OwnerThread = thread;
        m_HasOwnerThread = true;
    }

    // Any thread may free parked items again.
    void ClearOwnerThread()
    {
        Core::CAutoLock pending(m_PendingLock);
        m_HasOwnerThread = false;
    }

    // Frees every parked item that only the factory still holds; does nothing on a thread other than the
    // owner thread, when one is set.
    void PurgeReleasedValues()
    {
        Core::CAutoLock pending(m_PendingLock);
        SweepPending();
    }

    // Copies the object's information into the factory (the information fires its changed event).
    void SetInfo(const IConstInfo& info) { m_Info = info; }

private:
    // adopted is null for a set with copying; otherwise it is the value itself, now owned.
    void Set(V value, Created adopted)
    {
        bool changed = false;
        {
            Core::CAutoLock set(m_SetLock);
            ItemInterface* park = nullptr;
            // Only the sets change m_Item, and they are serialised: it is read here without the lock.
            const bool equal = m_Item != nullptr && Kind::Equality::IsEqual(value, m_Item->Get());
            // An adopted value is published even when it compares equal: the core adopts copies it has
            // prepared for the running plug-in (a new sample rate), which the comparison cannot tell
            // from the current value, and the audio side must take them.
            if (!equal || adopted != nullptr)
            {
                ItemInterface* item = adopted != nullptr ? ValueKind::AdoptIn(adopted) : MakeCopy(value);
                if (item != nullptr)
                {
                    CScopedLock lock(*this);
                    park = m_Item;
                    m_Item = item;
                    m_Dirty.store(true);
                    changed = !equal;
                }
            }
            Core::CAutoLock pending(m_PendingLock);
            if (park != nullptr)
            {
                m_PendingItems.push_back(park);
            }
            SweepPending();
        }
        if (changed)
        {
            m_ValueChangedEvent.Notify();
        }
    }

    ItemInterface* MakeCopy(V value)
    {
        if constexpr (std::is_reference_v<V>)
        {
            Object* copy = ValueKind::Clone(value);
            if (copy == nullptr)
            {
                return nullptr;
            }
            if (m_PostCreate != nullptr)
            {
                m_PostCreate->Execute(copy);
            }
            return ValueKind::AdoptIn(copy);
        }
        else
        {
            return ValueKind::CopyIn(value);
        }
    }

    // Under m_PendingLock.
    void SweepPending()
    {
        if (m_HasOwnerThread && !System::IsSameThread(m_OwnerThread, System::GetCurrentThread()))
        {
            return;
        }
        std::size_t kept = 0;
        for (ItemInterface* item : m_PendingItems)
        {
            if (item->GetRefCount() == 1)
            {
                // Pairs with the audio side's release: its last use of the value happens before the free.
                std::atomic_thread_fence(std::memory_order_acquire);
                item->Release();
            }
            else
            {
                m_PendingItems[kept++] = item;
            }
        }
        m_PendingItems.resize(kept);
    }

    ItemInterface* m_Item = nullptr;
    CInfo m_Info;
    System::CCriticalSection m_PendingLock;
    std::vector<ItemInterface*> m_PendingItems;
    System::ThreadId m_OwnerThread{};
    bool m_HasOwnerThread = false;
    mutable System::CMTEventProvider m_ValueChangedEvent;
    std::atomic<bool> m_Dirty{true};
    PostCreateCommand* m_PostCreate = nullptr;
    // Serialises the sets of this factory, from the equality test to the sweep.
    System::CCriticalSection m_SetLock;
};

// The filter's input objects of one kind, one factory per object in the filter's order, handed out
// writable. After construction every factory holds a copy of its information's default and is dirty,
// so the first audio block takes every item.
template <class V, class IConstInfo, class CInfo>
class TMTRefCountCaptureObjectFactories
    : public CoreUtilities::TDynamicCollection<TMTRefCountCaptureObjectFactory<V, IConstInfo, CInfo>,
                                               DataModel::TICaptureObjectFactory<V, IConstInfo>>
{
public:
    using Factory = TMTRefCountCaptureObjectFactory<V, IConstInfo, CInfo>;

    TMTRefCountCaptureObjectFactories(const Containers::IConstVector<IConstInfo>& infos, Core::ILock* lock)
    {
        const int count = infos.GetCount();
        this->m_Vector.Resize(count, true);
        for (int index = 0; index < count; ++index)
        {
            Factory& factory = this->m_Vector[index];
            const IConstInfo& info = infos.GetItem(index);
            factory.SetInfo(info);
            factory.SetValue(DataModel::TCaptureKind<IConstInfo>::GetDefault(info));
            factory.SetLock(lock);
        }
    }

    TMTRefCountCaptureObjectFactories(const TMTRefCountCaptureObjectFactories&) = delete;
    TMTRefCountCaptureObjectFactories& operator=(const TMTRefCountCaptureObjectFactories&) = delete;
};

} // namespace Morvane::Audio::Plugin
