#include "Morvane/DataModel/CParamValueToText.h"

#include "Support/FunctionCommand.h"

#include "DataModel/ValueTextSupport.h"

#include "Support/ForeignLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

using Morvane::DataModel::Objects::CParamValueToText;
using Morvane::DataModel::Objects::CParamValueToTextWithOffCeiling;
using Morvane::DataModel::Objects::CParamValueToTextWithOffThreshold;
using Morvane::DataModel::Objects::IParamValueToText;
using Morvane::Tests::CFunctionCommand;

using Morvane::Tests::ShowValue;

namespace
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

struct TemplateCase
{
    const char* m_Template;
    const char* m_Expected;
};

TEST(ParamValueToTextTemplate, ExpandsOnlyTheValuePlaceholder)
{
    const TemplateCase cases[] = {
        {"{{value}}", "{value}}"},
        {"a{b", "a{b"},
        {"{unit}", "{unit}"},
        {"a{{b", "a{b"},
        {"{value}", "1.00"},
        {"no placeholder", "no placeholder"},
        {"", ""},
        {"{", "{"},
        {"x{value}y{value}", "x1.00y1.00"},
        {"{a{value}", "{a{value}"},
        {"}{value}{", "}1.00{"},
    };
    for (const TemplateCase& c : cases)
    {
        CParamValueToText converter("%.2f", false, c.m_Template);
        EXPECT_EQ(c.m_Expected, ShowValue(converter, 1.0)) << c.m_Template;
    }
}

struct NumberCase
{
    const char* m_Template;
    bool m_Suffix;
    bool m_Space;
    bool m_DropZeros;
    int m_Digits;
    double m_Value;
    const char* m_Expected;
};

TEST(ParamValueToTextNumber, FormatsPrefixesZerosAndDigits)
{
    const NumberCase cases[] = {
        // SI prefixes with "%.2f"
        {"{value}", true, false, false, -1, 0.0005, "0.50m"},
        {"{value}", true, false, false, -1, 0.005, "0.01"},
        {"{value}", true, false, false, -1, 0.001, "1.00m"},
        {"{value}", true, false, false, -1, 999.0, "999.00"},
        {"{value}", true, false, false, -1, 1500.0, "1.50k"},
        {"{value}", true, false, false, -1, 2e-7, "0.20u"},
        {"{value}", true, false, false, -1, 5e-10, "0.50n"},
        {"{value}", true, false, false, -1, 2.5e6, "2.50M"},
        {"{value}", true, false, false, -1, 3e12, "3.00T"},
        {"{value}", true, false, false, -1, 3e15, "3000000000000000.00"},
        {"{value}", true, false, false, -1, -1500.0, "-1500.00"},
        {"{value}", true, false, false, -1, 0.0, "0.00"},
        {"{value}", true, false, false, -1, kInfinity, "inf"},
        {"{value}", true, false, false, -1, kNaN, "nan"},
        // Space and suffix around a unit
        {"{value}Hz", true, true, false, -1, 1500.0, "1.50 kHz"},
        {"{value}Hz", true, true, false, -1, 0.5, "0.50 Hz"},
        {"{value}Hz", false, false, false, -1, 0.5, "0.50Hz"},
        // Trailing zeros and significant digits
        {"{value}Hz", false, false, true, -1, 2.0, "2Hz"},
        {"{value}Hz", false, false, true, -1, 1.5, "1.5Hz"},
        {"{value}Hz", false, false, true, -1, 10.0, "10Hz"},
        {"{value}Hz", false, false, true, 3, 2.0, "2.00Hz"},
        {"{value}Hz", false, false, true, 3, 1234.0, "1230Hz"},
        {"{value}Hz", true, false, true, 3, 1234.0, "1.23kHz"},
        {"{value}", false, false, false, 2, 0.0123, "0.01"},
    };
    for (const NumberCase& c : cases)
    {
        CParamValueToText converter("%.2f", c.m_Suffix, c.m_Template);
        converter.SetAddSpaceAfterValue(c.m_Space);
        converter.SetDropTrailingZeros(c.m_DropZeros);
        converter.SetSignificantDigits(c.m_Digits);
        EXPECT_EQ(c.m_Expected, ShowValue(converter, c.m_Value)) << c.m_Template << " " << c.m_Value;
    }
}

TEST(ParamValueToTextNumber, DropsZerosOnlyAfterADecimalPoint)
{
    CParamValueToText converter("%.0f", false, "{value}");
    converter.SetDropTrailingZeros(true);
    EXPECT_EQ("100", ShowValue(converter, 100.0));
}

