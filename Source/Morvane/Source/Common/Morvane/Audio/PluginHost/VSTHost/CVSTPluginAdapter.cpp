#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"

#include "Morvane/Audio/PluginHost/VSTHost/CVSTEditorAdapter.h"
#include "Morvane/Audio/PluginHost/detail/VST2GuestCalls.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/StringHelpers.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/System/Bundles.h"
#include "Platform/VST2/VST2.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

namespace Morvane::Audio::VSTHost
{

using namespace MvPlatform;

namespace
{

// effGetPlugCategory's answers 0 to 11 as product categories; any other answer is "other".
constexpr std::int32_t kCategories[] = {
    DSP::FilterCategory::kUnknown,  DSP::FilterCategory::kEffect,   DSP::FilterCategory::kInstrument,
    DSP::FilterCategory::kAnalysis, DSP::FilterCategory::kDynamics, DSP::FilterCategory::kOther,
    DSP::FilterCategory::kReverb,   DSP::FilterCategory::kOther,    DSP::FilterCategory::kOther,
    DSP::FilterCategory::kOther,    DSP::FilterCategory::kOther,    DSP::FilterCategory::kGenerator};

// The effect's host field: tear-down clears it while the effect's threads may read it through the
// callback, so both sides go through one atomic view of it.
PluginHost::CGuestCallLink* HostLinkOf(AEffect* effect)
{
    return reinterpret_cast<PluginHost::CGuestCallLink*>(
        std::atomic_ref<VstIntPtr>(effect->resvd1).load(std::memory_order_acquire));
}

void SetHostFields(AEffect* effect, PluginHost::CGuestCallLink* link)
{
    std::atomic_ref<VstIntPtr>(effect->resvd1)
        .store(reinterpret_cast<VstIntPtr>(link), std::memory_order_release);
    effect->resvd2 = 0;
}

std::int32_t CategoryOf(std::intptr_t category)
{
    if (category < 0 || category >= static_cast<std::intptr_t>(std::size(kCategories)))
    {
        return DSP::FilterCategory::kOther;
    }
    return kCategories[category];
}

} // namespace

// ---- CVSTPreset

CVSTPreset::CVSTPreset(std::int32_t program, AEffect* effect) : m_Program(program), m_Effect(effect) {}

const char* CVSTPreset::GetName() const
{
    m_Name[0] = '\0';
    if (m_Effect != nullptr)
    {
        PluginHost::detail::GuestDispatch(m_Effect, effGetProgramNameIndexed, m_Program, 0, m_Name, 0.0f);
        // An effect may fill the whole buffer.
        m_Name[kNameSize - 1] = '\0';
    }
    return m_Name;
}

void CVSTPreset::Load()
{
    if (m_Effect != nullptr && m_Program >= 0 && m_Program < m_Effect->numPrograms)
    {
        PluginHost::detail::GuestDispatch(m_Effect, effSetProgram, 0, m_Program, nullptr, 0.0f);
    }
}

// ---- CVSTPluginAdapter

CVSTPluginAdapter::CVSTPluginAdapter(AEffect* effect, void* bundle, const char* defaultName, COptions options)
    : m_Link(PluginHost::CGuestCallLink::Open(nullptr)), m_Effect(OpenEffect(effect, m_Link)),
      m_Bundle(bundle), m_Processor(effect, &CVSTPluginAdapter::VSTHostCallback), m_PresetFile(effect)
{
    // The callback serves the effect from here on; before, whatever the effect asked during effOpen
    // and while the processor read its pins found no ready adapter.
    m_Link->SetHost(this);
    ReadProductInfo(defaultName);
    m_Processor.SetChecksOutput(!options.ownModule);
    if (options.ownModule && (m_Effect->flags & effFlagsHasEditor) != 0)
    {
        m_Editor = std::make_unique<CVSTEditorAdapter>(m_Effect);
    }
    // The program count is read once; later changes are not followed. It was checked before effOpen,
    // which may have changed it.
    const std::int32_t programs = MvVST2BoundedCount(m_Effect->numPrograms, kMvVST2MaxPrograms);
    m_Presets.GetVector().Resize(programs, true);
    for (std::int32_t program = 0; program < programs; ++program)
    {
        m_Presets.GetVector()[program] = CVSTPreset(program, m_Effect);
    }
}

// Runs before the other members are built: the effect finds its link in resvd1 already during effOpen
// (with no adapter yet, so the callback does nothing for it), and effOpen comes before the processor
// and the preset file ask the effect anything.
AEffect* CVSTPluginAdapter::OpenEffect(AEffect* effect, PluginHost::CGuestCallLink* link)
{
    SetHostFields(effect, link);
    PluginHost::detail::GuestDispatch(effect, effOpen, 0, 0, nullptr, 0.0f);
    return effect;
}

CVSTPluginAdapter::~CVSTPluginAdapter()
{
    // First: from here no callback reaches the adapter, and those inside have ended. The link stays
    // valid for a late call, which then finds no adapter.
    m_Link->Close();
    SetHostFields(m_Effect, nullptr);
    // The published order: a started effect stops processing and is suspended before it is closed.
    if (m_Processor.IsStarted())
    {
        Dispatch(effStopProcess);
        m_Processor.Stop();
    }
    m_Editor.reset();
    Dispatch(effClose);
    System::ReleaseBundle(m_Bundle);
}

void CVSTPluginAdapter::ReadProductInfo(const char* defaultName)
{
    char text[kTextSize] = {};
    Dispatch(effGetEffectName, 0, 0, text);
    text[kTextSize - 1] = '\0';
    m_ProductInfo.SetName(text[0] != '\0' ? text : defaultName);

    text[0] = '\0';
    Dispatch(effGetVendorString, 0, 0, text);
    text[kTextSize - 1] = '\0';
    m_ProductInfo.SetCopyright(text);
    m_ProductInfo.SetMaker(text);

    text[0] = '\0';
    Dispatch(effGetProductString, 0, 0, text);
    text[kTextSize - 1] = '\0';
    m_ProductInfo.SetComment(text);

    m_ProductInfo.SetCategory(CategoryOf(Dispatch(effGetPlugCategory)));
    if ((m_Effect->flags & effFlagsIsSynth) != 0)
    {
        m_ProductInfo.SetCategory(DSP::FilterCategory::kInstrument);
    }
}

Plugin::IPluginEditor* CVSTPluginAdapter::GetEditor()
{
    return m_Editor.get();
}

std::int32_t CVSTPluginAdapter::GetUniqueID() const
{
    return m_Effect->uniqueID;
}

std::intptr_t CVSTPluginAdapter::Dispatch(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                          void* ptr) const
{
    return PluginHost::detail::GuestDispatch(m_Effect, opcode, index, value, ptr, 0.0f);
}

bool CVSTPluginAdapter::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt(kVersionKey, kStateVersion);
    ok = stream.WriteBool(kBypassedKey, m_Processor.GetBypass()) && ok;
    ok = stream.WriteInt(kUniqueIDKey, m_Effect->uniqueID) && ok;
    if ((m_Effect->flags & effFlagsProgramChunks) != 0)
    {
        void* data = nullptr;
        const std::intptr_t size = Dispatch(effGetChunk, 0, 0, &data);
        // A chunk too large for the stream's count, or a size without data, is not written as if it
        // were one: the write fails instead.
        if (size < 0 || size > INT32_MAX || (size > 0 && data == nullptr))
        {
            ok = false;
        }
        else
        {
            ok = stream.WriteBytes(kChunkKey, data, static_cast<std::int32_t>(size)) && ok;
        }
    }
    else
    {
        const auto& parameters = m_Processor.GetConstParameters();
        Core::CCharString key;
        Core::CCharString number;
        for (int i = 0; i < parameters.GetCount(); ++i)
        {
            Core::IntToString(i, number);
            key = kParameterKeyPrefix;
            key.Append(number);
            ok = stream.WriteDouble(key.GetString(), parameters.GetItem(i).GetValue()) && ok;
        }
    }
    ok = stream.WriteInt(kProgramNumberKey, static_cast<std::int32_t>(Dispatch(effGetProgram))) && ok;
    char name[kProgramNameSize] = {};
    Dispatch(effGetProgramName, 0, 0, name);
    name[kProgramNameSize - 1] = '\0';
    ok = stream.WriteString(kProgramNameKey, name) && ok;
    return ok;
}

