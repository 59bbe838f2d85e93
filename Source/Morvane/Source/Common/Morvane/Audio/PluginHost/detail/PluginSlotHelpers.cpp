#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"

#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Morvane/Serialization/CMemDataObject.h"

#include <memory>

namespace Morvane::Audio::PluginHost::detail
{

void CopySlotState(const Serialization::ISerialize& source, Serialization::IDeSerialize& target)
{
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
    Core::CFilePath::ConvertBackslashes(stored);
    return stored;
}

const char* SlotPluginName(const Plugin::IAudioPlugin* plugin, const Core::CCharString& storedName,
                           const Core::CCharString& path, Core::CCharString& displayName)
{
    if (plugin != nullptr)
    {
        const char* name = plugin->GetProductInfo().GetName();
        return name != nullptr ? name : "";
    }
    if (storedName.GetLength() > 0)
    {
        return storedName.GetString();
    }
    displayName.Attach(Core::CFilePath::GetFileNameWithoutExtension(path.GetString()));
    return displayName.GetString();
}

} // namespace Morvane::Audio::PluginHost::detail
