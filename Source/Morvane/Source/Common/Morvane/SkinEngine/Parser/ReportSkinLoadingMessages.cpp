/*
 * Picks one of three outcomes for a finished load by counting the log's messages per type: an
 * error box, a warning box, or a success entry with an optional information box. The first two
 * paths return early, so the tests must stay in order of severity. Each box is one text, a heading
 * with the skin's name followed by the admitted messages in log order.
 */
#include "Morvane/SkinEngine/Parser/ReportSkinLoadingMessages.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/GUI/NativeGUIUtils.h"

#include <memory>

namespace Morvane::AppEngine
{

namespace
{
using Core::IMessageLog;

// Each entry brings its own leading line break, so a heading can end at its colon and the text has
// no trailing break: "\n- error: " and then the message.
void AppendLine(Core::CCharString& text, const char* typeWord, const Core::CCharString& message)
{
    text.Append("\n- ");
    text.Append(typeWord);
    text.Append(message.GetString());
}
} // namespace

void ReportSkinLoadingMessages(CoreUtilities::CMemMessageLog* log, void* parentWindow, bool showWarnings,
                               bool showInformation, const char* path)
{
    if (log == nullptr)
    {
        return;
    }
    Core::CCharString name;
    if (path != nullptr && *path != 0)
    {
        // The name comes back as an array the caller owns; the array form of unique_ptr releases
        // it with delete[].
        const std::unique_ptr<char[]> fileName(Core::CFilePath::GetFileName(path));
        if (fileName != nullptr)
        {
            name = fileName.get();
        }
    }
    // Covers a null or empty path and also a path for which no file name came back.
    if (name.GetLength() == 0)
    {
        name = "the skin";
    }
    const auto& messages = log->GetMessages();

    if (log->GetMessagesCount(IMessageLog::kError) > 0)
    {
        Core::CCharString text("There were errors while loading ");
        text.Append(name.GetString());
        text.Append(":");
        for (int i = 0; i < messages.GetCount(); ++i)
        {
            const auto& message = messages[i];
            if (message.m_Type == IMessageLog::kError)
            {
                AppendLine(text, "error: ", message.m_Text);
            }
            else if (message.m_Type == IMessageLog::kWarning && showWarnings)
            {
                AppendLine(text, "warning: ", message.m_Text);
            }
            else if (message.m_Type == IMessageLog::kInformation && showInformation)
            {
                AppendLine(text, "info: ", message.m_Text);
            }
        }
        GUI::NativeGUIUtils::ShowErrorMessage(parentWindow, text.GetString(), "QSML Loading Error");
        return;
    }

    // Warnings that are not to be shown do not stop here: with two warnings and showWarnings
    // false, control goes on to the success entry below.
    if (log->GetMessagesCount(IMessageLog::kWarning) > 0 && showWarnings)
    {
        Core::CCharString text("There were warnings while loading ");
        text.Append(name.GetString());
        text.Append(":");
        for (int i = 0; i < messages.GetCount(); ++i)
        {
            const auto& message = messages[i];
            if (message.m_Type == IMessageLog::kWarning)
            {
                AppendLine(text, "warning: ", message.m_Text);
            }
            else if (message.m_Type == IMessageLog::kInformation && showInformation)
            {
                AppendLine(text, "info: ", message.m_Text);
            }
        }
        GUI::NativeGUIUtils::ShowWarningMessage(parentWindow, text.GetString(), "QSML Warning");
        return;
    }

    // Added before showInformation is tested, so the log receives the entry even when no box
    // opens.
    log->AddMessage(IMessageLog::kInformation, "Skin loading successful", 0);
    if (!showInformation)
    {
        return;
    }
    Core::CCharString text("Information logged while loading ");
    text.Append(name.GetString());
    text.Append(":");
    for (int i = 0; i < messages.GetCount(); ++i)
    {
        if (messages[i].m_Type == IMessageLog::kInformation)
        {
            // No type word, since this box lists a single type.
            AppendLine(text, "", messages[i].m_Text);
        }
    }
    GUI::NativeGUIUtils::ShowInformationMessage(parentWindow, text.GetString(), "QSML Info");
}

} // namespace Morvane::AppEngine
