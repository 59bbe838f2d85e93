/*
 * These tests follow input changes through one processing block. New values are written and
 * flagged on the end side, SetupRamps turns the difference to the start side into a step per
 * sample, and CommitPending moves the end values to the start side and drops the ramps. A fixture
 * covers the single operations, including copying and the absence of allocations, and a harness
 * plays the calling order of a plug-in core sample by sample. The last tests read the ramps
 * through an adapter that shows one filter's share of stacked inputs. Flags steer the whole flow:
 * an unflagged value gets no step, whatever it holds.
 */
#include "Morvane/Audio/DSP/CFilterPropertiesVariations.h"
#include "Morvane/Audio/DSP/CFilterPropertiesVariationsAdapter.h"

#include "Support/AllocationCounter.h"
#include "Support/DummyFilter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Morvane::Audio::DSP;
using Morvane::Tests::CAllocationCounter;
using Morvane::Tests::CDummyFilter;

namespace
{

using Entries = Morvane::Containers::IConstVector<Morvane::Containers::IConstValueVector<double>>;

// Flags end value index of the kind changed, and for parameters stores the value too.
void ChangeEnd(CFilterPropertiesVariations& variations, int32_t kind, int index, double value = 0.0)
{
    // Strings and curves have no numeric difference. Their step is one divided by the sample
    // count, whichever item is set, so the flag alone is enough to produce it.
    if (kind == kFilterInputParams)
    {
        variations.GetEndValues().GetParams().SetValue(index, value);
    }
    variations.GetEndValues().GetDirty(kind).GetItem(index).SetDirty();
}

void ExpectEntry(const Entries& entries, const std::vector<double>& expected, const char* what)
{
    // One entry stands for first-order steps only. ASSERT leaves just this helper, not the calling
    // test, but it keeps the loop below from indexing an entry that is missing or has another
    // length.
    ASSERT_EQ(1, entries.GetCount()) << what;
    ASSERT_EQ(static_cast<int>(expected.size()), entries.GetItem(0).GetCount()) << what;
    for (int i = 0; i < entries.GetItem(0).GetCount(); ++i)
    {
        EXPECT_EQ(expected[static_cast<std::size_t>(i)], entries.GetItem(0).GetValue(i)) << what << " " << i;
    }
}

// Reads each flag itself, so the checks built on it do not depend on IsAnyChanged.
bool HasAnyFlag(const IConstFilterProperties& properties)
{
    for (int kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        for (int i = 0; i < properties.GetDirty(kind).GetCount(); ++i)
        {
            if (properties.GetDirty(kind).GetItem(i).IsDirty())
            {
                return true;
            }
        }
    }
    return false;
}

class CFilterPropertiesVariationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Variations.InitializeFromDefaults(m_Filter, 1);
        // Initializing leaves the start values flagged. The commit clears that, so each test
        // begins with equal sides holding the defaults and no pending change.
        m_Variations.CommitPending(true);
    }
    // Gives the shared items back while the filter, declared before the variations and so
    // destroyed after them, is still alive.
    void TearDown() override { m_Variations.ReleaseValues(); }

    CDummyFilter m_Filter{3, 2, 1};
    CFilterPropertiesVariations m_Variations;
};

} // namespace

