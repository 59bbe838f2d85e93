/*
 * Tests how audio unit bundles are found in the folders named by MV_PLATFORM_AU_PATH, checked
 * through the registrations and refusals that World::AU() keeps. The fixture points that variable
 * at an empty temporary folder; tests fill it with bundles built from property list text and
 * copied modules, or point the variable at the build tree instead. The first query runs the scan
 * and its result stays until a rescan or a reset, so a folder must be ready before the first
 * query. Whether a module was loaded is read from the process's own memory map.
 */
#include "Platform/AudioUnit/AudioUnit.h"
#include "Support/BinaryPropertyLists.h"
#include "Support/NativeWorldTest.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

namespace fs = std::filesystem;

const std::string kTestUnit = MV_TEST_AU_BUNDLE;
// Built from the constant above it; within one source file such constants are initialised in the
// order they are written, so that order must stay.
const std::string kTestModule = kTestUnit + "/Contents/x86_64-linux/MvTestAU.so";
const std::string kForeignModule = std::string(MV_TEST_BUNDLE_PATH) + "/Contents/x86_64-linux/MvTestBundle.so";

// Makes one component entry of the property list. A null factory leaves the key out altogether,
// while an empty type still writes the key with an empty string, which gives two different faults
// to test. The values go in unescaped, so they must not hold XML markup characters.
std::string Entry(const char* type, const char* subtype, const char* name, const char* factory)
{
    std::string text = std::string("<dict><key>type</key><string>") + type + "</string><key>subtype</key><string>" +
                       subtype + "</string><key>manufacturer</key><string>MvTs</string><key>name</key><string>" +
                       name + "</string>";
    if (factory != nullptr)
    {
        text += std::string("<key>factory</key><string>") + factory + "</string>";
    }
    return text + "</dict>";
}

std::string InfoPlist(const std::string& entries)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>AudioComponents</key><array>" + entries +
           "</array></dict></plist>";
}

const std::string kDelayEntry = Entry("aufx", "Tdly", "Morvane Tests: Test Delay", "MvTestAUDelayFactory");

