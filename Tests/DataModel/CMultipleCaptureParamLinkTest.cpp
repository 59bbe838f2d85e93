/*
 * Tests links that combine several source objects and write the result to their targets: numeric
 * parameters, curves and strings. The parameter tests take their objects from the fixture, attach
 * them to a link as sources and targets, enable it and compare the targets' values after each
 * change, while recorders show which writes reach a parameter. The combining operations are also
 * run directly on an iterator over plain numbers, with no link or parameter involved. A disabled
 * link mostly leaves its targets alone, so the moment of SetEnabled(true) matters in each test.
 */
#include "Morvane/DataModel/CMultipleCaptureParamLink.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CMultipleCaptureCurveLink.h"
#include "Morvane/DataModel/CMultipleCaptureStringLink.h"
#include "Morvane/Math/TFunctionsOperation.h"

#include "CaptureTestDoubles.h"
#include "LinkTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

using namespace Morvane::DataModel::Objects;
using LinkTest::Configure;
using LinkTest::CParamRecorder;

namespace
{

using Link = CMultipleCaptureParamLink;

// Parameters in the range 0 to 1, held where their addresses stay put.
class MultipleParamLinkTest : public ::testing::Test
{
protected:
    CCaptureParam& MakeParam(double value, double min = 0, double max = 1)
    {
        CCaptureParam& param = m_Params.emplace_back();
        Configure(param, min, max, value);
        return param;
    }

    // Declared before m_Link, so the link is destroyed first, while the parameters it points to
    // still exist.
    std::deque<CCaptureParam> m_Params;
    Link m_Link;
};

TEST_F(MultipleParamLinkTest, WritesTheCombinedValueOfTheSources)
{
    CCaptureParam& a = MakeParam(0.2);
    CCaptureParam& b = MakeParam(0.7);
    CCaptureParam& target = MakeParam(0);
    m_Link.AddSource(&a);
    m_Link.AddSource(&b);
    m_Link.AddTarget(&target);
    EXPECT_EQ(target.GetValue(), 0);
    m_Link.SetEnabled(true);
    // No operation was chosen, and the result is the largest source: max(0.2, 0.7) = 0.7, then
    // max(0.9, 0.7) = 0.9 after the change below.
    EXPECT_EQ(target.GetValue(), 0.7);
    a.SetValue(0.9);
    EXPECT_EQ(target.GetValue(), 0.9);
}

TEST_F(MultipleParamLinkTest, AGroupOfSourcesAndTargetsSkipsTheOriginAndIgnoresTheEchoes)
{
    CCaptureParam& a = MakeParam(0.1);
    CCaptureParam& b = MakeParam(0.2);
    CCaptureParam& c = MakeParam(0.3);
    CParamRecorder aRecorder(a);
    CParamRecorder bRecorder(b);
    for (CCaptureParam* param : {&a, &b, &c})
    {
        m_Link.AddSource(param);
        m_Link.AddTarget(param);
    }
    m_Link.SetEnabled(true);
    // Enabling has no origin to skip, so a is raised from 0.1 to max(0.1, 0.2, 0.3) = 0.3 like the
    // others.
    EXPECT_EQ(a.GetValue(), 0.3);
    EXPECT_EQ(b.GetValue(), 0.3);

    // The largest value stays that of b and c; a, the origin, keeps what it was set to.
    a.SetValue(0.1);
    EXPECT_EQ(a.GetValue(), 0.1);
    EXPECT_EQ(b.GetValue(), 0.3);

    // Drops what the earlier steps recorded, so the lists below show one SetValue only. A second
    // entry would mean that an echo was written again.
    aRecorder.Clear();
    bRecorder.Clear();
    a.SetValue(0.9);
    EXPECT_EQ(b.GetValue(), 0.9);
    EXPECT_EQ(c.GetValue(), 0.9);
    EXPECT_EQ(aRecorder.m_Values, std::vector<double>{0.9});
    EXPECT_EQ(bRecorder.m_Values, std::vector<double>{0.9});
}

TEST_F(MultipleParamLinkTest, CombinesWithTheNamedOperations)
{
    struct Case
    {
        const char* name;
        std::vector<double> values;
        double expected;
    };
    // The values are in source order, which matters to the comparisons: < gives 1 if each value is
    // below the next, so {1, 2, 3} gives 1 and {1, 3, 2} gives 0. The name average and a null name
    // both give the mean: (1 + 2 + 6) / 3 = 3.
    const std::vector<Case> cases = {
        {"max", {1, 5, 3}, 5},   {"min", {4, 2, 3}, 2},    {"mean", {1, 2, 6}, 3},    {"-max", {1, 5, 3}, -5},
        {"-min", {4, 2, 3}, -2}, {"-mean", {1, 2, 6}, -3}, {"<", {1, 2, 3}, 1},       {"<", {1, 3, 2}, 0},
        {"<", {1}, 1},           {"<", {1, 1}, 0},         {"<=", {1, 1, 2}, 1},      {"<=", {2, 1}, 0},
        {">", {3, 2, 1}, 1},     {">", {3, 3}, 0},         {">=", {2, 2, 1}, 1},      {">=", {1, 2}, 0},
        {"=", {2, 2}, 1},        {"=", {2, 2, 3}, 0},      {"average", {1, 2, 6}, 3}, {nullptr, {1, 2, 6}, 3},
    };
    for (const Case& c : cases)
    {
        Link link;
        // None of the expected results is 0.5, so a target that was not written fails the check.
        // The range of -100 to 100 leaves results such as -5 unclamped.
        CCaptureParam& target = MakeParam(0.5, -100, 100);
        for (double value : c.values)
            link.AddSource(&MakeParam(value, -100, 100));
        link.AddTarget(&target);
        link.SetCombineOperation(Link::GetCombineOperation(c.name));
        link.SetEnabled(true);
        EXPECT_EQ(target.GetValue(), c.expected) << (c.name != nullptr ? c.name : "null");
    }
}

// Plain numbers behind the link's value iterator, so that NaN and the empty walk reach the operations
// without parameters clamping or the link skipping them.
class CPlainValues : public Link::IValues
{
public:
    class CPlainValue : public Morvane::Core::TIConstValue<double>
    {
    public:
        explicit CPlainValue(double value) : m_Value(value) {}
        double GetValue() const override { return m_Value; }
        Morvane::Core::IEventProvider& GetValueChangedEvent() const override { return m_Event; }

