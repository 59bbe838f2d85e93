/*
 * Decides whether a module is one of ours, first from its files and then from its loaded identity
 * record. Both checks compare magic and version with the constants this program was built with,
 * and both report failure through RefuseModule.
 */
#include "Platform/VST3/ModuleIdentity.h"

#include "Platform/CoreFoundation/CFBundle.h"

#include <cstring>
#include <sys/stat.h>

namespace MvPlatform
{

namespace
{

// Returns false in every case, so a check can store its reason and fail in one statement.
bool RefuseModule(std::string* reason, const std::string& text)
{
    if (reason != nullptr)
    {
        *reason = text;
    }
    return false;
}

} // namespace

bool CheckVST3ModuleFiles(const char* modulePath, std::string* reason)
{
    if (modulePath == nullptr || modulePath[0] == '\0')
    {
        return RefuseModule(reason, "no VST 3 module path given");
    }
    std::string path = modulePath;
    // Trailing slashes would hide the extension; the size test keeps a lone "/" from becoming
    // empty.
    while (path.size() > 1 && path.back() == '/')
    {
        path.pop_back();
    }
    const std::size_t extension = std::strlen(kVST3BundleExtension);
    // The name needs something before the extension: for "/a/.vst3" the character at 8 - 5 - 1 = 2
    // is a slash, so it is refused. The size test comes first and keeps that index from going
    // below 0.
    if (path.size() <= extension || path.compare(path.size() - extension, extension, kVST3BundleExtension) != 0 ||
        path[path.size() - extension - 1] == '/')
    {
        return RefuseModule(reason, path + ": not a \".vst3\" bundle");
    }
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    {
        return RefuseModule(reason, path + ": not a \".vst3\" bundle folder");
    }
    VST3ModuleIdentity identity{};
    std::string why;
    // Copies the record out of the executable file, so its fields can be compared with none of the
    // module's code run.
    if (!BundleExecutableDefinesSymbol(path, kVST3ModuleIdentityName, &why, &identity, sizeof(identity)))
    {
        return RefuseModule(reason, why);
    }
    if (identity.magic != kVST3ModuleIdentityMagic || identity.version != kVST3ModuleIdentityVersion)
    {
        return RefuseModule(reason, path + ": VST 3 module identity of another kind or version (" +
                                        std::to_string(identity.version) + ")");
    }
    return true;
}

bool CheckVST3LoadedIdentity(const void* identity, const char* modulePath, std::string* reason)
{
    const auto* record = static_cast<const VST3ModuleIdentity*>(identity);
    if (record != nullptr && record->magic == kVST3ModuleIdentityMagic &&
        record->version == kVST3ModuleIdentityVersion)
    {
        return true;
    }
    return RefuseModule(reason, std::string(modulePath != nullptr ? modulePath : "") +
                                    ": loaded module without our VST 3 identity");
}

} // namespace MvPlatform
