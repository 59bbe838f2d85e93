/*
 * Checks how CIncrementalMemDataObject shares entries with the snapshot before it, when it counts
 * as unchanged, and what ComputeDifference stores for a step between two snapshots. Most tests
 * record two states through SnapshotChain, which links each snapshot to the last, and then compare
 * the pointers from FindBuffer: equal pointers mean one shared entry, different pointers mean a
 * newly stored one. State supplies the usual content, and a test changes its fields between two
 * recordings. The order of recording matters, because sharing and differences both depend on which
 * snapshot is the previous of which.
 */
#include "Morvane/Serialization/CIncrementalMemDataObject.h"

#include "Morvane/Serialization/CIncrementalDataBuffer.h"
#include "Support/TestDataStreams.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Serialization;
using Morvane::Tests::CFunctionSerializer;
using SerializationTest::LambdaDeSerialize;

namespace
{
using Write = CFunctionSerializer::Write;

// A chain of snapshots as the history builds them: each new one has the last as its previous.
class SnapshotChain
{
public:
    // Hands out a reference that stays valid while the chain grows: the vector may move its
    // unique_ptrs, but not the snapshots they own. The result of the write is dropped, so a test
    // that cares about a failing write has to check it inside the function it passes.
    CIncrementalMemDataObject& Record(const Write& write)
    {
        // Taken before push_back, while back() is still the older snapshot; afterwards the new one
        // would be linked to itself.
        CIncrementalMemDataObject* previous = m_Snapshots.empty() ? nullptr : m_Snapshots.back().get();
        m_Snapshots.push_back(std::make_unique<CIncrementalMemDataObject>(previous, false, nullptr));
        write(*m_Snapshots.back());
        return *m_Snapshots.back();
    }

private:
    std::vector<std::unique_ptr<CIncrementalMemDataObject>> m_Snapshots;
};

// Three plain values and a nested object of two values.
struct State
{
    // The defaults are part of the expectations: tests that leave a field alone read back 1,
    // "three" or 10 as literals.
    std::int32_t a = 1;
    double b = 2.5;
    std::string c = "three";
    std::int32_t innerX = 10;
    float innerY = 0.5f;

    // The returned function holds this, not a copy of the fields. It writes the values current at
    // the time it runs, and the State must outlive it.
    Write Writer() const
    {
        return [this](IWriteDataStream& stream)
        {
            const CFunctionSerializer inner([this](IWriteDataStream& s)
                                            { return s.WriteInt("x", innerX) && s.WriteFloat("y", innerY); });
            // The chain of && stops at the first write that fails, so the later names would then
            // be absent.
            return stream.WriteInt("a", a) && stream.WriteDouble("b", b) &&
                   stream.WriteString("c", c.c_str()) && stream.WriteObject("inner", inner);
        };
    }
};

// Returns the present names in the order of the candidates, so an expected list must use that
// order too. A name in the stream that is not among the candidates goes unnoticed.
std::vector<std::string> Names(const CIncrementalMemDataObject& stream,
                               const std::vector<std::string>& candidates)
{
    std::vector<std::string> present;
    for (const std::string& name : candidates)
    {
        if (stream.Exists(name.c_str()))
        {
            present.push_back(name);
        }
    }
    return present;
}

} // namespace

