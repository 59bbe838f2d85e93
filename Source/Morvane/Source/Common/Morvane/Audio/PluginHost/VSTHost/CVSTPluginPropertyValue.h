#pragma once

#include "Morvane/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/MTRefCountItem.h"
#include "Morvane/Core/PathList.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/System/CCriticalSection.h"

#include <cstdint>
#include <memory>

namespace Morvane::Audio::VSTHost
{

class CVSTPluginAdapter;
class CVSTStateData;

// The machine-wide VST 2 folder, kept literal: slot paths are stored relative to it. Where it is used
// on disk, it goes through the platform's mapping (GUI::OSXGUIUtils::GetPlatformPathOnDisk).
const char* GetDefaultVSTFolder();
// The bundle extension, without the dot.
const char* GetVSTExtension();

// The folders where Linux hosts look for VST 2 effects: machine-wide ones, and ones inside the user's
// home.
inline constexpr const char* kLinuxVSTFolders[] = {"/usr/lib/vst", "/usr/local/lib/vst", "/usr/lib/lxvst",
                                                   "/usr/local/lib/lxvst"};
inline constexpr const char* kLinuxVSTHomeFolders[] = {".vst", ".lxvst"};

// The folders where the user keeps VST 2 plug-ins, the only ones a stored slot opens modules from: the
// given folders (the VST path preference's), the default folder as it is on disk, those of VST_PATH,
// and those where Linux hosts look for effects.
Core::TPathList GetUserVSTFolders(const Core::TPathList& preferenceFolders);

// The plug-in slot value of a hosted VST 2 plug-in: the bundle path and unique id that name it, the VST
// folders of the preferences it is stored relative to, and the plug-in's state, kept while the bundle
// cannot be loaded so that saving the slot loses nothing. The load-plug-in action holds it, saves it
// with the skin state and reads it back; the plug-in menu loads and relocates plug-ins in it.
//
// Threads: one value object is used by one thread at a time (its owner's). Copies share the loaded
// plug-in and the preference string through atomically counted holders, so they may be released on any
// thread. The lock guards the folder list while GetSearchFolders reads the preference text into it.
class CVSTPluginPropertyValue : public PluginHost::CAudioPluginPropertyValue
{
public:
    using PreferenceString =
        DataModel::TIConstCaptureObject<const char*, DataModel::Objects::IConstStringInfo>;
    using PreferenceHolder =
        Core::MTRefCountItem<const PreferenceString&, Core::OwnedPtr<const PreferenceString>>;

    // The preferences that may hold the VST folders, tried in this order.
    static constexpr const char* kPreferenceNames[] = {"vst_plugins_paths", "vst_plugins_paths_x86",
                                                       "vst_plugins_path", "vst_plugins_path_x86"};
    static constexpr char kFolderSeparator = ';';
    static constexpr const char* kTypeTag = "vst";
    // A slot holding a plain module (a real Linux effect, or one of ours given by its ".so") stores its
    // path with this extension; a bundle's path is stored without its ".vst".
    static constexpr const char* kPlainModuleExtension = ".so";

    // No plug-in, no path, id 0, no preference.
    CVSTPluginPropertyValue();
    // Shares the plug-in and the preference, copies the identity and the kept state; the folder list
    // starts empty.
    CVSTPluginPropertyValue(const CVSTPluginPropertyValue& other);
    CVSTPluginPropertyValue& operator=(const CVSTPluginPropertyValue&) = delete;
    ~CVSTPluginPropertyValue() override;

    // This class by its identifier, then the common slot faces.
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;
    const char* GetClassId() const override;
    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // The common comparison, the same path text and the same unique id.
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override;
    // The loaded plug-in's name, else the stored name, else the bundle's file name without extension;
    // valid until the next call or change.
    const char* GetPluginName() const override;

    // The preference's folders split at ";" (empty pieces dropped), or the default folder without a
    // preference; refilled at every call.
    const Core::TPathList& GetSearchFolders() const;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reloads the plug-in when the stream names another one, or the same one with another I/O map (its
    // state is carried over). A module outside the user's folders (GetUserVSTFolders) that the user
    // never picked is not opened at all. When the module cannot be opened, holds another effect than the
    // stream names, or its effect refuses the stream's state, the slot is left without plug-in, keeping
    // the stream's path, id and state to save them again as they were, and the reason as its load
    // failure. False when a complete stream misses the path, the flag or the state.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Loads the bundle (and the shell's sub-plug-in of that id); true when a plug-in is loaded after.
    // When the load fails and reason is given, it receives the loader's one line naming the file.
    bool LoadPlugin(const char* path, std::int32_t uniqueID, Core::CCharString* reason = nullptr);
    // Points the slot at a moved bundle of the same plug-in; false, and nothing changes, when the bundle
    // cannot be loaded or holds another plug-in, and reason (when given) receives one line saying which.
    bool RelocatePlugin(const char* path, Core::CCharString* reason = nullptr);
    // The one place where the loaded plug-in changes. Null unloads, keeping the running plug-in's state
    // when the id stays; a new adapter is initialised and then given the kept state.
    void SetPlugin(std::unique_ptr<CVSTPluginAdapter> adapter, const char* path, std::int32_t uniqueID);

    const Core::CCharString& GetPath() const { return m_Path; }
    std::int32_t GetUniqueID() const { return m_UniqueID; }
    // The state kept while no plug-in is loaded; null when none is kept.
    const CVSTStateData* GetStateData() const { return m_StateData.get(); }

protected:
    // Keeps the first of the preference strings the factory has; nothing when one is held already.
    void ConnectPreferences(const Runtime::INamedObjectsFactory& preferences) override;
    void DisconnectPreferences() override;

private:
    // The folders as they are on disk: the default folder through the platform's mapping.
    Core::TPathList SearchFoldersOnDisk() const;
    // The common steps of every load: the adapter, the kept state and the stored name for its id; the
    // load failure when no plug-in is loaded after.
    void Load(const char* path, std::int32_t uniqueID, Core::CCharString* reason = nullptr);
    // A load a stream asked for: only a module of the user's (the folders given are the preference's)
    // is opened; any other leaves the slot as for a missing module.
    void LoadStored(const char* path, std::int32_t uniqueID, const Core::TPathList& preferenceFolders);
    // Lets the plug-in go and keeps the identity and the state a stream stored instead, with the reason
    // as the load failure; a complete stream's state then replaces the kept state whole.
    void KeepStoredSlot(const char* path, std::int32_t uniqueID, const Core::CCharString& reason,
                        bool incremental);
    void FillFolders(Core::TPathList& folders, bool onDisk) const;

    Core::CCharString m_Path;
    Core::CCharString m_StoredName;
    std::int32_t m_UniqueID = 0;
    PreferenceHolder* m_Preference = nullptr;
    mutable Core::TPathList m_Folders;
    mutable System::CCriticalSection m_Lock;
    std::unique_ptr<CVSTStateData> m_StateData;
    mutable Core::CCharString m_DisplayName;
};

} // namespace Morvane::Audio::VSTHost

MV_RUNTIME_TYPE_INFO(Audio::VSTHost::CVSTPluginPropertyValue,
                     Morvane::Audio::VSTHost::CVSTPluginPropertyValue);
