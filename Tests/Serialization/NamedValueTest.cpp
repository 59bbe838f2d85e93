/*
 * Checks wrappers that store a name beside a value, an object or a polymorphic pointer, and the
 * small attribute adapters that bind a stream to one field name. Writing goes through an XML
 * object whose text is compared exactly; reading starts from wrappers with known old contents, so
 * kept, replaced and emptied values can be told apart. The typed pointer tests also follow
 * reference counts and the number of live shapes, because copies of such a wrapper share their
 * holders and the last holder deletes the object.
 */
#include "Morvane/Serialization/TSerializableNamedTypedPointer.h"
#include "Morvane/Serialization/TSerializableNamedValue.h"

#include "Morvane/Serialization/CReadDataStreamAttribute.h"
#include "Morvane/Serialization/CWriteDataStreamAttribute.h"
#include "ShapeTestTypes.h"
#include "Support/TestDataStreams.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Morvane::Serialization;
using Morvane::Tests::CompactText;
using namespace SerializationTest;

namespace
{

struct Point : public ISerializable
{
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("x", m_X); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.ReadInt("x", m_X); }
    std::int32_t m_X = 0;
};

// Serializes straight into the root, so the wrapper's fields appear on R itself without a level of
// their own. A failed write is reported by the EXPECT, but the text is still returned for
// comparison.
template <class Wrapper>
std::string Written(const Wrapper& wrapper)
{
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(wrapper.Serialize(object));
    return CompactText(object);
}

} // namespace

TEST(NamedValues, WriteNameThenValue)
{
    EXPECT_EQ(Written(TSerializableNamedValue<char*>("n", "t")),
              kDeclaration + std::string("<R name=\"n\" value=\"t\"/>"));
    EXPECT_EQ(Written(TSerializableNamedValue<int>("n", 3)),
              kDeclaration + std::string("<R name=\"n\" value=\"3\"/>"));
    EXPECT_EQ(Written(TSerializableNamedValue<double>("n", 0.5)),
              kDeclaration + std::string("<R name=\"n\" value=\"0.5\"/>"));
    Point point;
    point.m_X = 4;
    // An object cannot be an attribute, so its value becomes a child element while the name stays
    // on R.
    EXPECT_EQ(Written(TSerializableNamedPointer<Point>("n", &point)),
              kDeclaration + std::string("<R name=\"n\"><value x=\"4\"/></R>"));
}

TEST(NamedValues, ResultsOfAMissingValuePerWrapper)
{
    // Text wrappers and named pointers forgive a missing field on an incremental stream; the number
    // and object wrappers report it.
    for (bool incremental : {false, true})
    {
        // The name is present and only the value is missing, so a read that returns false has
        // still changed something: the name goes from "old" to "n" while the value stays.
        XmlStream stream("<R name=\"n\"/>", incremental);
        TSerializableNamedValue<char*> text("old", "keep");
        EXPECT_EQ(text.DeSerialize(*stream), incremental);
        EXPECT_STREQ(text.m_Name, "n");
        EXPECT_STREQ(text.m_Value, "keep");
        TSerializableNamedValue<int> number("old", 7);
        EXPECT_FALSE(number.DeSerialize(*stream));
        EXPECT_EQ(number.m_Value, 7);
        TSerializableNamedValue<Point> object;
        EXPECT_FALSE(object.DeSerialize(*stream));
        Point point;
        TSerializableNamedPointer<Point> pointer("old", &point);
        EXPECT_EQ(pointer.DeSerialize(*stream), incremental);
        // Built without a name or an object, this wrapper must give the same result as the one
        // pointing at a Point.
        TSerializableNamedPointer<Point> unset;
        EXPECT_EQ(unset.DeSerialize(*stream), incremental);
    }
    XmlStream stream("<R name=\"n\" value=\"2.5\"><o x=\"1\"/></R>", false);
    TSerializableNamedValue<double> number;
    EXPECT_TRUE(number.DeSerialize(*stream));
    EXPECT_EQ(number.m_Value, 2.5);
}

