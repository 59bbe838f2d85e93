/*
 * Builds small skin models from XML text and checks how link elements carry values between params,
 * strings and curves. A test declares its links through Build(), changes a source through the
 * model's own objects, and reads the target back at once. Tables of cases call Reset() before each
 * build, so that values and logged errors do not carry over. Faulty elements are checked through
 * the build result together with the error log. The animated link is tested apart from the
 * fixture, since its target moves on a timer that the test ticks by hand.
 */
#include "Morvane/SkinEngine/CSkinModelFactory.h"

#include "SkinModelFactoryFixture.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"

#include <string>

namespace SkinModelFactoryTest
{
namespace
{

// A model of three parameters a (0..1), b (0..10) and c (0..10), all at 0, and a string s, plus the
// links under test.
class CSkinModelLinkElementsTest : public SkinModelFactoryFixture
{
protected:
    // The links come after the objects declared here, so a test can refer to a, b, c, s and t
    // without declaring them. It returns false when an element fails, even if the rest of the
    // model was built.
    bool Build(const std::string& links)
    {
        const std::string text = "<MODEL><PARAM id='a' min='0' max='1'/><PARAM id='b' min='0' max='10'/>"
                                 "<PARAM id='c' min='0' max='10'/><STRING id='s'/><STRING id='t'/>" +
                                 links + "</MODEL>";
        return m_Factory->ParseModelString(text.c_str(), true);
    }
    // The id must exist in the model of the latest Build(), and the reference must not be kept
    // across Reset(), which clears that model.
    ModelDynamicObjects::Param& Param(const char* id)
    {
        ModelDynamicObjects::Param* param = WritableParam(m_Model, id);
        EXPECT_NE(param, nullptr) << id;
        return *param;
    }
    ModelDynamicObjects::String& String(const char* id)
    {
        auto* string =
            Interface<ModelDynamicObjects::String>(m_Model, id, Ids::DataModel::ICaptureString::GUID);
        EXPECT_NE(string, nullptr) << id;
        return *string;
    }
    // A fresh factory, model and log for the next case.
    void Reset()
    {
        // GoogleTest has already run SetUp() and will run TearDown() at the end, so calling them
        // in this order keeps the pairs matched. Clearing the log makes the error counts of the
        // next case start from zero.
        TearDown();
        m_Model.Clear();
        m_Log.Clear();
        SetUp();
    }
    Strings Errors() const { return Texts(m_Log, Core::IMessageLog::kError); }
};

TEST_F(CSkinModelLinkElementsTest, ParamLinkTargetFollowsSource)
{
    ASSERT_TRUE(Build("<PARAM_LINK from='b' to='c'/>"));
    Param("b").SetValue(4.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 4.0);
}

TEST_F(CSkinModelLinkElementsTest, ParamLinkSettingsShapeTheTarget)
{
    // Normalized links map positions in the range: 0.25 of 0..1 becomes 0.25 * 10 = 2.5, and
    // reversed (1 - 0.25) * 10 = 7.5. Otherwise the plain value goes through the formula, as 0.5 *
    // 8 = 4. Where a formula and a response curve are both given, the formula decides: 0.5 * 2 =
    // 1.
    struct Case
    {
        const char* attributes;
        double start;
        double source;
        double expected;
    };
    // a is 0..1, b is 0..10; the source moves from 0 to the value.
    const Case cases[] = {
        {"normalized='true'", 0.0, 0.25, 2.5},
        {"reverse='true' normalized='true'", 0.0, 0.25, 7.5},
        {"formula='x*2' response_curve='exp'", 0.0, 0.5, 1.0},
        {"formula='x*8'", 0.0, 0.5, 4.0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        Reset();
        ASSERT_TRUE(Build(std::string("<PARAM_LINK from='a' to='b' ") + test.attributes + "/>"));
        Param("a").SetValue(test.source);
        EXPECT_NEAR(Param("b").GetValue(), test.expected, 1e-9);
    }
}

TEST_F(CSkinModelLinkElementsTest, DiffModeMovesTheTargetByTheDifferenceWithinItsRange)
{
    ASSERT_TRUE(Build("<PARAM_LINK from='b' to='c' mode='diff'/>"));
    Param("c").SetValue(5.0);
    Param("b").SetValue(3.0);
    // The source rose from 0 to 3, so the target moves from 5 to 5 + 3 = 8 and does not take the
    // source's value.
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 8.0);
    Param("b").SetValue(9.0);
    // The next difference is 9 - 3 = 6, and 8 + 6 = 14 is cut to the target's maximum of 10.
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 10.0);
}

TEST_F(CSkinModelLinkElementsTest, InvalidFormulaFailsTheElementButKeepsTheLink)
{
    EXPECT_FALSE(Build("<PARAM_LINK from='b' to='c' formula='x+'/>"));
    EXPECT_EQ(CountOf(Errors(), "Cannot create curve for link, invalid formula."), 1);
    // The link still works without its curve and passes the value on unchanged, although the build
    // has reported failure.
    Param("b").SetValue(2.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 2.0);
}

TEST_F(CSkinModelLinkElementsTest, OnlyTheExactModifyWordWaitsForASourceChange)
{
    ASSERT_TRUE(Build("<PARAM id='d' min='0' max='10' default='3'/>"
                      "<PARAM_LINK from='d' to='b' trigger_condition='modify'/>"
                      "<PARAM_LINK from='d' to='c' trigger_condition='Modify'/>"));
    // With 'modify' the default 3 of the source is not passed on during the build, so b keeps its
    // 0 until d changes. The word is case-sensitive: 'Modify' behaves like a link without a
    // condition and copies the 3 at once.
    EXPECT_DOUBLE_EQ(Param("b").GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 3.0);
    Param("d").SetValue(6.0);
    EXPECT_DOUBLE_EQ(Param("b").GetValue(), 6.0);
}

TEST_F(CSkinModelLinkElementsTest, MissingEndsAndUnknownIdsAreReported)
{
    EXPECT_FALSE(Build("<PARAM_LINK from='b'/><STRING_LINK to='s'/>"));
    const Strings errors = Errors();
    // The pre-parse reads the ends too, and says so as well.
    EXPECT_GE(CountOf(errors, "PARAM_LINK: invalid link, missing to attribute."), 1);
    // A lower bound is used here as well, because the same missing attribute may be reported by
    // more than one pass.
    EXPECT_GE(CountOf(errors, "STRING_LINK: invalid link, missing from attribute."), 1);

    // A source of the wrong kind fails the build while the target still binds.
    Reset();
    // A string cannot drive a param link. The test fixes that something is reported, not the
    // wording.
    EXPECT_FALSE(Build("<PARAM id='d' default='0'/><PARAM_LINK from='s' to='d' id='l'/>"));
    EXPECT_FALSE(Errors().empty());
}

TEST_F(CSkinModelLinkElementsTest, StringLinkCopiesItsSource)
{
    ASSERT_TRUE(Build("<STRING_LINK from='s' to='t'/>"));
    // The target follows a change made after the build, not just the value present at build time.
    String("s").SetValue("hello");
    EXPECT_STREQ(String("t").GetValue(), "hello");
}

TEST_F(CSkinModelLinkElementsTest, ConnectionKeepsBothParamsInStep)
{
    ASSERT_TRUE(Build("<PARAM_CONNECTION id1='b' id2='c'/>"));
    Param("b").SetValue(4.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 4.0);
    // The second change starts from the other end, which a plain link would not carry back.
    Param("c").SetValue(7.0);
    EXPECT_DOUBLE_EQ(Param("b").GetValue(), 7.0);

    Reset();
    EXPECT_FALSE(Build("<PARAM_CONNECTION id1='b'/>"));
    EXPECT_GE(CountOf(Errors(), "PARAM_CONNECTION: invalid connection, missing id2 attribute."), 1);
}

TEST_F(CSkinModelLinkElementsTest, DisabledModelPausesLinks)
{
    ASSERT_TRUE(Build("<PARAM_LINK from='b' to='c'/>"));
    m_Model.SetEnabled(false);
    Param("b").SetValue(4.0);
    // Changes made while the model is disabled are not lost: the link catches up with the source's
    // current value when the model is enabled again, without another SetValue().
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 0.0);
    m_Model.SetEnabled(true);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 4.0);
}

