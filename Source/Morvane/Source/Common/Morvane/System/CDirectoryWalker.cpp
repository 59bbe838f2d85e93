/*
 * Iterates a folder through a directory stream whose being open also means that the walk has not
 * ended. Start opens the stream and lets Next read the first entry; Next closes it when no entry
 * is left, so reaching the end releases the handle without a call to Finish.
 */
#include "Morvane/System/CDirectoryWalker.h"

#include <string>
#include <sys/stat.h>

namespace Morvane::System
{

CDirectoryWalker::CDirectoryWalker(const char* folderPath) : m_FolderPath(folderPath) {}

CDirectoryWalker::CDirectoryWalker(const CDirectoryWalker& other)
    : Containers::IConstValueIterator<const char*>(), m_FolderPath(other.m_FolderPath)
{
}

CDirectoryWalker& CDirectoryWalker::operator=(const CDirectoryWalker& other)
{
    if (&other != this)
    {
        // An open stream still belongs to the old folder, so assignment ends the walk.
        Close();
        m_FolderPath = other.m_FolderPath;
    }
    return *this;
}

CDirectoryWalker::~CDirectoryWalker()
{
    Close();
}

bool CDirectoryWalker::IsEnd() const
{
    return m_Folder == nullptr;
}

Containers::IConstValueIterator<const char*>& CDirectoryWalker::Finish()
{
    Close();
    return *this;
}

Containers::IConstValueIterator<const char*>& CDirectoryWalker::Start()
{
    Close();
    // If this fails, m_Folder is null, Next returns at once and IsEnd is true.
    m_Folder = opendir(m_FolderPath.GetString());
    return Next();
}

Containers::IConstValueIterator<const char*>& CDirectoryWalker::Next()
{
    if (m_Folder == nullptr)
        return *this;
    // The entry belongs to the stream and a later read may overwrite it, so a name from GetCurrent
    // must be copied to outlast Next.
    m_Current = readdir(m_Folder);
    if (m_Current == nullptr)
        Close();
    return *this;
}

const char* CDirectoryWalker::GetCurrent() const
{
    return m_Current != nullptr ? m_Current->d_name : nullptr;
}

bool CDirectoryWalker::IsFolder() const
{
    if (m_Current == nullptr)
        return false;
    if (m_Current->d_type != DT_UNKNOWN)
        return m_Current->d_type == DT_DIR;
    // Some file systems do not report the type; lstat keeps a link from counting as a folder.
    std::string path = std::string(m_FolderPath.GetString()) + "/" + m_Current->d_name;
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void CDirectoryWalker::Close()
{
    if (m_Folder != nullptr)
        closedir(m_Folder);
    m_Folder = nullptr;
    m_Current = nullptr;
}

} // namespace Morvane::System