// Whether a file of that path is mapped into the process: a module loaded, whose code may have run.
bool IsMapped(const std::string& path)
{
    // Linux lists each mapping on a line that ends with the file's path. The search is for a
    // substring, so pass a full path; a short one could match another file.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
    {
        if (line.find(path) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Registrations made directly by a test carry no bundle path and are left out. The results are
// copies, so they can still be compared after a later rescan. Calling this counts as a use and
// starts the first scan.
std::vector<World::AURegistration> FromBundles()
{
    std::vector<World::AURegistration> found;
    for (const World::AURegistration& registration : World::AU().Registrations())
    {
        if (!registration.bundle.empty())
        {
            found.push_back(registration);
        }
    }
    return found;
}

class AUBundleScanTest : public NativeWorldTest
{
protected:
    // A bundle in the scanned folder: its Info.plist text (none when null) and a copy of the module
    // (none when empty) as its executable.
    std::string MakeBundle(const std::string& name, const char* infoPlist, const std::string& module)
    {
        // For "Late.component" the module is copied to
        // Late.component/Contents/x86_64-linux/Late.so: the executable takes the bundle's name up
        // to the last dot.
        const std::string bundle = m_Folder / name;
        fs::create_directories(bundle + "/Contents/x86_64-linux");
        if (infoPlist != nullptr)
        {
            m_Folder.WriteFile(name + "/Contents/Info.plist", infoPlist);
        }
        if (!module.empty())
        {
            const std::string stem = name.substr(0, name.rfind('.'));
            fs::copy_file(module, bundle + "/Contents/x86_64-linux/" + stem + ".so");
        }
        return bundle;
    }

    // The folder must be declared before the variable that takes its path, since members are built
    // in this order. They are destroyed in reverse, so the folder outlasts the setting that names
    // it.
    TemporaryFolder m_Folder;
    CScopedEnvironment m_Path{{{"MV_PLATFORM_AU_PATH", m_Folder.Path()}}};
};

TEST_F(AUBundleScanTest, TheTestUnitRegistersItsTwoUnitsWithTheFactoriesItsEntriesName)
{
    // The list holds a folder that doesn't exist, an empty item between the two colons and the
    // real folder. The two registrations show that the first two don't stop the scan. This setting
    // stands in front of the fixture's own for the length of the test.
    CScopedEnvironment path({{"MV_PLATFORM_AU_PATH", "/no/such/folder::" + fs::path(kTestUnit).parent_path().string()}});
    const std::vector<World::AURegistration> found = FromBundles();
    ASSERT_EQ(2u, found.size());
    // RTLD_NOLOAD gives a handle only if the module is already in the process, so a non-null
    // result proves the scan loaded it. The handle counts as a reference, which the dlclose below
    // gives back.
    void* module = dlopen(kTestModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, module) << "loaded by the scan";
    const struct
    {
        OSType subtype;
        const char* name;
        const char* factory;
    } expected[] = {{MvFourCC("Tdly"), "Morvane Tests: Test Delay", "MvTestAUDelayFactory"},
                    {MvFourCC("Tgan"), "Morvane Tests: Test Gain", "MvTestAUGainFactory"}};
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(kAudioUnitType_Effect, found[i].description.componentType);
        EXPECT_EQ(expected[i].subtype, found[i].description.componentSubType);
        EXPECT_EQ(MvFourCC("MvTs"), found[i].description.componentManufacturer);
        EXPECT_EQ(expected[i].name, found[i].name);
        // Looks up the symbol named in the entry and compares addresses, so two swapped factories
        // would fail here even though both names exist.
        EXPECT_EQ(dlsym(module, expected[i].factory), reinterpret_cast<void*>(found[i].factory));
    }
    dlclose(module);
    // A zero manufacturer matches any, so type and subtype alone must lead to the second
    // registration.
    const AudioComponentDescription gain{kAudioUnitType_Effect, MvFourCC("Tgan"), 0, 0, 0};
    AudioComponent component = AudioComponentFindNext(nullptr, &gain);
    ASSERT_EQ(found[1].component, component);
    AudioComponentInstance instance = nullptr;
    ASSERT_EQ(noErr, AudioComponentInstanceNew(component, &instance));
    AudioComponentInstanceDispose(instance);
    // Other bundles in the same folder may be refused; only a refusal of this one fails the test.
    for (const World::AURefusedBundle& refused : World::AU().RefusedBundles())
    {
        EXPECT_EQ(std::string::npos, refused.path.find("MvTestAU.component")) << refused.reason;
    }
}

TEST_F(AUBundleScanTest, RefusedBundlesRegisterNothingRunNothingAndSayWhy)
{
    const std::string text = m_Folder.WriteFile("notes.txt", "#!/bin/sh\necho not a module\n");
    // This property list is kept as a counted string because its bytes may include zeros, which
    // would cut short a plain character pointer.
    const std::vector<UInt8> nested = SharedChainsPropertyList(200, 60);
    const struct
    {
        std::string name;
        std::string infoPlist;
        std::string module;
        const char* reason;
    } cases[] = {
        {"Foreign.component", InfoPlist(kDelayEntry), kForeignModule,
         "does not define MvAudioUnitModuleIdentity"},
        {"Text.component", InfoPlist(kDelayEntry), text, "Text.so: not an ELF file"},
        {"Missing.component", InfoPlist(kDelayEntry), "", "no executable"},
        {"Broken.component", "{ this is no property list", kTestModule, "not a property list"},
        {"NoFactory.component", InfoPlist(Entry("aufx", "Tdly", "Delay", nullptr)), kTestModule,
         "\"factory\""},
        {"Lacking.component", InfoPlist(kDelayEntry + Entry("aufx", "Tgan", "Gain", "MvTestAUNoSuchFactory")),
         kTestModule, "MvTestAUNoSuchFactory"},
        {"NoType.component", InfoPlist(Entry("", "Tdly", "Delay", "MvTestAUDelayFactory")), kTestModule,
         "\"type\""},
        {"Nested.component", std::string(nested.begin(), nested.end()), kTestModule,
         "nesting deeper than 64 levels"},
    };
    std::vector<std::string> executables;
    for (const auto& test : cases)
    {
        // MakeBundle takes the property list as a character pointer, so it is passed null here and
        // the full string is written separately.
        MakeBundle(test.name, nullptr, test.module);
        m_Folder.WriteFile(test.name + "/Contents/Info.plist", test.infoPlist);
        executables.push_back(m_Folder / (test.name + "/Contents/x86_64-linux/" +
                                          test.name.substr(0, test.name.rfind('.')) + ".so"));
    }
    fs::copy_file(kForeignModule, m_Folder / "Plain.so");

    // This first query runs the scan, so all bundles must be in place by now. notes.txt lies in
    // the folder too, yet is not among the expected refusals: eight cases and Plain.so make nine.
    EXPECT_TRUE(FromBundles().empty());
    const std::vector<World::AURefusedBundle> refused = World::AU().RefusedBundles();
    // Refusals come in the folder's name order; the plain shared object is one of them.
    std::vector<std::string> expected;
    for (const auto& test : cases)
    {
        expected.push_back(test.name);
    }
    expected.push_back("Plain.so");
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(expected.size(), refused.size());
    for (std::size_t i = 0; i < refused.size(); ++i)
    {
        EXPECT_EQ(m_Folder / expected[i], refused[i].path);
        EXPECT_NE(std::string::npos, refused[i].reason.find(expected[i])) << refused[i].reason;
        EXPECT_EQ(std::string::npos, refused[i].reason.find('\n')) << "one line: " << refused[i].reason;
    }
    for (const auto& test : cases)
    {
        for (const World::AURefusedBundle& bundle : refused)
        {
            // The refusals are sorted and the cases are not, so they are paired by path.
            if (bundle.path == m_Folder / test.name)
            {
                EXPECT_NE(std::string::npos, bundle.reason.find(test.reason)) << test.name << ": " << bundle.reason;
            }
        }
    }
    // Lacking.component holds a working module and one good entry, but its second entry names a
    // factory the module doesn't have. It must be refused without being loaded, so the check can't
    // rest on dlopen. The copies have paths of their own, so the original test module being loaded
    // by another test doesn't disturb this.
    for (const std::string& executable : executables)
    {
        EXPECT_FALSE(IsMapped(executable)) << executable << " was loaded";
    }
    EXPECT_FALSE(IsMapped(m_Folder / "Plain.so"));
}

TEST_F(AUBundleScanTest, ABundleAddedAfterTheFirstUseIsFoundOnlyAfterARescanAndAResetForgetsTheScan)
{
    EXPECT_TRUE(FromBundles().empty()) << "an empty folder holds nothing";
    MakeBundle("Late.component", InfoPlist(kDelayEntry).c_str(), kTestModule);
    EXPECT_TRUE(FromBundles().empty()) << "the scan ran at the first use";
    World::AU().Rescan();
    ASSERT_EQ(1u, FromBundles().size());
    EXPECT_EQ(m_Folder / "Late.component", FromBundles()[0].bundle);
    // The bundle is still there, so adding to the old results instead of replacing them would give
    // two.
    World::AU().Rescan();
    EXPECT_EQ(1u, FromBundles().size()) << "a rescan replaces what the last one found";

    // Registering directly survives a rescan; a reset forgets both, and the next use scans again.
    const AudioComponentDescription own{kAudioUnitType_Effect, MvFourCC("Own "), MvFourCC("MvTs"), 0, 0};
    World::AU().Register(own, "Own", nullptr);
    World::AU().Rescan();
    // One is the late bundle, found again, and the other the direct registration.
    EXPECT_EQ(2u, World::AU().Registrations().size());
    // The bundle must go before the reset, because the query after it scans the folder again. An
    // empty result then shows that both the old scan and the direct registration are forgotten.
    fs::remove_all(m_Folder / "Late.component");
    World::Reset();
    EXPECT_TRUE(World::AU().Registrations().empty());
}

TEST_F(AUBundleScanTest, TheEmptyAndTheOutputBundlesAreAcceptedWithWhatTheyDeclare)
{
    // Both lie in one folder of the build tree.
    CScopedEnvironment path({{"MV_PLATFORM_AU_PATH", fs::path(MV_TEST_AU_OUTPUT_BUNDLE).parent_path().string()}});
    const std::vector<World::AURegistration> found = FromBundles();
    // The folder holds two bundles but only one registration comes of it, since the empty one
    // declares no unit. That is no fault, so the refusals stay empty as well.
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(kAudioUnitType_Output, found[0].description.componentType);
    EXPECT_EQ(MV_TEST_AU_OUTPUT_BUNDLE, found[0].bundle);
    EXPECT_TRUE(World::AU().RefusedBundles().empty());
    EXPECT_FALSE(IsMapped(std::string(MV_TEST_AU_EMPTY_BUNDLE) + "/Contents/x86_64-linux/MvTestAUEmpty.so"))
        << "a bundle declaring no unit is not loaded";
}

} // namespace
} // namespace Morvane::Tests
