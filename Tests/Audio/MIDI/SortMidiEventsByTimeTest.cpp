/*
 * Sorts arrays of MIDI events with the block merge sort and its parts, and checks the result
 * against an independent oracle. Events are built from a list of times and tagged with their input
 * index, so after a sort each one can be matched with the position std::stable_sort gives it.
 * Tests of the sort's cost pass a logging comparison with static state, which has to be reset with
 * the array's base before the sort runs. Inputs with NaN times have no oracle order, so they are
 * compared with another run or only checked for lost events.
 */
#include "Morvane/Audio/MIDI/SortMidiEventsByTime.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

using namespace Morvane::Audio::MIDI;
namespace Detail = Morvane::Audio::MIDI::MIDIEventSortDetail;

namespace
{

// Each event carries its input index in its bytes and length, so that every event can be followed
// through the sort and none can be confused with a default event (bytes 0, length 3, time 0).
CMIDIEvent MakeTaggedEvent(int32_t index, double time)
{
    // The index is split over three bytes: 7 bits in the first, whose top bit is set so that it is
    // not zero, and 8 bits in each of the next two. That leaves room for 23 bits, far above the
    // largest array of 20000 events.
    CMIDIEvent event;
    unsigned char* data = event.GetData();
    data[0] = static_cast<unsigned char>(0x80 | (index & 0x7F));
    data[1] = static_cast<unsigned char>((index >> 7) & 0xFF);
    data[2] = static_cast<unsigned char>((index >> 15) & 0xFF);
    data[3] = 0xA5;
    // Lengths cycle through 1 to 4 with the index, so a sort that moved bytes and time but not the
    // length would be noticed.
    event.SetLength(1 + index % 4);
    event.SetTime(time);
    return event;
}

// Undoes the packing of MakeTaggedEvent. Index 300 is stored as 0x80 | 44, 2 and 0, and comes back
// as 44 | (2 << 7) = 300.
int32_t TagOf(const CMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    return (data[0] & 0x7F) | (data[1] << 7) | (data[2] << 15);
}

std::vector<CMIDIEvent> MakeEvents(const std::vector<double>& times)
{
    std::vector<CMIDIEvent> events;
    for (size_t index = 0; index < times.size(); ++index)
    {
        events.push_back(MakeTaggedEvent(static_cast<int32_t>(index), times[index]));
    }
    return events;
}

std::vector<double> TimesOf(const std::vector<CMIDIEvent>& events)
{
    std::vector<double> times;
    for (const CMIDIEvent& event : events)
    {
        times.push_back(event.GetTime());
    }
    return times;
}

// The input indices in stably sorted order, from std::stable_sort over (time, index): the oracle.
std::vector<int32_t> StableOrder(const std::vector<double>& times)
{
    std::vector<int32_t> order(times.size());
    for (size_t index = 0; index < times.size(); ++index)
    {
        order[index] = static_cast<int32_t>(index);
    }
    // Only times are compared; events with equal times keep their index order because the
    // algorithm is stable. NaN is not a valid input here, since it gives std::stable_sort no
    // consistent order.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return times[a] < times[b]; });
    return order;
}

// Every event of the result is the input event the oracle puts there, bytes, length and time alike.
void ExpectStablySorted(const std::vector<double>& times, const std::vector<CMIDIEvent>& sorted)
{
    const std::vector<int32_t> order = StableOrder(times);
    // A failed ASSERT leaves only this helper, not the test that called it. Callers that loop over
    // many arrays therefore look at HasFatalFailure() afterwards and stop with the details of the
    // case.
    ASSERT_EQ(order.size(), sorted.size());
    for (size_t position = 0; position < order.size(); ++position)
    {
        const CMIDIEvent expected = MakeTaggedEvent(order[position], times[order[position]]);
        const CMIDIEvent& actual = sorted[position];
        ASSERT_EQ(order[position], TagOf(actual)) << "at " << position << " of " << order.size();
        ASSERT_EQ(expected.GetLength(), actual.GetLength());
        // All four bytes are compared whatever the length says, so the fixed fourth byte must
        // travel with its event too.
        ASSERT_TRUE(std::equal(expected.GetData(), expected.GetData() + 4, actual.GetData()));
        ASSERT_EQ(expected.GetTime(), actual.GetTime());
    }
}

// A comparison that counts its calls and records the array positions it was asked about.
struct CComparisonLog
{
    // Compare is a static function without an object of its own, so its state is static too and
    // survives from one test to the next. Without a Reset, counts would add up and positions would
    // refer to an earlier array.
    static inline const CMIDIEvent* s_Base = nullptr;
    static inline std::vector<std::pair<int32_t, int32_t>> s_Pairs;
    static inline int64_t s_Count = 0;

