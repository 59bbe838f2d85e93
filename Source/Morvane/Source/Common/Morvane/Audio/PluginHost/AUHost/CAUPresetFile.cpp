/*
 * Moves an Audio Unit's class information between the unit and a preset file as one property list
 * whose contents are not inspected here. Load turns the path into a file URL, reads the bytes,
 * parses them and hands the list to the unit; Save asks the unit for its list, encodes it as XML
 * and leaves the writing to the atomic save. Both clear the failure reason first, so it describes
 * the latest call. Core Foundation references are released by hand, the URL and its string through
 * a small scoped holder.
 */
#include "Morvane/Audio/PluginHost/AUHost/CAUPresetFile.h"

#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Platform/CoreFoundation/CoreFoundation.h"

#include <cstddef>

namespace Morvane::Audio::AUHost
{

using namespace MvPlatform;

namespace
{

// The file URL of a UTF-8 path, and the string it was made from; either may be null.
class CPresetURL
{
public:
    explicit CPresetURL(const char* path)
        : m_Path(path != nullptr ? CFStringCreateWithCString(kCFAllocatorDefault, path, kCFStringEncodingUTF8)
                                 : nullptr),
          m_URL(m_Path != nullptr ? CFURLCreateWithFileSystemPath(kCFAllocatorDefault, m_Path, kCFURLPOSIXPathStyle, false)
                                  : nullptr)
    {
    }
    CPresetURL(const CPresetURL&) = delete;
    CPresetURL& operator=(const CPresetURL&) = delete;
    ~CPresetURL()
    {
        // CFRelease must not be given null, and either member can be null: a null path leaves both
        // unset.
        if (m_URL != nullptr)
        {
            CFRelease(m_URL);
        }
        if (m_Path != nullptr)
        {
            CFRelease(m_Path);
        }
    }

    CFURLRef Get() const { return m_URL; }

private:
    // Must stay declared before m_URL: members are initialised in declaration order, and the URL's
    // initialiser reads this string.
    CFStringRef m_Path;
    CFURLRef m_URL;
};

} // namespace

CAUPresetFile::CAUPresetFile(AudioUnit unit) : m_Unit(unit)
{
    char* library = nullptr;
    GUI::OSXGUIUtils::GetUserLibraryFolder(&library);
    Core::CFilePath folder(library != nullptr ? library : "");
    delete[] library;
    folder.Append("Audio");
    folder.Append("Presets");
    if (!Core::CFilePath::Exists(folder.GetString()))
    {
        // Steps back from Audio/Presets to Audio.
        folder.RemoveLastComponent();
    }
    m_DefaultFolder = folder;
}

bool CAUPresetFile::Load(const char* path)
{
    m_FailureReason.clear();
    const CPresetURL url(path);
    if (url.Get() == nullptr || m_Unit == nullptr)
    {
        m_FailureReason = "no unit or no file";
        return false;
    }
    CFDataRef bytes = nullptr;
    CFPropertyListRef list = nullptr;
    if (CFURLCreateDataAndPropertiesFromResource(kCFAllocatorDefault, url.Get(), &bytes, nullptr, nullptr, nullptr) &&
        bytes != nullptr)
    {
        CFErrorRef error = nullptr;
        list = CFPropertyListCreateWithData(kCFAllocatorDefault, bytes, kCFPropertyListImmutable, nullptr, &error);
        if (error != nullptr)
        {
            CFRelease(error);
        }
    }
    if (bytes != nullptr)
    {
        CFRelease(bytes);
    }
    // A null list covers both an unreadable file and bytes that do not parse, so both end with the
    // same reason, before the unit is touched.
    if (list == nullptr)
    {
        m_FailureReason = "it cannot be read as a property list";
        return false;
    }
    // The property's value is the list reference itself, hence the address of the variable and the
    // size of a pointer. Our reference is released afterwards whether or not the unit accepted the
    // list.
    const bool loaded = AudioUnitSetProperty(m_Unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &list,
                                             sizeof(list)) == noErr;
    CFRelease(list);
    if (!loaded)
    {
        m_FailureReason = "the unit refused it";
    }
    return loaded;
}

bool CAUPresetFile::Save(const char* path)
{
    m_FailureReason.clear();
    if (path == nullptr || m_Unit == nullptr)
    {
        m_FailureReason = "no unit or no file";
        return false;
    }
    CFPropertyListRef list = nullptr;
    UInt32 size = sizeof(list);
    // A successful get hands the caller a reference to the list, so each path below this check
    // must reach the CFRelease at the end.
    if (AudioUnitGetProperty(m_Unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &list, &size) != noErr ||
        list == nullptr)
    {
        m_FailureReason = "the unit did not give its state";
        return false;
    }
    bool saved = false;
    CFErrorRef error = nullptr;
    CFDataRef data = CFPropertyListCreateData(kCFAllocatorDefault, list, kCFPropertyListXMLFormat_v1_0, 0, &error);
    if (error != nullptr)
    {
        CFRelease(error);
    }
    if (data != nullptr)
    {
        // Written beside the file and renamed over it only once whole, so a failed write leaves an
        // existing preset as it was.
        saved = Core::SaveFileAtomically(path, CFDataGetBytePtr(data),
                                         static_cast<std::size_t>(CFDataGetLength(data)), m_FailureReason);
        CFRelease(data);
    }
    else
    {
        m_FailureReason = "the unit's state cannot be written as a property list";
    }
    CFRelease(list);
    return saved;
}

} // namespace Morvane::Audio::AUHost
