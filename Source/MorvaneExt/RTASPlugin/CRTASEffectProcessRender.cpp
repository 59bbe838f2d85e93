// Rendering of the effect process: one host block through the plug-in core, with its MIDI in and out,
// and the pacing of output values back to the host.

#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"
#include "MorvaneExt/RTASPlugin/CRTASMIDITarget.h"
#include "MorvaneExt/RTASPlugin/CRTASTransportInfo.h"
#include "MorvaneExt/RTASPlugin/RTASBlockMIDI.h"

#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/MIDI/CMIDICCMessage.h"
#include "Morvane/Containers/TVectorAdapter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace MorvaneExt::RTASPlugin
{

namespace
{

using Morvane::Audio::DSP::CAudioStream;
using Morvane::Audio::MIDI::CMIDIEvent;
using Morvane::Audio::MIDI::IConstMIDIEvent;

// A sample louder than this makes a block worth processing with its input.
constexpr double kSilenceThreshold = 1e-10;
// Output control changes are three-byte messages stamped at the block start.
constexpr int32_t kOutputCCLength = 3;

using CBlockMIDIView =
    Morvane::Containers::TConstVectorAdapter<IConstMIDIEvent, CMIDIEvent, CBlockMIDIEvents>;

// Compared in double, so that the threshold means the same whatever the sample format.
bool IsLoud(const float* samples, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (std::fabs(static_cast<double>(samples[i])) > kSilenceThreshold)
            return true;
    return false;
}

} // namespace

bool AppendBlockMIDIEvent(CBlockMIDIEvents& events, const CMIDIEvent& event, std::int32_t limit)
{
    const int count = events.GetCount();
    if (count >= limit)
        return false;
    events.Resize(count + 1, false);
    events[count] = event;
    return true;
}

void CRTASEffectProcess::Render(float** inputs, float** outputs, std::int32_t samples)
{
    Morvane::Audio::DSP::IFilter* filter = m_Core.GetFilter();
    if (filter == nullptr || samples < 0)
    {
        CProcess::Render(inputs, outputs, samples);
        return;
    }

    HandleMIDIInput(samples);

    const Morvane::Audio::DSP::IIOConfiguration& configuration = filter->GetCurrentIOConfiguration();
    // The streams were sized for the widest configuration; a current one never exceeds it.
    const int32_t filterInputs = std::min(configuration.GetInputs().GetCount(), m_InputStreams.GetCount());
    const int32_t filterOutputs = std::min(configuration.GetOutputs().GetCount(), m_OutputStreams.GetCount());
    const int32_t sideChainStreams = configuration.GetInputBusses().GetCount() > 1
                                         ? configuration.GetInputBusses().GetItem(1).GetChannelsCount()
                                         : 0;
    const int32_t hostInputs = inputs != nullptr ? GetNumInputChannels() : 0;
    const int32_t connectedInputs = std::min(filterInputs, hostInputs);
    const float* sideChain = nullptr;
    if (m_SideChain && inputs != nullptr && GetSideChainInputIndex() > 0 && IsSideChainConnected() &&
        sideChainStreams > 0)
        sideChain = inputs[GetSideChainInputIndex() - 1];

    int32_t stream = 0;
    for (; stream < connectedInputs; ++stream)
        m_InputStreams[stream] = CAudioStream(inputs[stream], samples, 0, 1, false);
    if (sideChain != nullptr)
    {
        const int32_t end = std::min(filterInputs, stream + sideChainStreams);
        for (; stream < end; ++stream)
            m_InputStreams[stream] = CAudioStream(const_cast<float*>(sideChain), samples, 0, 1, false);
    }
    for (; stream < filterInputs; ++stream)
        m_InputStreams[stream] = CAudioStream(&m_ZeroSample, samples, 0, 0, false);

    // Only the buffers the host hands over are written, whatever the configuration asks for.
    const int32_t hostOutputs = outputs != nullptr ? std::min(m_HostOutputs, GetOutputBufferCount()) : 0;
    const int32_t connectedOutputs = std::min(filterOutputs, hostOutputs);
    for (stream = 0; stream < filterOutputs; ++stream)
    {
        m_OutputStreams[stream] = stream < connectedOutputs
                                      ? CAudioStream(outputs[stream], samples, 0, 1, false)
                                      : CAudioStream(&m_ScratchSample, samples, 0, 0, false);
        m_OutputStreams[stream].SetSilent(false);
    }

    // The scan stops at the first loud sample; the side-chain counts only while the block is still silent.
    bool silent = true;
    for (int32_t channel = 0; channel < connectedInputs && silent; ++channel)
        silent = !IsLoud(inputs[channel], samples);
    if (silent && sideChain != nullptr)
        silent = !IsLoud(sideChain, samples);

    Morvane::Audio::DSP::CAudioStreams inputStreams(filterInputs, m_InputStreams.GetItems(), false);
    Morvane::Audio::DSP::CAudioStreams outputStreams(filterOutputs, m_OutputStreams.GetItems(), false);
    CRTASTransportInfo transport(m_TimeServiceHolder.get(), m_Core.GetAudioInitInfo().sampleRate,
                                 &GetBlockPosition());
    CRTASMIDITarget midiTarget(m_MIDIOutputNode.get());
    CBlockMIDIView midiInput(0, -1, &m_BlockMIDIEvents);

    Morvane::Audio::DSP::CProcessContext context;
    context.inputs = &inputStreams;
    context.outputs = &outputStreams;
    context.samplesCount = samples;
    context.midiInput = &midiInput;
    context.midiOutput = m_MIDIOutputNode != nullptr ? &midiTarget : nullptr;
    context.transportInfo = m_TimeServiceHolder != nullptr ? &transport : nullptr;

    m_Core.ProcessBlock(context, GetMasterBypass(), silent, *this);

    // A configuration without outputs passes the host's inputs through.
    if (configuration.GetOutputs().GetCount() == 0)
    {
        for (int32_t channel = 0; channel < hostOutputs; ++channel)
        {
            float* output = outputs[channel];
            if (output == nullptr)
                continue;
            if (channel < hostInputs && inputs[channel] != nullptr)
            {
                if (inputs[channel] != output)
                    std::memmove(output, inputs[channel], sizeof(float) * static_cast<size_t>(samples));
            }
            else
                std::fill(output, output + samples, 0.0f);
        }
    }

    m_BlockMIDIEvents.Resize(0, false);
}

void CRTASEffectProcess::HandleMIDIInput(std::int32_t samples)
{
    const MvPlatform::SRenderContext* renderContext = GetRenderContext();
    if (m_MIDIInputNode == nullptr || renderContext == nullptr)
        return;

    if (m_MIDIInputNode->GetMIDIStream() != renderContext->fMIDIStream)
        m_MIDIInputNode->SetMIDIStream(renderContext->fMIDIStream);
    int32_t received = 0;
    if (m_MIDIInputNode->ReceiveEvents(renderContext->fMIDITimeBase, samples, &received) !=
        MvPlatform::kRTASNoError)
        return;
    const int32_t count = std::clamp<int32_t>(received, 0, MvPlatform::kMIDIReceiveBufferPackets);
    bool handled = false;
    for (int32_t index = 0; index < count; ++index)
    {
        const MvPlatform::SMIDIPacket& packet = m_MIDIReceiveBuffer[index];
        std::memcpy(m_InputEvent.GetData(), packet.data, sizeof(packet.data));
        m_InputEvent.SetLength(packet.length);
        m_InputEvent.SetTime(static_cast<double>(packet.timeStamp));
        // Beyond the list's capacity the filter misses the event, the core still hears it.
        AppendBlockMIDIEvent(m_BlockMIDIEvents, m_InputEvent, kBlockMIDIEventsCapacity);
        if (m_Core.HandleMIDIEvent(m_InputEvent, m_CCMessage))
            handled = true;
    }
    // Forced, so that MIDI learn hears every block that brought control changes.
    if (handled)
        m_Core.GetMIDIController().GetLastCCMessage().Set(m_CCMessage, true);
}

void CRTASEffectProcess::PublishOutputParams(const Morvane::Audio::DSP::CProcessContext&)
{
    const Morvane::Audio::DSP::IFilter* filter = m_Core.GetFilter();
    const auto& values = filter->GetOutputParamsValues();
    const auto& settings = m_Core.GetMIDIController().GetConstOutputCCSettings();
    const int count = std::min({filter->GetOutputParamsInfo().GetCount(), values.GetCount(),
                                static_cast<int>(m_OutputAdapters.GetCount())});
    for (int index = 0; index < count; ++index)
    {
        const double value = values.GetValue(index);
        CRTASParamAdapter& adapter = m_OutputAdapters.GetAdapter(index);
        // Only outputs the user let the host automate are recorded; the others are just shown.
        if (index < settings.GetCount() && settings.GetItem(index).IsAutomationEnabled())
            adapter.SetValue(value);
        else
            adapter.UpdateDisplayValue(value);

        if (m_MIDIOutputNode != nullptr && m_Core.MakeOutputCCEvent(index, m_OutputCCEvent) &&
            m_OutputCCEvent.GetData() != nullptr && m_OutputCCEvent.GetLength() != 0)
        {
            MvPlatform::SMIDIPacket packet;
            std::memset(&packet, 0, sizeof(packet));
            packet.length = kOutputCCLength;
            const int32_t bytes = std::clamp<int32_t>(m_OutputCCEvent.GetLength(), 0, kOutputCCLength);
            std::memcpy(packet.data, m_OutputCCEvent.GetData(), static_cast<size_t>(bytes));
            // A full node drops the message.
            m_MIDIOutputNode->SendPacket(packet);
        }
    }
}

} // namespace MorvaneExt::RTASPlugin