    static void Reset(const CMIDIEvent* base)
    {
        s_Base = base;
        s_Pairs.clear();
        s_Count = 0;
    }

    static int32_t PositionOf(const IConstMIDIEvent& event)
    {
        // The comparison receives interface references, so the event is cast back to its concrete
        // type before the base is subtracted. The result is an index only for an event that lies
        // inside the array given to Reset.
        return static_cast<int32_t>(dynamic_cast<const CMIDIEvent*>(&event) - s_Base);
    }

    static bool Compare(const IConstMIDIEvent& a, const IConstMIDIEvent& b)
    {
        ++s_Count;
        // Only the first 64 pairs are kept, which is enough for the tests that read them: the
        // longest list they expect has 16. The count goes on without a limit.
        if (s_Pairs.size() < 64)
        {
            s_Pairs.emplace_back(PositionOf(a), PositionOf(b));
        }
        // The answer is that of the real comparison, so logging does not change the path the sort
        // takes.
        return CompareMIDIEventTimes(a, b);
    }
};

using SortFunction = void (*)(CMIDIEvent*, CMIDIEvent*, MIDIEventComparison);

// Entry i of this table belongs to entry i of kInstanceSizes, which only serves the failure
// messages. The two must be extended together.
constexpr SortFunction kInstances[] = {BlockMergeSortMIDIEvents<64>, BlockMergeSortMIDIEvents<256>,
                                       BlockMergeSortMIDIEvents<512>};
constexpr int32_t kInstanceSizes[] = {64, 256, 512};

int64_t CountComparisons(SortFunction sort, std::vector<CMIDIEvent>& events)
{
    // The base must be the very array that is sorted, and the reset must come first. The log stays
    // filled after the return, so callers can also read the pairs.
    CComparisonLog::Reset(events.data());
    sort(events.data(), events.data() + events.size(), CComparisonLog::Compare);
    return CComparisonLog::s_Count;
}

enum class EOrder
{
    Sorted,
    Reversed,
    Random
};

// n times drawn from distinctCount values (0 for all different), arranged in the given order.
std::vector<double> MakeTimes(int32_t n, int32_t distinctCount, EOrder order, std::mt19937& random)
{
    std::vector<double> times(n);
    for (int32_t index = 0; index < n; ++index)
    {
        // With distinctCount 0 the times are quarter steps from 0 to 249999.75, which a double
        // holds exactly. With distinctCount 2 they are 0.0 or 1.0, so long runs of equal times put
        // stability to the test.
        times[index] =
            distinctCount == 0
                ? static_cast<double>(random() % 1000000) / 4.0
                : static_cast<double>(std::uniform_int_distribution<int32_t>(0, distinctCount - 1)(random));
    }
    if (order == EOrder::Sorted)
    {
        std::sort(times.begin(), times.end());
    }
    else if (order == EOrder::Reversed)
    {
        std::sort(times.begin(), times.end(), std::greater<>());
    }
    return times;
}

} // namespace

TEST(SortMidiEventsByTimeTest, NullArrayAndCountsBelowOneChangeNothing)
{
    // A null array with a positive count must return before the first event is read.
    SortMidiEventsByTime(nullptr, 5);

    const std::vector<double> times{3.0, 1.0, 2.0};
    for (const int32_t count : {0, -1, -100})
    {
        std::vector<CMIDIEvent> events = MakeEvents(times);
        SortMidiEventsByTime(events.data(), count);
        EXPECT_EQ(times, TimesOf(events)) << count;
    }

    std::vector<CMIDIEvent> events = MakeEvents(times);
    CComparisonLog::Reset(events.data());
    // Begin and end are the same pointer here, so the range is empty although the array behind it
    // is not. No comparison may be made.
    BlockMergeSortMIDIEvents<64>(events.data(), events.data(), CComparisonLog::Compare);
    EXPECT_EQ(0, CComparisonLog::s_Count);
}

