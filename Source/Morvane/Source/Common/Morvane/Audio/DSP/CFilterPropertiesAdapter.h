#pragma once

#include "Morvane/Audio/DSP/IConstFilterProperties.h"
#include "Morvane/Containers/TVectorAdapter.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

class IFilter;

// A read-only window onto part of another properties object, kind by kind: item i of a window is item
// first + i of the source, and a count of -1 follows the source's count at each call (used with first
// 0). It gives one of several filters whose inputs are stored one after the other its own share. The
// source must outlive the adapter.
class CFilterPropertiesAdapter : public virtual IConstFilterProperties
{
public:
    // Every window over the whole of the source.
    explicit CFilterPropertiesAdapter(const IConstFilterProperties& source);
    ~CFilterPropertiesAdapter() override = default;

    const Containers::IConstValueVector<double>& GetParams() const override { return m_Params; }
    const Containers::IConstValueVector<IFilterStringItem*>& GetStrings() const override { return m_Strings; }
    const Containers::IConstValueVector<IFilterCurveItem*>& GetCurves() const override { return m_Curves; }
    const Containers::IConstValueVector<IFilterSurfaceItem*>& GetSurfaces() const override
    {
        return m_Surfaces;
    }
    const Containers::IConstValueVector<IFilterCustomPropertyItem*>& GetCustomProperties() const override
    {
        return m_CustomProperties;
    }
    const Containers::IConstVector<Core::IDirty>& GetDirty(int32_t kind) const override
    {
        return m_Dirty[kind];
    }

    // Every window over the whole of the new source.
    void SetSource(const IConstFilterProperties& source);
    // The value window and the flag window of one kind; other kinds are ignored.
    void SetRange(int32_t kind, int32_t first, int32_t count);
    // For every kind, the block-th share of n inputs, n the filter's description count of that kind.
    void SelectFilterBlock(const IFilter& filter, int32_t block);

private:
    template <class T>
    using Window = Containers::TConstValueVectorAdapter<T>;
    using FlagsWindow =
        Containers::TConstVectorAdapter<Core::IDirty, Core::IDirty, Containers::IConstVector<Core::IDirty>>;

    const IConstFilterProperties* m_Source;
    Window<double> m_Params;
    Window<IFilterStringItem*> m_Strings;
    Window<IFilterCurveItem*> m_Curves;
    Window<IFilterSurfaceItem*> m_Surfaces;
    Window<IFilterCustomPropertyItem*> m_CustomProperties;
    FlagsWindow m_Dirty[kFilterInputKindsCount];
};

// The description counts of a filter's five input kinds, in kind order.
void GetFilterInputCounts(const IFilter& filter, int32_t (&counts)[kFilterInputKindsCount]);

// Calls setRange(kind, first, count) for every kind with the block-th share of properties that hold
// several such filters' inputs one after the other.
template <class SetRange>
void ForEachFilterBlockRange(const IFilter& filter, int32_t block, SetRange setRange)
{
    int32_t counts[kFilterInputKindsCount];
    GetFilterInputCounts(filter, counts);
    for (int32_t kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        setRange(kind, block * counts[kind], counts[kind]);
    }
}

} // namespace Morvane::Audio::DSP
