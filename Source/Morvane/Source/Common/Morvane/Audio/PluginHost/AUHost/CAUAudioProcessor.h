#pragma once

#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/DSP/IAudioProcessor.h"
#include "Morvane/Audio/MIDI/CBufferMIDITarget.h"
#include "Morvane/Audio/PluginHost/AUHost/CAUHostParamsAdapter.h"
#include "Morvane/Audio/PluginHost/CBypassDelay.h"
#include "Morvane/Audio/PluginHost/CBypassLinesTimer.h"
#include "Morvane/Audio/PluginHost/CGuestCallGuard.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CMTEventProvider.h"
#include "Platform/AudioUnit/AudioUnit.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Audio::DSP
{
class ITransportInfo;
}

namespace Morvane::Audio::AUHost
{

// The processor of a hosted Audio Unit, which it owns from construction on and disposes of when it is
// destroyed. It derives the unit's I/O configurations from its bus counts and supported channel counts,
// sets the unit up (sample rates, frames per slice, stream formats), and drives it in the pull model: the
// unit pulls its input through a render callback on every input bus and each output bus is rendered with
// AudioUnitRender. It sends the block's MIDI, collects the unit's MIDI output, answers the unit's host
// callbacks from the block's transport, and bypasses through the unit's bypass property when it has one,
// else through the latency-compensated bypass delay line.
//
// Threads: Init, Start, Stop, SetBypass and SetParameter come from the main thread (Init also from the
// owner's input-objects thread), never during Process. Process runs on the audio thread and allocates
// nothing: buffer lists and scratch buffers are sized at construction and in Init only; bypass lines that
// the unit's latency outgrows while it runs are lengthened by the lines' timer on its own thread. The render
// callback and the host callbacks run inside the renders of Process, on its thread. The MIDI lock guards
// only the current MIDI output target and the hold buffer: Process takes it to hand the buffer on and to
// clear the target, never across AudioUnitRender; the MIDI output callback (any thread, also between
// blocks) takes it for the whole packet list. The bypass state is atomic: the bypass property listener
// refreshes it on whichever thread the unit reports the change. Those two callbacks, which the unit may
// make from its own threads, find the processor through its call link and enter its guard; the
// destructor closes the link first and waits for them, so neither reaches a processor being destroyed.
// MIDI the unit sends goes out at times within the block that takes it.
class CAUAudioProcessor final : public Plugin::IAudioProcessor
{
public:
    // The hold buffer of MIDI the unit sends between blocks.
    static constexpr std::int32_t kMaxHeldEvents = 2048;
    // The frames per slice when the set-up gives no block size; longer blocks are rendered in slices.
    static constexpr std::int32_t kDefaultFramesPerSlice = 1024;
    static constexpr double kDefaultSampleRate = 44100.0;
    // At most this many entries of supported channel counts are read.
    static constexpr std::int32_t kMaxChannelEntries = 128;
    // What a unit may report, beyond which its answer is not believed: bus counts are taken as at most
    // kMaxBuses, and channel counts beyond kMaxChannelsPerBus make no configuration. The configurations
    // (and the buffers made for them) stay bounded whatever a unit answers.
    static constexpr std::int32_t kMaxBuses = 32;
    static constexpr std::int32_t kMaxChannelsPerBus = 64;
    // The configurations kept, and the channels they hold (both directions counted), whatever the bus
    // counts and channel entries multiply to: the first ones are kept up to these.
    static constexpr std::int32_t kMaxConfigurations = 1024;
    static constexpr std::int64_t kMaxConfigurationChannels = 1 << 16;

    // Takes the unit over; it may be null (the processor then has no configuration and never renders).
    // timers, when given, carries the timer that lengthens the bypass delay lines when the unit's
    // latency outgrows them (null: the process-wide message-loop thread).
    explicit CAUAudioProcessor(MvPlatform::AudioUnit unit, System::ITimerProvider* timers = nullptr);
    CAUAudioProcessor(const CAUAudioProcessor&) = delete;
    CAUAudioProcessor& operator=(const CAUAudioProcessor&) = delete;
    ~CAUAudioProcessor() override;

    const DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    const DSP::IIOConfiguration& GetCurrentIOConfiguration() const override;
    // The unit's tail time in samples: -1 for a negative time, 0 when it cannot be read.
    std::int32_t GetTailSamples() const override;
    // The unit's latency in samples, asked at every call; 0 when it cannot be read.
    std::int32_t GetLatencySamples() const override;
    void Init(double sampleRate, const DSP::CProcessSetup& setup) override;
    void Start() override;
    void Process(const DSP::CProcessContext& block) override;
    // The unit is reset by Start.
    void Reset() override {}
    void Stop() override;
    void SetBypass(bool bypass) override;
    bool GetBypass() const override;
    Core::IEventProvider* GetBypassChangedEvent() override { return &m_BypassChangedEvent; }
    const ConstParameters& GetConstParameters() const override { return m_Parameters; }
    Parameters& GetParameters() override { return m_Parameters; }
    void SetParameter(std::int32_t index, double value) override;

