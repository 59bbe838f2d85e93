/*
 * Hands out bitmaps by file path and scale from cached maps, loading each on a miss. The base
 * class does the common part of a lookup: take the lock, try the key, test the byte budget, call a
 * virtual loader, store a share and return the loaded handle, which the caller owns. The
 * process-wide manager's loaders decode, rasterise, scale or mask files, and call back into its
 * own lookups. The proxy's loaders ask the shared manager instead and, except for alpha masks,
 * wrap the answer in a handle with its own count. Releases rely on those counts and on running the
 * proxy's step before the shared one.
 */
#include "Morvane/Graphics/GraphicResourcesManager.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Graphics/BitmapUtilities.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Morvane::Graphics
{
namespace
{

using Core::CAutoLock;

// A scale the cache can key and load: zero, negative, infinite and NaN scales make no image, and a
// NaN key would never be found again, so each call would add an entry.
bool IsUsableScale(double scale)
{
    return std::isfinite(scale) && scale > 0.0;
}

bool IsEmpty(const char* text)
{
    return text == nullptr || *text == '\0';
}

Core::CCharString JoinKeyText(const char* path, const char* suffix)
{
    Core::CCharString text(path);
    text.Append(suffix);
    return text;
}

void SetFlag(bool* flag, bool value)
{
    if (flag != nullptr)
    {
        *flag = value;
    }
}

// Null passes through, so a remembered failure is stored and answered by the same code as a
// bitmap.
ISharedBitmap* ShareOrNull(ISharedBitmap* bitmap)
{
    return bitmap != nullptr ? bitmap->Share() : nullptr;
}

// The scale is exactly 1 for the file as it is: any other scale is a copy or a rasterisation.
bool IsUnscaled(double scale)
{
    return scale == 1.0;
}

// The extension from the last ".", compared as written: "image.SVG" is scaled like any image.
bool HasSVGExtension(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    return dot != nullptr && std::strcmp(dot, ".svg") == 0;
}

// The bytes the file's image takes decoded at the scale with that many bytes a pixel, as its header
// tells (a scaled copy's extents are rounded half away from zero); 0 when the header tells nothing.
std::int64_t HeaderBytes(const char* path, double scale, int bytesPerPixel)
{
    C2DSize size;
    if (!ReadImageFileExtent(path, size))
    {
        return 0;
    }
    // Worked in double, so large extents do not overflow an int. A 15 by 10 image at scale 1.5
    // with 4 bytes a pixel gives 22.5 rounded to 23, times 15, times 4: 1380 bytes.
    const double width = IsUnscaled(scale) ? size.GetWidth() : std::round(size.GetWidth() * scale);
    const double height = IsUnscaled(scale) ? size.GetHeight() : std::round(size.GetHeight() * scale);
    const double bytes = width * height * bytesPerPixel;
    // Beyond any budget; the cast stays defined.
    return bytes < 9.0e18 ? static_cast<std::int64_t>(bytes) : std::numeric_limits<std::int64_t>::max();
}

} // namespace

std::size_t SResourceKeyHash::operator()(const SResourceKey& key) const
{
    // -0.0 == 0.0 but their bits differ; one zero keeps equal keys in one bucket.
    const double scale = key.m_Scale == 0.0 ? 0.0 : key.m_Scale;
    const std::size_t textHash = CoreUtilities::CCharStringHash::Hash(key.m_Text.GetString());
    const std::size_t scaleHash = std::hash<double>{}(scale);
    // Mixes both hashes so that one path at several scales tends to spread over buckets. A
    // collision costs only a comparison, since the key's operator== decides.
    return textHash ^ (scaleHash + 0x9e3779b97f4a7c15ull + (textHash << 6) + (textHash >> 2));
}

CGraphicResourcesManagerBase::~CGraphicResourcesManagerBase()
{
    // Runs this class's own release: a derived class is gone by now.
    CGraphicResourcesManagerBase::ReleaseUnused(true);
}

ISharedBitmap* CGraphicResourcesManagerBase::GetGrayBitmap(const char* path, double scale)
{
    // Held through the load as well. The loaders may call GetBitmap on this same object, which
    // locks again, so the lock has to be recursive.
    CAutoLock lock(m_Lock);
    if (IsEmpty(path) || !IsUsableScale(scale))
    {
        return nullptr;
    }
    // The bare path can serve as the key here although the image uses it too, because grey bitmaps
    // live in the other map. Alpha masks share this map with them and so need their suffix.
    return GetDerived(SResourceKey{Core::CCharString(path), scale}, path, scale, false);
}

ISharedBitmap* CGraphicResourcesManagerBase::GetAlphaBitmap(const char* path, double scale)
{
    CAutoLock lock(m_Lock);
    if (IsEmpty(path) || !IsUsableScale(scale))
    {
        return nullptr;
    }
    return GetDerived(SResourceKey{JoinKeyText(path, ":alpha"), scale}, path, scale, true);
}

ISharedBitmap* CGraphicResourcesManagerBase::GetDerived(SResourceKey key, const char* path, double scale,
                                                        bool alpha)
{
    // A stored null is an earlier load that gave nothing, such as the alpha mask of an opaque
    // image. It is answered as null without loading again, until ReleaseUnused(true) empties the
    // map.
    if (auto found = m_Derived.find(key); found != m_Derived.end())
    {
        return ShareOrNull(found->second);
    }
    // A mask is made from the image: what the cache does not hold of the image counts too.
    if (m_Budget > 0)
    {
        // For a 100 by 50 file at scale 1 the mask counts 5000 bytes and the image 20000, so 25000
        // must fit when the image is not held and 5000 when it is.
        const bool imageHeld = m_Images.count(SResourceKey{Core::CCharString(path), scale}) != 0;
        if (!Fits(HeaderBytes(path, scale, 1) + (imageHeld ? 0 : HeaderBytes(path, scale, 4)), path))
        {
            return nullptr;
        }
    }
    // The loader may fill the maps itself (a scaled image caches its unscaled one), so no iterator
    // is kept across it.
    ISharedBitmap* bitmap = alpha ? LoadAlphaBitmap(path, scale) : LoadGrayBitmap(path, scale);
    // Tested again with the real size: the header may have told nothing, and the loader may have
    // stored images meanwhile, which raises the total that Fits reads.
    if (!Fits(CountBytes(bitmap), path))
    {
        delete bitmap;
        return nullptr;
    }
    // The map gets a handle of its own and the caller gets the loaded one, which it must delete. A
    // null is stored too and adds no bytes.
    m_Derived.emplace(std::move(key), ShareOrNull(bitmap));
    m_DerivedBytes += CountBytes(bitmap);
    return bitmap;
}

ISharedBitmap* CGraphicResourcesManagerBase::GetBitmap(const char* path, double scale, bool* hasTransparency)
{
    CAutoLock lock(m_Lock);
    // Cleared before the arguments are tested, so a rejected, refused or failed lookup leaves the
    // caller with false rather than an old value.
    SetFlag(hasTransparency, false);
    if (IsEmpty(path) || !IsUsableScale(scale))
    {
        return nullptr;
    }
    SResourceKey key{Core::CCharString(path), scale};
    if (auto found = m_Images.find(key); found != m_Images.end())
    {
        SetFlag(hasTransparency, found->second.m_HasTransparency);
        return ShareOrNull(found->second.m_Bitmap);
    }
    // Fits would pass without a budget anyway; testing it first spares reading the file's header.
    if (m_Budget > 0 && !Fits(HeaderBytes(path, scale, 4), path))
    {
        return nullptr;
    }
    bool loadedTransparency = false;
    ISharedBitmap* bitmap = LoadBitmap(path, scale, loadedTransparency);
    if (!Fits(CountBytes(bitmap), path))
    {
        delete bitmap;
        return nullptr;
    }
    // Also reached with a null bitmap, so a file that failed to load is not opened again at this
    // scale while the entry stays.
    StoreImage(std::move(key), bitmap, loadedTransparency);
    SetFlag(hasTransparency, loadedTransparency);
    return bitmap;
}

ISharedBitmap* CGraphicResourcesManagerBase::GetCompositeBitmap(const char* path, const char* maskPath,
                                                                double scale, bool* hasTransparency)
{
    CAutoLock lock(m_Lock);
    if (IsEmpty(maskPath))
    {
        // A virtual call: in a proxy it takes the shared lock and this one a second time, which
        // works because both are recursive.
        return GetBitmap(path, scale, hasTransparency);
    }
    SetFlag(hasTransparency, false);
    if (IsEmpty(path) || !IsUsableScale(scale))
    {
        return nullptr;
    }
    Core::CCharString text = JoinKeyText(path, "<+>");
    text.Append(maskPath);
    SResourceKey key{std::move(text), scale};
    if (auto found = m_Images.find(key); found != m_Images.end())
    {
        SetFlag(hasTransparency, found->second.m_HasTransparency);
        return ShareOrNull(found->second.m_Bitmap);
    }
    // The image's header stands for the composite, which has its extent.
    if (m_Budget > 0 && !Fits(HeaderBytes(path, scale, 4), path))
    {
        return nullptr;
    }
    bool loadedTransparency = false;
    bool maskFailed = false;
    ISharedBitmap* bitmap = LoadCompositeBitmap(path, maskPath, scale, loadedTransparency, maskFailed);
    if (!Fits(CountBytes(bitmap), path))
    {
        delete bitmap;
        return nullptr;
    }
    // When the mask fails the bitmap is the plain image. Stored under the composite's key it would
    // be answered unmasked from then on. A null from a missing image leaves maskFailed false and
    // is stored.
    if (!maskFailed)
    {
        StoreImage(std::move(key), bitmap, loadedTransparency);
    }
    SetFlag(hasTransparency, loadedTransparency);
    return bitmap;
}

bool CGraphicResourcesManagerBase::Fits(std::int64_t bytes, const char* path)
{
    // With a budget of 100 and 70 bytes held, 30 more fit and 31 do not. Subtracting the held
    // bytes, rather than adding them to the request, keeps a request of the largest int64 from
    // overflowing here.
    if (m_Budget <= 0 || bytes <= m_Budget - (m_ImageBytes + m_DerivedBytes))
    {
        return true;
    }
    // Only the first refusal is noted: one message for the skin however many images go without.
    if (!m_RefusalNoted)
    {
        m_RefusalNoted = true;
        m_RefusedFile = path;
    }
    return false;
}

// Looks at bytes, not entries, so remembered failures, which count 0 bytes, do not keep the
// refusal noted. A refusal nobody has taken yet is dropped as well.
void CGraphicResourcesManagerBase::ForgetRefusalWhenEmpty()
{
    if (m_ImageBytes + m_DerivedBytes == 0)
    {
        m_RefusalNoted = false;
        m_RefusedFile.Empty();
    }
}

// Hands each noted refusal out once. Only the file name is cleared: m_RefusalNoted stays set, so
// further refusals stay silent until the cache holds no bytes. When there is nothing to report,
// both outputs are left as they were.
bool CGraphicResourcesManagerBase::TakeBudgetRefusal(Core::CCharString& file, std::int64_t& budget)
{
    CAutoLock lock(m_Lock);
    if (m_RefusedFile.GetLength() == 0)
    {
        return false;
    }
    file = m_RefusedFile;
    budget = m_Budget;
    m_RefusedFile.Empty();
    return true;
}

// Evicts nothing. If the cache already holds more than the new budget, stored entries are still
// answered while new loads are refused until enough has been released.
void CGraphicResourcesManagerBase::SetBudget(std::int64_t bytes)
{
    CAutoLock lock(m_Lock);
    m_Budget = bytes;
}

// The key must not be in the map yet: emplace would keep the old entry while the bytes were still
// added. Callers ensure this by looking the key up first under the same lock.
void CGraphicResourcesManagerBase::StoreImage(SResourceKey key, ISharedBitmap* bitmap, bool hasTransparency)
{
    m_Images.emplace(std::move(key), SImageEntry{ShareOrNull(bitmap), hasTransparency});
    m_ImageBytes += CountBytes(bitmap);
}

// With all set, the cache gives up every handle it owns, whether or not others hold shares, and
// forgets its remembered failures, so those files are tried again. Otherwise only bitmaps nobody
// else holds go.
void CGraphicResourcesManagerBase::ReleaseUnused(bool all)
{
    CAutoLock lock(m_Lock);
    if (!all)
    {
        ReleaseUnheld();
        return;
    }
    // Moved out first: deleting a bitmap must not meet a map in the middle of being emptied.
    DerivedMap derived;
    derived.swap(m_Derived);
    ImageMap images;
    images.swap(m_Images);
    // The totals must be zeroed before ForgetRefusalWhenEmpty, which reads them to decide that the
    // cache is empty.
    m_DerivedBytes = 0;
    m_ImageBytes = 0;
    ForgetRefusalWhenEmpty();
    for (auto& [key, bitmap] : derived)
    {
        delete bitmap;
    }
    for (auto& [key, entry] : images)
    {
        delete entry.m_Bitmap;
    }
}

// A count of 1 means the cache's own handle is the only one left. Null entries are skipped, so
// failures stay remembered through this kind of release.
void CGraphicResourcesManagerBase::ReleaseUnheld()
{
    // The keys are gathered first and erased after the walk, so that no erase moves under it.
    std::vector<SResourceKey> unheld;
    for (const auto& [key, bitmap] : m_Derived)
    {
        if (bitmap != nullptr && bitmap->GetReferenceCount() == 1)
        {
            unheld.push_back(key);
        }
    }
    for (const SResourceKey& key : unheld)
    {
        auto found = m_Derived.find(key);
        // The bytes are taken off while the bitmap still exists, since CountBytes asks it for its
        // size. The unique_ptr then deletes it at the end of the pass, after its entry has left
        // the map.
        m_DerivedBytes -= CountBytes(found->second);
        std::unique_ptr<ISharedBitmap> bitmap(found->second);
        m_Derived.erase(found);
    }
    unheld.clear();
    for (const auto& [key, entry] : m_Images)
    {
        if (entry.m_Bitmap != nullptr && entry.m_Bitmap->GetReferenceCount() == 1)
        {
            unheld.push_back(key);
        }
    }
    for (const SResourceKey& key : unheld)
    {
        auto found = m_Images.find(key);
        m_ImageBytes -= CountBytes(found->second.m_Bitmap);
        std::unique_ptr<ISharedBitmap> bitmap(found->second.m_Bitmap);
        m_Images.erase(found);
    }
    ForgetRefusalWhenEmpty();
}

// The limit is a trigger, not a cap: bitmaps still in use stay, so the total can remain above it.
// With the default limit of 0, holding a single byte is enough to trigger the release.
void CGraphicResourcesManagerBase::TrimCache()
{
    CAutoLock lock(m_Lock);
    if (m_ImageBytes + m_DerivedBytes > m_CacheLimit)
    {
        // Everything unheld goes, not just enough to fall under the limit.
        ReleaseUnheld();
    }
}

void CGraphicResourcesManagerBase::SetCacheLimit(std::int64_t bytes)
{
    CAutoLock lock(m_Lock);
    m_CacheLimit = bytes;
}

std::int64_t CGraphicResourcesManagerBase::GetImageBytes() const
{
    CAutoLock lock(m_Lock);
    return m_ImageBytes;
}

std::int64_t CGraphicResourcesManagerBase::GetDerivedBytes() const
{
    CAutoLock lock(m_Lock);
    return m_DerivedBytes;
}

std::int64_t CGraphicResourcesManagerBase::GetCacheLimit() const
{
    CAutoLock lock(m_Lock);
    return m_CacheLimit;
}

std::size_t CGraphicResourcesManagerBase::GetImageCount() const
{
    CAutoLock lock(m_Lock);
    return m_Images.size();
}

std::size_t CGraphicResourcesManagerBase::GetDerivedCount() const
{
    CAutoLock lock(m_Lock);
    return m_Derived.size();
}

// A 100 by 50 bitmap at 32 bits a pixel counts 20000 bytes; row padding is not included. The
// factors are widened first because a product in bits soon passes the range of a 32-bit int.
// Adding and removing an entry both use this figure, so a stored bitmap's size and depth must not
// change.
std::int64_t CGraphicResourcesManagerBase::CountBytes(const ISharedBitmap* bitmap)
{
    if (bitmap == nullptr)
    {
        return 0;
    }
    const C2DSize size = bitmap->GetSize();
    return std::int64_t(size.GetWidth()) * std::int64_t(size.GetHeight()) *
           std::int64_t(bitmap->GetBitsPerPixel()) / 8;
}

ISharedBitmap* CGraphicResourcesManager::LoadBitmap(const char* path, double scale, bool& hasTransparency)
{
    // Taken for ".svg" files too when the scale is 1. This branch also ends the recursion below,
    // which asks for scale 1.
    if (IsUnscaled(scale))
    {
        NativeContext context = LoadImageFile(path, &hasTransparency);
        return context != nullptr ? new CSharedBitmap(context) : nullptr;
    }
    if (HasSVGExtension(path))
    {
        // Drawn at the scale rather than stretched, so edges stay sharp at any zoom.
        hasTransparency = true;
        NativeContext context = LoadSVGImageFile(path, scale);
        return context != nullptr ? new CSharedBitmap(context) : nullptr;
    }
    // Through the cache, so the file is decoded once for every scale and the unscaled image stays.
    std::unique_ptr<ISharedBitmap> unscaled(GetBitmap(path, 1.0, &hasTransparency));
    if (unscaled == nullptr)
    {
        return nullptr;
    }
    return CreateScaledBitmap(*unscaled, scale);
}

ISharedBitmap* CGraphicResourcesManager::LoadGrayBitmap(const char* path, double scale)
{
    std::unique_ptr<ISharedBitmap> image(GetBitmap(path, scale, nullptr));
    if (image == nullptr)
    {
        return nullptr;
    }
    // The grey bitmap has the image's size and is filled by drawing the image into it at the
    // origin. GetDerived takes over the result.
    auto* grey = new CDIBBitmap(image->GetSize(), 1);
    DrawBitmapInto(*image, *grey, nullptr, C2DPoint(0, 0));
    return grey;
}

// An opaque image has no mask and gives null, which GetDerived stores, so the question is answered
// from the map next time.
ISharedBitmap* CGraphicResourcesManager::LoadAlphaBitmap(const char* path, double scale)
{
    bool hasTransparency = false;
    std::unique_ptr<ISharedBitmap> image(GetBitmap(path, scale, &hasTransparency));
    if (image == nullptr || !hasTransparency)
    {
        return nullptr;
    }
    return CreateAlphaMask(*image);
}

// Image and mask are looked up separately at the same scale, so each is also cached under its own
// path. Without the image there is no result and the mask is not looked up; without the mask the
// image stands in with its own transparency flag.
ISharedBitmap* CGraphicResourcesManager::LoadCompositeBitmap(const char* path, const char* maskPath,
                                                             double scale, bool& hasTransparency,
                                                             bool& maskFailed)
{
    std::unique_ptr<ISharedBitmap> image(GetBitmap(path, scale, &hasTransparency));
    if (image == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<ISharedBitmap> mask(GetBitmap(maskPath, scale, nullptr));
    if (mask == nullptr)
    {
        maskFailed = true;
        // Gives the handle up to the caller; otherwise the unique_ptr would delete the bitmap
        // being returned.
        return image.release();
    }
    // Replaces the image's own flag: a masked result counts as transparent even when the image is
    // opaque.
    hasTransparency = true;
    return CreateMaskedBitmap(*image, *mask);
}

CGraphicResourcesManagerProxy::CGraphicResourcesManagerProxy(IGraphicResourcesManager& shared,
                                                             std::int64_t budget)
    : m_Shared(shared)
{
    SetBudget(budget);
}

// The release cannot be left to the base destructor, since the shared cache can only let go of
// bitmaps once this cache's handles are gone. The base destructor runs afterwards and finds the
// maps empty.
CGraphicResourcesManagerProxy::~CGraphicResourcesManagerProxy()
{
    CAutoLock sharedLock(m_Shared);
    CGraphicResourcesManagerBase::ReleaseUnused(true);
    m_Shared.ReleaseUnused(false);
}

void CGraphicResourcesManagerProxy::ReleaseUnused(bool all)
{
    // Deleting this cache's handles is what lets go of the shared cache's, so the shared release
    // comes second.
    CAutoLock sharedLock(m_Shared);
    CGraphicResourcesManagerBase::ReleaseUnused(all);
    // Passes false whatever all was: other skins may be using the shared bitmaps, so only those
    // nobody holds may go.
    m_Shared.ReleaseUnused(false);
}

// This and the other three lookups lock the shared cache first, because a miss reaches into it
// while this cache's own lock is held. The base method then does the lookup and comes back through
// the Load methods below.
ISharedBitmap* CGraphicResourcesManagerProxy::GetGrayBitmap(const char* path, double scale)
{
    CAutoLock sharedLock(m_Shared);
    return CGraphicResourcesManagerBase::GetGrayBitmap(path, scale);
}

ISharedBitmap* CGraphicResourcesManagerProxy::GetAlphaBitmap(const char* path, double scale)
{
    CAutoLock sharedLock(m_Shared);
    return CGraphicResourcesManagerBase::GetAlphaBitmap(path, scale);
}

ISharedBitmap* CGraphicResourcesManagerProxy::GetBitmap(const char* path, double scale, bool* hasTransparency)
{
    CAutoLock sharedLock(m_Shared);
    return CGraphicResourcesManagerBase::GetBitmap(path, scale, hasTransparency);
}

ISharedBitmap* CGraphicResourcesManagerProxy::GetCompositeBitmap(const char* path, const char* maskPath,
                                                                 double scale, bool* hasTransparency)
{
    CAutoLock sharedLock(m_Shared);
    return CGraphicResourcesManagerBase::GetCompositeBitmap(path, maskPath, scale, hasTransparency);
}

// The shared release runs even when this cache was under its limit. It ignores the shared cache's
// own limit and also drops unscaled images kept there only as the source of scaled copies.
void CGraphicResourcesManagerProxy::TrimCache()
{
    CAutoLock sharedLock(m_Shared);
    CGraphicResourcesManagerBase::TrimCache();
    m_Shared.ReleaseUnused(false);
}

namespace
{
// The wrapper starts a count of its own at 1, so the skin's cache can tell when it alone holds a
// bitmap, whatever handles the shared cache has. Deleting the last wrapper deletes the shared
// handle inside it.
ISharedBitmap* WrapShared(ISharedBitmap* shared)
{
    return shared != nullptr ? new CSharedBitmapProxy(shared) : nullptr;
}
} // namespace

ISharedBitmap* CGraphicResourcesManagerProxy::LoadGrayBitmap(const char* path, double scale)
{
    return WrapShared(m_Shared.GetGrayBitmap(path, scale));
}

ISharedBitmap* CGraphicResourcesManagerProxy::LoadAlphaBitmap(const char* path, double scale)
{
    return m_Shared.GetAlphaBitmap(path, scale);
}

// A miss in the skin's cache becomes a lookup in the shared one, which loads the file if it must.
// Null stays null, so the skin's cache remembers the failure as well.
ISharedBitmap* CGraphicResourcesManagerProxy::LoadBitmap(const char* path, double scale,
                                                         bool& hasTransparency)
{
    return WrapShared(m_Shared.GetBitmap(path, scale, &hasTransparency));
}

ISharedBitmap* CGraphicResourcesManagerProxy::LoadCompositeBitmap(const char* path, const char* maskPath,
                                                                  double scale, bool& hasTransparency,
                                                                  bool& /*maskFailed*/)
{
    return WrapShared(m_Shared.GetCompositeBitmap(path, maskPath, scale, &hasTransparency));
}

// The new handle is the first of its group, hence the count of 1, and the group now owns the
// target.
CSharedBitmapProxy::CSharedBitmapProxy(ISharedBitmap* target) : m_Data(new CSharedData{target, 1}) {}

// Joins an existing group, for Share: the target itself is not shared again, so the shared cache's
// count stays the same however many handles the skin gives out.
CSharedBitmapProxy::CSharedBitmapProxy(CSharedData* data) : m_Data(data)
{
    ++m_Data->m_Count;
}

// The last handle deletes the target before the data that points to it. That gives the shared
// handle back, after which the shared cache can find the bitmap unheld.
CSharedBitmapProxy::~CSharedBitmapProxy()
{
    if (--m_Data->m_Count == 0)
    {
        delete m_Data->m_Target;
        delete m_Data;
    }
}

// Like the forwarding methods below, uses the target without a test, which is why a null is never
// wrapped.
NativeContext CSharedBitmapProxy::GetNativeContext() const
{
    return m_Data->m_Target->GetNativeContext();
}

C2DSize CSharedBitmapProxy::GetSize() const
{
    return m_Data->m_Target->GetSize();
}

int CSharedBitmapProxy::GetBitsPerPixel() const
{
    return m_Data->m_Target->GetBitsPerPixel();
}

const void* CSharedBitmapProxy::GetConstPixels() const
{
    return m_Data->m_Target->GetPixels();
}

void* CSharedBitmapProxy::GetPixels()
{
    return m_Data->m_Target->GetPixels();
}

IDrawSurface* CSharedBitmapProxy::CreateDrawSurface(const IDrawSurface* reference)
{
    return m_Data->m_Target->CreateDrawSurface(reference);
}

IDrawSurface* CSharedBitmapProxy::CreateDrawSurface(const IDrawSurface* reference) const
{
    return m_Data->m_Target->CreateDrawSurface(reference);
}

// Acts on the one target, so the effect reaches every handle of the group, the cache's own
// included.
void CSharedBitmapProxy::Clear()
{
    m_Data->m_Target->Clear();
}

ISharedImage* CSharedBitmapProxy::CreateImage()
{
    return m_Data->m_Target->CreateImage();
}

IRGBPixelAccess* CSharedBitmapProxy::CreatePixelAccess()
{
    return m_Data->m_Target->CreatePixelAccess();
}

IRGBPixelAccess* CSharedBitmapProxy::CreatePixelAccess() const
{
    return m_Data->m_Target->CreatePixelAccess();
}

// The new handle belongs to the caller, and deleting it takes the count down again.
ISharedBitmap* CSharedBitmapProxy::Share()
{
    return new CSharedBitmapProxy(m_Data);
}

ISharedBitmap* CSharedBitmapProxy::Share() const
{
    return new CSharedBitmapProxy(m_Data);
}

// Counts this group's handles only. With the cache and one caller holding the bitmap it is 2; once
// the caller deletes its handle it is 1, and ReleaseUnheld may drop the entry.
int CSharedBitmapProxy::GetReferenceCount() const
{
    return m_Data->m_Count;
}

} // namespace Morvane::Graphics
