#pragma once

#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::DataModel
{

// A model object that loads its value from a file itself: the skin's load-object action and files
// dropped on a widget reach it through the object's dynamic object.
class IFileLoader
{
public:
    // False when the file could not be loaded; the object is then unchanged.
    virtual bool Load(const char* path) = 0;
    virtual ~IFileLoader() = default;
};

} // namespace Morvane::DataModel

MV_RUNTIME_TYPE_INFO(DataModel::IFileLoader, Morvane::DataModel::IFileLoader);
