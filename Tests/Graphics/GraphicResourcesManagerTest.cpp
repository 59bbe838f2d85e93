/*
 * Tests a cache that loads images by path and scale, derives grey, alpha and masked bitmaps from
 * them, and the proxy that gives one skin its own view of that cache. A lookup returns a handle
 * the caller owns; handles share pixels and a reference count in which the cache holds one, so an
 * entry is unused when just the cache's handle is left. Releasing and trimming drop unused
 * entries, while files that failed to load stay remembered until a full release. Images count 4
 * bytes per pixel and grey or alpha bitmaps 1, which is where the byte totals come from. A proxy
 * keeps maps of its own over the shared cache and may also carry a byte budget.
 */
#include "Morvane/Graphics/GraphicResourcesManager.h"
#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/PNGFile.h"

#include "Support/BitmapPixels.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

using namespace Morvane::Graphics;
using Morvane::Tests::FillPixels;
using Morvane::Tests::PixelAt;
using Morvane::Tests::SetPixelAt;

namespace
{

using Bitmap = std::unique_ptr<ISharedBitmap>;

// Every test gets a fresh folder and an empty cache, so the expected counts start from zero.
class GraphicResourcesManagerTest : public ::testing::Test
{
protected:
    // A PNG file of one premultiplied colour; returns its path.
    std::string WritePNG(const std::string& name, int width, int height, std::uint32_t word)
    {
        CDIBBitmap bitmap(C2DSize(width, height), k32Bits);
        FillPixels(bitmap, word);
        const std::string path = folder / name;
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // function that returns a string.
        EXPECT_TRUE(SaveBitmapToPNGFile(bitmap, path.c_str()));
        return path;
    }
    // An opaque 10 × 10 image whose top-left pixel is transparent.
    std::string WriteHolePNG(const std::string& name)
    {
        CDIBBitmap bitmap(C2DSize(10, 10), k32Bits);
        FillPixels(bitmap, 0xFF204060u);
        SetPixelAt(bitmap, 0, 0, 0x00000000u);
        const std::string path = folder / name;
        EXPECT_TRUE(SaveBitmapToPNGFile(bitmap, path.c_str()));
        return path;
    }

    Morvane::Tests::TemporaryFolder folder;
    CGraphicResourcesManager cache;
};

TEST_F(GraphicResourcesManagerTest, AFileIsLoadedOncePerScaleAndSharedByEveryHandle)
{
    const std::string path = WritePNG("knob.png", 10, 10, 0xFFFF0000u);
    Bitmap first(cache.GetBitmap(path.c_str(), 1.0, nullptr));
    Bitmap second(cache.GetBitmap(path.c_str(), 1.0, nullptr));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetConstPixels(), second->GetConstPixels());
    // The cache's handle, the first and the second.
    EXPECT_EQ(first->GetReferenceCount(), 3);
    EXPECT_EQ(second->GetReferenceCount(), 3);

    // Replaced on disk: the scaled entry comes from the cached image, not from the file.
    WritePNG("knob.png", 4, 4, 0xFF0000FFu);
    // Starts at the opposite of the expected answer, so the check below fails if the lookup leaves
    // the flag unwritten. Other tests here do the same.
    bool hasTransparency = true;
    Bitmap zoomed(cache.GetBitmap(path.c_str(), 2.0, &hasTransparency));
    ASSERT_NE(zoomed, nullptr);
    // 10 x 2 = 20. Read again from disk, the image would be the blue one of 4 x 4 and come out as
    // 8 x 8.
    EXPECT_EQ(zoomed->GetSize(), C2DSize(20, 20));
    EXPECT_EQ(PixelAt(*zoomed, 10, 10), 0xFFFF0000u);
    EXPECT_FALSE(hasTransparency);
    EXPECT_EQ(cache.GetImageCount(), 2u);
    // 10 x 10 x 4 = 400 for the unscaled image and 20 x 20 x 4 = 1600 for the scaled one.
    EXPECT_EQ(cache.GetImageBytes(), 400 + 1600);
}

