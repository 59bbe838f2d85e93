/*
 * Exercises the kit's base process through a small test plug-in, partly from the host's side,
 * through the instance, and partly from the plug-in's side, through the process behind it. The
 * hooks count how often controls are created and deleted, and hostChanges records the values that
 * arrive from the host or from a restored chunk. The automation log works the other way and holds
 * what the plug-in itself changed. A chunk is sized first, then written into a record of that
 * size, and later compared or read back.
 */
#include "KitTestPlugIn.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace KitTest;

namespace
{

using RTASProcessTest = KitPlugInTest;

// A chunk record of the given size, as a host allocates one.
std::vector<uint64_t> ChunkBuffer(int32_t size)
{
    // Whole 64-bit words keep the header aligned. The size is rounded up: 76 bytes need (76 + 7) /
    // 8 = 10 words, or 80 bytes, while fSize holds the exact 76.
    std::vector<uint64_t> words(static_cast<size_t>(size + 7) / 8, 0);
    reinterpret_cast<SFicPlugInChunk*>(words.data())->fSize = size;
    return words;
}

// The pointer looks into the vector's storage, so it holds only while the vector lives and is not
// resized.
SFicPlugInChunk* AsChunk(std::vector<uint64_t>& words)
{
    return reinterpret_cast<SFicPlugInChunk*>(words.data());
}

} // namespace

TEST_F(RTASProcessTest, EachInitialiseRecreatesTheControlsThroughCreateControls)
{
    IRTASInstance* instance = plugIn.Instance();
    ASSERT_NE(instance, nullptr);
    CTestProcess& process = CScopedPlugIn::Process(instance);
    // The fixture's instance has already created its controls once, so the count starts at 1 and
    // the Initialize below makes it 2.
    EXPECT_EQ(hooks.createControlsCalls, 1);
    EXPECT_EQ(process.GetNumControls(), 4);
    EXPECT_EQ(process.GetMasterBypassControlIndex(), 1);

    ASSERT_EQ(instance->Initialize(44100, 256), kRTASNoError);
    EXPECT_EQ(hooks.createControlsCalls, 2);
    EXPECT_EQ(hooks.controlsDeleted, 3);
    EXPECT_EQ(process.GetNumControls(), 4);
    EXPECT_EQ(process.GetSampleRate(), 44100);
    EXPECT_EQ(process.GetMaximumSamplesPerBlock(), 256);
    // Control numbers start at 1, so with four controls both 0 and 5 lie outside and give null.
    EXPECT_EQ(process.GetControl(0), nullptr);
    EXPECT_EQ(process.GetControl(5), nullptr);
}

