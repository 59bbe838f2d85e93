/*
 * Builds small skin models from text and checks what each link element does to its target:
 * copying, response curves, formulas, diff mode, trigger conditions, combining several sources,
 * animation and the optional mode parameter. A test passes its element text to Build, which wraps
 * it in a model with fixed parameters and strings, then writes a source and reads the target back.
 * The model records every link registered with it, so tests can also look at the link objects and
 * count them. Tests that loop over a table call Reset at the start of each case, because model,
 * log and factory are shared by the whole fixture.
 */
#include "Morvane/DataModel/CCaptureParamConnection.h"
#include "Morvane/DataModel/CCaptureParamLink.h"
#include "Morvane/DataModel/CCaptureParamTimeLink.h"
#include "Morvane/DataModel/CMultipleCaptureParamLink.h"
#include "Morvane/Math/CConstantBinaryFunction.h"
#include "Morvane/Math/CConstantFunction.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"

#include "SkinEngine/ModelStateTestDoubles.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/CTestClock.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace SkinModelFactoryTest
{
namespace
{

namespace Objects = DataModel::Objects;

// The parser's last word on a model whose build failed.
constexpr const char* kParseFailed = "Fatal error: model parsing failed";

// A skin model that keeps the links the factory hands it, so that tests can reach them.
class CLinkRecordingModel : public CSkinModel
{
public:
    using CSkinModel::CSkinModel;

    // Notes the pointer and passes the call on with its ownership unchanged, so the base class
    // handles the link just as it would without the recording.
    void RegisterPausable(DataModel::IDisconnectAndPause* object, Ownership ownership) override
    {
        m_Links.push_back(object);
        CSkinModel::RegisterPausable(object, ownership);
    }
    // Drops the recorded pointers together with the base model's contents. Without this, LinkAt(0)
    // in a later case would still give the first link of an earlier one.
    void Clear() override
    {
        m_Links.clear();
        CSkinModel::Clear();
    }

    // Borrowed pointers in order of registration; the tests rely on that order when they ask for a
    // link by its place in the text. Nothing is deleted through this list.
    std::vector<DataModel::IDisconnectAndPause*> m_Links;
};

// Turns a value into short text so that numeric and string targets can be compared the same way.
// The %g format drops trailing zeros and keeps six significant digits: 4.0 gives "4" and 2.5 gives
// "2.5". Its longest output fits easily in 32 characters.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// A model of three parameters a (0..1), b (0..10) and c (0..10), all at 0, and two strings s and t,
// plus the links under test. Its timers tick by hand, on a clock set by hand.
class CSkinModelLinkElementsTest : public ::testing::Test
{
protected:
    // The factory is given the addresses of the log, parser and model, so it must not outlive
    // them. It is declared as the last member and is also released in TearDown.
    void SetUp() override
    {
        m_Factory = std::make_unique<CSkinModelFactory>(&m_Log, &m_Parser, &m_Model, nullptr);
    }
    void TearDown() override { m_Factory.reset(); }

    // Puts the given text after the five fixed objects, so the text may declare further objects of
    // its own before the links that use them. Returns whether the whole parse succeeded; several
    // tests go on to examine the model after a false result.
    bool Build(const std::string& links)
    {
        const std::string text = "<MODEL><PARAM id='a' min='0' max='1'/><PARAM id='b' min='0' max='10'/>"
                                 "<PARAM id='c' min='0' max='10'/><STRING id='s'/><STRING id='t'/>" +
                                 links + "</MODEL>";
        return m_Factory->ParseModelString(text.c_str(), true);
    }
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
    // The link the model received in the given place, seen as its class; null for another class.
    template <class Link>
    Link* LinkAt(std::size_t index)
    {
        // An index past the end gives null as well, so a test that expects a link sees one null
        // for both "not registered" and "another class".
        return index < m_Model.m_Links.size() ? dynamic_cast<Link*>(m_Model.m_Links[index]) : nullptr;
    }
    // A fresh factory, model and log for the next case.
    void Reset()
    {
        // The factory goes first because it points to the model and the log. Clearing the log
        // makes Errors() report this case alone, and clearing the model restarts the link indexes
        // at 0. References obtained from Param or String before this call must not be used after
        // it. The clock and the timer provider are not touched.
        TearDown();
        m_Model.Clear();
        m_Log.Clear();
        SetUp();
    }
    Strings Errors() const { return Texts(m_Log, Core::IMessageLog::kError); }
    void Tick(int milliseconds)
    {
        // The clock moves before the timers fire, so a tick handler that reads the time sees the
        // new moment; in the other order each step would lag by one tick. The milliseconds go to
        // the clock alone, and TickAll is told nothing about them.
        m_Clock.Advance(milliseconds);
        m_Timers.TickAll();
    }

    Tests::CTestClock m_Clock;
    Tests::CManualTimerProvider m_Timers;
    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CLinkRecordingModel m_Model{&m_Timers, nullptr, nullptr, &m_Log};
    std::unique_ptr<CSkinModelFactory> m_Factory;
};

// Each element copies its source into its target unless "enabled" is "false", and none writes while the
// model is disabled: the model pauses its links and resumes them when it is enabled again.
TEST_F(CSkinModelLinkElementsTest, EveryLinkCopiesItsSourceAndRestsWhileTheModelIsDisabled)
{
    // Chooses which fixed object is used: the sources are b, s, k1, u1 and p1, the targets c, t,
    // k2, u2 and p2. A new case must name these ids, or change and read will look at objects the
    // link does not touch.
    enum Kind
    {
        kParam,
        kString,
        kCurve,
        kSurface,
        kProperty
    };
    struct Case
    {
        // Name and attributes without the angle brackets, because the loop still appends an
        // "enabled" attribute before closing the element.
        const char* element;
        Kind source;
        Kind target;
        const char* expected;
    };
    // The animated link has a duration of 0 so that its target arrives without a timer tick. The
    // trailing space in "4.0 " belongs to the expected text; that case sets no "content".
    const Case cases[] = {
        {"PARAM_LINK from='b' to='c'", kParam, kParam, "4"},
        {"PARAM_TO_STRING_LINK from='b' to='t' value_format='1.1'", kParam, kString, "4.0 "},
        {"PARAM_MULTI_LINK from='b' to='c'", kParam, kParam, "4"},
        {"PARAM_CONNECTION id1='b' id2='c'", kParam, kParam, "4"},
        {"PARAM_ANIMATED_LINK from='b' to='c' duration_ms='0'", kParam, kParam, "4"},
        {"STRING_LINK from='s' to='t'", kString, kString, "four"},
        {"STRING_MULTI_LINK from='s' to='t'", kString, kString, "four"},
        {"CURVE_LINK from='k1' to='k2'", kCurve, kCurve, "4"},
        {"CURVE_MULTI_LINK from='k1' to='k2'", kCurve, kCurve, "4"},
        {"SURFACE_LINK from='u1' to='u2'", kSurface, kSurface, "4"},
        {"PROPERTY_LINK from='p1' to='p2'", kProperty, kProperty, "4"},
    };
    // Writes a four to the source of the given kind. Curves and surfaces receive constant
    // functions, so read may sample them at any point and still find 4.
    const auto change = [this](Kind kind)
    {
        switch (kind)
        {
            case kParam:
                Param("b").SetValue(4.0);
                break;
            case kString:
                String("s").SetValue("four");
                break;
            case kCurve:
                Interface<ModelDynamicObjects::Curve>(m_Model, "k1", Ids::DataModel::ICaptureCurve::GUID)
                    ->SetValue(Math::CConstantFunction(4));
                break;
            case kSurface:
                Interface<ModelDynamicObjects::Surface>(m_Model, "u1", Ids::DataModel::ICaptureSurface::GUID)
                    ->SetValue(Math::CConstantBinaryFunction(4));
                break;
            case kProperty:
                Interface<ModelDynamicObjects::CustomProperty>(m_Model, "p1",
                                                               Ids::DataModel::ICaptureCustomProperty::GUID)
                    ->SetValue(ModelStateTest::CTestPropertyValue(4));
                break;
        }
    };
    const auto read = [this](Kind kind) -> std::string
    {
        switch (kind)
        {
            case kParam:
                return Number(Param("c").GetValue());
            case kString:
                return String("t").GetValue();
            case kCurve:
                return Number(Interface<ModelDynamicObjects::ConstCurve>(
                                  m_Model, "k2", Ids::DataModel::IConstCaptureCurve::GUID)
                                  ->GetValue()
                                  .GetValue(1));
            case kSurface:
                return Number(Interface<ModelDynamicObjects::ConstSurface>(
                                  m_Model, "u2", Ids::DataModel::IConstCaptureSurface::GUID)
                                  ->GetValue()
                                  .GetValue(1, 1));
            case kProperty:
            {
                // A property holding a value of some other class reads as "none", which keeps the
                // comparison with the initial state meaningful before anything has been copied.
                const auto* value = dynamic_cast<const ModelStateTest::CTestPropertyValue*>(
                    &Interface<ModelDynamicObjects::ConstCustomProperty>(
                         m_Model, "p2", Ids::DataModel::IConstCaptureCustomProperty::GUID)
                         ->GetValue());
                return value != nullptr ? Number(value->m_Number) : "none";
            }
        }
        // Each enumerator returns inside the switch; this gives the lambda a result on the path
        // after it.
        return "";
    };
    for (const Case& test : cases)
    {
        // The spelling matters: with "False" the link still works, exactly as when the attribute
        // is absent.
        for (const char* enabled : {"", " enabled='False'", " enabled='false'"})
        {
            SCOPED_TRACE(std::string(test.element) + enabled);
            Reset();
            ASSERT_TRUE(
                Build(std::string("<CURVE id='k1'/><CURVE id='k2'/><SURFACE id='u1'/><SURFACE id='u2'/>"
                                  "<PROPERTY id='p1'/><PROPERTY id='p2'/><") +
                      test.element + enabled + "/>"))
                << ::testing::PrintToString(Errors());
            // The starting text is read rather than assumed, since a link may already have written
            // to its target when it was connected. The check after it keeps a case from passing
            // merely because the target held the expected value from the start.
            const std::string initial = read(test.target);
            ASSERT_NE(initial, test.expected);
            // The source changes while the model is disabled, and there is no second write after
            // it is enabled. The target can therefore reach the expected value only if resuming
            // applies the source's current value.
            m_Model.SetEnabled(false);
            change(test.source);
            EXPECT_EQ(read(test.target), initial);
            m_Model.SetEnabled(true);
            // The compared word carries the leading space of the loop's literal. Enabling the
            // model does not wake a link that its own element switched off, so that target keeps
            // its initial text.
            EXPECT_EQ(read(test.target),
                      std::strcmp(enabled, " enabled='false'") == 0 ? initial : test.expected);
        }
    }
}

TEST_F(CSkinModelLinkElementsTest, ParamLinkSettingsShapeTheTarget)
{
    struct Case
    {
        const char* attributes;
        double source;
        double expected;
    };
    // a is 0..1, b is 0..10; the source moves from 0 to the value.
    const Case cases[] = {
        {"", 0.25, 0.25},
        {"normalized='true'", 0.25, 2.5},
        {"reverse='true'", 0.25, 9.75},
        {"reverse='true' normalized='true'", 0.25, 7.5},
        {"response_curve='square' normalized='true'", 0.4, 1.6},
        {"formula='x*2' response_curve='exp'", 0.5, 1.0},
        {"formula='x*8'", 0.5, 4.0},
        {"formula='v*8' variable='v'", 0.5, 4.0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        Reset();
        ASSERT_TRUE(Build(std::string("<PARAM_LINK from='a' to='b' ") + test.attributes + "/>"));
        Param("a").SetValue(test.source);
        // A tolerance is used because the curves and range conversions are floating-point
        // arithmetic.
        EXPECT_NEAR(Param("b").GetValue(), test.expected, 1e-9);
    }
}

TEST_F(CSkinModelLinkElementsTest, DiffModeMovesTheTargetByTheDifferenceWithinItsRange)
{
    ASSERT_TRUE(Build("<PARAM_LINK from='b' to='c' mode='diff'/>"));
    // The target is moved by hand first, so that adding a difference and copying the source give
    // different results. With b going from 0 to 3, c becomes 5 + 3 = 8, where a plain copy would
    // give 3.
    Param("c").SetValue(5.0);
    Param("b").SetValue(3.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 8.0);
    // The step from 3 to 9 is 6, and 8 + 6 = 14 is cut to the upper end of c at 10.
    Param("b").SetValue(9.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 10.0);
}

TEST_F(CSkinModelLinkElementsTest, InvalidFormulaFailsTheElementButKeepsTheLink)
{
    for (const char* element : {"PARAM_LINK", "PARAM_MULTI_LINK"})
    {
        SCOPED_TRACE(element);
        Reset();
        EXPECT_FALSE(Build(std::string("<") + element + " from='b' to='c' formula='x+'/>"));
        // The list is compared as a whole: one message about the formula, the same for both
        // elements and without their names, then the parser's closing one.
        EXPECT_EQ(Errors(), (Strings{"Cannot create curve for link, invalid formula.", kParseFailed}));
        // The link was registered before the build gave up, and it works without a curve: 2
        // arrives as 2.
        Param("b").SetValue(2.0);
        EXPECT_DOUBLE_EQ(Param("c").GetValue(), 2.0);
    }
}

// Only the exact word "modify" makes a link wait for a change of its source; a target that differs from
// the source at connection stays as it is until then.
TEST_F(CSkinModelLinkElementsTest, OnlyTheExactModifyWordWaitsForASourceChange)
{
    struct Case
    {
        const char* element;
        const char* condition;
        bool waits;
    };
    // The sources d and u start at 3 and "x" while the targets start at 0 and empty, so the moment
    // of connection is visible in the target. An empty condition counts as not waiting, like any
    // other word in this table.
    const Case cases[] = {
        {"PARAM_LINK from='d' to='c'", "modify", true},
        {"PARAM_LINK from='d' to='c'", "Modify", false},
        {"PARAM_LINK from='d' to='c'", "change", false},
        {"PARAM_MULTI_LINK from='d' to='c'", "modify", true},
        {"PARAM_MULTI_LINK from='d' to='c'", "Modify", false},
        {"STRING_LINK from='u' to='t'", "modify", true},
        {"STRING_MULTI_LINK from='u' to='t'", "modify", true},
        {"STRING_MULTI_LINK from='u' to='t'", "", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.element) + " " + test.condition);
        Reset();
        ASSERT_TRUE(
            Build(std::string("<PARAM id='d' min='0' max='10' default='3'/><STRING id='u' default='x'/><") +
                  test.element + " trigger_condition='" + test.condition + "'/>"));
        // Tells the two families apart by the start of the element name. A name that merely
        // contains the word, such as PARAM_TO_STRING_LINK, would be treated as a parameter case.
        const bool strings = std::string(test.element).find("STRING") == 0;
        // Reads the target anew at each call, so the same lambda serves before and after the
        // source changes.
        const auto target = [&]
        { return strings ? std::string(String("t").GetValue()) : Number(Param("c").GetValue()); };
        // A waiting link leaves "0" or the empty string in place; the others have already copied
        // "3" or "x".
        EXPECT_EQ(target(), test.waits ? (strings ? "" : "0") : (strings ? "x" : "3"));
        if (strings)
        {
            String("u").SetValue("y");
        }
        else
        {
            Param("d").SetValue(6.0);
        }
        // Once the source changes, both sorts of link follow it, so the condition affects just the
        // first copy.
        EXPECT_EQ(target(), strings ? "y" : "6");
    }
}

// Each element reads both ends first: without one it reports the missing end under its own name and
// hands nothing to the model.
TEST_F(CSkinModelLinkElementsTest, AnElementWithoutBothEndsCreatesNothing)
{
    struct Case
    {
        const char* element;
        const char* error;
    };
    // An empty attribute is treated like an absent one, as the case with from='' shows. Some of
    // the ends that are given have the wrong kind, for example a parameter as the target of a
    // curve link; the expected message still concerns the absent end.
    const Case cases[] = {
        {"<PARAM_LINK from='b'/>", "PARAM_LINK: invalid link, missing to attribute."},
        {"<PARAM_TO_STRING_LINK to='t'/>", "PARAM_TO_STRING_LINK: invalid link, missing from attribute."},
        {"<PARAM_MULTI_LINK from='b'/>", "PARAM_MULTI_LINK: invalid link, missing to attribute."},
        {"<PARAM_CONNECTION id1='b'/>", "PARAM_CONNECTION: invalid connection, missing id2 attribute."},
        {"<PARAM_CONNECTION id2='c'/>", "PARAM_CONNECTION: invalid connection, missing id1 attribute."},
        {"<PARAM_ANIMATED_LINK from='' to='c'/>",
         "PARAM_ANIMATED_LINK: invalid link, missing from attribute."},
        {"<CURVE_LINK to='c'/>", "CURVE_LINK: invalid link, missing from attribute."},
        {"<SURFACE_LINK from='b'/>", "SURFACE_LINK: invalid link, missing to attribute."},
        {"<CURVE_MULTI_LINK to='c'/>", "CURVE_MULTI_LINK: invalid link, missing from attribute."},
        {"<STRING_LINK to='s'/>", "STRING_LINK: invalid link, missing from attribute."},
        {"<STRING_MULTI_LINK from='s'/>", "STRING_MULTI_LINK: invalid link, missing to attribute."},
        {"<PROPERTY_LINK to='s'/>", "PROPERTY_LINK: invalid link, missing from attribute."},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.element);
        Reset();
        EXPECT_FALSE(Build(test.element));
        // The pre-parse reads the ends too, and says so as well.
        EXPECT_GE(CountOf(Errors(), test.error), 1) << ::testing::PrintToString(Errors());
        // The recorder sees whatever is registered with the model, so an empty list means that no
        // half-connected link was left behind.
        EXPECT_TRUE(m_Model.m_Links.empty());
    }
}

// The linking phase reports an end that names nothing, or an object of the wrong kind, and the build
// fails; the other end binds all the same.
TEST_F(CSkinModelLinkElementsTest, AnEndWithoutAFittingObjectFailsTheBuildWhileTheOtherEndBinds)
{
    using Ends = std::pair<bool, bool>;
    struct Case
    {
        const char* element;
        const char* error;
        Ends bound; // source, target
        // A plain function pointer, so the lambdas assigned to it have to stay without captures.
        Ends (*ends)(DataModel::IDisconnectAndPause*);
    };
    // Each of these three helpers reports its ends as source, then target, to match the pair in
    // the table. The class it casts to must be the one the case's element creates.
    const auto linkEnds = [](DataModel::IDisconnectAndPause* object)
    {
        auto* link = dynamic_cast<Objects::CCaptureParamLink*>(object);
        return Ends(link->GetSource() != nullptr, link->GetTarget() != nullptr);
    };
    const auto connectionEnds = [](DataModel::IDisconnectAndPause* object)
    {
        auto* connection = dynamic_cast<Objects::CCaptureParamConnection*>(object);
        return Ends(connection->GetFirst() != nullptr, connection->GetSecond() != nullptr);
    };
    // Counts exactly one source and one target. For from='b;s' this shows that the string s was
    // left out while b, listed beside it, was still added.
    const auto multiLinkEnds = [](DataModel::IDisconnectAndPause* object)
    {
        auto* link = dynamic_cast<Objects::CMultipleCaptureParamLink*>(object);
        return Ends(link->GetSourceCount() == 1, link->GetTargetCount() == 1);
    };
    // A link asks for a read-only parameter as its source and a writable one as its target. A
    // connection writes both ways, so its first end is asked for as a writable parameter too, and
    // the message differs accordingly.
    const Case cases[] = {
        {"<PARAM_LINK from='nothing' to='c'/>",
         "nothing: Unknown identifier (object does not exist).",
         {false, true},
         linkEnds},
        {"<PARAM_LINK from='s' to='c'/>",
         "s: Unknown read only parameter identifier (wrong object type).",
         {false, true},
         linkEnds},
        {"<PARAM_LINK from='b' to='s'/>",
         "s: Unknown parameter identifier (wrong object type).",
         {true, false},
         linkEnds},
        {"<PARAM_CONNECTION id1='t' id2='c'/>",
         "t: Unknown parameter identifier (wrong object type).",
         {false, true},
         connectionEnds},
        {"<PARAM_MULTI_LINK from='b;s' to='c'/>",
         "s: Unknown read only parameter identifier (wrong object type).",
         {true, true},
         multiLinkEnds},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.element);
        Reset();
        EXPECT_FALSE(Build(test.element));
        // Comparing the full list also proves that the end that did bind added no message.
        EXPECT_EQ(Errors(), (Strings{test.error, kParseFailed}));
        // This stops the test if nothing was registered, before the next line takes the first
        // link.
        ASSERT_EQ(m_Model.m_Links.size(), 1u);
        EXPECT_EQ(test.ends(m_Model.m_Links[0]), test.bound);
    }
}

