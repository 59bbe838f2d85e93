// The phaser's stages as a wavefront, eight stages at a time with AVX2, four with SSE2.
//
// Which blocks: blocks without ramps or whose ramps move only the depth and the rate (CPhaser::IsSteady),
// while the feedback is exactly 0 (of either sign) and at least one whole stage runs; CPhaser::Run asks
// WavefrontPath, which takes AVX2 where the processor has it and SSE2 (part of every x86-64 processor)
// otherwise. Others take the scalar loop.
//
// Why exact: with feedback 0 a sample's chain depends on the samples before only through each stage's
// own two memories, so stage k of sample i can run in the same instruction as stage k + 1 of sample
// i - 1: each lane holds one stage (with SSE2 lane l of register v holds stage 4v + l; the AVX2 layout
// is described at CWavefrontRegisters), which at step t works on sample t - k, with the stage's input
// the output that stage k - 1 produced one step earlier. Every stage is the same subtract, multiply,
// add and exponent-field flush in the same order as in the scalar loop, on the same operands, in
// single precision without fused multiply-adds, so every value is bit-identical; only the time at
// which it is computed moves. The AVX2 kernel speculates the flush and flushes exactly whenever a
// value may need it (WavefrontStep). The coefficients come from the oscillator read sample by
// sample beforehand in the scalar loop's arithmetic (ReadCoefficients, four samples at once; with an
// oscillator ramp one by one, each followed by the ramp's step, as RunRamps does). Such a ramp changes
// no other coefficient, so the stages see the same gains, stage count and fraction throughout. The
// chain input is Flush(feedback sample x 0 + x): for a finite feedback sample the product is a zero and
// adding a zero changes no non-zero value, while every zero and subnormal flushes to +0 anyway, so it is
// Flush(x) -- except for the block's first sample, computed from the stored feedback sample as in the scalar
// loop, and after a chain output that is not finite, which only the partial stage's blend can produce (an
// overflow of y - s). When that happens the segment is computed again by the scalar loop from a copy of its
// start state.

#include "PluginsFilters/Phaser/CPhaser.h"

