#pragma once

// A range of a text or a list: its start and its length.

#include "Platform/ObjCRuntime/ObjCRuntime.h"

namespace MvPlatform
{

struct NSRange
{
    NSUInteger location;
    NSUInteger length;
};

inline NSRange NSMakeRange(NSUInteger location, NSUInteger length)
{
    return NSRange{location, length};
}

} // namespace MvPlatform
