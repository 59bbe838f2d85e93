#pragma once

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TArgEventProvider.h"

namespace Morvane::CoreUtilities
{

// One argument event fed by two sources: every notification of either is notified again with the same
// argument. The sources are not owned and must outlive the mux, which disconnects from the second, then
// the first, when destroyed.
template <class A>
class TArgEventProviderMux : public Core::TArgEventProvider<A>
{
public:
    TArgEventProviderMux(Core::TIArgEventProvider<A>* first, Core::TIArgEventProvider<A>* second)
        : m_RelayCommand(static_cast<const Core::TIArgNotify<A>*>(this), &Core::TIArgNotify<A>::Notify),
          m_FirstSource(first), m_SecondSource(second)
    {
        if (m_FirstSource != nullptr)
        {
            m_FirstSource->Connect(&m_RelayCommand);
        }
        if (m_SecondSource != nullptr)
        {
            m_SecondSource->Connect(&m_RelayCommand);
        }
    }

    TArgEventProviderMux(const TArgEventProviderMux&) = delete;
    TArgEventProviderMux& operator=(const TArgEventProviderMux&) = delete;

    ~TArgEventProviderMux() override
    {
        if (m_SecondSource != nullptr)
        {
            m_SecondSource->DisconnectAll(&m_RelayCommand);
        }
        if (m_FirstSource != nullptr)
        {
            m_FirstSource->DisconnectAll(&m_RelayCommand);
        }
    }

private:
    Core::TConstArgCommand<Core::TIArgNotify<A>, A> m_RelayCommand;
    Core::TIArgEventProvider<A>* m_FirstSource;
    Core::TIArgEventProvider<A>* m_SecondSource;
};

} // namespace Morvane::CoreUtilities
