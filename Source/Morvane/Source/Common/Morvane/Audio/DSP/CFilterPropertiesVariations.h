#pragma once

#include "Morvane/Audio/DSP/CDynamicParamsValues.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/IConstFilterPropertiesVariations.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

class IFilter;

// The input values of a filter for one block: start values, end values and sample-accurate ramps. The
// plug-in core owns one and drives it per block: it writes the block's changes into the end values and
// flags them; before the first processed block it calls CommitPending(false) so that they apply at
// once, afterwards it clears the start flags and calls SetupRamps(n); after the block CommitPending(true).
// The stereo filter keeps one per channel, filled with Assign and emptied with ReleaseValues.
//
// CommitPending swaps the two embedded properties: read them again through GetStartValues and
// GetEndValues after it, never keep a pointer across it. Once Resize has run, SetupRamps and
// CommitPending allocate nothing. Used by one thread at a time; no locks.
class CFilterPropertiesVariations : public virtual IConstFilterPropertiesVariations
{
public:
    using Ramps =
        CoreUtilities::TDynamicCollection<CDynamicParamsValues, Containers::IConstValueVector<double>,
                                          Containers::IConstVector<Containers::IConstValueVector<double>>>;

    CFilterPropertiesVariations();
    CFilterPropertiesVariations(const CFilterPropertiesVariations&) = delete;
    CFilterPropertiesVariations& operator=(const CFilterPropertiesVariations&) = delete;
    ~CFilterPropertiesVariations() override = default;

    const IConstFilterProperties& GetStartValues() const override { return *m_Start; }
    const IConstFilterProperties& GetEndValues() const override { return *m_End; }
    const Containers::IConstVector<Containers::IConstValueVector<double>>&
    GetVariations(int32_t kind) const override
    {
        return m_Ramps[kind];
    }

    // The writable start and end values and ramp entries, for the core and the stereo filter.
    CFilterProperties& GetStartValues() { return *m_Start; }
    CFilterProperties& GetEndValues() { return *m_End; }
    Ramps& GetVariations(int32_t kind) { return m_Ramps[kind]; }

    // Sizes both properties to the filter and prepares max(maxOrder, 1) ramp entries per kind, each
    // sized to the filter's inputs of that kind, so that the blocks reuse them.
    void Resize(const IFilter& filter, int32_t maxOrder);
    // Both properties set to the defaults (the start values flagged, the end values not), ramp entries
    // prepared as by Resize.
    void InitializeFromDefaults(const IFilter& filter, int32_t maxOrder);
    // First-order ramps over samplesCount samples from the end values' flags: per-sample differences
    // (end - start) / samplesCount for parameters, the rate 1 / samplesCount for the other kinds; 0
    // samples give 0. A kind with no flag gets no entry.
    void SetupRamps(int32_t samplesCount);
    // Copies the flagged end values into the start values and swaps the two; with clearAll the new
    // start values lose their flags too. The new end values' flags and every ramp are cleared.
    void CommitPending(bool clearAll);
    // Start values, end values and every ramp entry of the source; items are shared.
    void Assign(const IConstFilterPropertiesVariations& source);
    // Releases the items of both properties.
    void ReleaseValues();
    void SetVariationsCount(int32_t count);

private:
    void PrepareRamps(const IFilter& filter, int32_t maxOrder);

    CFilterProperties m_Properties[2];
    CFilterProperties* m_Start;
    CFilterProperties* m_End;
    Ramps m_Ramps[kFilterInputKindsCount];
};

} // namespace Morvane::Audio::DSP