TEST_F(CFilterPropertiesVariationsTest, SetupRampsBuildsFirstOrderEntriesForChangedInputsOnly)
{
    // The default of 0.1 is replaced by 0.0 to get an exact step: (1.0 - 0.0) / 64 = 0.015625.
    m_Variations.GetStartValues().GetParams().SetValue(0, 0.0);
    ChangeEnd(m_Variations, kFilterInputParams, 0, 1.0);
    ChangeEnd(m_Variations, kFilterInputStrings, 1);

    m_Variations.SetupRamps(64);
    ExpectEntry(m_Variations.GetVariations(kFilterInputParams), {0.015625, 0.0, 0.0}, "parameters over 64");
    ExpectEntry(m_Variations.GetVariations(kFilterInputStrings), {0.0, 1.0 / 64.0}, "strings over 64");
    for (int32_t kind : {kFilterInputCurves, kFilterInputSurfaces, kFilterInputCustomProperties})
    {
        // A kind without flags has no entry at all, which tells a reader to skip it. Within a
        // flagged kind, unchanged inputs get 0.0 instead.
        EXPECT_EQ(0, m_Variations.GetVariations(kind).GetCount()) << "kind " << kind;
    }

    // The changes are still pending, as SetupRamps does not consume the flags. With zero samples
    // there is nothing to divide by, so flagged kinds get an entry of zeros.
    m_Variations.SetupRamps(0);
    ExpectEntry(m_Variations.GetVariations(kFilterInputParams), {0.0, 0.0, 0.0}, "parameters over 0");
    ExpectEntry(m_Variations.GetVariations(kFilterInputStrings), {0.0, 0.0}, "strings over 0");
}

TEST_F(CFilterPropertiesVariationsTest, CommitPendingSettlesTheBlock)
{
    ChangeEnd(m_Variations, kFilterInputParams, 1, 4.0);
    ChangeEnd(m_Variations, kFilterInputStrings, 0);
    auto* text = new CFilterStringItem("new text");
    m_Variations.GetEndValues().GetStrings().SetValue(0, text);
    text->Release();
    m_Variations.SetupRamps(16);

    m_Variations.CommitPending(true);
    const IConstFilterProperties& start = m_Variations.GetStartValues();
    const IConstFilterProperties& end = m_Variations.GetEndValues();
    // Makes sure that the comparisons below look at two objects and not at one compared with
    // itself.
    EXPECT_NE(&start, &end);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(end.GetParams().GetValue(i), start.GetParams().GetValue(i)) << i;
    }
    EXPECT_EQ(4.0, start.GetParams().GetValue(1));
    EXPECT_EQ(text, start.GetStrings().GetValue(0));
    EXPECT_EQ(text, end.GetStrings().GetValue(0));
    // One reference for each side: the commit shares the item instead of cloning it.
    EXPECT_EQ(2, text->GetRefCount());
    EXPECT_FALSE(HasAnyFlag(start));
    EXPECT_FALSE(HasAnyFlag(end));
    for (int kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        // Ramps left standing would be added a second time in the next block.
        EXPECT_EQ(0, m_Variations.GetVariations(kind).GetCount()) << "kind " << kind;
    }
}

TEST_F(CFilterPropertiesVariationsTest, CommitPendingWithoutClearingKeepsTheStartMarks)
{
    ChangeEnd(m_Variations, kFilterInputParams, 2, 5.0);
    // With false, the start side keeps the flags of what was just copied. A filter can then take
    // 5.0 over at once from the start values, without a ramp.
    m_Variations.CommitPending(false);
    EXPECT_EQ(5.0, m_Variations.GetStartValues().GetParams().GetValue(2));
    EXPECT_TRUE(m_Variations.GetStartValues().GetDirty(kFilterInputParams).GetItem(2).IsDirty());
    EXPECT_FALSE(m_Variations.GetStartValues().GetDirty(kFilterInputParams).GetItem(0).IsDirty());
    // The end flags are cleared in this mode too, so the same change is not reported again as a
    // change at the block's end.
    EXPECT_FALSE(HasAnyFlag(m_Variations.GetEndValues()));
    EXPECT_EQ(5.0, m_Variations.GetEndValues().GetParams().GetValue(2));
}

