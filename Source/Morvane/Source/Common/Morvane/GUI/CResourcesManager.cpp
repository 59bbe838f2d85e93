#include "Morvane/GUI/CResourcesManager.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/GUI/NativeGUIUtilsCursors.h"

#include <cstring>

namespace Morvane::GUI
{

using Core::CAutoLock;

std::size_t CResourcesManager::SNameHash::operator()(const char* name) const
{
    return CoreUtilities::CCharStringHash::Hash(name);
}

bool CResourcesManager::SNameEquals::operator()(const char* a, const char* b) const
{
    return std::strcmp(a, b) == 0;
}

CResourcesManager::CResourcesManager()
{
    m_GraphicResources.SetCacheLimit(0);
}

CResourcesManager::~CResourcesManager()
{
    ReleaseUnused(true);
}

IResourcesManager& CResourcesManager::GetInstance()
{
    // One per loaded image: each deliverable keeps its own, built once even under concurrent first
    // calls.
    static CResourcesManager manager;
    return manager;
}

Graphics::IGraphicResourcesManager& CResourcesManager::GetGraphicResources()
{
    return m_GraphicResources;
}

CCursor* CResourcesManager::GetCursor(const char* name)
{
    CAutoLock lock(m_Lock);
    if (name == nullptr || *name == '\0')
    {
        return nullptr;
    }
    if (auto found = m_Cursors.find(name); found != m_Cursors.end())
    {
        return new CCursor(*found->second);
    }
    void* native = LoadNativeCursor(name);
    if (native == nullptr)
    {
        return nullptr;
    }
    auto* cursor = new CCursor(native);
    m_Cursors.emplace(Core::CCharString(name).CreateCopy(), new CCursor(*cursor));
    return cursor;
}

void CResourcesManager::ReleaseUnused(bool all)
{
    CAutoLock lock(m_Lock);
    m_GraphicResources.ReleaseUnused(all);
    ReleaseCursors();
}

void CResourcesManager::TrimCache()
{
    CAutoLock lock(m_Lock);
    m_GraphicResources.TrimCache();
    ReleaseCursors();
}

std::size_t CResourcesManager::GetCursorCount() const
{
    CAutoLock lock(m_Lock);
    return m_Cursors.size();
}

void* CResourcesManager::LoadNativeCursor(const char* name)
{
    return NativeGUIUtils::LoadNamedCursor(name);
}

void CResourcesManager::ReleaseCursors()
{
    // Moved out first, so the map never holds a freed name.
    decltype(m_Cursors) cursors;
    cursors.swap(m_Cursors);
    for (auto& [name, cursor] : cursors)
    {
        delete cursor;
        delete[] name;
    }
}

CResourcesManagerProxy::CResourcesManagerProxy(IResourcesManager& shared)
    : m_Shared(shared), m_GraphicResources(shared.GetGraphicResources())
{
}

CResourcesManagerProxy::~CResourcesManagerProxy()
{
    m_GraphicResources.ReleaseUnused(true);
    m_Shared.ReleaseUnused(false);
}

Graphics::IGraphicResourcesManager& CResourcesManagerProxy::GetGraphicResources()
{
    return m_GraphicResources;
}

CCursor* CResourcesManagerProxy::GetCursor(const char* name)
{
    return m_Shared.GetCursor(name);
}

void CResourcesManagerProxy::ReleaseUnused(bool all)
{
    m_GraphicResources.ReleaseUnused(all);
    m_Shared.ReleaseUnused(false);
}

void CResourcesManagerProxy::TrimCache()
{
    m_GraphicResources.TrimCache();
    m_Shared.ReleaseUnused(false);
}

} // namespace Morvane::GUI
