/*
 * Loads code at run time in two ways and calls what it finds: bundles by path, and shared
 * libraries by name with an error text of their own. The bundle test loads one bundle twice, looks
 * a function up through both handles and calls it again after releasing them. The library tests
 * read the loader's error through LoadError, which owns the array it is given.
 */
#include "Morvane/System/Bundles.h"

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Morvane::System;

namespace
{

const std::string kTestBundle = MV_TEST_BUNDLE_PATH;

typedef int (*TwiceFunction)(int);

std::unique_ptr<char[]> LoadError()
{
    // Starts at a value that is not null, so a null result proves that GetLibraryLoadError wrote
    // to the pointer when there was nothing to report.
    char* error = reinterpret_cast<char*>(1);
    GetLibraryLoadError(&error);
    return std::unique_ptr<char[]>(error);
}

} // namespace

TEST(Bundles, NullOrEmptyPathLoadsNothing)
{
    EXPECT_EQ(nullptr, LoadBundle(nullptr));
    EXPECT_EQ(nullptr, LoadBundle(""));
    EXPECT_EQ(nullptr, LoadBundle("/morvane/no/such.bundle"));
}

TEST(Bundles, TestBundleLoadsTwiceAndStaysLoaded)
{
    void* first = LoadBundle(kTestBundle.c_str());
    ASSERT_NE(nullptr, first);
    void* second = LoadBundle(kTestBundle.c_str());
    ASSERT_NE(nullptr, second);

    auto twice = reinterpret_cast<TwiceFunction>(GetBundleFunction(first, "MvTestBundleTwice"));
    ASSERT_NE(nullptr, twice);
    EXPECT_EQ(14, twice(7));
    // Both handles lead to the same address, so the second load shares the code of the first.
    EXPECT_EQ(reinterpret_cast<void*>(twice), GetBundleFunction(second, "MvTestBundleTwice"));
    EXPECT_EQ(nullptr, GetBundleFunction(first, "NoSuchFunction"));
    EXPECT_EQ(nullptr, GetBundleFunction(first, nullptr));
    EXPECT_EQ(nullptr, GetBundleFunction(nullptr, "MvTestBundleTwice"));

    ReleaseBundle(second);
    ReleaseBundle(first);
    ReleaseBundle(nullptr);
    // Each load kept a reference of its own: the code is still there.
    EXPECT_TRUE(MvPlatform::CFBundleIsExecutableLoaded(static_cast<MvPlatform::CFBundleRef>(first)));
    EXPECT_EQ(20, twice(10));
}

TEST(Bundles, BundleWithoutCodeDoesNotLoad)
{
    // The root folder exists, so the load fails here for want of code and not for want of a path.
    EXPECT_EQ(nullptr, LoadBundle("/"));
}

TEST(Libraries, OpenLookUpAndClose)
{
    void* library = OpenLibrary("libm.so.6");
    ASSERT_NE(nullptr, library);
    auto cosine = reinterpret_cast<double (*)(double)>(GetLibraryFunction(library, "cos"));
    ASSERT_NE(nullptr, cosine);
    EXPECT_EQ(1.0, cosine(0.0));
    EXPECT_EQ(nullptr, LoadError());
    CloseLibrary(library);
}

TEST(Libraries, LoadErrorIsANewTextThenClears)
{
    EXPECT_EQ(nullptr, OpenLibrary("/morvane/no/such/library.so"));
    std::unique_ptr<char[]> error = LoadError();
    ASSERT_NE(nullptr, error);
    EXPECT_NE(std::string::npos, std::string(error.get()).find("library.so"));
    // Reading the error takes it away: the call above got the text, so this one gets null.
    EXPECT_EQ(nullptr, LoadError());
    EXPECT_EQ(nullptr, OpenLibrary(nullptr));
    EXPECT_EQ(nullptr, GetLibraryFunction(nullptr, "cos"));
}
