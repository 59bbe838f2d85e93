/*
 * Checks that a stream with nothing behind it refuses reads and writes by returning false, leaves
 * the caller's variables as they were and does not call into the objects handed to it. One test
 * makes the calls in turn on a single stream, then compares the variables and a call counter with
 * their start values.
 */
#include "Morvane/Serialization/CEmptyDataObject.h"

#include "Morvane/Serialization/ISerializable.h"

#include <gtest/gtest.h>

using namespace Morvane::Serialization;

namespace
{

struct CountingObject : public ISerializable
{
    bool Serialize(IWriteDataStream&) const override
    {
        ++calls;
        return true;
    }
    bool DeSerialize(const IReadDataStream&) override
    {
        ++calls;
        return true;
    }
    // Mutable because Serialize is const. Both directions share the counter, so zero at the end
    // rules out either call.
    mutable int calls = 0;
};

} // namespace

TEST(CEmptyDataObject, ReadsAndWritesFailWithoutTouchingAnything)
{
    CEmptyDataObject stream(false, nullptr);
    bool flag = true;
    std::int32_t i32 = 7;
    std::int64_t i64 = 8;
    float f = 1.5f;
    double d = 2.5;
    // Its address gives text and data a non-null start value, so a read that stored null would
    // show.
    char marker = 0;
    char* text = &marker;
    void* data = &marker;
    std::int32_t size32 = 3;
    std::uint32_t sizeU = 4;
    CountingObject object;

    EXPECT_FALSE(stream.ReadBool("a", flag));
    EXPECT_FALSE(stream.ReadInt("a", i32));
    EXPECT_FALSE(stream.ReadInt64("a", i64));
    EXPECT_FALSE(stream.ReadFloat("a", f));
    EXPECT_FALSE(stream.ReadDouble("a", d));
    EXPECT_FALSE(stream.ReadString("a", text));
    EXPECT_FALSE(stream.ReadBytes("a", data, size32));
    EXPECT_FALSE(stream.ReadBytes("a", data, sizeU));
    EXPECT_FALSE(stream.ReadObject("a", object));
    EXPECT_FALSE(stream.ReadBytesInto("a", nullptr, sizeU));
    EXPECT_TRUE(flag);
    EXPECT_EQ(i32, 7);
    EXPECT_EQ(i64, 8);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(text, &marker);
    EXPECT_EQ(data, &marker);
    EXPECT_EQ(size32, 3);
    EXPECT_EQ(sizeU, 4u);

    EXPECT_FALSE(stream.WriteBool("a", true));
    EXPECT_FALSE(stream.WriteInt("a", 1));
    EXPECT_FALSE(stream.WriteInt64("a", 1));
    EXPECT_FALSE(stream.WriteFloat("a", 1));
    EXPECT_FALSE(stream.WriteDouble("a", 1));
    EXPECT_FALSE(stream.WriteString("a", "x"));
    EXPECT_FALSE(stream.WriteBytes("a", "x", 1));
    EXPECT_FALSE(stream.WriteObject("a", object));
    EXPECT_EQ(object.calls, 0);
}