TEST_F(GraphicResourcesManagerTest, AScaledImageKeepsTheTransparencyOfItsFile)
{
    const std::string path = WriteHolePNG("hole.png");
    bool hasTransparency = false;
    // The single transparent pixel covers a quarter of one pixel at half size; the flag still has
    // to report it.
    Bitmap zoomed(cache.GetBitmap(path.c_str(), 0.5, &hasTransparency));
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EQ(zoomed->GetSize(), C2DSize(5, 5));
    EXPECT_TRUE(hasTransparency);
    // A second lookup answers the stored flag.
    hasTransparency = false;
    Bitmap again(cache.GetBitmap(path.c_str(), 0.5, &hasTransparency));
    EXPECT_TRUE(hasTransparency);
}

TEST_F(GraphicResourcesManagerTest, AMissingFileIsRememberedUntilEverythingIsReleased)
{
    const std::string path = folder / "late.png";
    bool hasTransparency = true;
    EXPECT_EQ(cache.GetBitmap(path.c_str(), 1.0, &hasTransparency), nullptr);
    EXPECT_FALSE(hasTransparency);
    // The failure is an entry of its own that takes no bytes.
    EXPECT_EQ(cache.GetImageCount(), 1u);
    EXPECT_EQ(cache.GetImageBytes(), 0);

    WritePNG("late.png", 2, 2, 0xFFFFFFFFu);
    // The file exists by now, but the remembered failure answers before the disk is looked at.
    EXPECT_EQ(Bitmap(cache.GetBitmap(path.c_str(), 1.0, nullptr)), nullptr);
    // Unused releases keep failures.
    cache.ReleaseUnused(false);
    cache.TrimCache();
    EXPECT_EQ(Bitmap(cache.GetBitmap(path.c_str(), 1.0, nullptr)), nullptr);

    // True also drops the failures, so the next lookup reads the file.
    cache.ReleaseUnused(true);
    EXPECT_NE(Bitmap(cache.GetBitmap(path.c_str(), 1.0, nullptr)), nullptr);
}

TEST_F(GraphicResourcesManagerTest, EmptyPathsAndUnusableScalesGiveNullAndCacheNothing)
{
    const std::string path = WritePNG("a.png", 2, 2, 0xFFFFFFFFu);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* path;
        double scale;
    } cases[] = {{"", 1.0},           {nullptr, 1.0},          {path.c_str(), 0.0}, {path.c_str(), -1.0},
                 {path.c_str(), nan}, {path.c_str(), infinity}};
    for (const Case& c : cases)
    {
        bool hasTransparency = true;
        EXPECT_EQ(Bitmap(cache.GetBitmap(c.path, c.scale, &hasTransparency)), nullptr) << c.scale;
        EXPECT_FALSE(hasTransparency);
        EXPECT_EQ(Bitmap(cache.GetGrayBitmap(c.path, c.scale)), nullptr);
        EXPECT_EQ(Bitmap(cache.GetAlphaBitmap(c.path, c.scale)), nullptr);
        // The mask is a good file here, so the null answer comes from the image path or the scale.
        EXPECT_EQ(Bitmap(cache.GetCompositeBitmap(c.path, path.c_str(), c.scale, nullptr)), nullptr);
    }
    // These requests are turned away before the cache is touched. A missing file, by contrast,
    // leaves an entry.
    EXPECT_EQ(cache.GetImageCount(), 0u);
    EXPECT_EQ(cache.GetDerivedCount(), 0u);
}

TEST_F(GraphicResourcesManagerTest, AScaleNoBitmapCanHoldAnswersNoneAsAMissingFileDoes)
{
    // 1e9 overflowed the extent's conversion to int, 1e-9 gave an empty 0 x 0 bitmap.
    const std::string path = WritePNG("a.png", 2, 2, 0xFFFFFFFFu);
    // For the 2 x 2 image, 0.2 gives a side of 0.4, which rounds to 0, and 8192.5 gives 16385,
    // which is more than the cache accepts.
    for (const double scale : {1e9, 1e300, 1e-9, 0.2, 8192.5})
    {
        EXPECT_EQ(Bitmap(cache.GetBitmap(path.c_str(), scale, nullptr)), nullptr) << scale;
        EXPECT_EQ(Bitmap(cache.GetGrayBitmap(path.c_str(), scale)), nullptr) << scale;
        EXPECT_EQ(Bitmap(cache.GetCompositeBitmap(path.c_str(), path.c_str(), scale, nullptr)), nullptr)
            << scale;
    }
    // The smallest bitmap still loads.
    Bitmap smallest(cache.GetBitmap(path.c_str(), 0.25, nullptr));
    ASSERT_NE(smallest, nullptr);
    EXPECT_EQ(smallest->GetSize(), C2DSize(1, 1));
}

