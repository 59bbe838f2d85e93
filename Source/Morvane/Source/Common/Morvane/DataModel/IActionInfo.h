#pragma once

#include "Morvane/DataModel/IObjectInfo.h"

namespace Morvane::Graphics
{
class I2DGraphics;
}

// The information of an action: the common object information (the name is what buttons and menus show)
// and an optional picture that widgets may draw for it.

namespace Morvane::DataModel::Objects
{

class IConstActionInfo : public virtual IConstObjectInfo
{
public:
    // Null when the action has no picture; it stays owned by the information.
    virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
    ~IConstActionInfo() override = default;
};

class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo
{
public:
    // With owned true the information deletes the picture when it is replaced or destroyed.
    virtual void SetGraphics(const Graphics::I2DGraphics* graphics, bool owned) = 0;
    ~IActionInfo() override = default;
};

} // namespace Morvane::DataModel::Objects
