/*
 * Finds VST 2 modules in a set of folders and walks the plug-ins they offer. The folder functions
 * build the search list, ListVSTModules turns it into module paths, and the iterator opens these
 * one at a time through m_Shell. In a folder walk a null m_Shell means the end, so Start must run
 * before the first item can be read.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginIterator.h"

#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/detail/PluginSlotHelpers.h"
#include "Platform/VST2/VST2.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Morvane::Audio::VSTHost
{

Core::TPathList GetVSTPathFolders()
{
    Core::TPathList folders;
    const char* text = std::getenv(kVSTPathVariable);
    Core::AddPathListItems(folders, text != nullptr ? text : "", kVSTPathSeparator);
    return folders;
}

Core::TPathList GetVSTPluginFolders(const char* preferenceText)
{
    Core::TPathList folders;
    // Only null brings in the default folder; an empty text still counts as a preference.
    if (preferenceText != nullptr)
    {
        Core::AddPathListItems(folders, preferenceText, CVSTPluginPropertyValue::kFolderSeparator);
    }
    else
    {
        const Core::CCharString folder = PluginHost::detail::SlotPathOnDisk(GetDefaultVSTFolder());
        Core::AddPathListItems(folders, folder.GetString(), CVSTPluginPropertyValue::kFolderSeparator);
    }
    for (const Core::CFilePath& folder : GetVSTPathFolders())
    {
        // With a preference of "/a;/b" and a VST_PATH of "/b:/c", the result is /a, /b, /c.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        {
            folders.push_back(folder);
        }
    }
    return folders;
}

std::vector<Core::CCharString> ListVSTModules(const Core::TPathList& folders)
{
    std::vector<Core::CCharString> modules;
    for (const Core::CFilePath& folder : folders)
    {
        std::vector<std::string> names;
        std::error_code error;
        // A folder that cannot be opened yields no entries, and an error midway keeps the names
        // read so far.
        for (std::filesystem::directory_iterator entry(folder.GetString(), error), end;
             !error && entry != end; entry.increment(error))
        {
            names.push_back(entry->path().string());
        }
        // Directory order is unspecified, so sorting keeps the walk repeatable.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
        {
            // The file checks decide, so that what is listed is what the loader admits.
            if (MvPlatform::MvVST2CheckModuleFiles(name.c_str(), nullptr))
            {
                modules.emplace_back(name.c_str());
            }
        }
    }
    return modules;
}

CVSTPluginIterator::CVSTPluginIterator(const char* path)
    : m_Current("", path, 0), m_Shell(std::make_unique<CVSTPluginAdapter::CVSTShellIterator>(path))
{
}

CVSTPluginIterator::CVSTPluginIterator(const Core::TPathList& folders)
    : m_Current("", "", 0), m_Folders(folders), m_InFolders(true)
{
}

bool CVSTPluginIterator::IsEnd() const
{
    return m_Shell == nullptr || m_Shell->IsDone();
}

CVSTPluginIterator& CVSTPluginIterator::Finish()
{
    if (m_Shell != nullptr)
    {
        // The shell is closed but not dropped, because Start on a single bundle uses it without a
        // null check.
        m_Shell->Close();
    }
    return *this;
}

CVSTPluginIterator& CVSTPluginIterator::Start()
{
    if (!m_InFolders)
    {
        m_Shell->Start();
        return *this;
    }
    // A restart lets go of the module still open before the folders are listed again.
    m_Shell.reset();
    m_Modules = ListVSTModules(m_Folders);
    m_Module = 0;
    StartModule();
    return *this;
}

CVSTPluginIterator& CVSTPluginIterator::Next()
{
    if (m_Shell == nullptr)
    {
        return *this;
    }
    m_Shell->Next();
    if (m_InFolders && m_Shell->IsDone())
    {
        // The module's effect is closed and its bundle given back before the next one loads.
        m_Shell.reset();
        ++m_Module;
        StartModule();
    }
    return *this;
}

// Modules without a plug-in are passed over: if module 1 of 0 to 2 is empty, leaving module 0
// lands on 2. When none is left, m_Shell stays null.
void CVSTPluginIterator::StartModule()
{
    for (; m_Module < m_Modules.size(); ++m_Module)
    {
        const char* path = m_Modules[m_Module].GetString();
        m_Shell = std::make_unique<CVSTPluginAdapter::CVSTShellIterator>(path);
        m_Shell->Start();
        if (!m_Shell->IsDone())
        {
            m_Current.SetPath(path);
            return;
        }
        m_Shell.reset();
    }
}

const PluginHost::IAudioPluginPropertyValueFactory& CVSTPluginIterator::GetCurrent() const
{
    if (m_Shell != nullptr)
    {
        // Filled in on each call, since a shell's sub-plug-ins share the path but differ in id and
        // name.
        m_Current.SetPlugin(m_Shell->GetUniqueID(), m_Shell->GetName());
    }
    return m_Current;
}

} // namespace Morvane::Audio::VSTHost
