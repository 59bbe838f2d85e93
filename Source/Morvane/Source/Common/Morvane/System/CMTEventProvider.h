#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/System/CCriticalSection.h"

namespace Morvane::System
{

// The thread-safe event provider: every listener-list operation and every notification runs under
// a recursive critical section of its own, so any thread may connect, disconnect and notify. The
// lock is held while listeners run: a listener may use the same provider again, and a connect,
// disconnect or notify from another thread waits until the running notification has finished.
// The enable switch and the listener query are inherited and take no lock. A copy starts empty.
class CMTEventProvider : public Core::CEventProvider
{
public:
    CMTEventProvider() = default;
    CMTEventProvider(const CMTEventProvider& other)
        : Core::IEventProvider(other), Core::INotify(other), Core::CEventProvider(other)
    {
    }
    CMTEventProvider& operator=(const CMTEventProvider&) { return *this; }
    ~CMTEventProvider() override = default;

    void Connect(Core::ICommand* listener) override;
    void ConnectListener(Core::ICommand* listener) override;
    void Disconnect(Core::ICommand*& listener, bool destroy) override;
    void DisconnectAll(Core::ICommand* listener) override;
    void Notify() const override;

private:
    mutable CCriticalSection m_Lock;
};

} // namespace Morvane::System
