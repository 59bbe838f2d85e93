#include "Platform/CoreFoundation/CoreFoundation.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace MvPlatform;
using Morvane::Tests::TemporaryFolder;

// Named, as the tests of this folder compile together.
namespace ExecutableSymbolsTest
{
namespace
{

const std::string kTestBundle = MV_TEST_BUNDLE_PATH;
const std::string kTestBundleCode = kTestBundle + "/Contents/x86_64-linux/MvTestBundle.so";

std::vector<char> ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::vector<char>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A bundle Fx.vst in the folder whose executable holds the bytes.
std::string BundleWith(const TemporaryFolder& folder, const std::vector<char>& bytes)
{
    WriteAll(folder / "Fx.vst/Contents/x86_64-linux/Fx.so", bytes);
    return folder / "Fx.vst";
}

TEST(ExecutableSymbols, DefinedSymbolsAreFoundWithoutLoading)
{
    std::string reason;
    EXPECT_TRUE(BundleExecutableDefinesSymbol(kTestBundle, "MvTestBundleTwice", &reason)) << reason;
    EXPECT_TRUE(BundleExecutableDefinesSymbol(kTestBundleCode, "MvTestBundleTwice", &reason)) << reason;
    TemporaryFolder folder;
    const std::string copy = BundleWith(folder, ReadAll(kTestBundleCode));
    EXPECT_TRUE(BundleExecutableDefinesSymbol(copy, "MvTestBundleTwice", &reason)) << reason;
    EXPECT_EQ(dlopen((copy + "/Contents/x86_64-linux/Fx.so").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);

    EXPECT_FALSE(BundleExecutableDefinesSymbol(kTestBundle, "MvTestBundleThrice", &reason));
    EXPECT_EQ(reason, kTestBundleCode + ": does not define MvTestBundleThrice");
    // An undefined reference is not a definition.
    EXPECT_FALSE(BundleExecutableDefinesSymbol(kTestBundle, "__cxa_finalize", nullptr));
    EXPECT_FALSE(BundleExecutableDefinesSymbol(kTestBundle, "", &reason));
    EXPECT_FALSE(BundleExecutableDefinesSymbol(kTestBundle, nullptr, &reason));
}

// The bytes read from the file are those the loaded code holds at the symbol's address.
TEST(ExecutableSymbols, ContentIsTheSymbolsBytesInTheFile)
{
    unsigned char content[4] = {};
    std::string reason;
    ASSERT_TRUE(
        BundleExecutableDefinesSymbol(kTestBundle, "MvTestBundleTwice", &reason, content, sizeof(content)))
        << reason;
    TemporaryFolder folder;
    const std::string copy = folder / "Loaded.so";
    std::filesystem::copy_file(kTestBundleCode, copy);
    void* library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_EQ(std::memcmp(dlsym(library, "MvTestBundleTwice"), content, sizeof(content)), 0);
    dlclose(library);

    std::vector<unsigned char> tooMuch(1 << 20);
    EXPECT_FALSE(BundleExecutableDefinesSymbol(kTestBundle, "MvTestBundleTwice", &reason, tooMuch.data(),
                                               tooMuch.size()));
    EXPECT_NE(reason.find("too small"), std::string::npos);
}

TEST(ExecutableSymbols, WhatIsNotAnExecutableForThisMachineIsRefused)
{
    const std::vector<char> module = ReadAll(kTestBundleCode);
    ASSERT_GT(module.size(), sizeof(Elf64_Ehdr));
    const auto patched = [&](std::size_t offset, std::vector<char> bytes)
    {
        std::vector<char> copy = module;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(offset));
        return copy;
    };
    const auto truncated = [&](std::size_t size)
    { return std::vector<char>(module.begin(), module.begin() + size); };
    const struct
    {
        const char* name;
        std::vector<char> bytes;
        const char* reason;
    } cases[] = {
        {"a text file", {'#', '!', '/', 'b', 'i', 'n'}, "not an ELF file"},
        {"an empty file", {}, "not an ELF file"},
        {"a 32-bit object", patched(EI_CLASS, {ELFCLASS32}), "not a shared object for this machine"},
        {"a big-endian object", patched(EI_DATA, {ELFDATA2MSB}), "not a shared object for this machine"},
        {"another machine", patched(offsetof(Elf64_Ehdr, e_machine), {static_cast<char>(EM_AARCH64), 0}),
         "not a shared object for this machine"},
        {"a program", patched(offsetof(Elf64_Ehdr, e_type), {ET_EXEC, 0}),
         "not a shared object for this machine"},
        {"only its header", truncated(sizeof(Elf64_Ehdr)), "damaged section table"},
        {"the section table elsewhere",
         patched(offsetof(Elf64_Ehdr, e_shoff), {'\xff', '\xff', '\xff', '\xff'}), "damaged section table"},
        {"one byte short", truncated(module.size() - 1), "damaged"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        std::string reason;
        EXPECT_FALSE(
            BundleExecutableDefinesSymbol(BundleWith(folder, c.bytes), "MvTestBundleTwice", &reason));
        EXPECT_EQ(reason.rfind(folder / "Fx.vst/Contents/x86_64-linux/Fx.so", 0), 0u) << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }

    TemporaryFolder folder;
    std::string reason;
    EXPECT_FALSE(BundleExecutableDefinesSymbol(folder.MakeFolder("Empty.vst"), "MvTestBundleTwice", &reason));
    EXPECT_EQ(reason, folder / "Empty.vst" + ": the bundle has no executable");
    EXPECT_FALSE(BundleExecutableDefinesSymbol(folder / "Missing.vst", "MvTestBundleTwice", &reason));
}

// A damaged module is a file users share: whatever byte of its headers and tables is wrong, it is
// read within its bounds and answered.
TEST(ExecutableSymbols, DamagedTablesAreReadWithinTheFile)
{
    const std::vector<char> module = ReadAll(kTestBundleCode);
    Elf64_Ehdr header;
    std::memcpy(&header, module.data(), sizeof(header));
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < sizeof(Elf64_Ehdr); ++i)
    {
        positions.push_back(i);
    }
    for (std::size_t i = 0; i < std::size_t{header.e_shnum} * sizeof(Elf64_Shdr); ++i)
    {
        positions.push_back(header.e_shoff + i);
    }
    TemporaryFolder folder;
    const std::string bundle = BundleWith(folder, module);
    std::fstream file(folder / "Fx.vst/Contents/x86_64-linux/Fx.so",
                      std::ios::binary | std::ios::in | std::ios::out);
    int answered = 0;
    for (const std::size_t position : positions)
    {
        for (const char damage : {'\xff', '\x7f', '\x01'})
        {
            file.seekp(static_cast<std::streamoff>(position));
            file.put(static_cast<char>(module[position] ^ damage)).flush();
            std::string reason;
            unsigned char content[4];
            if (!BundleExecutableDefinesSymbol(bundle, "MvTestBundleTwice", &reason, content,
                                               sizeof(content)))
            {
                EXPECT_FALSE(reason.empty());
            }
            ++answered;
            file.seekp(static_cast<std::streamoff>(position));
            file.put(module[position]).flush();
        }
    }
    EXPECT_EQ(answered, static_cast<int>(positions.size()) * 3);
    EXPECT_TRUE(BundleExecutableDefinesSymbol(bundle, "MvTestBundleTwice", nullptr));
}

} // namespace
} // namespace ExecutableSymbolsTest
