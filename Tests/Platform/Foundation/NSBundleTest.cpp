#include "Platform/Foundation/Foundation.h"

#include "Support/NativeWorldTest.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

class NSBundleTest : public NativeWorldTest
{
};

TEST_F(NSBundleTest, ClassNamedLoadsTheCodeAndAnswersOnlyTheClassesItRegistered)
{
    NSBundle* bundle = NSBundle::bundleWithPath(NSString::stringWithUTF8String(MV_TEST_AU_VIEWS_BUNDLE));
    ASSERT_NE(nil, bundle);
    Class factory = bundle->classNamed(MV_NSSTR("MvTestAUViewFactory"));
    ASSERT_NE(nullptr, factory);
    EXPECT_TRUE(bundle->isLoaded());
    EXPECT_EQ(objc_getClass("MvTestAUViewFactory"), factory);
    // Classes that exist, but not through this bundle's code, are not its classes.
    EXPECT_EQ(nullptr, bundle->classNamed(MV_NSSTR("NSObject")));
    EXPECT_EQ(nullptr, bundle->classNamed(MV_NSSTR("NoSuchFactory")));
    EXPECT_EQ(nullptr, bundle->classNamed(nil));
}

// A bundle made again over the same code after the first one is gone answers the same classes: the
// code's static initialisers do not run a second time, and the code stays loaded under its classes.
TEST_F(NSBundleTest, ABundleMadeAgainAfterTheFirstIsGoneAnswersTheSameClasses)
{
    NSString* path = NSString::stringWithUTF8String(MV_TEST_AU_VIEWS_BUNDLE);
    Class first = nullptr;
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    if (NSBundle* bundle = NSBundle::bundleWithPath(path))
    {
        first = bundle->classNamed(MV_NSSTR("MvTestAUViewFactory"));
    }
    pool->drain();
    ASSERT_NE(nullptr, first);
    NSBundle* again = NSBundle::bundleWithPath(path);
    ASSERT_NE(nil, again);
    EXPECT_EQ(first, again->classNamed(MV_NSSTR("MvTestAUViewFactory")));
}

TEST_F(NSBundleTest, APathWithoutABundleGivesNilAndABundleWithoutCodeNoClasses)
{
    EXPECT_EQ(nil, NSBundle::bundleWithPath(MV_NSSTR("/no/such/Thing.bundle")));
    EXPECT_EQ(nil, NSBundle::bundleWithPath(nil));
    NSBundle* empty = NSBundle::bundleWithPath(NSString::stringWithUTF8String(FolderRoot().c_str()));
    ASSERT_NE(nil, empty);
    EXPECT_EQ(NO, empty->load());
    EXPECT_EQ(nullptr, empty->classNamed(MV_NSSTR("MvTestAUViewFactory")));
}

} // namespace
} // namespace Morvane::Tests
