#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/ICommand.h"

namespace Morvane::Core
{
class CFilePath;
}
namespace Morvane::Serialization
{
class ISerialize;
class IDeSerialize;
class IReadDataStream;
class IWriteDataStream;
} // namespace Morvane::Serialization
namespace Morvane::Audio::DSP
{
class CProcessorIOMap;
}
namespace Morvane::Audio::Plugin
{
class IAudioPlugin;
}
namespace Morvane::DataModel::Objects
{
class IDynamicPropertyValue;
}

namespace Morvane::Audio::PluginHost::detail
{

// The steps that every format's plug-in slot value takes the same way: the texts, the I/O map and the
// state object of the slot stream, moving a plug-in's state to and from the state kept while it is not
// loaded, the path stored for a plug-in file, the name shown for the slot and the loader's hand-over of
// a loaded value. Used by the slot values' own thread only.

// A text read from a stream (ReadString hands over an array-new buffer), freed with the reader.
struct CSlotReadText
{
    char* text = nullptr;

    CSlotReadText() = default;
    CSlotReadText(const CSlotReadText&) = delete;
    CSlotReadText& operator=(const CSlotReadText&) = delete;
    ~CSlotReadText() { delete[] text; }
};

// The slot's I/O map as the stream gives it under ioMapKey: a complete stream without one gives the
// default map, an incremental one keeps the slot's. The slot's map is replaced only when the one read
// differs; answers whether it was. The processor is not re-initialised here.
bool ReadSlotIOMap(const Serialization::IReadDataStream& stream, const char* ioMapKey,
                   DSP::CProcessorIOMap& slotMap);

// Writes whether the slot has a state (savedStateKey) and then the state object under stateKey: the
// loaded plug-in's state, else the kept state, else nothing. Answers the object's write result, true
// when there is none to write.
bool WriteSlotStateObject(Serialization::IWriteDataStream& stream, const char* savedStateKey,
                          const char* stateKey, const Serialization::ISerialize* plugin,
                          const Serialization::ISerialize* keptState);

// Reads the slot's state object into the target (the loaded plug-in, else the kept state; nothing when
// null) from the stream's stateKey, else from fallbackKey, which older slots wrote. False only when
// the fallback was needed and failed too.
bool ReadSlotStateObject(const Serialization::IReadDataStream& stream, const char* stateKey,
                         const char* fallbackKey, Serialization::IDeSerialize* target);

// Whether the stream holds a state object under stateKey or fallbackKey, whatever it holds.
bool HasSlotStateObject(const Serialization::IReadDataStream& stream, const char* stateKey,
                        const char* fallbackKey);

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

// What a format's plug-in loader gives back for a slot value it loaded a plug-in into: a copy that
// shares the plug-in (the caller owns it), first handed to the command when there is one. The loaded
// value itself may go afterwards; the copy keeps the plug-in alive.
DataModel::Objects::IDynamicPropertyValue*
HandOverLoadedSlot(const DataModel::Objects::IDynamicPropertyValue& loaded,
                   Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* onCreate);

} // namespace Morvane::Audio::PluginHost::detail
