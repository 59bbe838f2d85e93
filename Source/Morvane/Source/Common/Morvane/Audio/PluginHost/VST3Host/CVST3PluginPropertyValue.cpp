/*
 * Keeps a plug-in slot's identity (path, class id, name) together with either a running plug-in or
 * the state kept in its place. Loads, relocations and unloads end in SetPlugin, which moves the
 * state between the running instance and the kept copy, so a slot whose module cannot be opened
 * can still be saved. DeSerialize first settles which module and class the stream means, loads
 * them through LoadStored, which opens absolute paths only inside the user's folders, and then
 * reads the state into whatever the load left behind. Serialize writes the same keys back, with
 * the path relative to the default folder where possible.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyValue.h"

#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3StateData.h"
#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"
#include "Morvane/Audio/PluginHost/detail/UserPluginModules.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstring>
#include <utility>

template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::VST3Host::CVST3PluginPropertyValue,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;
template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::VST3Host::CVST3PluginPropertyValue,
                                                 Morvane::Audio::PluginHost::IAudioPluginPropertyValue>;

namespace Morvane::Audio::VST3Host
{

namespace
{

// GetInterface, GetClassId and IsEqual have to agree on this identifier, so they take it from
// here.
const char* OwnClassId()
{
    return Runtime::TTypeInfo<CVST3PluginPropertyValue>::GetInstance().GetGUID();
}

// The state key of a class: "plugin" and the class id's text.
Core::CCharString StateKey(const CVST3PluginPropertyValue::ClassId& classId)
{
    // For a class id whose first bytes are 00 and 1F the key begins "plugin001F". The id in the
    // key ties a stored state to its class.
    Core::CCharString key(CVST3PluginPropertyValue::kStateKey);
    key.Append(CVST3PluginPropertyValue::FormatClassId(classId.data()).data());
    return key;
}

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; 'c' gives 99 - 97 + 10 = 12.
int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
    {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F')
    {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f')
    {
        return digit - 'a' + 10;
    }
    return -1;
}

} // namespace

const char* GetDefaultVST3Folder()
{
    return "/Library/Audio/Plug-Ins/VST3";
}

const char* GetVST3Extension()
{
    return "vst3";
}

Core::TPathList GetUserVST3Folders()
{
    // The default folder is listed by its place on disk, because LoadStored compares the module's
    // path on disk with this list. The Linux folders are taken literally.
    Core::TPathList folders{Core::CFilePath(PluginHost::detail::SlotPathOnDisk(GetDefaultVST3Folder()))};
    for (const char* folder : kLinuxVST3Folders)
    {
        folders.emplace_back(folder);
    }
    // Without a usable home folder the helper's path is empty and the entry is left out, so that
    // no empty path joins the list.
    if (Core::CFilePath home = PluginHost::detail::UserHomeSubfolder(kLinuxVST3HomeFolder);
        home.GetLength() > 0)
    {
        folders.push_back(home);
    }
    return folders;
}

CVST3PluginPropertyValue::CVST3PluginPropertyValue() = default;

CVST3PluginPropertyValue::CVST3PluginPropertyValue(const CVST3PluginPropertyValue& other)
    : CAudioPluginPropertyValue(other), m_Path(other.m_Path), m_StoredName(other.m_StoredName),
      m_ClassId(other.m_ClassId)
{
    // A deep copy, so that reading a stream into one value does not change the state kept by the
    // other. The loaded plug-in, in contrast, is shared through the base.
    if (other.m_SavedState != nullptr)
    {
        m_SavedState = std::make_unique<CVST3StateData>(*other.m_SavedState);
    }
}

// Defined here, where CVST3StateData is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
CVST3PluginPropertyValue::~CVST3PluginPropertyValue() = default;

void* CVST3PluginPropertyValue::GetInterface(const char* interfaceId)
{
    // The cast to const selects the const overload; without it this method would call itself
    // without end.
    return const_cast<void*>(static_cast<const CVST3PluginPropertyValue*>(this)->GetInterface(interfaceId));
}

const void* CVST3PluginPropertyValue::GetInterface(const char* interfaceId) const
{
    if (interfaceId != nullptr && std::strcmp(interfaceId, OwnClassId()) == 0)
    {
        return this;
    }
    return CAudioPluginPropertyValue::GetInterface(interfaceId);
}

const char* CVST3PluginPropertyValue::GetClassId() const
{
    return OwnClassId();
}

DataModel::Objects::IDynamicPropertyValue* CVST3PluginPropertyValue::Clone() const
{
    return new CVST3PluginPropertyValue(*this);
}

bool CVST3PluginPropertyValue::IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const
{
    if (!CAudioPluginPropertyValue::IsEqual(other))
    {
        return false;
    }
    // Null for a value of another type. The cast back from void is valid because GetInterface
    // returns this as exactly this class for this identifier. Names and kept states are not
    // compared, and two spellings of one path count as different.
    const auto* value = static_cast<const CVST3PluginPropertyValue*>(other.GetInterface(OwnClassId()));
    return value != nullptr && value->m_ClassId == m_ClassId && value->m_Path == m_Path;
}

const char* CVST3PluginPropertyValue::GetPluginName() const
{
    return PluginHost::detail::SlotPluginName(GetPlugin(), m_StoredName, m_Path, m_DisplayName);
}

void CVST3PluginPropertyValue::ConnectPreferences(const Runtime::INamedObjectsFactory&) {}

void CVST3PluginPropertyValue::DisconnectPreferences() {}

CVST3PluginPropertyValue::ClassIdText CVST3PluginPropertyValue::FormatClassId(const MvPlatform::TUID classId)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Zero-filled, so the 33rd character ends the text after the 32 digits.
    ClassIdText text{};
    for (size_t i = 0; i < sizeof(MvPlatform::TUID); ++i)
    {
        // Without the unsigned cast a byte of 0x80 or more could be negative, and the shift would
        // give a negative index. Byte 0xA7 at i = 3 puts 'A' at 6 and '7' at 7.
        const auto byte = static_cast<unsigned char>(classId[i]);
        text[2 * i] = kDigits[byte >> 4];
        text[2 * i + 1] = kDigits[byte & 0x0F];
    }
    return text;
}

bool CVST3PluginPropertyValue::ParseClassId(const char* text, ClassId& classId)
{
    // The length check comes first, so the loop's highest index, 2 * 15 + 1 = 31, stays inside the
    // text.
    if (text == nullptr || std::strlen(text) != static_cast<size_t>(kClassIdTextLength))
    {
        return false;
    }
    // Filled apart from classId, which is assigned only after the last digit has passed; a bad
    // digit halfway leaves the caller's id whole.
    ClassId parsed{};
    for (size_t i = 0; i < parsed.size(); ++i)
    {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
        {
            return false;
        }
        // 'A' and '7' give (10 << 4) | 7 = 167, the byte 0xA7 that FormatClassId wrote.
        parsed[i] = static_cast<char>((high << 4) | low);
    }
    classId = parsed;
    return true;
}

bool CVST3PluginPropertyValue::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Relative to the literal folder, as every machine names it; a module reached through the folder's
    // place on disk (a file dialog gives that one) is stored relative to it as well.
    Core::CFilePath path(m_Path);
    if (!Core::CFilePath::MakeRelative(path, GetDefaultVST3Folder()))
    {
        const Core::CCharString folder = PluginHost::detail::SlotPathOnDisk(GetDefaultVST3Folder());
        Core::CFilePath::MakeRelative(path, folder.GetString());
    }
    const Core::CCharString stored = PluginHost::detail::StoredSlotPathText(path);

    stream.WriteObject(kIOMapKey, GetIOMap());
    stream.WriteString(kTypeKey, kTypeTag);
    stream.WriteString(kPathKey, stored.GetString());
    stream.WriteString(kPluginIDKey, FormatClassId(m_ClassId.data()).data());
    PluginHost::detail::WriteSlotStateObject(stream, kSavedStateKey, StateKey(m_ClassId).GetString(),
                                             GetPlugin(), m_SavedState.get());
    // The name comes from GetPluginName, not m_StoredName, so a slot without a loaded plug-in
    // still stores a name to show.
    stream.WriteString(kPluginNameKey, GetPluginName());
    return true;
}

bool CVST3PluginPropertyValue::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();

    // The map is read before the load below, so that a newly loaded plug-in is set up with the
    // stream's map.
    bool mapChanged = PluginHost::detail::ReadSlotIOMap(stream, kIOMapKey, GetIOMapForRead());

    PluginHost::detail::CSlotReadText type;
    stream.ReadString(kTypeKey, type.text);

    // An incremental stream carries only changes, so a missing id means the current one; in a
    // complete stream it means zero.
    ClassId classId = incremental ? m_ClassId : ClassId{};
    PluginHost::detail::CSlotReadText pathText;
    const bool pathRead = stream.ReadString(kPathKey, pathText.text) && pathText.text != nullptr;
    PluginHost::detail::CSlotReadText idText;
    const bool idRead = stream.ReadString(kPluginIDKey, idText.text);
    if (idRead)
    {
        // Anything but 32 hexadecimal digits leaves the id as it was: zero in a complete stream, which
        // no class of a module answers.
        ParseClassId(idText.text, classId);
    }

    // Starts from the current path, so a stream that names only a class id stays with the same
    // module.
    Core::CFilePath candidate(m_Path);
    if (pathRead)
    {
        // The stored text carries no extension: "Sub/Delay" becomes
        // "/Library/Audio/Plug-Ins/VST3/Sub/Delay" and then gains ".vst3".
        candidate = pathText.text;
        candidate.Normalize();
        Core::CFilePath::MakeAbsolute(candidate, GetDefaultVST3Folder());
        // Text appends: the extension joins the name, not a folder.
        candidate.CCharString::Append(".");
        candidate.CCharString::Append(GetVST3Extension());
    }
    // When path and id both match, the running instance stays and only its state is read. The
    // comparison precedes the search for a moved module, so a stream with the old location loads
    // again even if the slot already points at the new one.
    if ((pathRead || idRead) && (candidate != m_Path || classId != m_ClassId))
    {
        const Core::CCharString candidateOnDisk = PluginHost::detail::SlotPathOnDisk(candidate.GetString());
        if (!Core::CFilePath::Exists(candidateOnDisk.GetString()))
        {
            // The module may have moved within the machine-wide folder; the first package of its name
            // there is taken, without looking inside other packages.
            std::unique_ptr<char[]> name(candidate.GetFileName());
            const Core::CCharString folder = PluginHost::detail::SlotPathOnDisk(GetDefaultVST3Folder());
            char* found = nullptr;
            if (name != nullptr &&
                Core::CFilePath::FindPackage(folder.GetString(), name.get(), &found, false))
            {
                candidate = Core::CFilePath(found, true);
            }
        }
        LoadStored(candidate.GetString(), classId.data());
        // The load above already used the new map; a second rebuild would only repeat it.
        mapChanged = false;
    }
    if (mapChanged && GetPlugin() != nullptr && GetGivenInit().sampleRate > 0.0)
    {
        // Rebuilt for the new I/O map; the state goes through the kept state into the new instance.
        const Core::CCharString path(m_Path);
        const ClassId current = m_ClassId;
        // With the class id unchanged, SetPlugin copies the running state into m_SavedState, and
        // LoadPlugin hands it to the new instance. LoadPlugin is called directly, without the
        // folder check, so a module the user picked elsewhere can be rebuilt too.
        SetPlugin(nullptr, path.GetString(), current.data());
        LoadPlugin(path.GetString(), current.data());
    }

    // An incremental stream reads state even without the flag, and a flag that is present decides
    // for either kind. A complete stream without the flag leaves ok false, so the result is false;
    // with the flag false, path and id are enough.
    bool restore = incremental;
    bool ok = false;
    bool savedState = false;
    if (stream.ReadBool(kSavedStateKey, savedState))
    {
        restore = savedState;
        ok = pathRead && idRead;
    }
    if (restore)
    {
        // Built after the load, when m_ClassId is the id the stream's state belongs to.
        const Core::CCharString stateKey = StateKey(m_ClassId);
        // A failed load leaves no plug-in but a kept state, which then receives the stream's state
        // for the next save.
        Serialization::IDeSerialize* target = GetPlugin();
        if (target == nullptr)
        {
            target = m_SavedState.get();
        }
        bool read = PluginHost::detail::ReadSlotStateObject(stream, stateKey.GetString(), kStateKey, target);
        // A state that is absent is not a refusal: the plug-in keeps running, and only the result
        // tells of the gap.
        if (!read && GetPlugin() != nullptr &&
            PluginHost::detail::HasSlotStateObject(stream, stateKey.GetString(), kStateKey))
        {
            // Saving the slot now would write the plug-in's own state in place of the one stored: the
            // stored one is kept as it is, as for a missing module.
            Core::CCharString reason(m_Path);
            reason.Append(": the plug-in refused the state stored with the slot");
            KeepStoredSlot(reason, incremental);
            // Kept whatever it holds: its being there is what the slot needed.
            PluginHost::detail::ReadSlotStateObject(stream, stateKey.GetString(), kStateKey,
                                                    m_SavedState.get());
            read = true;
        }
        ok = ok && read;
    }

    // Read last because a load sets or clears m_StoredName; earlier, the stream's name would be
    // lost just when the module is missing.
    PluginHost::detail::CSlotReadText name;
    if (stream.ReadString(kPluginNameKey, name.text))
    {
        m_StoredName = name.text != nullptr ? name.text : "";
    }
    else if (!incremental)
    {
        m_StoredName.Empty();
    }
    return ok || incremental;
}

bool CVST3PluginPropertyValue::LoadPlugin(const char* path, const MvPlatform::TUID classId,
                                          Core::CCharString* reason)
{
    // Path and id are copied first, since a caller may pass the slot's own members, which
    // SetPlugin overwrites.
    const Core::CCharString module(path);
    ClassId requested{};
    std::memcpy(requested.data(), classId, requested.size());
    // A relative path would be taken relative to whatever the working folder happens to be; it counts
    // as missing, and the state it brought is kept.
    std::unique_ptr<CVST3PluginAdapter> adapter;
    Core::CCharString why;
    if (Core::CFilePath::IsAbsolute(module.GetString()))
    {
        adapter = CreateVST3PluginAdapter(PluginHost::detail::SlotPathOnDisk(module.GetString()).GetString(),
                                          requested.data(), &why);
    }
    else
    {
        why = module;
        why.Append(": not an absolute path");
    }
    if (adapter == nullptr && reason != nullptr)
    {
        *reason = why;
    }
    // Has to happen before SetPlugin, which would otherwise feed the old class's state to the new
    // plug-in.
    if (adapter != nullptr && requested != m_ClassId)
    {
        // The kept state belonged to another plug-in.
        m_SavedState.reset();
    }
    // The name goes with the class, not the path: a failed load of the same class from another
    // place still shows the old name.
    if (requested != m_ClassId)
    {
        m_StoredName.Empty();
    }
    SetPlugin(std::move(adapter), module.GetString(), requested.data());
    if (GetPlugin() == nullptr)
    {
        SetLoadFailure(why);
    }
    return GetPlugin() != nullptr;
}

void CVST3PluginPropertyValue::LoadStored(const char* path, const MvPlatform::TUID classId)
{
    const Core::CCharString module(path);
    const Core::CCharString onDisk = PluginHost::detail::SlotPathOnDisk(module.GetString());
    Core::CCharString reason;
    // A relative path skips this check and goes to LoadPlugin, which refuses it without opening a
    // module.
    if (Core::CFilePath::IsAbsolute(module.GetString()) &&
        !PluginHost::detail::IsUserModule(onDisk.GetString(), GetUserVST3Folders(), &reason))
    {
        // Nothing of the module is opened; the slot keeps what the stream named, as for a missing one.
        ClassId requested{};
        std::memcpy(requested.data(), classId, requested.size());
        // Compared before SetPlugin, which makes m_ClassId equal to the requested id.
        if (requested != m_ClassId)
        {
            m_StoredName.Empty();
        }
        SetPlugin(nullptr, module.GetString(), requested.data());
        SetLoadFailure(reason);
        return;
    }
    LoadPlugin(module.GetString(), classId);
}

void CVST3PluginPropertyValue::KeepStoredSlot(const Core::CCharString& reason, bool incremental)
{
    // The running plug-in's state is read over only by an incremental stream.
    const Core::CCharString path(m_Path);
    const ClassId current = m_ClassId;
    // Under the same class id this first saves the running state, which an incremental stream
    // needs as its base.
    SetPlugin(nullptr, path.GetString(), current.data());
    if (!incremental)
    {
        m_SavedState = std::make_unique<CVST3StateData>();
    }
    SetLoadFailure(reason);
}

bool CVST3PluginPropertyValue::RelocatePlugin(const char* path, Core::CCharString* reason)
{
    if (!Core::CFilePath::IsAbsolute(path))
    {
        if (reason != nullptr)
        {
            *reason = path;
            reason->Append(": not an absolute path");
        }
        return false;
    }
    const Core::CCharString module(path);
    // The new module is loaded before the slot is touched, so a failure leaves the current plug-in
    // running and the path unchanged.
    std::unique_ptr<CVST3PluginAdapter> adapter =
        CreateVST3PluginAdapter(PluginHost::detail::SlotPathOnDisk(module.GetString()).GetString(),
                                m_ClassId.data(), reason);
    if (adapter == nullptr)
    {
        return false;
    }
    const ClassId current = m_ClassId;
    if (GetPlugin() != nullptr)
    {
        // The running instance's state goes to the relocated one rather than being lost with it.
        const Core::CCharString currentPath(m_Path);
        // SetPlugin saves the running state only when given no adapter, hence this separate
        // unload. An empty slot skips it, and its kept state goes to the new instance.
        SetPlugin(nullptr, currentPath.GetString(), current.data());
    }
    SetPlugin(std::move(adapter), module.GetString(), current.data());
    return true;
}

void CVST3PluginPropertyValue::SetPlugin(std::unique_ptr<CVST3PluginAdapter> adapter, const char* path,
                                         const MvPlatform::TUID classId)
{
    const Core::CCharString module(path);
    ClassId given{};
    std::memcpy(given.data(), classId, given.size());
    if (adapter == nullptr)
    {
        // Created even when nothing is running, so that DeSerialize has an object to read the
        // stream's state into.
        if (m_SavedState == nullptr)
        {
            m_SavedState = std::make_unique<CVST3StateData>();
        }
        // The running state is kept only for the same class; under another id it would be saved as
        // that class's state. This must precede ReleasePlugin, which lets the instance go.
        if (Plugin::IAudioPlugin* running = GetPlugin(); running != nullptr && given == m_ClassId)
        {
            PluginHost::detail::CopySlotState(*running, *m_SavedState);
        }
    }
    m_Path = module;
    m_ClassId = given;
    ReleasePlugin();
    if (adapter == nullptr)
    {
        return;
    }
    const char* name = adapter->GetProductInfo().GetName();
    m_StoredName = name != nullptr ? name : "";
    // Ownership passes to the base here, so adapter is empty from now on; the name had to be read
    // before.
    Plugin::IAudioPlugin* plugin = adapter.release();
    // Initialised before it reads its state, so that the state lands in a prepared processor.
    SetLoadedPlugin(plugin);
    if (m_SavedState != nullptr)
    {
        PluginHost::detail::CopySlotState(*m_SavedState, *plugin);
        // Dropped once delivered: while a plug-in is loaded its own state is the one that counts,
        // and an old copy must not be applied to a later instance.
        m_SavedState.reset();
    }
}

} // namespace Morvane::Audio::VST3Host
