#pragma once

// The folders that the scripts of one engine may reach through their "file" and "filesystem" types:
// the skin's own folder (against which relative paths resolve) and the plug-in's user folders, each
// with everything below it. Skins are shared files, so a script path is followed through every ".."
// and every symbolic link to the real place it names, and one that lands outside these folders is
// refused with an error message and a script exception naming the path; nothing is then read,
// written, created, renamed or deleted. Without folders (an engine whose loader gave none) every path is
// refused.
//
// The engine wrapper owns one and hands it to the script objects it makes, which keep it alive. It is
// used by the thread that runs the engine's scripts, as the wrapper is; nothing is locked.

#include <memory>
#include <string>
#include <vector>

namespace Morvane::AngelScriptEngine
{

class CScriptFileAccess : public std::enable_shared_from_this<CScriptFileAccess>
{
public:
    // Work that a script path drives is bounded: its length, the symbolic links followed while it is
    // resolved, and the files that the scripts hold open at once (each an open descriptor of the host).
    static constexpr std::size_t kMaxPathLength = 4096;
    static constexpr int kMaxLinksFollowed = 40;
    static constexpr int kMaxOpenFiles = 64;

    static constexpr const char* kRefusedText = "File access refused, outside the skin's folders: ";
    static constexpr const char* kTooLongText = "File access refused, path too long: ";
    static constexpr const char* kTooManyLinksText = "File access refused, too many symbolic links: ";
    static constexpr const char* kTooManyOpenText = "File not opened, too many script files are open: ";
    // A FIFO, a device or a folder opened as a file, or copied from or onto: refused at once, since
    // opening a FIFO would wait for its other end for ever, past the reach of the script's time budget.
    static constexpr const char* kNotRegularText = "File access refused, not a regular file: ";

    // How the last component of a path is taken: followed when it is a symbolic link (what opening,
    // reading and copying act on), or kept as the link itself (what deleting and renaming act on).
    enum class ELastLink
    {
        kFollow,
        kKeep
    };
    // Whether the path may name an allowed folder itself (looking at it) or must lie below one
    // (changing it: an allowed folder is never removed or renamed by a script).
    enum class EUse
    {
        kLook,
        kChange
    };

    // Replaces the allowed folders. The skin's folder may be empty (a skin read from memory): relative
    // paths are then refused. Empty user folders are skipped; folders that do not exist yet still
    // count. Giving the same folders again does nothing.
    void SetFolders(const std::string& skinFolder, const std::vector<std::string>& userFolders);

    // The real path of the skin's folder, or empty when there is none.
    const std::string& GetSkinFolder() const { return m_SkinFolder; }

    // The real path that path names, relative ones taken against base (a real folder path), when it
    // lies inside an allowed folder. Otherwise false, with the script exception raised on the running
    // context (when there is one).
    bool Resolve(const std::string& path, const std::string& base, ELastLink lastLink, EUse use,
                 std::string& resolved) const;

    // A file about to be opened takes one of the open places, and gives it back when closed; false
    // (with the script exception naming path) when every place is taken.
    bool TakeOpenFile(const std::string& path);
    void ReleaseOpenFile();

    // Raises a script exception of text followed by path on the running context, if any, and writes
    // the same text as an error message of the engine.
    static void RaiseException(const char* text, const std::string& path);

private:
    // The real path of an absolute path: every "." and ".." and every symbolic link resolved while
    // components exist, the missing rest appended as written; placed is where that path lies once its
    // written rest is taken too. False when links loop or nest too deep.
    static bool RealPath(const std::string& absolute, ELastLink lastLink, std::string& real,
                         std::string& placed);
    bool IsInside(const std::string& real, EUse use) const;

    std::string m_GivenSkinFolder;
    std::vector<std::string> m_GivenUserFolders;
    std::string m_SkinFolder;
    std::vector<std::string> m_Folders;
    int m_OpenFiles = 0;
};

} // namespace Morvane::AngelScriptEngine