#include "PluginsFilters/Phaser/detail/PhaserArithmetic.h"
#include "PluginsFilters/Phaser/detail/PhaserRampStep.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace PluginsFilters
{

namespace Detail
{

// What one segment's wavefront reads and writes.
struct CWavefrontJob
{
    const float* inputs;
    const float* chainInputs;
    const float* coefficients;
    float* output;
    int32_t outputIncrement;
    int32_t count;
    int32_t lanesUsed;
    float fraction;
    float wetGain;
    float dryGain;
    float* stageInputs;
    float* stageOutputs;
    float* feedbackSample;
};

} // namespace Detail

using Detail::CWavefrontJob;

using Detail::Flush;

namespace
{

constexpr int32_t kLanes = 8;
constexpr int32_t kPadding = CPhaser::kWavefrontPadding;
constexpr int32_t kMaxStagesBuffer = CPhaser::kMaxStages;

bool HasAvx2()
{
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    return available;
}

// The lanes of eight values that hold a normal number (exponent field neither all zeros nor all ones):
// the magnitudes of normal numbers, 0x00800000 to 0x7f7fffff, move to 0x01000000 to 0x7fffffff, while
// zeros and subnormals stay below and infinities and NaNs wrap to negative numbers.
__attribute__((target("avx2"))) inline __m256i Normal8(__m256 value)
{
    const __m256i magnitude = _mm256_and_si256(_mm256_castps_si256(value), _mm256_set1_epi32(0x7fffffff));
    return _mm256_cmpgt_epi32(_mm256_add_epi32(magnitude, _mm256_set1_epi32(0x00800000)),
                              _mm256_set1_epi32(0x00ffffff));
}

// The two halves of a register from two places.
__attribute__((target("avx2"))) inline __m256 Load8(const float* low, const float* high)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
}

// The stage registers of kChannels phasers' wavefronts, kUsed registers each.
//
// Lane l of the low half of register v holds stage 4v + l and lane l of its high half stage
// high + 4v + l, where high is the stage count minus 4 kUsed, so that the last stage in use is always
// lane 7 of the last register; the stages that the low and the high halves then both hold are computed
// twice from the same operands, to the same bits. Up to four stages, high is 0 and both halves hold
// them. The move of every stage's output to the next stage's input rotates within the halves; only
// register 0's high half takes a value across halves, from stage high - 1, which a ring of kUsed steps
// carries and so keeps off every register's own dependency cycle.
template <int32_t kUsed, int32_t kChannels>
struct CWavefrontRegisters
{
    __m256 outputs[kChannels][kUsed];
    __m256 inputs[kChannels][kUsed];
};

// The lanes of a step that work on a sample of the segment: lane l of register v works on sample
// t - stage, valid when it lies in 0 .. count - 1.
template <int32_t kUsed>
__attribute__((target("avx2"), always_inline)) inline __m256 ValidLanes(int32_t t, int32_t v, int32_t high,
                                                                        int32_t count)
{
    const __m256i stage = _mm256_setr_epi32(4 * v, 4 * v + 1, 4 * v + 2, 4 * v + 3, high + 4 * v,
                                            high + 4 * v + 1, high + 4 * v + 2, high + 4 * v + 3);
    const __m256i sample = _mm256_sub_epi32(_mm256_set1_epi32(t), stage);
    return _mm256_castsi256_ps(_mm256_and_si256(_mm256_cmpgt_epi32(sample, _mm256_set1_epi32(-1)),
                                                _mm256_cmpgt_epi32(_mm256_set1_epi32(count), sample)));
}

// One step of the wavefront: every stage register of every channel moves on by one sample. Masked
// steps, where the front enters or leaves the segment, keep the memory of the lanes without a sample.
//
// The flush is speculated: the next step goes on with the stage outputs while the test of whether any
// lane may need flushing runs beside it, so a step's dependency cycle is the rotation, the subtract,
// the multiply and the add. The test asks whether every magnitude is a normal number's; when one is
// not (a zero, a subnormal, an infinity or a NaN) every register is flushed as Detail::Flush does,
// before anything reads it. The flush leaves normal values, +0 and the lanes that kept their memory
// (flushed values already) as they are.
template <int32_t kUsed, int32_t kChannels, bool kMasked>
__attribute__((target("avx2"), always_inline)) inline void
WavefrontStep(CWavefrontRegisters<kUsed, kChannels>& r, const CWavefrontJob* jobs,
              const float* const* coefficients, int32_t t, int32_t high, __m256 fromLast, __m256i crossLane)
{
    const int32_t count = jobs[0].count;
    // Lane 0 of register 0 takes the chain input, lane 4 stage high - 1 of the step before. The
    // registers are stepped from the last to the first, so that each still reads the outputs of the
    // register before it from the step before.
    __m256 first[kChannels];
    for (int32_t ch = 0; ch < kChannels; ++ch)
    {
        const float chainInput = kMasked && t >= count ? 0.0f : jobs[ch].chainInputs[t];
        if (high == 0)
        {
            // Both halves hold stages 0 to 3 and take the chain input.
            first[ch] = _mm256_set1_ps(chainInput);
            continue;
        }
        __m256 source = r.outputs[ch][kUsed - 1];
        if constexpr (kUsed > 1)
        {
            source = _mm256_blendv_ps(r.outputs[ch][kUsed - 2], r.outputs[ch][kUsed - 1], fromLast);
        }
        // The lane within the low half first, then the low half into both halves: two short steps
        // where one permutation across the halves takes many cycles.
        const __m256 lane = _mm256_permutevar_ps(source, crossLane);
        first[ch] =
            _mm256_blend_ps(_mm256_permute2f128_ps(lane, lane, 0x00), _mm256_set1_ps(chainInput), 0x01);
    }
    __m256 rotated[kChannels];
    for (int32_t ch = 0; ch < kChannels; ++ch)
    {
        rotated[ch] = _mm256_permute_ps(r.outputs[ch][kUsed - 1], _MM_SHUFFLE(2, 1, 0, 3));
    }
    __m256i smallest = _mm256_set1_epi32(-1);
    __m256i largest = _mm256_setzero_si256();
    for (int32_t v = kUsed - 1; v >= 0; --v)
    {
        for (int32_t ch = 0; ch < kChannels; ++ch)
        {
            const __m256 before =
                v > 0 ? _mm256_permute_ps(r.outputs[ch][v > 0 ? v - 1 : 0], _MM_SHUFFLE(2, 1, 0, 3))
                      : first[ch];
            const __m256 s = _mm256_blend_ps(rotated[ch], before, 0x11);
            // Lane l works on sample t - stage, whose coefficient lies at coefficients - t + stage.
            const __m256 c = Load8(coefficients[ch] - t + 4 * v, coefficients[ch] - t + high + 4 * v);
            const __m256 y =
                _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(r.outputs[ch][v], s), c), r.inputs[ch][v]);
            const __m256i magnitude = _mm256_and_si256(_mm256_castps_si256(y), _mm256_set1_epi32(0x7fffffff));
            smallest = _mm256_min_epu32(smallest, magnitude);
            largest = _mm256_max_epu32(largest, magnitude);
            if constexpr (kMasked)
            {
                const __m256 valid = ValidLanes<kUsed>(t, v, high, count);
                r.outputs[ch][v] = _mm256_blendv_ps(r.outputs[ch][v], y, valid);
                r.inputs[ch][v] = _mm256_blendv_ps(r.inputs[ch][v], s, valid);
            }
            else
            {
                r.outputs[ch][v] = y;
                r.inputs[ch][v] = s;
            }
            rotated[ch] = before;
        }
    }
    // Every magnitude a normal number's (0x00800000 to 0x7f7fffff): nothing to flush.
    const __m256i below = _mm256_cmpgt_epi32(_mm256_set1_epi32(0x00800000), smallest);
    const __m256i above = _mm256_cmpgt_epi32(largest, _mm256_set1_epi32(0x7f7fffff));
    const __m256i outside = _mm256_or_si256(below, above);
    if (!_mm256_testz_si256(outside, outside)) [[unlikely]]
    {
        for (int32_t ch = 0; ch < kChannels; ++ch)
        {
            for (int32_t v = 0; v < kUsed; ++v)
            {
                r.outputs[ch][v] =
                    _mm256_and_ps(r.outputs[ch][v], _mm256_castsi256_ps(Normal8(r.outputs[ch][v])));
            }
        }
    }
}

