/*
 * Stores what a product's group declares about itself, namely its names, codes and effect types,
 * for the host side to read back.
 */
#include "Platform/RTASKit/CEffectGroupMIDI.h"

namespace MvPlatform
{

CEffectGroupMIDI::CEffectGroupMIDI() : m_ManufacturerCode(0), m_NameOption(0) {}

CEffectGroupMIDI::~CEffectGroupMIDI() = default;

void CEffectGroupMIDI::DeclareEffectTypes() {}

void CEffectGroupMIDI::DefineManufacturerNamesAndID(const char* name, uint32_t code)
{
    // Null becomes empty text, because a std::string cannot be assigned from a null pointer.
    m_ManufacturerName = name == nullptr ? "" : name;
    m_ManufacturerCode = code;
}

void CEffectGroupMIDI::DefinePlugInNamesAndVersion(const char* names, int32_t nameOption)
{
    m_PlugInNames = names == nullptr ? "" : names;
    m_NameOption = nameOption;
}

void CEffectGroupMIDI::AddEffectType(CEffectTypeRTAS* type)
{
    if (type != nullptr)
    {
        // The group deletes the type with itself; the order of adding gives the index for
        // GetEffectType.
        m_Types.emplace_back(type);
    }
}

void CEffectGroupMIDI::DefineHostFeatureFlag(bool) {}

const CEffectTypeRTAS* CEffectGroupMIDI::GetEffectType(int32_t index) const
{
    if (index < 0 || index >= GetNumEffectTypes())
    {
        return nullptr;
    }
    return m_Types[static_cast<size_t>(index)].get();
}

} // namespace MvPlatform
