// The phaser's stages as a wavefront, eight stages at a time with AVX2, four with SSE2.
//
// Which blocks: blocks without ramps, while the feedback is exactly 0 (of either sign) and at least one
// whole stage runs; CPhaser::Run asks WavefrontPath, which takes AVX2 where the processor has it and
// SSE2 (part of every x86-64 processor) otherwise. Others take the scalar loop.
//
// Why exact: with feedback 0 a sample's chain depends on the samples before only through each stage's
// own two memories, so stage k of sample i can run in the same instruction as stage k + 1 of sample
// i - 1: lane l of register v holds stage 8v + l (4v + l with SSE2), which at step t works on sample
// t - 8v - l, with the stage's input the output that stage 8v + l - 1 produced one step earlier. Every stage is the same
// subtract, multiply, add and exponent-field flush in the same order as in the scalar loop, on the same
// operands, in single precision without fused multiply-adds, so every value is bit-identical; only
// the time at which it is computed moves. The coefficients come from the oscillator read sample by
// sample beforehand in the scalar loop's arithmetic (ReadCoefficients, four samples at once). The
// chain input is Flush(feedback sample x 0 + x): for a finite feedback sample the product is a zero and adding a zero changes no non-zero value,
// while every zero and subnormal flushes to +0 anyway, so it is Flush(x) -- except for the block's
// first sample, computed from the stored feedback sample as in the scalar loop, and after a chain
// output that is not finite, which only the partial stage's blend can produce (an overflow of y - s).
// When that happens the segment is computed again by the scalar loop from a copy of its start state.

#include "PluginsFilters/Phaser/CPhaser.h"

#include "PluginsFilters/Phaser/detail/PhaserArithmetic.h"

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

bool HasAvx2()
{
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    return available;
}

// The flush of eight values at once: lanes whose exponent field is all zeros or all ones become +0.
__attribute__((target("avx2"))) inline __m256 Flush8(__m256 value)
{
    const __m256i exponentMask = _mm256_set1_epi32(0x7f800000);
    const __m256i exponent = _mm256_and_si256(_mm256_castps_si256(value), exponentMask);
    const __m256i special = _mm256_or_si256(_mm256_cmpeq_epi32(exponent, _mm256_setzero_si256()),
                                            _mm256_cmpeq_epi32(exponent, exponentMask));
    return _mm256_castsi256_ps(_mm256_andnot_si256(special, _mm256_castps_si256(value)));
}


