#pragma once

// Stand-in of Foundation's standard-folder search over the Linux folder conventions:
//
//   user Documents (9)            $XDG_DOCUMENTS_DIR, else $HOME/Documents
//   user Library (5)              $XDG_CONFIG_HOME, else $HOME/.config
//   user Application Support (14) $XDG_DATA_HOME, else $HOME/.local/share
//   local domain (5, 14)          the first folder of $XDG_CONFIG_DIRS, else /etc/xdg
//
// The home folder is $HOME, else the password database's. When MV_PLATFORM_HOME is set to a folder R,
// R is the home and the folders are R/Documents, R/.config, R/.local/share and R/local, so that tests
// and scripts never touch a real home. Relative XDG values are ignored, as the XDG rules say. Nothing
// here creates folders; the environment is read on every call.

#include "Platform/Foundation/Foundation.h"

namespace MvPlatform
{

typedef NSUInteger NSSearchPathDirectory;
constexpr NSSearchPathDirectory NSLibraryDirectory = 5;
constexpr NSSearchPathDirectory NSDocumentDirectory = 9;
constexpr NSSearchPathDirectory NSApplicationSupportDirectory = 14;

typedef NSUInteger NSSearchPathDomainMask;
constexpr NSSearchPathDomainMask NSUserDomainMask = 1;
constexpr NSSearchPathDomainMask NSLocalDomainMask = 2;

// The folders of the directory in each domain of the mask, user domain first, as NSString objects;
// with expandTilde NO a path inside the home folder starts with "~". Other directories and domains
// give no entry. The array is borrowed: it stays valid until the next search on the same thread.
MV_PLATFORM_API NSArray* NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                             NSSearchPathDomainMask domainMask, BOOL expandTilde);

} // namespace MvPlatform
