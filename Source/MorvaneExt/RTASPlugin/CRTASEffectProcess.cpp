#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"

#include "Morvane/Audio/DSP/CProcessSetup.h"
#include "Morvane/Audio/Plugin/HostIOConfigurations.h"
#include "Morvane/Audio/Plugin/ProductDefinition.h"
#include "MorvaneExt/RTASPlugin/CRTASPluginControl.h"
#include "MorvaneExt/RTASPlugin/CRTASProcessGroup.h"
#include "MorvaneExt/RTASPlugin/RTASIOConfiguration.h"

#include <algorithm>
#include <string>

namespace MorvaneExt::RTASPlugin
{

namespace
{

using Morvane::Audio::DSP::IIOConfiguration;

constexpr std::int32_t kControlsPerPage = 8;
constexpr std::int32_t kPageWords = 16;
constexpr std::int32_t kMaxInputBussesCounted = 2;

Morvane::Audio::Plugin::AudioPluginCreationInfo MakeCreationInfo()
{
    namespace Hooks = Morvane::Audio::Plugin;
    Hooks::AudioPluginCreationInfo info;
    info.filter = Hooks::CreateProductFilter();
    info.editor = Hooks::CreateProductGUI();
    info.defaultOutputRefreshRate = Hooks::GetProductOutputRefreshRate();
    info.productInfo = &Hooks::GetProductInfo();
    info.packageInfo = &Hooks::GetPackageInfo();
    Hooks::GetProductConfiguration(info.configuration);
    info.extendModelFactory = &Hooks::ExtendModelFactory;
    return info;
}

std::int32_t SumBusChannels(const Morvane::Containers::IConstVector<Morvane::Audio::DSP::IBusInfo>& busses,
                            int count)
{
    std::int32_t channels = 0;
    for (int index = 0; index < count && index < busses.GetCount(); ++index)
    {
        channels += busses.GetItem(index).GetChannelsCount();
    }
    return channels;
}

// The streams of the widest configuration's inputs or outputs; each reads or writes nothing until a
// block binds it.
void SizeStreams(Morvane::Core::TNCDynamicVector<Morvane::Audio::DSP::CAudioStream>& streams, int count)
{
    if (count > 0)
    {
        streams.Resize(count, true);
    }
}

} // namespace

CRTASEffectProcess::CRTASEffectProcess()
    : m_Core(MakeCreationInfo()), m_ChunkType(Morvane::Audio::Plugin::GetManufacturerCode()),
      m_BlockMIDIEvents(0)
{
    Morvane::Audio::DSP::IFilter* filter = m_Core.GetFilter();
    if (filter != nullptr)
    {
        Morvane::Audio::DSP::CProcessSetup setup;
        setup.applyDefaults = true;
        setup.maxBlockSize = -1;
        setup.variationSlots = kConstructionVariationSlots;
        setup.ioConfigurationIndex = -1;
        setup.inputsCount = -1;
        setup.outputsCount = -1;
        Morvane::Audio::Plugin::CAudioPluginInternalsBase::CProcessingLock lock(m_Core);
        filter->Initialize(kConstructionSampleRate, setup);
    }

    AddChunk(m_ChunkType, kStateChunkName, MvPlatform::kKitChunkValue);

    if (filter != nullptr)
    {
        const Morvane::Audio::DSP::IProcessInfo& processInfo = filter->GetProcessInfo();
        int inputs = processInfo.GetInputs().GetCount();
        int outputs = processInfo.GetOutputs().GetCount();
        const auto& alternatives = processInfo.GetConfigurations();
        for (int index = 0; index < alternatives.GetCount(); ++index)
        {
            inputs = std::max(inputs, alternatives.GetItem(index).GetInputs().GetCount());
            outputs = std::max(outputs, alternatives.GetItem(index).GetOutputs().GetCount());
        }
        SizeStreams(m_InputStreams, inputs);
        SizeStreams(m_OutputStreams, outputs);
    }

    const auto& controller = m_Core.GetMIDIController();
    m_InputAdapters.Fill(this, m_Core.GetInputParamsInfo(), controller.GetConstInputCCSettings(), 1);
    if (filter != nullptr)
    {
        m_OutputAdapters.Fill(this, filter->GetOutputParamsInfo(), controller.GetConstOutputCCSettings(),
                              m_InputAdapters.GetCount() + 1);
    }
    m_Core.FillGUIConnections(&m_InputAdapters, &m_OutputAdapters, nullptr, nullptr);
    if (Morvane::Audio::Plugin::IPluginGUI* editor = m_Core.GetEditor(); editor != nullptr)
    {
        m_ViewHelper = std::make_unique<CRTASPluginViewHelper>(editor, this);
    }

    m_OutputCCEvent.SetLength(3);
    // Reserved once, so that a block's events never allocate.
    m_BlockMIDIEvents.Resize(kBlockMIDIEventsCapacity, true);
    m_BlockMIDIEvents.Resize(0, false);
}

CRTASEffectProcess::~CRTASEffectProcess()
{
    // The view helper leaves the editor's events before the core deletes the editor.
    m_ViewHelper.reset();
    if (m_MIDINodesMade && CloseMIDI() == MvPlatform::kRTASNoError)
    {
        m_MIDIInputNode.reset();
        m_MIDIOutputNode.reset();
    }
    m_TimeServiceHolder.reset();
    m_Core.Shutdown();
    if (m_StateChangedCommand != nullptr)
    {
        m_Core.GetStateChangedEvent().Disconnect(m_StateChangedCommand, true);
    }
}

const IIOConfiguration& CRTASEffectProcess::GetHostIOConfiguration(std::int32_t index) const
{
    return GetIOConfigurationOrMain(m_Core.GetFilter()->GetProcessInfo(), index);
}

std::int32_t CRTASEffectProcess::FindIOConfiguration() const
{
    const Morvane::Audio::DSP::IFilter* filter = m_Core.GetFilter();
    if (filter == nullptr || filter->GetProcessInfo().GetConfigurations().GetCount() == 0)
    {
        return -1;
    }
    const Morvane::Audio::DSP::IProcessInfo& processInfo = filter->GetProcessInfo();
    const Morvane::Core::Array<int> listed = Morvane::Audio::Plugin::SelectHostIOConfigurations(processInfo);
    for (int position = 0; position < listed.GetCount(); ++position)
    {
        std::int32_t inputs = 0;
        std::int32_t outputs = 0;
        GetFirstBusChannelCounts(processInfo.GetConfigurations().GetItem(listed[position]), inputs, outputs);
        if (inputs == GetNumInputChannels() && outputs == GetNumOutputChannels())
        {
            return listed[position];
        }
    }
    return -1;
}

void CRTASEffectProcess::InitializeProcess()
{
    // The kit's own initialise re-creates the controls through CreateControls.
    CProcess::InitializeProcess();
    if (m_Core.GetFilter() == nullptr)
    {
        m_Controls.clear();
        return;
    }

    const std::int32_t rate = GetSampleRate();
    const std::int32_t index = FindIOConfiguration();
    const IIOConfiguration& configuration = GetHostIOConfiguration(index);
    m_SideChain = configuration.GetInputBusses().GetCount() > 1;
    const auto& outputBusses = configuration.GetOutputBusses();
    const std::int32_t outputs = outputBusses.GetCount() > 0
                                     ? SumBusChannels(outputBusses, outputBusses.GetCount())
                                     : configuration.GetOutputs().GetCount();
    const std::int32_t inputs = configuration.GetInputBusses().GetCount() > 0
                                    ? SumBusChannels(configuration.GetInputBusses(), kMaxInputBussesCounted)
                                    : GetNumInputChannels();

    Morvane::Audio::DSP::CProcessSetup setup;
    setup.applyDefaults = true;
    setup.maxBlockSize = GetMaximumSamplesPerBlock();
    setup.variationSlots = kProcessingVariationSlots;
    setup.ioConfigurationIndex = index;
    setup.inputsCount = inputs;
    setup.outputsCount = outputs;
    m_Core.Initialize(static_cast<double>(rate), setup);

    m_HostOutputs = std::max<std::int32_t>(GetNumOutputChannels(), outputs);

    const int inputCount = m_InputAdapters.GetCount();
    for (std::size_t entry = 0; entry < m_Controls.size(); ++entry)
    {
        auto* control = static_cast<CRTASPluginControl*>(m_Controls[entry]);
        if (control == nullptr)
        {
            continue;
        }
        const int i = static_cast<int>(entry);
        control->SetParamValue(i < inputCount ? m_InputAdapters.GetAdapter(i).GetValue()
                                              : m_OutputAdapters.GetAdapter(i - inputCount).GetValue());
    }
    m_Controls.clear();
}

void CRTASEffectProcess::CreateControls()
{
    if (m_Core.GetFilter() != nullptr)
    {
        DeclareAuxOutputStems(GetHostIOConfiguration(FindIOConfiguration()));
    }
    CreateParamControls();
    OpenMIDIOnce();
    if (m_StateChangedCommand == nullptr)
    {
        m_StateChangedCommand =
            new Morvane::Core::TCommand<CRTASEffectProcess>(this, &CRTASEffectProcess::OnStateChanged);
        m_Core.GetStateChangedEvent().Connect(m_StateChangedCommand);
    }
}

void CRTASEffectProcess::DeclareAuxOutputStems(const IIOConfiguration& configuration)
{
    const auto& busses = configuration.GetOutputBusses();
    if (busses.GetCount() <= 1)
    {
        return;
    }
    std::int32_t outputFormat = -1;
    if (const MvPlatform::CEffectTypeRTAS* type = GetEffectType())
    {
        type->GetStemFormats(nullptr, &outputFormat, nullptr);
    }
    const std::int32_t firstBusChannels = busses.GetItem(0).GetChannelsCount();
    std::int32_t firstChannel = 1 + firstBusChannels;
    for (int index = 1; index < busses.GetCount(); ++index)
    {
        const auto& bus = busses.GetItem(index);
        const std::int32_t channels = bus.GetChannelsCount();
        const std::int32_t format = channels == firstBusChannels ? outputFormat : GetStemFormat(channels, 0);
        AddAuxOutputStem(MvPlatform::CAOSInfo(format, firstChannel, bus.GetName()));
        firstChannel += channels;
    }
}

void CRTASEffectProcess::CreateParamControls()
{
    const int inputCount = m_InputAdapters.GetCount();
    const int outputCount = m_OutputAdapters.GetCount();
    m_Controls.assign(static_cast<std::size_t>(inputCount + outputCount), nullptr);

    // The kit owns every control it is given.
    const std::int32_t bypass = AddControl(
        new MvPlatform::CPluginControl_OnOff(kBypassControlCode, kBypassControlNames, false, true));
    DefineMasterBypassControlIndex(bypass);

    for (int i = 1; i < inputCount; ++i)
    {
        auto* control = new CRTASPluginControl(&m_InputAdapters.GetAdapter(i), false);
        AddControl(control);
        m_Controls[static_cast<std::size_t>(i)] = control;
    }
    for (int j = 0; j < outputCount; ++j)
    {
        auto* control = new CRTASPluginControl(&m_OutputAdapters.GetAdapter(j), true);
        ExcludeControlFromChunk(AddControl(control));
        m_Controls[static_cast<std::size_t>(inputCount + j)] = control;
    }
}

void CRTASEffectProcess::OpenMIDIOnce()
{
    // Every initialise re-creates the controls, but the MIDI nodes stay registered with the kit for
    // the process's life: opening again would only leak them.
    if (m_MIDIOpened)
    {
        return;
    }
    m_MIDIOpened = true;
    if (OpenMIDI() != MvPlatform::kRTASNoError)
    {
        return;
    }
    MvPlatform::CMIDIConnection* connection = GetMIDIConnection();
    const char* productName = Morvane::Audio::Plugin::GetProductInfo().GetName();
    const std::string inputName(productName != nullptr ? productName : "");
    m_MIDIInputNode = std::make_unique<MvPlatform::CEffectMIDIOtherBufferedNode>(
        connection, kMIDINodeCapacity, 0, inputName.c_str(), m_MIDIReceiveBuffer);
    if (m_MIDIInputNode->Register(kAllMIDIChannels, 1) != MvPlatform::kRTASNoError)
    {
        m_MIDIInputNode.reset();
    }
    const std::string outputName = inputName + " Out";
    m_MIDIOutputNode = std::make_unique<MvPlatform::CEffectMIDIRTASBufferedOutputNode>(
        connection, outputName.c_str(), kMIDINodeCapacity);
    if (m_MIDIOutputNode->Register(kAllMIDIChannels) != MvPlatform::kRTASNoError)
    {
        m_MIDIOutputNode.reset();
    }
    m_TimeServiceHolder = std::make_unique<MvPlatform::CTimeServiceHolder>(connection);
    m_MIDINodesMade = true;
}

void CRTASEffectProcess::OnStateChanged()
{
    IncrementChangeCounter();
}

std::int32_t CRTASEffectProcess::SetSampleRate(std::int32_t sampleRate)
{
    const std::int32_t current = GetSampleRate();
    const std::int32_t result = CDSPProcess::SetSampleRate(sampleRate);
    if (sampleRate != current && m_Core.GetFilter() != nullptr)
    {
        Morvane::Audio::DSP::CProcessSetup setup;
        setup.applyDefaults = false;
        setup.maxBlockSize = -1;
        setup.variationSlots = kProcessingVariationSlots;
        setup.ioConfigurationIndex = FindIOConfiguration();
        setup.inputsCount = -1;
        setup.outputsCount = -1;
        m_Core.Initialize(static_cast<double>(sampleRate), setup);
    }
    return result;
}

std::int32_t CRTASEffectProcess::GetLatency(std::int32_t* samples)
{
    if (samples == nullptr)
    {
        return MvPlatform::kRTASBadArgument;
    }
    *samples = m_Core.GetLatency();
    return MvPlatform::kRTASNoError;
}

int16_t* CRTASEffectProcess::GetControlPageTable(std::int32_t code)
{
    if (code != MvPlatform::kControlPageTableCode)
    {
        return CProcess::GetControlPageTable(code);
    }
    if (m_ControlPageTable != nullptr)
    {
        return m_ControlPageTable.get();
    }
    const std::int32_t controls = GetNumControls();
    if (controls < 1)
    {
        return nullptr;
    }
    const std::int32_t pages = (controls + kControlsPerPage - 1) / kControlsPerPage;
    const std::int32_t words = 3 + kPageWords * pages + 2;
    m_ControlPageTable = std::make_unique<int16_t[]>(static_cast<std::size_t>(words));
    int16_t* table = m_ControlPageTable.get();
    table[0] = static_cast<int16_t>(kPageWords);
    table[1] = static_cast<int16_t>(pages);
    table[2] = static_cast<int16_t>(kPageWords * pages);
    for (std::int32_t control = 1; control <= controls; ++control)
    {
        const std::int32_t page = (control - 1) / kControlsPerPage;
        const std::int32_t slot = (control - 1) % kControlsPerPage;
        table[3 + kPageWords * page + slot] = static_cast<int16_t>(control);
    }
    return table;
}

void CRTASEffectProcess::UpdateControlValue(std::int32_t control, std::int32_t value)
{
    if (control == 1)
    {
        SetMasterBypass(value > 0);
    }
    const std::int32_t inputs = m_InputAdapters.GetCount();
    const std::int32_t outputs = m_OutputAdapters.GetCount();
    if (control >= 1 && control <= inputs)
    {
        m_InputAdapters.GetAdapter(control - 1).SetFromHost(value);
    }
    else if (control > inputs && control <= inputs + outputs)
    {
        m_OutputAdapters.GetAdapter(control - inputs - 1).SetFromHost(value);
    }
    CProcess::UpdateControlValue(control, value);
}

MvPlatform::CEffectProcess* CreateEffectProcess()
{
    return new CRTASEffectProcess();
}

MvPlatform::CEffectProcess* CreateEffectProcessCallback()
{
    if (!Morvane::Audio::Plugin::CanCreatePluginInstance())
    {
        return nullptr;
    }
    return CreateEffectProcess();
}

} // namespace MorvaneExt::RTASPlugin

namespace MorvaneExt::RTASPlugin
{

std::int32_t CRTASEffectProcess::GetEditorSize(MvPlatform::Rect* size)
{
    if (m_ViewHelper != nullptr && size != nullptr)
    {
        return m_ViewHelper->GetEditorRect(size);
    }
    return CProcess::GetEditorSize(size);
}

MvPlatform::CCustomView* CRTASEffectProcess::NewEditorView()
{
    return new CRTASPluginView(m_Core.GetEditor());
}

void CRTASEffectProcess::AttachEditorWindow(void* port)
{
    CProcess::AttachEditorWindow(port);
    if (m_ViewHelper != nullptr)
    {
        m_ViewHelper->AttachHostWindow(port);
    }
}

} // namespace MorvaneExt::RTASPlugin
