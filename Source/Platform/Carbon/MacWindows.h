#pragma once

// The Carbon windows and process services: a WindowRef is a window-server record seen from Carbon,
// in global coordinates (top-left of the first screen, y down) that address the content; Carbon
// windows have no title bar. A WindowRef is a runtime object: RetainWindow and ReleaseWindow are
// its retain and release, and the last release of a window that CreateNewWindow made drops its
// record. AppKit's windows answer a WindowRef of their own record, which they keep. Main thread.

#include "Platform/Carbon/HIShape.h"
#include "Platform/CoreFoundation/CoreFoundation.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace MvPlatform
{

typedef uint32_t WindowClass;
typedef uint32_t WindowAttributes;
typedef uint32_t WindowPositionMethod;

enum : WindowClass
{
    kAlertWindowClass = 1,
    kMovableAlertWindowClass = 2,
    kModalWindowClass = 3,
    kMovableModalWindowClass = 4,
    kFloatingWindowClass = 5,
    kDocumentWindowClass = 6,
    kUtilityWindowClass = 8,
    kPlainWindowClass = 13,
};

enum : WindowAttributes
{
    kWindowNoAttributes = 0,
    kWindowNoShadowAttribute = 1u << 21,
    kWindowStandardHandlerAttribute = 1u << 25,
    kWindowCompositingAttribute = 1u << 19,
};

enum : OSStatus
{
    errInvalidWindowRef = -5600,
    errUnsupportedWindowAttributesForClass = -5619,
};

// QuickDraw's rectangle, which the host's plug-in kit shares: whichever header comes first defines it.
#ifndef MV_PLATFORM_QUICKDRAW_RECT
#define MV_PLATFORM_QUICKDRAW_RECT
struct Rect
{
    short top;
    short left;
    short bottom;
    short right;
};
#endif

class MV_PLATFORM_API OpaqueWindowPtr : public NSObject
{
    MV_BUILTIN_CLASS(OpaqueWindowPtr)

public:
    // The window-server record the window is; 0 once the record went.
    int Number() const { return m_Number; }
    // Whether the last release drops the record (a window CreateNewWindow made).
    bool OwnsRecord() const { return m_OwnsRecord; }

    // The stand-in's own: a WindowRef over an existing record that it does not own, with one
    // reference for the caller. AppKit makes one for each of its windows.
    static OpaqueWindowPtr* MakeForRecord(int number);
    // The stand-in's own: the owner of the record dropped it.
    void ForgetRecord() { m_Number = 0; }

    ~OpaqueWindowPtr() override;

private:
    OpaqueWindowPtr() = default;

    friend OSStatus CreateNewWindow(WindowClass, WindowAttributes, const Rect*, OpaqueWindowPtr**);

    int m_Number = 0;
    bool m_OwnsRecord = false;
};
typedef OpaqueWindowPtr* WindowRef;
typedef WindowRef WindowPtr;

// A hidden window of the class with the attributes, whose content is the bounds (global
// coordinates), with one reference for the caller. paramErr for a null bounds or out pointer, or
// for an empty or inverted bounds.
MV_PLATFORM_API OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes,
                                         const Rect* bounds, WindowRef* outWindow);
MV_PLATFORM_API OSStatus GetWindowClass(WindowRef window, WindowClass* outClass);
MV_PLATFORM_API OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes);
MV_PLATFORM_API OSStatus RetainWindow(WindowRef window);
MV_PLATFORM_API OSStatus ReleaseWindow(WindowRef window);
MV_PLATFORM_API void ShowWindow(WindowRef window);
MV_PLATFORM_API void HideWindow(WindowRef window);
MV_PLATFORM_API Boolean IsWindowVisible(WindowRef window);
// Keeps the content's top-left corner.
MV_PLATFORM_API void SizeWindow(WindowRef window, short width, short height, Boolean update);
// Moves the content's top-left corner to (h, v), global; front brings the window to the front.
MV_PLATFORM_API void MoveWindow(WindowRef window, short h, short v, Boolean front);
// The content rectangle in global coordinates; paramErr for a null out pointer.
MV_PLATFORM_API OSStatus GetWindowContentBounds(WindowRef window, Rect* outBounds);

// The stacking walk over the window-server records, front to back, visible records only where
// asked. None of them adds a reference. FrontNonFloatingWindow is the front-most visible record at
// the normal level 0; GetNextWindowOfClass the next record of the class behind the window; both null
// when there is none. IsValidWindowPtr: a live WindowRef whose record still exists.
MV_PLATFORM_API WindowRef FrontNonFloatingWindow();
MV_PLATFORM_API WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass,
                                               Boolean mustBeVisible);
MV_PLATFORM_API Boolean IsValidWindowPtr(WindowRef window);

// Makes the window the active (key) one, or, with false, stops it being so. AppKit hears of it
// through the activation hook: a record an NSWindow wraps makes that window key; for a bare Carbon
// window AppKit's key window resigns and keys go to the Carbon window (World::CarbonKeyLog).
MV_PLATFORM_API OSStatus ActivateWindow(WindowRef window, Boolean activate);
// The window-server number of the active Carbon window; 0 when an AppKit window, or none, is key.
MV_PLATFORM_API int ActiveCarbonWindowNumber();
// Set by AppKit, which an activation concerns when it wraps the record or has the key window.
MV_PLATFORM_API void SetCarbonActivationHook(std::function<void(int number)> hook);
// Called by AppKit when one of its windows becomes key: no Carbon window is active any more.
MV_PLATFORM_API void EndCarbonActivation();

// The window's title; a copy for the caller to release. errInvalidWindowRef for an invalid window,
// paramErr for a null title or out pointer.
MV_PLATFORM_API OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title);
MV_PLATFORM_API OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle);

// A window's graphics port: one per window, made on first request, with the port bounds. The bounds
// are (0, 0, content height, content width) until SetPortBounds moves them; a host sets a negative
// origin this way. The port forgets its window when the window goes.
struct OpaqueGrafPtr;
typedef OpaqueGrafPtr* CGrafPtr;
typedef CGrafPtr GrafPtr;

// Null for an invalid window.
MV_PLATFORM_API CGrafPtr GetWindowPort(WindowRef window);
// The window of a port; null for a null port or one whose window went.
MV_PLATFORM_API WindowRef GetWindowFromPort(CGrafPtr port);
// Null when the out pointer is null; empty bounds for a port without window.
MV_PLATFORM_API Rect* GetPortBounds(CGrafPtr port, Rect* outBounds);
MV_PLATFORM_API void SetPortBounds(CGrafPtr port, const Rect* bounds);

// The process information dictionary.
struct ProcessSerialNumber
{
    uint32_t highLongOfPSN;
    uint32_t lowLongOfPSN;
};
constexpr uint32_t kCurrentProcess = 2;
MV_PLATFORM_API OSStatus GetCurrentProcess(ProcessSerialNumber* process);
// The information of the current process, with one reference for the caller: its "Flavor" (an
// integer CFNumber) comes from World::SetProcessFacts. NULL for another process or a null number.
MV_PLATFORM_API CFDictionaryRef ProcessInformationCopyDictionary(const ProcessSerialNumber* process,
                                                                 uint32_t infoToReturn);

namespace World
{
// Every key that reached a bare Carbon window (one no AppKit window wraps), in order: the window's
// number and the key's characters.
struct CarbonKey
{
    int window = 0;
    std::string characters;
};
MV_PLATFORM_API std::vector<CarbonKey> CarbonKeyLog();
// Called by AppKit's key delivery.
MV_PLATFORM_API void RecordCarbonKey(CarbonKey key);
} // namespace World

} // namespace MvPlatform
