#pragma once

// The kit's process classes, from which a plug-in's effect process derives:
//   CProcess            controls (owned), master bypass, the automation log, the change counter, the
//                       chunk list with the kit's own "Complete Controls State" chunk, editor defaults;
//   CDSPProcess         the host's sample rate, stem channel counts, maximum block size, side-chain
//                       input, render context and block position;
//   CEffectProcess      the effect type, auxiliary output stems, MIDI connection and host transport;
//   CEffectProcessRTAS, CEffectProcessMIDI  both derive virtually from CEffectProcess; the MIDI one
//                       opens and closes the MIDI connection.
// Every virtual operation has the kit's default, which a plug-in overrides as it needs: "no editor",
// no latency, silence from Render, the kit's own chunk handling for its chunk type only.
//
// Threads: the host calls initialise, rate changes, controls and chunks on its set-up thread and
// Render on its audio thread, never both at once. The plug-in may report control values and gestures
// from any thread: the stored values, the master bypass and the change counter are atomic, and the
// automation log takes a short spin lock and never allocates once built.

#include "Platform/RTASKit/CEffectTypeRTAS.h"
#include "Platform/RTASKit/CMIDIConnection.h"
#include "Platform/RTASKit/CPluginControl.h"
#include "Platform/RTASKit/RTASHostInterface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace MvPlatform
{

class CKitInstance;

// The kit's view of a plug-in editor in the host's window: a rectangle, the port it is attached to
// and one draw operation, which does nothing here.
class CCustomView
{
public:
    CCustomView() = default;
    CCustomView(const CCustomView&) = delete;
    CCustomView& operator=(const CCustomView&) = delete;
    virtual ~CCustomView() = default;

    virtual void Draw() {}

    void SetRect(const Rect& rect) { m_Rect = rect; }
    const Rect& GetRect() const { return m_Rect; }
    void AttachToPort(void* port) { m_Port = port; }
    void* GetPort() const { return m_Port; }

private:
    Rect m_Rect{0, 0, 0, 0};
    void* m_Port = nullptr;
};

// The kit's own chunk: the host values of every control that is neither the master bypass nor
// excluded. Its data is a 32-bit count, then a (control number, host value) pair of 32-bit words per
// control, in this machine's byte order.
constexpr uint32_t kCompleteControlsChunkType = 0x63746C73u; // 'ctls'
constexpr const char* kCompleteControlsChunkName = "Complete Controls State";
// The value the kit keeps beside each chunk it registers.
constexpr int32_t kKitChunkValue = -152;
// The request code of the control page table.
constexpr int32_t kControlPageTableCode = 0x5063544C; // 'PcTL'
// The automation log keeps this many entries and counts those beyond.
constexpr int32_t kAutomationLogCapacity = 4096;

// What the host hands the kit for one block; the kit holds it only during Render.
struct SRenderContext
{
    const CMIDIInputStream* fMIDIStream;
    uint32_t fMIDITimeBase;
};

// A chunk the process registered.
struct SChunkInfo
{
    uint32_t type;
    std::string name;
    int32_t value;
};

class CProcess
{
public:
    CProcess();
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;
    virtual ~CProcess();

    // Chunks. The kit handles its own type and answers kRTASUnknownChunk for others (reads and
    // compares of other types do nothing and succeed, a compare answering "equal").
    virtual int32_t QueryChunkSize(uint32_t type, int32_t* size);
    virtual int32_t WriteChunk(uint32_t type, SFicPlugInChunk* chunk);
    virtual int32_t ReadChunk(uint32_t type, SFicPlugInChunk* chunk);
    // Editor. The kit asks NewEditorView once for its view (none by default); attaching attaches that
    // view to the port, and the size is the view's rectangle (empty without a view).
    virtual int32_t GetEditorSize(Rect* size);
    virtual CCustomView* NewEditorView();
    virtual void AttachEditorWindow(void* port);
    // The kit's own initialise: deletes the controls, forgets the master bypass control and the chunk
    // exclusions, then calls CreateControls.
    virtual void InitializeProcess();
    // Null: the host lays out the controls itself.
    virtual int16_t* GetControlPageTable(int32_t code);
    virtual void CreateControls();
    virtual int32_t GetLatency(int32_t* samples);
    virtual void Render(float** inputs, float** outputs, int32_t samples);
    virtual int32_t SetSampleRate(int32_t sampleRate);
    virtual int32_t CompareChunk(SFicPlugInChunk* chunk, bool* equal);
    // The host changed a control: the kit stores the control's value.
    virtual void UpdateControlValue(int32_t control, int32_t value);

    // Controls, numbered from 1 in the order added.
    int32_t AddControl(CPluginControl* control);
    int32_t GetNumControls() const { return static_cast<int32_t>(m_Controls.size()); }
    CPluginControl* GetControl(int32_t control) const;
    // The master bypass control is also left out of the kit's chunk.
    void DefineMasterBypassControlIndex(int32_t control);
    int32_t GetMasterBypassControlIndex() const { return m_MasterBypassControl; }
    void ExcludeControlFromChunk(int32_t control);
    bool IsControlExcludedFromChunk(int32_t control) const;
    // The plug-in changed a control: stored, and recorded in the host's automation log. A change of the
    // master bypass control is echoed as the master bypass, as a host does.
    void SetControlValue(int32_t control, int32_t value);
    // The plug-in shows a value: stored, not recorded.
    void UpdateControlDisplayValue(int32_t control, int32_t value);
    void BeginControlGesture(int32_t control);
    void EndControlGesture(int32_t control);

    bool GetMasterBypass() const { return m_MasterBypass.load(std::memory_order_relaxed); }
    void SetMasterBypass(bool bypassed) { m_MasterBypass.store(bypassed, std::memory_order_relaxed); }
    void IncrementChangeCounter() { m_ChangeCounter.fetch_add(1, std::memory_order_relaxed); }
    int32_t GetChangeCounter() const { return m_ChangeCounter.load(std::memory_order_relaxed); }

    // Registers a chunk; a type registered before keeps its first entry.
    void AddChunk(uint32_t type, const char* name, int32_t value);
    const std::vector<SChunkInfo>& GetChunks() const { return m_Chunks; }

    // The kit's editor view, made on first need; null when the plug-in has none.
    CCustomView* GetEditorView();
    // Sends the host a message of size bytes (at most kRTASHostMessageCapacity; longer ones are
    // refused with kRTASBadArgument). The host reference identifies this instance to the host.
    int32_t SendHostMessage(const void* data, int32_t size);
    uint32_t GetHostReference() const { return m_HostReference; }
    const std::vector<SRTASHostMessage>& GetHostLog() const { return m_HostLog; }

    // The host's automation log, oldest first.
    std::vector<SRTASAutomationEntry> GetAutomationLog() const;
    int32_t GetDroppedAutomationCount() const;
    void ClearAutomationLog();

protected:
    // Output buffers that Render's default silences.
    virtual int32_t GetRenderOutputCount() const;

private:
    void LogAutomation(int32_t kind, int32_t control, int32_t value);
    int32_t CountChunkControls() const;

    std::vector<std::unique_ptr<CPluginControl>> m_Controls;
    std::vector<int32_t> m_ChunkExclusions;
    int32_t m_MasterBypassControl;
    std::atomic<bool> m_MasterBypass;
    std::atomic<int32_t> m_ChangeCounter;
    std::vector<SChunkInfo> m_Chunks;
    mutable std::atomic_flag m_LogLock = ATOMIC_FLAG_INIT;
    std::vector<SRTASAutomationEntry> m_AutomationLog;
    int32_t m_DroppedAutomation;
    std::unique_ptr<CCustomView> m_EditorView;
    bool m_EditorViewMade = false;
    uint32_t m_HostReference;
    std::vector<SRTASHostMessage> m_HostLog;
};

class CDSPProcess : public CProcess
{
public:
    CDSPProcess();

    int32_t SetSampleRate(int32_t sampleRate) override;

    int32_t GetSampleRate() const { return m_SampleRate; }
    int16_t GetNumInputChannels() const { return m_InputChannels; }
    int16_t GetNumOutputChannels() const { return m_OutputChannels; }
    int32_t GetMaximumSamplesPerBlock() const { return m_MaximumSamplesPerBlock; }
    // 1-based index of the side-chain input among the host's input buffers; 0 for none.
    int32_t GetSideChainInputIndex() const { return m_SideChainInput; }
    bool IsSideChainConnected() const { return m_SideChainConnected; }
    // The current block's context during Render, else null.
    const SRenderContext* GetRenderContext() const { return m_RenderContext; }
    // Samples rendered since the first initialise.
    const int64_t& GetBlockPosition() const { return m_BlockPosition; }

protected:
    int32_t GetRenderOutputCount() const override;

private:
    friend class CKitInstance;

    int32_t m_SampleRate;
    int16_t m_InputChannels;
    int16_t m_OutputChannels;
    int32_t m_MaximumSamplesPerBlock;
    int32_t m_SideChainInput;
    bool m_SideChainConnected;
    const SRenderContext* m_RenderContext;
    int64_t m_BlockPosition;
};

class CEffectProcess : public CDSPProcess
{
public:
    CEffectProcess();
    ~CEffectProcess() override;

    // The type the host instantiated; null until the host attached the process to it.
    const CEffectTypeRTAS* GetEffectType() const { return m_EffectType; }
    void AddAuxOutputStem(const CAOSInfo& stem);
    const std::vector<CAOSInfo>& GetAuxOutputStems() const { return m_AuxOutputStems; }
    // Every output buffer: the stem's and those of the auxiliary stems.
    int32_t GetOutputBufferCount() const;
    const SRTASTransport& GetHostTransport() const { return m_Transport; }

protected:
    CMIDIConnection& MIDIConnection() { return m_MidiConnection; }
    int32_t GetRenderOutputCount() const override;

private:
    friend class CKitInstance;
    friend class CEffectProcessMIDI;

    const CEffectTypeRTAS* m_EffectType;
    std::vector<CAOSInfo> m_AuxOutputStems;
    SRTASTransport m_Transport;
    CMIDIInputStream m_MidiStream;
    CMIDIConnection m_MidiConnection;
};

class CEffectProcessRTAS : public virtual CEffectProcess
{
public:
    CEffectProcessRTAS();
    ~CEffectProcessRTAS() override;
};

class CEffectProcessMIDI : public virtual CEffectProcess
{
public:
    CEffectProcessMIDI();
    ~CEffectProcessMIDI() override;

    // Open and close the process's MIDI connection; both answer kRTASNoError.
    int32_t OpenMIDI();
    int32_t CloseMIDI();
    CMIDIConnection* GetMIDIConnection() { return &MIDIConnection(); }
};

} // namespace MvPlatform
