#pragma once

#include "Morvane/Audio/MIDI/CMIDIEvent.h"

#include <cstdint>

namespace Morvane::Audio::MIDI
{

// Stable in-place sort of MIDI event arrays by time. The hosted-plug-in adapters' MIDI buffer sorts its
// events with it before its time-ordered operations; events of equal time keep the order in which they
// were added. The sort is a block merge sort that uses a fixed cache of events on the stack and never
// touches the heap, so it may run on the audio thread. It is reentrant and touches only the array it is
// given; a caller sharing the array between threads must hold it for the whole sort.

// True when a must come before b: when a's time is not greater than or equal to b's (so true when either
// time is NaN, in which case the resulting order is unspecified but the sort still ends).
bool CompareMIDIEventTimes(const IConstMIDIEvent& a, const IConstMIDIEvent& b);

using MIDIEventComparison = bool (*)(const IConstMIDIEvent& a, const IConstMIDIEvent& b);

// Sorts [first, first + count) with CompareMIDIEventTimes. A null pointer or a count of 0 or less does
// nothing. The cache holds 64 events below 64 events, 256 below 256 and 512 otherwise.
void SortMidiEventsByTime(CMIDIEvent* first, int32_t count);

// The sort proper over [first, last), with a cache of CacheSize events built on the stack once the merge
// levels begin (from 8 events). The cache size only decides which merge paths are taken; the result is
// the same for every instance. Instantiated for 64, 256 and 512.
template <int32_t CacheSize>
void BlockMergeSortMIDIEvents(CMIDIEvent* first, CMIDIEvent* last, MIDIEventComparison before);

// Merges the adjacent sorted ranges [aStart, aEnd) and [bStart, bEnd) of array (aEnd == bStart) stably and
// in place, without any buffer. Does nothing when either range is empty.
void MergeMIDIEventsInPlace(CMIDIEvent* array, int32_t aStart, int32_t aEnd, int32_t bStart, int32_t bEnd,
                            MIDIEventComparison before);

// The building blocks of the sort, reachable for tests.
namespace MIDIEventSortDetail
{

struct CRange
{
    int32_t start = 0;
    int32_t end = 0;

    int32_t Length() const { return end - start; }
};

// Walks the ranges of one merge level for n events (n at least 4): the first level cuts [0, n) into
// ranges of 4 to 8 events spread evenly, and each next level doubles the merge length.
class CRangeIterator
{
public:
    explicit CRangeIterator(int32_t size);

    void Begin();
    CRange NextRange();
    bool IsFinished() const { return m_Decimal >= m_Size; }
    // Doubles the merge length; answers whether it is still below the size (another level to merge).
    bool NextLevel();
    // The merge length of the current level.
    int32_t GetLength() const { return m_DecimalStep; }

private:
    int32_t m_Size;
    int32_t m_Denominator;
    int32_t m_DecimalStep;
    int32_t m_NumeratorStep;
    int32_t m_Decimal = 0;
    int32_t m_Numerator = 0;
};

// Sorts [start, start + length) (length 4 to 8) with the fixed network of that length, made stable by
// tracking the original positions.
void SortWithNetwork(CMIDIEvent* array, int32_t start, int32_t length, MIDIEventComparison before);

// Binary searches over range: the first index whose event is not before value (lower bound), and the
// first index whose event value is before (upper bound); range.end when there is none.
int32_t FindFirstPosition(const CMIDIEvent* array, const CMIDIEvent& value, CRange range,
                          MIDIEventComparison before);
int32_t FindLastPosition(const CMIDIEvent* array, const CMIDIEvent& value, CRange range,
                         MIDIEventComparison before);

// Galloping searches answering the same index as the binary searches above, probing in steps of
// range length / unique from the front (forward) or the back (backward).
int32_t FindFirstForward(const CMIDIEvent* array, const CMIDIEvent& value, CRange range, int32_t unique,
                         MIDIEventComparison before);
int32_t FindLastForward(const CMIDIEvent* array, const CMIDIEvent& value, CRange range, int32_t unique,
                        MIDIEventComparison before);
int32_t FindFirstBackward(const CMIDIEvent* array, const CMIDIEvent& value, CRange range, int32_t unique,
                          MIDIEventComparison before);
int32_t FindLastBackward(const CMIDIEvent* array, const CMIDIEvent& value, CRange range, int32_t unique,
                         MIDIEventComparison before);

} // namespace MIDIEventSortDetail

} // namespace Morvane::Audio::MIDI
