#include "Morvane/Audio/PluginHost/AUHost/CAUPluginAdapter.h"

#include "Morvane/Audio/PluginHost/AUHost/CAUEditorAdapter.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Platform/AudioUnit/AudioUnit.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace Morvane::Audio::AUHost
{

using namespace MvPlatform;

namespace
{

// The number of factory presets the unit lists; 0 when it has no such property.
std::int32_t CountFactoryPresets(AudioUnit unit)
{
    CFArrayRef presets = nullptr;
    UInt32 size = sizeof(presets);
    if (unit == nullptr ||
        AudioUnitGetProperty(unit, kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, &presets, &size) !=
            noErr ||
        presets == nullptr)
    {
        return 0;
    }
    const CFIndex count = CFArrayGetCount(presets);
    CFRelease(presets);
    return count > 0 && count <= INT_MAX ? std::int32_t(count) : 0;
}

// The class information as a binary property list; null when it cannot be written.
CFDataRef WriteBinaryList(CFPropertyListRef list)
{
    CFWriteStreamRef stream = CFWriteStreamCreateWithAllocatedBuffers(kCFAllocatorDefault, kCFAllocatorDefault);
    if (stream == nullptr)
    {
        return nullptr;
    }
    CFWriteStreamOpen(stream);
    const CFIndex written = CFPropertyListWriteToStream(list, stream, kCFPropertyListBinaryFormat_v1_0, nullptr);
    CFWriteStreamClose(stream);
    auto data = written > 0 ? static_cast<CFDataRef>(CFWriteStreamCopyProperty(stream, kCFStreamPropertyDataWritten))
                            : nullptr;
    CFRelease(stream);
    return data;
}

CFPropertyListRef ReadList(const void* bytes, std::int32_t size)
{
    CFReadStreamRef stream = CFReadStreamCreateWithBytesNoCopy(kCFAllocatorDefault, static_cast<const UInt8*>(bytes),
                                                               size, kCFAllocatorNull);
    if (stream == nullptr)
    {
        return nullptr;
    }
    CFPropertyListRef list = nullptr;
    if (CFReadStreamOpen(stream))
    {
        CFPropertyListFormat format = kCFPropertyListBinaryFormat_v1_0;
        list = CFPropertyListCreateFromStream(kCFAllocatorDefault, stream, 0, kCFPropertyListImmutable, &format,
                                              nullptr);
        CFReadStreamClose(stream);
    }
    CFRelease(stream);
    return list;
}

} // namespace

CAUPluginAdapter::CAUPluginAdapter(AudioUnit unit, const char* name, const char* maker, const AUPluginID& id)
    : m_Unit(unit), m_ID(id), m_Processor(unit), m_PresetFile(unit)
{
    m_ProductInfo.SetName(name != nullptr ? name : "");
    m_ProductInfo.SetMaker(maker);
    m_ProductInfo.SetCategory(CategoryOfType(id.type));
    if (CAUEditorAdapter::HasEditor(unit))
    {
        m_Editor = std::make_unique<CAUEditorAdapter>(unit);
    }
    const std::int32_t presets = std::min(CountFactoryPresets(unit), kMaxPresets);
    m_Presets.GetVector().Resize(presets, true);
    for (std::int32_t index = 0; index < presets; ++index)
    {
        m_Presets.GetVector()[index].Set(unit, index);
    }
}

CAUPluginAdapter::~CAUPluginAdapter()
{
    // The editor's views hold the unit: they go before the processor disposes of it.
    m_Editor.reset();
}

Plugin::IPluginEditor* CAUPluginAdapter::GetEditor()
{
    return m_Editor.get();
}

std::int32_t CAUPluginAdapter::CategoryOfType(std::uint32_t componentType)
{
    switch (componentType)
    {
        case kAudioUnitType_Effect:
        case kAudioUnitType_MusicEffect:
            return DSP::FilterCategory::kEffect;
        case kAudioUnitType_Generator:
            return DSP::FilterCategory::kGenerator;
        case kAudioUnitType_MIDIProcessor:
            return DSP::FilterCategory::kMIDIProcessor;
        case kAudioUnitType_MusicDevice:
            return DSP::FilterCategory::kInstrument;
        case kAudioUnitType_Panner:
            return DSP::FilterCategory::kUnknown;
        default:
            return DSP::FilterCategory::kOther;
    }
}

bool CAUPluginAdapter::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt(kVersionKey, kStateVersion);
    ok = stream.WriteBool(kBypassedKey, m_Processor.GetBypass()) && ok;
    ok = stream.WriteInt(kTypeKey, static_cast<std::int32_t>(m_ID.type)) && ok;
    ok = stream.WriteInt(kSubTypeKey, static_cast<std::int32_t>(m_ID.subType)) && ok;
    ok = stream.WriteInt(kManufacturerKey, static_cast<std::int32_t>(m_ID.manufacturer)) && ok;

    CFPropertyListRef classInfo = nullptr;
    UInt32 size = sizeof(classInfo);
    if (m_Unit == nullptr ||
        AudioUnitGetProperty(m_Unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &classInfo, &size) !=
            noErr ||
        classInfo == nullptr)
    {
        // A unit that keeps no class information still has its other keys saved: failing here would
        // fail the slot's whole state for a unit that simply has nothing more to say.
        return ok;
    }
    CFDataRef data = WriteBinaryList(classInfo);
    CFRelease(classInfo);
    if (data == nullptr)
    {
        // Class information that is no property list is left out like missing class information.
        return ok;
    }
    const CFIndex length = CFDataGetLength(data);
    // A list too large for the stream's count is not cut short into a damaged chunk.
    ok = length <= INT32_MAX && stream.WriteBytes(kChunkKey, CFDataGetBytePtr(data), std::int32_t(length)) && ok;
    CFRelease(data);
    return ok;
}

bool CAUPluginAdapter::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Every version is read alike.
    std::int32_t version = 0;
    stream.ReadInt(kVersionKey, version);

    bool bypassed = m_Processor.GetBypass();
    const bool bypassRead = stream.ReadBool(kBypassedKey, bypassed);
    if (bypassRead)
    {
        m_Processor.SetBypass(bypassed);
    }

    std::int32_t type = 0;
    std::int32_t subType = 0;
    std::int32_t manufacturer = 0;
    const bool typeRead = stream.ReadInt(kTypeKey, type);
    const bool subTypeRead = stream.ReadInt(kSubTypeKey, subType);
    const bool manufacturerRead = stream.ReadInt(kManufacturerKey, manufacturer);
    const bool idRead = typeRead && subTypeRead && manufacturerRead;
    const AUPluginID stored = {std::uint32_t(type), std::uint32_t(subType), std::uint32_t(manufacturer)};
    if (idRead && !(stored == m_ID))
    {
        return false;
    }

    void* bytes = nullptr;
    std::int32_t size = 0;
    const bool chunkRead = stream.ReadBytes(kChunkKey, bytes, size);
    std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char*>(bytes));
    if (chunkRead && size > 0 && bytes != nullptr && m_Unit != nullptr)
    {
        CFPropertyListRef list = ReadList(bytes, size);
        if (list != nullptr)
        {
            // A unit that refuses its own class information keeps what it has; the state still counts as
            // read, as for any other key the unit ignores.
            AudioUnitSetProperty(m_Unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &list,
                                 sizeof(list));
            CFRelease(list);
        }
    }
    return (bypassRead && idRead && chunkRead) || stream.IsIncremental();
}

} // namespace Morvane::Audio::AUHost
