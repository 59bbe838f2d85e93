#pragma once

// The control face of the project's VST 2 test effect, which its module exports as MvFakeControl:
// tests set the effect's answers through it and read the log of every call the effect received. Every
// operation names the effect it concerns. The logs are sized once when the effect is made, so that the
// effect's audio-thread calls never allocate; entries beyond their room are counted, not kept.

#include "Platform/VST2/VST2.h"

#include <cstdint>

namespace MvTestVST2
{

// The pseudo-opcode of a processReplacing call in the call log (value = the frame count).
inline constexpr std::int32_t kProcessReplacingCall = -1000;
// The pseudo-opcode of the entry call that made the effect, the log's first entry: index is the entry
// point (kEntryVSTPluginMain or kEntryMain), value what audioMasterCurrentId answered during the call.
inline constexpr std::int32_t kEntryPointCall = -1001;
inline constexpr std::int32_t kEntryVSTPluginMain = 0;
inline constexpr std::int32_t kEntryMain = 1;
// Logged during effOpen, after it: value is the effect's resvd1 at that moment.
inline constexpr std::int32_t kOpenHostFieldCall = -1002;

// With this environment variable set to a period in microseconds, every effect opened starts a thread
// that calls audioMasterBeginEdit, audioMasterAutomate and audioMasterEndEdit on parameter 0 once a
// period until it is closed, for runs of the host by hand against dense automation.
inline constexpr const char* kAutomateVariable = "MV_TEST_VST2_AUTOMATE_US";

inline constexpr std::uint32_t kTestEffectID = 0x4D765432;     // 'MvT2'
inline constexpr std::uint32_t kShellFirstSubID = 0x4D765331;  // 'MvS1', then 'MvS2', 'MvS3'
inline constexpr int kDefaultLatency = 64;
inline constexpr int kPrograms = 4;
inline constexpr int kMaxChannels = 32;
// The colour the editor's view paints in the Cocoa-view convention, 0xRRGGBB.
inline constexpr std::uint32_t kEditorColor = 0x3366CC;

struct CCall
{
    std::int32_t opcode = 0;
    std::int32_t index = 0;
    std::intptr_t value = 0;
    const void* ptr = nullptr;
    float opt = 0.0f;
    // The string of effCanDo, the name of effSetProgramName; empty otherwise.
    char text[64] = {};
};

struct CReceivedEvent
{
    MvPlatform::VstMidiEvent event;
    // The position in the call log of the effProcessEvents call that brought it.
    int call = 0;
};

// An answer of effGetChunk in place of the effect's own: the size, with the data pointer set to the
// effect's chunk record, or left null.
struct CChunkAnswer
{
    std::intptr_t size = 0;
    bool withData = true;
};

struct CArrangement
{
    MvPlatform::VstInt32 type = 0;
    MvPlatform::VstInt32 numChannels = 0;
    // True when every byte past the head, over max(numChannels, 8) speakers, is zero but the speakers'
    // types, which are kSpeakerUndefined.
    bool cleared = false;
};

// What the effects that the entry points make from now on start with; the default record keeps the
// effect's own answers.
struct CNextEffects
{
    bool withoutProcessReplacing = false;
    bool synth = false;
    bool programChunks = false;
    bool setCategory = false;
    std::intptr_t category = 0;
    // With setTexts, effGetEffectName, effGetVendorString and effGetProductString answer these.
    bool setTexts = false;
    char name[64] = {};
    char vendor[64] = {};
    char product[64] = {};
    // How many of its three sub-effects a shell lists, from the first; an endless shell never ends its
    // list, naming its first sub-effect again and again.
    int shellPlugins = 3;
    bool endlessShell = false;
    // Called by the entry points before they ask the host for the current id.
    void (*onEntry)() = nullptr;
    // Called at the end of effOpen, after the effect has automated its first parameter.
    void (*onOpen)(MvPlatform::AEffect* effect, void* context) = nullptr;
    void* onOpenContext = nullptr;
    // Called at the start of effClose, before the effect frees itself: where a test reads the effect's
    // last calls, or ends a thread of its own that calls the host, as an effect ends its threads when
    // it is closed.
    void (*onClose)(MvPlatform::AEffect* effect, void* context) = nullptr;
    void* onCloseContext = nullptr;
    // What a broken module's entry point gives: no effect, or a record of the module's own without
    // the VST 2 magic (never freed, it lives in the module; its dispatcher only counts its calls).
    bool noEffect = false;
    bool withoutMagic = false;
    // With setRawCounts, numInputs, numOutputs, numParams and numPrograms as given, unchecked.
    bool setRawCounts = false;
    int rawInputs = 2;
    int rawOutputs = 2;
    int rawParams = 3;
    int rawPrograms = kPrograms;
    // A record of the module's own with the magic but no dispatcher (never freed, it lives in the
    // module), or an effect without getParameter and setParameter.
    bool withoutDispatcher = false;
    bool withoutParameterAccessors = false;
    // The entry point and every call of the effect (dispatcher, processReplacing, getParameter,
    // setParameter) end with flush-to-zero and denormals-are-zero set on the calling thread, as code
    // built to flush denormals leaves them.
    bool setsFloatingPointModes = false;
};

class IControl
{
public:
    // Channel counts, latency and flags change the record at once, also while the effect runs.
    virtual void SetChannels(MvPlatform::AEffect* effect, int inputs, int outputs) = 0;
    virtual void SetLatency(MvPlatform::AEffect* effect, int samples) = 0;
    virtual void SetProgramChunks(MvPlatform::AEffect* effect, bool chunks) = 0;
    // numParams, at most the effect's 3 parameters.
    virtual void SetParamCount(MvPlatform::AEffect* effect, int count) = 0;
    // numPrograms, at most the effect's 4 programs.
    virtual void SetProgramCount(MvPlatform::AEffect* effect, int count) = 0;
    virtual void SetProcessReplacingAbsent(MvPlatform::AEffect* effect) = 0;
    // The answer to effCanDo for that text (0 for texts never set, but the MIDI ones, which answer 1).
    virtual void SetCanDo(MvPlatform::AEffect* effect, const char* what, std::intptr_t answer) = 0;
    virtual void SetTailAnswer(MvPlatform::AEffect* effect, std::intptr_t answer) = 0;
    virtual void SetArrangementAnswer(MvPlatform::AEffect* effect, std::intptr_t answer) = 0;
    // effGetChunk answers this from now on; null gives the effect's own answers back.
    virtual void SetChunkAnswer(MvPlatform::AEffect* effect, const CChunkAnswer* answer) = 0;
    // Without a rectangle effEditGetRect answers 0 and gives none.
    virtual void SetEditorRect(MvPlatform::AEffect* effect, bool hasRect, MvPlatform::ERect rect) = 0;
    // The 256 bytes that effGetParamName or effGetParamLabel writes for a parameter.
    virtual void SetParamTexts(MvPlatform::AEffect* effect, int index, const char name[256],
                               const char label[256]) = 0;
    // effGetParamDisplay writes an empty text.
    virtual void SetEmptyDisplay(MvPlatform::AEffect* effect, bool empty) = 0;
    // MIDI received is echoed in the next processReplacing; when held, only EchoHeldEvents sends it.
    virtual void SetHoldEcho(MvPlatform::AEffect* effect, bool hold) = 0;
    // Added to the deltaFrames of every event echoed from now on.
    virtual void SetEchoShift(MvPlatform::AEffect* effect, std::int32_t frames) = 0;
    // Sends the events held so far through audioMasterProcessEvents, now; answers the host's answer.
    virtual std::intptr_t EchoHeldEvents(MvPlatform::AEffect* effect) = 0;
    // Every processReplacing asks audioMasterGetTime and keeps a copy of the answer.
    virtual void SetAskTime(MvPlatform::AEffect* effect, bool ask) = 0;
    // The copy of the last answer; null when the host answered none or was never asked.
    virtual const MvPlatform::VstTimeInfo* GetLastTime(MvPlatform::AEffect* effect) = 0;
    // Calls the host callback as the effect would.
    virtual std::intptr_t CallHost(MvPlatform::AEffect* effect, std::int32_t opcode, std::int32_t index,
                                   std::intptr_t value, void* ptr, float opt) = 0;

