/*
 * Works on blocks of float samples behind stream objects, reaching sample k at k times the
 * stream's increment; an increment of 0 means one stored sample stands for the whole stream. The
 * functions on vectors pair streams by index and pass the pairs to a single-stream routine. The
 * silent flag is state shared with callers: copy and clear set it in place of writing when the
 * whole target is covered, while mix and scale test it before asking for write access, which
 * clears it. Fades carry their state in the caller's position, stored back after the last channel
 * so that the next block continues from there.
 */
#include "Morvane/Audio/DSP/AudioStreamUtils.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace Morvane::Audio::DSP
{

namespace
{

// Zero and subnormal results are stored as +0.0: their exponent bits are all zero.
// The test is made on the value so that no processor mode is needed.
inline float FlushToZero(float value)
{
    // The mask keeps the eight exponent bits. 1e-39f is subnormal and becomes 0, -0.0f becomes
    // +0.0f, while NaN and infinity have all these bits set and pass through unchanged.
    return (std::bit_cast<uint32_t>(value) & 0x7f800000u) == 0 ? 0.0f : value;
}

inline int64_t Step(int32_t k, int32_t increment)
{
    // Widened before multiplying, because sample 300,000,000 at increment 8 lies at 2,400,000,000,
    // beyond the range of int32_t.
    return static_cast<int64_t>(k) * increment;
}

// The next position of a fade: held in [0, 1], a NaN falling back to 0.
inline float AdvancePosition(float position, float step)
{
    float next = position + step;
    if (next > 1.0f)
    {
        next = 1.0f;
    }
    // Written as a negated comparison so that a NaN, for which each comparison is false, lands
    // here as well as negative values.
    if (!(next >= 0.0f))
    {
        next = 0.0f;
    }
    return next;
}

inline bool IsRunning(float position)
{
    // Exact comparison is enough because AdvancePosition stores exactly 0 or 1 at the ends: 0.9
    // plus 0.25 is held at 1.0f and not left at 1.15f.
    return position != 0.0f && position != 1.0f;
}

// A stream's samples as read, or a single zero when it yields none.
struct SampleReader
{
    const float* samples;
    int32_t increment;
};

// Lives as long as the program, so a SampleReader may point at it after the function that built
// the reader has returned.
const float g_Zero = 0.0f;

SampleReader ReadOrZeros(const IAudioStream& stream)
{
    const float* samples = stream.GetSamples();
    if (samples == nullptr)
    {
        // With increment 0 each step lands on the same zero, so the loops need no separate branch
        // for a stream without samples.
        return {&g_Zero, 0};
    }
    return {samples, stream.GetIncrement()};
}

SampleReader ReadItemOrZeros(const ConstAudioStreams& streams, int32_t index)
{
    // A channel that the shorter vector lacks reads as zeros, so a cross-fade fades it from or to
    // silence. Only the upper bound is tested; index must not be negative.
    if (index >= streams.GetCount())
    {
        return {&g_Zero, 0};
    }
    return ReadOrZeros(streams.GetItem(index));
}

// With increment 0 the single sample is written whatever n is, so callers must rule out an n of 0
// or less first, as ClearAudioStream and SilenceAudioStream do.
void ZeroSamples(float* samples, int32_t n, int32_t increment)
{
    if (increment == 0)
    {
        samples[0] = 0.0f;
        return;
    }
    for (int32_t k = 0; k < n; ++k)
    {
        samples[Step(k, increment)] = 0.0f;
    }
}

// Each sample uses the position before it moves. Fading from a = 1 to b = 0 at position 0 and step
// 0.25 writes 1, 0.75, 0.5, 0.25 and returns 1. Both inputs are read before the output is written,
// so the target may share its samples with a or b when the increments match.
float CrossfadeChannel(SampleReader a, SampleReader b, IAudioStream& target, int32_t n, float position,
                       float step)
{
    float* out = target.GetSamplesForWrite();
    const int32_t increment = target.GetIncrement();
    for (int32_t k = 0; k < n; ++k)
    {
        // Tested inside the loop because the position has to advance even when the target has no
        // samples; otherwise this channel would report a fade that stood still.
        if (out != nullptr)
        {
            const float valueA = a.samples[Step(k, a.increment)];
            const float valueB = b.samples[Step(k, b.increment)];
            out[Step(k, increment)] = FlushToZero((valueB - valueA) * position + valueA);
        }
        position = AdvancePosition(position, step);
    }
    return position;
}

// One target of a gain ramp. reversed walks from the streams' last samples backwards.
float RampChannel(const IAudioStream* source, IAudioStream& target, int32_t n, float position, float step,
                  bool reversed)
{
    float* out = target.GetSamplesForWrite();
    const int32_t outIncrement = target.GetIncrement();
    // Each stream counts back from its own last sample, so streams of different lengths line up at
    // their ends: with 8 source and 4 target samples, the first reversed step reads index 7 and
    // writes index 3.
    const int32_t outLast = target.GetSamplesCount() - 1;
    const SampleReader in = source != nullptr ? ReadOrZeros(*source) : SampleReader{&g_Zero, 0};
    const int32_t inLast = source != nullptr ? source->GetSamplesCount() - 1 : 0;
    for (int32_t k = 0; k < n; ++k)
    {
        if (out != nullptr)
        {
            const int32_t inIndex = reversed ? inLast - k : k;
            const int32_t outIndex = reversed ? outLast - k : k;
            // Without a source the output is zero at each position, but the position still
            // advances, so the final value does not depend on whether the last target has a
            // source.
            const float value = source != nullptr ? in.samples[Step(inIndex, in.increment)] * position : 0.0f;
            out[Step(outIndex, outIncrement)] = value;
        }
        position = AdvancePosition(position, step);
    }
    return position;
}

// Each target is given the untouched *position, and the result is stored only after the loop.
// Storing it inside the loop would make the second channel start where the first one ended. With
// no targets the position stays as it was.
bool RampStreams(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n, float* position,
                 float step, bool reversed)
{
    const int32_t sourcesCount = sources.GetCount();
    const int32_t targetsCount = targets.GetCount();
    float reached = *position;
    for (int32_t i = 0; i < targetsCount; ++i)
    {
        const IAudioStream* source = i < sourcesCount ? &sources.GetItem(i) : nullptr;
        reached = RampChannel(source, targets.GetItem(i), n, *position, step, reversed);
    }
    *position = reached;
    return reached > 0.0f && reached < 1.0f;
}

// The address of a sample as a number, so that ranges of unrelated buffers compare.
inline uintptr_t AddressOf(const float* samples, int64_t index)
{
    // The unsigned sum wraps, so a negative index moves the address back: index -2 adds the
    // wrapped value of -8, which subtracts 8 bytes.
    return reinterpret_cast<uintptr_t>(samples) +
           static_cast<uintptr_t>(index * static_cast<int64_t>(sizeof(float)));
}

} // namespace

// Tries the cheap ways out first: same object, same samples, then a silent source that needs only
// a flag. Real copying starts once write access has been taken on the target.
void CopyAudioStream(const IAudioStream& source, IAudioStream& target, int32_t n)
{
    if (&source == &target)
    {
        return;
    }
    const int32_t sourceIncrement = source.GetIncrement();
    const int32_t targetIncrement = target.GetIncrement();
    const float* from = source.GetSamples();
    if (from == target.GetSamples() && sourceIncrement == targetIncrement)
    {
        return;
    }
    // The flag speaks for the whole target, so it may replace the copy only when n covers that
    // target exactly. Copying 64 silent samples into a stream of 128 must leave the other 64 alone
    // and goes on to the loops below.
    if (source.GetSamplesCount() >= n && target.GetSamplesCount() == n && source.IsSilent())
    {
        target.SetSilent(true);
        return;
    }
    float* to = target.GetSamplesForWrite();
    if (to == nullptr || (to == from && sourceIncrement == targetIncrement))
    {
        return;
    }
    const SampleReader in = ReadOrZeros(source);
    // One stored sample can hold only one value, so the target takes the source's first sample.
    if (targetIncrement == 0)
    {
        if (n >= 1)
        {
            to[0] = in.samples[0];
        }
        return;
    }
    // Contiguous on both sides, and memmove allows the ranges to overlap. The test on n matters
    // because a negative n would turn into a huge size_t.
    if (targetIncrement == 1 && in.increment == 1 && n > 0)
    {
        std::memmove(to, in.samples, sizeof(float) * static_cast<size_t>(n));
        return;
    }
    for (int32_t k = 0; k < n; ++k)
    {
        to[Step(k, targetIncrement)] = in.samples[Step(k, in.increment)];
    }
}

void CopyAudioStreams(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n)
{
    const int32_t sourcesCount = sources.GetCount();
    const int32_t targetsCount = targets.GetCount();
    const int32_t common = sourcesCount < targetsCount ? sourcesCount : targetsCount;
    // Without any source there is nothing to repeat, so the targets keep their contents;
    // CopyAudioStreamsOrSilence clears them in that case.
    if (common <= 0)
    {
        return;
    }
    for (int32_t i = 0; i < targetsCount; ++i)
    {
        // One source and two targets put source 0 into both; with three sources and two targets
        // the third source is ignored.
        CopyAudioStream(sources.GetItem(i < common ? i : common - 1), targets.GetItem(i), n);
    }
}

void CopyAudioStreamsOrSilence(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n)
{
    const int32_t sourcesCount = sources.GetCount();
    const int32_t targetsCount = targets.GetCount();
    for (int32_t i = 0; i < targetsCount; ++i)
    {
        if (i < sourcesCount)
        {
            CopyAudioStream(sources.GetItem(i), targets.GetItem(i), n);
        }
        else
        {
            ClearAudioStream(targets.GetItem(i), n);
        }
    }
}

void ClearAudioStream(IAudioStream& stream, int32_t n)
{
    if (n <= 0)
    {
        return;
    }
    // Flagging is right only when the clear covers the whole stream; a shorter n has to leave the
    // samples after it untouched and so writes zeros itself.
    if (n == stream.GetSamplesCount())
    {
        stream.SetSilent(true);
        return;
    }
    float* samples = stream.GetSamplesForWrite();
    if (samples != nullptr)
    {
        ZeroSamples(samples, n, stream.GetIncrement());
    }
}

void ClearAudioStreams(AudioStreams& streams, int32_t n)
{
    const int32_t count = streams.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        ClearAudioStream(streams.GetItem(i), n);
    }
}