TEST(ParamValueToTextNumber, IgnoresTheHostLocale)
{
    // A decimal-comma locale must not change the decimal point.
    Morvane::Tests::CForeignLocale foreign;
    if (!foreign.IsActive())
    {
        GTEST_SKIP() << Morvane::Tests::CForeignLocale::kMissing;
    }
    CParamValueToText converter("%.2f", false, "{value}");
    EXPECT_EQ("1.50", ShowValue(converter, 1.5));
    double value = 0.0;
    EXPECT_TRUE(converter.TextToValue("2.25", value));
    EXPECT_EQ(2.25, value);
}

TEST(ParamValueToTextNumber, UnsafeNumberFormatsPrintWithTheFallback)
{
    const char* formats[] = {"%s",  "%n",     "%.2f%n", "%d",     "%.2f %.2f", "abc", "",
                             "%5s", "%.2%nf", "%",      "%1234f", "%.2lf",     "%*f"};
    for (const char* format : formats)
    {
        CParamValueToText converter(format, false, "{value}");
        EXPECT_EQ("1.5", ShowValue(converter, 1.5)) << format;
    }
    const char* accepted[] = {"%.3f", "%e", "%+08.1F", "%g", "%.2f%%", "gain %.1f dB", "%-5.0f", "%.f"};
    for (const char* format : accepted)
    {
        EXPECT_TRUE(CParamValueToText::IsValidNumberFormat(format)) << format;
    }
}

TEST(ParamValueToTextNumber, LongOutputIsTruncatedToTheBuffer)
{
    CParamValueToText converter("%.999f", false, "{value}");
    EXPECT_EQ(static_cast<size_t>(CParamValueToText::kTextBufferSize - 1),
              ShowValue(converter, 1e300).size());
}

struct TypedCase
{
    const char* m_Text;
    bool m_Accepted;
    double m_Value;
};

TEST(ParamValueToTextTyped, ReadsNumbersAndPrefixes)
{
    const TypedCase cases[] = {
        {"1.5k", true, 1500.0}, {"2 M", true, 2e6}, {"3m", true, 0.003}, {"10x", true, 10.0},
        {"1e3k", true, 1000.0}, {"4T", true, 4e12}, {"5n", true, 5e-9},  {"-2k", true, -2000.0},
        {"k", false, 0.0},      {"", false, 0.0},   {"abc", false, 0.0}, {" 7u", true, 7e-6},
    };
    CParamValueToText converter("%.2f", true, "{value}");
    for (const TypedCase& c : cases)
    {
        double value = -123.0;
        EXPECT_EQ(c.m_Accepted, converter.TextToValue(c.m_Text, value)) << c.m_Text;
        EXPECT_DOUBLE_EQ(c.m_Accepted ? c.m_Value : -123.0, value) << c.m_Text;
    }
    double value = 0.0;
    EXPECT_FALSE(converter.TextToValue(nullptr, value));

    CParamValueToText plain("%.2f", false, "{value}");
    ASSERT_TRUE(plain.TextToValue("1.5k", value));
    EXPECT_EQ(1.5, value);
}

class ParamValueToTextSettings : public ::testing::Test
{
protected:
    ParamValueToTextSettings() : m_Converter("%.2f", false, "{value}"), m_Listener([] {})
    {
        m_Converter.GetChangedEvent().Connect(&m_Listener);
    }
    int Fired() const { return m_Listener.GetRunCount(); }

    CParamValueToText m_Converter;
    CFunctionCommand m_Listener;
};

TEST_F(ParamValueToTextSettings, NumberFormatDerivesTheValueFormat)
{
    const TemplateCase cases[] = {{"%.3f", ".3"}, {"%f", ""}, {"%s5f", ""}, {"%5.1e", "5.1"}, {"%5.2lf", ""}};
    for (const TemplateCase& c : cases)
    {
        m_Converter.SetNumberFormat(c.m_Template);
        EXPECT_STREQ(c.m_Template, m_Converter.GetNumberFormat());
        EXPECT_STREQ(c.m_Expected, m_Converter.GetValueFormat()) << c.m_Template;
    }
}

