#pragma once

#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"

namespace Morvane::Serialization
{

// Every persistent object: it writes and reads its own record.
class ISerializable : public virtual ISerialize, public virtual IDeSerialize
{
};

} // namespace Morvane::Serialization
