/*
 * Wraps a one-line reason in an error object: Make fills the text once after alloc, ReportError
 * hands that single reference through an optional out pointer, and CFErrorCopyDescription builds a
 * separate string from the text.
 */
#include "Platform/CoreFoundation/CFError.h"

namespace MvPlatform
{
namespace
{
const Class registered = CFErrorObject::class_();
} // namespace

MV_DEFINE_BUILTIN_CLASS(CFErrorObject, "CFError", NSObject::class_())

void CFErrorObject::AddMethods(Class) {}

CFErrorObject* CFErrorObject::Make(const std::string& description)
{
    CFErrorObject* error = alloc();
    error->m_Description = description;
    return error;
}

CFStringRef CFErrorCopyDescription(CFErrorRef error)
{
    return error != nullptr ? NSString::Make(error->Description()) : nullptr;
}

void ReportError(CFErrorRef* error, const std::string& description)
{
    if (error != nullptr)
    {
        *error = CFErrorObject::Make(description);
    }
}

} // namespace MvPlatform
