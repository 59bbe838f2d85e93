#include "Platform/CoreFoundation/BundleLayout.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFURL.h"

#include <cctype>
#include <cstring>
#include <sys/stat.h>

namespace MvPlatform
{
namespace
{

const Class registered = NSURL::class_();
constexpr char kFileScheme[] = "file://";

// Characters a path keeps as they are in a URL.
bool KeptInPath(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("-._~/!$&'()*+,;=:@", c) != nullptr;
}

std::string PercentEncoded(const std::string& path)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : path)
    {
        if (c != 0 && KeptInPath(c))
        {
            encoded += static_cast<char>(c);
        }
        else
        {
            encoded += '%';
            encoded += digits[c >> 4];
            encoded += digits[c & 0x0F];
        }
    }
    return encoded;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

bool PercentDecoded(const std::string& text, std::string& decoded)
{
    decoded.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            decoded += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
        {
            return false;
        }
        decoded += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return true;
}

// A scheme is letters, digits, "+", "-" and "." before a colon, starting with a letter.
bool HasScheme(const std::string& text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
    {
        return false;
    }
    for (std::size_t i = 1; i < colon; ++i)
    {
        const char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
        {
            return false;
        }
    }
    return true;
}

} // namespace

const CFStringRef kCFURLIsPackageKey = NSString::MakeConstant("NSURLIsPackageKey");

MV_DEFINE_BUILTIN_CLASS(NSURL, "NSURL", NSObject::class_())

void NSURL::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSURL::Imp_absoluteString>(cls, "absoluteString");
    AddBuiltinMethod<&NSURL::Imp_path>(cls, "path");
    AddBuiltinMethod<&NSURL::Imp_isFileURL>(cls, "isFileURL");
    AddBuiltinMethod<&NSURL::Imp_isEqual>(cls, "isEqual:");
}

NSString* NSURL::absoluteString() const
{
    return objc_msgSend<NSString*>(Self(), MV_SEL("absoluteString"));
}

NSString* NSURL::path() const
{
    return objc_msgSend<NSString*>(Self(), MV_SEL("path"));
}

BOOL NSURL::isFileURL() const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("isFileURL"));
}

NSURL::~NSURL()
{
    if (m_String != nil)
    {
        m_String->release();
    }
}

NSURL* NSURL::Make(const std::string& text)
{
    if (text.empty() || text.find_first_of(" \t\n\r") != std::string::npos)
    {
        return nil;
    }
    NSURL* url = alloc();
    url->m_String = NSString::Make(text);
    return url;
}

NSURL* NSURL::MakeFromPath(const std::string& path, bool isDirectory)
{
    if (path.empty())
    {
        return nil;
    }
    std::string text = PercentEncoded(path);
    if (isDirectory && text.back() != '/')
    {
        text += '/';
    }
    if (path[0] == '/')
    {
        text = kFileScheme + text;
    }
    NSURL* url = alloc();
    url->m_String = NSString::Make(text);
    return url;
}

bool NSURL::FileSystemPath(std::string& path) const
{
    std::string text = m_String->Bytes();
    if (text.compare(0, std::strlen(kFileScheme), kFileScheme) == 0)
    {
        text.erase(0, std::strlen(kFileScheme));
        // An empty host or localhost, then the absolute path.
        if (text.compare(0, 9, "localhost") == 0)
        {
            text.erase(0, 9);
        }
        if (text.empty() || text[0] != '/')
        {
            return false;
        }
    }
    else if (HasScheme(text))
    {
        return false;
    }
    if (!PercentDecoded(text, path))
    {
        return false;
    }
    while (path.size() > 1 && path.back() == '/')
    {
        path.pop_back();
    }
    return true;
}

NSURL* NSURL::fileURLWithPath(NSString* path)
{
    NSURL* url = path != nil ? MakeFromPath(path->Bytes(), false) : nil;
    return url != nil ? static_cast<NSURL*>(url->autorelease()) : nil;
}

NSURL* NSURL::URLWithString(NSString* text)
{
    NSURL* url = text != nil ? Make(text->Bytes()) : nil;
    return url != nil ? static_cast<NSURL*>(url->autorelease()) : nil;
}

