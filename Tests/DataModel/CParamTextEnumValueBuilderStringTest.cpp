#include "Morvane/DataModel/CParamTextEnumValueBuilderString.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CParamTextViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Morvane::DataModel::Controls::CParamTextViewer;
using Morvane::DataModel::Objects::CCaptureParam;
using Morvane::DataModel::Objects::CParamTextEnumValueBuilderString;
using Morvane::DataModel::Objects::CParamValueToText;
using Morvane::DataModel::Objects::IConstParamInfo;
using Morvane::DataModel::Objects::Integer;

namespace
{

std::string TextOf(const IConstParamInfo& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// An integer parameter 1..3 whose own value-to-text shows three decimals.
class CParamTextEnumValueBuilderStringTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Param.GetInfo().SetType(Integer);
        m_Param.GetInfo().SetMin(1.0);
        m_Param.GetInfo().SetMax(3.0);
        m_Param.GetInfo().SetValueToText(new CParamValueToText("%.3f", false, "{value}"), true);
    }

    CCaptureParam m_Param;
};

TEST_F(CParamTextEnumValueBuilderStringTest, ItemsNameTheValuesFromTheRoundedMinimum)
{
    // A label that listens to the information before the builder copies its texts first: it must see
    // the items renumbered all the same.
    m_Param.SetValue(1.0);
    CParamTextViewer label(&m_Param);
    label.GetTextObject().SetTemplate("{text_value}");

    CParamTextEnumValueBuilderString builder(&m_Param.GetInfo(), nullptr);
    builder.SetValue("Low;Mid;High");
    EXPECT_EQ("Low", TextOf(m_Param.GetInfo(), 1.0));
    EXPECT_EQ("High", TextOf(m_Param.GetInfo(), 3.0));
    EXPECT_STREQ("Low", label.GetText());

    m_Param.GetInfo().SetMin(0.0);
    EXPECT_EQ("Low", TextOf(m_Param.GetInfo(), 0.0));
    EXPECT_STREQ("Mid", label.GetText());
    // Half away from zero.
    m_Param.GetInfo().SetMin(-1.5);
    EXPECT_EQ("Low", TextOf(m_Param.GetInfo(), -2.0));
}

TEST_F(CParamTextEnumValueBuilderStringTest, TypedNamesMatchWithoutCaseUnlessAsked)
{
    CParamTextEnumValueBuilderString builder(&m_Param.GetInfo(), nullptr);
    builder.SetValue("Low;Mid;High");
    double value = 0.0;
    EXPECT_TRUE(m_Param.GetInfo().GetValueToText()->TextToValue("hIGH", value));
    EXPECT_EQ(3.0, value);
    builder.SetCaseSensitive(true);
    EXPECT_FALSE(m_Param.GetInfo().GetValueToText()->TextToValue("hIGH", value));
    EXPECT_TRUE(m_Param.GetInfo().GetValueToText()->TextToValue("High", value));
}

TEST_F(CParamTextEnumValueBuilderStringTest, AnEmptyListInstallsTheFallbackOrNoItems)
{
    {
        CParamTextEnumValueBuilderString builder(&m_Param.GetInfo(),
                                                 new CParamValueToText("%.1f", false, "{value}"));
        // Installed at once.
        EXPECT_EQ("2.0", TextOf(m_Param.GetInfo(), 2.0));
        builder.SetValue("Low;Mid;High");
        EXPECT_EQ("Mid", TextOf(m_Param.GetInfo(), 2.0));
        builder.SetValue("");
        EXPECT_EQ("2.0", TextOf(m_Param.GetInfo(), 2.0));
    }
    CParamTextEnumValueBuilderString builder(&m_Param.GetInfo(), nullptr);
    builder.SetValue("Low");
    builder.SetValue("");
    EXPECT_EQ("Out Of Bounds", TextOf(m_Param.GetInfo(), 1.0));
}

// The model tears its objects down in its own order: the information must not keep converting through
// the builder's objects once the builder has let go.
TEST_F(CParamTextEnumValueBuilderStringTest, LettingGoGivesTheInformationItsOwnTextBack)
{
    struct Case
    {
        const char* m_Name;
        bool m_Fallback;
        const char* m_Items;
        bool m_Disconnect;
    };
    const Case cases[] = {
        {"enumeration, destroyed", false, "Low;Mid;High", false},
        {"fallback, destroyed", true, "", false},
        {"enumeration, disconnected", false, "Low;Mid;High", true},
        {"fallback, disconnected", true, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        SetUp();
        auto builder = std::make_unique<CParamTextEnumValueBuilderString>(
            &m_Param.GetInfo(), c.m_Fallback ? new CParamValueToText("%.1f", false, "{value}") : nullptr);
        builder->SetValue(c.m_Items);
        EXPECT_NE("2.000", TextOf(m_Param.GetInfo(), 2.0));
        if (c.m_Disconnect)
        {
            builder->Disconnect();
            EXPECT_EQ("2.000", TextOf(m_Param.GetInfo(), 2.0));
            // Disconnected, it no longer follows the range.
            builder->SetValue("A;B");
            m_Param.GetInfo().SetMin(0.0);
        }
        builder.reset();
        EXPECT_EQ("2.000", TextOf(m_Param.GetInfo(), 2.0));
    }
}

TEST_F(CParamTextEnumValueBuilderStringTest, AnObjectInstalledByOthersIsLeftAlone)
{
    auto builder = std::make_unique<CParamTextEnumValueBuilderString>(&m_Param.GetInfo(), nullptr);
    builder->SetValue("Low;Mid;High");
    m_Param.GetInfo().SetValueToText(new CParamValueToText("%.2f", false, "{value} dB"), true);
    builder.reset();
    EXPECT_EQ("2.00 dB", TextOf(m_Param.GetInfo(), 2.0));
}

} // namespace
