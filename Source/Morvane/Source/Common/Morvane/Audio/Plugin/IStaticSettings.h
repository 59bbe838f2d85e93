#pragma once

#include "Morvane/Containers/IVector.h"
#include "Morvane/DataModel/IParamInfo.h"

namespace Morvane::Audio::Plugin
{

class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;

// The settings every plug-in core of the process shares: the file paths and the global default
// settings. The plug-in core knows it as its nested static settings interface.
class IStaticSettings
{
public:
    // Initialises the default CC settings for the parameters and loads the global settings file;
    // only the first call of the process does anything.
    virtual void
    LoadGlobalSettings(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                       const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) = 0;
    virtual CAudioPluginDefaultSettings* GetDefaultSettings() = 0;
    virtual const IAudioPluginDataPath* GetDataPath() const = 0;
    virtual ~IStaticSettings() = default;
};

} // namespace Morvane::Audio::Plugin
