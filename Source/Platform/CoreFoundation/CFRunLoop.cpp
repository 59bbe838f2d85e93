/*
 * Runs queued blocks and timers for one loop per thread. Posting and scheduling change a loop's
 * queues under one shared lock; Turn picks what is due under that lock, then runs it unlocked.
 * RunInMode repeats Turn and sleeps in WaitForPost between turns only in real time, while World
 * drives the main loop through the same Turn, NextDue and WaitForPost. A timer's m_Loop is set
 * exactly while it sits in that loop's list, and the list owns one reference to it. Callouts,
 * block destruction and timer releases stay outside LoopLock, which is not recursive, because they
 * may call back into this code.
 */
#include "Platform/CoreFoundation/CFRunLoop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace MvPlatform
{

namespace
{

// Modes are compared as byte strings, so the exported constants further down are built from these
// same names.
constexpr char kDefaultModeName[] = "kCFRunLoopDefaultMode";
constexpr char kCommonModesName[] = "kCFRunLoopCommonModes";
// The common modes: the default mode and the two that Foundation and AppKit name.
const char* const kCommonModeNames[] = {kDefaultModeName, "NSModalPanelRunLoopMode", "NSEventTrackingRunLoopMode"};
// Far more turns than any nested loop needs: one that takes them never goes idle.
constexpr int kMaxTurns = 100000;
// In seconds: with the clock at 5, a timer dated 5.00000005 is already due. Turn uses the same
// tolerance to pick timers and to step repeating ones, so a timer that has just been stepped is
// not due again at the same instant.
constexpr double kDueTolerance = 1e-7;

// One lock for every loop's state and one signal for posts, so that a post to any loop wakes the
// waiters; they check their own queue.
std::mutex& LoopLock()
{
    // Allocated once and never deleted, so that it still exists when a thread ends during process
    // shutdown and its loop's destructor takes the lock. The other function-local statics below
    // follow the same pattern.
    static auto* lock = new std::mutex;
    return *lock;
}

// Held while a world reset clears every loop, and by a dying loop before it leaves the list: a
// worker released by the reset may end its thread, and so its loop, while the reset still walks
// the loops. Taken before LoopLock, never after it.
std::recursive_mutex& ResetLock()
{
    // Recursive because the reset runs Clear while holding it, and what Clear destroys may drop
    // the last reference to a loop, whose destructor takes this lock again on the same thread.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

std::condition_variable& Posted()
{
    static auto* posted = new std::condition_variable;
    return *posted;
}

// Pointers without ownership, guarded by LoopLock: MakeLoop adds an entry and the loop's
// destructor takes it out.
std::vector<CFRunLoop*>& Loops()
{
    static auto* loops = new std::vector<CFRunLoop*>;
    return *loops;
}

// Guarded by LoopLock. The world reset clears the loops but leaves these hooks in place.
std::vector<std::function<void()>>& TurnHooks()
{
    static auto* hooks = new std::vector<std::function<void()>>;
    return *hooks;
}

// Guarded by LoopLock; it breaks ties between timers with equal fire dates.
std::uint64_t nextTimerOrder = 1;

// Replaces the common-modes name, which stands for a set, by its three members; another name gives
// just itself. Timers and performs thus hold the expanded names, and Turn needs only a plain
// membership test.
std::vector<std::string> ModesOf(const std::string& mode)
{
    if (mode == kCommonModesName)
    {
        return std::vector<std::string>(std::begin(kCommonModeNames), std::end(kCommonModeNames));
    }
    return {mode};
}

// Accepts a string or an array of strings and skips array elements of other classes. Null or
// another kind of object gives an empty set, which matches no mode. Duplicates may remain, which
// does no harm to a membership test.
std::vector<std::string> ModesOf(CFTypeRef modes)
{
    id object = ObjectOfReference(modes);
    std::vector<std::string> names;
    if (object == nil)
    {
        return names;
    }
    if (object->isKindOfClass(NSArray::class_()))
    {
        auto* array = static_cast<NSArray*>(object);
        for (NSUInteger i = 0; i < array->count(); ++i)
        {
            id mode = array->objectAtIndex(i);
            if (mode->isKindOfClass(NSString::class_()))
            {
                for (const std::string& name : ModesOf(static_cast<NSString*>(mode)->Bytes()))
                {
                    names.push_back(name);
                }
            }
        }
    }
    else if (object->isKindOfClass(NSString::class_()))
    {
        names = ModesOf(static_cast<NSString*>(object)->Bytes());
    }
    return names;
}

bool Holds(const std::vector<std::string>& modes, const std::string& mode)
{
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// The caller receives the reference from alloc; the list entry adds none.
CFRunLoop* MakeLoop()
{
    CFRunLoop* loop = CFRunLoop::alloc();
    std::lock_guard<std::mutex> guard(LoopLock());
    Loops().push_back(loop);
    return loop;
}

// The loop of a thread other than the main one, released at thread exit with its queue.
struct ThreadLoop
{
    // Stays null until the thread first asks for its current loop.
    CFRunLoop* loop = nullptr;

    ~ThreadLoop()
    {
        if (loop != nullptr)
        {
            // Clear comes first because timers point back through m_Loop without owning the loop:
            // a timer kept alive elsewhere would otherwise point at a destroyed one.
            loop->Clear();
            loop->release();
        }
    }
};
thread_local ThreadLoop threadLoop;

// Takes the timer out of the list only. The caller holds LoopLock and must release the list's
// reference once the lock is gone.
void RemoveFromLoop(CFRunLoopTimer* timer, std::vector<CFRunLoopTimer*>& loopTimers)
{
    loopTimers.erase(std::remove(loopTimers.begin(), loopTimers.end(), timer), loopTimers.end());
}

// Connects this code to World during static initialization. The driver's lambdas look the main
// loop up at each call, so registering does not create it.
struct RegisterWithWorld
{
    RegisterWithWorld()
    {
        World::SetLoopDriver(World::LoopDriver{
            [] { return CFRunLoopGetMain()->NextDue(); }, [] { return CFRunLoopGetMain()->Turn(); },
            [](double realMs) { CFRunLoopGetMain()->WaitForPost(realMs); }});
        World::OnReset([] {
            std::lock_guard<std::recursive_mutex> resetting(ResetLock());
            std::vector<CFRunLoop*> loops;
            {
                std::lock_guard<std::mutex> guard(LoopLock());
                // Copied because Clear takes LoopLock itself. The pointers stay usable meanwhile,
                // since a loop dying on another thread waits for ResetLock in its destructor.
                loops = Loops();
            }
            for (CFRunLoop* loop : loops)
            {
                loop->Clear();
            }
        });
    }
} registerWithWorld;

const Class registered[] = {CFRunLoop::class_(), CFRunLoopTimer::class_()};

} // namespace

const CFRunLoopMode kCFRunLoopDefaultMode = NSString::MakeConstant(kDefaultModeName);
const CFRunLoopMode kCFRunLoopCommonModes = NSString::MakeConstant(kCommonModesName);

MV_DEFINE_BUILTIN_CLASS(CFRunLoop, "CFRunLoop", NSObject::class_())
MV_DEFINE_BUILTIN_CLASS(CFRunLoopTimer, "CFRunLoopTimer", NSObject::class_())

void CFRunLoop::AddMethods(Class) {}
void CFRunLoopTimer::AddMethods(Class) {}

// Only unlinks the loop; timer references are not given back here, which is another reason for
// ThreadLoop to call Clear before release.
CFRunLoop::~CFRunLoop()
{
    std::lock_guard<std::recursive_mutex> resetting(ResetLock());
    std::lock_guard<std::mutex> guard(LoopLock());
    auto& loops = Loops();
    loops.erase(std::remove(loops.begin(), loops.end(), this), loops.end());
}

// The innermost mode is the last one pushed. An idle loop counts as being in the default mode, so
// World can turn the main loop outside any RunInMode. Takes LoopLock, so callers must not hold it.
std::string CFRunLoop::CurrentMode()
{
    std::lock_guard<std::mutex> guard(LoopLock());
    return m_Modes.empty() ? std::string(kDefaultModeName) : m_Modes.back();
}

void CFRunLoop::Post(std::vector<std::string> modes, std::function<void()> block)
{
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        m_Performs.push_back(Perform{std::move(modes), std::move(block)});
    }
    // Every loop waits on the same condition variable: notify_one could wake a waiter of another
    // loop, which would go back to sleep while the right one slept on.
    Posted().notify_all();
}

void CFRunLoop::WaitForPost(double realMs)
{
    std::unique_lock<std::mutex> guard(LoopLock());
    // The predicate is tested under the lock before sleeping, so a post or a stop that arrived
    // after the last turn is not missed. A queued perform ends the wait whatever its modes are.
    Posted().wait_for(guard, std::chrono::duration<double, std::milli>(realMs),
                      [this] { return !m_Performs.empty() || m_Stopped; });
}

// Scans the whole list, which is not kept sorted. The date returned may lie in the past; no value
// means that the current mode has no valid timer.
std::optional<CFAbsoluteTime> CFRunLoop::NextDue()
{
    const std::string mode = CurrentMode();
    std::lock_guard<std::mutex> guard(LoopLock());
    std::optional<CFAbsoluteTime> due;
    for (CFRunLoopTimer* timer : m_Timers)
    {
        if (timer->m_Valid && timer->m_Modes.count(mode) != 0 && (!due || timer->m_FireDate < *due))
        {
            due = timer->m_FireDate;
        }
    }
    return due;
}

// The mode is read once and holds for the whole turn, even if a callout runs a nested mode
// meanwhile.
bool CFRunLoop::Turn()
{
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    const std::string mode = CurrentMode();
    bool ran = false;

    // Matching blocks are moved out before the first one runs, so a block that posts itself again
    // waits for the next turn instead of prolonging this one. The others keep their place in the
    // queue.
    std::vector<std::function<void()>> performs;
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        for (auto perform = m_Performs.begin(); perform != m_Performs.end();)
        {
            if (Holds(perform->modes, mode))
            {
                performs.push_back(std::move(perform->block));
                perform = m_Performs.erase(perform);
            }
            else
            {
                ++perform;
            }
        }
    }
    for (auto& perform : performs)
    {
        perform();
        // Destroyed right after it ran, so that what it holds goes in this turn.
        perform = nullptr;
        ran = true;
    }

    // Read after the performs, so a timer that one of them added can still fire in this turn; one
    // added by a timer callout waits for the next.
    const CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
    std::vector<CFRunLoopTimer*> due;
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        for (CFRunLoopTimer* timer : m_Timers)
        {
            if (timer->m_Valid && timer->m_Modes.count(mode) != 0 && timer->m_FireDate <= now + kDueTolerance)
            {
                // A callout may remove or invalidate a later timer in this batch and so drop the
                // list's reference; this one keeps the object alive until its pass through the
                // loop below ends.
                timer->retain();
                due.push_back(timer);
            }
        }
    }
    // Timers dated 3, 2 and 2 with creation orders 1, 5 and 4 fire as 4, 5, 1.
    std::sort(due.begin(), due.end(), [](const CFRunLoopTimer* a, const CFRunLoopTimer* b) {
        return a->m_FireDate != b->m_FireDate ? a->m_FireDate < b->m_FireDate : a->m_Order < b->m_Order;
    });
    for (CFRunLoopTimer* timer : due)
    {
        bool fire = false;
        {
            // An earlier callout may have removed or invalidated it.
            std::lock_guard<std::mutex> guard(LoopLock());
            fire = timer->m_Valid && timer->m_Loop == this && timer->m_Modes.count(mode) != 0;
        }
        if (fire)
        {
            timer->m_Callout(timer, timer->m_Context.info);
            ran = true;
            bool once = false;
            {
                std::lock_guard<std::mutex> guard(LoopLock());
                if (timer->m_Interval > 0)
                {
                    // Steps from the old fire date rather than from now, which keeps the rhythm.
                    // With date 10, interval 2 and now 15, the timer has fired once and moves
                    // through 12 and 14 to 16.
                    do
                    {
                        timer->m_FireDate += timer->m_Interval;
                    } while (timer->m_FireDate <= now + kDueTolerance);
                }
                else
                {
                    // An interval of zero or less means a single fire. The callout may already
                    // have invalidated the timer; otherwise that is done below, after the guard
                    // ends, because CFRunLoopTimerInvalidate takes LoopLock.
                    once = timer->m_Valid;
                }
            }
            if (once)
            {
                CFRunLoopTimerInvalidate(timer);
            }
        }
        timer->release();
    }

    if (m_IsMain)
    {
        World::Display();
        // Run from a copy, so a hook may add another hook; the new one first runs in the next
        // turn.
        std::vector<std::function<void()>> hooks;
        {
            std::lock_guard<std::mutex> guard(LoopLock());
            hooks = TurnHooks();
        }
        for (const auto& hook : hooks)
        {
            hook();
        }
    }
    pool->drain();
    DrainImplicitAutoreleasePool();
    // Display and hooks do not count as work. If they did, RunInMode on the virtual clock would
    // never see an idle turn and would go on to kMaxTurns.
    return ran;
}

