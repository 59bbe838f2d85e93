#pragma once

// The installed package: maker, package name and variant ("Stereo" or "Mono"). The plug-in builds one
// at start-up and derives its file paths from the three texts; it never changes afterwards and may be
// read from any thread.

namespace Morvane::Audio::Plugin
{

class IPackageInfo
{
public:
    // Never null.
    virtual const char* GetMakerName() const = 0;
    virtual const char* GetPackageName() const = 0;
    virtual const char* GetVariantName() const = 0;
    virtual ~IPackageInfo() = default;
};

} // namespace Morvane::Audio::Plugin
