/*
 * Binds the plug-in core to the static settings shared by the image and adds no behaviour.
 */
#include "Morvane/Audio/Plugin/CAudioPluginInternals.h"

namespace Morvane::Audio::Plugin
{

CAudioPluginInternals::CAudioPluginInternals(const AudioPluginCreationInfo& info)
    : CAudioPluginInternalsBase(info, GetStaticSettings(info.packageInfo))
{
}

CAudioPluginInternals::~CAudioPluginInternals() = default;

} // namespace Morvane::Audio::Plugin