void CFRunLoop::Clear()
{
    std::deque<Perform> performs;
    std::vector<CFRunLoopTimer*> timers;
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        performs.swap(m_Performs);
        timers.swap(m_Timers);
        // Timers are detached but stay valid, so they can be added to a loop again.
        for (CFRunLoopTimer* timer : timers)
        {
            timer->m_Loop = nullptr;
            timer->m_Modes.clear();
        }
        // Other loops keep their mode stack: a worker still inside RunInMode pops its own entry on
        // the way out.
        if (m_IsMain)
        {
            m_Modes.clear();
        }
        m_Stopped = false;
    }
    // Outside the lock: a destroyed block may release objects and wake waiters.
    performs.clear();
    for (CFRunLoopTimer* timer : timers)
    {
        timer->release();
    }
    Posted().notify_all();
}

// The result stays "timed out" when the loop goes idle on the virtual clock, reaches the deadline
// or uses up its turns. At least one turn runs, even with seconds at 0.
SInt32 CFRunLoop::RunInMode(const std::string& mode, CFTimeInterval seconds, bool returnAfterSourceHandled)
{
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        m_Modes.push_back(mode);
        // A stop requested before this run began is dropped.
        m_Stopped = false;
    }
    SInt32 result = kCFRunLoopRunTimedOut;
    const CFAbsoluteTime deadline = CFAbsoluteTimeGetCurrent() + seconds;
    for (int turn = 0; turn < kMaxTurns; ++turn)
    {
        const bool ran = Turn();
        bool stopped = false;
        {
            std::lock_guard<std::mutex> guard(LoopLock());
            stopped = m_Stopped;
            // Read and cleared in one locked step, so a stop ends only the innermost run and the
            // outer one goes on. It is looked at after the turn, so the rest of that turn's work
            // still runs.
            m_Stopped = false;
        }
        if (stopped)
        {
            result = kCFRunLoopRunStopped;
            break;
        }
        if (ran && returnAfterSourceHandled)
        {
            result = kCFRunLoopRunHandledSource;
            break;
        }
        if (!World::IsRealTime())
        {
            // The virtual clock stands still here: run what is due, then return.
            if (!ran)
            {
                break;
            }
            continue;
        }
        const CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
        if (now >= deadline)
        {
            break;
        }
        double wait = deadline - now;
        if (std::optional<CFAbsoluteTime> due = NextDue())
        {
            // Sleeps until the deadline or the next timer, whichever is nearer: 5 seconds left and
            // a timer due in 2 give 2, and an overdue timer gives 0.
            wait = std::min(wait, std::max(0.0, *due - now));
        }
        WaitForPost(wait * 1000.0);
    }
    std::lock_guard<std::mutex> guard(LoopLock());
    m_Modes.pop_back();
    return result;
}