TEST(CIncrementalMemDataObjectTest, RecordingTheSameStateTwiceSharesEveryEntry)
{
    SnapshotChain chain;
    const unsigned char block[] = {1, 2, 3};
    // One function is recorded twice, so both snapshots get equal values for every kind, among
    // them a null string and a nested object. The captured block outlives both calls.
    const Write write = [&](IWriteDataStream& s)
    {
        const CFunctionSerializer inner([](IWriteDataStream& n) { return n.WriteBool("on", true); });
        return s.WriteBool("bool", true) && s.WriteInt("int", -4) && s.WriteInt64("int64", 1LL << 40) &&
               s.WriteFloat("float", 1.25f) && s.WriteDouble("double", 0.1) && s.WriteString("text", "abc") &&
               s.WriteString("null", nullptr) && s.WriteBytes("bytes", block, 3) &&
               s.WriteObject("object", inner);
    };
    CIncrementalMemDataObject& first = chain.Record(write);
    EXPECT_FALSE(first.IsUnchanged()) << "the first snapshot has nothing to share with";
    CIncrementalMemDataObject& second = chain.Record(write);

    EXPECT_TRUE(second.IsUnchanged());
    // Unchanged does not mean incremental: the second snapshot shares all its entries but still
    // answers for every name.
    EXPECT_FALSE(second.IsIncremental());
    for (const char* name : {"bool", "int", "int64", "float", "double", "text", "null", "bytes", "object"})
    {
        // Two null pointers would compare equal and pass as sharing, so presence is checked before
        // the pointers are compared.
        ASSERT_NE(second.FindBuffer(name), nullptr) << name;
        EXPECT_EQ(second.FindBuffer(name), first.FindBuffer(name)) << name;
    }
}

TEST(CIncrementalMemDataObjectTest, ChangingOneValueKeepsTheOthersShared)
{
    SnapshotChain chain;
    State state;
    CIncrementalMemDataObject& first = chain.Record(state.Writer());
    // Only b differs between the recordings, 2.5 and then 7.0, so it is the one entry that must
    // not be shared.
    state.b = 7.0;
    CIncrementalMemDataObject& second = chain.Record(state.Writer());

    EXPECT_FALSE(second.IsUnchanged());
    EXPECT_EQ(second.FindBuffer("a"), first.FindBuffer("a"));
    EXPECT_EQ(second.FindBuffer("c"), first.FindBuffer("c"));
    EXPECT_EQ(second.FindBuffer("inner"), first.FindBuffer("inner"))
        << "an unchanged object is one shared entry";
    EXPECT_NE(second.FindBuffer("b"), first.FindBuffer("b"));
    double b = 0;
    ASSERT_TRUE(second.ReadDouble("b", b));
    EXPECT_EQ(b, 7.0);
    // The same variable is reused: it holds 7.0 from the second snapshot, and only a successful
    // read from the first turns it into 2.5.
    ASSERT_TRUE(first.ReadDouble("b", b));
    EXPECT_EQ(b, 2.5) << "the earlier snapshot keeps its own value";
}

