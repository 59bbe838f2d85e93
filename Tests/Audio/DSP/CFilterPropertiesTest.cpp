/*
 * A filter's input values are kept per kind (parameters, strings, curves, surfaces, custom
 * properties), each entry paired with a change flag, and these tests check that values and flags
 * stay in step. Parameters are plain numbers, while the other kinds hold reference-counted items
 * that containers share, so many checks compare pointers, reference counts and the number of live
 * curves. Typical flow is to size or fill a container from a filter, clear the flags that filling
 * sets, flag single entries and copy those to another container. The adapter tests then read the
 * same source through a window for each kind.
 */
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/CFilterPropertiesAdapter.h"
#include "Morvane/Core/MTRefCountItem.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"

#include "Support/DummyFilter.h"

#include <gtest/gtest.h>

using namespace Morvane::Audio::DSP;
using Morvane::Tests::CDummyFilter;

namespace
{

// Writes start, start + 1 and so on. Tests that look at flags set or clear them explicitly after
// this call.
void SetParams(CFilterProperties& properties, double start)
{
    for (int i = 0; i < properties.GetParams().GetCount(); ++i)
    {
        properties.GetParams().SetValue(i, start + i);
    }
}

// Counts flags instead of asking whether there is one, so that a flag too many is noticed as well.
int CountDirty(const IConstFilterProperties& properties, int32_t kind)
{
    int dirty = 0;
    const auto& flags = properties.GetDirty(kind);
    for (int i = 0; i < flags.GetCount(); ++i)
    {
        dirty += flags.GetItem(i).IsDirty() ? 1 : 0;
    }
    return dirty;
}

} // namespace

TEST(CFilterPropertiesTest, ResizeFollowsTheFiltersInputCountsAndAddsNeutralEntries)
{
    CFilterProperties properties;
    // The filter is a temporary that is gone after this statement, so Resize can take counts from
    // it but must not keep a reference.
    properties.Resize(CDummyFilter(5, 2, 1, 3, 1));
    // Indexed by kind. The order of the filter's constructor arguments is the order of the kind
    // constants, which the loop below relies on.
    const int expected[] = {5, 2, 1, 3, 1};
    EXPECT_EQ(5, properties.GetParams().GetCount());
    EXPECT_EQ(2, properties.GetStrings().GetCount());
    EXPECT_EQ(1, properties.GetCurves().GetCount());
    EXPECT_EQ(3, properties.GetSurfaces().GetCount());
    EXPECT_EQ(1, properties.GetCustomProperties().GetCount());
    for (int kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        EXPECT_EQ(expected[kind], properties.GetDirty(kind).GetCount()) << "kind " << kind;
    }
    // A new entry of an item kind is null, whereas a new parameter is 0.0. Code that reads a
    // container after a mere Resize has to expect null items.
    EXPECT_EQ(nullptr, properties.GetStrings().GetValue(1));

    // Dropping one entry keeps its storage; growing again must not bring back its old value or flag.
    SetParams(properties, 7.0);
    properties.SetAllChanged();
    properties.Resize(CDummyFilter(4, 2, 1, 3, 1));
    properties.Resize(CDummyFilter(5, 2, 1, 3, 1));
    EXPECT_EQ(7.0, properties.GetParams().GetValue(0));
    EXPECT_EQ(10.0, properties.GetParams().GetValue(3));
    // Entry 4 held 11.0 and was flagged before the shrink to four entries; entry 3, which was
    // never dropped, keeps both its 10.0 and its flag.
    EXPECT_EQ(0.0, properties.GetParams().GetValue(4));
    EXPECT_TRUE(properties.GetDirty(kFilterInputParams).GetItem(3).IsDirty());
    EXPECT_FALSE(properties.GetDirty(kFilterInputParams).GetItem(4).IsDirty());
}

TEST(CFilterPropertiesTest, SetToDefaultsCreatesFlaggedItemsFromTheDefaults)
{
    CDummyFilter filter(3, 1, 1, 1, 1);
    CFilterProperties properties;
    // The container was not sized before: setting the defaults also brings it to the filter's
    // counts.
    properties.SetToDefaults(filter);

    // The comparison is exact. The third literal is the double that 0.1 + 0.2 yields, which is not
    // the double nearest to 0.3.
    const double defaults[] = {0.1, 0.2, 0.30000000000000004};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(defaults[i], properties.GetParams().GetValue(i));
    }
    EXPECT_STREQ("default 0", properties.GetStrings().GetValue(0)->Get());
    // A count of 1 means that the container is the only holder; a reference left over from
    // creating the item would show as 2 and keep it alive forever.
    EXPECT_EQ(1, properties.GetStrings().GetValue(0)->GetRefCount());

    // Curves and surfaces are clones: one more live object each, not the description's own default.
    EXPECT_EQ(2, filter.m_CurvesAlive);
    EXPECT_EQ(2, filter.m_SurfacesAlive);
    EXPECT_NE(&filter.GetInputCurvesInfo().GetItem(0).GetDefaultCurve(),
              &properties.GetCurves().GetValue(0)->Get());
    EXPECT_NE(&filter.GetInputSurfacesInfo().GetItem(0).GetDefaultSurface(),
              &properties.GetSurfaces().GetValue(0)->Get());
    const auto& property = properties.GetCustomProperties().GetValue(0)->Get();
    EXPECT_NE(&filter.GetInputCustomPropertiesInfo().GetItem(0).GetDefaultValue(), &property);
    EXPECT_TRUE(property.IsEqual(filter.GetInputCustomPropertiesInfo().GetItem(0).GetDefaultValue()));

    for (int kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        // The filter has at least one input of each kind, so this equality cannot pass on empty
        // containers.
        EXPECT_EQ(properties.GetDirty(kind).GetCount(), CountDirty(properties, kind)) << "kind " << kind;
    }

    // Setting the defaults again replaces the items: the first clones are gone.
    properties.SetToDefaults(filter);
    // One curve belongs to the filter's description and one to the container. If the replaced
    // clone were not released, this would be 3.
    EXPECT_EQ(2, filter.m_CurvesAlive);
}

