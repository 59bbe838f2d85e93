/*
 * Keeps a value and a changed flag for every input of a filter, in one vector pair per input kind,
 * where the same index means the same input. Sizing therefore has to treat values and flags
 * together. SetToDefaults sizes, fills and flags everything; after that CopyChanged merges the
 * flagged values of another set into this one, and Assign replaces the whole state. Flags stay set
 * until ClearChanges or an Assign from a source with clean ones, so changes from several merges
 * add up.
 */
#include "Morvane/Audio/DSP/CFilterProperties.h"

#include "Morvane/Audio/DSP/CFilterPropertiesAdapter.h"
#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/ISurfaceInfo.h"

#include <algorithm>

namespace Morvane::Audio::DSP
{

namespace
{

// Cleans only the entries that were added. Shrinking from 8 flags to 3 and then growing to 6
// cleans indices 3 to 5 and leaves 0 to 2 as they were; when the count shrinks, the loop does not
// run.
void ResizeFlags(CFilterProperties::Flags& flags, int count)
{
    const int oldCount = flags.GetCount();
    flags.m_Vector.Resize(count, true);
    // Flags kept in storage from an earlier, larger count may still be dirty.
    for (int index = oldCount; index < flags.GetCount(); ++index)
    {
        flags.m_Vector[index].SetClean();
    }
}

template <class Item>
void AssignItems(CFilterProperties::ItemVector<Item>& target,
                 const Containers::IConstValueVector<Core::IRefCountItem<Item>*>& source)
{
    target.SetCount(source.GetCount());
    for (int index = 0; index < target.GetCount(); ++index)
    {
        // The handle adds the reference to the source's item before it releases its own.
        target.SetValue(index, source.GetValue(index));
    }
}

// Writing null makes each handle give up its reference. The count stays, so the indices still line
// up with the flags.
template <class Item>
void ReleaseItems(CFilterProperties::ItemVector<Item>& items)
{
    for (int index = 0; index < items.GetCount(); ++index)
    {
        items.SetValue(index, nullptr);
    }
}

// Stores a new item and drops the creation reference, so the vector holds the only one.
template <class Item, class Vector>
void Adopt(Vector& items, int index, Item* item)
{
    // The reference count goes from 1 to 2 here and back to 1 below. Releasing first would bring
    // it to 0 and destroy the item before the vector held it.
    items.SetValue(index, item);
    item->Release();
}

template <class T>
bool CopyChangedValues(Containers::IValueVector<T>& target, CFilterProperties::Flags& targetFlags,
                       const Containers::IConstValueVector<T>& source,
                       const Containers::IConstVector<Core::IDirty>& sourceFlags)
{
    // The smallest of the four counts bounds every access: with 4 entries here and 6 in the
    // source, source entries 4 and 5 are ignored.
    const int count =
        std::min({target.GetCount(), targetFlags.GetCount(), source.GetCount(), sourceFlags.GetCount()});
    bool copied = false;
    for (int index = 0; index < count; ++index)
    {
        if (sourceFlags.GetItem(index).IsDirty())
        {
            target.SetValue(index, source.GetValue(index));
            // Only sets flags: an entry the source does not flag keeps its value and its flag
            // here, so an earlier pending change survives. The source's flags are left as they
            // are.
            targetFlags.GetItem(index).SetDirty();
            copied = true;
        }
    }
    return copied;
}

} // namespace

void CFilterProperties::Resize(const IFilter& filter)
{
    int32_t counts[kFilterInputKindsCount];
    GetFilterInputCounts(filter, counts);
    m_Params.SetCount(counts[kFilterInputParams]);
    m_Strings.SetCount(counts[kFilterInputStrings]);
    m_Curves.SetCount(counts[kFilterInputCurves]);
    m_Surfaces.SetCount(counts[kFilterInputSurfaces]);
    m_CustomProperties.SetCount(counts[kFilterInputCustomProperties]);
    // The flags get the same counts as the values above, which keeps each flag at the index of its
    // value.
    for (int kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        ResizeFlags(m_Dirty[kind], counts[kind]);
    }
}

void CFilterProperties::SetToDefaults(const IFilter& filter)
{
    Resize(filter);
    const auto& params = filter.GetInputParamsInfo();
    for (int index = 0; index < m_Params.GetCount(); ++index)
    {
        m_Params.SetValue(index, params.GetItem(index).GetDefault());
    }
    const auto& strings = filter.GetInputStringsInfo();
    for (int index = 0; index < m_Strings.GetCount(); ++index)
    {
        Adopt(m_Strings, index, new CFilterStringItem(strings.GetItem(index).GetDefault()));
    }
    const auto& curves = filter.GetInputCurvesInfo();
    for (int index = 0; index < m_Curves.GetCount(); ++index)
    {
        // The item takes ownership of the function it is given, so it gets a clone and the
        // description keeps its own default. Surfaces and custom properties below work the same
        // way.
        Adopt(m_Curves, index, new CFilterCurveItem(curves.GetItem(index).GetDefaultCurve().Clone()));
    }
    const auto& surfaces = filter.GetInputSurfacesInfo();
    for (int index = 0; index < m_Surfaces.GetCount(); ++index)
    {
        Adopt(m_Surfaces, index, new CFilterSurfaceItem(surfaces.GetItem(index).GetDefaultSurface().Clone()));
    }
    const auto& customProperties = filter.GetInputCustomPropertiesInfo();
    for (int index = 0; index < m_CustomProperties.GetCount(); ++index)
    {
        Adopt(m_CustomProperties, index,
              new CFilterCustomPropertyItem(customProperties.GetItem(index).GetDefaultValue().Clone()));
    }
    // Resize keeps the old flags of existing entries, so all are set here, after every value has
    // been replaced.
    SetAllChanged();
}

void CFilterProperties::Assign(const IConstFilterProperties& source)
{
    m_Params = source.GetParams();
    AssignItems(m_Strings, source.GetStrings());
    AssignItems(m_Curves, source.GetCurves());
    AssignItems(m_Surfaces, source.GetSurfaces());
    AssignItems(m_CustomProperties, source.GetCustomProperties());
    for (int kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        const Containers::IConstVector<Core::IDirty>& flags = source.GetDirty(kind);
        m_Dirty[kind].m_Vector.Resize(flags.GetCount(), true);
        for (int index = 0; index < flags.GetCount(); ++index)
        {
            // Each flag is written either way, because the resized vector still holds flags from
            // before. One that was dirty here becomes clean when the source's is clean, unlike in
            // CopyChanged.
            Core::IDirty& flag = m_Dirty[kind].m_Vector[index];
            if (flags.GetItem(index).IsDirty())
            {
                flag.SetDirty();
            }
            else
            {
                flag.SetClean();
            }
        }
    }
}

bool CFilterProperties::CopyChanged(const IConstFilterProperties& source)
{
    // Each kind is copied whatever the others gave.
    bool copied = CopyChangedValues(GetParams(), m_Dirty[kFilterInputParams], source.GetParams(),
                                    source.GetDirty(kFilterInputParams));
    copied |= CopyChangedValues(GetStrings(), m_Dirty[kFilterInputStrings], source.GetStrings(),
                                source.GetDirty(kFilterInputStrings));
    copied |= CopyChangedValues(GetCurves(), m_Dirty[kFilterInputCurves], source.GetCurves(),
                                source.GetDirty(kFilterInputCurves));
    copied |= CopyChangedValues(GetSurfaces(), m_Dirty[kFilterInputSurfaces], source.GetSurfaces(),
                                source.GetDirty(kFilterInputSurfaces));
    copied |= CopyChangedValues(GetCustomProperties(), m_Dirty[kFilterInputCustomProperties],
                                source.GetCustomProperties(), source.GetDirty(kFilterInputCustomProperties));
    return copied;
}

// Parameters are plain numbers with nothing to release, so they keep their values, and the flags
// are not touched either. An item that is shared with another set lives on until its last
// reference goes.
void CFilterProperties::ReleaseValues()
{
    ReleaseItems(m_Strings);
    ReleaseItems(m_Curves);
    ReleaseItems(m_Surfaces);
    ReleaseItems(m_CustomProperties);
}

void CFilterProperties::ClearChanges()
{
    for (Flags& flags : m_Dirty)
    {
        for (int index = 0; index < flags.GetCount(); ++index)
        {
            flags.m_Vector[index].SetClean();
        }
    }
}

void CFilterProperties::SetAllChanged()
{
    for (Flags& flags : m_Dirty)
    {
        for (int index = 0; index < flags.GetCount(); ++index)
        {
            flags.m_Vector[index].SetDirty();
        }
    }
}

// Stops at the first kind with a dirty flag; with no inputs at all the answer is false.
bool CFilterProperties::IsAnyChanged() const
{
    for (int kind = 0; kind < kFilterInputKindsCount; ++kind)
    {
        if (IsChanged(kind))
        {
            return true;
        }
    }
    return false;
}

bool CFilterProperties::IsChanged(int32_t kind) const
{
    if (kind < 0 || kind >= kFilterInputKindsCount)
    {
        return false;
    }
    // The range check above must come first, since this indexes a fixed array. The flags are
    // scanned at every call and no summary is kept, so a flag set directly through GetDirty is
    // seen as well.
    const Flags& flags = m_Dirty[kind];
    for (int index = 0; index < flags.GetCount(); ++index)
    {
        if (flags.m_Vector[index].IsDirty())
        {
            return true;
        }
    }
    return false;
}

} // namespace Morvane::Audio::DSP
