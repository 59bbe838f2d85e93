#include "Morvane/GUI/OSXGUIUtilsProcess.h"

#include "Morvane/GUI/detail/OSXGUIUtilsProcessDetail.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"

#include <atomic>
#include <cmath>

using namespace MvPlatform;

namespace Morvane::GUI::OSXGUIUtils
{

namespace
{

constexpr int kUnreadFlavor = -1;
std::atomic<int> processFlavor{kUnreadFlavor};

int ReadProcessFlavor()
{
    ProcessSerialNumber process{};
    if (MvPlatform::GetCurrentProcess(&process) != noErr)
    {
        return kUnreadFlavor;
    }
    CFDictionaryRef information = ProcessInformationCopyDictionary(&process, 0xFFFFFFFFu);
    if (information == nullptr)
    {
        return kUnreadFlavor;
    }
    int32_t flavor = kUnreadFlavor;
    CFStringRef key = CFStringCreateWithCString(nullptr, "Flavor", kCFStringEncodingUTF8);
    auto number = static_cast<CFNumberRef>(CFDictionaryGetValue(information, key));
    if (number == nullptr || !CFNumberGetValue(number, kCFNumberSInt32Type, &flavor))
    {
        flavor = kUnreadFlavor;
    }
    CFRelease(key);
    CFRelease(information);
    return flavor;
}

} // namespace

void InitializeCocoa()
{
    NSApplicationLoad();
}

NSApplication* GetSharedApplication()
{
    return NSApplication::sharedApplication();
}

int GetProcessFlavor()
{
    int flavor = processFlavor.load();
    if (flavor == kUnreadFlavor)
    {
        // Two first callers may both read; they read the same value.
        flavor = ReadProcessFlavor();
        processFlavor.store(flavor);
    }
    return flavor;
}

int GetHostProcessKind()
{
    return detail::HostProcessKindOfFlavor(GetProcessFlavor());
}

int GetAppKitGeneration()
{
    return detail::AppKitGenerationOf(static_cast<double>(NSAppKitVersionNumber));
}

namespace detail
{

int HostProcessKindOfFlavor(int flavor)
{
    switch (flavor)
    {
        case 2:
            return 1;
        case 3:
            return 2;
        default:
            return 0;
    }
}

int AppKitGenerationOf(double versionNumber)
{
    const double release = std::floor(versionNumber);
    int generation = 0;
    for (int threshold : kAppKitGenerationThresholds)
    {
        if (release >= threshold)
        {
            ++generation;
        }
    }
    return generation;
}

void ForgetProcessFlavor()
{
    processFlavor.store(kUnreadFlavor);
}

} // namespace detail

} // namespace Morvane::GUI::OSXGUIUtils
