#pragma once

// Run loops, one per thread, and their timers. A loop runs one mode at a time; a nested
// CFRunLoopRunInMode pushes its mode. A turn, in order:
//   1. runs the queued performs whose mode set holds the current mode, first posted first;
//   2. fires the current mode's due timers, by fire date and then by creation;
//   3. on the main thread, runs World's display pass and the turn hooks;
//   4. drains an autorelease pool put around the turn, and the thread's implicit pool.
// A timer with interval 0 fires once; a removed or invalidated timer never fires; missed fires of a
// repeating timer are skipped. The common modes are the default, modal-panel and event-tracking
// modes. Time is World's clock (virtual by default): under it, CFRunLoopRunInMode runs turns until
// nothing is due, without moving the clock, and World::Advance moves it.
//
// Threads: timers and performs may be added from any thread (one lock guards every loop's state);
// a loop's turns run on its own thread, and the callouts run without the lock.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFString.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace MvPlatform
{

typedef double CFAbsoluteTime;
typedef double CFTimeInterval;
typedef CFStringRef CFRunLoopMode;

class CFRunLoopTimer;
typedef CFRunLoopTimer* CFRunLoopTimerRef;
typedef void (*CFRunLoopTimerCallBack)(CFRunLoopTimerRef timer, void* info);

struct CFRunLoopTimerContext
{
    CFIndex version;
    void* info;
    const void* (*retain)(const void* info);
    void (*release)(const void* info);
    CFStringRef (*copyDescription)(const void* info);
};

MV_PLATFORM_API extern const CFRunLoopMode kCFRunLoopDefaultMode;
MV_PLATFORM_API extern const CFRunLoopMode kCFRunLoopCommonModes;

enum : SInt32
{
    kCFRunLoopRunFinished = 1,
    kCFRunLoopRunStopped = 2,
    kCFRunLoopRunTimedOut = 3,
    kCFRunLoopRunHandledSource = 4
};

class MV_PLATFORM_API CFRunLoop : public NSObject
{
    MV_BUILTIN_CLASS(CFRunLoop)

public:
    // One turn; true when it ran a perform or fired a timer.
    bool Turn();
    // The fire date of the earliest valid timer of the current mode.
    std::optional<CFAbsoluteTime> NextDue();
    void Post(std::vector<std::string> modes, std::function<void()> block);
    // Waits up to realMs (real time) for a post; at once when one is queued.
    void WaitForPost(double realMs);
    // Drops every perform (their blocks are destroyed, not run) and timer, and the nested modes.
    void Clear();
    std::string CurrentMode();
    SInt32 RunInMode(const std::string& mode, CFTimeInterval seconds, bool returnAfterSourceHandled);
    void Stop();
    bool IsMain() const { return m_IsMain; }

    // The component's own state, under its lock; not for callers.
    struct Perform
    {
        std::vector<std::string> modes;
        std::function<void()> block;
    };

    bool m_IsMain = false;
    std::deque<Perform> m_Performs;
    std::vector<CFRunLoopTimer*> m_Timers;
    std::vector<std::string> m_Modes;
    bool m_Stopped = false;

private:
    CFRunLoop() = default;
    ~CFRunLoop() override;
};

class MV_PLATFORM_API CFRunLoopTimer : public NSObject
{
    MV_BUILTIN_CLASS(CFRunLoopTimer)

public:
    // The component's own state, under the run loops' lock; not for callers.
    CFAbsoluteTime m_FireDate = 0;
    CFTimeInterval m_Interval = 0;
    CFRunLoopTimerCallBack m_Callout = nullptr;
    CFRunLoopTimerContext m_Context{};
    bool m_Valid = true;
    std::uint64_t m_Order = 0;
    CFRunLoop* m_Loop = nullptr;
    std::set<std::string> m_Modes;

private:
    CFRunLoopTimer() = default;
};

typedef CFRunLoop* CFRunLoopRef;

// World's clock in seconds.
MV_PLATFORM_API CFAbsoluteTime CFAbsoluteTimeGetCurrent();

MV_PLATFORM_API CFRunLoopRef CFRunLoopGetCurrent();
MV_PLATFORM_API CFRunLoopRef CFRunLoopGetMain();
// Runs the current thread's loop in the mode, nested in any mode it runs now.
MV_PLATFORM_API SInt32 CFRunLoopRunInMode(CFRunLoopMode mode, CFTimeInterval seconds,
                                          Boolean returnAfterSourceHandled);
MV_PLATFORM_API void CFRunLoopStop(CFRunLoopRef loop);
MV_PLATFORM_API void CFRunLoopWakeUp(CFRunLoopRef loop);
// A new string naming the mode the loop runs.
MV_PLATFORM_API CFRunLoopMode CFRunLoopCopyCurrentMode(CFRunLoopRef loop);
// Queues the block for the next turn in a mode of the set: a mode string, kCFRunLoopCommonModes or an
// array of mode strings. The block is destroyed after it ran, or unrun when the loop is cleared.
MV_PLATFORM_API void CFRunLoopPerformBlock(CFRunLoopRef loop, CFTypeRef modes, std::function<void()> block);

// The context's info is handed to the callout; its retain and release callbacks are called when
// given (release when the timer is invalidated or destroyed).
MV_PLATFORM_API CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef allocator, CFAbsoluteTime fireDate,
                                                       CFTimeInterval interval, CFOptionFlags flags, CFIndex order,
                                                       CFRunLoopTimerCallBack callout,
                                                       CFRunLoopTimerContext* context);
// A timer belongs to one loop; adding it to another, or adding an invalidated timer, does nothing.
MV_PLATFORM_API void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFRunLoopMode mode);
MV_PLATFORM_API void CFRunLoopRemoveTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFRunLoopMode mode);
MV_PLATFORM_API Boolean CFRunLoopContainsTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFRunLoopMode mode);
MV_PLATFORM_API void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer);
MV_PLATFORM_API Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer);
MV_PLATFORM_API CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer);
MV_PLATFORM_API CFTimeInterval CFRunLoopTimerGetInterval(CFRunLoopTimerRef timer);

// Hooks of every main-loop turn, after the display pass (AppKit's window updates).
MV_PLATFORM_API void AddMainLoopTurnHook(std::function<void()> hook);

namespace World
{
struct TimerState
{
    double fireDateMs;
    double intervalMs;
    std::vector<std::string> modes;
};
struct LoopState
{
    // Outermost first; empty when the loop is not running.
    std::vector<std::string> modes;
    std::vector<TimerState> timers;
    // The mode sets of the queued performs, in order.
    std::vector<std::vector<std::string>> performs;
};
// The main loop's state, or the given loop's.
MV_PLATFORM_API LoopState RunLoopState(CFRunLoopRef loop = nullptr);
} // namespace World

} // namespace MvPlatform
