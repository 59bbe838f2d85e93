/*
 * Holds the state of a plug-in process (controls, chunks, editor view, logs) and the default
 * behaviour that more specific process classes build on. InitializeProcess empties the control
 * list and has CreateControls fill it; from then on controls are addressed by number, from 1.
 * Values set through UpdateControlValue, as ReadChunk does, leave no trace in the automation log,
 * while SetControlValue and the gesture calls append to it. The log and its drop count share one
 * spin lock; the other members are used without it.
 */
#include "Platform/RTASKit/CEffectProcess.h"

#include <algorithm>
#include <cstring>

namespace MvPlatform
{

namespace
{

// The fixed part is the record header and a 4-byte entry count. Each entry adds a 4-byte control
// number and a 4-byte value, so with the 56-byte header three stored controls take 60 + 3 * 8 = 84
// bytes.
constexpr int32_t kControlsChunkHeader = static_cast<int32_t>(sizeof(SFicPlugInChunk)) + 4;
constexpr int32_t kControlsChunkEntry = 8;

// Guards the automation log; held only for an append or a copy.
class CSpinGuard
{
public:
    explicit CSpinGuard(std::atomic_flag& flag) : m_Flag(flag)
    {
        // Spins until the holder clears the flag. Acquire here pairs with release in the
        // destructor, so a new holder sees the previous one's changes. The lock is not recursive:
        // taking it twice on one thread would never end.
        while (m_Flag.test_and_set(std::memory_order_acquire))
        {
        }
    }
    ~CSpinGuard() { m_Flag.clear(std::memory_order_release); }
    CSpinGuard(const CSpinGuard&) = delete;
    CSpinGuard& operator=(const CSpinGuard&) = delete;

private:
    std::atomic_flag& m_Flag;
};

} // namespace

namespace
{
// Host references count up from a value that reads as a tag in a dump.
std::atomic<uint32_t> s_NextHostReference{0x48520001u};
} // namespace

// The atomic increment gives processes made at the same time different host references. The
// controls chunk is registered here, ahead of any chunk a derived class adds.
CProcess::CProcess()
    : m_MasterBypassControl(0), m_MasterBypass(false), m_ChangeCounter(0), m_DroppedAutomation(0),
      m_HostReference(s_NextHostReference.fetch_add(1))
{
    m_AutomationLog.reserve(static_cast<size_t>(kAutomationLogCapacity));
    AddChunk(kCompleteControlsChunkType, kCompleteControlsChunkName, kKitChunkValue);
}

CProcess::~CProcess() = default;

// Must skip the same controls as the loop in WriteChunk, because both the chunk size and the
// stored count come from here.
int32_t CProcess::CountChunkControls() const
{
    int32_t count = 0;
    for (int32_t control = 1; control <= GetNumControls(); ++control)
    {
        count += IsControlExcludedFromChunk(control) ? 0 : 1;
    }
    return count;
}

// Gives the exact size that WriteChunk needs, 76 bytes for two stored controls. An unknown type
// leaves the size at 0 along with the error.
int32_t CProcess::QueryChunkSize(uint32_t type, int32_t* size)
{
    if (size == nullptr)
    {
        return kRTASBadArgument;
    }
    *size = 0;
    if (type != kCompleteControlsChunkType)
    {
        return kRTASUnknownChunk;
    }
    *size = kControlsChunkHeader + kControlsChunkEntry * CountChunkControls();
    return kRTASNoError;
}

// On entry fSize is the room the caller offers, on return the bytes used. Nothing is written when
// the type is unknown or the room too small.
int32_t CProcess::WriteChunk(uint32_t type, SFicPlugInChunk* chunk)
{
    if (chunk == nullptr)
    {
        return kRTASBadArgument;
    }
    int32_t needed = 0;
    const int32_t result = QueryChunkSize(type, &needed);
    if (result != kRTASNoError)
    {
        return result;
    }
    if (chunk->fSize < needed)
    {
        return kRTASBadArgument;
    }
    const int32_t count = CountChunkControls();
    char* data = chunk->Data();
    std::memcpy(data, &count, 4);
    data += 4;
    for (int32_t control = 1; control <= GetNumControls(); ++control)
    {
        if (IsControlExcludedFromChunk(control))
        {
            continue;
        }
        // Never null here, since the loop stays within 1 to GetNumControls().
        const int32_t value = GetControl(control)->GetValue();
        std::memcpy(data, &control, 4);
        std::memcpy(data + 4, &value, 4);
        data += kControlsChunkEntry;
    }
    chunk->fSize = needed;
    return kRTASNoError;
}

namespace
{

// The entry count of a controls chunk, or -1 when the record cannot hold what it claims.
int32_t ControlsChunkCount(const SFicPlugInChunk& chunk)
{
    // Without room for the count itself, the copy below would read past the record.
    if (chunk.fSize < kControlsChunkHeader)
    {
        return -1;
    }
    int32_t count = 0;
    std::memcpy(&count, chunk.Data(), 4);
    // Dividing the room, rather than multiplying the count, keeps a huge count from overflowing.
    // An fSize of 76 leaves (76 - 60) / 8 = 2 entries, so a count of 3 is refused; spare bytes
    // after the last entry are tolerated.
    return count >= 0 && count <= (chunk.fSize - kControlsChunkHeader) / kControlsChunkEntry ? count : -1;
}

// Does not check the index: callers must keep it below the result of ControlsChunkCount. Entry 1
// starts 4 + 8 = 12 bytes into the data.
void ControlsChunkEntry(const SFicPlugInChunk& chunk, int32_t index, int32_t& control, int32_t& value)
{
    const char* entry = chunk.Data() + 4 + static_cast<ptrdiff_t>(index) * kControlsChunkEntry;
    std::memcpy(&control, entry, 4);
    std::memcpy(&value, entry + 4, 4);
}

} // namespace

int32_t CProcess::ReadChunk(uint32_t type, SFicPlugInChunk* chunk)
{
    if (chunk == nullptr)
    {
        return kRTASBadArgument;
    }
    // A type not handled here is accepted and ignored, unlike in QueryChunkSize, which reports it
    // as unknown.
    if (type != kCompleteControlsChunkType)
    {
        return kRTASNoError;
    }
    const int32_t count = ControlsChunkCount(*chunk);
    // The count is checked before the first update, so a malformed chunk changes no control.
    if (count < 0)
    {
        return kRTASBadArgument;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t control = 0;
        int32_t value = 0;
        ControlsChunkEntry(*chunk, i, control, value);
        // A stored control that this process no longer has, or one it keeps out of the chunk, is
        // skipped; the others reach the plug-in as a host change would.
        if (GetControl(control) != nullptr && !IsControlExcludedFromChunk(control))
        {
            UpdateControlValue(control, value);
        }
    }
    return kRTASNoError;
}

int32_t CProcess::CompareChunk(SFicPlugInChunk* chunk, bool* equal)
{
    if (chunk == nullptr || equal == nullptr)
    {
        return kRTASBadArgument;
    }
    *equal = true;
    if (chunk->fChunkID != kCompleteControlsChunkType)
    {
        return kRTASNoError;
    }
    // A malformed chunk counts as -1, which never matches the control count, so the result is
    // unequal and the loop reads no entry.
    const int32_t count = ControlsChunkCount(*chunk);
    *equal = count == CountChunkControls();
    for (int32_t i = 0; *equal && i < count; ++i)
    {
        int32_t control = 0;
        int32_t value = 0;
        ControlsChunkEntry(*chunk, i, control, value);
        // Entries are matched by control number, so their order in the chunk does not matter.
        const CPluginControl* current = GetControl(control);
        *equal = current != nullptr && current->GetValue() == value;
    }
    return kRTASNoError;
}

// Asking for the size creates the editor view if there is none yet. A process without an editor
// reports an empty rectangle, still with success.
int32_t CProcess::GetEditorSize(Rect* size)
{
    if (size != nullptr)
    {
        const CCustomView* view = GetEditorView();
        *size = view != nullptr ? view->GetRect() : Rect{0, 0, 0, 0};
    }
    return kRTASNoError;
}

CCustomView* CProcess::NewEditorView()
{
    return nullptr;
}

void CProcess::AttachEditorWindow(void* port)
{
    if (CCustomView* view = GetEditorView(); view != nullptr)
    {
        view->AttachToPort(port);
    }
}

// Makes the view on first use and owns it. The separate flag is set before the call, so a
// NewEditorView that answers null is not asked again, and a nested call from inside it gets null
// instead of recursing.
CCustomView* CProcess::GetEditorView()
{
    if (!m_EditorViewMade)
    {
        m_EditorViewMade = true;
        m_EditorView.reset(NewEditorView());
    }
    return m_EditorView.get();
}

int32_t CProcess::SendHostMessage(const void* data, int32_t size)
{
    // Null data is refused even for size 0; the upper bound protects the fixed buffer of the
    // message.
    if (data == nullptr || size < 0 || size > kRTASHostMessageCapacity)
    {
        return kRTASBadArgument;
    }
    SRTASHostMessage message{};
    message.size = size;
    std::memcpy(message.bytes, data, static_cast<size_t>(size));
    m_HostLog.push_back(message);
    return kRTASNoError;
}

// Starts the numbering afresh. Exclusions and the bypass index refer to control numbers, so they
// must go together with the old controls, whose pointers from GetControl end here.
void CProcess::InitializeProcess()
{
    m_Controls.clear();
    m_ChunkExclusions.clear();
    m_MasterBypassControl = 0;
    CreateControls();
}

int16_t* CProcess::GetControlPageTable(int32_t)
{
    return nullptr;
}

void CProcess::CreateControls() {}

int32_t CProcess::GetLatency(int32_t* samples)
{
    if (samples != nullptr)
    {
        *samples = 0;
    }
    return kRTASNoError;
}

int32_t CProcess::GetRenderOutputCount() const
{
    return 0;
}

// Writes silence to as many outputs as GetRenderOutputCount says, so the array must have that many
// entries; null entries are skipped.
void CProcess::Render(float**, float** outputs, int32_t samples)
{
    if (outputs == nullptr || samples <= 0)
    {
        return;
    }
    for (int32_t i = 0; i < GetRenderOutputCount(); ++i)
    {
        if (outputs[i] != nullptr)
        {
            std::fill(outputs[i], outputs[i] + samples, 0.0f);
        }
    }
}

int32_t CProcess::SetSampleRate(int32_t)
{
    return kRTASNoError;
}

// Changes the value without an automation entry or a change to the master bypass state.
void CProcess::UpdateControlValue(int32_t control, int32_t value)
{
    if (CPluginControl* target = GetControl(control))
    {
        target->SetValue(value);
    }
}

// Takes ownership and answers the new control's number: the third control added gets 3. Null adds
// nothing and gives 0, which is no valid control number.
int32_t CProcess::AddControl(CPluginControl* control)
{
    if (control == nullptr)
    {
        return 0;
    }
    m_Controls.emplace_back(control);
    return GetNumControls();
}

// Control n sits at index n - 1. Number 0 always yields null, so it can stand for "no master
// bypass control".
CPluginControl* CProcess::GetControl(int32_t control) const
{
    if (control < 1 || control > GetNumControls())
    {
        return nullptr;
    }
    return m_Controls[static_cast<size_t>(control - 1)].get();
}

void CProcess::DefineMasterBypassControlIndex(int32_t control)
{
    m_MasterBypassControl = control;
}

void CProcess::ExcludeControlFromChunk(int32_t control)
{
    if (!IsControlExcludedFromChunk(control))
    {
        m_ChunkExclusions.push_back(control);
    }
}

// The master bypass control stays out of the chunk without being listed, so neither saving nor
// loading the chunk touches it.
bool CProcess::IsControlExcludedFromChunk(int32_t control) const
{
    return control == m_MasterBypassControl ||
           std::find(m_ChunkExclusions.begin(), m_ChunkExclusions.end(), control) != m_ChunkExclusions.end();
}

// Sets the value, then the bypass state if this is the bypass control, and logs last, so the entry
// appears once both are in place. Any value above 0 switches the bypass on.
void CProcess::SetControlValue(int32_t control, int32_t value)
{
    CPluginControl* target = GetControl(control);
    if (target == nullptr)
    {
        return;
    }
    target->SetValue(value);
    if (control == m_MasterBypassControl && control != 0)
    {
        SetMasterBypass(value > 0);
    }
    LogAutomation(kRTASAutomationSet, control, value);
}

void CProcess::UpdateControlDisplayValue(int32_t control, int32_t value)
{
    if (CPluginControl* target = GetControl(control))
    {
        target->SetValue(value);
    }
}

// An unknown control leaves no entry. Gesture entries carry 0 as their value.
void CProcess::BeginControlGesture(int32_t control)
{
    if (GetControl(control) != nullptr)
    {
        LogAutomation(kRTASAutomationBeginGesture, control, 0);
    }
}

void CProcess::EndControlGesture(int32_t control)
{
    if (GetControl(control) != nullptr)
    {
        LogAutomation(kRTASAutomationEndGesture, control, 0);
    }
}

// The first registration of a type wins; a later one changes neither its name nor its value.
void CProcess::AddChunk(uint32_t type, const char* name, int32_t value)
{
    for (const SChunkInfo& chunk : m_Chunks)
    {
        if (chunk.type == type)
        {
            return;
        }
    }
    m_Chunks.push_back(SChunkInfo{type, name == nullptr ? "" : name, value});
}

void CProcess::LogAutomation(int32_t kind, int32_t control, int32_t value)
{
    CSpinGuard guard(m_LogLock);
    // The capacity was reserved at construction, so an append never allocates.
    if (m_AutomationLog.size() < static_cast<size_t>(kAutomationLogCapacity))
    {
        m_AutomationLog.push_back(SRTASAutomationEntry{kind, control, value});
    }
    else
    {
        // A full log keeps its oldest entries; new ones are only counted until ClearAutomationLog
        // makes room.
        ++m_DroppedAutomation;
    }
}

std::vector<SRTASAutomationEntry> CProcess::GetAutomationLog() const
{
    CSpinGuard guard(m_LogLock);
    // The copy is complete before the guard releases the lock, so the caller gets a consistent
    // snapshot.
    return m_AutomationLog;
}

int32_t CProcess::GetDroppedAutomationCount() const
{
    CSpinGuard guard(m_LogLock);
    return m_DroppedAutomation;
}

void CProcess::ClearAutomationLog()
{
    CSpinGuard guard(m_LogLock);
    // Clearing keeps the vector's reserved capacity, which LogAutomation relies on to append
    // without allocating.
    m_AutomationLog.clear();
    m_DroppedAutomation = 0;
}

// With zero output channels, the inherited Render writes nothing until a channel count is set.
CDSPProcess::CDSPProcess()
    : m_SampleRate(0), m_InputChannels(0), m_OutputChannels(0), m_MaximumSamplesPerBlock(0),
      m_SideChainInput(0), m_SideChainConnected(false), m_RenderContext(nullptr), m_BlockPosition(0)
{
}

int32_t CDSPProcess::SetSampleRate(int32_t sampleRate)
{
    m_SampleRate = sampleRate;
    return kRTASNoError;
}

int32_t CDSPProcess::GetRenderOutputCount() const
{
    return m_OutputChannels;
}

CEffectProcess::CEffectProcess()
    : m_EffectType(nullptr), m_Transport{120.0, 4, 4, true, false, false, 0, 0, 0}, m_MidiConnection(*this)
{
}

CEffectProcess::~CEffectProcess() = default;

void CEffectProcess::AddAuxOutputStem(const CAOSInfo& stem)
{
    m_AuxOutputStems.push_back(stem);
}

// Finds the highest channel in use, not a sum, so overlapping stems count once. First channels
// count from 1: with two main outputs, a two-channel stem starting at 3 gives 3 - 1 + 2 = 4.
int32_t CEffectProcess::GetOutputBufferCount() const
{
    int32_t count = GetNumOutputChannels();
    for (const CAOSInfo& stem : m_AuxOutputStems)
    {
        count = std::max(count, stem.GetFirstChannel() - 1 + StemFormatChannelCount(stem.GetStemFormat()));
    }
    return count;
}

// Includes the auxiliary stems, so the default Render silences them as well as the main outputs.
int32_t CEffectProcess::GetRenderOutputCount() const
{
    return GetOutputBufferCount();
}

CEffectProcessRTAS::CEffectProcessRTAS() = default;

CEffectProcessRTAS::~CEffectProcessRTAS() = default;

CEffectProcessMIDI::CEffectProcessMIDI() = default;

CEffectProcessMIDI::~CEffectProcessMIDI() = default;

// Hands the connection's own result code back unchanged, as CloseMIDI does.
int32_t CEffectProcessMIDI::OpenMIDI()
{
    return MIDIConnection().Open();
}

int32_t CEffectProcessMIDI::CloseMIDI()
{
    return MIDIConnection().Close();
}

} // namespace MvPlatform