TEST(CFilterPropertiesTest, AssignSharesItemsUntilBothRelease)
{
    CDummyFilter filter;
    {
        CFilterProperties source;
        source.SetToDefaults(filter);
        // One flag is cleared so that Assign has to carry over both states, set and clean.
        source.GetDirty(kFilterInputStrings).GetItem(0).SetClean();
        IFilterCurveItem* curve = source.GetCurves().GetValue(0);
        EXPECT_EQ(2, filter.m_CurvesAlive);

        CFilterProperties target;
        target.Assign(source);
        EXPECT_EQ(curve, target.GetCurves().GetValue(0));
        // Source and target hold one reference each and no further clone was made. The plain
        // pointer in this test holds none, because GetValue does not add a reference.
        EXPECT_EQ(2, curve->GetRefCount());
        EXPECT_EQ(0.2, target.GetParams().GetValue(1));
        EXPECT_TRUE(target.GetDirty(kFilterInputParams).GetItem(2).IsDirty());
        EXPECT_FALSE(target.GetDirty(kFilterInputStrings).GetItem(0).IsDirty());

        // Self-assignment must not give up the held items before they are read again; the count
        // and the text stay as they were.
        target.Assign(target);
        EXPECT_EQ(2, curve->GetRefCount());
        EXPECT_STREQ("default 0", target.GetStrings().GetValue(0)->Get());

        target.ReleaseValues();
        EXPECT_EQ(1, curve->GetRefCount());
        EXPECT_EQ(nullptr, target.GetCurves().GetValue(0));
        // Releasing empties the entries but keeps their number, so the container still has the
        // filter's layout.
        EXPECT_EQ(1, target.GetCurves().GetCount());
        source.ReleaseValues();
        EXPECT_EQ(1, filter.m_CurvesAlive) << "the last release deletes the clone";
    }
    // Both containers are destroyed by now. Their entries were already null, so the count must not
    // drop below the description's own curve.
    EXPECT_EQ(1, filter.m_CurvesAlive);
}

TEST(CFilterPropertiesTest, ItemsFromOtherOwnersAreSharedThroughTheirInterface)
{
    using SharedText = Morvane::Core::MTRefCountItem<const char*, Morvane::Core::CCharString>;
    CDummyFilter filter;
    CFilterProperties source;
    source.Resize(filter);
    // Created with one reference that belongs to the test. SetValue adds the container's own, and
    // the Release below gives up the first, which leaves the source as sole holder.
    auto* text = new SharedText("published");
    source.GetStrings().SetValue(0, text);
    text->Release();
    source.GetDirty(kFilterInputStrings).GetItem(0).SetDirty();

    CFilterProperties target;
    target.SetToDefaults(filter);
    // Setting the defaults flags everything, so the flags are cleared to start from a settled
    // target.
    target.ClearChanges();
    EXPECT_TRUE(target.CopyChanged(source));
    EXPECT_EQ(text, target.GetStrings().GetValue(0));
    EXPECT_EQ(2, text->GetRefCount());
}

TEST(CFilterPropertiesTest, CopyChangedCopiesOnlyFlaggedValuesWithinTheSmallerCount)
{
    CDummyFilter filter(4, 2, 1);
    CFilterProperties target;
    target.SetToDefaults(filter);
    target.ClearChanges();

    const CDummyFilter wider(6, 1, 1);
    CFilterProperties source;
    source.SetToDefaults(wider);
    SetParams(source, 50.0);
    source.ClearChanges();
    // Every parameter differs, 50.0 against 0.1 for the first, yet nothing is copied: flags
    // decide, not a comparison of values.
    EXPECT_FALSE(target.CopyChanged(source));
    EXPECT_EQ(0.1, target.GetParams().GetValue(0));
    EXPECT_FALSE(target.IsAnyChanged());

    source.GetDirty(kFilterInputParams).GetItem(1).SetDirty();
    source.GetDirty(kFilterInputParams).GetItem(5).SetDirty(); // beyond the target's count
    source.GetDirty(kFilterInputStrings).GetItem(0).SetDirty();
    EXPECT_TRUE(target.CopyChanged(source));
    EXPECT_EQ(0.1, target.GetParams().GetValue(0));
    EXPECT_EQ(51.0, target.GetParams().GetValue(1));
    // The target has four parameters, so flagged entry 5 of the source is skipped and does not
    // make the target grow.
    EXPECT_EQ(4, target.GetParams().GetCount());
    // A copied value arrives flagged in the target, so whoever reads the target next can see what
    // changed.
    EXPECT_EQ(1, CountDirty(target, kFilterInputParams));
    EXPECT_TRUE(target.GetDirty(kFilterInputParams).GetItem(1).IsDirty());
    EXPECT_EQ(source.GetStrings().GetValue(0), target.GetStrings().GetValue(0));
    // The source has a single string. The target's second one is beyond the smaller count and
    // keeps its default.
    EXPECT_STREQ("default 1", target.GetStrings().GetValue(1)->Get());
    EXPECT_FALSE(target.IsChanged(kFilterInputCurves));
}

