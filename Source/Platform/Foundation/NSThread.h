#pragma once

// Threads and their run loops. Every thread has one NSThread object, made when it first asks; the
// main thread's lives for the process, another thread's goes at its exit. NSRunLoop is the
// Foundation face of the thread's CFRunLoop. Any thread.

#include "Platform/CoreFoundation/CoreFoundation.h"

namespace MvPlatform
{

class NSRunLoop;

class MV_PLATFORM_API NSThread : public NSObject
{
    MV_BUILTIN_CLASS(NSThread)

public:
    // Borrowed.
    static NSThread* currentThread();
    static NSThread* mainThread();
    static BOOL isMainThread_();
    BOOL isMainThread() const;

    CFRunLoopRef RunLoop() const { return m_RunLoop; }
    NSRunLoop* RunLoopObject();
    static NSThread* Make(CFRunLoopRef loop, bool main);

private:
    NSThread() = default;
    ~NSThread() override;

    CFRunLoopRef m_RunLoop = nullptr;
    NSRunLoop* m_RunLoopObject = nullptr;
    bool m_Main = false;
};

class MV_PLATFORM_API NSRunLoop : public NSObject
{
    MV_BUILTIN_CLASS(NSRunLoop)

public:
    // Borrowed.
    static NSRunLoop* currentRunLoop();
    static NSRunLoop* mainRunLoop();
    CFRunLoopRef getCFRunLoop() const { return m_Loop; }
    // Runs the loop in the mode until the date (World's clock, seconds) or a turn ran something.
    BOOL runMode_beforeDate(NSString* mode, CFAbsoluteTime limit);

    static NSRunLoop* Make(CFRunLoopRef loop);

private:
    NSRunLoop() = default;
    ~NSRunLoop() override;

    CFRunLoopRef m_Loop = nullptr;
};

// The run-loop modes. NSDefaultRunLoopMode is kCFRunLoopDefaultMode; the common modes are the
// three of them.
MV_PLATFORM_API extern NSString* const NSDefaultRunLoopMode;
MV_PLATFORM_API extern NSString* const NSModalPanelRunLoopMode;
MV_PLATFORM_API extern NSString* const NSEventTrackingRunLoopMode;
MV_PLATFORM_API extern NSString* const NSRunLoopCommonModes;

} // namespace MvPlatform
