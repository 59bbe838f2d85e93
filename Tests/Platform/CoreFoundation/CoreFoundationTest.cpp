#include "Platform/CoreFoundation/CoreFoundation.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

using namespace MvPlatform;
using Morvane::Tests::TemporaryFolder;

namespace
{

CFStringRef NewString(const std::string& text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8);
}

CFURLRef NewURL(const std::string& path)
{
    CFStringRef text = NewString(path);
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, true);
    CFRelease(text);
    return url;
}

// The package answer of the URL's resource: 1 true, 0 false, -1 when the call fails.
int IsPackage(const std::string& path)
{
    CFURLRef url = NewURL(path);
    CFBooleanRef value = nullptr;
    CFErrorRef error = reinterpret_cast<CFErrorRef>(1);
    Boolean ok = CFURLCopyResourcePropertyForKey(url, kCFURLIsPackageKey, &value, &error);
    CFRelease(url);
    EXPECT_EQ(nullptr, error);
    if (!ok)
        return -1;
    int result = CFBooleanGetValue(value) ? 1 : 0;
    CFRelease(value);
    return result;
}

CFBundleRef NewBundle(const std::string& path)
{
    CFURLRef url = NewURL(path);
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    CFRelease(url);
    return bundle;
}

void* FunctionOf(CFBundleRef bundle, const char* name)
{
    CFStringRef text = NewString(name);
    void* function = CFBundleGetFunctionPointerForName(bundle, text);
    CFRelease(text);
    return function;
}

const std::string kTestBundle = MV_TEST_BUNDLE_PATH;
const std::string kTestBundleCode = kTestBundle + "/Contents/x86_64-linux/MvTestBundle.so";

typedef int (*TwiceFunction)(int);

} // namespace

TEST(CFObjects, RetainAndReleaseCountReferences)
{
    CFStringRef text = NewString("abc");
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(1, CFGetRetainCount(text));
    EXPECT_EQ(text, CFRetain(text));
    EXPECT_EQ(2, CFGetRetainCount(text));
    CFRelease(text);
    EXPECT_EQ(1, CFGetRetainCount(text));
    EXPECT_STREQ("abc", CFStringGetCStringPtr(text, kCFStringEncodingUTF8));
    CFRelease(text);
}

TEST(CFObjects, ConstantsAreImmortal)
{
    CFIndex before = CFGetRetainCount(kCFBooleanTrue);
    CFRelease(CFRetain(kCFBooleanTrue));
    CFRelease(kCFBooleanTrue);
    EXPECT_EQ(before, CFGetRetainCount(kCFBooleanTrue));
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
}

TEST(CFObjectsDeathTest, ReleasingNullAborts)
{
    EXPECT_DEATH(CFRelease(nullptr), "CFRelease");
}

TEST(CFURL, OnlyThePOSIXStyleIsSupported)
{
    CFStringRef text = NewString("/tmp");
    EXPECT_EQ(nullptr,
              CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLWindowsPathStyle, true));
    EXPECT_EQ(nullptr,
              CFURLCreateWithFileSystemPath(kCFAllocatorDefault, nullptr, kCFURLPOSIXPathStyle, true));
    CFRelease(text);
}

TEST(CFURL, PackageKeyFollowsTheExtensionConvention)
{
    TemporaryFolder folder;
    for (const char* name :
         {"A.bundle", "A.component", "A.vst", "A.vst3", "A.app", "A.plugin", "A.framework"})
        EXPECT_EQ(1, IsPackage(folder.MakeFolder(name))) << name;
    EXPECT_EQ(1, IsPackage(folder / "A.vst3/"));
    EXPECT_EQ(0, IsPackage(folder.MakeFolder("Plain")));
    EXPECT_EQ(0, IsPackage(folder.MakeFolder("A.Bundle")));
    EXPECT_EQ(0, IsPackage(folder.WriteFile("file.bundle")));
    EXPECT_EQ(-1, IsPackage(folder / "Missing.bundle"));
}

TEST(CFURL, UnknownKeyGivesNoValue)
{
    TemporaryFolder folder;
    CFURLRef url = NewURL(folder.Path());
    CFStringRef key = NewString("NSURLSomethingElseKey");
    CFTypeRef value = kCFBooleanTrue;
    EXPECT_TRUE(CFURLCopyResourcePropertyForKey(url, key, &value, nullptr));
    EXPECT_EQ(nullptr, value);
    CFRelease(key);
    CFRelease(url);
}

TEST(CFBundle, PackageLoadsItsCodeFromTheLinuxFolder)
{
    CFBundleRef bundle = NewBundle(kTestBundle);
    ASSERT_NE(nullptr, bundle);
    EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
    EXPECT_TRUE(CFBundleLoadExecutable(bundle));
    EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
    auto twice = reinterpret_cast<TwiceFunction>(FunctionOf(bundle, "MvTestBundleTwice"));
    ASSERT_NE(nullptr, twice);
    EXPECT_EQ(42, twice(21));
    EXPECT_EQ(nullptr, FunctionOf(bundle, "NoSuchFunction"));
    EXPECT_EQ(nullptr, CFBundleGetFunctionPointerForName(bundle, nullptr));
    CFRelease(bundle);
}

TEST(CFBundle, SharedObjectIsItsOwnBundleAndFunctionLookupLoadsIt)
{
    CFBundleRef bundle = NewBundle(kTestBundleCode);
    ASSERT_NE(nullptr, bundle);
    EXPECT_NE(nullptr, FunctionOf(bundle, "MvTestBundleTwice"));
    EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
    CFRelease(bundle);
}

TEST(CFBundle, SamePathGivesTheSameObject)
{
    CFBundleRef first = NewBundle(kTestBundle);
    CFBundleRef second = NewBundle(kTestBundle + "/");
    EXPECT_EQ(first, second);
    EXPECT_EQ(2, CFGetRetainCount(first));
    CFRelease(second);
    CFRelease(first);
}

TEST(CFBundle, MacOSFolderIsTheFallbackLayout)
{
    TemporaryFolder folder;
    std::string package = folder.MakeFolder("Fx.vst/Contents/MacOS");
    ASSERT_EQ(0, symlink(kTestBundleCode.c_str(), (package + "/Fx.so").c_str()));
    CFBundleRef bundle = NewBundle(folder / "Fx.vst");
    ASSERT_NE(nullptr, bundle);
    EXPECT_TRUE(CFBundleLoadExecutable(bundle));
    CFRelease(bundle);
}

TEST(CFBundle, WhatIsNotABundle)
{
    TemporaryFolder folder;
    EXPECT_EQ(nullptr, NewBundle(folder / "Missing.bundle"));
    EXPECT_EQ(nullptr, NewBundle(folder.WriteFile("notes.so", "not an ELF file")));
    EXPECT_EQ(nullptr, CFBundleCreate(kCFAllocatorDefault, nullptr));

    // A folder without code is a bundle whose code cannot be loaded.
    CFBundleRef empty = NewBundle(folder.MakeFolder("Empty.bundle"));
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(CFBundleLoadExecutable(empty));
    EXPECT_EQ(nullptr, FunctionOf(empty, "MvTestBundleTwice"));
    CFRelease(empty);
}
