#pragma once

#include "Morvane/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/PathList.h"
#include "Platform/VST3/VST3Base.h"

#include <array>
#include <memory>

namespace Morvane::Audio::VST3Host
{

class CVST3PluginAdapter;
class CVST3StateData;

// The machine-wide VST 3 folder, kept literal: slot paths are stored relative to it. Where it is used
// on disk, it goes through the platform's mapping (GUI::OSXGUIUtils::GetPlatformPathOnDisk). Its case
// differs from the VST 2 folder's, and stored paths depend on it.
const char* GetDefaultVST3Folder();
// The module extension, without the dot.
const char* GetVST3Extension();

// The folders where Linux hosts look for VST 3 modules: machine-wide ones, and one inside the user's
// home.
inline constexpr const char* kLinuxVST3Folders[] = {"/usr/lib/vst3", "/usr/local/lib/vst3"};
inline constexpr const char* kLinuxVST3HomeFolder = ".vst3";

// The folders where the user keeps VST 3 plug-ins, the only ones a stored slot opens modules from, as
// they are on disk: the default folder and those where Linux hosts look.
Core::TPathList GetUserVST3Folders();

// The plug-in slot value of a hosted VST 3 plug-in: the module path and the class id that name it, the
// plug-in's name, and the plug-in's state, kept while the module cannot be loaded so that saving the slot
// loses nothing. The load-plug-in action holds it, saves it with the skin state and reads it back; the
// plug-in menu loads and relocates plug-ins in it.
//
// Threads: one value object is used by one thread at a time (its owner's). Copies share the loaded
// plug-in through the base's atomically counted holder, so they may be released on any thread.
class CVST3PluginPropertyValue : public PluginHost::CAudioPluginPropertyValue
{
public:
    // A class id as the module's factory gives it: 16 bytes in storage order.
    using ClassId = std::array<char, sizeof(MvPlatform::TUID)>;
    // The class id as stored: two upper-case hexadecimal digits per byte, in storage order.
    static constexpr int kClassIdTextLength = 2 * static_cast<int>(sizeof(MvPlatform::TUID));
    using ClassIdText = std::array<char, kClassIdTextLength + 1>;

    static constexpr const char* kTypeTag = "vst3";
    // The slot stream's keys; the plug-in's state is stored under kStateKey followed by the class id's
    // text, and read from kStateKey alone when that is missing.
    static constexpr const char* kIOMapKey = "ioMap";
    static constexpr const char* kTypeKey = "type";
    static constexpr const char* kPathKey = "path";
    static constexpr const char* kPluginIDKey = "pluginID";
    static constexpr const char* kSavedStateKey = "savedState";
    static constexpr const char* kStateKey = "plugin";
    static constexpr const char* kPluginNameKey = "pluginName";

    // No plug-in, no path, a zero class id, no kept state.
    CVST3PluginPropertyValue();
    // Shares the plug-in, copies the identity and makes its own copy of the kept state.
    CVST3PluginPropertyValue(const CVST3PluginPropertyValue& other);
    CVST3PluginPropertyValue& operator=(const CVST3PluginPropertyValue&) = delete;
    ~CVST3PluginPropertyValue() override;

    // This class by its identifier, then the common slot faces.
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;
    const char* GetClassId() const override;
    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // The common comparison, the same class id and the same path text.
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override;
    // The loaded plug-in's name, else the stored name, else the module's file name without extension;
    // valid until the next call or change.
    const char* GetPluginName() const override;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reloads the plug-in when the stream names another one, or the same one with another I/O map (its
    // state is carried over). A module outside the user's folders (GetUserVST3Folders) that the user
    // never picked is not opened at all. When the module cannot be opened or its plug-in refuses the
    // stream's state, the slot is left without plug-in, keeping the stream's path, class id and state to
    // save them again as they were, and the reason as its load failure. False when a complete stream
    // misses the path, the class id, the flag or the state.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Loads the class of the module; true when a plug-in is loaded after. A failure keeps the path and
    // class id given, with the state kept for them, and reason (when given) receives the loader's one
    // line naming the file.
    bool LoadPlugin(const char* path, const MvPlatform::TUID classId, Core::CCharString* reason = nullptr);
    // Points the slot at a moved module of the same class; false, and nothing changes, when it cannot be
    // loaded from there, and reason (when given) receives the loader's one line.
    bool RelocatePlugin(const char* path, Core::CCharString* reason = nullptr);
    // The one place where the loaded plug-in changes. Null unloads, keeping the running plug-in's state
    // when the class id stays; a new adapter is initialised and then given the kept state.
    void SetPlugin(std::unique_ptr<CVST3PluginAdapter> adapter, const char* path,
                   const MvPlatform::TUID classId);

    const Core::CCharString& GetPath() const { return m_Path; }
    const ClassId& GetPluginClassId() const { return m_ClassId; }
    // The state kept while no plug-in is loaded; null when none is kept.
    const CVST3StateData* GetSavedState() const { return m_SavedState.get(); }

    // The class id as its stored text.
    static ClassIdText FormatClassId(const MvPlatform::TUID classId);
    // Exactly kClassIdTextLength hexadecimal digits (either case) fill the id; any other text leaves it
    // as it was and gives false.
    static bool ParseClassId(const char* text, ClassId& classId);

protected:
    // The VST 3 value reads no preference.
    void ConnectPreferences(const Runtime::INamedObjectsFactory& preferences) override;
    void DisconnectPreferences() override;

private:
    // A load a stream asked for: only a module of the user's is opened; any other leaves the slot as for
    // a missing module.
    void LoadStored(const char* path, const MvPlatform::TUID classId);
    // Lets the plug-in go and keeps the slot's identity and the state the stream stored instead, with
    // the reason as the load failure; a complete stream's state then replaces the kept state whole.
    void KeepStoredSlot(const Core::CCharString& reason, bool incremental);

    Core::CCharString m_Path;
    Core::CCharString m_StoredName;
    ClassId m_ClassId{};
    std::unique_ptr<CVST3StateData> m_SavedState;
    mutable Core::CCharString m_DisplayName;
};

} // namespace Morvane::Audio::VST3Host

MV_RUNTIME_TYPE_INFO(Audio::VST3Host::CVST3PluginPropertyValue,
                     Morvane::Audio::VST3Host::CVST3PluginPropertyValue);
