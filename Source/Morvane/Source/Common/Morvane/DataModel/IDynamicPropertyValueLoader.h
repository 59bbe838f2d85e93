#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::DataModel::Objects
{

// Reads a file of one type into a new custom property value (a hosted plug-in's preset or state file).
// The skin names one loader class per file type; the property's metadata hands them out by name.
class IDynamicPropertyValueLoader
{
public:
    // A new value owned by the caller, or null when the file could not be read. The command, when
    // given, runs on the new value before it is filled.
    virtual IDynamicPropertyValue* Load(const char* path,
                                        Core::TIArgCommand<IDynamicPropertyValue*>* onCreate) = 0;
    virtual ~IDynamicPropertyValueLoader() = default;
};

} // namespace Morvane::DataModel::Objects

MV_RUNTIME_TYPE_INFO(DataModel::Objects::IDynamicPropertyValueLoader,
                     Morvane::DataModel::Objects::IDynamicPropertyValueLoader);
