#include "Morvane/DataModel/CParamDataToText.h"
#include "Morvane/DataModel/CEnumToText.h"

#include "Support/FunctionCommand.h"

#include "DataModel/ValueTextSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Morvane::DataModel::Objects;

using Morvane::Tests::ShowValue;

namespace
{

TEST(ParamDataToText, ShowsTheBoundParameter)
{
    CParamInfo gain(Real, -60.0, 20.0, 0.0, "Gain", "dB", "Output gain",
                    new CParamValueToText("%.1f", false, "{value}"));
    CParamDataToText text("%.2f", false, "{name}: {text_value} {unit}");
    Morvane::Tests::CFunctionCommand listener([] {});
    text.GetChangedEvent().Connect(&listener);
    text.SetParamInfo(gain);
    EXPECT_EQ(1, listener.GetRunCount());
    EXPECT_EQ("Gain: -6.0 dB", ShowValue(text, -6.0));

    text.SetTemplate("{min}..{max} ({default}) {comment} {value} {other} {{name}");
    EXPECT_EQ("-60.00..20.00 (0.00) Output gain -6.00 {other} {name}", ShowValue(text, -6.0));
}

TEST(ParamDataToText, NumericPlaceholdersUseTheNumberSettings)
{
    CParamInfo frequency(Real, 20.0, 20000.0, 1000.0, "Frequency", "Hz", nullptr);
    CParamDataToText text("%.2f", true, "{value} / {max}");
    text.SetParamInfo(frequency);
    EXPECT_EQ("1.50k / 20.00k", ShowValue(text, 1500.0));
}

TEST(ParamDataToText, UnboundAndClonedObjectsShowTheDefaultInformation)
{
    CParamDataToText text("%.1f", false, "[{unit}|{name}|{comment}|{min}|{text_value}]");
    EXPECT_EQ("[|||0.0|0.25]", ShowValue(text, 0.25));

    text.SetParamInfo(CParamInfo(Integer, 0.0, 5.0, 1.0, "Stages", "x", "Count"));
    EXPECT_EQ("[x|Stages|Count|0.0|2]", ShowValue(text, 2.0));
    std::unique_ptr<IParamValueToText> clone(text.Clone());
    EXPECT_EQ("[|||0.0|2.00]", ShowValue(*clone, 2.0));
}

TEST(ParamDataToText, TypedTextTriesTheBoundObjectThenThePlainParse)
{
    CParamInfo shape(Integer, 0.0, 1.0, 0.0, "Shape", nullptr, nullptr, new CEnumToText("Sine;Triangle"));
    CParamDataToText text("%.1f", false, "{text_value}");
    text.SetParamInfo(shape);
    double value = -1.0;
    ASSERT_TRUE(text.TextToValue("triangle", value));
    EXPECT_EQ(1.0, value);
    ASSERT_TRUE(text.TextToValue("7", value));
    EXPECT_EQ(7.0, value);
    EXPECT_FALSE(text.TextToValue("Square", value));

    CParamInfo bypass(Boolean, 0.0, 1.0, 0.0, "Bypass", nullptr, nullptr,
                      new CParamValueToTextWithOffThreshold(0.0, "%.0f", "Off", false, "{value}"));
    text.SetParamInfo(bypass);
    // The bound object rejects "yes"; the plain parse of a boolean accepts it.
    ASSERT_TRUE(text.TextToValue("yes", value));
    EXPECT_EQ(1.0, value);
    ASSERT_TRUE(text.TextToValue("Off", value));
    EXPECT_EQ(0.0, value);
}

} // namespace