TEST(SortMidiEventsByTimeTest, BeforeIsNotGreaterOrEqualSoNaNComesBeforeEitherWay)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double a;
        double b;
        bool before;
    };
    // The comparison behaves as !(a >= b). For 1.0 and 1.0 the inner test holds and the answer is
    // false; with a NaN on either side it fails and the answer is true. Two events can thus each
    // come before the other, which is why NaN arrays need tests of their own.
    for (const Case& c : {Case{1.0, 2.0, true}, Case{2.0, 1.0, false}, Case{1.0, 1.0, false},
                          Case{nan, 1.0, true}, Case{1.0, nan, true}, Case{nan, nan, true}})
    {
        EXPECT_EQ(c.before, CompareMIDIEventTimes(MakeTaggedEvent(0, c.a), MakeTaggedEvent(1, c.b)))
            << c.a << " " << c.b;
    }
}

TEST(SortMidiEventsByTimeTest, ArraysBelowFourEventsMakeTheFixedComparisons)
{
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    struct Case
    {
        std::vector<double> times;
        Pairs comparisons;
    };
    // The pairs are those of an insertion sort that walks back from each new event until one is
    // not before its neighbour. For 1, 3, 2 it asks (1, 0) and goes on, asks (2, 1) and exchanges,
    // then asks (1, 0) about the moved event and stops. Positions, not events, are logged, so (1,
    // 0) may appear twice.
    const Case cases[] = {
        {{1.0}, {}},
        {{1.0, 1.0}, {{1, 0}}},
        {{2.0, 1.0}, {{1, 0}}},
        {{1.0, 2.0, 3.0}, {{1, 0}, {2, 1}}},
        {{1.0, 3.0, 2.0}, {{1, 0}, {2, 1}, {1, 0}}},
        {{3.0, 2.0, 1.0}, {{1, 0}, {2, 1}, {1, 0}}},
        {{2.0, 2.0, 2.0}, {{1, 0}, {2, 1}}},
    };
    for (const Case& c : cases)
    {
        std::vector<CMIDIEvent> events = MakeEvents(c.times);
        CountComparisons(BlockMergeSortMIDIEvents<64>, events);
        EXPECT_EQ(c.comparisons, CComparisonLog::s_Pairs) << c.times.size();
        ExpectStablySorted(c.times, events);
    }
}

TEST(SortMidiEventsByTimeTest, FourToSevenEventsTakeOnlyTheirNetworkInItsOrder)
{
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    // The first list is for four events, so a length finds its list at length - 4. The lists have
    // 5, 9, 12 and 16 pairs, and their order matters because later pairs rely on the exchanges of
    // earlier ones.
    const Pairs networks[] = {
        {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {1, 2}},
        {{0, 1}, {3, 4}, {2, 4}, {2, 3}, {1, 4}, {0, 3}, {0, 2}, {1, 3}, {1, 2}},
        {{1, 2}, {4, 5}, {0, 2}, {3, 5}, {0, 1}, {3, 4}, {2, 5}, {0, 3}, {1, 4}, {2, 4}, {1, 3}, {2, 3}},
        {{1, 2},
         {3, 4},
         {5, 6},
         {0, 2},
         {3, 5},
         {4, 6},
         {0, 1},
         {4, 5},
         {2, 6},
         {0, 4},
         {1, 5},
         {0, 3},
         {2, 5},
         {1, 3},
         {2, 4},
         {2, 3}},
    };
    for (int32_t length = 4; length <= 7; ++length)
    {
        // Sorted, distinct times: each pair asks once whether y is before x.
        std::vector<double> times;
        for (int32_t index = 0; index < length; ++index)
        {
            times.push_back(index);
        }
        std::vector<CMIDIEvent> events = MakeEvents(times);
        CountComparisons(BlockMergeSortMIDIEvents<512>, events);
        Pairs expected;
        for (const auto& [x, y] : networks[length - 4])
        {
            // The log holds the arguments in call order. The network pair (0, 1) asks whether
            // event 1 is before event 0 and is therefore logged as (1, 0).
            expected.emplace_back(y, x);
        }
        EXPECT_EQ(expected, CComparisonLog::s_Pairs) << length;
    }
}

