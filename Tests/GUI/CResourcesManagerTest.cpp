/*
 * Checks the two caches behind a resources manager, named cursors and images, and the proxy that
 * lets several skins share one manager. What a caller gets is its own object over shared native
 * data, so dropping it leaves the cache filled until a release or a trim. The tests therefore take
 * a resource, let it go or hold it, call ReleaseUnused or TrimCache, and read the counts. A proxy
 * has image counts of its own, while its cursors and the image data are also counted in the shared
 * manager.
 */
#include "Morvane/GUI/CResourcesManager.h"
#include "Morvane/Graphics/PNGFile.h"

#include "Platform/AppKit/AppKit.h"
#include "Support/BitmapPixels.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Morvane::GUI;
using namespace Morvane::Graphics;
using MvPlatform::NSCursor;

namespace
{

using Bitmap = std::unique_ptr<ISharedBitmap>;

// A manager over a platform that has a cursor for every name, so that the cursor cache fills.
class CNamedCursorsManager : public CResourcesManager
{
public:
    // Counts the calls that reach the platform, so a test can tell a cached cursor from one loaded
    // again.
    int m_Loads = 0;

protected:
    // Any name succeeds. The new cursor carries one reference, which passes to the manager; the
    // live count at the end of the cursor test shows that it is given back.
    void* LoadNativeCursor(const char* /*name*/) override
    {
        ++m_Loads;
        return NSCursor::alloc()->init();
    }
};

// A class without live objects may be absent from the table, and that counts as zero.
std::size_t LiveCursors()
{
    auto live = MvPlatform::World::LiveObjects();
    auto found = live.find("NSCursor");
    return found != live.end() ? found->second : 0;
}

class CResourcesManagerTest : public ::testing::Test
{
protected:
    // Writes a white image of 32 bits, or 4 bytes, per pixel and returns its path. A failed save
    // is reported without stopping the test, since gtest's fatal assertions cannot be used in a
    // function that returns a value.
    std::string WritePNG(const std::string& name, int width, int height)
    {
        CDIBBitmap bitmap(C2DSize(width, height), k32Bits);
        Morvane::Tests::FillPixels(bitmap, 0xFFFFFFFFu);
        const std::string path = folder / name;
        EXPECT_TRUE(SaveBitmapToPNGFile(bitmap, path.c_str()));
        return path;
    }
    // Works for a manager and for a proxy alike. Casting to a reference throws std::bad_cast if
    // the object is of another class, so a wrong type cannot pass unnoticed.
    static CGraphicResourcesManagerBase& Images(IResourcesManager& manager)
    {
        return dynamic_cast<CGraphicResourcesManagerBase&>(manager.GetGraphicResources());
    }

    Morvane::Tests::TemporaryFolder folder;
};

TEST_F(CResourcesManagerTest, TheInstanceIsBuiltOnceAlsoUnderConcurrentFirstCalls)
{
    // Sized before the threads start: each thread writes its own element and the vector never
    // grows, so no lock is needed.
    std::vector<IResourcesManager*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < seen.size(); ++index)
    {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&seen, index] { seen[index] = &CResourcesManager::GetInstance(); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (IResourcesManager* manager : seen)
    {
        EXPECT_EQ(manager, &CResourcesManager::GetInstance());
    }
    auto* shared =
        dynamic_cast<CGraphicResourcesManager*>(&CResourcesManager::GetInstance().GetGraphicResources());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetCacheLimit(), 0);
}

TEST_F(CResourcesManagerTest, ThePlatformGivesNoCursorByName)
{
    CResourcesManager manager;
    // The cast gives the null the type of the other names; a bare nullptr would keep the list's
    // element type from being deduced.
    for (const char* name : {"hand", "Skins/cursor.png", "", static_cast<const char*>(nullptr)})
    {
        EXPECT_EQ(manager.GetCursor(name), nullptr);
    }
    // A name that finds nothing leaves no entry behind.
    EXPECT_EQ(manager.GetCursorCount(), 0u);
}

