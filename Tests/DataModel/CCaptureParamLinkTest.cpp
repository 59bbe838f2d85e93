/*
 * Connects sources to targets through one-way links and checks which actions write to the target,
 * in what order and with what value. A value passes through the source range, the transfer
 * function, the reverse and the target range, or in relative mode only its change is added to the
 * target. Parameter links get most of the tests; the last one runs string, curve, surface and
 * custom property links through the same enabling step. Recorders and a counting link expose
 * writes and gestures that leave no trace in the final value. Links that outlive a test's local
 * parameter are disconnected from it before the test returns.
 */
#include "Morvane/DataModel/CCaptureParamLink.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureCurveLink.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureCustomPropertyLink.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CCaptureStringLink.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/CCaptureSurfaceLink.h"
#include "Morvane/DataModel/ResponseCurve.h"

#include "CaptureTestDoubles.h"
#include "LinkTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvane::DataModel::Objects;
using LinkTest::Configure;
using LinkTest::CParamRecorder;
using Morvane::Tests::CFunctionCommand;

namespace
{

// A source with the range 0 to 10 at 5 and a target with the range 0 to 10 at 0.
class ParamLinkTest : public ::testing::Test
{
protected:
    ParamLinkTest()
    {
        Configure(m_Source, 0, 10, 5);
        Configure(m_Target, 0, 10, 0);
        m_Link.GetEnableChangedEvent().Connect(&m_EnableChanged);
    }
    // The command is declared after the link and destroyed before it, so it must leave the event
    // here.
    ~ParamLinkTest() override { m_Link.GetEnableChangedEvent().DisconnectAll(&m_EnableChanged); }

