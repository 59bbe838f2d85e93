/*
 * Checks the conversion between parameter numbers and item names in both directions, for a list
 * given as one semicolon-separated string. ShowValue turns a number into text for comparison,
 * while TextToValue reports success and writes the number through its second argument. The cases
 * cover rounding, numbers outside the list, case sensitivity, empty items and a first value other
 * than zero.
 */
#include "Morvane/DataModel/CEnumToText.h"

#include "DataModel/ValueTextSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

using Morvane::DataModel::Objects::CEnumToText;
using Morvane::DataModel::Objects::IParamValueToText;

using Morvane::Tests::ShowValue;

namespace
{

struct ShowCase
{
    double m_Value;
    const char* m_Expected;
};

TEST(EnumToText, ShowsTheItemOfTheRoundedValue)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // The value is rounded to an integer before the lookup: 0.49 gives 0 and 0.5 gives 1, while
    // -0.4 still gives 0 and -0.5 already falls outside. NaN, the infinities and huge numbers must
    // not be converted blindly: -4294967296.0 is -2^32, which would wrap to item 0 if it were cut
    // to 32 bits.
    const ShowCase cases[] = {
        {0.0, "Sine"},
        {0.49, "Sine"},
        {-0.4, "Sine"},
        {0.5, "Triangle"},
        {1.4, "Triangle"},
        {2.0, "Out Of Bounds"},
        {-0.5, "Out Of Bounds"},
        {std::numeric_limits<double>::quiet_NaN(), "Out Of Bounds"},
        {infinity, "Out Of Bounds"},
        {-infinity, "Out Of Bounds"},
        {1e300, "Out Of Bounds"},
        {-4294967296.0, "Out Of Bounds"},
    };
    CEnumToText shape("Sine;Triangle");
    for (const ShowCase& c : cases)
    {
        EXPECT_EQ(c.m_Expected, ShowValue(shape, c.m_Value)) << c.m_Value;
    }
}

TEST(EnumToText, ReadsItemNamesAndIntegers)
{
    CEnumToText shape("Sine;Triangle");
    double value = -1.0;
    for (const char* text : {"triangle", "TRIANGLE", "Triangle"})
    {
        // Reset so that a match left over from the previous spelling cannot pass for this one.
        value = -1.0;
        ASSERT_TRUE(shape.TextToValue(text, value)) << text;
        EXPECT_EQ(1.0, value);
    }
    // A text that names no item is read as an integer, without a check against the two items.
    ASSERT_TRUE(shape.TextToValue("5", value));
    EXPECT_EQ(5.0, value);
    value = -1.0;
    EXPECT_FALSE(shape.TextToValue("Square", value));
    EXPECT_FALSE(shape.TextToValue(nullptr, value));
    // Failed reads leave the output untouched.
    EXPECT_EQ(-1.0, value);

    shape.SetCaseSensitive(true);
    EXPECT_FALSE(shape.TextToValue("triangle", value));
    EXPECT_FALSE(shape.TextToValue("TRIANGLE", value));
    ASSERT_TRUE(shape.TextToValue("Triangle", value));
    EXPECT_EQ(1.0, value);

    // The clone takes the case setting along.
    std::unique_ptr<IParamValueToText> clone(shape.Clone());
    EXPECT_FALSE(clone->TextToValue("triangle", value));
    EXPECT_EQ("Triangle", ShowValue(*clone, 1.0));
}

TEST(EnumToText, EmptyItemsAndSeparators)
{
    CEnumToText items("A;;B;");
    // A trailing separator splits too, so three separators make four items.
    EXPECT_EQ(4, items.GetItemsCount());
    EXPECT_EQ("", ShowValue(items, 1.0));
    EXPECT_EQ("B", ShowValue(items, 2.0));
    EXPECT_EQ("", ShowValue(items, 3.0));
    double value = -1.0;
    ASSERT_TRUE(items.TextToValue("", value));
    EXPECT_EQ(1.0, value);

    CEnumToText none("");
    EXPECT_EQ(0, none.GetItemsCount());
    EXPECT_EQ("Out Of Bounds", ShowValue(none, 0.0));
    EXPECT_FALSE(none.TextToValue("A", value));
    ASSERT_TRUE(none.TextToValue("3", value));
    EXPECT_EQ(3.0, value);

    none.SetItems("x;y;z", 0);
    EXPECT_EQ(3, none.GetItemsCount());
    none.SetItems(";", 0);
    EXPECT_EQ(2, none.GetItemsCount());
}

TEST(EnumToText, FirstValueShiftsTheItems)
{
    // The item index is the value minus the first value: 2.0 picks index 1, "On", and 0.0 lies
    // before the list.
    CEnumToText states("Off;On", 1);
    EXPECT_EQ(1, states.GetFirstValue());
    EXPECT_EQ("Off", ShowValue(states, 1.0));
    EXPECT_EQ("On", ShowValue(states, 2.0));
    EXPECT_EQ("Out Of Bounds", ShowValue(states, 0.0));
    double value = 0.0;
    ASSERT_TRUE(states.TextToValue("off", value));
    EXPECT_EQ(1.0, value);
}

} // namespace
