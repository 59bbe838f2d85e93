#pragma once

#include "Morvane/Audio/DSP/CDynamicAudioStream.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/DSP/IAudioProcessor.h"
#include "Morvane/Audio/PluginHost/CBypassDelay.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3HostParamsAdapter.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TSingletonInstance.h"
#include "Morvane/System/CLockableBool.h"
#include "Morvane/System/CMTEventProvider.h"
#include "Morvane/System/CMessageLoop.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CPreciseCPUWatch.h"
#include "Platform/VST3/EventList.h"
#include "Platform/VST3/ParameterChanges.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Audio::MIDI
{
class CMIDIEvent;
class IMIDITarget;
}

namespace Morvane::Audio::VST3Host
{

// The framework's processor of a hosted VST 3 plug-in: finds the bus layouts the plug-in accepts,
// sets it up, and runs blocks (bus mapping with side chains and mono feeds, parameter changes, MIDI
// as events or mapped controllers, the process context, 1024-frame chunks when the host gave no
// block size). Bypass goes through the plug-in's bypass parameter, or through delay lines that keep
// its latency. An idle timer keeps handing parameter changes to a plug-in whose host stopped calling
// Process.
//
// Threads: Init, Start, Stop, SetBypass and SetParameter on the caller's thread; FollowController,
// HandPendingChanges and DetachPlugin on the main thread; Process on the audio thread; OnIdleTimer on
// the timer's thread; the component handler writes the parameter collection from any thread. The
// processing lock is held for all of Init and of each Process; FollowController holds it only to
// compare and store values it read before, HandPendingChanges for one zero-sample flush, and the timer
// only tries it, so none makes the audio thread wait longer than one zero-sample flush. Normalized
// values are atomic 8-byte values read and written without a lock; so is the bypassed flag. The last
// sent values and the change count they were compared at are only used under the processing lock.
// Process allocates nothing: buffers, lists and scratch streams are sized in Init, and bypass delay lines
// that the plug-in's latency outgrows while it runs are lengthened by the idle timer.
class CVST3AudioProcessor : public Plugin::IAudioProcessor
{
public:
    struct BusArrangement
    {
        bool active = true;
        MvPlatform::SpeakerArrangement arrangement = 0;
    };
    using ArrangementList = std::vector<BusArrangement>;

    static constexpr std::int32_t kMaxEvents = 2048;
    // The points each parameter's queue holds in one process call. Mapped MIDI denser than that is
    // thinned to it, evenly over the call, keeping the first point and the last.
    static constexpr std::int32_t kMaxPointsPerQueue = MvPlatform::ParameterValueQueue::kDefaultMaxPoints;
    static constexpr std::int32_t kChunkSize = 1024;
    static constexpr int kIdleTimerPeriod = 150;
    // The idle timer ends the processing-active state after this long without a block.
    static constexpr int kIdleTimeout = 1500;
    // Bus counts a plug-in reports beyond this are taken as this many: discovery and buffers stay
    // bounded whatever a plug-in answers.
    static constexpr std::int32_t kMaxBuses = 64;

    // The speaker arrangement of a channel count.
    static MvPlatform::SpeakerArrangement SpeakerArrangementFromChannelCount(std::int32_t channels);

    // Any interface may be null. timers, when given, carries the idle timer in place of the
    // process-wide message-loop thread (tests tick it by hand).
    CVST3AudioProcessor(MvPlatform::IAudioProcessor* processor, MvPlatform::IComponent* component,
                        MvPlatform::IEditController* controller, System::ITimerProvider* timers = nullptr);
    CVST3AudioProcessor(const CVST3AudioProcessor&) = delete;
    CVST3AudioProcessor& operator=(const CVST3AudioProcessor&) = delete;
    ~CVST3AudioProcessor() override;

    const DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    const DSP::IIOConfiguration& GetCurrentIOConfiguration() const override;
    std::int32_t GetTailSamples() const override;
    std::int32_t GetLatencySamples() const override;
    void Init(double sampleRate, const DSP::CProcessSetup& setup) override;
    void Start() override;
    void Process(const DSP::CProcessContext& context) override;
    void Reset() override {}
    void Stop() override;
    void SetBypass(bool bypass) override;
    bool GetBypass() const override { return m_Bypassed.load(); }
    Core::IEventProvider* GetBypassChangedEvent() override { return &m_BypassChangedEvent; }
    const ConstParameters& GetConstParameters() const override { return m_Parameters.GetConstView(); }
    Parameters& GetParameters() override { return m_Parameters; }
    void SetParameter(std::int32_t index, double value) override;

