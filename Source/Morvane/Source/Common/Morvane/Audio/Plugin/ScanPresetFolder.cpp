/*
 * Walks the folder twice with one sorted walker: the first pass recurses into sub-folders, the
 * second appends the preset files found directly in it. All levels share the one preset list, so a
 * file's position there carries on across folders. Each call counts only its own subtree, and the
 * caller adds that to place the next bank.
 */
#include "Morvane/Audio/Plugin/ScanPresetFolder.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/System/CSortedDirectoryWalker.h"

#include <cstring>

namespace Morvane::Audio::Plugin
{

namespace
{

// Orders entries by the name before the last ".".
constexpr int kSortWithoutExtension = 1;
constexpr const char* kPresetExtension = ".preset";

void AppendBankStart(Core::Array<int>* bankStarts, int start)
{
    if (bankStarts != nullptr)
    {
        const int count = bankStarts->GetCount();
        bankStarts->SetCount(count + 1);
        (*bankStarts)[count] = start;
    }
}

bool IsPresetFile(const char* name)
{
    // The last dot decides, so "a.preset" passes while "a.preset.bak" and "a.PRESET" do not.
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr && std::strcmp(dot, kPresetExtension) == 0;
}

bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace

int ScanPresetFolder(const char* folderPath, Containers::Folder<int, int>& tree,
                     CoreUtilities::TDynamicCollection<CXMLPresetFile, IPreset>& presets,
                     CAudioPluginInternalsBase* owner, int firstIndex, Core::Array<int>* bankStarts)
{
    System::CSortedDirectoryWalker walker(folderPath, kSortWithoutExtension);
    int count = 0;
    for (walker.Start(); !walker.IsEnd(); walker.Next())
    {
        const char* name = walker.GetCurrent();
        // Entering "." would recurse into the same folder without end.
        if (!walker.IsFolder() || IsDotEntry(name))
        {
            continue;
        }
        Core::CCharString subFolderPath(folderPath);
        Core::CFilePath::Append(subFolderPath, name);
        // Sub-folder banks are numbered at this level only: deeper folders belong to their top folder's bank.
        const int found =
            ScanPresetFolder(subFolderPath, tree.AddSubFolder(name), presets, owner, firstIndex, nullptr);
        // Recorded before found is added: with firstIndex 10 and sub-folders holding 3, 0 and 2
        // presets, the starts are 10, 13 and 13, then 15 for direct files.
        AppendBankStart(bankStarts, firstIndex + count);
        count += found;
    }

    bool firstFile = true;
    auto& files = presets.GetVector();
    for (walker.Start(); !walker.IsEnd(); walker.Next())
    {
        const char* name = walker.GetCurrent();
        if (walker.IsFolder() || !IsPresetFile(name))
        {
            continue;
        }
        // Opened at the first match, so a folder without direct presets adds no bank.
        if (firstFile)
        {
            AppendBankStart(bankStarts, firstIndex + count);
            firstFile = false;
        }
        const int position = files.GetCount();
        files.Resize(position + 1, false);
        Core::CCharString path(folderPath);
        Core::CFilePath::Append(path, name);
        // Taken after the resize, which may move the elements.
        CXMLPresetFile& preset = files[position];
        preset = CXMLPresetFile();
        preset.SetOwner(owner);
        preset.SetFile(firstIndex + position, path);
        tree.AddItem(position);
        ++count;
    }
    return count;
}

} // namespace Morvane::Audio::Plugin
