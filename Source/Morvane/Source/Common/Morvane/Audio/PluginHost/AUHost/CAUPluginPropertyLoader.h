#pragma once

#include "Morvane/DataModel/IDynamicPropertyValueLoader.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Audio::AUHost
{

// Makes an Audio Unit plug-in slot value from a component bundle dropped on or opened into a plug-in
// slot: the first unit the bundle declares. Created by class identifier through the objects factory.
// Main thread.
class CAUPluginPropertyLoader : public DataModel::Objects::IDynamicPropertyValueLoader
{
public:
    // A new slot value with the bundle's first unit loaded, also handed to the command when one is
    // given; null, with no command run, when the bundle declares no unit or it cannot be opened.
    DataModel::Objects::IDynamicPropertyValue*
    Load(const char* path, Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* onCreate) override;
};

} // namespace Morvane::Audio::AUHost

MV_RUNTIME_TYPE_INFO(Audio::AUHost::CAUPluginPropertyLoader, Morvane::Audio::AUHost::CAUPluginPropertyLoader);
