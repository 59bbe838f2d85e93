#include "KitTestPlugIn.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace KitTest;

namespace
{

class RTASKitPlugInTest : public ::testing::Test
{
protected:
    void SetUp() override { hooks = SHooks(); }
};

} // namespace

TEST_F(RTASKitPlugInTest, NewMachOPlugInAnswersNoProcessGroupWhenTheProductGivesNone)
{
    hooks.giveGroup = false;
    MvPlatform::IRTASPlugIn* plugIn = reinterpret_cast<MvPlatform::IRTASPlugIn*>(1);
    EXPECT_EQ(NewMachOPlugIn(kRTASInterfaceVersion, &plugIn), kRTASNoProcessGroup);
    EXPECT_EQ(plugIn, nullptr);
    hooks.giveGroup = true;
    EXPECT_EQ(NewMachOPlugIn(kRTASInterfaceVersion + 1, &plugIn), kRTASBadArgument);
    EXPECT_EQ(NewMachOPlugIn(kRTASInterfaceVersion, nullptr), kRTASBadArgument);
}

TEST_F(RTASKitPlugInTest, TheHostReadsTheDeclaredTypes)
{
    CScopedPlugIn plugIn;
    ASSERT_EQ(plugIn.result, kRTASNoError);
    char name[64];
    plugIn.plugIn->GetManufacturerName(name, 63);
    EXPECT_STREQ(name, "Test Maker");
    EXPECT_EQ(plugIn.plugIn->GetManufacturerCode(), 0x746D6B72u);
    ASSERT_EQ(plugIn.plugIn->GetEffectTypeCount(), 2);
    SRTASEffectTypeInfo info{};
    ASSERT_EQ(plugIn.plugIn->GetEffectTypeInfo(1, &info), kRTASNoError);
    EXPECT_EQ(info.plugInID, 0u);
    EXPECT_EQ(info.category, 32);
    EXPECT_EQ(info.inputStemFormat, 0);
    EXPECT_EQ(info.inputChannels, 1);
    ASSERT_EQ(info.optionCount, 1); // an option added twice is kept once
    EXPECT_EQ(info.options[0], 8);
    plugIn.plugIn->GetEffectTypeName(0, name, 63);
    EXPECT_STREQ(name, "Test Type\nTest");
    EXPECT_EQ(plugIn.plugIn->GetEffectTypeInfo(2, &info), kRTASBadArgument);
}

TEST_F(RTASKitPlugInTest, TheStemOfTheChosenTypeSetsTheChannelCounts)
{
    const struct
    {
        int32_t stemFormat;
        int32_t channels;
    } table[] = {{-1, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4},  {4, 4}, {5, 5},
                 {6, 6},  {7, 6}, {8, 7}, {9, 7}, {10, 8}, {11, 0}};
    for (const auto& row : table)
        EXPECT_EQ(StemFormatChannelCount(row.stemFormat), row.channels) << row.stemFormat;

    CScopedPlugIn plugIn;
    IRTASInstance* mono = plugIn.Instance(1);
    EXPECT_EQ(CScopedPlugIn::Process(mono).GetNumInputChannels(), 1);
    EXPECT_EQ(CScopedPlugIn::Process(mono).GetNumOutputChannels(), 1);
    IRTASInstance* stereo = plugIn.Instance(0);
    CTestProcess& process = CScopedPlugIn::Process(stereo);
    EXPECT_EQ(process.GetNumOutputChannels(), 2);
    process.AddAuxOutputStem(CAOSInfo(6, 3, std::string(300, 'n').c_str()));
    EXPECT_EQ(stereo->GetOutputBufferCount(), 8);
    SRTASAuxOutputStem stem{};
    ASSERT_EQ(stereo->GetAuxOutputStem(0, &stem), kRTASNoError);
    EXPECT_EQ(std::strlen(stem.name), 255u);
    ASSERT_EQ(stereo->SetSideChain(3, true), kRTASNoError);
    EXPECT_EQ(stereo->GetInputBufferCount(), 3);
    EXPECT_EQ(process.GetSideChainInputIndex(), 3);
    EXPECT_TRUE(process.IsSideChainConnected());
}

TEST_F(RTASKitPlugInTest, ARefusedInstanceIsAnErrorAndLiveInstancesKeepThePlugInOpen)
{
    CScopedPlugIn plugIn;
    hooks.refuseInstances = true;
    IRTASInstance* instance = reinterpret_cast<IRTASInstance*>(1);
    EXPECT_EQ(plugIn.plugIn->CreateInstance(0, &instance), kRTASBadState);
    EXPECT_EQ(instance, nullptr);
    hooks.refuseInstances = false;
    ASSERT_NE(plugIn.Instance(), nullptr);
    EXPECT_EQ(CloseMachOPlugIn(plugIn.plugIn), kRTASBadState);
}

