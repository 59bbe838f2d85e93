/*
 * Checks how a plugin control presents an adapter's parameter to the host: step count, names,
 * value texts and text entry. CControlOver ties a CC setting, an adapter and a control together
 * without a kit process, and its helpers return the control's texts as strings. The control keeps
 * its own 32-bit host value while the parameter value stays in the adapter, so the two can differ.
 */
#include "MorvaneExt/RTASPlugin/CRTASPluginControl.h"
#include "Morvane/Audio/Plugin/CInputMIDICCSetting.h"
#include "Morvane/Core/StringHelpers.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using Morvane::DataModel::Objects::CParamInfo;
using Morvane::DataModel::Objects::IConstParamInfo;

// An adapter over a parameter description with a CC setting over its whole range, and its control.
struct CControlOver
{
    // The adapter and the control keep addresses of members, so an object must stay where it was
    // built. No process is bound, so value changes reach no kit.
    CControlOver(const IConstParamInfo& info, bool output = false)
    {
        setting.SetMin(info.GetMin());
        setting.SetMax(info.GetMax());
        adapter.Bind(info, &setting, nullptr, 7);
        control = std::make_unique<CRTASPluginControl>(&adapter, output);
    }

    std::string Name(int32_t maxChars) const
    {
        char buffer[64];
        // The '#' fill contains no zero, so the end of the returned string has to come from
        // GetNameOfLength itself.
        std::memset(buffer, '#', sizeof(buffer));
        control->GetNameOfLength(buffer, maxChars);
        return buffer;
    }
    std::string Text(double value, int32_t maxChars = 31) const
    {
        // maxChars leaves out the terminating zero, so it may be at most 63 here.
        char buffer[64] = {};
        control->GetValueString(buffer, maxChars, adapter.ValueToHost(value));
        return buffer;
    }

    Morvane::Audio::Plugin::CInputMIDICCSetting setting;
    CRTASParamAdapter adapter;
    // Declared last so that it is destroyed before the adapter it points to.
    std::unique_ptr<CRTASPluginControl> control;
};

const IConstParamInfo& PhaserParam(const char* name)
{
    static const PluginsFilters::CStereoPhaser phaser;
    const auto& params = phaser.GetInputParamsInfo();
    for (int i = 0; i < params.GetCount(); ++i)
    {
        if (std::strcmp(params.GetItem(i).GetName(), name) == 0)
        {
            return params.GetItem(i);
        }
    }
    // Marks the test as failed but lets it run on, so a valid reference must still be returned.
    ADD_FAILURE() << name;
    return params.GetItem(0);
}

TEST(RTASPluginControlTest, CountsStepsAndContinuityByParameterType)
{
    // Type 1 counts both ends: -12 to 12 gives 24 + 1 = 25 steps. A reversed range counts by
    // distance, so 5 to 0 gives 6. Types 2 and 5 report 1024 steps although their ranges differ.
    const struct
    {
        int32_t type;
        double min;
        double max;
        int32_t steps;
        bool continuous;
    } cases[] = {{0, 0.0, 1.0, 2, false}, {3, 0.0, 1.0, 2, false},      {1, -12.0, 12.0, 25, false},
                 {1, 5.0, 0.0, 6, false}, {2, -12.0, 12.0, 1024, true}, {5, 0.0, 1.0, 1024, true}};
    for (const auto& entry : cases)
    {
        const CParamInfo info(entry.type, entry.min, entry.max, entry.min, "p", "", "");
        CControlOver over(info);
        EXPECT_EQ(over.control->GetNumSteps(), entry.steps) << entry.type;
        EXPECT_EQ(over.control->IsContinuous(), entry.continuous) << entry.type;
    }
}

