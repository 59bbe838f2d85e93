#include "Audio/PluginHost/VSTHost/RealEffects/RealEffectModules.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Platform/VST2/VST2.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cstdio>
#include <string>

namespace Morvane::Tests
{
namespace
{

using Audio::VSTHost::CreateVSTPluginAdapter;

// A real effect loads through the loader our own effects load through, is described by its own
// texts, offers every parameter its record declares, and never gets an editor (each of these
// announces one). Loading leaves the thread's floating-point modes as they were: DISTRHO's and
// Dragonfly's modules set flush-to-zero when their code is loaded.
TEST(RealVSTModuleLoadingTest, RealEffectsLoadWithTheirIdentityAndParametersButNoEditor)
{
    const struct
    {
        CRealEffectModule module;
        const char* name;
        const char* vendor;
    } cases[] = {
        {RealEffects::kDragonflyRoomReverb, "Dragonfly Room Reverb", "Michael Willis"},
        {RealEffects::kThreeBandEQ, "3 Band EQ", "DISTRHO"},
        {RealEffects::kMaGigaverb, "MaGigaverb", "DISTRHO"},
        {RealEffects::kCompressorMono, "Compressor Mono", "LSP VST"},
    };
    int loaded = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.module.path);
        if (!RealEffects::IsInstalled(c.module))
        {
            std::printf("%s\n", RealEffects::MissingLine(c.module).c_str());
            continue;
        }
        Core::CCharString reason;
        const unsigned modes = _mm_getcsr();
        auto adapter = CreateVSTPluginAdapter(c.module.path, 0, &reason);
        ASSERT_NE(adapter, nullptr) << reason.GetString();
        EXPECT_EQ(_mm_getcsr(), modes);
        ++loaded;
        EXPECT_STREQ(adapter->GetProductInfo().GetName(), c.name);
        EXPECT_STREQ(adapter->GetProductInfo().GetMaker(), c.vendor);
        const auto& parameters = adapter->GetAudioProcessor().GetConstParameters();
        EXPECT_EQ(parameters.GetCount(), adapter->GetEffect()->numParams);
        EXPECT_GT(parameters.GetCount(), 0);
        for (int i = 0; i < parameters.GetCount(); ++i)
        {
            const char* name = parameters.GetItem(i).GetInfo().GetName();
            EXPECT_TRUE(name != nullptr && name[0] != '\0') << "parameter " << i << " has no name";
        }
        EXPECT_EQ(adapter->GetEditor(), nullptr);
    }
    if (loaded == 0)
    {
        GTEST_SKIP() << "none of the real effects is installed (scripts/setup installs them)";
    }
}

} // namespace
} // namespace Morvane::Tests
