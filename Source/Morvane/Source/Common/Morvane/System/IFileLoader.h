#pragma once

namespace Morvane::System
{

// Something that reads a kind of file into itself (a hosted plug-in's preset files): the file types a
// dialog offers, the folder it opens in, and the load.
class IFileLoader
{
public:
    // ';'-separated file patterns ("*.fxp;*.fxb"), or null for any file.
    virtual const char* GetFileTypes() const = 0;
    // The folder a dialog starts in, or null.
    virtual const char* GetDefaultFolder() const = 0;
    // True when the file was read and applied; a refused file changes nothing.
    virtual bool Load(const char* path) = 0;
    // Why the last Load failed, one line for the user that does not repeat the path; empty when no
    // reason is known.
    virtual const char* GetFailureReason() const = 0;
    virtual ~IFileLoader() = default;
};

} // namespace Morvane::System
