#pragma once

// The owner of the GUI's shared resources: the process-wide image cache and a cache of cursors by
// name, and the proxy through which each skin works. Every operation of the manager holds its
// recursive lock (the image cache has its own inside). GUI thread; GetInstance may be called first
// from any thread.

#include "Morvane/GUI/IResourcesManager.h"
#include "Morvane/Graphics/GraphicResourcesManager.h"
#include "Morvane/System/CCriticalSection.h"

#include <cstddef>
#include <unordered_map>

namespace Morvane::GUI
{

class CResourcesManager : public virtual IResourcesManager
{
public:
    // An empty cursor cache and an image cache with a limit of 0.
    CResourcesManager();
    // Releases everything before the members go.
    ~CResourcesManager() override;
    CResourcesManager(const CResourcesManager&) = delete;
    CResourcesManager& operator=(const CResourcesManager&) = delete;

    // The manager of this loaded image, built on the first call and destroyed when the image is
    // unloaded or the process ends.
    static IResourcesManager& GetInstance();

    Graphics::IGraphicResourcesManager& GetGraphicResources() override;
    // A copy of the cached cursor of the name; otherwise a cursor over the platform's cursor of that
    // name, a copy of which is cached.
    CCursor* GetCursor(const char* name) override;
    // The image cache's release, then every cached cursor goes, whatever all says.
    void ReleaseUnused(bool all) override;
    // The image cache's trim, then every cached cursor goes.
    void TrimCache() override;

    std::size_t GetCursorCount() const;

protected:
    // The platform's cursor of a name, retained for the caller, or null.
    virtual void* LoadNativeCursor(const char* name);

private:
    struct SNameHash
    {
        std::size_t operator()(const char* name) const;
    };
    struct SNameEquals
    {
        bool operator()(const char* a, const char* b) const;
    };

    void ReleaseCursors();

    // The names are array-new copies owned by the map, as are the cursors.
    std::unordered_map<const char*, CCursor*, SNameHash, SNameEquals> m_Cursors;
    Graphics::CGraphicResourcesManager m_GraphicResources;
    mutable System::CCriticalSection m_Lock;
};

// A skin's resources: an image cache of its own in front of the shared manager's, whose releases
// make the shared manager release what became unheld. The shared manager must outlive it.
class CResourcesManagerProxy : public virtual IResourcesManager
{
public:
    explicit CResourcesManagerProxy(IResourcesManager& shared);
    // Releases the skin's images, then what only they held in the shared manager.
    ~CResourcesManagerProxy() override;
    CResourcesManagerProxy(const CResourcesManagerProxy&) = delete;
    CResourcesManagerProxy& operator=(const CResourcesManagerProxy&) = delete;

    Graphics::IGraphicResourcesManager& GetGraphicResources() override;
    CCursor* GetCursor(const char* name) override;
    // Each runs on the skin's cache first, then the shared manager's ReleaseUnused(false): deleting
    // the skin's handles is what lets go of the shared ones.
    void ReleaseUnused(bool all) override;
    void TrimCache() override;

private:
    IResourcesManager& m_Shared;
    Graphics::CGraphicResourcesManagerProxy m_GraphicResources;
};

} // namespace Morvane::GUI