TEST(SortMidiEventsByTimeTest, EveryNetworkSortsEveryArrayOfThreeValuesStably)
{
    for (int32_t length = 4; length <= 8; ++length)
    {
        int32_t combinations = 1;
        for (int32_t index = 0; index < length; ++index)
        {
            combinations *= 3;
        }
        // Each code is read as a number in base 3, lowest digit first, so counting up to 3^length
        // visits each array of the values 0, 1 and 2 once. For length 4, code 5 gives the times 2,
        // 1, 0, 0.
        for (int32_t code = 0; code < combinations; ++code)
        {
            std::vector<double> times;
            for (int32_t index = 0, rest = code; index < length; ++index, rest /= 3)
            {
                times.push_back(rest % 3);
            }
            // Behind two events, so that the network works at an offset.
            std::vector<double> padded{9.0, 9.0};
            // The two leading events have a later time than any in the window. A network that
            // ignored its offset would pull them in, and their tags would then not match.
            padded.insert(padded.end(), times.begin(), times.end());
            std::vector<CMIDIEvent> events = MakeEvents(padded);
            Detail::SortWithNetwork(events.data(), 2, length, CompareMIDIEventTimes);

            std::vector<CMIDIEvent> window(events.begin() + 2, events.end());
            for (CMIDIEvent& event : window)
            {
                // Tags count from the start of the padded array, while the oracle counts from the
                // start of the window. Taking off 2 means building the event anew, since its bytes
                // and its length both depend on the index.
                event = MakeTaggedEvent(TagOf(event) - 2, event.GetTime());
            }
            ExpectStablySorted(times, window);
            if (HasFatalFailure())
            {
                FAIL() << "length " << length << ", code " << code;
            }
        }
    }
}

TEST(SortMidiEventsByTimeTest, RangeIteratorCoversEachLevelAndDoublesTheMergeLength)
{
    // The loop starts at 8 because shorter arrays are finished by the fixed comparisons or a
    // single network and need no levels.
    for (int32_t n = 8; n <= 3000; ++n)
    {
        Detail::CRangeIterator iterator(n);
        std::vector<Detail::CRange> previous;
        bool first = true;
        do
        {
            std::vector<Detail::CRange> level;
            // Begin must be called at the start of each level, before the first NextRange, because
            // the previous level has been read to its end.
            iterator.Begin();
            int32_t expectedStart = 0;
            while (!iterator.IsFinished())
            {
                const Detail::CRange range = iterator.NextRange();
                ASSERT_EQ(expectedStart, range.start) << n;
                const int32_t length = range.Length();
                // When n does not divide evenly, the ranges of a level differ by at most one
                // event. For 1000 events in 128 ranges, 104 have 8 events and 24 have 7.
                ASSERT_TRUE(length == iterator.GetLength() || length == iterator.GetLength() + 1) << n;
                if (first)
                {
                    ASSERT_GE(length, 4) << n;
                    ASSERT_LE(length, 8) << n;
                }
                expectedStart = range.end;
                level.push_back(range);
            }
            ASSERT_EQ(n, expectedStart) << n;
            if (!first)
            {
                // Each range of a level joins two neighbouring ranges of the level before.
                ASSERT_EQ(previous.size(), level.size() * 2) << n;
                for (size_t index = 0; index < level.size(); ++index)
                {
                    ASSERT_EQ(previous[2 * index].start, level[index].start) << n;
                    ASSERT_EQ(previous[2 * index + 1].end, level[index].end) << n;
                }
            }
            previous = level;
            first = false;
        } while (iterator.NextLevel());
        // The last level has two ranges, and merging them completes the array. As each level
        // halves the number of ranges, that number is a power of two from the first level on.
        ASSERT_EQ(2u, previous.size()) << n;
    }
}

