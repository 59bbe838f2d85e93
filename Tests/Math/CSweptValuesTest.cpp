/*
 * Checks the ring-buffered histories of values and of curves: which points they accept, how they
 * interpolate, and what they hold after reading a stored state. Positions are times relative to
 * the newest point, so 0 is now and negative positions lie in the past; before the oldest point
 * the default applies. The reading tests write a history to a CTestDocument, often damage one
 * field, and read it back as a complete or an incremental stream.
 */
#include "MathTestSupport.h"

#include "Morvane/Math/CConstantFunction.h"
#include "Morvane/Math/CSweptCurvesFunction.h"
#include "Morvane/Math/CSweptValues.h"
#include "Morvane/Math/TFunction.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/TVectorSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Morvane::Math;
namespace Library = Morvane::Math::FunctionsLibrary;
using MathTest::CTestDocument;

namespace
{

TEST(SweptRings, HaveAPowerOfTwoSizeAndAtLeastTwoSlotsForOnePoint)
{
    struct Case
    {
        unsigned count;
        int size;
    };
    // The size is the count rounded up to a power of two, so 65 gives 128, but one point gets two
    // slots. A count of zero still gives a ring of one slot, which DiscardsAnInconsistentHistory
    // shows to be unreadable.
    for (const Case& c :
         {Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{3, 4}, Case{64, 64}, Case{65, 128}, Case{200, 256}})
    {
        CSweptValues values;
        values.SetPointsCount(c.count);
        EXPECT_EQ(values.GetRingSize(), c.size) << c.count;
        CSweptCurvesFunction curves;
        curves.SetPointsCount(c.count);
        EXPECT_EQ(curves.GetRingSize(), c.size) << c.count;
    }
}

// The points (0 s, 10), (1 s, 20), (2 s, 40) in a ring of 4, default -1.
CSweptValues ThreePoints()
{
    CSweptValues values;
    values.SetPointsCount(4);
    values.SetDefaultValue(-1);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns one.
    EXPECT_TRUE(values.AddValue(0, 10));
    EXPECT_TRUE(values.AddValue(1, 20));
    EXPECT_TRUE(values.AddValue(2, 40));
    return values;
}

TEST(SweptValues, InterpolateBetweenTheRecordedPoints)
{
    const CSweptValues values = ThreePoints();
    struct Case
    {
        double x;
        double expected;
    };
    // The newest time is 2 s, so -1.5 means 0.5 s, halfway between 10 and 20, which is 15.
    // Positions after the newest point give its value 40; -2 is exactly the oldest point, and
    // anything earlier gives the default -1.
    for (const Case& c : {Case{0, 40}, Case{3, 40}, Case{-0.5, 30}, Case{-1, 20}, Case{-1.5, 15},
                          Case{-2, 10}, Case{-2.5, -1}, Case{-1e300, -1}, Case{-INFINITY, -1}})
    {
        EXPECT_EQ(values.GetValue(c.x), c.expected) << c.x;
    }
    EXPECT_EQ(values.GetValue(std::numeric_limits<double>::quiet_NaN()), -1);
    // Three points over two seconds give a rate of 1, which counts the intervals and not the
    // points.
    EXPECT_EQ(values.GetPointsPerSecond(), 1.0);
}

TEST(SweptValues, WithOnePointGiveItNowAndTheDefaultBefore)
{
    CSweptValues values;
    values.SetPointsCount(1);
    values.SetDefaultValue(7);
    EXPECT_EQ(values.GetValue(0), 7);
    EXPECT_TRUE(values.AddValue(5, 3));
    EXPECT_EQ(values.GetValue(0), 3);
    // With a single point there is nothing to interpolate with, so even a slightly earlier
    // position gives the default.
    EXPECT_EQ(values.GetValue(-0.1), 7);
}

TEST(SweptValues, RefuseTimesThatDoNotFollowTheNewest)
{
    CSweptValues values = ThreePoints();
    // A time equal to the newest is refused too, and so is NaN. A refused call leaves the points
    // and the newest value as they were.
    EXPECT_FALSE(values.AddValue(2, 99));
    EXPECT_FALSE(values.AddValue(1.5, 99));
    EXPECT_FALSE(values.AddValue(std::numeric_limits<double>::quiet_NaN(), 99));
    EXPECT_EQ(values.GetPointsCount(), 3);
    EXPECT_EQ(values.GetValue(0), 40);

    // Sizing the ring again, even to the same count, clears it. That is why -100 is accepted
    // although 2 had been recorded before.
    values.SetPointsCount(4);
    EXPECT_TRUE(values.AddValue(-100, 1));
    EXPECT_EQ(values.GetValue(0), 1);

    CSweptValues neverSized;
    EXPECT_FALSE(neverSized.AddValue(0, 1));
    EXPECT_EQ(neverSized.GetValue(0), 0);
}

TEST(SweptValues, KeepTheNewestPointsOfAFullRing)
{
    CSweptValues values;
    values.SetPointsCount(4);
    // Six points go into four slots, so times 2 to 5 remain with values 20 to 50. Position -3.5
    // means 1.5 s, whose neighbour at 1 s has been overwritten, so the default 0 comes back.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(values.AddValue(i, 10 * i));
    }
    EXPECT_EQ(values.GetPointsCount(), 4);
    EXPECT_EQ(values.GetValue(0), 50);
    EXPECT_EQ(values.GetValue(-3), 20);
    EXPECT_EQ(values.GetValue(-3.5), 0);
    EXPECT_EQ(values.GetValue(-1.5), 35);