TEST(CIncrementalMemDataObjectTest, UnchangedDetectionByKind)
{
    // NaN never equals itself under ==, so a plain comparison would report NaN after NaN as a
    // change. The table expects it to count as unchanged, for Float64 and Float32 alike.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float nanf = std::numeric_limits<float>::quiet_NaN();
    // Gives the zero-size block a non-null pointer: with size 0 the pointer must not matter, so
    // this block equals one written from null.
    const char nonNull[] = "x";
    struct Case
    {
        const char* what;
        Write first;
        Write second;
        bool unchanged;
    };
    // Equality needs the same kind as well as the same value: 3 as Int32 after 3.0 as Float64 is a
    // change, and so is a null string after an empty one. The last two rows show that only the
    // names written count. An added "w" is a change, while leaving out "w" is not, since the one
    // name written, "v", still matches.
    const std::vector<Case> cases = {
        {"Int32 where a Float64 of the same number was", [](auto& s) { return s.WriteDouble("v", 3.0); },
         [](auto& s) { return s.WriteInt("v", 3); }, false},
        {"Int64 where an Int32 was", [](auto& s) { return s.WriteInt("v", 3); },
         [](auto& s) { return s.WriteInt64("v", 3); }, false},
        {"NaN after a number", [](auto& s) { return s.WriteDouble("v", 1.0); },
         [=](auto& s) { return s.WriteDouble("v", nan); }, false},
        {"a number after NaN", [=](auto& s) { return s.WriteDouble("v", nan); },
         [](auto& s) { return s.WriteDouble("v", 1.0); }, false},
        {"NaN after NaN", [=](auto& s) { return s.WriteDouble("v", nan); },
         [=](auto& s) { return s.WriteDouble("v", nan); }, true},
        {"Float32 NaN after a number", [](auto& s) { return s.WriteFloat("v", 1.0f); },
         [=](auto& s) { return s.WriteFloat("v", nanf); }, false},
        {"Float32 NaN after NaN", [=](auto& s) { return s.WriteFloat("v", nanf); },
         [=](auto& s) { return s.WriteFloat("v", nanf); }, true},
        {"false after true", [](auto& s) { return s.WriteBool("v", true); },
         [](auto& s) { return s.WriteBool("v", false); }, false},
        {"null string after null", [](auto& s) { return s.WriteString("v", nullptr); },
         [](auto& s) { return s.WriteString("v", nullptr); }, true},
        {"empty string after empty", [](auto& s) { return s.WriteString("v", ""); },
         [](auto& s) { return s.WriteString("v", ""); }, true},
        {"null string after empty", [](auto& s) { return s.WriteString("v", ""); },
         [](auto& s) { return s.WriteString("v", nullptr); }, false},
        {"null block after null", [](auto& s) { return s.WriteBytes("v", nullptr, 0); },
         [](auto& s) { return s.WriteBytes("v", nullptr, 0); }, true},
        {"empty block with a pointer after an empty block",
         [](auto& s) { return s.WriteBytes("v", nullptr, 0); },
         [&](auto& s) { return s.WriteBytes("v", nonNull, 0); }, true},
        {"other bytes of the same size", [](auto& s) { return s.WriteBytes("v", "ab", 2); },
         [](auto& s) { return s.WriteBytes("v", "ac", 2); }, false},
        {"a name the previous snapshot lacks", [](auto& s) { return s.WriteInt("v", 1); },
         [](auto& s) { return s.WriteInt("v", 1) && s.WriteInt("w", 1); }, false},
        {"fewer names, all equal", [](auto& s) { return s.WriteInt("v", 1) && s.WriteInt("w", 2); },
         [](auto& s) { return s.WriteInt("v", 1); }, true},
    };
    for (const Case& c : cases)
    {
        // Each row gets its own chain; in a common one, the first write of a row would be compared
        // with the second write of the row before.
        SnapshotChain chain;
        chain.Record(c.first);
        EXPECT_EQ(chain.Record(c.second).IsUnchanged(), c.unchanged) << c.what;
    }
}

TEST(CIncrementalMemDataObjectTest, NestedObjectsAreComparedLevelByLevel)
{
    SnapshotChain chain;
    State state;
    CIncrementalMemDataObject& first = chain.Record(state.Writer());
    // Moves y from 0.5 to 0.75 and leaves x at 10, so the nested object changes in one of its two
    // values.
    state.innerY = 0.75f;
    CIncrementalMemDataObject& second = chain.Record(state.Writer());

    EXPECT_FALSE(second.IsUnchanged());
    const CIncrementalMemDataObject* firstInner = first.FindBuffer("inner")->GetObject();
    const CIncrementalMemDataObject* secondInner = second.FindBuffer("inner")->GetObject();
    ASSERT_NE(firstInner, nullptr);
    ASSERT_NE(secondInner, nullptr);
    // The two nested objects must be distinct; if they were one, the comparison of "x" below would
    // hold trivially.
    ASSERT_NE(firstInner, secondInner);
    EXPECT_EQ(secondInner->FindBuffer("x"), firstInner->FindBuffer("x"));
    EXPECT_NE(secondInner->FindBuffer("y"), firstInner->FindBuffer("y"));

    float y = 0;
    LambdaDeSerialize reader([&](const IReadDataStream& s) { return s.ReadFloat("y", y); });
    // Reads through the outer snapshot as well, to show that the new nested object is what a
    // normal reader reaches.
    EXPECT_TRUE(second.ReadObject("inner", reader));
    EXPECT_EQ(y, 0.75f);
}

