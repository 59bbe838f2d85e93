#pragma once

#include "Morvane/Audio/DSP/CDynamicAudioStream.h"
#include "Morvane/Audio/DSP/CEmptyStream.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/Audio/MIDI/IMIDITarget.h"
#include "Morvane/Containers/TVectorMapper.h"
#include "Morvane/Core/THolder.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// A MIDI target that accepts everything and keeps nothing: while the plug-in is bypassed the filter
// sends the MIDI it produces into one, so that nothing it emits reaches the host.
class CDummyMidiTarget : public MIDI::IMIDITarget
{
public:
    bool ReceiveEvent(const MIDI::IConstMIDIEvent& /*event*/) override { return true; }
    bool ReceiveEvents(const Containers::IConstVector<MIDI::IConstMIDIEvent>& /*events*/) override
    {
        return true;
    }
    ~CDummyMidiTarget() override = default;
};

// Owned audio channels stored by value, resized on the audio thread without allocating once they have
// been sized for the largest block.
using CDynamicAudioStreams = CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream>;

// The stage between the host and the DSP filter that implements the plug-in's bypass. While active it
// runs the filter; while bypassed it outputs the dry input delayed by the filter's latency (so that
// switching does not shift the signal in time) and keeps running the filter without input into buffers
// nobody hears, so tails play out and oscillators keep time. A switch moves through two linear phases
// of the fade time each: the output crossfade between processed and dry signal, and the fade of the
// filter's input. While bypassed, the block's MIDI input goes straight to the MIDI output.
//
// Threads: no lock of its own. The plug-in core calls Setup and SetFadeTime from its processing
// initialisation, after the filter is initialised; the host's audio thread calls SetBypass, Process and
// ProcessWithoutInput, the last two under the core's processing lock. After Setup with a maximum block
// size, blocks no larger than it allocate nothing.
class CFilterBypassManagerBase
{
public:
    // The phase a switch is in.
    enum ERampState : int32_t
    {
        // The filter's input fades (in or out) while the output is dry.
        kInputFade = 0,
        // The output crossfades between the dry and the processed signal.
        kOutputCrossfade = 1,
        // No switch in progress: processed when active, dry when bypassed.
        kSteady = 2,
    };

    virtual ~CFilterBypassManagerBase();
    CFilterBypassManagerBase(const CFilterBypassManagerBase&) = delete;
    CFilterBypassManagerBase& operator=(const CFilterBypassManagerBase&) = delete;

    // Binds the filter (not owned) and sizes the buffers from its current I/O configuration for blocks
    // of up to maximumBlockSize samples (0 or less when not known). Cancels any switch in progress.
    void Setup(IFilter* filter, double sampleRate, int32_t maximumBlockSize);
    // The duration of each of the two phases of a switch; 0 or less makes every switch immediate.
    void SetFadeTime(double milliseconds);
    // The host's bypass switch, passed on to the filter at every call.
    void SetBypass(bool bypass);
    // One block with input. Without a filter the outputs are left alone.
    void Process(const CProcessContext& context);
    // One block whose inputs the caller found silent; answers whether the filter produced output.
    bool ProcessWithoutInput(const CProcessContext& context);
    // The latency the dry path compensates, in samples: the filter's at the last check.
    int32_t GetLatency() const;
    // Takes over a change of the filter's latency (Process and ProcessWithoutInput do it themselves).
    void UpdateLatency();
    // Ends any switch in progress at the steady state of the active flag.
    void ResetRamp();
    // The signal to output as dry for a block: the inputs (silence when null) delayed by the latency,
    // shaped to the filter's channel layout. Valid until the next call.
    Containers::IVector<IAudioStream>& GetDrySignal(Containers::IVector<IAudioStream>* inputs, int32_t count);

protected:
    // The wet buffers belong to the derived class; the copy takes the other's settings, ramp, delay
    // lines and channel map and uses the given wet buffers.
    explicit CFilterBypassManagerBase(CDynamicAudioStreams* wetBuffers);
    CFilterBypassManagerBase(const CFilterBypassManagerBase& other, CDynamicAudioStreams* wetBuffers);

    // Receives the filter's output during a switch and while bypassed.
    CDynamicAudioStreams* m_WetBuffers;
    double m_SampleRate;
    int32_t m_RampState;
    // The weight of the processed signal in the output crossfade, and of the input in the input fade.
    float m_Gain;
    // The signed change of the gain per sample: positive towards the processed signal.
    float m_GainStep;
    double m_FadeTime;
    bool m_Active;
    IFilter* m_Filter;
    // One per input channel: the last latency samples of the input followed by the current block.
    CDynamicAudioStreams m_DelayLines;
    // Presents the dry source in the filter's output layout (a mono input on every output).
    Containers::TVectorMapper<IAudioStream> m_ChannelMap;
    int32_t m_Latency;
    // A block with samples went through Process since the last Setup.
    bool m_Processed;

private:
    void ComputeGainStep();
    // Silent input streams of the block's length, standing in for missing inputs.
    CEmptyStreams& GetSilence(int32_t streams, int32_t count);
    void DelayInputs(const Containers::IVector<IAudioStream>* inputs, int32_t count);
    void MapChannels(Containers::IVector<IAudioStream>& source, int32_t count, bool mono);
    void ResizeWetBuffers(int32_t streams, int32_t count);
    // Runs the output crossfade of a block and moves to the next state when the phase ends.
    void CrossfadeOutputs(const Containers::IVector<IAudioStream>& dry,
                          Containers::IVector<IAudioStream>& outputs, int32_t count);
    void EndInputFade();
    // The steady state of ProcessWithoutInput for the active flag.
    bool ProcessSteadyWithoutInput(CProcessContext& context, const Containers::IVector<IAudioStream>& dry,
                                   Containers::IVector<IAudioStream>& outputs, int32_t count);

    CEmptyStreams m_Silence;
};

// The bypass manager the plug-in core owns: the base with the wet buffers embedded, built before it.
class CFilterBypassManager : private Core::THolder<CDynamicAudioStreams>, public CFilterBypassManagerBase
{
public:
    CFilterBypassManager();
    // The copy has wet buffers of its own.
    CFilterBypassManager(const CFilterBypassManager& other);
    ~CFilterBypassManager() override;
};

} // namespace Morvane::Audio::DSP
