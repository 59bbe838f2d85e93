#pragma once

// Stand-in of the shared application: its windows in creation order, the one key window, and the
// modal-loop engine. A modal loop runs in the modal-panel run-loop mode and takes its answer from
// World's queue; the answer's Then runs inside the loop, so timers of that mode fire when it
// advances the clock, and stopModal, abortModal, endSheet:returnCode: or closing the window end the
// loop from there. Main thread.

#include "Platform/AppKit/NSWindow.h"

#include <functional>

namespace MvPlatform
{

typedef NSInteger NSModalResponse;
constexpr NSModalResponse NSModalResponseStop = -1000;
constexpr NSModalResponse NSModalResponseAbort = -1001;

class MV_PLATFORM_API NSApplication : public NSResponder
{
    MV_BUILTIN_CLASS(NSApplication)

public:
    // Immortal; NSApp is the same object.
    static NSApplication* sharedApplication();

    // The live windows in creation order; autoreleased.
    NSArray* windows() { return objc_msgSend<NSArray*>(this, MV_SEL("windows")); }
    NSWindow* keyWindow() { return objc_msgSend<NSWindow*>(this, MV_SEL("keyWindow")); }
    // Delivers the event to its window and view as AppKit does (World::Input makes the events).
    void sendEvent(NSEvent* event) { objc_msgSend<void>(this, MV_SEL("sendEvent:"), event); }

    // Sends the action to the target with the sender as argument; a nil target means the first
    // responder of the key window that responds to the action, up its chain (views, window, the
    // application). NO when nothing took it or the action is null.
    BOOL sendAction_to_from(SEL action, id target, id sender)
    {
        return objc_msgSend<BOOL>(this, MV_SEL("sendAction:to:from:"), action, target, sender);
    }

    // The responder that takes the action: the key window's first responder or one up its chain
    // (views, window), else the application; nil when none responds to it.
    id targetForAction(SEL action) { return objc_msgSend<id>(this, MV_SEL("targetForAction:"), action); }

    // Answers the code the loop ended with; an unanswered loop ends as a cancel (abort).
    NSModalResponse runModalForWindow(NSWindow* window)
    {
        // Sent as an object, so that performSelectorOnMainThread:withObject:waitUntilDone: can start
        // the loop too.
        return objc_msgSend<NSModalResponse>(this, MV_SEL("runModalForWindow:"), static_cast<id>(window));
    }
    void stopModal() { objc_msgSend<void>(this, MV_SEL("stopModal")); }
    void stopModalWithCode(NSModalResponse code) { objc_msgSend<void>(this, MV_SEL("stopModalWithCode:"), code); }
    void abortModal() { objc_msgSend<void>(this, MV_SEL("abortModal")); }
    // Ends the modal loop of that window with the code.
    void endSheet_returnCode(NSWindow* window, NSModalResponse code)
    {
        objc_msgSend<void>(this, MV_SEL("endSheet:returnCode:"), window, code);
    }

    // The engine behind every modal loop of AppKit: shows the loop, runs it and answers either the
    // code it was ended with or the answer's choice mapped by choiceToCode; cancelCode when the
    // answer is missing or does not fit.
    NSModalResponse RunModal(NSWindow* window, const World::LoopInfo& loop, const std::function<NSModalResponse(int)>& choiceToCode,
                             NSModalResponse cancelCode);

    // The window of the innermost modal loop still running; nil outside modal loops.
    NSWindow* ModalWindow();

    // Kept by the windows themselves.
    void AddWindow(NSWindow* window);
    void RemoveWindow(NSWindow* window);
    // The old key window gets resignKeyWindow, then the new one becomeKeyWindow, both as messages.
    void SetKeyWindow(NSWindow* window);
    // When the key window orders out, the front-most one that can become key takes over.
    void OrderedOut(NSWindow* window);

private:
    NSApplication() = default;

    NSArray* Imp_windows();
    NSWindow* Imp_keyWindow() { return m_KeyWindow; }
    void Imp_sendEvent(NSEvent* event);
    BOOL Imp_sendAction_to_from(SEL action, id target, id sender);
    id Imp_targetForAction(SEL action);
    NSModalResponse Imp_runModalForWindow(id window);
    void Imp_stopModal() { EndLoop(nil, NSModalResponseStop); }
    void Imp_stopModalWithCode(NSModalResponse code) { EndLoop(nil, code); }
    void Imp_abortModal() { EndLoop(nil, NSModalResponseAbort); }
    void Imp_endSheet_returnCode(NSWindow* window, NSModalResponse code) { EndLoop(window, code); }
    void EndLoop(NSWindow* window, NSModalResponse code);

    struct Session
    {
        NSWindow* window;
        bool ended;
        NSModalResponse code;
    };

    std::vector<NSWindow*> m_Windows;
    NSWindow* m_KeyWindow = nil;
    std::vector<Session> m_Sessions;

    friend void ResetApplication();
};

MV_PLATFORM_API extern NSApplication* NSApp;
MV_PLATFORM_API extern NSString* const NSWindowDidUpdateNotification;

// AppKit's release, as World::SetProcessFacts gives it: NSAppKitVersionNumber reads as a double.
struct MV_PLATFORM_API AppKitVersionNumberReader
{
    operator double() const;
};
MV_PLATFORM_API extern const AppKitVersionNumberReader NSAppKitVersionNumber;

namespace World
{
// The first view of the window's tree, parents before children and subviews in order, for which the
// predicate holds; nil when none does.
MV_PLATFORM_API NSView* FindView(NSWindow* window, const std::function<bool(NSView*)>& predicate);
// The first view that is a kind of the class of that name.
MV_PLATFORM_API NSView* FindByClass(NSWindow* window, const char* className);

// The events that a modal loop kept from windows other than its own and their children, described
// as the event's selector and the title of the window it was meant for, since the last reset.
MV_PLATFORM_API std::vector<std::string> DroppedEvents();

namespace Expect
{
// An answer for the modal loop of the window titled so (runModalForWindow:). Do runs inside the
// loop with the modal window, where injected input or the window's own calls are expected to end
// the loop (stopModal, abortModal, closing the window); Choose ends it with that code instead.
class MV_PLATFORM_API ModalWindowAnswer
{
public:
    explicit ModalWindowAnswer(Answer& answer) : m_Answer(answer) {}
    ModalWindowAnswer& Do(std::function<void(NSWindow*)> action);
    // Runs inside the loop before the answer, as Answer::Then does.
    ModalWindowAnswer& Then(std::function<void()> action);
    ModalWindowAnswer& Choose(NSModalResponse code);

private:
    Answer& m_Answer;
};
MV_PLATFORM_API ModalWindowAnswer ModalWindow(const std::string& title);
} // namespace Expect
} // namespace World
MV_PLATFORM_API BOOL NSApplicationLoad();

} // namespace MvPlatform
