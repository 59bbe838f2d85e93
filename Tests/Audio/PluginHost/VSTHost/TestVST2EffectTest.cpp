// The VST 2 test effect itself, as the hosting tests rely on it: its bundles and entry points, its
// defaults, its processing, its programs and chunks, and what its control changes.

#include "Audio/PluginHost/VSTHost/TestVST2Host.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;

// One row of the export check: a bundle and whether it offers VSTPluginMain. The main entry has no
// field, because all three rows must export it.
struct CBundleCase
{
    const char* bundle;
    bool hasVSTPluginMain;
};

TEST(TestVST2Effect, BundlesExportTheirEntryPointsAndTheIdentity)
{
    const CBundleCase cases[] = {
        {MV_TEST_VST2_BUNDLE, true}, {MV_TEST_VST2_MAIN_BUNDLE, false}, {MV_TEST_VST2_SHELL_BUNDLE, true}};
    for (const CBundleCase& test : cases)
    {
        SCOPED_TRACE(test.bundle);
        // RTLD_NOW resolves undefined functions at load, so a bundle that lacks one fails here and
        // not at some later call. RTLD_LOCAL keeps names the bundles have in common, such as main,
        // from being resolved across them.
        void* module = dlopen(TestVST2Module(test.bundle).c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        // dlsym gives null for a name that is not exported, so one comparison covers both cases:
        // the main-only bundle must answer null here, the other two must not.
        EXPECT_EQ(dlsym(module, "VSTPluginMain") != nullptr, test.hasVSTPluginMain);
        EXPECT_NE(dlsym(module, "main"), nullptr);
        EXPECT_NE(dlsym(module, "MvFakeControl"), nullptr);
        // The identity is a data symbol: its address is enough to read magic and version, without
        // calling an entry point. The null check has to come before both reads.
        const auto* identity =
            static_cast<const MvVST2ModuleIdentityRecord*>(dlsym(module, kMvVST2ModuleIdentitySymbol));
        ASSERT_NE(identity, nullptr);
        EXPECT_EQ(identity->magic, kMvVST2ModuleIdentityMagic);
        EXPECT_EQ(identity->version, kMvVST2ModuleIdentityVersion);
        // Nothing of the effect's own code is exported.
        EXPECT_EQ(dlsym(module, "MvTestVST2LegacyMain"), nullptr);
    }
}

TEST(TestVST2Effect, BothEntryPointsGiveTheDefaultEffect)
{
    for (const char* entry : {"VSTPluginMain", "main"})
    {
        SCOPED_TRACE(entry);
        // Each entry point gets a host of its own, so the defaults below are read from an effect
        // nothing has changed yet.
        CTestVST2Host host(MV_TEST_VST2_BUNDLE, entry);
        AEffect* effect = host.Effect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->magic, kEffectMagic);
        EXPECT_EQ(effect->numInputs, 2);
        EXPECT_EQ(effect->numOutputs, 2);
        EXPECT_EQ(effect->numParams, 3);
        EXPECT_EQ(effect->numPrograms, 4);
        EXPECT_EQ(effect->initialDelay, 64);
        // The cast brings the constant to the signed 32-bit type of the uniqueID field, so both
        // sides compare as the same type.
        EXPECT_EQ(effect->uniqueID, static_cast<VstInt32>(MvTestVST2::kTestEffectID));
        EXPECT_NE(effect->flags & effFlagsHasEditor, 0);
        EXPECT_NE(effect->processReplacing, nullptr);
        // Parameters 0 and 1 act as the gains of the left and right channel; the processing test
        // relies on these defaults of 0.5 and 0.25.
        EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.5f);
        EXPECT_FLOAT_EQ(effect->getParameter(effect, 1), 0.25f);
        EXPECT_FLOAT_EQ(effect->getParameter(effect, 2), 0.0f);
        EXPECT_EQ(effect->dispatcher(effect, effGetPlugCategory, 0, 0, nullptr, 0.0f), kPlugCategEffect);
    }
}

TEST(TestVST2Effect, MainOnlyModuleGivesTheEffectThroughMain)
{
    // The entry has to be named here: this bundle exports no VSTPluginMain, as the export check
    // above shows.
    CTestVST2Host host(MV_TEST_VST2_MAIN_BUNDLE, "main");
    ASSERT_NE(host.Effect(), nullptr);
    EXPECT_EQ(host.Effect()->numParams, 3);
}