TEST_F(CFilterPropertiesVariationsTest, AssignCopiesBothSidesAndTheRampsAndReleaseGivesThemBack)
{
    ChangeEnd(m_Variations, kFilterInputParams, 0, 2.0);
    ChangeEnd(m_Variations, kFilterInputCurves, 0);
    m_Variations.SetupRamps(8);
    IFilterStringItem* startText = m_Variations.GetStartValues().GetStrings().GetValue(1);
    IFilterStringItem* endText = m_Variations.GetEndValues().GetStrings().GetValue(1);
    // How many holders an item already has does not matter here. Only the difference made by
    // Assign and ReleaseValues is checked.
    const int startCount = startText->GetRefCount();
    const int endCount = endText->GetRefCount();

    CFilterPropertiesVariations copy;
    copy.Resize(m_Filter, 1);
    copy.Assign(m_Variations);
    EXPECT_EQ(2.0, copy.GetEndValues().GetParams().GetValue(0));
    EXPECT_TRUE(copy.GetEndValues().GetDirty(kFilterInputCurves).GetItem(0).IsDirty());
    EXPECT_EQ(startText, copy.GetStartValues().GetStrings().GetValue(1));
    EXPECT_EQ(startCount + 1, startText->GetRefCount());
    // One more on each item holds only because the sides have separate items for string 1; an item
    // shared by both would have gained two.
    EXPECT_EQ(endCount + 1, endText->GetRefCount());
    // From 0.1 to 2.0 over 8 samples is 0.2375 a sample. The subtraction is spelled out because
    // the comparison is exact.
    ExpectEntry(copy.GetVariations(kFilterInputParams), {(2.0 - 0.1) * 0.125, 0.0, 0.0}, "parameters");
    ExpectEntry(copy.GetVariations(kFilterInputCurves), {0.125}, "curves");
    EXPECT_EQ(0, copy.GetVariations(kFilterInputStrings).GetCount());

    copy.ReleaseValues();
    EXPECT_EQ(startCount, startText->GetRefCount());
    EXPECT_EQ(endCount, endText->GetRefCount());
    // After the release the entry still exists but is null.
    EXPECT_EQ(nullptr, copy.GetStartValues().GetCurves().GetValue(0));
}

TEST_F(CFilterPropertiesVariationsTest, BlocksAllocateNothingOnceSized)
{
    if (!CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocations are counted in sanitizer builds only";
    }
    // Ramp orders a caller may pass, 0 and -1 included: each still gets the entry SetupRamps writes.
    for (int32_t order : {-1, 0, 1, 2})
    {
        CFilterPropertiesVariations copy;
        copy.Resize(m_Filter, order);
        // Both objects are sized before the counter starts; from here on, the block operations
        // have to manage with that storage.
        m_Variations.Resize(m_Filter, order);

        CAllocationCounter counter;
        counter.Start();
        ChangeEnd(m_Variations, kFilterInputParams, 1, 0.6);
        ChangeEnd(m_Variations, kFilterInputStrings, 0);
        m_Variations.SetupRamps(32);
        copy.Assign(m_Variations);
        copy.ReleaseValues();
        m_Variations.CommitPending(true);
        ChangeEnd(m_Variations, kFilterInputParams, 0, 0.5);
        m_Variations.CommitPending(false);
        // The commit left parameter 0 flagged on the start side. Clearing it mirrors what the
        // harness does before it sets up a ramp.
        m_Variations.GetStartValues().ClearChanges();
        ChangeEnd(m_Variations, kFilterInputParams, 0, 0.25);
        m_Variations.SetupRamps(4);
        // Stopped before the checks, since the vectors of expected values allocate memory
        // themselves.
        const int allocations = counter.Stop();

        EXPECT_EQ(0, allocations) << "order " << order;
        // The start side was committed to 0.5 and the end side set to 0.25, so four samples give
        // (0.25 - 0.5) / 4 = -0.0625. The result is the same for each order passed.
        ExpectEntry(m_Variations.GetVariations(kFilterInputParams), {-0.0625, 0.0, 0.0}, "parameters");
        m_Variations.CommitPending(true);
    }
}

namespace
{

// The plug-in core's side of the calling order, with a filter that follows the ramps the way a product
// filter does: start values applied when flagged, the differences added after every sample, the end
// values applied after the block.
class CCoreHarness
{
public:
    explicit CCoreHarness(CDummyFilter& filter) : m_Filter(filter)
    {
        m_Variations.Resize(m_Filter, 2);
        m_Variations.InitializeFromDefaults(m_Filter, 2);
    }
    ~CCoreHarness() { m_Variations.ReleaseValues(); }

