#pragma once

// The identity that marks a module as one of this stand-in's VST 3 modules: an exported data record
// that the loader finds in the module's dynamic symbol table before it runs any of the module's code,
// and whose magic and version it compares once the module is loaded. A module without it, or with
// another version, is refused before "bundleEntry" or "GetPluginFactory" is called.

#include "Platform/VST3/VST3Base.h"

#include <string>

namespace MvPlatform
{

struct VST3ModuleIdentity
{
    uint32 magic;
    uint32 version;
};

// "MvV3": differs from the VST 2 stand-in's magic, so a module of one kind never passes for the other.
inline constexpr uint32 kVST3ModuleIdentityMagic = 0x4D765633u;
inline constexpr uint32 kVST3ModuleIdentityVersion = 1;

#define MV_VST3_MODULE_IDENTITY_SYMBOL MvVST3ModuleIdentity
#define MV_VST3_STRINGIZE_(name) #name
#define MV_VST3_STRINGIZE(name) MV_VST3_STRINGIZE_(name)
inline constexpr const char* kVST3ModuleIdentityName = MV_VST3_STRINGIZE(MV_VST3_MODULE_IDENTITY_SYMBOL);
inline constexpr const char* kVST3BundleExtension = ".vst3";

// The loader's check before anything of a module is loaded, made on the files alone through the
// CoreFoundation stand-in's reading of the executable's symbols: the path is a ".vst3" bundle folder
// whose executable is an ELF shared object for this machine exporting the identity with our magic
// and version. A plain shared object given by its own path is refused: our modules are bundles. On
// false, reason (when given) receives one line naming the file and what is wrong.
bool CheckVST3ModuleFiles(const char* modulePath, std::string* reason);

// The same comparison once the module is loaded, over the identity's address as the loaded module
// exports it (null when it does not).
bool CheckVST3LoadedIdentity(const void* identity, const char* modulePath, std::string* reason);

} // namespace MvPlatform

// Placed once at namespace scope in a module's source: exports the identity of the current version.
#define MV_VST3_EXPORT_MODULE_IDENTITY()                                                              \
    extern "C" __attribute__((visibility("default"), used))                                           \
    const ::MvPlatform::VST3ModuleIdentity MV_VST3_MODULE_IDENTITY_SYMBOL = {                         \
        ::MvPlatform::kVST3ModuleIdentityMagic, ::MvPlatform::kVST3ModuleIdentityVersion}
