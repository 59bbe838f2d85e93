#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/TOwnership.h"

#include <atomic>
#include <pthread.h>

namespace Morvane::System
{

typedef pthread_t ThreadId;
typedef void (*ThreadFunction)(void* userData);

// A POSIX thread that runs one function with one user-data pointer and ends when it returns. The
// owner starts it, joins it (Join(-1)) and only then destroys it, or starts it again: the
// destructor neither joins nor cancels. IsCurrentThread and GetThreadId may be called from any
// thread; Start, Join and Cancel by the owner.
class CThread
{
public:
    CThread(ThreadFunction function, void* userData, bool startNow);
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Priority: negative keeps the system default; a fraction p in [0, 1] sets the priority to
    // min + trunc((max - min) x p) of the thread's scheduling policy. Returns 0 or the error number
    // of the failing call.
    virtual int Start(float priority);
    virtual void Cancel();
    // False while no thread runs (the id is zero before Start and after Join).
    virtual bool IsCurrentThread();
    // Waits for the thread to end when timeout is -1; any other value returns at once (there is no
    // timed join).
    virtual void Join(int timeout);
    virtual ThreadId GetThreadId();
    virtual ~CThread();

private:
    static void* Entry(void* thread);

    std::atomic<ThreadId> m_Thread;
    void* m_UserData;
    std::atomic<ThreadFunction> m_Function;
};

// A thread whose body is one command, executed once; the thread ends when it returns. The command
// is deleted with the thread object when owned.
class CCommandThread : public CThread
{
public:
    CCommandThread(Core::ICommand* command, bool owned, bool startNow);
    ~CCommandThread() override;

private:
    static void RunBody(void* thread);

    Core::TOwnership<Core::ICommand> m_Command;
};

// The calling thread's id.
ThreadId GetCurrentThread();
bool IsSameThread(ThreadId first, ThreadId second);
// Waits for the thread to end.
void JoinThread(ThreadId thread);
// Applies a priority fraction as CThread::Start does. False when the thread's scheduling cannot be
// read, otherwise whether writing it succeeded.
bool SetThreadPriority(ThreadId thread, float priority);
// The priority a fraction gives within the bounds of a policy; a negative fraction keeps current.
int ComputeThreadPriority(int current, int minimum, int maximum, float priority);
// The number of logical processors; 1 when the system does not tell.
int GetLogicalCPUCount();
// Thread function of one-shot threads whose user data is a heap TOwnership<ICommand>: executes the
// held command, then deletes the holder (and an owned command with it). Null does nothing.
void RunOwnedCommand(void* holder);

} // namespace Morvane::System
