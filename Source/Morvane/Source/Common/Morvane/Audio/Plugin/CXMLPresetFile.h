#pragma once

#include "Morvane/Audio/Plugin/IPreset.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CFilePath.h"

#include <cstdint>

namespace Morvane::Audio::Plugin
{

class CAudioPluginInternalsBase;

// One ".preset" file of the plug-in core's preset lists: its path, its name (the file name without
// extension) and its index in the combined list. Loading asks the owning core to load the file. The
// core's preset lists hold these by value and copy them field by field when they grow.
class CXMLPresetFile : public virtual IPreset
{
public:
    CXMLPresetFile() = default;
    CXMLPresetFile(const CXMLPresetFile& other);
    CXMLPresetFile& operator=(const CXMLPresetFile& other);
    ~CXMLPresetFile() override = default;

    const char* GetName() const override { return m_Name.GetString(); }
    // LoadInContext with no context.
    void Load() override;
    // The owner's load of this file with the given applicative context (null: "Preset") and this
    // preset's index; false without an owner or when the file cannot be read.
    virtual bool LoadInContext(const char* context);

    // Not owned.
    void SetOwner(CAudioPluginInternalsBase* owner) { m_Owner = owner; }
    // Stores both and names the preset after the file name without its last extension.
    void SetFile(std::int32_t index, const char* path);
    const char* GetPath() const { return m_Path.GetString(); }
    std::int32_t GetIndex() const { return m_Index; }

private:
    Core::CFilePath m_Path;
    Core::CCharString m_Name;
    std::int32_t m_Index = -1;
    CAudioPluginInternalsBase* m_Owner = nullptr;
};

} // namespace Morvane::Audio::Plugin
