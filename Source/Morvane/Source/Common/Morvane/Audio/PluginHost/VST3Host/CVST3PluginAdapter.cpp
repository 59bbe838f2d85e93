#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"

#include "Morvane/Audio/PluginHost/VST3Host/CVST3AudioProcessor.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3ComponentHandler.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3EditorAdapter.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3HostApplication.h"

#include <cstring>

namespace Morvane::Audio::VST3Host
{

CVST3Preset::CVST3Preset(const char* name, std::int32_t parameterId, double value,
                         MvPlatform::IEditController* controller, MvPlatform::IComponentHandler* handler)
    : m_ParameterId(parameterId), m_Value(value), m_Controller(controller), m_Handler(handler), m_Name(name)
{
}

void CVST3Preset::Load() {}

CVST3PluginAdapter::CVST3PluginAdapter(MvPlatform::IComponent* component, MvPlatform::IAudioProcessor* processor,
                                       MvPlatform::IEditController* controller,
                                       std::unique_ptr<CVST3HostApplication> hostApplication,
                                       const MvPlatform::TUID classId, void* bundle,
                                       const DSP::IConstFilterProductInfo& productInfo)
    : m_Bundle(bundle), m_Component(component), m_Controller(controller),
      m_HostApplication(std::move(hostApplication)), m_PresetFile(classId, component, controller)
{
    std::memcpy(m_ClassId.data(), classId, m_ClassId.size());
    m_Processor = std::make_unique<CVST3AudioProcessor>(processor, component, controller);
    m_ProductInfo.Assign(productInfo);
}

CVST3PluginAdapter::~CVST3PluginAdapter() = default;

bool CVST3PluginAdapter::Serialize(Serialization::IWriteDataStream&) const
{
    return false;
}

bool CVST3PluginAdapter::DeSerialize(const Serialization::IReadDataStream&)
{
    return false;
}

Plugin::IAudioProcessor& CVST3PluginAdapter::GetAudioProcessor()
{
    return *m_Processor;
}

Plugin::IPluginEditor* CVST3PluginAdapter::GetEditor()
{
    return m_Editor;
}

void CVST3PluginAdapter::BuildPresets() {}

CVST3PluginAdapter::CVST3ShellIterator::CVST3ShellIterator(const char* modulePath) : m_Path(modulePath) {}

CVST3PluginAdapter::CVST3ShellIterator::~CVST3ShellIterator()
{
    CVST3ShellIterator::Close();
}

void CVST3PluginAdapter::CVST3ShellIterator::Close()
{
    m_Index = kDone;
}

void CVST3PluginAdapter::CVST3ShellIterator::Start()
{
    m_Index = kDone;
}

void CVST3PluginAdapter::CVST3ShellIterator::Next()
{
    m_Index = kDone;
}

std::unique_ptr<CVST3PluginAdapter> CreateVST3PluginAdapter(const char*, const MvPlatform::TUID, Core::CCharString*)
{
    return nullptr;
}

std::vector<CVST3ModulePlugin> ListVST3ModulePlugins(const char*)
{
    return {};
}

} // namespace Morvane::Audio::VST3Host
