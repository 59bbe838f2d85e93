#pragma once

#include "Morvane/Audio/DSP/IAudioStream.h"
#include "Morvane/Containers/IVector.h"

#include <cstdint>

// Free functions that copy, mix, scale, clear, test and cross-fade audio streams and
// stream vectors. They run on the audio thread for every block: none allocates, none
// reports errors, and every loop steps through memory by each stream's increment so
// that interleaved host buffers need no copies. n samples means n samples stepping by
// the stream's own increment; callers keep n within the streams' samples counts.
// Where one vector is shorter than another, copy and mix repeat its last stream, the
// cross-fade and the ramps read zeros.

namespace Morvane::Audio::DSP
{

using AudioStreams = Containers::IVector<IAudioStream>;
using ConstAudioStreams = Containers::IConstVector<IAudioStream>;

// Copy, clear, mix, scale.
void CopyAudioStream(const IAudioStream& source, IAudioStream& target, int32_t n);
void CopyAudioStreams(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n);
// Targets without a source of their own are cleared instead of getting the last source.
void CopyAudioStreamsOrSilence(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n);
// n equal to the samples count flags the stream silent (which zeroes it).
void ClearAudioStream(IAudioStream& stream, int32_t n);
void ClearAudioStreams(AudioStreams& streams, int32_t n);
void SilenceAudioStream(IAudioStream& stream);
void SilenceAudioStreams(AudioStreams& streams);
void MixAudioStream(const IAudioStream& source, IAudioStream& target, int32_t n);
void MixAudioStreams(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n);
// With a gain below 1 zero and subnormal products are stored as +0.0.
void ScaleAudioStream(IAudioStream& stream, float gain, int32_t n);
void ScaleAudioStreams(AudioStreams& streams, float gain, int32_t n);

// Silence tests. A single-sample stream (increment 0) is silent when its magnitude is
// below the threshold; any other stream when no magnitude is above it.
bool IsAudioStreamSilent(const IAudioStream& stream, float threshold);
bool AreAudioStreamsSilent(const ConstAudioStreams& streams, float threshold);

// True when the float ranges from first to last sample of a and b intersect.
bool AudioStreamsOverlap(const IAudioStream& a, const IAudioStream& b);
// n < 0 compares over the larger samples count. Streams whose counts lie on different
// sides of n are unequal; otherwise the first min(n, counts) samples decide, a NaN
// pair counting as equal.
bool AudioStreamsEqual(const IAudioStream& a, const IAudioStream& b, int64_t n);
bool AudioStreamVectorsEqual(const ConstAudioStreams& a, const ConstAudioStreams& b, int64_t n);

// When every stream is a view into one interleaved block, answers the block's first
// float and stores the floats it spans into size; else answers null and stores 0.
// Takes write access on every stream, which clears their silent flags.
float* GetInterleavedBuffer(AudioStreams& streams, int32_t* size = nullptr);
// The position of stream index's first sample in the interleaved block, or -1.
int32_t GetInterleavedChannelIndex(AudioStreams& streams, int32_t index);

// Samples up to and including the last one above the threshold.
int32_t GetSoundingLength(const IAudioStream& stream, float threshold);
int32_t GetSoundingLengthOfStreams(const ConstAudioStreams& streams, float threshold);
// Leading samples not above the threshold.
int32_t GetLeadingSilenceLength(const IAudioStream& stream, float threshold);
int32_t GetLeadingSilenceLengthOfStreams(const ConstAudioStreams& streams, float threshold);
// Moves every stream's samples towards its start by the common leading silence, and
// with clearTail zeroes the samples freed at the end; answers the largest samples
// count minus the silence removed.
int32_t RemoveLeadingSilence(AudioStreams& streams, bool clearTail);

// Cross-fades: target = (b - a) * position + a per sample, the position then moving by
// step and held in [0, 1]. Every channel starts from *position; the last channel's
// final position is stored back. Answers whether the fade is still running (the
// position is neither 0 nor 1). maximumChannels limits the channels when it lies in
// [0, target count); -1 means no limit.
bool CrossfadeAudioStream(const IAudioStream& a, const IAudioStream& b, IAudioStream& target, int32_t n,
                          float* position, float step);
bool CrossfadeAudioStreams(const ConstAudioStreams& a, const ConstAudioStreams& b, AudioStreams& targets,
                           int32_t n, float* position, float step, int32_t maximumChannels = -1);

// Gain ramps: target = source * position per sample, the position then moving by step
// and held in [0, 1]; targets without a source get zeros. Every target starts from
// *position and the final position is stored. Answers whether 0 < position < 1. The
// reversed form walks both streams from their last sample towards their first.
bool RampAudioStreams(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n, float* position,
                      float step);
bool RampAudioStreamsReversed(const ConstAudioStreams& sources, AudioStreams& targets, int32_t n,
                              float* position, float step);

} // namespace Morvane::Audio::DSP
