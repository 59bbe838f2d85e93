/*
 * Checks that records and single values written into an AngelScript script dictionary through one
 * stream come back through the matching read stream. A self-nesting record supplies the object
 * side, and a table of write and check pairs covers conversions, byte buffers, overwritten names
 * and failed reads. Writer and reader share nothing but the dictionary, so whatever a check sees
 * must have been stored there. The last test replaces the read stream with a compiled script that
 * reads the entries itself.
 */
#include "ASEngineFixture.h"

#include "Morvane/AngelScriptEngine/CASDictionaryDataStream.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"

#include <angelscript/scriptdictionary.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

using Morvane::AngelScriptEngine::CASDictionaryReadDataStream;
using Morvane::AngelScriptEngine::CASDictionaryWriteDataStream;
using Morvane::Serialization::IReadDataStream;
using Morvane::Serialization::IWriteDataStream;

namespace Morvane::Tests
{
namespace
{

// A record of every stored kind with a nested record of its own.
struct CRecord : Serialization::ISerialize, Serialization::IDeSerialize
{
    bool m_Flag = false;
    std::int32_t m_Count = 0;
    std::int64_t m_Big = 0;
    float m_Ratio = 0;
    double m_Precise = 0;
    std::string m_Name;
    // Null means no nested record; the pointer is also what lets the type contain itself.
    std::unique_ptr<CRecord> m_Child;

    // The chain stops at the first write that fails. A null child writes no entry and still counts
    // as success.
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteBool("flag", m_Flag) && stream.WriteInt("count", m_Count) &&
                  stream.WriteInt64("big", m_Big) && stream.WriteFloat("ratio", m_Ratio) &&
                  stream.WriteDouble("precise", m_Precise) && stream.WriteString("name", m_Name.c_str());
        return ok && (m_Child == nullptr || stream.WriteObject("child", *m_Child));
    }

    // Fields after the first failed read keep their values. The result covers the plain fields
    // only: a record without a child is valid, so a failed child read does not make it false.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* name = nullptr;
        bool ok = stream.ReadBool("flag", m_Flag) && stream.ReadInt("count", m_Count) &&
                  stream.ReadInt64("big", m_Big) && stream.ReadFloat("ratio", m_Ratio) &&
                  stream.ReadDouble("precise", m_Precise) && stream.ReadString("name", name);
        // The name stays null when the chain stops before ReadString or that read fails. Otherwise
        // the array belongs to the caller, so it is copied and then freed.
        if (name != nullptr)
        {
            m_Name = name;
            delete[] name;
        }
        // Reads into a temporary and adopts it only on success, so an absent child leaves m_Child
        // null in a new record. This also ends the recursion: for "outer" holding "inner", a
        // second temporary is made for the child of "inner" and dropped.
        auto child = std::make_unique<CRecord>();
        if (stream.ReadObject("child", *child))
        {
            m_Child = std::move(child);
        }
        return ok;
    }
};

class ASDictionaryStreamTest : public ASEngineTest
{
protected:
    void SetUp() override
    {
        // The engine has to be set up first, because the dictionary is created from it.
        ASEngineTest::SetUp();
        m_Dictionary = AngelScript::CScriptDictionary::Create(m_Engine.GetScriptEngine());
    }
    // Gives back the reference that Create returned, while the engine, a member of the fixture,
    // still exists.
    void TearDown() override { m_Dictionary->Release(); }

    AngelScript::CScriptDictionary* m_Dictionary = nullptr;
};

// One row of the table. Both functions return void, which the ASSERT macros need: a fatal failure
// leaves only the lambda, and the loop still goes on to release its dictionary.
struct SStreamCase
{
    const char* m_Name;
    std::function<void(IWriteDataStream&)> m_Write;
    std::function<void(const IReadDataStream&)> m_Check;
};

