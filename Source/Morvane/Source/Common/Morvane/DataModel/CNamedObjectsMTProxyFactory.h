#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Runtime/IConstDynamicObjectsDictionary.h"
#include "Morvane/Runtime/INamedObjectsFactory.h"

#include <unordered_map>

namespace Morvane::DataModel::Objects
{

// The creators and destroyers of multi-thread proxies, keyed by interface identifier text. Keys are
// owned copies compared byte for byte. Single-thread while it is filled; read-only afterwards.
class CMTProxyRegistry
{
public:
    // (object found by name, interface identifier, client invoker or null, owner invoker) -> the new
    // proxy as the requested interface, or null.
    using Creator = void* (*)(Runtime::IDynamicObject& object, const char* interfaceId,
                              System::IThreadInvoker* clientInvoker, System::IThreadInvoker* ownerInvoker);
    // Deletes the proxy through the interface when the identifier is its own; false otherwise.
    using Destroyer = bool (*)(void* object, const char* interfaceId);

    struct Entry
    {
        Creator m_Creator;
        Destroyer m_Destroyer;
    };

    // A null or empty key is ignored (false), and so is a key already present: the first entry stays.
    bool Insert(const char* interfaceId, Creator creator, Destroyer destroyer);
    // Null for a null or unknown identifier.
    const Entry* Find(const char* interfaceId) const;
    int GetSize() const { return static_cast<int>(m_Entries.size()); }

private:
    std::unordered_map<Core::CCharString, Entry, CoreUtilities::CCharStringHash,
                       CoreUtilities::CCharStringEquals>
        m_Entries;
};

// Hands out the objects of a dictionary owned by another thread as multi-thread proxies: asked for an
// object's name and an interface identifier, it builds the proxy that the process-wide registry names
// for that interface (the capture interfaces of every value kind and their proxy interfaces, the value
// serializers, the information and the value-changed event) and returns it as that interface. The
// shared metadata answers through a short-lived one; the plug-in core and the model publisher hand
// them out over the scripted models.
//
// Threads: the lookup and the object's interface query run on the calling thread, so the dictionary
// must not change meanwhile; the proxies wait for the owner invoker. The factory holds no state of its
// own: proxies outlive it and may be destroyed through any factory. The registry is filled once, by
// the first construction, from any thread.
class CNamedObjectsMTProxyFactory : public virtual Runtime::INamedObjectsFactory
{
public:
    // Neither is owned.
    CNamedObjectsMTProxyFactory(const Runtime::IConstDynamicObjectsDictionary* dictionary,
                                System::IThreadInvoker* ownerInvoker);
    ~CNamedObjectsMTProxyFactory() override = default;

    // A new proxy of the named object as the interface, bound to the client invoker; null for an unknown
    // name, an unregistered identifier or an object that lacks the interface. The caller deletes it
    // through that interface or hands it to Destroy.
    void* Create(const char* name, const char* interfaceId,
                 System::IThreadInvoker* clientInvoker = nullptr) const override;
    // True for every registered identifier (the proxy is deleted); false leaves the object alone.
    bool Destroy(void* object, const char* interfaceId) const override;
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override;

    // The process-wide registry, filled on first use.
    static const CMTProxyRegistry& GetRegistry();

private:
    static void RegisterProxies(CMTProxyRegistry& registry);

    const Runtime::IConstDynamicObjectsDictionary* m_Source;
    System::IThreadInvoker* m_OwnerInvoker;
};

} // namespace Morvane::DataModel::Objects
