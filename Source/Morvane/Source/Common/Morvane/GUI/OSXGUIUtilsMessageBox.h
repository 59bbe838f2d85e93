#pragma once

// Modal message boxes on Cocoa alerts: the three fixed-style boxes, and the box with up to four
// buttons and an optional time-out that answers the pressed button's index. Main thread; the boxes
// run a modal loop and return when it ends.

namespace Morvane::GUI::OSXGUIUtils
{

// The NSAlert styles.
constexpr unsigned long kWarningAlertStyle = 0;
constexpr unsigned long kInformationalAlertStyle = 1;
constexpr unsigned long kCriticalAlertStyle = 2;

// Null texts show as empty. The parent is not used: alerts are application-modal.
void ShowMessageBox(void* parent, const char* informativeText, const char* messageText, unsigned long alertStyle);

} // namespace Morvane::GUI::OSXGUIUtils
