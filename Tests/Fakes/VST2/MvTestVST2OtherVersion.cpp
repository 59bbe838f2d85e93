// A module that exports the VST 2 module identity with our magic but another version, and an entry
// point: the loader must refuse it from its file alone, so its code never runs.

#include "Platform/VST2/VST2.h"

extern "C" __attribute__((visibility("default")))
const MvPlatform::MvVST2ModuleIdentityRecord MvVST2ModuleIdentity = {
    MvPlatform::kMvVST2ModuleIdentityMagic, MvPlatform::kMvVST2ModuleIdentityVersion + 1};

extern "C" __attribute__((visibility("default"))) MvPlatform::AEffect*
VSTPluginMain(MvPlatform::audioMasterCallback)
{
    return nullptr;
}
