#include "Audio/PluginHost/AUHost/TestAUHost.h"

#include "Morvane/Audio/PluginHost/AUHost/CAUHostParamsAdapter.h"
#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace MvPlatform;
using Morvane::Audio::AUHost::CAUHostParamAdapter;
using Morvane::Audio::AUHost::CAUHostParamsAdapter;
namespace Objects = Morvane::DataModel::Objects;

namespace Morvane::Tests
{
namespace
{

// The delay unit's parameters as capture objects, with the unit's calls and the parameter events
// recorded.
class AUHostParams : public TestAUFixture
{
protected:
    void TearDown() override
    {
        m_Log.reset();
        m_Params.reset();
        if (m_Unit != nullptr)
        {
            AudioComponentInstanceDispose(m_Unit);
        }
        TestAUFixture::TearDown();
    }

    CAUHostParamsAdapter& Make()
    {
        m_Unit = NewUnit();
        m_Params = std::make_unique<CAUHostParamsAdapter>(m_Unit);
        m_Log = std::make_unique<CEventLog>();
        for (int index = 0; index < m_Params->GetCount(); ++index)
        {
            auto& item = m_Params->GetItem(index);
            const std::string name = item.GetInfo().GetName();
            m_Log->Watch(item.GetValueChangedEvent(), name + " changed");
            m_Log->Watch(item.GetBeginCaptureEvent(), name + " begin");
            m_Log->Watch(item.GetEndCaptureEvent(), name + " end");
        }
        return *m_Params;
    }

    // A delay unit whose only parameter is the one given.
    CAUHostParamAdapter& MakeOne(MvTestAU::Parameter parameter)
    {
        Control().delay.parameters = {std::move(parameter)};
        Make();
        EXPECT_EQ(1, m_Params->GetCount());
        return m_Params->GetAdapter(0);
    }

    std::size_t UnitCalls(World::AUCall call) const
    {
        std::size_t count = 0;
        for (const auto& record : World::AU().CallLog(m_Unit))
        {
            count += record.call == call ? 1 : 0;
        }
        return count;
    }

    static std::string Text(const Objects::IConstParamInfo& info, double value)
    {
        char* text = nullptr;
        info.GetValueToText()->ValueToText(value, text);
        std::string result = text != nullptr ? text : "(null)";
        delete[] text;
        return result;
    }

