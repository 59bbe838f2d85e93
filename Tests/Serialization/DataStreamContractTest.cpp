// A small versioned record written the way every persistent record of the framework is: "version"
// first, a field added in version 1, a sub-object, and readers that keep what an incremental stream
// lacks and reset what a complete stream lacks.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Serialization/CEmptyDataObject.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Support/TestDataStreams.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace Morvane::Serialization;
using Morvane::Tests::CompactText;
using namespace SerializationTest;

namespace
{

// Reads by one rule: a level found in the stream is taken with success; a missing one leaves
// m_Level alone and succeeds on an incremental stream, or puts back 5 and fails on a complete one.
struct Child : public ISerializable
{
    static constexpr std::int32_t kDefaultLevel = 5;

    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("level", m_Level); }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        // Taken before the read, so the pointer is recorded even when the level is missing. That
        // is the case when Record hands over an empty object.
        m_SeenAttributes = stream.GetNamedAttributes();
        if (stream.ReadInt("level", m_Level))
        {
            return true;
        }
        if (!stream.IsIncremental())
        {
            m_Level = kDefaultLevel;
        }
        return stream.IsIncremental();
    }

    std::int32_t m_Level = kDefaultLevel;
    // Borrowed, not owned: it points at attributes held by whoever set up the stream, and the test
    // only compares the address.
    const Morvane::Containers::IConstNamedAttributes* m_SeenAttributes = nullptr;
};

struct Record : public ISerializable
{
    static constexpr std::int32_t kVersion = 1;
    static constexpr double kDefaultGain = 0.5;
    static constexpr double kDefaultMix = 1.0;

    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteInt("version", kVersion);
        // The write stands left of &&, so a failed field lowers the result without stopping the
        // fields after it from being written.
        ok = stream.WriteDouble("gain", m_Gain) && ok;
        ok = stream.WriteDouble("mix", m_Mix) && ok;
        ok = stream.WriteObject("child", m_Child) && ok;
        return ok;
    }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        std::int32_t version = 0;
        if (!stream.ReadInt("version", version))
        {
            // Data without the field counts as version 0, whatever the failed read left in the
            // variable.
            version = 0;
        }
        bool ok = ReadValue(stream, "gain", m_Gain, kDefaultGain);
        // "mix" came with version 1.
        if (version >= 1 || incremental)
        {
            // An incremental stream may leave out "version" itself, so there "mix" is tried
            // whatever the number says. For a complete version 0 stream the branch is skipped,
            // m_Mix stays as the record held it, and its absence does not lower the result.
            ok = ReadValue(stream, "mix", m_Mix, kDefaultMix) && ok;
        }
        if (!stream.ReadObject("child", m_Child) && !incremental)
        {
            // The child resets itself through its own DeSerialize, so Record needs no knowledge of
            // the child's defaults. The empty object repeats the stream's flag and attributes; the
            // flag is false here, which is what makes the child reset instead of keep. The child's
            // own result is dropped because the missing sub-object already makes the read fail.
            CEmptyDataObject empty(incremental, stream.GetNamedAttributes());
            m_Child.DeSerialize(empty);
            ok = false;
        }
        return ok;
    }

    // Applies the rule Child uses for its level to a double: the default is assigned only when a
    // complete stream lacks the field, and the result for a missing field equals the incremental
    // flag.
    static bool ReadValue(const IReadDataStream& stream, const char* name, double& value, double defaultValue)
    {
        if (stream.ReadDouble(name, value))
        {
            return true;
        }
        if (!stream.IsIncremental())
        {
            value = defaultValue;
        }
        return stream.IsIncremental();
    }

    double m_Gain = kDefaultGain;
    double m_Mix = kDefaultMix;
    Child m_Child;
};

// Each value differs from its default (0.125 against 0.5, 0.25 against 1.0, 9 against 5), so a
// test can tell a kept field from a reset one. The fractions are exact in binary, which allows
// plain equality checks after a trip through text.
Record Changed()
{
    Record record;
    record.m_Gain = 0.125;
    record.m_Mix = 0.25;
    record.m_Child.m_Level = 9;
    return record;
}

} // namespace

TEST(DataStreamContract, RecordRoundTripsThroughTheXmlObject)
{
    const Record written = Changed();
    CXmlDataObject object("Preset", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(written.Serialize(object));
    EXPECT_EQ(
        CompactText(object),
        kDeclaration +
            std::string("<Preset version=\"1\" gain=\"0.125\" mix=\"0.25\"><child level=\"9\"/></Preset>"));
    Record read;
    EXPECT_TRUE(read.DeSerialize(object));
    EXPECT_EQ(read.m_Gain, 0.125);
    EXPECT_EQ(read.m_Mix, 0.25);
    EXPECT_EQ(read.m_Child.m_Level, 9);
}

TEST(DataStreamContract, MissingVersionTakesTheVersionZeroPath)
{
    Record record;
    // The stream does carry a "mix", but with no version it is not looked at: the new record still
    // holds 1.0 afterwards, not 0.875.
    XmlStream stream("<R gain=\"0.75\" mix=\"0.875\"><child level=\"2\"/></R>", false);
    EXPECT_TRUE(record.DeSerialize(*stream));
    EXPECT_EQ(record.m_Gain, 0.75);
    EXPECT_EQ(record.m_Mix, Record::kDefaultMix) << "a field of a later version keeps its default";
}

TEST(DataStreamContract, IncrementalStreamKeepsWhatItLacks)
{
    Record record = Changed();
    // Gain and child are absent, so 0.125 and 9 survive from Changed(), and their absence is no
    // failure.
    XmlStream stream("<R version=\"1\" mix=\"0.875\"/>", true);
    EXPECT_TRUE(record.DeSerialize(*stream));
    EXPECT_EQ(record.m_Gain, 0.125);
    EXPECT_EQ(record.m_Mix, 0.875);
    EXPECT_EQ(record.m_Child.m_Level, 9);
}

TEST(DataStreamContract, CompleteStreamResetsWhatItLacksThroughTheEmptyDataObject)
{
    Morvane::Containers::CNamedAttributes context;
    context.SetValue("ApplicativeContext", "Preset");
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    ASSERT_TRUE(object.LoadFromString("<R version=\"1\" mix=\"0.875\"/>", CXmlDataObject::kTerminatedText));
    object.SetNamedAttributes(&context);
    Record record = Changed();
    // The result is false although "mix" was read: a missing gain and a missing child each count
    // as failure on a complete stream. The fields are still all settled, so the checks below can
    // rely on them.
    EXPECT_FALSE(record.DeSerialize(object));
    EXPECT_EQ(record.m_Gain, Record::kDefaultGain);
    EXPECT_EQ(record.m_Mix, 0.875);
    EXPECT_EQ(record.m_Child.m_Level, Child::kDefaultLevel);
    EXPECT_EQ(record.m_Child.m_SeenAttributes, &context) << "the empty object carries the stream's context";
}

TEST(DataStreamContract, EmptyDataObjectAnswersItsConstructorArguments)
{
    Morvane::Containers::CNamedAttributes context;
    for (bool incremental : {false, true})
    {
        const CEmptyDataObject stream(incremental, &context);
        EXPECT_EQ(stream.IsIncremental(), incremental);
        EXPECT_EQ(stream.GetNamedAttributes(), &context);
        // The class serves as both a read and a write stream, so the cast selects the write
        // interface's version of the call.
        EXPECT_EQ(static_cast<const IWriteDataStream&>(stream).GetNamedAttributes(), &context);
    }
}
