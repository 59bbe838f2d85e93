#pragma once

namespace Morvane::Graphics
{

// A drawable graphic: a picture that widgets draw, such as the icon of an action. Holders keep it as
// a pointer to const and delete it through this destructor when they own it.
class I2DGraphics
{
public:
    virtual ~I2DGraphics() = default;
};

} // namespace Morvane::Graphics