TEST_F(ASDictionaryStreamTest, ValuesWrittenReadBackByTheRulesOfTheDictionary)
{
    const SStreamCase cases[] = {
        {"nested objects restore every field",
         [](IWriteDataStream& stream)
         {
             CRecord record;
             record.m_Flag = true;
             record.m_Count = -7;
             // Needs more than 32 bits, so a narrowing anywhere on the way would show.
             record.m_Big = std::int64_t(1) << 40;
             record.m_Ratio = 0.25f;
             // Has no exact float form, so the exact comparison fails if the value passes through
             // a float.
             record.m_Precise = 1.0 / 3.0;
             record.m_Name = "outer";
             record.m_Child = std::make_unique<CRecord>();
             record.m_Child->m_Count = 9;
             record.m_Child->m_Name = "inner";
             EXPECT_TRUE(stream.WriteObject("record", record));
         },
         [](const IReadDataStream& stream)
         {
             CRecord record;
             ASSERT_TRUE(stream.ReadObject("record", record));
             EXPECT_TRUE(record.m_Flag);
             EXPECT_EQ(record.m_Count, -7);
             EXPECT_EQ(record.m_Big, std::int64_t(1) << 40);
             EXPECT_EQ(record.m_Ratio, 0.25f);
             EXPECT_EQ(record.m_Precise, 1.0 / 3.0);
             EXPECT_EQ(record.m_Name, "outer");
             ASSERT_NE(record.m_Child, nullptr);
             EXPECT_EQ(record.m_Child->m_Count, 9);
             EXPECT_EQ(record.m_Child->m_Name, "inner");
             EXPECT_EQ(record.m_Child->m_Child, nullptr);
         }},
        {"a float passes through a double and an int32 through an int64",
         [](IWriteDataStream& stream)
         {
             stream.WriteFloat("f", 1.5f);
             stream.WriteInt("i", -3);
         },
         [](const IReadDataStream& stream)
         {
             double wide = 0;
             std::int64_t big = 0;
             EXPECT_TRUE(stream.ReadDouble("f", wide));
             // 1.5 is exact in both float and double, so widening may not change it at all.
             EXPECT_EQ(wide, 1.5);
             EXPECT_TRUE(stream.ReadInt64("i", big));
             EXPECT_EQ(big, -3);
         }},
        {"bytes read back through ReadString as Base64 text",
         [](IWriteDataStream& stream) { stream.WriteBytes("b", "Man", 3); },
         [](const IReadDataStream& stream)
         {
             char* text = nullptr;
             ASSERT_TRUE(stream.ReadString("b", text));
             // The bytes 4D 61 6E form 24 bits, split into the six-bit groups 19, 22, 5 and 46,
             // which Base64 writes as T, W, F and u. Three bytes fill one group exactly, so there
             // is no padding.
             EXPECT_STREQ(text, "TWFu");
             delete[] text;
         }},
        {"bytes read back through both allocating reads",
         [](IWriteDataStream& stream) { stream.WriteBytes("b", "bytes", 5); },
         [](const IReadDataStream& stream)
         {
             void* data = nullptr;
             std::uint32_t unsignedSize = 0;
             ASSERT_TRUE(stream.ReadBytes("b", data, unsignedSize));
             ASSERT_EQ(unsignedSize, 5u);
             EXPECT_EQ(std::memcmp(data, "bytes", 5), 0);
             // Each read hands over a new array, so this one is freed before the pointer is used
             // again. The cast is needed because deleting through a void pointer is undefined.
             delete[] static_cast<unsigned char*>(data);
             std::int32_t signedSize = 0;
             ASSERT_TRUE(stream.ReadBytes("b", data, signedSize));
             ASSERT_EQ(signedSize, 5);
             EXPECT_EQ(std::memcmp(data, "bytes", 5), 0);
             delete[] static_cast<unsigned char*>(data);
         }},
        {"a name written twice keeps the second value",
         [](IWriteDataStream& stream)
         {
             stream.WriteString("n", "first");
             stream.WriteDouble("n", 2.0);
         },
         [](const IReadDataStream& stream)
         {
             double value = 0;
             char* text = nullptr;
             EXPECT_TRUE(stream.ReadDouble("n", value));
             EXPECT_EQ(value, 2.0);
             // The second write replaced the type along with the value, so no text is left to read
             // and nothing is allocated.
             EXPECT_FALSE(stream.ReadString("n", text));
             EXPECT_EQ(text, nullptr);
         }},
        {"ReadObject of a number is false, an absent name leaves the output",
         [](IWriteDataStream& stream) { stream.WriteInt("n", 4); },
         [](const IReadDataStream& stream)
         {
             CRecord record;
             EXPECT_FALSE(stream.ReadObject("n", record));
             std::int32_t value = 11;
             EXPECT_FALSE(stream.ReadInt("absent", value));
             EXPECT_EQ(value, 11);
         }},
        {"ReadBytesInto reports the needed size",
         [](IWriteDataStream& stream) { stream.WriteBytes("b", "abcd", 4); },
         [](const IReadDataStream& stream)
         {
             std::uint32_t size = 0;
             // A null buffer only asks for the size. With a buffer, size carries its capacity in
             // and the needed size out, even on failure: 3 comes back as 4, enough for a retry.
             EXPECT_TRUE(stream.ReadBytesInto("b", nullptr, size));
             EXPECT_EQ(size, 4u);
             char buffer[4] = {};
             size = 3;
             EXPECT_FALSE(stream.ReadBytesInto("b", buffer, size));
             EXPECT_EQ(size, 4u);
             size = 4;
             EXPECT_TRUE(stream.ReadBytesInto("b", buffer, size));
             EXPECT_EQ(size, 4u);
             EXPECT_EQ(std::memcmp(buffer, "abcd", 4), 0);
         }},
        {"a text of a length not a multiple of 4 reads as a null buffer of size 0",
         [](IWriteDataStream& stream) { stream.WriteString("t", "abcde"); },
         [](const IReadDataStream& stream)
         {
             // The non-null pointer and the 77 prove that the read really sets both outputs.
             // Base64 text comes in groups of four characters, and "abcde" has five, yet the read
             // still reports success.
             void* data = reinterpret_cast<void*>(1);
             std::uint32_t unsignedSize = 77;
             EXPECT_TRUE(stream.ReadBytes("t", data, unsignedSize));
             EXPECT_EQ(data, nullptr);
             EXPECT_EQ(unsignedSize, 0u);
             data = reinterpret_cast<void*>(1);
             std::int32_t signedSize = 77;
             EXPECT_TRUE(stream.ReadBytes("t", data, signedSize));
             EXPECT_EQ(data, nullptr);
             EXPECT_EQ(signedSize, 0);
         }},
    };
    for (const SStreamCase& streamCase : cases)
    {
        SCOPED_TRACE(streamCase.m_Name);
        // A dictionary for each case keeps names that several cases use, such as "b" and "n", from
        // meeting.
        AngelScript::CScriptDictionary* dictionary =
            AngelScript::CScriptDictionary::Create(m_Engine.GetScriptEngine());
        CASDictionaryWriteDataStream writer(*m_Engine.GetScriptEngine(), *dictionary);
        streamCase.m_Write(writer);
        const CASDictionaryReadDataStream reader(*m_Engine.GetScriptEngine(), *dictionary);
        streamCase.m_Check(reader);
        dictionary->Release();
    }
}

