#pragma once

#include "Morvane/Core/IEventProvider.h"

namespace Morvane::CoreUtilities
{

// A scoped connection: connects the listener to the provider when built and removes every connection
// of that listener when destroyed. Whoever owns the helper owns the connection; neither the provider
// nor the listener is owned, and both must outlive the helper.
class CCallbackHelper
{
public:
    CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener);
    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;
    virtual ~CCallbackHelper();

private:
    Core::IEventProvider* m_Provider;
    Core::ICommand* m_Listener;
};

} // namespace Morvane::CoreUtilities
