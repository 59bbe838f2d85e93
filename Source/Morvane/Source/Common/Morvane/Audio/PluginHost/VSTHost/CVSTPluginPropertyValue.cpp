#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"

#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginIterator.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTStateData.h"
#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"
#include "Morvane/Audio/PluginHost/detail/UserPluginModules.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <charconv>
#include <cstring>
#include <utility>

template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::VSTHost::CVSTPluginPropertyValue,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;
template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::VSTHost::CVSTPluginPropertyValue,
                                                 Morvane::Audio::PluginHost::IAudioPluginPropertyValue>;

namespace Morvane::Audio::VSTHost
{

namespace
{

const char* OwnClassId()
{
    return Runtime::TTypeInfo<CVSTPluginPropertyValue>::GetInstance().GetGUID();
}

// "plugin" and the id as unsigned decimal digits: a negative id is stored as its 32-bit unsigned
// value. Digits only, whatever the process's locale.
Core::CCharString StateKey(std::int32_t uniqueID)
{
    char digits[16] = {};
    const auto result =
        std::to_chars(digits, digits + sizeof(digits) - 1, static_cast<std::uint32_t>(uniqueID));
    *result.ptr = '\0';
    Core::CCharString key("plugin");
    key.Append(digits);
    return key;
}

// The entry of the path's file name directly inside one of the folders, first folder first; the path
// is replaced when one exists. The folders are not searched below their own level, so that a bundle of
// the same name elsewhere in a folder's tree is not taken for the stored one.
void FindDirectlyInFolders(const Core::TPathList& folders, Core::CFilePath& path)
{
    std::unique_ptr<char[]> name(path.GetFileName());
    if (!name || name[0] == '\0')
    {
        return;
    }
    for (const Core::CFilePath& folder : folders)
    {
        Core::CFilePath candidate(folder);
        candidate.Append(name.get());
        if (Core::CFilePath::Exists(candidate.GetString()))
        {
            path = candidate;
            return;
        }
    }
}

bool IsPlainVSTModulePath(const char* path)
{
    const std::size_t length = path != nullptr ? std::strlen(path) : 0;
    const std::size_t extension = std::strlen(CVSTPluginPropertyValue::kPlainModuleExtension);
    return length > extension && path[length - extension - 1] != '/' &&
           std::strcmp(path + length - extension, CVSTPluginPropertyValue::kPlainModuleExtension) == 0;
}

} // namespace

const char* GetDefaultVSTFolder()
{
    return "/Library/Audio/Plug-ins/VST";
}

const char* GetVSTExtension()
{
    return "vst";
}

Core::TPathList GetUserVSTFolders(const Core::TPathList& preferenceFolders)
{
    Core::TPathList folders = preferenceFolders;
    folders.emplace_back(PluginHost::detail::SlotPathOnDisk(GetDefaultVSTFolder()));
    const Core::TPathList environment = GetVSTPathFolders();
    folders.insert(folders.end(), environment.begin(), environment.end());
    for (const char* folder : kLinuxVSTFolders)
    {
        folders.emplace_back(folder);
    }
    for (const char* name : kLinuxVSTHomeFolders)
    {
        if (Core::CFilePath home = PluginHost::detail::UserHomeSubfolder(name); home.GetLength() > 0)
        {
            folders.push_back(home);
        }
    }
    return folders;
}

CVSTPluginPropertyValue::CVSTPluginPropertyValue() = default;

CVSTPluginPropertyValue::CVSTPluginPropertyValue(const CVSTPluginPropertyValue& other)
    : CAudioPluginPropertyValue(other), m_Path(other.m_Path), m_StoredName(other.m_StoredName),
      m_UniqueID(other.m_UniqueID), m_Preference(other.m_Preference)
{
    if (m_Preference != nullptr)
    {
        m_Preference->AddRef();
    }
    if (other.m_StateData != nullptr)
    {
        m_StateData = std::make_unique<CVSTStateData>(*other.m_StateData);
    }
}

CVSTPluginPropertyValue::~CVSTPluginPropertyValue()
{
    DisconnectPreferences();
}

void* CVSTPluginPropertyValue::GetInterface(const char* interfaceId)
{
    return const_cast<void*>(static_cast<const CVSTPluginPropertyValue*>(this)->GetInterface(interfaceId));
}

const void* CVSTPluginPropertyValue::GetInterface(const char* interfaceId) const
{
    if (interfaceId != nullptr && std::strcmp(interfaceId, OwnClassId()) == 0)
    {
        return this;
    }
    return CAudioPluginPropertyValue::GetInterface(interfaceId);
}

const char* CVSTPluginPropertyValue::GetClassId() const
{
    return OwnClassId();
}

DataModel::Objects::IDynamicPropertyValue* CVSTPluginPropertyValue::Clone() const
{
    return new CVSTPluginPropertyValue(*this);
}

bool CVSTPluginPropertyValue::IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const
{
    if (!CAudioPluginPropertyValue::IsEqual(other))
    {
        return false;
    }
    const auto* value = static_cast<const CVSTPluginPropertyValue*>(other.GetInterface(OwnClassId()));
    return value != nullptr && value->m_Path == m_Path && value->m_UniqueID == m_UniqueID;
}

const char* CVSTPluginPropertyValue::GetPluginName() const
{
    return PluginHost::detail::SlotPluginName(GetPlugin(), m_StoredName, m_Path, m_DisplayName);
}

void CVSTPluginPropertyValue::FillFolders(Core::TPathList& folders, bool onDisk) const
{
    folders.clear();
    if (m_Preference == nullptr)
    {
        if (!onDisk)
        {
            Core::AddPathListItems(folders, GetDefaultVSTFolder(), kFolderSeparator);
            return;
        }
        const Core::CCharString folder = PluginHost::detail::SlotPathOnDisk(GetDefaultVSTFolder());
        Core::AddPathListItems(folders, folder.GetString(), kFolderSeparator);
        return;
    }
    // The preference may be a proxy of another thread's string: its text is copied before it is split.
    const Core::CCharString text(m_Preference->Get().GetValue());
    Core::AddPathListItems(folders, text.GetString(), kFolderSeparator);
}

const Core::TPathList& CVSTPluginPropertyValue::GetSearchFolders() const
{
    Core::CAutoLock guard(m_Lock);
    FillFolders(m_Folders, false);
    return m_Folders;
}

Core::TPathList CVSTPluginPropertyValue::SearchFoldersOnDisk() const
{
    Core::CAutoLock guard(m_Lock);
    Core::TPathList folders;
    FillFolders(folders, true);
    return folders;
}

void CVSTPluginPropertyValue::ConnectPreferences(const Runtime::INamedObjectsFactory& preferences)
{
    if (m_Preference != nullptr)
    {
        return;
    }
    const char* interfaceId = Runtime::TypeIds::DataModel::IConstCaptureString::GUID;
    for (const char* name : kPreferenceNames)
    {
        // The factory may live only during this call: what it creates is kept, never the factory.
        if (void* object = preferences.Create(name, interfaceId, nullptr))
        {
            m_Preference = new PreferenceHolder(static_cast<const PreferenceString*>(object));
            return;
        }
    }
}

void CVSTPluginPropertyValue::DisconnectPreferences()
{
    if (m_Preference != nullptr)
    {
        m_Preference->Release();
        m_Preference = nullptr;
    }
}

bool CVSTPluginPropertyValue::Serialize(Serialization::IWriteDataStream& stream) const
{
    const Core::TPathList folders = SearchFoldersOnDisk();
    Core::CFilePath path(m_Path);
    path.Normalize();
    Core::FindPathListBase(folders, path);
    Core::CCharString stored = PluginHost::detail::StoredSlotPathText(path);
    if (IsPlainVSTModulePath(m_Path.GetString()))
    {
        // A real effect's module keeps its extension: reading adds ".vst", which names a bundle.
        stored.Append(kPlainModuleExtension);
    }

    stream.WriteObject("ioMap", GetIOMap());
    stream.WriteString("type", kTypeTag);
    stream.WriteString("path", stored.GetString());
    stream.WriteInt("pluginID", m_UniqueID);
    PluginHost::detail::WriteSlotStateObject(stream, "savedState", StateKey(m_UniqueID).GetString(),
                                             GetPlugin(), m_StateData.get());
    stream.WriteString("pluginName", GetPluginName());
    return true;
}

bool CVSTPluginPropertyValue::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();

