#pragma once

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Audio/Plugin/IPreset.h"
#include "Morvane/Audio/PluginHost/CGuestCallGuard.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTAudioProcessor.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPresetFile.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace MvPlatform
{
struct AEffect;
}

namespace Morvane::Audio::VSTHost
{

class CVSTEditorAdapter;

// One program of a hosted VST 2 effect as a preset of the plug-in menu. It belongs to its adapter's
// preset list and owns nothing. Main thread only.
class CVSTPreset final : public Plugin::IPreset
{
public:
    static constexpr int kNameSize = 96;

    CVSTPreset() = default;
    CVSTPreset(std::int32_t program, MvPlatform::AEffect* effect);

    // effGetProgramNameIndexed into the preset's own buffer; valid until the next call.
    const char* GetName() const override;
    // effSetProgram, unless the program lies beyond the effect's numPrograms.
    void Load() override;

private:
    std::int32_t m_Program = 0;
    MvPlatform::AEffect* m_Effect = nullptr;
    mutable char m_Name[kNameSize] = {};
};

// A hosted VST 2 effect as the framework's plug-in: product information, processor, editor, programs
// as presets, preset files and a saved state. CreateVSTPluginAdapter builds it from one of our ".vst"
// bundles or from a real VST 2 effect's module (which never gets an editor);
// the VST 2 plug-in slot value owns it. The effect's resvd1 holds, from the start of construction to
// the start of destruction, the call link through which the host callback finds its adapter; the
// callback serves the adapter only once it is ready (its preset file built) and until destruction
// begins. A started effect is stopped (effStopProcess, then suspended) before it is closed.
//
// Threads: construction, destruction, state, presets and editor on the main thread; the processor's
// Process on the audio thread; the host callback on whatever thread the effect calls it from, taking
// no lock of its own: it enters the link's guard, two atomic operations. The destructor first closes
// the link and waits for the callbacks inside to end, so no callback reaches anything it frees.
class CVSTPluginAdapter final : public Plugin::IAudioPlugin
{
public:
    // The state record's keys.
    static constexpr const char* kVersionKey = "version";
    static constexpr const char* kBypassedKey = "bypassed";
    static constexpr const char* kUniqueIDKey = "uniqueID";
    static constexpr const char* kChunkKey = "chunk";
    static constexpr const char* kParameterKeyPrefix = "p";
    static constexpr const char* kProgramNumberKey = "programNumber";
    static constexpr const char* kProgramNameKey = "programName";
    static constexpr std::int32_t kStateVersion = 2;

    // The identity the host gives the effects it loads.
    static constexpr std::intptr_t kHostVersion = 2400;
    static constexpr const char* kHostVendor = "Quendrix Audio";
    static constexpr const char* kHostProduct = "Quendrix's VST Host";
    static constexpr std::intptr_t kHostVendorVersion = 1000;
    static constexpr std::intptr_t kHostLanguageEnglish = 1;
    // The longest vendor or product text copied; the byte after it is cleared.
    static constexpr int kHostStringLength = 63;
    // Answers while no ready adapter is found.
    static constexpr std::intptr_t kDefaultSampleRate = 44100;
    static constexpr std::intptr_t kDefaultBlockSize = 512;
    // Host opcodes above this one are never answered.
    static constexpr std::int32_t kLastHostOpcode = 46;

    static constexpr int kTextSize = 255;
    static constexpr int kProgramNameSize = 96;

    struct COptions
    {
        // A module that carries our identity. Only its editor is opened: a real Linux effect takes the
        // parent it is given for an X11 window, which this platform does not have. Only the output of
        // the others is checked for NaN and infinity: code no one here wrote is not trusted with the
        // phaser's and the host's ears.
        bool ownModule = true;
    };

    // The effect was returned by the entry point of the bundle; the adapter takes both, opens the
    // effect, and closes and releases them on destruction.
    CVSTPluginAdapter(MvPlatform::AEffect* effect, void* bundle, const char* defaultName, COptions options);
    CVSTPluginAdapter(const CVSTPluginAdapter&) = delete;
    CVSTPluginAdapter& operator=(const CVSTPluginAdapter&) = delete;
    ~CVSTPluginAdapter() override;

    // The chunk, or "p0", "p1", ... without one; true when every key was written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // False for another effect's state (bypass already applied) or, in a complete stream, a missing key
    // (everything present applied).
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_ProductInfo; }
    Plugin::IAudioProcessor& GetAudioProcessor() override { return m_Processor; }
    Plugin::IPluginEditor* GetEditor() override;
    Containers::IVector<Plugin::IPreset>& GetPresets() override { return m_Presets; }
    System::IFileLoader* GetPresetFileReader() override { return &m_PresetFile; }
    System::IFileSaver* GetPresetFileWriter() override { return &m_PresetFile; }

    std::int32_t GetUniqueID() const;
    MvPlatform::AEffect* GetEffect() const { return m_Effect; }
    CVSTAudioProcessor& GetProcessor() { return m_Processor; }