    MvPlatform::AudioUnit GetUnit() const { return m_Unit; }
    CAUHostParamsAdapter& GetParamsAdapter() { return m_Parameters; }
    double GetSampleRate() const { return m_SampleRate; }
    // False after a refused stream format or a failed initialisation: Process then writes silence.
    bool IsReady() const { return m_Ready; }
    bool HasBypassProperty() const { return m_HasBypassProperty; }

    // The callbacks the processor installs on the unit; their user data is the processor.
    static MvPlatform::OSStatus RenderInputCallback(void* userData, MvPlatform::AudioUnitRenderActionFlags* actionFlags,
                                                    const MvPlatform::AudioTimeStamp* timeStamp,
                                                    MvPlatform::UInt32 busNumber, MvPlatform::UInt32 frames,
                                                    MvPlatform::AudioBufferList* data);
    // The MIDI output callback's and the bypass listener's user data is the processor's call link; the
    // render and host callbacks', which run only inside its renders, is the processor.
    static MvPlatform::OSStatus MIDIOutputCallback(void* userData, const MvPlatform::AudioTimeStamp* timeStamp,
                                                   MvPlatform::UInt32 outputNumber,
                                                   const MvPlatform::MIDIPacketList* packets);
    static MvPlatform::OSStatus BeatAndTempoCallback(void* userData, MvPlatform::Float64* currentBeat,
                                                     MvPlatform::Float64* currentTempo);
    static MvPlatform::OSStatus MusicalTimeLocationCallback(void* userData, MvPlatform::UInt32* samplesToNextBeat,
                                                            MvPlatform::Float32* timeSignatureNumerator,
                                                            MvPlatform::UInt32* timeSignatureDenominator,
                                                            MvPlatform::Float64* currentMeasureDownBeat);
    static MvPlatform::OSStatus TransportStateCallback(void* userData, MvPlatform::Boolean* isPlaying,
                                                       MvPlatform::Boolean* transportStateChanged,
                                                       MvPlatform::Float64* currentSampleInTimeLine,
                                                       MvPlatform::Boolean* isCycling,
                                                       MvPlatform::Float64* cycleStartBeat,
                                                       MvPlatform::Float64* cycleEndBeat);
    static void BypassPropertyListener(void* userData, MvPlatform::AudioUnit unit,
                                       MvPlatform::AudioUnitPropertyID property, MvPlatform::AudioUnitScope scope,
                                       MvPlatform::AudioUnitElement element);

private:
    // An owned buffer list of single-channel buffers. Its buffer count is kept here too: the unit may
    // write into the list it is handed, and the count is put back before every render.
    class CBufferList
    {
    public:
        explicit CBufferList(std::int32_t buffers = 0);
        MvPlatform::AudioBufferList* Get() { return reinterpret_cast<MvPlatform::AudioBufferList*>(m_Storage.get()); }
        const MvPlatform::AudioBufferList* Get() const
        {
            return reinterpret_cast<const MvPlatform::AudioBufferList*>(m_Storage.get());
        }
        MvPlatform::AudioBuffer& Buffer(std::int32_t index) { return Get()->mBuffers[index]; }
        const MvPlatform::AudioBuffer& Buffer(std::int32_t index) const { return Get()->mBuffers[index]; }
        std::int32_t GetCount() const { return m_Count; }

    private:
        std::unique_ptr<std::uint64_t[]> m_Storage;
        std::int32_t m_Count = 0;
    };

    // The transport of the block being rendered, as the host callbacks answer it.
    struct TimeInfo
    {
        double tempo = 0.0;
        double position = 0.0;
        std::int32_t numerator = 0;
        std::int32_t denominator = 0;
        double barStart = 0.0;
        bool playing = false;
        bool playingReported = false;
        double samplePosition = 0.0;
        bool looping = false;
        double loopStart = 0.0;
        double loopEnd = 0.0;
    };