TEST(SortMidiEventsByTimeTest, BinaryAndGallopingSearchesAnswerTheBoundsForAnyHint)
{
    std::mt19937 random(7);
    for (int32_t trial = 0; trial < 300; ++trial)
    {
        const int32_t size = 1 + static_cast<int32_t>(random() % 60);
        std::vector<double> times =
            MakeTimes(size, 1 + static_cast<int32_t>(random() % 12), EOrder::Sorted, random);
        const std::vector<CMIDIEvent> events = MakeEvents(times);
        const int32_t start = static_cast<int32_t>(random() % (size + 1));
        // The end may equal the start, and the start may equal the size, so empty ranges are tried
        // as well, also at the very end of the array.
        const int32_t end = start + static_cast<int32_t>(random() % (size - start + 1));
        const Detail::CRange range{start, end};
        // The array holds whole numbers from 0 to at most 11. Half steps from -0.5 to 12.5
        // therefore hit equal values, gaps between values and both sides beyond the array.
        for (double value = -0.5; value <= 12.5; value += 0.5)
        {
            const CMIDIEvent probe = MakeTaggedEvent(0, value);
            // The searches answer with an index into the whole array, not into the range, so the
            // expected bounds are measured from the beginning of the times too.
            const auto lower = static_cast<int32_t>(
                std::lower_bound(times.begin() + start, times.begin() + end, value) - times.begin());
            const auto upper = static_cast<int32_t>(
                std::upper_bound(times.begin() + start, times.begin() + end, value) - times.begin());
            const CMIDIEvent* array = events.data();
            ASSERT_EQ(lower, Detail::FindFirstPosition(array, probe, range, CompareMIDIEventTimes));
            ASSERT_EQ(upper, Detail::FindLastPosition(array, probe, range, CompareMIDIEventTimes));
            // The argument only tells the galloping searches how far to jump and must not change
            // the answer. Values up to two more than the range's length are tried, where a jump
            // could run past its end.
            for (int32_t unique = 1; unique <= range.Length() + 2; ++unique)
            {
                ASSERT_EQ(lower,
                          Detail::FindFirstForward(array, probe, range, unique, CompareMIDIEventTimes));
                ASSERT_EQ(lower,
                          Detail::FindFirstBackward(array, probe, range, unique, CompareMIDIEventTimes));
                ASSERT_EQ(upper, Detail::FindLastForward(array, probe, range, unique, CompareMIDIEventTimes));
                ASSERT_EQ(upper,
                          Detail::FindLastBackward(array, probe, range, unique, CompareMIDIEventTimes));
            }
        }
    }
}

TEST(SortMidiEventsByTimeTest, InPlaceMergeJoinsTwoSortedRangesStably)
{
    // Every split of every sorted-halves array of up to 8 events over three values, equal values across
    // the boundary included.
    for (int32_t length = 1; length <= 8; ++length)
    {
        int32_t combinations = 1;
        for (int32_t index = 0; index < length; ++index)
        {
            combinations *= 3;
        }
        for (int32_t split = 0; split <= length; ++split)
        {
            for (int32_t code = 0; code < combinations; ++code)
            {
                std::vector<double> times;
                for (int32_t index = 0, rest = code; index < length; ++index, rest /= 3)
                {
                    times.push_back(rest % 3);
                }
                // Merging requires both sides to be sorted, so other arrays are skipped. The times
                // 0, 1, 1, 0 are used with split 3, where the last event moves behind the first,
                // but not with split 2, where the right side would be 1, 0.
                if (!std::is_sorted(times.begin(), times.begin() + split) ||
                    !std::is_sorted(times.begin() + split, times.end()))
                {
                    continue;
                }
                std::vector<CMIDIEvent> events = MakeEvents(times);
                CComparisonLog::Reset(events.data());
                MergeMIDIEventsInPlace(events.data(), 0, split, split, length, CComparisonLog::Compare);
                // With one side empty there is nothing to merge, and the function must notice this
                // without asking the comparison.
                if (split == 0 || split == length)
                {
                    ASSERT_EQ(0, CComparisonLog::s_Count);
                }
                ExpectStablySorted(times, events);
                if (HasFatalFailure())
                {
                    FAIL() << "length " << length << ", split " << split << ", code " << code;
                }
            }
        }
    }
}