    private:
        double m_Value;
        mutable Morvane::Core::CEventProvider m_Event;
    };

    explicit CPlainValues(const std::vector<double>& values)
    {
        for (double value : values)
            m_Values.emplace_back(value);
        // Left at the end, so that an operation that forgets to start over reads nothing.
        m_Position = m_Values.size();
    }

    bool IsEnd() const override { return m_Position >= m_Values.size(); }
    Link::IValues& Finish() override
    {
        m_Position = m_Values.size();
        return *this;
    }
    Link::IValues& Start() override
    {
        m_Position = 0;
        return *this;
    }
    Link::IValues& Next() override
    {
        if (m_Position < m_Values.size())
            ++m_Position;
        return *this;
    }
    // Only valid while IsEnd() is false, since the position is not checked here: an operation has
    // to call Start() and test IsEnd() before each read.
    const Morvane::Core::TIConstValue<double>& GetCurrent() const override { return m_Values[m_Position]; }

private:
    std::deque<CPlainValue> m_Values;
    std::size_t m_Position = 0;
};

TEST(CombineOperations, GiveTheirResultsOnPlainValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<double> values;
        double expected;
    };
    // A walk of one value or none has no pair to compare, so the comparisons give 1. With {1, nan,
    // 2}, <= still gives 1 because neither 1 > nan nor nan > 2 holds, while < gives 0 because 1 <
    // nan is false.
    const std::vector<Case> cases = {
        {"max", {3, 1, 2}, 3},  {"-max", {3, 1, 2}, -3},  {"min", {3, 1, 2}, 1},  {"-min", {3, 1, 2}, -1},
        {"mean", {3, 1, 2}, 2}, {"-mean", {3, 1, 2}, -2}, {"<", {3, 1, 2}, 0},    {"<=", {3, 1, 2}, 0},
        {">", {3, 1, 2}, 0},    {">=", {3, 1, 2}, 0},     {"=", {3, 1, 2}, 0},    {"<", {1, 1, 2}, 0},
        {"<=", {1, 1, 2}, 1},   {"=", {1, 1, 2}, 0},      {"<=", {2, 2}, 1},      {">=", {2, 2}, 1},
        {"=", {2, 2}, 1},       {"<", {2, 2}, 0},         {">", {2, 2}, 0},       {"max", {7}, 7},
        {"min", {7}, 7},        {"mean", {7}, 7},         {"<", {7}, 1},          {"<=", {7}, 1},
        {">", {7}, 1},          {">=", {7}, 1},           {"=", {7}, 1},          {"<", {}, 1},
        {"<=", {}, 1},          {">", {}, 1},             {">=", {}, 1},          {"=", {}, 1},
        // Comparisons with a NaN are false, so only the negated tests pass it.
        {"<=", {1, nan, 2}, 1}, {"=", {1, nan, 2}, 1},    {"<", {1, nan, 2}, 0},  {">", {1, nan, 2}, 0},
        {">=", {1, nan, 2}, 0},
    };
    for (const Case& c : cases)
    {
        CPlainValues values(c.values);
        EXPECT_EQ(Link::GetCombineOperation(c.name)(values), c.expected) << c.name << " of " << c.values.size();
    }

