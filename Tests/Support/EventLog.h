#pragma once

#include "Morvane/Core/IEventProvider.h"
#include "Support/FunctionCommand.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{

// Records, in one sequence, the names of the watched events in the order they fire, so that tests can
// check which events an operation fires and in what order. It stops listening when destroyed; the
// watched providers must outlive it.
class CEventLog
{
public:
    CEventLog() = default;
    CEventLog(const CEventLog&) = delete;
    CEventLog& operator=(const CEventLog&) = delete;
    ~CEventLog()
    {
        for (auto& [provider, listener] : m_Watched)
            provider->DisconnectAll(listener.get());
    }

    void Watch(Morvane::Core::IEventProvider& provider, std::string name)
    {
        auto listener = std::make_unique<CFunctionCommand>([this, name] { m_Events.push_back(name); });
        provider.Connect(listener.get());
        m_Watched.emplace_back(&provider, std::move(listener));
    }

    // The events recorded since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        events.swap(m_Events);
        return events;
    }

private:
    std::vector<std::string> m_Events;
    std::vector<std::pair<Morvane::Core::IEventProvider*, std::unique_ptr<CFunctionCommand>>> m_Watched;
};

} // namespace Morvane::Tests