    MvPlatform::OSStatus GetProperty(MvPlatform::AudioUnitPropertyID property, MvPlatform::AudioUnitScope scope,
                                     MvPlatform::AudioUnitElement element, void* data,
                                     MvPlatform::UInt32& size) const;
    MvPlatform::OSStatus SetProperty(MvPlatform::AudioUnitPropertyID property, MvPlatform::AudioUnitScope scope,
                                     MvPlatform::AudioUnitElement element, const void* data,
                                     MvPlatform::UInt32 size) const;
    // The unit's time property in seconds; false when it cannot be read.
    bool ReadSeconds(MvPlatform::AudioUnitPropertyID property, double& seconds) const;
    std::int32_t ReadBusCount(MvPlatform::AudioUnitScope scope) const;
    void ReadIOConfigurations();
    // One configuration per bus combination from the busses' current formats; none when one of them
    // cannot be read.
    void AddConfigurationsFromStreamFormats();
    void AddConfigurationsFromEntries(const MvPlatform::AUChannelInfo* entries, std::int32_t count);
    static void BuildIOConfiguration(std::int32_t inputChannels, DSP::CIOConfiguration& configuration,
                                     std::int32_t inputBusses, std::int32_t outputChannels,
                                     std::int32_t outputBusses);
    void InstallCallbacks();
    void AllocateBusBuffers();
    void UpdateTimeInfo(DSP::ITransportInfo* transport);
    // The block's MIDI output and its length in samples, or none (0).
    void SetMIDIOutputTarget(MIDI::IMIDITarget* target, std::int32_t length);
    void SendMIDI(const Containers::IConstVector<MIDI::IConstMIDIEvent>* events);
    // Points the input sources at the host's streams or fills the scratch buffers for the slice
    // [offset, offset + length), and feeds the delay lines with what the unit hears of the first
    // feedChannels channels, before it renders.
    void PrepareInputs(const DSP::CProcessContext& block, std::int32_t offset, std::int32_t length,
                       std::int32_t feedChannels);
    void PrepareOutputs(const DSP::CProcessContext& block, std::int32_t offset, std::int32_t length);
    void RenderSlice(std::int32_t length);
    void WriteBackOutputs(const DSP::CProcessContext& block, std::int32_t offset, std::int32_t length);
    // Sets the block's outputs from index from on silent.
    static void SilenceOutputs(const DSP::CProcessContext& block, std::int32_t from);
    std::int32_t GetFramesPerSlice() const;

    CAUHostParamsAdapter m_Parameters;
    MvPlatform::AudioUnit m_Unit = nullptr;
    DSP::CProcessInfo m_ProcessInfo;
    double m_SampleRate = kDefaultSampleRate;
    PluginHost::CBypassDelay m_BypassDelay{1};
    PluginHost::CBypassLinesTimer m_LinesTimer;
    // Where the render callback reads each input channel of the slice (the host's stream or its scratch
    // buffer), and how many bytes: the processor's own, never handed to the unit.
    std::vector<const float*> m_InputSources;
    MvPlatform::UInt32 m_InputSourceBytes = 0;
    // True only while Process renders: outside the renders the input sources point at nothing the
    // unit may read (the host's streams of a finished block), and the render callback answers silence.
    bool m_InputsLive = false;
    std::vector<CBufferList> m_OutputLists;
    MvPlatform::AudioTimeStamp m_RenderTimeStamp{};
    // The sample time the MIDI output callback counts event times from: the block's start while a
    // block renders, the next block's start between blocks. The callback may run on another thread.
    std::atomic<double> m_MIDITimeOrigin{0.0};
    // Scratch buffer k serves input channel k and output channel k; sized to the frames per slice.
    std::vector<std::vector<float>> m_Scratch;
    // Where each output channel of the slice is rendered: the host's stream or its scratch buffer.
    std::vector<float*> m_OutputPointers;
    // Per configuration, so that a block only writes pointers: each output channel's buffer in its
    // bus's list, in bus order, and each channel's scratch buffer.
    std::vector<MvPlatform::AudioBuffer*> m_OutputBuffers;
    std::vector<float*> m_ScratchBuffers;
    bool m_OutputsThroughScratch = false;
    // The stream counts of the block being processed.
    std::int32_t m_InputStreams = 0;
    std::int32_t m_OutputStreams = 0;
    // The first input channel of each input bus of the current configuration, for the render callback.
    std::vector<std::int32_t> m_InputBusFirstChannels;
    std::int32_t m_OutputChannels = 0;
    std::int32_t m_MaxBlockSize = -1;
    bool m_Started = false;
    mutable std::atomic<bool> m_Bypassed{false};
    System::CMTEventProvider m_BypassChangedEvent;
    TimeInfo m_Time;
    System::CCriticalSection m_MIDILock;
    MIDI::IMIDITarget* m_MIDIOutputTarget = nullptr;
    // The length of the block whose output the target is, under the MIDI lock.
    std::int32_t m_MIDIOutputLength = 0;
    MIDI::CBufferMIDITarget m_MIDIOutputBuffer{kMaxHeldEvents};
    // Serves the processor to the unit's own threads from construction until the destructor begins.
    PluginHost::CGuestCallLink* m_Link = PluginHost::CGuestCallLink::Open(this);
    bool m_HasBypassProperty = false;
    bool m_BypassListenerAdded = false;
    std::int32_t m_InputBusCount = 0;
    std::int32_t m_OutputBusCount = 0;
    bool m_Ready = false;
    std::int32_t m_CurrentConfiguration = -1;
};

} // namespace Morvane::Audio::AUHost