TEST_F(RTASKitPlugInTest, RenderChecksWhatTheHostPasses)
{
    CScopedPlugIn plugIn;
    IRTASInstance* uninitialised = nullptr;
    ASSERT_EQ(plugIn.plugIn->CreateInstance(0, &uninitialised), kRTASNoError);
    plugIn.instances.emplace_back(uninitialised);
    float left[16] = {1.0f, 2.0f};
    float right[16] = {3.0f};
    float outLeft[16] = {};
    float outRight[16] = {};
    const float* inputs[] = {left, right};
    float* outputs[] = {outLeft, outRight};
    EXPECT_EQ(uninitialised->Render(inputs, 2, outputs, 2, 16, nullptr, 0), kRTASBadState);

    IRTASInstance* instance = plugIn.Instance(0, 48000, 16);
    const SRTASMIDIEvent late{16, 3, {0x90, 60, 1, 0}};
    const SRTASMIDIEvent tooLong{0, 5, {0x90, 60, 1, 0}};
    EXPECT_EQ(instance->Render(inputs, 2, outputs, 2, 17, nullptr, 0), kRTASBadArgument);
    EXPECT_EQ(instance->Render(inputs, 1, outputs, 2, 16, nullptr, 0), kRTASBadArgument);
    EXPECT_EQ(instance->Render(inputs, 2, outputs, 1, 16, nullptr, 0), kRTASBadArgument);
    EXPECT_EQ(instance->Render(inputs, 2, outputs, 2, 16, &late, 1), kRTASBadArgument);
    EXPECT_EQ(instance->Render(inputs, 2, outputs, 2, 16, &tooLong, 1), kRTASBadArgument);
    const float* missing[] = {left, nullptr};
    EXPECT_EQ(instance->Render(missing, 2, outputs, 2, 16, nullptr, 0), kRTASBadArgument);
    EXPECT_EQ(CScopedPlugIn::Process(instance).GetBlockPosition(), 0);

    ASSERT_EQ(instance->Render(inputs, 2, outputs, 2, 16, nullptr, 0), kRTASNoError);
    EXPECT_EQ(outLeft[1], 4.0f);
    EXPECT_EQ(outRight[0], 6.0f);
    EXPECT_EQ(CScopedPlugIn::Process(instance).GetBlockPosition(), 16);
    EXPECT_EQ(CScopedPlugIn::Process(instance).GetRenderContext(), nullptr);
}

TEST_F(RTASKitPlugInTest, ABlockWithMIDIInAndOutAllocatesNothing)
{
    if (!Morvane::Tests::CAllocationCounter::IsAvailable())
        GTEST_SKIP() << "allocation counting needs the sanitizer build";
    CScopedPlugIn plugIn;
    IRTASInstance* instance = plugIn.Instance(0, 48000, 64);
    float buffer[64] = {};
    const float* inputs[] = {buffer, buffer};
    float out[2][64];
    float* outputs[] = {out[0], out[1]};
    const SRTASMIDIEvent events[] = {{0, 3, {0x90, 60, 100, 0}}, {10, 3, {0xB0, 7, 64, 0}}};
    SRTASMIDIEvent drained[8];
    instance->Render(inputs, 2, outputs, 2, 64, events, 2);
    instance->ReadMIDIOutput(drained, 8);
    Morvane::Tests::CAllocationCounter counter;
    counter.Start();
    for (int i = 0; i < 10; ++i)
    {
        instance->Render(inputs, 2, outputs, 2, 64, events, 2);
        instance->ReadMIDIOutput(drained, 8);
    }
    EXPECT_EQ(counter.Stop(), 0);
}

TEST_F(RTASKitPlugInTest, TheKitFillsTheChunkHeaderAndReportsAWriterThatClaimsMoreThanAllocated)
{
    CScopedPlugIn plugIn;
    IRTASInstance* instance = plugIn.Instance();
    std::vector<uint64_t> words(16, 0);
    auto* chunk = reinterpret_cast<SFicPlugInChunk*>(words.data());
    chunk->fSize = 100;
    CScopedPlugIn::Process(instance).claimedChunkSize = 80;
    EXPECT_EQ(instance->WriteChunk(CTestProcess::kStateType, chunk), kRTASNoError);
    EXPECT_EQ(chunk->fChunkID, CTestProcess::kStateType);
    EXPECT_EQ(chunk->fManufacturerID, 0x746D6B72u);
    EXPECT_EQ(chunk->fProductID, 0x74797065u);
    EXPECT_STREQ(chunk->fName, "Test State");

    chunk->fSize = 100;
    CScopedPlugIn::Process(instance).claimedChunkSize = 101;
    EXPECT_EQ(instance->WriteChunk(CTestProcess::kStateType, chunk), kRTASBadState);
    chunk->fSize = 40;
    EXPECT_EQ(instance->WriteChunk(CTestProcess::kStateType, chunk), kRTASBadArgument);
    EXPECT_EQ(instance->WriteChunk(0x6E6F6E65u, chunk), kRTASBadArgument);
}
