/*
 * Asks CCodeModule which image, the executable or a library, holds a given address, and checks the
 * path, file name and base address it reports. A null address stands for the image that holds
 * CCodeModule's own code, and OfHost for the process's executable. Expected paths come from the
 * support helpers, so the tests hold however the system layer is linked.
 */
#include "Morvane/System/CCodeModule.h"
#include "Support/ImagePaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Morvane::System::CCodeModule;
using Tests::ExecutablePath;

namespace
{

// Only its address matters: it lies inside the test executable's image.
int FunctionOfTheTestExecutable()
{
    return 1;
}

// The image of the code module's own code, wherever the build linked the system layer.
std::string FrameworkImagePath()
{
    return Tests::ImagePathOf(reinterpret_cast<const void*>(&CCodeModule::OfHost));
}

} // namespace

TEST(CCodeModule, OfAddressNamesTheImageAndItsBase)
{
    const void* address = reinterpret_cast<const void*>(&FunctionOfTheTestExecutable);
    CCodeModule module = CCodeModule::OfAddress(address);
    EXPECT_EQ(ExecutablePath(), module.GetPath());
    EXPECT_STREQ("MorvaneSystemTests", module.GetFileName());
    ASSERT_NE(nullptr, module.GetBaseAddress());
    // The base is where the image starts, so no function in it can lie below.
    EXPECT_LE(module.GetBaseAddress(), address);

    // The framework's own image is the one that holds its code, wherever the build linked it.
    CCodeModule own = CCodeModule::OfAddress(nullptr);
    CCodeModule framework = CCodeModule::OfAddress(reinterpret_cast<const void*>(&CCodeModule::OfHost));
    EXPECT_EQ(FrameworkImagePath(), own.GetPath());
    ASSERT_NE(nullptr, own.GetBaseAddress());
    EXPECT_EQ(framework.GetBaseAddress(), own.GetBaseAddress());
}

TEST(CCodeModule, LibraryAddressNamesTheLibrary)
{
    // The pointer's type picks the double overload of std::cos, whose address alone would be
    // ambiguous.
    double (*cosine)(double) = &std::cos;
    CCodeModule module = CCodeModule::OfAddress(reinterpret_cast<const void*>(cosine));
    EXPECT_NE(std::string::npos, std::string(module.GetFileName()).find("libm")) << module.GetPath();
    EXPECT_NE(CCodeModule::OfAddress(nullptr).GetBaseAddress(), module.GetBaseAddress());
}

TEST(CCodeModule, OfHostIsTheProcessExecutable)
{
    CCodeModule host = CCodeModule::OfHost();
    EXPECT_EQ(ExecutablePath(), host.GetPath());
    // OfHost gives a path but no base address, unlike OfAddress.
    EXPECT_EQ(nullptr, host.GetBaseAddress());
}

TEST(CCodeModule, CopiesOwnTheirPath)
{
    CCodeModule copy = CCodeModule::OfHost();
    {
        CCodeModule original = CCodeModule::OfAddress(nullptr);
        CCodeModule constructed(original);
        // copy already holds the host's path, so the assignment must replace it. The block then
        // destroys the source, and the path must still be readable.
        copy = original;
        EXPECT_STREQ(original.GetPath(), constructed.GetPath());
        EXPECT_EQ(original.GetBaseAddress(), copy.GetBaseAddress());
    }
    EXPECT_EQ(FrameworkImagePath(), copy.GetPath());
}
