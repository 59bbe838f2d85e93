/*
 * Loads two test images side by side and checks that each registers Objective-C classes of its own
 * and takes only those away when it is unloaded. Class names carry the base address of their
 * image, which keeps equal source names apart in the one runtime that the images share. A second
 * test counts the objects made while classes are allocated directly on NSObject.
 */
#include "Platform/ObjCRuntime/ObjCRuntime.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <string>

using namespace MvPlatform;

namespace
{

typedef Class (*BuildFunction)();
typedef Class (*AllocateFunction)(const char*);
typedef const void* (*BaseFunction)();

// One of the two test images, loaded as a host loads a plug-in.
class CLoadedImage
{
public:
    // RTLD_LOCAL keeps the exported names of the image out of the global scope. Both images export
    // the same names, so the lookups below always go through the handle.
    explicit CLoadedImage(const char* path) : m_Handle(dlopen(path, RTLD_NOW | RTLD_LOCAL))
    {
        EXPECT_NE(m_Handle, nullptr) << dlerror();
    }
    ~CLoadedImage() { Unload(); }
    // A copy would close the same handle a second time.
    CLoadedImage(const CLoadedImage&) = delete;
    CLoadedImage& operator=(const CLoadedImage&) = delete;

    void Unload()
    {
        // Closing nulls the handle, so the destructor does nothing after an explicit Unload.
        if (m_Handle != nullptr)
        {
            dlclose(m_Handle);
            m_Handle = nullptr;
        }
    }
    Class BuildActionTarget() { return reinterpret_cast<BuildFunction>(dlsym(m_Handle, "MvObjCImageBuildActionTarget"))(); }
    Class Allocate(const char* name) { return reinterpret_cast<AllocateFunction>(dlsym(m_Handle, "MvObjCImageAllocate"))(name); }
    std::string Suffix()
    {
        // An underscore and the base address as %p prints it, the ending that the image gives its
        // class names.
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, "_%p", reinterpret_cast<BaseFunction>(dlsym(m_Handle, "MvObjCImageBase"))());
        return suffix;
    }

private:
    void* m_Handle;
};

using ObjCImagesTest = Morvane::Tests::NativeWorldTest;

TEST_F(ObjCImagesTest, TwoImagesBuildTwoClassesAndUnloadingOneDisposesOnlyItsOwn)
{
    CLoadedImage first(MV_OBJC_IMAGE_1);
    CLoadedImage second(MV_OBJC_IMAGE_2);
    Class firstClass = first.BuildActionTarget();
    Class secondClass = second.BuildActionTarget();
    ASSERT_NE(firstClass, nil);
    ASSERT_NE(secondClass, nil);
    EXPECT_NE(firstClass, secondClass);
    // Built while the image is still loaded: Suffix needs an open handle, and the string must
    // outlast the class it names.
    const std::string firstName = "COSXActionTarget" + first.Suffix();
    EXPECT_STREQ(class_getName(firstClass), firstName.c_str());
    EXPECT_STREQ(class_getName(secondClass), ("COSXActionTarget" + second.Suffix()).c_str());
    EXPECT_EQ(first.BuildActionTarget(), firstClass);

    // Made before the first image goes, to show that a living object of the other image keeps
    // working.
    id secondInstance = class_createInstance(secondClass, 0);
    first.Unload();
    EXPECT_EQ(objc_getClass(firstName.c_str()), nil) << "the unloaded image disposed its class";
    // The answer of 2 is code inside the second image, reached through the class that has to
    // survive.
    EXPECT_EQ(objc_msgSend<int>(secondInstance, sel_registerName("answer")), 2);
    EXPECT_EQ(objc_getClass(class_getName(secondClass)), secondClass);
    secondInstance->release();
}

TEST_F(ObjCImagesTest, TheFirstAllocationOnNSObjectMakesAndReleasesOneObject)
{
    CLoadedImage image(MV_OBJC_IMAGE_1);
    const std::uint64_t before = World::ObjectMark();
    Class first = image.Allocate("CFirstOnObject_test");
    const std::uint64_t afterFirst = World::ObjectMark();
    Class second = image.Allocate("CSecondOnObject_test");
    EXPECT_EQ(afterFirst - before, 1u) << "one object made, and released: the fixture sees none left";
    // The second allocation makes no object at all; the extra one belongs to the first use only.
    EXPECT_EQ(World::ObjectMark(), afterFirst);
    EXPECT_EQ(class_getSuperclass(first), NSObject::class_());
    // Both classes are disposed of by hand while their image is still loaded.
    objc_disposeClassPair(first);
    objc_disposeClassPair(second);
}

} // namespace
