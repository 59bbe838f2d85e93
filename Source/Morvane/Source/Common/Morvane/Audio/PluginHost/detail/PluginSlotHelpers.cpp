/*
 * Carries a plug-in slot's map, state, path and name between the slot value, its stream and the
 * loaded plug-in. The functions keep nothing between calls. Where a value can come from several
 * places, they try the sources in a fixed order and stop at the first that serves, so the order of
 * the tests decides the result.
 */
#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"

#include "Morvane/Audio/DSP/CProcessorIOMap.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <memory>

namespace Morvane::Audio::PluginHost::detail
{

bool ReadSlotIOMap(const Serialization::IReadDataStream& stream, const char* ioMapKey,
                   DSP::CProcessorIOMap& slotMap)
{
    // Read into a copy, so the slot's own map stays untouched until the comparison. The copy also
    // makes an incremental stream without a map compare equal, which answers false.
    DSP::CProcessorIOMap map(slotMap);
    if (!stream.ReadObject(ioMapKey, map) && !stream.IsIncremental())
    {
        map = DSP::CProcessorIOMap();
    }
    if (!map.Differs(slotMap))
    {
        return false;
    }
    slotMap = map;
    return true;
}

bool WriteSlotStateObject(Serialization::IWriteDataStream& stream, const char* savedStateKey,
                          const char* stateKey, const Serialization::ISerialize* plugin,
                          const Serialization::ISerialize* keptState)
{
    stream.WriteBool(savedStateKey, plugin != nullptr || keptState != nullptr);
    // A loaded plug-in comes before the kept state, so its current state is what gets saved when
    // both are given.
    if (plugin != nullptr)
    {
        return stream.WriteObject(stateKey, *plugin);
    }
    if (keptState != nullptr)
    {
        return stream.WriteObject(stateKey, *keptState);
    }
    return true;
}

bool ReadSlotStateObject(const Serialization::IReadDataStream& stream, const char* stateKey,
                         const char* fallbackKey, Serialization::IDeSerialize* target)
{
    // A null target answers true before the stream is touched. The fallback key is tried after the
    // first read fails, so a state under the newer key wins when both are present.
    if (target == nullptr || stream.ReadObject(stateKey, *target))
    {
        return true;
    }
    return stream.ReadObject(fallbackKey, *target);
}

bool HasSlotStateObject(const Serialization::IReadDataStream& stream, const char* stateKey,
                        const char* fallbackKey)
{
    // Reads nothing: an object is there when the stream hands one over under the key.
    class CPresence final : public Serialization::IDeSerialize
    {
    public:
        bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
    };
    CPresence presence;
    return stream.ReadObject(stateKey, presence) || stream.ReadObject(fallbackKey, presence);
}

void CopySlotState(const Serialization::ISerialize& source, Serialization::IDeSerialize& target)
{
    // The same object is first the stream written to and then the stream read from, so Serialize
    // has to run before DeSerialize.
    Serialization::CMemDataObject content;
    source.Serialize(content);
    target.DeSerialize(content);
}

Core::CCharString SlotPathOnDisk(const char* platformPath)
{
    char* mapped = nullptr;
    GUI::OSXGUIUtils::GetPlatformPathOnDisk(platformPath, &mapped);
    return Core::CCharString(mapped, true);
}

Core::CCharString StoredSlotPathText(const Core::CFilePath& path)
{
    std::unique_ptr<char[]> folderPart(path.GetFolder());
    std::unique_ptr<char[]> name(path.GetFileNameWithoutExtension());
    Core::CCharString stored(folderPart.get());
    Core::CFilePath::Append(stored, name != nullptr ? name.get() : "");
    // Converted last, so that the whole joined text is covered and not just the folder part.
    Core::CFilePath::ConvertBackslashes(stored);
    return stored;
}

const char* SlotPluginName(const Plugin::IAudioPlugin* plugin, const Core::CCharString& storedName,
                           const Core::CCharString& path, Core::CCharString& displayName)
{
    // A loaded plug-in without a name gives an empty text here; it does not fall through to the
    // stored name.
    if (plugin != nullptr)
    {
        const char* name = plugin->GetProductInfo().GetName();
        return name != nullptr ? name : "";
    }
    if (storedName.GetLength() > 0)
    {
        return storedName.GetString();
    }
    // The text is made in the caller's object because the returned pointer must outlive this call.
    displayName.Attach(Core::CFilePath::GetFileNameWithoutExtension(path.GetString()));
    return displayName.GetString();
}

DataModel::Objects::IDynamicPropertyValue*
HandOverLoadedSlot(const DataModel::Objects::IDynamicPropertyValue& loaded,
                   Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* onCreate)
{
    DataModel::Objects::IDynamicPropertyValue* value = loaded.Clone();
    if (onCreate != nullptr)
    {
        // The command receives the same pointer that is returned to the caller, so it must not
        // delete the value.
        onCreate->Execute(value);
    }
    return value;
}

} // namespace Morvane::Audio::PluginHost::detail