bool CVSTPluginAdapter::DeSerialize(const Serialization::IReadDataStream& stream)
{
    std::int32_t version = 0;
    if (stream.ReadInt(kVersionKey, version))
    {
        m_StateVersion = version;
    }
    else if (!stream.IsIncremental())
    {
        m_StateVersion = 1;
    }

    bool bypassed = m_Processor.GetBypass();
    bool ok = stream.ReadBool(kBypassedKey, bypassed);
    if (ok)
    {
        m_Processor.SetBypass(bypassed);
    }

    std::int32_t uniqueID = 0;
    if (stream.ReadInt(kUniqueIDKey, uniqueID))
    {
        if (uniqueID != m_Effect->uniqueID)
        {
            return false;
        }
    }
    else
    {
        ok = false;
    }

    const bool chunks = (m_Effect->flags & effFlagsProgramChunks) != 0;
    if (chunks)
    {
        void* data = nullptr;
        std::int32_t size = 0;
        const bool read = stream.ReadBytes(kChunkKey, data, size);
        std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char*>(data));
        if (read && size > 0 && data != nullptr)
        {
            // Version 1 states hold a program chunk, later ones a bank chunk.
            Dispatch(effSetChunk, m_StateVersion < kStateVersion ? 1 : 0, size, data);
        }
        ok = ok && read;
    }

    if (m_StateVersion >= kStateVersion)
    {
        std::int32_t program = 0;
        if (stream.ReadInt(kProgramNumberKey, program))
        {
            Dispatch(effSetProgram, 0, program);
        }
        char* name = nullptr;
        if (stream.ReadString(kProgramNameKey, name) && name != nullptr)
        {
            std::unique_ptr<char[]> owned(name);
            Dispatch(effSetProgramName, 0, 0, name);
        }
    }

    if (!chunks)
    {
        auto& parameters = m_Processor.GetParamsAdapter();
        Core::CCharString key;
        Core::CCharString number;
        for (int i = 0; i < parameters.GetCount(); ++i)
        {
            Core::IntToString(i, number);
            key = kParameterKeyPrefix;
            key.Append(number);
            double value = 0.0;
            const bool read = stream.ReadDouble(key.GetString(), value);
            if (read)
            {
                parameters.GetItem(i).SetValue(value);
            }
            ok = ok && read;
        }
    }
    return ok || stream.IsIncremental();
}

