// The stereo phaser's two channels in one pass over the block.
//
// Which blocks: every block of CStereoPhaser in which both phasers process samples (input and output
// streams present), neither has an external oscillator (the two would share it, and then the order of
// their reads matters), no channel's output buffer overlaps the other channel's buffers (one channel
// would then read what the other wrote), and not both channels can take the wavefront of
// CPhaserWavefront.cpp instead (feedback 0, no ramps but those of the rate and the depth), which runs
// both channels in one AVX2 kernel when their stage counts agree. The other blocks run channel by
// channel.
//
// Why exact: the two phasers are separate objects; nothing of one is read by the other. Each channel's
// sample goes through the same operations in the same order as in CPhaser::ProcessSamples (the chain
// input, Detail::Stage for each stage, the partial blend, the mix, the ramp step and UpdateCoefficients),
// only the two channels' operations are interleaved, so that the processor overlaps two independent
// dependency chains instead of waiting on one. (Two scalar chains, whose flushes compile to branches
// the processor predicts, ran a little faster here than both channels in the lanes of one register.)
// Each sample's oscillator reads and ramp steps come first in its body, in each phaser's own order:
// they do not depend on the chains, so they run in the time the chains' latency leaves free.
// Floating-point results do not depend on when an operation runs, only on its operands.

#include "PluginsFilters/Phaser/CPhaser.h"

#include "PluginsFilters/Phaser/detail/PhaserArithmetic.h"
#include "PluginsFilters/Phaser/detail/PhaserRampStep.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace PluginsFilters
{

using namespace Morvane::Audio::DSP;
using Detail::Flush;
using Detail::Stage;

namespace
{

// The bytes that a stream's samples span in a block.
struct CSpan
{
    uintptr_t first;
    uintptr_t last;
};

CSpan SpanOf(const float* samples, int32_t increment, int32_t samplesCount)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(samples);
    const intptr_t reach =
        static_cast<intptr_t>(samplesCount - 1) * increment * static_cast<intptr_t>(sizeof(float));
    const uintptr_t end = start + static_cast<uintptr_t>(reach);
    return {std::min(start, end), std::max(start, end) + sizeof(float) - 1};
}

bool Overlap(const CSpan& a, const CSpan& b)
{
    return a.first <= b.last && b.first <= a.last;
}

// The two channels' stage memories side by side for one block: entry 0 the left channel's, entry 1 the
// right one's, so that a stage's four values share a cache line.
struct CPairMemory
{
    float outputs[CPhaser::kMaxStages][2];
    float inputs[CPhaser::kMaxStages][2];

    void Load(const CPhaser::StageState& left, const CPhaser::StageState& right)
    {
        for (int32_t k = 0; k < CPhaser::kMaxStages; ++k)
        {
            outputs[k][0] = left.outputs[k];
            outputs[k][1] = right.outputs[k];
            inputs[k][0] = left.inputs[k];
            inputs[k][1] = right.inputs[k];
        }
    }

    void Store(CPhaser::StageState& left, CPhaser::StageState& right) const
    {
        for (int32_t k = 0; k < CPhaser::kMaxStages; ++k)
        {
            left.outputs[k] = outputs[k][0];
            right.outputs[k] = outputs[k][1];
            left.inputs[k] = inputs[k][0];
            right.inputs[k] = inputs[k][1];
        }
    }
};

} // namespace