TEST(TestVST2Effect, ShellListsThreeSubEffectsThatBehaveAsTheEffect)
{
    // Declared outside the block so that the IDs and names outlive the shell's host; the
    // sub-effects are opened after that host is gone.
    std::vector<std::pair<VstIntPtr, std::string>> subs;
    {
        CTestVST2Host shell(MV_TEST_VST2_SHELL_BUNDLE);
        AEffect* effect = shell.Effect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->dispatcher(effect, effGetPlugCategory, 0, 0, nullptr, 0.0f), kPlugCategShell);
        char name[256] = {};
        // Each call writes the next name into the same buffer and returns its ID, so the name is
        // copied into a string before the next turn. An ID of 0 ends the list.
        while (VstIntPtr id = effect->dispatcher(effect, effShellGetNextPlugin, 0, 0, name, 0.0f))
        {
            subs.emplace_back(id, name);
            // Ends the test if the shell never answers 0; without this bound the loop would run
            // forever.
            ASSERT_LT(subs.size(), 10u);
        }
    }
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(subs[0].second, "Shell One");
    EXPECT_EQ(subs[2].second, "Shell Three");
    for (const auto& [id, name] : subs)
    {
        SCOPED_TRACE(name);
        // The ID from the listing selects the sub-effect, and the effect that comes back must
        // carry it as its uniqueID and report itself as a plain effect, not as a shell.
        CTestVST2Host sub(MV_TEST_VST2_SHELL_BUNDLE, "VSTPluginMain", id);
        ASSERT_NE(sub.Effect(), nullptr);
        EXPECT_EQ(sub.Effect()->uniqueID, id);
        EXPECT_EQ(sub.Effect()->dispatcher(sub.Effect(), effGetPlugCategory, 0, 0, nullptr, 0.0f), kPlugCategEffect);
        char effectName[256] = {};
        sub.Effect()->dispatcher(sub.Effect(), effGetEffectName, 0, 0, effectName, 0.0f);
        EXPECT_EQ(name, effectName);
        EXPECT_EQ(sub.Effect()->numParams, 3);
    }
}

TEST(TestVST2Effect, OutputsAreTheGainedInputDelayedByTheLatency)
{
    CTestVST2Host host;
    AEffect* effect = host.Effect();
    // With the default delay of 64, all six frames would come out as zeros. A delay of 3 leaves
    // three silent frames and three that carry input.
    host.Control().SetLatency(effect, 3);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    std::vector<float> left = {1, 2, 3, 4, 5, 6};
    std::vector<float> right = {-1, -2, -3, -4, -5, -6};
    // Filled with 9 so that a frame the effect failed to write cannot pass for one of the expected
    // zeros.
    std::vector<float> outLeft(6, 9.0f);
    std::vector<float> outRight(6, 9.0f);
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    effect->processReplacing(effect, inputs, outputs, 6);
    // Three zeros from the delay, then 1, 2, 3 times 0.5. On the right, -1, -2, -3 times 0.25 give
    // -0.25, -0.5, -0.75.
    EXPECT_EQ(outLeft, (std::vector<float>{0, 0, 0, 0.5f, 1.0f, 1.5f}));
    EXPECT_EQ(outRight, (std::vector<float>{0, 0, 0, -0.25f, -0.5f, -0.75f}));
    // The delay line carries over into the next call.
    effect->processReplacing(effect, inputs, outputs, 2);
    // Inputs 4, 5 and 6 were still in the delay line after the first call, so the next two frames
    // are 4 * 0.5 = 2 and 5 * 0.5 = 2.5.
    EXPECT_EQ(outLeft[0], 2.0f);
    EXPECT_EQ(outLeft[1], 2.5f);
    ASSERT_EQ(host.Calls(MvTestVST2::kProcessReplacingCall).size(), 2u);
    // The log keeps the frame count of a processing call as its value: 6 for the first call, 2 for
    // this one.
    EXPECT_EQ(host.Calls(MvTestVST2::kProcessReplacingCall)[1].value, 2);
}

TEST(TestVST2Effect, ProgramsHaveNamesAndValuesOfTheirOwn)
{
    CTestVST2Host host;
    AEffect* effect = host.Effect();
    char name[256] = {};
    std::vector<std::string> names;
    for (int p = 0; p < 4; ++p)
    {
        EXPECT_EQ(effect->dispatcher(effect, effGetProgramNameIndexed, p, 0, name, 0.0f), 1);
        names.emplace_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Unity", "Quiet", "Left", "Right"}));
    // Valid indices run from 0 to 3, so 4 is the first one refused.
    EXPECT_EQ(effect->dispatcher(effect, effGetProgramNameIndexed, 4, 0, name, 0.0f), 0);
    // The program number travels in the value argument here, while effGetProgramNameIndexed above
    // takes it as the index.
    effect->dispatcher(effect, effSetProgram, 0, 2, nullptr, 0.0f);
    EXPECT_EQ(effect->dispatcher(effect, effGetProgram, 0, 0, nullptr, 0.0f), 2);
    // Program 2, "Left", holds 1.0 where the default program holds 0.5, so the switch has replaced
    // the parameter values too.
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 1.0f);
    effect->dispatcher(effect, effSetProgramName, 0, 0, const_cast<char*>("Mine"), 0.0f);
    effect->dispatcher(effect, effGetProgramName, 0, 0, name, 0.0f);
    EXPECT_STREQ(name, "Mine");
}

