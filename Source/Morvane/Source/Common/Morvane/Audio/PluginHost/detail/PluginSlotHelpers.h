#pragma once

#include "Morvane/Core/CCharString.h"

namespace Morvane::Core
{
class CFilePath;
}
namespace Morvane::Serialization
{
class ISerialize;
class IDeSerialize;
} // namespace Morvane::Serialization
namespace Morvane::Audio::Plugin
{
class IAudioPlugin;
}

namespace Morvane::Audio::PluginHost::detail
{

// The steps that every format's plug-in slot value takes the same way: reading texts from the slot
// stream, moving a plug-in's state to and from the state kept while it is not loaded, the path stored
// for a plug-in file and the name shown for the slot. Used by the slot values' own thread only.

// A text read from a stream (ReadString hands over an array-new buffer), freed with the reader.
struct CSlotReadText
{
    char* text = nullptr;

    CSlotReadText() = default;
    CSlotReadText(const CSlotReadText&) = delete;
    CSlotReadText& operator=(const CSlotReadText&) = delete;
    ~CSlotReadText() { delete[] text; }
};

// The plug-in's state into the kept state, or the kept state into a plug-in: both go through a memory
// object, so that the kept keys are exactly those of the plug-in's state record.
void CopySlotState(const Serialization::ISerialize& source, Serialization::IDeSerialize& target);

// Where a platform path is on disk: a path in the machine-wide folders goes through the platform's
// mapping, anything else stays.
Core::CCharString SlotPathOnDisk(const char* platformPath);

// The text a slot stores for a plug-in file's path (already made relative where it can be): its folder
// part and its file name without extension, with forward slashes whatever the path was written with.
Core::CCharString StoredSlotPathText(const Core::CFilePath& path);

// The name shown for a slot: the loaded plug-in's name, else the stored name, else the plug-in file's
// name without extension, which is made in displayName. Never null; valid while the plug-in, the stored
// name and displayName stay as they are.
const char* SlotPluginName(const Plugin::IAudioPlugin* plugin, const Core::CCharString& storedName,
                           const Core::CCharString& path, Core::CCharString& displayName);

} // namespace Morvane::Audio::PluginHost::detail
