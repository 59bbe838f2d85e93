#pragma once

#include "Morvane/Core/ICommand.h"

#include <functional>

namespace Morvane::Tests
{

// A command that runs a test's function, and sets *destroyed (when given) when it is deleted, so
// tests can see who deletes a command and when.
class CFunctionCommand : public virtual Morvane::Core::ICommand
{
public:
    explicit CFunctionCommand(std::function<void()> function, bool* destroyed = nullptr)
        : m_Function(std::move(function)), m_Destroyed(destroyed)
    {
    }
    ~CFunctionCommand() override
    {
        if (m_Destroyed != nullptr)
            *m_Destroyed = true;
    }

    void Execute() override
    {
        ++m_RunCount;
        if (m_Function)
            m_Function();
    }

    int GetRunCount() const { return m_RunCount; }

private:
    std::function<void()> m_Function;
    bool* m_Destroyed;
    int m_RunCount = 0;
};

} // namespace Morvane::Tests
