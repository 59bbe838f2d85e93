#pragma once

#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

namespace Morvane::Serialization
{

// A stream that can be both written and read: the memory, XML, incremental and empty data objects.
class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream
{
};

} // namespace Morvane::Serialization
