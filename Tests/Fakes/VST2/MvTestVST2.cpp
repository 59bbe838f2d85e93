// The project's VST 2 test effect: y_c[n] = gain_c * x_c[n - D] with D = initialDelay, three
// parameters ("Gain L", "Gain R", "Mode"), four programs, a chunk state, MIDI echo and an editor
// rectangle. Built as four modules from this one source: both entry points, "main" only
// (MV_TEST_VST2_MAIN_ONLY), a shell of three sub-effects (MV_TEST_VST2_SHELL), and a plain ".so"
// without our module identity (MV_TEST_VST2_FOREIGN), which the host treats as a real VST 2 effect.
// The foreign one, as real modules built to flush denormals do, sets the loading thread's
// floating-point modes when its code is loaded. Its marker build (MV_TEST_VST2_MARKER) also adds a
// line to the file MV_TEST_VST2_MARKER_FILE names as its code is loaded, before any entry point is
// called, so that a test sees whether the host let any of the module run.

#include "Fakes/VST2/MvTestVST2Control.h"
#include "Platform/AppKit/AppKit.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace MvPlatform;

#include <xmmintrin.h>

namespace
{
// Flush to zero and denormals are zero.
constexpr unsigned kFlushDenormals = 0x8040u;

// Adds the two bits to the calling thread's control register and keeps the rest, such as the
// rounding mode. The setting is per thread and stays on after the call returns, which lets a test
// see whether the host restores its own modes.
void FlushDenormals()
{
    _mm_setcsr(_mm_getcsr() | kFlushDenormals);
}
} // namespace

#if !defined(MV_TEST_VST2_FOREIGN)
MV_VST2_EXPORT_MODULE_IDENTITY();
#else
namespace
{
// As such modules' start-up code sets them.
[[maybe_unused]] const bool g_FlushesDenormals = []
{
    // Runs during the module's static initialisation, on whichever thread loads it. The variable
    // exists to give this call a place to run.
    FlushDenormals();
    return true;
}();
} // namespace
#endif

#if defined(MV_TEST_VST2_MARKER)
#include <cstdlib>

// A constructor function runs while the module is being loaded, with no call from the host.
// Without the variable, or if the file cannot be opened, it does nothing; opening for append gives
// each load its own line.
__attribute__((constructor)) static void MarkLoaded()
{
    const char* path = std::getenv("MV_TEST_VST2_MARKER_FILE");
    if (path == nullptr)
    {
        return;
    }
    if (std::FILE* file = std::fopen(path, "a"))
    {
        std::fputs("loaded\n", file);
        std::fclose(file);
    }
}
#endif