TEST_F(CSkinModelLinkElementsTest, MultiLinkCombinesItsSourcesInOrder)
{
    struct Case
    {
        const char* function;
        double expected;
    };
    // The sources hold 2 and 5, in that order.
    const Case cases[] = {{"max", 5.0},    {"min", 2.0},  {"mean", 3.5},  {"-max", -5.0}, {"-min", -2.0},
                          {"-mean", -3.5}, {"&lt;", 1.0}, {"&lt;=", 1.0}, {">", 0.0},     {">=", 0.0},
                          {"=", 0.0},      {"sum", 3.5},  {"", 3.5}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.function);
        Reset();
        // The target starts at 9, a value no case expects, so a link that did not run is noticed.
        // The ranges reach down to -10 to keep the negated results from being cut.
        EXPECT_TRUE(Build(std::string("<PARAM id='x1' min='-10' max='10' default='2'/>"
                                      "<PARAM id='x2' min='-10' max='10' default='5'/>"
                                      "<PARAM id='m' min='-10' max='10' default='9'/>"
                                      "<PARAM_MULTI_LINK from='x1;x2' to='m' mux_function='") +
                          test.function + "'/>"))
            << ::testing::PrintToString(Errors());
        EXPECT_DOUBLE_EQ(Param("m").GetValue(), test.expected);
    }
}

