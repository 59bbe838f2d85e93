#include "Morvane/Audio/DSP/CFilterPropertiesVariations.h"

#include "Morvane/Audio/DSP/CFilterPropertiesAdapter.h"
#include "Morvane/Audio/DSP/IFilter.h"

#include <utility>

namespace Morvane::Audio::DSP
{

namespace
{

// Never shrinks: entries beyond the count keep their value storage for the next block.
void SetEntriesCount(CFilterPropertiesVariations::Ramps& ramps, int32_t count)
{
    ramps.m_Vector.Resize(count, false);
}

} // namespace

CFilterPropertiesVariations::CFilterPropertiesVariations()
    : m_Start(&m_Properties[0]), m_End(&m_Properties[1])
{
}

void CFilterPropertiesVariations::PrepareRamps(const IFilter& filter, int32_t maxOrder)
{
    // SetupRamps writes entry 0 in place, so there is always one, whatever order the caller asks for.
    const int32_t entries = maxOrder > 1 ? maxOrder : 1;
    int32_t counts[kFilterInputKindsCount];
    GetFilterInputCounts(filter, counts);
    for (int32_t kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        Ramps& ramps = m_Ramps[kind];
        ramps.m_Vector.Resize(entries, true);
        for (int32_t entry = 0; entry < entries; ++entry)
        {
            ramps.m_Vector[entry].SetCount(counts[kind]);
        }
        SetEntriesCount(ramps, 0);
    }
}

void CFilterPropertiesVariations::Resize(const IFilter& filter, int32_t maxOrder)
{
    m_Start->Resize(filter);
    m_End->Resize(filter);
    PrepareRamps(filter, maxOrder);
}

void CFilterPropertiesVariations::InitializeFromDefaults(const IFilter& filter, int32_t maxOrder)
{
    m_Start->SetToDefaults(filter);
    m_End->SetToDefaults(filter);
    m_End->ClearChanges();
    PrepareRamps(filter, maxOrder);
}

void CFilterPropertiesVariations::SetupRamps(int32_t samplesCount)
{
    const double rate = samplesCount != 0 ? 1.0 / static_cast<double>(samplesCount) : 0.0;
    for (int32_t kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        const Containers::IConstVector<Core::IDirty>& flags = m_End->GetDirty(kind);
        Ramps& ramps = m_Ramps[kind];
        SetEntriesCount(ramps, 1);
        CDynamicParamsValues& entry = ramps.m_Vector[0];
        // Sized by Resize already; this only guards against a caller that skipped it, and never
        // shrinks the storage.
        entry.SetCount(flags.GetCount(), false);
        bool changed = false;
        for (int index = 0; index < flags.GetCount(); ++index)
        {
            double value = 0.0;
            if (flags.GetItem(index).IsDirty())
            {
                value =
                    kind == kFilterInputParams
                        ? (m_End->GetParams().GetValue(index) - m_Start->GetParams().GetValue(index)) * rate
                        : rate;
                changed = true;
            }
            entry.SetValue(index, value);
        }
        if (!changed)
        {
            SetEntriesCount(ramps, 0);
        }
    }
}

void CFilterPropertiesVariations::CommitPending(bool clearAll)
{
    // Values move by counted reference; the flags the copy sets on the old start values are cleared
    // below, once those have become the end values.
    m_Start->CopyChanged(*m_End);
    std::swap(m_Start, m_End);
    if (clearAll)
    {
        m_Start->ClearChanges();
    }
    m_End->ClearChanges();
    for (Ramps& ramps : m_Ramps)
    {
        SetEntriesCount(ramps, 0);
    }
}

void CFilterPropertiesVariations::Assign(const IConstFilterPropertiesVariations& source)
{
    m_Start->Assign(source.GetStartValues());
    m_End->Assign(source.GetEndValues());
    for (int32_t kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        const Containers::IConstVector<Containers::IConstValueVector<double>>& entries =
            source.GetVariations(kind);
        Ramps& ramps = m_Ramps[kind];
        SetEntriesCount(ramps, entries.GetCount());
        for (int entry = 0; entry < entries.GetCount(); ++entry)
        {
            ramps.m_Vector[entry] = entries.GetItem(entry);
        }
    }
}

void CFilterPropertiesVariations::ReleaseValues()
{
    m_Start->ReleaseValues();
    m_End->ReleaseValues();
}

void CFilterPropertiesVariations::SetVariationsCount(int32_t count)
{
    for (Ramps& ramps : m_Ramps)
    {
        SetEntriesCount(ramps, count);
    }
}

} // namespace Morvane::Audio::DSP