TEST(TestVST2Effect, ChunksComeBackOnlyWithTheChunkFlag)
{
    CTestVST2Host host;
    AEffect* effect = host.Effect();
    void* data = nullptr;
    // Index 1 asks for the current program alone, index 0 further down for the whole bank.
    EXPECT_EQ(effect->dispatcher(effect, effGetChunk, 1, 0, &data, 0.0f), 0);
    host.Control().SetProgramChunks(effect, true);
    EXPECT_NE(effect->flags & effFlagsProgramChunks, 0);
    const VstIntPtr size = effect->dispatcher(effect, effGetChunk, 1, 0, &data, 0.0f);
    ASSERT_GT(size, 0);
    // Copied at once, because the memory belongs to the effect and later calls may change or reuse
    // it.
    const std::vector<char> program(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    // Moves the value away from 0.5, so that reading 0.5 again proves the chunk restored it.
    effect->setParameter(effect, 0, 0.9f);
    EXPECT_EQ(effect->dispatcher(effect, effSetChunk, 1, size, const_cast<char*>(program.data()), 0.0f), 1);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.5f);
    // A chunk of the wrong size is refused and changes nothing.
    effect->setParameter(effect, 0, 0.9f);
    EXPECT_EQ(effect->dispatcher(effect, effSetChunk, 1, size - 1, const_cast<char*>(program.data()), 0.0f), 0);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.9f);
    // The bank holds every program and the current one.
    effect->dispatcher(effect, effSetProgram, 0, 3, nullptr, 0.0f);
    // At this point program 0 holds 0.9, left from the refused chunk, and program 3 is current.
    // The bank has to bring back both.
    const VstIntPtr bankSize = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0.0f);
    const std::vector<char> bank(static_cast<const char*>(data), static_cast<const char*>(data) + bankSize);
    effect->dispatcher(effect, effSetProgram, 0, 0, nullptr, 0.0f);
    // Overwrites the 0.9 of program 0 after the bank was taken; the last check sees 0.9 again only
    // if the bank restored a program other than the current one.
    effect->setParameter(effect, 0, 0.125f);
    EXPECT_EQ(effect->dispatcher(effect, effSetChunk, 0, bankSize, const_cast<char*>(bank.data()), 0.0f), 1);
    EXPECT_EQ(effect->dispatcher(effect, effGetProgram, 0, 0, nullptr, 0.0f), 3);
    effect->dispatcher(effect, effSetProgram, 0, 0, nullptr, 0.0f);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.9f);
}

TEST(TestVST2Effect, ControlChangesTheAnswersAndTheLogHoldsTheArguments)
{
    CTestVST2Host host;
    AEffect* effect = host.Effect();
    MvTestVST2::IControl& control = host.Control();
    control.SetChannels(effect, 1, 6);
    control.SetLatency(effect, 10);
    control.SetProcessReplacingAbsent(effect);
    EXPECT_EQ(effect->numInputs, 1);
    EXPECT_EQ(effect->numOutputs, 6);
    EXPECT_EQ(effect->initialDelay, 10);
    EXPECT_EQ(effect->processReplacing, nullptr);

    // Asked once before and once after the control changes the answer, which is why the log holds
    // two effCanDo calls below.
    EXPECT_EQ(effect->dispatcher(effect, effCanDo, 0, 0, const_cast<char*>("bypass"), 0.0f), 0);
    control.SetCanDo(effect, "bypass", 1);
    EXPECT_EQ(effect->dispatcher(effect, effCanDo, 0, 0, const_cast<char*>("bypass"), 0.0f), 1);
    control.SetTailAnswer(effect, 4410);
    EXPECT_EQ(effect->dispatcher(effect, effGetTailSize, 0, 0, nullptr, 0.0f), 4410);

    ERect* rect = nullptr;
    EXPECT_EQ(effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0.0f), 0);
    EXPECT_EQ(rect, nullptr);
    // ERect lists top, left, bottom, right, so this is 300 high and 400 wide.
    control.SetEditorRect(effect, true, ERect{0, 0, 300, 400});
    EXPECT_EQ(effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0.0f), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 400);

    // The sample rate goes in the float argument and the block size in the value argument; the log
    // is checked for each in its own field.
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher(effect, effSetBlockSize, 0, 512, nullptr, 0.0f);
    const auto canDos = host.Calls(effCanDo);
    ASSERT_EQ(canDos.size(), 2u);
    EXPECT_STREQ(canDos[0].text, "bypass");
    ASSERT_EQ(host.Calls(effSetSampleRate).size(), 1u);
    EXPECT_EQ(host.Calls(effSetSampleRate)[0].opt, 48000.0f);
    EXPECT_EQ(host.Calls(effSetBlockSize)[0].value, 512);
    // The refused request counts as well: one call answered 0, the other 1.
    EXPECT_EQ(control.CountCalls(effect, effEditGetRect), 2);
}