// Unlike ClearAudioStream, writes the zeros itself as well as setting the flag.
void SilenceAudioStream(IAudioStream& stream)
{
    float* samples = stream.GetSamplesForWrite();
    const int32_t count = stream.GetSamplesCount();
    if (samples != nullptr && count > 0)
    {
        ZeroSamples(samples, count, stream.GetIncrement());
    }
    // Has to come after GetSamplesForWrite, since taking write access clears the flag.
    stream.SetSilent(true);
}

void SilenceAudioStreams(AudioStreams& streams)
{
    const int32_t count = streams.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        SilenceAudioStream(streams.GetItem(i));
    }
}

void MixAudioStream(const IAudioStream& source, IAudioStream& target, int32_t n)
{
    // Leaves before write access is taken, so adding a silent source to a silent target keeps the
    // target flagged silent.
    if (n <= 0 || source.IsSilent())
    {
        return;
    }
    const float* from = source.GetSamples();
    float* to = target.GetSamplesForWrite();
    if (from == nullptr || to == nullptr)
    {
        return;
    }
    const int32_t sourceIncrement = source.GetIncrement();
    const int32_t targetIncrement = target.GetIncrement();
    for (int32_t k = 0; k < n; ++k)
    {
        to[Step(k, targetIncrement)] += from[Step(k, sourceIncrement)];
    }
}

