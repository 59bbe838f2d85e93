#include "Morvane/Audio/PluginHost/AUHost/CAUPluginAdapter.h"

#include "Morvane/Audio/PluginHost/AUHost/CAUStateData.h"

namespace Morvane::Audio::AUHost
{

struct CAUPluginAdapter::PresetFile
{
};

CAUPluginAdapter::CAUPluginAdapter(MvPlatform::AudioUnit unit, const char* name, const char* maker,
                                   const AUPluginID& id)
    : m_Unit(unit), m_ID(id), m_Processor(unit)
{
    m_ProductInfo.SetName(name != nullptr ? name : "");
    m_ProductInfo.SetMaker(maker);
    m_ProductInfo.SetCategory(CategoryOfType(id.type));
}

CAUPluginAdapter::~CAUPluginAdapter()
{
    m_Editor.reset();
}

bool CAUPluginAdapter::Serialize(Serialization::IWriteDataStream&) const { return false; }
bool CAUPluginAdapter::DeSerialize(const Serialization::IReadDataStream&) { return false; }
System::IFileLoader* CAUPluginAdapter::GetPresetFileReader() { return nullptr; }
System::IFileSaver* CAUPluginAdapter::GetPresetFileWriter() { return nullptr; }
std::int32_t CAUPluginAdapter::CategoryOfType(std::uint32_t) { return DSP::FilterCategory::kOther; }

bool CAUStateData::Serialize(Serialization::IWriteDataStream&) const { return true; }
bool CAUStateData::DeSerialize(const Serialization::IReadDataStream&) { return false; }

const char* GetAUPluginsDefaultFolder() { return "/Library/Audio/Plug-ins/Components"; }
const char* GetAUPluginFileExtension() { return "component"; }
std::vector<AUComponentEntry> ListAUComponentsInBundle(const char*) { return {}; }
void ReadFourCharCode(MvPlatform::CFStringRef, std::uint32_t&) {}
std::unique_ptr<CAUPluginAdapter> CreateAUPluginFromDescription(const AUPluginID&) { return nullptr; }
void CAUPreset::Set(MvPlatform::AudioUnit unit, std::int32_t presetNumber)
{
    m_Unit = unit;
    m_PresetNumber = presetNumber;
}
const char* CAUPreset::GetName() const { return m_Name.GetString(); }
void CAUPreset::Load() {}

} // namespace Morvane::Audio::AUHost
