#pragma once

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/MIDI/CMIDICCMessage.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternals.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/System/CCriticalSection.h"
#include "MorvaneExt/RTASPlugin/CRTASParamAdapter.h"
#include "MorvaneExt/RTASPlugin/CRTASPluginViewHelper.h"
#include "Platform/RTASKit/CEffectProcess.h"
#include "Platform/RTASKit/CMIDIConnection.h"
#include "Platform/RTASKit/CTimeServiceHolder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MorvaneExt::RTASPlugin
{

// One plug-in instance as the host sees it: created through the process group's effect types, driven
// through the kit's process classes (initialise, sample-rate changes, controls, blocks, chunks, editor).
// It owns the plug-in core, built from the product hooks, and translates every host request into calls
// on it; parameters reach the host as numbered controls through the parameter adapters ("Bypass" is
// control 1, then the filter's inputs, then its outputs).
//
// Threads: the host's set-up thread constructs, initialises, changes the rate, creates controls and
// destroys; none of these takes a lock of the process's own. The core's state-changed event may fire on
// any thread and only raises the kit's change counter. The chunk lock guards only the cached chunk text.
class CRTASEffectProcess : public MvPlatform::CEffectProcessMIDI,
                           public MvPlatform::CEffectProcessRTAS,
                           private Morvane::Audio::Plugin::CAudioPluginInternalsBase::IBlockOutputs
{
public:
    static constexpr const char* kStateChunkName = "Quendrix Audio Plugin State";
    static constexpr std::uint32_t kBypassControlCode = 0x62797061; // 'bypa'
    static constexpr const char* kBypassControlNames = "Bypass\nByp";
    static constexpr double kConstructionSampleRate = 44100.0;
    static constexpr std::int32_t kConstructionVariationSlots = 2;
    static constexpr std::int32_t kProcessingVariationSlots = 1;
    static constexpr std::int32_t kBlockMIDIEventsCapacity = 2048;
    static constexpr std::int32_t kMIDINodeCapacity = 8192;
    static constexpr std::uint16_t kAllMIDIChannels = 0xFFFF;

    // Everything comes from the product hooks.
    CRTASEffectProcess();
    ~CRTASEffectProcess() override;

    void InitializeProcess() override;
    int16_t* GetControlPageTable(std::int32_t code) override;
    void CreateControls() override;
    std::int32_t GetLatency(std::int32_t* samples) override;
    std::int32_t SetSampleRate(std::int32_t sampleRate) override;
    void UpdateControlValue(std::int32_t control, std::int32_t value) override;
    // One block of the host's audio (CRTASEffectProcessRender.cpp).
    void Render(float** inputs, float** outputs, std::int32_t samples) override;
    // The state chunk; other types go to the kit (CRTASEffectProcessChunk.cpp).
    std::int32_t QueryChunkSize(std::uint32_t type, std::int32_t* size) override;
    std::int32_t WriteChunk(std::uint32_t type, MvPlatform::SFicPlugInChunk* chunk) override;
    std::int32_t ReadChunk(std::uint32_t type, MvPlatform::SFicPlugInChunk* chunk) override;
    std::int32_t CompareChunk(MvPlatform::SFicPlugInChunk* chunk, bool* equal) override;
    // The editor: answered by the view helper when the core has an editor object, else by the kit.
    std::int32_t GetEditorSize(MvPlatform::Rect* size) override;
    MvPlatform::CCustomView* NewEditorView() override;
    void AttachEditorWindow(void* port) override;
    // Null when the core has no editor object.
    CRTASPluginViewHelper* GetViewHelper() const { return m_ViewHelper.get(); }

    // The index of the filter's alternative I/O configuration for the host's stem, or -1 (the main one).
    std::int32_t FindIOConfiguration() const;

    Morvane::Audio::Plugin::CAudioPluginInternals& GetCore() { return m_Core; }
    CRTASParamsAdapter& GetInputAdapters() { return m_InputAdapters; }
    CConstRTASParamsAdapter& GetOutputAdapters() { return m_OutputAdapters; }
    std::int32_t GetHostOutputs() const { return m_HostOutputs; }
    bool HasSideChain() const { return m_SideChain; }
    const MvPlatform::CEffectMIDIOtherBufferedNode* GetMIDIInputNode() const { return m_MIDIInputNode.get(); }
    const MvPlatform::CEffectMIDIRTASBufferedOutputNode* GetMIDIOutputNode() const
    {
        return m_MIDIOutputNode.get();
    }
    const Morvane::Core::TDynamicVector<Morvane::Audio::MIDI::CMIDIEvent>& GetBlockMIDIEvents() const
    {
        return m_BlockMIDIEvents;
    }
    std::int32_t GetInputStreamsCount() const { return m_InputStreams.GetCount(); }
    std::int32_t GetOutputStreamsCount() const { return m_OutputStreams.GetCount(); }

private:
    // The configuration FindIOConfiguration chose.
    const Morvane::Audio::DSP::IIOConfiguration& GetHostIOConfiguration(std::int32_t index) const;
    void DeclareAuxOutputStems(const Morvane::Audio::DSP::IIOConfiguration& configuration);
    void CreateParamControls();
    void OpenMIDIOnce();
    void OnStateChanged();
    // Rendering steps.
    void HandleMIDIInput(std::int32_t samples);
    // The paced output refresh of a block: every output value to its adapter (recorded by the host only
    // when its CC setting lets the host automate it) and the output control changes to the MIDI node.
    void PublishOutputParams(const Morvane::Audio::DSP::CProcessContext& context) override;
    // The plug-in state as a "Preset" XML text; false when it cannot be written.
    bool ProduceStateText(Morvane::Core::CCharString& text);

    Morvane::Audio::Plugin::CAudioPluginInternals m_Core;
    CRTASParamsAdapter m_InputAdapters;
    CConstRTASParamsAdapter m_OutputAdapters;
    std::uint32_t m_ChunkType;
    Morvane::System::CCriticalSection m_ChunkLock;
    Morvane::Core::CCharString m_ChunkText;
    Morvane::Core::TNCDynamicVector<Morvane::Audio::DSP::CAudioStream> m_InputStreams;
    Morvane::Core::TNCDynamicVector<Morvane::Audio::DSP::CAudioStream> m_OutputStreams;
    float m_ZeroSample = 0.0f;
    float m_ScratchSample = 0.0f;
    std::unique_ptr<MvPlatform::CEffectMIDIOtherBufferedNode> m_MIDIInputNode;
    std::unique_ptr<MvPlatform::CEffectMIDIRTASBufferedOutputNode> m_MIDIOutputNode;
    std::unique_ptr<MvPlatform::CTimeServiceHolder> m_TimeServiceHolder;
    bool m_MIDINodesMade = false;
    // The MIDI connection was asked to open once; later initialisations keep its nodes.
    bool m_MIDIOpened = false;
    MvPlatform::SMIDIPacket m_MIDIReceiveBuffer[MvPlatform::kMIDIReceiveBufferPackets] = {};
    Morvane::Audio::MIDI::CMIDIEvent m_OutputCCEvent;
    Morvane::Audio::MIDI::CMIDIEvent m_InputEvent;
    // Filled by the core for each control change of a block; made once, since its events set up locks.
    Morvane::Audio::Plugin::CMIDICCMessage m_CCMessage;
    Morvane::Core::TDynamicVector<Morvane::Audio::MIDI::CMIDIEvent> m_BlockMIDIEvents;
    std::int32_t m_HostOutputs = 0;
    bool m_SideChain = false;
    // Created by CreateControls (owned by the kit), pushed and emptied by the next InitializeProcess.
    std::vector<MvPlatform::CPluginControl*> m_Controls;
    std::unique_ptr<CRTASPluginViewHelper> m_ViewHelper;
    std::unique_ptr<int16_t[]> m_ControlPageTable;
    Morvane::Core::ICommand* m_StateChangedCommand = nullptr;
};

// The factory of the effect types: a new process when the product allows another instance, else null.
MvPlatform::CEffectProcess* CreateEffectProcessCallback();
// A new process without asking the product.
MvPlatform::CEffectProcess* CreateEffectProcess();

} // namespace MorvaneExt::RTASPlugin
