#pragma once

// For tests: the parts of the process facts that the once-read cache hides.

namespace Morvane::GUI::OSXGUIUtils::detail
{

// The host process kind of a Flavor.
int HostProcessKindOfFlavor(int flavor);
// The generation of an AppKit release number.
int AppKitGenerationOf(double versionNumber);
// Forgets the Flavor read, so that the next call reads it again.
void ForgetProcessFlavor();

} // namespace Morvane::GUI::OSXGUIUtils::detail
