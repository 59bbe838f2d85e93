#pragma once

// What the adapters of one kind share: the map from a native object's address to its adapter,
// guarded by its own lock, and the unload list that owns the live adapters. The map hashes an
// address as address + address / 8 and starts with 11 buckets at a maximum load factor of 1.
// Destroying the family (the image unloads) detaches and deletes the adapters still alive first.

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/GUI/CUnloadCommandList.h"
#include "Morvane/System/CCriticalSection.h"

#include <cstdint>
#include <unordered_map>

namespace Morvane::GUI::detail
{

struct CAddressHash
{
    std::size_t operator()(const void* address) const
    {
        const auto value = reinterpret_cast<std::uintptr_t>(address);
        return static_cast<std::size_t>(value + value / 8);
    }
};

template <class TAdapter>
class CAdapterFamily
{
public:
    CAdapterFamily() : m_Map(11) { m_Map.max_load_factor(1.0F); }
    CAdapterFamily(const CAdapterFamily&) = delete;
    CAdapterFamily& operator=(const CAdapterFamily&) = delete;
    ~CAdapterFamily() { m_Unload.RunAll(); }

    TAdapter* Find(const void* object)
    {
        Core::CAutoLock guard(m_Lock);
        auto found = m_Map.find(object);
        return found != m_Map.end() ? found->second : nullptr;
    }
    void Add(const void* object, TAdapter* adapter)
    {
        Core::CAutoLock guard(m_Lock);
        m_Map[object] = adapter;
    }
    // Removes the entry only when it is the adapter's.
    void Remove(const void* object, TAdapter* adapter)
    {
        Core::CAutoLock guard(m_Lock);
        auto found = m_Map.find(object);
        if (found != m_Map.end() && found->second == adapter)
        {
            m_Map.erase(found);
        }
    }
    CUnloadCommandList& GetUnloadList() { return m_Unload; }

private:
    System::CCriticalSection m_Lock;
    std::unordered_map<const void*, TAdapter*, CAddressHash> m_Map;
    CUnloadCommandList m_Unload;
};

} // namespace Morvane::GUI::detail