TEST_F(CSkinModelLinkElementsTest, MultiLinkTriggerBoundsLimitWhichSourcesUpdate)
{
    ASSERT_TRUE(
        Build("<PARAM_MULTI_LINK from='b' to='c' mux_function='max' trigger_min='2' trigger_max='6'/>"));
    Param("b").SetValue(4.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 4.0);
    Param("b").SetValue(8.0);
    // Both 8 and 1 lie outside the trigger bounds 2..6, so the target keeps the 4 from the last
    // accepted value and is not moved to a bound.
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 4.0);
    Param("b").SetValue(1.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 4.0);
}

TEST_F(CSkinModelLinkElementsTest, StringMultiLinkJoinsWithTheSeparator)
{
    // The second pair leaves the attribute out, which joins the strings with nothing between them.
    for (const auto& [attribute, expected] :
         {std::pair<std::string, std::string>{" separator=', '", "ab, cd"},
          std::pair<std::string, std::string>{"", "abcd"}})
    {
        SCOPED_TRACE(attribute);
        Reset();
        ASSERT_TRUE(Build("<STRING id='u' default='ab'/><STRING id='v' default='cd'/>"
                          "<STRING_MULTI_LINK from='u;v' to='t'" +
                          attribute + "/>"));
        EXPECT_EQ(std::string(String("t").GetValue()), expected);
    }
}

