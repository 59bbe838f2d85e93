#include "Morvane/System/CSortedDirectoryWalker.h"

#include "Morvane/System/CDirectoryWalker.h"

#include <algorithm>
#include <cstring>

namespace Morvane::System
{

namespace
{

int LastDot(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr ? static_cast<int>(dot - name) : -1;
}

// Names compared before their last "."; a shorter stem that is a prefix of the other comes first.
bool ComesFirstWithoutExtension(const char* a, const char* b)
{
    int dotA = LastDot(a);
    int dotB = LastDot(b);
    if (dotA < 0 || dotB < 0)
        return std::strcmp(a, b) < 0;
    int order = std::strncmp(a, b, static_cast<size_t>(std::min(dotA, dotB)));
    return order < 0 || (order == 0 && dotA < dotB);
}

} // namespace

CSortedDirectoryWalker::CSortedDirectoryWalker(const char* folderPath, int sortMode)
    : m_FolderPath(folderPath), m_SortMode(sortMode)
{
}

CSortedDirectoryWalker::CSortedDirectoryWalker(const CSortedDirectoryWalker& other)
    : Containers::IConstValueIterator<const char*>(), m_FolderPath(other.m_FolderPath),
      m_SortMode(other.m_SortMode)
{
}

CSortedDirectoryWalker& CSortedDirectoryWalker::operator=(const CSortedDirectoryWalker& other)
{
    if (&other != this)
    {
        m_Entries.clear();
        m_Position = m_Entries.end();
        m_FolderPath = other.m_FolderPath;
        m_SortMode = other.m_SortMode;
    }
    return *this;
}

bool CSortedDirectoryWalker::IsEnd() const
{
    return m_Position == m_Entries.end();
}

Containers::IConstValueIterator<const char*>& CSortedDirectoryWalker::Finish()
{
    m_Position = m_Entries.end();
    return *this;
}

Containers::IConstValueIterator<const char*>& CSortedDirectoryWalker::Start()
{
    m_Entries.clear();
    CDirectoryWalker walker(m_FolderPath.GetString());
    for (walker.Start(); !walker.IsEnd(); walker.Next())
        m_Entries.push_back(Entry{Core::CCharString(walker.GetCurrent()), walker.IsFolder()});
    // std::list::sort is a stable merge sort.
    if (m_SortMode == 1)
        m_Entries.sort([](const Entry& a, const Entry& b)
                       { return ComesFirstWithoutExtension(a.m_Name.GetString(), b.m_Name.GetString()); });
    else
        m_Entries.sort([](const Entry& a, const Entry& b)
                       { return std::strcmp(a.m_Name.GetString(), b.m_Name.GetString()) < 0; });
    m_Position = m_Entries.begin();
    return *this;
}

Containers::IConstValueIterator<const char*>& CSortedDirectoryWalker::Next()
{
    if (m_Position != m_Entries.end())
        ++m_Position;
    return *this;
}

const char* CSortedDirectoryWalker::GetCurrent() const
{
    return m_Position != m_Entries.end() ? m_Position->m_Name.GetString() : nullptr;
}

bool CSortedDirectoryWalker::IsFolder() const
{
    return m_Position != m_Entries.end() && m_Position->m_IsFolder;
}

} // namespace Morvane::System
