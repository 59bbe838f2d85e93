#pragma once

#include "Morvane/Core/IEventProvider.h"
#include "Morvane/DataModel/ResponseCurve.h"

#include <cstdint>

namespace Morvane::Audio::Plugin
{

// One parameter's MIDI control and automation setting: the channel and controller that drive the
// parameter (or that it sends on), the two switches, and how the controller range maps onto the
// parameter (a response curve between min and max). Every setter fires the change event only when
// the value changes.
class IMIDICCSetting
{
public:
    virtual void SetMIDIEnabled(bool enabled) = 0;
    virtual bool IsMIDIEnabled() const = 0;
    // 0 "CC", 1 "NoteOnOff", 2 "Note".
    virtual std::int32_t GetType() const = 0;
    virtual void SetType(std::int32_t type) = 0;
    // 1 to 16; 0 stands for any channel.
    virtual std::int32_t GetChannel() const = 0;
    virtual void SetChannel(std::int32_t channel) = 0;
    virtual std::int32_t GetNumber() const = 0;
    virtual void SetNumber(std::int32_t number) = 0;
    virtual void SetAutomationEnabled(bool enabled) = 0;
    virtual bool IsAutomationEnabled() const = 0;
    virtual DataModel::Objects::ResponseCurve GetCurve() const = 0;
    virtual void SetCurve(DataModel::Objects::ResponseCurve curve) = 0;
    // In parameter units; min may lie above max, which reverses the control.
    virtual double GetMin() const = 0;
    virtual void SetMin(double min) = 0;
    virtual double GetMax() const = 0;
    virtual void SetMax(double max) = 0;
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    virtual ~IMIDICCSetting() = default;
};

} // namespace Morvane::Audio::Plugin