void MixAudioStreams(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n)
{
    const int32_t sourcesCount = sources.GetCount();
    const int32_t targetsCount = targets.GetCount();
    const int32_t common = sourcesCount < targetsCount ? sourcesCount : targetsCount;
    if (n < 1 || common < 1)
    {
        return;
    }
    for (int32_t i = 0; i < targetsCount; ++i)
    {
        // A single source is added in full to each target, with no gain adjustment for the number
        // of targets.
        MixAudioStream(sources.GetItem(i < common ? i : common - 1), targets.GetItem(i), n);
    }
}

void ScaleAudioStream(IAudioStream& stream, float gain, int32_t n)
{
    // Scaling silence changes nothing, and returning here keeps the flag that write access would
    // clear.
    if (n == stream.GetSamplesCount() && stream.IsSilent())
    {
        return;
    }
    float* samples = stream.GetSamplesForWrite();
    if (samples == nullptr)
    {
        return;
    }
    const int32_t increment = stream.GetIncrement();
    // Only a gain below 1 can shrink normal samples into the subnormal range, so the other branch
    // skips the flush. Negative gains also come through here; a NaN gain takes the other branch.
    if (gain < 1.0f)
    {
        for (int32_t k = 0; k < n; ++k)
        {
            float& sample = samples[Step(k, increment)];
            sample = FlushToZero(sample * gain);
        }
    }
    else
    {
        for (int32_t k = 0; k < n; ++k)
        {
            samples[Step(k, increment)] *= gain;
        }
    }
}