    // Positions stay relative to the newest recorded point. If they counted from 100, then -1.5
    // would mean 98.5 and could not give 35.
    values.SetLatestTime(100);
    EXPECT_EQ(values.GetValue(-1.5), 35);
}

TEST(SweptCurves, InterpolateTheRecordedCurvesInTime)
{
    CSweptCurvesFunction curves;
    curves.SetPointsCount(4);
    // A default that depends on y shows that y is passed on to it.
    curves.SetDefaultFunction(TFunction<&Library::Negate>());
    CConstantFunction curve(1);
    EXPECT_TRUE(curves.AddCurve(0, curve));
    // The curve was copied: changing it afterwards changes nothing.
    curve.SetValue(3);
    EXPECT_TRUE(curves.AddCurve(1, curve));
    for (double y : {-2.0, 0.0, 5.0})
    {
        // The curves are 1 at 0 s and 3 at 1 s, and -0.25 means 0.75 s, so the result is 1 + 0.75
        // * 2 = 2.5. Had the first curve not been copied, both would be 3.
        EXPECT_EQ(curves.GetValue(-0.25, y), 2.5);
        EXPECT_EQ(curves.GetValue(0, y), 3);
        EXPECT_EQ(curves.GetValue(-2, y), -y);
    }
    EXPECT_FALSE(curves.AddCurve(1, curve));
    EXPECT_EQ(curves.GetPointsPerSecond(), 1.0);
}

TEST(SweptReading, RestoresWhatWasSaved)
{
    CTestDocument document;
    CSweptValues written = ThreePoints();
    written.SetDuration(2.5);
    document.Write(written);
    CSweptValues read;
    EXPECT_TRUE(read.DeSerialize(document.Complete()));
    EXPECT_EQ(read.GetRingSize(), 4);
    EXPECT_EQ(read.GetDuration(), 2.5);
    for (double x : {0.0, -0.5, -1.5, -2.0, -2.5})
    {
        EXPECT_EQ(read.GetValue(x), written.GetValue(x)) << x;
    }
    // The newest time is restored as well, so recording can go on with any time after 2.
    EXPECT_TRUE(read.AddValue(3, 50));
}

// A stored history whose ring and indices disagree is discarded as a whole, and the object stays safe
// to record into: it has no ring until it is sized again.
TEST(SweptReading, DiscardsAnInconsistentHistory)
{
    struct Case
    {
        const char* name;
        unsigned pointsCount;
        const char* field;
        int value;
    };
    // Each row overwrites one stored field of a history with two points. The first overwrites
    // none, since a ring sized for no points is already unreadable as written.
    const Case cases[] = {
        {"ring of one", 0, nullptr, 0},
        {"mask larger than the rings", 128, "mask", 255},
        {"newest slot outside the ring", 4, "currentIndex", 4},
        {"newest slot far below the ring", 4, "currentIndex", -7},
        {"more points than slots", 4, "pointsCount", 5},
        {"points without a newest slot", 4, "currentIndex", -1},
    };
    for (const Case& c : cases)
    {
        CTestDocument document;
        CSweptValues written;
        written.SetPointsCount(c.pointsCount);
        written.SetDefaultValue(5);
        written.AddValue(0, 1);
        written.AddValue(1, 2);
        document.Write(written);
        if (c.field != nullptr)
        {
            document.Complete().WriteInt(c.field, c.value);
        }
        // The target starts with points and a default of -1, so the zeros below show that a failed
        // read also clears what was there.
        CSweptValues read = ThreePoints();
        EXPECT_FALSE(read.DeSerialize(document.Complete())) << c.name;
        EXPECT_EQ(read.GetRingSize(), 0) << c.name;
        EXPECT_EQ(read.GetValue(0), 0) << c.name;
        EXPECT_EQ(read.GetValue(-1), 0) << c.name;
        EXPECT_FALSE(read.AddValue(10, 1)) << c.name;

        CSweptCurvesFunction curves;
        EXPECT_FALSE(curves.DeSerialize(document.Complete())) << c.name;
        EXPECT_EQ(curves.GetValue(0, 3), 0) << c.name;
        EXPECT_FALSE(curves.AddCurve(10, CConstantFunction(1))) << c.name;
    }
}