    CCaptureParam m_Source;
    CCaptureParam m_Target;
    CParamRecorder m_TargetRecorder{m_Target};
    CCaptureParamLink m_Link{&m_Source, &m_Target};
    CFunctionCommand m_EnableChanged{nullptr};
};

TEST_F(ParamLinkTest, WritesNothingUntilEnabledThenTheSourceValueUnlessModifyOnly)
{
    for (bool modifyOnly : {false, true})
    {
        CCaptureParam target;
        Configure(target, 0, 10, 0);
        CCaptureParamLink link(&m_Source, &target);
        // Set before enabling, since enabling is the step whose write it suppresses.
        link.m_ModifyOnly = modifyOnly;
        // The source stands at 5 in the first pass and at 7 in the second, so both writes are real
        // changes that a disabled link must not pass on.
        m_Source.SetValue(modifyOnly ? 4 : 6);
        EXPECT_EQ(target.GetValue(), 0) << modifyOnly;
        link.SetEnabled(true);
        EXPECT_EQ(target.GetValue(), modifyOnly ? 0 : 6) << modifyOnly;
        m_Source.SetValue(7);
        EXPECT_EQ(target.GetValue(), 7) << modifyOnly;
    }
}

TEST_F(ParamLinkTest, ModifyOnlyWritesOnlyOnSourceChanges)
{
    m_Link.m_ModifyOnly = true;
    m_Link.SetEnabled(true);
    // From here to the range change, each group of steps is an occasion on which a link may write
    // by itself: resuming, a new target, the settings and a new range. None of them may reach a
    // target in this mode.
    m_Link.Pause(true);
    m_Link.Pause(false);
    CCaptureParam other;
    Configure(other, 0, 10, 0);
    CParamRecorder otherRecorder(other);
    m_Link.SetTarget(&other);
    m_Link.SetReverse(true);
    m_Link.SetReverse(false);
    m_Link.SetNormalized(true);
    m_Link.SetResponseCurve(8);
    // This also removes the square set one line above. With it still in place the final write
    // would give 0.04 of 20, which is 0.8 instead of 4.
    m_Link.SetTransferFunction(nullptr, false);
    m_Link.SetRelative(true);
    m_Link.SetRelative(false);
    other.GetInfo().SetMax(20);
    EXPECT_TRUE(otherRecorder.m_Values.empty());
    EXPECT_TRUE(m_TargetRecorder.m_Values.empty());

    m_Source.SetValue(2);
    EXPECT_EQ(other.GetValue(), 4); // normalized: 0.2 of the new range 0 to 20
    m_Link.Disconnect();
}

TEST_F(ParamLinkTest, ForwardsAGestureOfTheSourceBeforeTheInitialUpdateAndEndsItOnDisable)
{
    m_Source.BeginCapture();
    m_Link.SetEnabled(true);
    EXPECT_EQ(m_TargetRecorder.m_Events, (std::vector<std::string>{"begin", "=5.000000"}));

    m_Link.SetEnabled(false);
    // The repeated call changes nothing, which is why there is one "end" and only two runs of the
    // event, one for enabling and one for disabling.
    m_Link.SetEnabled(false);
    EXPECT_FALSE(m_Target.IsCaptured());
    EXPECT_EQ(m_TargetRecorder.CountOf("end"), 1);
    EXPECT_EQ(m_EnableChanged.GetRunCount(), 2);
}

TEST_F(ParamLinkTest, PauseKeepsAForwardedGestureAndResumeRestartsIt)
{
    m_Link.SetEnabled(true);
    m_Source.BeginCapture();
    m_Link.Pause(true);
    m_Source.SetValue(8);
    // Pausing holds back values but leaves the forwarded gesture open, so the target stays
    // captured at 5 while the source moves to 8.
    EXPECT_TRUE(m_Target.IsCaptured());
    EXPECT_EQ(m_Target.GetValue(), 5);

    m_TargetRecorder.Clear();
    m_Link.Pause(false);
    // The source is still captured, so resuming closes the old gesture, opens a new one and only
    // then writes the value that was missed.
    EXPECT_EQ(m_TargetRecorder.m_Events, (std::vector<std::string>{"end", "begin", "=8.000000"}));
    EXPECT_EQ(m_EnableChanged.GetRunCount(), 1);

    // With the source's gesture over meanwhile, resuming only ends the forwarded one.
    m_Link.Pause(true);
    m_Source.EndCapture();
    EXPECT_TRUE(m_Target.IsCaptured());
    m_Link.Pause(false);
    EXPECT_FALSE(m_Target.IsCaptured());
}

TEST_F(ParamLinkTest, NewSourceOnAnEnabledLinkRestartsIt)
{
    m_Link.SetEnabled(true);
    CCaptureParam other;
    Configure(other, 0, 10, 9);
    m_Link.SetSource(&other);
    // One run for enabling and two for the restart, which switches the link off and on around the
    // change of source.
    EXPECT_EQ(m_EnableChanged.GetRunCount(), 3);
    EXPECT_EQ(m_Target.GetValue(), 9);
    // The old source is no longer listened to; a leftover listener would write 1 here.
    m_Source.SetValue(1);
    EXPECT_EQ(m_Target.GetValue(), 9);
    m_Link.Disconnect();
}

// A plain parameter link that counts its writes and the gesture begins it hears.
class CCountingLink
    : public Morvane::DataModel::TCaptureObjectLink<CCaptureParamLink::ISource, CCaptureParamLink::ITarget>
{
public:
    CCountingLink(Source* source, Target* target) : TCaptureObjectLink(source, target) {}

    int m_Writes = 0;
    int m_Begins = 0;

protected:
    void UpdateTarget() override
    {
        // Counts the call before the base class acts, so an update that leaves the target's value
        // as it was still counts.
        ++m_Writes;
        TCaptureObjectLink::UpdateTarget();
    }
    void OnSourceBeginCapture() override
    {
        ++m_Begins;
        TCaptureObjectLink::OnSourceBeginCapture();
    }
};

// Setting the source a link has already moves its listeners rather than doubling them, and leaves the
// link as active as it was: an enabled one writes once on the way, a disabled one not at all.
TEST_F(ParamLinkTest, SettingTheSameSourceAgainKeepsTheLinkAsItWas)
{
    for (bool enabled : {true, false})
    {
        CCountingLink link(&m_Source, &m_Target);
        link.SetEnabled(enabled);
        // Drops the write made by enabling, so the two calls that follow account for the 2
        // expected below.
        link.m_Writes = 0;
        link.SetSource(&m_Source);
        link.SetSource(&m_Source);
        EXPECT_EQ(link.IsEnabled(), enabled);
        EXPECT_EQ(link.m_Writes, enabled ? 2 : 0);

        // Adding 1 makes sure the value really changes, from 5 to 6 in the first pass and from 6
        // to 7 in the second.
        m_Source.SetValue(m_Source.GetValue() + 1);
        m_Source.BeginCapture();
        m_Source.EndCapture();
        EXPECT_EQ(link.m_Writes, enabled ? 3 : 0) << enabled;
        // A doubled listener would give 2. The disabled link also hears the begin, so its
        // listeners stay connected while it is off.
        EXPECT_EQ(link.m_Begins, 1) << enabled;
    }
}

TEST_F(ParamLinkTest, ANullTargetIsNeverWritten)
{
    for (bool modifyOnly : {false, true})
    {
        CCountingLink link(&m_Source, nullptr);
        link.m_ModifyOnly = modifyOnly;
        link.SetEnabled(true);
        // Counting starts after enabling, so the checks below cover only the two calls that set a
        // target.
        link.m_Writes = 0;
        link.SetTarget(nullptr);
        EXPECT_EQ(link.m_Writes, 0) << modifyOnly;
        link.SetTarget(&m_Target);
        // The link is already running, so its first real target gets one write at once unless it
        // waits for source changes.
        EXPECT_EQ(link.m_Writes, modifyOnly ? 0 : 1) << modifyOnly;
    }
}

// The ends of a previous gesture never stay open on a target the link lets go of.
TEST_F(ParamLinkTest, EndsAForwardedGestureOnTheTargetItLetsGo)
{
    enum class Release
    {
        NewTarget,
        Disconnect,
        Destroy
    };
    for (Release release : {Release::NewTarget, Release::Disconnect, Release::Destroy})
    {
        CCaptureParam target;
        CCaptureParam other;
        // Held by pointer so that the last case can destroy the link while both targets are still
        // alive to be checked.
        auto link = std::make_unique<CCaptureParamLink>(&m_Source, &target);
        link->SetEnabled(true);
        m_Source.BeginCapture();
        ASSERT_TRUE(target.IsCaptured());
        if (release == Release::NewTarget)
            link->SetTarget(&other);
        else if (release == Release::Disconnect)
            link->Disconnect();
        else
            link.reset();
        EXPECT_FALSE(target.IsCaptured()) << static_cast<int>(release);
        // The source is shared by the three passes; its gesture has to be closed so that the next
        // pass starts without one.
        m_Source.EndCapture();
    }
}

TEST_F(ParamLinkTest, DisconnectKeepsTheEnabledFlagForNewEnds)
{
    m_Link.SetEnabled(true);
    m_Link.Disconnect();
    EXPECT_TRUE(m_Link.IsEnabled());
    m_Source.SetValue(3);
    EXPECT_EQ(m_Target.GetValue(), 5);
    // No call to SetEnabled follows: the flag survived the disconnect, so having both ends again
    // is enough to write 3.
    m_Link.SetSource(&m_Source);
    m_Link.SetTarget(&m_Target);
    EXPECT_EQ(m_Target.GetValue(), 3);
}

TEST(ParamLinkTransfer, MapsThroughTheRangesTheCurveAndTheReverse)
{
    struct Case
    {
        double sourceMin, sourceMax;
        bool normalized, reverse;
        double x, expected;
    };
    // The target range is 100 to 200. Normalized, 2 out of 0 to 10 is 0.2 and gives 120, while the
    // reverse turns it into 0.8 and gives 180. Without normalizing, 120 stays as it is and the
    // reverse mirrors it inside the target range: 100 + 200 - 120 = 180.
    const Case cases[] = {
        {0, 10, true, false, 5, 150},  {0, 10, true, true, 5, 150},     {0, 10, true, false, 2, 120},
        {0, 10, true, true, 2, 180},   {0, 200, false, true, 120, 180}, {0, 200, false, false, 120, 120},
        {3, 3, true, false, 3.5, 150}, // equal bounds: x - min, here 0.5
    };
    for (const Case& c : cases)
    {
        CCaptureParam source;
        CCaptureParam target;
        Configure(source, c.sourceMin, c.sourceMax, c.sourceMin);
        Configure(target, 100, 200, 100);
        CCaptureParamLink link(&source, &target);
        link.SetNormalized(c.normalized);
        link.SetReverse(c.reverse);
        // The value is handed in directly rather than set on the source, so the table can use 3.5
        // with a source range of 3 to 3.
        EXPECT_DOUBLE_EQ(link.TransferValue(c.x), c.expected)
            << c.sourceMin << ".." << c.sourceMax << " n" << c.normalized << " r" << c.reverse << " x" << c.x;
    }
}

TEST(ParamLinkTransfer, AppliesTheTransferFunctionBeforeTheReverse)
{
    CCaptureParam source;
    CCaptureParam target;
    Configure(source, 0, 1, 0.5);
    Configure(target, 0, 1, 0);
    CCaptureParamLink link(&source, &target);
    link.SetNormalized(true);
    link.SetResponseCurve(8); // the square
    EXPECT_DOUBLE_EQ(link.TransferValue(0.5), 0.25);
    link.SetReverse(true);
    // 0.5 squared is 0.25 and its reverse is 0.75. Reversing first would give 0.25 again, so this
    // value tells the two orders apart.
    EXPECT_DOUBLE_EQ(link.TransferValue(0.5), 0.75);
}

class RelativeParamLinkTest : public ::testing::Test
{
protected:
    RelativeParamLinkTest()
    {
        Configure(m_Source, 0, 100, 3);
        Configure(m_Target, 100, 200, 150);
        // Relative mode is set before enabling, because an absolute first write would replace the
        // 150 with 3 clamped to 100.
        m_Link.SetRelative(true);
        m_Link.SetEnabled(true);
    }

