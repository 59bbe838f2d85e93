#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Audio/Plugin/ScanPresetFolder.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Serialization/CIncrementalHistoryManager.h"
#include "Morvane/Serialization/CXmlDataObject.h"

namespace Morvane::Audio::Plugin
{

namespace
{

// The stream of a preset document: the root "Preset" and the applicative context the readers and
// writers of the state see.
class CPresetDocument
{
public:
    explicit CPresetDocument(const char* context)
        : m_Document(CAudioPluginInternalsBase::kPresetRootName,
                     Serialization::CXmlBaseDataObject::kAttributeLayout)
    {
        m_Attributes.SetValue(Serialization::CIncrementalHistoryManager::kContextName,
                              context != nullptr ? context : CAudioPluginInternalsBase::kPresetContext);
        m_Document.SetNamedAttributes(&m_Attributes);
    }

    Containers::CNamedAttributes m_Attributes;
    Serialization::CXmlDataObject m_Document;
};

// The first preset directly in the tree with the default preset's name.
CXMLPresetFile* FindDefaultPreset(CAudioPluginInternalsBase::CPresetsFolder& tree,
                                  CAudioPluginInternalsBase::CPresetFiles& presets)
{
    const auto& items = tree.GetItems().GetVector();
    for (int item = 0; item < items.GetCount(); ++item)
    {
        CXMLPresetFile& preset = presets.GetVector()[items[item]];
        if (Core::CCharString::Equals(preset.GetName(), CAudioPluginInternalsBase::kDefaultPresetName))
        {
            return &preset;
        }
    }
    return nullptr;
}

void Empty(CAudioPluginInternalsBase::CPresetsFolder& tree)
{
    tree.GetSubFolders().GetVector().Resize(0, true);
    tree.GetItems().GetVector().Resize(0, true);
}

} // namespace

Containers::IVector<IPreset>& CAudioPluginInternalsBase::GetFactoryPresets()
{
    return m_FactoryPresets;
}

const Containers::IFolder<int>& CAudioPluginInternalsBase::GetFactoryPresetsTree() const
{
    return m_FactoryPresetsTree;
}

Containers::IVector<IPreset>& CAudioPluginInternalsBase::GetUserPresets()
{
    return m_UserPresets;
}

const Containers::IFolder<int>& CAudioPluginInternalsBase::GetUserPresetsTree() const
{
    return m_UserPresetsTree;
}

void CAudioPluginInternalsBase::ScanPresets()
{
    ScanPresetFolder(m_StaticSettings->GetDataPath()->GetFactoryPresetsFolder(), m_FactoryPresetsTree,
                     m_FactoryPresets, this, 0, nullptr);
    RescanUserPresets();
}

void CAudioPluginInternalsBase::RescanUserPresets()
{
    {
        Core::CAutoLock lock(m_PresetLock);
        m_DefaultPreset = nullptr;
        m_UserPresets.GetVector().Resize(0, true);
        Empty(m_UserPresetsTree);
        m_BankStarts.SetCount(0);
        ScanPresetFolder(m_StaticSettings->GetDataPath()->GetUserPresetsFolder(), m_UserPresetsTree,
                         m_UserPresets, this, m_FactoryPresets.GetCount(), &m_BankStarts);
        m_DefaultPreset = FindDefaultPreset(m_UserPresetsTree, m_UserPresets);
        if (m_DefaultPreset == nullptr)
        {
            m_DefaultPreset = FindDefaultPreset(m_FactoryPresetsTree, m_FactoryPresets);
        }
    }
    UpdatePresetIndexFromPath();
}

char* CAudioPluginInternalsBase::GetCurrentPresetName() const
{
    Core::CAutoLock lock(m_PresetLock);
    return m_ProgramName.CreateCopy();
}

char* CAudioPluginInternalsBase::GetCurrentPresetFilePath() const
{
    Core::CAutoLock lock(m_PresetLock);
    return m_CurrentPresetFilePath.CreateCopy();
}

std::int32_t CAudioPluginInternalsBase::GetCurrentPresetIndex() const
{
    Core::CAutoLock lock(m_PresetLock);
    return m_CurrentPresetIndex;
}

void CAudioPluginInternalsBase::SelectPreviousPreset()
{
    SelectPreset(GetCurrentPresetIndex() - 1);
}

void CAudioPluginInternalsBase::SelectNextPreset()
{
    SelectPreset(GetCurrentPresetIndex() + 1);
}

Core::IEventProvider& CAudioPluginInternalsBase::GetCurrentPresetChangedEvent()
{
    return m_PresetChangedEvent;
}

void CAudioPluginInternalsBase::SelectPreset(std::int32_t index)
{
    // Selections take turns (a program change and a menu choice on two threads) under the load lock.
    // The preset lock is held only to pick the file: the load calls the editor, which holds its own
    // lock while it asks for the preset or writes this core's state.
    Core::CAutoLock load(m_PresetLoadLock);
    CXMLPresetFile preset;
    bool found = false;
    {
        Core::CAutoLock lock(m_PresetLock);
        const int factoryCount = m_FactoryPresets.GetCount();
        const int total = factoryCount + m_UserPresets.GetCount();
        if (index >= total)
        {
            index = 0;
        }
        else if (index < 0)
        {
            index = total > 0 ? total - 1 : 0;
        }
        // The load reads through a copy: no reference into a list survives a rescan made meanwhile.
        if (index < factoryCount)
        {
            preset = m_FactoryPresets.GetVector()[index];
            found = true;
        }
        else if (index - factoryCount < m_UserPresets.GetCount())
        {
            preset = m_UserPresets.GetVector()[index - factoryCount];
            found = true;
        }
    }
    if (found)
    {
        preset.Load();
        return;
    }
    SetCurrentPresetIndex(0);
}

bool CAudioPluginInternalsBase::LoadPresetAt(const char* path, const char* context, std::int32_t index)
{
    CPresetDocument preset(context);
    if (path == nullptr || !preset.m_Document.LoadFromFile(path))
    {
        return false;
    }
    {
        const Core::CCharString loadedPath(path);
        Core::CAutoLock lock(m_PresetLock);
        m_CurrentPresetFilePath = loadedPath;
    }
    if (index >= 0)
    {
        SetCurrentPresetIndex(index);
    }
    else
    {
        UpdatePresetIndexFromPath();
    }
    const bool result = DeSerialize(preset.m_Document);
    m_PresetChangedEvent.Notify();
    return result;
}

bool CAudioPluginInternalsBase::LoadPreset(const char* path, const char* context)
{
    return LoadPresetAt(path, context, -1);
}

bool CAudioPluginInternalsBase::SavePreset(const char* path, const char* context)
{
    if (path == nullptr)
    {
        return false;
    }
    {
        const Core::CCharString savedPath(path);
        Core::CAutoLock lock(m_PresetLock);
        m_ProgramName.Attach(Core::CFilePath::GetFileNameWithoutExtension(savedPath));
        m_CurrentPresetFilePath = savedPath;
    }
    CPresetDocument preset(context);
    // Without state saving the document stays an empty "Preset" element; a state that could not be
    // written must not replace the file.
    const bool saved = SaveStateIfEnabled(preset.m_Document) && preset.m_Document.SaveToFile(path);
    RescanUserPresets();
    m_PresetChangedEvent.Notify();
    return saved;
}

bool CAudioPluginInternalsBase::SaveDefaultPreset()
{
    const char* folder = m_StaticSettings->GetDataPath()->GetUserPresetsFolder();
    // Without a user presets folder the name alone would land in the working folder.
    if (Core::CCharString::GetLength(folder) == 0)
    {
        return false;
    }
    Core::CCharString path(folder);
    Core::CFilePath::Append(path, kDefaultPresetFileName);
    return SavePreset(path, kInitContext);
}

bool CAudioPluginInternalsBase::LoadDefaultPreset()
{
    CXMLPresetFile preset;
    bool found = false;
    {
        Core::CAutoLock lock(m_PresetLock);
        if (m_DefaultPreset != nullptr)
        {
            preset = *m_DefaultPreset;
            found = true;
        }
    }
    if (found)
    {
        preset.LoadInContext(kInitContext);
    }
    else
    {
        ResetInputsToDefaults();
    }
    return true;
}

void CAudioPluginInternalsBase::DeleteDefaultPreset()
{
    const char* folder = m_StaticSettings->GetDataPath()->GetUserPresetsFolder();
    if (Core::CCharString::GetLength(folder) > 0)
    {
        Core::CCharString path(folder);
        Core::CFilePath::Append(path, kDefaultPresetFileName);
        // A missing file is no error.
        Core::CFilePath::DeleteFile(path);
    }
    RescanUserPresets();
}

void CAudioPluginInternalsBase::ApplyProgramChange()
{
    ApplyProgramChange(m_Bank.load(), m_Program.load());
}

void CAudioPluginInternalsBase::ApplyProgramChange(std::int32_t bank, std::int32_t program)
{
    if (bank < 0 || program < 0)
    {
        return;
    }
    std::int32_t index = -1;
    {
        Core::CAutoLock lock(m_PresetLock);
        int start = 0;
        int end = 0;
        if (bank == 0)
        {
            end = m_FactoryPresets.GetCount();
        }
        else
        {
            // User banks follow the folders on disk, which may have changed since the last scan.
            RescanUserPresets();
            const int banks = m_BankStarts.GetCount();
            if (bank <= banks)
            {
                start = m_BankStarts[bank - 1];
                end = bank < banks ? m_BankStarts[bank]
                                   : m_FactoryPresets.GetCount() + m_UserPresets.GetCount();
            }
        }
        // Computed in 64 bits: a large program number must not wrap into the range.
        const std::int64_t candidate = static_cast<std::int64_t>(start) + program;
        if (candidate < end)
        {
            index = static_cast<std::int32_t>(candidate);
        }
    }
    if (index >= 0)
    {
        SelectPreset(index);
    }
}

} // namespace Morvane::Audio::Plugin
