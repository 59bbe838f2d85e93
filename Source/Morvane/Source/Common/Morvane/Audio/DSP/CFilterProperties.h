#pragma once

#include "Morvane/Audio/DSP/CDynamicParamsValues.h"
#include "Morvane/Audio/DSP/IFilterProperties.h"
#include "Morvane/Containers/ValueVector.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CDirty.h"
#include "Morvane/Core/RefCountItem.h"
#include "Morvane/Core/RefCountItemPtr.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

class IFilter;

// The single-thread items that SetToDefaults creates; values arriving from elsewhere may be of another
// item class, so nothing assumes these.
using CFilterStringItem = Core::RefCountItem<const char*, Core::CCharString>;
using CFilterCurveItem = Core::RefCountItem<const Math::IFunction&, Core::OwnedPtr<const Math::IFunction>>;
using CFilterSurfaceItem =
    Core::RefCountItem<const Math::IBinaryFunction&, Core::OwnedPtr<const Math::IBinaryFunction>>;
using CFilterCustomPropertyItem =
    Core::RefCountItem<const DataModel::Objects::IDynamicPropertyValue&,
                       Core::OwnedPtr<const DataModel::Objects::IDynamicPropertyValue>>;

// One value for every input of a filter, each with a changed flag: the plug-in core collects changes in
// one, the block's variations hold two, and the filter receives them through IFilter::SetInputValues.
// Parameters are stored by value; strings, curves, surfaces and custom properties are shared by counted
// reference and never copied, so once sized, updating values allocates nothing (only SetToDefaults
// creates items). Belongs to one thread at a time; no locks.
class CFilterProperties : public virtual IFilterProperties
{
public:
    template <class Item>
    using ItemVector = Containers::ValueVector<Core::IRefCountItem<Item>*, Core::RefCountItemPtr<Item>>;
    using Flags = CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty>;

    // Empty: every count 0.
    CFilterProperties() = default;
    CFilterProperties(const CFilterProperties&) = delete;
    CFilterProperties& operator=(const CFilterProperties&) = delete;
    ~CFilterProperties() override = default;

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

    Containers::IValueVector<double>& GetParams() override { return m_Params; }
    Containers::IValueVector<IFilterStringItem*>& GetStrings() override { return m_Strings; }
    Containers::IValueVector<IFilterCurveItem*>& GetCurves() override { return m_Curves; }
    Containers::IValueVector<IFilterSurfaceItem*>& GetSurfaces() override { return m_Surfaces; }
    Containers::IValueVector<IFilterCustomPropertyItem*>& GetCustomProperties() override
    {
        return m_CustomProperties;
    }
    Containers::IVector<Core::IDirty>& GetDirty(int32_t kind) override { return m_Dirty[kind]; }

    // Sizes every kind to the filter's input descriptions. Kept entries keep their values and flags;
    // added parameters read 0.0, added items null, added flags clean.
    void Resize(const IFilter& filter);
    // Resize, then every value its description's default, all flagged: new items holding the default
    // text or a clone of the default function or property value.
    void SetToDefaults(const IFilter& filter);
    // Counts, values and flags of the source; items are shared, never cloned.
    void Assign(const IConstFilterProperties& source);
    // Copies the values the source flags, up to the smaller count, and flags them here. False when
    // nothing was copied.
    bool CopyChanged(const IConstFilterProperties& source);
    // Releases and nulls every item; the counts stay.
    void ReleaseValues();

    void ClearChanges();
    void SetAllChanged();
    bool IsAnyChanged() const;
    // False for a kind outside 0 to 4.
    bool IsChanged(int32_t kind) const;

private:
    CDynamicParamsValues m_Params;
    ItemVector<const char*> m_Strings;
    ItemVector<const Math::IFunction&> m_Curves;
    ItemVector<const Math::IBinaryFunction&> m_Surfaces;
    ItemVector<const DataModel::Objects::IDynamicPropertyValue&> m_CustomProperties;
    Flags m_Dirty[kFilterInputKindsCount];
};

} // namespace Morvane::Audio::DSP