// The chain output of sample i, which leaves the last stage in use at the step's end.
template <int32_t kUsed, int32_t kChannels>
__attribute__((target("avx2"), always_inline)) inline void
WavefrontOutput(CWavefrontRegisters<kUsed, kChannels>& r, const CWavefrontJob* jobs, int32_t i,
                __m256i lastLane, bool* overflow)
{
    for (int32_t ch = 0; ch < kChannels; ++ch)
    {
        const CWavefrontJob& own = jobs[ch];
        float s = _mm256_cvtss_f32(_mm256_permutevar8x32_ps(r.outputs[ch][kUsed - 1], lastLane));
        if (own.fraction > 0.0f)
        {
            const float stageInput =
                _mm256_cvtss_f32(_mm256_permutevar8x32_ps(r.inputs[ch][kUsed - 1], lastLane));
            s = (s - stageInput) * own.fraction + stageInput;
            overflow[ch] = overflow[ch] || !std::isfinite(s);
        }
        *own.feedbackSample = s;
        own.output[static_cast<intptr_t>(i) * own.outputIncrement] =
            s * own.wetGain + own.inputs[i] * own.dryGain;
    }
}

// One segment of kChannels phasers with the same stage count and length, each with kUsed registers
// of stages, constants so that the stage registers stay in registers. The channels' steps are
// interleaved so that the processor overlaps their dependency chains. overflow[c]: whether a chain
// output of channel c was not finite.
template <int32_t kUsed, int32_t kChannels>
__attribute__((target("avx2"))) void Wavefront(const CWavefrontJob* jobs, bool* overflow)
{
    const CWavefrontJob& job = jobs[0];
    const int32_t last = job.lanesUsed - 1;
    const int32_t high = std::max(job.lanesUsed - 4 * kUsed, 0);
    CWavefrontRegisters<kUsed, kChannels> r;
    for (int32_t ch = 0; ch < kChannels; ++ch)
    {
        for (int32_t v = 0; v < kUsed; ++v)
        {
            r.outputs[ch][v] = Load8(jobs[ch].stageOutputs + 4 * v, jobs[ch].stageOutputs + high + 4 * v);
            r.inputs[ch][v] = Load8(jobs[ch].stageInputs + 4 * v, jobs[ch].stageInputs + high + 4 * v);
        }
        overflow[ch] = false;
    }
    // Stage high - 1 is lane (high - 1) % 4 of the last register or of the one before.
    const __m256 fromLast = _mm256_castsi256_ps(_mm256_set1_epi32(high - 1 >= 4 * (kUsed - 1) ? -1 : 0));
    const __m256i crossLane = _mm256_set1_epi32(high > 0 ? (high - 1) % 4 : 0);
    const __m256i lastLane = _mm256_set1_epi32(high > 0 ? 7 : last);
    const float* coefficients[kChannels];
    for (int32_t ch = 0; ch < kChannels; ++ch)
    {
        coefficients[ch] = jobs[ch].coefficients + kPadding + job.count - 1;
    }

    // The front enters the segment, runs with every lane on a sample, and leaves it.
    const int32_t steps = job.count + last;
    const int32_t entered = std::min(last, job.count);
    int32_t t = 0;
    for (; t < entered; ++t)
    {
        WavefrontStep<kUsed, kChannels, true>(r, jobs, coefficients, t, high, fromLast, crossLane);
    }
    for (; t < job.count; ++t)
    {
        WavefrontStep<kUsed, kChannels, false>(r, jobs, coefficients, t, high, fromLast, crossLane);
        WavefrontOutput(r, jobs, t - last, lastLane, overflow);
    }
    for (; t < steps; ++t)
    {
        WavefrontStep<kUsed, kChannels, true>(r, jobs, coefficients, t, high, fromLast, crossLane);
        if (t >= last)
        {
            WavefrontOutput(r, jobs, t - last, lastLane, overflow);
        }
    }

    // Only the stages in use are written back: the others keep their memory for when they come back.
    // The halves stored at their stages' places put the stages in order.
    for (int32_t ch = 0; ch < kChannels; ++ch)
    {
        float outputsBuffer[kMaxStagesBuffer];
        float inputsBuffer[kMaxStagesBuffer];
        for (int32_t v = 0; v < kUsed; ++v)
        {
            _mm_storeu_ps(outputsBuffer + 4 * v, _mm256_castps256_ps128(r.outputs[ch][v]));
            _mm_storeu_ps(inputsBuffer + 4 * v, _mm256_castps256_ps128(r.inputs[ch][v]));
        }
        for (int32_t v = 0; v < kUsed; ++v)
        {
            _mm_storeu_ps(outputsBuffer + high + 4 * v, _mm256_extractf128_ps(r.outputs[ch][v], 1));
            _mm_storeu_ps(inputsBuffer + high + 4 * v, _mm256_extractf128_ps(r.inputs[ch][v], 1));
        }
        std::memcpy(jobs[ch].stageOutputs, outputsBuffer, sizeof(float) * static_cast<size_t>(job.lanesUsed));
        std::memcpy(jobs[ch].stageInputs, inputsBuffer, sizeof(float) * static_cast<size_t>(job.lanesUsed));
    }
}