    // No value at all: zero, with the sign bit set by the negated forms.
    for (const char* name : {"max", "min", "mean", "-max", "-min", "-mean"})
    {
        CPlainValues none({});
        const double result = Link::GetCombineOperation(name)(none);
        EXPECT_EQ(result, 0.0) << name;
        // -0.0 == 0.0 is true, so the comparison above cannot tell the two zeros apart; the sign
        // bit needs its own check.
        EXPECT_EQ(std::signbit(result), name[0] == '-') << name;
    }
}

TEST_F(MultipleParamLinkTest, NormalizedModeCombinesShares)
{
    // 5 in 0 to 10 is a share of 0.5, and 20 in 0 to 100 a share of 0.2. The larger share is put
    // into the target's range: -1 + 0.5 * 2 = 0. The target starts at 1, so the 0 must have been
    // written.
    m_Link.AddSource(&MakeParam(5, 0, 10));
    m_Link.AddSource(&MakeParam(20, 0, 100));
    CCaptureParam& target = MakeParam(1, -1, 1);
    m_Link.AddTarget(&target);
    m_Link.SetNormalized(true);
    m_Link.SetEnabled(true);
    EXPECT_EQ(target.GetValue(), 0);
}

TEST_F(MultipleParamLinkTest, ReverseIsOneMinusTheValueAlsoWhenNotNormalized)
{
    m_Link.AddSource(&MakeParam(3, 0, 10));
    CCaptureParam& target = MakeParam(0, -10, 10);
    m_Link.AddTarget(&target);
    m_Link.SetEnabled(true);
    m_Link.SetReverse(true);
    // 1 - 3 = -2: the value is taken from one, not from the source's maximum, which would give 10
    // - 3 = 7. The target's range goes below zero to let the result through.
    EXPECT_EQ(target.GetValue(), -2);
}

TEST_F(MultipleParamLinkTest, TheTriggerRangeFiltersSourceChangesAndTheTargetsOfAnUpdate)
{
    CCaptureParam& source = MakeParam(0.6);
    CCaptureParam& low = MakeParam(0.2);
    CCaptureParam& high = MakeParam(0.8);
    m_Link.AddSource(&source);
    m_Link.AddTarget(&low);
    m_Link.AddTarget(&high);
    m_Link.SetTriggerMin(0.5);
    m_Link.EnableTriggerMin(true);
    m_Link.SetEnabled(true);
    // 0.6 passes the minimum of 0.5, but this update writes only the target whose own value lies
    // outside the range: low at 0.2 is written, high at 0.8 keeps its value.
    EXPECT_EQ(low.GetValue(), 0.6);
    EXPECT_EQ(high.GetValue(), 0.8);

    source.SetValue(0.3);
    EXPECT_EQ(low.GetValue(), 0.6);
    // The minimum itself belongs to the range. A source change, unlike the update on enabling,
    // also writes high, although its 0.8 lies inside the range.
    source.SetValue(0.5);
    EXPECT_EQ(low.GetValue(), 0.5);
    EXPECT_EQ(high.GetValue(), 0.5);
}

TEST_F(MultipleParamLinkTest, SettingsWriteWhileEnabledAndTheTransferFunctionAlways)
{
    m_Link.AddSource(&MakeParam(0.5));
    CCaptureParam& target = MakeParam(0);
    m_Link.AddTarget(&target);
    m_Link.SetResponseCurve(8); // the square
    m_Link.SetReverse(true);
    EXPECT_EQ(target.GetValue(), 0);
    // Writes although the link is disabled: the function turns the source into 0.125, and reverse
    // makes that 1 - 0.125 = 0.875.
    m_Link.SetTransferFunction(new CaptureTest::CCountingFunction(0.125), true);
    EXPECT_EQ(target.GetValue(), 0.875);
    m_Link.SetEnabled(true);
    // The curve takes the place of the function set before: 0.5 * 0.5 = 0.25, and reversed 1 -
    // 0.25 = 0.75.
    m_Link.SetResponseCurve(8);
    EXPECT_EQ(target.GetValue(), 0.75);
}