// A link queues its source command before its target command, and a multi-link one add-source command
// per "from" id, in order, then one add-target command per "to" id: the linking phase meets wrong ends in
// that order, each asked for the kind its member takes.
TEST_F(CSkinModelLinkElementsTest, LinksQueueTheirSourcesBeforeTheirTargets)
{
    struct Case
    {
        const char* element;
        Strings errors;
    };
    // All the ends are of the wrong kind on purpose: each queued command then leaves one message,
    // and the order of the messages reveals the order of the commands. The parameter multi-link
    // declares a third string v because it needs three wrong ends.
    const Case cases[] = {
        {"<PARAM_LINK from='s' to='t'/>",
         {"s: Unknown read only parameter identifier (wrong object type).",
          "t: Unknown parameter identifier (wrong object type).", kParseFailed}},
        {"<PARAM_CONNECTION id1='t' id2='s'/>",
         {"t: Unknown parameter identifier (wrong object type).",
          "s: Unknown parameter identifier (wrong object type).", kParseFailed}},
        {"<STRING id='v'/><PARAM_MULTI_LINK from='s;t' to='v'/>",
         {"s: Unknown read only parameter identifier (wrong object type).",
          "t: Unknown read only parameter identifier (wrong object type).",
          "v: Unknown parameter identifier (wrong object type).", kParseFailed}},
        {"<STRING_MULTI_LINK from='a;b' to='c'/>",
         {"a: Unknown read only string identifier (wrong object type).",
          "b: Unknown read only string identifier (wrong object type).",
          "c: Unknown string identifier (wrong object type).", kParseFailed}},
        {"<CURVE_MULTI_LINK from='c;a' to='b'/>",
         {"c: Unknown read only curve identifier (wrong object type).",
          "a: Unknown read only curve identifier (wrong object type).",
          "b: Unknown curve identifier (wrong object type).", kParseFailed}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.element);
        Reset();
        EXPECT_FALSE(Build(test.element));
        EXPECT_EQ(Errors(), test.errors);
    }
}

