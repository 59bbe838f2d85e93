#pragma once

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CIOConfiguration.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/DSP/IAudioProcessor.h"
#include "Morvane/Audio/MIDI/CBufferMIDITarget.h"
#include "Morvane/Audio/PluginHost/CBypassDelay.h"
#include "Morvane/Audio/PluginHost/CBypassLinesTimer.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTHostParamAdapter.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CMTEventProvider.h"
#include "Platform/VST2/VST2.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Audio::DSP
{
class IAudioStream;
class ITransportInfo;
} // namespace Morvane::Audio::DSP

namespace Morvane::Audio::VSTHost
{

// The processor of a hosted VST 2 effect: sets it up (sample rate, block size, speaker arrangement,
// resume and suspend), runs it block by block with contiguous float buffers, MIDI in and out and time
// information, and bypasses it, by telling the effect when it can bypass itself, else through the
// latency-compensated bypass delay line. It also answers the host callback's processing requests.
//
// Threads: Init, Start, Stop and SetBypass come from the main thread, never during Process; Process
// runs on the audio thread and allocates nothing: the pointer arrays, scratch buffers, event records and
// bypass lines are sized at construction and in Init only; lines that the effect's latency outgrows
// while it runs are lengthened by the lines' timer on its own thread. The MIDI output lock guards the MIDI
// output target and buffer: Process holds it only while it flushes the buffer and when it clears the target,
// ReceivePluginMIDI (any thread) for the whole delivery; it is never held across processReplacing.
// The time information is rebuilt at the start of Process and read by the effect during Process.
// When the effect is not ours (SetChecksOutput), its output is checked before it leaves Process: a
// block holding a NaN or an infinity is given out silent, and the first one raises a flag that the main
// thread takes (no lock, no log on the audio thread). Our own effects' output is trusted as written, so
// they pay nothing for it.
class CVSTAudioProcessor final : public Plugin::IAudioProcessor
{
public:
    static constexpr std::int32_t kMaxEvents = 2048;
    // The block size the effect is told, and cut blocks are sent in, when the set-up gives none.
    static constexpr std::int32_t kDefaultBlockSize = 1024;
    static constexpr double kDefaultSampleRate = 44100.0;
    static constexpr double kDefaultTempo = 100.0;

    // timers, when given, carries the timer that lengthens the bypass delay lines when the effect's
    // latency outgrows them (null: the process-wide message-loop thread).
    CVSTAudioProcessor(MvPlatform::AEffect* effect, VSTHostCallback hostCallback,
                       System::ITimerProvider* timers = nullptr);
    CVSTAudioProcessor(const CVSTAudioProcessor&) = delete;
    CVSTAudioProcessor& operator=(const CVSTAudioProcessor&) = delete;
    ~CVSTAudioProcessor() override;

    const DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    const DSP::IIOConfiguration& GetCurrentIOConfiguration() const override { return m_CurrentConfiguration; }
    // effGetTailSize: 0 (unknown) gives -1, 1 (no tail) gives 0.
    std::int32_t GetTailSamples() const override;
    // The effect's initialDelay, read at every call.
    std::int32_t GetLatencySamples() const override;
    void Init(double sampleRate, const DSP::CProcessSetup& setup) override;
    void Start() override;
    void Process(const DSP::CProcessContext& block) override;
    void Reset() override {}
    void Stop() override;
    void SetBypass(bool bypass) override;
    bool GetBypass() const override { return m_Bypassed; }
    // Null when the effect bypasses itself.
    Core::IEventProvider* GetBypassChangedEvent() override;
    const ConstParameters& GetConstParameters() const override { return m_Parameters; }
    Parameters& GetParameters() override { return m_Parameters; }
    // The effect's setParameter, without comparison or notification.
    void SetParameter(std::int32_t index, double value) override;

