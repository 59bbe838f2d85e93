#include "Morvane/System/CCodeModule.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

using Morvane::System::CCodeModule;

namespace
{

int FunctionOfTheTestExecutable()
{
    return 1;
}

std::string ExecutablePath()
{
    char path[PATH_MAX];
    return realpath("/proc/self/exe", path) != nullptr ? std::string(path) : std::string();
}

} // namespace

TEST(CCodeModule, OfAddressNamesTheImageAndItsBase)
{
    const void* address = reinterpret_cast<const void*>(&FunctionOfTheTestExecutable);
    CCodeModule module = CCodeModule::OfAddress(address);
    EXPECT_EQ(ExecutablePath(), module.GetPath());
    EXPECT_STREQ("MorvaneSystemTests", module.GetFileName());
    ASSERT_NE(nullptr, module.GetBaseAddress());
    EXPECT_LE(module.GetBaseAddress(), address);

    // The framework is linked into the test executable, so its own image is that one too.
    CCodeModule own = CCodeModule::OfAddress(nullptr);
    EXPECT_EQ(ExecutablePath(), own.GetPath());
    EXPECT_EQ(module.GetBaseAddress(), own.GetBaseAddress());
}

TEST(CCodeModule, LibraryAddressNamesTheLibrary)
{
    double (*cosine)(double) = &std::cos;
    CCodeModule module = CCodeModule::OfAddress(reinterpret_cast<const void*>(cosine));
    EXPECT_NE(std::string::npos, std::string(module.GetFileName()).find("libm")) << module.GetPath();
    EXPECT_NE(CCodeModule::OfAddress(nullptr).GetBaseAddress(), module.GetBaseAddress());
}

TEST(CCodeModule, OfHostIsTheProcessExecutable)
{
    CCodeModule host = CCodeModule::OfHost();
    EXPECT_EQ(ExecutablePath(), host.GetPath());
    EXPECT_EQ(nullptr, host.GetBaseAddress());
}

TEST(CCodeModule, CopiesOwnTheirPath)
{
    CCodeModule copy = CCodeModule::OfHost();
    {
        CCodeModule original = CCodeModule::OfAddress(nullptr);
        CCodeModule constructed(original);
        copy = original;
        EXPECT_STREQ(original.GetPath(), constructed.GetPath());
        EXPECT_EQ(original.GetBaseAddress(), copy.GetBaseAddress());
    }
    EXPECT_EQ(ExecutablePath(), copy.GetPath());
}