TEST_F(CSkinModelLinkElementsTest, ConnectionKeepsBothParamsInStep)
{
    ASSERT_TRUE(Build("<PARAM_CONNECTION id1='b' id2='c'/>"));
    // One write from each side: 4 travels from the first end to the second, then 7 travels back.
    Param("b").SetValue(4.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 4.0);
    Param("c").SetValue(7.0);
    EXPECT_DOUBLE_EQ(Param("b").GetValue(), 7.0);
}

// a is 0..1: a value of b beyond it comes back clamped while the constraint is on.
TEST_F(CSkinModelLinkElementsTest, OnlyTheExactWordFalseLiftsTheConnectionsConstraint)
{
    // The first pair spells out its type so that the element type of the list can be deduced; the
    // bare braces after it are converted to that type.
    for (const auto& [attribute, expected] : {std::pair<const char*, double>{"", 1.0},
                                              {" constraint='False'", 1.0},
                                              {" constraint='true'", 1.0},
                                              {" constraint='false'", 5.0}})
    {
        SCOPED_TRACE(attribute);
        Reset();
        ASSERT_TRUE(Build(std::string("<PARAM_CONNECTION id1='a' id2='b'") + attribute + "/>"));
        // Writing 5 to b pushes a to its maximum of 1. With the constraint, b is then pulled back
        // to 1; without it, b keeps the 5 and the two ends differ. a reads 1 either way, so the
        // value of b is what separates the cases.
        Param("b").SetValue(5.0);
        EXPECT_DOUBLE_EQ(Param("a").GetValue(), 1.0);
        EXPECT_DOUBLE_EQ(Param("b").GetValue(), expected);
    }
}