NSString* NSURL::Imp_absoluteString() const
{
    return m_String;
}

NSString* NSURL::Imp_path() const
{
    std::string path;
    return FileSystemPath(path) ? static_cast<NSString*>(NSString::Make(path)->autorelease()) : nil;
}

BOOL NSURL::Imp_isFileURL() const
{
    std::string path;
    return FileSystemPath(path) && m_String->Bytes().compare(0, std::strlen(kFileScheme), kFileScheme) == 0 ? YES
                                                                                                             : NO;
}

BOOL NSURL::Imp_isEqual(id other) const
{
    return other != nil && other->isKindOfClass(class_()) &&
                   static_cast<NSURL*>(other)->m_String->isEqualToString(m_String)
               ? YES
               : NO;
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory)
{
    if (filePath == nullptr || pathStyle != kCFURLPOSIXPathStyle)
    {
        return nullptr;
    }
    return NSURL::MakeFromPath(filePath->Bytes(), isDirectory != 0);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer, CFIndex length,
                                                 Boolean isDirectory)
{
    if (buffer == nullptr || length < 0)
    {
        return nullptr;
    }
    return NSURL::MakeFromPath(std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length)),
                               isDirectory != 0);
}

CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef text, CFURLRef baseURL)
{
    if (text == nullptr || baseURL != nullptr)
    {
        return nullptr;
    }
    return NSURL::Make(text->Bytes());
}

CFStringRef CFURLGetString(CFURLRef url)
{
    return url != nullptr ? url->absoluteString() : nullptr;
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle)
{
    std::string path;
    if (url == nullptr || pathStyle != kCFURLPOSIXPathStyle || !url->FileSystemPath(path))
    {
        return nullptr;
    }
    return NSString::Make(path);
}

CFStringRef CFURLCopyPath(CFURLRef url)
{
    if (url == nullptr)
    {
        return nullptr;
    }
    std::string text = url->absoluteString()->Bytes();
    if (HasScheme(text))
    {
        text.erase(0, text.find(':') + 1);
        if (text.compare(0, 2, "//") == 0)
        {
            const std::size_t pathStart = text.find_first_of("/?#", 2);
            text.erase(0, pathStart == std::string::npos ? text.size() : pathStart);
        }
    }
    const std::size_t end = text.find_first_of("?#");
    return NSString::Make(end == std::string::npos ? text : text.substr(0, end));
}

CFStringRef CFURLCreateStringByReplacingPercentEscapes(CFAllocatorRef, CFStringRef originalString,
                                                       CFStringRef charactersToLeaveEscaped)
{
    if (originalString == nullptr)
    {
        return nullptr;
    }
    const std::string& text = originalString->Bytes();
    if (charactersToLeaveEscaped == nullptr)
    {
        return NSString::Make(text);
    }
    const std::string& kept = charactersToLeaveEscaped->Bytes();
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            decoded += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
        {
            return nullptr;
        }
        const char character = static_cast<char>(high << 4 | low);
        if (character != 0 && kept.find(character) != std::string::npos)
        {
            decoded.append(text, i, 3);
        }
        else
        {
            decoded += character;
        }
        i += 2;
    }
    return NSString::Make(decoded);
}

Boolean CFURLCopyResourcePropertyForKey(CFURLRef url, CFStringRef key, void* propertyValueTypeRefPtr,
                                        CFErrorRef* error)
{
    if (error != nullptr)
    {
        *error = nullptr;
    }
    std::string path;
    if (url == nullptr || key == nullptr || propertyValueTypeRefPtr == nullptr || !url->FileSystemPath(path))
    {
        return false;
    }
    CFTypeRef* value = static_cast<CFTypeRef*>(propertyValueTypeRefPtr);
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
    {
        return false;
    }
    if (!key->isEqualToString(kCFURLIsPackageKey))
    {
        *value = nullptr;
        return true;
    }
    const bool isPackage = S_ISDIR(status.st_mode) && HasPackageExtension(LastPathComponent(path));
    *value = isPackage ? kCFBooleanTrue : kCFBooleanFalse;
    return true;
}

} // namespace MvPlatform