// One segment of kChannels phasers with the same stage count and length, each with kUsed registers
// of stages, constants so that the stage registers stay in registers. The channels' steps are
// interleaved so that the processor overlaps their dependency chains. overflow[c]: whether a chain
// output of channel c was not finite.
template <int32_t kUsed, int32_t kChannels>
__attribute__((target("avx2"))) void Wavefront(const CWavefrontJob* jobs, bool* overflow)
{
    __m256 outputs[kChannels][kUsed];
    __m256 inputs[kChannels][kUsed];
    for (int32_t ch = 0; ch < kChannels; ++ch)
    {
        for (int32_t v = 0; v < kUsed; ++v)
        {
            outputs[ch][v] = _mm256_loadu_ps(jobs[ch].stageOutputs + v * kLanes);
            inputs[ch][v] = _mm256_loadu_ps(jobs[ch].stageInputs + v * kLanes);
        }
        overflow[ch] = false;
    }
    const CWavefrontJob& job = jobs[0];
    const __m256i rotate = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6);
    const __m256i laneIndex = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i countVector = _mm256_set1_epi32(job.count);
    const __m256i minusOne = _mm256_set1_epi32(-1);
    const int32_t last = job.lanesUsed - 1;
    // The last lane in use is in the last register: kUsed registers hold the lanes in use.
    constexpr int32_t lastVector = kUsed - 1;
    const __m256i lastLane = _mm256_set1_epi32(last % kLanes);
    const float* coefficients[kChannels];
    for (int32_t ch = 0; ch < kChannels; ++ch)
    {
        coefficients[ch] = jobs[ch].coefficients + kPadding + job.count - 1;
    }

    const int32_t steps = job.count + last;
    for (int32_t t = 0; t < steps; ++t)
    {
        // Between these steps every lane in use works on a sample of the segment; outside them the
        // lanes ahead of the front or behind the end keep their memory.
        const bool full = t >= last && t < job.count;
        __m256 stageInputs[kChannels][kUsed];
        for (int32_t ch = 0; ch < kChannels; ++ch)
        {
            __m256 previous = _mm256_set1_ps(t < job.count ? jobs[ch].chainInputs[t] : 0.0f);
            for (int32_t v = 0; v < kUsed; ++v)
            {
                const __m256 rotated = _mm256_permutevar8x32_ps(outputs[ch][v], rotate);
                stageInputs[ch][v] = _mm256_blend_ps(rotated, previous, 1);
                previous = rotated;
            }
        }
        for (int32_t v = 0; v < kUsed; ++v)
        {
            const int32_t base = t - v * kLanes;
            for (int32_t ch = 0; ch < kChannels; ++ch)
            {
                const __m256 c = _mm256_loadu_ps(coefficients[ch] - base);
                const __m256 s = stageInputs[ch][v];
                const __m256 y =
                    Flush8(_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(outputs[ch][v], s), c), inputs[ch][v]));
                if (full)
                {
                    outputs[ch][v] = y;
                    inputs[ch][v] = s;
                }
                else
                {
                    const __m256i sample = _mm256_sub_epi32(_mm256_set1_epi32(base), laneIndex);
                    const __m256 valid = _mm256_castsi256_ps(_mm256_and_si256(
                        _mm256_cmpgt_epi32(sample, minusOne), _mm256_cmpgt_epi32(countVector, sample)));
                    outputs[ch][v] = _mm256_blendv_ps(outputs[ch][v], y, valid);
                    inputs[ch][v] = _mm256_blendv_ps(inputs[ch][v], s, valid);
                }
            }
        }

        // The chain output of sample t - last leaves the last lane in use.
        const int32_t i = t - last;
        if (i >= 0)
        {
            for (int32_t ch = 0; ch < kChannels; ++ch)
            {
                const CWavefrontJob& own = jobs[ch];
                float s = _mm256_cvtss_f32(_mm256_permutevar8x32_ps(outputs[ch][lastVector], lastLane));
                if (own.fraction > 0.0f)
                {
                    const float stageInput =
                        _mm256_cvtss_f32(_mm256_permutevar8x32_ps(inputs[ch][lastVector], lastLane));
                    s = (s - stageInput) * own.fraction + stageInput;
                    overflow[ch] = overflow[ch] || !std::isfinite(s);
                }
                *own.feedbackSample = s;
                own.output[static_cast<intptr_t>(i) * own.outputIncrement] =
                    s * own.wetGain + own.inputs[i] * own.dryGain;
            }
        }
    }

    // Only the stages in use are written back: the others keep their memory for when they come back.
    for (int32_t ch = 0; ch < kChannels; ++ch)
    {
        float outputsBuffer[kUsed * kLanes];
        float inputsBuffer[kUsed * kLanes];
        for (int32_t v = 0; v < kUsed; ++v)
        {
            _mm256_storeu_ps(outputsBuffer + v * kLanes, outputs[ch][v]);
            _mm256_storeu_ps(inputsBuffer + v * kLanes, inputs[ch][v]);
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
    const __m128i special = _mm_or_si128(_mm_cmpeq_epi32(exponent, _mm_setzero_si128()),
                                         _mm_cmpeq_epi32(exponent, exponentMask));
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

// The segment's count coefficients, lfo.Read() * depth one after the other, stored backwards from
// reversed[count - 1] down to reversed[0]. The phases are the same double additions as Read's, one
// after the other; everything after the phase is independent from sample to sample, so four samples
// go through the same conversions, the same truncation, the same single-precision interpolation and
// the product with the depth at once. When a phase needs Read's folding, Read does the segment.
__attribute__((target("avx2"))) void ReadCoefficients(CPhaser::CLFO& lfo, float depth, double* phases,
                                                      float* reversed, int32_t count)
{
    const double start = lfo.GetPhase();
    const double increment = lfo.GetIncrement();
    const double offset = lfo.GetPhaseOffset();
    double position = start;
    bool direct = true;
    for (int32_t i = 0; i < count; ++i)
    {
        const double t = offset + position;
        position += increment;
        phases[i] = t;
        direct = direct && std::fabs(t) < kDirectPhaseLimit;
    }
    if (!direct)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            reversed[count - 1 - i] = lfo.Read() * depth;
        }
        return;
    }
    lfo.SetPhase(position);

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
        const __m128 value = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(b, a), fraction), a), depthVector);
        _mm_storeu_ps(reversed + count - 4 - i, _mm_shuffle_ps(value, value, _MM_SHUFFLE(0, 1, 2, 3)));
    }
    for (; i < count; ++i)
    {
        const double t = phases[i];
        const int32_t j = static_cast<int32_t>(t);
        const float a = table[j & mask];
        const float b = table[(j + 1) & mask];
        const float fraction = static_cast<float>(t - j);
        reversed[count - 1 - i] = ((b - a) * fraction + a) * depth;
    }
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

