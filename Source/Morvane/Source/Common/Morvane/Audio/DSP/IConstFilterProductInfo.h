#pragma once

#include "Morvane/DataModel/IConstProductInfo.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// The product information a DSP filter answers from IFilter::GetProductInfo: the product description
// plus a category code (see FilterCategory in CFilterProductInfo.h).
class IConstFilterProductInfo : public virtual DataModel::Objects::IConstProductInfo
{
public:
    virtual int32_t GetCategory() const = 0;
};

} // namespace Morvane::Audio::DSP
