/*
 * Sets made-up process facts in the test world and checks the AppKit generation and the host kind
 * derived from them. The process flavor is kept after its first reading, so the fixture forgets it
 * before and after each test to keep one test's flavor out of the next.
 */
#include "Morvane/GUI/OSXGUIUtilsProcess.h"
#include "Morvane/GUI/detail/OSXGUIUtilsProcessDetail.h"
#include "Platform/World/World.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

using namespace Morvane::GUI;

namespace
{

class OSXGUIUtilsProcessTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        OSXGUIUtils::detail::ForgetProcessFlavor();
    }
    void TearDown() override
    {
        OSXGUIUtils::detail::ForgetProcessFlavor();
        NativeWorldTest::TearDown();
    }
};

} // namespace

TEST_F(OSXGUIUtilsProcessTest, TheAppKitGenerationCountsTheReleasesReached)
{
    // Values just below and at a threshold: 948.99 still gives 1 while 949 gives 2. Past the last
    // one the count stays at 8, even for 2000.
    const struct
    {
        double version;
        int generation;
    } cases[] = {{823.9, 0},  {824, 1},    {948.99, 1}, {949, 2},
                 {1138.5, 4}, {1388.9, 7}, {1389.0, 8}, {2000, 8}};
    for (const auto& entry : cases)
    {
        MvPlatform::World::SetProcessFacts(MvPlatform::World::ProcessFacts{0, entry.version});
        EXPECT_EQ(OSXGUIUtils::GetAppKitGeneration(), entry.generation) << entry.version;
    }
}

TEST_F(OSXGUIUtilsProcessTest, TheHostKindFollowsTheFlavor)
{
    // Only flavors 2 and 3 have a kind of their own; the others tried, -1 included, fall back to
    // 0.
    const struct
    {
        int flavor;
        int kind;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 0}, {-1, 0}};
    for (const auto& entry : cases)
    {
        // Without this the flavor of the first case would answer for all the later ones.
        OSXGUIUtils::detail::ForgetProcessFlavor();
        MvPlatform::World::SetProcessFacts(MvPlatform::World::ProcessFacts{entry.flavor, 1389});
        EXPECT_EQ(OSXGUIUtils::GetHostProcessKind(), entry.kind) << entry.flavor;
    }
}

TEST_F(OSXGUIUtilsProcessTest, TheFlavorIsReadOnce)
{
    MvPlatform::World::SetProcessFacts(MvPlatform::World::ProcessFacts{2, 1389});
    EXPECT_EQ(OSXGUIUtils::GetHostProcessKind(), 1);
    MvPlatform::World::SetProcessFacts(MvPlatform::World::ProcessFacts{3, 1389});
    EXPECT_EQ(OSXGUIUtils::GetHostProcessKind(), 1);
    // The kept value is the flavor itself, still 2 although the facts now say 3.
    EXPECT_EQ(OSXGUIUtils::GetProcessFlavor(), 2);
}
