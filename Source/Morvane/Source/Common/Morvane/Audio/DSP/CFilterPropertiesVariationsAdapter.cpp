/*
 * Narrows start values, end values and ramp entries to one (first, count) window per kind. The
 * start and end values go through two properties adapters, while the ramp entries get windows of
 * their own in m_Windows. SetSource updates the adapters and m_Source before it calls SetRange,
 * which reads through all three.
 */
#include "Morvane/Audio/DSP/CFilterPropertiesVariationsAdapter.h"

#include "Morvane/Audio/DSP/IFilter.h"

namespace Morvane::Audio::DSP
{

namespace
{

bool IsZeroInside(const Containers::IConstValueVector<double>& entry, int32_t first, int32_t count)
{
    // A count of 0 runs no loop pass and so answers true, which makes an empty share drop all its
    // ramp entries.
    const int32_t window = count == -1 ? entry.GetCount() : count;
    for (int32_t index = 0; index < window; ++index)
    {
        // Only positions the entry has: a window reaching past it reads nothing there.
        const int32_t position = first + index;
        if (position >= 0 && position < entry.GetCount() && entry.GetValue(position) != 0.0)
        {
            return false;
        }
    }
    return true;
}

} // namespace

CFilterPropertiesVariationsAdapter::CFilterPropertiesVariationsAdapter(
    const IConstFilterPropertiesVariations& source)
    : m_Start(source.GetStartValues()), m_End(source.GetEndValues()), m_Source(&source)
{
    SetSource(source);
}

void CFilterPropertiesVariationsAdapter::SetSource(const IConstFilterPropertiesVariations& source)
{
    m_Start.SetSource(source.GetStartValues());
    m_End.SetSource(source.GetEndValues());
    m_Source = &source;
    for (int32_t kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        SetRange(kind, 0, -1);
    }
}

void CFilterPropertiesVariationsAdapter::SetRange(int32_t kind, int32_t first, int32_t count)
{
    // Checked up front because m_Windows is indexed by kind below.
    if (kind < 0 || kind >= kFilterInputKindsCount)
    {
        return;
    }
    m_Start.SetRange(kind, first, count);
    m_End.SetRange(kind, first, count);

    const Containers::IConstVector<Containers::IConstValueVector<double>>& entries =
        m_Source->GetVariations(kind);
    Windows& windows = m_Windows[kind];
    int32_t kept = entries.GetCount();
    windows.m_Vector.Resize(kept, false);
    if (first != 0 || count != -1)
    {
        // Trailing entries that are zero inside the window are dropped; the first one that is not
        // ends the search and keeps every entry below it.
        while (kept > 0 && IsZeroInside(entries.GetItem(kept - 1), first, count))
        {
            // With two entries and the window (3, 3), an entry 1 that is zero at positions 3 to 5
            // goes, while an entry 0 holding 0.5 at position 4 stops the loop with kept at 1.
            --kept;
        }
        windows.m_Vector.Resize(kept, false);
    }
    for (int32_t entry = 0; entry < kept; ++entry)
    {
        windows.m_Vector[entry].Set(first, count, &entries.GetItem(entry));
    }
}

void CFilterPropertiesVariationsAdapter::SelectFilterBlock(const IFilter& filter, int32_t block)
{
    ForEachFilterBlockRange(
        filter, block, [this](int32_t kind, int32_t first, int32_t count) { SetRange(kind, first, count); });
}

} // namespace Morvane::Audio::DSP
