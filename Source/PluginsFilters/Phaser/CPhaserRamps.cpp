// Blocks whose parameters ramp, with a cheap step for ramps of the depth and the rate alone.
//
// Which blocks: every block with ramp entries; CPhaser::Run takes it for the mono phaser and
// ProcessPair's side-by-side loop uses its step for the stereo phaser's channels.
//
// Why exact: the sample loop is the scalar loop's, operation for operation. Only the ramp step after a
// sample differs in how it gets there: when one difference moves only the depth and the rate and the
// oscillator is the phaser's own, the step adds the two differences and computes the depth's limit
// and the oscillator's increment from them, which is what AdvanceRamps and UpdateCoefficients compute
// for those fields (the other fields keep their bits under an addition of +0 that cannot change them,
// as MovingParams made sure). The stage chain of a sample is latency bound; a step of a few operations
// runs beside it, where the general loops over every field and record did not fit.

#include "PluginsFilters/Phaser/CPhaser.h"

#include "PluginsFilters/Phaser/detail/PhaserArithmetic.h"
#include "PluginsFilters/Phaser/detail/PhaserRampStep.h"

#include <cstdint>

namespace PluginsFilters
{

using Detail::Flush;
using Detail::Stage;

void CPhaser::RunRamps(const float* input, int32_t inputIncrement, float* output, int32_t outputIncrement,
                       int32_t samplesCount, int32_t rampsCount)
{
    const uint32_t moving = MovingParams(rampsCount);
    COscillatorRamp ramp = PrepareOscillatorRamp(rampsCount, moving);
    float* stageInputs = m_State.inputs;
    float* stageOutputs = m_State.outputs;
    float feedbackSample = m_State.feedbackSample;
    // The coefficient of the next sample is read, and the ramp stepped, before the current sample's
    // stages in program order, so that the processor has that work in sight while the chain waits.
    Coefficients next = m_Coefficients;
    // Read only for a sample that exists: an empty block leaves the oscillator where it is.
    float nextC = next.lfo != nullptr && samplesCount > 0 ? next.lfo->Read() * next.depth : 0.0f;
    for (int32_t i = 0; i < samplesCount; ++i)
    {
        const Coefficients k = next;
        const float c = nextC;
        StepRamps(ramp, rampsCount, moving);
        next = m_Coefficients;
        if (i + 1 < samplesCount)
        {
            nextC = next.lfo != nullptr ? next.lfo->Read() * next.depth : 0.0f;
        }

        const float x = input[static_cast<intptr_t>(i) * inputIncrement];
        float s = Flush(feedbackSample * k.feedback + x);
        for (int32_t stage = 0; stage < k.stagesCount; ++stage)
        {
            s = Stage(stageOutputs[stage], stageInputs[stage], s, c);
        }
        if (k.stageFraction > 0.0f)
        {
            const int32_t stage = k.stagesCount;
            const float y = Stage(stageOutputs[stage], stageInputs[stage], s, c);
            s = (y - s) * k.stageFraction + s;
        }
        feedbackSample = s;
        output[static_cast<intptr_t>(i) * outputIncrement] = s * k.wetGain + x * k.dryGain;
    }
    m_State.feedbackSample = feedbackSample;
}

} // namespace PluginsFilters
