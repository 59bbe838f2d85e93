#pragma once

// Stand-in of AppKit's alerts: texts, style and buttons, run as a modal loop of the kind "alert"
// that World's answers drive; the answer's choice is the pressed button's index and runModal
// answers 1000 + that index. The buttons are real buttons of the alert's panel: the first answers
// Return, a "Cancel" button Escape, and a click (injected, or Return and Escape) ends the loop with
// 1000 + the button's index. The alert owns its panel (window), which a time-out may end with
// endSheet:returnCode: and close. World::Shown lists each alert with its informative text (detail),
// style and buttons. Main thread.

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSButton.h"

namespace MvPlatform
{

typedef NSUInteger NSAlertStyle;
constexpr NSAlertStyle NSWarningAlertStyle = 0;
constexpr NSAlertStyle NSInformationalAlertStyle = 1;
constexpr NSAlertStyle NSCriticalAlertStyle = 2;
constexpr NSModalResponse NSAlertFirstButtonReturn = 1000;

class MV_PLATFORM_API NSAlert : public NSObject
{
    MV_BUILTIN_CLASS(NSAlert)

public:
    NSAlert* init() { return objc_msgSend<NSAlert*>(this, MV_SEL("init")); }
    void setMessageText(NSString* text) { objc_msgSend<void>(this, MV_SEL("setMessageText:"), text); }
    void setInformativeText(NSString* text) { objc_msgSend<void>(this, MV_SEL("setInformativeText:"), text); }
    NSString* messageText() { return objc_msgSend<NSString*>(this, MV_SEL("messageText")); }
    NSString* informativeText() { return objc_msgSend<NSString*>(this, MV_SEL("informativeText")); }
    void setAlertStyle(NSAlertStyle style) { objc_msgSend<void>(this, MV_SEL("setAlertStyle:"), style); }
    NSAlertStyle alertStyle() { return objc_msgSend<NSAlertStyle>(this, MV_SEL("alertStyle")); }
    // Borrowed; the alert keeps it.
    NSButton* addButtonWithTitle(NSString* title)
    {
        return objc_msgSend<NSButton*>(this, MV_SEL("addButtonWithTitle:"), title);
    }
    NSArray* buttons() { return objc_msgSend<NSArray*>(this, MV_SEL("buttons")); }
    // Borrowed.
    NSWindow* window() { return objc_msgSend<NSWindow*>(this, MV_SEL("window")); }
    NSModalResponse runModal() { return objc_msgSend<NSModalResponse>(this, MV_SEL("runModal")); }

private:
    NSAlert() = default;
    ~NSAlert() override;

    NSAlert* Imp_init();
    void Imp_setMessageText(NSString* text);
    void Imp_setInformativeText(NSString* text);
    NSString* Imp_messageText() { return m_Message; }
    NSString* Imp_informativeText() { return m_Informative; }
    void Imp_setAlertStyle(NSAlertStyle style) { m_Style = style; }
    NSAlertStyle Imp_alertStyle() { return m_Style; }
    NSButton* Imp_addButtonWithTitle(NSString* title);
    NSArray* Imp_buttons() { return m_Buttons; }
    NSWindow* Imp_window() { return m_Window; }
    NSModalResponse Imp_runModal();
    // The action of the alert's buttons: ends the alert's loop with 1000 + the button's index.
    void Imp_buttonPressed(id sender);

    NSString* m_Message = nil;
    NSString* m_Informative = nil;
    NSAlertStyle m_Style = NSWarningAlertStyle;
    NSMutableArray* m_Buttons = nil;
    NSPanel* m_Window = nil;
};

namespace World::Expect
{
// An answer for the next alert; Choose(index) presses that button.
MV_PLATFORM_API Answer& Alert();
} // namespace World::Expect

} // namespace MvPlatform
