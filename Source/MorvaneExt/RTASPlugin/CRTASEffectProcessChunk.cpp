// The effect process's state chunk: the whole plug-in state as a "Preset" XML text, measured, cached,
// written, compared and read back. Chunks of other types are the kit's.

#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Serialization/CXmlDataObject.h"

#include <cstring>

namespace MorvaneExt::RTASPlugin
{

namespace
{

using MvPlatform::SFicPlugInChunk;

constexpr const char* kStateRootName = "Preset";
constexpr int32_t kHeaderSize = static_cast<int32_t>(sizeof(SFicPlugInChunk));
// The header and the text's terminating zero.
constexpr int32_t kTextOverhead = kHeaderSize + 1;

} // namespace

bool CRTASEffectProcess::ProduceStateText(Morvane::Core::CCharString& text)
{
    Morvane::Serialization::CXmlDataObject document(
        kStateRootName, Morvane::Serialization::CXmlBaseDataObject::kAttributeLayout);
    if (!m_Core.SaveStateIfEnabled(document))
        return false;
    char* printed = nullptr;
    if (!document.SaveToString(printed))
    {
        delete[] printed;
        return false;
    }
    text = Morvane::Core::CCharString(printed, true);
    return true;
}

std::int32_t CRTASEffectProcess::QueryChunkSize(std::uint32_t type, std::int32_t* size)
{
    if (type != m_ChunkType)
        return CProcess::QueryChunkSize(type, size);
    if (size == nullptr)
        return MvPlatform::kRTASBadArgument;
    *size = 0;
    {
        Morvane::Core::CAutoLock lock(m_ChunkLock);
        m_ChunkText.Empty();
    }
    // Written outside the chunk lock: the core takes its own locks.
    Morvane::Core::CCharString text;
    if (!ProduceStateText(text))
        return MvPlatform::kRTASNoError;
    Morvane::Core::CAutoLock lock(m_ChunkLock);
    m_ChunkText = std::move(text);
    *size = m_ChunkText.GetLength() + kTextOverhead;
    return MvPlatform::kRTASNoError;
}

std::int32_t CRTASEffectProcess::WriteChunk(std::uint32_t type, SFicPlugInChunk* chunk)
{
    if (type != m_ChunkType)
        return CProcess::WriteChunk(type, chunk);
    // The host allocated fSize bytes; not even an empty text fits in less.
    if (chunk == nullptr || chunk->fSize < kTextOverhead)
        return MvPlatform::kRTASBadArgument;

    // The lock is held throughout, so that the text written is the one measured by the last query.
    Morvane::Core::CAutoLock lock(m_ChunkLock);
    if (m_ChunkText.GetLength() == 0 && !ProduceStateText(m_ChunkText))
        m_ChunkText.Empty();
    const int32_t capacity = chunk->fSize;
    int32_t length = m_ChunkText.GetLength();
    // A text the host was not told the size of may not fit; a truncated one would load as a damaged
    // state, so an empty text, which a read ignores, takes its place.
    if (length + kTextOverhead > capacity)
        length = 0;
    chunk->fSize = length + kTextOverhead;
    if (length > 0)
        std::memcpy(chunk->Data(), m_ChunkText.GetString(), static_cast<size_t>(length));
    chunk->Data()[length] = '\0';
    m_ChunkText.Empty();
    return MvPlatform::kRTASNoError;
}

std::int32_t CRTASEffectProcess::ReadChunk(std::uint32_t type, SFicPlugInChunk* chunk)
{
    if (type == m_ChunkType && chunk != nullptr && chunk->fSize > kHeaderSize)
    {
        // The text ends at its first zero, and never beyond the chunk.
        const size_t length = strnlen(chunk->Data(), static_cast<size_t>(chunk->fSize - kHeaderSize));
        Morvane::Serialization::CXmlDataObject document(
            kStateRootName, Morvane::Serialization::CXmlBaseDataObject::kAttributeLayout);
        if (document.LoadFromString(chunk->Data(), length))
            m_Core.LoadState(document);
    }
    return CProcess::ReadChunk(type, chunk);
}

std::int32_t CRTASEffectProcess::CompareChunk(SFicPlugInChunk* chunk, bool* equal)
{
    const std::int32_t result = CProcess::CompareChunk(chunk, equal);
    if (chunk == nullptr || equal == nullptr || !*equal || chunk->fChunkID != m_ChunkType)
        return result;
    *equal = false;
    if (chunk->fSize <= kHeaderSize)
        return result;
    Morvane::Core::CCharString current;
    // Only a stored text that ends with its zero inside the chunk is read.
    if (ProduceStateText(current) && reinterpret_cast<const char*>(chunk)[chunk->fSize - 1] == '\0')
        *equal = std::strcmp(chunk->Data(), current.GetString()) == 0;
    return result;
}

} // namespace MorvaneExt::RTASPlugin
