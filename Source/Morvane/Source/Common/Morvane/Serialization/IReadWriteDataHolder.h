#pragma once

#include "Morvane/Serialization/IReadDataHolder.h"
#include "Morvane/Serialization/IWriteDataHolder.h"

namespace Morvane::Serialization
{

// A single-value slot that can be both written and read (the typed data buffer is one).
class IReadWriteDataHolder : public virtual IReadDataHolder, public virtual IWriteDataHolder
{
};

} // namespace Morvane::Serialization
