/*
 * Holds the scripted surroundings of a test in one process-wide State and drives the main run loop
 * through functions that another component installs. Advance and RunUntil take a copy of that
 * driver and turn the loop, while modal loops come back through TakeAnswer, which consumes the
 * queued answers and records what was shown. One mutex guards the lists and settings, and the
 * clock's two values are atomics read without it. Hooks, driver functions, matchers and actions
 * run with the mutex released, because they may call back into these functions.
 */
#include "Platform/World/World.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <time.h>

namespace MvPlatform
{
using namespace World;

namespace
{

// Far more turns than any script needs: a run that takes them never goes idle.
constexpr int kMaxTurns = 100000;
// Fire dates are sums of intervals; a date this close to the clock is due.
constexpr double kDueTolerance = 1e-7;

// Null until a namer is installed. An atomic outside State, so that Fatal can read it without the
// lock, even from code that holds the lock.
std::atomic<const char* (*)(const void*)> classNamer{nullptr};

// The stand-ins are loaded at start-up, on the main thread.
const std::thread::id mainThread = std::this_thread::get_id();

// Matches the exact text "real"; another value or an unset variable leaves the clock virtual.
// Reset asks again, so a SetRealTime call lasts until the next Reset at most.
bool EnvironmentSaysRealTime()
{
    const char* clock = std::getenv("MV_PLATFORM_CLOCK");
    return clock != nullptr && std::strcmp(clock, "real") == 0;
}

// Joins whole seconds and nanoseconds: 5 s and 250000000 ns give 5.25. The monotonic clock does
// not jump when the system date is set.
double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// An unset variable and an empty one give the same result. The text is copied because a later
// change of the environment may invalidate getenv's pointer.
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// World's own state. Never destroyed, so that components released by static destructors still
// find it.
struct State
{
    // Not recursive: code that holds it must not call a function that takes it, such as
    // RecordFailure, or the thread blocks on itself.
    std::mutex lock;
    // The three hook lists and the driver are registrations, not test state, and Reset leaves them
    // in place.
    std::vector<std::function<void()>> resetHooks;
    std::vector<std::function<void()>> displayHooks;
    std::vector<std::function<void(const std::string&, const std::string&)>> snapshotHooks;
    LoopDriver driver;

    std::atomic<bool> realTime{EnvironmentSaysRealTime()};
    std::atomic<double> virtualSeconds{0};

    std::vector<std::string> failures;
    std::deque<Answer> answers;
    std::vector<ShownLoop> shown;
    std::vector<Launch> launches;
    int launchResult = 0;
    // Empty until SetFolderRoot is called, which lets FolderRoot tell a set root from none and
    // fall back to the environment.
    std::optional<std::string> folderRoot;
    std::vector<Screen> screens{Screen{}};
    ProcessFacts facts;
};

// The first caller builds the state, and the language makes that safe across threads, so a static
// initializer in another library can register a hook before this file's own statics are ready.
State& TheState()
{
    static State* state = new State;
    return *state;
}

} // namespace

void Fatal(const char* call, const void* object, const char* what)
{
    const char* (*namer)(const void*) = classNamer.load();
    // A null object never reaches the namer, and without a namer the class reads "object".
    const char* className = object == nullptr ? "nil" : namer != nullptr ? namer(object) : "object";
    std::fprintf(stderr, "MvPlatform fatal: %s (%p, %s): %s\n", call, object, className, what);
    std::fflush(stderr);
    std::abort();
}

void SetFatalClassNamer(const char* (*namer)(const void* object))
{
    classNamer.store(namer);
}

namespace World
{

// The hooks run on a copy without the lock, so they may use World freely. World's own state is
// cleared last, which also drops the failures and answers that a hook adds on its way.
void Reset()
{
    State& state = TheState();
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        hooks = state.resetHooks;
    }
    // In reverse order, a component that registered later is reset while those before it still
    // have their state.
    for (auto hook = hooks.rbegin(); hook != hooks.rend(); ++hook)
    {
        (*hook)();
    }
    std::lock_guard<std::mutex> guard(state.lock);
    state.realTime = EnvironmentSaysRealTime();
    state.virtualSeconds = 0;
    state.failures.clear();
    state.answers.clear();
    state.shown.clear();
    state.launches.clear();
    state.launchResult = 0;
    state.folderRoot.reset();
    state.screens = {Screen{}};
    state.facts = ProcessFacts{};
}

void OnReset(std::function<void()> hook)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    TheState().resetHooks.push_back(std::move(hook));
}