// A script sees the fields of a written object as dictionary entries of its own types.
TEST_F(ASDictionaryStreamTest, AScriptReadsTheWrittenFields)
{
    CRecord record;
    record.m_Count = 5;
    record.m_Name = "n";
    record.m_Child = std::make_unique<CRecord>();
    record.m_Child->m_Precise = 2.5;
    CASDictionaryWriteDataStream writer(*m_Engine.GetScriptEngine(), *m_Dictionary);
    // Serializing straight into the writer puts the fields at the top level of the dictionary, not
    // under a name as WriteObject would.
    ASSERT_TRUE(record.Serialize(writer));
    // Must come before the build, since the script refers to d by name.
    ASSERT_TRUE(m_Engine.RegisterGlobalProperty("dictionary d", m_Dictionary, &m_Log));
    // The initialiser of result calls compute() while the module is built, so no separate run is
    // needed.
    ASSERT_TRUE(Build(R"(
        double result = compute();
        double compute()
        {
            int64 count = int64(d["count"]);
            string name = string(d["name"]);
            dictionary@ child = cast<dictionary>(d["child"]);
            return count + (name == "n" ? 10 : 0) + double(child["precise"]) * 100;
        })"))
        << Messages();
    ASSERT_NE(Global<double>("result"), nullptr);
    // 5 from the count, 10 for the matching name and 2.5 * 100 from the child. A wrong name alone
    // would give 255, so the sum tells which part failed.
    EXPECT_EQ(*Global<double>("result"), 265.0);
}

} // namespace
} // namespace Morvane::Tests