TEST_F(GraphicResourcesManagerTest, EqualScalesHashEqual)
{
    SResourceKeyHash hash;
    // The two zeros compare equal but differ in their bits, so hashing the raw bits would put
    // equal keys in different buckets.
    EXPECT_EQ(hash(SResourceKey{"a.png", -0.0}), hash(SResourceKey{"a.png", 0.0}));
    EXPECT_TRUE((SResourceKey{"a.png", -0.0} == SResourceKey{"a.png", 0.0}));
    EXPECT_FALSE((SResourceKey{"a.png", 1.0} == SResourceKey{"a.PNG", 1.0}));
}

TEST_F(GraphicResourcesManagerTest, TheGreyBitmapIsAnEightBitCopyCountedWithTheDerivedBytes)
{
    const std::string path = WritePNG("grey.png", 10, 10, 0xFF808080u);
    Bitmap grey(cache.GetGrayBitmap(path.c_str(), 1.0));
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->GetSize(), C2DSize(10, 10));
    EXPECT_EQ(grey->GetBitsPerPixel(), 8);
    // The three channels are equal, so the grey value is that same 0x80.
    EXPECT_EQ(static_cast<const std::uint8_t*>(grey->GetConstPixels())[0], 0x80);
    // The grey copy is made from the cached image, so asking for it also loads the image: 400
    // bytes there and 10 x 10 x 1 = 100 derived.
    EXPECT_EQ(cache.GetImageBytes(), 400);
    EXPECT_EQ(cache.GetDerivedBytes(), 100);
}

TEST_F(GraphicResourcesManagerTest, TheAlphaBitmapExistsOnlyForImagesWithTransparency)
{
    const std::string opaque = WritePNG("opaque.png", 10, 10, 0xFF808080u);
    EXPECT_EQ(Bitmap(cache.GetAlphaBitmap(opaque.c_str(), 1.0)), nullptr);
    // That an opaque image has no alpha bitmap is remembered too, as an entry without a bitmap.
    EXPECT_EQ(cache.GetDerivedCount(), 1u);

    const std::string hole = WriteHolePNG("hole.png");
    Bitmap grey(cache.GetGrayBitmap(hole.c_str(), 1.0));
    Bitmap alpha(cache.GetAlphaBitmap(hole.c_str(), 1.0));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->GetBitsPerPixel(), 8);
    const auto* bytes = static_cast<const std::uint8_t*>(alpha->GetConstPixels());
    // The first byte belongs to the transparent top-left pixel, the second to its opaque
    // neighbour.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 255);
    // The grey copy and the alpha mask of one file are two entries.
    EXPECT_NE(grey->GetConstPixels(), alpha->GetConstPixels());
    // The empty answer for the opaque file, plus the grey and the alpha bitmap of the other.
    EXPECT_EQ(cache.GetDerivedCount(), 3u);
}

TEST_F(GraphicResourcesManagerTest, ACompositeMasksTheImageWithTheMaskBrightness)
{
    const std::string image = WritePNG("image.png", 2, 2, 0xFFFF0000u);
    Bitmap plain(cache.GetBitmap(image.c_str(), 1.0, nullptr));
    // The cast gives both list elements the same type, which the loop needs to deduce the list. An
    // empty mask path and a null one mean the same: no mask.
    for (const char* noMask : {"", static_cast<const char*>(nullptr)})
    {
        bool hasTransparency = true;
        Bitmap same(cache.GetCompositeBitmap(image.c_str(), noMask, 1.0, &hasTransparency));
        ASSERT_NE(same, nullptr);
        // Without a mask the answer is the image's own entry with the same pixels, so no composite
        // is added to the count.
        EXPECT_EQ(same->GetConstPixels(), plain->GetConstPixels());
        EXPECT_FALSE(hasTransparency);
    }
    EXPECT_EQ(cache.GetImageCount(), 1u);

    const std::string mask = WritePNG("mask.png", 2, 2, 0xFF000000u);
    bool hasTransparency = false;
    Bitmap masked(cache.GetCompositeBitmap(image.c_str(), mask.c_str(), 1.0, &hasTransparency));
    ASSERT_NE(masked, nullptr);
    EXPECT_TRUE(hasTransparency);
    // A black mask has brightness 0 and clears the pixel completely, colour included.
    EXPECT_EQ(PixelAt(*masked, 1, 1), 0x00000000u);
    // The image, the mask and the composite.
    EXPECT_EQ(cache.GetImageCount(), 3u);
}

