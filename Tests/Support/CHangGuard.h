#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace Morvane::Tests
{

// Ends the test program with a message when the guarded scope has not ended after a generous time,
// so that a test of work that must stop by itself fails instead of hanging when it does not stop.
// The time says nothing about what the test checks; it only bounds a broken run.
class CHangGuard
{
public:
    explicit CHangGuard(const char* what, int seconds = 120)
        : m_Thread(
              [this, what, seconds]
              {
                  std::unique_lock<std::mutex> lock(m_Lock);
                  if (!m_Done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_Ended; }))
                  {
                      std::fprintf(stderr, "%s did not end within %d s\n", what, seconds);
                      std::abort();
                  }
              })
    {
    }
    CHangGuard(const CHangGuard&) = delete;
    CHangGuard& operator=(const CHangGuard&) = delete;
    ~CHangGuard()
    {
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            m_Ended = true;
        }
        m_Done.notify_one();
        m_Thread.join();
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Done;
    bool m_Ended = false;
    std::thread m_Thread;
};

} // namespace Morvane::Tests
