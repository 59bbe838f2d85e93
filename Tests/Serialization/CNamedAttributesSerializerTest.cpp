/*
 * Checks how a table of named attributes is written to an XML data object and read back. Tables go
 * out through a serializer or come in from literal text, and are compared as name-to-value maps,
 * so the order in which a table iterates plays no part in the comparison. Reading is tried with
 * complete and with incremental streams, because the two treat what the document leaves out
 * differently.
 */
#include "Morvane/Serialization/CNamedAttributesSerializer.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Support/TestDataStreams.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace Morvane::Serialization;
using Morvane::Tests::CompactText;
using namespace SerializationTest;
using Morvane::Containers::CNamedAttributes;

namespace
{

std::map<std::string, std::string> Pairs(const CNamedAttributes& attributes)
{
    std::map<std::string, std::string> pairs;
    std::unique_ptr<Morvane::Containers::IConstValueIterator<const char*>> names(
        attributes.NewNamesIterator());
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        pairs[names->GetCurrent()] = attributes.GetValue(names->GetCurrent());
    }
    return pairs;
}

CNamedAttributes Filled()
{
    // The names go in unsorted and one value holds a character that XML must escape, so sorting
    // and escaping both show in the written text.
    CNamedAttributes attributes;
    attributes.SetValue("zeta", "1");
    attributes.SetValue("Alpha", "2");
    attributes.SetValue("beta", "x<y");
    return attributes;
}

bool Read(const char* text, bool incremental, CNamedAttributes& target)
{
    XmlStream stream(text, incremental);
    return CSerializableNamedAttributes(target).DeSerialize(*stream);
}

} // namespace

TEST(CNamedAttributesSerializer, WritesTheListSortedByName)
{
    const CNamedAttributes attributes = Filled();
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(CNamedAttributesSerializer(attributes).Serialize(object));
    const std::string text = CompactText(object);
    EXPECT_EQ(text,
              kDeclaration + std::string("<R><namedValues itemCount=\"3\"><item0 name=\"Alpha\" value=\"2\"/>"
                                         "<item1 name=\"beta\" value=\"x&lt;y\"/>"
                                         "<item2 name=\"zeta\" value=\"1\"/></namedValues></R>"));
    CNamedAttributes back;
    EXPECT_TRUE(Read(text.c_str(), false, back));
    EXPECT_EQ(Pairs(back), Pairs(attributes));
}

TEST(CNamedAttributesSerializer, EmptyTableEmptiesAFilledOne)
{
    const CNamedAttributes empty;
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(CNamedAttributesSerializer(empty).Serialize(object));
    const std::string text = CompactText(object);
    // The list element is written even with no items, and reading its count of 0 is what drops the
    // three pairs of the filled target.
    EXPECT_EQ(text, kDeclaration + std::string("<R><namedValues itemCount=\"0\"/></R>"));
    CNamedAttributes target = Filled();
    EXPECT_TRUE(Read(text.c_str(), false, target));
    EXPECT_EQ(target.GetCount(), 0);
}

TEST(CNamedAttributesSerializer, MissingListPerStreamKind)
{
    CNamedAttributes complete = Filled();
    // A complete stream without the list fails and still empties the target; an incremental one
    // takes the absence as "no change", succeeds and keeps all three pairs.
    EXPECT_FALSE(Read("<R/>", false, complete));
    EXPECT_EQ(complete.GetCount(), 0);

    CNamedAttributes incremental = Filled();
    EXPECT_TRUE(Read("<R/>", true, incremental));
    EXPECT_EQ(Pairs(incremental), Pairs(Filled()));
}

TEST(CNamedAttributesSerializer, IncrementalItemsUpdateTheSortedPairsInPlace)
{
    // Sorted, the pairs are Alpha, beta, zeta: item1 is beta.
    CNamedAttributes target = Filled();
    // No itemCount is given here, and the two pairs the document does not mention keep their
    // values.
    EXPECT_TRUE(Read("<R><namedValues><item1 name=\"beta\" value=\"new\"/></namedValues></R>", true, target));
    EXPECT_EQ(Pairs(target),
              (std::map<std::string, std::string>{{"Alpha", "2"}, {"beta", "new"}, {"zeta", "1"}}));
}
