#include "Morvane/SkinEngine/Parser/CXMLNamedAttributes.h"
#include "Morvane/SkinEngine/Parser/XMLPlatform.h"

#include <gtest/gtest.h>

using Morvane::AppEngine::CXMLNamedAttributes;

namespace
{

class CXMLNamedAttributesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Morvane::AppEngine::InitializeXMLPlatform(); }
};

} // namespace

TEST_F(CXMLNamedAttributesTest, StoresUTF8TextsAndReplacesExistingNames)
{
    CXMLNamedAttributes attributes;
    attributes.SetXMLValue(u"n\u00e4me", u"caf\u00e9 \u266b \U0001F3B5");
    EXPECT_STREQ(attributes.GetValue("n\xC3\xA4me"), "caf\xC3\xA9 \xE2\x99\xAB \xF0\x9F\x8E\xB5");
    attributes.SetXMLValue(u"n\u00e4me", u"second");
    EXPECT_STREQ(attributes.GetValue("n\xC3\xA4me"), "second");
    EXPECT_EQ(attributes.GetCount(), 1);

    attributes.SetXMLValue(u"empty", nullptr);
    EXPECT_STREQ(attributes.GetValue("empty"), "");
    attributes.SetXMLValue(nullptr, u"x");
    EXPECT_EQ(attributes.GetCount(), 2);
}
