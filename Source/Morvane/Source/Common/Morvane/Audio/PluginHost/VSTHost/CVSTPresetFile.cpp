#include "Morvane/Audio/PluginHost/VSTHost/CVSTPresetFile.h"

#include "Morvane/Audio/PluginHost/detail/UserPresetFolder.h"
#include "Morvane/Audio/PluginHost/detail/VST2GuestCalls.h"
#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/RegularFile.h"
#include "Platform/VST2/VST2.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Audio::VSTHost
{

using namespace MvPlatform;

namespace
{

using Bytes = std::vector<unsigned char>;

constexpr char kChunkMagic[] = "CcnK";
constexpr char kProgramMagic[] = "FxCk";
constexpr char kProgramChunkMagic[] = "FPCh";
constexpr char kBankMagic[] = "FxBk";
constexpr char kBankChunkMagic[] = "FBCh";
constexpr std::int32_t kFormatVersion = 1;
// The room the effect's program name gets; 27 characters of it are stored.
constexpr int kProgramNameRoom = 96;

void PutInt(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    bytes[offset] = static_cast<unsigned char>(value >> 24);
    bytes[offset + 1] = static_cast<unsigned char>(value >> 16);
    bytes[offset + 2] = static_cast<unsigned char>(value >> 8);
    bytes[offset + 3] = static_cast<unsigned char>(value);
}

void PutFloat(Bytes& bytes, std::size_t offset, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    PutInt(bytes, offset, bits);
}

void PutMagic(Bytes& bytes, std::size_t offset, const char* magic)
{
    std::memcpy(&bytes[offset], magic, 4);
}

std::int32_t GetInt(const Bytes& bytes, std::size_t offset)
{
    const std::uint32_t value = (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
                                (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
    return static_cast<std::int32_t>(value);
}

float GetFloat(const Bytes& bytes, std::size_t offset)
{
    const auto bits = static_cast<std::uint32_t>(GetInt(bytes, offset));
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The four bytes in either order.
bool IsMagic(const Bytes& bytes, std::size_t offset, const char* magic)
{
    const char reversed[4] = {magic[3], magic[2], magic[1], magic[0]};
    return std::memcmp(&bytes[offset], magic, 4) == 0 || std::memcmp(&bytes[offset], reversed, 4) == 0;
}

// The common header of a record of this format and count.
void PutHeader(Bytes& bytes, std::size_t offset, const char* format, std::int32_t count, const AEffect& effect)
{
    PutMagic(bytes, offset, kChunkMagic);
    PutInt(bytes, offset + 4, 0);
    PutMagic(bytes, offset + 8, format);
    PutInt(bytes, offset + 12, kFormatVersion);
    PutInt(bytes, offset + 16, static_cast<std::uint32_t>(effect.uniqueID));
    PutInt(bytes, offset + 20, static_cast<std::uint32_t>(effect.version));
    PutInt(bytes, offset + 24, static_cast<std::uint32_t>(count));
}

void PutProgramName(Bytes& bytes, std::size_t offset, AEffect* effect)
{
    char name[kProgramNameRoom] = {};
    PluginHost::detail::GuestDispatch(effect, effGetProgramName, 0, 0, name, 0.0f);
    name[kProgramNameRoom - 1] = 0;
    const std::size_t length = std::min<std::size_t>(std::strlen(name), CVSTPresetFile::kNameSize - 1);
    std::memcpy(&bytes[offset], name, length);
}

// The counts as the effect gives them now, held to the limits its record was checked against.
std::int32_t ParamCount(const AEffect& effect)
{
    return MvVST2BoundedCount(effect.numParams, kMvVST2MaxParameters);
}

std::int32_t ProgramCount(const AEffect& effect)
{
    return MvVST2BoundedCount(effect.numPrograms, kMvVST2MaxPrograms);
}

// A regular program record of the effect's current program.
Bytes MakeProgramRecord(AEffect* effect)
{
    const std::int32_t count = ParamCount(*effect);
    Bytes record(CVSTPresetFile::kProgramHeaderSize + 4 * static_cast<std::size_t>(count), 0);
    PutHeader(record, 0, kProgramMagic, count, *effect);
    PutProgramName(record, CVSTPresetFile::kNameOffset, effect);
    for (std::int32_t j = 0; j < count; ++j)
    {
        PutFloat(record, CVSTPresetFile::kProgramHeaderSize + 4 * static_cast<std::size_t>(j),
                 PluginHost::detail::GuestGetParameter(effect, j));
    }
    return record;
}

void SetProgramName(AEffect* effect, const Bytes& bytes, std::size_t offset)
{
    // The field ends at its first zero, or with its 28 bytes.
    char name[CVSTPresetFile::kNameSize + 1] = {};
    std::memcpy(name, &bytes[offset], CVSTPresetFile::kNameSize);
    PluginHost::detail::GuestDispatch(effect, effSetProgramName, 0, 0, name, 0.0f);
}

// Applies the name and values of a program record that lies whole inside the bytes, with room for
// values values.
void ApplyProgramRecord(AEffect* effect, const Bytes& bytes, std::size_t offset, std::int64_t values)
{
    SetProgramName(effect, bytes, offset + CVSTPresetFile::kNameOffset);
    const std::int64_t count =
        std::min<std::int64_t>({GetInt(bytes, offset + CVSTPresetFile::kCountOffset), values, ParamCount(*effect)});
    for (std::int32_t j = 0; j < count; ++j)
    {
        PluginHost::detail::GuestSetParameter(
            effect, j,
            GetFloat(bytes, offset + CVSTPresetFile::kProgramHeaderSize + 4 * static_cast<std::size_t>(j)));
    }
}

// The whole file, read as a regular file only: a FIFO, a device or a folder is refused at once.
bool ReadFile(const char* path, Bytes& bytes, std::string& reason)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(Core::OpenRegularFileForReading(path), &std::fclose);
    if (file == nullptr)
    {
        reason = "it cannot be opened as a regular file";
        return false;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
    {
        reason = "it cannot be read";
        return false;
    }
    const long length = std::ftell(file.get());
    if (length <= 0 || length > CVSTPresetFile::kMaxFileSize || std::fseek(file.get(), 0, SEEK_SET) != 0)
    {
        reason = length == 0 ? "it is empty" : "it is larger than a preset file may be";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(length));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    {
        reason = "it cannot be read whole";
        return false;
    }
    return true;
}

// A four-character code as text, for the messages.
std::string CodeText(std::int32_t code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const char c = static_cast<char>((static_cast<std::uint32_t>(code) >> shift) & 0xFF);
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return text;
}

bool LoadBank(AEffect* effect, const Bytes& bytes)
{
    const auto length = static_cast<std::int64_t>(bytes.size());
    if (length < CVSTPresetFile::kBankHeaderSize)
    {
        return false;
    }
    const std::int32_t fileCount = GetInt(bytes, CVSTPresetFile::kCountOffset);
    if (fileCount < 0)
    {
        return false;
    }
    // Programs the effect does not have are not applied.
    const std::int32_t applied = std::min(fileCount, ProgramCount(*effect));
    const auto current = static_cast<std::int32_t>(
        PluginHost::detail::GuestDispatch(effect, effGetProgram, 0, 0, nullptr, 0.0f));
    if (current >= applied && current >= 0 && applied > 0)
    {
        // The file lacks the current program's record.
        return false;
    }
    std::int64_t stride = CVSTPresetFile::kProgramHeaderSize;
    if (applied > 0)
    {
        if (length < CVSTPresetFile::kBankHeaderSize + CVSTPresetFile::kProgramHeaderSize)
        {
            return false;
        }
        const std::int64_t inner = GetInt(bytes, CVSTPresetFile::kBankHeaderSize + CVSTPresetFile::kCountOffset);
        const std::int64_t room =
            (length - CVSTPresetFile::kBankHeaderSize - CVSTPresetFile::kProgramHeaderSize) / 4;
        if (inner < 0 || inner > room)
        {
            return false;
        }
        stride += 4 * inner;
    }
    // Every record is checked before any is applied, so that a broken bank leaves the effect as it was.
    for (std::int32_t i = 0; i < applied; ++i)
    {
        const std::int64_t start = CVSTPresetFile::kBankHeaderSize + i * stride;
        if (start + stride > length)
        {
            return false;
        }
        const auto offset = static_cast<std::size_t>(start);
        if (!IsMagic(bytes, offset, kChunkMagic) || !IsMagic(bytes, offset + 8, kProgramMagic) ||
            GetInt(bytes, offset + CVSTPresetFile::kCountOffset) < 0)
        {
            return false;
        }
    }
    const std::int64_t values = (stride - CVSTPresetFile::kProgramHeaderSize) / 4;
    for (std::int32_t i = 0; i < applied; ++i)
    {
        if (i == current)
        {
            continue;
        }
        PluginHost::detail::GuestDispatch(effect, effSetProgram, 0, i, nullptr, 0.0f);
        ApplyProgramRecord(effect, bytes, static_cast<std::size_t>(CVSTPresetFile::kBankHeaderSize + i * stride), values);
    }
    // The current program last, so that the effect ends on it with the file's values.
    if (current >= 0 && current < applied)
    {
        PluginHost::detail::GuestDispatch(effect, effSetProgram, 0, current, nullptr, 0.0f);
        ApplyProgramRecord(effect, bytes, static_cast<std::size_t>(CVSTPresetFile::kBankHeaderSize + current * stride),
                           values);
    }
    return true;
}

bool LoadChunk(AEffect* effect, const Bytes& bytes, bool program)
{
    const std::int64_t header = program ? CVSTPresetFile::kProgramChunkHeaderSize : CVSTPresetFile::kBankChunkHeaderSize;
    const auto length = static_cast<std::int64_t>(bytes.size());
    if (length < header)
    {
        return false;
    }
    // Sizes in 64 bits: header + chunk cannot wrap.
    const std::int64_t size = GetInt(bytes, static_cast<std::size_t>(header - 4));
    if (size < 0 || header + size > length)
    {
        return false;
    }
    PluginHost::detail::GuestDispatch(effect, effSetChunk, program ? 1 : 0, static_cast<VstIntPtr>(size),
                                      const_cast<unsigned char*>(bytes.data() + header), 0.0f);
    if (program)
    {
        SetProgramName(effect, bytes, CVSTPresetFile::kNameOffset);
    }
    return true;
}

bool LoadProgram(AEffect* effect, const Bytes& bytes)
{
    const auto length = static_cast<std::int64_t>(bytes.size());
    if (length < CVSTPresetFile::kProgramHeaderSize || GetInt(bytes, CVSTPresetFile::kCountOffset) < 0)
    {
        return false;
    }
    // A program whose declared values run past the end is a cut file: applying the values it still
    // holds would leave the effect half on the preset, so it is refused whole (counts in 64 bits).
    const std::int64_t declared = GetInt(bytes, CVSTPresetFile::kCountOffset);
    if (CVSTPresetFile::kProgramHeaderSize + 4 * declared > length)
    {
        return false;
    }
    // Only the values for parameters the effect has.
    ApplyProgramRecord(effect, bytes, 0, (length - CVSTPresetFile::kProgramHeaderSize) / 4);
    return true;
}

// The bytes of a preset file, the effect's chunk apart: a file is made whole in memory before anything
// is written, so that an effect that refuses its state never costs an existing file. The chunk stays in
// the effect's memory and is written from there.
struct CPresetBytes
{
    Bytes head;
    const void* chunk = nullptr;
    std::size_t chunkSize = 0;
};

bool WritePresetBytes(const char* temporaryPath, const CPresetBytes& bytes)
{
    std::FILE* file = std::fopen(temporaryPath, "wb");
    if (file == nullptr)
    {
        return false;
    }
    bool written = std::fwrite(bytes.head.data(), 1, bytes.head.size(), file) == bytes.head.size();
    written = written &&
              (bytes.chunkSize == 0 || std::fwrite(bytes.chunk, 1, bytes.chunkSize, file) == bytes.chunkSize);
    // A failed flush or close (a full disk) is a failed write: a cut file is not a saved one.
    written = std::fflush(file) == 0 && written;
    return std::fclose(file) == 0 && written;
}

} // namespace

CVSTPresetFile::CVSTPresetFile(AEffect* effect) : m_Effect(effect)
{
    m_DefaultFolder = PluginHost::detail::DefaultUserPresetFolder();
}

bool CVSTPresetFile::Load(const char* path)
{
    m_FailureReason.clear();
    Bytes bytes;
    if (m_Effect == nullptr || path == nullptr)
    {
        m_FailureReason = "no effect or no file";
        return false;
    }
    if (!ReadFile(path, bytes, m_FailureReason))
    {
        return false;
    }
    if (bytes.size() < kCountOffset + 4 || !IsMagic(bytes, 0, kChunkMagic))
    {
        m_FailureReason = "it is no VST 2 preset file";
        return false;
    }
    if (GetInt(bytes, kVersionOffset) > kFormatVersion)
    {
        m_FailureReason =
            "it has format version " + std::to_string(GetInt(bytes, kVersionOffset)) + " (1 expected)";
        return false;
    }
    // A preset of another effect would hand this one a state it cannot know (an opaque chunk above all).
    if (GetInt(bytes, kPluginIDOffset) != m_Effect->uniqueID)
    {
        m_FailureReason = "it was made for another effect (plug-in id '" +
                          CodeText(GetInt(bytes, kPluginIDOffset)) + "', this effect's is '" +
                          CodeText(m_Effect->uniqueID) + "')";
        return false;
    }
    bool loaded = false;
    if (IsMagic(bytes, 8, kBankChunkMagic))
    {
        loaded = LoadChunk(m_Effect, bytes, false);
    }
    else if (IsMagic(bytes, 8, kProgramChunkMagic))
    {
        loaded = LoadChunk(m_Effect, bytes, true);
    }
    else if (IsMagic(bytes, 8, kProgramMagic))
    {
        loaded = LoadProgram(m_Effect, bytes);
    }
    else if (IsMagic(bytes, 8, kBankMagic))
    {
        loaded = LoadBank(m_Effect, bytes);
    }
    else
    {
        m_FailureReason = "it holds no VST 2 program or bank";
        return false;
    }
    if (!loaded)
    {
        m_FailureReason = "it is damaged: its records do not lie whole inside it";
    }
    return loaded;
}

bool CVSTPresetFile::Save(const char* path)
{
    m_FailureReason.clear();
    if (m_Effect == nullptr || path == nullptr)
    {
        m_FailureReason = "no effect or no file";
        return false;
    }
    const char* slash = std::strrchr(path, '/');
    const char* dot = std::strrchr(slash != nullptr ? slash : path, '.');
    const bool bank = dot != nullptr && std::strcmp(dot, kBankExtension) == 0;
    AEffect* effect = m_Effect;
    CPresetBytes bytes;
    if ((effect->flags & effFlagsProgramChunks) != 0)
    {
        const std::int64_t header = bank ? kBankChunkHeaderSize : kProgramChunkHeaderSize;
        bytes.head.assign(static_cast<std::size_t>(header), 0);
        PutHeader(bytes.head, 0, bank ? kBankChunkMagic : kProgramChunkMagic,
                  bank ? ProgramCount(*effect) : ParamCount(*effect), *effect);
        if (!bank)
        {
            PutProgramName(bytes.head, kNameOffset, effect);
        }
        // The chunk last: it lies in the effect's memory, valid until the effect is called again.
        void* data = nullptr;
        const VstIntPtr size = PluginHost::detail::GuestDispatch(effect, effGetChunk, bank ? 0 : 1, 0, &data);
        if (size < 0 || size > INT32_MAX)
        {
            m_FailureReason = "the effect refused to give its state";
            return false;
        }
        if (size > 0 && data == nullptr)
        {
            m_FailureReason =
                "the effect gave a state of " + std::to_string(size) + " bytes without its data";
            return false;
        }
        if (header + size > kMaxFileSize)
        {
            m_FailureReason = "the effect's state is larger than a preset file may be";
            return false;
        }
        PutInt(bytes.head, bytes.head.size() - 4, static_cast<std::uint32_t>(size));
        bytes.chunk = data;
        bytes.chunkSize = static_cast<std::size_t>(size);
    }
    else if (!bank)
    {
        bytes.head = MakeProgramRecord(effect);
    }
    else
    {
        const std::int32_t programs = ProgramCount(*effect);
        bytes.head.assign(kBankHeaderSize, 0);
        PutHeader(bytes.head, 0, kBankMagic, programs, *effect);
        const Bytes kept = MakeProgramRecord(effect);
        const auto current =
            static_cast<std::int32_t>(PluginHost::detail::GuestDispatch(effect, effGetProgram));
        for (std::int32_t i = 0; i < programs; ++i)
        {
            if (i == current)
            {
                bytes.head.insert(bytes.head.end(), kept.begin(), kept.end());
                continue;
            }
            PluginHost::detail::GuestDispatch(effect, effSetProgram, 0, i);
            const Bytes record = MakeProgramRecord(effect);
            bytes.head.insert(bytes.head.end(), record.begin(), record.end());
        }
        if (current >= 0)
        {
            PluginHost::detail::GuestDispatch(effect, effSetProgram, 0, current);
        }
        // Changing programs may have altered the current one's values: they are put back.
        ApplyProgramRecord(effect, kept, 0, ParamCount(*effect));
    }
    return Core::SaveFileAtomically(
        path, [&bytes](const char* temporaryPath) { return WritePresetBytes(temporaryPath, bytes); },
        m_FailureReason);
}

} // namespace Morvane::Audio::VSTHost