void CFRunLoop::Stop()
{
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        // Set under the lock, so a waiter cannot test the flag, miss the change and then sleep
        // through the signal.
        m_Stopped = true;
    }
    Posted().notify_all();
}

CFAbsoluteTime CFAbsoluteTimeGetCurrent()
{
    return World::NowSeconds();
}

CFRunLoopRef CFRunLoopGetMain()
{
    // A local static is initialized once even when several threads ask first at the same time.
    static CFRunLoop* const main = [] {
        CFRunLoop* loop = MakeLoop();
        loop->m_IsMain = true;
        return static_cast<CFRunLoop*>(MakeImmortal(loop));
    }();
    return main;
}

// The pointer is borrowed. A worker's loop is released when its thread ends, so code that keeps
// the pointer beyond that needs its own reference.
CFRunLoopRef CFRunLoopGetCurrent()
{
    if (World::IsMainThread())
    {
        CFRunLoop* main = CFRunLoopGetMain();
        return main;
    }
    if (threadLoop.loop == nullptr)
    {
        threadLoop.loop = MakeLoop();
    }
    return threadLoop.loop;
}

SInt32 CFRunLoopRunInMode(CFRunLoopMode mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled)
{
    // A null mode runs the default one.
    return CFRunLoopGetCurrent()->RunInMode(mode != nullptr ? mode->Bytes() : std::string(kDefaultModeName), seconds,
                                            returnAfterSourceHandled != 0);
}

