#pragma once

// The kit's process group: what a plug-in image offers the host once loaded. The product's group
// derives from it, names the manufacturer and the plug-in, and adds its effect types when the kit
// calls DeclareEffectTypes (once, right after the product's CreateProductProcessGroup).

#include "Platform/RTASKit/CEffectTypeRTAS.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace MvPlatform
{

class CEffectGroupMIDI
{
public:
    CEffectGroupMIDI();
    CEffectGroupMIDI(const CEffectGroupMIDI&) = delete;
    CEffectGroupMIDI& operator=(const CEffectGroupMIDI&) = delete;
    virtual ~CEffectGroupMIDI();

    // The hook in which the group adds its types.
    virtual void DeclareEffectTypes();

    void DefineManufacturerNamesAndID(const char* name, uint32_t code);
    // The plug-in's name lines (longest first, separated by line feeds) and the kit's name option.
    void DefinePlugInNamesAndVersion(const char* names, int32_t nameOption);
    // Takes ownership; null is ignored.
    void AddEffectType(CEffectTypeRTAS* type);
    // A host feature switch that this kit does not act on.
    void DefineHostFeatureFlag(bool enabled);

    const std::string& GetManufacturerName() const { return m_ManufacturerName; }
    uint32_t GetManufacturerCode() const { return m_ManufacturerCode; }
    const std::string& GetPlugInNames() const { return m_PlugInNames; }
    int32_t GetNameOption() const { return m_NameOption; }
    int32_t GetNumEffectTypes() const { return static_cast<int32_t>(m_Types.size()); }
    // Null outside 0 .. count - 1.
    const CEffectTypeRTAS* GetEffectType(int32_t index) const;

private:
    std::string m_ManufacturerName;
    uint32_t m_ManufacturerCode;
    std::string m_PlugInNames;
    int32_t m_NameOption;
    std::vector<std::unique_ptr<CEffectTypeRTAS>> m_Types;
};

// The product hook that the kit's NewMachOPlugIn calls: a new process group owned by the kit, or null.
// The kit declares it; every image that links the kit defines it.
CEffectGroupMIDI* CreateProductProcessGroup();

} // namespace MvPlatform
