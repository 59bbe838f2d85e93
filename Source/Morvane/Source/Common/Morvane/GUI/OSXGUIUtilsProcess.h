#pragma once

// Facts about the process the framework runs in: Cocoa made usable inside a Carbon host, the host's
// process kind from its "Flavor", and the AppKit release as a generation number. Any thread.

namespace MvPlatform
{
class NSApplication;
}

namespace Morvane::GUI::OSXGUIUtils
{

// The AppKit releases that start a generation, oldest first.
constexpr int kAppKitGenerationThresholds[] = {824, 949, 1038, 1138, 1187, 1265, 1343, 1389};

// Loads Cocoa for use inside a Carbon host; every widget base and window base calls it.
void InitializeCocoa();
MvPlatform::NSApplication* GetSharedApplication();

// The process information's "Flavor", read once for the process; -1 when it could not be read.
int GetProcessFlavor();
// 1 for Flavor 2, 2 for Flavor 3, 0 otherwise.
int GetHostProcessKind();
// How many of the thresholds the whole part of NSAppKitVersionNumber reaches: 0 below 824, 8 at 1389
// and above.
int GetAppKitGeneration();

} // namespace Morvane::GUI::OSXGUIUtils
