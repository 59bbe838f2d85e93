#include "Morvane/GUI/CFrameWindow.h"

#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

CFrameWindow::~CFrameWindow() = default;

bool CFrameWindow::CreateNative(void* ownerWindow)
{
    return CreateNativeWindow(ownerWindow, NSWindow::class_(), "CWindow",
                              NSTitledWindowMask | NSClosableWindowMask);
}

} // namespace Morvane::GUI