TEST_F(CSkinModelLinkElementsTest, MultiLinkCombinesItsSourcesInOrder)
{
    struct Case
    {
        const char* from;
        const char* function;
        double expected;
    };
    // x1 holds 2 and x2 holds 5.
    const Case cases[] = {
        {"x1;x2", "max", 5.0},   {"x1;x2", "min", 2.0},    {"x1;x2", "mean", 3.5}, {"x1;x2", "-max", -5.0},
        {"x1;x2", "-min", -2.0}, {"x1;x2", "-mean", -3.5}, {"x1;x2", "&lt;", 1.0}, {"x1;x2", "&lt;=", 1.0},
        {"x1;x2", ">", 0.0},     {"x1;x2", ">=", 0.0},     {"x1;x2", "=", 0.0},    {"x2;x1", "&lt;", 0.0},
        {"x2;x1", ">", 1.0},     {"x1;x1", "=", 1.0},      {"x1;x1", "&lt;", 0.0}, {"x1;x1", "&lt;=", 1.0},
        {"x1;x2", "sum", 3.5},   {"x1;x2", "", 3.5},       {"x2", "max", 5.0},     {"x2", "-mean", -5.0},
        {"x2", "&lt;", 1.0},     {"x2", "&lt;=", 1.0},     {"x2", ">", 1.0},       {"x2", ">=", 1.0},
        {"x2", "=", 1.0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.from) + " " + test.function);
        Reset();
        // The target starts at 9, a result no case expects, so a link that wrote nothing would be
        // noticed. Its range reaches down to -10, so that negated results such as -5 are not cut
        // off at zero.
        EXPECT_TRUE(Build(std::string("<PARAM id='x1' min='-10' max='10' default='2'/>"
                                      "<PARAM id='x2' min='-10' max='10' default='5'/>"
                                      "<PARAM id='m' min='-10' max='10' default='9'/>"
                                      "<PARAM_MULTI_LINK from='") +
                          test.from + "' to='m' mux_function='" + test.function + "'/>"))
            << ::testing::PrintToString(Errors());
        EXPECT_DOUBLE_EQ(Param("m").GetValue(), test.expected);
    }
}

