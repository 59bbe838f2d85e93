#pragma once

#include "Morvane/Core/ILock.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

// Values and helpers for the thread-safe capture objects and factories: a curve and a property value
// that count the living objects and notice being deleted on a thread the test forbids, a thread that
// holds a lock until the test lets it go, and a lock that tells when other threads wait on it.

namespace ThreadSafeTest
{

struct Tracking
{
    static inline std::atomic<int> s_Alive{0};
    static inline std::atomic<int> s_Clones{0};
    // Deletion on this thread (the stand-in audio thread) is a fault.
    static inline std::atomic<std::thread::id> s_ForbiddenThread{};
    static inline std::atomic<int> s_DeletedOnForbiddenThread{0};

    static void Reset()
    {
        s_Alive = 0;
        s_Clones = 0;
        s_ForbiddenThread = std::thread::id();
        s_DeletedOnForbiddenThread = 0;
    }
    static void Born() { ++s_Alive; }
    static void Died()
    {
        --s_Alive;
        if (std::this_thread::get_id() == s_ForbiddenThread.load())
            ++s_DeletedOnForbiddenThread;
    }
};

class CTrackedFunction : public Morvane::Math::IFunction
{
public:
    explicit CTrackedFunction(double value) : m_Value(value) { Tracking::Born(); }
    ~CTrackedFunction() override { Tracking::Died(); }
    double GetValue(double) const override { return m_Value; }
    IFunction* Clone() const override
    {
        ++Tracking::s_Clones;
        return new CTrackedFunction(m_Value);
    }
    const char* GetClassId() const override { return "{ThreadSafeTest-CTrackedFunction}"; }
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }

    double m_Value;
};

// A property value holding a number, equal to another one with the same number.
class CNumberValue : public Morvane::DataModel::Objects::IDynamicPropertyValue
{
public:
    static constexpr const char* kClassId = "{ThreadSafeTest-CNumberValue}";

    explicit CNumberValue(int value = 0) : m_Value(value) { Tracking::Born(); }
    ~CNumberValue() override { Tracking::Died(); }

    void* GetInterface(const char* id) override { return Matches(id) ? this : nullptr; }
    const void* GetInterface(const char* id) const override { return Matches(id) ? this : nullptr; }
    IDynamicPropertyValue* Clone() const override
    {
        ++Tracking::s_Clones;
        auto* clone = new CNumberValue(m_Value);
        clone->m_Prepared = m_Prepared;
        return clone;
    }
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        const auto* value = static_cast<const CNumberValue*>(other.GetInterface(kClassId));
        return value != nullptr && value->m_Value == m_Value;
    }
    const char* GetClassId() const override { return kClassId; }
    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }

    int m_Value;
    // Set by the tests' preparing commands.
    bool m_Prepared = false;

private:
    static bool Matches(const char* id) { return id != nullptr && std::strcmp(id, kClassId) == 0; }
};

// A fault must fail these tests, not hang them: no hand-off waits longer than this.
constexpr int kHangGuardMs = 30000;

// A lock that counts how often it was asked for, so that a test knows a thread waits on it while it is
// held elsewhere, without giving that thread time to get there.
class CCountedLock : public Morvane::Core::ILock
{
public:
    void Lock() override
    {
        {
            std::lock_guard<std::mutex> guard(m_CountLock);
            ++m_Requests;
        }
        m_Requested.notify_all();
        m_Lock.Lock();
    }
    void Unlock() override { m_Lock.Unlock(); }

    int GetRequests()
    {
        std::lock_guard<std::mutex> guard(m_CountLock);
        return m_Requests;
    }
    // True once the lock was asked for count times in all; false when that took longer than the hang
    // guard.
    bool WaitForRequests(int count)
    {
        std::unique_lock<std::mutex> guard(m_CountLock);
        return m_Requested.wait_for(guard, std::chrono::milliseconds(kHangGuardMs),
                                    [&] { return m_Requests >= count; });
    }

private:
    Morvane::System::CCriticalSection m_Lock;
    std::mutex m_CountLock;
    std::condition_variable m_Requested;
    int m_Requests = 0;
};

// Takes the lock on a thread of its own and holds it until Release or destruction, however long the
// test takes.
class CLockHolder
{
public:
    explicit CLockHolder(Morvane::Core::ILock& lock)
        : m_Thread(
              [this, &lock]
              {
                  lock.Lock();
                  m_Held.Set();
                  m_Release.Wait(-1);
                  lock.Unlock();
              })
    {
        if (!m_Held.Wait(kHangGuardMs))
        {
            ADD_FAILURE() << "the holder thread did not get the lock";
        }
    }
    ~CLockHolder() { Release(); }

    void Release()
    {
        m_Release.Set();
        if (m_Thread.joinable())
            m_Thread.join();
    }

private:
    Morvane::System::CEvent m_Held;
    Morvane::System::CEvent m_Release;
    std::thread m_Thread;
};

// Runs one call on a thread of its own and tells when it has returned.
class CCallThread
{
public:
    template <class F>
    explicit CCallThread(F call)
        : m_Thread(
              [this, call]() mutable
              {
                  call();
                  m_Done.Set();
              })
    {
    }
    ~CCallThread() { m_Thread.join(); }

    // True when the call returned within ms milliseconds.
    bool Returns(int ms) { return m_Done.Wait(ms); }

private:
    Morvane::System::CEvent m_Done;
    std::thread m_Thread;
};

} // namespace ThreadSafeTest
