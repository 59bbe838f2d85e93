/*
 * Keeps messages in one vector in the order they were added. The level is tested twice: AddMessage
 * refuses messages above the threshold, and counting and printing test again through IsCounted,
 * since SetLevel may have lowered it in between. Removal goes by type alone and ignores the level.
 */
#include "Morvane/CoreUtilities/CMemMessageLog.h"

#include <cstdio>

namespace Morvane::CoreUtilities
{

void CMemMessageLog::AddMessage(int type, const char* text, unsigned level)
{
    if (level > m_Level)
    {
        return;
    }
    // The old count is the index of the new last element, so it is read before the resize.
    const int count = m_Messages.GetCount();
    m_Messages.Resize(count + 1, false);
    CMessage& message = m_Messages[count];
    message.m_Type = type;
    message.m_Text = text;
    message.m_Level = level;
}

void CMemMessageLog::Clear()
{
    m_Messages.Resize(0, true);
}

void CMemMessageLog::RemoveMessages(int type)
{
    // Compacts in place: kept never passes i, so no unread message is overwritten. Removing type 1
    // from types 1, 2, 1, 2 moves index 1 to 0 and 3 to 1, then cuts the vector to 2.
    int kept = 0;
    for (int i = 0; i < m_Messages.GetCount(); ++i)
    {
        if (m_Messages[i].m_Type != type)
        {
            if (kept != i)
            {
                m_Messages[kept] = m_Messages[i];
            }
            ++kept;
        }
    }
    m_Messages.Resize(kept, true);
}

int CMemMessageLog::GetMessagesCount() const
{
    int count = 0;
    for (int i = 0; i < m_Messages.GetCount(); ++i)
    {
        count += IsCounted(m_Messages[i]) ? 1 : 0;
    }
    return count;
}

int CMemMessageLog::GetMessagesCount(int type) const
{
    int count = 0;
    for (int i = 0; i < m_Messages.GetCount(); ++i)
    {
        count += m_Messages[i].m_Type == type && IsCounted(m_Messages[i]) ? 1 : 0;
    }
    return count;
}

const char* CMemMessageLog::GetTypeName(int type)
{
    switch (type)
    {
        case kError:
            return "Error";
        case kWarning:
            return "Warning";
        case kInformation:
            return "Info";
        default:
            return "Message";
    }
}

void CMemMessageLog::PrintMessages() const
{
    for (int i = 0; i < m_Messages.GetCount(); ++i)
    {
        PrintMessage(m_Messages[i]);
    }
}

void CMemMessageLog::PrintLastMessage() const
{
    const int count = m_Messages.GetCount();
    if (count > 0)
    {
        // When the last message is above the threshold nothing is printed; earlier ones are not
        // tried.
        PrintMessage(m_Messages[count - 1]);
    }
}

void CMemMessageLog::PrintLastMessage(int type) const
{
    for (int i = m_Messages.GetCount() - 1; i >= 0; --i)
    {
        if (m_Messages[i].m_Type == type)
        {
            PrintMessage(m_Messages[i]);
            // The newest message of the type ends the search even if its level keeps it from being
            // printed.
            return;
        }
    }
}

void CMemMessageLog::PrintMessage(const CMessage& message) const
{
    if (IsCounted(message))
    {
        std::printf("%s: %s\n", GetTypeName(message.m_Type), message.m_Text.GetString());
    }
}

} // namespace Morvane::CoreUtilities
