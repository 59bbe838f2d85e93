#pragma once

// Sets environment variables for the length of a test and restores their previous values (or their
// absence) when it ends. A variable given without a value is unset meanwhile.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{

class CScopedEnvironment
{
public:
    using Values = std::vector<std::pair<std::string, std::optional<std::string>>>;

    explicit CScopedEnvironment(const Values& values)
    {
        for (const auto& [name, value] : values)
        {
            const char* previous = std::getenv(name.c_str());
            m_Saved.emplace_back(name,
                                 previous != nullptr ? std::optional<std::string>(previous) : std::nullopt);
            Set(name, value);
        }
    }
    ~CScopedEnvironment()
    {
        for (auto saved = m_Saved.rbegin(); saved != m_Saved.rend(); ++saved)
            Set(saved->first, saved->second);
    }
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    Values m_Saved;
};

} // namespace Morvane::Tests
