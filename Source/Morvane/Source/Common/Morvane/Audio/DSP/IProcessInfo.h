#pragma once

#include "Morvane/Audio/DSP/IIOConfiguration.h"
#include "Morvane/Containers/IVector.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// Which audio inputs and outputs a filter or a hosted plug-in can work with: the main
// configuration (this object seen as its IIOConfiguration base), a list of alternative
// configurations and the index of the default one.
class IProcessInfo : public virtual IIOConfiguration
{
public:
    // The object's own collection of alternatives.
    virtual Containers::IVector<IIOConfiguration>& GetConfigurations() = 0;
    virtual const Containers::IVector<IIOConfiguration>& GetConfigurations() const = 0;
    // -1 means the main configuration; nothing checks it against the alternatives.
    virtual std::int32_t GetDefaultConfigurationIndex() const = 0;
};

} // namespace Morvane::Audio::DSP