void ScaleAudioStreams(AudioStreams& streams, float gain, int32_t n)
{
    const int32_t count = streams.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        ScaleAudioStream(streams.GetItem(i), gain, n);
    }
}

bool IsAudioStreamSilent(const IAudioStream& stream, float threshold)
{
    if (stream.IsSilent())
    {
        return true;
    }
    const int32_t count = stream.GetSamplesCount();
    const float* samples = stream.GetSamples();
    if (count <= 0 || samples == nullptr)
    {
        return true;
    }
    const int32_t increment = stream.GetIncrement();
    // The one sample decides for the whole stream, and the limit itself counts as sound here: with
    // a threshold of 0.5, a stored 0.5 is not silent, while in the loop below it would be.
    if (increment == 0)
    {
        return std::fabs(samples[0]) < threshold;
    }
    for (int32_t k = 0; k < count; ++k)
    {
        // A NaN compares false and so counts as silent.
        if (std::fabs(samples[Step(k, increment)]) > threshold)
        {
            return false;
        }
    }
    return true;
}

// Stops at the first stream that sounds; an empty vector counts as silent.
bool AreAudioStreamsSilent(const ConstAudioStreams& streams, float threshold)
{
    const int32_t count = streams.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        if (!IsAudioStreamSilent(streams.GetItem(i), threshold))
        {
            return false;
        }
    }
    return true;
}

// Compares whole ranges, not individual samples. Two interleaved stereo channels of 4 samples span
// floats 0 to 6 and 1 to 7, so they overlap although they share no sample.
bool AudioStreamsOverlap(const IAudioStream& a, const IAudioStream& b)
{
    const int32_t countA = a.GetSamplesCount();
    const int32_t countB = b.GetSamplesCount();
    if (countA < 1 || countB < 1)
    {
        return false;
    }
    if (&a == &b)
    {
        return true;
    }
    const float* samplesA = a.GetSamples();
    const float* samplesB = b.GetSamples();
    if (samplesA == nullptr || samplesB == nullptr)
    {
        return false;
    }
    uintptr_t firstA = AddressOf(samplesA, 0);
    uintptr_t lastA = AddressOf(samplesA, Step(countA - 1, a.GetIncrement()));
    uintptr_t firstB = AddressOf(samplesB, 0);
    uintptr_t lastB = AddressOf(samplesB, Step(countB - 1, b.GetIncrement()));
    // A negative increment puts the last sample below the first, and the test at the end needs the
    // lower address first.
    if (lastA < firstA)
    {
        std::swap(firstA, lastA);
    }
    if (lastB < firstB)
    {
        std::swap(firstB, lastB);
    }
    return firstA <= lastB && firstB <= lastA;
}

bool AudioStreamsEqual(const IAudioStream& a, const IAudioStream& b, int64_t n)
{
    const int64_t countA = a.GetSamplesCount();
    const int64_t countB = b.GetSamplesCount();
    // Taking the larger count makes a negative n demand equal lengths: counts 4 and 8 give n = 8,
    // which puts one below n and the other on it.
    if (n < 0)
    {
        n = countA > countB ? countA : countB;
    }
    // Both counts must lie on the same side of n: both below, both equal, or both above.
    const auto side = [n](int64_t count) { return count < n ? -1 : (count > n ? 1 : 0); };
    // With n = 4, counts 6 and 9 are both above and go on to compare 4 samples; counts 4 and 9
    // fall on different sides and are unequal.
    if (side(countA) != side(countB))
    {
        return false;
    }
    const float* samplesA = a.GetSamples();
    const float* samplesB = b.GetSamples();
    const int32_t incrementA = a.GetIncrement();
    const int32_t incrementB = b.GetIncrement();
    // Once the counts agree, a stream without samples equals any other, and two views of the same
    // samples need no loop.
    if ((samplesA == samplesB && incrementA == incrementB) || samplesA == nullptr || samplesB == nullptr)
    {
        return true;
    }
    int64_t compared = n < countA ? n : countA;
    compared = compared < countB ? compared : countB;
    for (int64_t k = 0; k < compared; ++k)
    {
        const float valueA = samplesA[k * incrementA];
        const float valueB = samplesB[k * incrementB];
        // Two ordered comparisons in place of != let a NaN pass on either side, even against a
        // number.
        if (valueA < valueB || valueA > valueB)
        {
            return false;
        }
    }
    return true;
}

bool AudioStreamVectorsEqual(const ConstAudioStreams& a, const ConstAudioStreams& b, int64_t n)
{
    const int32_t count = a.GetCount();
    if (count != b.GetCount())
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        if (!AudioStreamsEqual(a.GetItem(i), b.GetItem(i), n))
        {
            return false;
        }
    }
    return true;
}