TEST(CIncrementalMemDataObjectTest, FailedObjectWriteStoresNothing)
{
    SnapshotChain chain;
    // The expectations inside the function run during the recording; the checks after it look at
    // what the snapshot kept.
    CIncrementalMemDataObject& snapshot = chain.Record(
        [](IWriteDataStream& s)
        {
            s.WriteInt("kept", 1);
            const CFunctionSerializer failing(
                [](IWriteDataStream& n)
                {
                    n.WriteInt("partial", 1);
                    return false;
                });
            // A successful empty object goes in first. Without it, the absence of "object" at the
            // end would not show that the failing write removes an earlier value.
            EXPECT_TRUE(s.WriteObject("object", CFunctionSerializer([](auto&) { return true; })));
            EXPECT_FALSE(s.WriteObject("object", failing)) << "the second write of the name fails";
            return true;
        });
    EXPECT_TRUE(snapshot.Exists("kept"));
    EXPECT_FALSE(snapshot.Exists("object")) << "the failed write also removed the earlier value";
}

TEST(CIncrementalMemDataObjectTest, RefusedBlocksStoreNothing)
{
    CIncrementalMemDataObject snapshot(nullptr);
    // A null pointer is refused only together with a size above zero; null with size 0 is a valid
    // empty block, as the table of kinds above uses it.
    EXPECT_FALSE(snapshot.WriteBytes("v", nullptr, 4));
    EXPECT_FALSE(snapshot.WriteBytes("v", "ab", -1));
    EXPECT_FALSE(snapshot.Exists("v"));
    // A write without a name reports failure here, whereas CMemDataObject accepts the same call
    // and stores nothing.
    EXPECT_FALSE(snapshot.WriteInt(nullptr, 1));
}

TEST(CIncrementalMemDataObjectTest, ReadsAnswerOnlyForTheStoredKind)
{
    CIncrementalMemDataObject snapshot(nullptr);
    snapshot.WriteBytes("bytes", "abcd", 4);
    snapshot.WriteString("text", "hi");
    snapshot.WriteString("null", nullptr);

    // Starts at 5 so that the check after the two failed reads proves they left the target alone.
    std::int32_t number = 5;
    EXPECT_FALSE(snapshot.ReadInt("bytes", number));
    EXPECT_FALSE(snapshot.ReadInt("absent", number));
    EXPECT_EQ(number, 5);

    char* text = nullptr;
    ASSERT_TRUE(snapshot.ReadString("text", text));
    EXPECT_STREQ(text, "hi");
    // ReadString hands the caller a new array, which has to be released with delete[].
    delete[] text;
    // A non-null start value, never dereferenced, shows that reading a null string succeeds and
    // really writes null to the target.
    text = reinterpret_cast<char*>(1);
    ASSERT_TRUE(snapshot.ReadString("null", text));
    EXPECT_EQ(text, nullptr);

    void* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(snapshot.ReadBytes("bytes", data, size));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::memcmp(data, "abcd", 4), 0);
    // The block comes back as void*, so it needs its element type again before delete[].
    delete[] static_cast<unsigned char*>(data);

    char into[4] = {};
    std::uint32_t room = 0;
    // With a null target the call is a size query: it succeeds and sets room to the 4 bytes
    // needed.
    EXPECT_TRUE(snapshot.ReadBytesInto("bytes", nullptr, room));
    EXPECT_EQ(room, 4u);
    // Room for 3 bytes is too little for 4. The read fails but raises room to 4, which is why the
    // next call succeeds without setting it again.
    room = 3;
    EXPECT_FALSE(snapshot.ReadBytesInto("bytes", into, room));
    EXPECT_EQ(room, 4u);
    EXPECT_TRUE(snapshot.ReadBytesInto("bytes", into, room));
    EXPECT_EQ(std::memcmp(into, "abcd", 4), 0);
}

