#pragma once

#include "Morvane/DataModel/IDynamicPropertyValueLoader.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Audio::VST3Host
{

// Makes a VST 3 plug-in slot value from a module dropped on or opened into a plug-in slot: the module's
// first audio class. Created by class identifier through the objects factory. Main thread.
class CVST3PluginPropertyLoader : public DataModel::Objects::IDynamicPropertyValueLoader
{
public:
    // A new slot value with the module's first audio class loaded, also handed to the command when one
    // is given; null, with no command run, when the module has no such class or it cannot be loaded.
    DataModel::Objects::IDynamicPropertyValue*
    Load(const char* path, Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* onCreate) override;
};

} // namespace Morvane::Audio::VST3Host

MV_RUNTIME_TYPE_INFO(Audio::VST3Host::CVST3PluginPropertyLoader,
                     Morvane::Audio::VST3Host::CVST3PluginPropertyLoader);
