#pragma once

// Switches the whole C locale of the test process to Turkish for the length of a test, and back.
// Turkish is the hard case for code that must not follow the host's locale: its decimal point is a
// comma, and its upper-case "I" has no lower case in one byte. The test set-up builds the locale into
// the build tree, so the tests run whatever the machine has installed; only when its source is
// missing do they skip, with the message below.

#include "Support/ScopedEnvironment.h"
#include "Support/TestPaths.h"

#include <clocale>
#include <string>

namespace Morvane::Tests
{

class CForeignLocale
{
public:
    static constexpr const char* kName = "tr_TR.UTF-8";
    static constexpr const char* kMissing =
        "the test locale tr_TR.UTF-8 could not be built: localedef needs its source, which the Debian "
        "package 'locales' brings (/usr/share/i18n/locales/tr_TR)";

    CForeignLocale()
    {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        m_Previous = previous != nullptr ? previous : "C";
        m_Active = std::setlocale(LC_ALL, kName) != nullptr;
#ifdef MV_TEST_LOCALE_DIR
        if (!m_Active)
        {
            CScopedEnvironment path({{"LOCPATH", std::string(MV_TEST_LOCALE_DIR)}});
            m_Active = std::setlocale(LC_ALL, kName) != nullptr;
        }
#endif
    }
    ~CForeignLocale()
    {
        std::setlocale(LC_ALL, m_Previous.c_str());
    }
    CForeignLocale(const CForeignLocale&) = delete;
    CForeignLocale& operator=(const CForeignLocale&) = delete;

    bool IsActive() const
    {
        return m_Active;
    }

private:
    std::string m_Previous;
    bool m_Active = false;
};

} // namespace Morvane::Tests
