#include "Morvane/GUI/OSXGUIUtilsPasteboard.h"

#include "Morvane/Core/IConstBuffer.h"
#include "Platform/CoreFoundation/CoreFoundation.h"

#include <cstring>
#include <memory>

using namespace MvPlatform;

namespace Morvane::GUI::OSXGUIUtils
{

namespace
{

// The bytes of the format as a new[] array with a zero after them, so that a reader never runs past
// data written without one; null when the clipboard holds none.
char* CopyTerminated(const System::IClipboard& clipboard, const char* format)
{
    std::unique_ptr<Core::IConstBuffer> data(clipboard.GetData(format));
    if (data == nullptr)
    {
        return nullptr;
    }
    const std::uint32_t size = data->GetSize();
    char* copy = new char[std::size_t(size) + 1];
    if (size > 0 && data->GetData() != nullptr)
    {
        std::memcpy(copy, data->GetData(), size);
    }
    else
    {
        std::memset(copy, 0, std::size_t(size) + 1);
    }
    copy[size] = '\0';
    return copy;
}

bool StoreWithZero(System::IClipboard& clipboard, const char* text, const char* format)
{
    const std::size_t length = std::strlen(text);
    if (length >= std::size_t(INT32_MAX))
    {
        return false;
    }
    return clipboard.SetData(text, static_cast<std::int32_t>(length + 1), format);
}

} // namespace

const char* GetTextFormat()
{
    return kTextFormat;
}

const char* GetFileURLFormat()
{
    return kFileURLFormat;
}

bool HasText(const System::IClipboard& clipboard)
{
    return clipboard.HasFormat(kTextFormat);
}

bool HasFileURL(const System::IClipboard& clipboard)
{
    return clipboard.HasFormat(kFileURLFormat);
}

bool SetText(System::IClipboard& clipboard, const char* text)
{
    return text != nullptr && StoreWithZero(clipboard, text, kTextFormat);
}

bool GetText(const System::IClipboard& clipboard, char** text)
{
    if (text == nullptr)
    {
        return false;
    }
    *text = CopyTerminated(clipboard, kTextFormat);
    return *text != nullptr;
}

bool SetFilePath(System::IClipboard& clipboard, const char* path)
{
    if (path == nullptr)
    {
        return false;
    }
    CFStringRef pathString = CFStringCreateWithCString(nullptr, path, kCFStringEncodingUTF8);
    if (pathString == nullptr)
    {
        return false;
    }
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, pathString, kCFURLPOSIXPathStyle, false);
    CFRelease(pathString);
    if (url == nullptr)
    {
        return false;
    }
    Core::CCharString text;
    const bool converted = CFStringToString(CFURLGetString(url), text);
    CFRelease(url);
    return converted && StoreWithZero(clipboard, text.GetString(), kFileURLFormat);
}

bool GetFilePath(const System::IClipboard& clipboard, char** path)
{
    if (path == nullptr)
    {
        return false;
    }
    *path = nullptr;
    std::unique_ptr<char[]> text(CopyTerminated(clipboard, kFileURLFormat));
    if (text == nullptr)
    {
        return false;
    }
    CFStringRef urlString = CFStringCreateWithCString(nullptr, text.get(), kCFStringEncodingUTF8);
    CFURLRef url = urlString != nullptr ? CFURLCreateWithString(nullptr, urlString, nullptr) : nullptr;
    if (urlString != nullptr)
    {
        CFRelease(urlString);
    }
    CFStringRef filePath = url != nullptr ? CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle) : nullptr;
    if (url != nullptr)
    {
        CFRelease(url);
    }
    if (filePath == nullptr)
    {
        return false;
    }
    Core::CCharString converted;
    const bool ok = CFStringToString(filePath, converted);
    CFRelease(filePath);
    if (!ok)
    {
        return false;
    }
    const std::size_t size = std::strlen(converted.GetString()) + 1;
    *path = new char[size];
    std::memcpy(*path, converted.GetString(), size);
    return true;
}

bool CFStringToString(const NSString* string, Core::CCharString& text)
{
    if (string == nullptr)
    {
        return false;
    }
    const CFIndex room =
        CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
    std::unique_ptr<char[]> buffer(new char[std::size_t(room)]);
    if (!CFStringGetCString(string, buffer.get(), room, kCFStringEncodingUTF8))
    {
        text.Assign("");
        return false;
    }
    text.Assign(buffer.get());
    return true;
}

} // namespace Morvane::GUI::OSXGUIUtils