bool IsMainThread()
{
    return std::this_thread::get_id() == mainThread;
}

double Now()
{
    return NowSeconds() * 1000.0;
}

double NowSeconds()
{
    return TheState().realTime ? MonotonicSeconds() : TheState().virtualSeconds.load();
}

// The virtual time is kept while real time is on, so switching back resumes where Advance left it.
void SetRealTime(bool real)
{
    TheState().realTime = real;
}

bool IsRealTime()
{
    return TheState().realTime;
}

// Each function may be left empty and is tested before use, except that Advance calls turn
// whenever nextDue is set: install these two together.
void SetLoopDriver(LoopDriver driver)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    TheState().driver = std::move(driver);
}

namespace
{
// Returns a copy so that the caller can run the functions after the lock is released.
LoopDriver Driver()
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    return TheState().driver;
}
} // namespace

void RunUntilIdle()
{
    LoopDriver driver = Driver();
    // With no run loop installed there is nothing to turn, but a display pass still runs.
    if (!driver.turn)
    {
        Display();
        return;
    }
    for (int turn = 0; turn < kMaxTurns; ++turn)
    {
        if (!driver.turn())
        {
            return;
        }
    }
    // Reached when work keeps producing more work, such as a perform that posts itself again. The
    // run ends with a recorded failure rather than hanging.
    RecordFailure("the main run loop did not go idle");
}

void Advance(double ms)
{
    if (IsRealTime())
    {
        // The predicate never holds, so this runs the loop until the whole time has passed.
        RunUntil([] { return false; }, ms);
        return;
    }
    State& state = TheState();
    LoopDriver driver = Driver();
    // Milliseconds become seconds: at 2.0, Advance(250) has the target 2.25. It is fixed here,
    // before a timer can move the clock.
    const double target = state.virtualSeconds + ms / 1000.0;
    for (int turn = 0; driver.nextDue && turn < kMaxTurns; ++turn)
    {
        std::optional<double> due = driver.nextDue();
        // Summed intervals drift: three steps of 0.1 give 0.30000000000000004, just past the 0.3
        // of Advance(300). Without the tolerance that third firing would slip to the next call.
        if (!due || *due > target + kDueTolerance)
        {
            break;
        }
        // An overdue timer fires at the present time; the clock is never set back to its date.
        if (*due > state.virtualSeconds)
        {
            state.virtualSeconds = *due;
        }
        driver.turn();
    }
    // The last timer may have left the clock a trace past the target, within the tolerance, and it
    // stays there.
    if (state.virtualSeconds < target)
    {
        state.virtualSeconds = target;
    }
    RunUntilIdle();
}

// The deadline is in real time even under the virtual clock, which stands still here unless a
// callback moves it. The predicate is tested after a run of the loop, so due work gets one chance
// even when realMs is 0.
bool RunUntil(const std::function<bool()>& predicate, double realMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double, std::milli>(realMs);
    LoopDriver driver = Driver();
    while (true)
    {
        RunUntilIdle();
        if (predicate())
        {
            return true;
        }
        const double left = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
        if (left <= 0)
        {
            // Asked once more, since another thread may have made it true after the test above.
            return predicate();
        }
        if (driver.waitForPost)
        {
            // Waits in slices of 10 ms at most, so a change that comes without a post is still
            // noticed: with 200 ms left it waits 10, with 4 left it waits 4.
            driver.waitForPost(left < 10 ? left : 10);
        }
        else
        {
            std::this_thread::yield();
        }
    }
}

void Display()
{
    // Hooks run from a copy, so one that registers another hook neither blocks on the lock nor
    // disturbs this loop. The new hook joins at the next pass.
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard<std::mutex> guard(TheState().lock);
        hooks = TheState().displayHooks;
    }
    for (const auto& hook : hooks)
    {
        hook();
    }
}

