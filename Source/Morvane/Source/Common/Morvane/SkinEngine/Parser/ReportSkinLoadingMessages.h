#pragma once

namespace Morvane::CoreUtilities
{
class CMemMessageLog;
}

namespace Morvane::AppEngine
{

// Turns the messages of a skin load into at most one modal message box over the parent window: errors
// always (with warnings and information on request), warnings on request, information on request.
// When no box of errors or warnings is shown, "Skin loading successful" is added to the log; the log is
// never cleared. The path names the skin in the box; null or empty says "the skin". Main thread.
void ReportSkinLoadingMessages(CoreUtilities::CMemMessageLog* log, void* parentWindow, bool showWarnings,
                               bool showInformation, const char* path);

} // namespace Morvane::AppEngine
