#pragma once

// The identity that marks a module as one of this stand-in's VST 3 modules: an exported data record
// that the loader finds in the module's dynamic symbol table before it runs any of the module's code,
// and whose magic and version it compares once the module is loaded. A module without it, or with
// another version, is refused before "bundleEntry" or "GetPluginFactory" is called.

#include "Platform/VST3/VST3Base.h"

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

} // namespace MvPlatform

// Placed once at namespace scope in a module's source: exports the identity of the current version.
#define MV_VST3_EXPORT_MODULE_IDENTITY()                                                              \
    extern "C" __attribute__((visibility("default"), used))                                           \
    const ::MvPlatform::VST3ModuleIdentity MV_VST3_MODULE_IDENTITY_SYMBOL = {                         \
        ::MvPlatform::kVST3ModuleIdentityMagic, ::MvPlatform::kVST3ModuleIdentityVersion}