void OnDisplay(std::function<void()> hook)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    TheState().displayHooks.push_back(std::move(hook));
}

void RecordFailure(const std::string& text)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    TheState().failures.push_back(text);
}

std::vector<std::string> Failures()
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    return TheState().failures;
}

Answer::Answer(std::string kind) : m_Kind(std::move(kind)) {}

Answer& Answer::WithTitle(std::string title)
{
    // The description ends up in the failure text, as in: the test "Save" does not have title
    // "Quit".
    return Matching("title \"" + title + "\"", [title](const LoopInfo& loop) { return loop.title == title; });
}

Answer& Answer::Matching(std::string description, std::function<bool(const LoopInfo&)> matcher)
{
    // Matchers add up and must all hold, whereas a second Then replaces the first.
    m_Matchers.emplace_back(std::move(description), std::move(matcher));
    return *this;
}

Answer& Answer::Then(std::function<void()> action)
{
    m_Then = std::move(action);
    return *this;
}

Answer& Answer::Choose(int choice)
{
    m_Choice = choice;
    m_HasChoice = true;
    return *this;
}

// A title path and an index path exclude each other, so each setter clears the other. The choice
// of 0 keeps a path apart from a dismissal, which is -1.
Answer& Answer::Choose(std::vector<std::string> titles)
{
    m_TitlePath = std::move(titles);
    m_IndexPath.clear();
    m_Choice = 0;
    m_HasChoice = true;
    return *this;
}

Answer& Answer::ChooseIndex(std::vector<int> indices)
{
    m_IndexPath = std::move(indices);
    m_TitlePath.clear();
    m_Choice = 0;
    m_HasChoice = true;
    return *this;
}

Answer& Answer::Dismiss()
{
    m_TitlePath.clear();
    m_IndexPath.clear();
    m_Choice = -1;
    m_HasChoice = true;
    return *this;
}

// Titles "File" and "Save" for kind "menu" give "menu choice File/Save", the indices 1 and 3 give
// "menu choice 1/3", and a dismissal gives "menu choice -1".
std::string Answer::Describe() const
{
    if (m_HasChoice && (!m_TitlePath.empty() || !m_IndexPath.empty()))
    {
        std::string path;
        for (const std::string& title : m_TitlePath)
        {
            path += (path.empty() ? "" : "/") + title;
        }
        for (int index : m_IndexPath)
        {
            // Appended in two steps: GCC 12 reports a false -Wrestrict inside libstdc++ for a literal
            // prepended to a temporary string.
            path += path.empty() ? "" : "/";
            path += std::to_string(index);
        }
        return m_Kind + " choice " + path;
    }
    return m_HasChoice ? m_Kind + " choice " + std::to_string(m_Choice) : m_Kind + " without choice";
}

namespace Expect
{

// The lock covers the insertion alone. The caller goes on to fill the queued answer through the
// reference, which is why this belongs to the main thread.
Answer& Loop(const std::string& kind)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    // A deque keeps references to its elements valid while others are added.
    return TheState().answers.emplace_back(kind);
}

// Two calls in a row are met in reverse: the answer queued last is taken first.
Answer& LoopFirst(const std::string& kind)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    return TheState().answers.emplace_front(kind);
}

Answer& TestLoop()
{
    return Loop("test");
}

} // namespace Expect

