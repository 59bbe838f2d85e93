#include "Morvane/Audio/MIDI/SortMidiEventsByTime.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Audio::MIDI
{

bool CompareMIDIEventTimes(const IConstMIDIEvent& a, const IConstMIDIEvent& b)
{
    // Written as "not >=" rather than "<" on purpose: a NaN time then counts as before everything.
    return !(a.GetTime() >= b.GetTime());
}

namespace MIDIEventSortDetail
{

namespace
{

// Events move only as values: their bytes, length and time, never through their interfaces.
void Swap(CMIDIEvent& a, CMIDIEvent& b)
{
    const CMIDIEvent held(a);
    a = b;
    b = held;
}

void BlockSwap(CMIDIEvent* array, int32_t start1, int32_t start2, int32_t count)
{
    for (int32_t index = 0; index < count; ++index)
    {
        Swap(array[start1 + index], array[start2 + index]);
    }
}

void Reverse(CMIDIEvent* array, int32_t start, int32_t end)
{
    for (int32_t left = start, right = end - 1; left < right; ++left, --right)
    {
        Swap(array[left], array[right]);
    }
}

// Moves the first amount events of range to its end, keeping the order within both parts.
void Rotate(CMIDIEvent* array, int32_t amount, CRange range)
{
    if (amount <= 0 || amount >= range.Length())
    {
        return;
    }
    Reverse(array, range.start, range.start + amount);
    Reverse(array, range.start + amount, range.end);
    Reverse(array, range.start, range.end);
}

void Copy(const CMIDIEvent* from, int32_t count, CMIDIEvent* to)
{
    for (int32_t index = 0; index < count; ++index)
    {
        to[index] = from[index];
    }
}

void InsertionSort(CMIDIEvent* array, CRange range, MIDIEventComparison before)
{
    for (int32_t index = range.start + 1; index < range.end; ++index)
    {
        const CMIDIEvent held(array[index]);
        int32_t position = index;
        for (; position > range.start && before(held, array[position - 1]); --position)
        {
            array[position] = array[position - 1];
        }
        array[position] = held;
    }
}

// Merges the sorted ranges a and b of from into into. Where neither element is before the other the
// one of a goes first, which keeps the sort stable.
void MergeInto(const CMIDIEvent* from, CRange a, CRange b, CMIDIEvent* into, MIDIEventComparison before)
{
    int32_t indexA = a.start;
    int32_t indexB = b.start;
    while (indexA < a.end && indexB < b.end)
    {
        if (!before(from[indexB], from[indexA]))
        {
            *into++ = from[indexA++];
        }
        else
        {
            *into++ = from[indexB++];
        }
    }
    Copy(from + indexA, a.end - indexA, into);
    Copy(from + indexB, b.end - indexB, into + (a.end - indexA));
}

// a's contents were copied to the start of cache; merges them with b into the array from a.start on.
// What is left of b when the copy runs out is already in place.
void MergeThroughCache(CMIDIEvent* array, CRange a, CRange b, const CMIDIEvent* cache,
                       MIDIEventComparison before)
{
    const int32_t countA = a.Length();
    int32_t indexA = 0;
    int32_t indexB = b.start;
    int32_t insert = a.start;
    while (indexA < countA && indexB < b.end)
    {
        if (!before(array[indexB], cache[indexA]))
        {
            array[insert++] = cache[indexA++];
        }
        else
        {
            array[insert++] = array[indexB++];
        }
    }
    Copy(cache + indexA, countA - indexA, array + insert);
}

// a's contents lie at the start of buffer (swapped there earlier); merges them with b into a's place by
// exchanges, so the buffer gets its own events back in another order.
void MergeThroughBuffer(CMIDIEvent* array, CRange a, CRange b, CRange buffer, MIDIEventComparison before)
{
    const int32_t countA = a.Length();
    int32_t takenA = 0;
    int32_t indexB = b.start;
    int32_t insert = a.start;
    while (takenA < countA && indexB < b.end)
    {
        if (!before(array[indexB], array[buffer.start + takenA]))
        {
            Swap(array[insert++], array[buffer.start + takenA++]);
        }
        else
        {
            Swap(array[insert++], array[indexB++]);
        }
    }
    BlockSwap(array, buffer.start + takenA, insert, countA - takenA);
}

// The pairs of the first-level networks, applied in this order.
struct CNetwork
{
    int32_t pairsCount;
    unsigned char pairs[19][2];
};

constexpr CNetwork kNetworks[5] = {
    {5, {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {1, 2}}},
    {9, {{0, 1}, {3, 4}, {2, 4}, {2, 3}, {1, 4}, {0, 3}, {0, 2}, {1, 3}, {1, 2}}},
    {12, {{1, 2}, {4, 5}, {0, 2}, {3, 5}, {0, 1}, {3, 4}, {2, 5}, {0, 3}, {1, 4}, {2, 4}, {1, 3}, {2, 3}}},
    {16,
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
      {2, 3}}},
    {19,
     {{0, 1},
      {2, 3},
      {4, 5},
      {6, 7},
      {0, 2},
      {1, 3},
      {4, 6},
      {5, 7},
      {1, 2},
      {5, 6},
      {0, 4},
      {3, 7},
      {1, 5},
      {2, 6},
      {1, 4},
      {3, 6},
      {2, 4},
      {3, 5},
      {3, 4}}},
};

} // namespace

CRangeIterator::CRangeIterator(int32_t size) : m_Size(size)
{
    int32_t powerOfTwo = 1;
    while (powerOfTwo <= size / 2)
    {
        powerOfTwo *= 2;
    }
    m_Denominator = powerOfTwo / 4;
    m_DecimalStep = size / m_Denominator;
    m_NumeratorStep = size % m_Denominator;
}

void CRangeIterator::Begin()
{
    m_Decimal = 0;
    m_Numerator = 0;
}

CRange CRangeIterator::NextRange()
{
    const int32_t start = m_Decimal;
    m_Decimal += m_DecimalStep;
    m_Numerator += m_NumeratorStep;
    if (m_Numerator >= m_Denominator)
    {
        m_Numerator -= m_Denominator;
        ++m_Decimal;
    }
    return {start, m_Decimal};
}

bool CRangeIterator::NextLevel()
{
    m_DecimalStep += m_DecimalStep;
    m_NumeratorStep += m_NumeratorStep;
    if (m_NumeratorStep >= m_Denominator)
    {
        m_NumeratorStep -= m_Denominator;
        ++m_DecimalStep;
    }
    return m_DecimalStep < m_Size;
}

void SortWithNetwork(CMIDIEvent* array, int32_t start, int32_t length, MIDIEventComparison before)
{
    const CNetwork& network = kNetworks[length - 4];
    unsigned char order[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    CMIDIEvent* events = array + start;
    for (int32_t pair = 0; pair < network.pairsCount; ++pair)
    {
        const int32_t x = network.pairs[pair][0];
        const int32_t y = network.pairs[pair][1];
        // Equal events that came out of their input order are put back, which makes the network stable.
        if (before(events[y], events[x]) || (order[x] > order[y] && !before(events[x], events[y])))
        {
            Swap(events[x], events[y]);
            std::swap(order[x], order[y]);
        }
    }
}

namespace
{

// Whether the event at index lies left of where value belongs: before value for a first-position
// search, not after it for a last-position search.
template <bool Last>
bool LiesLeft(const CMIDIEvent* array, int32_t index, const CMIDIEvent& value, MIDIEventComparison before)
{
    return Last ? !before(value, array[index]) : before(array[index], value);
}

template <bool Last>
int32_t BinarySearch(const CMIDIEvent* array, const CMIDIEvent& value, CRange range,
                     MIDIEventComparison before)
{
    int32_t first = range.start;
    int32_t count = range.Length();
    while (count > 0)
    {
        const int32_t half = count / 2;
        if (LiesLeft<Last>(array, first + half, value, before))
        {
            first += half + 1;
            count -= half + 1;
        }
        else
        {
            count = half;
        }
    }
    return first;
}

int32_t GallopSkip(CRange range, int32_t unique)
{
    return std::max(range.Length() / unique, int32_t{1});
}

template <bool Last>
int32_t GallopForward(const CMIDIEvent* array, const CMIDIEvent& value, CRange range, int32_t unique,
                      MIDIEventComparison before)
{
    if (range.Length() == 0)
    {
        return range.start;
    }
    const int32_t skip = GallopSkip(range, unique);
    int32_t index = range.start + skip;
    for (; LiesLeft<Last>(array, index - 1, value, before); index += skip)
    {
        if (index >= range.end - skip)
        {
            return BinarySearch<Last>(array, value, {index, range.end}, before);
        }
    }
    return BinarySearch<Last>(array, value, {index - skip, index}, before);
}

template <bool Last>
int32_t GallopBackward(const CMIDIEvent* array, const CMIDIEvent& value, CRange range, int32_t unique,
                       MIDIEventComparison before)
{
    if (range.Length() == 0)
    {
        return range.start;
    }
    const int32_t skip = GallopSkip(range, unique);
    int32_t index = range.end - skip;
    for (; index > range.start && !LiesLeft<Last>(array, index - 1, value, before); index -= skip)
    {
        if (index < range.start + skip)
        {
            return BinarySearch<Last>(array, value, {range.start, index}, before);
        }
    }
    return BinarySearch<Last>(array, value, {index, index + skip}, before);
}

} // namespace

int32_t FindFirstPosition(const CMIDIEvent* array, const CMIDIEvent& value, CRange range,
                          MIDIEventComparison before)
{
    return BinarySearch<false>(array, value, range, before);
}

int32_t FindLastPosition(const CMIDIEvent* array, const CMIDIEvent& value, CRange range,
                         MIDIEventComparison before)
{
    return BinarySearch<true>(array, value, range, before);
}

int32_t FindFirstForward(const CMIDIEvent* array, const CMIDIEvent& value, CRange range, int32_t unique,
                         MIDIEventComparison before)
{
    return GallopForward<false>(array, value, range, unique, before);
}

int32_t FindLastForward(const CMIDIEvent* array, const CMIDIEvent& value, CRange range, int32_t unique,
                        MIDIEventComparison before)
{
    return GallopForward<true>(array, value, range, unique, before);
}

int32_t FindFirstBackward(const CMIDIEvent* array, const CMIDIEvent& value, CRange range, int32_t unique,
                          MIDIEventComparison before)
{
    return GallopBackward<false>(array, value, range, unique, before);
}

int32_t FindLastBackward(const CMIDIEvent* array, const CMIDIEvent& value, CRange range, int32_t unique,
                         MIDIEventComparison before)
{
    return GallopBackward<true>(array, value, range, unique, before);
}

namespace
{

// Where a run of distinct values is taken out of the array to serve as an internal buffer, and where
// it goes back afterwards.
struct CPull
{
    int32_t from = 0;
    int32_t to = 0;
    int32_t count = 0;
    CRange range;
};

// Sorting one level whose merge length is at least the cache size: the A and B ranges are merged by
// blocks of about the square root of the length, with internal buffers of distinct values pulled out
// of the array (one tags the A blocks, the other, when there is one, receives the A block in flight).
template <int32_t CacheSize>
class TInPlaceLevel
{
public:
    TInPlaceLevel(CMIDIEvent* array, MIDIEventComparison before, CRangeIterator& iterator, CMIDIEvent* cache)
        : m_Array(array), m_Before(before), m_Iterator(iterator), m_Cache(cache),
          m_MergeLength(iterator.GetLength())
    {
    }

    void Merge()
    {
        // Truncated from a double square root: an integer root would move the block boundaries.
        m_BlockSize = static_cast<int32_t>(std::sqrt(static_cast<double>(m_MergeLength)));
        m_BufferSize = m_MergeLength / m_BlockSize + 1;

        FindBuffers();
        PullBuffers();

        m_BufferSize = m_Buffer1.Length();
        m_BlockSize = m_MergeLength / m_BufferSize + 1;

        m_Iterator.Begin();
        while (!m_Iterator.IsFinished())
        {
            CRange a = m_Iterator.NextRange();
            CRange b = m_Iterator.NextRange();
            if (TakeBuffersOut(a, b))
            {
                MergePair(a, b);
            }
        }

        InsertionSort(m_Array, m_Buffer2, m_Before);
        for (const CPull& pull : m_Pulls)
        {
            Redistribute(pull);
        }
    }

private:
    bool Before(int32_t x, int32_t y) const { return m_Before(m_Array[x], m_Array[y]); }

    // Distinct values at the start of a, counted up to m_Find; index receives the last one.
    int32_t CountDistinctAtStart(CRange a, int32_t& index) const
    {
        int32_t last = a.start;
        int32_t count = 1;
        while (count < m_Find)
        {
            index = FindLastForward(m_Array, m_Array[last], {last + 1, a.end}, m_Find - count, m_Before);
            if (index == a.end)
            {
                break;
            }
            last = index;
            ++count;
        }
        index = last;
        return count;
    }

    // Distinct values at the end of b, counted up to m_Find; index receives the first one.
    int32_t CountDistinctAtEnd(CRange b, int32_t& index) const
    {
        int32_t last = b.end - 1;
        int32_t count = 1;
        while (count < m_Find)
        {
            index = FindFirstBackward(m_Array, m_Array[last], {b.start, last}, m_Find - count, m_Before);
            if (index == b.start)
            {
                break;
            }
            last = index - 1;
            ++count;
        }
        index = last;
        return count;
    }

    void Record(int32_t pullIndex, CRange a, CRange b, int32_t count, int32_t from, int32_t to)
    {
        m_Pulls[pullIndex] = {from, to, count, {a.start, b.end}};
    }

    void FindBuffers()
    {
        m_Find = m_BufferSize + m_BufferSize;
        m_FindSeparately = false;
        if (m_BlockSize <= CacheSize)
        {
            // The cache holds the A blocks in flight, so one buffer is enough.
            m_Find = m_BufferSize;
        }
        else if (m_Find > m_MergeLength)
        {
            m_Find = m_BufferSize;
            m_FindSeparately = true;
        }

        int32_t pullIndex = 0;
        m_Iterator.Begin();
        while (!m_Iterator.IsFinished())
        {
            const CRange a = m_Iterator.NextRange();
            const CRange b = m_Iterator.NextRange();

            int32_t index = 0;
            int32_t count = CountDistinctAtStart(a, index);
            if (count >= m_BufferSize)
            {
                Record(pullIndex, a, b, count, index, a.start);
                pullIndex = 1;
                if (count == m_BufferSize + m_BufferSize)
                {
                    m_Buffer1 = {a.start, a.start + m_BufferSize};
                    m_Buffer2 = {a.start + m_BufferSize, a.start + count};
                    break;
                }
                if (m_Find == m_BufferSize + m_BufferSize)
                {
                    m_Buffer1 = {a.start, a.start + count};
                    m_Find = m_BufferSize;
                }
                else if (m_BlockSize <= CacheSize)
                {
                    m_Buffer1 = {a.start, a.start + count};
                    break;
                }
                else if (m_FindSeparately)
                {
                    m_Buffer1 = {a.start, a.start + count};
                    m_FindSeparately = false;
                }
                else
                {
                    m_Buffer2 = {a.start, a.start + count};
                    break;
                }
            }
            else if (pullIndex == 0 && count > m_Buffer1.Length())
            {
                m_Buffer1 = {a.start, a.start + count};
                Record(pullIndex, a, b, count, index, a.start);
            }

            count = CountDistinctAtEnd(b, index);
            if (count >= m_BufferSize)
            {
                Record(pullIndex, a, b, count, index, b.end);
                pullIndex = 1;
                if (count == m_BufferSize + m_BufferSize)
                {
                    m_Buffer1 = {b.end - count, b.end - m_BufferSize};
                    m_Buffer2 = {b.end - m_BufferSize, b.end};
                    break;
                }
                if (m_Find == m_BufferSize + m_BufferSize)
                {
                    m_Buffer1 = {b.end - count, b.end};
                    m_Find = m_BufferSize;
                }
                else if (m_BlockSize <= CacheSize)
                {
                    m_Buffer1 = {b.end - count, b.end};
                    break;
                }
                else if (m_FindSeparately)
                {
                    m_Buffer1 = {b.end - count, b.end};
                    m_FindSeparately = false;
                }
                else
                {
                    // Both buffers come from this pair: the first one's range must not reach into the
                    // second one's values at the end of b.
                    if (m_Pulls[0].range.start == a.start)
                    {
                        m_Pulls[0].range.end -= m_Pulls[1].count;
                    }
                    m_Buffer2 = {b.end - count, b.end};
                    break;
                }
            }
            else if (pullIndex == 0 && count > m_Buffer1.Length())
            {
                m_Buffer1 = {b.end - count, b.end};
                Record(pullIndex, a, b, count, index, b.end);
            }
        }
    }

    // Gathers each buffer's distinct values at the start of its A range or the end of its B range.
    void PullBuffers()
    {
        for (CPull& pull : m_Pulls)
        {
            const int32_t length = pull.count;
            if (pull.to < pull.from)
            {
                int32_t index = pull.from;
                for (int32_t count = 1; count < length; ++count)
                {
                    index = FindFirstBackward(m_Array, m_Array[index - 1], {pull.to, pull.from - (count - 1)},
                                              length - count, m_Before);
                    const CRange range{index + 1, pull.from + 1};
                    Rotate(m_Array, range.Length() - count, range);
                    pull.from = index + count;
                }
            }
            else if (pull.to > pull.from)
            {
                int32_t index = pull.from + 1;
                for (int32_t count = 1; count < length; ++count)
                {
                    index =
                        FindLastForward(m_Array, m_Array[index], {index, pull.to}, length - count, m_Before);
                    Rotate(m_Array, count, {pull.from, index - 1});
                    pull.from = index - 1 - count;
                }
            }
        }
    }

    // Leaves the buffer values that lie in this pair out of it; false when nothing is left to merge.
    bool TakeBuffersOut(CRange& a, CRange& b) const
    {
        const int32_t start = a.start;
        for (const CPull& pull : m_Pulls)
        {
            if (start != pull.range.start)
            {
                continue;
            }
            if (pull.from > pull.to)
            {
                a.start += pull.count;
                if (a.Length() == 0)
                {
                    return false;
                }
            }
            else if (pull.from < pull.to)
            {
                b.end -= pull.count;
                if (b.Length() == 0)
                {
                    return false;
                }
            }
        }
        return true;
    }

    // lastA's contents wait in the cache or in buffer 2, or still lie in place when neither can hold them.
    void MergeLastA(CRange lastA, CRange b)
    {
        if (lastA.Length() <= CacheSize)
        {
            MergeThroughCache(m_Array, lastA, b, m_Cache, m_Before);
        }
        else if (m_Buffer2.Length() > 0)
        {
            MergeThroughBuffer(m_Array, lastA, b, m_Buffer2, m_Before);
        }
        else
        {
            MergeMIDIEventsInPlace(m_Array, lastA.start, lastA.end, b.start, b.end, m_Before);
        }
    }

    void MergePair(CRange a, CRange b)
    {
        if (Before(b.end - 1, a.start))
        {
            // Reversed: one rotation.
            Rotate(m_Array, a.Length(), {a.start, b.end});
            return;
        }
        if (!Before(a.end, a.end - 1))
        {
            // Already in order.
            return;
        }

        CRange blockA = a;
        const CRange firstA{a.start, a.start + blockA.Length() % m_BlockSize};

        // Tag each A block by exchanging its first value with the next value of buffer 1, so that the
        // blocks can be told apart and ordered once they have been moved around.
        int32_t indexA = m_Buffer1.start;
        for (int32_t index = firstA.end; index < blockA.end; index += m_BlockSize)
        {
            Swap(m_Array[indexA++], m_Array[index]);
        }

        CRange lastA = firstA;
        CRange lastB{0, 0};
        CRange blockB{b.start, b.start + std::min(m_BlockSize, b.Length())};
        blockA.start += firstA.Length();
        indexA = m_Buffer1.start;

        if (lastA.Length() <= CacheSize)
        {
            Copy(m_Array + lastA.start, lastA.Length(), m_Cache);
        }
        else if (m_Buffer2.Length() > 0)
        {
            BlockSwap(m_Array, lastA.start, m_Buffer2.start, lastA.Length());
        }

        if (blockA.Length() > 0)
        {
            while (true)
            {
                if ((lastB.Length() > 0 && !m_Before(m_Array[lastB.end - 1], m_Array[indexA])) ||
                    blockB.Length() == 0)
                {
                    // Drop the smallest A block behind the B values that come before it.
                    const int32_t bSplit = FindFirstPosition(m_Array, m_Array[indexA], lastB, m_Before);
                    const int32_t bRemaining = lastB.end - bSplit;

                    int32_t minA = blockA.start;
                    for (int32_t findA = minA + m_BlockSize; findA < blockA.end; findA += m_BlockSize)
                    {
                        if (Before(findA, minA))
                        {
                            minA = findA;
                        }
                    }
                    BlockSwap(m_Array, blockA.start, minA, m_BlockSize);

                    // Give the block its first value back from buffer 1.
                    Swap(m_Array[blockA.start], m_Array[indexA++]);

                    MergeLastA(lastA, {lastA.end, bSplit});

                    if (m_Buffer2.Length() > 0 || m_BlockSize <= CacheSize)
                    {
                        if (m_BlockSize <= CacheSize)
                        {
                            Copy(m_Array + blockA.start, m_BlockSize, m_Cache);
                        }
                        else
                        {
                            BlockSwap(m_Array, blockA.start, m_Buffer2.start, m_BlockSize);
                        }
                        BlockSwap(m_Array, bSplit, blockA.start + m_BlockSize - bRemaining, bRemaining);
                    }
                    else
                    {
                        Rotate(m_Array, blockA.start - bSplit, {bSplit, blockA.start + m_BlockSize});
                    }

                    lastA = {blockA.start - bRemaining, blockA.start - bRemaining + m_BlockSize};
                    lastB = {lastA.end, lastA.end + bRemaining};

                    blockA.start += m_BlockSize;
                    if (blockA.Length() == 0)
                    {
                        break;
                    }
                }
                else if (blockB.Length() < m_BlockSize)
                {
                    // The short last B block goes before the A blocks; the cache must not be touched.
                    Rotate(m_Array, blockB.start - blockA.start, {blockA.start, blockB.end});
                    lastB = {blockA.start, blockA.start + blockB.Length()};
                    blockA.start += blockB.Length();
                    blockA.end += blockB.Length();
                    blockB.end = blockB.start;
                }
                else
                {
                    // Roll the A blocks past the next B block.
                    BlockSwap(m_Array, blockA.start, blockB.start, m_BlockSize);
                    lastB = {blockA.start, blockA.start + m_BlockSize};
                    blockA.start += m_BlockSize;
                    blockA.end += m_BlockSize;
                    blockB.start += m_BlockSize;
                    if (blockB.end > b.end - m_BlockSize)
                    {
                        blockB.end = b.end;
                    }
                    else
                    {
                        blockB.end += m_BlockSize;
                    }
                }
            }
        }

        MergeLastA(lastA, {lastA.end, b.end});
    }

    // Puts a buffer's values back among the others of its range, each after the values equal to it.
    void Redistribute(const CPull& pull)
    {
        int32_t unique = pull.count * 2;
        if (pull.from > pull.to)
        {
            CRange buffer{pull.range.start, pull.range.start + pull.count};
            while (buffer.Length() > 0)
            {
                const int32_t index = FindFirstForward(m_Array, m_Array[buffer.start],
                                                       {buffer.end, pull.range.end}, unique, m_Before);
                const int32_t amount = index - buffer.end;
                Rotate(m_Array, buffer.Length(), {buffer.start, index});
                buffer.start += amount + 1;
                buffer.end += amount;
                unique -= 2;
            }
        }
        else if (pull.from < pull.to)
        {
            CRange buffer{pull.range.end - pull.count, pull.range.end};
            while (buffer.Length() > 0)
            {
                const int32_t index = FindLastBackward(m_Array, m_Array[buffer.end - 1],
                                                       {pull.range.start, buffer.start}, unique, m_Before);
                const int32_t amount = buffer.start - index;
                Rotate(m_Array, amount, {index, buffer.end});
                buffer.start -= amount;
                buffer.end -= amount + 1;
                unique -= 2;
            }
        }
    }

    CMIDIEvent* m_Array;
    MIDIEventComparison m_Before;
    CRangeIterator& m_Iterator;
    CMIDIEvent* m_Cache;
    const int32_t m_MergeLength;
    int32_t m_BlockSize = 0;
    int32_t m_BufferSize = 0;
    int32_t m_Find = 0;
    bool m_FindSeparately = false;
    CPull m_Pulls[2];
    CRange m_Buffer1;
    CRange m_Buffer2;
};

// Places a and b, adjacent in from, in order at into: exchanged when b lies wholly before a, merged when
// they overlap, copied as they are otherwise.
void OrderInto(const CMIDIEvent* from, CRange a, CRange b, CMIDIEvent* into, MIDIEventComparison before)
{
    if (before(from[b.end - 1], from[a.start]))
    {
        Copy(from + b.start, b.Length(), into);
        Copy(from + a.start, a.Length(), into + b.Length());
    }
    else if (before(from[b.start], from[a.end - 1]))
    {
        MergeInto(from, a, b, into, before);
    }
    else
    {
        Copy(from + a.start, a.Length(), into);
        Copy(from + b.start, b.Length(), into + a.Length());
    }
}

// One level of pairs merged through the cache.
void MergeLevelThroughCache(CMIDIEvent* array, CRangeIterator& iterator, CMIDIEvent* cache,
                            MIDIEventComparison before)
{
    iterator.Begin();
    while (!iterator.IsFinished())
    {
        const CRange a = iterator.NextRange();
        const CRange b = iterator.NextRange();
        if (before(array[b.end - 1], array[a.start]))
        {
            Rotate(array, a.Length(), {a.start, b.end});
        }
        else if (before(array[b.start], array[a.end - 1]))
        {
            Copy(array + a.start, a.Length(), cache);
            MergeThroughCache(array, a, b, cache, before);
        }
    }
}

// Two levels at once: each pair of the group into the cache, then the two halves back into the array.
void MergeTwoLevelsThroughCache(CMIDIEvent* array, CRangeIterator& iterator, CMIDIEvent* cache,
                                MIDIEventComparison before)
{
    iterator.Begin();
    while (!iterator.IsFinished())
    {
        CRange a1 = iterator.NextRange();
        const CRange b1 = iterator.NextRange();
        CRange a2 = iterator.NextRange();
        const CRange b2 = iterator.NextRange();

        if (before(array[b1.end - 1], array[a1.start]))
        {
            Copy(array + b1.start, b1.Length(), cache);
            Copy(array + a1.start, a1.Length(), cache + b1.Length());
        }
        else if (before(array[b1.start], array[a1.end - 1]))
        {
            MergeInto(array, a1, b1, cache, before);
        }
        else
        {
            if (!before(array[b2.start], array[a2.end - 1]) && !before(array[a2.start], array[b1.end - 1]))
            {
                // The whole group is already in order.
                continue;
            }
            Copy(array + a1.start, a1.Length(), cache);
            Copy(array + b1.start, b1.Length(), cache + a1.Length());
        }
        a1.end = b1.end;
        OrderInto(array, a2, b2, cache + a1.Length(), before);
        a2.end = b2.end;
        OrderInto(cache, {0, a1.Length()}, {a1.Length(), a1.Length() + a2.Length()}, array + a1.start,
                  before);
    }
    iterator.NextLevel();
}

} // namespace

} // namespace MIDIEventSortDetail

template <int32_t CacheSize>
void BlockMergeSortMIDIEvents(CMIDIEvent* first, CMIDIEvent* last, MIDIEventComparison before)
{
    using namespace MIDIEventSortDetail;

    CMIDIEvent* const array = first;
    const auto size = static_cast<int32_t>(last - first);

    if (size < 4)
    {
        if (size == 2)
        {
            if (before(array[1], array[0]))
            {
                Swap(array[0], array[1]);
            }
        }
        else if (size == 3)
        {
            if (before(array[1], array[0]))
            {
                Swap(array[0], array[1]);
            }
            if (before(array[2], array[1]))
            {
                Swap(array[1], array[2]);
                if (before(array[1], array[0]))
                {
                    Swap(array[0], array[1]);
                }
            }
        }
        return;
    }

    CRangeIterator iterator(size);
    iterator.Begin();
    while (!iterator.IsFinished())
    {
        const CRange range = iterator.NextRange();
        SortWithNetwork(array, range.start, range.Length(), before);
    }
    if (size < 8)
    {
        return;
    }

    // On the stack, and only from here on: the sort must stay reentrant and allocate nothing.
    CMIDIEvent cache[CacheSize];

    while (true)
    {
        const int32_t length = iterator.GetLength();
        if (length < CacheSize)
        {
            if ((length + 1) * 4 <= CacheSize && length * 4 <= size)
            {
                MergeTwoLevelsThroughCache(array, iterator, cache, before);
            }
            else
            {
                MergeLevelThroughCache(array, iterator, cache, before);
            }
        }
        else
        {
            TInPlaceLevel<CacheSize>(array, before, iterator, cache).Merge();
        }
        if (!iterator.NextLevel())
        {
            break;
        }
    }
}

template void BlockMergeSortMIDIEvents<64>(CMIDIEvent*, CMIDIEvent*, MIDIEventComparison);
template void BlockMergeSortMIDIEvents<256>(CMIDIEvent*, CMIDIEvent*, MIDIEventComparison);
template void BlockMergeSortMIDIEvents<512>(CMIDIEvent*, CMIDIEvent*, MIDIEventComparison);

void MergeMIDIEventsInPlace(CMIDIEvent* array, int32_t aStart, int32_t aEnd, int32_t bStart, int32_t bEnd,
                            MIDIEventComparison before)
{
    using namespace MIDIEventSortDetail;

    CRange a{aStart, aEnd};
    CRange b{bStart, bEnd};
    if (a.Length() <= 0 || b.Length() <= 0)
    {
        return;
    }
    while (true)
    {
        // Rotate the A values past the B values that come before the first of them.
        const int32_t middle = FindFirstPosition(array, array[a.start], b, before);
        const int32_t amount = middle - a.end;
        Rotate(array, a.Length(), {a.start, middle});
        if (b.end == middle)
        {
            break;
        }
        b.start = middle;
        a = {a.start + amount, b.start};
        // The A values that are not after the first of them are now in place.
        a.start = FindLastPosition(array, array[a.start], a, before);
        if (a.Length() == 0)
        {
            break;
        }
    }
}

void SortMidiEventsByTime(CMIDIEvent* first, int32_t count)
{
    if (first == nullptr || count <= 0)
    {
        return;
    }
    if (count < 64)
    {
        BlockMergeSortMIDIEvents<64>(first, first + count, CompareMIDIEventTimes);
    }
    else if (count < 256)
    {
        BlockMergeSortMIDIEvents<256>(first, first + count, CompareMIDIEventTimes);
    }
    else
    {
        BlockMergeSortMIDIEvents<512>(first, first + count, CompareMIDIEventTimes);
    }
}

} // namespace Morvane::Audio::MIDI
