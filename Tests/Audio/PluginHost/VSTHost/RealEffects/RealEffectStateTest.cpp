#include "Audio/PluginHost/VSTHost/RealEffects/RealEffectModules.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Platform/VST2/VST2.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// The parameters of real effects as a slot reaches them (set, read, shown as the effect writes them)
// and their state: the slot's state record (a chunk, or "p0".."pN" without one) and ".fxp" preset
// files bring every parameter back into a fresh instance, and a broken preset changes nothing.

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::VSTHost::CreateVSTPluginAdapter;
using Audio::VSTHost::CVSTPluginAdapter;

std::unique_ptr<CVSTPluginAdapter> LoadStatefulEffect(const CRealEffectModule& module)
{
    Core::CCharString reason;
    std::unique_ptr<CVSTPluginAdapter> adapter = CreateVSTPluginAdapter(module.path, 0, &reason);
    EXPECT_NE(adapter, nullptr) << reason.GetString();
    return adapter;
}

// Every parameter as the effect itself answers it.
std::vector<float> StatefulEffectParameters(const CVSTPluginAdapter& adapter)
{
    AEffect* effect = adapter.GetEffect();
    std::vector<float> values;
    for (VstInt32 i = 0; i < effect->numParams; ++i)
    {
        values.push_back(effect->getParameter(effect, i));
    }
    return values;
}

// Every parameter equal as a float, each difference named by its index.
void ExpectSameParameters(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_EQ(actual[i], expected[i]) << "parameter " << i;
    }
}

struct CMovedParameter
{
    int index;
    double value;
};

// Three continuous parameters of each effect (switches keep only on or off), moved off their defaults.
struct CStateCase
{
    CRealEffectModule module;
    bool chunk;
    CMovedParameter moved[3];
};

const CStateCase kStateCases[] = {
    // Dry Level, Early Send, Diffuse.
    {RealEffects::kDragonflyRoomReverb, true, {{0, 0.3125}, {2, 0.71875}, {8, 0.15625}}},
    // Input gain, attack, release: LSP keeps values in its own units, and those of its logarithmic
    // controls (ratio, knee) come back from a chunk a float step away, in any host.
    {RealEffects::kCompressorMono, true, {{1, 0.3125}, {17, 0.40625}, {19, 0.15625}}},
    // Damping, spread, tail.
    {RealEffects::kMaGigaverb, false, {{0, 0.3125}, {3, 0.71875}, {5, 0.15625}}},
};

// The moved effect, its parameters after the moves, each checked against the value given.
std::unique_ptr<CVSTPluginAdapter> MovedStatefulEffect(const CStateCase& c, std::vector<float>& moved)
{
    std::unique_ptr<CVSTPluginAdapter> adapter = LoadStatefulEffect(c.module);
    if (adapter == nullptr)
    {
        return nullptr;
    }
    const std::vector<float> defaults = StatefulEffectParameters(*adapter);
    auto& parameters = adapter->GetAudioProcessor().GetParameters();
    for (const CMovedParameter& parameter : c.moved)
    {
        parameters.GetItem(parameter.index).SetValue(parameter.value);
        const float answered = adapter->GetEffect()->getParameter(adapter->GetEffect(), parameter.index);
        EXPECT_EQ(answered, static_cast<float>(parameter.value)) << "parameter " << parameter.index;
        EXPECT_NE(answered, defaults[static_cast<std::size_t>(parameter.index)])
            << "parameter " << parameter.index;
    }
    moved = StatefulEffectParameters(*adapter);
    return adapter;
}

TEST(RealEffectStateTest, TheSlotStateBringsEveryParameterBackIntoAFreshInstance)
{
    for (const CStateCase& c : kStateCases)
    {
        SCOPED_TRACE(c.module.path);
        if (!RealEffects::IsInstalled(c.module))
        {
            std::cout << RealEffects::MissingLine(c.module) << "\n";
            continue;
        }
        Serialization::CMemDataObject state;
        std::vector<float> moved;
        {
            std::unique_ptr<CVSTPluginAdapter> adapter = MovedStatefulEffect(c, moved);
            ASSERT_NE(adapter, nullptr);
            EXPECT_EQ((adapter->GetEffect()->flags & effFlagsProgramChunks) != 0, c.chunk);
            ASSERT_TRUE(adapter->Serialize(state));
        }
        void* chunk = nullptr;
        std::int32_t size = 0;
        const bool hasChunk = state.ReadBytes(CVSTPluginAdapter::kChunkKey, chunk, size);
        delete[] static_cast<unsigned char*>(chunk);
        EXPECT_EQ(hasChunk, c.chunk);
        double first = 0.0;
        EXPECT_EQ(state.ReadDouble("p0", first), !c.chunk);

        std::unique_ptr<CVSTPluginAdapter> fresh = LoadStatefulEffect(c.module);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(StatefulEffectParameters(*fresh), moved);
        EXPECT_TRUE(fresh->DeSerialize(state));
        ExpectSameParameters(StatefulEffectParameters(*fresh), moved);
    }
}