// Each written bound limits the source values that start an update; an absent one limits nothing.
TEST_F(CSkinModelLinkElementsTest, MultiLinkTriggerBoundsLimitWhichSourcesUpdate)
{
    struct Case
    {
        const char* bounds;
        double followed[3]; // c after b moves to 4, to 8, then to 1
    };
    // With bounds 2 and 6, the 4 passes, while 8 is above and 1 is below, so c stays at 4. With
    // just the lower bound, 8 passes and 1 does not, which leaves 8. With just the upper bound, 8
    // is held back and 1 passes.
    const Case cases[] = {
        {"trigger_min='2' trigger_max='6'", {4, 4, 4}},
        {"trigger_min='2'", {4, 8, 8}},
        {"trigger_max='6'", {4, 4, 1}},
        {"", {4, 8, 1}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.bounds);
        Reset();
        ASSERT_TRUE(
            Build(std::string("<PARAM_MULTI_LINK from='b' to='c' mux_function='max' ") + test.bounds + "/>"));
        // The moves build on each other: a rejected value leaves c at the last accepted one, so
        // their order is part of the expected numbers.
        const double moves[] = {4, 8, 1};
        for (int i = 0; i < 3; ++i)
        {
            Param("b").SetValue(moves[i]);
            EXPECT_DOUBLE_EQ(Param("c").GetValue(), test.followed[i]) << moves[i];
        }
    }
}