void CPhaser::ProcessPair(CPhaser& left, const CProcessContext& leftContext, CPhaser& right,
                          const CProcessContext& rightContext)
{
    if (left.m_ExternalLFO != nullptr || right.m_ExternalLFO != nullptr)
    {
        left.Process(&leftContext);
        right.Process(&rightContext);
        return;
    }
    // Each Process runs the filter's own block bookkeeping and the ramp set-up, and leaves the samples
    // and the block's end to this function; OnProcessed, which the phaser does not use, thus runs first.
    CPendingBlock leftBlock;
    CPendingBlock rightBlock;
    left.m_Pending = &leftBlock;
    right.m_Pending = &rightBlock;
    left.Process(&leftContext);
    right.Process(&rightContext);
    left.m_Pending = nullptr;
    right.m_Pending = nullptr;

    const bool paired = leftBlock.filled && rightBlock.filled &&
                        leftBlock.samplesCount == rightBlock.samplesCount && leftBlock.samplesCount > 0 &&
                        !Overlaps(leftBlock, rightBlock);
    // Two wavefronts, one after the other, are faster than two scalar chains side by side.
    COscillatorRamp leftRamp;
    COscillatorRamp rightRamp;
    const bool wavefronts = left.IsSteady(leftBlock.rampsCount, leftRamp) &&
                            right.IsSteady(rightBlock.rampsCount, rightRamp) && left.CanRunWavefront() &&
                            right.CanRunWavefront();
    // Two AVX2 wavefronts of the same stage count run side by side, in one kernel.
    const auto lanes = [](const Coefficients& k) { return k.stagesCount + (k.stageFraction > 0.0f ? 1 : 0); };
    const bool wavefrontPair = paired && wavefronts && left.WavefrontPath() == EVectorPath::kAvx2 &&
                               right.WavefrontPath() == EVectorPath::kAvx2 &&
                               lanes(left.m_Coefficients) == lanes(right.m_Coefficients);
    if (wavefrontPair)
    {
        RunWavefrontPair(left, leftBlock, leftRamp, right, rightBlock, rightRamp);
    }
    else if (paired && !wavefronts)
    {
        ProcessSamplesPair(left, leftBlock, right, rightBlock);
    }
    for (auto [phaser, block] : {std::pair{&left, &leftBlock}, std::pair{&right, &rightBlock}})
    {
        if (!block->filled)
        {
            continue;
        }
        if (!paired || (wavefronts && !wavefrontPair))
        {
            phaser->Run(block->input, block->inputIncrement, block->output, block->outputIncrement,
                        block->samplesCount, block->rampsCount);
        }
        phaser->EndBlock(block->changes);
    }
}

bool CPhaser::Overlaps(const CPendingBlock& left, const CPendingBlock& right)
{
    const int32_t count = left.samplesCount;
    const CSpan leftIn = SpanOf(left.input, left.inputIncrement, count);
    const CSpan leftOut = SpanOf(left.output, left.outputIncrement, count);
    const CSpan rightIn = SpanOf(right.input, right.inputIncrement, count);
    const CSpan rightOut = SpanOf(right.output, right.outputIncrement, count);
    return Overlap(leftOut, rightIn) || Overlap(leftOut, rightOut) || Overlap(rightOut, leftIn);
}

void CPhaser::ProcessSamplesPair(CPhaser& left, const CPendingBlock& leftBlock, CPhaser& right,
                                 const CPendingBlock& rightBlock)
{
    COscillatorRamp leftRamp;
    COscillatorRamp rightRamp;
    if (left.IsSteady(leftBlock.rampsCount, leftRamp) && right.IsSteady(rightBlock.rampsCount, rightRamp))
    {
        ProcessPairSamples<true>(left, leftBlock, right, rightBlock);
        return;
    }
    ProcessPairSamples<false>(left, leftBlock, right, rightBlock);
}