// ---- the host callback

std::intptr_t CVSTPluginAdapter::VSTHostCallback(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                                 std::intptr_t value, void* ptr, float)
{
    // Inside the link's guard for the whole call: the adapter cannot go while it serves.
    const PluginHost::CGuestCallLink::CCall call(effect != nullptr ? HostLinkOf(effect) : nullptr);
    auto* adapter = call.Host<CVSTPluginAdapter>();
    // A link given to another adapter since serves only that adapter's effect.
    const bool ready = adapter != nullptr && adapter->m_Effect == effect;
    switch (opcode)
    {
        case audioMasterVersion:
            return kHostVersion;
        case audioMasterCurrentId:
            return CurrentShellUniqueID();
        case audioMasterGetVendorString:
        case audioMasterGetProductString:
            if (ptr != nullptr)
            {
                char* target = static_cast<char*>(ptr);
                std::strncpy(target, opcode == audioMasterGetVendorString ? kHostVendor : kHostProduct,
                             kHostStringLength);
                target[kHostStringLength] = '\0';
            }
            return 0;
        case audioMasterGetVendorVersion:
            return kHostVendorVersion;
        case audioMasterGetLanguage:
            return kHostLanguageEnglish;
        case audioMasterSizeWindow:
            if (ready)
            {
                adapter->OnHostCallback(opcode, index, value, ptr);
            }
            return 1;
        case audioMasterGetSampleRate:
            return ready ? adapter->OnHostCallback(opcode, index, value, ptr) : kDefaultSampleRate;
        case audioMasterGetBlockSize:
            return ready ? adapter->OnHostCallback(opcode, index, value, ptr) : kDefaultBlockSize;
        case audioMasterCanDo:
        {
            if (ptr == nullptr)
            {
                return 0;
            }
            const char* what = static_cast<const char*>(ptr);
            if (std::strcmp(what, "sizeWindow") == 0)
            {
                if (ready)
                {
                    adapter->OnHostCallback(opcode, index, value, ptr);
                }
                return 1;
            }
            static constexpr const char* kCapabilities[] = {"sendVstEvents",       "sendVstMidiEvent",
                                                            "receiveVstMidiEvent", "receiveVstEvents",
                                                            "shellCategory",       "sendVstTimeInfo"};
            for (const char* capability : kCapabilities)
            {
                if (std::strcmp(what, capability) == 0)
                {
                    return 1;
                }
            }
            return 0;
        }
        case audioMasterAutomate:
        case audioMasterGetTime:
        case audioMasterProcessEvents:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
            return ready ? adapter->OnHostCallback(opcode, index, value, ptr) : 0;
        default:
            return 0;
    }
}

