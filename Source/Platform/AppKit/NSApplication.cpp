/*
 * Keeps the list of windows, the key window and a stack of modal sessions, and routes events and
 * actions by them. RunModal pushes a session, takes World's answer within a run-loop turn and pops
 * the session again; the stop and end calls only mark a session as ended, which RunModal reads
 * after the turn. Windows are held as plain pointers, so each must be taken out with RemoveWindow
 * before it dies.
 */
#include "Platform/AppKit/NSApplication.h"

#include "Platform/AppKit/Input.h"

#include <algorithm>

namespace MvPlatform
{

// sharedApplication makes the object on first use, so code that runs earlier in static
// initialization gets the same one.
NSApplication* NSApp = NSApplication::sharedApplication();
NSString* const NSWindowDidUpdateNotification = MV_NSSTR("NSWindowDidUpdateNotification");

const AppKitVersionNumberReader NSAppKitVersionNumber{};

AppKitVersionNumberReader::operator double() const
{
    // Read anew at each conversion, so a later change of the process facts shows.
    return World::GetProcessFacts().appKitVersionNumber;
}

namespace
{
// Every turn of the main loop tells each window that it was updated, in creation order.
const bool updatesHooked = []
{
    AddMainLoopTurnHook(
        []
        {
            // windows() answers an autoreleased array, so each turn gets a pool of its own.
            NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
            // The array is a snapshot: a window that an observer opens gets its first notice on
            // the next turn, and the index stays valid.
            NSArray* windows = NSApplication::sharedApplication()->windows();
            for (NSUInteger index = 0; index < windows->count(); ++index)
            {
                NSNotificationCenter::defaultCenter()->postNotificationName_object(
                    NSWindowDidUpdateNotification, windows->objectAtIndex(index));
            }
            pool->drain();
        });
    return true;
}();

// Walks depth first and tests a view before its subviews, so a matching parent hides matches below
// it.
NSView* FindIn(NSView* view, const std::function<bool(NSView*)>& predicate)
{
    if (view == nil)
    {
        return nil;
    }
    if (predicate(view))
    {
        return view;
    }
    NSArray* subviews = view->subviews();
    for (NSUInteger index = 0; index < subviews->count(); ++index)
    {
        if (NSView* found = FindIn(static_cast<NSView*>(subviews->objectAtIndex(index)), predicate);
            found != nil)
        {
            return found;
        }
    }
    return nil;
}
} // namespace

NSView* World::FindView(NSWindow* window, const std::function<bool(NSView*)>& predicate)
{
    // An empty std::function would throw when called, so it finds nothing instead.
    return window != nil && predicate ? FindIn(window->contentView(), predicate) : nil;
}

NSView* World::FindByClass(NSWindow* window, const char* className)
{
    Class cls = className != nullptr ? objc_getClass(className) : nil;
    if (cls == nil)
    {
        return nil;
    }
    // Instances of subclasses match too.
    return FindView(window, [cls](NSView* view) { return view->isKindOfClass(cls) != NO; });
}

namespace
{
std::vector<std::string>& Dropped()
{
    static std::vector<std::string> dropped;
    return dropped;
}

// A modal loop takes events only for its window and the windows above it in the child chain.
bool BelongsTo(NSWindow* window, NSWindow* modal)
{
    // The walk goes upwards only: a child of the modal window belongs to it, the modal window's
    // own parent does not. A nil window belongs to none.
    for (NSWindow* at = window; at != nil; at = at->parentWindow())
    {
        if (at == modal)
        {
            return true;
        }
    }
    return false;
}

NSWindow* WindowNumbered(NSArray* windows, NSInteger number)
{
    for (NSUInteger index = 0; index < windows->count(); ++index)
    {
        NSWindow* window = static_cast<NSWindow*>(windows->objectAtIndex(index));
        if (window->windowNumber() == number)
        {
            return window;
        }
    }
    return nil;
}
} // namespace

std::vector<std::string> World::DroppedEvents()
{
    return Dropped();
}

World::Expect::ModalWindowAnswer& World::Expect::ModalWindowAnswer::Do(std::function<void(NSWindow*)> action)
{
    m_Answer.Then(
        [action]
        {
            if (action)
            {
                // The modal window is looked up when the action runs, since the session does not
                // exist yet when the answer is set up.
                action(NSApplication::sharedApplication()->ModalWindow());
            }
        });
    return *this;
}

World::Expect::ModalWindowAnswer& World::Expect::ModalWindowAnswer::Then(std::function<void()> action)
{
    m_Answer.Then(std::move(action));
    return *this;
}

World::Expect::ModalWindowAnswer& World::Expect::ModalWindowAnswer::Choose(NSModalResponse code)
{
    m_Answer.Choose(static_cast<int>(code));
    return *this;
}

World::Expect::ModalWindowAnswer World::Expect::ModalWindow(const std::string& title)
{
    return ModalWindowAnswer(Loop("modal window").WithTitle(title));
}

// The list of windows stays, because live windows take themselves out. The key window is dropped
// without a resignKeyWindow message.
void ResetApplication()
{
    NSApplication* application = NSApplication::sharedApplication();
    application->m_KeyWindow = nil;
    application->m_Sessions.clear();
    Dropped().clear();
}

MV_DEFINE_BUILTIN_CLASS(NSApplication, "NSApplication", NSResponder::class_())

void NSApplication::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSApplication::Imp_windows>(cls, "windows");
    AddBuiltinMethod<&NSApplication::Imp_keyWindow>(cls, "keyWindow");
    AddBuiltinMethod<&NSApplication::Imp_sendEvent>(cls, "sendEvent:");
    AddBuiltinMethod<&NSApplication::Imp_sendAction_to_from>(cls, "sendAction:to:from:");
    AddBuiltinMethod<&NSApplication::Imp_targetForAction>(cls, "targetForAction:");
    AddBuiltinMethod<&NSApplication::Imp_runModalForWindow>(cls, "runModalForWindow:");
    AddBuiltinMethod<&NSApplication::Imp_stopModal>(cls, "stopModal");
    AddBuiltinMethod<&NSApplication::Imp_stopModalWithCode>(cls, "stopModalWithCode:");
    AddBuiltinMethod<&NSApplication::Imp_abortModal>(cls, "abortModal");
    AddBuiltinMethod<&NSApplication::Imp_endSheet_returnCode>(cls, "endSheet:returnCode:");
}