TEST(SortMidiEventsByTimeTest, EveryInstanceSortsStablyLikeTheOracle)
{
    std::vector<int32_t> sizes;
    for (int32_t n = 0; n <= 20; ++n)
    {
        sizes.push_back(n);
    }
    // The sizes up to 20 pass through the fixed comparisons, the networks and the first merges.
    // These larger ones lie mostly on or next to powers of two, where the number of ranges
    // changes.
    for (const int32_t n :
         {31, 63, 64, 65, 127, 255, 256, 257, 511, 1023, 1024, 1025, 2048, 3000, 4097, 20000})
    {
        sizes.push_back(n);
    }
    for (const uint32_t seed : {1u, 29u, 4242u})
    {
        std::mt19937 random(seed);
        for (const int32_t n : sizes)
        {
            for (const int32_t distinct : {1, 2, 10, 0})
            {
                for (const EOrder order : {EOrder::Sorted, EOrder::Reversed, EOrder::Random})
                {
                    const std::vector<double> times = MakeTimes(n, distinct, order, random);
                    for (size_t instance = 0; instance < 3; ++instance)
                    {
                        // Sorting works in place, so each instance gets its own copy of the same
                        // unsorted events.
                        std::vector<CMIDIEvent> events = MakeEvents(times);
                        kInstances[instance](events.data(), events.data() + n, CompareMIDIEventTimes);
                        ExpectStablySorted(times, events);
                        if (HasFatalFailure())
                        {
                            FAIL() << "seed " << seed << ", n " << n << ", distinct " << distinct
                                   << ", order " << static_cast<int>(order) << ", cache "
                                   << kInstanceSizes[instance];
                        }
                    }

                    std::vector<CMIDIEvent> events = MakeEvents(times);
                    SortMidiEventsByTime(events.data(), n);
                    ExpectStablySorted(times, events);
                    if (HasFatalFailure())
                    {
                        FAIL() << "seed " << seed << ", n " << n << ", distinct " << distinct;
                    }
                }
            }
        }
    }
}

TEST(SortMidiEventsByTimeTest, EntryPointPicksTheCacheByCount)
{
    // With NaN times the order depends on the merge paths, which the cache size decides; the entry point
    // must then give exactly what its instance gives. (Near the thresholds the neighbouring instances
    // happen to agree, so the counts are taken where they do not.)
    struct Case
    {
        int32_t count;
        SortFunction instance;
    };
    std::mt19937 random(11);
    // One count below and one above the range where neighbouring instances agree is enough to tell
    // the instances apart.
    for (const Case& c :
         {Case{255, BlockMergeSortMIDIEvents<256>}, Case{3000, BlockMergeSortMIDIEvents<512>}})
    {
        std::vector<double> times = MakeTimes(c.count, 0, EOrder::Random, random);
        for (int32_t index = 0; index < c.count; index += 5)
        {
            times[index] = std::numeric_limits<double>::quiet_NaN();
        }
        std::vector<CMIDIEvent> expected = MakeEvents(times);
        c.instance(expected.data(), expected.data() + c.count, CompareMIDIEventTimes);
        std::vector<CMIDIEvent> actual = MakeEvents(times);
        SortMidiEventsByTime(actual.data(), c.count);
        for (int32_t index = 0; index < c.count; ++index)
        {
            // Tags are compared rather than times, because a NaN is not equal to itself.
            ASSERT_EQ(TagOf(expected[index]), TagOf(actual[index])) << c.count << " at " << index;
        }
    }
}

TEST(SortMidiEventsByTimeTest, NaNTimesEndWithEveryEventKept)
{
    std::mt19937 random(5);
    for (const int32_t n : {7, 100, 1024, 2048, 5000})
    {
        for (const int32_t step : {1, 3, 50})
        {
            std::vector<double> times = MakeTimes(n, 4, EOrder::Random, random);
            // A step of 1 makes all times NaN, so each comparison answers true. Larger steps mix
            // NaN with four ordinary values.
            for (int32_t index = 0; index < n; index += step)
            {
                times[index] = std::numeric_limits<double>::quiet_NaN();
            }
            std::vector<CMIDIEvent> events = MakeEvents(times);
            SortMidiEventsByTime(events.data(), n);
            std::vector<int32_t> tags;
            for (const CMIDIEvent& event : events)
            {
                tags.push_back(TagOf(event));
            }
            // No particular order is expected, only that the sort ends with the same events.
            // Sorted tags must read 0, 1, 2 and so on: a lost event leaves a gap, and one written
            // twice shows up as a repeat.
            std::sort(tags.begin(), tags.end());
            for (int32_t index = 0; index < n; ++index)
            {
                ASSERT_EQ(index, tags[index]) << n << " " << step;
            }
        }
    }
}

