#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/CoreUtilities/CCallbackHelper.h"

namespace Morvane::CoreUtilities
{

// One event fed by two source providers: every notification of either notifies the mux's listeners.
// The sources are not owned and must outlive the mux, which disconnects from the second, then the
// first, when destroyed.
class CEventProviderMux : public Core::CEventProvider
{
public:
    CEventProviderMux(Core::IEventProvider* first, Core::IEventProvider* second);
    CEventProviderMux(const CEventProviderMux&) = delete;
    CEventProviderMux& operator=(const CEventProviderMux&) = delete;

private:
    Core::TConstCommand<Core::INotify> m_RelayCommand;
    CCallbackHelper m_FirstConnection;
    CCallbackHelper m_SecondConnection;
};

} // namespace Morvane::CoreUtilities
