#pragma once

#include "Morvane/DataModel/IObjectInfo.h"

namespace Morvane::Audio::DSP
{

// The read-only description of one audio input channel of an I/O configuration: its name (a
// channel label such as "In" or one a hosted plug-in reports), comment and metadata.
class IInputInfo : public virtual DataModel::IConstObjectInfo
{
};

} // namespace Morvane::Audio::DSP
