#pragma once

// Reads a whole folder at Start, sorts its entries and walks them; the folder is not kept open.
// Sort mode 1 orders by the name before its last "." (so 'Preset' comes before 'Preset B.preset'),
// any other mode by strcmp of the whole names (upper case before lower case). The sort is stable.
// A copy takes the folder path and the sort mode, not the entries, and must be started again.

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Core/CCharString.h"

#include <list>

namespace Morvane::System
{

class CSortedDirectoryWalker : public Containers::IConstValueIterator<const char*>
{
public:
    CSortedDirectoryWalker(const char* folderPath, int sortMode);
    CSortedDirectoryWalker(const CSortedDirectoryWalker& other);
    CSortedDirectoryWalker& operator=(const CSortedDirectoryWalker& other);
    ~CSortedDirectoryWalker() override = default;

    bool IsEnd() const override;
    Containers::IConstValueIterator<const char*>& Finish() override;
    Containers::IConstValueIterator<const char*>& Start() override;
    Containers::IConstValueIterator<const char*>& Next() override;
    // The current entry's name; null at the end.
    const char* GetCurrent() const override;

    // The current entry is a folder (a symbolic link is not one).
    bool IsFolder() const;

private:
    struct Entry
    {
        Core::CCharString m_Name;
        bool m_IsFolder;
    };

    std::list<Entry> m_Entries;
    std::list<Entry>::const_iterator m_Position = m_Entries.end();
    Core::CCharString m_FolderPath;
    int m_SortMode;
};

} // namespace Morvane::System