    // The host callback every hosted VST 2 effect gets: the host's identity and capabilities, the shell
    // id during CreateVSTPluginAdapter's entry call, and the requests of a ready adapter's effect
    // (automation, time, MIDI, sizes, sample rate and block size). Any thread, also after the adapter
    // is gone: an effect whose record still lives then gets the answers for no adapter.
    static std::intptr_t VSTHostCallback(MvPlatform::AEffect* effect, std::int32_t opcode, std::int32_t index,
                                         std::intptr_t value, void* ptr, float opt);

    // The plug-ins a bundle offers: a shell's sub-plug-ins by their unique ids, or the bundle's one
    // plug-in as id 0. Start loads the bundle (refusing one that is not one of our ".vst" modules) and
    // instantiates it; Close closes the effect and gives the bundle back, so that a later Start loads
    // it again. Main thread only.
    class CVSTShellIterator
    {
    public:
        // Done (id -1) until Start.
        explicit CVSTShellIterator(const char* bundlePath);
        CVSTShellIterator(const CVSTShellIterator&) = delete;
        CVSTShellIterator& operator=(const CVSTShellIterator&) = delete;
        virtual ~CVSTShellIterator();

        virtual bool IsDone() const { return m_UniqueID == kDone; }
        virtual void Close();
        virtual void Start();
        virtual void Next();

        // -1 when done; 0 for the plug-in of a bundle that is not a shell.
        std::int32_t GetUniqueID() const { return m_UniqueID; }
        const char* GetName() const { return m_Name.GetString(); }
        bool IsShell() const { return m_Shell; }

        static constexpr std::int32_t kDone = -1;
        static constexpr int kShellNameSize = 128;

    private:
        std::int32_t m_UniqueID = kDone;
        Core::CCharString m_Name;
        void* m_Bundle = nullptr;
        MvPlatform::AEffect* m_Effect = nullptr;
        Core::CCharString m_Path;
        bool m_Shell = false;
        // The sub-plug-ins given since Start; the walk ends at kMvVST2MaxShellPlugins.
        std::int32_t m_Listed = 0;
    };

private:
    std::intptr_t Dispatch(std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                           void* ptr = nullptr) const;
    // The shell id given to the entry call running on this thread; 0 elsewhere and at any other time.
    static std::intptr_t CurrentShellUniqueID();
    std::intptr_t OnHostCallback(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr);
    // Points the effect at the link and opens it; answers the effect.
    static MvPlatform::AEffect* OpenEffect(MvPlatform::AEffect* effect, PluginHost::CGuestCallLink* link);
    void ReadProductInfo(const char* defaultName);

    // Finds no adapter until the constructor has built what the callback uses, none again once the
    // destructor began.
    PluginHost::CGuestCallLink* m_Link;
    // Before the processor and the preset file: both ask the opened effect at their construction.
    MvPlatform::AEffect* m_Effect;
    void* m_Bundle;
    DSP::CFilterProductInfo m_ProductInfo{"", "", "", "", "", DSP::FilterCategory::kUnknown, ""};
    CVSTAudioProcessor m_Processor;
    std::unique_ptr<CVSTEditorAdapter> m_Editor;
    std::int32_t m_StateVersion = kStateVersion;
    CoreUtilities::TDynamicCollection<CVSTPreset, Plugin::IPreset> m_Presets;
    CVSTPresetFile m_PresetFile;
};

using CVSTShellIterator = CVSTPluginAdapter::CVSTShellIterator;

// One plug-in a bundle offers.
struct CVSTShellPlugin
{
    std::int32_t uniqueID = 0;
    Core::CCharString name;
};

// Loads the VST 2 module at the path and builds the adapter of its plug-in, or of the shell's
// sub-plug-in of that unique id (0: the bundle's own plug-in); the caller owns the result. The module is
// one of our ".vst" bundles, or a real VST 2 effect: a plain ".so" or a ".vst" folder holding one, an
// ELF shared object for this machine that exports "VSTPluginMain" or "main". Null, with a one-line
// reason naming the file when reason is given, for any other file (nothing of it is loaded or run), a
// module without an entry point, an entry point that gives no effect, or a record outside the limits
// of Platform/VST2/VST2.h: without the VST 2 magic or a dispatcher, with a negative channel count or more
// than 256 channels, a parameter or program count outside 0 to 16384, no processReplacing, or
// parameters without their accessors (closed when it has a dispatcher). Main thread or any one thread at a
// time per call; calls on several threads are serialised around the entry call.
std::unique_ptr<CVSTPluginAdapter> CreateVSTPluginAdapter(const char* bundlePath, std::int32_t shellUniqueID,
                                                          Core::CCharString* reason = nullptr);

// The plug-ins the bundle offers, in the bundle's order; empty when it cannot be loaded or is refused.
std::vector<CVSTShellPlugin> ListVSTShellPlugins(const char* bundlePath);

} // namespace Morvane::Audio::VSTHost