TEST_F(GraphicResourcesManagerTest, AMissingMaskGivesThePlainImageAndIsTriedAgain)
{
    const std::string image = WritePNG("image.png", 2, 2, 0xFFFF0000u);
    const std::string mask = folder / "mask.png";
    bool hasTransparency = true;
    Bitmap plain(cache.GetCompositeBitmap(image.c_str(), mask.c_str(), 1.0, &hasTransparency));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(hasTransparency);
    EXPECT_EQ(PixelAt(*plain, 0, 0), 0xFFFF0000u);
    // The image and the failed mask; no composite.
    EXPECT_EQ(cache.GetImageCount(), 2u);

    // The failed mask file is remembered as such; a second mask path is looked up afresh.
    const std::string otherMask = WritePNG("white.png", 2, 2, 0xFFFFFFFFu);
    Bitmap masked(cache.GetCompositeBitmap(image.c_str(), otherMask.c_str(), 1.0, &hasTransparency));
    // The mask is white and hides nothing, yet the composite is reported as having transparency.
    EXPECT_TRUE(hasTransparency);
    // The image, the failed mask, the white mask and the one composite.
    EXPECT_EQ(cache.GetImageCount(), 4u);
    // The failed mask would still be answered from memory; the release forgets it, so the file
    // written next is read.
    cache.ReleaseUnused(true);
    WritePNG("mask.png", 2, 2, 0xFFFFFFFFu);
    Bitmap retried(cache.GetCompositeBitmap(image.c_str(), mask.c_str(), 1.0, &hasTransparency));
    EXPECT_TRUE(hasTransparency);
}

TEST_F(GraphicResourcesManagerTest, ReleasingUnusedKeepsHeldBitmapsAndFailures)
{
    const std::string held = WritePNG("held.png", 10, 10, 0xFFFFFFFFu);
    const std::string dropped = WritePNG("dropped.png", 5, 5, 0xFFFFFFFFu);
    Bitmap holding(cache.GetBitmap(held.c_str(), 1.0, nullptr));
    // The temporary handle dies at the end of the statement, which leaves the entry unused but
    // cached. The next two lines do the same.
    Bitmap(cache.GetBitmap(dropped.c_str(), 1.0, nullptr));
    Bitmap(cache.GetGrayBitmap(dropped.c_str(), 1.0));
    Bitmap(cache.GetBitmap((folder / "missing.png").c_str(), 1.0, nullptr));
    // 10 x 10 x 4 and 5 x 5 x 4; the missing file adds nothing. The grey copy of the small image
    // makes the 25 derived bytes.
    EXPECT_EQ(cache.GetImageBytes(), 400 + 100);
    EXPECT_EQ(cache.GetDerivedBytes(), 25);

    cache.ReleaseUnused(false);
    // The held image and the remembered failure.
    EXPECT_EQ(cache.GetImageCount(), 2u);
    EXPECT_EQ(cache.GetDerivedCount(), 0u);
    EXPECT_EQ(cache.GetImageBytes(), 400);
    EXPECT_EQ(cache.GetDerivedBytes(), 0);
    EXPECT_EQ(holding->GetReferenceCount(), 2);

    // A full release drops held entries as well. The pixels survive through the handle of the
    // test.
    cache.ReleaseUnused(true);
    EXPECT_EQ(cache.GetImageCount(), 0u);
    EXPECT_EQ(cache.GetImageBytes(), 0);
    // The handle outlives the cache's.
    EXPECT_EQ(holding->GetReferenceCount(), 1);
    EXPECT_EQ(PixelAt(*holding, 9, 9), 0xFFFFFFFFu);
}

