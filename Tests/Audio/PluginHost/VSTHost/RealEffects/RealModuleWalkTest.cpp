#include "Audio/PluginHost/VSTHost/RealEffects/RealEffectModules.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Platform/VST2/VST2.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Audio::DSP::CProcessSetup;
using Audio::VSTHost::CreateVSTPluginAdapter;

constexpr double kWalkSampleRate = 48000.0;
constexpr std::int32_t kWalkBlockSize = 512;
constexpr int kWalkSilentBlocks = 100;

// Why the dynamic loader cannot load the module, when it lacks a library of the machine; empty
// otherwise. Such a load fails before any of the module's code runs.
std::string WalkMissingLibrary(const std::string& module)
{
    std::string file = module;
    if (std::filesystem::is_directory(file))
    {
        file += "/" + std::filesystem::path(module).stem().string() + ".so";
    }
    void* handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle != nullptr)
    {
        dlclose(handle);
        return {};
    }
    const std::string why = dlerror();
    return why.find("cannot open shared object file") != std::string::npos ? why : std::string();
}

// An impulse on every input, then silence, through the processor as the slot drives it; the first fault
// found, empty when the output stayed finite throughout.
std::string WalkProcessImpulse(Audio::Plugin::IAudioProcessor& processor)
{
    CProcessSetup setup;
    setup.maxBlockSize = kWalkBlockSize;
    processor.Init(kWalkSampleRate, setup);
    CRealEffectBlock block(InputsOf(processor), OutputsOf(processor), kWalkBlockSize);
    if (block.GetOutputs() == 0)
    {
        return "no output";
    }
    processor.Start();
    std::string fault;
    for (int b = 0; b <= kWalkSilentBlocks && fault.empty(); ++b)
    {
        block.ClearInputs();
        for (int c = 0; c < block.GetInputs() && b == 0; ++c)
        {
            block.Input(c)[0] = 1.0f;
        }
        processor.Process(block.context);
        const std::string where = block.FirstNonFinite();
        if (!where.empty())
        {
            fault = "non-finite output in block " + std::to_string(b) + ", " + where;
        }
    }
    processor.Stop();
    return fault;
}

// Every module of the three packages loads, takes the sample rate and block size, and renders an
// impulse and silence into finite output. Modules that cannot be loaded because the machine lacks a
// library they need are skipped and named; libraries beside the modules that export no entry point are
// not effects and are named too. Modules of other packages in the same folders are counted and left
// alone: their code is not ours to test, and their leaks and races would fail this test.
TEST(RealVSTModuleWalkTest, EveryModuleOfThePackagesLoadsAndProcesses)
{
    std::vector<std::string> failures;
    std::vector<std::string> skipped;
    int walked = 0;
    int processed = 0;
    std::size_t others = 0;
    int folders = 0;
    for (const CRealEffectModule& folder : RealEffects::kFolders)
    {
        const std::vector<std::string> modules = RealEffects::PackageModulesIn(folder);
        others += RealEffects::ModulesIn(folder.path).size() - modules.size();
        if (modules.empty())
        {
            std::printf("%s\n", RealEffects::NotInstalledLine(folder).c_str());
            continue;
        }
        ++folders;
        int effects = 0;
        for (const std::string& module : modules)
        {
            ++walked;
            Core::CCharString reason;
            auto adapter = CreateVSTPluginAdapter(module.c_str(), 0, &reason);
            if (adapter == nullptr)
            {
                const std::string why = reason.GetString();
                const std::string missing = WalkMissingLibrary(module);
                if (!missing.empty())
                {
                    skipped.push_back(module + " (" + missing + ")");
                }
                else if (why.find("defines neither") != std::string::npos)
                {
                    std::printf("not an effect: %s\n", why.c_str());
                }
                else
                {
                    failures.push_back(why);
                }
                continue;
            }
            ++effects;
            const std::string fault = WalkProcessImpulse(adapter->GetAudioProcessor());
            if (!fault.empty())
            {
                failures.push_back(module + ": " + fault);
            }
            EXPECT_EQ(adapter->GetEditor(), nullptr) << module;
            ++processed;
            // Released before the next module is loaded, as a host's one run goes through them.
            adapter.reset();
        }
        EXPECT_GT(effects, 0) << folder.path << " offered no effect";
    }
    for (const std::string& line : skipped)
    {
        std::printf("skipped, a library is missing: %s\n", line.c_str());
    }
    std::printf("walked %d modules of %s, %s and %s: %d real effects loaded and processed; %zu modules of "
                "other packages in the same folders left alone\n",
                walked, RealEffects::kDragonflyPackage, RealEffects::kDPFPackage, RealEffects::kLSPPackage,
                processed, others);
    std::string failed;
    for (const std::string& line : failures)
    {
        failed += "\n  " + line;
    }
    EXPECT_TRUE(failures.empty()) << "modules that failed:" << failed;
    if (folders == 0)
    {
        GTEST_SKIP() << "none of the packages of real effects is installed (scripts/setup installs them)";
    }
}

} // namespace
} // namespace Morvane::Tests
