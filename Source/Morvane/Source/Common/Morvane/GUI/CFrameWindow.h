#pragma once

// The frame of hosted plug-in editors: a titled, closable window of the kind "CWindow" into which
// the plug-in hosting action places the hosted plug-in's own view. GUI thread.

#include "Morvane/GUI/CWindow.h"

namespace Morvane::GUI
{

class CFrameWindow : public CWindow
{
public:
    CFrameWindow() = default;
    ~CFrameWindow() override;

    // An NSWindow with style mask 3 (titled and closable), as CreateTitledWindow makes.
    bool CreateNative(void* ownerWindow) override;
};

} // namespace Morvane::GUI