    AudioUnit m_Unit = nullptr;
    std::unique_ptr<CAUHostParamsAdapter> m_Params;
    std::unique_ptr<CEventLog> m_Log;
};

MvTestAU::Parameter Plain(const char* name, AudioUnitParameterUnit unit, float minimum = 0, float maximum = 1)
{
    return {7, name, unit, "", minimum, maximum, minimum, 0, {}, ""};
}

TEST_F(AUHostParams, PresentTheUnitsGlobalParametersInListOrder)
{
    CAUHostParamsAdapter& params = Make();
    ASSERT_EQ(6, params.GetCount());
    const char* names[] = {"Gain L", "Gain R", "Tone", "Freq", "Level", "Custom"};
    for (int index = 0; index < 6; ++index)
    {
        EXPECT_STREQ(names[index], params.GetItem(index).GetInfo().GetName());
        EXPECT_EQ(std::uint32_t(index), params.GetAdapter(index).GetParameterId());
    }
    const auto& gainR = params.GetItem(1);
    EXPECT_EQ(0.25, gainR.GetValue());
    EXPECT_EQ(0.0, gainR.GetInfo().GetMin());
    EXPECT_EQ(2.0, gainR.GetInfo().GetMax());
    EXPECT_EQ(0.25, gainR.GetInfo().GetDefault());
    EXPECT_STREQ("Gain", gainR.GetInfo().GetUnit());
    EXPECT_STREQ("", gainR.GetInfo().GetComment());
    EXPECT_EQ(Objects::Real, gainR.GetInfo().GetType());
    EXPECT_STREQ("Widgets", params.GetItem(5).GetInfo().GetUnit());
}

// Every code of the table, and one beyond it.
TEST_F(AUHostParams, UnitCodesGiveTheirLabelsAndTypes)
{
    struct Case
    {
        AudioUnitParameterUnit code;
        const char* label;
        Objects::ParamType type;
    };
    const Case cases[] = {
        {0, "", Objects::Real},        {1, "", Objects::Integer},       {2, "", Objects::Boolean},
        {3, "%", Objects::Real},       {4, "s", Objects::Real},         {5, "Samps", Objects::Real},
        {6, "Degr.", Objects::Real},   {7, "", Objects::Real},          {8, "Hz", Objects::Real},
        {9, "Cents", Objects::Real},   {10, "S-T", Objects::Real},      {11, "MIDI", Objects::Integer},
        {12, "MIDI", Objects::Integer}, {13, "dB", Objects::Real},      {14, "Gain", Objects::Real},
        {15, "Degr.", Objects::Real},  {16, "%", Objects::Real},        {17, "Gain", Objects::Real},
        {18, "L/R", Objects::Real},    {19, "Mtrs", Objects::Real},     {20, "Cents", Objects::Real},
        {21, "8ve", Objects::Real},    {22, "BPM", Objects::Real},      {23, "Beats", Objects::Real},
        {24, "ms", Objects::Real},     {25, "Ratio", Objects::Real},    {26, "Knots", Objects::Real},
        {99, "", Objects::Real},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        MvTestAU::Parameter parameter = Plain("P", c.code);
        parameter.unitName = "Knots";
        CAUHostParamAdapter& adapter = MakeOne(parameter);
        EXPECT_STREQ(c.label, adapter.GetInfo().GetUnit());
        EXPECT_EQ(c.type, adapter.GetInfo().GetType());
        m_Log.reset();
        m_Params.reset();
        AudioComponentInstanceDispose(m_Unit);
        m_Unit = nullptr;
    }
}

TEST_F(AUHostParams, IndexedValuesShowTheirNamesElseTheUnitsTextElseTheNumber)
{
    const Objects::IConstParamInfo& tone = Make().GetItem(MvTestAU::kToneId).GetInfo();
    EXPECT_EQ(Objects::Integer, tone.GetType());
    EXPECT_EQ("Low", Text(tone, 0.0));
    EXPECT_EQ("Mid", Text(tone, 1.0));
    EXPECT_EQ("Mid", Text(tone, 1.7));
    EXPECT_EQ("3", Text(tone, 3.0));
    EXPECT_EQ("-1", Text(tone, -1.0));

    std::vector<float> asked;
    Control().stringFromValue = [&](AudioUnitParameterID, AudioUnitParameterValue value) {
        asked.push_back(value);
        return std::optional<std::string>("Extra");
    };
    EXPECT_EQ("Extra", Text(tone, 3.0));
    EXPECT_EQ("Extra", Text(tone, -1.0));
    EXPECT_EQ("High", Text(tone, 2.0));
    EXPECT_EQ((std::vector<float>{3.0f, -1.0f}), asked);
}

TEST_F(AUHostParams, ContinuousValuesUseTheUnitsTextElseTwoDecimals)
{
    const Objects::IConstParamInfo& level = Make().GetItem(MvTestAU::kLevelId).GetInfo();
    EXPECT_EQ("-6.50", Text(level, -6.5));
    Control().stringFromValue = [](AudioUnitParameterID id, AudioUnitParameterValue value) {
        return id == MvTestAU::kLevelId ? std::optional<std::string>(std::to_string(int(value)) + " dB")
                                        : std::nullopt;
    };
    EXPECT_EQ("-6 dB", Text(level, -6.5));
}

TEST_F(AUHostParams, TextToValueUsesTheUnitsParseElseTheTypes)
{
    const Objects::IConstParamInfo& level = Make().GetItem(MvTestAU::kLevelId).GetInfo();
    double value = 0;
    EXPECT_TRUE(level.GetValueToText()->TextToValue("-3.25 dB", value));
    EXPECT_EQ(-3.25, value);
    EXPECT_FALSE(level.GetValueToText()->TextToValue("loud", value));
    EXPECT_FALSE(level.GetValueToText()->TextToValue(nullptr, value));

    std::string seen;
    Control().valueFromString = [&](AudioUnitParameterID, const std::string& text) {
        seen = text;
        return std::optional<AudioUnitParameterValue>(-12.0f);
    };
    EXPECT_TRUE(level.GetValueToText()->TextToValue("loud", value));
    EXPECT_EQ(-12.0, value);
    EXPECT_EQ("loud", seen);
}

TEST_F(AUHostParams, FreqMapsPositionsLogarithmically)
{
    const Objects::IParamPositionMapper* mapper = Make().GetItem(MvTestAU::kFreqId).GetInfo().GetPositionMapper();
    ASSERT_NE(nullptr, mapper);
    EXPECT_NEAR(std::sqrt(20.0 * 20000.0), mapper->PositionToValue(0.5), 1e-6);
    EXPECT_NEAR(632.5, mapper->PositionToValue(0.5), 0.1);
    EXPECT_NEAR(0.0, mapper->ValueToPosition(20.0), 1e-12);
    // Gain is linear.
    const Objects::IParamPositionMapper* gain = m_Params->GetItem(MvTestAU::kGainLId).GetInfo().GetPositionMapper();
    ASSERT_NE(nullptr, gain);
    EXPECT_DOUBLE_EQ(1.0, gain->PositionToValue(0.5));
}

TEST_F(AUHostParams, NameComesFromTheCFStringUnderItsFlagElseFromTheField)
{
    const AudioUnitParameterOptions cf = kAudioUnitParameterFlag_HasCFNameString;
    const AudioUnitParameterOptions handed = cf | kAudioUnitParameterFlag_CFNameRelease;
    const std::string fiftyFive(55, 'x');
    struct Case
    {
        AudioUnitParameterOptions flags;
        AudioUnitParameterUnit unit;
        std::string name, cName, expected;
    };
    // Handed-over strings left unreleased, or kept ones released, show up as the world's leak or
    // over-release.
    const Case cases[] = {
        {cf, kAudioUnitParameterUnit_Generic, "Long CF name", "Short", "Long CF name"},
        {handed, kAudioUnitParameterUnit_CustomUnit, "Handed over", "Short", "Handed over"},
        {kAudioUnitParameterFlag_CFNameRelease, kAudioUnitParameterUnit_CustomUnit, "Field", "", "Field"},
        {0, kAudioUnitParameterUnit_Generic, fiftyFive, "", std::string(52, 'x')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        MvTestAU::Parameter parameter = Plain("", c.unit);
        parameter.name = c.name;
        parameter.cName = c.cName;
        parameter.flags = c.flags;
        parameter.unitName = "Knots";
        CAUHostParamAdapter& adapter = MakeOne(parameter);
        EXPECT_EQ(c.expected, adapter.GetInfo().GetName());
        m_Log.reset();
        m_Params.reset();
        AudioComponentInstanceDispose(m_Unit);
        m_Unit = nullptr;
    }
}

TEST_F(AUHostParams, CloneKeepsTextsRangeTypeValueStringsAndAMapperOfItsOwn)
{
    const Objects::IConstParamInfo& tone = Make().GetItem(MvTestAU::kToneId).GetInfo();
    std::unique_ptr<Objects::IParamValueToText> clone(tone.GetValueToText()->Clone());
    auto* info = dynamic_cast<Objects::IConstParamInfo*>(clone.get());
    ASSERT_NE(nullptr, info);
    EXPECT_STREQ("Tone", info->GetName());
    EXPECT_EQ(2.0, info->GetMax());
    EXPECT_EQ(Objects::Integer, info->GetType());
    EXPECT_EQ("High", Text(*info, 2.0));
    ASSERT_NE(nullptr, info->GetPositionMapper());
    EXPECT_NE(tone.GetPositionMapper(), info->GetPositionMapper());
    EXPECT_EQ(tone.GetPositionMapper()->PositionToValue(0.5), info->GetPositionMapper()->PositionToValue(0.5));
}

TEST_F(AUHostParams, SetValueWritesTheUnitAndFiresOnceWhenTheMainLoopRuns)
{
    auto& gainL = Make().GetItem(MvTestAU::kGainLId);
    gainL.SetValue(0.5);
    World::Advance(200);
    EXPECT_EQ(0u, UnitCalls(World::AUCall::SetParameter));
    EXPECT_TRUE(m_Log->Take().empty());

    gainL.SetValue(1.25);
    EXPECT_EQ(1u, UnitCalls(World::AUCall::SetParameter));
    EXPECT_EQ(1.25, gainL.GetValue());
    EXPECT_TRUE(m_Log->Take().empty()) << "fired inside the call";
    World::Advance(20);
    gainL.SetValue(1.5);
    World::Advance(200);
    EXPECT_EQ((std::vector<std::string>{"Gain L changed"}), m_Log->Take());
    EXPECT_EQ(2u, UnitCalls(World::AUCall::SetParameter));
}

TEST_F(AUHostParams, WritesReachEveryListenerOfTheUnit)
{
    Make();
    CAUHostParamsAdapter other(m_Unit);
    CEventLog log;
    log.Watch(other.GetItem(MvTestAU::kGainRId).GetValueChangedEvent(), "other changed");
    m_Params->GetItem(MvTestAU::kGainRId).SetValue(2.0);
    World::Advance(100);
    EXPECT_EQ((std::vector<std::string>{"Gain R changed"}), m_Log->Take());
    EXPECT_EQ((std::vector<std::string>{"other changed"}), log.Take());
    EXPECT_EQ(2.0, other.GetItem(MvTestAU::kGainRId).GetValue());
}

TEST_F(AUHostParams, CaptureSendsOneBeginAndEndOnlyAfterABegin)
{
    auto& freq = Make().GetItem(MvTestAU::kFreqId);
    freq.EndCapture();
    World::Advance(100);
    EXPECT_TRUE(m_Log->Take().empty());

    freq.BeginCapture();
    freq.BeginCapture();
    EXPECT_TRUE(freq.IsCaptured());
    World::Advance(100);
    EXPECT_EQ((std::vector<std::string>{"Freq begin"}), m_Log->Take());
    freq.EndCapture();
    freq.EndCapture();
    EXPECT_FALSE(freq.IsCaptured());
    World::Advance(100);
    EXPECT_EQ((std::vector<std::string>{"Freq end"}), m_Log->Take());
}

TEST_F(AUHostParams, TheUnitsOwnChangesAndGesturesArriveInOrder)
{
    auto& level = Make().GetItem(MvTestAU::kLevelId);
    Control().gesture(m_Unit, MvTestAU::kLevelId, true);
    Control().changeParameter(m_Unit, MvTestAU::kLevelId, -3.0f);
    World::Advance(10);
    Control().changeParameter(m_Unit, MvTestAU::kLevelId, -4.0f);
    EXPECT_FALSE(level.IsCaptured()) << "set before the main loop ran";
    World::Advance(45);
    EXPECT_TRUE(level.IsCaptured());
    Control().gesture(m_Unit, MvTestAU::kLevelId, false);
    World::Advance(100);
    EXPECT_FALSE(level.IsCaptured());
    EXPECT_EQ((std::vector<std::string>{"Level begin", "Level changed", "Level end"}), m_Log->Take());
    EXPECT_EQ(-4.0, level.GetValue());
}

TEST_F(AUHostParams, AUnitWithoutGlobalParametersGivesAnEmptyCollection)
{
    Control().delay.parameters.clear();
    EXPECT_EQ(0, Make().GetCount());
    m_Params.reset();
    Control().delay.failParameterList = true;
    EXPECT_EQ(0, CAUHostParamsAdapter(m_Unit).GetCount());
    EXPECT_EQ(0, CAUHostParamsAdapter(nullptr).GetCount());
}

TEST_F(AUHostParams, AnAbsurdlyLongListIsCutToTheLimit)
{
    Control().delay.parameters.clear();
    for (int index = 0; index <= CAUHostParamsAdapter::kMaxParameters; ++index)
    {
        Control().delay.parameters.push_back(Plain("P", kAudioUnitParameterUnit_Generic));
        Control().delay.parameters.back().id = AudioUnitParameterID(index);
    }
    EXPECT_EQ(CAUHostParamsAdapter::kMaxParameters, Make().GetCount());
    EXPECT_EQ(std::uint32_t(CAUHostParamsAdapter::kMaxParameters - 1),
              m_Params->GetAdapter(CAUHostParamsAdapter::kMaxParameters - 1).GetParameterId());
}

TEST_F(AUHostParams, WithoutAListenerReadsAndWritesStillWork)
{
    World::AU().FailEventListenerCreation(true);
    auto& gainL = Make().GetItem(MvTestAU::kGainLId);
    EXPECT_FALSE(m_Params->GetAdapter(MvTestAU::kGainLId).HasListener());
    EXPECT_STREQ("Gain L", gainL.GetInfo().GetName());
    gainL.SetValue(1.0);
    gainL.BeginCapture();
    World::Advance(100);
    EXPECT_EQ(1.0, gainL.GetValue());
    EXPECT_TRUE(m_Log->Take().empty());
    gainL.EndCapture();
}

TEST_F(AUHostParams, AFailedInformationReadLeavesTheParameterBlank)
{
    Control().delay.failParameterInfo = {MvTestAU::kFreqId};
    const Objects::IConstParamInfo& freq = Make().GetItem(MvTestAU::kFreqId).GetInfo();
    EXPECT_STREQ("", freq.GetName());
    EXPECT_STREQ("", freq.GetUnit());
    EXPECT_EQ(Objects::Real, freq.GetType());
    EXPECT_EQ(0.0, freq.GetMax());
    EXPECT_EQ(nullptr, freq.GetPositionMapper());
    EXPECT_EQ("1000.00", Text(freq, 1000.0));
}

TEST_F(AUHostParams, DetachedParametersReadZeroWriteNothingAndDropTheirListeners)
{
    auto& gainL = Make().GetItem(MvTestAU::kGainLId);
    EXPECT_EQ(6u, World::AU().EventListenerCount());
    m_Params->Detach();
    EXPECT_EQ(0u, World::AU().EventListenerCount());
    EXPECT_EQ(0.0, gainL.GetValue());
    gainL.SetValue(1.0);
    EXPECT_EQ(0u, UnitCalls(World::AUCall::SetParameter));
    double value = 0;
    EXPECT_FALSE(gainL.GetInfo().GetValueToText()->TextToValue("1", value));
    EXPECT_EQ("0.50", Text(gainL.GetInfo(), 0.5));
}

} // namespace
} // namespace Morvane::Tests