void CFRunLoopStop(CFRunLoopRef loop)
{
    if (loop != nullptr)
    {
        loop->Stop();
    }
}

void CFRunLoopWakeUp(CFRunLoopRef)
{
    Posted().notify_all();
}

// An idle loop gives the default mode's name, through CurrentMode; only a null loop gives null.
CFRunLoopMode CFRunLoopCopyCurrentMode(CFRunLoopRef loop)
{
    return loop != nullptr ? NSString::Make(loop->CurrentMode()) : nullptr;
}

void CFRunLoopPerformBlock(CFRunLoopRef loop, CFTypeRef modes, std::function<void()> block)
{
    // An empty function is turned away here, since calling it in Turn would throw.
    if (loop != nullptr && block)
    {
        loop->Post(ModesOf(modes), std::move(block));
    }
}

// The allocator, flags and order arguments are ignored. The new timer belongs to the caller and
// cannot fire until it is added to a loop.
CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef, CFAbsoluteTime fireDate, CFTimeInterval interval,
                                       CFOptionFlags, CFIndex, CFRunLoopTimerCallBack callout,
                                       CFRunLoopTimerContext* context)
{
    if (callout == nullptr)
    {
        return nullptr;
    }
    CFRunLoopTimer* timer = CFRunLoopTimer::alloc();
    timer->m_FireDate = fireDate;
    timer->m_Interval = interval;
    timer->m_Callout = callout;
    if (context != nullptr)
    {
        timer->m_Context = *context;
        if (context->retain != nullptr)
        {
            // The callout and the release callback both receive what retain returned, which may
            // differ from the pointer passed in.
            timer->m_Context.info = const_cast<void*>(context->retain(context->info));
        }
    }
    std::lock_guard<std::mutex> guard(LoopLock());
    timer->m_Order = nextTimerOrder++;
    return timer;
}