// Finds the lowest first sample, then checks that each stream starts less than one frame after it,
// a frame being the largest increment. Stereo with increment 2 and offsets 0 and 1 passes;
// separate buffers with increment 1 fail, as the second starts at least 1 float away.
float* GetInterleavedBuffer(AudioStreams& streams, int32_t* size)
{
    if (size != nullptr)
    {
        *size = 0;
    }
    const int32_t count = streams.GetCount();
    float* base = nullptr;
    int32_t maximumCount = 0;
    int32_t maximumIncrement = 0;
    bool missing = count <= 0;
    for (int32_t i = 0; i < count; ++i)
    {
        IAudioStream& stream = streams.GetItem(i);
        float* samples = stream.GetSamplesForWrite();
        if (samples == nullptr)
        {
            missing = true;
            // The loop goes on after a missing buffer, so write access is still taken on the
            // remaining streams.
            continue;
        }
        if (base == nullptr || AddressOf(samples, 0) < AddressOf(base, 0))
        {
            base = samples;
        }
        if (stream.GetSamplesCount() > maximumCount)
        {
            maximumCount = stream.GetSamplesCount();
        }
        if (stream.GetIncrement() > maximumIncrement)
        {
            maximumIncrement = stream.GetIncrement();
        }
    }
    if (missing)
    {
        return nullptr;
    }
    int64_t largestOffset = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const uintptr_t distance = AddressOf(streams.GetItem(i).GetSamples(), 0) - AddressOf(base, 0);
        const int64_t offset = static_cast<int64_t>(distance / sizeof(float));
        // Also turns away a vector whose streams all have increment 0, since an offset of 0 is not
        // below 0.
        if (offset >= maximumIncrement)
        {
            return nullptr;
        }
        if (offset > largestOffset)
        {
            largestOffset = offset;
        }
    }
    // Reaches from the block's first float to the last sample of the furthest channel: for stereo
    // with 512 samples each, 511 * 2 + 1 + 1 = 1024.
    if (size != nullptr)
    {
        *size = static_cast<int32_t>(Step(maximumCount - 1, maximumIncrement) + largestOffset + 1);
    }
    return base;
}

int32_t GetInterleavedChannelIndex(AudioStreams& streams, int32_t index)
{
    if (index < 0 || index >= streams.GetCount())
    {
        return -1;
    }
    // Called for its check of the layout and for the base address; the size is not needed.
    const float* base = GetInterleavedBuffer(streams, nullptr);
    if (base == nullptr)
    {
        return -1;
    }
    int32_t maximumIncrement = 0;
    for (int32_t i = 0; i < streams.GetCount(); ++i)
    {
        const int32_t increment = streams.GetItem(i).GetIncrement();
        maximumIncrement = increment > maximumIncrement ? increment : maximumIncrement;
    }
    const uintptr_t distance = AddressOf(streams.GetItem(index).GetSamples(), 0) - AddressOf(base, 0);
    const int64_t offset = static_cast<int64_t>(distance / sizeof(float));
    return offset < maximumIncrement ? static_cast<int32_t>(offset) : -1;
}

int32_t GetSoundingLength(const IAudioStream& stream, float threshold)
{
    const int32_t count = stream.GetSamplesCount();
    const float* samples = stream.GetSamples();
    if (stream.IsSilent() || count <= 0 || samples == nullptr)
    {
        return 0;
    }
    const int32_t increment = stream.GetIncrement();
    if (increment == 0)
    {
        // Uses >= so that it agrees with IsAudioStreamSilent for a single stored sample: either
        // the full count sounds or nothing does.
        return std::fabs(samples[0]) >= threshold ? count : 0;
    }
    // Searching from the end lets the first hit settle the answer. Samples 0, 0.5, 0, 0 with a
    // threshold of 0.1 stop at index 1 and give 2.
    for (int32_t k = count - 1; k >= 0; --k)
    {
        if (std::fabs(samples[Step(k, increment)]) > threshold)
        {
            return k + 1;
        }
    }
    return 0;
}

int32_t GetSoundingLengthOfStreams(const ConstAudioStreams& streams, float threshold)
{
    int32_t longest = 0;
    const int32_t count = streams.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t length = GetSoundingLength(streams.GetItem(i), threshold);
        longest = length > longest ? length : longest;
    }
    return longest;
}

