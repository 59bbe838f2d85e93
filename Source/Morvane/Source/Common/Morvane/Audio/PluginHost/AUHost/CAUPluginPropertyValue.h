#pragma once

#include "Morvane/Audio/PluginHost/AUHost/AUComponentLookup.h"
#include "Morvane/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Morvane/Core/CCharString.h"

#include <memory>

namespace Morvane::Audio::AUHost
{

class CAUPluginAdapter;
class CAUStateData;

// The plug-in slot value of a hosted Audio Unit: the unit's identity {type, subtype, manufacturer}, the
// name shown for the slot, and the unit's state, kept while the unit cannot be opened so that saving the
// slot loses nothing. Audio Units are found in the component registry, not opened from a file: the
// loader or the plug-in menu names the unit, and a stored slot reopens it by its identity.
//
// Threads: one value object is used by one thread at a time (its owner's). Copies share the loaded
// plug-in through the base's atomically counted holder, so they may be released on any thread.
class CAUPluginPropertyValue : public PluginHost::CAudioPluginPropertyValue
{
public:
    static constexpr const char* kTypeTag = "au";
    // The slot stream's keys, in writing order. The unit's state is stored under kStateKey followed by
    // the identity's numbers (MakeStateName), and read from kStateKey alone when that is missing.
    static constexpr const char* kIOMapKey = "ioMap";
    static constexpr const char* kTypeKey = "type";
    static constexpr const char* kPluginNameKey = "pluginName";
    static constexpr const char* kPluginTypeKey = "pluginID.type";
    static constexpr const char* kPluginSubTypeKey = "pluginID.subType";
    static constexpr const char* kPluginManufacturerKey = "pluginID.manufacturer";
    static constexpr const char* kSavedStateKey = "savedState";
    static constexpr const char* kStateKey = "plugin";

    // No plug-in, the zero identity, an empty name, no kept state.
    CAUPluginPropertyValue();
    // Shares the plug-in, copies the identity and the name, and makes its own copy of the kept state.
    CAUPluginPropertyValue(const CAUPluginPropertyValue& other);
    CAUPluginPropertyValue& operator=(const CAUPluginPropertyValue&) = delete;
    ~CAUPluginPropertyValue() override;

    // This class by its identifier, then the common slot faces.
    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;
    const char* GetClassId() const override;
    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // The common comparison and the same identity.
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override;
    // The loaded unit's product name, else the stored name; valid until the next change.
    const char* GetPluginName() const override;

    // The slot's fields and the unit's state (the loaded unit's, else the kept one). The answer leaves
    // out the "savedState" write.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Opens the unit the stream names when it differs from the present one, or reopens the present one
    // for a new I/O map (its state carried over); a unit that cannot be opened keeps the stream's state.
    // False when a complete stream misses one of the slot's fields, or its state is read under neither
    // name.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Opens the unit; true when a plug-in is loaded after. A failure keeps the identity and the name
    // given, with the state kept for them.
    bool LoadPlugin(const AUPluginID& id, const char* name);
    // The one place where the loaded plug-in changes. Null unloads, keeping the running unit's state
    // when the identity stays; a new adapter is initialised and then given the kept state.
    void SetPlugin(std::unique_ptr<CAUPluginAdapter> adapter, const AUPluginID& id);

    const AUPluginID& GetPluginID() const { return m_ID; }
    // The state kept while no plug-in is loaded; null when none is kept.
    const CAUStateData* GetSavedState() const { return m_SavedState.get(); }

    // "plugin", then the decimal numbers of the type, the manufacturer and the subtype, joined by "_",
    // whatever the process's locale.
    static Core::CCharString MakeStateName(const AUPluginID& id);

protected:
    // Audio Units read no preference.
    void ConnectPreferences(const Runtime::INamedObjectsFactory& preferences) override;
    void DisconnectPreferences() override;

private:
    AUPluginID m_ID;
    Core::CCharString m_StoredName;
    std::unique_ptr<CAUStateData> m_SavedState;
};

} // namespace Morvane::Audio::AUHost

MV_RUNTIME_TYPE_INFO(Audio::AUHost::CAUPluginPropertyValue, Morvane::Audio::AUHost::CAUPluginPropertyValue);
