#pragma once

// Error objects: the reason a call failed, as one line of text. Made by the calls that report
// errors (property lists, URL resources) with one reference the caller releases. Immutable.

#include "Platform/CoreFoundation/CFString.h"

namespace MvPlatform
{

class MV_PLATFORM_API CFErrorObject : public NSObject
{
    MV_BUILTIN_CLASS(CFErrorObject)

public:
    // A new error (one reference) with the description.
    static CFErrorObject* Make(const std::string& description);
    const std::string& Description() const { return m_Description; }

private:
    CFErrorObject() = default;

    std::string m_Description;
};

// A new string (one reference) describing the error; null for a null error.
MV_PLATFORM_API CFStringRef CFErrorCopyDescription(CFErrorRef error);

// Stores a new error with the description in *error when error is given; for the calls that report.
void ReportError(CFErrorRef* error, const std::string& description);

} // namespace MvPlatform