    void InitializeProcessing(int32_t variationSlots)
    {
        m_Variations.Resize(m_Filter, variationSlots);
        m_Filter.SetInputValues(m_Variations.GetEndValues());
        m_Variations.CommitPending(true);
        // Until a block with samples has run there is no output to glide from, so the next change
        // is to be applied at once.
        m_Processed = false;
        // Read after SetInputValues, which has handed the filter the end values.
        m_Value = m_Filter.m_LastParams[0];
    }

    // The value of parameter 0 after each sample of a block in which the host sets it to hostValue.
    std::vector<double> RunBlock(double hostValue, int32_t samplesCount)
    {
        // Null means that the host value is unchanged; the filter then keeps its current value for
        // the whole block.
        const IConstFilterPropertiesVariations* changes = CollectChanges(hostValue, samplesCount);
        std::vector<double> trajectory;
        // Start flags are set only when the change was committed without a ramp, so this jump and
        // the ramp below exclude each other.
        if (changes != nullptr && changes->GetStartValues().GetDirty(kFilterInputParams).GetItem(0).IsDirty())
        {
            m_Value = changes->GetStartValues().GetParams().GetValue(0);
        }
        const bool ramps = changes != nullptr && changes->GetVariations(kFilterInputParams).GetCount() > 0;
        for (int32_t sample = 0; sample < samplesCount; ++sample)
        {
            if (ramps)
            {
                // The step is added before the value is recorded, so the first sample has already
                // moved and the last one lands on the host value.
                m_Value += changes->GetVariations(kFilterInputParams).GetItem(0).GetValue(0);
            }
            trajectory.push_back(m_Value);
        }
        if (changes != nullptr && changes->GetEndValues().GetDirty(kFilterInputParams).GetItem(0).IsDirty())
        {
            m_EndValue = changes->GetEndValues().GetParams().GetValue(0);
        }
        // A block without samples produces no output and therefore does not end the phase in which
        // changes apply at once.
        if (samplesCount > 0)
        {
            m_Processed = true;
        }
        if (changes != nullptr)
        {
            // Has to come last: changes points to m_Variations itself, and the commit clears the
            // flags and ramps that were read above.
            m_Variations.CommitPending(true);
        }
        return trajectory;
    }

    double m_Value = 0.0;
    // Stays at -1.0 until a block runs with a ramp, because the commit without a ramp clears the
    // end flags before RunBlock looks at them.
    double m_EndValue = -1.0;
    CFilterPropertiesVariations m_Variations;

private:
    const IConstFilterPropertiesVariations* CollectChanges(double hostValue, int32_t samplesCount)
    {
        CFilterProperties& end = m_Variations.GetEndValues();
        // Compared with the end side, which holds the latest host value after each commit.
        if (end.GetParams().GetValue(0) == hostValue)
        {
            return nullptr;
        }
        end.GetParams().SetValue(0, hostValue);
        end.GetDirty(kFilterInputParams).GetItem(0).SetDirty();
        if (m_Processed)
        {
            // Marks left on the start side would make the filter jump to the start value in
            // addition to following the ramp.
            m_Variations.GetStartValues().ClearChanges();
            m_Variations.SetupRamps(samplesCount);
        }
        else
        {
            m_Variations.CommitPending(false);
        }
        return &m_Variations;
    }

    CDummyFilter& m_Filter;
    bool m_Processed = false;
};

} // namespace