template <int32_t kUsed>
bool Wavefront(const CWavefrontJob& job)
{
    bool overflow = false;
    Wavefront<kUsed, 1>(&job, &overflow);
    return overflow;
}

// Two channels' segments side by side; the jobs have the same stage count and length.
void WavefrontPair(const CWavefrontJob* jobs, bool* overflow)
{
    switch ((jobs[0].lanesUsed + kLanes - 1) / kLanes)
    {
        case 1:
            Wavefront<1, 2>(jobs, overflow);
            break;
        case 2:
            Wavefront<2, 2>(jobs, overflow);
            break;
        case 3:
            Wavefront<3, 2>(jobs, overflow);
            break;
        default:
            Wavefront<4, 2>(jobs, overflow);
            break;
    }
}

// The flush of four values at once, as Flush8.
inline __m128 Flush4(__m128 value)
{
    const __m128i exponentMask = _mm_set1_epi32(0x7f800000);
    const __m128i exponent = _mm_and_si128(_mm_castps_si128(value), exponentMask);
    const __m128i special =
        _mm_or_si128(_mm_cmpeq_epi32(exponent, _mm_setzero_si128()), _mm_cmpeq_epi32(exponent, exponentMask));
    return _mm_castsi128_ps(_mm_andnot_si128(special, _mm_castps_si128(value)));
}

// Wavefront with SSE2 only: four stages a register, so up to eight registers. The same steps as the
// AVX2 kernel; the rotation stays within a register and the masks select with and, andnot and or.
template <int32_t kUsed>
bool Wavefront4(const CWavefrontJob& job)
{
    constexpr int32_t kSseLanes = 4;
    __m128 outputs[kUsed];
    __m128 inputs[kUsed];
    for (int32_t v = 0; v < kUsed; ++v)
    {
        outputs[v] = _mm_loadu_ps(job.stageOutputs + v * kSseLanes);
        inputs[v] = _mm_loadu_ps(job.stageInputs + v * kSseLanes);
    }
    const __m128i laneIndex = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i countVector = _mm_set1_epi32(job.count);
    const __m128i minusOne = _mm_set1_epi32(-1);
    const int32_t last = job.lanesUsed - 1;
    constexpr int32_t lastVector = kUsed - 1;
    const int32_t lastLane = last % kSseLanes;
    const float* coefficients = job.coefficients + kPadding + job.count - 1;
    bool overflow = false;

    const int32_t steps = job.count + last;
    for (int32_t t = 0; t < steps; ++t)
    {
        const bool full = t >= last && t < job.count;
        __m128 previous = _mm_set_ss(t < job.count ? job.chainInputs[t] : 0.0f);
        __m128 stageInputs[kUsed];
        for (int32_t v = 0; v < kUsed; ++v)
        {
            const __m128 rotated = _mm_shuffle_ps(outputs[v], outputs[v], _MM_SHUFFLE(2, 1, 0, 3));
            stageInputs[v] = _mm_move_ss(rotated, previous);
            previous = rotated;
        }
        for (int32_t v = 0; v < kUsed; ++v)
        {
            const int32_t base = t - v * kSseLanes;
            const __m128 c = _mm_loadu_ps(coefficients - base);
            const __m128 s = stageInputs[v];
            const __m128 y = Flush4(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(outputs[v], s), c), inputs[v]));
            if (full)
            {
                outputs[v] = y;
                inputs[v] = s;
            }
            else
            {
                const __m128i sample = _mm_sub_epi32(_mm_set1_epi32(base), laneIndex);
                const __m128 valid = _mm_castsi128_ps(
                    _mm_and_si128(_mm_cmpgt_epi32(sample, minusOne), _mm_cmpgt_epi32(countVector, sample)));
                outputs[v] = _mm_or_ps(_mm_and_ps(valid, y), _mm_andnot_ps(valid, outputs[v]));
                inputs[v] = _mm_or_ps(_mm_and_ps(valid, s), _mm_andnot_ps(valid, inputs[v]));
            }
        }

        const int32_t i = t - last;
        if (i >= 0)
        {
            alignas(16) float lanes[kSseLanes];
            _mm_store_ps(lanes, outputs[lastVector]);
            float s = lanes[lastLane];
            if (job.fraction > 0.0f)
            {
                _mm_store_ps(lanes, inputs[lastVector]);
                const float stageInput = lanes[lastLane];
                s = (s - stageInput) * job.fraction + stageInput;
                overflow = overflow || !std::isfinite(s);
            }
            *job.feedbackSample = s;
            job.output[static_cast<intptr_t>(i) * job.outputIncrement] =
                s * job.wetGain + job.inputs[i] * job.dryGain;
        }
    }

    float outputsBuffer[kUsed * kSseLanes];
    float inputsBuffer[kUsed * kSseLanes];
    for (int32_t v = 0; v < kUsed; ++v)
    {
        _mm_storeu_ps(outputsBuffer + v * kSseLanes, outputs[v]);
        _mm_storeu_ps(inputsBuffer + v * kSseLanes, inputs[v]);
    }
    std::memcpy(job.stageOutputs, outputsBuffer, sizeof(float) * static_cast<size_t>(job.lanesUsed));
    std::memcpy(job.stageInputs, inputsBuffer, sizeof(float) * static_cast<size_t>(job.lanesUsed));
    return overflow;
}