std::intptr_t CVSTPluginAdapter::OnHostCallback(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                                void* ptr)
{
    switch (opcode)
    {
        case audioMasterAutomate:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
        {
            CVSTHostParamAdapter* parameter = index >= 0 && index < m_Processor.GetParamsAdapter().GetCount()
                                                  ? m_Processor.GetParamsAdapter().GetAdapter(index)
                                                  : nullptr;
            if (parameter != nullptr)
            {
                if (opcode == audioMasterAutomate)
                {
                    parameter->OnAutomate();
                }
                else if (opcode == audioMasterBeginEdit)
                {
                    parameter->OnBeginEdit();
                }
                else
                {
                    parameter->OnEndEdit();
                }
            }
            return 0;
        }
        case audioMasterGetTime:
            return reinterpret_cast<std::intptr_t>(m_Processor.GetTimeInfo());
        case audioMasterProcessEvents:
            return m_Processor.ReceivePluginMIDI(static_cast<const VstEvents*>(ptr)) ? 1 : 0;
        case audioMasterSizeWindow:
            if (m_Editor != nullptr)
            {
                m_Editor->SetSizeNotified(true);
                m_Editor->SetSizeFromPlugin(index, static_cast<int>(value));
            }
            return 1;
        case audioMasterCanDo:
            if (m_Editor != nullptr)
            {
                m_Editor->SetSizeNotified(true);
            }
            return 1;
        case audioMasterGetSampleRate:
        {
            // Truncated through a float, as effects are told it; a rate no integer holds gives the
            // default instead of an undefined conversion.
            const float rate = static_cast<float>(m_Processor.GetSampleRate());
            return std::isfinite(rate) && rate >= 0.0f && rate < 2147483648.0f
                       ? static_cast<std::intptr_t>(rate)
                       : kDefaultSampleRate;
        }
        case audioMasterGetBlockSize:
            return std::max<std::intptr_t>(m_Processor.GetMaxBlockSize(), 0);
        default:
            return 0;
    }
}

// ---- loading

