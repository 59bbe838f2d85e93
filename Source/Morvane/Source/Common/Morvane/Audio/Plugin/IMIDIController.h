#pragma once

#include "Morvane/Audio/MIDI/IMIDICCMessage.h"
#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/IEventProvider.h"

namespace Morvane::Audio::Plugin
{

// The MIDI CC settings of a plug-in instance and the last control change it received. Item i of the
// input list belongs to input parameter i of the core ("Bypass" first), item i of the output list to
// output parameter i of the filter. The lists keep their sizes for the life of the instance.
class IMIDIController
{
public:
    virtual Containers::IVector<IMIDICCSetting>& GetInputCCSettings() = 0;
    virtual const Containers::IConstVector<IMIDICCSetting>& GetConstInputCCSettings() const = 0;
    virtual Containers::IVector<IMIDICCSetting>& GetOutputCCSettings() = 0;
    virtual const Containers::IConstVector<IMIDICCSetting>& GetConstOutputCCSettings() const = 0;
    // Set by the core after each block that brought control changes; read by MIDI learn.
    virtual IMIDICCMessage& GetLastCCMessage() = 0;
    virtual ~IMIDIController() = default;
    virtual Core::IEventProvider& GetSettingsEvent() = 0;
};

} // namespace Morvane::Audio::Plugin