TEST_F(MultipleParamLinkTest, AddTargetOnAnEnabledLinkWritesEveryTargetUnlessModifyOnly)
{
    for (bool modifyOnly : {false, true})
    {
        Link link;
        link.m_ModifyOnly = modifyOnly;
        link.AddSource(&MakeParam(0.4));
        CCaptureParam& first = MakeParam(0);
        CCaptureParam& second = MakeParam(0);
        link.AddTarget(&first);
        link.SetEnabled(true);
        // Moves the target away from the link's value of 0.4, so that the next AddTarget shows
        // whether it rewrites the targets already present.
        first.SetValue(0.9);
        link.AddTarget(&second);
        EXPECT_EQ(first.GetValue(), modifyOnly ? 0.9 : 0.4) << modifyOnly;
        EXPECT_EQ(second.GetValue(), modifyOnly ? 0 : 0.4) << modifyOnly;
    }
}

// The link ends the gestures it began, and only those, when it stops; pausing leaves them.
TEST_F(MultipleParamLinkTest, EndsTheGesturesItBeganOnItsTargetsWhenItStops)
{
    enum class Stop
    {
        Pause,
        Disable,
        Disconnect,
        Destroy
    };
    for (Stop stop : {Stop::Pause, Stop::Disable, Stop::Disconnect, Stop::Destroy})
    {
        CCaptureParam& source = MakeParam(0);
        CCaptureParam& mirrored = MakeParam(0);
        CCaptureParam& held = MakeParam(0);
        // On the heap so that the Destroy case can end the link while its parameters live on.
        auto link = std::make_unique<Link>();
        link->AddSource(&source);
        link->AddTarget(&mirrored);
        link->AddTarget(&held);
        link->SetEnabled(true);
        // Begun before the source's gesture, so it is not one the link began and must survive each
        // way of stopping.
        held.BeginCapture();
        source.BeginCapture();
        ASSERT_TRUE(mirrored.IsCaptured());
        if (stop == Stop::Pause)
            link->Pause(true);
        else if (stop == Stop::Disable)
            link->SetEnabled(false);
        else if (stop == Stop::Disconnect)
            link->Disconnect();
        else
            link.reset();
        EXPECT_EQ(mirrored.IsCaptured(), stop == Stop::Pause) << static_cast<int>(stop);
        EXPECT_TRUE(held.IsCaptured()) << static_cast<int>(stop);
    }
}

TEST_F(MultipleParamLinkTest, MirrorsGesturesToTheOtherTargets)
{
    CCaptureParam& a = MakeParam(0);
    CCaptureParam& b = MakeParam(0);
    CParamRecorder aRecorder(a);
    m_Link.AddSource(&a);
    m_Link.AddSource(&b);
    m_Link.AddTarget(&a);
    m_Link.AddTarget(&b);
    m_Link.SetEnabled(true);
    a.BeginCapture();
    EXPECT_TRUE(b.IsCaptured());
    // a is a target too, but as the origin it gets no second begin from the link.
    EXPECT_EQ(aRecorder.CountOf("begin"), 1);
    a.EndCapture();
    EXPECT_FALSE(b.IsCaptured());
}

TEST(MultipleCurveLink, WritesTheOperationOverCopiesOfTheSourceCurves)
{
    CCaptureCurve f(new CaptureTest::CCountingFunction(5), true);
    CCaptureCurve g(new CaptureTest::CCountingFunction(2), true);
    CCaptureCurve target;
    CMultipleCaptureCurveLink link;
    link.AddSource(&f);
    link.AddSource(&g);
    link.SetEnabled(true);
    const Morvane::Math::CFunctionsDiff difference;
    // The difference follows the order of the sources: 5 - 2 = 3, where the reverse order would
    // give -3.
    link.SetOperation(difference);

    // Counting starts after the set-up, so only copies made from here on are counted. Two remain
    // in the end, one of f and one of g.
    CaptureTest::Counts::Reset();
    link.AddTarget(&target);
    EXPECT_EQ(target.GetValue().GetValue(0), 3);
    // Only the target's own copies are left.
    EXPECT_EQ(CaptureTest::Counts::s_Clones - CaptureTest::Counts::s_Deletes, 2);
}

TEST(MultipleStringLink, JoinsTheTextsIntoEveryTargetTheOriginIncluded)
{
    CCaptureString a("a");
    CCaptureString empty("");
    CCaptureString c("x");
    CCaptureString target;
    CMultipleCaptureStringLink link;
    link.AddSource(&a);
    link.AddSource(&empty);
    link.AddSource(&c);
    link.AddTarget(&target);
    link.AddTarget(&c);
    link.SetSeparator(",");
    link.SetEnabled(true);
    EXPECT_STREQ(target.GetValue(), "a,,x");
    EXPECT_STREQ(c.GetValue(), "a,,x");

    // c is both source and target: its new text is read and then replaced by the joined one. The
    // link's own write must not cause another join, which would lengthen the text again.
    c.SetValue("c");
    EXPECT_STREQ(target.GetValue(), "a,,c");
    EXPECT_STREQ(c.GetValue(), "a,,c");
}

} // namespace