TEST(SweptReading, SearchesSafelyWithAStoredRateThatIsNotANumber)
{
    CTestDocument document;
    document.Write(ThreePoints());
    document.Complete().WriteDouble("pointsPerSecond", std::numeric_limits<double>::quiet_NaN());
    CSweptValues read;
    EXPECT_TRUE(read.DeSerialize(document.Complete()));
    // The rate is only stored data here: the read succeeds, and the search still finds the right
    // neighbours without a usable rate.
    EXPECT_EQ(read.GetValue(-0.5), 30);
    EXPECT_EQ(read.GetValue(-2), 10);
}

TEST(SweptReading, MissingFieldsFollowTheStreamKind)
{
    CTestDocument document;
    document.Write(ThreePoints());
    document.Remove("defaultValue");
    CSweptValues incremental = ThreePoints();
    EXPECT_TRUE(incremental.DeSerialize(document.Incremental()));
    // Position -5 lies before the oldest point and so exposes the default. The incremental read
    // keeps -1; the complete read below resets it to 0 and returns false, yet still takes the
    // points.
    EXPECT_EQ(incremental.GetValue(-5), -1);
    CSweptValues complete = ThreePoints();
    EXPECT_FALSE(complete.DeSerialize(document.Complete()));
    EXPECT_EQ(complete.GetValue(-5), 0);
    EXPECT_EQ(complete.GetValue(-0.5), 30);

    // Writing again puts defaultValue back, so the version is the only field missing from the next
    // read.
    document.Write(ThreePoints());
    document.Remove("version");
    EXPECT_FALSE(complete.DeSerialize(document.Complete()));
    EXPECT_EQ(complete.GetValue(-0.5), 30);
}

// Curves of valid points and a default stored as null are read as constant 0 curves.
TEST(SweptReading, ReplacesNullCurvesByConstants)
{
    CTestDocument document;
    CSweptCurvesFunction written;
    written.SetPointsCount(2);
    written.SetDefaultFunction(CConstantFunction(9));
    written.AddCurve(0, CConstantFunction(4));
    written.AddCurve(1, CConstantFunction(8));
    document.Write(written);

    CSweptCurvesFunction read;
    EXPECT_TRUE(read.DeSerialize(document.Complete()));
    EXPECT_EQ(read.GetValue(-0.5, 0), 6);
    EXPECT_EQ(read.GetValue(-5, 0), 9);

    // Two items match the two points recorded above, so the ring and its indices stay consistent
    // and only the curves are null.
    Morvane::Core::TDynamicVector<Morvane::Serialization::CTypeSerializer> nulls(2);
    const Morvane::Serialization::TVectorSerializer<decltype(nulls)> list(&nulls, "value");
    document.Complete().WriteObject("values", list);
    document.WriteNullMember("defaultValue");
    CSweptCurvesFunction nullCurves;
    EXPECT_TRUE(nullCurves.DeSerialize(document.Complete()));
    EXPECT_EQ(nullCurves.GetValue(0, 3), 0);
    EXPECT_EQ(nullCurves.GetValue(-0.5, 3), 0);
    EXPECT_EQ(nullCurves.GetValue(-5, 3), 0);

    // Read into an object with curves, the null items keep them.
    EXPECT_TRUE(read.DeSerialize(document.Complete()));
    // Halfway between the kept curves 4 and 8; curves replaced by constants would give 0 here.
    EXPECT_EQ(read.GetValue(-0.5, 0), 6);
}

TEST(SweptCopies, AreIndependent)
{
    auto original = std::make_unique<CSweptCurvesFunction>();
    original->SetPointsCount(2);
    original->AddCurve(0, TFunction<&Library::Square>());
    const std::unique_ptr<IBinaryFunction> copy(original->Clone());
    // Both clearing and destroying the original must leave the clone's curve alone; a shared curve
    // would be gone by the time it is evaluated.
    original->SetPointsCount(2);
    original.reset();
    EXPECT_EQ(copy->GetValue(0, 3), 9);
}

} // namespace