    // The host callback's side. GetTimeInfo answers audioMasterGetTime and makes the time information
    // follow the transport from the next block on.
    CVSTHostParamsAdapter& GetParamsAdapter() { return m_Parameters; }
    MvPlatform::VstTimeInfo* GetTimeInfo();
    // The maximum block size, or 1024 when the set-up gave none (audioMasterGetBlockSize).
    std::int32_t GetMaxBlockSize() const;
    double GetSampleRate() const { return m_SampleRate; }
    // MIDI the effect sends (audioMasterProcessEvents): into the block being processed, else into the
    // buffer that the next block with a MIDI output empties. False when an event was refused.
    bool ReceivePluginMIDI(const MvPlatform::VstEvents* events);
    bool IsSelfBypassing() const { return m_SelfBypassing; }
    // Start was called (or Init) and Stop not since.
    bool IsStarted() const { return m_Started; }
    // True once, on the first call after a block of the effect's output held a non-finite sample (that
    // block and every later such block went out silent); false before and ever after. Main thread.
    bool TakeNonFiniteOutputReport() override;
    // Main thread, before the first Process.
    void SetChecksOutput(bool checks) { m_ChecksOutput = checks; }

private:
    MvPlatform::VstIntPtr Dispatch(std::int32_t opcode, std::int32_t index = 0, MvPlatform::VstIntPtr value = 0,
                                   void* ptr = nullptr, float opt = 0.0f) const;
    void AllocateChannels();
    // The system's absolute time in nanoseconds.
    double NowNanoseconds() const;
    void ResetTimeInfo();
    void RefreshTimeInfo(DSP::ITransportInfo* transport);
    // The block's MIDI output and its length in samples, or none (0).
    void SetMIDIOutputTarget(MIDI::IMIDITarget* target, std::int32_t length);
    void SendEvents(const Containers::IConstVector<MIDI::IConstMIDIEvent>& events, std::int32_t offset,
                    std::int32_t length);
    // What Process learns of a block once, before it cuts the block into calls.
    struct CBlockLayout
    {
        std::int32_t inputStreams = 0;
        std::int32_t outputStreams = 0;
        // The delay lines each call feeds from the effect's input pointers (never more than its inputs).
        std::int32_t fedLines = 0;
    };

    // Points the effect's inputs and outputs at samples offset..offset+length of the block: a contiguous
    // host buffer directly, anything else through the channel's scratch buffer. True when an output goes
    // through its scratch buffer, which WriteBackOutputs then copies out.
    bool PreparePointers(const DSP::CProcessContext& block, CBlockLayout layout, std::int32_t offset,
                         std::int32_t length);
    // The scratch buffer of an input that has no contiguous stream, filled with what it hears: its stream,
    // a mono source, or silence.
    float* FillInputScratch(const DSP::CProcessContext& block, std::int32_t streams, std::int32_t input,
                            std::int32_t offset, std::int32_t length);
    void WriteBackOutputs(const DSP::CProcessContext& block, std::int32_t streams, std::int32_t offset,
                          std::int32_t length);
    static void SilenceOutputs(const DSP::CProcessContext& block, std::int32_t from);
    // Whether the first `outputs` effect outputs of the call just made hold a NaN or an infinity.
    bool CallOutputIsNonFinite(std::int32_t outputs, std::int32_t length) const;

    CVSTHostParamsAdapter m_Parameters;
    MvPlatform::AEffect* m_Effect;
    DSP::CProcessInfo m_ProcessInfo;
    DSP::CIOConfiguration m_CurrentConfiguration;
    double m_SampleRate = kDefaultSampleRate;
    PluginHost::CBypassDelay m_BypassDelay{1};
    PluginHost::CBypassLinesTimer m_LinesTimer;
    // The latency the delay lines were last given; none after they were set up.
    std::optional<std::int32_t> m_LinesLatency;
    std::vector<float*> m_InputPointers;
    std::vector<float*> m_OutputPointers;
    // Scratch buffer k serves effect input k and output k, so a channel may be processed in place.
    std::vector<std::vector<float>> m_Scratch;
    std::int32_t m_AllocatedInputs = 0;
    std::int32_t m_AllocatedOutputs = 0;
    std::int32_t m_MaxBlockSize = -1;
    std::unique_ptr<std::byte[]> m_EventBlock;
    std::unique_ptr<MvPlatform::VstMidiEvent[]> m_MidiEvents;
    bool m_Started = false;
    bool m_Bypassed = false;
    System::CMTEventProvider m_BypassChangedEvent;
    System::CCriticalSection m_MIDIOutputLock;
    MIDI::IMIDITarget* m_MIDIOutputTarget = nullptr;
    // The length of the block whose output the target is, under the MIDI output lock.
    std::int32_t m_MIDIOutputLength = 0;
    // Where in the block the current processReplacing call starts: the effect's event times count
    // from there. Written by Process before each call, read by the effect's MIDI from any thread.
    std::atomic<std::int32_t> m_MIDICallOffset{0};
    MIDI::CBufferMIDITarget m_MIDIOutputBuffer{kMaxEvents};
    bool m_SelfBypassing = false;
    // Set by Process at the first non-finite block, never cleared; read by TakeNonFiniteOutputReport.
    std::atomic<bool> m_NonFiniteOutput{false};
    bool m_ChecksOutput = false;
    bool m_NonFiniteReported = false;
    bool m_TimeInfoWanted = false;
    bool m_WasPlaying = false;
    bool m_WasRecording = false;
    // The system time base, as the fraction numerator / denominator of nanoseconds per tick.
    double m_TimeBaseNumerator = 1.0;
    double m_TimeBaseDenominator = 1.0;
    MvPlatform::VstTimeInfo m_TimeInfo{};
};

} // namespace Morvane::Audio::VSTHost
