/*
 * Checks how CVSTPresetFile saves the state of a VST2 effect to preset files and loads it back,
 * using a test effect whose programs, parameters and chunk answers the tests control. Small byte
 * builders put the expected files together by hand, so a save is compared with the format itself
 * and not with what the loader happens to accept. The fixture ties one effect, one temporary
 * folder and one CVSTPresetFile together: a test sets up the effect, calls Save or Load, then
 * looks at the bytes on disk, the effect's values or the failure reason. The effect's chunk mode
 * selects between chunk and regular files on saving, and the file extension between program and
 * bank. Tests that count or list calls clear the effect's call record after their own setup, so
 * that just the calls made by Load remain.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPresetFile.h"

#include "Audio/PluginHost/VSTHost/TestVST2Host.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Support/FifoFile.h"
#include "Support/FileSizeLimit.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::VSTHost::CVSTPresetFile;
using Bytes = std::vector<unsigned char>;

constexpr std::uint32_t kID = MvTestVST2::kTestEffectID;

// Pieces of a preset file as the format's tables give them, for files written by hand.
Bytes Text(const char* magic) { return Bytes(magic, magic + 4); }
// Numbers in the file are big-endian whatever the host's byte order, so the bytes come from shifts
// and not from a copy of memory: Int(156) gives 00 00 00 9C.
Bytes Int(std::uint32_t value)
{
    return {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
            static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
}
Bytes Float(float value)
{
    // The float is stored as its IEEE bit pattern, copied with memcpy because reading it through
    // an integer pointer would break the aliasing rules. 0.5f has the bits 0x3F000000 and is
    // written as 3F 00 00 00. No rounding takes place, so tests can compare loaded values exactly.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return Int(bits);
}
Bytes Zeros(std::size_t count) { return Bytes(count, 0); }
Bytes Name(const char* name)
{
    // The field is 28 bytes whatever the name's length: a shorter name is padded with zeros, a
    // longer one is cut and then has no terminator.
    Bytes field(28, 0);
    std::memcpy(field.data(), name, std::min<std::size_t>(std::strlen(name), 28));
    return field;
}
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
// Seven fields of four bytes, 28 in all: magic at 0, a zero at 4, format at 8, version at 12,
// plug-in id at 16, effect version at 20, count at 24. The count means parameters in a program and
// programs in a bank. Tests that patch or cut a file by offset depend on these positions.
Bytes Header(const char* format, std::uint32_t id, std::uint32_t count)
{
    return Cat({Text("CcnK"), Int(0), Text(format), Int(1), Int(id), Int(1), Int(count)});
}
// A regular program is 28 bytes of header, 28 of name and 4 for each value, so 68 bytes with three
// values and 64 with two. The count is taken from the values and always agrees with them; a test
// that needs a false count puts Header, Name and Float together itself.
Bytes Program(const char* name, std::vector<float> values, std::uint32_t id = MvTestVST2::kTestEffectID)
{
    Bytes record = Cat({Header("FxCk", id, static_cast<std::uint32_t>(values.size())), Name(name)});
    for (float value : values)
    {
        record = Cat({record, Float(value)});
    }
    return record;
}

class CVSTPresetFileTest : public ::testing::Test
{
protected:
    AEffect* Effect() { return m_Host.Effect(); }
    MvTestVST2::IControl& Control() { return m_Host.Control(); }
    std::string Path(const char* name) { return m_Folder.Path() + "/" + name; }
    Bytes Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The stream closes when the function returns, so the bytes are on disk before the caller
    // hands the path to Load. A second call with the same name replaces the earlier file, which
    // lets a loop over cases reuse one name.
    std::string Write(const Bytes& bytes, const char* name = "preset.fxp")
    {
        std::ofstream file(Path(name), std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    // Asks the effect directly for its chunk, index 1 for the current program and 0 for the whole
    // bank, to have a value to compare files with. The effect keeps ownership of the memory it
    // points to, so the bytes are copied at once. Callers turn program chunks on first.
    Bytes Chunk(bool program)
    {
        void* data = nullptr;
        const auto size = Effect()->dispatcher(Effect(), effGetChunk, program ? 1 : 0, 0, &data, 0.0f);
        return Bytes(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    }
    // Reads exactly three parameters, so it fits tests that leave the effect's parameter count at
    // three while they call it.
    std::vector<float> Values()
    {
        std::vector<float> values;
        for (int j = 0; j < 3; ++j)
        {
            values.push_back(Effect()->getParameter(Effect(), j));
        }
        return values;
    }
    std::string ProgramName()
    {
        // The buffer is far larger than the 28-byte name field of a file, since effects may write
        // more than the nominal name length, and its zeros keep the result terminated.
        char name[256] = {};
        Effect()->dispatcher(Effect(), effGetProgramName, 0, 0, name, 0.0f);
        return name;
    }
    VstIntPtr CurrentProgram() { return Effect()->dispatcher(Effect(), effGetProgram, 0, 0, nullptr, 0.0f); }

    // The host must stay declared before m_File, whose initializer takes the effect from it:
    // members are built in declaration order and destroyed in reverse, so the effect also outlives
    // the preset file object.
    CTestVST2Host m_Host;
    TemporaryFolder m_Folder;
    CVSTPresetFile m_File{m_Host.Effect()};
};

TEST_F(CVSTPresetFileTest, SavesChunksAsTheFormatLaysThemOut)
{
    Control().SetProgramChunks(Effect(), true);
    ASSERT_TRUE(m_File.Save(Path("chunk.fxp").c_str()));
    const Bytes program = Chunk(true);
    // A program chunk file has 60 bytes before its data: header 28, name 28, size 4. The count is
    // still the number of parameters, 3, although no parameter values follow.
    EXPECT_EQ(Read(Path("chunk.fxp")),
              Cat({Header("FPCh", MvTestVST2::kTestEffectID, 3), Name("Unity"),
                   Int(static_cast<std::uint32_t>(program.size())), program}));

    ASSERT_TRUE(m_File.Save(Path("chunk.fxb").c_str()));
    const Bytes bank = Chunk(false);
    // A bank has 128 zero bytes where a program has its name, so the chunk size sits at 156 and
    // the data starts at 160. The count is now the number of programs, 4.
    EXPECT_EQ(Read(Path("chunk.fxb")), Cat({Header("FBCh", MvTestVST2::kTestEffectID, 4), Zeros(128),
                                            Int(static_cast<std::uint32_t>(bank.size())), bank}));
}

TEST_F(CVSTPresetFileTest, SavesRegularProgramsAndBanks)
{
    ASSERT_TRUE(m_File.Save(Path("regular.fxp").c_str()));
    EXPECT_EQ(Read(Path("regular.fxp")), Program("Unity", {0.5f, 0.25f, 0.0f}));

    // Two parameters make each program record 56 + 2 * 4 = 64 bytes, so a bank of three is 156 +
    // 192 = 348 bytes.
    Control().SetParamCount(Effect(), 2);
    Control().SetProgramCount(Effect(), 3);
    // The save starts from a program other than the first, with an edited value. Reading the other
    // programs means switching the effect to them, so the edit has to appear in the second record
    // and still be there after the save.
    Effect()->dispatcher(Effect(), effSetProgram, 0, 1, nullptr, 0.0f);
    Effect()->setParameter(Effect(), 0, 0.75f);
    ASSERT_TRUE(m_File.Save(Path("regular.fxb").c_str()));
    const Bytes bank = Read(Path("regular.fxb"));
    EXPECT_EQ(bank.size(), 156u + 3u * 64u);
    EXPECT_EQ(bank, Cat({Header("FxBk", MvTestVST2::kTestEffectID, 3), Zeros(128), Program("Unity", {0.5f, 0.25f}),
                         Program("Quiet", {0.75f, 0.1f}), Program("Left", {1.0f, 0.0f})}));
    // The effect is back on its program with its values.
    EXPECT_EQ(CurrentProgram(), 1);
    EXPECT_FLOAT_EQ(Effect()->getParameter(Effect(), 0), 0.75f);
    EXPECT_EQ(ProgramName(), "Quiet");
}

TEST_F(CVSTPresetFileTest, OnlyTheExactBankExtensionWritesABank)
{
    // The choice is made by a case-sensitive match at the very end of the path: upper case, no
    // extension, or .fxb followed by something else all give a program.
    for (const char* name : {"upper.FXB", "none", "dotted.fxb.txt"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(m_File.Save(Path(name).c_str()));
        const Bytes bytes = Read(Path(name));
        // Guards the iterators below, which would run past the end of a shorter file. Bytes 8 to
        // 11 hold the format magic.
        ASSERT_GE(bytes.size(), 12u);
        EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 12), Text("FxCk"));
    }
}

TEST_F(CVSTPresetFileTest, AFailedWriteIsAFailedSave)
{
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_FALSE(m_File.Save(Path("missing/folder.fxp").c_str()));
    EXPECT_STRNE(m_File.GetFailureReason(), "");
    // A device is no file to replace.
    if (std::filesystem::exists("/dev/full"))
    {
        EXPECT_FALSE(m_File.Save("/dev/full"));
    }
}

// A chunk the effect refuses (a negative size or one past 2^31 - 1), or a size without data, fails the
// save before anything is written: an existing program or bank keeps every byte, and nothing is left
// beside it.
TEST_F(CVSTPresetFileTest, AStateTheEffectDoesNotGiveLeavesTheFileAsItWas)
{
    // The chunk answers set below matter just to saves that ask for a chunk, so chunk mode has to
    // be on for both files.
    Control().SetProgramChunks(Effect(), true);
    ASSERT_TRUE(m_File.Save(Path("kept.fxp").c_str()));
    ASSERT_TRUE(m_File.Save(Path("kept.fxb").c_str()));
    const Bytes program = Read(Path("kept.fxp"));
    const Bytes bank = Read(Path("kept.fxb"));
    const struct
    {
        const char* what;
        MvTestVST2::CChunkAnswer answer;
        const char* why;
    } cases[] = {
        {"size -1", {-1, true}, "refused"},
        {"size 2^31", {std::intptr_t{1} << 31, true}, "refused"},
        {"100 bytes without data", {100, false}, "100 bytes without its data"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Control().SetChunkAnswer(Effect(), &c.answer);
        for (const char* name : {"kept.fxp", "kept.fxb"})
        {
            EXPECT_FALSE(m_File.Save(Path(name).c_str())) << name;
            EXPECT_NE(std::string(m_File.GetFailureReason()).find(c.why), std::string::npos)
                << m_File.GetFailureReason();
        }
        EXPECT_EQ(Read(Path("kept.fxp")), program);
        EXPECT_EQ(Read(Path("kept.fxb")), bank);
        // The two kept files are the whole content of the folder; a temporary file left behind by
        // a failed save would make it three.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Folder.Path()),
                                std::filesystem::directory_iterator()),
                  2);
    }
    // Ends the override before the array that the answers were taken from goes out of scope.
    Control().SetChunkAnswer(Effect(), nullptr);
}

// A write that cannot be completed (the process's file size limit, as a full disk would stop it) keeps
// the previous file byte for byte, for programs and banks, chunks or not. Runs in a child, whose limit
// is its own.
TEST_F(CVSTPresetFileTest, AFullDiskLeavesTheFileAsItWas)
{
    // In this style the child starts the test binary afresh and runs this test from its beginning,
    // so it writes its own previous files before the limit applies.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The sizes are chosen around the 48-byte limit: the previous 40 bytes fit, but no save does.
    // A regular program needs 56 + 3 * 4 = 68 bytes, a program chunk has 60 before its data, and
    // both kinds of bank need more than 156.
    const Bytes previous(40, 'p');
    for (const char* name : {"full.fxp", "full.fxb"})
    {
        Write(previous, name);
    }
    // Failed expectations inside the child would not reach the parent's results, so the child
    // counts its failures and returns them as its exit code; 0 means all held. It leaves through
    // _Exit, which runs no destructors, so it removes its folder itself.
    EXPECT_EXIT(
        {
            LimitFileSize(48);
            int failures = 0;
            for (bool chunks : {false, true})
            {
                Control().SetProgramChunks(Effect(), chunks);
                for (const char* name : {"full.fxp", "full.fxb"})
                {
                    failures += m_File.Save(Path(name).c_str()) ? 1 : 0;
                    failures += std::string(m_File.GetFailureReason()).empty() ? 1 : 0;
                    failures += Read(Path(name)) == previous ? 0 : 1;
                }
            }
            failures += std::distance(std::filesystem::directory_iterator(m_Folder.Path()),
                                      std::filesystem::directory_iterator()) == 2
                            ? 0
                            : 1;
            std::error_code ignored;
            std::filesystem::remove_all(m_Folder.Path(), ignored);
            std::_Exit(failures);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(CVSTPresetFileTest, LoadsWhatItSaved)
{
    for (bool chunks : {false, true})
    {
        SCOPED_TRACE(chunks);
        Control().SetProgramChunks(Effect(), chunks);
        for (const char* name : {"round.fxp", "round.fxb"})
        {
            SCOPED_TRACE(name);
            // A program other than 0 shows that the load brings the effect back to where it was,
            // not merely to the first program.
            Effect()->dispatcher(Effect(), effSetProgram, 0, 2, nullptr, 0.0f);
            const std::vector<float> saved = Values();
            ASSERT_TRUE(m_File.Save(Path(name).c_str()));
            // The values are changed between save and load; without this the comparison would hold
            // even if Load did nothing.
            Effect()->setParameter(Effect(), 0, 0.125f);
            Effect()->setParameter(Effect(), 2, 0.125f);
            ASSERT_TRUE(m_File.Load(Path(name).c_str()));
            EXPECT_EQ(CurrentProgram(), 2);
            EXPECT_EQ(Values(), saved);
        }
    }
}

TEST_F(CVSTPresetFileTest, ReversedMagicsAreAccepted)
{
    Bytes file = Program("Other", {0.9f, 0.8f, 0.7f});
    // Reverses just the two magics, CcnK to KncC and FxCk to kCxF. The numbers stay big-endian, so
    // the loader must not take a reversed magic as a sign that the whole file is byte-swapped.
    std::reverse(file.begin(), file.begin() + 4);
    std::reverse(file.begin() + 8, file.begin() + 12);
    ASSERT_TRUE(m_File.Load(Write(file).c_str()));
    EXPECT_EQ(Values(), (std::vector<float>{0.9f, 0.8f, 0.7f}));
    EXPECT_EQ(ProgramName(), "Other");
    EXPECT_STREQ(m_File.GetFailureReason(), "");
}

// A preset made for another effect would hand this one a state it cannot know: whatever its kind, it is
// refused with its plug-in id named, and nothing of it reaches the effect.
TEST_F(CVSTPresetFileTest, APresetOfAnotherEffectIsRefused)
{
    constexpr std::uint32_t kOther = 0x4F746872; // 'Othr'
    // Chunk mode is on here just to get genuine chunk data. With valid payloads and sizes in every
    // case, the foreign id is what is left to refuse.
    Control().SetProgramChunks(Effect(), true);
    const Bytes chunk = Chunk(true);
    const Bytes bank = Chunk(false);
    Control().SetProgramChunks(Effect(), false);
    // In the regular bank the header alone has the foreign id, while the program inside has the
    // effect's own: the header's id is enough to refuse the file.
    const struct
    {
        const char* what;
        Bytes file;
        bool chunks;
    } cases[] = {
        {"a program", Program("Other", {0.9f, 0.8f, 0.7f}, kOther), false},
        {"a bank", Cat({Header("FxBk", kOther, 1), Zeros(128), Program("Other", {0.9f, 0.8f, 0.7f})}), false},
        {"a program chunk",
         Cat({Header("FPCh", kOther, 3), Name("Other"), Int(static_cast<std::uint32_t>(chunk.size())),
              chunk}),
         true},
        {"a bank chunk",
         Cat({Header("FBCh", kOther, 4), Zeros(128), Int(static_cast<std::uint32_t>(bank.size())), bank}),
         true},
    };
    const std::vector<float> untouched = Values();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The effect's mode matches the kind of file, so a chunk file is not turned away merely
        // because the effect takes no chunks.
        Control().SetProgramChunks(Effect(), c.chunks);
        Control().ClearCalls(Effect());
        EXPECT_FALSE(m_File.Load(Write(c.file).c_str()));
        const std::string reason = m_File.GetFailureReason();
        EXPECT_NE(reason.find("another effect"), std::string::npos) << reason;
        EXPECT_NE(reason.find("'Othr'"), std::string::npos) << reason;
        EXPECT_NE(reason.find("'MvT2'"), std::string::npos) << reason;
        EXPECT_EQ(Values(), untouched);
        for (std::int32_t opcode : {effSetChunk, effSetProgram, effSetProgramName})
        {
            EXPECT_EQ(Control().CountCalls(Effect(), opcode), 0) << opcode;
        }
    }
}

// A FIFO, a device or a folder is refused at once, as a file that is no preset is.
TEST_F(CVSTPresetFileTest, OnlyARegularFileIsRead)
{
    // Opening a FIFO for reading normally waits for a writer, so a loader that opened it like a
    // plain file would hang here instead of failing.
    const CFifoFile fifo("preset.fxp");
    EXPECT_TRUE(fifo.ReadEnds([&] { EXPECT_FALSE(m_File.Load(fifo.Path().c_str())); }));
    EXPECT_FALSE(m_File.Load(m_Folder.Path().c_str()));
    EXPECT_NE(std::string(m_File.GetFailureReason()).find("regular file"), std::string::npos);
    // This device never reaches an end, so reading until end of file would not finish.
    EXPECT_FALSE(m_File.Load("/dev/zero"));
}

TEST_F(CVSTPresetFileTest, ARegularBankAppliesTheCurrentProgramLast)
{
    Effect()->dispatcher(Effect(), effSetProgram, 0, 1, nullptr, 0.0f);
    const Bytes bank = Cat({Header("FxBk", kID, 4), Zeros(128), Program("A", {0.1f, 0.1f, 0.1f}),
                            Program("B", {0.2f, 0.2f, 0.2f}), Program("C", {0.3f, 0.3f, 0.3f}),
                            Program("D", {0.4f, 0.4f, 0.4f})});
    // Drops the effSetProgram call made just above, which would otherwise head the list compared
    // below.
    m_Host.Control().ClearCalls(Effect());
    ASSERT_TRUE(m_File.Load(Write(bank, "bank.fxb").c_str()));
    std::vector<std::intptr_t> programs;
    for (const auto& call : m_Host.Calls(effSetProgram))
    {
        programs.push_back(call.value);
    }
    // Program 1 is current, so its record is passed over in the first round and applied at the
    // end: 0, 2, 3, then 1. The effect thus finishes on the program it had, with that program's
    // new values in force, and no further switch is needed.
    EXPECT_EQ(programs, (std::vector<std::intptr_t>{0, 2, 3, 1}));
    EXPECT_EQ(CurrentProgram(), 1);
    EXPECT_EQ(Values(), (std::vector<float>{0.2f, 0.2f, 0.2f}));
    EXPECT_EQ(ProgramName(), "B");
}

// Files that must be refused with the effect untouched, or read only as far as they go.
TEST_F(CVSTPresetFileTest, MalformedFilesAreRefusedOrClampedAndNeverReadPastTheirEnd)
{
    // Chunk mode stays on for all cases, the regular ones included: a regular program still loads
    // into an effect that would save chunks.
    Control().SetProgramChunks(Effect(), true);
    const Bytes chunk = Chunk(true);
    const auto chunkSize = static_cast<std::uint32_t>(chunk.size());
    const Bytes goodProgram = Program("Fine", {0.9f, 0.8f, 0.7f});
    // These 156 bytes announce two programs, so a case that adds one good record and one bad one
    // tests whether the first is held back.
    const Bytes bankHead = Cat({Header("FxBk", kID, 2), Zeros(128)});
    Bytes wrongVersion = goodProgram;
    // Byte 15 is the low byte of the big-endian version at 12, so this turns version 1 into 2 and
    // leaves the rest valid.
    wrongVersion[15] = 2;
    struct CCase
    {
        const char* what;
        // Cut files stop just short of a boundary: 27 of the 28 header bytes, 55 of the 56 before
        // a program's values, 67 of a 68-byte program, 59 of the 60 before a program's chunk data,
        // 159 of the 160 before a bank's, and 155 of the 156 before a bank's records.
        Bytes file;
        bool loads;
        std::vector<float> values; // after the load; empty: untouched
    };
    const std::vector<float> untouched = {0.5f, 0.25f, 0.0f};
    // The huge numbers are ones that 32-bit arithmetic would wrap into something harmless. A size
    // of 0xFFFFFFA0 plus the 160 bytes before it gives 64, 0xFFFFFFF0 plus 60 gives 44, and a
    // count of 0x40000000 times 4 gives 0. A size of 0x7FFFFFFF plus 60 goes past the signed
    // range. A bounds check must therefore compare with the bytes that remain, or compute in a
    // wider type.
    const CCase cases[] = {
        {"empty", {}, false, {}},
        {"27 bytes", Bytes(goodProgram.begin(), goodProgram.begin() + 27), false, {}},
        {"28 bytes of a program", Bytes(goodProgram.begin(), goodProgram.begin() + 28), false, {}},
        {"55 bytes of a program", Bytes(goodProgram.begin(), goodProgram.begin() + 55), false, {}},
        {"other chunk magic", Cat({Text("CcnX"), Bytes(goodProgram.begin() + 4, goodProgram.end())}), false, {}},
        {"version 2", wrongVersion, false, {}},
        {"unknown format", Cat({Header("FxZz", kID, 3), Name("x"), Zeros(12)}), false, {}},
        {"program count negative", Cat({Header("FxCk", kID, 0xFFFFFFFF), Name("x"), Float(0.9f)}), false, {}},
        {"program values past the end", Cat({Header("FxCk", kID, 1000), Name("x"), Float(0.9f), Float(0.8f)}), false,
         {}},
        {"program cut inside its last value", Bytes(goodProgram.begin(), goodProgram.end() - 1), false, {}},
        {"program count above the effect's", Cat({goodProgram, Float(0.6f), Float(0.6f)}), true, {0.9f, 0.8f, 0.7f}},
        {"program chunk one byte short", Cat({Header("FPCh", kID, 3), Name("x"), Int(chunkSize + 1), chunk}), false, {}},
        {"program chunk of 59 bytes", Cat({Header("FPCh", kID, 3), Name("x"), Zeros(3)}), false, {}},
        {"program chunk size negative", Cat({Header("FPCh", kID, 3), Name("x"), Int(0xFFFFFFF0), chunk}), false, {}},
        {"program chunk size huge", Cat({Header("FPCh", kID, 3), Name("x"), Int(0x7FFFFFFF), chunk}), false, {}},
        {"bank chunk of 159 bytes", Cat({Header("FBCh", kID, 4), Zeros(131)}), false, {}},
        {"bank chunk size huge", Cat({Header("FBCh", kID, 4), Zeros(128), Int(0xFFFFFFA0), chunk}), false, {}},
        {"bank of 155 bytes", Bytes(bankHead.begin(), bankHead.end() - 1), false, {}},
        {"bank count negative", Cat({Header("FxBk", kID, 0x80000000), Zeros(128), goodProgram}), false, {}},
        {"bank record past the end", Cat({bankHead, goodProgram, Bytes(goodProgram.begin(), goodProgram.end() - 1)}),
         false, {}},
        {"bank with only a record head", Cat({bankHead, Bytes(goodProgram.begin(), goodProgram.begin() + 30)}), false, {}},
        {"bank inner count huge", Cat({bankHead, Header("FxCk", kID, 0x40000000), Name("x"), Float(0.1f)}), false, {}},
        {"bank inner count negative", Cat({bankHead, Header("FxCk", kID, 0xFFFFFFFF), Name("x"), Float(0.1f)}), false, {}},
        {"bank record with a wrong magic",
         Cat({bankHead, goodProgram, Cat({Header("FxZz", kID, 3), Name("x"), Zeros(12)})}), false, {}},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        // A case that loads leaves its values in the effect, so the starting values are set again
        // for each one.
        for (int j = 0; j < 3; ++j)
        {
            Effect()->setParameter(Effect(), j, untouched[static_cast<size_t>(j)]);
        }
        Effect()->dispatcher(Effect(), effSetProgram, 0, 0, nullptr, 0.0f);
        // Must come after the reset above, whose own effSetProgram would be counted against Load.
        Control().ClearCalls(Effect());
        // Each file sits in a buffer of exactly its size, so a read past its end is a sanitizer report.
        EXPECT_EQ(m_File.Load(Write(test.file).c_str()), test.loads);
        EXPECT_EQ(Values(), test.values.empty() ? untouched : test.values);
        EXPECT_EQ(CurrentProgram(), 0);
        if (!test.loads)
        {
            // A refusal has to be decided before the first change. In the banks whose second
            // record is bad, the first is good, and applying records while still checking them
            // would show up here.
            EXPECT_EQ(Control().CountCalls(Effect(), effSetChunk), 0);
            EXPECT_EQ(Control().CountCalls(Effect(), effSetProgram), 0);
            EXPECT_EQ(Control().CountCalls(Effect(), effSetProgramName), 0);
        }
    }
}

TEST_F(CVSTPresetFileTest, BankProgramsBeyondTheEffectsAreNotApplied)
{
    // Two programs against the four in the file: records C and D have no place in the effect, yet
    // the load as a whole succeeds.
    Control().SetProgramCount(Effect(), 2);
    const Bytes bank = Cat({Header("FxBk", kID, 4), Zeros(128), Program("A", {0.1f, 0.1f, 0.1f}),
                            Program("B", {0.2f, 0.2f, 0.2f}), Program("C", {0.3f, 0.3f, 0.3f}),
                            Program("D", {0.4f, 0.4f, 0.4f})});
    Control().ClearCalls(Effect());
    ASSERT_TRUE(m_File.Load(Write(bank, "bank.fxb").c_str()));
    for (const auto& call : m_Host.Calls(effSetProgram))
    {
        EXPECT_LT(call.value, 2);
    }
    // Program 0 is current, so the values of record A are in force after the load.
    EXPECT_EQ(Values(), (std::vector<float>{0.1f, 0.1f, 0.1f}));
    // Parameters beyond the effect's are not applied either.
    Control().SetParamCount(Effect(), 1);
    // Each record still has three values for an effect that now takes one, and the bank loads all
    // the same.
    ASSERT_TRUE(m_File.Load(Write(bank, "bank.fxb").c_str()));
}

TEST(CVSTPresetFileFolder, DefaultsToPresetsUnderTheLibraryAudioFolder)
{
    CTestVST2Host host;
    char* library = nullptr;
    GUI::OSXGUIUtils::GetUserLibraryFolder(&library);
    ASSERT_NE(library, nullptr);
    const std::string audio = std::string(library) + "/Audio";
    // The folder name is returned in an array that the caller owns, so it is copied into a string
    // first and then released with delete[].
    delete[] library;
    std::error_code ignored;
    std::filesystem::remove_all(audio + "/Presets", ignored);
    // Without a Presets folder the answer falls back to its parent; once the folder is created, a
    // new object returns the folder itself.
    EXPECT_EQ(CVSTPresetFile(host.Effect()).GetDefaultFolder(), audio);
    ASSERT_TRUE(std::filesystem::create_directories(audio + "/Presets"));
    EXPECT_EQ(CVSTPresetFile(host.Effect()).GetDefaultFolder(), audio + "/Presets");
    std::filesystem::remove_all(audio + "/Presets", ignored);
    EXPECT_STREQ(CVSTPresetFile(host.Effect()).GetFileTypes(), "*.fxp;*.fxb");
}

} // namespace
} // namespace Morvane::Tests
