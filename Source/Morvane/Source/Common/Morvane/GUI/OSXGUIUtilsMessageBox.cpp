#include "Morvane/GUI/OSXGUIUtilsMessageBox.h"

#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/AppKit/AppKit.h"

#include <algorithm>

using namespace MvPlatform;

namespace Morvane::GUI
{
namespace
{
// An alert with its texts, made inside the caller's pool; the caller releases it.
NSAlert* MakeAlert(const char* informativeText, const char* messageText)
{
    NSAlert* alert = NSAlert::alloc()->init();
    alert->setInformativeText(NSString::stringWithUTF8String(informativeText != nullptr ? informativeText : ""));
    alert->setMessageText(NSString::stringWithUTF8String(messageText != nullptr ? messageText : ""));
    return alert;
}

void EndTimedOutAlert(CFRunLoopTimerRef /*timer*/, void* info)
{
    NSWindow* window = static_cast<NSAlert*>(info)->window();
    NSApp->endSheet_returnCode(window, -1);
    window->orderOut(nil);
    window->close();
}

const CFRunLoopMode* TimeOutModes()
{
    // The time-out must fire inside the alert's modal loop and inside menu tracking too.
    static const CFRunLoopMode modes[] = {kCFRunLoopDefaultMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode};
    return modes;
}

unsigned long AlertStyleOf(int style)
{
    switch (style)
    {
    case NativeGUIUtils::kMessageBoxError:
        return OSXGUIUtils::kCriticalAlertStyle;
    case NativeGUIUtils::kMessageBoxWarning:
        return OSXGUIUtils::kWarningAlertStyle;
    default:
        return OSXGUIUtils::kInformationalAlertStyle;
    }
}
} // namespace

void OSXGUIUtils::ShowMessageBox(void* /*parent*/, const char* informativeText, const char* messageText,
                                 unsigned long alertStyle)
{
    NSAutoreleasePool* pool = nil;
    CreateAutoreleasePool(pool);
    NSAlert* alert = MakeAlert(informativeText, messageText);
    alert->setAlertStyle(alertStyle);
    alert->runModal();
    alert->release();
    ReleaseAutoreleasePool(pool);
}

int NativeGUIUtils::RunMessageBox(const MessageBoxDescription& description)
{
    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    NSAlert* alert = MakeAlert(description.informativeText, description.messageText);
    alert->setAlertStyle(AlertStyleOf(description.style));
    const int buttonCount = std::clamp(description.buttonCount, 0, kMaxMessageBoxButtons);
    for (int index = 0; index < buttonCount; ++index)
    {
        const char* title = description.buttons[index];
        alert->addButtonWithTitle(NSString::stringWithUTF8String(title != nullptr ? title : ""));
    }
    CFRunLoopTimerRef timer = nullptr;
    CFRunLoopRef loop = CFRunLoopGetCurrent();
    if (description.timeOutSeconds >= 1)
    {
        CFRunLoopTimerContext context{};
        context.info = alert;
        timer = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + description.timeOutSeconds, 0, 0, 0,
                                     &EndTimedOutAlert, &context);
        for (int mode = 0; mode < 3; ++mode)
        {
            CFRunLoopAddTimer(loop, timer, TimeOutModes()[mode]);
        }
    }
    const NSModalResponse response = alert->runModal();
    if (timer != nullptr)
    {
        for (int mode = 0; mode < 3; ++mode)
        {
            CFRunLoopRemoveTimer(loop, timer, TimeOutModes()[mode]);
        }
        CFRelease(timer);
    }
    alert->release();
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
    if (buttonCount == 0 && response == 0)
    {
        return 0;
    }
    const NSModalResponse index = response - NSAlertFirstButtonReturn;
    return index >= 0 && index <= 3 ? static_cast<int>(index) : -1;
}

void NativeGUIUtils::ShowInformationMessage(void* parent, const char* informativeText, const char* messageText)
{
    OSXGUIUtils::ShowMessageBox(parent, informativeText, messageText, OSXGUIUtils::kInformationalAlertStyle);
}

void NativeGUIUtils::ShowWarningMessage(void* parent, const char* informativeText, const char* messageText)
{
    OSXGUIUtils::ShowMessageBox(parent, informativeText, messageText, OSXGUIUtils::kWarningAlertStyle);
}

void NativeGUIUtils::ShowErrorMessage(void* parent, const char* informativeText, const char* messageText)
{
    OSXGUIUtils::ShowMessageBox(parent, informativeText, messageText, OSXGUIUtils::kCriticalAlertStyle);
}

} // namespace Morvane::GUI