TEST(RTASPluginControlTest, KeepsOnlyTheHostFormAndAsksTheAdapterForTheValue)
{
    CControlOver over(PhaserParam("Gain"));
    EXPECT_EQ(over.control->GetID(), 7u);
    EXPECT_DOUBLE_EQ(over.control->GetParamValue(), 0.0);
    EXPECT_EQ(over.control->GetValue(), 0);

    over.control->SetParamValue(20.0);
    EXPECT_EQ(over.control->GetValue(), INT32_MAX);
    over.control->SetValue(INT32_MIN);
    EXPECT_EQ(over.control->GetValue(), INT32_MIN);
    // The parameter's value has one home, the adapter: the host reaches it through the process, not
    // through the kit's store of the control.
    EXPECT_DOUBLE_EQ(over.adapter.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(over.control->GetParamValue(), 0.0);
    over.adapter.SetFromHost(INT32_MIN);
    EXPECT_DOUBLE_EQ(over.control->GetParamValue(), -20.0);
}

TEST(RTASPluginControlTest, NamesOutputsWithPrefixOnlyWhenThereIsRoom)
{
    const CParamInfo level(2, 0.0, 1.0, 0.0, "Level", "", "");
    CControlOver output(level, true);
    // "OUT:Level" has nine characters and would fit into 12, yet the prefix first appears at 13,
    // so fitting the text is not the whole condition.
    EXPECT_EQ(output.Name(12), "Level");
    EXPECT_EQ(output.Name(13), "OUT:Level");
    CControlOver input(level, false);
    EXPECT_EQ(input.Name(13), "Level");

    const CParamInfo feedback(2, 0.0, 1.0, 0.0, "Feedback Amount", "", "");
    CControlOver longName(feedback);
    EXPECT_EQ(
        longName.Name(8),
        Morvane::Core::ShortenName(Morvane::Core::CCharString("Feedback Amount"), 8, false).GetString());
}

TEST(RTASPluginControlTest, WritesTextsOnlyWithinTheBuffer)
{
    CControlOver over(PhaserParam("Gain"));
    // maxChars 0: only the terminating zero.
    char buffer[4] = {'#', '#', '#', '#'};
    over.control->GetNameOfLength(buffer, 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], '#');
    // A negative length or no buffer writes nothing.
    std::memset(buffer, '#', sizeof(buffer));
    over.control->GetNameOfLength(buffer, -1);
    over.control->GetValueString(buffer, -1, 0);
    EXPECT_EQ(buffer[0], '#');
    over.control->GetNameOfLength(nullptr, 8);
    over.control->GetValueString(nullptr, 8, 0);
    // Three characters and the zero.
    over.control->GetNameOfLength(buffer, 3);
    EXPECT_EQ(std::strlen(buffer), 3u);
}

TEST(RTASPluginControlTest, ShowsValueTextsWithTheUnitAfterOneBlank)
{
    CControlOver gain(PhaserParam("Gain"));
    // The text is made from the host value, not from 0.0 itself: 0.0 becomes host value 0, which
    // converts back to about 4.7e-9, and showing one decimal hides the difference.
    EXPECT_EQ(gain.Text(0.0), "+0.0 dB");
    EXPECT_EQ(gain.Text(-20.0), "-20.0 dB");
    CControlOver stages(PhaserParam("Stages"));
    EXPECT_EQ(stages.Text(4.0), "4");
    // Shortened to the host's length.
    EXPECT_LE(gain.Text(-20.0, 4).size(), 4u);
}

TEST(RTASPluginControlTest, ReadsHostValuesFromTexts)
{
    CControlOver gain(PhaserParam("Gain"));
    EXPECT_EQ(gain.control->GetValueFromText("10"), gain.adapter.ValueToHost(10.0));
    // This moves only the control's host value; the adapter still holds 0.0. Expecting -5 below
    // therefore shows that the fallback is the control's own value and not the adapter's.
    gain.control->SetParamValue(-5.0);
    // A text that means no value leaves the control where it is.
    EXPECT_EQ(gain.control->GetValueFromText("loud"), gain.adapter.ValueToHost(-5.0));
    EXPECT_EQ(gain.control->GetValueFromText(nullptr), gain.adapter.ValueToHost(-5.0));
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
