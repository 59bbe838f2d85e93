#include "Morvane/System/CThread.h"

#include "Platform/libSystem/libSystem.h"

#include <cerrno>
#include <sched.h>

namespace Morvane::System
{

namespace
{

int ApplyPriority(ThreadId thread, float priority)
{
    int policy = 0;
    sched_param parameters{};
    int result = pthread_getschedparam(thread, &policy, &parameters);
    if (result != 0)
        return result;
    parameters.sched_priority = ComputeThreadPriority(
        parameters.sched_priority, sched_get_priority_min(policy), sched_get_priority_max(policy), priority);
    return pthread_setschedparam(thread, policy, &parameters);
}

} // namespace

CThread::CThread(ThreadFunction function, void* userData, bool startNow)
    : m_Thread(ThreadId()), m_UserData(userData), m_Function(function)
{
    if (startNow)
        Start(-1);
}

int CThread::Start(float priority)
{
    ThreadId thread{};
    int result = pthread_create(&thread, nullptr, &CThread::Entry, this);
    if (result != 0)
        return result;
    m_Thread = thread;
    if (priority < 0)
        return 0;
    const int applied = ApplyPriority(thread, priority);
    // A thread that has already run to its end has no priority left to set. Its start succeeded and
    // the owner must still join it, so that is no failure.
    return applied == ESRCH ? 0 : applied;
}

void CThread::Cancel()
{
    ThreadId thread = m_Thread;
    if (thread != ThreadId())
        pthread_cancel(thread);
}

bool CThread::IsCurrentThread()
{
    ThreadId thread = m_Thread;
    return thread != ThreadId() && pthread_equal(thread, pthread_self());
}

void CThread::Join(int timeout)
{
    ThreadId thread = m_Thread;
    if (timeout != -1 || thread == ThreadId())
        return;
    // A joined id may be reused by the system: forget it so that neither a second Join nor
    // IsCurrentThread can meet another thread.
    if (pthread_join(thread, nullptr) == 0)
        m_Thread = ThreadId();
}

ThreadId CThread::GetThreadId()
{
    return m_Thread;
}

CThread::~CThread()
{
    m_Function = nullptr;
}

void* CThread::Entry(void* thread)
{
    CThread* self = static_cast<CThread*>(thread);
    // The creator stores the same id when pthread_create returns; storing it here as well lets the
    // body ask IsCurrentThread before that.
    self->m_Thread = pthread_self();
    ThreadFunction function = self->m_Function;
    if (function != nullptr)
        function(self->m_UserData);
    return nullptr;
}

CCommandThread::CCommandThread(Core::ICommand* command, bool owned, bool startNow)
    : CThread(&CCommandThread::RunBody, this, false), m_Command(command, owned)
{
    if (startNow)
        Start(-1);
}

CCommandThread::~CCommandThread() = default;

void CCommandThread::RunBody(void* thread)
{
    Core::ICommand* command = static_cast<CCommandThread*>(thread)->m_Command.Get();
    if (command != nullptr)
        command->Execute();
}

ThreadId GetCurrentThread()
{
    return pthread_self();
}

bool IsSameThread(ThreadId first, ThreadId second)
{
    return pthread_equal(first, second) != 0;
}

void JoinThread(ThreadId thread)
{
    pthread_join(thread, nullptr);
}

bool SetThreadPriority(ThreadId thread, float priority)
{
    return ApplyPriority(thread, priority) == 0;
}

int ComputeThreadPriority(int current, int minimum, int maximum, float priority)
{
    if (priority < 0)
        return current;
    return minimum + static_cast<int>(static_cast<float>(maximum - minimum) * priority);
}

int GetLogicalCPUCount()
{
    int count = 0;
    size_t length = sizeof(count);
    if (MvPlatform::sysctlbyname("hw.logicalcpu", &count, &length, nullptr, 0) != 0 || count < 1)
        return 1;
    return count;
}

void RunOwnedCommand(void* holder)
{
    Core::TOwnership<Core::ICommand>* ownership = static_cast<Core::TOwnership<Core::ICommand>*>(holder);
    if (ownership == nullptr)
        return;
    if (ownership->Get() != nullptr)
        ownership->Get()->Execute();
    delete ownership;
}

} // namespace Morvane::System
