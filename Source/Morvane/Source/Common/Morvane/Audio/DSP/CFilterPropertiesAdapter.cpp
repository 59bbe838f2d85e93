/*
 * Shows part of another properties object by aiming one value window and one flag window per input
 * kind at it. SetRange hands the windows the addresses of the source's vectors, so changing the
 * source or the range moves no values. SetSource and SelectFilterBlock both end in SetRange, which
 * gives the two windows of a kind the same first and count.
 */
#include "Morvane/Audio/DSP/CFilterPropertiesAdapter.h"

#include "Morvane/Audio/DSP/IFilter.h"

namespace Morvane::Audio::DSP
{

void GetFilterInputCounts(const IFilter& filter, int32_t (&counts)[kFilterInputKindsCount])
{
    counts[kFilterInputParams] = filter.GetInputParamsInfo().GetCount();
    counts[kFilterInputStrings] = filter.GetInputStringsInfo().GetCount();
    counts[kFilterInputCurves] = filter.GetInputCurvesInfo().GetCount();
    counts[kFilterInputSurfaces] = filter.GetInputSurfacesInfo().GetCount();
    counts[kFilterInputCustomProperties] = filter.GetInputCustomPropertiesInfo().GetCount();
}

CFilterPropertiesAdapter::CFilterPropertiesAdapter(const IConstFilterProperties& source) : m_Source(&source)
{
    SetSource(source);
}

void CFilterPropertiesAdapter::SetSource(const IConstFilterProperties& source)
{
    // Must be set before the loop, because SetRange takes every vector from m_Source.
    m_Source = &source;
    for (int32_t kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        SetRange(kind, 0, -1);
    }
}

void CFilterPropertiesAdapter::SetRange(int32_t kind, int32_t first, int32_t count)
{
    switch (kind)
    {
        case kFilterInputParams:
            m_Params.Set(first, count, &m_Source->GetParams());
            break;
        case kFilterInputStrings:
            m_Strings.Set(first, count, &m_Source->GetStrings());
            break;
        case kFilterInputCurves:
            m_Curves.Set(first, count, &m_Source->GetCurves());
            break;
        case kFilterInputSurfaces:
            m_Surfaces.Set(first, count, &m_Source->GetSurfaces());
            break;
        case kFilterInputCustomProperties:
            m_CustomProperties.Set(first, count, &m_Source->GetCustomProperties());
            break;
        default:
            // Leaves before m_Dirty is indexed, which has entries only for the known kinds.
            return;
    }
    m_Dirty[kind].Set(first, count, &m_Source->GetDirty(kind));
}

void CFilterPropertiesAdapter::SelectFilterBlock(const IFilter& filter, int32_t block)
{
    // A filter with 3 parameters and block 2 gets first 2 * 3 = 6 and count 3, so it sees
    // parameters 6 to 8 of the source.
    ForEachFilterBlockRange(
        filter, block, [this](int32_t kind, int32_t first, int32_t count) { SetRange(kind, first, count); });
}

} // namespace Morvane::Audio::DSP
