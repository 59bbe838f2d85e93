#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"

namespace Morvane::Core
{

// An event that relays the notifications of a source provider to its own listeners, and can also be
// notified directly. Its relay command is connected to at most one source at a time; the source is not
// owned and must outlive the wrapper or be replaced first.
class CEventProviderWrapper : public CEventProvider
{
public:
    explicit CEventProviderWrapper(IEventProvider* source = nullptr);
    CEventProviderWrapper(const CEventProviderWrapper&) = delete;
    CEventProviderWrapper& operator=(const CEventProviderWrapper&) = delete;
    ~CEventProviderWrapper() override;

    // Moves the relay from the current source (every connection of it) to the new one; null detaches.
    void SetSource(IEventProvider* source);
    IEventProvider* GetSource() const { return m_Source; }

private:
    void OnSourceNotified() { Notify(); }

    IEventProvider* m_Source = nullptr;
    TCommand<CEventProviderWrapper> m_RelayCommand;
};

} // namespace Morvane::Core
