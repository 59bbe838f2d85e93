/*
 * Checks the parameter collection that lies between the test module's controller and the
 * framework's parameter interfaces. Build reads what the module declares at that moment, so a test
 * changes Control() before calling it. Edits from the framework start at an adapter and go to the
 * controller, while edits from the plug-in come in through ReceiveEdit by parameter id, and both
 * end in a stored normalized value. Adapters speak in plain values, which for Gain L are twice the
 * normalized ones: plain 1.5 is stored as 0.75.
 */
#include "Audio/PluginHost/VST3Host/VST3ParameterFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace MvPlatform;
using Morvane::Audio::VST3Host::CVST3HostParamAdapter;

namespace Morvane::Tests
{
namespace
{

TEST_F(VST3ParameterTest, AdaptersRunUpToTheLastAutomatableParameter)
{
    struct Case
    {
        const char* name;
        std::vector<int> automatable;
        int adapters;
    };
    // The count is the last automatable index plus one. With 0 to 3 and 5 that gives 6, so
    // parameter 4 gets an adapter too and positions stay equal to parameter indices. With none
    // automatable there are no adapters.
    const Case cases[] = {{"0 to 7", {0, 1, 2, 3, 4, 5, 6, 7}, 8}, {"0 to 3 and 5", {0, 1, 2, 3, 5}, 6}, {"none", {}, 0}};
    for (const Case& c : cases)
    {
        // The collection goes before the plug-in it was built on, and the controls are reset
        // before the next set of parameters is declared.
        m_Parameters.reset();
        m_Plugin.Release();
        m_Plugin.Control().Reset();
        UseParameters(10, c.automatable);
        auto& parameters = Build();
        EXPECT_EQ(c.adapters, parameters.GetCount()) << c.name;
        EXPECT_EQ(10, parameters.GetParametersCount()) << c.name;
        EXPECT_EQ(c.adapters, parameters.GetConstView().GetCount()) << c.name;
        for (int i = 0; i < parameters.GetCount(); ++i)
        {
            EXPECT_EQ(i, static_cast<const CVST3HostParamAdapter&>(parameters.GetItem(i)).GetIndex()) << c.name;
        }
    }
}

TEST_F(VST3ParameterTest, EditsBeyondTheAdaptersAreStoredWithoutEvents)
{
    // The ids declared here are the index plus one, so id 5 means parameter 4.
    UseParameters(10, {0, 1, 2, 3, 5});
    auto& parameters = Build();
    // Parameter 4 has an adapter only because it lies below the automatable parameter 5. Its edits
    // are stored but fire nothing.
    CEventCounter changes(parameters.GetAdapter(4).GetValueChangedEvent());
    CEventCounter changes5(parameters.GetAdapter(5).GetValueChangedEvent());
    parameters.ReceiveEdit(5, 0.25); // parameter 4, not automatable
    parameters.ReceiveEdit(9, 0.5);  // parameter 8, beyond the adapters
    parameters.ReceiveEdit(6, 0.75); // parameter 5
    parameters.ReceiveEdit(999, 1.0); // unknown: ignored
    EXPECT_EQ(0.25, parameters.GetNormalizedValue(4));
    EXPECT_EQ(0.5, parameters.GetNormalizedValue(8));
    EXPECT_EQ(0.75, parameters.GetNormalizedValue(5));
    EXPECT_EQ(0, changes.Count());
    EXPECT_EQ(1, changes5.Count());
    EXPECT_EQ(5, parameters.FindParameterIndex(6));
    // The argument is an id: 5 names parameter 4, which is not automatable. Taken as an index, 5
    // would name one that is.
    EXPECT_EQ(-1, parameters.FindAutomatableIndex(5));
    EXPECT_EQ(-1, parameters.FindParameterIndex(999));
}

TEST_F(VST3ParameterTest, AParameterWhoseInformationFailsKeepsIdMinusOne)
{
    m_Plugin.Control().failParameterInfo = {1};
    auto& parameters = Build();
    EXPECT_EQ(-1, parameters.GetParameterId(1));
    EXPECT_EQ(0.0, parameters.GetNormalizedValue(1));
    EXPECT_EQ(-1, parameters.FindParameterIndex(MvTestVST3::kGainRId));
    // The failed parameter keeps its place with id -1 and value 0, so the indices of the
    // parameters after it do not shift.
    EXPECT_EQ(5, parameters.GetCount());
    EXPECT_EQ(static_cast<std::int32_t>(MvTestVST3::kGainLId), parameters.GetParameterId(0));
    EXPECT_EQ(0.25, parameters.GetNormalizedValue(0));
}

TEST_F(VST3ParameterTest, StepCountGivesTheType)
{
    struct Case
    {
        int32 stepCount;
        DataModel::Objects::ParamType type;
    };
    // One step gives a Boolean, zero or a negative count a Real, and a larger count such as 5 an
    // Integer.
    const Case cases[] = {{1, DataModel::Objects::Boolean}, {0, DataModel::Objects::Real}, {-1, DataModel::Objects::Real},
                          {5, DataModel::Objects::Integer}};
    for (const Case& c : cases)
    {
        m_Parameters.reset();
        m_Plugin.Release();
        m_Plugin.Control().Reset();
        m_Plugin.Control().parameters[0].stepCount = c.stepCount;
        EXPECT_EQ(c.type, Build().GetItem(0).GetInfo().GetType()) << c.stepCount;
    }
}

TEST_F(VST3ParameterTest, SetValueHandsChangedValuesToTheControllerOnce)
{
    auto& parameters = Build();
    auto& gain = parameters.GetAdapter(0);
    CEventCounter changes(gain.GetValueChangedEvent());

    // Gain L starts at normalized 0.25, which is plain 0.5. An equal value stops before the
    // controller and before the event.
    gain.SetValue(0.5); // the current plain value
    EXPECT_EQ(0, SetParamCalls());
    EXPECT_EQ(0, changes.Count());

    gain.SetValue(1.5);
    EXPECT_EQ(1, SetParamCalls());
    EXPECT_EQ(1, changes.Count());
    EXPECT_EQ(1.5, gain.GetValue());
    EXPECT_EQ(0.75, parameters.GetNormalizedValue(0));

    // The plug-in reports the edit from inside setParamNormalized: still one event.
    m_Plugin.Control().editInsideSetParam = true;
    Audio::VST3Host::CVST3HostParamsAdapter* target = &parameters;
    // Passes the plug-in's edits straight into the collection. It lives on the stack, so its
    // reference count is a constant and nothing deletes it.
    struct Reporter final : public IComponentHandler
    {
        Audio::VST3Host::CVST3HostParamsAdapter* parameters;
        tresult queryInterface(const TUID, void** object) override
        {
            *object = nullptr;
            return kNoInterface;
        }
        uint32 addRef() override { return 1; }
        uint32 release() override { return 1; }
        tresult beginEdit(ParamID) override { return kResultOk; }
        tresult performEdit(ParamID id, ParamValue value) override
        {
            parameters->ReceiveEdit(id, value);
            return kResultOk;
        }
        tresult endEdit(ParamID) override { return kResultOk; }
        tresult restartComponent(int32) override { return kResultOk; }
    } reporter;
    reporter.parameters = target;
    m_Plugin.Controller()->setComponentHandler(&reporter);
    // The controller reports this edit back through ReceiveEdit while SetValue is still running.
    // The count goes from 1 to 2, not 3, because the report carries the value that is being set.
    gain.SetValue(1.0);
    EXPECT_EQ(2, changes.Count());
    // Plain 0.2 is stored as 0.1, but no event fires, even with the reporting handler still in
    // place.
    gain.SetValueSilently(0.2);
    EXPECT_EQ(2, changes.Count());
    EXPECT_EQ(0.1, parameters.GetNormalizedValue(0));
    // The reporter ends with this test body, before the plug-in is torn down, so the controller
    // has to let go of it here.
    m_Plugin.Controller()->setComponentHandler(nullptr);
}

TEST_F(VST3ParameterTest, TextsComeFromTheControllerOrTheFrameworkFormat)
{
    auto& parameters = Build();
    const auto& gainInfo = parameters.GetItem(0).GetInfo();
    const auto& modeInfo = parameters.GetItem(2).GetInfo();
    const auto& programInfo = parameters.GetItem(3).GetInfo();
    EXPECT_STREQ("Gain L", gainInfo.GetName());
    EXPECT_STREQ("Gain L", gainInfo.GetComment());
    EXPECT_STREQ("x", gainInfo.GetUnit());

    const std::pair<const DataModel::Objects::IConstParamInfo*, std::vector<double>> rounds[] = {
        {&gainInfo, {0.0, 0.5, 1.25, 2.0}}, {&modeInfo, {0.0, 1.0, 2.0}}};
    for (const auto& [info, values] : rounds)
    {
        for (double value : values)
        {
            char* text = nullptr;
            // The text is a new array that belongs to the caller, hence the delete[] after each
            // use.
            info->GetValueToText()->ValueToText(value, text);
            ASSERT_NE(nullptr, text);
            // Lies outside both ranges, so a conversion that wrote nothing would show.
            double back = -1.0;
            EXPECT_TRUE(info->GetValueToText()->TextToValue(text, back)) << text;
            EXPECT_EQ(value, back) << text;
            delete[] text;
        }
    }
    double untouched = 7.0;
    EXPECT_FALSE(modeInfo.GetValueToText()->TextToValue("Z", untouched));
    EXPECT_EQ(7.0, untouched);

    // With the controller refusing, the framework's own format steps in: two decimals for a real
    // parameter, none for a stepped one.
    m_Plugin.Control().failStringByValue = true;
    char* text = nullptr;
    gainInfo.GetValueToText()->ValueToText(0.5, text);
    EXPECT_STREQ("0.50", text);
    delete[] text;
    programInfo.GetValueToText()->ValueToText(3.0, text);
    EXPECT_STREQ("3", text);
    delete[] text;

    std::unique_ptr<DataModel::Objects::IParamValueToText> clone(gainInfo.GetValueToText()->Clone());
    double value = 0.0;
    EXPECT_TRUE(clone->TextToValue("1.25", value));
    EXPECT_EQ(1.25, value);
}

TEST_F(VST3ParameterTest, RangeAndPositionAreTheControllersConversions)
{
    auto& parameters = Build();
    const auto& info = parameters.GetItem(0).GetInfo();
    EXPECT_EQ(0.0, info.GetMin());
    EXPECT_EQ(0.5, info.GetDefault());
    EXPECT_EQ(2.0, info.GetMax());
    // Position is the normalized value: plain 1.0 of 0 to 2 lies at 0.5, and position 0.75 gives
    // 1.5.
    EXPECT_EQ(0.5, info.GetPositionMapper()->ValueToPosition(1.0));
    EXPECT_EQ(1.5, info.GetPositionMapper()->PositionToValue(0.75));
    std::unique_ptr<DataModel::Objects::IParamPositionMapper> clone(info.GetPositionMapper()->Clone());
    EXPECT_EQ(0.25, clone->ValueToPosition(0.5));
    // The plain value of the program parameter is the program's index, so five programs end at 4.
    EXPECT_EQ(4.0, parameters.GetItem(3).GetInfo().GetMax());
}

TEST_F(VST3ParameterTest, NestedGesturesFireOneBeginAndOneEnd)
{
    auto& gain = Build().GetAdapter(0);
    CEventCounter begins(gain.GetBeginCaptureEvent());
    CEventCounter ends(gain.GetEndCaptureEvent());
    // An unmatched end must leave no trace. If it counted as minus one, the first begin below
    // would only bring the count to zero.
    gain.EndCapture();
    EXPECT_EQ(0, ends.Count());
    gain.BeginCapture();
    gain.BeginCapture();
    EXPECT_EQ(1, begins.Count());
    EXPECT_TRUE(gain.IsCaptured());
    gain.EndCapture();
    // The gesture stays one event pair however deep it nests: two begins and two ends fire one of
    // each.
    gain.EndCapture();
    EXPECT_EQ(1, ends.Count());
    EXPECT_FALSE(gain.IsCaptured());
}

TEST_F(VST3ParameterTest, AfterDetachAdaptersAreInertButEditsStillArrive)
{
    auto& parameters = Build();
    auto& gain = parameters.GetAdapter(0);
    CEventCounter changes(gain.GetValueChangedEvent());
    parameters.Detach();
    // Read after Detach, so only calls made by the detached adapters could change it.
    const int calls = SetParamCalls();
    EXPECT_EQ(0.0, gain.GetValue());
    EXPECT_EQ(0.0, gain.GetInfo().GetMax());
    // A non-null start value shows that the detached converter sets the text to null and does not
    // just return.
    char* text = reinterpret_cast<char*>(1);
    gain.GetInfo().GetValueToText()->ValueToText(0.5, text);
    EXPECT_EQ(nullptr, text);
    double value = 3.0;
    EXPECT_FALSE(gain.GetInfo().GetValueToText()->TextToValue("1", value));
    gain.SetValue(1.0);
    gain.SetValueSilently(1.0);
    EXPECT_EQ(calls, SetParamCalls());
    EXPECT_EQ(0, changes.Count());

    // Storing an edit and firing its event needs no controller, so the collection still takes it.
    // Late edits from a plug-in are stopped earlier, by detaching the component handler.
    parameters.ReceiveEdit(MvTestVST3::kGainLId, 0.6);
    EXPECT_EQ(0.6, parameters.GetNormalizedValue(0));
    EXPECT_EQ(1, changes.Count());
}

} // namespace
} // namespace Morvane::Tests
