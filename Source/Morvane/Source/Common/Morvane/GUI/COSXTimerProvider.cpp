#include "Morvane/GUI/COSXTimerProvider.h"

#include "Platform/Foundation/Foundation.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{

// The modes every timer runs in, so that it also fires in modal panels and mouse tracking.
const CFRunLoopMode* TimerModes()
{
    static const CFRunLoopMode modes[] = {kCFRunLoopDefaultMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode};
    return modes;
}
constexpr int kTimerModeCount = 3;

void OnTimer(CFRunLoopTimerRef, void* info)
{
    if (info != nullptr)
    {
        static_cast<Core::ICommand*>(info)->Execute();
    }
}

CFRunLoopRef LoopOf(void* runLoop)
{
    return static_cast<CFRunLoopRef>(runLoop);
}

CFRunLoopTimerRef TimerOf(void* timer)
{
    return static_cast<CFRunLoopTimerRef>(timer);
}

} // namespace

COSXTimerProvider::COSXTimerProvider(void* runLoop) : m_RunLoop(runLoop) {}

COSXTimerProvider::~COSXTimerProvider()
{
    for (auto& [command, timer] : m_Timers)
    {
        if (timer != nullptr)
        {
            Unschedule(timer);
            CFRelease(TimerOf(timer));
        }
    }
}

void COSXTimerProvider::Schedule(void* timer)
{
    if (timer != nullptr && m_RunLoop != nullptr)
    {
        for (int mode = 0; mode < kTimerModeCount; ++mode)
        {
            CFRunLoopAddTimer(LoopOf(m_RunLoop), TimerOf(timer), TimerModes()[mode]);
        }
    }
}

void COSXTimerProvider::Unschedule(void* timer)
{
    if (timer != nullptr && m_RunLoop != nullptr)
    {
        for (int mode = 0; mode < kTimerModeCount; ++mode)
        {
            CFRunLoopRemoveTimer(LoopOf(m_RunLoop), TimerOf(timer), TimerModes()[mode]);
        }
    }
}

void COSXTimerProvider::AddTimer(int ms, Core::ICommand* command)
{
    if (command == nullptr)
    {
        return;
    }
    RemoveTimer(command, false);
    const CFTimeInterval period = ms * 0.001;
    // The command is the timer's info, with no retain or release: the provider owns no command.
    CFRunLoopTimerContext context{0, command, nullptr, nullptr, nullptr};
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(kCFAllocatorDefault, CFAbsoluteTimeGetCurrent() + period, period, 0,
                                                   0, &OnTimer, &context);
    Schedule(timer);
    // Stored also when the timer could not be made, so that RemoveTimer still finds the entry.
    m_Timers[command] = timer;
}

void COSXTimerProvider::RemoveTimer(Core::ICommand* command, bool destroy)
{
    auto found = m_Timers.find(command);
    if (found != m_Timers.end())
    {
        void* timer = found->second;
        m_Timers.erase(found);
        if (timer != nullptr)
        {
            Unschedule(timer);
            CFRelease(TimerOf(timer));
        }
    }
    if (command != nullptr && destroy)
    {
        delete command;
    }
}

void COSXTimerProvider::SetRunLoop(void* runLoop)
{
    if (runLoop == m_RunLoop)
    {
        return;
    }
    DetachTimers();
    m_RunLoop = runLoop;
    AttachTimers();
}

void COSXTimerProvider::DetachTimers()
{
    for (auto& [command, timer] : m_Timers)
    {
        Unschedule(timer);
    }
}

void COSXTimerProvider::AttachTimers()
{
    for (auto& [command, timer] : m_Timers)
    {
        Schedule(timer);
    }
}

} // namespace Morvane::GUI