    const bool mapChanged = PluginHost::detail::ReadSlotIOMap(stream, "ioMap", GetIOMapForRead());

    PluginHost::detail::CSlotReadText type;
    stream.ReadString("type", type.text);

    std::int32_t uniqueID = incremental ? m_UniqueID : 0;
    PluginHost::detail::CSlotReadText pathText;
    const bool pathRead = stream.ReadString("path", pathText.text) && pathText.text != nullptr;
    const bool idRead = stream.ReadInt("pluginID", uniqueID);

    Core::CFilePath candidate(m_Path);
    const Core::TPathList folders = SearchFoldersOnDisk();
    if (pathRead)
    {
        // Text appends: the extension joins the name, not a folder.
        Core::CCharString stored(pathText.text);
        stored.Append(".");
        stored.Append(GetVSTExtension());
        candidate = stored;
        candidate.Normalize();
        Core::ResolvePathListPath(folders, candidate, true, -1);
        if (!Core::CFilePath::Exists(candidate.GetString()) && IsPlainVSTModulePath(pathText.text))
        {
            // A plain module was stored with its extension; a bundle of that name, had there been
            // one, comes first, as it did before modules were stored so.
            candidate = pathText.text;
            candidate.Normalize();
            Core::ResolvePathListPath(folders, candidate, true, -1);
        }
    }
    bool reload = mapChanged;
    if ((pathRead || idRead) && (candidate != m_Path || uniqueID != m_UniqueID))
    {
        if (!Core::CFilePath::Exists(candidate.GetString()))
        {
            FindDirectlyInFolders(folders, candidate);
        }
        LoadStored(candidate.GetString(), uniqueID, folders);
        reload = false;
        // A module replaced by another effect under the same name: the stored state is not that
        // effect's, and the slot keeps naming the one it stored. Id 0 names a bundle's own effect.
        if (idRead && uniqueID != 0 && GetPlugin() != nullptr && m_UniqueID != uniqueID)
        {
            Core::CCharString reason(candidate);
            reason.Append(": holds another plug-in than the one stored with the slot");
            KeepStoredSlot(candidate.GetString(), uniqueID, reason, incremental);
        }
    }
    if (reload && GetPlugin() != nullptr && GetGivenInit().sampleRate > 0.0)
    {
        // Rebuilt for the new I/O map; the state goes through the state data into the new instance.
        const Core::CCharString path(m_Path);
        const std::int32_t currentID = m_UniqueID;
        SetPlugin(nullptr, path.GetString(), currentID);
        Load(path.GetString(), currentID);
    }