// The answer leaves the queue before it is checked, so one that does not fit is used up too. It
// also means that a loop opened by its Then takes the following answer, and that this inner loop
// is entered in the shown list before the outer one.
std::optional<Answer> TakeAnswer(const LoopInfo& loop)
{
    State& state = TheState();
    std::optional<Answer> answer;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (!state.answers.empty())
        {
            answer = std::move(state.answers.front());
            state.answers.pop_front();
        }
    }
    const std::string shownAs = loop.kind + " \"" + loop.title + "\"";
    std::string failure;
    if (!answer)
    {
        failure = "no answer left for the " + shownAs;
    }
    else
    {
        if (answer->m_Kind != loop.kind)
        {
            failure = "the " + shownAs + " met an answer for a " + answer->m_Kind + " loop";
        }
        for (const auto& [description, matcher] : answer->m_Matchers)
        {
            // The first mismatch is the one reported; once there is a failure, the remaining
            // matchers are not called.
            if (failure.empty() && !matcher(loop))
            {
                failure = "the " + shownAs + " does not have " + description;
            }
        }
        // Only an answer that fits plays its Then: what it does (clicks, typing) was meant for the
        // loop it describes, and would land in another one.
        if (failure.empty() && answer->m_Then)
        {
            answer->m_Then();
        }
    }
    std::lock_guard<std::mutex> guard(state.lock);
    if (!failure.empty())
    {
        // Added to the list directly, because RecordFailure would take the lock already held here.
        state.failures.push_back(failure);
        state.shown.push_back(ShownLoop{loop, "cancel"});
        return std::nullopt;
    }
    state.shown.push_back(ShownLoop{loop, answer->Describe()});
    return answer;
}

int RunTestLoop(const std::string& title)
{
    std::optional<Answer> answer = TakeAnswer(LoopInfo{"test", title, "", 0, {}});
    // A dismissal and a failed match both give -1, while an answer without a choice gives 0, the
    // initial value.
    return answer ? answer->Choice() : -1;
}

std::vector<ShownLoop> Shown()
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    return TheState().shown;
}

std::vector<std::string> UnusedAnswers()
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    std::vector<std::string> unused;
    for (const Answer& answer : TheState().answers)
    {
        unused.push_back(answer.Describe());
    }
    return unused;
}

void RecordLaunch(Launch launch)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    TheState().launches.push_back(std::move(launch));
}

std::vector<Launch> Launches()
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    return TheState().launches;
}

void SetLaunchResult(int result)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    TheState().launchResult = result;
}

int LaunchResult()
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    return TheState().launchResult;
}

void SetFolderRoot(const std::string& root)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    TheState().folderRoot = root;
}

std::string FolderRoot()
{
    {
        // The lock ends with this block, before the environment is read. A root set by call is
        // returned as given; the check for a leading slash below applies to the variable, where
        // "/tmp/home" counts and "home" does not.
        std::lock_guard<std::mutex> guard(TheState().lock);
        if (TheState().folderRoot)
        {
            return *TheState().folderRoot;
        }
    }
    std::string root = Variable("MV_PLATFORM_HOME");
    return !root.empty() && root[0] == '/' ? root : std::string();
}

void SetScreens(std::vector<Screen> screens)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    TheState().screens = std::move(screens);
}

std::vector<Screen> Screens()
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    return TheState().screens;
}

void SetProcessFacts(ProcessFacts facts)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    TheState().facts = facts;
}

ProcessFacts GetProcessFacts()
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    return TheState().facts;
}

bool UsesSystemFonts()
{
    // Read from the environment at each call and not cached, so a changed variable counts at once.
    return Variable("MV_PLATFORM_FONTS") == "system";
}

std::string AudioUnitPath()
{
    return Variable("MV_PLATFORM_AU_PATH");
}

std::string SnapshotFolder()
{
    return Variable("MV_PLATFORM_SNAPSHOT_DIR");
}

void WriteSnapshots(const std::string& name)
{
    // Read once and handed to the hooks, so that they all write to the same folder even if the
    // variable changes meanwhile.
    const std::string folder = SnapshotFolder();
    if (folder.empty())
    {
        return;
    }
    std::vector<std::function<void(const std::string&, const std::string&)>> hooks;
    {
        std::lock_guard<std::mutex> guard(TheState().lock);
        hooks = TheState().snapshotHooks;
    }
    for (const auto& hook : hooks)
    {
        hook(folder, name);
    }
}

void OnSnapshot(std::function<void(const std::string& folder, const std::string& name)> hook)
{
    std::lock_guard<std::mutex> guard(TheState().lock);
    TheState().snapshotHooks.push_back(std::move(hook));
}

} // namespace World

} // namespace MvPlatform
