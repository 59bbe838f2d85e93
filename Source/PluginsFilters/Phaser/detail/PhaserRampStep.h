#pragma once

#include "PluginsFilters/Phaser/CPhaser.h"
#include "PluginsFilters/Phaser/detail/PhaserArithmetic.h"

namespace PluginsFilters
{

// In a header of its own so that the loops that step ramps sample by sample, in more than one file,
// inline it: the step of an oscillator ramp is a few operations, less than a call costs.
inline void CPhaser::StepOscillatorRamp(COscillatorRamp& ramp)
{
    double* values = m_Params[0].values;
    const double* differences = m_Params[1].values;
    if (ramp.depth)
    {
        values[kDepth] += differences[kDepth];
        m_Coefficients.depth =
            static_cast<float>(Detail::Limit(values[kDepth], ramp.depthMinimum, ramp.depthMaximum));
    }
    if (ramp.rate)
    {
        values[kRate] += differences[kRate];
        ramp.params.frequency = values[kRate];
        ramp.table->SetParams(ramp.params, m_SampleRate);
    }
}

inline void CPhaser::StepRamps(COscillatorRamp& ramp, int32_t rampsCount, uint32_t moving)
{
    if (!ramp.active)
    {
        AdvanceRamps(rampsCount, moving);
        return;
    }
    StepOscillatorRamp(ramp);
}

} // namespace PluginsFilters
