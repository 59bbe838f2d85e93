#pragma once

namespace Morvane::System
{

// Something that writes itself as a kind of file (a hosted plug-in's preset files): the file types a
// dialog offers, the folder it opens in, and the save.
class IFileSaver
{
public:
    // ';'-separated file patterns ("*.fxp;*.fxb"), or null for any file.
    virtual const char* GetFileTypes() const = 0;
    // The folder a dialog starts in, or null.
    virtual const char* GetDefaultFolder() const = 0;
    // True only when the whole file was written; a failed save leaves the previous file as it was.
    virtual bool Save(const char* path) = 0;
    // Why the last Save failed, one line for the user that does not repeat the path; empty when no
    // reason is known. A class that both loads and saves answers for the last of either.
    virtual const char* GetFailureReason() const = 0;
    virtual ~IFileSaver() = default;
};

} // namespace Morvane::System