TEST_F(CSkinModelLinkElementsTest, CurveLinksCopyAndCombineTheirSources)
{
    struct Case
    {
        const char* element;
        double expected; // at x = 2, with f = x + 1, g = 2x, h = x * x
    };
    // At 2 the curves give f = 3, g = 4 and h = 4. They are combined from left to right, which
    // matters for '-' (3 - 4 - 4 = -5) and '/' (3 / 4 / 4 = 0.1875). The last case shows that
    // 'max' is not a curve function: it gives the sum, 11.
    const Case cases[] = {
        {"<CURVE_LINK from='f' to='r'/>", 3.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r' mux_function='+'/>", 3.0 + 4.0 + 4.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r' mux_function='-'/>", 3.0 - 4.0 - 4.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r' mux_function='*'/>", 3.0 * 4.0 * 4.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r' mux_function='/'/>", 3.0 / 4.0 / 4.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r' mux_function='max'/>", 3.0 + 4.0 + 4.0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.element);
        Reset();
        ASSERT_TRUE(
            Build(std::string("<FORMULA_CURVE id='f' formula='x + 1'/><FORMULA_CURVE id='g' "
                              "formula='2 * x'/><FORMULA_CURVE id='h' formula='x * x'/><CURVE id='r'/>") +
                  test.element))
            << ::testing::PrintToString(Errors());
        auto* curve = Interface<ModelDynamicObjects::ConstCurve>(m_Model, "r",
                                                                 Ids::DataModel::IConstCaptureCurve::GUID);
        ASSERT_NE(curve, nullptr);
        EXPECT_NEAR(curve->GetValue().GetValue(2.0), test.expected, 1e-9);
    }
}

TEST_F(CSkinModelLinkElementsTest, ParamToStringLinkUsesItsOwnValueFormat)
{
    ASSERT_TRUE(Build("<PARAM_TO_STRING_LINK from='b' to='t' value_format='5.2' content='[{value}]'/>"));
    Param("b").SetValue(3.25);
    // The format asks for a width of 5 with 2 decimals, so 3.25 is padded with one space before it
    // replaces the placeholder.
    EXPECT_STREQ(String("t").GetValue(), "[ 3.25]");
}

TEST_F(CSkinModelLinkElementsTest, ModeParamExistsOnlyWhenReferenced)
{
    ASSERT_TRUE(Build("<PARAM_LINK from='b' to='c'/><PARAM_LINK id='l' from='b' to='c'/>"
                      "<PARAM_CONNECTION id='n' id1='b' id2='c'/>"));
    // Giving a link or a connection an id is not enough to create its mode param; another element
    // has to refer to it, as in the next test.
    EXPECT_EQ(m_Model.GetAllObjects()->Find("l.mode"), nullptr);
    EXPECT_EQ(m_Model.GetAllObjects()->Find("n.mode"), nullptr);
}

TEST_F(CSkinModelLinkElementsTest, ModeParamSwitchesTheLinkMode)
{
    for (const char* element : {"PARAM_LINK from='b' to='c'", "PARAM_CONNECTION id1='b' id2='c'"})
    {
        SCOPED_TRACE(element);
        Reset();
        // The link from 'l.mode' to m is there to make the model create the mode param of the
        // element under test.
        ASSERT_TRUE(Build(std::string("<") + element +
                          " id='l'/><PARAM id='m' min='0' max='1'/><PARAM_LINK from='l.mode' to='m'/>"));
        ModelDynamicObjects::Param& mode = Param("l.mode");
        const auto& info = mode.GetInfo();
        EXPECT_STREQ(info.GetName(), "l.mode");
        EXPECT_EQ(info.GetType(), DataModel::Objects::Boolean);
        EXPECT_DOUBLE_EQ(info.GetMin(), 0.0);
        EXPECT_DOUBLE_EQ(info.GetMax(), 1.0);
        EXPECT_DOUBLE_EQ(info.GetDefault(), 0.0);
        EXPECT_EQ(ValueText(mode), "normal");

        // The command does nothing itself; it is used for its count of runs.
        Tests::CFunctionCommand changed([] {});
        mode.GetValueChangedEvent().Connect(&changed);
        mode.SetValue(0.5);
        // The param is a Boolean, so 0.5 is stored as 1 and not kept as a fraction.
        EXPECT_DOUBLE_EQ(mode.GetValue(), 1.0);
        EXPECT_EQ(ValueText(mode), "diff");
        mode.SetValue(1.0);
        // The second SetValue() repeats the value already held, and the event still fires: two
        // calls, two runs.
        EXPECT_EQ(changed.GetRunCount(), 2);

        // The mode param outlives the command, which ends with this pass of the loop, so the
        // command has to be disconnected before that.
        mode.GetValueChangedEvent().DisconnectAll(&changed);
        // True for the connection, whose text does not begin with PARAM_LINK. The steps below
        // expect a one-way link.
        if (std::string(element).rfind("PARAM_LINK", 0) != 0)
        {
            continue;
        }
        // In diff mode the target moves by the source's difference; going back to normal re-applies.
        Param("c").SetValue(5.0);
        Param("b").SetValue(2.0);
        // The source moves from 0 to 2, so the target goes from 5 to 7. Switching back to normal
        // copies the source's 2 without a further change of the source.
        EXPECT_DOUBLE_EQ(Param("c").GetValue(), 7.0);
        mode.SetValue(0.0);
        EXPECT_DOUBLE_EQ(Param("c").GetValue(), 2.0);
    }
}

TEST_F(CSkinModelLinkElementsTest, DiffModeOnTheElementIsTheModeParamDefault)
{
    ASSERT_TRUE(Build("<PARAM_LINK id='l' from='b' to='c' mode='diff'/><PARAM id='m' min='0' max='1'/>"
                      "<PARAM_LINK from='l.mode' to='m'/>"));
    // The attribute sets the default of the mode param, and the link to m has already passed that
    // 1 on during the build.
    EXPECT_DOUBLE_EQ(Param("l.mode").GetInfo().GetDefault(), 1.0);
    EXPECT_DOUBLE_EQ(Param("m").GetValue(), 1.0);
}

TEST(CSkinModelAnimatedLinkTest, TargetMovesOnTheModelTimer)
{
    // The model keeps the addresses of the timer provider and the log, so both are declared before
    // it and destroyed after it.
    Tests::CManualTimerProvider timers;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    CSkinModel model{&timers, nullptr, nullptr, &log};
    {
        // The factory ends with this block, before the timers are ticked: the links belong to the
        // model and must run without it.
        CSkinModelFactory factory(&log, &parser, &model, nullptr);
        ASSERT_TRUE(factory.ParseModelString(
            "<MODEL><PARAM id='b' min='0' max='10'/><PARAM id='c' min='0' max='10'/>"
            "<PARAM id='d' min='0' max='10'/>"
            "<PARAM_ANIMATED_LINK from='b' to='c' duration_ms='0' refresh_time_ms='20'/>"
            "<PARAM_ANIMATED_LINK from='b' to='d' duration_ms='-1'/></MODEL>",
            true))
            << ::testing::PrintToString(Texts(log));
    }
    WritableParam(model, "b")->SetValue(4.0);
    // Animated targets move on ticks and not inside SetValue(). With a duration of 0, a single
    // tick brings c all the way to 4.
    timers.TickAll();
    EXPECT_DOUBLE_EQ(WritableParam(model, "c")->GetValue(), 4.0);
    // The link's own duration is still running after one tick.
    EXPECT_LT(WritableParam(model, "d")->GetValue(), 4.0);
    model.Clear();
}

} // namespace
} // namespace SkinModelFactoryTest