TEST(CFilterPropertiesVariationsCoreOrderTest, TheFirstChangeAppliesAtOnceAndLaterOnesRamp)
{
    CDummyFilter filter;
    CCoreHarness core(filter);
    // After construction the start values hold every default, marked; the end values unmarked.
    EXPECT_TRUE(core.m_Variations.GetStartValues().IsChanged(kFilterInputParams));
    EXPECT_FALSE(core.m_Variations.GetEndValues().IsAnyChanged());

    core.InitializeProcessing(1);
    EXPECT_EQ(0.1, core.m_Value);

    const std::vector<double> first = core.RunBlock(0.5, 4);
    EXPECT_EQ(std::vector<double>(4, 0.5), first) << "no ramp before the first processed block";

    const std::vector<double> second = core.RunBlock(1.0, 4);
    // From 0.5 to 1.0 over four samples is 0.125 each. Multiples of an eighth are exact in binary,
    // so the sums can be compared without a tolerance.
    EXPECT_EQ((std::vector<double>{0.625, 0.75, 0.875, 1.0}), second);
    EXPECT_EQ(1.0, core.m_EndValue);

    const std::vector<double> unchanged = core.RunBlock(1.0, 4);
    EXPECT_EQ(std::vector<double>(4, 1.0), unchanged);
    EXPECT_FALSE(core.m_Variations.GetStartValues().IsAnyChanged());
    // The commit after the ramp moved 1.0 to the start side, which is where the next ramp would
    // begin.
    EXPECT_EQ(1.0, core.m_Variations.GetStartValues().GetParams().GetValue(0));
}

TEST(CFilterPropertiesVariationsAdapterTest, FullWindowCoversWholeEntries)
{
    CDummyFilter filter;
    CFilterPropertiesVariations variations;
    // Only sized, not filled: parameters start at 0.0 and the item kinds are null, so there are no
    // references to give back at the end.
    variations.Resize(filter, 1);
    ChangeEnd(variations, kFilterInputParams, 2, 4.0);
    variations.SetupRamps(4);

    const CFilterPropertiesVariationsAdapter adapter(variations);
    // No window was chosen, so the adapter shows all three inputs. The changed one gets (4.0 -
    // 0.0) / 4 = 1.0.
    ExpectEntry(adapter.GetVariations(kFilterInputParams), {0.0, 0.0, 1.0}, "parameters");
    EXPECT_EQ(0, adapter.GetVariations(kFilterInputStrings).GetCount());
    EXPECT_EQ(4.0, adapter.GetEndValues().GetParams().GetValue(2));
    EXPECT_EQ(3, adapter.GetStartValues().GetDirty(kFilterInputParams).GetCount());
}

TEST(CFilterPropertiesVariationsAdapterTest, AShareWithoutChangesShowsNoRamp)
{
    const CDummyFilter inner(3, 1, 0);
    const CDummyFilter stacked(6, 2, 0);
    CFilterPropertiesVariations variations;
    variations.Resize(stacked, 1);
    // Parameter 1 belongs to the first filter and string 1 to the second, so each share has a
    // change in just one kind.
    ChangeEnd(variations, kFilterInputParams, 1, 2.0);
    ChangeEnd(variations, kFilterInputStrings, 1);
    variations.SetupRamps(8);

    CFilterPropertiesVariationsAdapter adapter(variations);
    adapter.SelectFilterBlock(inner, 1);
    // The source does have a parameter entry, covering all six inputs, but the second filter's
    // three steps are all zero. The adapter reports no entry, so that filter does not ramp for its
    // neighbour's change.
    EXPECT_EQ(0, adapter.GetVariations(kFilterInputParams).GetCount());
    ExpectEntry(adapter.GetVariations(kFilterInputStrings), {0.125}, "second filter's string");
    EXPECT_EQ(3, adapter.GetEndValues().GetParams().GetCount());
    // Index 1 in this window is parameter 4 of the source, not the flagged parameter 1.
    EXPECT_FALSE(adapter.GetEndValues().GetDirty(kFilterInputParams).GetItem(1).IsDirty());

    adapter.SelectFilterBlock(inner, 0);
    // The same ramps seen through the other window: 2.0 / 8 = 0.25 for parameter 1, while the
    // string entry now disappears.
    ExpectEntry(adapter.GetVariations(kFilterInputParams), {0.0, 0.25, 0.0}, "first filter's parameters");
    EXPECT_EQ(0, adapter.GetVariations(kFilterInputStrings).GetCount());
    EXPECT_EQ(2.0, adapter.GetEndValues().GetParams().GetValue(1));
}
