#pragma once

// Stand-in of Foundation's standard-folder search over the Linux folder conventions:
//
//   user Documents (9)            $XDG_DOCUMENTS_DIR, else $HOME/Documents
//   user Library (5)              $XDG_CONFIG_HOME, else $HOME/.config
//   user Application Support (14) $XDG_DATA_HOME, else $HOME/.local/share
//   local domain (5, 14)          the first folder of $XDG_CONFIG_DIRS, else /etc/xdg
//   local applications (1)        /usr/local
//   temporary folder              $TMPDIR, else /tmp
//
// The home folder is $HOME, else the password database's. Under a folder root R (World's: its
// SetFolderRoot, else MV_PLATFORM_HOME), R is the home and the folders are R/Documents, R/.config,
// R/.local/share, R/local and R/tmp, so that tests and scripts never touch a real home. Relative
// XDG values are ignored, as the XDG rules say. Nothing here creates folders; the environment is
// read on every call. Any thread.
//
// Absolute platform paths under "/Library/" (the machine-wide plug-in folders) have no Linux
// counterpart: under a folder root R they live in R/Library/..., and without one they stay as they
// are, which finds nothing on Linux. They are never mapped onto the folders where Linux keeps its own
// plug-ins.

#include "Platform/CoreFoundation/CoreFoundation.h"

#include <string>

namespace MvPlatform
{

typedef NSUInteger NSSearchPathDirectory;
constexpr NSSearchPathDirectory NSApplicationDirectory = 1;
constexpr NSSearchPathDirectory NSLibraryDirectory = 5;
constexpr NSSearchPathDirectory NSDocumentDirectory = 9;
constexpr NSSearchPathDirectory NSApplicationSupportDirectory = 14;

typedef NSUInteger NSSearchPathDomainMask;
constexpr NSSearchPathDomainMask NSUserDomainMask = 1;
constexpr NSSearchPathDomainMask NSLocalDomainMask = 2;

// The folders of the directory in each domain of the mask, user domain first, as NSString objects;
// with expandTilde NO a path inside the home folder starts with "~". Other directories and domains
// give no entry. The array is autoreleased.
MV_PLATFORM_API NSArray* NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                             NSSearchPathDomainMask domainMask, BOOL expandTilde);
// Autoreleased.
MV_PLATFORM_API NSString* NSHomeDirectory();
MV_PLATFORM_API NSString* NSTemporaryDirectory();

// Where an absolute platform path is on disk. A path that begins "/Library/" and, once "." and ".."
// are resolved, still lies inside /Library becomes R/Library/... (resolved, so that it cannot leave
// R/Library) under a folder root R; every other path, and every path without a folder root, is
// answered unchanged. Null gives an empty text.
MV_PLATFORM_API std::string PathOnDisk(const char* platformPath);

} // namespace MvPlatform
