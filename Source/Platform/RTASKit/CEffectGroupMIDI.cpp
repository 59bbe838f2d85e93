#include "Platform/RTASKit/CEffectGroupMIDI.h"

namespace MvPlatform
{

CEffectGroupMIDI::CEffectGroupMIDI() : m_manufacturerCode(0), m_nameOption(0) {}

CEffectGroupMIDI::~CEffectGroupMIDI() = default;

void CEffectGroupMIDI::DeclareEffectTypes() {}

void CEffectGroupMIDI::DefineManufacturerNamesAndID(const char* name, uint32_t code)
{
    m_manufacturerName = name == nullptr ? "" : name;
    m_manufacturerCode = code;
}

void CEffectGroupMIDI::DefinePlugInNamesAndVersion(const char* names, int32_t nameOption)
{
    m_plugInNames = names == nullptr ? "" : names;
    m_nameOption = nameOption;
}

void CEffectGroupMIDI::AddEffectType(CEffectTypeRTAS* type)
{
    if (type != nullptr)
        m_types.emplace_back(type);
}

void CEffectGroupMIDI::DefineHostFeatureFlag(bool) {}

const CEffectTypeRTAS* CEffectGroupMIDI::GetEffectType(int32_t index) const
{
    if (index < 0 || index >= GetNumEffectTypes())
        return nullptr;
    return m_types[static_cast<size_t>(index)].get();
}

} // namespace MvPlatform