TEST(CIncrementalMemDataObjectTest, RemoveAndClear)
{
    SnapshotChain chain;
    State state;
    CIncrementalMemDataObject& first = chain.Record(state.Writer());
    CIncrementalMemDataObject& second = chain.Record(state.Writer());
    EXPECT_TRUE(second.Remove("absent"));
    // "a" is shared by both snapshots at this point, so removing it from the second must drop only
    // that snapshot's hold on the entry.
    EXPECT_TRUE(second.Remove("a"));
    std::int32_t a = 0;
    EXPECT_FALSE(second.ReadInt("a", a));
    EXPECT_TRUE(first.ReadInt("a", a)) << "the shared entry lives on in the first snapshot";

    // Clearing empties the object but does not make it count as unchanged; that takes the separate
    // ResetUnchanged call.
    second.Clear();
    EXPECT_FALSE(second.IsUnchanged());
    EXPECT_FALSE(second.Exists("b"));
    second.ResetUnchanged();
    EXPECT_TRUE(second.IsUnchanged());
}

TEST(CIncrementalMemDataObjectTest, SnapshotStaysCompleteWithoutItsPrevious)
{
    State state;
    // Held outside a SnapshotChain so that the test can destroy it while the second snapshot lives
    // on.
    auto first = std::make_unique<CIncrementalMemDataObject>(nullptr, false, nullptr);
    state.Writer()(*first);
    CIncrementalMemDataObject second(first.get(), false, nullptr);
    state.b = 9;
    state.Writer()(second);
    // The link is cut before the previous snapshot is destroyed, so second is not left pointing at
    // a dead object. Its entries for a, c and inner were shared with first and must survive; b was
    // stored anew as 9.
    second.SetPrevious(nullptr);
    first.reset();

    EXPECT_FALSE(second.IsUnchanged());
    std::int32_t a = 0, x = 0;
    double b = 0;
    char* c = nullptr;
    LambdaDeSerialize inner([&](const IReadDataStream& s) { return s.ReadInt("x", x); });
    EXPECT_TRUE(second.ReadInt("a", a));
    EXPECT_TRUE(second.ReadDouble("b", b));
    EXPECT_TRUE(second.ReadString("c", c));
    EXPECT_TRUE(second.ReadObject("inner", inner));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 9);
    EXPECT_STREQ(c, "three");
    EXPECT_EQ(x, 10);
    delete[] c;
}

TEST(CIncrementalMemDataObjectTest, DifferenceOfSnapshotsSharingEverythingIsEmptyAndIncremental)
{
    SnapshotChain chain;
    State state;
    CIncrementalMemDataObject& first = chain.Record(state.Writer());
    CIncrementalMemDataObject& second = chain.Record(state.Writer());
    CIncrementalMemDataObject difference(nullptr);
    // The first argument is the snapshot being left, the second the one being reached. Shared
    // entries are omitted, and an object that omits something is marked incremental.
    ASSERT_TRUE(CIncrementalMemDataObject::ComputeDifference(second, first, difference));
    EXPECT_TRUE(difference.IsIncremental());
    EXPECT_TRUE(Names(difference, {"a", "b", "c", "inner"}).empty());
}

TEST(CIncrementalMemDataObjectTest, DifferenceWithoutSharedEntriesIsComplete)
{
    SnapshotChain chain;
    State state;
    CIncrementalMemDataObject& first = chain.Record(state.Writer());
    // Writes "a" with another value and a new name, so no entry is shared, nothing is omitted, and
    // the difference counts as complete although b, c and inner are gone.
    CIncrementalMemDataObject& second =
        chain.Record([](IWriteDataStream& s) { return s.WriteInt("a", 2) && s.WriteString("only", "new"); });
    CIncrementalMemDataObject difference(nullptr);
    ASSERT_TRUE(CIncrementalMemDataObject::ComputeDifference(first, second, difference));
    EXPECT_FALSE(difference.IsIncremental());
    EXPECT_EQ(Names(difference, {"a", "b", "c", "inner", "only"}), (std::vector<std::string>{"a", "only"}))
        << "names only the leaving snapshot has are not represented";
    EXPECT_EQ(difference.FindBuffer("a"), second.FindBuffer("a")) << "values are shared, not copied";
}

