#include "Platform/RTASKit/CKitPlugIn.h"

#include <algorithm>
#include <cstring>

namespace MvPlatform
{

namespace
{

constexpr int32_t kChunkVersion = 1;

} // namespace

CKitPlugIn::CKitPlugIn(CEffectGroupMIDI* group) : m_Group(group), m_LiveInstances(0) {}

CKitPlugIn::~CKitPlugIn() = default;

int32_t CKitPlugIn::GetManufacturerName(char* buffer, int32_t maxChars)
{
    if (buffer == nullptr || maxChars < 0)
    {
        return kRTASBadArgument;
    }
    CopyControlText(buffer, maxChars, m_Group->GetManufacturerName().c_str());
    return kRTASNoError;
}

uint32_t CKitPlugIn::GetManufacturerCode()
{
    return m_Group->GetManufacturerCode();
}

int32_t CKitPlugIn::GetEffectTypeCount()
{
    return m_Group->GetNumEffectTypes();
}

int32_t CKitPlugIn::GetEffectTypeInfo(int32_t index, SRTASEffectTypeInfo* info)
{
    const CEffectTypeRTAS* type = m_Group->GetEffectType(index);
    if (type == nullptr || info == nullptr)
    {
        return kRTASBadArgument;
    }
    std::memset(info, 0, sizeof(*info));
    info->plugInID = type->GetPlugInID();
    info->typeCode = type->GetTypeCode();
    info->category = type->GetCategory();
    info->typeValue = type->GetTypeValue();
    type->GetStemFormats(&info->inputStemFormat, &info->outputStemFormat, &info->thirdStemFormat);
    info->inputChannels = StemFormatChannelCount(info->inputStemFormat);
    info->outputChannels = StemFormatChannelCount(info->outputStemFormat);
    const std::vector<int32_t>& options = type->GetOptions();
    info->optionCount = std::min<int32_t>(static_cast<int32_t>(options.size()), kRTASMaxTypeOptions);
    std::copy(options.begin(), options.begin() + info->optionCount, info->options);
    return kRTASNoError;
}

int32_t CKitPlugIn::GetEffectTypeName(int32_t index, char* buffer, int32_t maxChars)
{
    const CEffectTypeRTAS* type = m_Group->GetEffectType(index);
    if (type == nullptr || buffer == nullptr || maxChars < 0)
    {
        return kRTASBadArgument;
    }
    CopyControlText(buffer, maxChars, type->GetTypeNames().c_str());
    return kRTASNoError;
}

int32_t CKitPlugIn::CreateInstance(int32_t typeIndex, IRTASInstance** instance)
{
    if (instance == nullptr)
    {
        return kRTASBadArgument;
    }
    *instance = nullptr;
    const CEffectTypeRTAS* type = m_Group->GetEffectType(typeIndex);
    if (type == nullptr)
    {
        return kRTASBadArgument;
    }
    if (type->GetFactory() == nullptr)
    {
        return kRTASBadState;
    }
    CEffectProcess* process = type->GetFactory()();
    if (process == nullptr)
    {
        return kRTASBadState;
    }
    *instance = new CKitInstance(*this, process, *type, m_Group->GetManufacturerCode());
    ++m_LiveInstances;
    return kRTASNoError;
}

CKitInstance::CKitInstance(CKitPlugIn& plugIn, CEffectProcess* process, const CEffectTypeRTAS& type,
                           uint32_t manufacturerCode)
    : m_PlugIn(plugIn), m_Process(process), m_Type(type), m_ManufacturerCode(manufacturerCode),
      m_Initialised(false), m_TimeBase(0), m_RenderContext{nullptr, 0}, m_Inputs{}, m_Outputs{}
{
    int32_t inputFormat = -1;
    int32_t outputFormat = -1;
    type.GetStemFormats(&inputFormat, &outputFormat, nullptr);
    m_Process->m_EffectType = &type;
    m_Process->m_InputChannels = static_cast<int16_t>(StemFormatChannelCount(inputFormat));
    m_Process->m_OutputChannels = static_cast<int16_t>(StemFormatChannelCount(outputFormat));
}

CKitInstance::~CKitInstance()
{
    m_Process.reset();
    m_PlugIn.InstanceReleased();
}

void CKitInstance::Release()
{
    delete this;
}

int32_t CKitInstance::Initialize(int32_t sampleRate, int32_t maxBlockSize)
{
    if (sampleRate <= 0 || maxBlockSize < 1 || maxBlockSize > kRTASMaxBlockSize)
    {
        return kRTASBadArgument;
    }
    // The kit stores the set-up directly: the plug-in hears of the rate through its initialise, not
    // as a change.
    m_Process->m_SampleRate = sampleRate;
    m_Process->m_MaximumSamplesPerBlock = maxBlockSize;
    m_Process->InitializeProcess();
    m_Initialised = true;
    return kRTASNoError;
}

int32_t CKitInstance::SetSampleRate(int32_t sampleRate)
{
    if (sampleRate <= 0)
    {
        return kRTASBadArgument;
    }
    if (!m_Initialised)
    {
        m_Process->m_SampleRate = sampleRate;
        return kRTASNoError;
    }
    return m_Process->SetSampleRate(sampleRate);
}

int32_t CKitInstance::GetInputBufferCount()
{
    const int32_t sideChain = m_Process->m_SideChainConnected ? m_Process->m_SideChainInput : 0;
    return std::max<int32_t>(m_Process->GetNumInputChannels(), sideChain);
}

int32_t CKitInstance::GetOutputBufferCount()
{
    return m_Process->GetOutputBufferCount();
}

int32_t CKitInstance::GetAuxOutputStemCount()
{
    return static_cast<int32_t>(m_Process->GetAuxOutputStems().size());
}

int32_t CKitInstance::GetAuxOutputStem(int32_t index, SRTASAuxOutputStem* stem)
{
    if (stem == nullptr || index < 0 || index >= GetAuxOutputStemCount())
    {
        return kRTASBadArgument;
    }
    const CAOSInfo& info = m_Process->GetAuxOutputStems()[static_cast<size_t>(index)];
    stem->stemFormat = info.GetStemFormat();
    stem->firstChannel = info.GetFirstChannel();
    CopyControlText(stem->name, CAOSInfo::kMaxNameLength, info.GetName().c_str());
    return kRTASNoError;
}

int32_t CKitInstance::GetLatency(int32_t* samples)
{
    if (samples == nullptr)
    {
        return kRTASBadArgument;
    }
    return m_Process->GetLatency(samples);
}

int32_t CKitInstance::GetControlCount()
{
    return m_Process->GetNumControls();
}

int32_t CKitInstance::GetControlName(int32_t control, char* buffer, int32_t maxChars)
{
    const CPluginControl* target = m_Process->GetControl(control);
    if (target == nullptr || buffer == nullptr || maxChars < 0)
    {
        return kRTASBadArgument;
    }
    target->GetNameOfLength(buffer, maxChars);
    return kRTASNoError;
}

int32_t CKitInstance::GetControlSteps(int32_t control, int32_t* steps)
{
    const CPluginControl* target = m_Process->GetControl(control);
    if (target == nullptr || steps == nullptr)
    {
        return kRTASBadArgument;
    }
    *steps = target->GetNumSteps();
    return kRTASNoError;
}

int32_t CKitInstance::GetControlValue(int32_t control, int32_t* value)
{
    const CPluginControl* target = m_Process->GetControl(control);
    if (target == nullptr || value == nullptr)
    {
        return kRTASBadArgument;
    }
    *value = target->GetValue();
    return kRTASNoError;
}

int32_t CKitInstance::GetControlValueText(int32_t control, int32_t value, char* buffer, int32_t maxChars)
{
    const CPluginControl* target = m_Process->GetControl(control);
    if (target == nullptr || buffer == nullptr || maxChars < 0)
    {
        return kRTASBadArgument;
    }
    target->GetValueString(buffer, maxChars, value);
    return kRTASNoError;
}

int32_t CKitInstance::GetControlValueFromText(int32_t control, const char* text, int32_t* value)
{
    const CPluginControl* target = m_Process->GetControl(control);
    if (target == nullptr || text == nullptr || value == nullptr)
    {
        return kRTASBadArgument;
    }
    *value = target->GetValueFromText(text);
    return kRTASNoError;
}

int32_t CKitInstance::SetControlValue(int32_t control, int32_t value)
{
    if (m_Process->GetControl(control) == nullptr)
    {
        return kRTASBadArgument;
    }
    m_Process->UpdateControlValue(control, value);
    return kRTASNoError;
}

int32_t CKitInstance::GetMasterBypass(bool* bypassed)
{
    if (bypassed == nullptr)
    {
        return kRTASBadArgument;
    }
    *bypassed = m_Process->GetMasterBypass();
    return kRTASNoError;
}

int32_t CKitInstance::GetAutomationLogSize()
{
    return static_cast<int32_t>(m_Process->GetAutomationLog().size());
}

int32_t CKitInstance::GetAutomationEntry(int32_t index, SRTASAutomationEntry* entry)
{
    const std::vector<SRTASAutomationEntry> log = m_Process->GetAutomationLog();
    if (entry == nullptr || index < 0 || index >= static_cast<int32_t>(log.size()))
    {
        return kRTASBadArgument;
    }
    *entry = log[static_cast<size_t>(index)];
    return kRTASNoError;
}

void CKitInstance::ClearAutomationLog()
{
    m_Process->ClearAutomationLog();
}

int32_t CKitInstance::GetChangeCounter()
{
    return m_Process->GetChangeCounter();
}

int32_t CKitInstance::GetEditorSize(Rect* size)
{
    if (size == nullptr)
    {
        return kRTASBadArgument;
    }
    return m_Process->GetEditorSize(size);
}

void CKitInstance::AttachEditorWindow(void* port)
{
    m_Process->AttachEditorWindow(port);
}

int32_t CKitInstance::GetHostLogSize()
{
    return static_cast<int32_t>(m_Process->GetHostLog().size());
}

int32_t CKitInstance::GetHostLogEntry(int32_t index, SRTASHostMessage* message)
{
    const std::vector<SRTASHostMessage>& log = m_Process->GetHostLog();
    if (message == nullptr || index < 0 || static_cast<size_t>(index) >= log.size())
    {
        return kRTASBadArgument;
    }
    *message = log[static_cast<size_t>(index)];
    return kRTASNoError;
}

int32_t CKitInstance::SetSideChain(int32_t inputIndex, bool connected)
{
    if (inputIndex < 0 || inputIndex > kRTASMaxChannels)
    {
        return kRTASBadArgument;
    }
    m_Process->m_SideChainInput = inputIndex;
    m_Process->m_SideChainConnected = inputIndex > 0 && connected;
    return kRTASNoError;
}

int32_t CKitInstance::SetTransport(const SRTASTransport& transport)
{
    if (!(transport.tempo > 0.0) || transport.meterNumerator <= 0 || transport.meterDenominator <= 0)
    {
        return kRTASBadArgument;
    }
    m_Process->m_Transport = transport;
    return kRTASNoError;
}

int32_t CKitInstance::Render(const float* const* inputs, int32_t inputCount, float* const* outputs,
                             int32_t outputCount, int32_t samples, const SRTASMIDIEvent* events,
                             int32_t eventCount)
{
    if (!m_Initialised)
    {
        return kRTASBadState;
    }
    const int32_t neededInputs = GetInputBufferCount();
    const int32_t neededOutputs = GetOutputBufferCount();
    if (samples < 0 || samples > m_Process->GetMaximumSamplesPerBlock() || inputCount < neededInputs ||
        outputCount < neededOutputs || neededInputs > kRTASMaxChannels || neededOutputs > kRTASMaxChannels ||
        (neededInputs > 0 && inputs == nullptr) || (neededOutputs > 0 && outputs == nullptr) ||
        eventCount < 0 || eventCount > kRTASMaxMIDIEventsPerBlock || (eventCount > 0 && events == nullptr))
    {
        return kRTASBadArgument;
    }
    for (int32_t i = 0; i < neededInputs; ++i)
    {
        if (inputs[i] == nullptr)
        {
            return kRTASBadArgument;
        }
    }
    for (int32_t i = 0; i < neededOutputs; ++i)
    {
        if (outputs[i] == nullptr)
        {
            return kRTASBadArgument;
        }
    }
    for (int32_t i = 0; i < eventCount; ++i)
    {
        if (events[i].offset >= static_cast<uint32_t>(samples) || events[i].length < 0 ||
            events[i].length > 4)
        {
            return kRTASBadArgument;
        }
    }

    CMIDIInputStream& stream = m_Process->m_MidiStream;
    stream.Clear();
    for (int32_t i = 0; i < eventCount; ++i)
    {
        stream.Append(m_TimeBase + events[i].offset, events[i].length, events[i].data);
    }
    // The plug-in's render slot takes writable pointer arrays; it reads the inputs only.
    for (int32_t i = 0; i < neededInputs; ++i)
    {
        m_Inputs[i] = const_cast<float*>(inputs[i]);
    }
    for (int32_t i = 0; i < neededOutputs; ++i)
    {
        m_Outputs[i] = outputs[i];
    }

    m_RenderContext = SRenderContext{&stream, m_TimeBase};
    m_Process->m_RenderContext = &m_RenderContext;
    m_Process->Render(m_Inputs, m_Outputs, samples);
    m_Process->m_RenderContext = nullptr;
    stream.Clear();
    m_Process->m_BlockPosition += samples;
    m_TimeBase += static_cast<uint32_t>(samples);
    return kRTASNoError;
}

int32_t CKitInstance::ReadMIDIOutput(SRTASMIDIEvent* events, int32_t capacity)
{
    if (events == nullptr || capacity <= 0)
    {
        return 0;
    }
    int32_t moved = 0;
    for (CEffectMIDIRTASBufferedOutputNode* node : m_Process->m_MidiConnection.GetOutputNodes())
    {
        moved += node->Drain(events + moved, capacity - moved);
    }
    return moved;
}

int32_t CKitInstance::GetChunkCount()
{
    return static_cast<int32_t>(m_Process->GetChunks().size());
}

int32_t CKitInstance::GetChunkInfo(int32_t index, uint32_t* type, char* name, int32_t maxChars)
{
    if (index < 0 || index >= GetChunkCount())
    {
        return kRTASBadArgument;
    }
    const SChunkInfo& chunk = m_Process->GetChunks()[static_cast<size_t>(index)];
    if (type != nullptr)
    {
        *type = chunk.type;
    }
    CopyControlText(name, maxChars, chunk.name.c_str());
    return kRTASNoError;
}

const SChunkInfo* CKitInstance::FindChunk(uint32_t type) const
{
    for (const SChunkInfo& chunk : m_Process->GetChunks())
    {
        if (chunk.type == type)
        {
            return &chunk;
        }
    }
    return nullptr;
}

int32_t CKitInstance::QueryChunkSize(uint32_t type, int32_t* size)
{
    if (size == nullptr)
    {
        return kRTASBadArgument;
    }
    *size = 0;
    if (FindChunk(type) == nullptr)
    {
        return kRTASUnknownChunk;
    }
    return m_Process->QueryChunkSize(type, size);
}

int32_t CKitInstance::WriteChunk(uint32_t type, SFicPlugInChunk* chunk)
{
    if (chunk == nullptr || chunk->fSize < static_cast<int32_t>(sizeof(SFicPlugInChunk)))
    {
        return kRTASBadArgument;
    }
    const SChunkInfo* info = FindChunk(type);
    if (info == nullptr)
    {
        return kRTASUnknownChunk;
    }
    const int32_t allocated = chunk->fSize;
    chunk->fVersion = kChunkVersion;
    chunk->fManufacturerID = m_ManufacturerCode;
    chunk->fProductID = m_Type.GetTypeCode();
    chunk->fPlugInID = m_Type.GetPlugInID();
    chunk->fChunkID = type;
    CopyControlText(chunk->fName, static_cast<int32_t>(sizeof(chunk->fName)) - 1, info->name.c_str());
    const int32_t result = m_Process->WriteChunk(type, chunk);
    // A writer that claims more than the host allocated has broken the record.
    if (chunk->fSize > allocated || chunk->fSize < static_cast<int32_t>(sizeof(SFicPlugInChunk)))
    {
        return kRTASBadState;
    }
    return result;
}

int32_t CKitInstance::ReadChunk(uint32_t type, const SFicPlugInChunk* chunk)
{
    if (chunk == nullptr || chunk->fSize < static_cast<int32_t>(sizeof(SFicPlugInChunk)))
    {
        return kRTASBadArgument;
    }
    if (FindChunk(type) == nullptr)
    {
        return kRTASUnknownChunk;
    }
    // The process's read slot takes a writable record but only reads it.
    return m_Process->ReadChunk(type, const_cast<SFicPlugInChunk*>(chunk));
}

int32_t CKitInstance::CompareChunk(uint32_t type, const SFicPlugInChunk* chunk, bool* equal)
{
    if (chunk == nullptr || equal == nullptr ||
        chunk->fSize < static_cast<int32_t>(sizeof(SFicPlugInChunk)) || chunk->fChunkID != type)
    {
        return kRTASBadArgument;
    }
    return m_Process->CompareChunk(const_cast<SFicPlugInChunk*>(chunk), equal);
}

} // namespace MvPlatform