bool RunKernel(const CWavefrontJob& job, CPhaser::EVectorPath path)
{
    if (path == CPhaser::EVectorPath::kAvx2)
    {
        switch ((job.lanesUsed + kLanes - 1) / kLanes)
        {
            case 1:
                return Wavefront<1>(job);
            case 2:
                return Wavefront<2>(job);
            case 3:
                return Wavefront<3>(job);
            default:
                return Wavefront<4>(job);
        }
    }
    switch ((job.lanesUsed + 3) / 4)
    {
        case 1:
            return Wavefront4<1>(job);
        case 2:
            return Wavefront4<2>(job);
        case 3:
            return Wavefront4<3>(job);
        case 4:
            return Wavefront4<4>(job);
        case 5:
            return Wavefront4<5>(job);
        case 6:
            return Wavefront4<6>(job);
        case 7:
            return Wavefront4<7>(job);
        default:
            return Wavefront4<8>(job);
    }
}

// The phases below this magnitude are read by CLFO::Read without folding, so its truncation and
// interpolation alone give the value.
constexpr double kDirectPhaseLimit = 16777216.0;

// Whether every one of count phases lies within the oscillator's direct reach, four at a time: a NaN
// does not, as std::fabs(t) < kDirectPhaseLimit says.
__attribute__((target("avx2"))) bool AreDirect(const double* phases, int32_t count)
{
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
    const __m256d limit = _mm256_set1_pd(kDirectPhaseLimit);
    __m256d outside = _mm256_setzero_pd();
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m256d t = _mm256_and_pd(_mm256_loadu_pd(phases + i), magnitude);
        outside = _mm256_or_pd(outside, _mm256_cmp_pd(t, limit, _CMP_NLT_UQ));
    }
    bool direct = _mm256_testz_pd(outside, outside) != 0;
    for (; i < count; ++i)
    {
        direct = direct && std::fabs(phases[i]) < kDirectPhaseLimit;
    }
    return direct;
}

// The coefficients table[phase] * depth of count phases, as CLFO::Read interpolates them for phases it
// does not fold, stored backwards from reversed[count - 1] down to reversed[0]. The values are
// independent from sample to sample, so four samples go through the same conversions, the same
// truncation, the same single-precision interpolation and the product with the depth at once. depths:
// one depth per sample, or nullptr for depth throughout.
__attribute__((target("avx2"))) void Interpolate(const CPhaser::CLFO& lfo, const double* phases,
                                                 const float* depths, float depth, float* reversed,
                                                 int32_t count)
{
    const float* table = lfo.GetTable();
    const int32_t mask = lfo.GetMask();
    const __m128i maskVector = _mm_set1_epi32(mask);
    const __m128i one = _mm_set1_epi32(1);
    const __m128 depthVector = _mm_set1_ps(depth);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m256d t = _mm256_loadu_pd(phases + i);
        const __m128i j = _mm256_cvttpd_epi32(t);
        const __m128 fraction = _mm256_cvtpd_ps(_mm256_sub_pd(t, _mm256_cvtepi32_pd(j)));
        alignas(16) int32_t first[4];
        alignas(16) int32_t second[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(first), _mm_and_si128(j, maskVector));
        _mm_store_si128(reinterpret_cast<__m128i*>(second), _mm_and_si128(_mm_add_epi32(j, one), maskVector));
        const __m128 a = _mm_setr_ps(table[first[0]], table[first[1]], table[first[2]], table[first[3]]);
        const __m128 b = _mm_setr_ps(table[second[0]], table[second[1]], table[second[2]], table[second[3]]);
        const __m128 scale = depths != nullptr ? _mm_loadu_ps(depths + i) : depthVector;
        const __m128 value = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(b, a), fraction), a), scale);
        _mm_storeu_ps(reversed + count - 4 - i, _mm_shuffle_ps(value, value, _MM_SHUFFLE(0, 1, 2, 3)));
    }
    for (; i < count; ++i)
    {
        const double t = phases[i];
        const int32_t j = static_cast<int32_t>(t);
        const float a = table[j & mask];
        const float b = table[(j + 1) & mask];
        const float fraction = static_cast<float>(t - j);
        reversed[count - 1 - i] = ((b - a) * fraction + a) * (depths != nullptr ? depths[i] : depth);
    }
}