// A level is incremental when it omits a shared entry or when a nested object does. In the last
// row all four outer names are listed, yet the outer level is incremental because its inner object
// holds x without y.
TEST(CIncrementalMemDataObjectTest, NestedDifferencesSetTheIncrementalFlag)
{
    struct Case
    {
        const char* what;
        std::function<void(State&)> change;
        // Names expected in the difference at the outer level; inner below does the same for the
        // nested object.
        std::vector<std::string> outer;
        bool incremental;
        std::vector<std::string> inner;
        bool innerIncremental;
    };
    const std::vector<Case> cases = {
        {"one inner value of two", [](State& s) { s.innerY = 3; }, {"inner"}, true, {"y"}, true},
        {"both inner values and every outer one",
         [](State& s)
         {
             s.a = 5;
             s.b = 6;
             s.c = "x";
             s.innerX = 1;
             s.innerY = 2;
         },
         {"a", "b", "c", "inner"},
         false,
         {"x", "y"},
         false},
        {"every outer value, one inner value",
         [](State& s)
         {
             s.a = 5;
             s.b = 6;
             s.c = "x";
             s.innerX = 1;
         },
         {"a", "b", "c", "inner"},
         true,
         {"x"},
         true},
    };
    for (const Case& c : cases)
    {
        SnapshotChain chain;
        State state;
        CIncrementalMemDataObject& first = chain.Record(state.Writer());
        c.change(state);
        CIncrementalMemDataObject& second = chain.Record(state.Writer());
        // The same names and flags are expected in both directions, since the shared entries are
        // the same either way; only the values taken would differ.
        for (const bool undo : {true, false})
        {
            CIncrementalMemDataObject difference(nullptr);
            ASSERT_TRUE(undo ? CIncrementalMemDataObject::ComputeDifference(second, first, difference)
                             : CIncrementalMemDataObject::ComputeDifference(first, second, difference));
            EXPECT_EQ(Names(difference, {"a", "b", "c", "inner"}), c.outer) << c.what;
            EXPECT_EQ(difference.IsIncremental(), c.incremental) << c.what;
            const CIncrementalMemDataObject* inner = difference.FindBuffer("inner")->GetObject();
            ASSERT_NE(inner, nullptr) << c.what;
            EXPECT_EQ(Names(*inner, {"x", "y"}), c.inner) << c.what;
            EXPECT_EQ(inner->IsIncremental(), c.innerIncremental) << c.what;
        }
    }
}

TEST(CIncrementalMemDataObjectTest, ObjectReplacedByPlainValueIsSharedWhole)
{
    SnapshotChain chain;
    State state;
    CIncrementalMemDataObject& first = chain.Record(state.Writer());
    CIncrementalMemDataObject& second =
        chain.Record([](IWriteDataStream& s) { return s.WriteInt("inner", 1); });
    CIncrementalMemDataObject difference(nullptr);
    // Goes back from an Int32 to an object of the same name. There is no object on the leaving
    // side to compare with, so the whole entry is taken over by sharing.
    ASSERT_TRUE(CIncrementalMemDataObject::ComputeDifference(second, first, difference));
    EXPECT_EQ(difference.FindBuffer("inner"), first.FindBuffer("inner"));
}

TEST(CIncrementalMemDataObjectTest, DifferenceOfSnapshotsThatAreNotAdjacentFails)
{
    SnapshotChain chain;
    State state;
    CIncrementalMemDataObject& first = chain.Record(state.Writer());
    state.a = 2;
    // The snapshot in the middle makes first and third two steps apart: neither is the previous of
    // the other.
    chain.Record(state.Writer());
    state.a = 3;
    CIncrementalMemDataObject& third = chain.Record(state.Writer());
    CIncrementalMemDataObject difference(nullptr);
    // The marker shows that a failed call leaves the target as it was: neither cleared nor partly
    // filled.
    difference.WriteInt("marker", 1);
    EXPECT_FALSE(CIncrementalMemDataObject::ComputeDifference(first, third, difference));
    EXPECT_FALSE(CIncrementalMemDataObject::ComputeDifference(third, first, difference));
    EXPECT_EQ(Names(difference, {"marker", "a", "b", "c", "inner"}), std::vector<std::string>{"marker"});
    EXPECT_FALSE(difference.IsIncremental());
}