namespace
{

// Entry calls are made one at a time in the process: a shell reads the sub-plug-in it is to build
// through audioMasterCurrentId during its entry call, and slot values are read on the plug-in core's
// threads while the menu loads plug-ins on the main thread. The id itself is kept per thread, so that
// only the effect being built on the thread that holds the lock sees it; every other call answers 0.
std::mutex& EntryCallLock()
{
    static std::mutex lock;
    return lock;
}

thread_local std::int32_t t_ShellUniqueID = 0;

void SetReason(Core::CCharString* reason, const std::string& text)
{
    if (reason != nullptr)
    {
        *reason = text.c_str();
    }
}

struct CLoadedVSTModule
{
    void* bundle = nullptr;
    bool ownModule = false;
};

// The module with its code loaded, once its files have shown it to be one of our modules or a real
// VST 2 effect, and, for ours, the loaded identity agrees; no bundle otherwise.
CLoadedVSTModule LoadModule(const char* path, std::string& reason)
{
    MvVST2ModuleFiles files;
    if (!MvVST2CheckModuleFiles(path, &reason, &files))
    {
        return {};
    }
    void* bundle = System::LoadBundle(files.loadPath.c_str());
    if (bundle == nullptr)
    {
        reason = files.loadPath + ": the module's code cannot be loaded";
        return {};
    }
    if (files.ownModule && !MvVST2CheckLoadedIdentity(
                               System::GetBundleFunction(bundle, kMvVST2ModuleIdentitySymbol), path, &reason))
    {
        System::ReleaseBundle(bundle);
        return {};
    }
    return {bundle, files.ownModule};
}

VstPluginMainProc FindEntryPoint(void* bundle)
{
    void* entry = nullptr;
    for (const char* name : kMvVST2EntryPointNames)
    {
        entry = entry != nullptr ? entry : System::GetBundleFunction(bundle, name);
    }
    return reinterpret_cast<VstPluginMainProc>(entry);
}

// The effect an entry point gave when its record is fit to be driven; otherwise null, with the
// record closed where its dispatcher can be trusted.
AEffect* CheckedVSTEffect(AEffect* effect, const char* path, std::string& reason)
{
    if (MvVST2CheckEffect(effect, path, &reason))
    {
        return effect;
    }
    if (MvVST2CanCloseEffect(effect))
    {
        PluginHost::detail::GuestDispatch(effect, effClose, 0, 0, nullptr, 0.0f);
    }
    return nullptr;
}

AEffect* CallEntryPoint(VstPluginMainProc entry, std::int32_t shellUniqueID)
{
    std::lock_guard<std::mutex> guard(EntryCallLock());
    t_ShellUniqueID = shellUniqueID;
    AEffect* effect = PluginHost::detail::GuestEntry(entry, &CVSTPluginAdapter::VSTHostCallback);
    t_ShellUniqueID = 0;
    return effect;
}

// The file name of the path without its extension, trailing slashes ignored.
Core::CCharString DefaultNameOf(const char* path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
    {
        trimmed.pop_back();
    }
    std::unique_ptr<char[]> name(Core::CFilePath::GetFileNameWithoutExtension(trimmed.c_str()));
    return Core::CCharString(name != nullptr ? name.get() : "");
}

} // namespace

std::intptr_t CVSTPluginAdapter::CurrentShellUniqueID()
{
    return t_ShellUniqueID;
}

CVSTPluginAdapter::CVSTShellIterator::CVSTShellIterator(const char* bundlePath)
    : m_Path(bundlePath != nullptr ? bundlePath : "")
{
}

CVSTPluginAdapter::CVSTShellIterator::~CVSTShellIterator()
{
    Close();
}

void CVSTPluginAdapter::CVSTShellIterator::Close()
{
    if (m_Effect != nullptr)
    {
        PluginHost::detail::GuestDispatch(m_Effect, effClose, 0, 0, nullptr, 0.0f);
        m_Effect = nullptr;
    }
    // The handle is forgotten with its reference: a later Start loads the bundle again, and nothing
    // gives back a reference this iterator no longer holds.
    if (m_Bundle != nullptr)
    {
        System::ReleaseBundle(m_Bundle);
        m_Bundle = nullptr;
    }
    m_UniqueID = kDone;
}

