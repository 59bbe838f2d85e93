#pragma once

// The VST 2 plug-in interface: the effect record, the function types, the opcodes, flags and constants,
// and the records that pass through the dispatcher and the host callback, in the published VST 2.4
// layout and numbers for x86-64 Linux. Unlike the other stand-ins this one is binary compatible: real
// Linux VST 2 effects are hosted through these declarations. Headers only.
//
// It also declares the module identity of our own: every module built against this header exports
// MvVST2ModuleIdentity (MV_VST2_EXPORT_MODULE_IDENTITY). The loader reads a module's symbols before
// loading it, through the CoreFoundation stand-in: our modules are known by the identity, real VST 2
// effects by their entry point, and anything else is refused unloaded. A loader using the checks links
// MvPlatformCoreFoundation.

#include "Platform/CoreFoundation/CFBundle.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace MvPlatform
{

struct AEffect;

// Opcode and index are 32 bits; value and result are pointer-sized everywhere.
using VstInt32 = std::int32_t;
using VstIntPtr = std::intptr_t;

using audioMasterCallback = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                          void* ptr, float opt);
using AEffectDispatcherProc = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                            void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs,
                                          VstInt32 sampleFrames);
using AEffectSetParameterProc = void (*)(AEffect* effect, VstInt32 index, float parameter);
using AEffectGetParameterProc = float (*)(AEffect* effect, VstInt32 index);
// "VSTPluginMain", else "main": the host callback in, the effect out (null when it refuses).
using VstPluginMainProc = AEffect* (*)(audioMasterCallback host);

inline constexpr VstInt32 kEffectMagic = 0x56737450; // 'VstP'

// The effect record, in its published field order; the reserved tail keeps its size.
struct AEffect
{
    VstInt32 magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process; // the accumulating process, superseded by processReplacing
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;
    VstIntPtr resvd1; // the host's; ours keeps the adapter here
    VstIntPtr resvd2;
    VstInt32 initialDelay;
    VstInt32 realQualities;
    VstInt32 offQualities;
    float ioRatio;
    void* object;
    void* user;
    VstInt32 uniqueID;
    VstInt32 version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    char future[56];
};

// Effect flags.
inline constexpr VstInt32 effFlagsHasEditor = 1;
inline constexpr VstInt32 effFlagsCanReplacing = 16;
inline constexpr VstInt32 effFlagsProgramChunks = 32;
inline constexpr VstInt32 effFlagsIsSynth = 256;
inline constexpr VstInt32 effFlagsNoSoundInStop = 512;
inline constexpr VstInt32 effFlagsCanDoubleReplacing = 4096;

// Opcodes the host sends through the effect's dispatcher.
enum : VstInt32
{
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditIdle = 19,
    effIdentify = 22,
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,
    effCanBeAutomated = 26,
    effString2Parameter = 27,
    effGetProgramNameIndexed = 29,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effSetSpeakerArrangement = 42,
    effSetBypass = 44,
    effGetEffectName = 45,
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51,
    effGetTailSize = 52,
    effIdle = 53,
    effGetParameterProperties = 56,
    effGetVstVersion = 58,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effBeginSetProgram = 67,
    effEndSetProgram = 68,
    effGetSpeakerArrangement = 69,
    effShellGetNextPlugin = 70,
    effStartProcess = 71,
    effStopProcess = 72,
    effBeginLoadBank = 75,
    effBeginLoadProgram = 76,
    effSetProcessPrecision = 77,
};

// Opcodes the effect sends through the host callback.
enum : VstInt32
{
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterWantMidi = 6,
    audioMasterGetTime = 7,
    audioMasterProcessEvents = 8,
    audioMasterIOChanged = 13,
    audioMasterNeedIdle = 14,
    audioMasterSizeWindow = 15,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetInputLatency = 18,
    audioMasterGetOutputLatency = 19,
    audioMasterGetCurrentProcessLevel = 23,
    audioMasterGetAutomationState = 24,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
    audioMasterVendorSpecific = 35,
    audioMasterCanDo = 37,
    audioMasterGetLanguage = 38,
    audioMasterGetDirectory = 41,
    audioMasterUpdateDisplay = 42,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
};

