#pragma once

// The Audio Unit tests that find units as a host does: MV_PLATFORM_AU_PATH names the build tree's
// folders of the test module ("MvTestAU.component") and of the small bundles beside it
// ("MvTestAUEmpty.component", "MvTestAUOutput.component"), and the registry scans them at its first
// use after the world's reset. The module's control record is reset as in TestAUFixture.

#include "Audio/PluginHost/AUHost/TestAUHost.h"
#include "Morvane/Audio/PluginHost/AUHost/AUComponentLookup.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUPluginAdapter.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace Morvane::Tests
{

inline std::string TestAUSearchPath()
{
    namespace fs = std::filesystem;
    return fs::path(MV_TEST_AU_BUNDLE).parent_path().string() + ":" +
           fs::path(MV_TEST_AU_EMPTY_BUNDLE).parent_path().string();
}

inline constexpr Audio::AUHost::AUPluginID kDelayID = {MvTestAU::kDelayDescription.componentType,
                                                       MvTestAU::kDelayDescription.componentSubType,
                                                       MvTestAU::kDelayDescription.componentManufacturer};
inline constexpr Audio::AUHost::AUPluginID kGainID = {MvTestAU::kGainDescription.componentType,
                                                      MvTestAU::kGainDescription.componentSubType,
                                                      MvTestAU::kGainDescription.componentManufacturer};
inline constexpr Audio::AUHost::AUPluginID kOutputID = {MvPlatform::kAudioUnitType_Output,
                                                        MvPlatform::MvFourCC("Tout"), MvPlatform::MvFourCC("MvTs")};

// The scan keeps the bundles it loads for the process, and a kept bundle keeps the information
// dictionary it reads first. Read once before the world marks its objects, those dictionaries are not
// counted as objects a test left alive.
inline void ReadKeptAUInformationDictionaries()
{
    MvPlatform::World::Reset();
    MvPlatform::World::AU().Registrations();
    for (const char* path : {MV_TEST_AU_BUNDLE, MV_TEST_AU_EMPTY_BUNDLE, MV_TEST_AU_OUTPUT_BUNDLE})
    {
        MvPlatform::CFURLRef url = MvPlatform::CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const MvPlatform::UInt8*>(path), MvPlatform::CFIndex(std::strlen(path)), true);
        MvPlatform::CFBundleRef bundle = MvPlatform::CFBundleCreate(nullptr, url);
        MvPlatform::CFRelease(url);
        if (bundle != nullptr)
        {
            MvPlatform::CFBundleGetInfoDictionary(bundle);
            MvPlatform::CFRelease(bundle);
        }
    }
}

class AUScannedUnitsFixture : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        LoadTestAUBundle();
        ReadKeptInformationDictionaries();
        NativeWorldTest::SetUp();
        TestAUControl().Reset();
    }

    MvTestAU::Control& Control() { return TestAUControl(); }

    // The adapter of a scanned unit; fails the test when there is none.
    static std::unique_ptr<Audio::AUHost::CAUPluginAdapter> Create(const Audio::AUHost::AUPluginID& id = kDelayID)
    {
        std::unique_ptr<Audio::AUHost::CAUPluginAdapter> adapter = Audio::AUHost::CreateAUPluginFromDescription(id);
        EXPECT_NE(nullptr, adapter);
        return adapter;
    }

    static void ReadKeptInformationDictionaries() { ReadKeptAUInformationDictionaries(); }

    CScopedEnvironment m_Path{{{"MV_PLATFORM_AU_PATH", TestAUSearchPath()}}};
};

} // namespace Morvane::Tests
