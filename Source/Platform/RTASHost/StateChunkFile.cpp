/*
 * Moves a plug-in's state between an instance, a chunk record in memory and a file. Saving looks
 * for the chunk type, asks for its size, lets the plug-in fill a record of that size and writes
 * the record out atomically. Reading loads a whole file into a record and checks it from the
 * outside in: file length, header fields, last byte, then the XML. It stops at the record, so
 * handing the state to a plug-in is left to the caller.
 */
#include "Platform/RTASHost/StateChunkFile.h"

#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/RegularFile.h"
#include "Platform/RTASHost/CPlugInLibrary.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace MvPlatform
{

namespace
{

constexpr int32_t kHeaderSize = static_cast<int32_t>(sizeof(SFicPlugInChunk));
// Larger files are no state chunk of this host.
constexpr long kMaximumChunkFile = 64 * 1024 * 1024;

struct CFileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

// A size below the header, zero and negative included, is raised to the header size, so Get() has
// a whole header behind it. Storage is zeroed and rounded up to 8-byte words: size 57 takes (57 +
// 7) / 8 = 8 words, or 64 bytes, while the capacity stays 57.
CChunkRecord::CChunkRecord(int32_t size)
    : m_Words(static_cast<size_t>((std::max(size, kHeaderSize) + 7) / 8), 0),
      m_Capacity(std::max(size, kHeaderSize))
{
    // Tells whoever fills the record how much room it has; CProcess::WriteChunk refuses a chunk
    // whose fSize is too small.
    Get()->fSize = m_Capacity;
}

EChunkFileResult ReadStateChunkFile(const std::string& path, uint32_t type, CChunkRecord& record,
                                    std::string& reason)
{
    // A FIFO or a device named as the state would block the host or feed it without end.
    const std::unique_ptr<std::FILE, CFileCloser> file(
        Morvane::Core::OpenRegularFileForReading(path.c_str(), reason));
    if (file == nullptr)
    {
        return EChunkFileResult::kUnreadable;
    }
    const long length = std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) : -1;
    // The upper limit also keeps the length within int32_t for the record made below.
    if (length < 0 || length > kMaximumChunkFile)
    {
        reason = length < 0 ? "cannot read the file" : "the file is too large";
        return length < 0 ? EChunkFileResult::kUnreadable : EChunkFileResult::kInvalid;
    }
    // At least one byte must follow the header, since the text needs its terminating zero.
    if (length <= kHeaderSize)
    {
        reason = "shorter than " + std::to_string(kHeaderSize + 1) + " bytes";
        return EChunkFileResult::kInvalid;
    }
    // The caller's record is replaced before the contents are checked, so after a later failure it
    // holds rejected or incomplete bytes.
    record = CChunkRecord(static_cast<int32_t>(length));
    std::rewind(file.get());
    if (std::fread(record.Bytes(), 1, static_cast<size_t>(length), file.get()) != static_cast<size_t>(length))
    {
        reason = "cannot read the file";
        return EChunkFileResult::kUnreadable;
    }
    const SFicPlugInChunk& chunk = *record.Get();
    // The read has overwritten the fSize set by the constructor, so this is the file's own claim.
    if (chunk.fSize != length)
    {
        reason =
            "size field " + std::to_string(chunk.fSize) + " is not the file length " + std::to_string(length);
        return EChunkFileResult::kInvalid;
    }
    if (chunk.fChunkID != type)
    {
        reason = "chunk type " + FourCharCodeText(chunk.fChunkID) + " is not " + FourCharCodeText(type);
        return EChunkFileResult::kInvalid;
    }
    // Must come before the parse, which takes the text up to its first zero and would otherwise
    // run past the record.
    if (record.Bytes()[length - 1] != '\0')
    {
        reason = "no terminating zero";
        return EChunkFileResult::kInvalid;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(chunk.Data()) != tinyxml2::XML_SUCCESS)
    {
        reason = std::string("the text is not XML: ") + document.ErrorStr();
        return EChunkFileResult::kInvalid;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), "Preset") != 0)
    {
        reason = std::string("the root element is not \"Preset\"");
        return EChunkFileResult::kInvalid;
    }
    return EChunkFileResult::kRead;
}

bool WriteStateChunkFile(const std::string& path, const CChunkRecord& record, std::string& reason)
{
    // The plug-in may have changed fSize, so the capacity bounds what is read from memory, and a
    // negative size becomes 0.
    const int32_t size = std::min(record.Get()->fSize, record.GetCapacity());
    return Morvane::Core::SaveFileAtomically(path.c_str(), record.Get(), static_cast<size_t>(std::max(size, 0)),
                                             reason);
}

bool SaveStateChunkFile(IRTASInstance& instance, uint32_t type, const std::string& plugIn,
                        const std::string& path, std::string& error)
{
    bool found = false;
    // The search stops at the first match; only the type is wanted, hence no name buffer.
    for (int32_t index = 0; index < instance.GetChunkCount() && !found; ++index)
    {
        uint32_t chunkType = 0;
        found = instance.GetChunkInfo(index, &chunkType, nullptr, 0) == kRTASNoError && chunkType == type;
    }
    if (!found)
    {
        error = "error: " + plugIn + " has no state chunk";
        return false;
    }
    int32_t size = 0;
    if (instance.QueryChunkSize(type, &size) != kRTASNoError || size <= kHeaderSize)
    {
        error = "error: " + plugIn + " gave no state to save";
        return false;
    }
    CChunkRecord record(size);
    if (instance.WriteChunk(type, record.Get()) != kRTASNoError)
    {
        error = "error: " + plugIn + " did not write its state";
        return false;
    }
    // A record of only the header and a zero holds no state: the plug-in could not fit its text.
    if (record.Get()->fSize <= kHeaderSize + 1)
    {
        error = "error: " + plugIn + " saved an empty state chunk";
        return false;
    }
    std::string reason;
    if (!WriteStateChunkFile(path, record, reason))
    {
        error = "error: cannot write " + path + ": " + reason;
        return false;
    }
    return true;
}

} // namespace MvPlatform
