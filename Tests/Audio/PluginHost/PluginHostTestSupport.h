#pragma once

// What the hosting tests of every format share: copies of a test plug-in's executable placed as bundles
// in the test's folder root, whose loaded code stays for the process as a host's does; the host's audio
// set-up; the texts of a slot stream; a recorder of the values a loader hands over.

#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/Audio/PluginHost/detail/UserPluginModules.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"
#include "Support/NativeWorldTest.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Morvane::Tests
{

// A host's stereo set-up at the rate given, 256 frames a block at most.
inline Audio::DSP::AudioInitInfo HostSetUpAt(double sampleRate)
{
    Audio::DSP::AudioInitInfo info;
    info.sampleRate = sampleRate;
    info.maxBlockSize = 256;
    info.inputChannels = 2;
    info.outputChannels = 2;
    return info;
}

// The text under the name in a slot stream, or "<absent>".
inline std::string SlotStreamText(const Serialization::IReadDataStream& stream, const char* name)
{
    char* text = nullptr;
    if (!stream.ReadString(name, text) || text == nullptr)
    {
        return "<absent>";
    }
    const std::string result(text);
    delete[] text;
    return result;
}

// Records the values a plug-in loader hands over.
class CRecordingLoadCommand : public Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>
{
public:
    void Execute(DataModel::Objects::IDynamicPropertyValue* value) override { m_Values.push_back(value); }
    std::vector<DataModel::Objects::IDynamicPropertyValue*> m_Values;
};

class PluginBundleTest : public NativeWorldTest
{
protected:
    void TearDown() override
    {
        // A bundle stays loaded for the process once its code is loaded, as the test plug-ins' own
        // bundles do; those this test placed and loaded are counted so.
        for (const std::string& bundle : m_Placed)
        {
            KeepBundleForProcess(bundle);
        }
        NativeWorldTest::TearDown();
    }

    // The executable a bundle placed here holds: named after the bundle, as the bundle layout wants.
    static std::string PlacedExecutable(const std::string& bundle)
    {
        return bundle + "/Contents/x86_64-linux/" + std::filesystem::path(bundle).stem().string() + ".so";
    }

    // Copies the executable into a bundle in the folder (relative to the folder root) under the bundle
    // name given; answers the bundle's path.
    std::string PlaceBundleCopy(const std::string& relative, const std::string& executable)
    {
        namespace fs = std::filesystem;
        const std::string bundle = FolderRoot() + "/" + relative;
        fs::create_directories(fs::path(PlacedExecutable(bundle)).parent_path());
        fs::copy_file(executable, PlacedExecutable(bundle), fs::copy_options::overwrite_existing);
        m_Placed.push_back(bundle);
        return bundle;
    }

    // Whether the executable of a placed bundle has been loaded into the process.
    static bool IsCodeLoaded(const std::string& bundle)
    {
        void* image = dlopen(PlacedExecutable(bundle).c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (image == nullptr)
        {
            return false;
        }
        dlclose(image);
        return true;
    }

    // Remembers the module as one the user picked by hand, as the plug-in menu does: stored slots
    // naming it open it from then on, wherever it lies.
    static void PickedByUser(const std::string& module)
    {
        Core::CCharString reason;
        EXPECT_TRUE(Audio::PluginHost::detail::RememberUserModule(module.c_str(), &reason))
            << reason.GetString();
    }

    static void KeepBundleForProcess(const std::string& path)
    {
        using namespace MvPlatform;
        CFStringRef text =
            CFStringCreateWithCString(kCFAllocatorDefault, path.c_str(), kCFStringEncodingUTF8);
        CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, true);
        CFRelease(text);
        // The bundle object of the path: the one kept when its code was loaded, else a new one.
        CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
        CFRelease(url);
        if (bundle == nullptr)
        {
            return;
        }
        if (CFBundleIsExecutableLoaded(bundle))
        {
            MakeImmortal(reinterpret_cast<id>(bundle));
        }
        else
        {
            CFRelease(bundle);
        }
    }

private:
    std::vector<std::string> m_Placed;
};

} // namespace Morvane::Tests