TEST_F(CSkinModelLinkElementsTest, StringMultiLinkJoinsWithTheSeparator)
{
    // The separator goes between the parts and not after the last one; without the attribute the
    // parts are joined directly.
    for (const auto& [attribute, expected] :
         {std::pair<std::string, std::string>{" separator=', '", "ab, cd, ef"},
          std::pair<std::string, std::string>{"", "abcdef"}})
    {
        SCOPED_TRACE(attribute);
        Reset();
        ASSERT_TRUE(
            Build("<STRING id='u' default='ab'/><STRING id='v' default='cd'/><STRING id='w' default='ef'/>"
                  "<STRING_MULTI_LINK from='u;v;w' to='t'" +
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
    // At x = 2 the curves are worth 3, 4 and 4. Operators run from left to right: 3 - 4 - 4 = -5
    // and 3 / 4 / 4 = 0.1875. "max" is not taken as a curve operator here, and it gives the same
    // sum of 11 as an absent attribute. Parameter multi-links differ, as they fall back to the
    // mean.
    const Case cases[] = {
        {"<CURVE_LINK from='f' to='r'/>", 3.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r' mux_function='+'/>", 3.0 + 4.0 + 4.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r' mux_function='-'/>", 3.0 - 4.0 - 4.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r' mux_function='*'/>", 3.0 * 4.0 * 4.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r' mux_function='/'/>", 3.0 / 4.0 / 4.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r' mux_function='max'/>", 3.0 + 4.0 + 4.0},
        {"<CURVE_MULTI_LINK from='f;g;h' to='r'/>", 3.0 + 4.0 + 4.0},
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
    // The format 5.2 asks for two decimals in a width of five, so 3.25 gains one leading space
    // before the content text puts its brackets around it.
    Param("b").SetValue(3.25);
    EXPECT_STREQ(String("t").GetValue(), "[ 3.25]");
}

// "duration_ms" -1 keeps the link's own duration and any other value replaces it; the glide steps on the
// model's timer at the refresh period.
TEST_F(CSkinModelLinkElementsTest, AnimatedLinkGlidesOnTheModelTimer)
{
    ASSERT_TRUE(Build("<PARAM id='d' min='0' max='10'/><PARAM id='e' min='0' max='10'/>"
                      "<PARAM_ANIMATED_LINK from='b' to='c' duration_ms='0' refresh_time_ms='20'/>"
                      "<PARAM_ANIMATED_LINK from='b' to='d' duration_ms='-1'/>"
                      "<PARAM_ANIMATED_LINK from='b' to='e' duration_ms='100'/>"))
        << ::testing::PrintToString(Errors());
    ASSERT_EQ(m_Model.m_Links.size(), 3u);
    // The expected values in the order of the elements: a written 0 counts as a real duration,
    // while -1 leaves the default. The two links that set no refresh time run at 50 ms.
    const double durations[] = {0, Objects::CCaptureParamTimeLink::kDefaultDuration, 100};
    const int periods[] = {20, 50, 50};
    for (std::size_t i = 0; i < 3; ++i)
    {
        auto* link = LinkAt<Objects::CCaptureParamTimeLink>(i);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetDuration(), durations[i]);
        EXPECT_EQ(link->GetRefreshTime(), periods[i]);
    }
    std::vector<int> registered;
    for (const auto& timer : m_Timers.GetTimers())
    {
        registered.push_back(timer.m_Period);
    }
    // Sorted before comparing, so that the test does not depend on the order in which the links
    // registered their timers.
    std::sort(registered.begin(), registered.end());
    EXPECT_EQ(registered, (std::vector<int>{20, 50, 50}));

    // One write starts all three links. The one with duration 0 reaches 4 at once, before any
    // tick.
    Param("b").SetValue(4.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 4.0);
    // The glide is linear. After 50 ms, d has covered 50 of its 250 ms, giving 4 * 50 / 250 = 0.8,
    // and e half of its 100 ms, giving 2.
    Tick(50);
    EXPECT_DOUBLE_EQ(Param("d").GetValue(), 4.0 * 50 / 250);
    EXPECT_DOUBLE_EQ(Param("e").GetValue(), 2.0);
    Tick(50);
    EXPECT_DOUBLE_EQ(Param("e").GetValue(), 4.0);
    // This brings the total to 250 ms, the point at which d arrives.
    Tick(150);
    EXPECT_DOUBLE_EQ(Param("d").GetValue(), 4.0);
}

TEST_F(CSkinModelLinkElementsTest, ModeParamExistsOnlyWhenReferenced)
{
    // The first link has no id; the others have one, but nothing in the text refers to their mode,
    // so no parameter is made for it.
    ASSERT_TRUE(Build("<PARAM_LINK from='b' to='c'/><PARAM_LINK id='l' from='b' to='c'/>"
                      "<PARAM_CONNECTION id='n' id1='b' id2='c'/>"));
    EXPECT_EQ(m_Model.GetAllObjects()->Find("l.mode"), nullptr);
    EXPECT_EQ(m_Model.GetAllObjects()->Find("n.mode"), nullptr);
}

// The mode takes an identifier of its own: one that is taken already fails the element.
TEST_F(CSkinModelLinkElementsTest, ModeParamUnderATakenIdFailsTheElement)
{
    // The link that reads l.mode makes that id a referenced one, so the link l tries to create its
    // mode parameter and finds the name in use by the plain parameter.
    EXPECT_FALSE(Build("<PARAM id='l.mode'/><PARAM id='m'/><PARAM_LINK from='l.mode' to='m'/>"
                       "<PARAM_LINK id='l' from='b' to='c'/>"));
}

TEST_F(CSkinModelLinkElementsTest, ModeParamSwitchesTheLinkMode)
{
    // The same steps run for a link and for a connection. The extra link from l.mode to m does two
    // jobs: it makes the mode referenced, so that it exists, and it acts as a listener whose copy
    // can be checked.
    for (const char* element : {"PARAM_LINK from='b' to='c'", "PARAM_CONNECTION id1='b' id2='c'"})
    {
        SCOPED_TRACE(element);
        Reset();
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

        // Counts notifications and does nothing else, so each step below can tell whether the mode
        // announced a change.
        Tests::CFunctionCommand changed([] {});
        mode.GetValueChangedEvent().Connect(&changed);
        // The mode holds nothing between its two states: 0.5 is stored as 1, which is diff.
        mode.SetValue(0.5);
        EXPECT_DOUBLE_EQ(mode.GetValue(), 1.0);
        EXPECT_EQ(ValueText(mode), "diff");
        EXPECT_EQ(changed.GetRunCount(), 1);
        // Writing the value it already has still notifies the listeners, so the count rises to 2.
        mode.SetValue(1.0);
        EXPECT_EQ(changed.GetRunCount(), 2);
        EXPECT_DOUBLE_EQ(Param("m").GetValue(), 1.0);
        // A NaN is no value at all: normal mode.
        mode.SetValue(std::nan(""));
        EXPECT_DOUBLE_EQ(mode.GetValue(), 0.0);
        // The NaN write is announced like any other, which also takes m back to 0 for the check
        // further down.
        EXPECT_EQ(changed.GetRunCount(), 3);

        // The parameter hears only its own writes: a mode changed on the owner itself is seen by its
        // listeners only when they read again.
        if (auto* link = LinkAt<Objects::CCaptureParamLink>(0))
        {
            link->SetRelative(true);
        }
        else
        {
            ASSERT_NE(LinkAt<Objects::CCaptureParamConnection>(0), nullptr);
            LinkAt<Objects::CCaptureParamConnection>(0)->SetRelative(true);
        }
        EXPECT_EQ(changed.GetRunCount(), 3);
        // m still shows the 0 copied after the NaN write, while reading the mode itself asks the
        // owner and gives 1.
        EXPECT_DOUBLE_EQ(Param("m").GetValue(), 0.0);
        EXPECT_DOUBLE_EQ(mode.GetValue(), 1.0);
        // The command is local to this pass of the loop, whereas the mode parameter lives until
        // the next Reset, so it must be disconnected before it goes out of scope.
        mode.GetValueChangedEvent().DisconnectAll(&changed);
    }
}

// Going to diff mode leaves the target where it is; going back to normal applies the link at once.
TEST_F(CSkinModelLinkElementsTest, ModeParamAppliesTheLinkOnlyWhenGoingBackToNormal)
{
    ASSERT_TRUE(Build("<PARAM_LINK id='l' from='b' to='c'/><PARAM id='m' min='0' max='1'/>"
                      "<PARAM_LINK from='l.mode' to='m'/>"));
    ModelDynamicObjects::Param& mode = Param("l.mode");
    // In normal mode c follows b to 2; the write after it moves c away to 5, so that an unwanted
    // copy on the mode change would show.
    Param("b").SetValue(2.0);
    Param("c").SetValue(5.0);
    mode.SetValue(1.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 5.0);
    // In diff mode b rises from 2 to 3, so c goes from 5 to 6.
    Param("b").SetValue(3.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 6.0);
    // No source changes here, yet c drops from 6 to the current value of b.
    mode.SetValue(0.0);
    EXPECT_DOUBLE_EQ(Param("c").GetValue(), 3.0);

    // A connection in diff mode lets a clamped end fall out of step; back in normal mode the first end
    // brings the second in line at once.
    Reset();
    ASSERT_TRUE(Build("<PARAM_CONNECTION id='n' id1='a' id2='b'/><PARAM id='m' min='0' max='1'/>"
                      "<PARAM_LINK from='n.mode' to='m'/>"));
    // A new reference is needed, because Reset has cleared the model that the earlier mode
    // belonged to.
    ModelDynamicObjects::Param& connectionMode = Param("n.mode");
    connectionMode.SetValue(1.0);
    // b rises by 5, and so would a, but a stops at 1. The constraint, on by default, does not pull
    // b back in diff mode.
    Param("b").SetValue(5.0);
    EXPECT_DOUBLE_EQ(Param("a").GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(Param("b").GetValue(), 5.0);
    // The first end is the one that decides: a holds 1, so b goes from 5 to 1.
    connectionMode.SetValue(0.0);
    EXPECT_DOUBLE_EQ(Param("b").GetValue(), 1.0);
}

TEST_F(CSkinModelLinkElementsTest, DiffModeOnTheElementIsTheModeParamDefault)
{
    ASSERT_TRUE(Build("<PARAM_LINK id='l' from='b' to='c' mode='diff'/><PARAM id='m' min='0' max='1'/>"
                      "<PARAM_LINK from='l.mode' to='m'/>"));
    // The attribute sets the parameter's default as well as its value, and the link to m copies
    // that 1 when it is connected, without any write to the mode.
    EXPECT_DOUBLE_EQ(Param("l.mode").GetInfo().GetDefault(), 1.0);
    EXPECT_DOUBLE_EQ(Param("m").GetValue(), 1.0);
}

} // namespace
} // namespace SkinModelFactoryTest