    // What the component holds after the controller took a state or a program behind the collection's
    // back: the same (a state read, a preset, a program: the component took or takes it too), or what it
    // was last sent (the controller alone changed).
    enum class ComponentState
    {
        kAsController,
        kAsLastSent
    };
    // Reads every parameter's value back from the controller into the collection; with kAsController
    // also into the last sent values, so nothing goes to the plug-in for them, except edits not yet sent,
    // which stay due. Nothing is sent as an edit and no event fires. Main thread; waits for a block in
    // progress.
    void FollowController(ComponentState state);
    // Hands the changes not yet sent to the plug-in at once, in a call without samples, so that a state
    // asked for next holds them. Nothing before the first Init. Main thread; waits for a block in
    // progress.
    void HandPendingChanges();
    // Lets go of the plug-in: removes the idle timer, stops its processing and deactivates it when
    // started, detaches the parameters and releases every interface. Afterwards Init and Process only
    // lock and unlock.
    void DetachPlugin();
    // A note event of the plug-in as framework MIDI; false for any other event type.
    static bool ConvertOutputEvent(const MvPlatform::Event& event, MIDI::CMIDIEvent& converted);
    // One tick of the idle timer.
    void OnIdleTimer();

    CVST3HostParamsAdapter& GetParametersAdapter() { return m_Parameters; }
    const std::vector<ArrangementList>& GetArrangementLists() const { return m_ArrangementLists; }
    std::int32_t GetBypassParameterIndex() const { return m_BypassParameterIndex; }
    std::int32_t GetProgramChangeParameterIndex() const { return m_ProgramChangeParameterIndex; }
    // The lock Init and Process hold; tests hold it from another thread to show the timer never waits.
    System::CCriticalSection& GetProcessingLock() { return m_ProcessingLock; }

private:
    struct BusBuffers
    {
        std::vector<float*> channels;
        MvPlatform::AudioBusBuffers record{};
    };

    void SetUpBuses();
    void FillConfiguration(DSP::CIOConfiguration& configuration, std::int32_t inputBusses, std::int32_t outputBusses);
    void AddConfigurations(const std::vector<MvPlatform::SpeakerArrangement>& arrangements, std::int32_t inputBusses,
                           std::int32_t outputBusses);
    static bool IsSameConfiguration(const DSP::IIOConfiguration& left, const DSP::IIOConfiguration& right);

    // A mapped MIDI value of the call being converted, kept until every event is read.
    struct MIDIPoint
    {
        MvPlatform::ParamID id = 0;
        std::int32_t offset = 0;
        double value = 0.0;
        // The event's place in the block's list: of two points at one offset, the later wins.
        std::int32_t order = 0;
    };

    bool QueueParameterChanges();
    // The queued changes in a call without samples, with a context of the sample rate and the time only.
    void FlushQueuedChanges();
    // Adds the points kept by ConvertMIDIInput to their parameters' queues, thinned to each queue's
    // room; true when a point was added.
    bool AddMIDIPoints();
    void FillProcessContext(DSP::ITransportInfo* transport);
    void FlushParameters(MvPlatform::IParameterChanges* changes, MvPlatform::ProcessContext* context);
    void OnBypassParamChanged();
    // Whether the plug-in bypasses itself through a parameter that has an adapter.
    bool HasBypassParameter() const;
    void ProcessBlock(const DSP::CProcessContext& context, bool parametersQueued);
    // Adds the block's MIDI with times in [offset, offset + count) as events and points of one chunk.
    bool ConvertMIDIInput(const DSP::CProcessContext& context, std::int32_t offset, std::int32_t count);
    void AdvanceTransport(std::int32_t samples);
    // The plug-in's output events of the call that began at offset, as the block's MIDI output.
    void SendOutputEvents(MIDI::IMIDITarget& target, std::int32_t offset, std::int32_t samples);
    void SizeBuffers(std::vector<BusBuffers>& buffers, std::int32_t bus, std::int32_t channels, bool flush);
    // The clock's reading for the process context.
    std::int64_t CurrentTimeNanoseconds() const;

