#pragma once

// The two standard pasteboard formats over the framework's clipboard: plain UTF-8 text and file
// URLs, each stored with its terminating zero. Every function takes the clipboard to use (the system
// clipboard in the editor); the data objects the clipboard hands out are deleted here. Also the
// conversion of Core Foundation strings to framework strings. The thread of the clipboard.

#include "Morvane/Core/CCharString.h"
#include "Morvane/System/IClipboard.h"

namespace MvPlatform
{
class NSString;
}

namespace Morvane::GUI::OSXGUIUtils
{

constexpr char kTextFormat[] = "public.utf8-plain-text";
constexpr char kFileURLFormat[] = "public.file-url";

const char* GetTextFormat();
const char* GetFileURLFormat();
bool HasText(const System::IClipboard& clipboard);
bool HasFileURL(const System::IClipboard& clipboard);

// Stores the text with its terminating zero; false for a null text or when the clipboard refuses.
bool SetText(System::IClipboard& clipboard, const char* text);
// Sets *text to a new[] array the caller delete[]s and answers true; false with *text null when the
// clipboard holds no text. The array is always terminated, also for text another program wrote
// without the zero; an empty entry gives "".
bool GetText(const System::IClipboard& clipboard, char** text);

// Stores the file URL of the POSIX path (not a directory) as its percent-encoded URL string with the
// terminating zero; false for a null path or when the clipboard refuses.
bool SetFilePath(System::IClipboard& clipboard, const char* path);
// Sets *path to a new[] array of the POSIX path of the stored file URL, which the caller delete[]s;
// false with *path null when there is no file URL or its text is no file URL.
bool GetFilePath(const System::IClipboard& clipboard, char** path);

// The UTF-8 text of the string; false for null, and false with an empty text when the conversion
// fails.
bool CFStringToString(const MvPlatform::NSString* string, Core::CCharString& text);

} // namespace Morvane::GUI::OSXGUIUtils