    virtual int GetCallCount(MvPlatform::AEffect* effect) = 0;
    virtual const CCall& GetCall(MvPlatform::AEffect* effect, int position) = 0;
    // Entries kept of one opcode since the log was cleared.
    virtual int CountCalls(MvPlatform::AEffect* effect, std::int32_t opcode) = 0;
    virtual void ClearCalls(MvPlatform::AEffect* effect) = 0;
    virtual int GetReceivedCount(MvPlatform::AEffect* effect) = 0;
    virtual const CReceivedEvent& GetReceived(MvPlatform::AEffect* effect, int position) = 0;
    // The input and output arrangements of the last effSetSpeakerArrangement.
    virtual CArrangement GetArrangement(MvPlatform::AEffect* effect, bool output) = 0;
    virtual bool IsBypassed(MvPlatform::AEffect* effect) = 0;

    // The number of live effects made by the entry points.
    virtual int GetLiveCount() = 0;
    virtual void SetNextEffects(const CNextEffects& setUp) = 0;
    // The effect made last by an entry point of this module, null before the first; it may be closed.
    virtual MvPlatform::AEffect* GetLastMade() = 0;
    // The calls the record without the magic has had through its dispatcher.
    virtual int GetStrayCalls() = 0;

protected:
    ~IControl() = default;
};

using MvFakeControlProc = IControl* (*)();

} // namespace MvTestVST2
