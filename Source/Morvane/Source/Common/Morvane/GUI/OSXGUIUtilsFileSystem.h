#pragma once

// The platform's standard folders, for the plug-in's preferences and presets. Each function writes a
// new array-new path (UTF-8, as the platform gives it) into its out parameter, which the caller
// deletes with delete[]; the out parameter is null when the platform has no such folder. Inline, like
// the other Cocoa helpers, so that layers below the GUI use them without linking it. Any thread.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CFilePath.h"
#include "Platform/Foundation/Foundation.h"
#include "Platform/Foundation/NSPathUtilities.h"

namespace Morvane::GUI::OSXGUIUtils
{

namespace Private
{

// The first folder the search answers, with the component appended when one is given; null when the
// search answers none.
inline char* SearchFolder(MvPlatform::NSSearchPathDirectory directory, MvPlatform::NSSearchPathDomainMask domain,
                          const char* component)
{
    using namespace MvPlatform;
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    char* result = nullptr;
    NSArray* folders = NSSearchPathForDirectoriesInDomains(directory, domain, YES);
    if (folders != nil && folders->count() > 0)
    {
        id first = folders->objectAtIndex(0);
        if (first->isKindOfClass(NSString::class_()))
        {
            Core::CCharString path(static_cast<NSString*>(first)->UTF8String());
            if (component != nullptr)
            {
                Core::CFilePath::Append(path, component);
            }
            result = path.CreateCopy();
        }
    }
    pool->release();
    return result;
}

} // namespace Private

// The local domain's Application Support folder joined with "Preferences".
inline void GetSharedPreferencesFolder(char** path)
{
    *path = Private::SearchFolder(MvPlatform::NSApplicationSupportDirectory, MvPlatform::NSLocalDomainMask,
                                  "Preferences");
}

// The user domain's Library folder joined with "Preferences".
inline void GetUserPreferencesFolder(char** path)
{
    *path = Private::SearchFolder(MvPlatform::NSLibraryDirectory, MvPlatform::NSUserDomainMask, "Preferences");
}

// The user domain's Documents folder.
inline void GetUserDocumentsFolder(char** path)
{
    *path = Private::SearchFolder(MvPlatform::NSDocumentDirectory, MvPlatform::NSUserDomainMask, nullptr);
}

} // namespace Morvane::GUI::OSXGUIUtils
