#pragma once

#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/ILock.h"
#include "Morvane/System/CMTEventProvider.h"

#include <atomic>

namespace Morvane::Audio::Plugin
{

// What the input and output capture-object factories share: the pointer to the external lock that
// guards their value (Lock and Unlock do nothing while it is null) and the edit gesture state with its
// two thread-safe events. Gestures take no lock; they are begun and ended on the editor side.
class CMTCaptureFactoryBase : public virtual Core::ICapture, public virtual Core::ILock
{
public:
    CMTCaptureFactoryBase() = default;
    CMTCaptureFactoryBase(const CMTCaptureFactoryBase&) = delete;
    CMTCaptureFactoryBase& operator=(const CMTCaptureFactoryBase&) = delete;
    ~CMTCaptureFactoryBase() override = default;

    void Lock() override
    {
        if (m_Lock != nullptr)
        {
            m_Lock->Lock();
        }
    }

    void Unlock() override
    {
        if (m_Lock != nullptr)
        {
            m_Lock->Unlock();
        }
    }

    // The lock is not owned and must outlive the factory.
    void SetLock(Core::ILock* lock) { m_Lock = lock; }
    Core::ILock* GetLock() const { return m_Lock; }

    void BeginCapture() override
    {
        if (!m_Captured.exchange(true))
        {
            m_BeginCaptureEvent.Notify();
        }
    }

    void EndCapture() override
    {
        if (m_Captured.exchange(false))
        {
            m_EndCaptureEvent.Notify();
        }
    }

    bool IsCaptured() const override { return m_Captured.load(); }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }

protected:
    // Holds the factory's lock, when it has one, for a scope; usable from const operations.
    class CScopedLock
    {
    public:
        explicit CScopedLock(const CMTCaptureFactoryBase& factory) : m_Lock(factory.m_Lock)
        {
            if (m_Lock != nullptr)
            {
                m_Lock->Lock();
            }
        }
        CScopedLock(const CScopedLock&) = delete;
        CScopedLock& operator=(const CScopedLock&) = delete;
        ~CScopedLock()
        {
            if (m_Lock != nullptr)
            {
                m_Lock->Unlock();
            }
        }

    private:
        Core::ILock* m_Lock;
    };

private:
    Core::ILock* m_Lock = nullptr;
    mutable System::CMTEventProvider m_BeginCaptureEvent;
    mutable System::CMTEventProvider m_EndCaptureEvent;
    std::atomic<bool> m_Captured{false};
};

} // namespace Morvane::Audio::Plugin