TEST(NamedValues, TypedPointerCopiesShareTheirHolders)
{
    // The counter is shared by all shapes, so the checks are made relative to its value at the
    // start. The inner block destroys both wrappers before the last comparison.
    const int alive = IShape::s_Alive;
    {
        TSerializableNamedTypedPointer<IShape> first;
        EXPECT_EQ(first.GetValue(), nullptr);
        EXPECT_EQ(first.GetOnCreate(), nullptr);
        auto* circle = new CCircle;
        // The wrapper takes over the raw pointer; the test must not delete it.
        first.SetValue(circle);
        first.m_Name = "a";
        TSerializableNamedTypedPointer<IShape> second(first);
        EXPECT_EQ(second.GetValue(), circle);
        EXPECT_STREQ(second.m_Name, "a");
        // Copying shares both holders, the one for the value and the one for the creation command,
        // even though no command was set.
        EXPECT_EQ(first.m_Value->GetRefCount(), 2);
        EXPECT_EQ(first.m_OnCreate->GetRefCount(), 2);

        // Reading another class into the first replaces its holder; the copy keeps the old object.
        XmlStream stream((std::string("<R name=\"b\"><value isNull=\"0\" type=\"") + kSquareId +
                          "\"><content size=\"3\"/></value></R>")
                             .c_str(),
                         false);
        // The stored type is a square while the current object is a circle, so a new object is
        // needed. It goes into a new holder instead of the shared one, since overwriting that
        // would also change the copy.
        EXPECT_TRUE(first.DeSerialize(*stream));
        EXPECT_STREQ(first.m_Name, "b");
        ASSERT_NE(dynamic_cast<CSquare*>(first.GetValue()), nullptr);
        EXPECT_EQ(second.GetValue(), circle);
        // The count drops from 2 to 1 as the first wrapper lets go of the shared holder. Two
        // shapes are then alive, the circle and the new square.
        EXPECT_EQ(second.m_Value->GetRefCount(), 1);
        EXPECT_EQ(IShape::s_Alive, alive + 2);
    }
    EXPECT_EQ(IShape::s_Alive, alive) << "the last holder deletes its object";
}

TEST(NamedValues, TypedPointerRoundTripAndFailure)
{
    TSerializableNamedTypedPointer<IShape> written;
    written.m_Name = "curve";
    auto* circle = new CCircle;
    circle->m_Size = 6;
    written.SetValue(circle);
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(written.Serialize(object));
    // The type attribute lets a reader choose the class before it reads the content, which sits in
    // an element of its own below the value.
    EXPECT_EQ(CompactText(object), kDeclaration +
                                       std::string("<R name=\"curve\"><value isNull=\"0\" type=\"") +
                                       kCircleId + "\"><" + kCircleContentKey + " size=\"6\"/></value></R>");

    TSerializableNamedTypedPointer<IShape> read;
    auto* held = new CCircle;
    read.SetValue(held);
    // The held object has the stored class already, so only its size changes, to 6, and pointers
    // to it remain valid.
    EXPECT_TRUE(read.DeSerialize(object));
    EXPECT_EQ(read.GetValue(), held) << "same class: read in place";
    EXPECT_EQ(held->m_Size, 6);

    XmlStream missing("<R name=\"x\"/>", false);
    // Unlike the named pointers to plain objects, which keep their target, this wrapper drops its
    // object when the value is missing from a complete stream.
    EXPECT_FALSE(read.DeSerialize(*missing));
    EXPECT_EQ(read.GetValue(), nullptr) << "a complete stream without the member empties it";
}

TEST(DataStreamAttributes, ForwardTheSlotAndUseTheOwnLevelWithoutAName)
{
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    // The adapter holds the stream and the field name, so the code using it passes only a value.
    // Through the named one the double lands in the attribute v.
    CWriteDataStreamAttribute named(object, "v");
    EXPECT_TRUE(named.WriteDouble(0.5));
    Point point;
    point.m_X = 3;
    CWriteDataStreamAttribute unnamed(object, "");
    // With no name to open a child element, the point writes its x directly on R; the adapter
    // named "c" below puts the same field in an element.
    EXPECT_TRUE(unnamed.WriteObject(point));
    CWriteDataStreamAttribute child(object, "c");
    EXPECT_TRUE(child.WriteObject(point));
    EXPECT_EQ(CompactText(object), kDeclaration + std::string("<R v=\"0.5\" x=\"3\"><c x=\"3\"/></R>"));

    // The object just written is read back directly, without a trip through text. It reports
    // itself as complete and has no named attributes, as none were set, and the adapter passes
    // both answers on.
    CReadDataStreamAttribute value(object, "v");
    double d = 0;
    EXPECT_TRUE(value.ReadDouble(d));
    EXPECT_EQ(d, 0.5);
    EXPECT_FALSE(value.IsIncremental());
    EXPECT_EQ(value.GetNamedAttributes(), nullptr);
    Point read;
    EXPECT_TRUE(CReadDataStreamAttribute(object, "").ReadObject(read));
    EXPECT_EQ(read.m_X, 3);
    // Cleared so that the next 3 has to come from the element c and cannot be left over from the
    // read before it.
    read.m_X = 0;
    EXPECT_TRUE(CReadDataStreamAttribute(object, "c").ReadObject(read));
    EXPECT_EQ(read.m_X, 3);
    // A missing element is reported as a failure by the adapter.
    EXPECT_FALSE(CReadDataStreamAttribute(object, "missing").ReadObject(read));
}