// The same through the plug-in slot value, as the host's state keeps it: the slot stores the module's
// path with the effect's state, and a fresh slot read from it loads the module and the state.
TEST(RealEffectStateTest, AFreshSlotReadFromASavedOneHoldsTheSameParameters)
{
    for (const CStateCase& c : kStateCases)
    {
        SCOPED_TRACE(c.module.path);
        if (!RealEffects::IsInstalled(c.module))
        {
            std::cout << RealEffects::MissingLine(c.module) << "\n";
            continue;
        }
        Serialization::CMemDataObject stream;
        std::vector<float> moved;
        {
            Audio::VSTHost::CVSTPluginPropertyValue slot;
            ASSERT_TRUE(slot.LoadPlugin(c.module.path, 0));
            auto* adapter = dynamic_cast<CVSTPluginAdapter*>(slot.GetPluginItem()->Get());
            ASSERT_NE(adapter, nullptr);
            auto& parameters = adapter->GetAudioProcessor().GetParameters();
            for (const CMovedParameter& parameter : c.moved)
            {
                parameters.GetItem(parameter.index).SetValue(parameter.value);
            }
            moved = StatefulEffectParameters(*adapter);
            ASSERT_TRUE(slot.Serialize(stream));
        }
        Audio::VSTHost::CVSTPluginPropertyValue fresh;
        EXPECT_TRUE(fresh.DeSerialize(stream));
        ASSERT_NE(fresh.GetPluginItem(), nullptr);
        auto* adapter = dynamic_cast<CVSTPluginAdapter*>(fresh.GetPluginItem()->Get());
        ASSERT_NE(adapter, nullptr);
        ExpectSameParameters(StatefulEffectParameters(*adapter), moved);
    }
}

TEST(RealEffectStateTest, AnFxpBringsTheParametersBackAndATruncatedOneChangesNothing)
{
    TemporaryFolder folder;
    for (const CStateCase& c : kStateCases)
    {
        SCOPED_TRACE(c.module.path);
        if (!RealEffects::IsInstalled(c.module))
        {
            std::cout << RealEffects::MissingLine(c.module) << "\n";
            continue;
        }
        const std::string path = folder / (std::filesystem::path(c.module.path).stem().string() + ".fxp");
        std::vector<float> moved;
        {
            std::unique_ptr<CVSTPluginAdapter> adapter = MovedStatefulEffect(c, moved);
            ASSERT_NE(adapter, nullptr);
            ASSERT_TRUE(adapter->GetPresetFileWriter()->Save(path.c_str()));
        }
        const std::string whole = ReadFile(path);
        ASSERT_GT(whole.size(), 60u);
        const std::string truncatedPath = path + ".cut.fxp";
        std::ofstream(truncatedPath, std::ios::binary) << whole.substr(0, whole.size() - 5);

        std::unique_ptr<CVSTPluginAdapter> fresh = LoadStatefulEffect(c.module);
        ASSERT_NE(fresh, nullptr);
        const std::vector<float> defaults = StatefulEffectParameters(*fresh);
        EXPECT_FALSE(fresh->GetPresetFileReader()->Load(truncatedPath.c_str()));
        EXPECT_EQ(StatefulEffectParameters(*fresh), defaults);
        EXPECT_TRUE(fresh->GetPresetFileReader()->Load(path.c_str()));
        ExpectSameParameters(StatefulEffectParameters(*fresh), moved);
    }
}

std::string StatefulDisplayText(CVSTPluginAdapter& adapter, int index, double value)
{
    char* text = nullptr;
    adapter.GetAudioProcessor().GetConstParameters().GetItem(index).GetInfo().GetValueToText()->ValueToText(
        value, text);
    std::string result = text != nullptr ? text : "(none)";
    delete[] text;
    return result;
}

TEST(RealEffectStateTest, ASetParameterIsTheEffectsAndShowsTheEffectsOwnText)
{
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kThreeBandEQ);
    std::unique_ptr<CVSTPluginAdapter> adapter = LoadStatefulEffect(RealEffects::kThreeBandEQ);
    ASSERT_NE(adapter, nullptr);
    auto& low = adapter->GetAudioProcessor().GetParameters().GetItem(0);
    EXPECT_STREQ(low.GetInfo().GetName(), "Low");
    low.SetValue(0.75);
    EXPECT_EQ(adapter->GetEffect()->getParameter(adapter->GetEffect(), 0), 0.75f);
    EXPECT_EQ(low.GetValue(), 0.75);
    low.SetValue(0.5);
    EXPECT_EQ(adapter->GetEffect()->getParameter(adapter->GetEffect(), 0), 0.5f);
    EXPECT_EQ(StatefulDisplayText(*adapter, 0, 0.5), "0.000000");
}

} // namespace
} // namespace Morvane::Tests
