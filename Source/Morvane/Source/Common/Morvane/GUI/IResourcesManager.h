#pragma once

// The GUI's shared resources: the image cache and the cursors by name. The process-wide
// CResourcesManager owns the shared ones; each skin works through a CResourcesManagerProxy. GUI
// thread.

#include "Morvane/GUI/CCursor.h"
#include "Morvane/Graphics/IGraphicResourcesManager.h"

namespace Morvane::GUI
{

class IResourcesManager
{
public:
    virtual ~IResourcesManager() = default;

    // Owned by this manager.
    virtual Graphics::IGraphicResourcesManager& GetGraphicResources() = 0;
    // A new cursor the caller owns, or null (a null or empty name, or a name the platform has no
    // cursor for).
    virtual CCursor* GetCursor(const char* name) = 0;
    virtual void ReleaseUnused(bool all) = 0;
    virtual void TrimCache() = 0;
};

} // namespace Morvane::GUI