    CCaptureParam m_Source;
    CCaptureParam m_Target;
    CCaptureParamLink m_Link{&m_Source, &m_Target};
};

TEST_F(RelativeParamLinkTest, AddsTheSourceMovesToTheTargetWithinItsRange)
{
    EXPECT_EQ(m_Target.GetValue(), 150);
    // The source moves from 3 to 5, so the target gains 2.
    m_Source.SetValue(5);
    EXPECT_EQ(m_Target.GetValue(), 152);
    // The move of 55 would lead to 207 and stops at 200. The excess is not remembered: the next
    // move of -2 counts from 200 and gives 198.
    m_Source.SetValue(60);
    EXPECT_EQ(m_Target.GetValue(), 200);
    m_Source.SetValue(58);
    EXPECT_EQ(m_Target.GetValue(), 198);
}

TEST_F(RelativeParamLinkTest, SwitchingRelativeModeOffWritesTheAbsoluteValue)
{
    // The mode is already on, so only the next call changes anything.
    m_Link.SetRelative(true);
    m_Link.SetRelative(false);
    EXPECT_EQ(m_Target.GetValue(), 100); // 3 clamped into the target's range
}

TEST_F(ParamLinkTest, SwitchingRelativeModeOnWritesNothing)
{
    m_Link.SetEnabled(true);
    // Takes the target away from the source's 5, so that an absolute write on the mode change
    // would show.
    m_Target.SetValue(1);
    m_Link.SetRelative(true);
    EXPECT_EQ(m_Target.GetValue(), 1);
}

TEST_F(ParamLinkTest, ReverseWritesTheTargetEvenWhenDisabledOrPausedThenFires)
{
    for (bool paused : {false, true})
    {
        // The first pass runs with the link disabled and not paused, the second with it enabled
        // and paused.
        m_Link.SetEnabled(paused);
        m_Link.Pause(paused);
        // Undoes the reverse left by the first pass, before the command is connected and could
        // count it.
        m_Link.SetReverse(false);
        double seen = -1;
        // Reads the target at the moment the event fires, which proves that the write comes before
        // the event and not after it.
        CFunctionCommand reverseChanged([&] { seen = m_Target.GetValue(); });
        m_Link.GetReverseChangedEvent().Connect(&reverseChanged);
        m_Source.SetValue(paused ? 3 : 4);
        m_Link.SetReverse(true);
        // Source values of 4 and 3 become 0 + 10 - 4 = 6 and 0 + 10 - 3 = 7.
        EXPECT_EQ(seen, paused ? 7 : 6) << paused; // mirrored inside 0 to 10
        EXPECT_EQ(reverseChanged.GetRunCount(), 1);
        m_Link.GetReverseChangedEvent().DisconnectAll(&reverseChanged);
    }
}

TEST_F(ParamLinkTest, ANewTargetRangeRemapsTheValueWhileRunning)
{
    // The link was built with its target: it watches that target's information from the start.
    m_Link.SetNormalized(true);
    m_Link.SetEnabled(true);
    EXPECT_EQ(m_Target.GetValue(), 5);
    m_Target.GetInfo().SetMax(20);
    // The source stands at half of its range, and half of 0 to 20 is 10.
    EXPECT_EQ(m_Target.GetValue(), 10);

    m_Link.Pause(true);
    m_Target.GetInfo().SetMax(40);
    EXPECT_EQ(m_Target.GetValue(), 10);

    // A target set later is watched, the previous one no longer.
    m_Link.Pause(false);
    CCaptureParam other;
    Configure(other, 0, 10, 0);
    m_Link.SetTarget(&other);
    m_Target.GetInfo().SetMax(100);
    EXPECT_EQ(m_Target.GetValue(), 20);
    other.GetInfo().SetMax(2);
    EXPECT_EQ(other.GetValue(), 1);
    m_Link.Disconnect();
}

TEST_F(ParamLinkTest, ResponseCurvesAreSharedAndOwnedFunctionsAreDeletedWhenReplaced)
{
    bool deleted = false;
    auto* function = new CaptureTest::CCountingFunction(7, &deleted);
    // Passing true hands the function to the link, which has to delete it once it is replaced.
    m_Link.SetTransferFunction(function, true);
    EXPECT_EQ(m_Target.GetValue(), 7); // settings write even while disabled
    // Setting the function already in place must not count as a replacement, or the link would
    // delete the one it goes on using.
    m_Link.SetTransferFunction(function, true);
    EXPECT_FALSE(deleted);

    m_Link.SetResponseCurve(4);
    EXPECT_TRUE(deleted);
    const Morvane::Math::IFunction* curve = nullptr;
    const Morvane::Math::IFunction* inverse = nullptr;
    GetResponseCurveFunctions(4, curve, inverse);
    // Comparing addresses shows that the link uses the shared curve itself and not a copy, so it
    // must not delete it.
    EXPECT_EQ(m_Link.GetTransferFunction(), curve);
    // Replacing and destroying a shared curve deletes nothing (the sanitizer would see it).
    m_Link.SetResponseCurve(6);
}

TEST(ParamLinkCycle, ComesToRestAfterOnePass)
{
    CCaptureParam a;
    CCaptureParam b;
    Configure(a, 0, 200, 50);
    Configure(b, 0, 100, 50);
    CParamRecorder aRecorder(a);
    CParamRecorder bRecorder(b);
    CCaptureParamLink fromA(&a, &b);
    CCaptureParamLink fromB(&b, &a);
    // Both parameters already stand at 50, so enabling the two links leaves no entry in either
    // record.
    fromA.SetEnabled(true);
    fromB.SetEnabled(true);

    // The target b clamps 150 to 100, and the link back writes that 100 to a. The first link then
    // brings 100 to b once more, where nothing changes, and the cycle stops.
    a.SetValue(150);
    EXPECT_EQ(bRecorder.m_Values, std::vector<double>{100});
    EXPECT_EQ(aRecorder.m_Values, (std::vector<double>{150, 100}));
}

TEST(PlainLinks, CopyTextsAndCurvesIntoTheTarget)
{
    CCaptureString source("one");
    CCaptureString target;
    CCaptureStringLink link(&source, &target);
    link.SetEnabled(true);
    EXPECT_STREQ(target.GetValue(), "one");
    source.SetValue("two");
    EXPECT_STREQ(target.GetValue(), "two");

    CCaptureCurve sourceCurve(new CaptureTest::CCountingFunction(3), true);
    CCaptureCurve targetCurve;
    CCaptureCurveLink curveLink(&sourceCurve, &targetCurve);
    curveLink.SetEnabled(true);
    EXPECT_EQ(targetCurve.GetValue().GetValue(0), 3);
    // The target keeps an object of its own: the values match but the addresses differ.
    EXPECT_NE(&targetCurve.GetValue(), &sourceCurve.GetValue());

    CCaptureSurface sourceSurface(new CaptureTest::CCountingBinaryFunction(4), true);
    CCaptureSurface targetSurface;
    CCaptureSurfaceLink surfaceLink(&sourceSurface, &targetSurface);
    surfaceLink.SetEnabled(true);
    EXPECT_EQ(targetSurface.GetValue().GetValue(0, 0), 4);

    // Neither property has a factory, so the value is copied without an initializer taking part.
    CCaptureCustomProperty sourceProperty;
    CCaptureCustomProperty targetProperty;
    sourceProperty.SetValue(CaptureTest::CIntValue(5));
    CCaptureCustomPropertyLink propertyLink(&sourceProperty, &targetProperty);
    propertyLink.SetEnabled(true);
    const auto* copied = static_cast<const CaptureTest::CIntValue*>(
        targetProperty.GetValue().GetInterface(CaptureTest::CIntValue::kClassId));
    // Stops the test when the lookup by class id finds nothing, as the next line reads through the
    // pointer.
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_Value, 5);
}

} // namespace
