/*
 * Checks a link that writes a parameter's value as text into a string, with the unit taken from
 * the parameter's information. An enabled link follows the value; a change of unit or formatter
 * rewrites the text even while the link is disabled, unless m_ModifyOnly holds the unit change
 * back. Swapping the source also swaps the information the formatter uses.
 */
#include "Morvane/DataModel/CCaptureParamToStringLink.h"
#include "Morvane/DataModel/CCaptureString.h"

#include "LinkTestSupport.h"

#include <gtest/gtest.h>

using namespace Morvane::DataModel::Objects;
using LinkTest::Configure;

namespace
{

// A gain parameter in dB at -6, formatted into a string. Real parameters show themselves with "%.2f".
class ParamToStringLinkTest : public ::testing::Test
{
protected:
    ParamToStringLinkTest()
    {
        Configure(m_Gain, -60, 12, -6);
        m_Gain.GetInfo().SetUnit("dB");
    }

    CCaptureParam m_Gain;
    CCaptureString m_Text{"untouched"};
};

TEST_F(ParamToStringLinkTest, WritesTheParametersOwnTextAndUnitOnceEnabled)
{
    CCaptureParamToStringLink link(&m_Gain, &m_Text);
    EXPECT_STREQ(m_Text.GetValue(), "untouched");
    link.SetEnabled(true);
    EXPECT_STREQ(m_Text.GetValue(), "-6.00 dB");
    m_Gain.SetValue(3);
    EXPECT_STREQ(m_Text.GetValue(), "3.00 dB");
}

TEST_F(ParamToStringLinkTest, AUnitChangeRewritesTheTextEvenWhileDisabledUnlessModifyOnly)
{
    for (bool modifyOnly : {false, true})
    {
        m_Text.SetValue("untouched");
        // Back to "dB" while no link exists, so that the later "dBFS" is a real change in both
        // passes.
        m_Gain.GetInfo().SetUnit("dB");
        CCaptureParamToStringLink link(&m_Gain, &m_Text);
        link.m_ModifyOnly = modifyOnly;
        m_Gain.GetInfo().SetUnit("dBFS");
        EXPECT_STREQ(m_Text.GetValue(), modifyOnly ? "untouched" : "-6.00 dBFS") << modifyOnly;
    }
}

TEST_F(ParamToStringLinkTest, ANewSourceBringsItsInformationAndNoSourceTheDefault)
{
    CCaptureParamToStringLink link;
    link.SetEnabled(true);
    link.SetSource(&m_Gain);
    EXPECT_STREQ(link.m_Formatter.GetParamInfo().GetUnit(), "dB");
    EXPECT_STREQ(m_Text.GetValue(), "untouched");

    link.SetTarget(&m_Text);
    EXPECT_STREQ(m_Text.GetValue(), "-6.00 dB");

    // Destroyed before the link, which is why the link has to be given a null source before the
    // test ends.
    CCaptureParam frequency;
    Configure(frequency, 20, 20000, 440);
    frequency.GetInfo().SetUnit("Hz");
    link.SetSource(&frequency);
    EXPECT_STREQ(m_Text.GetValue(), "440.00 Hz");
    // The old source must be disconnected by now: its unit no longer reaches the text.
    m_Gain.GetInfo().SetUnit("dBFS");
    EXPECT_STREQ(m_Text.GetValue(), "440.00 Hz");

    link.SetSource(nullptr);
    EXPECT_EQ(link.m_Formatter.GetParamInfo().GetUnit(), nullptr);
    EXPECT_EQ(link.m_Formatter.GetParamInfo().GetMax(), 0);
}

TEST_F(ParamToStringLinkTest, FormatterChangesRewriteTheTarget)
{
    CCaptureParamToStringLink link(&m_Gain, &m_Text);
    // The link was never enabled, yet the text is rewritten. The template prints one decimal,
    // -6.0, where the parameter's own text has two.
    link.m_Formatter.SetTemplate("{value} {unit} max {max}");
    EXPECT_STREQ(m_Text.GetValue(), "-6.0 dB max 12.0");
}

} // namespace
