/*
 * Loads small test effects through the VST 2 adapter, the shell walk and the host callback, and
 * compares what the host side reports with what the effects themselves recorded. A typical test
 * describes the next effects in a CNextEffects, makes an adapter with the fixture's Load or with
 * CreateVSTPluginAdapter, drives it, and then reads the effect's call log through Control or
 * Calls. The set-up must be given before the load, because it shapes effects made after it. Live
 * effects, logged calls and bundle references may already be there when a check begins, so many
 * tests take a baseline first and check the difference.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"

#include "Audio/PluginHost/VSTHost/VSTPluginAdapterFixture.h"
#include "Morvane/Audio/MIDI/CBufferMIDITarget.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTEditorAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTStateData.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/System/Bundles.h"
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Support/AllocationCounter.h"
#include "Support/AudioPluginConformance.h"
#include "Support/CHangGuard.h"
#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestAudioStreams.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <dlfcn.h>
#include <elf.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::VSTHost::CreateVSTPluginAdapter;
using Audio::VSTHost::CVSTPluginAdapter;
using Audio::VSTHost::CVSTPreset;
using Audio::VSTHost::CVSTShellIterator;
using Audio::VSTHost::CVSTStateData;
using Audio::VSTHost::ListVSTShellPlugins;
using Serialization::CMemDataObject;

// The ids of the shell's sub-plug-ins follow one another from the first, and the listing test
// expects them in this order. They are held as signed 32-bit values because that is the type the
// adapter and the shell walk give back.
constexpr std::int32_t kSubOne = static_cast<std::int32_t>(MvTestVST2::kShellFirstSubID);
constexpr std::int32_t kSubTwo = kSubOne + 1;
constexpr std::int32_t kSubThree = kSubOne + 2;

// Differs from its base only in this answer, which changes how a reader treats absent keys:
// DeSerialize accepts a stream of this type with keys missing, while the same keys in a plain
// CMemDataObject make it return false.
class CIncrementalState : public CMemDataObject
{
public:
    bool IsIncremental() const override { return true; }
};

// A failed Serialize is recorded as a test failure but does not end the test, since a function
// that returns a value cannot use the ASSERT macros. The caller then gets whatever was written up
// to that point.
CMemDataObject StateOf(const CVSTPluginAdapter& adapter)
{
    CMemDataObject state;
    EXPECT_TRUE(adapter.Serialize(state));
    return state;
}

// A key that cannot be read gives an empty vector, the same as a key with no bytes. Two missing
// chunks would therefore compare as equal, which is why the round-trip test first checks that its
// chunk is not empty.
std::vector<std::uint8_t> BytesOf(const CMemDataObject& state, const char* key)
{
    void* data = nullptr;
    std::int32_t size = 0;
    if (!state.ReadBytes(key, data, size))
    {
        return {};
    }
    // ReadBytes hands over an array that the caller has to free. The unique_ptr takes it at once,
    // so it is also freed if building the vector throws.
    std::unique_ptr<std::uint8_t[]> owned(static_cast<std::uint8_t*>(data));
    return std::vector<std::uint8_t>(owned.get(), owned.get() + size);
}

// The references the bundle object of the path holds now, the one asked here left out.
CFIndex BundleReferences(const char* path)
{
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, path, kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, true);
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    // Creating the bundle again retains the object that already stands for this path, so the count
    // includes the reference taken on the line before. With two held elsewhere the raw count is 3
    // and the result is 2.
    const CFIndex count = CFGetRetainCount(bundle) - 1;
    CFRelease(bundle);
    CFRelease(url);
    CFRelease(text);
    return count;
}

// ---- loading

TEST_F(VSTPluginAdapterTest, EntryPointIsVSTPluginMainElseMain)
{
    const struct
    {
        const char* bundle;
        std::int32_t entry;
    } cases[] = {{MV_TEST_VST2_BUNDLE, MvTestVST2::kEntryVSTPluginMain},
                 {MV_TEST_VST2_MAIN_BUNDLE, MvTestVST2::kEntryMain}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bundle);
        auto adapter = Load(c.bundle);
        ASSERT_NE(adapter, nullptr);
        // The first entry in an effect's log is its entry point being called, before any opcode is
        // dispatched. Its index tells which exported function the loader used, so a log that began
        // with anything else would fail on the opcode check first.
        const MvTestVST2::CCall& first = Control(c.bundle).GetCall(adapter->GetEffect(), 0);
        EXPECT_EQ(first.opcode, MvTestVST2::kEntryPointCall);
        EXPECT_EQ(first.index, c.entry);
    }
}

// Every refused file is one the test made; none of them is ever loaded, so nothing in it runs.
TEST_F(VSTPluginAdapterTest, ForeignModulesAreRefusedUnloaded)
{
    TemporaryFolder folder;
    // Makes the parent folders, copies the file and returns the new path, so a table row can
    // create its module in the same expression that names it. copy_file throws when the target
    // exists, so each target may be copied once only.
    const auto copy = [&](const std::string& from, const std::string& to)
    {
        std::filesystem::create_directories(std::filesystem::path(folder / to).parent_path());
        std::filesystem::copy_file(from, folder / to);
        return folder / to;
    };
    const std::string testBundleCode =
        std::string(MV_TEST_BUNDLE_PATH) + "/Contents/x86_64-linux/MvTestBundle.so";
    // The foreign build, entry points and all, marked as built for another machine.
    const std::string otherMachine = copy(MV_TEST_VST2_FOREIGN_MODULE, "Arm.so");
    {
        const std::uint16_t machine = EM_AARCH64;
        // Opening for both reading and writing keeps the file's contents; output alone would
        // truncate it. Only the two bytes of e_machine are replaced, at offset 18 (16 bytes of
        // e_ident and 2 of e_type), so the rest of the module stays a valid build with its entry
        // points.
        std::fstream file(otherMachine, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(offsetof(Elf64_Ehdr, e_machine));
        file.write(reinterpret_cast<const char*>(&machine), sizeof(machine));
    }
    // The path is what the loader is given, the executable is the file that must not end up
    // loaded, and named is the text the refusal must contain. An empty executable skips the check
    // for a loaded module. Where path and executable are the same file, one of the two makes it
    // and the other only spells its path; the initialisers run from left to right.
    const struct
    {
        const char* name;
        std::string path;
        std::string executable;
        const char* named;
    } cases[] = {
        {"an effect for another machine", otherMachine, otherMachine, "Arm.so"},
        {"a library without an entry point", folder / "Foreign.vst",
         copy(testBundleCode, "Foreign.vst/Contents/x86_64-linux/Foreign.so"), "Foreign.so"},
        {"a plain library without an entry point", copy(testBundleCode, "Library.so"), folder / "Library.so",
         "Library.so"},
        {"a text file", folder / "Text.vst",
         folder.WriteFile("Text.vst/Contents/x86_64-linux/Text.so", "#!/bin/sh\necho not a module\n"),
         "Text.so"},
        {"a plain text file", folder.WriteFile("Script.so", "#!/bin/sh\necho not a module\n"), "",
         "Script.so"},
        {"a text file inside a folder", folder / "Inside.vst",
         folder.WriteFile("Inside.vst/Inside.so", "not a module\n"), "Inside.so"},
        {"a module of another extension", copy(TestVST2Module(MV_TEST_VST2_BUNDLE), "Effect.dylib"),
         folder / "Effect.dylib", "Effect.dylib"},
        {"no executable", folder.MakeFolder("Empty.vst"), "", "Empty.vst"},
        {"another identity version", folder / "Other.vst",
         copy(MV_TEST_VST2_OTHER_VERSION_MODULE, "Other.vst/Contents/x86_64-linux/Other.so"), "Other.vst"},
        {"a missing bundle", folder / "Missing.vst", "", "Missing.vst"},
        {"a missing module", folder / "Missing.so", "", "Missing.so"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Core::CCharString reason;
        EXPECT_EQ(CreateVSTPluginAdapter(c.path.c_str(), 0, &reason), nullptr);
        EXPECT_NE(std::string(reason.GetString()).find(c.named), std::string::npos) << reason.GetString();
        // The reason has to stay on one line, whatever the refused file contains or the system's
        // loader says about it.
        EXPECT_EQ(std::string(reason.GetString()).find('\n'), std::string::npos);
        EXPECT_TRUE(ListVSTShellPlugins(c.path.c_str()).empty());
        if (!c.executable.empty())
        {
            // With RTLD_NOLOAD, dlopen loads nothing and gives a handle only for a module that is
            // already in the process. A null result therefore shows that neither the creation nor
            // the shell walk above left the file loaded.
            EXPECT_EQ(dlopen(c.executable.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr)
                << "the module was loaded";
        }
    }
    // A null or empty path is refused as well, here without a place for the reason, which shows
    // that the argument is optional on a failure too.
    EXPECT_EQ(CreateVSTPluginAdapter(nullptr, 0), nullptr);
    EXPECT_EQ(CreateVSTPluginAdapter("", 0), nullptr);
}

// A plain ".so" that exports an entry point loads, and so does a ".vst" folder holding one; a module
// with our identity keeps its editor, one without it is a real effect and never gets one.
TEST_F(VSTPluginAdapterTest, PlainModulesLoadAndOnlyOursGetAnEditor)
{
    const struct
    {
        const char* name;
        std::string path;
        std::string module;
        bool editor;
    } cases[] = {
        {"our module by its own path", TestVST2Module(MV_TEST_VST2_BUNDLE),
         TestVST2Module(MV_TEST_VST2_BUNDLE), true},
        {"a foreign module", MV_TEST_VST2_FOREIGN_MODULE, MV_TEST_VST2_FOREIGN_MODULE, false},
        {"a folder holding a foreign module", MV_TEST_VST2_FOREIGN_BUNDLE, MV_TEST_VST2_FOREIGN_MODULE,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Core::CCharString reason;
        auto adapter = CreateVSTPluginAdapter(c.path.c_str(), 0, &reason);
        ASSERT_NE(adapter, nullptr) << reason.GetString();
        EXPECT_STREQ(adapter->GetProductInfo().GetName(), "MvTestVST2");
        // The effect announces an editor in each case, the foreign ones included. The missing
        // editor checked on the next line is thus the adapter's decision and not something the
        // effect lacks.
        EXPECT_NE(adapter->GetEffect()->flags & effFlagsHasEditor, 0);
        EXPECT_EQ(adapter->GetEditor() != nullptr, c.editor);
        // Finds the module the adapter has already loaded, without loading another, to reach the
        // control object of exactly that module. The handle counts as one more reference, and
        // dlclose below gives back just that one; the adapter still holds the module, so the
        // control pointer stays usable.
        void* module = dlopen(c.module.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(module, nullptr) << "the loader did not load " << c.module;
        auto control = reinterpret_cast<MvTestVST2::MvFakeControlProc>(dlsym(module, "MvFakeControl"))();
        dlclose(module);
        EXPECT_EQ(control->CountCalls(adapter->GetEffect(), effEditOpen), 0);
        EXPECT_EQ(ListVSTShellPlugins(c.path.c_str()).size(), 1u);

        // Our module's output is heard as written; a foreign module's block holding an infinity goes
        // out silent.
        control->SetLatency(adapter->GetEffect(), 0);
        Audio::Plugin::IAudioProcessor& processor = adapter->GetAudioProcessor();
        Audio::DSP::CProcessSetup setup;
        setup.maxBlockSize = 16;
        processor.Init(48000.0, setup);
        processor.Start();
        CStereoTestBlock block(16, 1.0f);
        // One bad sample in one channel is enough for the check. With the latency set to 0 above,
        // input frame 3 comes out at output frame 3, which is where the result is read.
        block.in[0][3] = std::numeric_limits<float>::infinity();
        processor.Process(block.context);
        processor.Stop();
        EXPECT_EQ(block.out[0][3], c.editor ? std::numeric_limits<float>::infinity() : 0.0f);
        // Looks at the other channel and another frame than the one with the infinity. Our module
        // gives its ordinary 0.25 there for an input of 1.0, while for a foreign module the whole
        // block is silenced, so this sample is 0 although it was finite.
        EXPECT_EQ(block.out[1][0], c.editor ? 0.25f : 0.0f);
        EXPECT_EQ(processor.TakeNonFiniteOutputReport(), !c.editor);
    }
}

// The foreign module sets flush-to-zero and denormals-are-zero when its code is loaded, as real modules
// built to flush denormals do. Loaded code stays loaded, so copies of it that this process has never
// loaded show what a first load does, through the VST 2 loader and as a plain library: the thread keeps
// its own modes.
TEST(VSTModuleLoadingTest, AModuleLoadedForTheFirstTimeLeavesTheThreadsFloatingPointModes)
{
    TemporaryFolder folder;
    // Two copies are needed because the first one is already loaded by the time the second loading
    // path is tried. A library's initialisers run on its first load only, so reusing a file would
    // prove nothing about the second path.
    const std::filesystem::path effectCopy = folder / "FreshForeign.so";
    const std::filesystem::path libraryCopy = folder / "FreshLibrary.so";
    std::filesystem::copy_file(MV_TEST_VST2_FOREIGN_MODULE, effectCopy);
    std::filesystem::copy_file(MV_TEST_VST2_FOREIGN_MODULE, libraryCopy);
    const unsigned modes = _mm_getcsr();
    // 0x8040 is 0x8000 (flush-to-zero) and 0x0040 (denormals-are-zero) in the SSE control
    // register. If either were already set here, a module that sets them would change nothing and
    // the comparisons below would pass without showing anything.
    ASSERT_EQ(modes & 0x8040u, 0u) << "the test thread flushes denormals already";
    Core::CCharString reason;
    auto adapter = CreateVSTPluginAdapter(effectCopy.c_str(), 0, &reason);
    ASSERT_NE(adapter, nullptr) << reason.GetString();
    // Compares the whole register, exception flags included, so loading must put back exactly the
    // value read before it and not just the two denormal bits.
    EXPECT_EQ(_mm_getcsr(), modes);
    adapter.reset();
    void* library = System::OpenLibrary(libraryCopy.c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(_mm_getcsr(), modes);
    System::CloseLibrary(library);
}

// An effect that leaves flush-to-zero and denormals-are-zero set after each of its calls, as code built
// to flush denormals does: every call the host makes into it gives the thread its own modes back, on the
// main thread (loading, parameters, programs, preset files, state, closing) and on the audio thread.
TEST_F(VSTPluginAdapterTest, EveryCallIntoTheEffectGivesTheThreadItsModesBack)
{
    constexpr unsigned kFlushDenormals = 0x8040u;
    // The control bits; the exception flags below them change with any arithmetic.
    constexpr unsigned kControl = 0xFFC0u;
    const unsigned modes = _mm_getcsr() & kControl;
    ASSERT_EQ(modes & kFlushDenormals, 0u) << "the test thread flushes denormals already";
    // Checks the calling thread against the modes taken at the start. The register belongs to the
    // thread, so this serves the main thread only; the audio thread below takes its own two
    // readings. The text names the stage that failed.
    const auto kept = [modes](const char* what) { EXPECT_EQ(_mm_getcsr() & kControl, modes) << what; };
    MvTestVST2::CNextEffects setUp;
    setUp.setsFloatingPointModes = true;
    auto adapter = Load(MV_TEST_VST2_BUNDLE, 0, setUp);
    ASSERT_NE(adapter, nullptr);
    kept("loading");
    // The effect does leave them set, called directly.
    AEffect* effect = adapter->GetEffect();
    // Calls the effect's own function pointer and so goes round the adapter, which would restore
    // the modes. It proves that the effect really disturbs them; otherwise each check in this test
    // could pass with an effect that does nothing.
    effect->getParameter(effect, 0);
    const unsigned left = _mm_getcsr();
    // Puts the thread right by hand after the direct call, or the later checks would fail for a
    // change the test made itself. The assertion comes after this line, so the modes are restored
    // even when it ends the test.
    _mm_setcsr(_mm_getcsr() & ~kFlushDenormals);
    ASSERT_NE(left & kFlushDenormals, 0u);

    Audio::Plugin::IAudioProcessor& processor = adapter->GetAudioProcessor();
    Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = 64;
    processor.Init(48000.0, setup);
    processor.Start();
    kept("set-up");
    unsigned audioBefore = 0;
    unsigned audioAfter = 0;
    std::thread audio(
        [&]
        {
            // The block is longer than the maxBlockSize of 64 given to Init, and two are processed
            // in a row. The second reading is taken after both, so a mode left behind by either
            // call would show in it.
            CStereoTestBlock block(200, 0.5f);
            audioBefore = _mm_getcsr() & kControl;
            processor.Process(block.context);
            processor.Process(block.context);
            audioAfter = _mm_getcsr() & kControl;
        });
    // The join orders the thread's writes to the two plain variables before the reads below, so
    // they need not be atomic.
    audio.join();
    EXPECT_EQ(audioBefore & kFlushDenormals, 0u);
    EXPECT_EQ(audioAfter, audioBefore) << "the audio thread";
    processor.Stop();

    auto& parameter = processor.GetParameters().GetItem(0);
    parameter.SetValue(0.3);
    // Compared as floats because the effect's parameters are floats: 0.3 comes back as about
    // 0.30000001, which is not equal to the double 0.3.
    EXPECT_FLOAT_EQ(static_cast<float>(parameter.GetValue()), 0.3f);
    kept("parameters");
    adapter->GetPresets().GetItem(1).GetName();
    adapter->GetPresets().GetItem(1).Load();
    kept("programs");
    TemporaryFolder folder;
    const std::string preset = folder / "Kept.fxp";
    EXPECT_TRUE(adapter->GetPresetFileWriter()->Save(preset.c_str()));
    EXPECT_TRUE(adapter->GetPresetFileReader()->Load(preset.c_str()));
    kept("preset files");
    CMemDataObject state = StateOf(*adapter);
    EXPECT_TRUE(adapter->DeSerialize(state));
    kept("state");
    adapter.reset();
    kept("closing");
}

// What the entry point gives is checked before the effect is opened, by the loader and by the shell
// walk alike: a record that cannot be driven, or whose counts would size the host's tables from garbage,
// is refused with its file and field named, and closed only when it has a dispatcher to close it with.
TEST_F(VSTPluginAdapterTest, EffectRecordsThatCannotBeDrivenAreRefused)
{
    MvTestVST2::IControl& control = Control();
    // The baselines are taken before any case runs. Each case must bring the number of live
    // effects back to this one and add no stray call, so effects made by other tests do not
    // disturb the check.
    const int live = control.GetLiveCount();
    const int strayCalls = control.GetStrayCalls();
    // A record of these counts, as the entry point gives it.
    const auto counts = [](int inputs, int outputs, int parameters = 3, int programs = MvTestVST2::kPrograms)
    {
        MvTestVST2::CNextEffects setUp;
        setUp.setRawCounts = true;
        setUp.rawInputs = inputs;
        setUp.rawOutputs = outputs;
        setUp.rawParams = parameters;
        setUp.rawPrograms = programs;
        return setUp;
    };
    MvTestVST2::CNextEffects none;
    none.noEffect = true;
    MvTestVST2::CNextEffects withoutMagic;
    withoutMagic.withoutMagic = true;
    MvTestVST2::CNextEffects withoutDispatcher;
    withoutDispatcher.withoutDispatcher = true;
    MvTestVST2::CNextEffects withoutProcess;
    withoutProcess.withoutProcessReplacing = true;
    MvTestVST2::CNextEffects withoutAccessors;
    withoutAccessors.withoutParameterAccessors = true;
    constexpr int kMost = std::numeric_limits<std::int32_t>::max();
    // The text in why has to appear in the refusal, and for the counts it includes the number
    // itself. 257 channels and 16385 parameters are one past the largest values admitted, so
    // together with the two loads at the end of the test they fix both sides of each limit.
    const struct
    {
        const char* name;
        MvTestVST2::CNextEffects setUp;
        const char* why;
        // Whether the shell walk refuses it too: it never processes, so it needs no process routine
        // and no accessors.
        bool walkRefuses;
    } cases[] = {
        {"no effect", none, "gave no effect", true},
        {"no magic", withoutMagic, "magic", true},
        {"no dispatcher", withoutDispatcher, "no dispatcher", true},
        {"no process routine", withoutProcess, "no processReplacing", false},
        {"no parameter accessors", withoutAccessors, "3 parameters but no getParameter", false},
        {"negative inputs", counts(-1, 2), "-1 inputs", true},
        {"negative outputs", counts(2, -3), "-3 outputs", true},
        {"too many inputs", counts(257, 2), "257 inputs", true},
        {"too many outputs", counts(2, 257), "257 outputs", true},
        {"2^31-1 parameters", counts(2, 2, kMost), "2147483647 parameters (numParams; 0 to 16384", true},
        {"-1 parameters", counts(2, 2, -1), "-1 parameters (numParams", true},
        {"16385 parameters", counts(2, 2, 16385), "16385 parameters", true},
        {"2^31-1 programs", counts(2, 2, 3, kMost), "2147483647 programs (numPrograms; 0 to 16384", true},
        {"-1 programs", counts(2, 2, 3, -1), "-1 programs (numPrograms", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The set-up holds for both the creation and the shell walk below, as each makes its own
        // effect. It is cleared straight after them, so that nothing made later gets the faulty
        // record.
        control.SetNextEffects(c.setUp);
        Core::CCharString reason;
        EXPECT_EQ(CreateVSTPluginAdapter(MV_TEST_VST2_BUNDLE, 0, &reason), nullptr);
        // Two of the cases are still listed: an effect without a process routine and one without
        // parameter accessors can tell their names, although they cannot be driven.
        EXPECT_EQ(ListVSTShellPlugins(MV_TEST_VST2_BUNDLE).empty(), c.walkRefuses);
        control.SetNextEffects({});
        const std::string text = reason.GetString();
        EXPECT_NE(text.find("MvTestVST2.vst"), std::string::npos) << text;
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), std::string::npos);
        // Each effect made was closed, and the record without the magic was never called.
        EXPECT_EQ(control.GetLiveCount(), live);
        EXPECT_EQ(control.GetStrayCalls(), strayCalls);
    }
    // The widest and largest records admitted still load.
    auto widest = Load(MV_TEST_VST2_BUNDLE, 0, counts(kMvVST2MaxChannels, kMvVST2MaxChannels));
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(widest->GetEffect()->numOutputs, 256);
    // These are the values at the limits, 256 channels and 16384 parameters and programs. One more
    // of each is refused above, so a check changed from greater-than to greater-or-equal would
    // fail here.
    auto largest = Load(MV_TEST_VST2_BUNDLE, 0, counts(2, 2, kMvVST2MaxParameters, kMvVST2MaxPrograms));
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->GetProcessor().GetParamsAdapter().GetCount(), 16384);
    EXPECT_EQ(largest->GetPresets().GetCount(), 16384);
}

// The id asked for is known to the callback only while the entry point runs, when there is no
// effect yet that could carry it. Outside that call the question is answered with 0, with or
// without an effect.
TEST_F(VSTPluginAdapterTest, ShellIDIsAnsweredDuringTheEntryCallOnly)
{
    auto adapter = Load(MV_TEST_VST2_SHELL_BUNDLE, 5);
    ASSERT_NE(adapter, nullptr);
    // The value logged with the entry call is the id the effect was answered. 5 is not among the
    // shell's listed ids, so it can have come only from the argument of Load.
    EXPECT_EQ(Control(MV_TEST_VST2_SHELL_BUNDLE).GetCall(adapter->GetEffect(), 0).value, 5);
    EXPECT_EQ(CVSTPluginAdapter::VSTHostCallback(nullptr, audioMasterCurrentId, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(
        CVSTPluginAdapter::VSTHostCallback(adapter->GetEffect(), audioMasterCurrentId, 0, 0, nullptr, 0.0f),
        0);

    auto sub = Load(MV_TEST_VST2_SHELL_BUNDLE, kSubTwo);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetUniqueID(), kSubTwo);
    EXPECT_STREQ(sub->GetProductInfo().GetName(), "Shell Two");
}

TEST_F(VSTPluginAdapterTest, EffectIsOpenedWithItsAdapterInPlaceButNotServed)
{
    auto adapter = Load();
    ASSERT_NE(adapter, nullptr);
    const auto open = Calls(*adapter, effOpen);
    const auto field = Calls(*adapter, MvTestVST2::kOpenHostFieldCall);
    // Exactly one entry of each kind is expected: the effect is opened once, and while it is being
    // opened it notes what its host field holds. The asserts also guard the indexing below.
    ASSERT_EQ(open.size(), 1u);
    ASSERT_EQ(field.size(), 1u);
    // The host field holds, from effOpen on, the link through which the callback finds the adapter.
    EXPECT_NE(field[0].value, 0);
    EXPECT_EQ(field[0].value, adapter->GetEffect()->resvd1);
    EXPECT_EQ(adapter->GetEffect()->resvd2, 0);
    // The effect automated its first parameter inside effOpen, before the processor existed: the
    // adapter was not ready and nothing was reached.
    EXPECT_EQ(adapter->GetProcessor().GetParamsAdapter().GetCount(), 3);
}

// The missing process routine is found before any adapter is handed out, and the failed creation
// has to undo what it began: close the effect and drop its own bundle reference.
TEST_F(VSTPluginAdapterTest, EffectWithoutProcessReplacingIsClosedAndRefused)
{
    MvTestVST2::IControl& control = Control();
    const int live = control.GetLiveCount();
    const CFIndex references = BundleReferences(MV_TEST_VST2_BUNDLE);
    MvTestVST2::CNextEffects setUp;
    setUp.withoutProcessReplacing = true;
    control.SetNextEffects(setUp);
    Core::CCharString reason;
    EXPECT_EQ(CreateVSTPluginAdapter(MV_TEST_VST2_BUNDLE, 0, &reason), nullptr);
    EXPECT_NE(std::string(reason.GetString()).find("processReplacing"), std::string::npos);
    // effClose freed the effect; of the two references loading took, only the one kept for the life
    // of the process remains.
    EXPECT_EQ(control.GetLiveCount(), live);
    EXPECT_EQ(BundleReferences(MV_TEST_VST2_BUNDLE), references + 1);
}

// Traces the bundle's references through one life. From a baseline of r they are r + 2 while the
// adapter lives, one of them its own and one kept for the process, and r + 1 after it is gone.
// Falling back to r would mean that the module could be unloaded.
TEST_F(VSTPluginAdapterTest, DestructionDetachesClosesAndReleases)
{
    const int live = Control().GetLiveCount();
    const CFIndex references = BundleReferences(MV_TEST_VST2_BUNDLE);
    auto adapter = Load();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(Control().GetLiveCount(), live + 1);
    EXPECT_EQ(BundleReferences(MV_TEST_VST2_BUNDLE), references + 2);
    adapter.reset();
    EXPECT_EQ(Control().GetLiveCount(), live);
    EXPECT_EQ(BundleReferences(MV_TEST_VST2_BUNDLE), references + 1);
}

// The effect's calls from the last ClearCalls to its effClose, read as it closes.
struct CClosingCalls
{
    // The log has to be copied inside effClose, because the effect is freed by that call and
    // cannot be asked afterwards. The hook is a plain function pointer, so the object to fill
    // arrives as the context and must outlive the adapter.
    static void Read(AEffect* effect, void* context)
    {
        auto* self = static_cast<CClosingCalls*>(context);
        for (int i = 0; i < self->control->GetCallCount(effect); ++i)
        {
            self->calls.push_back(self->control->GetCall(effect, i));
        }
    }

    MvTestVST2::IControl* control = nullptr;
    std::vector<MvTestVST2::CCall> calls;
};

TEST_F(VSTPluginAdapterTest, AStartedEffectIsStoppedAndSuspendedBeforeItIsClosed)
{
    for (const bool started : {true, false})
    {
        SCOPED_TRACE(started);
        CClosingCalls closing;
        closing.control = &Control();
        MvTestVST2::CNextEffects setUp;
        setUp.onClose = &CClosingCalls::Read;
        setUp.onCloseContext = &closing;
        auto adapter = Load(MV_TEST_VST2_BUNDLE, 0, setUp);
        ASSERT_NE(adapter, nullptr);
        if (started)
        {
            // Init alone is enough to leave the effect running; Start is not called here. The
            // expected list below therefore holds both the stop and the suspend, although no block
            // was ever processed.
            adapter->GetAudioProcessor().Init(48000.0, Audio::DSP::CProcessSetup{.maxBlockSize = 256});
        }
        // Forgets what loading and Init did, which includes turning the effect on. What is left in
        // the log is the closing, so each effMainsChanged found there must carry 0, meaning off.
        Control().ClearCalls(adapter->GetEffect());
        adapter.reset();
        ASSERT_FALSE(closing.calls.empty());
        EXPECT_EQ(closing.calls.back().opcode, effClose);
        std::vector<std::int32_t> stops;
        for (const MvTestVST2::CCall& call : closing.calls)
        {
            if (call.opcode == effStopProcess || call.opcode == effMainsChanged)
            {
                stops.push_back(call.opcode);
                EXPECT_EQ(call.value, 0);
            }
        }
        // The order matters as well as the presence: processing is stopped first and the effect is
        // suspended after it. An effect that was never started gets neither call before effClose.
        const std::vector<std::int32_t> expected =
            started ? std::vector<std::int32_t>{effStopProcess, effMainsChanged}
                    : std::vector<std::int32_t>{};
        EXPECT_EQ(stops, expected);
    }
}

// A thread of the effect's own that calls the host until the effect is closed, which ends it.
struct CAutomatingThread
{
    // Runs inside effClose, on the thread that destroys the adapter. Waiting for the thread here
    // means that it makes no call once the effect is freed, yet it may call at any moment of the
    // unload before that. If the host held a lock that its callback needs, this join would never
    // return, and the hang guard covers that.
    static void Stop(AEffect*, void* context)
    {
        auto* self = static_cast<CAutomatingThread*>(context);
        self->stop = true;
        self->thread.join();
    }

    // Written by the closing thread and read in the loop of the other, so it has to be atomic. The
    // counter below lets the main thread see that the loop is really running.
    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    std::thread thread;
};

TEST_F(VSTPluginAdapterTest, AnEffectThreadAutomatingWhileItIsUnloadedReachesNothingFreed)
{
    CHangGuard hang("unloads while an effect's thread automates");
    std::atomic<int> heard{0};
    // Declared outside the loop so that it outlives each adapter whose parameter it is connected
    // to.
    CFunctionCommand listener([&] { heard.fetch_add(1); });
    for (int round = 0; round < 400; ++round)
    {
        // Made before the adapter and so destroyed after it, also when the test ends early. The
        // hook that effClose calls still finds it in place.
        CAutomatingThread automating;
        MvTestVST2::CNextEffects setUp;
        setUp.onClose = &CAutomatingThread::Stop;
        setUp.onCloseContext = &automating;
        auto adapter = Load(MV_TEST_VST2_BUNDLE, 0, setUp);
        ASSERT_NE(adapter, nullptr);
        adapter->GetProcessor().GetParamsAdapter().GetItem(0).GetValueChangedEvent().Connect(&listener);
        MvTestVST2::IControl& control = Control();
        AEffect* effect = adapter->GetEffect();
        automating.thread = std::thread(
            [&]
            {
                for (int n = 0; !automating.stop.load(); ++n)
                {
                    control.CallHost(effect, audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
                    // The value runs from 0.00 to 0.99 and starts again, so n = 250 sends 0.5.
                    // Neighbouring calls differ, which keeps each one a real change of the
                    // parameter.
                    control.CallHost(effect, audioMasterAutomate, 0, 0, nullptr, (n % 100) / 100.0f);
                    control.CallHost(effect, audioMasterEndEdit, 0, 0, nullptr, 0.0f);
                    automating.calls.fetch_add(1);
                }
            });
        // Waits until one full round of begin, automate and end has gone through. Without it the
        // unload could finish before the thread had made its first call, and the round would test
        // nothing.
        while (automating.calls.load() == 0)
        {
            std::this_thread::yield();
        }
        // The thread keeps calling through the whole unload, up to effClose.
        adapter.reset();
        // Shows that the thread was joined in effClose. Destroying a std::thread that is still
        // joinable would end the whole process.
        EXPECT_FALSE(automating.thread.joinable());
    }
    // Guards against an empty success: at least some of the automation must have reached the
    // parameter while its adapter was alive.
    EXPECT_GT(heard.load(), 0);
}

// ---- product information

TEST_F(VSTPluginAdapterTest, ProductInformationComesFromTheEffect)
{
    MvTestVST2::CNextEffects texts;
    texts.setTexts = true;
    std::strcpy(texts.vendor, "Acme Sound");
    std::strcpy(texts.product, "Widget Pro");
    // The bundle's name differs from the effect's own, "MvTestVST2".
    auto adapter = Load(MV_TEST_VST2_MAIN_BUNDLE, 0, texts);
    ASSERT_NE(adapter, nullptr);
    const auto& info = adapter->GetProductInfo();
    EXPECT_STREQ(info.GetName(), "MvTestVST2Main");
    EXPECT_STREQ(info.GetCopyright(), "Acme Sound");
    EXPECT_STREQ(info.GetMaker(), "Acme Sound");
    EXPECT_STREQ(info.GetComment(), "Widget Pro");

    const struct
    {
        // The effect's answer for its category is mapped to the host's own numbering. 12 and -1
        // both end at 14, while 0 has a value of its own, 13. The synth flag wins over the answer:
        // 6 gives 9 without it and 1 with it.
        std::intptr_t answer;
        bool synth;
        std::int32_t category;
    } cases[] = {{2, false, 1},   {6, false, 9},  {11, false, 12}, {12, false, 14},
                 {-1, false, 14}, {0, false, 13}, {1, false, 0},   {6, true, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "category " << c.answer << (c.synth ? " synth" : ""));
        MvTestVST2::CNextEffects setUp;
        setUp.setCategory = true;
        setUp.category = c.answer;
        setUp.synth = c.synth;
        auto categorised = Load(MV_TEST_VST2_BUNDLE, 0, setUp);
        ASSERT_NE(categorised, nullptr);
        EXPECT_EQ(categorised->GetProductInfo().GetCategory(), c.category);
    }
}

// ---- host callback

struct CCallbackCase
{
    // Whatever a row leaves out stays null or 0, and the three answers do so too. A row with only
    // a name and an opcode, such as "current id", thus passes a null pointer and expects 0 in all
    // three situations.
    const char* name;
    std::int32_t opcode;
    std::int32_t index = 0;
    std::intptr_t value = 0;
    // Chooses what Ask passes as the callback's pointer: null, the row's text, a buffer to be
    // filled, or a list with one MIDI event.
    enum Pointer
    {
        None,
        Text,
        Buffer,
        Events
    } pointer = None;
    const char* text = nullptr;
    // The answers with a ready adapter, during construction (not ready), and without an adapter.
    std::intptr_t ready = 0;
    std::intptr_t notReady = 0;
    std::intptr_t noAdapter = 0;
};

// Stands for the time record's address, which only the ready adapter knows.
constexpr std::intptr_t kTimeAddress = -77;

// The order of the rows is shared with two lists in the test below: the answers collected during
// effOpen and the expected side effects, both matched by position. A row added before "size
// window" also needs an entry in the list of side effects, or the later entries would belong to
// the wrong rows.
const CCallbackCase kCallbackCases[] = {
    {"version", audioMasterVersion, 0, 0, CCallbackCase::None, nullptr, 2400, 2400, 2400},
    {"current id", audioMasterCurrentId},
    {"automate", audioMasterAutomate, 0},
    {"automate before the first", audioMasterAutomate, -1},
    {"automate past the last", audioMasterAutomate, 3},
    {"begin edit", audioMasterBeginEdit, 0},
    {"begin edit past the last", audioMasterBeginEdit, 3},
    {"end edit", audioMasterEndEdit, 0},
    {"end edit before the first", audioMasterEndEdit, -1},
    {"time", audioMasterGetTime, 0, 0, CCallbackCase::None, nullptr, kTimeAddress, 0, 0},
    {"events", audioMasterProcessEvents, 0, 0, CCallbackCase::Events, nullptr, 1, 0, 0},
    {"no events", audioMasterProcessEvents},
    {"size window", audioMasterSizeWindow, 321, 123, CCallbackCase::None, nullptr, 1, 1, 1},
    {"sample rate", audioMasterGetSampleRate, 0, 0, CCallbackCase::None, nullptr, 48000, 44100, 44100},
    {"block size", audioMasterGetBlockSize, 0, 0, CCallbackCase::None, nullptr, 1024, 512, 512},
    {"vendor", audioMasterGetVendorString, 0, 0, CCallbackCase::Buffer},
    {"product", audioMasterGetProductString, 0, 0, CCallbackCase::Buffer},
    {"vendor into null", audioMasterGetVendorString},
    {"product into null", audioMasterGetProductString},
    {"vendor version", audioMasterGetVendorVersion, 0, 0, CCallbackCase::None, nullptr, 1000, 1000, 1000},
    {"language", audioMasterGetLanguage, 0, 0, CCallbackCase::None, nullptr, 1, 1, 1},
    {"can do sizeWindow", audioMasterCanDo, 0, 0, CCallbackCase::Text, "sizeWindow", 1, 1, 1},
    {"can do SizeWindow", audioMasterCanDo, 0, 0, CCallbackCase::Text, "SizeWindow"},
    {"can do sendVstEvents", audioMasterCanDo, 0, 0, CCallbackCase::Text, "sendVstEvents", 1, 1, 1},
    {"can do sendVstMidiEvent", audioMasterCanDo, 0, 0, CCallbackCase::Text, "sendVstMidiEvent", 1, 1, 1},
    {"can do receiveVstMidiEvent", audioMasterCanDo, 0, 0, CCallbackCase::Text, "receiveVstMidiEvent", 1, 1,
     1},
    {"can do receiveVstEvents", audioMasterCanDo, 0, 0, CCallbackCase::Text, "receiveVstEvents", 1, 1, 1},
    {"can do shellCategory", audioMasterCanDo, 0, 0, CCallbackCase::Text, "shellCategory", 1, 1, 1},
    {"can do sendVstTimeInfo", audioMasterCanDo, 0, 0, CCallbackCase::Text, "sendVstTimeInfo", 1, 1, 1},
    {"can do something else", audioMasterCanDo, 0, 0, CCallbackCase::Text, "offline"},
    {"can do null", audioMasterCanDo},
    {"opcode 47", 47, 0, 0, CCallbackCase::None, nullptr},
    {"opcode 1000", 1000, 1, 1, CCallbackCase::Text, "sizeWindow"},
    {"opcode -1", -1},
};

// The last field tells whether a text was cut to its field: a zero in byte 63 and byte 64 left
// alone.
struct CCallbackAnswer
{
    std::intptr_t answer = 0;
    std::string text;
    bool cut = false;
};

// Builds the arguments of a row afresh and calls the callback directly, as an effect would. The
// buffer and the event list are local, so they last for this one call.
CCallbackAnswer Ask(AEffect* effect, const CCallbackCase& c)
{
    char buffer[100];
    // The filler makes untouched bytes recognisable: an 'x' at position 64 afterwards shows that
    // the callback wrote nothing there.
    std::memset(buffer, 'x', sizeof(buffer));
    VstMidiEvent note{};
    note.type = kVstMidiType;
    note.byteSize = sizeof(note);
    // A note-on on the first channel, for note 60 at velocity 100. The cast is needed because 0x90
    // does not fit a signed char.
    note.midiData[0] = static_cast<char>(0x90);
    note.midiData[1] = 60;
    note.midiData[2] = 100;
    VstEvents events{};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<VstEvent*>(&note);
    void* pointer = nullptr;
    switch (c.pointer)
    {
        case CCallbackCase::Text:
            pointer = const_cast<char*>(c.text);
            break;
        case CCallbackCase::Buffer:
            pointer = buffer;
            break;
        case CCallbackCase::Events:
            pointer = &events;
            break;
        case CCallbackCase::None:
            break;
    }
    CCallbackAnswer answer;
    answer.answer = CVSTPluginAdapter::VSTHostCallback(effect, c.opcode, c.index, c.value, pointer, 0.0f);
    if (c.pointer == CCallbackCase::Buffer)
    {
        answer.cut = buffer[63] == '\0' && buffer[64] == 'x';
        // Ends the text by hand before it is copied. If the callback had written nothing, the
        // string would be 63 filler characters and fail the comparison, and the read cannot run
        // past the buffer.
        buffer[63] = '\0';
        answer.text = buffer;
    }
    return answer;
}

TEST_F(VSTPluginAdapterTest, HostCallbackAnswersReadyNotReadyAndWithoutAdapter)
{
    // The not-ready column is asked by the effect inside effOpen, while its adapter is being built.
    std::vector<CCallbackAnswer> notReady;
    MvTestVST2::CNextEffects setUp;
    // A lambda without captures turns into the plain function pointer that the hook needs, so the
    // vector travels as the context. It runs within Load, so the answers are complete when Load
    // returns.
    setUp.onOpen = [](AEffect* effect, void* context)
    {
        for (const CCallbackCase& c : kCallbackCases)
        {
            static_cast<std::vector<CCallbackAnswer>*>(context)->push_back(Ask(effect, c));
        }
    };
    setUp.onOpenContext = &notReady;
    auto adapter = Load(MV_TEST_VST2_BUNDLE, 0, setUp);
    ASSERT_NE(adapter, nullptr);
    ASSERT_EQ(notReady.size(), std::size(kCallbackCases));
    // The fractional rate tells cutting from rounding: the table expects 48000, and rounding would
    // give 48001. The set-up is left at its defaults, for which the ready column expects a block
    // size of 1024 in place of the 512 given before.
    adapter->GetAudioProcessor().Init(48000.7, {});

    CEventLog log;
    auto& parameter = adapter->GetProcessor().GetParamsAdapter().GetItem(0);
    log.Watch(parameter.GetValueChangedEvent(), "changed");
    log.Watch(parameter.GetBeginCaptureEvent(), "begin");
    log.Watch(parameter.GetEndCaptureEvent(), "end");
    auto* editor = static_cast<Audio::VSTHost::CVSTEditorAdapter*>(adapter->GetEditor());
    ASSERT_NE(editor, nullptr);
    log.Watch(editor->GetSizeChangedEvent(), "size");

    // Only the first thirteen rows are spelled out; the remaining ones are empty and expect no
    // event. Position 2 is "automate", 5 "begin edit", 7 "end edit" and 12 "size window". The rows
    // with index -1 or 3 expect nothing, because the effect has parameters 0 to 2.
    const std::vector<std::string> sideEffects[std::size(kCallbackCases)] = {
        {}, {}, {"changed"}, {}, {}, {"begin"}, {}, {"end"}, {}, {}, {}, {}, {"size"}};
    for (std::size_t i = 0; i < std::size(kCallbackCases); ++i)
    {
        const CCallbackCase& c = kCallbackCases[i];
        SCOPED_TRACE(c.name);
        const CCallbackAnswer ready = Ask(adapter->GetEffect(), c);
        // Asked before the log is read, so a callback without an effect that still raised an event
        // on this adapter would be caught along with the others.
        const CCallbackAnswer none = Ask(nullptr, c);
        const std::intptr_t expected =
            c.ready == kTimeAddress ? reinterpret_cast<std::intptr_t>(adapter->GetProcessor().GetTimeInfo())
                                    : c.ready;
        EXPECT_EQ(ready.answer, expected);
        EXPECT_EQ(notReady[i].answer, c.notReady);
        EXPECT_EQ(none.answer, c.noAdapter);
        EXPECT_EQ(log.Take(), sideEffects[i]);
        if (c.pointer == CCallbackCase::Buffer)
        {
            const char* expectedText =
                c.opcode == audioMasterGetVendorString ? "Quendrix Audio" : "Quendrix's VST Host";
            // The cast gives the three pointers one type. The vector is not const, so its
            // element's address would be a plain CCallbackAnswer pointer, and the list's type
            // could not be deduced from a mixture.
            for (const CCallbackAnswer* answer :
                 {&ready, static_cast<const CCallbackAnswer*>(&notReady[i]), &none})
            {
                EXPECT_EQ(answer->text, expectedText);
                EXPECT_TRUE(answer->cut);
            }
        }
    }
    // The "size window" row passes the width as index and the height as value, and the editor
    // still has that size after the remaining rows.
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(321, 123));
}

// Asking whether "sizeWindow" is supported, or a size, tells the editor that the effect reports its
// sizes: it stops asking for the rectangle.
TEST_F(VSTPluginAdapterTest, SizeWindowStopsTheEditorsPolling)
{
    for (const bool ask : {true, false})
    {
        SCOPED_TRACE(ask ? "can do" : "size window");
        auto adapter = Load();
        ASSERT_NE(adapter, nullptr);
        // Making the adapter may already have asked for the rectangle, so the count starts from
        // here. One UpdateSize must add exactly one question, and after the callback another must
        // add none.
        const std::size_t polled = Calls(*adapter, effEditGetRect).size();
        adapter->GetEditor()->UpdateSize();
        ASSERT_EQ(Calls(*adapter, effEditGetRect).size(), polled + 1);
        if (ask)
        {
            CVSTPluginAdapter::VSTHostCallback(adapter->GetEffect(), audioMasterCanDo, 0, 0,
                                               const_cast<char*>("sizeWindow"), 0.0f);
        }
        else
        {
            CVSTPluginAdapter::VSTHostCallback(adapter->GetEffect(), audioMasterSizeWindow, 200, 100, nullptr,
                                               0.0f);
        }
        adapter->GetEditor()->UpdateSize();
        EXPECT_EQ(Calls(*adapter, effEditGetRect).size(), polled + 1);
    }
}

// ---- state

TEST_F(VSTPluginAdapterTest, ChunkStateHasTheChunkAndRoundTrips)
{
    MvTestVST2::CNextEffects chunks;
    chunks.programChunks = true;
    auto first = Load(MV_TEST_VST2_BUNDLE, 0, chunks);
    auto second = Load(MV_TEST_VST2_BUNDLE, 0, chunks);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    first->GetPresets().GetItem(2).Load();
    first->GetAudioProcessor().SetParameter(1, 0.625);
    first->GetAudioProcessor().SetBypass(true);

    // The state is taken after the program, the parameter and the bypass have all been changed, so
    // the second adapter, which is fresh, can match it only by restoring it.
    const CMemDataObject state = StateOf(*first);
    std::int32_t version = 0;
    std::int32_t uniqueID = 0;
    std::int32_t program = -1;
    bool bypassed = false;
    char* name = nullptr;
    EXPECT_TRUE(state.ReadInt("version", version));
    EXPECT_EQ(version, 2);
    EXPECT_TRUE(state.ReadBool("bypassed", bypassed));
    EXPECT_TRUE(bypassed);
    EXPECT_TRUE(state.ReadInt("uniqueID", uniqueID));
    EXPECT_EQ(uniqueID, static_cast<std::int32_t>(MvTestVST2::kTestEffectID));
    EXPECT_FALSE(BytesOf(state, "chunk").empty());
    EXPECT_TRUE(state.ReadInt("programNumber", program));
    EXPECT_EQ(program, 2);
    ASSERT_TRUE(state.ReadString("programName", name));
    EXPECT_STREQ(name, "Left");
    // ReadString gives the caller an array of its own to delete. The assert on the read comes
    // first, so the pointer is set by the time it is used.
    delete[] name;
    EXPECT_FALSE(state.Exists("p0"));

    EXPECT_TRUE(second->DeSerialize(state));
    EXPECT_EQ(ParameterValues(second->GetAudioProcessor()), ParameterValues(first->GetAudioProcessor()));
    EXPECT_TRUE(second->GetAudioProcessor().GetBypass());
    EXPECT_EQ(BytesOf(StateOf(*second), "chunk"), BytesOf(state, "chunk"));
}

TEST_F(VSTPluginAdapterTest, ParameterStateHasOneValuePerParameterAndRoundTrips)
{
    auto first = Load();
    auto second = Load();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    first->GetAudioProcessor().SetParameter(0, 0.875);
    first->GetAudioProcessor().SetParameter(2, 1.0);

    const CMemDataObject state = StateOf(*first);
    double value = 0.0;
    EXPECT_TRUE(state.ReadDouble("p0", value));
    // An exact comparison holds because 0.875 is 7/8 and passes through the effect's float
    // unchanged; a value such as 0.3 would not.
    EXPECT_EQ(value, 0.875);
    EXPECT_TRUE(state.Exists("p1"));
    EXPECT_TRUE(state.ReadDouble("p2", value));
    EXPECT_EQ(value, 1.0);
    // The keys run from p0 to one below the number of parameters, so an effect with three
    // parameters ends at p2.
    EXPECT_FALSE(state.Exists("p3"));
    EXPECT_FALSE(state.Exists("chunk"));

    EXPECT_TRUE(second->DeSerialize(state));
    EXPECT_EQ(ParameterValues(second->GetAudioProcessor()), ParameterValues(first->GetAudioProcessor()));
}

// The order within DeSerialize shows here: the bypass is applied first, then the id is compared,
// and a wrong id ends the reading before any parameter is set. The call returns false, yet the
// bypass has changed.
TEST_F(VSTPluginAdapterTest, StateOfAnotherEffectIsRefusedAfterTheBypass)
{
    auto adapter = Load();
    ASSERT_NE(adapter, nullptr);
    const std::vector<double> before = ParameterValues(adapter->GetAudioProcessor());
    CMemDataObject state = StateOf(*adapter);
    state.WriteInt("uniqueID", adapter->GetUniqueID() + 1);
    state.WriteBool("bypassed", true);
    state.WriteDouble("p0", 0.125);
    EXPECT_FALSE(adapter->DeSerialize(state));
    EXPECT_EQ(ParameterValues(adapter->GetAudioProcessor()), before);
    EXPECT_TRUE(adapter->GetAudioProcessor().GetBypass());

    // Without an id the state is applied, but it is not a whole state of this effect.
    state.Remove("uniqueID");
    // False does not mean here that nothing happened. The parameter has the stream's 0.125
    // although the call reports an incomplete state.
    EXPECT_FALSE(adapter->DeSerialize(state));
    EXPECT_EQ(adapter->GetAudioProcessor().GetConstParameters().GetItem(0).GetValue(), 0.125);
}

TEST_F(VSTPluginAdapterTest, StateVersionChoosesTheChunkKindAndTheProgramKeys)
{
    MvTestVST2::CNextEffects chunks;
    chunks.programChunks = true;
    auto adapter = Load(MV_TEST_VST2_BUNDLE, 0, chunks);
    ASSERT_NE(adapter, nullptr);
    CMemDataObject state = StateOf(*adapter);
    state.Remove("version");
    // Collects the index of each effSetChunk since the load, in order. The index is the kind of
    // chunk: 1 for a single program and 0 for the whole bank.
    const auto setChunkIndexes = [&]
    {
        std::vector<std::int32_t> indexes;
        for (const auto& call : Calls(*adapter, effSetChunk))
        {
            indexes.push_back(call.index);
        }
        return indexes;
    };

    // A complete stream without a version is a version 1 state: a program chunk, no program keys.
    adapter->DeSerialize(state);
    EXPECT_EQ(setChunkIndexes(), std::vector<std::int32_t>{1});
    // The stream still holds the program's number and name, since only its version was removed. A
    // version 1 state leaves them unread.
    EXPECT_TRUE(Calls(*adapter, effSetProgram).empty());
    EXPECT_TRUE(Calls(*adapter, effSetProgramName).empty());

    // An incremental stream keeps the version it finds.
    CIncrementalState difference;
    difference.WriteBytes("chunk", BytesOf(state, "chunk").data(),
                          static_cast<std::int32_t>(BytesOf(state, "chunk").size()));
    // The version left by the previous stream is 1, so the chunk is again given as a program's,
    // and a stream with nothing but a chunk counts as successful.
    EXPECT_TRUE(adapter->DeSerialize(difference));
    EXPECT_EQ(setChunkIndexes(), (std::vector<std::int32_t>{1, 1}));

    state.WriteInt("version", 2);
    EXPECT_TRUE(adapter->DeSerialize(state));
    // With version 2 the same bytes go in as a bank, index 0, and now the program's number and
    // name are set once each.
    EXPECT_EQ(setChunkIndexes(), (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_EQ(Calls(*adapter, effSetProgram).size(), 1u);
    EXPECT_EQ(Calls(*adapter, effSetProgramName).size(), 1u);
}

TEST_F(VSTPluginAdapterTest, IncrementalStateWithMissingKeysIsAccepted)
{
    auto adapter = Load();
    ASSERT_NE(adapter, nullptr);
    CIncrementalState difference;
    difference.WriteDouble("p1", 0.375);
    EXPECT_TRUE(adapter->DeSerialize(difference));
    EXPECT_EQ(adapter->GetAudioProcessor().GetConstParameters().GetItem(1).GetValue(), 0.375);

    CMemDataObject complete;
    complete.WriteDouble("p1", 0.5);
    // The same single key in a complete stream is applied too, but the other keys are missed and
    // the result is false. The return value tells whether the state was whole, not whether it had
    // any effect.
    EXPECT_FALSE(adapter->DeSerialize(complete));
    EXPECT_EQ(adapter->GetAudioProcessor().GetConstParameters().GetItem(1).GetValue(), 0.5);
}

TEST_F(VSTPluginAdapterTest, StateDataCopiesTheKeysAndRemovesTheMissingOnes)
{
    auto adapter = Load();
    ASSERT_NE(adapter, nullptr);
    adapter->GetAudioProcessor().SetParameter(1, 0.75);
    const CMemDataObject state = StateOf(*adapter);

    // Holds a copy of a state without any effect behind it. What it writes must be good enough for
    // a real adapter to restore, which the second adapter below confirms.
    CVSTStateData kept;
    EXPECT_TRUE(kept.DeSerialize(state));
    CMemDataObject written;
    EXPECT_TRUE(kept.Serialize(written));
    for (const char* key :
         {"version", "bypassed", "uniqueID", "programNumber", "programName", "p0", "p1", "p2"})
    {
        EXPECT_TRUE(written.Exists(key)) << key;
    }
    EXPECT_FALSE(written.Exists("chunk"));
    auto second = Load();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->DeSerialize(written));
    EXPECT_EQ(ParameterValues(second->GetAudioProcessor()), ParameterValues(adapter->GetAudioProcessor()));

    // An incremental stream keeps what it lacks; a complete one removes it and is not whole.
    CIncrementalState difference;
    difference.WriteDouble("p0", 0.25);
    EXPECT_TRUE(kept.DeSerialize(difference));
    EXPECT_TRUE(kept.GetData().Exists("programName"));
    double value = 0.0;
    EXPECT_TRUE(kept.GetData().ReadDouble("p0", value));
    EXPECT_EQ(value, 0.25);
    EXPECT_TRUE(kept.GetData().Exists("p1"));

    CMemDataObject partial = state;
    partial.Remove("programName");
    partial.Remove("p1");
    partial.Remove("p2");
    // The object has p0 from the earlier calls and p0 is also in this stream, so it stays. The
    // three keys missing from the stream are dropped from the copy, so that no old value mixes
    // with the new state.
    EXPECT_FALSE(kept.DeSerialize(partial));
    EXPECT_FALSE(kept.GetData().Exists("programName"));
    EXPECT_TRUE(kept.GetData().Exists("p0"));
    EXPECT_FALSE(kept.GetData().Exists("p1"));

    // A version 1 state has no program keys to copy, and a chunk state no parameters.
    CMemDataObject chunkState;
    chunkState.WriteInt("version", 1);
    chunkState.WriteBool("bypassed", false);
    // No effect here has to match this id; the object has nothing to compare it with and takes the
    // state as it is.
    chunkState.WriteInt("uniqueID", 7);
    chunkState.WriteBytes("chunk", "abc", 3);
    // This key and the next are put in although the state's kind has no use for them. That they
    // are missing from the copy shows that version and chunk decide what is read, not what the
    // stream happens to contain.
    chunkState.WriteInt("programNumber", 3);
    chunkState.WriteDouble("p0", 0.5);
    CVSTStateData fresh;
    EXPECT_TRUE(fresh.DeSerialize(chunkState));
    EXPECT_EQ(BytesOf(fresh.GetData(), "chunk"), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    EXPECT_FALSE(fresh.GetData().Exists("programNumber"));
    EXPECT_FALSE(fresh.GetData().Exists("p0"));
}

// ---- presets

TEST_F(VSTPluginAdapterTest, ProgramsArePresets)
{
    auto adapter = Load();
    ASSERT_NE(adapter, nullptr);
    auto& presets = adapter->GetPresets();
    ASSERT_EQ(presets.GetCount(), MvTestVST2::kPrograms);
    const char* const names[] = {"Unity", "Quiet", "Left", "Right"};
    for (int i = 0; i < presets.GetCount(); ++i)
    {
        EXPECT_STREQ(presets.GetItem(i).GetName(), names[i]);
    }
    presets.GetItem(3).Load();
    // Asks the effect itself through its dispatcher, which shows that loading the preset reached
    // it and did not just change something on the host's side.
    EXPECT_EQ(adapter->GetEffect()->dispatcher(adapter->GetEffect(), effGetProgram, 0, 0, nullptr, 0.0f), 3);

    const std::size_t loads = Calls(*adapter, effSetProgram).size();
    // One past the last program, one before the first and no effect at all: none of the three may
    // send effSetProgram, which the unchanged count at the end confirms.
    CVSTPreset(MvTestVST2::kPrograms, adapter->GetEffect()).Load();
    CVSTPreset(-1, adapter->GetEffect()).Load();
    CVSTPreset(0, nullptr).Load();
    EXPECT_STREQ(CVSTPreset(0, nullptr).GetName(), "");
    // The count the effect gives now limits the programs, not the one read at construction.
    Control().SetProgramCount(adapter->GetEffect(), 2);
    // Program 2 was valid among the four at construction. With the count now 2 only programs 0 and
    // 1 are left, so this load must do nothing.
    presets.GetItem(2).Load();
    EXPECT_EQ(Calls(*adapter, effSetProgram).size(), loads);
}

// ---- listing

TEST_F(VSTPluginAdapterTest, ListingGivesTheShellsPluginsOrTheOne)
{
    const auto shell = ListVSTShellPlugins(MV_TEST_VST2_SHELL_BUNDLE);
    ASSERT_EQ(shell.size(), 3u);
    const std::pair<std::int32_t, const char*> expected[] = {
        {kSubOne, "Shell One"}, {kSubTwo, "Shell Two"}, {kSubThree, "Shell Three"}};
    for (std::size_t i = 0; i < shell.size(); ++i)
    {
        EXPECT_EQ(shell[i].uniqueID, expected[i].first);
        EXPECT_STREQ(shell[i].name.GetString(), expected[i].second);
    }

    // Taken before the walk, which has to make an effect to ask for its name. The same number
    // afterwards shows that the effect was closed again.
    const int live = Control().GetLiveCount();
    const auto plain = ListVSTShellPlugins(MV_TEST_VST2_BUNDLE);
    ASSERT_EQ(plain.size(), 1u);
    // A plain effect is listed once, with 0 as its id, which is also what the other tests pass to
    // load such an effect.
    EXPECT_EQ(plain[0].uniqueID, 0);
    EXPECT_STREQ(plain[0].name.GetString(), "MvTestVST2");
    EXPECT_EQ(Control().GetLiveCount(), live);
}

// A shell that never ends its list is read as far as the limit, and the walk ends.
TEST_F(VSTPluginAdapterTest, AnEndlessShellIsListedUpToTheLimit)
{
    MvTestVST2::CNextEffects endless;
    endless.endlessShell = true;
    Control(MV_TEST_VST2_SHELL_BUNDLE).SetNextEffects(endless);
    const auto listed = ListVSTShellPlugins(MV_TEST_VST2_SHELL_BUNDLE);
    // Cleared before the result is checked, so that later effects of this module end their lists
    // again.
    Control(MV_TEST_VST2_SHELL_BUNDLE).SetNextEffects({});
    EXPECT_EQ(listed.size(), static_cast<std::size_t>(kMvVST2MaxShellPlugins));
}

TEST_F(VSTPluginAdapterTest, PlainEffectWithoutANameIsListedByItsBundle)
{
    MvTestVST2::CNextEffects texts;
    // Turns on the set texts but fills in none, so the effect has no name to offer and the listing
    // falls back to the bundle's.
    texts.setTexts = true;
    Control(MV_TEST_VST2_MAIN_BUNDLE).SetNextEffects(texts);
    const auto plain = ListVSTShellPlugins(MV_TEST_VST2_MAIN_BUNDLE);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_STREQ(plain[0].name.GetString(), "MvTestVST2Main");
}

// Close gives the bundle back and forgets it; Start loads it again: every reference the iterator
// took is given back once, and only those that loading keeps for the process remain.
TEST_F(VSTPluginAdapterTest, ShellIteratorGivesBackExactlyTheReferencesItTook)
{
    // From a baseline of r, the first Start and Close leave r + 1, the reference kept for the
    // process. The second Start adds one more of those and the iterator's own, r + 3, and the
    // destructor gives back the iterator's, r + 2. Returning one too many or too few would show at
    // one of these three points.
    const CFIndex references = BundleReferences(MV_TEST_VST2_SHELL_BUNDLE);
    {
        CVSTShellIterator iterator(MV_TEST_VST2_SHELL_BUNDLE);
        // Making the iterator loads nothing to walk through yet: it counts as done until Start,
        // and again after Close.
        EXPECT_TRUE(iterator.IsDone());
        iterator.Start();
        EXPECT_EQ(iterator.GetUniqueID(), kSubOne);
        iterator.Next();
        EXPECT_EQ(iterator.GetUniqueID(), kSubTwo);
        iterator.Close();
        EXPECT_TRUE(iterator.IsDone());
        EXPECT_EQ(BundleReferences(MV_TEST_VST2_SHELL_BUNDLE), references + 1);
        iterator.Start();
        EXPECT_EQ(iterator.GetUniqueID(), kSubOne);
        EXPECT_STREQ(iterator.GetName(), "Shell One");
        EXPECT_EQ(BundleReferences(MV_TEST_VST2_SHELL_BUNDLE), references + 3);
    }
    EXPECT_EQ(BundleReferences(MV_TEST_VST2_SHELL_BUNDLE), references + 2);
}

// ---- the framework's expectations

TEST_F(VSTPluginAdapterTest, AdapterConformsInChunkAndParameterMode)
{
    for (const bool chunks : {true, false})
    {
        SCOPED_TRACE(chunks ? "chunks" : "parameters");
        MvTestVST2::CNextEffects setUp;
        setUp.programChunks = chunks;
        // Each mode gets an adapter of its own, so the second round does not begin with what the
        // first left behind.
        auto adapter = Load(MV_TEST_VST2_BUNDLE, 0, setUp);
        ASSERT_NE(adapter, nullptr);
        CheckAudioPluginConformance(*adapter, 48000.0, 256);
    }
}

// The effect asks the time and sends MIDI through the host callback inside every block: the adapter's
// side of it allocates nothing on the audio thread.
TEST_F(VSTPluginAdapterTest, CallbacksDuringProcessingAllocateNothing)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation hooks need the sanitizer build";
    }
    auto adapter = Load();
    ASSERT_NE(adapter, nullptr);
    Control().SetAskTime(adapter->GetEffect(), true);
    Audio::Plugin::IAudioProcessor& processor = adapter->GetAudioProcessor();
    Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = 256;
    processor.Init(48000.0, setup);
    processor.Start();
    CStereoTestBlock stereo(256, 0.25f);
    Audio::MIDI::CBufferMIDITarget midiIn(16);
    Audio::MIDI::CBufferMIDITarget midiOut(4096);
    Audio::DSP::CProcessContext& block = stereo.context;
    block.midiInput = &midiIn.GetEvents();
    block.midiOutput = &midiOut;
    // This block is processed before counting begins, so work that is done only the first time is
    // not counted. It also carries no note yet.
    processor.Process(block);

    // The effect echoes the note back through audioMasterProcessEvents.
    Audio::MIDI::CMIDIEvent note;
    note.GetData()[0] = 0x90;
    note.GetData()[1] = 60;
    note.GetData()[2] = 100;
    note.SetLength(3);
    note.SetTime(3.0);
    // The block points at this target's event list, so the note added now is seen by the blocks
    // processed below without setting the pointer again.
    midiIn.ReceiveEvent(note);
    CAllocationCounter counter;
    // Everything the test itself needs has been made by now, so the count covers the four blocks
    // and nothing else. Reading it comes before Stop, which is not held to the same rule here.
    counter.Start();
    for (int run = 0; run < 4; ++run)
    {
        processor.Process(block);
    }
    EXPECT_EQ(counter.Stop(), 0);
    processor.Stop();
    // One block before the count and four within it make at least 5 process calls. Together with
    // the time received and the MIDI sent back, this shows that the callbacks really ran and that
    // zero allocations did not come from idle blocks.
    EXPECT_GE(Control().CountCalls(adapter->GetEffect(), MvTestVST2::kProcessReplacingCall), 5);
    EXPECT_NE(Control().GetLastTime(adapter->GetEffect()), nullptr);
    EXPECT_GT(midiOut.GetEvents().GetCount(), 0);
}

// Slot values are read on the plug-in core's threads while the menu loads on the main thread: each
// creation gets the sub-plug-in it asked for.
TEST_F(VSTPluginAdapterTest, AdaptersOfAShellMadeOnTwoThreadsGetTheirOwnSubPlugins)
{
    constexpr int kRounds = 100;
    const auto run = [](std::int32_t id, int& wrong)
    {
        for (int round = 0; round < kRounds; ++round)
        {
            auto adapter = CreateVSTPluginAdapter(MV_TEST_VST2_SHELL_BUNDLE, id);
            // Counts a failed creation and one with the wrong id alike. Each thread adds to a
            // counter of its own, so the two need no lock and the results are checked on the main
            // thread.
            wrong += adapter == nullptr || adapter->GetUniqueID() != id ? 1 : 0;
        }
    };
    // The entry calls give the other thread room to run between the host setting the id and the
    // effect asking for it.
    MvTestVST2::CNextEffects setUp;
    setUp.onEntry = []
    {
        for (int i = 0; i < 100; ++i)
        {
            std::this_thread::yield();
        }
    };
    // Given before the worker starts, so both threads see the same set-up and it is not changed
    // while they create effects.
    Control(MV_TEST_VST2_SHELL_BUNDLE).SetNextEffects(setUp);
    int wrongOnWorker = 0;
    int wrongOnMain = 0;
    // std::ref is needed because std::thread copies its arguments, and the count would otherwise
    // be lost with the copy. The worker and the main thread ask for different ids, so an id that
    // leaked from one creation into the other shows as wrong.
    std::thread worker(run, kSubThree, std::ref(wrongOnWorker));
    run(kSubOne, wrongOnMain);
    // The worker's counter may be read only after this join, which orders its last write before
    // the check.
    worker.join();
    EXPECT_EQ(wrongOnWorker, 0);
    EXPECT_EQ(wrongOnMain, 0);
}

} // namespace
} // namespace Morvane::Tests
