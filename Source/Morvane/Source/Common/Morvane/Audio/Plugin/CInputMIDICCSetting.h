#pragma once

#include "Morvane/Audio/MIDI/CMIDICCSetting.h"

namespace Morvane::Audio::Plugin
{

// The MIDI CC setting of an input parameter: a plain setting that starts with automation enabled
// (and falls back to it when an old record is read), so that every new item of an input list, also
// one a resize creates, can be automated by the host at once. MIDI control stays off until MIDI
// learn, a dialog, a stored state or the global defaults switch it on.
class CInputMIDICCSetting : public CMIDICCSetting
{
public:
    CInputMIDICCSetting() : CMIDICCSetting(true) {}
    CInputMIDICCSetting(const CInputMIDICCSetting& other) = default;
    CInputMIDICCSetting& operator=(const CInputMIDICCSetting& other) = default;
    ~CInputMIDICCSetting() override;
};

} // namespace Morvane::Audio::Plugin