    bool restore = incremental;
    bool ok = false;
    bool savedState = false;
    if (stream.ReadBool("savedState", savedState))
    {
        restore = savedState;
        ok = pathRead;
    }
    if (restore)
    {
        const Core::CCharString stateKey = StateKey(m_UniqueID);
        Serialization::IDeSerialize* target = GetPlugin();
        if (target == nullptr)
        {
            target = m_StateData.get();
        }
        bool read = PluginHost::detail::ReadSlotStateObject(stream, stateKey.GetString(), "plugin", target);
        if (!read && GetPlugin() != nullptr &&
            PluginHost::detail::HasSlotStateObject(stream, stateKey.GetString(), "plugin"))
        {
            // Saving the slot now would write the effect's own state in place of the one stored: the
            // stored one is kept as it is, as for a missing module.
            Core::CCharString reason(m_Path);
            reason.Append(": the plug-in refused the state stored with the slot");
            const Core::CCharString path(m_Path);
            KeepStoredSlot(path.GetString(), m_UniqueID, reason, incremental);
            // Kept whatever it holds: its being there is what the slot needed.
            PluginHost::detail::ReadSlotStateObject(stream, stateKey.GetString(), "plugin",
                                                    m_StateData.get());
            read = true;
        }
        ok = ok && read;
    }

    PluginHost::detail::CSlotReadText name;
    if (stream.ReadString("pluginName", name.text))
    {
        m_StoredName = name.text != nullptr ? name.text : "";
    }
    else if (!incremental)
    {
        m_StoredName.Empty();
    }
    return ok || incremental;
}