// Plug-in categories (effGetPlugCategory).
enum : VstInt32
{
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
    kPlugCategSynth = 2,
    kPlugCategAnalysis = 3,
    kPlugCategMastering = 4,
    kPlugCategSpacializer = 5,
    kPlugCategRoomFx = 6,
    kPlugSurroundFx = 7,
    kPlugCategRestoration = 8,
    kPlugCategOfflineProcess = 9,
    kPlugCategShell = 10,
    kPlugCategGenerator = 11,
};

// Text buffer sizes of the published interface (hosts pass larger buffers for safety).
inline constexpr int kVstMaxProgNameLen = 24;
inline constexpr int kVstMaxParamStrLen = 8;
inline constexpr int kVstMaxVendorStrLen = 64;
inline constexpr int kVstMaxProductStrLen = 64;
inline constexpr int kVstMaxEffectNameLen = 32;

// Events.
inline constexpr VstInt32 kVstMidiType = 1;
inline constexpr VstInt32 kVstSysExType = 6;

struct VstEvent
{
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    char data[16];
};

struct VstMidiEvent
{
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 noteLength;
    VstInt32 noteOffset;
    char midiData[4];
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

// A list of events; the published record declares two pointers, and hosts allocate room for more.
struct VstEvents
{
    VstInt32 numEvents;
    VstIntPtr reserved;
    VstEvent* events[2];
};

// The size of a VstEvents record with room for count event pointers.
inline constexpr std::size_t VstEventsSize(std::size_t count)
{
    return offsetof(VstEvents, events) + count * sizeof(VstEvent*);
}

// The event pointers of a list, numEvents of them, through a pointer to the first: indexing the
// declared two-element array directly past its second element is out of its bounds, however much
// room the record was given.
inline VstEvent** VstEventsList(VstEvents& list)
{
    return list.events;
}
inline VstEvent* const* VstEventsList(const VstEvents& list)
{
    return list.events;
}

// Time information (audioMasterGetTime).
struct VstTimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    VstInt32 flags;
};

enum : VstInt32
{
    kVstTransportChanged = 1,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15,
};

enum : VstInt32
{
    kVstSmpte24fps = 0,
    kVstSmpte25fps = 1,
    kVstSmpte2997fps = 2,
    kVstSmpte30fps = 3,
    kVstSmpte2997dfps = 4,
    kVstSmpte30dfps = 5,
    kVstSmpteFilm16mm = 6,
    kVstSmpteFilm35mm = 7,
    kVstSmpte239fps = 10,
    kVstSmpte249fps = 11,
    kVstSmpte599fps = 12,
    kVstSmpte60fps = 13,
};

// Pins (effGetInputProperties, effGetOutputProperties).
struct VstPinProperties
{
    char label[64];
    VstInt32 flags;
    VstInt32 arrangementType;
    char shortLabel[8];
    char future[48];
};

enum : VstInt32
{
    kVstPinIsActive = 1,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2,
};

// Speakers (effSetSpeakerArrangement).
struct VstSpeakerProperties
{
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[64];
    VstInt32 type;
    char future[28];
};

// The published record holds 8 speakers; an arrangement of more channels is allocated longer, as
// VstSpeakerArrangementSize gives.
struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
};

inline constexpr std::size_t VstSpeakerArrangementSize(std::size_t channels)
{
    return offsetof(VstSpeakerArrangement, speakers) +
           sizeof(VstSpeakerProperties) * (channels > 8 ? channels : 8);
}

// The speakers of an arrangement, numChannels of them, through a pointer to the first (as the event
// pointers of VstEventsList): the declared array holds only 8.
inline VstSpeakerProperties* VstSpeakersList(VstSpeakerArrangement& arrangement)
{
    return arrangement.speakers;
}
inline const VstSpeakerProperties* VstSpeakersList(const VstSpeakerArrangement& arrangement)
{
    return arrangement.speakers;
}

inline constexpr VstInt32 kSpeakerArrUserDefined = -2;
inline constexpr VstInt32 kSpeakerArrEmpty = -1;
inline constexpr VstInt32 kSpeakerArrMono = 0;
inline constexpr VstInt32 kSpeakerArrStereo = 1;
inline constexpr VstInt32 kSpeakerUndefined = 0x7FFFFFFF;

