#pragma once

#include "Morvane/Audio/DSP/CFilterPropertiesAdapter.h"
#include "Morvane/Audio/DSP/IConstFilterPropertiesVariations.h"
#include "Morvane/Containers/TVectorAdapter.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

class IFilter;

// A read-only window onto part of another variations object: start values, end values and every ramp
// entry seen through the same (first, count) window per kind. A windowed range drops the trailing ramp
// entries that are all zero inside the window, so a share in which nothing changes shows no ramp. The
// drop is decided when the range is set: set it again after the source changes (and set the source
// again after the source's CommitPending swapped its properties). The source must outlive the adapter.
class CFilterPropertiesVariationsAdapter : public virtual IConstFilterPropertiesVariations
{
public:
    explicit CFilterPropertiesVariationsAdapter(const IConstFilterPropertiesVariations& source);
    ~CFilterPropertiesVariationsAdapter() override = default;

    const IConstFilterProperties& GetStartValues() const override { return m_Start; }
    const IConstFilterProperties& GetEndValues() const override { return m_End; }
    const Containers::IConstVector<Containers::IConstValueVector<double>>&
    GetVariations(int32_t kind) const override
    {
        return m_Windows[kind];
    }

    // Every window over the whole of the new source.
    void SetSource(const IConstFilterPropertiesVariations& source);
    // first 0 and count -1 cover whole entries; kinds outside 0 to 4 are ignored.
    void SetRange(int32_t kind, int32_t first, int32_t count);
    // For every kind, the block-th share of n inputs, n the filter's description count of that kind.
    void SelectFilterBlock(const IFilter& filter, int32_t block);

private:
    using Window = Containers::TConstValueVectorAdapter<double>;
    using Windows =
        CoreUtilities::TDynamicCollection<Window, Containers::IConstValueVector<double>,
                                          Containers::IConstVector<Containers::IConstValueVector<double>>>;

    CFilterPropertiesAdapter m_Start;
    CFilterPropertiesAdapter m_End;
    Windows m_Windows[kFilterInputKindsCount];
    const IConstFilterPropertiesVariations* m_Source;
};

} // namespace Morvane::Audio::DSP
