// MIDI control of the plug-in core: control changes that move input parameters as edit gestures,
// program changes with bank select recorded for the program-change timer, and output parameters sent
// as control changes. Everything here runs on the host's audio thread and takes no lock.

#include "Morvane/Audio/MIDI/MIDIEventAccessors.h"
#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/ControlPositionMapping.h"

#include <algorithm>

namespace Morvane::Audio::Plugin
{

namespace
{

// A control change is a status byte and two data bytes, each below 0x80. The accessors answer -1
// for a missing byte and strip the top bit of one that is there, so a truncated message or one
// that runs into the next status byte would read as controller or value -1 or as a wrong number.
bool IsCompleteControlChange(const MIDI::IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    return data != nullptr && event.GetLength() >= 3 && data[1] < 0x80 && data[2] < 0x80;
}

} // namespace

bool CAudioPluginInternalsBase::HandleMIDIEvent(const MIDI::IConstMIDIEvent& event, IMIDICCMessage& message)
{
    const std::int32_t type = MIDI::GetMIDIEventType(event);
    if (type == MIDI::kMIDIControlChange && !IsCompleteControlChange(event))
    {
        // Neither a bank select, nor a mapped control, nor something to learn: it changes nothing.
        return false;
    }
    const std::int32_t channel = MIDI::GetMIDIEventChannel(event);

    const std::int32_t programChangeChannel = GetDefaultSettings().GetProgramChangeChannel();
    if (programChangeChannel != -1 && (programChangeChannel == 0 || programChangeChannel == channel))
    {
        if (type == MIDI::kMIDIProgramChange)
        {
            // The fields are written before the pending flag is raised, which publishes them.
            m_Program.store(MIDI::GetMIDIProgramNumber(event));
            std::int32_t bankSelect = 1;
            if (m_BankSelectPending.compare_exchange_strong(bankSelect, 0))
            {
                const std::int32_t msb = m_BankMSB.load();
                const std::int32_t lsb = m_BankLSB.load();
                m_Bank.store(msb == -1 ? lsb : (lsb == -1 ? msb : msb * 128 + lsb));
                m_BankMSB.store(-1);
                m_BankLSB.store(-1);
            }
            m_ProgramPending.exchange(1);
        }
        else if (type == MIDI::kMIDIControlChange)
        {
            // Any control change on the program-change channel drops a program change not yet applied.
            m_ProgramPending.exchange(0);
            const std::int32_t controller = MIDI::GetMIDIControllerNumber(event);
            if (controller == kBankSelectMSBController)
            {
                m_BankMSB.store(MIDI::GetMIDIControllerValue(event));
                m_BankSelectPending.store(1);
            }
            else if (controller == kBankSelectLSBController)
            {
                m_BankLSB.store(MIDI::GetMIDIControllerValue(event));
                m_BankSelectPending.store(1);
            }
        }
    }

    if (m_HostInputParams == nullptr || type != MIDI::kMIDIControlChange)
    {
        return false;
    }

    const std::int32_t controller = MIDI::GetMIDIControllerNumber(event);
    const std::int32_t value = MIDI::GetMIDIControllerValue(event);
    message.SetChannel(channel);
    message.SetControllerNumber(controller);
    message.SetValue(value);

    const double position = value * kCCValueToPosition;
    const Containers::IConstVector<IMIDICCSetting>& settings = m_MIDIController.GetConstInputCCSettings();
    const int count = std::min({settings.GetCount(), m_HostInputParams->GetCount(),
                                m_InputParamsInfo.GetCount(), static_cast<int>(m_MIDIEditCountdowns.size())});
    for (int index = 0; index < count; ++index)
    {
        const IMIDICCSetting& setting = settings.GetItem(index);
        if (!setting.IsMIDIEnabled() || setting.GetType() != 0 ||
            (setting.GetChannel() != 0 && setting.GetChannel() != channel) ||
            setting.GetNumber() != controller)
        {
            continue;
        }
        auto& param = m_HostInputParams->GetItem(index);
        // The setting's own min and max may lie beyond the parameter's range.
        const double paramValue =
            LimitToParamRange(m_InputParamsInfo.GetItem(index),
                              NormalizedToParamValue(m_InputParamsInfo.GetItem(index), setting, position),
                              param.GetValue());
        param.BeginCapture();
        param.SetValue(paramValue);
        m_MIDIEditCountdowns[static_cast<std::size_t>(index)] = m_CountdownReload;
        m_MIDIEditsCounting = true;
    }
    return true;
}

void CAudioPluginInternalsBase::CountDownMIDIEdits(std::int32_t samplesCount)
{
    if (!m_MIDIEditsCounting)
    {
        return;
    }
    bool counting = false;
    for (std::size_t index = 0; index < m_MIDIEditCountdowns.size(); ++index)
    {
        std::int32_t& countdown = m_MIDIEditCountdowns[index];
        if (countdown <= 0)
        {
            continue;
        }
        countdown -= samplesCount;
        if (countdown <= 0 && m_HostInputParams != nullptr &&
            static_cast<int>(index) < m_HostInputParams->GetCount())
        {
            m_HostInputParams->GetItem(static_cast<int>(index)).EndCapture();
        }
        counting = counting || countdown > 0;
    }
    m_MIDIEditsCounting = counting;
}

bool CAudioPluginInternalsBase::MakeOutputCCEvent(std::int32_t index, MIDI::IMIDIEvent& event)
{
    const Containers::IConstVector<IMIDICCSetting>& settings = m_MIDIController.GetConstOutputCCSettings();
    if (m_Filter == nullptr || index < 0 || index >= settings.GetCount() ||
        index >= static_cast<std::int32_t>(m_LastCCSent.size()))
    {
        return false;
    }
    const IMIDICCSetting& setting = settings.GetItem(index);
    if (!setting.IsMIDIEnabled())
    {
        return false;
    }
    const std::int32_t value = ParamValueToCCValue(index, m_Filter->GetOutputParamsValues().GetValue(index));
    std::int32_t& lastSent = m_LastCCSent[static_cast<std::size_t>(index)];
    if (value == lastSent)
    {
        return false;
    }
    lastSent = value;
    // A clean three-byte message, so that no byte of what the event held before survives.
    event.SetLength(3);
    std::fill_n(event.GetData(), 3, static_cast<unsigned char>(0));
    MIDI::SetMIDIEventType(event, MIDI::kMIDIControlChange);
    MIDI::SetMIDIEventChannel(event, setting.GetChannel());
    MIDI::SetMIDIControllerNumber(event, setting.GetNumber());
    MIDI::SetMIDIControllerValue(event, value);
    event.SetTime(0.0);
    return true;
}

double CAudioPluginInternalsBase::CCValueToParamValue(std::int32_t index, std::int32_t ccValue) const
{
    const DataModel::Objects::IConstParamInfo& info = m_InputParamsInfo.GetItem(index);
    const double value = NormalizedToParamValue(info, m_MIDIController.GetConstInputCCSettings().GetItem(index),
                                                ccValue * kCCValueToPosition);
    return LimitToParamRange(info, value, info.GetDefault());
}

std::int32_t CAudioPluginInternalsBase::ParamValueToCCValue(std::int32_t index, double value) const
{
    const double position =
        ParamValueToNormalized(m_OutputParamsInfo->GetItem(index),
                               m_MIDIController.GetConstOutputCCSettings().GetItem(index), value);
    const double scaled = position * 127.0;
    return scaled >= 127.0 ? 127 : static_cast<std::int32_t>(scaled + 0.5);
}

} // namespace Morvane::Audio::Plugin