TEST_F(GraphicResourcesManagerTest, TrimmingReleasesEveryUnheldEntryOnlyAboveTheLimit)
{
    EXPECT_EQ(cache.GetCacheLimit(), 0);
    const std::string image = WritePNG("image.png", 10, 10, 0xFFFFFFFFu);
    const std::string kept = WritePNG("kept.png", 1, 1, 0xFFFFFFFFu);
    // Totals: 400 + 4 of images and 100 of grey.
    struct Case
    {
        std::int64_t limit;
        bool released;
    } cases[] = {{0, true}, {503, true}, {504, false}, {10000, false}};
    // The limit itself is still allowed: 504 bytes stay at a limit of 504 and are released at 503.
    // At 503, dropping the 100 grey bytes would already be enough, but the unheld image goes as
    // well, so a trim does not stop once it is under the limit.
    for (const Case& c : cases)
    {
        cache.SetCacheLimit(c.limit);
        Bitmap holding(cache.GetBitmap(kept.c_str(), 1.0, nullptr));
        // Loads the 400-byte image on the way to its grey copy, and holds neither of them.
        Bitmap(cache.GetGrayBitmap(image.c_str(), 1.0));
        ASSERT_EQ(cache.GetImageBytes() + cache.GetDerivedBytes(), 504);
        cache.TrimCache();
        EXPECT_EQ(cache.GetImageCount(), c.released ? 1u : 2u) << c.limit;
        EXPECT_EQ(cache.GetDerivedCount(), c.released ? 0u : 1u) << c.limit;
        // What remains is the held 1 x 1 image of 4 bytes.
        EXPECT_EQ(cache.GetImageBytes() + cache.GetDerivedBytes(), c.released ? 4 : 504) << c.limit;
        // Empties the cache so that the next limit starts from the same 504 bytes.
        cache.ReleaseUnused(true);
    }
}

TEST_F(GraphicResourcesManagerTest, AnSVGFileAtAScaleIsRasterisedAtThatScale)
{
    // A black square covering the middle halves of two pixels: drawn at the scale 2 it covers two
    // whole pixels, where a stretched copy of the unscaled image would blur half-covered ones.
    const std::string path = folder.WriteFile(
        "square.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                      "<rect x=\"0.5\" y=\"0.5\" width=\"1\" height=\"1\" fill=\"#000000\"/></svg>");
    bool hasTransparency = false;
    // At scale 2 the square from 0.5 to 1.5 runs from 1 to 3, so pixels 1 and 2 are fully black
    // while 0 and 3 stay clear.
    Bitmap zoomed(cache.GetBitmap(path.c_str(), 2.0, &hasTransparency));
    ASSERT_NE(zoomed, nullptr);
    EXPECT_TRUE(hasTransparency);
    EXPECT_EQ(zoomed->GetSize(), C2DSize(8, 8));
    EXPECT_EQ(PixelAt(*zoomed, 1, 1), 0xFF000000u);
    EXPECT_EQ(PixelAt(*zoomed, 2, 2), 0xFF000000u);
    EXPECT_EQ(PixelAt(*zoomed, 0, 0), 0x00000000u);
    EXPECT_EQ(PixelAt(*zoomed, 3, 3), 0x00000000u);
    // Drawn straight from the file: the unscaled image is not cached on the way.
    EXPECT_EQ(cache.GetImageCount(), 1u);
}

} // namespace

namespace
{

// Adds nothing to its base; TEST_F takes the suite name from the fixture class, and this one
// groups the proxy tests.
class GraphicResourcesManagerProxyTest : public GraphicResourcesManagerTest
{
};

TEST_F(GraphicResourcesManagerProxyTest, AProxyAnswersFromItsOwnMapsWithHandlesOfItsOwn)
{
    const std::string hole = WriteHolePNG("hole.png");
    // Works on the shared cache, so it has to be destroyed before it. As a local it goes before
    // the fixture's members do.
    CGraphicResourcesManagerProxy skin(cache);
    bool hasTransparency = false;
    Bitmap first(skin.GetBitmap(hole.c_str(), 1.0, &hasTransparency));
    EXPECT_TRUE(hasTransparency);
    Bitmap second(skin.GetBitmap(hole.c_str(), 1.0, nullptr));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<CSharedBitmapProxy*>(first.get()), nullptr);
    EXPECT_EQ(first->GetConstPixels(), second->GetConstPixels());
    // The proxy's handles count among themselves; the shared cache sees one holder, the proxy.
    EXPECT_EQ(first->GetReferenceCount(), 3);
    Bitmap shared(cache.GetBitmap(hole.c_str(), 1.0, nullptr));
    // The shared cache, the proxy and this handle; the two handles given out by the proxy do not
    // show here.
    EXPECT_EQ(shared->GetReferenceCount(), 3);

