/*
 * Checks how skin definitions survive storing, merging and refusal. Two definitions are written to
 * a memory object, inspected item by item and read into a second parser that already has one of
 * the names. The other tests feed in incomplete records and invalid definitions, and use
 * GetBaseType returning null as the sign that a name is undefined.
 */
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/CNamedAttributesSerializer.h"
#include "Morvane/SkinEngine/Parser/CDefineParser.h"

#include <gtest/gtest.h>

#include <string>

using Morvane::AppEngine::CDefineParser;
using Morvane::Containers::CNamedAttributes;
using Morvane::Serialization::CMemDataObject;

namespace
{

CNamedAttributes Definition(const char* base, const char* image)
{
    CNamedAttributes attributes;
    attributes.SetValue("base_type", base);
    attributes.SetValue("image", image);
    return attributes;
}

// The stored record of one item: its name and the "namedValues" list of its attributes.
struct CItem : Morvane::Serialization::IDeSerialize
{
    // Returns true even if a field is absent, so the test has to check m_HasValues itself. The
    // string read belongs to the caller and is freed here.
    bool DeSerialize(const Morvane::Serialization::IReadDataStream& stream) override
    {
        char* text = nullptr;
        if (stream.ReadString("name", text))
        {
            m_Name = text;
            delete[] text;
        }
        m_HasValues = stream.ReadObject("value", m_Value);
        return true;
    }
    CNamedAttributes m_Attributes;
    // Bound to m_Attributes, which must be declared first; reading "value" fills that list.
    Morvane::Serialization::CSerializableNamedAttributes m_Value{m_Attributes};
    std::string m_Name;
    bool m_HasValues = false;
};

TEST(CDefineParser, StoredFormRoundTripsAndNamesEachItem)
{
    CDefineParser parser(nullptr);
    parser.Define("A", Definition("B", "a.png"));
    parser.Define("C", Definition("A", "c.png"));
    CMemDataObject stored;
    ASSERT_TRUE(parser.Serialize(stored));
    std::int32_t count = 0;
    ASSERT_TRUE(stored.ReadInt("itemsCount", count));
    EXPECT_EQ(count, 2);
    std::string names;
    // The order of stored items is left open, so the expected image is chosen by the name read,
    // and both AC and CA pass.
    for (const char* field : {"item0", "item1"})
    {
        CItem item;
        ASSERT_TRUE(stored.ReadObject(field, item));
        EXPECT_TRUE(item.m_HasValues);
        EXPECT_STREQ(item.m_Attributes.GetValue("image"), item.m_Name == "A" ? "a.png" : "c.png");
        // The base type is stored as an attribute next to the image, hence two.
        EXPECT_EQ(item.m_Attributes.GetCount(), 2);
        names += item.m_Name;
    }
    EXPECT_TRUE(names == "AC" || names == "CA") << names;

    // Read into a parser that defines C already: A is added, C keeps its own.
    CDefineParser second(nullptr);
    second.Define("C", Definition("Z", "z.png"));
    ASSERT_TRUE(second.DeSerialize(stored));
    CNamedAttributes element;
    // A was defined on B, which this parser does not define, so the result is B.
    EXPECT_STREQ(second.Resolve("A", element), "B");
    EXPECT_STREQ(element.GetValue("image"), "a.png");
    // The stored C has base A; getting Z shows that it did not replace the existing one.
    EXPECT_STREQ(second.GetBaseType("C"), "Z");
}

TEST(CDefineParser, IncompleteStoredFormsFail)
{
    CDefineParser parser(nullptr);
    CMemDataObject empty;
    EXPECT_FALSE(parser.DeSerialize(empty));
    CMemDataObject missingItem;
    missingItem.WriteInt("itemsCount", 1);
    // The count promises one item, but there is no item0.
    EXPECT_FALSE(parser.DeSerialize(missingItem));
    EXPECT_EQ(parser.GetBaseType(""), nullptr);
}

TEST(CDefineParser, WithoutALogRefusedDefinitionsAreDroppedSilently)
{
    CDefineParser parser(nullptr);
    // Refused because it has no base_type; S below is refused because it names itself as its base.
    parser.Define("A", CNamedAttributes());
    parser.Define("S", Definition("S", "s.png"));
    EXPECT_EQ(parser.GetBaseType("A"), nullptr);
    EXPECT_EQ(parser.GetBaseType("S"), nullptr);
    Morvane::CoreUtilities::CMemMessageLog log;
    CDefineParser logged(&log);
    logged.Define("A", Definition("B", "1"));
    // An invalid redefinition removes the old one: the skin asked for the name to mean something else.
    logged.Define("A", CNamedAttributes());
    EXPECT_EQ(logged.GetBaseType("A"), nullptr);
    // Both messages come from the second parser, as the first has no log to write to.
    EXPECT_EQ(log.GetMessagesCount(), 2);
}

} // namespace