NSApplication* NSApplication::sharedApplication()
{
    static NSApplication* const shared = []
    {
        NSApplication* made = static_cast<NSApplication*>(MakeImmortal(alloc()->init()));
        // Registered inside the initializer, so the reset hook is added once however often the
        // application is asked for.
        World::OnReset(&ResetApplication);
        return made;
    }();
    return shared;
}

BOOL NSApplicationLoad()
{
    NSApplication::sharedApplication();
    return YES;
}

NSWindow* NSApplication::ModalWindow()
{
    for (auto session = m_Sessions.rbegin(); session != m_Sessions.rend(); ++session)
    {
        // An ended session stays on the stack until its RunModal returns; it is skipped, so the
        // next outer running loop counts as the modal one.
        if (!session->ended)
        {
            return session->window;
        }
    }
    return nil;
}

void NSApplication::Imp_sendEvent(NSEvent* event)
{
    if (event == nil)
    {
        return;
    }
    // Only the innermost session filters. Once it has ended, or its window is gone, events pass to
    // any window again.
    if (!m_Sessions.empty() && !m_Sessions.back().ended && m_Sessions.back().window != nil)
    {
        NSWindow* target = WindowNumbered(windows(), event->windowNumber());
        // An event whose window number matches no live window has a nil target and is dropped as
        // well, with an empty title.
        if (!BelongsTo(target, m_Sessions.back().window))
        {
            const char* title = target != nil ? target->title()->UTF8String() : nullptr;
            Dropped().push_back(std::string(World::EventMessageName(event)) + " " +
                                (title != nullptr ? title : ""));
            return;
        }
    }
    World::DispatchEvent(event);
}

BOOL NSApplication::Imp_sendAction_to_from(SEL action, id target, id sender)
{
    if (action == nullptr)
    {
        return NO;
    }
    // A given target is messaged without asking whether it responds; the lookup serves nil targets
    // only.
    if (target == nil)
    {
        target = targetForAction(action);
    }
    if (target == nil)
    {
        return NO;
    }
    PerformSelector(target, action, sender);
    return YES;
}

id NSApplication::Imp_targetForAction(SEL action)
{
    if (action == nullptr)
    {
        return nil;
    }
    NSWindow* key = m_KeyWindow;
    // The chain starts at the window itself when it has no first responder. Without a key window
    // the loop is skipped and only the application is asked.
    NSResponder* responder = key != nil && key->firstResponder() != nil ? key->firstResponder() : key;
    for (; responder != nil; responder = responder->nextResponder())
    {
        if (responder->respondsToSelector(action))
        {
            return responder;
        }
    }
    return respondsToSelector(action) ? this : nil;
}

NSArray* NSApplication::Imp_windows()
{
    std::vector<id> objects(m_Windows.begin(), m_Windows.end());
    return NSArray::arrayWithObjects_count(objects.data(), objects.size());
}

void NSApplication::AddWindow(NSWindow* window)
{
    m_Windows.push_back(window);
}

