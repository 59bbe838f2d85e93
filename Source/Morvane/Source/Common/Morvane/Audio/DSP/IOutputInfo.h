#pragma once

#include "Morvane/DataModel/IObjectInfo.h"

namespace Morvane::Audio::DSP
{

// The read-only description of one audio output channel of an I/O configuration.
class IOutputInfo : public virtual DataModel::IConstObjectInfo
{
};

} // namespace Morvane::Audio::DSP
