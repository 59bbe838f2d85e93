#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/Foundation/Foundation.h"
#include "Platform/Foundation/NSPathUtilities.h"

namespace Morvane::GUI::OSXGUIUtils
{

namespace
{

// The first folder the search answers, with the component appended when one is given; null when the
// search answers none.
char* SearchFolder(MvPlatform::NSSearchPathDirectory directory, MvPlatform::NSSearchPathDomainMask domain,
                   const char* component)
{
    using namespace MvPlatform;
    NSAutoreleasePool* pool = nil;
    CreateAutoreleasePool(pool);
    char* result = nullptr;
    NSArray* folders = NSSearchPathForDirectoriesInDomains(directory, domain, YES);
    if (folders != nil && folders->count() > 0)
    {
        auto* first = static_cast<NSString*>(CastObjCObject(folders->objectAtIndex(0), NSString::class_()));
        if (first != nil)
        {
            Core::CCharString path(first->UTF8String());
            if (component != nullptr)
            {
                Core::CFilePath::Append(path, component);
            }
            result = path.CreateCopy();
        }
    }
    ReleaseAutoreleasePool(pool);
    return result;
}

} // namespace

void GetSharedPreferencesFolder(char** path)
{
    *path =
        SearchFolder(MvPlatform::NSApplicationSupportDirectory, MvPlatform::NSLocalDomainMask, "Preferences");
}

void GetUserPreferencesFolder(char** path)
{
    *path = SearchFolder(MvPlatform::NSLibraryDirectory, MvPlatform::NSUserDomainMask, "Preferences");
}

void GetUserDocumentsFolder(char** path)
{
    *path = SearchFolder(MvPlatform::NSDocumentDirectory, MvPlatform::NSUserDomainMask, nullptr);
}

} // namespace Morvane::GUI::OSXGUIUtils