// The editor rectangle (effEditGetRect): 16-bit fields.
struct ERect
{
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

// Answers of effCanDo and audioMasterCanDo.
inline constexpr VstIntPtr kVstCanDoYes = 1;
inline constexpr VstIntPtr kVstCanDoNo = -1;
inline constexpr VstIntPtr kVstCanDoMaybe = 0;

// The layout facts that a real Linux effect relies on.
static_assert(sizeof(AEffect) == 192 && offsetof(AEffect, dispatcher) == 8 &&
              offsetof(AEffect, numPrograms) == 40 && offsetof(AEffect, resvd1) == 64 &&
              offsetof(AEffect, initialDelay) == 80 && offsetof(AEffect, object) == 96 &&
              offsetof(AEffect, uniqueID) == 112 && offsetof(AEffect, processReplacing) == 120 &&
              offsetof(AEffect, future) == 136);
static_assert(sizeof(VstMidiEvent) == 32 && sizeof(VstEvent) == 32 && offsetof(VstMidiEvent, midiData) == 24);
static_assert(offsetof(VstEvents, events) == 16);
static_assert(sizeof(VstTimeInfo) == 88 && offsetof(VstTimeInfo, flags) == 84);
static_assert(sizeof(VstPinProperties) == 128);
static_assert(sizeof(VstSpeakerProperties) == 112 && offsetof(VstSpeakerArrangement, speakers) == 8);
static_assert(VstSpeakerArrangementSize(6) == 904 && VstSpeakerArrangementSize(10) == 1128);
static_assert(sizeof(ERect) == 8);

// The module identity of our own VST 2 modules.
struct MvVST2ModuleIdentityRecord
{
    std::uint32_t magic;
    std::uint32_t version;
};

inline constexpr const char* kMvVST2ModuleIdentitySymbol = "MvVST2ModuleIdentity";
inline constexpr std::uint32_t kMvVST2ModuleIdentityMagic = 0x4D563256; // 'MV2V'
inline constexpr std::uint32_t kMvVST2ModuleIdentityVersion = 1;
inline constexpr const char* kMvVST2BundleExtension = ".vst";
// A real Linux VST 2 effect is a plain shared object of this extension, or a ".vst" folder holding one
// named after the folder.
inline constexpr const char* kMvVST2ModuleExtension = ".so";
// The entry points' names, in the order they are looked up.
inline constexpr const char* kMvVST2EntryPointNames[] = {"VSTPluginMain", "main"};
// More channels than any effect has (Debian's widest, an LSP multisampler with direct outputs, has 98);
// a count above it, or a negative one, is a damaged record and would size the host's buffers from
// garbage.
inline constexpr VstInt32 kMvVST2MaxChannels = 256;
// More parameters or programs than any effect offers (the Audio Unit host's parameter list stops at the
// same number); a count above it, or a negative one, is a damaged record and would size the host's
// tables, and the loops over them, from garbage.
inline constexpr VstInt32 kMvVST2MaxParameters = 16384;
inline constexpr VstInt32 kMvVST2MaxPrograms = 16384;
// A shell listing more sub-plug-ins than this is read that far: one that never ends its list cannot hold
// the host in the walk.
inline constexpr VstInt32 kMvVST2MaxShellPlugins = 16384;

// A count an effect gives after its record was checked (effects may change theirs while they run), held
// to 0..limit, so that nothing the host sizes from it later exceeds what the check admitted.
inline constexpr VstInt32 MvVST2BoundedCount(VstInt32 count, VstInt32 limit)
{
    return count < 0 ? 0 : (count > limit ? limit : count);
}

// What the file checks found: the path to load (the bundle folder, or the module file itself for a
// plain module and for a ".vst" folder holding one), and whether the module is one of ours (it carries
// our identity and gets its editor) or a real VST 2 effect (admitted by its entry point, never given
// an editor: its editor would need an X11 window).
struct MvVST2ModuleFiles
{
    std::string loadPath;
    bool ownModule = false;
};

namespace detail
{

inline bool MvVST2EndsWith(const std::string& text, const char* ending)
{
    const std::size_t size = std::strlen(ending);
    // A name that is only the extension names nothing.
    return text.size() > size && text.compare(text.size() - size, size, ending) == 0 &&
           text[text.size() - size - 1] != '/';
}

inline bool MvVST2IsRegularFile(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

inline bool MvVST2StartsWithELFSignature(const std::string& path)
{
    unsigned char signature[4] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return false;
    }
    const bool read = std::fread(signature, 1, sizeof(signature), file) == sizeof(signature);
    std::fclose(file);
    return read && signature[0] == 0x7F && signature[1] == 'E' && signature[2] == 'L' && signature[3] == 'F';
}

} // namespace detail

// The loader's check before it loads anything of a module, made on the files alone. The path is a
// ".vst" bundle folder (its executable is the package layout's, or "<name>.so" directly inside it) or
// a plain ".so" file; the executable must be an ELF shared object for this machine whose dynamic symbol
// table either defines our identity with our magic and version (one of our modules) or, without our
// identity, defines "VSTPluginMain" or "main" (a real VST 2 effect). False, with one line naming the
// file in reason, otherwise; nothing of a refused file is loaded.
inline bool MvVST2CheckModuleFiles(const char* bundlePath, std::string* reason,
                                   MvVST2ModuleFiles* files = nullptr)
{
    auto fail = [reason](const std::string& text)
    {
        if (reason != nullptr)
        {
            *reason = text;
        }
        return false;
    };
    if (bundlePath == nullptr || bundlePath[0] == '\0')
    {
        return fail("no VST 2 bundle path given");
    }
    std::string path = bundlePath;
    while (path.size() > 1 && path.back() == '/')
    {
        path.pop_back();
    }
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
    {
        return fail(path + ": no such VST 2 bundle or module");
    }
    std::string load = path;
    bool plain = false;
    if (S_ISDIR(status.st_mode))
    {
        if (!detail::MvVST2EndsWith(path, kMvVST2BundleExtension))
        {
            return fail(path + ": not a \".vst\" bundle");
        }
        const std::string name = path.substr(path.find_last_of('/') + 1);
        const std::string inside = path + "/" +
                                   name.substr(0, name.size() - std::strlen(kMvVST2BundleExtension)) +
                                   kMvVST2ModuleExtension;
        if (detail::MvVST2IsRegularFile(inside))
        {
            load = inside;
            plain = true;
        }
    }
    else if (S_ISREG(status.st_mode) && detail::MvVST2EndsWith(path, kMvVST2ModuleExtension))
    {
        plain = true;
    }
    else
    {
        return fail(path + ": neither a \".vst\" bundle folder nor a \".so\" VST 2 module");
    }
    // A plain file that is not ELF is no bundle executable for CoreFoundation; said here as what it is.
    if (plain && !detail::MvVST2StartsWithELFSignature(load))
    {
        return fail(load + ": not an ELF file");
    }

    MvVST2ModuleIdentityRecord identity{};
    std::string why;
    bool own = false;
    if (BundleExecutableDefinesSymbol(load, kMvVST2ModuleIdentitySymbol, &why, &identity, sizeof(identity)))
    {
        if (identity.magic != kMvVST2ModuleIdentityMagic || identity.version != kMvVST2ModuleIdentityVersion)
        {
            return fail(path + ": VST 2 module identity of another kind or version (" +
                        std::to_string(identity.version) + ")");
        }
        own = true;
    }
    else if (!detail::MvVST2EndsWith(
                 why, (std::string(": does not define ") + kMvVST2ModuleIdentitySymbol).c_str()))
    {
        // The file itself is unfit (not ELF, another machine, damaged tables), or the identity is
        // there but broken: never taken for a foreign effect.
        return fail(why);
    }
    else
    {
        bool entry = false;
        for (const char* name : kMvVST2EntryPointNames)
        {
            entry = entry || BundleExecutableDefinesSymbol(load, name, &why);
        }
        if (!entry)
        {
            const std::string absent = std::string(": does not define ") + kMvVST2EntryPointNames[1];
            const std::string executable = detail::MvVST2EndsWith(why, absent.c_str())
                                               ? why.substr(0, why.size() - absent.size())
                                               : load;
            return fail(executable + ": defines neither VSTPluginMain nor main");
        }
    }
    if (files != nullptr)
    {
        files->loadPath = load;
        files->ownModule = own;
    }
    return true;
}

// The check of the effect record an entry point gave, before anything else is asked of it: not null,
// the published magic, a dispatcher, channel counts from 0 to kMvVST2MaxChannels, and parameter and
// program counts from 0 to kMvVST2MaxParameters and kMvVST2MaxPrograms. False, with one line naming the
// file and the field in reason, otherwise.
inline bool MvVST2CheckEffect(const AEffect* effect, const char* bundlePath, std::string* reason)
{
    const std::string path = bundlePath != nullptr ? bundlePath : "";
    const auto outside = [](VstInt32 count, VstInt32 limit) { return count < 0 || count > limit; };
    const auto declares = [&path](VstInt32 count, const char* what, const char* field, VstInt32 limit)
    {
        return path + ": the effect declares " + std::to_string(count) + " " + what + " (" + field +
               "; 0 to " + std::to_string(limit) + " expected)";
    };
    std::string why;
    if (effect == nullptr)
    {
        why = path + ": the entry point gave no effect";
    }
    else if (effect->magic != kEffectMagic)
    {
        why = path + ": the entry point's effect record lacks the VST 2 magic";
    }
    else if (effect->dispatcher == nullptr)
    {
        why = path + ": the effect record has no dispatcher";
    }
    else if (outside(effect->numInputs, kMvVST2MaxChannels) ||
             outside(effect->numOutputs, kMvVST2MaxChannels))
    {
        why = path + ": the effect declares " + std::to_string(effect->numInputs) + " inputs and " +
              std::to_string(effect->numOutputs) + " outputs (numInputs, numOutputs; 0 to " +
              std::to_string(kMvVST2MaxChannels) + " expected)";
    }
    else if (outside(effect->numParams, kMvVST2MaxParameters))
    {
        why = declares(effect->numParams, "parameters", "numParams", kMvVST2MaxParameters);
    }
    else if (outside(effect->numPrograms, kMvVST2MaxPrograms))
    {
        why = declares(effect->numPrograms, "programs", "numPrograms", kMvVST2MaxPrograms);
    }
    else
    {
        return true;
    }
    if (reason != nullptr)
    {
        *reason = why;
    }
    return false;
}

// The further check of a record that passed MvVST2CheckEffect and is to be driven as an effect (not
// only walked as a shell): the replacing process routine, and the parameter accessors when it has
// parameters. False, with one line naming the file and the field in reason, otherwise.
inline bool MvVST2CheckProcessingEffect(const AEffect& effect, const char* bundlePath, std::string* reason)
{
    const std::string path = bundlePath != nullptr ? bundlePath : "";
    std::string why;
    if (effect.processReplacing == nullptr)
    {
        why = path + ": the effect has no processReplacing";
    }
    else if (effect.numParams > 0 && (effect.getParameter == nullptr || effect.setParameter == nullptr))
    {
        why = path + ": the effect declares " + std::to_string(effect.numParams) + " parameters but no " +
              (effect.getParameter == nullptr ? "getParameter" : "setParameter");
    }
    else
    {
        return true;
    }
    if (reason != nullptr)
    {
        *reason = why;
    }
    return false;
}

// Whether a refused effect may still be sent effClose: only a record with the magic and a dispatcher.
inline bool MvVST2CanCloseEffect(const AEffect* effect)
{
    return effect != nullptr && effect->magic == kEffectMagic && effect->dispatcher != nullptr;
}

// The same identity as the loaded module exports it (its symbol's address, null when absent).
inline bool MvVST2CheckLoadedIdentity(const void* identity, const char* bundlePath, std::string* reason)
{
    const auto* record = static_cast<const MvVST2ModuleIdentityRecord*>(identity);
    if (record != nullptr && record->magic == kMvVST2ModuleIdentityMagic &&
        record->version == kMvVST2ModuleIdentityVersion)
    {
        return true;
    }
    if (reason != nullptr)
    {
        *reason = std::string(bundlePath != nullptr ? bundlePath : "") +
                  ": loaded module without our VST 2 identity";
    }
    return false;
}

} // namespace MvPlatform

// Placed once in a module's source, at file scope: exports the identity record under its symbol name.
#define MV_VST2_EXPORT_MODULE_IDENTITY()                                                                     \
    extern "C" __attribute__((visibility("default")))                                                        \
    const ::MvPlatform::MvVST2ModuleIdentityRecord MvVST2ModuleIdentity = {                                  \
        ::MvPlatform::kMvVST2ModuleIdentityMagic, ::MvPlatform::kMvVST2ModuleIdentityVersion}
