#pragma once

// What system widgets ask of the windowless widget they are created in: the system widget that hosts
// the light widget tree, and the light widget's place in the host's view. GUI thread.

#include "Morvane/Core/C2DRectangle.h"

namespace Morvane::GUI
{

class IWidget;

class ILightWidget
{
public:
    // Null while the light widget is in no hosted tree.
    virtual IWidget* GetHostWidget() const = 0;
    // In the host view's top-left coordinates.
    virtual Core::C2DPoint GetAbsolutePosition() const = 0;
    virtual ~ILightWidget() = default;
};

} // namespace Morvane::GUI