void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFRunLoopMode mode)
{
    if (loop == nullptr || timer == nullptr || mode == nullptr)
    {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        if (!timer->m_Valid || (timer->m_Loop != nullptr && timer->m_Loop != loop))
        {
            return;
        }
        for (const std::string& name : ModesOf(mode->Bytes()))
        {
            timer->m_Modes.insert(name);
        }
        // However many modes it is added in, a timer has one list entry and one reference; later
        // calls only widen its mode set.
        if (timer->m_Loop == nullptr)
        {
            timer->m_Loop = loop;
            timer->retain();
            loop->m_Timers.push_back(timer);
        }
    }
    Posted().notify_all();
}

void CFRunLoopRemoveTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFRunLoopMode mode)
{
    if (loop == nullptr || timer == nullptr || mode == nullptr)
    {
        return;
    }
    bool removed = false;
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        if (timer->m_Loop != loop)
        {
            return;
        }
        for (const std::string& name : ModesOf(mode->Bytes()))
        {
            timer->m_Modes.erase(name);
        }
        // The timer leaves the loop with its last mode. Added in the common modes and removed from
        // the default one, it keeps two modes and its place. Removal does not invalidate it, so it
        // may be added again.
        if (timer->m_Modes.empty())
        {
            timer->m_Loop = nullptr;
            RemoveFromLoop(timer, loop->m_Timers);
            removed = true;
        }
    }
    if (removed)
    {
        timer->release();
    }
}