TEST_F(RTASProcessTest, PlugInChangesAreLoggedOnlyWhenRecordedAndHostChangesNotAtAll)
{
    IRTASInstance* instance = plugIn.Instance();
    CTestProcess& process = CScopedPlugIn::Process(instance);
    // The plug-in's own SetControlValue and the two gesture calls enter the log.
    // UpdateControlDisplayValue does not, nor does a change to control 9. The host's change of
    // control 3 goes through the instance and stays out as well, which leaves three entries.
    process.SetControlValue(2, 77);
    process.UpdateControlDisplayValue(3, 88);
    process.BeginControlGesture(2);
    process.EndControlGesture(2);
    process.SetControlValue(9, 1); // no such control
    ASSERT_EQ(instance->SetControlValue(3, 99), kRTASNoError);
    EXPECT_EQ(instance->SetControlValue(9, 1), kRTASBadArgument);

    const SRTASAutomationEntry expected[] = {
        {kRTASAutomationSet, 2, 77}, {kRTASAutomationBeginGesture, 2, 0}, {kRTASAutomationEndGesture, 2, 0}};
    ASSERT_EQ(instance->GetAutomationLogSize(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        SRTASAutomationEntry entry{};
        ASSERT_EQ(instance->GetAutomationEntry(i, &entry), kRTASNoError);
        EXPECT_EQ(entry.kind, expected[i].kind);
        EXPECT_EQ(entry.control, expected[i].control);
        EXPECT_EQ(entry.value, expected[i].value);
    }
    int32_t value = 0;
    instance->GetControlValue(3, &value);
    // The host's 99 has replaced the 88 set before it. hostChanges has one entry, because the
    // refused change to control 9 is not recorded.
    EXPECT_EQ(value, 99);
    EXPECT_EQ(process.hostChanges.size(), 1u);
    instance->ClearAutomationLog();
    EXPECT_EQ(instance->GetAutomationLogSize(), 0);
}

TEST_F(RTASProcessTest, TheAutomationLogIsBoundedAndCountsWhatItDrops)
{
    CTestProcess& process = CScopedPlugIn::Process(plugIn.Instance());
    // With <= the loop runs once more than the capacity, so exactly one entry finds no room.
    for (int32_t i = 0; i <= kAutomationLogCapacity; ++i)
        process.SetControlValue(2, i);
    EXPECT_EQ(process.GetAutomationLog().size(), static_cast<size_t>(kAutomationLogCapacity));
    EXPECT_EQ(process.GetDroppedAutomationCount(), 1);
}

TEST_F(RTASProcessTest, TheKitChunkKeepsEveryControlButTheBypassAndTheExcludedOnes)
{
    IRTASInstance* instance = plugIn.Instance();
    CTestProcess& process = CScopedPlugIn::Process(instance);
    ASSERT_EQ(instance->GetChunkCount(), 2);
    uint32_t type = 0;
    char name[32];
    instance->GetChunkInfo(0, &type, name, 31);
    EXPECT_EQ(type, kCompleteControlsChunkType);
    EXPECT_STREQ(name, "Complete Controls State");
    EXPECT_EQ(process.GetChunks()[0].value, -152);

    instance->SetControlValue(2, 1000);
    instance->SetControlValue(3, -2000);
    int32_t size = 0;
    ASSERT_EQ(instance->QueryChunkSize(kCompleteControlsChunkType, &size), kRTASNoError);
    // A 56-byte header, a 4-byte count and 8 bytes for each entry make 76 for the two controls
    // kept, 2 and 3.
    EXPECT_EQ(size, 56 + 4 + 2 * 8);
    std::vector<uint64_t> words = ChunkBuffer(size);
    ASSERT_EQ(instance->WriteChunk(kCompleteControlsChunkType, AsChunk(words)), kRTASNoError);
    EXPECT_EQ(AsChunk(words)->fSize, size);
    EXPECT_EQ(AsChunk(words)->fChunkID, kCompleteControlsChunkType);
    EXPECT_STREQ(AsChunk(words)->fName, "Complete Controls State");

    bool equal = false;
    ASSERT_EQ(instance->CompareChunk(kCompleteControlsChunkType, AsChunk(words), &equal), kRTASNoError);
    EXPECT_TRUE(equal);
    // One changed control is enough to make the comparison fail. Reading the chunk back below
    // restores 1000, and the two agree again.
    instance->SetControlValue(2, 5);
    instance->CompareChunk(kCompleteControlsChunkType, AsChunk(words), &equal);
    EXPECT_FALSE(equal);

    // Cleared so that the list shows just what the restore sends, here in the order of the control
    // numbers.
    process.hostChanges.clear();
    ASSERT_EQ(instance->ReadChunk(kCompleteControlsChunkType, AsChunk(words)), kRTASNoError);
    const std::vector<std::pair<int32_t, int32_t>> restored = {{2, 1000}, {3, -2000}};
    EXPECT_EQ(process.hostChanges, restored);
    instance->CompareChunk(kCompleteControlsChunkType, AsChunk(words), &equal);
    EXPECT_TRUE(equal);
}

TEST_F(RTASProcessTest, TheKitRefusesChunksItCannotHoldOrRead)
{
    IRTASInstance* instance = plugIn.Instance();
    CTestProcess& process = CScopedPlugIn::Process(instance);
    // 60 bytes hold the header and the count but no entry, 16 short of the 76 needed.
    std::vector<uint64_t> small = ChunkBuffer(56 + 4);
    EXPECT_EQ(instance->WriteChunk(kCompleteControlsChunkType, AsChunk(small)), kRTASBadArgument);

    // A count that claims more entries than the record holds.
    std::vector<uint64_t> words = ChunkBuffer(56 + 4 + 8);
    // The record is 68 bytes, room for one entry, while a count of five would need 56 + 4 + 5 * 8
    // = 100.
    AsChunk(words)->fChunkID = kCompleteControlsChunkType;
    const int32_t count = 5;
    std::memcpy(AsChunk(words)->Data(), &count, 4);
    process.hostChanges.clear();
    EXPECT_EQ(instance->ReadChunk(kCompleteControlsChunkType, AsChunk(words)), kRTASBadArgument);
    // No value may be applied before the count is found wrong, so a refused chunk leaves the
    // controls as they were.
    EXPECT_TRUE(process.hostChanges.empty());
    // Starts out true, so the comparison itself has to clear it.
    bool equal = true;
    instance->CompareChunk(kCompleteControlsChunkType, AsChunk(words), &equal);
    EXPECT_FALSE(equal);

    // An unknown type also sets the size to 0, so the caller is not left with the -1 it passed in.
    int32_t size = -1;
    EXPECT_EQ(instance->QueryChunkSize(0x6E6F6E65u, &size), kRTASUnknownChunk);
    EXPECT_EQ(size, 0);
}

TEST_F(RTASProcessTest, TheKitLeavesOtherChunkTypesToThePlugIn)
{
    CTestProcess& process = CScopedPlugIn::Process(plugIn.Instance());
    std::vector<uint64_t> words = ChunkBuffer(100);
    AsChunk(words)->fChunkID = CTestProcess::kStateType;
    int32_t size = 0;
    // Naming CEffectProcess in the call skips any override in CTestProcess and reaches the base
    // version.
    EXPECT_EQ(process.CEffectProcess::QueryChunkSize(CTestProcess::kStateType, &size), kRTASUnknownChunk);
    EXPECT_EQ(process.CEffectProcess::WriteChunk(CTestProcess::kStateType, AsChunk(words)),
              kRTASUnknownChunk);
    // Reading and comparing answer differently from sizing and writing: for this type the base
    // reports success, and equality too. A plug-in with its own chunk type therefore cannot rely
    // on the base to notice a difference.
    EXPECT_EQ(process.CEffectProcess::ReadChunk(CTestProcess::kStateType, AsChunk(words)), kRTASNoError);
    bool equal = false;
    EXPECT_EQ(process.CEffectProcess::CompareChunk(AsChunk(words), &equal), kRTASNoError);
    EXPECT_TRUE(equal);
}

TEST_F(RTASProcessTest, DefaultsAreThoseOfAPlugInWithoutEditorOrLatency)
{
    CTestProcess& process = CScopedPlugIn::Process(plugIn.Instance());
    // Filled with other numbers first, as latency is with 7 below, so the zeros are known to come
    // from the calls.
    Rect rect{1, 2, 3, 4};
    EXPECT_EQ(process.GetEditorSize(&rect), kRTASNoError);
    EXPECT_EQ(rect.bottom, 0);
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(process.NewEditorView(), nullptr);
    EXPECT_EQ(process.GetControlPageTable(kControlPageTableCode), nullptr);
    int32_t latency = 7;
    EXPECT_EQ(process.GetLatency(&latency), kRTASNoError);
    EXPECT_EQ(latency, 0);
}
