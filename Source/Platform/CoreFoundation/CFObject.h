#pragma once

// The object model behind every CoreFoundation reference of this component: an atomic retain
// count and a virtual destructor. Not part of the component's API.

#include "Platform/CoreFoundation/CoreFoundation.h"

#include <atomic>
#include <string>

namespace MvPlatform
{

struct CFObject
{
    // An immortal object ignores retain and release (the constants).
    CFObject(const char* typeName, bool immortal) : m_TypeName(typeName), m_Immortal(immortal) {}
    virtual ~CFObject() = default;
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;

    const char* m_TypeName;
    bool m_Immortal;
    std::atomic<CFIndex> m_RetainCount{1};
};

// Aborts with a message naming the call and the object: a programming error of the caller.
[[noreturn]] void CFFatal(const char* call, const void* object, const char* what);

// Takes a reference when the object is still alive (its count above zero); used by caches that
// may meet an object whose last reference is being dropped.
bool CFTryRetain(CFObject* object);

} // namespace MvPlatform

struct MvPlatform::CFStringObject : MvPlatform::CFObject
{
    CFStringObject(std::string text, bool immortal) : CFObject("CFString", immortal), m_Text(std::move(text))
    {
    }
    std::string m_Text;
};

struct MvPlatform::CFBooleanObject : MvPlatform::CFObject
{
    explicit CFBooleanObject(bool value) : CFObject("CFBoolean", true), m_Value(value) {}
    bool m_Value;
};

struct MvPlatform::CFURLObject : MvPlatform::CFObject
{
    CFURLObject(std::string path, bool isDirectory)
        : CFObject("CFURL", false), m_Path(std::move(path)), m_IsDirectory(isDirectory)
    {
    }
    std::string m_Path;
    bool m_IsDirectory;
};
