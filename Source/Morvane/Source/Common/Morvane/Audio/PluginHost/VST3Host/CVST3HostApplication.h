#pragma once

#include "Platform/VST3/HostApplication.h"

namespace Morvane::Audio::VST3Host
{

// The host context the framework hands to a hosted VST 3 component and controller at initialize:
// the stand-in's host application under the framework's own name. Owned by the plug-in adapter, which
// deletes it after the plug-in is terminated; plug-ins may call it from any thread, and it keeps no
// state beyond its reference count.
class CVST3HostApplication final : public MvPlatform::HostApplication
{
public:
    // The name hosted plug-ins see.
    static constexpr const char* kHostName = "Quendrix's VST3 Host";

    // kHostName, at most 127 UTF-16 units and a zero.
    MvPlatform::tresult getName(MvPlatform::String128 name) override;
};

} // namespace Morvane::Audio::VST3Host