void NSApplication::RemoveWindow(NSWindow* window)
{
    m_Windows.erase(std::remove(m_Windows.begin(), m_Windows.end(), window), m_Windows.end());
    if (m_KeyWindow == window)
    {
        m_KeyWindow = nil;
    }
    // The session itself stays, since RunModal pops it, but it forgets the pointer so that later
    // comparisons and calls never meet a dead window.
    for (Session& session : m_Sessions)
    {
        if (session.window == window)
        {
            session.window = nil;
        }
    }
}

void NSApplication::SetKeyWindow(NSWindow* window)
{
    if (m_KeyWindow == window)
    {
        return;
    }
    NSWindow* old = m_KeyWindow;
    // Set before the messages go out, so that a resignKeyWindow handler already sees the new key
    // window.
    m_KeyWindow = window;
    if (old != nil)
    {
        old->resignKeyWindow();
    }
    // The handler may have chosen yet another window. If A resigns for B and its handler makes C
    // key, the nested call has already told B and C, and B must not become key afterwards.
    if (window != nil && m_KeyWindow == window)
    {
        window->becomeKeyWindow();
    }
}

void NSApplication::OrderedOut(NSWindow* window)
{
    if (m_KeyWindow != window)
    {
        return;
    }
    // The front-most of our windows that can be key, in the window server's stacking.
    for (int number : CGWindowServer::Stacking())
    {
        for (NSWindow* candidate : m_Windows)
        {
            if (candidate != window && candidate->windowNumber() == number && candidate->isVisible() &&
                candidate->canBecomeKeyWindow())
            {
                SetKeyWindow(candidate);
                // Returns at once, as the messages sent by SetKeyWindow may change m_Windows under
                // the iteration.
                return;
            }
        }
    }
    SetKeyWindow(nil);
}

void NSApplication::EndLoop(NSWindow* window, NSModalResponse code)
{
    // The innermost loop that is still running, of that window when one is given.
    for (auto session = m_Sessions.rbegin(); session != m_Sessions.rend(); ++session)
    {
        // With loops for A and, inside it, B, ending A marks A and leaves B running; a nil window
        // would mark B. When nothing matches, the call does nothing.
        if (session->ended || (window != nil && session->window != window))
        {
            continue;
        }
        session->ended = true;
        session->code = code;
        return;
    }
}

NSModalResponse NSApplication::RunModal(NSWindow* window, const World::LoopInfo& loop,
                                        const std::function<NSModalResponse(int)>& choiceToCode,
                                        NSModalResponse cancelCode)
{
    // Pushed before the answer is taken, so that ModalWindow and the stop calls made from its Then
    // find this loop.
    m_Sessions.push_back(Session{window, false, 0});
    std::optional<World::Answer> answer;
    // The answer is taken inside a turn of the modal-panel mode, so that what its Then does (advancing
    // the clock, posting) meets the timers and performs of that mode.
    CFRunLoopPerformBlock(CFRunLoopGetMain(), NSModalPanelRunLoopMode,
                          [&] { answer = World::TakeAnswer(loop); });
    // A timeout of 0 makes one pass without waiting, which runs the block queued above.
    CFRunLoopRunInMode(NSModalPanelRunLoopMode, 0, true);
    // Loops nested in the answer have popped their own sessions by now, so the last one is ours
    // again. It is copied because the pop destroys it.
    const Session session = m_Sessions.back();
    m_Sessions.pop_back();
    // Being ended from inside wins over a choice that the answer also carries.
    if (session.ended)
    {
        return session.code;
    }
    // Both a missing answer and one without a choice end as a cancel, but only the second is
    // recorded here as a failure.
    if (!answer || !answer->HasChoice())
    {
        if (answer)
        {
            World::RecordFailure("the " + loop.kind + " \"" + loop.title +
                                 "\" was left running by an answer without a choice");
        }
        return cancelCode;
    }
    return choiceToCode(answer->Choice());
}

NSModalResponse NSApplication::Imp_runModalForWindow(id object)
{
    // The argument may come from a perform with any object; one that is not a window counts as
    // nil, and the loop then runs without a window.
    NSWindow* window =
        object != nil && object->isKindOfClass(NSWindow::class_()) ? static_cast<NSWindow*>(object) : nil;
    // The loop shows its window in front and makes it key, as AppKit does.
    if (window != nil)
    {
        window->makeKeyAndOrderFront(nil);
    }
    const std::string title = window != nil ? window->title()->UTF8String() : "";
    // Kind and title are what Expect::ModalWindow matches on. The choice is the code itself, so
    // Choose(5) makes runModalForWindow: answer 5.
    return RunModal(
        window, World::LoopInfo{"modal window", title, "", 0, {}},
        [](int choice) { return NSModalResponse{choice}; }, NSModalResponseAbort);
}

} // namespace MvPlatform
