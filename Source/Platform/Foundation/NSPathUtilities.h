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

#include "Platform/CoreFoundation/CoreFoundation.h"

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

} // namespace MvPlatform