TEST_F(CResourcesManagerTest, ANamedCursorIsLoadedOnceAndSharedUntilAReleaseOrTrim)
{
    CNamedCursorsManager manager;
    std::unique_ptr<CCursor> first(manager.GetCursor("grab"));
    std::unique_ptr<CCursor> second(manager.GetCursor("grab"));
    ASSERT_NE(first, nullptr);
    // Two separate CCursor objects share one native cursor, which was loaded once.
    EXPECT_EQ(second->GetNative(), first->GetNative());
    EXPECT_EQ(manager.m_Loads, 1);
    EXPECT_EQ(manager.GetCursorCount(), 1u);
    EXPECT_EQ(manager.GetCursor(""), nullptr);

    // Every release and trim empties the cursor cache, whatever its argument; handed-out cursors live on.
    for (auto release :
         {+[](CResourcesManager& m) { m.ReleaseUnused(false); },
          +[](CResourcesManager& m) { m.ReleaseUnused(true); }, +[](CResourcesManager& m) { m.TrimCache(); }})
    {
        // The temporary is deleted at the end of this statement, so the cache alone still holds
        // "other".
        std::unique_ptr<CCursor>(manager.GetCursor("other"));
        ASSERT_GE(manager.GetCursorCount(), 1u);
        // The unary plus in the list turns each lambda into a plain function pointer; without it
        // the three would have different types and could not share a list.
        release(manager);
        EXPECT_EQ(manager.GetCursorCount(), 0u);
        EXPECT_EQ(first->GetNative(), second->GetNative());
    }
    // The one left is "grab", kept alive by the two handed-out cursors. Those loaded as "other"
    // went with the cache.
    EXPECT_EQ(LiveCursors(), 1u);
    first.reset();
    second.reset();
    EXPECT_EQ(LiveCursors(), 0u);
}

TEST_F(CResourcesManagerTest, TheManagerReleasesAndTrimsItsImages)
{
    const std::string path = WritePNG("a.png", 2, 2);
    CResourcesManager manager;
    Bitmap(manager.GetGraphicResources().GetBitmap(path.c_str(), 1.0, nullptr));
    manager.TrimCache();
    EXPECT_EQ(Images(manager).GetImageCount(), 0u);

    // A file that cannot be loaded still gets an entry. ReleaseUnused(false) keeps it, and
    // ReleaseUnused(true) drops it.
    Bitmap(manager.GetGraphicResources().GetBitmap((folder / "missing.png").c_str(), 1.0, nullptr));
    manager.ReleaseUnused(false);
    EXPECT_EQ(Images(manager).GetImageCount(), 1u);
    manager.ReleaseUnused(true);
    EXPECT_EQ(Images(manager).GetImageCount(), 0u);
}

TEST_F(CResourcesManagerTest, AProxyForwardsCursorsAndReleasesTheSharedManagerAfterItsOwnCache)
{
    const std::string own = WritePNG("own.png", 10, 10);
    const std::string common = WritePNG("common.png", 5, 5);
    CNamedCursorsManager shared;
    CResourcesManagerProxy other(shared);
    // The bitmap is dropped at once, but this proxy's use of the image keeps it in the shared
    // cache to the end of the test.
    Bitmap(other.GetGraphicResources().GetBitmap(common.c_str(), 1.0, nullptr));
    {
        CResourcesManagerProxy skin(shared);
        EXPECT_NE(std::unique_ptr<CCursor>(skin.GetCursor("grab")), nullptr);
        EXPECT_EQ(shared.GetCursorCount(), 1u);

        // A trim while the skin holds its images releases none, but empties the shared cursors.
        Bitmap held(skin.GetGraphicResources().GetBitmap(own.c_str(), 1.0, nullptr));
        Bitmap grey(skin.GetGraphicResources().GetGrayBitmap(common.c_str(), 1.0));
        skin.TrimCache();
        EXPECT_EQ(shared.GetCursorCount(), 0u);
        // The skin counts "own" as its image and the grey version of "common" as derived. The
        // shared manager holds both originals, hence 2.
        EXPECT_EQ(Images(skin).GetImageCount(), 1u);
        EXPECT_EQ(Images(skin).GetDerivedCount(), 1u);
        EXPECT_EQ(Images(shared).GetImageCount(), 2u);

        // Once let go, a release through the proxy frees them in the shared cache too.
        grey.reset();
        skin.ReleaseUnused(false);
        EXPECT_EQ(Images(skin).GetDerivedCount(), 0u);
        EXPECT_EQ(Images(shared).GetDerivedCount(), 0u);
        held.reset();
        // Fills the cursor cache again, so that the skin's destructor has something to empty.
        std::unique_ptr<CCursor>(skin.GetCursor("grab"));
    }
    // The skin's destruction released its own image; the other skin's stays.
    EXPECT_EQ(shared.GetCursorCount(), 0u);
    EXPECT_EQ(Images(shared).GetImageCount(), 1u);
    // Only "common" is left: 5 by 5 pixels of 4 bytes make 100.
    EXPECT_EQ(Images(shared).GetImageBytes(), 100);
}

} // namespace