// From count steps of an oscillator ramp, each the depth's value and the rate side by side (depth first)
// as ReadRampCoefficients adds them up, four steps at once: the single-precision depths as Detail::Limit
// and the conversion give them (NaN reads as +0, values below the minimum as the minimum, above the
// maximum as the maximum) and the oscillator's increments (rate * size) / sampleRate, in the same
// double-precision operations as CLFO::SetParams.
__attribute__((target("avx2"))) void LimitsAndIncrements(const double* steps, float* depths,
                                                         double* increments, int32_t count, double minimum,
                                                         double maximum, double size, double sampleRate)
{
    const __m256d low = _mm256_set1_pd(minimum);
    const __m256d high = _mm256_set1_pd(maximum);
    const __m256d sizeVector = _mm256_set1_pd(size);
    const __m256d rateVector = _mm256_set1_pd(sampleRate);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        // d0 r0 d1 r1 and d2 r2 d3 r3 into d0 d1 d2 d3 and r0 r1 r2 r3.
        const __m256d first = _mm256_loadu_pd(steps + 2 * i);
        const __m256d second = _mm256_loadu_pd(steps + 2 * i + 4);
        constexpr int kInOrder = _MM_SHUFFLE(3, 1, 2, 0);
        const __m256d v = _mm256_permute4x64_pd(_mm256_unpacklo_pd(first, second), kInOrder);
        const __m256d rates = _mm256_permute4x64_pd(_mm256_unpackhi_pd(first, second), kInOrder);
        __m256d limited = _mm256_blendv_pd(v, high, _mm256_cmp_pd(v, high, _CMP_GT_OQ));
        limited = _mm256_blendv_pd(limited, low, _mm256_cmp_pd(v, low, _CMP_LT_OQ));
        limited = _mm256_andnot_pd(_mm256_cmp_pd(v, v, _CMP_UNORD_Q), limited);
        _mm_storeu_ps(depths + i, _mm256_cvtpd_ps(limited));
        _mm256_storeu_pd(increments + i, _mm256_div_pd(_mm256_mul_pd(rates, sizeVector), rateVector));
    }
    for (; i < count; ++i)
    {
        depths[i] = static_cast<float>(Detail::Limit(steps[2 * i], minimum, maximum));
        increments[i] = (steps[2 * i + 1] * size) / sampleRate;
    }
}

// The segment's count coefficients, lfo.Read() * depth one after the other, stored backwards. The
// phases are the same double additions as Read's, one after the other; when a phase needs Read's
// folding, Read does the segment.
__attribute__((target("avx2"))) void ReadCoefficients(CPhaser::CLFO& lfo, float depth, double* phases,
                                                      float* reversed, int32_t count)
{
    const double start = lfo.GetPhase();
    const double increment = lfo.GetIncrement();
    const double offset = lfo.GetPhaseOffset();
    double position = start;
    for (int32_t i = 0; i < count; ++i)
    {
        phases[i] = offset + position;
        position += increment;
    }
    if (!AreDirect(phases, count))
    {
        for (int32_t i = 0; i < count; ++i)
        {
            reversed[count - 1 - i] = lfo.Read() * depth;
        }
        return;
    }
    lfo.SetPhase(position);
    Interpolate(lfo, phases, nullptr, depth, reversed, count);
}

} // namespace

CPhaser::EVectorPath CPhaser::WavefrontPath() const
{
    const Coefficients& k = m_Coefficients;
    if (k.feedback != 0.0f || k.stagesCount <= 0 || k.lfo == nullptr)
    {
        return EVectorPath::kScalar;
    }
    const EVectorPath available = HasAvx2() ? EVectorPath::kAvx2 : EVectorPath::kSse2;
    return std::min(available, m_VectorLimit);
}

