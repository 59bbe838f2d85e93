#pragma once

// A widget's or window's default native handling: lets the native superclass answer a callback the
// framework did not take. Main thread.

#include "Morvane/GUI/IEvent.h"

namespace Morvane::GUI
{

class IWindowProc
{
public:
    virtual void CallDefaultHandler(INativeEvent* event) = 0;
    virtual ~IWindowProc() = default;
};

} // namespace Morvane::GUI
