/*
 * Works out from the image path, maker and variant where a plug-in keeps its factory and user
 * files, and reads the preset files there into numbered banks and programs. The overload that
 * takes a library gathers the maker and variant and passes them to the other one. The resulting
 * folders go to ListPresets, which scans the factory folder and then the user's into one vector,
 * so a preset's index shows which side it came from. Nothing is cached: each call reads the
 * environment or the disk anew. A presets folder that cannot be opened counts as empty.
 */
#include "Platform/RTASHost/PresetFolders.h"

#include "Platform/RTASHost/CPlugInLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace MvPlatform
{

namespace
{

namespace fs = std::filesystem;

// A relative value counts as unset, just as an empty one does, so callers need only test for
// empty.
std::string AbsoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

std::string HomeFolder()
{
    const std::string home = AbsoluteVariable("HOME");
    if (!home.empty())
    {
        return home;
    }
    // getpwuid answers with storage that a later call may overwrite, so the folder is copied into
    // the returned string at once.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// The user's Documents and Library folders as the platform answers them to the plug-in.
void UserRoots(std::string& documents, std::string& library)
{
    // This variable decides both folders: with "/tmp/a" they are "/tmp/a/Documents" and
    // "/tmp/a/.config", and the XDG variables are not read.
    const std::string root = AbsoluteVariable("MV_PLATFORM_HOME");
    if (!root.empty())
    {
        documents = root + "/Documents";
        library = root + "/.config";
        return;
    }
    documents = AbsoluteVariable("XDG_DOCUMENTS_DIR");
    if (documents.empty())
    {
        documents = HomeFolder() + "/Documents";
    }
    library = AbsoluteVariable("XDG_CONFIG_HOME");
    if (library.empty())
    {
        library = HomeFolder() + "/.config";
    }
}

// The sort of the presets manager: by the name without its extension, byte-wise, a prefix first.
std::string SortKey(const fs::path& entry)
{
    const std::string name = entry.filename().string();
    // Only the last extension goes: "Warm.v2.preset" gives "Warm.v2". Folder names are cut too, so
    // "Set 1.5" sorts as "Set 1".
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::vector<fs::directory_entry> SortedEntries(const fs::path& folder)
{
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing; entries read before
    // a failure are kept.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        entries.push_back(*it);
    }
    // Directory order is unspecified, and program numbers follow from this order. Entries with
    // equal keys stay as the directory gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const fs::directory_entry& a, const fs::directory_entry& b)
                     { return SortKey(a.path()) < SortKey(b.path()); });
    return entries;
}

// Sub-folders first, recursively, then the ".preset" files (the extension exactly so), as the
// presets manager scans. bankStarts, when given, receives the index at which each top-level bank
// begins.
void ScanFolder(const fs::path& folder, int bank, std::vector<SPresetEntry>& presets, int first,
                std::vector<int>* bankStarts, std::vector<std::string>* topLevelNames)
{
    const std::vector<fs::directory_entry> entries = SortedEntries(folder);
    std::error_code error;
    for (const fs::directory_entry& entry : entries)
    {
        if (entry.is_directory(error))
        {
            if (bankStarts != nullptr)
            {
                // Taken before the recursion, so a folder without presets still uses up a bank
                // number. Subtracting first makes the starts count from 0 although the factory
                // presets are already in the vector.
                bankStarts->push_back(static_cast<int>(presets.size()) - first);
            }
            // The null pointers keep deeper folders from opening banks or adding top-level names;
            // their presets join the enclosing bank.
            ScanFolder(entry.path(), bank, presets, first, nullptr, nullptr);
        }
    }
    bool firstFile = true;
    for (const fs::directory_entry& entry : entries)
    {
        if (entry.is_directory(error) || entry.path().extension() != ".preset")
        {
            continue;
        }
        // The loose files share one last bank, which exists only if there is at least one such
        // file.
        if (firstFile && bankStarts != nullptr)
        {
            bankStarts->push_back(static_cast<int>(presets.size()) - first);
        }
        firstFile = false;
        // Program 0 is a placeholder; ListPresets numbers the entries once the scan is complete.
        presets.push_back(SPresetEntry{bank, 0, SortKey(entry.path()), entry.path().string()});
        if (topLevelNames != nullptr)
        {
            topLevelNames->push_back(presets.back().name);
        }
    }
}

} // namespace

SPlugInFolders FindPlugInFolders(const std::string& imagePath, const std::string& maker,
                                 const std::string& variant)
{
    const fs::path image = fs::absolute(imagePath).lexically_normal();
    const std::string stem = image.stem().string();
    const fs::path parent = image.parent_path();
    // Inside a bundle the data folder is in Contents/Resources, else beside the image.
    const bool inBundle = parent.filename() == "MacOS" && parent.parent_path().filename() == "Contents";
    // "/p/Contents/MacOS/Foo" gives "/p/Contents/Resources/Foo data", and "/p/Foo.so" gives
    // "/p/Foo data".
    const fs::path data =
        inBundle ? parent.parent_path() / "Resources" / (stem + " data") : parent / (stem + " data");
    std::string documents;
    std::string library;
    UserRoots(documents, library);
    SPlugInFolders folders;
    folders.factoryPresets = (data / "Presets").string();
    // The package folder is the one the plug-in made under the maker's folder for this variant.
    const fs::path makerFolder = fs::path(documents) / maker;
    // Nothing expands the star; this path stays as the answer when no package has a presets folder
    // for the variant.
    fs::path userPresets = makerFolder / "*" / variant / "Presets";
    for (const fs::directory_entry& package : SortedEntries(makerFolder))
    {
        std::error_code error;
        if (fs::is_directory(package.path() / variant / "Presets", error))
        {
            userPresets = package.path() / variant / "Presets";
            break;
        }
    }
    folders.userPresets = userPresets.string();
    folders.preferences = (fs::path(library) / "Preferences" / maker / stem).string();
    folders.documents = documents;
    folders.library = library;
    return folders;
}

SPresetList ListPresets(const SPlugInFolders& folders)
{
    SPresetList list;
    std::vector<std::string> factoryTop;
    ScanFolder(folders.factoryPresets, 0, list.presets, 0, nullptr, &factoryTop);
    for (size_t i = 0; i < list.presets.size(); ++i)
    {
        list.presets[i].program = static_cast<int>(i);
    }
    const int factoryCount = static_cast<int>(list.presets.size());
    std::vector<int> bankStarts;
    std::vector<std::string> userTop;
    ScanFolder(folders.userPresets, 1, list.presets, factoryCount, &bankStarts, &userTop);
    list.userBanks = static_cast<int>(bankStarts.size());
    for (int index = factoryCount; index < static_cast<int>(list.presets.size()); ++index)
    {
        const int position = index - factoryCount;
        // The bank is the number of starts not above the position; empty banks share a start.
        const int bank = static_cast<int>(std::upper_bound(bankStarts.begin(), bankStarts.end(), position) -
                                          bankStarts.begin());
        // With starts 0, 2, 2, 5, position 2 has three starts not above it: bank 3, program 0,
        // while bank 2 is empty. The first start is 0 whenever there is a user preset, so bank is
        // at least 1 here and bank - 1 is a valid index.
        list.presets[static_cast<size_t>(index)].bank = bank;
        list.presets[static_cast<size_t>(index)].program =
            position - bankStarts[static_cast<size_t>(bank - 1)];
    }
    // A top-level user "Default" wins over a top-level factory one.
    const auto findTop = [&list](int from, int to, const std::vector<std::string>& names)
    {
        // Without this check the backward search could return a "Default" that lies only in a
        // sub-folder.
        if (std::find(names.begin(), names.end(), "Default") == names.end())
        {
            return -1;
        }
        // Top-level files come after those of the sub-folders, so the last "Default" is the one.
        for (int index = to - 1; index >= from; --index)
        {
            const SPresetEntry& entry = list.presets[static_cast<size_t>(index)];
            if (entry.name == "Default")
            {
                return index;
            }
        }
        return -1;
    };
    list.defaultPreset = findTop(factoryCount, static_cast<int>(list.presets.size()), userTop);
    if (list.defaultPreset < 0)
    {
        list.defaultPreset = findTop(0, factoryCount, factoryTop);
    }
    return list;
}

SPlugInFolders FindPlugInFolders(CPlugInLibrary& library)
{
    constexpr int32_t kNameLength = 255;
    // The extra zeroed byte keeps the name terminated even when all 255 characters are filled.
    char maker[kNameLength + 1] = {};
    library.PlugIn().GetManufacturerName(maker, kNameLength);
    SRTASEffectTypeInfo type{};
    library.PlugIn().GetEffectTypeInfo(0, &type);
    return FindPlugInFolders(library.GetPath(), maker, type.outputChannels == 1 ? "Mono" : "Stereo");
}

} // namespace MvPlatform
