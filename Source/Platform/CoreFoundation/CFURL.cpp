#include "Platform/CoreFoundation/BundleLayout.h"
#include "Platform/CoreFoundation/CFObject.h"

#include <sys/stat.h>

namespace MvPlatform
{

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory)
{
    if (filePath == nullptr || pathStyle != kCFURLPOSIXPathStyle)
        return nullptr;
    return new CFURLObject(filePath->m_Text, isDirectory != 0);
}

Boolean CFURLCopyResourcePropertyForKey(CFURLRef url, CFStringRef key, void* propertyValueTypeRefPtr,
                                        CFErrorRef* error)
{
    if (error != nullptr)
        *error = nullptr;
    if (url == nullptr || key == nullptr || propertyValueTypeRefPtr == nullptr)
        return false;
    CFTypeRef* value = static_cast<CFTypeRef*>(propertyValueTypeRefPtr);
    struct stat status;
    if (stat(url->m_Path.c_str(), &status) != 0)
        return false;
    if (key != kCFURLIsPackageKey && key->m_Text != kCFURLIsPackageKey->m_Text)
    {
        *value = nullptr;
        return true;
    }
    bool isPackage = S_ISDIR(status.st_mode) && HasPackageExtension(LastPathComponent(url->m_Path));
    *value = isPackage ? kCFBooleanTrue : kCFBooleanFalse;
    return true;
}

} // namespace MvPlatform
