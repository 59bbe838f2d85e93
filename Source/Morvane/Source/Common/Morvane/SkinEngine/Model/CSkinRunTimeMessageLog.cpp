/*
 * Relays log calls to whichever log the objects dictionary returns at the time of each call.
 * Without one, messages still reach standard error, clearing and removal do nothing, and the
 * counts are 0.
 */
#include "Morvane/SkinEngine/Model/CSkinRunTimeMessageLog.h"

#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"

#include <cstdio>

namespace Morvane::AppEngine
{

void CSkinRunTimeMessageLog::AddMessage(int type, const char* text, unsigned level)
{
    // Checked ahead of both outputs, since printing a null string with %s is undefined.
    if (text == nullptr)
    {
        return;
    }
    if (Core::IMessageLog* log = m_Objects.GetMessageLog(); log != nullptr)
    {
        log->AddMessage(type, text, level);
    }
    // A type other than error or warning is printed as information; the level goes to the log only
    // and does not show on standard error.
    const char* prefix = type == kError     ? kErrorPrefix
                         : type == kWarning ? kWarningPrefix
                                            : kInformationPrefix;
    std::fprintf(stderr, "%s%s\n", prefix, text);
}

void CSkinRunTimeMessageLog::Clear()
{
    if (Core::IMessageLog* log = m_Objects.GetMessageLog(); log != nullptr)
    {
        log->Clear();
    }
}

void CSkinRunTimeMessageLog::RemoveMessages(int type)
{
    if (Core::IMessageLog* log = m_Objects.GetMessageLog(); log != nullptr)
    {
        log->RemoveMessages(type);
    }
}

int CSkinRunTimeMessageLog::GetMessagesCount() const
{
    const Core::IMessageLog* log = m_Objects.GetMessageLog();
    return log != nullptr ? log->GetMessagesCount() : 0;
}

int CSkinRunTimeMessageLog::GetMessagesCount(int type) const
{
    const Core::IMessageLog* log = m_Objects.GetMessageLog();
    return log != nullptr ? log->GetMessagesCount(type) : 0;
}

} // namespace Morvane::AppEngine
