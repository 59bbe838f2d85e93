/*
 * Builds chunk files in memory, puts them on disk and passes them through the state file reader
 * and writer. A valid file is a 56-byte header, an XML text and a closing zero, and the reader
 * names the first of these that is wrong. Its result keeps apart a file that cannot be read,
 * kUnreadable, and one whose content is no state, kInvalid.
 */
#include "Platform/RTASHost/StateChunkFile.h"

#include "Support/FifoFile.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace MvPlatform;

namespace
{

constexpr uint32_t kType = 0x71647874u; // 'qdxt'

// A chunk file of the text (with its zero unless dropped), the size field and type as given.
std::string ChunkBytes(const std::string& text, uint32_t type = kType, int32_t sizeDelta = 0,
                       bool zero = true)
{
    // Room for the header comes first but is filled last, because the size field counts the
    // finished file. "<Preset/>" gives 56 + 9 + 1 = 66, and a sizeDelta of 1 makes the field claim
    // 67.
    std::string bytes(sizeof(SFicPlugInChunk), '\0');
    bytes += text;
    if (zero)
        bytes += '\0';
    SFicPlugInChunk header{};
    header.fSize = static_cast<int32_t>(bytes.size()) + sizeDelta;
    header.fChunkID = type;
    std::memcpy(bytes.data(), &header, sizeof(header));
    return bytes;
}

} // namespace

TEST(RTASHostStateChunkFile, ReadsAValidChunkAndWritesItBackUnchanged)
{
    Morvane::Tests::TemporaryFolder folder;
    const std::string bytes = ChunkBytes("<Preset Gain=\"3\"/>");
    const std::string path = folder.WriteFile("state.chunk", bytes);
    CChunkRecord record;
    std::string reason;
    ASSERT_EQ(ReadStateChunkFile(path, kType, record, reason), EChunkFileResult::kRead) << reason;
    EXPECT_STREQ(record.Get()->Data(), "<Preset Gain=\"3\"/>");
    ASSERT_TRUE(WriteStateChunkFile(folder / "copy.chunk", record, reason)) << reason;
    // Binary mode and istreambuf_iterator keep every byte, the closing zero included, for the
    // exact comparison.
    std::ifstream copy(folder / "copy.chunk", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), bytes);
}

TEST(RTASHostStateChunkFile, SaysWhyAFileIsNoValidStateChunk)
{
    // 56 bytes hold the header alone; at least the closing zero has to follow, hence the minimum
    // of 57.
    const struct
    {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {std::string(56, '\0'), "shorter than 57 bytes"},
        {ChunkBytes("<Preset/>", kType, 1), "size field 67 is not the file length 66"},
        {ChunkBytes("<Preset/>", 0x61626364u), "chunk type 'abcd' is not 'qdxt'"},
        {ChunkBytes("<Preset/>", kType, 0, false), "no terminating zero"},
        {ChunkBytes("<Preset", kType), "the text is not XML: "},
        {ChunkBytes("<Other/>", kType), "the root element is not \"Preset\""},
    };
    Morvane::Tests::TemporaryFolder folder;
    for (const auto& c : cases)
    {
        const std::string path = folder.WriteFile("bad.chunk", c.bytes);
        CChunkRecord record;
        std::string reason;
        EXPECT_EQ(ReadStateChunkFile(path, kType, record, reason), EChunkFileResult::kInvalid) << c.reason;
        // Only the start is compared, as the XML reason goes on after its colon.
        EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason);
    }
    CChunkRecord record;
    std::string reason;
    EXPECT_EQ(ReadStateChunkFile(folder / "missing.chunk", kType, record, reason),
              EChunkFileResult::kUnreadable);
}

TEST(RTASHostStateChunkFile, AFifoOrAFolderIsRefusedAtOnceAsStateAndAsTarget)
{
    const Morvane::Tests::CFifoFile fifo;
    const std::string folder = fifo.Folder().MakeFolder("folder");
    for (const std::string& path : {fifo.Path(), folder})
    {
        CChunkRecord record;
        std::string reason;
        // Starts at the value the check below rejects, so the callback has to run and set it.
        // Opening a FIFO normally waits for the other end, which is why the kind of file matters
        // before it is opened.
        EChunkFileResult result = EChunkFileResult::kRead;
        EXPECT_TRUE(fifo.ReadEnds([&] { result = ReadStateChunkFile(path, kType, record, reason); })) << path;
        EXPECT_EQ(result, EChunkFileResult::kUnreadable) << path;
        EXPECT_EQ(reason, "not a regular file") << path;

        // The record has the size of a 66-byte chunk; the reason below shows that the kind of
        // target is what stops the write.
        record = CChunkRecord(static_cast<int32_t>(ChunkBytes("<Preset/>").size()));
        bool written = true;
        EXPECT_TRUE(fifo.ReadEnds([&] { written = WriteStateChunkFile(path, record, reason); })) << path;
        EXPECT_FALSE(written) << path;
        EXPECT_EQ(reason, "not a regular file") << path;
    }
    // The refused writes must leave both in place and not put a regular file there.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.Path()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}
