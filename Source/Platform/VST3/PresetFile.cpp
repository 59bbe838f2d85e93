/*
 * Packs a component's state, and if there is one its controller's, into one preset record and
 * restores them from it. Saving collects the states in memory streams, builds the record in a byte
 * vector and passes it to the target in one write. Loading goes the other way: ReadPreset parses
 * and checks the stream into Chunks, and only then does loadPreset wrap them in memory streams for
 * the objects. Parsing has to stay free of calls into the plug-in, or a damaged file could leave
 * it half loaded.
 */
#include "Platform/VST3/PresetFile.h"

#include "Platform/VST3/Streams.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace MvPlatform
{

namespace
{

using Bytes = std::vector<char>;

// Reads happen in pieces of this size, so that a chunk size larger than the stream costs no more
// memory than the stream holds.
constexpr int32 kReadPiece = 64 * 1024;

// Shifts work on the value, not on its memory, so the byte order is the same on big- and
// little-endian machines: 28 goes out as 1C 00 00 00.
void PutUInt32(Bytes& bytes, uint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

uint32 GetUInt32(const char* bytes)
{
    uint32 value = 0;
    for (int i = 3; i >= 0; --i)
    {
        // The cast matters where char is signed: byte 0x80 would otherwise widen to 0xFFFFFF80 and
        // set all the higher bits.
        value = (value << 8) | static_cast<uint8>(bytes[i]);
    }
    return value;
}

// Exactly count bytes appended to out, or false.
bool ReadExactly(IBStream* stream, uint32 count, Bytes& out)
{
    while (count > 0)
    {
        const int32 piece = static_cast<int32>(std::min<uint32>(count, kReadPiece));
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(piece));
        int32 read = 0;
        // A short read is a failure even with kResultOk. The vector then keeps its resized tail,
        // so callers drop it on false.
        if (stream->read(out.data() + at, piece, &read) != kResultOk || read != piece)
        {
            return false;
        }
        count -= static_cast<uint32>(piece);
    }
    return true;
}

// The stream holds nothing more.
bool AtEnd(IBStream* stream)
{
    char extra = 0;
    int32 read = 0;
    // A read that fails counts as the end too; only a byte really delivered makes the file too
    // long.
    return stream->read(&extra, 1, &read) != kResultOk || read == 0;
}

struct Chunks
{
    Bytes component;
    Bytes controller;
    bool hasController = false;
};

bool ReadPreset(IBStream* stream, const TUID classId, Chunks& chunks)
{
    Bytes header;
    if (!ReadExactly(stream, PresetFile::kHeaderSize, header) ||
        std::memcmp(header.data(), PresetFile::kPresetMagic, 4) != 0 ||
        GetUInt32(header.data() + 4) != PresetFile::kPresetVersion || std::memcmp(header.data() + 8, classId, 16) != 0)
    {
        return false;
    }
    const uint32 count = GetUInt32(header.data() + 24);
    // With this limit i is only 0 or 1 below, so no two chunks are appended to the same target.
    if (count < 1 || count > PresetFile::kMaxChunkCount)
    {
        return false;
    }
    for (uint32 i = 0; i < count; ++i)
    {
        Bytes chunkHeader;
        if (!ReadExactly(stream, PresetFile::kChunkHeaderSize, chunkHeader))
        {
            return false;
        }
        const uint32 size = GetUInt32(chunkHeader.data() + 4);
        // The component's state first, then at most the controller's; anything else is not ours.
        const char* expected = i == 0 ? PresetFile::kComponentChunkId : PresetFile::kControllerChunkId;
        // The limit is inclusive, as in AskState: exactly 256 MiB passes, one byte more is refused
        // before any of the state is read.
        if (std::memcmp(chunkHeader.data(), expected, 4) != 0 || size > PresetFile::kMaxChunkSize)
        {
            return false;
        }
        Bytes& target = i == 0 ? chunks.component : chunks.controller;
        if (!ReadExactly(stream, size, target))
        {
            return false;
        }
        // The last round decides: one chunk leaves this false, two leave it true, even when the
        // controller's chunk has size 0.
        chunks.hasController = i == 1;
    }
    return AtEnd(stream);
}

void PutChunk(Bytes& file, const char id[4], const MemoryStream& state)
{
    file.insert(file.end(), id, id + 4);
    PutUInt32(file, static_cast<uint32>(state.getSize()));
    file.insert(file.end(), state.getData(), state.getData() + state.getSize());
}

// The object's state, or null when it failed or is too large for a file.
template <class Object>
MemoryStream* AskState(Object* object)
{
    auto* state = new MemoryStream;
    if (object->getState(state) != kResultOk || state->getSize() > PresetFile::kMaxChunkSize)
    {
        // The object may have taken references of its own, so the stream is released rather than
        // deleted.
        state->release();
        return nullptr;
    }
    return state;
}

} // namespace

bool PresetFile::loadPreset(IBStream* stream, const TUID classId, IComponent* component, IEditController* controller)
{
    Chunks chunks;
    if (stream == nullptr || classId == nullptr || component == nullptr || !ReadPreset(stream, classId, chunks))
    {
        return false;
    }
    auto* state = new MemoryStream(chunks.component.data(), static_cast<int64>(chunks.component.size()));
    bool accepted = component->setState(state) == kResultOk;
    if (accepted && controller != nullptr)
    {
        // The component has moved the position by reading, and the controller gets the same
        // stream.
        state->seek(0, IBStream::kIBSeekSet, nullptr);
        // The answer is not looked at: only the two setState calls decide whether the load
        // succeeded.
        controller->setComponentState(state);
        if (chunks.hasController)
        {
            auto* own = new MemoryStream(chunks.controller.data(), static_cast<int64>(chunks.controller.size()));
            accepted = controller->setState(own) == kResultOk;
            own->release();
        }
    }
    state->release();
    return accepted;
}

bool PresetFile::savePreset(IBStream* stream, const TUID classId, IComponent* component, IEditController* controller)
{
    if (stream == nullptr || classId == nullptr || component == nullptr)
    {
        return false;
    }
    MemoryStream* componentState = AskState(component);
    if (componentState == nullptr)
    {
        return false;
    }
    MemoryStream* controllerState = controller != nullptr ? AskState(controller) : nullptr;
    Bytes file(kPresetMagic, kPresetMagic + 4);
    PutUInt32(file, kPresetVersion);
    file.insert(file.end(), classId, classId + 16);
    // Has to agree with the number of PutChunk calls below, as the reader trusts neither more nor
    // fewer chunks.
    PutUInt32(file, controllerState != nullptr ? 2 : 1);
    PutChunk(file, kComponentChunkId, *componentState);
    if (controllerState != nullptr)
    {
        PutChunk(file, kControllerChunkId, *controllerState);
        controllerState->release();
    }
    componentState->release();
    // Two full chunks come to 512 MiB plus 44 bytes, below this bound; the test keeps the
    // narrowing to int32 valid if the limits grow.
    if (file.size() > static_cast<size_t>(INT32_MAX))
    {
        return false;
    }
    int32 written = 0;
    return stream->write(file.data(), static_cast<int32>(file.size()), &written) == kResultOk &&
           written == static_cast<int32>(file.size());
}

} // namespace MvPlatform
