#pragma once

#include "Morvane/Audio/DSP/IBusInfo.h"
#include "Morvane/Audio/DSP/IInputInfo.h"
#include "Morvane/Audio/DSP/IOutputInfo.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/DataModel/IObjectInfo.h"

namespace Morvane::Audio::DSP
{

// One way a filter or a hosted plug-in can be connected: a named list of input channels, output
// channels, and the busses that group them. The getters hand out the configuration's own
// collections, not copies; their counts are the channel and bus counts.
class IIOConfiguration : public virtual DataModel::IConstObjectInfo
{
public:
    virtual Containers::IVector<IInputInfo>& GetInputs() = 0;
    virtual const Containers::IVector<IInputInfo>& GetInputs() const = 0;
    virtual Containers::IVector<IOutputInfo>& GetOutputs() = 0;
    virtual const Containers::IVector<IOutputInfo>& GetOutputs() const = 0;
    virtual Containers::IVector<IBusInfo>& GetInputBusses() = 0;
    virtual const Containers::IVector<IBusInfo>& GetInputBusses() const = 0;
    virtual Containers::IVector<IBusInfo>& GetOutputBusses() = 0;
    virtual const Containers::IVector<IBusInfo>& GetOutputBusses() const = 0;
};

} // namespace Morvane::Audio::DSP
