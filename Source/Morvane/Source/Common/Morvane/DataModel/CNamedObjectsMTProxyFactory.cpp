/*
 * Serves objects that live on an owner thread to callers on other threads through proxies. Create
 * finds the object by name, picks a registry row by interface identifier and lets the row's
 * creator query the object and build the proxy; Destroy deletes it with the destroyer of the same
 * row. The serializer and information proxies defined here run their source accesses as commands
 * on the owner invoker and wait for them. They keep plain pointers to the source and the owner
 * invoker, so both have to outlive them.
 */
#include "Morvane/DataModel/CNamedObjectsMTProxyFactory.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/IValueChangedEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CEventProviderMTProxy.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CPostedCommandGuard.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/DataModel/TConstCaptureObjectMTProxy.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/IValueSerializable.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CMTEventProvider.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace Morvane::DataModel::Objects
{

namespace
{

namespace Ids = Runtime::TypeIds;

// Compares the text and not the address, so an equal identifier held in another module still
// matches. A null identifier matches nothing and never reaches strcmp.
bool IsId(const char* interfaceId, const char* id)
{
    return interfaceId != nullptr && std::strcmp(interfaceId, id) == 0;
}

// Runs the source's value reader on the owner thread while the caller waits; the holder itself is
// read there. One caller at a time.
class CValueDeSerializeProxy : public virtual Serialization::IValueDeSerialize
{
public:
    CValueDeSerializeProxy(Serialization::IValueDeSerialize* source, System::IThreadInvoker*,
                           System::IThreadInvoker* ownerInvoker)
        : m_Source(source), m_OwnerInvoker(ownerInvoker)
    {
    }

    bool DeSerialize(const Serialization::IReadDataHolder& holder) override
    {
        m_Pending = &holder;
        // The command carries no arguments, so the holder and the result travel through members.
        // Clearing the result first makes a command that was not run count as a failed read.
        m_Result = false;
        Core::TCommand<CValueDeSerializeProxy> command(this, &CValueDeSerializeProxy::RunDeSerialize);
        // The command lives on this stack frame, so it is passed with false, unlike the heap
        // commands passed with true. It stays valid because the call waits until the owner thread
        // has run it.
        m_OwnerInvoker->Invoke(&command, false);
        m_Pending = nullptr;
        return m_Result;
    }

private:
    void RunDeSerialize()
    {
        if (m_Pending != nullptr)
        {
            m_Result = m_Source->DeSerialize(*m_Pending);
        }
    }

    Serialization::IValueDeSerialize* m_Source;
    System::IThreadInvoker* m_OwnerInvoker;
    const Serialization::IReadDataHolder* m_Pending = nullptr;
    bool m_Result = false;
};

// The writing counterpart of CValueDeSerializeProxy.
class CValueSerializeProxy : public virtual Serialization::IValueSerialize
{
public:
    CValueSerializeProxy(const Serialization::IValueSerialize* source, System::IThreadInvoker*,
                         System::IThreadInvoker* ownerInvoker)
        : m_Source(source), m_OwnerInvoker(ownerInvoker)
    {
    }

    bool Serialize(Serialization::IWriteDataHolder& holder) const override
    {
        m_Pending = &holder;
        m_Result = false;
        Core::TConstCommand<CValueSerializeProxy> command(this, &CValueSerializeProxy::RunSerialize);
        m_OwnerInvoker->Invoke(&command, false);
        m_Pending = nullptr;
        return m_Result;
    }

private:
    void RunSerialize() const
    {
        if (m_Pending != nullptr)
        {
            m_Result = m_Source->Serialize(*m_Pending);
        }
    }

    const Serialization::IValueSerialize* m_Source;
    System::IThreadInvoker* m_OwnerInvoker;
    // Mutable, as is the result, because Serialize is const but still has to pass both through
    // members to the command.
    mutable Serialization::IWriteDataHolder* m_Pending = nullptr;
    mutable bool m_Result = false;
};

// Joins both directions over one source. Each base keeps its own holder and result, so a read and
// a write do not overwrite each other's slots. The bases supply the two methods, which works
// because the interfaces are inherited virtually.
class CValueSerializableProxy : public CValueDeSerializeProxy,
                                public CValueSerializeProxy,
                                public virtual Serialization::IValueSerializable
{
public:
    CValueSerializableProxy(Serialization::IValueSerializable* source, System::IThreadInvoker* clientInvoker,
                            System::IThreadInvoker* ownerInvoker)
        : CValueDeSerializeProxy(source, clientInvoker, ownerInvoker),
          CValueSerializeProxy(source, clientInvoker, ownerInvoker)
    {
    }
};

// The name, comment and metadata of an information object owned by another thread. The texts are
// fetched at construction and again at the first read after a source change; the metadata is the
// source's own object, shared. The changed event fires on the client thread through a posted
// notification, or without a client invoker at once on the owner thread inside the source's one.
//
// Threads: one client thread per proxy; the proxy's lock guards each fetch, so that one fetch never
// replaces a text while another copies it. Texts are handed out without a lock.
class CConstObjectInfoProxy : public virtual IConstObjectInfo
{
public:
    CConstObjectInfoProxy(const IConstObjectInfo* source, System::IThreadInvoker* clientInvoker,
                          System::IThreadInvoker* ownerInvoker)
        : m_Source(source), m_OwnerInvoker(ownerInvoker), m_ClientInvoker(clientInvoker),
          m_NotifyCommand(this, &CConstObjectInfoProxy::NotifyIfDirty),
          m_FetchCommand(this, &CConstObjectInfoProxy::FetchTexts)
    {
        // Runs in the constructor body, when all members exist, because the owner thread uses the
        // lists, texts and commands of this proxy before the call returns.
        m_OwnerInvoker->Invoke(
            new Core::TCommand<CConstObjectInfoProxy>(this, &CConstObjectInfoProxy::Synchronize), true);
    }

    CConstObjectInfoProxy(const CConstObjectInfoProxy&) = delete;
    CConstObjectInfoProxy& operator=(const CConstObjectInfoProxy&) = delete;

    // The order matters: once the listener is disconnected on the owner thread, no further
    // notification can be posted, and only then are those already posted revoked. Revoking first
    // would let a source change in between post a command that refers to a destroyed proxy.
    ~CConstObjectInfoProxy() override
    {
        m_OwnerInvoker->Invoke(
            new Core::TCommand<CConstObjectInfoProxy>(this, &CConstObjectInfoProxy::DisconnectFromSource),
            true);
        m_PostGuard.Revoke();
    }

    const char* GetName() const override
    {
        Refresh();
        // The text belongs to m_Info, and a later fetch may replace it. A caller that keeps it
        // past the next read has to copy it.
        return m_Info.GetName();
    }

    const char* GetComment() const override
    {
        Refresh();
        return m_Info.GetComment();
    }

    const Runtime::IClonableNamedObjectsFactory* GetMetadata() const override { return m_Info.GetMetadata(); }
    Core::IEventProvider& GetChangedEvent() const override { return m_ChangedEvent; }

private:
    // Runs on the owner thread. The listener is connected before the texts are fetched, so a
    // change after the fetch sets the dirty flag again.
    void Synchronize()
    {
        m_Listener = new Core::TCommand<CConstObjectInfoProxy>(this, &CConstObjectInfoProxy::OnSourceChanged);
        m_Source->GetChangedEvent().Connect(m_Listener);
        FetchTexts();
    }

    void DisconnectFromSource() { m_Source->GetChangedEvent().Disconnect(m_Listener, true); }

    // Runs on the owner thread, as OnSourceChanged does, so no change can come between the copy
    // and the clearing of the flag and be lost. The metadata is passed with false because it
    // remains the source's property.
    void FetchTexts()
    {
        m_Info.CopyTexts(*m_Source);
        m_Info.SetMetadata(m_Source->GetMetadata(), false);
        m_Dirty = false;
    }

    // The first test spares an unchanged proxy the lock and the trip to the owner thread. The
    // second is needed because another reader may have fetched the texts while this one waited for
    // the lock. The lock is held until the fetch has finished.
    void Refresh() const
    {
        if (m_Dirty)
        {
            Core::CAutoLock lock(m_Lock);
            if (m_Dirty)
            {
                m_OwnerInvoker->Invoke(&m_FetchCommand, false);
            }
        }
    }

    void OnSourceChanged()
    {
        // Set before the notification goes out, since NotifyIfDirty drops it when the flag is
        // clear and a listener's read fetches only when it is set.
        m_Dirty = true;
        if (m_ClientInvoker != nullptr)
        {
            m_PostGuard.Post(*m_ClientInvoker, m_NotifyCommand);
        }
        else
        {
            m_ChangedEvent.Notify();
        }
    }

    // Runs on the client thread. A read between the post and this call has already fetched the new
    // texts and cleared the flag, so the event is skipped. For example, with two notifications
    // queued and a listener that reads the name on the first, the second does nothing unless the
    // source has changed again.
    void NotifyIfDirty()
    {
        if (m_Dirty)
        {
            m_ChangedEvent.Notify();
        }
    }

    const IConstObjectInfo* m_Source;
    System::IThreadInvoker* m_OwnerInvoker;
    CObjectInfo m_Info;
    System::IThreadInvoker* m_ClientInvoker;
    mutable System::CMTEventProvider m_ChangedEvent;
    Core::ICommand* m_Listener = nullptr;
    // Atomic because the owner thread sets it while readers test it without the lock. It starts
    // true and is cleared by the fetch during construction.
    std::atomic<bool> m_Dirty{true};
    Core::TCommand<CConstObjectInfoProxy> m_NotifyCommand;
    // A member, so that a refresh allocates nothing; it is invoked with false. Mutable because the
    // const getters run it.
    mutable Core::TCommand<CConstObjectInfoProxy> m_FetchCommand;
    mutable System::CCriticalSection m_Lock;
    CPostedCommandGuard m_PostGuard;
};

// A value-changed event of an object owned by another thread, fired again on the client thread.
class CValueChangedEventProviderMTProxy : public virtual Core::IValueChangedEventProvider
{
public:
    // The source's event is asked for on the calling thread; the connection is made on the owner's.
    CValueChangedEventProviderMTProxy(Core::IValueChangedEventProvider* source,
                                      System::IThreadInvoker* clientInvoker,
                                      System::IThreadInvoker* ownerInvoker)
        : m_Event(&source->GetValueChangedEvent(), clientInvoker, ownerInvoker)
    {
    }

    Core::IEventProvider& GetValueChangedEvent() const override { return m_Event; }

private:
    mutable CEventProviderMTProxy m_Event;
};

// The destroyer of one registry row: the proxy is deleted through the interface of the row.
template <class I, const char* Id>
bool DestroyAs(void* object, const char* interfaceId)
{
    if (!IsId(interfaceId, Id))
    {
        return false;
    }
    // The void pointer must have been made from this same I: under multiple and virtual
    // inheritance each interface may sit at a different address in the proxy. Deleting null does
    // nothing and still returns true.
    delete static_cast<I*>(object);
    return true;
}

// The creator of the proxy class over the object's interface I (identifier Id), returned as I. A
// capture interface's proxy interface (AlsoI, identifier AlsoId) shares the creator: the same proxy
// over the same plain interface, returned as AlsoI.
template <class I, class Id, class Proxy, class AlsoI = I, class AlsoId = Id>
void* CreateProxy(Runtime::IDynamicObject& object, const char* interfaceId,
                  System::IThreadInvoker* clientInvoker, System::IThreadInvoker* ownerInvoker)
{
    const bool plain = IsId(interfaceId, Id::GUID);
    if (!plain && !IsId(interfaceId, AlsoId::GUID))
    {
        return nullptr;
    }
    // The object is asked for the plain interface even when the proxy interface was requested. For
    // example, a request for ICaptureParamProxy queries ICaptureParam and wraps the result.
    auto* source = static_cast<I*>(object.GetInterface(Id::GUID));
    if (source == nullptr)
    {
        return nullptr;
    }
    auto* proxy = new Proxy(source, clientInvoker, ownerInvoker);
    if (plain)
    {
        // The cast to the requested interface comes before the conversion to void pointer, because
        // the caller and DestroyAs cast back to exactly that interface.
        return static_cast<I*>(proxy);
    }
    return static_cast<AlsoI*>(proxy);
}

// With the last two parameters of CreateProxy left at their defaults, the row accepts a single
// identifier.
template <class I, class Id, class Proxy>
void RegisterRow(CMTProxyRegistry& registry)
{
    registry.Insert(Id::GUID, &CreateProxy<I, Id, Proxy>, &DestroyAs<I, Id::GUID>);
}

// The four rows of one value kind: the writable and read-only capture interfaces and their proxy
// interfaces.
template <class T, class IConstInfo, class Info, class Id, class ProxyId, class ConstId, class ConstProxyId>
void RegisterCaptureRows(CMTProxyRegistry& registry)
{
    using IConst = TIConstCaptureObject<T, IConstInfo>;
    using IWritable = TICaptureObject<T, IConstInfo>;
    using IConstProxy = TIConstCaptureObjectProxy<IConst>;
    using IWritableProxy = TICaptureObjectProxy<IConst, IWritable>;
    using ConstProxy = TConstCaptureObjectMTProxy<IConst, Info>;
    using WritableProxy = TCaptureObjectMTProxy<IWritable, IConst, Info>;
    auto* createWritable = &CreateProxy<IWritable, Id, WritableProxy, IWritableProxy, ProxyId>;
    auto* createConst = &CreateProxy<IConst, ConstId, ConstProxy, IConstProxy, ConstProxyId>;
    // The plain and the proxy row share a creator, which tells them apart by identifier, but each
    // has its own destroyer, because the deletion has to go through the interface that was handed
    // out.
    registry.Insert(Id::GUID, createWritable, &DestroyAs<IWritable, Id::GUID>);
    registry.Insert(ProxyId::GUID, createWritable, &DestroyAs<IWritableProxy, ProxyId::GUID>);
    registry.Insert(ConstId::GUID, createConst, &DestroyAs<IConst, ConstId::GUID>);
    registry.Insert(ConstProxyId::GUID, createConst, &DestroyAs<IConstProxy, ConstProxyId::GUID>);
}

} // namespace

bool CMTProxyRegistry::Insert(const char* interfaceId, Creator creator, Destroyer destroyer)
{
    if (interfaceId == nullptr || *interfaceId == '\0')
    {
        return false;
    }
    return m_Entries.emplace(Core::CCharString(interfaceId), Entry{creator, destroyer}).second;
}

// The returned pointer stays valid while the registry lives: an unordered_map does not move its
// elements on rehashing, and the class offers no way to remove one.
const CMTProxyRegistry::Entry* CMTProxyRegistry::Find(const char* interfaceId) const
{
    if (interfaceId == nullptr)
    {
        return nullptr;
    }
    const auto found = m_Entries.find(Core::CCharString(interfaceId));
    return found != m_Entries.end() ? &found->second : nullptr;
}

CNamedObjectsMTProxyFactory::CNamedObjectsMTProxyFactory(
    const Runtime::IConstDynamicObjectsDictionary* dictionary, System::IThreadInvoker* ownerInvoker)
    : m_Source(dictionary), m_OwnerInvoker(ownerInvoker)
{
    GetRegistry();
}

const CMTProxyRegistry& CNamedObjectsMTProxyFactory::GetRegistry()
{
    static CMTProxyRegistry registry;
    static std::once_flag filled;
    // The static's own initialization only covers the empty registry, so the filling needs this
    // flag. Other threads wait here until it is done. If filling throws, the next call tries
    // again, and rows already inserted stay as they are.
    std::call_once(filled, [] { RegisterProxies(registry); });
    return registry;
}

// Five value kinds with four rows each and five single rows make 25 entries when all identifiers
// differ. The results of Insert are dropped, so for a repeated identifier the earlier row stays. A
// new proxy class needs a constructor taking source, client invoker and owner invoker, as
// CreateProxy calls it.
void CNamedObjectsMTProxyFactory::RegisterProxies(CMTProxyRegistry& registry)
{
    namespace DM = Ids::DataModel;
    namespace S = Ids::Serialization;
    RegisterCaptureRows<double, IConstParamInfo, CParamInfo, DM::ICaptureParam, DM::ICaptureParamProxy,
                        DM::IConstCaptureParam, DM::IConstCaptureParamProxy>(registry);
    RegisterCaptureRows<const char*, IConstStringInfo, CStringInfo, DM::ICaptureString,
                        DM::ICaptureStringProxy, DM::IConstCaptureString, DM::IConstCaptureStringProxy>(
        registry);
    RegisterCaptureRows<const Math::IFunction&, IConstCurveInfo, CCurveInfo, DM::ICaptureCurve,
                        DM::ICaptureCurveProxy, DM::IConstCaptureCurve, DM::IConstCaptureCurveProxy>(
        registry);
    RegisterCaptureRows<const Math::IBinaryFunction&, IConstSurfaceInfo, CSurfaceInfo, DM::ICaptureSurface,
                        DM::ICaptureSurfaceProxy, DM::IConstCaptureSurface, DM::IConstCaptureSurfaceProxy>(
        registry);
    RegisterCaptureRows<const IDynamicPropertyValue&, IConstCustomPropertyInfo, CCustomPropertyInfo,
                        DM::ICaptureCustomProperty, DM::ICaptureCustomPropertyProxy,
                        DM::IConstCaptureCustomProperty, DM::IConstCaptureCustomPropertyProxy>(registry);
    RegisterRow<Serialization::IValueDeSerialize, S::IValueDeSerialize, CValueDeSerializeProxy>(registry);
    RegisterRow<Serialization::IValueSerialize, S::IValueSerialize, CValueSerializeProxy>(registry);
    RegisterRow<Serialization::IValueSerializable, S::IValueSerializable, CValueSerializableProxy>(registry);
    RegisterRow<IConstObjectInfo, DM::IConstObjectInfo, CConstObjectInfoProxy>(registry);
    RegisterRow<Core::IValueChangedEventProvider, Ids::Core::IValueChangedEventProvider,
                CValueChangedEventProviderMTProxy>(registry);
}

void* CNamedObjectsMTProxyFactory::Create(const char* name, const char* interfaceId,
                                          System::IThreadInvoker* clientInvoker) const
{
    Runtime::IDynamicObject* object = m_Source->Find(name);
    if (object == nullptr)
    {
        return nullptr;
    }
    const CMTProxyRegistry::Entry* entry = GetRegistry().Find(interfaceId);
    if (entry == nullptr)
    {
        return nullptr;
    }
    // The creator can still return null here, when the object was found and the identifier is
    // registered but the object does not offer the interface.
    return entry->m_Creator(*object, interfaceId, clientInvoker, m_OwnerInvoker);
}

// Needs the identifier that was given to Create, since the row chosen by it decides how the
// pointer is cast. Deleting an information proxy calls the owner invoker, which therefore still
// has to be working at that point.
bool CNamedObjectsMTProxyFactory::Destroy(void* object, const char* interfaceId) const
{
    const CMTProxyRegistry::Entry* entry = GetRegistry().Find(interfaceId);
    return entry != nullptr && entry->m_Destroyer(object, interfaceId);
}

Containers::IConstValueIterator<const char*>* CNamedObjectsMTProxyFactory::CreateNamesIterator() const
{
    // Lists the dictionary's names unfiltered, so Create may still return null for a listed name
    // whose object lacks the requested interface.
    return m_Source->CreateNamesIterator();
}

} // namespace Morvane::DataModel::Objects
