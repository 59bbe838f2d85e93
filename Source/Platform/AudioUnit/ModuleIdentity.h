#pragma once

// The identity that marks a module as one of this stand-in's Audio Unit modules: an exported data
// record that the bundle loader finds in the module's dynamic symbol table before it runs any of the
// module's code, and whose magic and version it compares once the module is loaded. A module without
// it, or with another version, is refused before any factory is called.

#include "Platform/AudioUnit/AUTypes.h"

namespace MvPlatform
{

struct AudioUnitModuleIdentity
{
    UInt32 magic;
    UInt32 version;
};

// "MvAU": differs from the VST stand-ins' magics, so a module of one kind never passes for another.
inline constexpr UInt32 kAudioUnitModuleIdentityMagic = 0x4D764155u;
inline constexpr UInt32 kAudioUnitModuleIdentityVersion = 1;

#define MV_AU_MODULE_IDENTITY_SYMBOL MvAudioUnitModuleIdentity
#define MV_AU_STRINGIZE_(name) #name
#define MV_AU_STRINGIZE(name) MV_AU_STRINGIZE_(name)
inline constexpr const char* kAudioUnitModuleIdentityName = MV_AU_STRINGIZE(MV_AU_MODULE_IDENTITY_SYMBOL);

} // namespace MvPlatform

// Placed once at namespace scope in a module's source: exports the identity of the current version.
#define MV_AU_EXPORT_MODULE_IDENTITY()                                                                \
    extern "C" __attribute__((visibility("default"), used))                                           \
    const ::MvPlatform::AudioUnitModuleIdentity MV_AU_MODULE_IDENTITY_SYMBOL = {                      \
        ::MvPlatform::kAudioUnitModuleIdentityMagic, ::MvPlatform::kAudioUnitModuleIdentityVersion}
