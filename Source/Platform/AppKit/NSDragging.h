#pragma once

// Stand-in of AppKit's drag operation masks. The dragging session, its items and the destination
// callbacks are not modelled yet. Main thread.

#include "Platform/Foundation/Foundation.h"

namespace MvPlatform
{

typedef NSUInteger NSDragOperation;
constexpr NSDragOperation NSDragOperationNone = 0;
constexpr NSDragOperation NSDragOperationCopy = 1;
constexpr NSDragOperation NSDragOperationLink = 2;
constexpr NSDragOperation NSDragOperationGeneric = 4;
constexpr NSDragOperation NSDragOperationPrivate = 8;
constexpr NSDragOperation NSDragOperationMove = 16;
constexpr NSDragOperation NSDragOperationDelete = 32;

} // namespace MvPlatform