Boolean CFRunLoopContainsTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFRunLoopMode mode)
{
    if (loop == nullptr || timer == nullptr || mode == nullptr)
    {
        return false;
    }
    std::lock_guard<std::mutex> guard(LoopLock());
    if (timer->m_Loop != loop)
    {
        return false;
    }
    // For the common modes, each of the three must be present: a timer added only in the default
    // mode gives false.
    for (const std::string& name : ModesOf(mode->Bytes()))
    {
        if (timer->m_Modes.count(name) == 0)
        {
            return false;
        }
    }
    return true;
}

void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer)
{
    if (timer == nullptr)
    {
        return;
    }
    CFRunLoop* loop = nullptr;
    CFRunLoopTimerContext context{};
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        // The flag is tested and cleared under one lock, so of several calls only the first goes
        // on, and the context's release callback runs at most once from here.
        if (!timer->m_Valid)
        {
            return;
        }
        timer->m_Valid = false;
        context = timer->m_Context;
        loop = timer->m_Loop;
        if (loop != nullptr)
        {
            timer->m_Loop = nullptr;
            timer->m_Modes.clear();
            RemoveFromLoop(timer, loop->m_Timers);
        }
    }
    if (context.release != nullptr)
    {
        context.release(context.info);
    }
    // Gives back the reference taken by CFRunLoopAddTimer; a timer on no loop has none to return.
    // The creator's own reference is untouched.
    if (loop != nullptr)
    {
        timer->release();
    }
}

Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer)
{
    std::lock_guard<std::mutex> guard(LoopLock());
    return timer != nullptr && timer->m_Valid;
}

CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer)
{
    // Locked because Turn moves the date of a repeating timer.
    std::lock_guard<std::mutex> guard(LoopLock());
    return timer != nullptr ? timer->m_FireDate : 0;
}

CFTimeInterval CFRunLoopTimerGetInterval(CFRunLoopTimerRef timer)
{
    // Needs no lock: the interval is set before CFRunLoopTimerCreate hands the timer out, and
    // nothing here changes it later.
    return timer != nullptr ? timer->m_Interval : 0;
}

void AddMainLoopTurnHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> guard(LoopLock());
    TurnHooks().push_back(std::move(hook));
}

namespace World
{

LoopState RunLoopState(CFRunLoopRef loop)
{
    if (loop == nullptr)
    {
        // Must come before the guard, since the first call creates the main loop and MakeLoop
        // takes LoopLock.
        loop = CFRunLoopGetMain();
    }
    std::lock_guard<std::mutex> guard(LoopLock());
    LoopState state;
    state.modes = loop->m_Modes;
    for (CFRunLoopTimer* timer : loop->m_Timers)
    {
        // Seconds become milliseconds: an interval of 2.5 is reported as 2500.
        state.timers.push_back(TimerState{timer->m_FireDate * 1000.0, timer->m_Interval * 1000.0,
                                          std::vector<std::string>(timer->m_Modes.begin(), timer->m_Modes.end())});
    }
    for (const auto& perform : loop->m_Performs)
    {
        state.performs.push_back(perform.modes);
    }
    return state;
}

} // namespace World

} // namespace MvPlatform
