#pragma once

// The world outside the process, as the stand-ins see it: the clock, the answers a user gives to
// modal loops, the screens, the folders and the programs started. Tests script and read it through
// the namespace World; framework code never calls it. Every component registers the reset of its
// own state with OnReset, and the components above World add the readers of their state to the
// namespace from their own libraries, because World links nothing above it.
//
// Threads: the main thread is the one that loads the stand-ins. Reset, Advance, the Run calls and
// Expect belong to it; Now, Fatal, RecordFailure and the readers may be called from any thread.

#include "Platform/PlatformAPI.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace MvPlatform
{

// Aborts with "MvPlatform fatal: call (object, class): what" on stderr: a programming error of the
// caller. The class is the object's run-time class when the object runtime is loaded.
[[noreturn]] MV_PLATFORM_API void Fatal(const char* call, const void* object, const char* what);

// Installed once by the object runtime: names the class of an object for Fatal's message.
MV_PLATFORM_API void SetFatalClassNamer(const char* (*namer)(const void* object));

namespace World
{

// Returns every component to its start state: the hooks run in reverse order of registration,
// then World's own state (clock, answers, records, set-up) goes back to its defaults.
MV_PLATFORM_API void Reset();
MV_PLATFORM_API void OnReset(std::function<void()> hook);

// True on the thread that loaded the stand-ins.
MV_PLATFORM_API bool IsMainThread();

// The clock, in milliseconds. Virtual by default: it starts at 0 and only Advance moves it. Real
// time (SetRealTime(true), or MV_PLATFORM_CLOCK=real at start and after each Reset) reads
// CLOCK_MONOTONIC.
MV_PLATFORM_API double Now();
// The same clock in seconds, as CoreFoundation's absolute time reads it.
MV_PLATFORM_API double NowSeconds();
MV_PLATFORM_API void SetRealTime(bool real);
MV_PLATFORM_API bool IsRealTime();

// Moves the virtual clock forward by ms, stepping to each due timer of the main run loop in turn
// with a full run-loop turn at each, then runs what is due at the end. Under the real clock it runs
// the main loop for that long.
MV_PLATFORM_API void Advance(double ms);
// Runs turns of the main loop until nothing is due, without moving the clock.
MV_PLATFORM_API void RunUntilIdle();
// Runs what is due, and waits in real time for posts from other threads, until the predicate
// holds or realMs pass; answers the predicate's last value.
MV_PLATFORM_API bool RunUntil(const std::function<bool()>& predicate, double realMs);

// The main run loop as CoreFoundation drives it for the calls above. nextDue answers the fire date
// (seconds) of the earliest timer of the current mode; turn runs one turn and answers whether it
// ran a perform or a timer; waitForPost waits up to realMs for a post.
struct LoopDriver
{
    std::function<std::optional<double>()> nextDue;
    std::function<bool()> turn;
    std::function<void(double realMs)> waitForPost;
};
MV_PLATFORM_API void SetLoopDriver(LoopDriver driver);

// The display pass: runs the display hooks (AppKit's), in order of registration. The main run loop
// runs them in every turn.
MV_PLATFORM_API void Display();
MV_PLATFORM_API void OnDisplay(std::function<void()> hook);

// Failures of a script, in order: a loop without answer, an answer that does not fit, a run that
// never went idle. The test fixture fails a test that leaves any.
MV_PLATFORM_API void RecordFailure(const std::string& text);
MV_PLATFORM_API std::vector<std::string> Failures();

// What a modal loop shows the user: its kind ("test" here; AppKit adds alerts, panels, menus and
// modal windows) and a title.
struct LoopInfo
{
    std::string kind;
    std::string title;
    // What else the loop shows, by kind: an alert's informative text, style and buttons.
    std::string detail;
    int style = 0;
    std::vector<std::string> items;
};

// One scripted answer, taken by the next modal loop. Matchers check the loop before the answer is
// given; Then runs inside the loop, before the answer, and only when the loop is of the answer's kind
// and every matcher holds.
class MV_PLATFORM_API Answer
{
public:
    explicit Answer(std::string kind);

    Answer& WithTitle(std::string title);
    Answer& Matching(std::string description, std::function<bool(const LoopInfo&)> matcher);
    Answer& Then(std::function<void()> action);
    Answer& Choose(int choice);
    // Menus: the item to choose as a path from the top menu, by titles or by indices, or no item.
    Answer& Choose(std::vector<std::string> titles);
    Answer& ChooseIndex(std::vector<int> indices);
    Answer& Dismiss();

    const std::string& Kind() const { return m_Kind; }
    // The path of a menu answer; one of them is empty, both for a dismissal.
    const std::vector<std::string>& TitlePath() const { return m_TitlePath; }
    const std::vector<int>& IndexPath() const { return m_IndexPath; }
    int Choice() const { return m_Choice; }
    // False for an answer that is Then alone: the loop is expected to end inside it.
    bool HasChoice() const { return m_HasChoice; }
    // "kind" and the choice, for Shown and for failures.
    std::string Describe() const;

private:
    friend std::optional<Answer> TakeAnswer(const LoopInfo& loop);

    std::string m_Kind;
    std::vector<std::pair<std::string, std::function<bool(const LoopInfo&)>>> m_Matchers;
    std::function<void()> m_Then;
    int m_Choice = 0;
    bool m_HasChoice = false;
    std::vector<std::string> m_TitlePath;
    std::vector<int> m_IndexPath;
};

namespace Expect
{
// Queues an answer for a loop of the kind; the reference stays valid until the answer is taken.
MV_PLATFORM_API Answer& Loop(const std::string& kind);
// Queues an answer ahead of every queued one, for a loop that the caller opens at once: an action
// that runs inside another loop (a choice in a modal window's pop-up list) would otherwise meet the
// answers queued for the loops that come after it.
MV_PLATFORM_API Answer& LoopFirst(const std::string& kind);
// The test-only loop kind, which RunTestLoop shows.
MV_PLATFORM_API Answer& TestLoop();
} // namespace Expect

// Called by a modal loop: takes the next answer, checks it and runs its Then. A loop of another
// kind, a matcher that does not hold and a loop with no answer left are recorded failures, and the
// loop then ends as a cancel would (no answer).
MV_PLATFORM_API std::optional<Answer> TakeAnswer(const LoopInfo& loop);
// A modal loop of the test-only kind: answers the choice, or -1 when it is cancelled.
MV_PLATFORM_API int RunTestLoop(const std::string& title);

// Every loop shown, in order, with its answer ("cancel" when it had none).
struct ShownLoop
{
    LoopInfo loop;
    std::string answer;
};
MV_PLATFORM_API std::vector<ShownLoop> Shown();
// The answers queued and not taken, described.
MV_PLATFORM_API std::vector<std::string> UnusedAnswers();

// Other programs. A launch records the arguments of the platform's open program and the argument
// vector that would run; under the virtual clock nothing starts and the launch answers the result
// set here (0, started, by default).
struct Launch
{
    std::vector<std::string> openArguments;
    std::vector<std::string> argv;
};
MV_PLATFORM_API void RecordLaunch(Launch launch);
MV_PLATFORM_API std::vector<Launch> Launches();
MV_PLATFORM_API void SetLaunchResult(int result);
MV_PLATFORM_API int LaunchResult();

// The folder that stands for the user's home and the local domain: SetFolderRoot wins, else
// MV_PLATFORM_HOME when it is an absolute path, else empty (the real folders). Nothing creates it.
MV_PLATFORM_API void SetFolderRoot(const std::string& root);
MV_PLATFORM_API std::string FolderRoot();

// Screens, the first at (0, 0) and the others to its right; one 1920 x 1080 screen at scale 1 by
// default.
struct Screen
{
    double width = 1920;
    double height = 1080;
    double backingScale = 1;
};
MV_PLATFORM_API void SetScreens(std::vector<Screen> screens);
MV_PLATFORM_API std::vector<Screen> Screens();

// Facts about the process that the platform answers.
struct ProcessFacts
{
    int flavor = 0;
    double appKitVersionNumber = 1389.0;
};
MV_PLATFORM_API void SetProcessFacts(ProcessFacts facts);
MV_PLATFORM_API ProcessFacts GetProcessFacts();

// The environment the stand-ins read: MV_PLATFORM_FONTS=system, MV_PLATFORM_AU_PATH and
// MV_PLATFORM_SNAPSHOT_DIR (MV_PLATFORM_HOME and MV_PLATFORM_CLOCK are read above).
MV_PLATFORM_API bool UsesSystemFonts();
MV_PLATFORM_API std::string AudioUnitPath();
MV_PLATFORM_API std::string SnapshotFolder();
// Writes what the world shows, under the name, into the snapshot folder: the snapshot hooks (AppKit
// writes each window as a PNG) run in order of registration; nothing without a folder. The test
// fixture calls it when a test fails. Main thread.
MV_PLATFORM_API void WriteSnapshots(const std::string& name);
MV_PLATFORM_API void OnSnapshot(std::function<void(const std::string& folder, const std::string& name)> hook);

} // namespace World

} // namespace MvPlatform
