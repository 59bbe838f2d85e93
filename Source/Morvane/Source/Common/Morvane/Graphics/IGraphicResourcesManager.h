#pragma once

// The image cache of skins: shared handles on the pixels of image files, loaded once per file and
// scale, and on the bitmaps derived from them. The process-wide cache belongs to the resources
// manager; each skin works through a proxy cache in front of it. GUI thread; every operation holds
// the cache's recursive lock, which Lock and Unlock take and give back.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/ILock.h"
#include "Morvane/Graphics/Bitmap.h"

#include <cstdint>

namespace Morvane::Graphics
{

class IGraphicResourcesManager : public virtual Core::ILock
{
public:
    ~IGraphicResourcesManager() override = default;

    // Every bitmap returned is a new handle the caller owns and deletes; it shares the pixels of the
    // cache's own handle. Null for an empty path and for a file that cannot be loaded (remembered,
    // so later calls answer null at once). hasTransparency may be null.

    // An 8-bit grey copy of the image, the hit mask of widgets.
    virtual ISharedBitmap* GetGrayBitmap(const char* path, double scale) = 0;
    // An 8-bit grey bitmap of the image's alpha; null for an image without transparency.
    virtual ISharedBitmap* GetAlphaBitmap(const char* path, double scale) = 0;
    virtual ISharedBitmap* GetBitmap(const char* path, double scale, bool* hasTransparency) = 0;
    // The image with the mask image's brightness as alpha; without a mask path the plain image.
    virtual ISharedBitmap* GetCompositeBitmap(const char* path, const char* maskPath, double scale,
                                              bool* hasTransparency) = 0;
    // all: forgets everything, failures included. Otherwise releases every bitmap that only the
    // cache holds.
    virtual void ReleaseUnused(bool all) = 0;
    // ReleaseUnused(false) when the cache holds more bytes than its limit.
    virtual void TrimCache() = 0;
    virtual void SetCacheLimit(std::int64_t bytes) = 0;
    // A cache with a budget (a skin's) answers null for a bitmap that would take the bytes it holds
    // past it, and notes the first such file until it holds nothing again. This hands that file and
    // the budget over once; false when nothing was refused since.
    virtual bool TakeBudgetRefusal(Core::CCharString& file, std::int64_t& budget) = 0;
};

} // namespace Morvane::Graphics
