#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/CoreFoundation/CFPropertyList.h"
#include "Platform/CoreFoundation/CFTypeID.h"
#include "Platform/CoreFoundation/CFURLAccess.h"

#include <sys/stat.h>

namespace MvPlatform
{
namespace
{
constexpr const char kInfoFile[] = "/Contents/Info.plist";

// Releases the reference when it goes.
template <typename T>
class CReleasing
{
public:
    explicit CReleasing(T object) : m_Object(object) {}
    CReleasing(const CReleasing&) = delete;
    CReleasing& operator=(const CReleasing&) = delete;
    ~CReleasing()
    {
        if (m_Object != nullptr)
        {
            CFRelease(m_Object);
        }
    }
    T Get() const { return m_Object; }
    T Take()
    {
        T object = m_Object;
        m_Object = nullptr;
        return object;
    }

private:
    T m_Object;
};

bool Refuse(std::string* reason, const std::string& text)
{
    if (reason != nullptr)
    {
        *reason = text;
    }
    return false;
}
} // namespace

bool ReadBundleInfoDictionary(const std::string& bundlePath, CFDictionaryRef* dictionary, std::string* reason)
{
    if (dictionary == nullptr)
    {
        return Refuse(reason, "no place for the information dictionary");
    }
    *dictionary = nullptr;
    const std::size_t end = bundlePath.find_last_not_of('/');
    const std::string path = (end == std::string::npos ? bundlePath : bundlePath.substr(0, end + 1)) + kInfoFile;
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
    {
        return Refuse(reason, path + ": no information dictionary");
    }
    CReleasing<CFURLRef> url(NSURL::MakeFromPath(path, false));
    CFDataRef read = nullptr;
    SInt32 errorCode = 0;
    if (!CFURLCreateDataAndPropertiesFromResource(nullptr, url.Get(), &read, nullptr, nullptr, &errorCode))
    {
        return Refuse(reason, path + ": cannot be read (error " + std::to_string(errorCode) + ")");
    }
    CReleasing<CFDataRef> data(read);
    CFErrorRef error = nullptr;
    CReleasing<CFPropertyListRef> list(CFPropertyListCreateWithData(nullptr, data.Get(), kCFPropertyListImmutable,
                                                                    nullptr, &error));
    if (list.Get() == nullptr)
    {
        CReleasing<CFErrorRef> held(error);
        return Refuse(reason, path + ": not a property list: " + (error != nullptr ? error->Description() : ""));
    }
    if (CFGetTypeID(list.Get()) != CFDictionaryGetTypeID())
    {
        return Refuse(reason, path + ": the property list is not a dictionary");
    }
    *dictionary = static_cast<CFDictionaryRef>(list.Take());
    return true;
}

const NSDictionary* CFBundle::InfoDictionary()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_InfoRead)
    {
        m_InfoRead = true;
        CFDictionaryRef dictionary = nullptr;
        struct stat status;
        if (stat(m_Path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
            ReadBundleInfoDictionary(m_Path, &dictionary, nullptr))
        {
            m_InfoDictionary = const_cast<NSDictionary*>(dictionary);
        }
    }
    return m_InfoDictionary;
}

CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle)
{
    return bundle != nullptr ? bundle->InfoDictionary() : nullptr;
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key)
{
    CFDictionaryRef dictionary = CFBundleGetInfoDictionary(bundle);
    return dictionary != nullptr && key != nullptr ? CFDictionaryGetValue(dictionary, key) : nullptr;
}

} // namespace MvPlatform
