/*
 * Fills preset entries from a path and an index, copies them, and hands loading over to the owning
 * core.
 */
#include "Morvane/Audio/Plugin/CXMLPresetFile.h"

#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"

namespace Morvane::Audio::Plugin
{

CXMLPresetFile::CXMLPresetFile(const CXMLPresetFile& other)
    : IPreset(other), m_Path(other.m_Path), m_Name(other.m_Name), m_Index(other.m_Index),
      m_Owner(other.m_Owner)
{
}

CXMLPresetFile& CXMLPresetFile::operator=(const CXMLPresetFile& other)
{
    m_Path = other.m_Path;
    m_Name = other.m_Name;
    m_Index = other.m_Index;
    m_Owner = other.m_Owner;
    return *this;
}

void CXMLPresetFile::Load()
{
    // The result is dropped here; a caller that must notice a failed load uses LoadInContext.
    LoadInContext(nullptr);
}

bool CXMLPresetFile::LoadInContext(const char* context)
{
    return m_Owner != nullptr && m_Owner->LoadPresetAt(m_Path.GetString(), context, m_Index);
}

void CXMLPresetFile::SetFile(std::int32_t index, const char* path)
{
    m_Index = index;
    m_Path = path;
    // Only the last extension goes: a file "Lead.v2.preset" is named "Lead.v2".
    m_Name.Attach(Core::CFilePath::GetFileNameWithoutExtension(path));
}

} // namespace Morvane::Audio::Plugin
