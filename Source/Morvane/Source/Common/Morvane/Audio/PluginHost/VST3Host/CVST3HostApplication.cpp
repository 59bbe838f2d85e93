/*
 * Answers a plug-in's request for the host's name by converting the UTF-8 constant into the
 * caller's UTF-16 buffer, refusing a null one.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3HostApplication.h"

#include "Platform/VST3/UTF16.h"

namespace Morvane::Audio::VST3Host
{

MvPlatform::tresult CVST3HostApplication::getName(MvPlatform::String128 name)
{
    if (name == nullptr)
    {
        return MvPlatform::kInvalidArgument;
    }
    MvPlatform::ConvertUTF8ToUTF16(kHostName, name, 128);
    return MvPlatform::kResultOk;
}

} // namespace Morvane::Audio::VST3Host
