#pragma once

#include "Morvane/Audio/DSP/IConstFilterProperties.h"

namespace Morvane::Audio::DSP
{

// The writable twin of IConstFilterProperties: the same objects, for writing. Storing an item into a
// vector adds a reference to it before the replaced one is released.
class IFilterProperties : public virtual IConstFilterProperties
{
public:
    using IConstFilterProperties::GetCurves;
    using IConstFilterProperties::GetCustomProperties;
    using IConstFilterProperties::GetDirty;
    using IConstFilterProperties::GetParams;
    using IConstFilterProperties::GetStrings;
    using IConstFilterProperties::GetSurfaces;

    virtual Containers::IValueVector<double>& GetParams() = 0;
    virtual Containers::IValueVector<IFilterStringItem*>& GetStrings() = 0;
    virtual Containers::IValueVector<IFilterCurveItem*>& GetCurves() = 0;
    virtual Containers::IValueVector<IFilterSurfaceItem*>& GetSurfaces() = 0;
    virtual Containers::IValueVector<IFilterCustomPropertyItem*>& GetCustomProperties() = 0;
    virtual Containers::IVector<Core::IDirty>& GetDirty(int32_t kind) = 0;
};

} // namespace Morvane::Audio::DSP