    Bitmap grey(skin.GetGrayBitmap(hole.c_str(), 1.0));
    EXPECT_NE(dynamic_cast<CSharedBitmapProxy*>(grey.get()), nullptr);
    Bitmap alpha(skin.GetAlphaBitmap(hole.c_str(), 1.0));
    ASSERT_NE(alpha, nullptr);
    // The alpha bitmap comes as a plain shared handle and not as a proxy handle, though it still
    // counts among the skin's derived entries.
    EXPECT_EQ(dynamic_cast<CSharedBitmapProxy*>(alpha.get()), nullptr);
    EXPECT_EQ(skin.GetImageCount(), 1u);
    EXPECT_EQ(skin.GetDerivedCount(), 2u);
}

TEST_F(GraphicResourcesManagerProxyTest, TheLastProxyHandleDeletesTheSharedHandle)
{
    const std::string path = WritePNG("a.png", 2, 2, 0xFFFFFFFFu);
    Bitmap shared(cache.GetBitmap(path.c_str(), 1.0, nullptr));
    // The proxy handle takes ownership of the new shared handle that Share returns, which raises
    // the shared count from 2 to 3.
    auto* handle = new CSharedBitmapProxy(shared->Share());
    EXPECT_EQ(shared->GetReferenceCount(), 3);
    Bitmap copy(handle->Share());
    // The count of the proxy handles alone: the original and its copy.
    EXPECT_EQ(copy->GetReferenceCount(), 2);
    delete handle;
    // Deleting one proxy handle changes nothing below, as the copy still needs the shared handle.
    // It goes with the copy, and the count falls to 2.
    EXPECT_EQ(shared->GetReferenceCount(), 3);
    EXPECT_EQ(PixelAt(*copy, 1, 1), 0xFFFFFFFFu);
    copy.reset();
    EXPECT_EQ(shared->GetReferenceCount(), 2);
}

TEST_F(GraphicResourcesManagerProxyTest, DestroyingAProxyReleasesWhatOnlyItsSkinUsed)
{
    const std::string own = WritePNG("own.png", 10, 10, 0xFFFFFFFFu);
    const std::string common = WritePNG("common.png", 5, 5, 0xFFFFFFFFu);
    auto first = std::make_unique<CGraphicResourcesManagerProxy>(cache);
    CGraphicResourcesManagerProxy second(cache);
    // This handle and the three after it die at once, so from here on the two proxies are what
    // keeps the entries in use.
    Bitmap(first->GetBitmap(own.c_str(), 1.0, nullptr));
    Bitmap(first->GetGrayBitmap(own.c_str(), 1.0));
    Bitmap(first->GetBitmap(common.c_str(), 1.0, nullptr));
    Bitmap(second.GetBitmap(common.c_str(), 1.0, nullptr));
    EXPECT_EQ(cache.GetImageCount(), 2u);
    EXPECT_EQ(cache.GetDerivedCount(), 1u);

    // The proxy gives up its handles and then the shared cache drops what became unused: the first
    // image and its grey copy. The common image stays, since the second proxy holds it.
    first.reset();
    EXPECT_EQ(cache.GetImageCount(), 1u);
    EXPECT_EQ(cache.GetDerivedCount(), 0u);
    EXPECT_EQ(cache.GetImageBytes(), 100);
    Bitmap stays(cache.GetBitmap(common.c_str(), 1.0, nullptr));
    // The cache, the second proxy and this handle.
    EXPECT_EQ(stays->GetReferenceCount(), 3);
}