void CVSTPluginAdapter::CVSTShellIterator::Start()
{
    m_UniqueID = kDone;
    if (m_Bundle == nullptr)
    {
        std::string reason;
        m_Bundle = LoadModule(m_Path.GetString(), reason).bundle;
        if (m_Bundle == nullptr)
        {
            return;
        }
    }
    VstPluginMainProc entry = FindEntryPoint(m_Bundle);
    if (entry == nullptr)
    {
        return;
    }
    if (m_Effect == nullptr)
    {
        // No shell id is given, so a shell bundle builds its shell.
        std::string reason;
        m_Effect = CheckedVSTEffect(CallEntryPoint(entry, 0), m_Path.GetString(), reason);
        if (m_Effect == nullptr)
        {
            return;
        }
    }
    // The callback sees no adapter during the walk.
    SetHostFields(m_Effect, nullptr);
    m_Shell = PluginHost::detail::GuestDispatch(m_Effect, effGetPlugCategory, 0, 0, nullptr, 0.0f) ==
              kPlugCategShell;
    m_Listed = 0;
    if (m_Shell)
    {
        Next();
        return;
    }
    PluginHost::detail::GuestDispatch(m_Effect, effOpen, 0, 0, nullptr, 0.0f);
    char text[kTextSize] = {};
    PluginHost::detail::GuestDispatch(m_Effect, effGetEffectName, 0, 0, text, 0.0f);
    text[kTextSize - 1] = '\0';
    m_Name = text[0] != '\0' ? Core::CCharString(text) : DefaultNameOf(m_Path.GetString());
    m_UniqueID = 0;
}

void CVSTPluginAdapter::CVSTShellIterator::Next()
{
    // A shell that never ends its list is read only as far as the limit.
    if (!m_Shell || m_Effect == nullptr || m_Listed >= kMvVST2MaxShellPlugins)
    {
        m_UniqueID = kDone;
        return;
    }
    char name[kShellNameSize] = {};
    const std::intptr_t id =
        PluginHost::detail::GuestDispatch(m_Effect, effShellGetNextPlugin, 0, 0, name, 0.0f);
    name[kShellNameSize - 1] = '\0';
    if (id == 0)
    {
        m_UniqueID = kDone;
        return;
    }
    m_UniqueID = static_cast<std::int32_t>(id);
    m_Name = name;
    ++m_Listed;
}

std::unique_ptr<CVSTPluginAdapter> CreateVSTPluginAdapter(const char* bundlePath, std::int32_t shellUniqueID,
                                                          Core::CCharString* reason)
{
    std::string why;
    const CLoadedVSTModule module = LoadModule(bundlePath, why);
    void* bundle = module.bundle;
    if (bundle == nullptr)
    {
        SetReason(reason, why);
        return nullptr;
    }
    VstPluginMainProc entry = FindEntryPoint(bundle);
    if (entry == nullptr)
    {
        System::ReleaseBundle(bundle);
        SetReason(reason, std::string(bundlePath) + ": no VST 2 entry point");
        return nullptr;
    }
    AEffect* effect = CheckedVSTEffect(CallEntryPoint(entry, shellUniqueID), bundlePath, why);
    if (effect == nullptr)
    {
        System::ReleaseBundle(bundle);
        SetReason(reason, why);
        return nullptr;
    }
    // Without processReplacing the processor has nothing to run the effect with, and without the
    // accessors its parameters cannot be read: it is closed, never opened.
    if (!MvVST2CheckProcessingEffect(*effect, bundlePath, &why))
    {
        PluginHost::detail::GuestDispatch(effect, effClose, 0, 0, nullptr, 0.0f);
        System::ReleaseBundle(bundle);
        SetReason(reason, why);
        return nullptr;
    }
    const Core::CCharString defaultName = DefaultNameOf(bundlePath);
    return std::make_unique<CVSTPluginAdapter>(effect, bundle, defaultName.GetString(),
                                               CVSTPluginAdapter::COptions{.ownModule = module.ownModule});
}

std::vector<CVSTShellPlugin> ListVSTShellPlugins(const char* bundlePath)
{
    std::vector<CVSTShellPlugin> plugins;
    CVSTShellIterator iterator(bundlePath);
    iterator.Start();
    while (!iterator.IsDone())
    {
        plugins.push_back({iterator.GetUniqueID(), Core::CCharString(iterator.GetName())});
        if (!iterator.IsShell())
        {
            break;
        }
        iterator.Next();
    }
    return plugins;
}

} // namespace Morvane::Audio::VSTHost
