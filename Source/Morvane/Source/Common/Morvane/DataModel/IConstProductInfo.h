#pragma once

#include "Morvane/DataModel/IObjectInfo.h"

namespace Morvane::DataModel::Objects
{

// The read-only description of the product: its name and description (the object information), its
// maker, a short name, a version and a copyright. The DSP framework's product information derives
// from it; the About window reads it.
class IConstProductInfo : public virtual IConstObjectInfo
{
public:
    // Never null.
    virtual const char* GetMaker() const = 0;
    // The short name, or the name when the short name is empty.
    virtual const char* GetShortName() const = 0;
    // The text, or null when there is none.
    virtual const char* GetVersion() const = 0;
    virtual const char* GetCopyright() const = 0;
};

} // namespace Morvane::DataModel::Objects
