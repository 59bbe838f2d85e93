#pragma once

// State chunk files: the chunk record exactly as the plug-in hands it to the host (the 56-byte
// header, the state text, its terminating zero), in this machine's byte order.

#include "Platform/RTASKit/RTASHostInterface.h"

#include <string>
#include <vector>

namespace MvPlatform
{

// A chunk record in memory, aligned for its header.
class CChunkRecord
{
public:
    explicit CChunkRecord(int32_t size = 0);

    SFicPlugInChunk* Get() { return reinterpret_cast<SFicPlugInChunk*>(m_Words.data()); }
    const SFicPlugInChunk* Get() const { return reinterpret_cast<const SFicPlugInChunk*>(m_Words.data()); }
    char* Bytes() { return reinterpret_cast<char*>(m_Words.data()); }
    int32_t GetCapacity() const { return m_Capacity; }

private:
    std::vector<uint64_t> m_Words;
    int32_t m_Capacity;
};

enum class EChunkFileResult
{
    kRead,
    kUnreadable, // the file cannot be opened or read
    kInvalid     // the file is no valid state chunk
};

// Reads and checks a state chunk file: at least 57 bytes, the size field equal to the file length,
// the chunk type given, a zero as its last byte, and a text that is XML with the root "Preset".
// The reason says which check failed.
EChunkFileResult ReadStateChunkFile(const std::string& path, uint32_t type, CChunkRecord& record,
                                    std::string& reason);

// Writes the record's fSize bytes; false with the reason on failure.
bool WriteStateChunkFile(const std::string& path, const CChunkRecord& record, std::string& reason);

// Writes the instance's state chunk (the chunk of the type, which the plug-in's manufacturer code
// gives) into the file as the plug-in hands it over; every command that saves a state goes this way,
// so that what one writes another reads. False with the error line, naming plugIn: no chunk of that
// type, no state or an empty one, or a file that cannot be written.
bool SaveStateChunkFile(IRTASInstance& instance, uint32_t type, const std::string& plugIn,
                        const std::string& path, std::string& error);

} // namespace MvPlatform