bool CPhaser::ReadRampCoefficients(COscillatorRamp& ramp, float* reversed, int32_t count)
{
    // The values that the ramp's steps move, computed apart from the phaser and the oscillator with the
    // step's additions, limit and increment (CLFO::SetParams) and Read's phase sum, each in its order;
    // the phaser and the oscillator take the last ones at the end.
    CLFO& lfo = *ramp.table;
    double* values = m_Params[0].values;
    const double depthDifference = m_Params[1].values[kDepth];
    const double rateDifference = m_Params[1].values[kRate];
    const double size = static_cast<double>(lfo.GetTableSize());
    const bool setsParams = ramp.rate && !(m_SampleRate == 0.0 || std::isnan(m_SampleRate));
    CWavefrontScratch& w = m_Wavefront;
    // Sample i reads with the depth and the increment that the step after sample i - 1 set: the
    // additions of the steps first, one after the other, the depth's and the rate's side by side in the
    // two lanes of one register (each lane the step's own double addition); then the limits and the
    // increments, which are independent of each other, four at a time; the phase sums last, one after
    // the other. Whatever the ramp does not move keeps the value it had. Both chains of additions are
    // unrolled: a loop's own counting would cost as much as the sums.
    __m128d stepValues = _mm_set_pd(values[kRate], values[kDepth]);
    const __m128d differences = _mm_set_pd(rateDifference, depthDifference);
#pragma GCC unroll 4
    for (int32_t i = 0; i < count; ++i)
    {
        stepValues = _mm_add_pd(stepValues, differences);
        _mm_storeu_pd(w.steps + 2 * i, stepValues);
    }
    const double depthValue = _mm_cvtsd_f64(stepValues);
    const double rateValue = _mm_cvtsd_f64(_mm_unpackhi_pd(stepValues, stepValues));
    w.depths[0] = m_Coefficients.depth;
    w.increments[0] = lfo.GetIncrement();
    LimitsAndIncrements(w.steps, w.depths + 1, w.increments + 1, count - 1, ramp.depthMinimum,
                        ramp.depthMaximum, size, m_SampleRate);
    if (!ramp.depth)
    {
        std::fill(w.depths + 1, w.depths + count, w.depths[0]);
    }
    if (!setsParams)
    {
        std::fill(w.increments + 1, w.increments + count, w.increments[0]);
    }
    const float depth = ramp.depth ? static_cast<float>(Detail::Limit(depthValue, ramp.depthMinimum,
                                                                      ramp.depthMaximum))
                                   : w.depths[0];
    double position = lfo.GetPhase();
    const double offset = setsParams ? size * ramp.params.phase : lfo.GetPhaseOffset();
    w.phases[0] = lfo.GetPhaseOffset() + position;
    position += w.increments[0];
#pragma GCC unroll 4
    for (int32_t i = 1; i < count; ++i)
    {
        w.phases[i] = offset + position;
        position += w.increments[i];
    }
    if (!AreDirect(w.phases, count))
    {
        return false;
    }
    Interpolate(lfo, w.phases, w.depths, 0.0f, reversed, count);
    lfo.SetPhase(position);
    if (ramp.depth)
    {
        values[kDepth] = depthValue;
        m_Coefficients.depth = depth;
    }
    if (ramp.rate)
    {
        values[kRate] = rateValue;
        ramp.params.frequency = rateValue;
        lfo.SetParams(ramp.params, m_SampleRate);
    }
    return true;
}

void CPhaser::RunWavefront(const float* input, int32_t inputIncrement, float* output, int32_t outputIncrement,
                           int32_t samplesCount, EVectorPath path, COscillatorRamp& ramp)
{
    for (int32_t done = 0; done < samplesCount; done += kWavefrontSegment)
    {
        const int32_t count = std::min(kWavefrontSegment, samplesCount - done);
        RunWavefrontSegment(input + static_cast<intptr_t>(done) * inputIncrement, inputIncrement,
                            output + static_cast<intptr_t>(done) * outputIncrement, outputIncrement, count,
                            path, ramp);
    }
}

void CPhaser::RunWavefrontSegment(const float* input, int32_t inputIncrement, float* output,
                                  int32_t outputIncrement, int32_t count, EVectorPath path,
                                  COscillatorRamp& ramp)
{
    CWavefrontJob job;
    PrepareWavefrontSegment(input, inputIncrement, output, outputIncrement, count, path, ramp, job);
    FinishWavefrontSegment(RunKernel(job, path), output, outputIncrement, count);
}