int32_t GetLeadingSilenceLength(const IAudioStream& stream, float threshold)
{
    const int32_t count = stream.GetSamplesCount();
    if (stream.IsSilent())
    {
        return count;
    }
    const float* samples = stream.GetSamples();
    // A stream without readable samples reports no leading silence, which brings the minimum over
    // a vector down to 0.
    if (count <= 0 || samples == nullptr)
    {
        return 0;
    }
    const int32_t increment = stream.GetIncrement();
    if (increment == 0)
    {
        // A quiet single-sample stream keeps its last sample.
        return std::fabs(samples[0]) > threshold ? 0 : count - 1;
    }
    int32_t k = 0;
    // The negated comparison counts a NaN as quiet, where a plain <= would stop at it.
    while (k < count && !(std::fabs(samples[Step(k, increment)]) > threshold))
    {
        ++k;
    }
    return k;
}

// Takes the shortest lead, the most that can be removed from each stream without cutting into
// sound in one of them.
int32_t GetLeadingSilenceLengthOfStreams(const ConstAudioStreams& streams, float threshold)
{
    const int32_t count = streams.GetCount();
    if (count <= 0)
    {
        return 0;
    }
    int32_t shortest = GetLeadingSilenceLength(streams.GetItem(0), threshold);
    for (int32_t i = 1; i < count; ++i)
    {
        const int32_t length = GetLeadingSilenceLength(streams.GetItem(i), threshold);
        shortest = length < shortest ? length : shortest;
    }
    return shortest;
}

// Shifts all streams by the same amount, which keeps the channels aligned in time. Two streams of
// 8 samples with leads of 3 and 5 both move by 3, and the answer is 5.
int32_t RemoveLeadingSilence(AudioStreams& streams, bool clearTail)
{
    const int32_t lead = GetLeadingSilenceLengthOfStreams(streams, 1e-10f);
    const int32_t count = streams.GetCount();
    int32_t longest = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        IAudioStream& stream = streams.GetItem(i);
        const int32_t samplesCount = stream.GetSamplesCount();
        longest = samplesCount > longest ? samplesCount : longest;
        // Skips the move but not the loop, because the longest count is still needed for the
        // result.
        if (lead <= 0)
        {
            continue;
        }
        float* samples = stream.GetSamplesForWrite();
        if (samples == nullptr)
        {
            continue;
        }
        const int32_t increment = stream.GetIncrement();
        // Walking forwards is required: each sample is read from lead places ahead, before the
        // loop overwrites that place.
        for (int32_t k = 0; k + lead < samplesCount; ++k)
        {
            samples[Step(k, increment)] = samples[Step(k + lead, increment)];
        }
        // Without this the last samples keep their old values, which then appear twice in the
        // stream.
        if (clearTail)
        {
            for (int32_t k = samplesCount - lead; k < samplesCount; ++k)
            {
                samples[Step(k, increment)] = 0.0f;
            }
        }
    }
    return longest - lead;
}

bool CrossfadeAudioStream(const IAudioStream& a, const IAudioStream& b, IAudioStream& target, int32_t n,
                          float* position, float step)
{
    *position = CrossfadeChannel(ReadOrZeros(a), ReadOrZeros(b), target, n, *position, step);
    return IsRunning(*position);
}

bool CrossfadeAudioStreams(const ConstAudioStreams& a, const ConstAudioStreams& b, AudioStreams& targets,
                           int32_t n, float* position, float step, int32_t maximumChannels)
{
    int32_t channels = targets.GetCount();
    // A limit of 0 is valid and processes no channel, which leaves the targets and the position
    // unchanged.
    if (maximumChannels >= 0 && maximumChannels < channels)
    {
        channels = maximumChannels;
    }
    float reached = *position;
    for (int32_t i = 0; i < channels; ++i)
    {
        reached = CrossfadeChannel(ReadItemOrZeros(a, i), ReadItemOrZeros(b, i), targets.GetItem(i), n,
                                   *position, step);
    }
    *position = reached;
    return IsRunning(reached);
}

bool RampAudioStreams(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n, float* position,
                      float step)
{
    return RampStreams(sources, targets, n, position, step, false);
}

// The starting position applies to the last sample. From position 0 with step 0.25, four samples
// get the gains 0.75, 0.5, 0.25, 0 in stream order, so a rising step gives a fade-out in time.
bool RampAudioStreamsReversed(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n,
                              float* position, float step)
{
    return RampStreams(sources, targets, n, position, step, true);
}

} // namespace Morvane::Audio::DSP
