#pragma once

#include "Morvane/Audio/MIDI/CMIDICCMessage.h"
#include "Morvane/Audio/MIDI/CMIDICCSetting.h"
#include "Morvane/Audio/Plugin/CInputMIDICCSetting.h"
#include "Morvane/Audio/Plugin/IMIDIController.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include <cstdint>

namespace Morvane::Audio::Plugin
{

// Input settings by value; a resize builds enabled items and assigns the kept ones.
using CInputMIDICCSettings = CoreUtilities::TDynamicCollection<CInputMIDICCSetting, IMIDICCSetting>;
// Output settings by value; a resize builds disabled items.
using COutputMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;

// The plug-in core's MIDI controller: one input setting per input parameter, one output setting per
// output parameter of the filter, and the last control change received. It only holds them; the
// core's MIDI handling, the state reader and writer and the editor read and change them.
//
// Threads: the audio thread reads the settings field by field and sets the last CC message; the
// editor's thread changes the settings through their setters. The controller adds no lock: the
// fields and events of the items are thread-safe, and the lists never reallocate after
// construction, so an item's address stays valid for the controller's life.
class CMIDIController : public virtual IMIDIController
{
public:
    // A negative count builds an empty list.
    CMIDIController(std::int32_t inputsCount, std::int32_t outputsCount);
    CMIDIController(const CMIDIController&) = delete;
    CMIDIController& operator=(const CMIDIController&) = delete;
    ~CMIDIController() override;

    Containers::IVector<IMIDICCSetting>& GetInputCCSettings() override { return m_InputCCSettings; }
    const Containers::IConstVector<IMIDICCSetting>& GetConstInputCCSettings() const override
    {
        return m_InputCCSettings;
    }
    Containers::IVector<IMIDICCSetting>& GetOutputCCSettings() override { return m_OutputCCSettings; }
    const Containers::IConstVector<IMIDICCSetting>& GetConstOutputCCSettings() const override
    {
        return m_OutputCCSettings;
    }
    IMIDICCMessage& GetLastCCMessage() override { return m_LastCCMessage; }
    Core::IEventProvider& GetSettingsEvent() override { return m_SettingsEvent; }

private:
    // Destroyed bottom up: the settings event, the last message, the output list, the input list.
    CInputMIDICCSettings m_InputCCSettings;
    COutputMIDICCSettings m_OutputCCSettings;
    CMIDICCMessage m_LastCCMessage;
    Core::CEventProvider m_SettingsEvent;
};

} // namespace Morvane::Audio::Plugin
