#pragma once

#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"

namespace Morvane::Audio::Plugin
{

// The plug-in core that host wrappers and the facade create, one per plug-in instance. It runs on the
// process-wide static settings of this image, whose paths come from the first instance's package
// information.
class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
    // Takes ownership of the record's filter and editor.
    explicit CAudioPluginInternals(const AudioPluginCreationInfo& info);
    ~CAudioPluginInternals() override;
};

} // namespace Morvane::Audio::Plugin
