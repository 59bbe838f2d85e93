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

// The user domain's Library folder.
void GetUserLibraryFolder(char** path);

void GetHomeFolder(char** path);

// The local domain's Applications folder; the three names are kept for code shared with systems
// that tell the program folders apart.
void GetProgramFilesFolder(char** path);
void GetProgramFilesX86Folder(char** path);
void GetProgramFilesX64Folder(char** path);

void GetTemporaryFolder(char** path);

// Where a machine-wide platform folder that the framework names literally (the default plug-in
// folders under "/Library/") is on disk, as the platform maps it; any other path comes back unchanged,
// and a null path gives a null one. The literal form is the one to store (paths kept relative to such
// a folder stay portable); this one only reaches the disk.
void GetPlatformPathOnDisk(const char* platformPath, char** path);

// A new empty file (readable and writable by the user only) in the temporary folder, named the prefix
// and sixteen unique characters; path receives its array-new path. False, with a null path, when the
// file cannot be made. The file is created here, not only named, so that no other process can take the
// name before the caller writes it.
bool CreateTemporaryFile(const char* prefix, char** path);

// A new folder in the temporary folder, named like CreateTemporaryFile's files.
bool CreateTemporaryFolder(const char* prefix, char** path);

// Hands a file, folder or URL to another program: the application "Finder" reveals the target in a
// file window, another application opens the target (or starts alone), and no application opens the
// target with its default program. One pair of double quotes around either text is dropped. The
// program is started directly, never through a shell, and is not waited for, so that the GUI thread
// does not freeze: true when it started. Both texts may come from skins and presets, so a text that
// begins with "-", which the open program would read as an option, is refused with false, as is the
// call with neither text.
bool OpenWithApplication(const char* target, const char* application);

} // namespace Morvane::GUI::OSXGUIUtils
