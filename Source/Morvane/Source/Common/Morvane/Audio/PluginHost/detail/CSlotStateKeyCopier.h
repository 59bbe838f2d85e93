#pragma once

#include <cstdint>

namespace Morvane::Serialization
{
class CMemDataObject;
class IReadDataStream;
} // namespace Morvane::Serialization

namespace Morvane::Audio::PluginHost::detail
{

// Copies the keys of a hosted plug-in's state record from a stream into the memory object that a
// format's state data keeps while the plug-in is not loaded, each with its type. A key the stream has
// is stored; one it lacks is removed after a complete stream and kept after an incremental one. Every
// copy answers whether the key was there. Lives for one DeSerialize call, on its caller's thread.
class CSlotStateKeyCopier
{
public:
    CSlotStateKeyCopier(const Serialization::IReadDataStream& stream, Serialization::CMemDataObject& data);
    CSlotStateKeyCopier(const CSlotStateKeyCopier&) = delete;
    CSlotStateKeyCopier& operator=(const CSlotStateKeyCopier&) = delete;

    // The value read is also given to read, when it is not null and the key was there.
    bool Int(const char* key, std::int32_t* read = nullptr);
    bool Bool(const char* key);
    bool Double(const char* key);
    bool String(const char* key);
    bool Bytes(const char* key);

private:
    bool Done(const char* key, bool copied);

    const Serialization::IReadDataStream& m_Stream;
    Serialization::CMemDataObject& m_Data;
    bool m_Incremental;
};

} // namespace Morvane::Audio::PluginHost::detail