void CVSTPluginPropertyValue::Load(const char* path, std::int32_t uniqueID, Core::CCharString* reason)
{
    const Core::CCharString bundle(path);
    // A stored path that no folder resolved would otherwise be taken relative to whatever the working
    // folder happens to be; it counts as missing, and the state it brought is kept.
    std::unique_ptr<CVSTPluginAdapter> adapter;
    Core::CCharString why;
    if (Core::CFilePath::IsAbsolute(bundle.GetString()))
    {
        adapter = CreateVSTPluginAdapter(bundle.GetString(), uniqueID, &why);
    }
    else
    {
        why = bundle;
        why.Append(": not an absolute path");
    }
    if (adapter == nullptr && reason != nullptr)
    {
        *reason = why;
    }
    if (adapter != nullptr)
    {
        uniqueID = adapter->GetUniqueID();
        if (uniqueID != m_UniqueID)
        {
            // The kept state belonged to another plug-in.
            m_StateData.reset();
        }
    }
    if (uniqueID != m_UniqueID)
    {
        m_StoredName.Empty();
    }
    const bool loaded = adapter != nullptr;
    SetPlugin(std::move(adapter), bundle.GetString(), uniqueID);
    if (!loaded)
    {
        SetLoadFailure(why);
    }
}

void CVSTPluginPropertyValue::LoadStored(const char* path, std::int32_t uniqueID,
                                         const Core::TPathList& preferenceFolders)
{
    const Core::CCharString module(path);
    Core::CCharString reason;
    if (Core::CFilePath::IsAbsolute(module.GetString()) &&
        !PluginHost::detail::IsUserModule(module.GetString(), GetUserVSTFolders(preferenceFolders), &reason))
    {
        // Nothing of the module is opened; the slot keeps what the stream named, as for a missing one.
        if (uniqueID != m_UniqueID)
        {
            m_StoredName.Empty();
        }
        SetPlugin(nullptr, module.GetString(), uniqueID);
        SetLoadFailure(reason);
        return;
    }
    Load(module.GetString(), uniqueID);
}

void CVSTPluginPropertyValue::KeepStoredSlot(const char* path, std::int32_t uniqueID,
                                             const Core::CCharString& reason, bool incremental)
{
    // The running effect's state is taken only for its own id, and only an incremental stream's state
    // is read over it.
    SetPlugin(nullptr, path, uniqueID);
    if (!incremental)
    {
        m_StateData = std::make_unique<CVSTStateData>();
    }
    SetLoadFailure(reason);
}

bool CVSTPluginPropertyValue::LoadPlugin(const char* path, std::int32_t uniqueID, Core::CCharString* reason)
{
    Load(path, uniqueID, reason);
    return GetPlugin() != nullptr;
}

bool CVSTPluginPropertyValue::RelocatePlugin(const char* path, Core::CCharString* reason)
{
    std::unique_ptr<CVSTPluginAdapter> adapter = CreateVSTPluginAdapter(path, m_UniqueID, reason);
    if (adapter == nullptr)
    {
        return false;
    }
    if (adapter->GetUniqueID() != m_UniqueID)
    {
        if (reason != nullptr)
        {
            *reason = path;
            reason->Append(": holds another plug-in");
        }
        return false;
    }
    const Core::CCharString bundle(path);
    if (GetPlugin() != nullptr)
    {
        // The running instance's state goes to the relocated one rather than being lost with it.
        const Core::CCharString current(m_Path);
        SetPlugin(nullptr, current.GetString(), m_UniqueID);
    }
    SetPlugin(std::move(adapter), bundle.GetString(), m_UniqueID);
    return true;
}

void CVSTPluginPropertyValue::SetPlugin(std::unique_ptr<CVSTPluginAdapter> owned, const char* path,
                                        std::int32_t uniqueID)
{
    const Core::CCharString bundle(path);
    if (owned == nullptr)
    {
        if (m_StateData == nullptr)
        {
            m_StateData = std::make_unique<CVSTStateData>();
        }
        if (Plugin::IAudioPlugin* running = GetPlugin(); running != nullptr && uniqueID == m_UniqueID)
        {
            PluginHost::detail::CopySlotState(*running, *m_StateData);
        }
    }
    m_Path = bundle;
    m_UniqueID = uniqueID;
    ReleasePlugin();
    if (owned == nullptr)
    {
        return;
    }
    m_UniqueID = owned->GetUniqueID();
    const char* name = owned->GetProductInfo().GetName();
    m_StoredName = name != nullptr ? name : "";
    Plugin::IAudioPlugin* plugin = owned.release();
    // Initialised before it reads its state, so that the state lands in a prepared processor.
    SetLoadedPlugin(plugin);
    if (m_StateData != nullptr)
    {
        PluginHost::detail::CopySlotState(*m_StateData, *plugin);
        m_StateData.reset();
    }
}

} // namespace Morvane::Audio::VSTHost
