#include "Platform/CoreFoundation/CFTypeID.h"

#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFURL.h"

namespace MvPlatform
{
namespace
{
CFTypeID IdentityOf(Class cls)
{
    return reinterpret_cast<CFTypeID>(cls);
}
} // namespace

CFTypeID CFGetTypeID(CFTypeRef object)
{
    if (object == nullptr)
    {
        return 0;
    }
    // CFBoolean comes before NSNumber, of which it is a kind.
    const Class families[] = {CFBoolean::class_(), NSNumber::class_(), NSString::class_(), NSData::class_(),
                              NSArray::class_(),   NSDictionary::class_(), NSURL::class_()};
    const id value = ObjectOfReference(object);
    for (Class family : families)
    {
        if (value->isKindOfClass(family))
        {
            return IdentityOf(family);
        }
    }
    return IdentityOf(object_getClass(value));
}

CFTypeID CFStringGetTypeID()
{
    return IdentityOf(NSString::class_());
}

CFTypeID CFNumberGetTypeID()
{
    return IdentityOf(NSNumber::class_());
}

CFTypeID CFBooleanGetTypeID()
{
    return IdentityOf(CFBoolean::class_());
}

CFTypeID CFDataGetTypeID()
{
    return IdentityOf(NSData::class_());
}

CFTypeID CFArrayGetTypeID()
{
    return IdentityOf(NSArray::class_());
}

CFTypeID CFDictionaryGetTypeID()
{
    return IdentityOf(NSDictionary::class_());
}

CFTypeID CFURLGetTypeID()
{
    return IdentityOf(NSURL::class_());
}

} // namespace MvPlatform
