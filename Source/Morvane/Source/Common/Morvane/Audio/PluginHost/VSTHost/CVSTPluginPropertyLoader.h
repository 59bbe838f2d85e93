#pragma once

#include "Morvane/DataModel/IDynamicPropertyValueLoader.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Audio::VSTHost
{

// Makes a VST 2 plug-in slot value from a bundle dropped on or opened into a plug-in slot. Created by
// class identifier through the objects factory. Main thread.
class CVSTPluginPropertyLoader : public DataModel::Objects::IDynamicPropertyValueLoader
{
public:
    // A new slot value with the bundle's plug-in loaded, also handed to the command when one is given;
    // null, with nothing run, when the bundle cannot be loaded.
    DataModel::Objects::IDynamicPropertyValue*
    Load(const char* path, Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* onCreate) override;
};

} // namespace Morvane::Audio::VSTHost

MV_RUNTIME_TYPE_INFO(Audio::VSTHost::CVSTPluginPropertyLoader,
                     Morvane::Audio::VSTHost::CVSTPluginPropertyLoader);