template <bool kSteady>
void CPhaser::ProcessPairSamples(CPhaser& left, const CPendingBlock& leftBlock, CPhaser& right,
                                 const CPendingBlock& rightBlock)
{
    // The two memories side by side for the block, copied back at its end; stages beyond a channel's
    // count pass through untouched.
    CPairMemory memory;
    memory.Load(left.m_State, right.m_State);
    float leftFeedback = left.m_State.feedbackSample;
    float rightFeedback = right.m_State.feedbackSample;
    const bool leftRamps = leftBlock.rampsCount > 0;
    const bool rightRamps = rightBlock.rampsCount > 0;
    const uint32_t leftMoving = leftRamps ? left.MovingParams(leftBlock.rampsCount) : 0;
    const uint32_t rightMoving = rightRamps ? right.MovingParams(rightBlock.rampsCount) : 0;
    COscillatorRamp leftRamp = left.PrepareOscillatorRamp(leftBlock.rampsCount, leftMoving);
    COscillatorRamp rightRamp = right.PrepareOscillatorRamp(rightBlock.rampsCount, rightMoving);
    // In a steady block only the depth and the oscillator's increment move, so the other coefficients
    // are read once.
    const Coefficients steadyLeft = left.m_Coefficients;
    const Coefficients steadyRight = right.m_Coefficients;
    for (int32_t i = 0; i < leftBlock.samplesCount; ++i)
    {
        // The sample's coefficients, oscillator reads and ramp steps come first, each phaser's in its
        // own order as in the scalar loop: none of it waits for the chains, so the processor computes
        // it while the chains' latency leaves it idle.
        const Coefficients l = kSteady ? steadyLeft : left.m_Coefficients;
        const Coefficients r = kSteady ? steadyRight : right.m_Coefficients;
        const float cl = l.lfo != nullptr ? l.lfo->Read() * left.m_Coefficients.depth : 0.0f;
        if (leftRamps)
        {
            left.StepRamps(leftRamp, leftBlock.rampsCount, leftMoving);
        }
        const float cr = r.lfo != nullptr ? r.lfo->Read() * right.m_Coefficients.depth : 0.0f;
        if (rightRamps)
        {
            right.StepRamps(rightRamp, rightBlock.rampsCount, rightMoving);
        }

        const float xl = leftBlock.input[static_cast<intptr_t>(i) * leftBlock.inputIncrement];
        const float xr = rightBlock.input[static_cast<intptr_t>(i) * rightBlock.inputIncrement];
        float sl = Flush(leftFeedback * l.feedback + xl);
        float sr = Flush(rightFeedback * r.feedback + xr);
        const int32_t common = std::min(l.stagesCount, r.stagesCount);
        for (int32_t stage = 0; stage < common; ++stage)
        {
            sl = Stage(memory.outputs[stage][0], memory.inputs[stage][0], sl, cl);
            sr = Stage(memory.outputs[stage][1], memory.inputs[stage][1], sr, cr);
        }
        // The channels' stage counts differ only while a ramp passes a whole stage in one of them.
        for (int32_t k = common; k < l.stagesCount; ++k)
        {
            sl = Stage(memory.outputs[k][0], memory.inputs[k][0], sl, cl);
        }
        for (int32_t k = common; k < r.stagesCount; ++k)
        {
            sr = Stage(memory.outputs[k][1], memory.inputs[k][1], sr, cr);
        }
        if (l.stageFraction > 0.0f)
        {
            const int32_t k = l.stagesCount;
            const float y = Stage(memory.outputs[k][0], memory.inputs[k][0], sl, cl);
            sl = (y - sl) * l.stageFraction + sl;
        }
        if (r.stageFraction > 0.0f)
        {
            const int32_t k = r.stagesCount;
            const float y = Stage(memory.outputs[k][1], memory.inputs[k][1], sr, cr);
            sr = (y - sr) * r.stageFraction + sr;
        }
        leftFeedback = sl;
        rightFeedback = sr;
        leftBlock.output[static_cast<intptr_t>(i) * leftBlock.outputIncrement] =
            sl * l.wetGain + xl * l.dryGain;
        rightBlock.output[static_cast<intptr_t>(i) * rightBlock.outputIncrement] =
            sr * r.wetGain + xr * r.dryGain;
    }
    memory.Store(left.m_State, right.m_State);
    left.m_State.feedbackSample = leftFeedback;
    right.m_State.feedbackSample = rightFeedback;
}

} // namespace PluginsFilters