TEST(TestVST2Effect, EchoesMidiInsideProcessingOrWhenAsked)
{
    CTestVST2Host host;
    AEffect* effect = host.Effect();
    std::vector<std::vector<unsigned char>> echoed;
    host.SetRoute([&](std::int32_t opcode, std::int32_t, std::intptr_t, void* ptr, float, std::intptr_t& answer) {
        // Tested before the cast below, since what ptr points to depends on the opcode.
        if (opcode != audioMasterProcessEvents)
        {
            return false;
        }
        const auto* events = static_cast<const VstEvents*>(ptr);
        for (int i = 0; i < events->numEvents; ++i)
        {
            const auto* midi = reinterpret_cast<const VstMidiEvent*>(VstEventsList(*events)[i]);
            // midiData holds plain char, where 0x90 may be negative; the cast makes it compare as
            // 0x90.
            echoed.push_back({static_cast<unsigned char>(midi->midiData[0]),
                              static_cast<unsigned char>(midi->midiData[1])});
        }
        answer = 1;
        return true;
    });
    VstMidiEvent note{};
    note.type = kVstMidiType;
    note.byteSize = sizeof(VstMidiEvent);
    note.midiData[0] = static_cast<char>(0x90);
    note.midiData[1] = 60;
    // A VstEvents list with room for a single event: the count, the reserved field, then the event
    // pointers.
    struct
    {
        VstInt32 numEvents;
        VstIntPtr reserved;
        VstEvent* events[1];
    } list{1, 0, {reinterpret_cast<VstEvent*>(&note)}};
    effect->dispatcher(effect, effProcessEvents, 0, 0, &list, 0.0f);
    // Receiving an event sends nothing back by itself; the echo comes from within the next
    // processReplacing.
    EXPECT_TRUE(echoed.empty());
    float buffer[4] = {};
    // One buffer serves both channels as input and output, as this test looks at the events and
    // not at the audio.
    float* channels[] = {buffer, buffer};
    effect->processReplacing(effect, channels, channels, 4);
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0], (std::vector<unsigned char>{0x90, 60}));
    ASSERT_EQ(host.Control().GetReceivedCount(effect), 1);

    host.Control().SetHoldEcho(effect, true);
    effect->dispatcher(effect, effProcessEvents, 0, 0, &list, 0.0f);
    effect->processReplacing(effect, channels, channels, 4);
    // Still the one echo from before: while held, the second note passes through processing
    // unsent, until EchoHeldEvents sends it and reports 1.
    EXPECT_EQ(echoed.size(), 1u);
    EXPECT_EQ(host.Control().EchoHeldEvents(effect), 1);
    EXPECT_EQ(echoed.size(), 2u);
}

TEST(TestVST2Effect, AsksForTheTimeWhenTold)
{
    CTestVST2Host host;
    AEffect* effect = host.Effect();
    VstTimeInfo time{};
    time.tempo = 133.0;
    host.SetRoute([&](std::int32_t opcode, std::int32_t, std::intptr_t, void*, float, std::intptr_t& answer) {
        // The time is handed over as an address in the integer answer. It is set for any opcode,
        // but the route returns true for audioMasterGetTime alone.
        answer = reinterpret_cast<std::intptr_t>(&time);
        return opcode == audioMasterGetTime;
    });
    float buffer[4] = {};
    float* channels[] = {buffer, buffer};
    effect->processReplacing(effect, channels, channels, 4);
    // The baseline: a block processed before SetAskTime asks for no time, so the count of 1 below
    // comes from the second block.
    EXPECT_EQ(host.CountHostCalls(audioMasterGetTime), 0);
    host.Control().SetAskTime(effect, true);
    effect->processReplacing(effect, channels, channels, 4);
    EXPECT_EQ(host.CountHostCalls(audioMasterGetTime), 1);
    ASSERT_NE(host.Control().GetLastTime(effect), nullptr);
    EXPECT_EQ(host.Control().GetLastTime(effect)->tempo, 133.0);
}

} // namespace
} // namespace Morvane::Tests
