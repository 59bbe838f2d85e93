#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Morvane::Audio::PluginHost
{

// The door through which a hosted plug-in's calls from its own threads (a component handler's edits, a
// host callback, a unit's MIDI output or property listener) reach the host object that serves them.
// Each such call enters before it touches the host object and leaves when done; tear-down closes the
// door, after which no call gets in, and waits until the calls inside have left, so that nothing a call
// uses is freed under it.
//
// Threads: Enter and Leave on any thread, the audio thread included (a plug-in may call back from inside
// its process call): two atomic operations, never a lock or a wait. Close on the thread that tears the
// host object down (the main thread), never from inside an entered call, which it would wait for.
class CGuestCallGuard
{
public:
    CGuestCallGuard() = default;
    CGuestCallGuard(const CGuestCallGuard&) = delete;
    CGuestCallGuard& operator=(const CGuestCallGuard&) = delete;

    // False once closed: the call then must not touch the host object, and must not Leave.
    bool Enter();
    void Leave();
    // Refuses every later Enter and returns once every entered call has left. Closing twice is harmless.
    void Close();
    // Opens a closed guard again for a new host object.
    void Reopen();
    bool IsClosed() const { return (m_State.load(std::memory_order_acquire) & kClosed) != 0; }
    // The calls inside now; for tests that hold a call inside while another thread closes.
    std::uint32_t GetCallsInside() const { return m_State.load(std::memory_order_acquire) & ~kClosed; }

    // Enters for the scope: IsInside tells whether the call got in.
    class CScope
    {
    public:
        explicit CScope(CGuestCallGuard& guard) : m_Guard(guard), m_Inside(guard.Enter()) {}
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
        ~CScope()
        {
            if (m_Inside)
            {
                m_Guard.Leave();
            }
        }
        bool IsInside() const { return m_Inside; }

    private:
        CGuestCallGuard& m_Guard;
        bool m_Inside;
    };

private:
    // The top bit says closed; the others count the calls inside.
    static constexpr std::uint32_t kClosed = 1u << 31;
    std::atomic<std::uint32_t> m_State{0};
};

// Where a hosted plug-in's callbacks find their host object when the plug-in is handed a raw address
// for it (a VST 2 effect's host field, an Audio Unit callback's user data): a guard and the host object's
// address, in a record that is not freed while this code is loaded, only reused. A late call of a plug-in,
// even one made after its host object is gone, so reads the record and finds no host, instead of reading
// freed memory. A record is reused only after Close: a call that finds a reused record finds the live host
// object now using it, which it must check is its own (its effect, its unit).
//
// Threads: Open and Close on the main thread (they take the pool's lock); CCall on any thread, the audio
// thread included, without a lock or a wait.
class CGuestCallLink
{
public:
    // A record from the pool, serving host (null: no host yet, calls find none until SetHost).
    static CGuestCallLink* Open(void* host);
    // Makes calls find host from now on; before the first call that may use it.
    void SetHost(void* host) { m_Host.store(host, std::memory_order_release); }
    // Closes the guard and waits for the calls inside, forgets the host and gives the record back to the
    // pool. The caller drops its pointer: the record may serve another host object at once.
    void Close();

    // One callback's passage: the host object while the call is inside, null when there is none (no
    // record, a closed record, or no host set).
    class CCall
    {
    public:
        explicit CCall(CGuestCallLink* link);
        CCall(const CCall&) = delete;
        CCall& operator=(const CCall&) = delete;
        ~CCall();

        template <class T>
        T* Host() const
        {
            return static_cast<T*>(m_Host);
        }

    private:
        CGuestCallLink* m_Link = nullptr;
        void* m_Host = nullptr;
    };

    // The records the pool has made so far; it grows only by the records open at once.
    static std::size_t GetPoolSize();

private:
    friend class CGuestCallLinkPool;

    CGuestCallLink() = default;

    CGuestCallGuard m_Guard;
    std::atomic<void*> m_Host{nullptr};
};

} // namespace Morvane::Audio::PluginHost