void CPhaser::RunWavefrontPair(CPhaser& left, const CPendingBlock& leftBlock, COscillatorRamp& leftRamp,
                               CPhaser& right, const CPendingBlock& rightBlock, COscillatorRamp& rightRamp)
{
    const int32_t samplesCount = leftBlock.samplesCount;
    CPhaser* phasers[2] = {&left, &right};
    const CPendingBlock* blocks[2] = {&leftBlock, &rightBlock};
    COscillatorRamp* ramps[2] = {&leftRamp, &rightRamp};
    for (int32_t done = 0; done < samplesCount; done += kWavefrontSegment)
    {
        const int32_t count = std::min(kWavefrontSegment, samplesCount - done);
        CWavefrontJob jobs[2];
        for (int32_t ch = 0; ch < 2; ++ch)
        {
            const CPendingBlock& b = *blocks[ch];
            phasers[ch]->PrepareWavefrontSegment(b.input + static_cast<intptr_t>(done) * b.inputIncrement,
                                                 b.inputIncrement,
                                                 b.output + static_cast<intptr_t>(done) * b.outputIncrement,
                                                 b.outputIncrement, count, EVectorPath::kAvx2, *ramps[ch],
                                                 jobs[ch]);
        }
        bool overflow[2] = {false, false};
        WavefrontPair(jobs, overflow);
        for (int32_t ch = 0; ch < 2; ++ch)
        {
            const CPendingBlock& b = *blocks[ch];
            phasers[ch]->FinishWavefrontSegment(overflow[ch],
                                                b.output + static_cast<intptr_t>(done) * b.outputIncrement,
                                                b.outputIncrement, count);
        }
    }
}

void CPhaser::PrepareWavefrontSegment(const float* input, int32_t inputIncrement, float* output,
                                      int32_t outputIncrement, int32_t count, EVectorPath path,
                                      COscillatorRamp& ramp, Detail::CWavefrontJob& job)
{
    const Coefficients k = m_Coefficients;
    CWavefrontScratch& w = m_Wavefront;
    w.start = m_State;

    // The inputs, the chain inputs and the coefficients of the segment, in the scalar loop's order. The
    // coefficients are stored backwards so that the eight lanes of a register, which work on eight
    // consecutive samples in falling order, load theirs in one go.
    for (int32_t i = 0; i < count; ++i)
    {
        const float x = input[static_cast<intptr_t>(i) * inputIncrement];
        w.inputs[i] = x;
        w.chainInputs[i] = Flush(x);
    }
    float* const reversed = w.coefficients + kPadding;
    if (ramp.active)
    {
        // As in RunRamps: each sample's coefficient with the depth and the increment of its own step.
        if (path != EVectorPath::kAvx2 || !ReadRampCoefficients(ramp, reversed, count))
        {
            for (int32_t i = 0; i < count; ++i)
            {
                reversed[count - 1 - i] = k.lfo->Read() * m_Coefficients.depth;
                StepOscillatorRamp(ramp);
            }
        }
    }
    else if (path == EVectorPath::kAvx2)
    {
        ReadCoefficients(*k.lfo, k.depth, w.phases, reversed, count);
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
        {
            reversed[count - 1 - i] = k.lfo->Read() * k.depth;
        }
    }
    w.chainInputs[0] = Flush(m_State.feedbackSample * k.feedback + w.inputs[0]);

    job.inputs = w.inputs;
    job.chainInputs = w.chainInputs;
    job.coefficients = w.coefficients;
    job.output = output;
    job.outputIncrement = outputIncrement;
    job.count = count;
    job.lanesUsed = k.stagesCount + (k.stageFraction > 0.0f ? 1 : 0);
    job.fraction = k.stageFraction;
    job.wetGain = k.wetGain;
    job.dryGain = k.dryGain;
    job.stageInputs = m_State.inputs;
    job.stageOutputs = m_State.outputs;
    job.feedbackSample = &m_State.feedbackSample;
}

void CPhaser::FinishWavefrontSegment(bool overflow, float* output, int32_t outputIncrement, int32_t count)
{
    if (overflow)
    {
        // A chain output that is not finite makes the next chain input +0 rather than the flushed
        // input: the scalar loop does the segment again from its start.
        m_State = m_Wavefront.start;
        RunScalarSegment(output, outputIncrement, count);
    }
}

void CPhaser::RunScalarSegment(float* output, int32_t outputIncrement, int32_t count)
{
    const Coefficients k = m_Coefficients;
    const CWavefrontScratch& w = m_Wavefront;
    float* stageInputs = m_State.inputs;
    float* stageOutputs = m_State.outputs;
    float feedbackSample = m_State.feedbackSample;
    for (int32_t i = 0; i < count; ++i)
    {
        const float x = w.inputs[i];
        const float c = w.coefficients[kPadding + count - 1 - i];
        float s = Flush(feedbackSample * k.feedback + x);
        for (int32_t stage = 0; stage < k.stagesCount; ++stage)
        {
            s = Detail::Stage(stageOutputs[stage], stageInputs[stage], s, c);
        }
        if (k.stageFraction > 0.0f)
        {
            const int32_t stage = k.stagesCount;
            const float y = Detail::Stage(stageOutputs[stage], stageInputs[stage], s, c);
            s = (y - s) * k.stageFraction + s;
        }
        feedbackSample = s;
        output[static_cast<intptr_t>(i) * outputIncrement] = s * k.wetGain + x * k.dryGain;
    }
    m_State.feedbackSample = feedbackSample;
}

} // namespace PluginsFilters
