#pragma once

#include "Morvane/Serialization/IValueDeSerialize.h"
#include "Morvane/Serialization/IValueSerialize.h"

namespace Morvane::Serialization
{

// A value that can be both written into and read from a single-value holder (model values).
class IValueSerializable : public virtual IValueSerialize, public virtual IValueDeSerialize
{
};

} // namespace Morvane::Serialization
