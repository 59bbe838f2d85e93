#pragma once

#include "Morvane/Core/CCharString.h"

namespace Morvane::AppEngine
{

// What a skin's root element tells about the skin, and how the host reports the skin's loading: the
// record a skin widget and a sub-skin keep for the skin they show.
struct SSkinInfoRecord
{
    Core::CCharString m_Author;
    Core::CCharString m_Name;
    Core::CCharString m_Comment;
    Core::CCharString m_SkinLanguageVersion;
    Core::CCharString m_EngineLanguageVersion;
    bool m_ShowWarnings = true;
    bool m_ShowInfo = false;
    bool m_ReportLoadingMessages = true;
};

} // namespace Morvane::AppEngine
