#pragma once

// The graphic resources caches. CGraphicResourcesManager is the process-wide cache over the image
// files; CGraphicResourcesManagerProxy is a skin's cache in front of it, so that destroying a skin
// releases what only that skin used. Both keep two maps: the images (plain and composite) and the
// bitmaps derived from them (grey and alpha masks), each with a running count of its bytes.
// GUI thread only. Each manager's recursive lock guards its maps for the whole of every operation,
// file loading included; a proxy's lookups take its own lock and then the shared manager's, while
// its releases take the shared manager's first. On the one GUI thread, with recursive locks, the
// two orders never wait on each other; use from another thread would need one order.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Graphics/IGraphicResourcesManager.h"
#include "Morvane/System/CCriticalSection.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Morvane::Graphics
{

// A cache key: the key text (the path, with a suffix for derived bitmaps) and the scale.
struct SResourceKey
{
    Core::CCharString m_Text;
    double m_Scale = 1.0;

    bool operator==(const SResourceKey& other) const
    {
        return m_Scale == other.m_Scale && m_Text == other.m_Text;
    }
};

struct SResourceKeyHash
{
    // Equal scales hash equal, -0.0 and 0.0 included.
    std::size_t operator()(const SResourceKey& key) const;
};

// Shared by the two caches: the lookups, the two maps, the byte totals and the releases. The
// loaders make what a lookup did not find.
class CGraphicResourcesManagerBase : public virtual IGraphicResourcesManager
{
public:
    CGraphicResourcesManagerBase() = default;
    // Releases everything.
    ~CGraphicResourcesManagerBase() override;
    CGraphicResourcesManagerBase(const CGraphicResourcesManagerBase&) = delete;
    CGraphicResourcesManagerBase& operator=(const CGraphicResourcesManagerBase&) = delete;

    void Lock() override { m_Lock.Lock(); }
    void Unlock() override { m_Lock.Unlock(); }

    ISharedBitmap* GetGrayBitmap(const char* path, double scale) override;
    // Stored under the path followed by ":alpha".
    ISharedBitmap* GetAlphaBitmap(const char* path, double scale) override;
    ISharedBitmap* GetBitmap(const char* path, double scale, bool* hasTransparency) override;
    // Stored under the path, "<+>" and the mask path; a null or empty mask path is GetBitmap.
    ISharedBitmap* GetCompositeBitmap(const char* path, const char* maskPath, double scale,
                                      bool* hasTransparency) override;
    void ReleaseUnused(bool all) override;
    void TrimCache() override;
    void SetCacheLimit(std::int64_t bytes) override;
    bool TakeBudgetRefusal(Core::CCharString& file, std::int64_t& budget) override;
    // The most bytes the cache holds at once, its images and derived bitmaps together; 0 (the default)
    // for no budget. A lookup the file's header shows would not fit is refused before the file is
    // decoded; one that does not fit once made (a file without such a header) is let go. Neither is
    // remembered: a later lookup tries again.
    void SetBudget(std::int64_t bytes);

    // The bytes the cache holds: width × height × bits per pixel / 8 of every stored bitmap.
    std::int64_t GetImageBytes() const;
    std::int64_t GetDerivedBytes() const;
    std::int64_t GetCacheLimit() const;
    // The stored entries, null ones included.
    std::size_t GetImageCount() const;
    std::size_t GetDerivedCount() const;

protected:
    // Each answers a new bitmap the cache takes over (it stores a share and returns the bitmap
    // itself), or null, which is remembered as a failure.
    virtual ISharedBitmap* LoadGrayBitmap(const char* path, double scale) = 0;
    virtual ISharedBitmap* LoadAlphaBitmap(const char* path, double scale) = 0;
    virtual ISharedBitmap* LoadBitmap(const char* path, double scale, bool& hasTransparency) = 0;
    // maskFailed asks the cache not to store the result, so that the mask is tried again.
    virtual ISharedBitmap* LoadCompositeBitmap(const char* path, const char* maskPath, double scale,
                                               bool& hasTransparency, bool& maskFailed) = 0;

    // The bytes of a bitmap, 0 for null.
    static std::int64_t CountBytes(const ISharedBitmap* bitmap);

private:
    struct SImageEntry
    {
        ISharedBitmap* m_Bitmap = nullptr;
        bool m_HasTransparency = false;
    };
    using DerivedMap = std::unordered_map<SResourceKey, ISharedBitmap*, SResourceKeyHash>;
    using ImageMap = std::unordered_map<SResourceKey, SImageEntry, SResourceKeyHash>;

    ISharedBitmap* GetDerived(SResourceKey key, const char* path, double scale, bool alpha);
    // Whether bytes more stay within the budget; notes the file when they do not.
    bool Fits(std::int64_t bytes, const char* path);
    // Forgets the noted refusal once the cache holds nothing, for the next skin that fills it.
    void ForgetRefusalWhenEmpty();
    // Stores a share of the result (or null) under the key.
    void StoreImage(SResourceKey key, ISharedBitmap* bitmap, bool hasTransparency);
    // Releases the bitmaps that only the cache holds.
    void ReleaseUnheld();

    mutable System::CCriticalSection m_Lock;
    DerivedMap m_Derived;
    ImageMap m_Images;
    std::int64_t m_ImageBytes = 0;
    std::int64_t m_DerivedBytes = 0;
    std::int64_t m_CacheLimit = 0;
    std::int64_t m_Budget = 0;
    Core::CCharString m_RefusedFile;
    bool m_RefusalNoted = false;
};

// The process-wide cache over the image files. ".svg" files at a scale other than 1 are rasterised
// at that scale; other files at such a scale are scaled copies of the cached unscaled image, so a
// file is decoded once whatever the zoom.
class CGraphicResourcesManager : public CGraphicResourcesManagerBase
{
public:
    CGraphicResourcesManager() = default;
    ~CGraphicResourcesManager() override = default;

protected:
    ISharedBitmap* LoadGrayBitmap(const char* path, double scale) override;
    ISharedBitmap* LoadAlphaBitmap(const char* path, double scale) override;
    ISharedBitmap* LoadBitmap(const char* path, double scale, bool& hasTransparency) override;
    ISharedBitmap* LoadCompositeBitmap(const char* path, const char* maskPath, double scale,
                                       bool& hasTransparency, bool& maskFailed) override;
};

// A skin's cache in front of the shared one. Its plain, composite and grey bitmaps are
// CSharedBitmapProxy handles that own a handle of the shared cache, so that the shared cache sees
// a bitmap in use for as long as the skin holds it; the alpha masks are the shared cache's handles.
// Its releases and its destruction let the shared cache release what became unheld.
class CGraphicResourcesManagerProxy : public CGraphicResourcesManagerBase
{
public:
    // The shared cache must outlive the proxy. A skin's images share one budget.
    explicit CGraphicResourcesManagerProxy(IGraphicResourcesManager& shared,
                                           std::int64_t budget = std::int64_t(kMaxSkinImageBytes));
    ~CGraphicResourcesManagerProxy() override;

    // Every call takes the shared cache's lock before this cache's own, so the two locks are always
    // taken in one order.
    ISharedBitmap* GetGrayBitmap(const char* path, double scale) override;
    ISharedBitmap* GetAlphaBitmap(const char* path, double scale) override;
    ISharedBitmap* GetBitmap(const char* path, double scale, bool* hasTransparency) override;
    ISharedBitmap* GetCompositeBitmap(const char* path, const char* maskPath, double scale,
                                      bool* hasTransparency) override;
    void ReleaseUnused(bool all) override;
    void TrimCache() override;

protected:
    ISharedBitmap* LoadGrayBitmap(const char* path, double scale) override;
    ISharedBitmap* LoadAlphaBitmap(const char* path, double scale) override;
    ISharedBitmap* LoadBitmap(const char* path, double scale, bool& hasTransparency) override;
    // Never reports a failed mask: the shared cache already retries it, and the skin keeps what it got.
    ISharedBitmap* LoadCompositeBitmap(const char* path, const char* maskPath, double scale,
                                       bool& hasTransparency, bool& maskFailed) override;

private:
    IGraphicResourcesManager& m_Shared;
};

// A handle that a proxy cache hands out in place of the shared cache's handle, which it owns with
// the last of its shares. Every bitmap operation goes to that handle. Its count is a plain integer:
// the handles of a proxy stay on the GUI thread.
class CSharedBitmapProxy : public virtual ISharedBitmap
{
public:
    struct CSharedData
    {
        ISharedBitmap* m_Target = nullptr;
        std::int32_t m_Count = 1;
    };

    // Takes over the target (not null).
    explicit CSharedBitmapProxy(ISharedBitmap* target);
    ~CSharedBitmapProxy() override;
    CSharedBitmapProxy(const CSharedBitmapProxy&) = delete;
    CSharedBitmapProxy& operator=(const CSharedBitmapProxy&) = delete;

    NativeContext GetNativeContext() const override;
    C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    const void* GetConstPixels() const override;
    void* GetPixels() override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) const override;
    void Clear() override;
    ISharedImage* CreateImage() override;
    IRGBPixelAccess* CreatePixelAccess() override;
    IRGBPixelAccess* CreatePixelAccess() const override;
    ISharedBitmap* Share() override;
    ISharedBitmap* Share() const override;
    int GetReferenceCount() const override;

private:
    explicit CSharedBitmapProxy(CSharedData* data);

    CSharedData* m_Data;
};

} // namespace Morvane::Graphics
