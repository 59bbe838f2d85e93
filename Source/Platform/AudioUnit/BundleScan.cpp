#include "Platform/AudioUnit/BundleScan.h"

#include "Platform/AudioUnit/ModuleIdentity.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace MvPlatform
{

namespace detail
{
namespace
{

constexpr const char kComponentExtension[] = ".component";

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// The entries of a folder in name order, hidden ones left out; none for a folder that cannot be read.
std::vector<std::string> EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
    {
        return names;
    }
    while (const dirent* entry = readdir(directory))
    {
        if (entry->d_name[0] != '.')
        {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

bool IsSharedObject(const std::string& path)
{
    if (EndsWith(path, ".so"))
    {
        return true;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return false;
    }
    char signature[4] = {};
    const bool elf = std::fread(signature, 1, 4, file) == 4 && std::memcmp(signature, "\x7f" "ELF", 4) == 0;
    std::fclose(file);
    return elf;
}

// The code of a string as a host reads it: its first four bytes, the first in the most significant
// byte, missing ones zero.
bool FourCharCodeOf(CFTypeRef value, OSType& code)
{
    if (value == nullptr || CFGetTypeID(value) != CFStringGetTypeID())
    {
        return false;
    }
    const std::string& text = static_cast<const NSString*>(value)->Bytes();
    if (text.empty())
    {
        return false;
    }
    code = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        code = code << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return true;
}

CFTypeRef ValueOf(CFDictionaryRef dictionary, const char* key)
{
    return CFDictionaryGetValue(dictionary, NSString::MakeConstant(key));
}

struct DeclaredComponent
{
    AudioComponentDescription description{};
    std::string name;
    std::string factory;
};

// The entries the information dictionary declares; false with the reason when one is malformed.
bool ReadDeclarations(CFDictionaryRef info, std::vector<DeclaredComponent>& declared, std::string& reason)
{
    CFTypeRef components = ValueOf(info, "AudioComponents");
    if (components == nullptr)
    {
        return true;
    }
    if (CFGetTypeID(components) != CFArrayGetTypeID())
    {
        reason = "\"AudioComponents\" is not an array";
        return false;
    }
    const auto* array = static_cast<CFArrayRef>(components);
    for (CFIndex index = 0; index < CFArrayGetCount(array); ++index)
    {
        const std::string entry = "entry " + std::to_string(index) + " of \"AudioComponents\"";
        CFTypeRef element = CFArrayGetValueAtIndex(array, index);
        if (CFGetTypeID(element) != CFDictionaryGetTypeID())
        {
            reason = entry + " is not a dictionary";
            return false;
        }
        const auto* dictionary = static_cast<CFDictionaryRef>(element);
        DeclaredComponent component;
        const struct
        {
            const char* key;
            OSType* code;
        } codes[] = {{"type", &component.description.componentType},
                     {"subtype", &component.description.componentSubType},
                     {"manufacturer", &component.description.componentManufacturer}};
        for (const auto& code : codes)
        {
            if (!FourCharCodeOf(ValueOf(dictionary, code.key), *code.code))
            {
                reason = entry + " has no \"" + code.key + "\" code";
                return false;
            }
        }
        CFTypeRef factory = ValueOf(dictionary, "factory");
        if (factory == nullptr || CFGetTypeID(factory) != CFStringGetTypeID() ||
            static_cast<const NSString*>(factory)->Bytes().empty())
        {
            reason = entry + " names no \"factory\" function";
            return false;
        }
        component.factory = static_cast<const NSString*>(factory)->Bytes();
        CFTypeRef name = ValueOf(dictionary, "name");
        if (name != nullptr && CFGetTypeID(name) == CFStringGetTypeID())
        {
            component.name = static_cast<const NSString*>(name)->Bytes();
        }
        declared.push_back(std::move(component));
    }
    return true;
}

bool IsCurrentIdentity(const AudioUnitModuleIdentity& identity)
{
    return identity.magic == kAudioUnitModuleIdentityMagic && identity.version == kAudioUnitModuleIdentityVersion;
}

std::string IdentityText(const AudioUnitModuleIdentity& identity)
{
    return "magic " + std::to_string(identity.magic) + ", version " + std::to_string(identity.version);
}

// Loaded bundles stay loaded: a factory they gave may have made instances that outlive any scan.
CFBundleRef LoadKept(const std::string& path)
{
    CFURLRef url = NSURL::MakeFromPath(path, true);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    if (bundle == nullptr)
    {
        return nullptr;
    }
    MakeImmortal(bundle);
    return CFBundleLoadExecutable(bundle) ? bundle : nullptr;
}

// Adds the bundle's components to the result, or its refusal.
void ScanBundle(const std::string& path, BundleScanResult& result)
{
    // Reasons of the file readers name the file already; the others get the bundle's path.
    auto refuse = [&](const std::string& what) {
        result.refused.push_back({path, what.compare(0, path.size(), path) == 0 ? what : path + ": " + what});
    };

    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    {
        refuse("not a bundle folder");
        return;
    }
    CFDictionaryRef info = nullptr;
    std::string reason;
    if (!ReadBundleInfoDictionary(path, &info, &reason))
    {
        refuse(reason);
        return;
    }
    std::vector<DeclaredComponent> declared;
    const bool readable = ReadDeclarations(info, declared, reason);
    CFRelease(info);
    if (!readable)
    {
        refuse(reason);
        return;
    }
    if (declared.empty())
    {
        return;
    }

    // The file is read, not loaded, until it has shown that it is one of our modules: loading a foreign
    // library would already run its initialisers.
    AudioUnitModuleIdentity identity{};
    if (!BundleExecutableDefinesSymbol(path, kAudioUnitModuleIdentityName, &reason, &identity, sizeof(identity)))
    {
        refuse(reason);
        return;
    }
    if (!IsCurrentIdentity(identity))
    {
        refuse("the module identity is not the current one (" + IdentityText(identity) + ")");
        return;
    }
    for (const DeclaredComponent& component : declared)
    {
        if (!BundleExecutableDefinesSymbol(path, component.factory.c_str(), &reason))
        {
            refuse("the factory \"" + component.factory + "\" is not in the module: " + reason);
            return;
        }
    }

    CFBundleRef bundle = LoadKept(path);
    if (bundle == nullptr)
    {
        refuse("the module cannot be loaded");
        return;
    }
    const auto* loaded = static_cast<const AudioUnitModuleIdentity*>(bundle->Symbol(kAudioUnitModuleIdentityName));
    if (loaded == nullptr || !IsCurrentIdentity(*loaded))
    {
        refuse("the loaded module does not carry the current module identity");
        return;
    }
    std::vector<ScannedComponent> found;
    for (const DeclaredComponent& component : declared)
    {
        auto factory = reinterpret_cast<AudioComponentFactoryFunction>(bundle->Symbol(component.factory.c_str()));
        if (factory == nullptr)
        {
            refuse("the factory \"" + component.factory + "\" cannot be found once loaded");
            return;
        }
        found.push_back({component.description, component.name, factory, path});
    }
    result.components.insert(result.components.end(), found.begin(), found.end());
}

} // namespace

std::vector<std::string> SplitSearchPath(const std::string& text)
{
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t colon = std::min(text.find(':', start), text.size());
        if (colon > start)
        {
            folders.push_back(text.substr(start, colon - start));
        }
        start = colon + 1;
    }
    return folders;
}

BundleScanResult ScanAudioUnitFolders(const std::vector<std::string>& folders)
{
    BundleScanResult result;
    for (const std::string& folder : folders)
    {
        for (const std::string& name : EntriesOf(folder))
        {
            const std::string path = folder + "/" + name;
            if (EndsWith(name, kComponentExtension))
            {
                ScanBundle(path, result);
            }
            else if (IsSharedObject(path))
            {
                result.refused.push_back({path, path + ": a shared object that is not a .component bundle"});
            }
        }
    }
    return result;
}

} // namespace detail
} // namespace MvPlatform