TEST_F(GraphicResourcesManagerProxyTest, TrimmingASkinThatHoldsAllItsImagesReleasesNothing)
{
    const std::string path = WritePNG("a.png", 10, 10, 0xFFFFFFFFu);
    CGraphicResourcesManagerProxy skin(cache);
    // With a limit of 0 the trim has reason to release; the handles held below are what prevents
    // it.
    skin.SetCacheLimit(0);
    Bitmap held(skin.GetBitmap(path.c_str(), 1.0, nullptr));
    Bitmap grey(skin.GetGrayBitmap(path.c_str(), 1.0));
    skin.TrimCache();
    EXPECT_EQ(skin.GetImageCount(), 1u);
    EXPECT_EQ(skin.GetDerivedCount(), 1u);
    EXPECT_EQ(cache.GetImageCount(), 1u);
    EXPECT_EQ(cache.GetDerivedCount(), 1u);

    // Once the skin lets go, its trim releases in both caches.
    held.reset();
    grey.reset();
    // The proxy has to drop its own handles first, because the shared cache counts them as use.
    skin.TrimCache();
    EXPECT_EQ(skin.GetImageCount(), 0u);
    EXPECT_EQ(cache.GetImageCount(), 0u);
    EXPECT_EQ(cache.GetDerivedCount(), 0u);
}

TEST_F(GraphicResourcesManagerProxyTest, AProxyKeepsACompositeWhoseMaskFailed)
{
    const std::string image = WritePNG("image.png", 2, 2, 0xFFFF0000u);
    CGraphicResourcesManagerProxy skin(cache);
    Bitmap plain(skin.GetCompositeBitmap(image.c_str(), (folder / "mask.png").c_str(), 1.0, nullptr));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(PixelAt(*plain, 0, 0), 0xFFFF0000u);
    // The skin stores the plain image as the answer for this image and mask, although the shared
    // cache made no composite of them.
    EXPECT_EQ(skin.GetImageCount(), 1u);
    // The shared cache holds the image and the failed mask, no composite.
    EXPECT_EQ(cache.GetImageCount(), 2u);
}

// A skin's images share one budget: 1000 bytes here, two and a half opaque 10 x 10 images of 400.
TEST_F(GraphicResourcesManagerProxyTest, ASkinsImagesShareOneBudgetAndTheFirstRefusalIsHandedOverOnce)
{
    std::string paths[4];
    for (int i = 0; i < 4; ++i)
    {
        paths[i] = WritePNG(std::string(1, char('a' + i)) + ".png", 10, 10, 0xFF102030u);
    }
    CGraphicResourcesManagerProxy skin(cache, 1000);
    Morvane::Core::CCharString file;
    std::int64_t budget = 0;
    Bitmap a(skin.GetBitmap(paths[0].c_str(), 1.0, nullptr));
    Bitmap b(skin.GetBitmap(paths[1].c_str(), 1.0, nullptr));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(skin.TakeBudgetRefusal(file, budget));

    // The two held images take 800 bytes; another 400 would make 1200, over the budget of 1000.
    EXPECT_EQ(Bitmap(skin.GetBitmap(paths[2].c_str(), 1.0, nullptr)), nullptr);
    EXPECT_EQ(Bitmap(skin.GetBitmap(paths[3].c_str(), 1.0, nullptr)), nullptr);
    EXPECT_EQ(cache.GetImageCount(), 2u) << "the refused files are not decoded";
    EXPECT_EQ(skin.GetImageCount(), 2u) << "nor remembered as failures";
    // Taking a refusal hands it over and clears it, and fills in the file and the budget.
    ASSERT_TRUE(skin.TakeBudgetRefusal(file, budget));
    EXPECT_EQ(std::string(file.GetString()), paths[2]) << "the first refused file";
    EXPECT_EQ(budget, 1000);
    EXPECT_FALSE(skin.TakeBudgetRefusal(file, budget)) << "handed over once";

    // A mask of a held image costs only itself; one of an image not held costs the image too.
    EXPECT_NE(Bitmap(skin.GetGrayBitmap(paths[0].c_str(), 1.0)), nullptr);
    EXPECT_EQ(Bitmap(skin.GetGrayBitmap(paths[2].c_str(), 1.0)), nullptr);
    EXPECT_FALSE(skin.TakeBudgetRefusal(file, budget)) << "still the same period of holding";

    // What the skin lets go makes room again; once it holds nothing, a new refusal is handed over.
    a.reset();
    // Drops the first image and its grey copy, which nothing holds any more. That leaves 400
    // bytes, so the third image fits at 800.
    skin.ReleaseUnused(false);
    Bitmap c(skin.GetBitmap(paths[2].c_str(), 1.0, nullptr));
    EXPECT_NE(c, nullptr);
    b.reset();
    c.reset();
    // The skin now holds nothing, which ends the period in which one refusal had been reported.
    skin.ReleaseUnused(false);
    EXPECT_EQ(skin.GetImageBytes() + skin.GetDerivedBytes(), 0);
    // 20 x 20 x 4 = 1600 bytes is over the budget even for an empty skin. The unscaled image would
    // have fitted, so the check works with the scaled size.
    Bitmap big(skin.GetBitmap(paths[0].c_str(), 2.0, nullptr));
    EXPECT_EQ(big, nullptr) << "20 x 20 at the scale 2";
    ASSERT_TRUE(skin.TakeBudgetRefusal(file, budget));
    EXPECT_EQ(std::string(file.GetString()), paths[0]);
}

