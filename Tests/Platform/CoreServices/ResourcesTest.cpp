/*
 * Walks the Resource Manager calls a legacy component reader makes on a bundle, and expects a
 * harmless empty answer at each step.
 */
#include "Platform/CoreServices/CoreServices.h"

#include "Support/NativeWorldTest.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

using namespace MvPlatform;

namespace
{
using ResourcesTest = Morvane::Tests::NativeWorldTest;

// A reader of legacy component resources walks the whole sequence and finds nothing.
TEST_F(ResourcesTest, ABundlesResourceMapNeverOpensAndHoldsNothing)
{
    const std::string path = FolderRoot();
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                           static_cast<CFIndex>(path.size()), true);
    // The bundle is made over the plain test folder and needs no code or resources inside.
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    ASSERT_NE(nullptr, bundle);
    const ResFileRefNum map = CFBundleOpenBundleResourceMap(bundle);
    EXPECT_EQ(-1, map);
    // The failed reference -1 is used on purpose. ResError reports on the latest call, so it must
    // be read straight after this one.
    UseResFile(map);
    EXPECT_EQ(resFNotFound, ResError());
    const ResType component = 0x74686E67; // 'thng'
    EXPECT_EQ(0, Count1Resources(component));
    Handle resource = Get1IndResource(component, 1);
    EXPECT_EQ(nullptr, resource);
    // The null handle goes through lock, unlock and release, which must accept it.
    HLock(resource);
    HUnlock(resource);
    ReleaseResource(resource);
    CFBundleCloseBundleResourceMap(bundle, map);
    CFRelease(bundle);
}

} // namespace