    CVST3HostParamsAdapter m_Parameters;
    DSP::CProcessInfo m_ProcessInfo;
    std::int32_t m_CurrentConfiguration = -1;
    MvPlatform::IAudioProcessor* m_Processor = nullptr;
    MvPlatform::IEditController* m_Controller = nullptr;
    MvPlatform::IComponent* m_Component = nullptr;
    MvPlatform::IMidiMapping* m_MidiMapping = nullptr;
    MvPlatform::EventList* m_InputEvents = nullptr;
    MvPlatform::EventList* m_OutputEvents = nullptr;
    MvPlatform::ParameterChanges* m_InputChanges = nullptr;
    MvPlatform::ParameterChanges* m_OutputChanges = nullptr;
    std::vector<BusBuffers> m_FlushInputs;
    std::vector<BusBuffers> m_FlushOutputs;
    std::vector<MvPlatform::AudioBusBuffers> m_ProcessInputRecords;
    std::vector<MvPlatform::AudioBusBuffers> m_ProcessOutputRecords;
    std::vector<MvPlatform::AudioBusBuffers> m_FlushInputRecords;
    std::vector<MvPlatform::AudioBusBuffers> m_FlushOutputRecords;
    // The channel pointers of the processing records, every bus of a direction in one array.
    std::vector<float*> m_InputPointers;
    std::vector<float*> m_OutputPointers;
    std::int32_t m_AudioInputBuses = 0;
    std::int32_t m_AudioOutputBuses = 0;
    std::int32_t m_TotalInputChannels = 0;
    std::int32_t m_TotalOutputChannels = 0;
    std::int32_t m_EventInputBuses = 0;
    std::int32_t m_EventOutputBuses = 0;
    std::vector<ArrangementList> m_ArrangementLists;
    std::int32_t m_BypassParameterIndex = -1;
    std::int32_t m_ProgramChangeParameterIndex = -1;
    double m_SampleRate = 44100.0;
    PluginHost::CBypassDelay m_BypassDelay{1};
    // The latency the delay lines were last given; empty when lines added since need it again.
    std::optional<std::int32_t> m_LinesLatency;
    // Asks the system's time base once; only its const reading is used, by Process and the idle
    // timer, both under the processing lock.
    const System::CPreciseCPUWatch m_Clock;
    // Inputs first, then outputs: a plug-in that reads an input after writing an output of the same
    // index never sees its own output.
    std::vector<DSP::CDynamicAudioStream> m_ScratchStreams;
    std::int32_t m_ScratchSize = 0;
    std::int32_t m_MaxBlockSize = -1;
    bool m_Started = false;
    // The component's setActive(true) was called and not undone.
    bool m_Active = false;
    std::atomic<bool> m_Bypassed{false};
    System::CMTEventProvider m_BypassChangedEvent;
    Core::TCommand<CVST3AudioProcessor> m_BypassParameterCommand{this, &CVST3AudioProcessor::OnBypassParamChanged};
    std::vector<double> m_LastSent;
    // The parameter collection's change count when the last sent values were last compared: a block
    // that finds it unchanged skips the scan. Used under the processing lock, like m_LastSent.
    std::uint64_t m_SeenChanges = 0;
    // A change count up to which every value has reached the plug-in: set by each flush, and by a block
    // that finds new changes for the blocks before it; read by HandPendingChanges without the lock, which
    // takes the lock whenever it differs from the collection's count.
    std::atomic<std::uint64_t> m_HandedChanges{0};
    Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection> m_MessageLoop;
    System::ITimerProvider* m_Timers = nullptr;
    Core::TCommand<CVST3AudioProcessor>* m_IdleTimerCommand = nullptr;
    std::atomic<bool> m_BlockSeen{false};
    System::CLockableBool m_ProcessingLock;
    std::int32_t m_IdleTicks = 0;
    std::atomic<bool> m_Initialised{false};
    MvPlatform::ProcessContext m_Context{};
    MvPlatform::ProcessData m_Data{};
    // Room for one point per event, reserved at construction: converting never allocates.
    std::vector<MIDIPoint> m_MIDIPoints;
};

} // namespace Morvane::Audio::VST3Host