TEST(SortMidiEventsByTimeTest, SortedInputCostsTheNetworksAndTwoComparisonsPerPair)
{
    // Counts worked out by hand from the level structure: networks, then 4 per group of four ranges where
    // two levels merge at once and 2 per pair elsewhere.
    struct Case
    {
        SortFunction instance;
        int32_t n;
        int64_t comparisons;
    };
    // For 32 events there are 8 ranges of four at 5 comparisons, 2 groups at 4 and a last pair at
    // 2, so 50 in all. For 1000 events, 104 ranges of 8 cost 19 each and 24 ranges of 7 cost 16.
    // The groups then cost 4 each while the ranges shrink from 128 to 32, 8 and 2, and the last
    // pair costs 2.
    for (const Case& c :
         {Case{BlockMergeSortMIDIEvents<64>, 8, 10 + 2}, Case{BlockMergeSortMIDIEvents<64>, 16, 20 + 4},
          Case{BlockMergeSortMIDIEvents<64>, 32, 40 + 8 + 2},
          Case{BlockMergeSortMIDIEvents<512>, 1000, 104 * 19 + 24 * 16 + 128 + 32 + 8 + 2}})
    {
        std::vector<double> times;
        for (int32_t index = 0; index < c.n; ++index)
        {
            times.push_back(index);
        }
        std::vector<CMIDIEvent> events = MakeEvents(times);
        EXPECT_EQ(c.comparisons, CountComparisons(c.instance, events)) << c.n;
        ExpectStablySorted(times, events);
    }
}

TEST(SortMidiEventsByTimeTest, DecreasingInputIsExchangedWithOneComparisonPerMergedPair)
{
    std::vector<CMIDIEvent> four = MakeEvents({4.0, 3.0, 2.0, 1.0});
    // The cost of one network on decreasing input is measured instead of written down, so the
    // cases below only state what merging adds.
    const int64_t perNetwork = CountComparisons(BlockMergeSortMIDIEvents<64>, four);

    // Ranges of four events; a reversed pair costs one comparison, a reversed group of four costs three.
    struct Case
    {
        int32_t n;
        int64_t beyondNetworks;
    };
    // For 16 events the group of four asks once for each of its two pairs and once for the two
    // joined halves, which makes 3. For 32 events there are two such groups and one final pair, so
    // 2 * 3 + 1.
    for (const Case& c : {Case{8, 1}, Case{16, 3}, Case{32, 2 * 3 + 1}})
    {
        std::vector<double> times;
        for (int32_t index = 0; index < c.n; ++index)
        {
            // The times decrease strictly. Equal times at a boundary would have to keep their
            // order, so the ranges could not simply be exchanged.
            times.push_back(c.n - index);
        }
        std::vector<CMIDIEvent> events = MakeEvents(times);
        EXPECT_EQ(perNetwork * (c.n / 4) + c.beyondNetworks,
                  CountComparisons(BlockMergeSortMIDIEvents<64>, events))
            << c.n;
        ExpectStablySorted(times, events);
    }
}

TEST(SortMidiEventsByTimeTest, SortingAllocatesNothing)
{
    if (!Morvane::Tests::CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation hooks need the sanitizer build";
    }
    std::mt19937 random(3);
    for (const int32_t n : {50, 2048, 20000})
    {
        for (const int32_t distinct : {2, 0})
        {
            // The events are built before the counter starts, so the allocations of the vectors
            // are not counted and only those of the sort would be.
            std::vector<CMIDIEvent> events = MakeEvents(MakeTimes(n, distinct, EOrder::Random, random));
            Morvane::Tests::CAllocationCounter counter;
            counter.Start();
            SortMidiEventsByTime(events.data(), n);
            EXPECT_EQ(0, counter.Stop()) << n;
        }
    }
}