void CPhaser::RunWavefront(const float* input, int32_t inputIncrement, float* output, int32_t outputIncrement,
                           int32_t samplesCount, EVectorPath path)
{
    for (int32_t done = 0; done < samplesCount; done += kWavefrontSegment)
    {
        const int32_t count = std::min(kWavefrontSegment, samplesCount - done);
        RunWavefrontSegment(input + static_cast<intptr_t>(done) * inputIncrement, inputIncrement,
                            output + static_cast<intptr_t>(done) * outputIncrement, outputIncrement, count,
                            path);
    }
}

void CPhaser::RunWavefrontSegment(const float* input, int32_t inputIncrement, float* output,
                                  int32_t outputIncrement, int32_t count, EVectorPath path)
{
    CWavefrontJob job;
    PrepareWavefrontSegment(input, inputIncrement, output, outputIncrement, count, path, job);
    FinishWavefrontSegment(RunKernel(job, path), output, outputIncrement, count);
}

void CPhaser::RunWavefrontPair(CPhaser& left, const CPendingBlock& leftBlock, CPhaser& right,
                               const CPendingBlock& rightBlock)
{
    const int32_t samplesCount = leftBlock.samplesCount;
    for (int32_t done = 0; done < samplesCount; done += kWavefrontSegment)
    {
        const int32_t count = std::min(kWavefrontSegment, samplesCount - done);
        CWavefrontJob jobs[2];
        CPhaser* phasers[2] = {&left, &right};
        const CPendingBlock* blocks[2] = {&leftBlock, &rightBlock};
        for (int32_t ch = 0; ch < 2; ++ch)
        {
            const CPendingBlock& b = *blocks[ch];
            phasers[ch]->PrepareWavefrontSegment(b.input + static_cast<intptr_t>(done) * b.inputIncrement,
                                                 b.inputIncrement,
                                                 b.output + static_cast<intptr_t>(done) * b.outputIncrement,
                                                 b.outputIncrement, count, EVectorPath::kAvx2, jobs[ch]);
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
                                      Detail::CWavefrontJob& job)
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
    if (path == EVectorPath::kAvx2)
    {
        ReadCoefficients(*k.lfo, k.depth, w.phases, w.coefficients + kPadding, count);
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
        {
            w.coefficients[kPadding + count - 1 - i] = k.lfo->Read() * k.depth;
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
