#pragma once

// Walks the entries of one folder in the order the platform gives them, "." and ".." included.
// Closed at construction and after the last entry; a copy takes the folder path only and starts
// closed. One thread at a time.

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Core/CCharString.h"

#include <dirent.h>

namespace Morvane::System
{

class CDirectoryWalker : public Containers::IConstValueIterator<const char*>
{
public:
    explicit CDirectoryWalker(const char* folderPath);
    CDirectoryWalker(const CDirectoryWalker& other);
    CDirectoryWalker& operator=(const CDirectoryWalker& other);
    ~CDirectoryWalker() override;

    // True while no folder is open: before Start, after the last entry, after Finish, or when the
    // folder cannot be opened.
    bool IsEnd() const override;
    Containers::IConstValueIterator<const char*>& Finish() override;
    // Closes an open folder, opens it again and reads the first entry.
    Containers::IConstValueIterator<const char*>& Start() override;
    Containers::IConstValueIterator<const char*>& Next() override;
    // The current entry's name; null when there is none.
    const char* GetCurrent() const override;

    // The current entry is a folder; a symbolic link is not one.
    virtual bool IsFolder() const;

private:
    void Close();

    DIR* m_Folder = nullptr;
    dirent* m_Current = nullptr;
    Core::CCharString m_FolderPath;
};

} // namespace Morvane::System