// The header tells before anything is decoded; an image without such a header (an SVG drawing) is
// let go once made. The process-wide cache has no budget.
TEST_F(GraphicResourcesManagerProxyTest, AnImagePastTheBudgetIsRefusedBeforeOrAfterDecoding)
{
    const std::string header = folder / "header.png";
    {
        // A PNG header of 4000 x 4000 and no pixel data: decoding it would fail, and be remembered.
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x0f\xa0\0\0\x0f\xa0\x08\x06\0\0\0", 29);
        // Binary mode keeps the bytes as they are, and the temporary stream is closed at the end
        // of the statement, before the file is looked up.
        std::ofstream(header, std::ios::binary) << bytes;
    }
    const std::string drawing = folder / "drawing.svg";
    std::ofstream(drawing) << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                              "<rect width='20' height='20' fill='red'/></svg>";
    Morvane::Core::CCharString file;
    std::int64_t budget = 0;
    {
        CGraphicResourcesManagerProxy skin(cache, 1000);
        // The header promises 4000 x 4000 x 4 = 64,000,000 bytes, so the size alone is enough to
        // refuse it.
        EXPECT_EQ(Bitmap(skin.GetBitmap(header.c_str(), 1.0, nullptr)), nullptr);
        // An entry here would mean that decoding had been tried and its failure remembered.
        EXPECT_EQ(cache.GetImageCount(), 0u) << "not decoded";
        ASSERT_TRUE(skin.TakeBudgetRefusal(file, budget));
        EXPECT_EQ(std::string(file.GetString()), header);
    }
    {
        // A new skin, so this refusal is the first of its own period.
        CGraphicResourcesManagerProxy skin(cache, 1000);
        // The drawing takes 20 x 20 x 4 = 1600 bytes, known once it has been drawn. A composite
        // without a mask has to keep to the budget just as a plain image does.
        EXPECT_EQ(Bitmap(skin.GetCompositeBitmap(drawing.c_str(), nullptr, 1.0, nullptr)), nullptr);
        EXPECT_EQ(skin.GetImageCount(), 0u);
        ASSERT_TRUE(skin.TakeBudgetRefusal(file, budget));
        EXPECT_EQ(std::string(file.GetString()), drawing);
    }
    // The same drawing loads when the shared cache is asked directly.
    EXPECT_NE(Bitmap(cache.GetBitmap(drawing.c_str(), 1.0, nullptr)), nullptr);
    EXPECT_FALSE(cache.TakeBudgetRefusal(file, budget));
}

TEST_F(GraphicResourcesManagerProxyTest, ReleasingAllThroughAProxyKeepsTheSharedFailures)
{
    const std::string path = WritePNG("a.png", 2, 2, 0xFFFFFFFFu);
    CGraphicResourcesManagerProxy skin(cache);
    Bitmap(skin.GetBitmap(path.c_str(), 1.0, nullptr));
    Bitmap(skin.GetBitmap((folder / "missing.png").c_str(), 1.0, nullptr));
    // The skin forgets both of its entries. In the shared cache the image goes because it is no
    // longer used, but the failure stays, since a proxy's full release is not a full release
    // there.
    skin.ReleaseUnused(true);
    EXPECT_EQ(skin.GetImageCount(), 0u);
    // The entry left is the missing file, which takes no bytes.
    EXPECT_EQ(cache.GetImageCount(), 1u);
    EXPECT_EQ(cache.GetImageBytes(), 0);
}

} // namespace