TEST_F(ParamValueToTextSettings, ValueFormatBuildsTheNumberFormat)
{
    m_Converter.SetValueFormat(".0");
    EXPECT_STREQ("%.0f", m_Converter.GetNumberFormat());
    EXPECT_EQ("2", ShowValue(m_Converter, 1.75));
    m_Converter.SetValueFormat("");
    EXPECT_STREQ("%.1f", m_Converter.GetNumberFormat());
    EXPECT_STREQ("", m_Converter.GetValueFormat());

    const char* invalid[] = {"x.2", "5s", ".2%n", "1234", ".1234", "*"};
    for (const char* part : invalid)
    {
        m_Converter.SetValueFormat(".3");
        m_Converter.SetValueFormat(part);
        EXPECT_STREQ("%.1f", m_Converter.GetNumberFormat()) << part;
        EXPECT_FALSE(CParamValueToText::IsValidValueFormat(part)) << part;
    }
    const char* valid[] = {"", ".", "-+ #0", "08.3", "999.999", "+5"};
    for (const char* part : valid)
    {
        EXPECT_TRUE(CParamValueToText::IsValidValueFormat(part)) << part;
    }
}

TEST_F(ParamValueToTextSettings, SettersFireOnlyOnAChange)
{
    m_Converter.SetTemplate("{value}");
    m_Converter.SetNumberFormat("%.2f");
    m_Converter.SetValueFormat("");
    m_Converter.SetValueSuffix(false);
    m_Converter.SetSignificantDigits(-1);
    m_Converter.SetDropTrailingZeros(false);
    m_Converter.SetAddSpaceAfterValue(false);
    EXPECT_EQ(0, Fired());

    m_Converter.SetTemplate("{value} dB");
    m_Converter.SetNumberFormat("%.3f");
    m_Converter.SetValueFormat(".1");
    m_Converter.SetValueSuffix(true);
    m_Converter.SetSignificantDigits(3);
    m_Converter.SetDropTrailingZeros(true);
    m_Converter.SetAddSpaceAfterValue(true);
    EXPECT_EQ(7, Fired());
    m_Converter.SetValueFormat(".1");
    EXPECT_EQ(7, Fired());
}

TEST_F(ParamValueToTextSettings, CloneCopiesSettingsButNotTheValueFormatOrListeners)
{
    m_Converter.SetValueFormat(".1");
    m_Converter.SetValueSuffix(true);
    m_Converter.SetSignificantDigits(2);
    m_Converter.SetAddSpaceAfterValue(true);
    m_Converter.SetTemplate("{value}Hz");
    std::unique_ptr<CParamValueToText> clone(dynamic_cast<CParamValueToText*>(m_Converter.Clone()));
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("%.1f", clone->GetNumberFormat());
    EXPECT_STREQ("", clone->GetValueFormat());
    EXPECT_EQ("1.2 kHz", ShowValue(*clone, 1234.0));
    const int fired = Fired();
    clone->SetTemplate("other");
    EXPECT_EQ(fired, Fired());
}

TEST(ParamValueToTextOff, ThresholdShowsTheOffTextAtAndBelowIt)
{
    CParamValueToTextWithOffThreshold converter(-60.0, "%.1f", "-inf", false, "{value} dB");
    EXPECT_EQ("-inf", ShowValue(converter, -60.0));
    EXPECT_EQ("-inf", ShowValue(converter, -80.0));
    EXPECT_EQ("-59.9 dB", ShowValue(converter, -59.9));
    EXPECT_EQ("nan dB", ShowValue(converter, kNaN));
    double value = 0.0;
    ASSERT_TRUE(converter.TextToValue("-inf", value));
    EXPECT_EQ(-60.0, value);
    ASSERT_TRUE(converter.TextToValue("-12", value));
    EXPECT_EQ(-12.0, value);

    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    EXPECT_EQ("-inf", ShowValue(*clone, -70.0));
    ASSERT_TRUE(clone->TextToValue("-inf", value));
    EXPECT_EQ(-60.0, value);
}

TEST(ParamValueToTextOff, CeilingShowsTheOffTextAtAndAboveItAndForNaN)
{
    CParamValueToTextWithOffCeiling converter(20.0, "%.1f", "max", false, "{value}");
    EXPECT_EQ("max", ShowValue(converter, 20.0));
    EXPECT_EQ("max", ShowValue(converter, 25.0));
    EXPECT_EQ("max", ShowValue(converter, kNaN));
    EXPECT_EQ("19.9", ShowValue(converter, 19.9));
    double value = 0.0;
    ASSERT_TRUE(converter.TextToValue("max", value));
    EXPECT_EQ(20.0, value);
    EXPECT_FALSE(converter.TextToValue("Max", value));

    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    EXPECT_EQ("max", ShowValue(*clone, 21.0));
    EXPECT_EQ("3.0", ShowValue(*clone, 3.0));
}

} // namespace