TEST(CFilterPropertiesTest, ChangeFlagsPerKind)
{
    CFilterProperties properties;
    properties.Resize(CDummyFilter(2, 1, 1, 1, 1));
    EXPECT_FALSE(properties.IsAnyChanged());
    for (int kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        properties.GetDirty(kind).GetItem(0).SetDirty();
        for (int other = 0; other < kFilterInputKindsCount; ++other)
        {
            EXPECT_EQ(other == kind, properties.IsChanged(other)) << kind << " " << other;
        }
        EXPECT_TRUE(properties.IsAnyChanged());
        // Without this the flag of an earlier kind would still be set in the next round, and the
        // check of all kinds against one would fail.
        properties.ClearChanges();
        EXPECT_FALSE(properties.IsAnyChanged());
    }
    properties.SetAllChanged();
    EXPECT_EQ(2, CountDirty(properties, kFilterInputParams));
    EXPECT_EQ(1, CountDirty(properties, kFilterInputCustomProperties));
    // A kind number past the last one reports no change, even though every flag is set at this
    // point.
    EXPECT_FALSE(properties.IsChanged(kFilterInputKindsCount));
}

TEST(CFilterPropertiesAdapterTest, WindowsReadTheirShareOfTheSource)
{
    CFilterProperties source;
    source.Resize(CDummyFilter(18, 2, 2));
    SetParams(source, 0.0);
    CFilterPropertiesAdapter adapter(source);
    EXPECT_EQ(18, adapter.GetParams().GetCount());

    // The arguments are the first index and the count: window entry i reads source entry 9 + i, so
    // parameters 9 to 17 are visible.
    adapter.SetRange(kFilterInputParams, 9, 9);
    ASSERT_EQ(9, adapter.GetParams().GetCount());
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(9.0 + i, adapter.GetParams().GetValue(i));
    }
    EXPECT_EQ(18, adapter.GetDirty(kFilterInputParams).GetCount() + 9);

    // A count of -1 follows the source at each call.
    adapter.SetRange(kFilterInputStrings, 0, -1);
    // The adapter was told nothing about this resize. It must ask the source for the count anew,
    // for the values and the flags alike.
    source.Resize(CDummyFilter(18, 3, 2));
    EXPECT_EQ(3, adapter.GetStrings().GetCount());
    EXPECT_EQ(3, adapter.GetDirty(kFilterInputStrings).GetCount());
}

TEST(CFilterPropertiesAdapterTest, SelectFilterBlockShowsTheNthFiltersInputs)
{
    // Inputs of two filters laid end to end, each with three parameters, one string and one curve.
    const CDummyFilter stacked(6, 2, 2);
    CFilterProperties source;
    source.SetToDefaults(stacked);
    SetParams(source, 0.0);
    source.ClearChanges();
    source.GetDirty(kFilterInputCurves).GetItem(1).SetDirty();

    CFilterPropertiesAdapter adapter(source);
    // Each kind's window starts at the filter index times that filter's count: 1 * 3 = 3 for
    // parameters, 1 * 1 = 1 for strings and curves.
    adapter.SelectFilterBlock(CDummyFilter(3, 1, 1), 1);
    EXPECT_EQ(3, adapter.GetParams().GetCount());
    EXPECT_EQ(3.0, adapter.GetParams().GetValue(0));
    EXPECT_EQ(5.0, adapter.GetParams().GetValue(2));
    EXPECT_STREQ("default 1", adapter.GetStrings().GetValue(0)->Get());
    EXPECT_EQ(source.GetCurves().GetValue(1), adapter.GetCurves().GetValue(0));
    EXPECT_TRUE(adapter.GetDirty(kFilterInputCurves).GetItem(0).IsDirty());
    // The chosen filter has no surfaces, which must give an empty window and not one that follows
    // the source.
    EXPECT_EQ(0, adapter.GetSurfaces().GetCount());

    adapter.SelectFilterBlock(CDummyFilter(3, 1, 1), 0);
    // The window has moved to curve 0 of the source, while the flag sits on curve 1.
    EXPECT_FALSE(adapter.GetDirty(kFilterInputCurves).GetItem(0).IsDirty());
}