namespace
{

constexpr int kParams = 3;
// Both the length of each delay line and the upper limit SetLatency clamps to. A latency of
// exactly 8192 still fits, because the index is taken modulo the latency and ends at 8191.
constexpr int kMaxLatency = 8192;
// Rooms for the call log, the received events and the echo queue. They are allocated when the
// effect is made, and entries beyond them are dropped, so that processing never allocates for
// them.
constexpr int kCallRoom = 16384;
constexpr int kEventRoom = 8192;
constexpr int kEchoRoom = 4096;
constexpr std::uint32_t kChunkProgramMagic = 0x4D765031; // 'MvP1'
constexpr std::uint32_t kChunkBankMagic = 0x4D764231;    // 'MvB1'

const char* const kParamNames[kParams] = {"Gain L", "Gain R", "Mode"};
const char* const kParamLabels[kParams] = {"x", "x", ""};
const char* const kProgramNames[MvTestVST2::kPrograms] = {"Unity", "Quiet", "Left", "Right"};
// One row per program in the order of kProgramNames, each with Gain L, Gain R and Mode. The gains
// are plain factors, so "Unity" starts with 0.5 on the left and 0.25 on the right.
const float kProgramValues[MvTestVST2::kPrograms][kParams] = {
    {0.5f, 0.25f, 0.0f}, {0.1f, 0.1f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}};

struct CProgram
{
    char name[MvPlatform::kVstMaxProgNameLen + 1] = {};
    float values[kParams] = {};
};

// The bytes the host stores for a single program. They are the struct's memory as it stands, so
// SetChunk can check a chunk by its exact size and its magic.
struct CProgramChunk
{
    std::uint32_t magic;
    float values[kParams];
};

// The bytes for the whole bank: all programs with their names, and which of them was current.
struct CBankChunk
{
    std::uint32_t magic;
    std::int32_t current;
    CProgram programs[MvTestVST2::kPrograms];
};

// Raised at the end of the constructor and lowered in the destructor, so it is back at 0 once the
// host has sent effClose to each effect it was given.
std::atomic<int> s_Live{0};
// Set-up for effects made from now on. Each effect copies it into m_SetUp when it is constructed,
// so a later SetNextEffects does not change effects that already exist.
MvTestVST2::CNextEffects s_NextEffects;
AEffect* s_LastMade = nullptr;
int s_StrayCalls = 0;

// Dispatcher of the record with the wrong magic. A host that checks the magic before it uses the
// record never gets here, and the count shows a test whether it did.
VstIntPtr StrayDispatch(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)
{
    ++s_StrayCalls;
    return 0;
}

// The editor's view in the Cocoa-view convention: a run-time NSView subclass that paints its bounds in
// the editor colour. The class is shared by the test effect's modules: the first one loaded makes it.
void DrawEditorView(MvPlatform::id self, MvPlatform::SEL, MvPlatform::NSRect)
{
    // The colour is packed as red, green, blue from the high byte down: 0x804020 would give
    // 128/255, 64/255 and 32/255.
    const std::uint32_t color = MvTestVST2::kEditorColor;
    MvPlatform::NSColor::colorWithDeviceRed_green_blue_alpha((color >> 16 & 0xFF) / 255.0, (color >> 8 & 0xFF) / 255.0,
                                                             (color & 0xFF) / 255.0, 1.0)
        ->setFill();
    MvPlatform::NSRectFill(static_cast<MvPlatform::NSView*>(self)->bounds());
}

MvPlatform::Class EditorViewClass()
{
    // The lambda runs once per module. Class names are shared by the whole process, so it first
    // looks for a class another module has registered and adds its own only if there is none.
    static const MvPlatform::Class cls = [] {
        const char* name = "MvTestVST2_EditorView";
        if (MvPlatform::Class found = MvPlatform::objc_getClass(name))
        {
            return found;
        }
        MvPlatform::Class made = MvPlatform::objc_allocateClassPair(MvPlatform::NSView::class_(), name, 0);
        // The encoding must match the function's signature: void return, self, selector, then an
        // NSRect made of two pairs of doubles.
        MvPlatform::class_addMethod(made, MvPlatform::sel_registerName("drawRect:"), &DrawEditorView,
                                    "v@:{NSRect={NSPoint=dd}{NSSize=dd}}");
        MvPlatform::objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class CTestEffect
{
public:
    CTestEffect(audioMasterCallback host, std::int32_t uniqueID, bool shell, const char* name)
        : m_Host(host), m_Shell(shell), m_Name(name)
    {
        // Clears the whole C record first, so fields not set below, the reserved ones included,
        // reach the host as zero.
        std::memset(&m_Effect, 0, sizeof(m_Effect));
        m_Effect.magic = kEffectMagic;
        m_Effect.dispatcher = &Dispatch;
        m_Effect.setParameter = &SetParameterProc;
        m_Effect.getParameter = &GetParameterProc;
        m_Effect.processReplacing = &ProcessReplacingProc;
        m_Effect.numPrograms = MvTestVST2::kPrograms;
        m_Effect.numParams = kParams;
        m_Effect.numInputs = 2;
        m_Effect.numOutputs = 2;
        m_Effect.flags = effFlagsHasEditor | effFlagsCanReplacing;
        m_Effect.initialDelay = MvTestVST2::kDefaultLatency;
        // The way back from the C record to this object: Of() reads it in each callback, so it
        // must not change while the effect lives.
        m_Effect.object = this;
        m_Effect.uniqueID = static_cast<VstInt32>(uniqueID);
        m_Effect.version = 1;
        m_Effect.ioRatio = 1.0f;
        for (int p = 0; p < MvTestVST2::kPrograms; ++p)
        {
            std::snprintf(m_Programs[p].name, sizeof(m_Programs[p].name), "%s", kProgramNames[p]);
            std::copy(kProgramValues[p], kProgramValues[p] + kParams, m_Programs[p].values);
        }
        for (int i = 0; i < kParams; ++i)
        {
            std::snprintf(m_ParamNames[i].data(), 256, "%s", kParamNames[i]);
            std::snprintf(m_ParamLabels[i].data(), 256, "%s", kParamLabels[i]);
        }
        m_CanDo["receiveVstEvents"] = 1;
        m_CanDo["receiveVstMidiEvent"] = 1;
        m_CanDo["sendVstEvents"] = 1;
        m_CanDo["sendVstMidiEvent"] = 1;
        // Log and ReceiveEvents take the vectors' capacity as their limit, so without these
        // reservations both would record nothing.
        m_Calls.reserve(kCallRoom);
        m_Received.reserve(kEventRoom);
        m_EchoEvents.resize(kEchoRoom);
        // VstEvents ends in a list of pointers of variable length, so the block is allocated as
        // raw bytes for kEchoRoom entries and released through CDeleter.
        m_EchoList.reset(static_cast<VstEvents*>(::operator new(VstEventsSize(kEchoRoom))));
        for (auto& line : m_Delay)
        {
            line.fill(0.0f);
        }
        // The set-up is applied after the normal values are in place, because each of these
        // switches takes away or replaces something set above.
        if (s_NextEffects.withoutProcessReplacing)
        {
            SetProcessReplacingAbsent();
        }
        SetProgramChunks(s_NextEffects.programChunks);
        if (s_NextEffects.synth)
        {
            m_Effect.flags |= effFlagsIsSynth;
        }
        // These counts go in unclamped, unlike those of the SetChannels, SetParamCount and
        // SetProgramCount calls, so a test can show the host a record with counts the effect
        // itself would not have.
        if (s_NextEffects.setRawCounts)
        {
            m_Effect.numInputs = s_NextEffects.rawInputs;
            m_Effect.numOutputs = s_NextEffects.rawOutputs;
            m_Effect.numParams = s_NextEffects.rawParams;
            m_Effect.numPrograms = s_NextEffects.rawPrograms;
        }
        if (s_NextEffects.withoutParameterAccessors)
        {
            m_Effect.getParameter = nullptr;
            m_Effect.setParameter = nullptr;
        }
        ++s_Live;
    }

    // The first entry of the log.
    void LogEntryCall(std::int32_t entry, std::intptr_t currentID)
    {
        // Create calls this right after construction, before the host has the effect, which is
        // what puts it ahead of any dispatcher call.
        Log(MvTestVST2::kEntryPointCall, entry, currentID, nullptr, 0.0f);
    }
    ~CTestEffect()
    {
        // Covers an effect that is closed while its editor is still open.
        if (m_EditorView != nullptr)
        {
            m_EditorView->removeFromSuperview();
            m_EditorView->release();
        }
        --s_Live;
    }

    static CTestEffect& Of(AEffect* effect) { return *static_cast<CTestEffect*>(effect->object); }
    AEffect* GetEffect() { return &m_Effect; }

    // Control.
    void SetChannels(int inputs, int outputs)
    {
        // The delay lines exist for kMaxChannels channels, so the clamp keeps ProcessReplacing
        // within them.
        m_Effect.numInputs = std::clamp(inputs, 0, MvTestVST2::kMaxChannels);
        m_Effect.numOutputs = std::clamp(outputs, 0, MvTestVST2::kMaxChannels);
    }
    void SetLatency(int samples) { m_Effect.initialDelay = std::clamp(samples, 0, kMaxLatency); }
    void SetProgramChunks(bool chunks)
    {
        m_Effect.flags = chunks ? (m_Effect.flags | effFlagsProgramChunks) : (m_Effect.flags & ~effFlagsProgramChunks);
    }
    void SetParamCount(int count) { m_Effect.numParams = std::clamp(count, 0, kParams); }
    void SetProgramCount(int count) { m_Effect.numPrograms = std::clamp(count, 0, MvTestVST2::kPrograms); }
    void SetProcessReplacingAbsent()
    {
        // Pointer and flag go together, so the host finds the same answer whichever of them it
        // looks at.
        m_Effect.processReplacing = nullptr;
        m_Effect.flags &= ~effFlagsCanReplacing;
    }
    void SetCanDo(const char* what, std::intptr_t answer) { m_CanDo[what] = answer; }
    void SetTailAnswer(std::intptr_t answer) { m_Tail = answer; }
    void SetArrangementAnswer(std::intptr_t answer) { m_ArrangementAnswer = answer; }
    void SetChunkAnswer(const MvTestVST2::CChunkAnswer* answer)
    {
        // A null answer brings back the real chunks. Otherwise GetChunk reports the given size and
        // pointer without regard to what the chunk holds.
        m_HasChunkAnswer = answer != nullptr;
        m_ChunkAnswer = answer != nullptr ? *answer : MvTestVST2::CChunkAnswer{};
    }
    void SetEditorRect(bool hasRect, ERect rect)
    {
        m_HasRect = hasRect;
        m_Rect = rect;
    }
    void SetParamTexts(int index, const char* name, const char* label)
    {
        if (index >= 0 && index < kParams)
        {
            // Copies all 256 bytes without looking for a terminator, and effGetParamName passes
            // them on the same way. A test can thus give the host a text that fills the whole
            // field with no end mark.
            std::memcpy(m_ParamNames[index].data(), name, 256);
            std::memcpy(m_ParamLabels[index].data(), label, 256);
        }
    }
    void SetEmptyDisplay(bool empty) { m_EmptyDisplay = empty; }
    void SetHoldEcho(bool hold) { m_HoldEcho = hold; }
    void SetEchoShift(std::int32_t frames) { m_EchoShift = frames; }
    void SetAskTime(bool ask) { m_AskTime = ask; }
    // Null until the host has answered a time request, and null again after a request it answered
    // with null.
    const VstTimeInfo* GetLastTime() const { return m_HasTime ? &m_LastTime : nullptr; }
    std::intptr_t CallHost(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr, float opt)
    {
        return m_Host != nullptr ? m_Host(&m_Effect, opcode, index, value, ptr, opt) : 0;
    }
    std::intptr_t EchoHeldEvents() { return SendEcho(); }

    int GetCallCount() const { return static_cast<int>(m_Calls.size()); }
    // A position outside the log throws std::out_of_range and so fails the test at once.
    const MvTestVST2::CCall& GetCall(int position) const { return m_Calls.at(static_cast<size_t>(position)); }
    int CountCalls(std::int32_t opcode) const
    {
        return static_cast<int>(
            std::count_if(m_Calls.begin(), m_Calls.end(), [opcode](const auto& call) { return call.opcode == opcode; }));
    }
    void ClearCalls()
    {
        // Clearing keeps the capacity, so the rooms reserved in the constructor stay available.
        m_Calls.clear();
        m_Received.clear();
    }
    int GetReceivedCount() const { return static_cast<int>(m_Received.size()); }
    const MvTestVST2::CReceivedEvent& GetReceived(int position) const
    {
        return m_Received.at(static_cast<size_t>(position));
    }
    MvTestVST2::CArrangement GetArrangement(bool output) const { return output ? m_OutputArrangement : m_InputArrangement; }
    bool IsBypassed() const { return m_Bypassed; }

private:
    void Log(std::int32_t opcode, std::int32_t index, std::intptr_t value, const void* ptr, float opt,
             const char* text = nullptr)
    {
        // The room is reserved once: the audio thread's calls never grow the log.
        if (m_Calls.size() >= m_Calls.capacity())
        {
            return;
        }
        MvTestVST2::CCall call;
        call.opcode = opcode;
        call.index = index;
        call.value = value;
        call.ptr = ptr;
        call.opt = opt;
        if (text != nullptr)
        {
            // The text is copied, because the host's string need not outlive the call. The raw
            // pointer above is kept just as a value to compare.
            std::snprintf(call.text, sizeof(call.text), "%s", text);
        }
        m_Calls.push_back(call);
    }

    // Called at the end of each callback the host makes into the effect, so that with this set-up
    // each one returns with changed floating-point modes.
    void LeaveModes() const
    {
        if (m_SetUp.setsFloatingPointModes)
        {
            FlushDenormals();
        }
    }

    static VstIntPtr Dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
    {
        CTestEffect& self = Of(effect);
        const VstIntPtr answer = self.OnDispatch(opcode, index, value, ptr, opt);
        // Has to come before the delete below, since it reads the effect's set-up. The answer is
        // held in a local for the same reason.
        self.LeaveModes();
        // effClose is the effect's last call: it frees itself.
        if (opcode == effClose)
        {
            delete &self;
        }
        return answer;
    }
    static void SetParameterProc(AEffect* effect, VstInt32 index, float value)
    {
        CTestEffect& self = Of(effect);
        // The limit is kParams and not the advertised numParams, so after SetParamCount(1) a write
        // to parameter 2 is still stored.
        if (index >= 0 && index < kParams)
        {
            self.m_Programs[self.m_Program].values[index] = value;
        }
        self.LeaveModes();
    }
    static float GetParameterProc(AEffect* effect, VstInt32 index)
    {
        CTestEffect& self = Of(effect);
        self.LeaveModes();
        return index >= 0 && index < kParams ? self.m_Programs[self.m_Program].values[index] : 0.0f;
    }
    static void ProcessReplacingProc(AEffect* effect, float** inputs, float** outputs, VstInt32 frames)
    {
        Of(effect).ProcessReplacing(inputs, outputs, frames);
        Of(effect).LeaveModes();
    }

    static void Copy(void* ptr, const char* text, size_t room)
    {
        if (ptr != nullptr && room > 0)
        {
            // Cut to the room, as the host's fixed-size text fields expect.
            const size_t length = std::min(std::strlen(text), room - 1);
            std::memcpy(ptr, text, length);
            static_cast<char*>(ptr)[length] = '\0';
        }
    }

    VstIntPtr OnDispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
    {
        // The pointer is a C string for effCanDo; for other opcodes it may be a buffer, a record
        // or a view, so those calls are logged without text.
        const char* text = opcode == effCanDo && ptr != nullptr ? static_cast<const char*>(ptr) : nullptr;
        Log(opcode, index, value, ptr, opt, text);
        CProgram& program = m_Programs[m_Program];
        switch (opcode)
        {
        case effOpen:
            // Effects commonly tell the host their parameters while they open.
            CallHost(audioMasterAutomate, 0, 0, nullptr, program.values[0]);
            // Keeps the value the host's reserved field has at this moment, so a test can check
            // that the host filled it in before it sent effOpen.
            Log(MvTestVST2::kOpenHostFieldCall, 0, m_Effect.resvd1, nullptr, 0.0f);
            // A plug-in that automates densely from a thread of its own, as some do from their
            // modulators: for runs of the host by hand (see kAutomateVariable), never in the tests.
            if (const char* period = std::getenv(MvTestVST2::kAutomateVariable))
            {
                // A text that is not a number gives 0 and is raised to a period of 1 microsecond.
                const int us = std::max(std::atoi(period), 1);
                m_AutomateThread = std::thread(
                    [this, us]
                    {
                        float value = 0.0f;
                        while (!m_StopAutomate.load())
                        {
                            value = value > 0.9f ? 0.0f : value + 0.01f;
                            m_Programs[m_Program].values[0] = value;
                            CallHost(audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
                            CallHost(audioMasterAutomate, 0, 0, nullptr, value);
                            CallHost(audioMasterEndEdit, 0, 0, nullptr, 0.0f);
                            std::this_thread::sleep_for(std::chrono::microseconds(us));
                        }
                    });
            }
            if (m_SetUp.onOpen != nullptr)
            {
                m_SetUp.onOpen(&m_Effect, m_SetUp.onOpenContext);
            }
            return 0;
        case effClose:
            // The callback comes first and sees the effect whole. The thread is then stopped and
            // joined, because it uses this object and Dispatch deletes it next; destroying a
            // std::thread that is still joinable would also end the program.
            if (m_SetUp.onClose != nullptr)
            {
                m_SetUp.onClose(&m_Effect, m_SetUp.onCloseContext);
            }
            m_StopAutomate.store(true);
            if (m_AutomateThread.joinable())
            {
                m_AutomateThread.join();
            }
            return 0;
        case effSetSampleRate:
        case effSetBlockSize:
        case effEditIdle:
        case effIdle:
            return 0;
        case effMainsChanged:
            // Switching on empties the delay lines, so nothing from an earlier run is heard. The
            // position can stay where it is, since all slots hold zero.
            if (value != 0)
            {
                for (auto& line : m_Delay)
                {
                    line.fill(0.0f);
                }
            }
            return 0;
        case effSetProgram:
            // A program outside the range is ignored and the current one stays selected.
            if (value >= 0 && value < MvTestVST2::kPrograms)
            {
                m_Program = static_cast<int>(value);
            }
            return 0;
        case effGetProgram:
            return m_Program;
        case effSetProgramName:
            if (ptr != nullptr)
            {
                // Longer names are cut to kVstMaxProgNameLen characters, with a terminator.
                std::snprintf(program.name, sizeof(program.name), "%s", static_cast<const char*>(ptr));
            }
            return 0;
        case effGetProgramName:
            Copy(ptr, program.name, kVstMaxProgNameLen + 1);
            return 0;
        case effGetProgramNameIndexed:
            // The return value tells the host whether the program exists, so it can list names by
            // counting up until it gets 0.
            if (index < 0 || index >= MvTestVST2::kPrograms)
            {
                return 0;
            }
            Copy(ptr, m_Programs[index].name, kVstMaxProgNameLen + 1);
            return 1;
        case effGetParamName:
        case effGetParamLabel:
            if (ptr != nullptr && index >= 0 && index < kParams)
            {
                std::memcpy(ptr, (opcode == effGetParamName ? m_ParamNames : m_ParamLabels)[index].data(), 256);
            }
            return 0;
        case effGetParamDisplay:
            if (ptr != nullptr && index >= 0 && index < kParams)
            {
                char display[32] = {};
                if (!m_EmptyDisplay)
                {
                    if (index == 2)
                    {
                        std::snprintf(display, sizeof(display), "%s", program.values[2] >= 0.5f ? "Swap" : "Plain");
                    }
                    else
                    {
                        // The added 0.5 rounds to the nearest percent: 0.256 becomes 25.6 + 0.5 =
                        // 26.1 and shows as "26 %".
                        std::snprintf(display, sizeof(display), "%d %%", static_cast<int>(program.values[index] * 100.0f + 0.5f));
                    }
                }
                Copy(ptr, display, 32);
            }
            return 0;
        case effGetChunk:
            // A nonzero index asks for the current program alone, zero for the whole bank.
            return GetChunk(index != 0, ptr);
        case effSetChunk:
            return SetChunk(index != 0, value, ptr);
        case effProcessEvents:
            return ReceiveEvents(static_cast<const VstEvents*>(ptr));
        case effGetInputProperties:
        case effGetOutputProperties:
        {
            // Uses the current channel counts, so pins follow SetChannels; a pin beyond them is
            // answered with 0.
            const int count = opcode == effGetInputProperties ? m_Effect.numInputs : m_Effect.numOutputs;
            if (ptr == nullptr || index < 0 || index >= count)
            {
                return 0;
            }
            auto* pin = static_cast<VstPinProperties*>(ptr);
            std::snprintf(pin->label, sizeof(pin->label), "%s %d", opcode == effGetInputProperties ? "In" : "Out",
                          index + 1);
            pin->flags = kVstPinIsActive;
            return 1;
        }
        case effGetPlugCategory:
            if (m_SetUp.setCategory && !m_Shell)
            {
                return m_SetUp.category;
            }
            return m_Shell ? kPlugCategShell : kPlugCategEffect;
        case effShellGetNextPlugin:
        {
            static const char* const names[3] = {"Shell One", "Shell Two", "Shell Three"};
            // Gives the same sub-effect again and again and never the closing 0, so a host that
            // lists a shell needs a limit of its own.
            if (m_Shell && m_SetUp.endlessShell)
            {
                Copy(ptr, names[0], kVstMaxEffectNameLen + 1);
                return static_cast<VstIntPtr>(MvTestVST2::kShellFirstSubID);
            }
            // The list ends after three names, or earlier if shellPlugins is smaller. An effect
            // that is not a shell answers 0 at once.
            if (!m_Shell || m_NextSub >= 3 || m_NextSub >= m_SetUp.shellPlugins)
            {
                return 0;
            }
            Copy(ptr, names[m_NextSub], kVstMaxEffectNameLen + 1);
            // Each call moves on by one: the IDs are kShellFirstSubID, then + 1, then + 2, and
            // after that 0. The position is not reset, so one effect can be listed once.
            return static_cast<VstIntPtr>(MvTestVST2::kShellFirstSubID + m_NextSub++);
        }
        case effSetSpeakerArrangement:
            // The input arrangement arrives as an address in the integer argument and the output
            // arrangement in the pointer. Both are recorded even when the answer set by the test
            // is a refusal.
            m_InputArrangement = ReadArrangement(reinterpret_cast<const VstSpeakerArrangement*>(value));
            m_OutputArrangement = ReadArrangement(static_cast<const VstSpeakerArrangement*>(ptr));
            return m_ArrangementAnswer;
        case effSetBypass:
            m_Bypassed = value != 0;
            return 1;
        case effGetEffectName:
            Copy(ptr, m_SetUp.setTexts ? m_SetUp.name : m_Name.c_str(), kVstMaxEffectNameLen + 1);
            return 1;
        case effGetVendorString:
            Copy(ptr, m_SetUp.setTexts ? m_SetUp.vendor : "Morvane Tests", kVstMaxVendorStrLen);
            return 1;
        case effGetProductString:
            Copy(ptr, m_SetUp.setTexts ? m_SetUp.product : m_Name.c_str(), kVstMaxProductStrLen);
            return 1;
        case effGetVendorVersion:
            return 1000;
        case effGetVstVersion:
            return 2400;
        case effCanDo:
        {
            if (text == nullptr)
            {
                return 0;
            }
            // A question the test has not set and the constructor has not answered gives 0.
            const auto answer = m_CanDo.find(text);
            return answer != m_CanDo.end() ? answer->second : 0;
        }
        case effGetTailSize:
            return m_Tail;
        case effEditGetRect:
            if (ptr != nullptr)
            {
                *static_cast<ERect**>(ptr) = m_HasRect ? &m_Rect : nullptr;
            }
            // Pointer and return value agree: without a rectangle the host gets null and 0.
            return m_HasRect ? 1 : 0;
        case effEditOpen:
        {
            const auto cocoa = m_CanDo.find("hasCockosViewAsConfig");
            // The view is made when a test has set this answer through SetCanDo, as the
            // constructor does not set it. The unsigned suffix keeps the number positive when it
            // is widened to 64 bits. The last condition stops a second open from adding another
            // view.
            if (ptr != nullptr && cocoa != m_CanDo.end() && cocoa->second == static_cast<std::intptr_t>(0xBEEF0000u) &&
                m_EditorView == nullptr)
            {
                auto* parent = static_cast<MvPlatform::NSView*>(ptr);
                auto* view = static_cast<MvPlatform::NSView*>(MvPlatform::class_createInstance(EditorViewClass(), 0));
                const double width = m_HasRect ? m_Rect.right - m_Rect.left : 100.0;
                const double height = m_HasRect ? m_Rect.bottom - m_Rect.top : 100.0;
                // The effect holds its own reference next to the parent's, so effEditClose both
                // removes the view and releases it. Without a rectangle from the test the view is
                // 100 by 100.
                m_EditorView = view->initWithFrame(MvPlatform::NSMakeRect(0, 0, width, height));
                parent->addSubview(m_EditorView);
            }
            return 1;
        }
        case effEditClose:
            if (m_EditorView != nullptr)
            {
                m_EditorView->removeFromSuperview();
                m_EditorView->release();
                m_EditorView = nullptr;
            }
            return 0;
        default:
            return 0;
        }
    }

    static MvTestVST2::CArrangement ReadArrangement(const VstSpeakerArrangement* arrangement)
    {
        MvTestVST2::CArrangement read;
        if (arrangement == nullptr)
        {
            return read;
        }
        read.type = arrangement->type;
        read.numChannels = arrangement->numChannels;
        // Reads the whole record the host must have allocated: a shorter one is caught by the sanitizers.
        const int speakers = std::max(arrangement->numChannels, 8);
        read.cleared = true;
        for (int s = 0; s < speakers; ++s)
        {
            const VstSpeakerProperties& speaker = VstSpeakersList(*arrangement)[s];
            VstSpeakerProperties expected;
            std::memset(&expected, 0, sizeof(expected));
            // With two channels, speakers 0 and 1 must be all zero apart from the type
            // kSpeakerUndefined, and speakers 2 to 7 must be zero throughout. One differing byte
            // makes cleared false for the whole arrangement.
            expected.type = s < arrangement->numChannels ? kSpeakerUndefined : 0;
            read.cleared = read.cleared && std::memcmp(&speaker, &expected, sizeof(expected)) == 0;
        }
        return read;
    }

    VstIntPtr GetChunk(bool program, void* ptr)
    {
        // Without the program-chunks flag there is no chunk at all, not even one set by
        // SetChunkAnswer.
        if (ptr == nullptr || (m_Effect.flags & effFlagsProgramChunks) == 0)
        {
            return 0;
        }
        if (m_HasChunkAnswer)
        {
            *static_cast<void**>(ptr) = m_ChunkAnswer.withData ? &m_ProgramChunk : nullptr;
            // The size is independent of the pointer, so a test can pair a null pointer with a
            // size, or real data with a wrong one.
            return m_ChunkAnswer.size;
        }
        if (program)
        {
            // The host receives a pointer into this object and frees nothing. The bytes hold until
            // the next request for the same kind of chunk or until effClose.
            m_ProgramChunk.magic = kChunkProgramMagic;
            std::copy(m_Programs[m_Program].values, m_Programs[m_Program].values + kParams, m_ProgramChunk.values);
            *static_cast<void**>(ptr) = &m_ProgramChunk;
            return sizeof(m_ProgramChunk);
        }
        m_BankChunk.magic = kChunkBankMagic;
        m_BankChunk.current = m_Program;
        std::copy(m_Programs, m_Programs + MvTestVST2::kPrograms, m_BankChunk.programs);
        *static_cast<void**>(ptr) = &m_BankChunk;
        return sizeof(m_BankChunk);
    }

    VstIntPtr SetChunk(bool program, VstIntPtr size, const void* ptr)
    {
        if (ptr == nullptr)
        {
            return 0;
        }
        if (program)
        {
            CProgramChunk chunk;
            // The size must match exactly. A refused chunk returns 0 before anything is written,
            // so the programs stay as they were.
            if (size != sizeof(chunk))
            {
                return 0;
            }
            // Copied into a local, because the host's bytes need not be aligned for the struct.
            std::memcpy(&chunk, ptr, sizeof(chunk));
            if (chunk.magic != kChunkProgramMagic)
            {
                return 0;
            }
            std::copy(chunk.values, chunk.values + kParams, m_Programs[m_Program].values);
            return 1;
        }
        CBankChunk chunk;
        if (size != sizeof(chunk))
        {
            return 0;
        }
        std::memcpy(&chunk, ptr, sizeof(chunk));
        // The stored program number is checked too, since it becomes an index into m_Programs.
        if (chunk.magic != kChunkBankMagic || chunk.current < 0 || chunk.current >= MvTestVST2::kPrograms)
        {
            return 0;
        }
        std::copy(chunk.programs, chunk.programs + MvTestVST2::kPrograms, m_Programs);
        for (CProgram& stored : m_Programs)
        {
            // The names come from outside and may lack a terminator; setting the last byte keeps
            // later string reads within the array.
            stored.name[kVstMaxProgNameLen] = 0;
        }
        m_Program = chunk.current;
        return 1;
    }

    VstIntPtr ReceiveEvents(const VstEvents* events)
    {
        if (events == nullptr)
        {
            return 0;
        }
        // OnDispatch has just logged this effProcessEvents call, so the last entry's position
        // links each event to the call that brought it, as long as the log has room.
        const int call = static_cast<int>(m_Calls.size()) - 1;
        for (int i = 0; i < events->numEvents; ++i)
        {
            const VstEvent* event = VstEventsList(*events)[i];
            if (event == nullptr || event->type != kVstMidiType)
            {
                continue;
            }
            MvTestVST2::CReceivedEvent received;
            std::memcpy(&received.event, event, sizeof(VstMidiEvent));
            received.call = call;
            // The received list and the echo queue fill up separately, so an event can be dropped
            // from one and still reach the other.
            if (m_Received.size() < m_Received.capacity())
            {
                m_Received.push_back(received);
            }
            if (m_EchoCount < kEchoRoom)
            {
                m_EchoEvents[static_cast<size_t>(m_EchoCount)] = received.event;
                // Moves the event in time on its way back: a delta of 10 frames with a shift of 5
                // is echoed at 15. The received copy keeps the host's own value.
                m_EchoEvents[static_cast<size_t>(m_EchoCount++)].deltaFrames += m_EchoShift;
            }
        }
        return 1;
    }

    std::intptr_t SendEcho()
    {
        if (m_EchoCount == 0 || m_Host == nullptr)
        {
            return 0;
        }
        m_EchoList->numEvents = m_EchoCount;
        m_EchoList->reserved = 0;
        for (int i = 0; i < m_EchoCount; ++i)
        {
            // The list holds pointers into m_EchoEvents, which keeps the size it got in the
            // constructor, so they stay valid during the host call.
            VstEventsList(*m_EchoList)[i] =
                reinterpret_cast<VstEvent*>(&m_EchoEvents[static_cast<size_t>(i)]);
        }
        // Reset before the host is called, so a call back into SendEcho does not send the same
        // events twice.
        m_EchoCount = 0;
        return m_Host(&m_Effect, audioMasterProcessEvents, 0, 0, m_EchoList.get(), 0.0f);
    }

    void ProcessReplacing(float** inputs, float** outputs, VstInt32 frames)
    {
        Log(MvTestVST2::kProcessReplacingCall, 0, frames, nullptr, 0.0f);
        if (m_AskTime && m_Host != nullptr)
        {
            // All bits set in the value request every field of the time record. The answer is
            // copied, since the record belongs to the host.
            const auto* time = reinterpret_cast<const VstTimeInfo*>(
                m_Host(&m_Effect, audioMasterGetTime, 0, ~VstIntPtr{0}, nullptr, 0.0f));
            m_HasTime = time != nullptr;
            if (time != nullptr)
            {
                m_LastTime = *time;
            }
        }
        const int delay = m_Effect.initialDelay;
        const float* values = m_Programs[m_Program].values;
        for (int c = 0; c < m_Effect.numOutputs; ++c)
        {
            const float* in = c < m_Effect.numInputs ? inputs[c] : nullptr;
            float* out = outputs[c];
            // Even channels take Gain L and odd ones Gain R, so channel 2 uses Gain L again.
            // Bypass sets the gain to 1 but keeps the delay, so the reported latency stays true.
            // Mode is not used here; it shows in the parameter's display text.
            const float gain = m_Bypassed ? 1.0f : values[c % 2];
            std::array<float, kMaxLatency>& line = m_Delay[static_cast<size_t>(c)];
            // Each channel starts from the same position and counts in a local; the shared one
            // moves on once, after the last channel.
            int position = m_DelayPosition;
            for (VstInt32 n = 0; n < frames; ++n)
            {
                const float x = in != nullptr ? in[n] : 0.0f;
                float delayed = x;
                if (delay > 0)
                {
                    // A slot comes round again after delay frames, so what it holds is the input
                    // from exactly that long ago. With a delay of 4, position 6 reads slot 2,
                    // written at position 2, and then stores the new sample there.
                    delayed = line[static_cast<size_t>(position % delay)];
                    line[static_cast<size_t>(position % delay)] = x;
                    ++position;
                }
                out[n] = gain * delayed;
            }
        }
        if (delay > 0)
        {
            m_DelayPosition = (m_DelayPosition + frames) % delay;
        }
        // Events received before this block go back at its end, unless the test holds them for
        // EchoHeldEvents.
        if (!m_HoldEcho)
        {
            SendEcho();
        }
    }

    AEffect m_Effect;
    audioMasterCallback m_Host;
    bool m_Shell;
    std::string m_Name;
    // The set-up the effect was made with.
    MvTestVST2::CNextEffects m_SetUp = s_NextEffects;
    CProgram m_Programs[MvTestVST2::kPrograms];
    int m_Program = 0;
    std::array<std::array<char, 256>, kParams> m_ParamNames{};
    std::array<std::array<char, 256>, kParams> m_ParamLabels{};
    bool m_EmptyDisplay = false;
    std::map<std::string, std::intptr_t> m_CanDo;
    std::intptr_t m_Tail = 0;
    std::intptr_t m_ArrangementAnswer = 1;
    bool m_HasRect = false;
    ERect m_Rect{};
    MvPlatform::NSView* m_EditorView = nullptr;
    bool m_Bypassed = false;
    bool m_HoldEcho = false;
    std::int32_t m_EchoShift = 0;
    bool m_AskTime = false;
    bool m_HasTime = false;
    VstTimeInfo m_LastTime{};
    int m_NextSub = 0;
    bool m_HasChunkAnswer = false;
    MvTestVST2::CChunkAnswer m_ChunkAnswer;
    CProgramChunk m_ProgramChunk{};
    CBankChunk m_BankChunk{};
    std::vector<MvTestVST2::CCall> m_Calls;
    std::vector<MvTestVST2::CReceivedEvent> m_Received;
    std::vector<VstMidiEvent> m_EchoEvents;
    int m_EchoCount = 0;
    struct CDeleter
    {
        // Matches the raw operator new in the constructor; a plain delete would not.
        void operator()(VstEvents* events) const { ::operator delete(events); }
    };
    std::unique_ptr<VstEvents, CDeleter> m_EchoList;
    std::array<std::array<float, kMaxLatency>, MvTestVST2::kMaxChannels> m_Delay;
    int m_DelayPosition = 0;
    MvTestVST2::CArrangement m_InputArrangement;
    MvTestVST2::CArrangement m_OutputArrangement;
    std::thread m_AutomateThread;
    std::atomic<bool> m_StopAutomate{false};
};

// Lets a test steer effects from outside the VST interface. The calls that take an effect go
// through its object field, so they need one made by Make that has not been closed; the two static
// records in Create have no object behind them.
class CControl final : public MvTestVST2::IControl
{
public:
    void SetChannels(AEffect* effect, int inputs, int outputs) override { CTestEffect::Of(effect).SetChannels(inputs, outputs); }
    void SetLatency(AEffect* effect, int samples) override { CTestEffect::Of(effect).SetLatency(samples); }
    void SetProgramChunks(AEffect* effect, bool chunks) override { CTestEffect::Of(effect).SetProgramChunks(chunks); }
    void SetParamCount(AEffect* effect, int count) override { CTestEffect::Of(effect).SetParamCount(count); }
    void SetProgramCount(AEffect* effect, int count) override { CTestEffect::Of(effect).SetProgramCount(count); }
    void SetProcessReplacingAbsent(AEffect* effect) override { CTestEffect::Of(effect).SetProcessReplacingAbsent(); }
    void SetCanDo(AEffect* effect, const char* what, std::intptr_t answer) override
    {
        CTestEffect::Of(effect).SetCanDo(what, answer);
    }
    void SetTailAnswer(AEffect* effect, std::intptr_t answer) override { CTestEffect::Of(effect).SetTailAnswer(answer); }
    void SetArrangementAnswer(AEffect* effect, std::intptr_t answer) override
    {
        CTestEffect::Of(effect).SetArrangementAnswer(answer);
    }
    void SetChunkAnswer(AEffect* effect, const MvTestVST2::CChunkAnswer* answer) override
    {
        CTestEffect::Of(effect).SetChunkAnswer(answer);
    }
    void SetEditorRect(AEffect* effect, bool hasRect, ERect rect) override
    {
        CTestEffect::Of(effect).SetEditorRect(hasRect, rect);
    }
    void SetParamTexts(AEffect* effect, int index, const char name[256], const char label[256]) override
    {
        CTestEffect::Of(effect).SetParamTexts(index, name, label);
    }
    void SetEmptyDisplay(AEffect* effect, bool empty) override { CTestEffect::Of(effect).SetEmptyDisplay(empty); }
    void SetHoldEcho(AEffect* effect, bool hold) override { CTestEffect::Of(effect).SetHoldEcho(hold); }
    void SetEchoShift(AEffect* effect, std::int32_t frames) override
    {
        CTestEffect::Of(effect).SetEchoShift(frames);
    }
    std::intptr_t EchoHeldEvents(AEffect* effect) override { return CTestEffect::Of(effect).EchoHeldEvents(); }
    void SetAskTime(AEffect* effect, bool ask) override { CTestEffect::Of(effect).SetAskTime(ask); }
    const VstTimeInfo* GetLastTime(AEffect* effect) override { return CTestEffect::Of(effect).GetLastTime(); }
    std::intptr_t CallHost(AEffect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                           float opt) override
    {
        return CTestEffect::Of(effect).CallHost(opcode, index, value, ptr, opt);
    }
    int GetCallCount(AEffect* effect) override { return CTestEffect::Of(effect).GetCallCount(); }
    const MvTestVST2::CCall& GetCall(AEffect* effect, int position) override
    {
        return CTestEffect::Of(effect).GetCall(position);
    }
    int CountCalls(AEffect* effect, std::int32_t opcode) override { return CTestEffect::Of(effect).CountCalls(opcode); }
    void ClearCalls(AEffect* effect) override { CTestEffect::Of(effect).ClearCalls(); }
    int GetReceivedCount(AEffect* effect) override { return CTestEffect::Of(effect).GetReceivedCount(); }
    const MvTestVST2::CReceivedEvent& GetReceived(AEffect* effect, int position) override
    {
        return CTestEffect::Of(effect).GetReceived(position);
    }
    MvTestVST2::CArrangement GetArrangement(AEffect* effect, bool output) override
    {
        return CTestEffect::Of(effect).GetArrangement(output);
    }
    bool IsBypassed(AEffect* effect) override { return CTestEffect::Of(effect).IsBypassed(); }
    int GetLiveCount() override { return s_Live; }
    void SetNextEffects(const MvTestVST2::CNextEffects& setUp) override { s_NextEffects = setUp; }
    // The pointer is not reset by effClose, so it may be used while that effect is open.
    AEffect* GetLastMade() override { return s_LastMade; }
    int GetStrayCalls() override { return s_StrayCalls; }
};

CTestEffect* Make(audioMasterCallback host, VstIntPtr wanted)
{
#if defined(MV_TEST_VST2_SHELL)
    // The host names the sub-effect it wants through audioMasterCurrentId while it calls the entry point.
    static const char* const names[3] = {"Shell One", "Shell Two", "Shell Three"};
    for (int sub = 0; sub < 3; ++sub)
    {
        // An ID of kShellFirstSubID + 1 makes "Shell Two" as an ordinary effect with that unique
        // ID. Any other value, such as the 0 of a host that names none, makes the shell itself.
        if (wanted == static_cast<VstIntPtr>(MvTestVST2::kShellFirstSubID + sub))
        {
            return new CTestEffect(host, static_cast<std::int32_t>(wanted), false, names[sub]);
        }
    }
    return new CTestEffect(host, 0x4D765348 /* 'MvSH' */, true, "MvTestVST2Shell");
#else
    (void)wanted;
    return new CTestEffect(host, static_cast<std::int32_t>(MvTestVST2::kTestEffectID), false, "MvTestVST2");
#endif
}

AEffect* Create(audioMasterCallback host, std::int32_t entry)
{
    // A host that answers 0 to the version question gets no effect, and neither does any host
    // while noEffect is set.
    if (host == nullptr || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0 ||
        s_NextEffects.noEffect)
    {
        return nullptr;
    }
    if (s_NextEffects.withoutMagic)
    {
        // One static record serves all such calls. It is not a CTestEffect, so it does not count
        // as live and GetLastMade does not return it.
        static AEffect stray = []
        {
            AEffect record{};
            record.magic = 0x50747356; // the magic's bytes reversed
            record.dispatcher = &StrayDispatch;
            record.numInputs = 2;
            record.numOutputs = 2;
            return record;
        }();
        return &stray;
    }
    if (s_NextEffects.withoutDispatcher)
    {
        // The magic is right but the dispatcher is null, so the host has to check both before its
        // first call.
        static AEffect bare = []
        {
            AEffect record{};
            record.magic = kEffectMagic;
            record.numInputs = 2;
            record.numOutputs = 2;
            return record;
        }();
        return &bare;
    }
    // Runs while the host is still inside the entry point, before it is asked for the sub-effect
    // and before an effect exists.
    if (s_NextEffects.onEntry != nullptr)
    {
        s_NextEffects.onEntry();
    }
    const VstIntPtr wanted = host(nullptr, audioMasterCurrentId, 0, 0, nullptr, 0.0f);
    // The host owns the effect from here on, and effClose frees it.
    CTestEffect* effect = Make(host, wanted);
    effect->LogEntryCall(entry, wanted);
    s_LastMade = effect->GetEffect();
    if (s_NextEffects.setsFloatingPointModes)
    {
        // Comes last, so the entry point itself also returns to the host with changed modes.
        FlushDenormals();
    }
    return effect->GetEffect();
}

} // namespace

extern "C" __attribute__((visibility("default"))) MvTestVST2::IControl* MvFakeControl()
{
    // One object per module, made on the first call. The caller gets a pointer it does not own.
    static CControl control;
    return &control;
}

#if !defined(MV_TEST_VST2_MAIN_ONLY)
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host)
{
    return Create(host, MvTestVST2::kEntryVSTPluginMain);
}
#endif

// The older entry point's name is main, which C++ keeps for the program's own; the symbol is given
// its name through the assembler.
extern "C" __attribute__((visibility("default"))) AEffect* MvTestVST2LegacyMain(audioMasterCallback host) __asm__("main");
// The definition stands apart from the declaration above because an assembler name is accepted on
// a declaration but not on a function's definition.
extern "C" AEffect* MvTestVST2LegacyMain(audioMasterCallback host)
{
    return Create(host, MvTestVST2::kEntryMain);
}
