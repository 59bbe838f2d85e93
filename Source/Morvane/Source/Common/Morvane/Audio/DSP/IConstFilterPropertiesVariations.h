#pragma once

#include "Morvane/Audio/DSP/IConstFilterProperties.h"

namespace Morvane::Audio::DSP
{

// The input values of one block as a filter reads them: the values at its start (flagged: apply before
// the first sample), the values at its end (flagged: changed during the block) and, per kind, the ramp
// entries. For parameters entry k holds the per-sample differences of order k + 1; for the other kinds
// entry 0 holds a per-sample progress rate from 0 to 1 for each changed input. A kind that does not
// change in the block has no entries.
class IConstFilterPropertiesVariations
{
public:
    virtual const IConstFilterProperties& GetStartValues() const = 0;
    virtual const IConstFilterProperties& GetEndValues() const = 0;
    virtual const Containers::IConstVector<Containers::IConstValueVector<double>>&
    GetVariations(int32_t kind) const = 0;
    virtual ~IConstFilterPropertiesVariations() = default;
};

} // namespace Morvane::Audio::DSP
