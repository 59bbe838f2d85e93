/*
 * Checks how curve and surface information supply a default function, computed from the last axis
 * or set explicitly. A computed default tracks the default of the Y axis for a curve and of the Z
 * axis for a surface until an explicit one replaces it. The tests change axes or copy information,
 * then read the default at one point and count how often the changed event fired.
 */
#include "Morvane/DataModel/CCurveInfo.h"

#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/Math/CConstantBinaryFunction.h"
#include "Morvane/Math/CConstantFunction.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

using namespace Morvane::DataModel::Objects;
using Morvane::Math::CConstantBinaryFunction;
using Morvane::Math::CConstantFunction;
using Morvane::Tests::CFunctionCommand;

namespace
{

CParamInfo Axis(double defaultValue)
{
    return CParamInfo(Real, -100.0, 100.0, defaultValue, "axis", nullptr, nullptr);
}

// The defaults used here are constant functions, so one point anywhere is enough to read the
// value.
double DefaultOf(const IConstCurveInfo& info)
{
    return info.GetDefaultCurve().GetValue(0.25);
}

double DefaultOf(const IConstSurfaceInfo& info)
{
    return info.GetDefaultSurface().GetValue(0.25, 0.75);
}

// Counts how often an event fires during its own lifetime. It keeps a reference to the event and
// must therefore be destroyed before the object that owns it, so declare it after that object.
class EventCounter
{
public:
    explicit EventCounter(Morvane::Core::IEventProvider& event) : m_Event(event)
    {
        m_Event.Connect(&m_Command);
    }
    // The event holds a pointer to the member command, which is about to go.
    ~EventCounter() { m_Event.DisconnectAll(&m_Command); }
    int Count() const { return m_Command.GetRunCount(); }

private:
    Morvane::Core::IEventProvider& m_Event;
    CFunctionCommand m_Command{nullptr};
};

TEST(CurveInfoTest, ComputedDefaultFollowsTheYAxis)
{
    CCurveInfo info("curve", nullptr);
    EXPECT_EQ(DefaultOf(info), 0.0);
    info.SetYInfo(Axis(5));
    EXPECT_EQ(DefaultOf(info), 5.0);
}

TEST(CurveInfoTest, AnAxisChangeFiresTheInformationOnce)
{
    CCurveInfo info;
    EventCounter changed(info.GetChangedEvent());
    info.SetXInfo(Axis(1));
    EXPECT_EQ(changed.Count(), 1);

    // Copying reconnects the axis listener; it must still fire once, not twice.
    info.CopyFrom(static_cast<const IConstCurveInfo&>(CCurveInfo()));
    EXPECT_EQ(changed.Count(), 2);
    info.SetYInfo(Axis(2));
    EXPECT_EQ(changed.Count(), 3);
}

TEST(CurveInfoTest, AnExplicitDefaultNoLongerFollowsTheAxes)
{
    CCurveInfo info;
    // The argument is a temporary, gone before the default is read, so the 8 must come from a copy
    // the information keeps.
    info.SetDefaultCurve(CConstantFunction(8));
    info.SetYInfo(Axis(5));
    EXPECT_EQ(DefaultOf(info), 8.0);

    // Setting the current default again must not read freed memory.
    info.SetDefaultCurve(info.GetDefaultCurve());
    EXPECT_EQ(DefaultOf(info), 8.0);
}

TEST(CurveInfoTest, CopiesKeepAComputedDefaultOnlyWhenCopiedAsTheSameClass)
{
    CCurveInfo source("curve", nullptr, Axis(0), Axis(3));

    CCurveInfo sameClass(source);
    // The cast picks the copy from the interface, which turns the computed 3 into an explicit
    // default; the plain copy keeps computing and moves to 6 with its axis.
    CCurveInfo fromInterface(static_cast<const IConstCurveInfo&>(source));
    sameClass.SetYInfo(Axis(6));
    fromInterface.SetYInfo(Axis(6));

    EXPECT_EQ(DefaultOf(sameClass), 6.0);
    EXPECT_EQ(DefaultOf(fromInterface), 3.0);
    EXPECT_EQ(DefaultOf(source), 3.0);
}

TEST(SurfaceInfoTest, ComputedDefaultFollowsTheZAxis)
{
    CSurfaceInfo info("surface", nullptr, Axis(1), Axis(7), Axis(3));
    EXPECT_EQ(DefaultOf(info), 3.0);
    info.SetZInfo(Axis(4));
    EXPECT_EQ(DefaultOf(info), 4.0);
    // From here the Z axis no longer counts: the default stays 9 though the axis default becomes
    // 2.
    info.SetDefaultSurface(CConstantBinaryFunction(9));
    info.SetZInfo(Axis(2));
    EXPECT_EQ(DefaultOf(info), 9.0);
}

TEST(SurfaceInfoTest, CopyFromReplacesTheDefaultLikeACurveInformation)
{
    CSurfaceInfo target("surface", nullptr, Axis(0), Axis(0), Axis(1));
    EXPECT_EQ(DefaultOf(target), 1.0); // caches the computed constant
    CSurfaceInfo source("other", nullptr, Axis(0), Axis(0), Axis(4));
    EventCounter changed(target.GetChangedEvent());

    target.CopyFrom(static_cast<const IConstSurfaceInfo&>(source));
    EXPECT_EQ(changed.Count(), 1);
    EXPECT_EQ(DefaultOf(target), 4.0);
    EXPECT_STREQ(target.GetName(), "other");
    // The copied default is explicit now.
    target.SetZInfo(Axis(5));
    EXPECT_EQ(DefaultOf(target), 4.0);
}

TEST(FunctionInfoTest, CopyingOntoItselfIsSafe)
{
    CCurveInfo curve("curve", "comment", Axis(1), Axis(2));
    EXPECT_EQ(DefaultOf(curve), 2.0);
    EventCounter curveChanged(curve.GetChangedEvent());
    // Source and target are the same object, so the axes, texts and default must survive being
    // read while they are replaced.
    curve.CopyFrom(static_cast<const IConstCurveInfo&>(curve));
    EXPECT_EQ(curveChanged.Count(), 1);
    EXPECT_EQ(DefaultOf(curve), 2.0);
    EXPECT_EQ(curve.GetXInfo().GetDefault(), 1.0);
    EXPECT_STREQ(curve.GetComment(), "comment");

    CSurfaceInfo surface("surface", "comment", Axis(1), Axis(2), Axis(3));
    EXPECT_EQ(DefaultOf(surface), 3.0);
    EventCounter surfaceChanged(surface.GetChangedEvent());
    surface.CopyFrom(static_cast<const IConstSurfaceInfo&>(surface));
    EXPECT_EQ(surfaceChanged.Count(), 1);
    EXPECT_EQ(DefaultOf(surface), 3.0);
    EXPECT_EQ(surface.GetYInfo().GetDefault(), 2.0);
}

} // namespace
