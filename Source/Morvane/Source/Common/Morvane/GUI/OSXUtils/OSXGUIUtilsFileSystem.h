#pragma once

// The platform's standard folders, for the plug-in's preferences and presets. Each function writes a
// new array-new path (UTF-8, as the platform gives it) into its out parameter, which the caller
// deletes with delete[]; the out parameter is null when the platform has no such folder. Part of the
// native GUI layer's own small library, like the other Cocoa helpers, so that layers below the GUI
// use them without linking it. Any thread.

namespace Morvane::GUI::OSXGUIUtils
{

// The local domain's Application Support folder joined with "Preferences".
void GetSharedPreferencesFolder(char** path);

// The user domain's Library folder joined with "Preferences".
void GetUserPreferencesFolder(char** path);

// The user domain's Documents folder.
void GetUserDocumentsFolder(char** path);

} // namespace Morvane::GUI::OSXGUIUtils
