/*
 * Handles POSIX paths in two layers: text routines that rewrite a path or cut a part out of it,
 * and file operations that call the system. Most text routines work on a std::string copy and
 * assign or return the result, with NormalizeText as the shared resolver of dots and slashes. The
 * tree walks list a folder completely before they handle its entries, and copying and searching
 * pass a CBranch down the recursion to stop link cycles. Failures come back as false or null
 * without a reason.
 */
#include "Morvane/Core/CFilePath.h"

#include "Platform/CoreFoundation/CoreFoundation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace MvPlatform;

namespace Morvane::Core
{

namespace
{

// The size includes the terminator, so an empty text still gives a one-byte buffer rather than
// null.
char* NewText(const std::string& text)
{
    char* buffer = new char[text.size() + 1];
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

// Building a std::string from null is undefined, so null becomes an empty text here.
std::string TextOf(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

// Splits at "/", cancels each ".." against the nearest real component before it, then joins what
// is left. '/a/./b//c/../d' splits into "", a, ., b, "", c, .., d; c and ".." both turn into ".",
// and the join gives '/a/b/d'.
void NormalizeText(std::string& path)
{
    for (char& c : path)
    {
        if (c == '\\')
            c = '/';
    }
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    // Without a dot or a double slash there is nothing to resolve. This return also takes every
    // empty path, so path[0] below has a character to read.
    if (path.find('.') == std::string::npos && path.find("//") == std::string::npos)
        return;

    std::vector<std::string> components;
    size_t begin = 0;
    for (;;)
    {
        size_t slash = path.find('/', begin);
        components.push_back(
            path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin));
        if (slash == std::string::npos)
            break;
        begin = slash + 1;
    }
    for (size_t i = 1; i < components.size(); ++i)
    {
        if (components[i] != "..")
            continue;
        // The test-then-decrement form visits i - 1 down to 0 without wrapping the unsigned index.
        for (size_t j = i; j-- > 0;)
        {
            // An earlier ".." that survived cannot be cancelled, and nothing in front of it may be
            // used either: '../a/../..' becomes '../..'.
            if (components[j] == "..")
                break;
            if (components[j] != "." && !components[j].empty())
            {
                // Cancelled components are overwritten, not erased, so both indices stay valid;
                // the join drops them.
                components[j] = ".";
                // Assigned as a count of characters: GCC 12 reports a false -Wrestrict inside libstdc++ for
                // the assignment of a literal here.
                components[i].assign(1, '.');
                break;
            }
        }
    }
    std::string result = path[0] == '/' ? "/" : "";
    bool first = true;
    for (const std::string& component : components)
    {
        if (component.empty() || component == ".")
            continue;
        if (!first)
            result += '/';
        result += component;
        first = false;
    }
    path.swap(result);
}

// Only A to Z fold, whatever the locale: tolower would leave "I" alone in a Turkish locale and fold
// single bytes of UTF-8 sequences in a Latin-1 one.
char FoldASCII(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Both texts must have at least count bytes, since no terminator is checked; MakeRelative compares
// the lengths first.
bool EqualsIgnoringASCIICase(const char* a, const char* b, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (FoldASCII(a[i]) != FoldASCII(b[i]))
            return false;
    }
    return true;
}

// The names of a folder's entries except "." and "..", in directory order; false when the
// folder cannot be read.
bool ReadEntryNames(const char* folder, std::vector<std::string>& names)
{
    DIR* directory = opendir(folder);
    if (directory == nullptr)
        return false;
    // Names are copied because the next readdir may reuse the entry. Collecting them first also
    // lets callers recurse or delete with this directory already closed.
    while (dirent* entry = readdir(directory))
    {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(directory);
    return true;
}

std::string Join(const char* folder, const std::string& name)
{
    return TextOf(folder) + "/" + name;
}

// The folders entered on the current branch of a recursive walk, by device and inode, so that a
// symbolic link back up the tree is not followed into an endless descent.
class CBranch
{
public:
    // False when the folder is already on the branch (or cannot be examined).
    bool Enter(const char* folder)
    {
        struct stat status;
        if (stat(folder, &status) != 0)
            return false;
        for (const auto& identity : m_Folders)
        {
            if (identity.first == status.st_dev && identity.second == status.st_ino)
                return false;
        }
        m_Folders.emplace_back(status.st_dev, status.st_ino);
        return true;
    }
    // Call only after an Enter that returned true, in reverse order, because the last folder is
    // the one removed. Once left, a folder may be entered again through a sibling link.
    void Leave() { m_Folders.pop_back(); }

private:
    std::vector<std::pair<dev_t, ino_t>> m_Folders;
};

bool CopyFolderOn(const char* source, const char* destination, CBranch& branch)
{
    if (!CFilePath::IsFolder(source) || !branch.Enter(source))
        return false;
    // CreateFolder also succeeds when a plain file has that name, hence the second check.
    bool ok = CFilePath::CreateFolder(destination) && CFilePath::IsFolder(destination);
    if (ok)
    {
        // The copy is on the branch too, so a destination inside the source is never entered.
        bool destinationEntered = branch.Enter(destination);
        std::vector<std::string> names;
        ok = ReadEntryNames(source, names);
        // The copy call stands before "&& ok", so the remaining entries are still copied after one
        // has failed, while the failure is kept for the result.
        for (const std::string& name : names)
        {
            std::string from = Join(source, name);
            std::string to = Join(destination, name);
            if (CFilePath::IsFolder(from.c_str()))
                ok = CopyFolderOn(from.c_str(), to.c_str(), branch) && ok;
            else
                ok = CFilePath::CopyFile(from.c_str(), to.c_str()) && ok;
        }
        if (destinationEntered)
            branch.Leave();
    }
    branch.Leave();
    return ok;
}

// Folders are descended into and not compared, so a folder with the wanted name is no match. The
// first match ends the loop at every level, and found is written only then.
bool FindFileOn(const char* folder, const char* name, char** found, CBranch& branch)
{
    if (!branch.Enter(folder))
        return false;
    std::vector<std::string> names;
    // A folder that cannot be read just contributes no names; the search goes on with its
    // siblings.
    ReadEntryNames(folder, names);
    bool result = false;
    for (const std::string& entry : names)
    {
        std::string path = Join(folder, entry);
        if (CFilePath::IsFolder(path.c_str()))
            result = FindFileOn(path.c_str(), name, found, branch);
        else if (entry == name)
        {
            *found = NewText(path);
            result = true;
        }
        if (result)
            break;
    }
    branch.Leave();
    return result;
}

bool FindPackageOn(const char* folder, const char* name, char** found, bool searchInsidePackages,
                   CBranch& branch)
{
    if (!branch.Enter(folder))
        return false;
    std::vector<std::string> names;
    ReadEntryNames(folder, names);
    bool result = false;
    for (const std::string& entry : names)
    {
        std::string path = Join(folder, entry);
        if (!CFilePath::IsFolder(path.c_str()))
            continue;
        // Only a package can match. A plain folder of the same name is searched like any other,
        // and a package of another name is passed over unless searchInsidePackages is set.
        if (CFilePath::IsPackage(path.c_str()))
        {
            if (entry == name)
            {
                *found = NewText(path);
                result = true;
            }
            else if (searchInsidePackages)
                result = FindPackageOn(path.c_str(), name, found, searchInsidePackages, branch);
        }
        else
            result = FindPackageOn(path.c_str(), name, found, searchInsidePackages, branch);
        if (result)
            break;
    }
    branch.Leave();
    return result;
}

} // namespace

bool CFilePath::IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

void CFilePath::ConvertBackslashes(CCharString& path)
{
    std::string text = path.GetString();
    for (char& c : text)
    {
        if (c == '\\')
            c = '/';
    }
    path = text.c_str();
}

void CFilePath::AddTrailingSlash(CCharString& path)
{
    // An empty path gets no slash, because that would turn it into the root; appending 'x' to it
    // therefore gives the relative path 'x'.
    int length = path.GetLength();
    if (length > 0 && path.GetString()[length - 1] != '/')
        path.CCharString::Append("/");
}

void CFilePath::RemoveTrailingSlashes(CCharString& path)
{
    int length = path.GetLength();
    const char* text = path.GetString();
    while (length > 0 && text[length - 1] == '/')
        --length;
    if (length < path.GetLength())
        path.Truncate(length);
}

void CFilePath::Append(CCharString& path, const char* name)
{
    // A null name leaves the path as it is, without even a trailing slash added.
    if (name == nullptr)
        return;
    AddTrailingSlash(path);
    path.CCharString::Append(name);
}

void CFilePath::Normalize(CCharString& path)
{
    std::string text = path.GetString();
    NormalizeText(text);
    path = text.c_str();
}

void CFilePath::RemoveLastComponent(CCharString& path)
{
    std::string text = path.GetString();
    for (;;)
    {
        NormalizeText(text);
        size_t slash = text.rfind('/');
        std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
        // With no named parent to cut back to, the path climbs by one more "..": '../..' becomes
        // '../../..'.
        if (last == ".." || (slash == std::string::npos && last != "."))
        {
            if (!text.empty() && text.back() != '/')
                text += '/';
            text += "..";
            break;
        }
        if (last == ".")
        {
            text.pop_back();
            continue;
        }
        // Cutting at the slash drops it together with the name, except for a slash at index 0,
        // which is the root itself and has to stay.
        text.resize(slash == 0 ? 1 : slash);
        break;
    }
    path = text.c_str();
}

bool CFilePath::MakeAbsolute(CCharString& path, const char* baseFolder)
{
    if (IsAbsolute(path.GetString()))
        return false;
    std::string base = TextOf(baseFolder);
    NormalizeText(base);
    // The normalised base can still end in a slash, as '/.' becomes "/", and must not get a second
    // one. The path part is joined as it stands: 'c/../d' on '/a' gives '/a/c/../d'.
    if (!base.empty() && base.back() != '/')
        base += '/';
    base += path.GetString();
    path = base.c_str();
    return true;
}

// The path stays normalised even when the answer is false. For '/A/b/c.txt' and the base '/a/b/',
// the compared prefix is '/a/b/', five characters, and 'c.txt' remains.
bool CFilePath::MakeRelative(CCharString& path, const char* baseFolder)
{
    Normalize(path);
    if (baseFolder == nullptr || baseFolder[0] == '\0')
        return false;
    std::string base = baseFolder;
    NormalizeText(base);
    // The closing slash makes the match end at a component, so '/a/bc' does not count as inside
    // '/a/b'. The folder itself is shorter than this prefix and gives false.
    base += '/';
    const char* text = path.GetString();
    if (static_cast<size_t>(path.GetLength()) < base.size() ||
        !EqualsIgnoringASCIICase(text, base.c_str(), base.size()))
        return false;
    // The rest is copied first because text points into the buffer that the assignment replaces.
    std::string rest = text + base.size();
    path = rest.c_str();
    return true;
}

// 'a.txt' with the text '_1' has its last dot at index 1 and becomes 'a_1.txt'.
void CFilePath::InsertBeforeExtension(CCharString& path, const char* text)
{
    int dot = path.ReverseFind('.');
    if (dot >= 0 && text != nullptr)
        path.Insert(text, dot);
}

// The slash stays in the result: '/a/b' gives '/a/'. Without a slash the result is an empty
// buffer, not null.
char* CFilePath::GetFolder(const char* path)
{
    std::string text = TextOf(path);
    size_t slash = text.rfind('/');
    return NewText(slash == std::string::npos ? std::string() : text.substr(0, slash + 1));
}

char* CFilePath::GetExtension(const char* path)
{
    std::string text = TextOf(path);
    size_t dot = text.rfind('.');
    return NewText(dot == std::string::npos ? std::string() : text.substr(dot));
}

char* CFilePath::GetFileName(const char* path)
{
    std::string text = TextOf(path);
    // Trailing slashes are skipped before the name is cut out: for '/a/b//' end is 3 and begin is
    // 3, giving 'b'.
    size_t end = text.find_last_not_of('/');
    if (end == std::string::npos)
        return nullptr;
    size_t slash = text.rfind('/', end);
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    return NewText(text.substr(begin, end + 1 - begin));
}

char* CFilePath::GetFileNameWithoutExtension(const char* path)
{
    char* name = GetFileName(path);
    if (name != nullptr)
    {
        // Only the name is searched for a dot, so dots in parent folders do not count here.
        // 'a.tar.gz' gives 'a.tar'.
        if (char* dot = std::strrchr(name, '.'))
            *dot = '\0';
    }
    return name;
}

char* CFilePath::RemoveExtension(const char* path)
{
    std::string text = TextOf(path);
    size_t dot = text.rfind('.');
    return NewText(dot == std::string::npos ? text : text.substr(0, dot));
}

bool CFilePath::Exists(const char* path)
{
    return path != nullptr && access(path, F_OK) == 0;
}

bool CFilePath::IsFolder(const char* path)
{
    struct stat status;
    return path != nullptr && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool CFilePath::IsPackage(const char* path)
{
    if (path == nullptr)
        return false;
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, path, kCFStringEncodingUTF8);
    if (text == nullptr)
        return false;
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, true);
    CFRelease(text);
    if (url == nullptr)
        return false;
    CFBooleanRef isPackage = nullptr;
    bool result = false;
    // The property arrives with a reference that belongs to this function, as its Copy name
    // implies, so it is released after reading.
    if (CFURLCopyResourcePropertyForKey(url, kCFURLIsPackageKey, &isPackage, nullptr) && isPackage != nullptr)
    {
        result = CFBooleanGetValue(isPackage);
        CFRelease(isPackage);
    }
    CFRelease(url);
    return result;
}

bool CFilePath::CreateFolder(const char* path)
{
    return path != nullptr && (mkdir(path, 0700) == 0 || errno == EEXIST);
}

bool CFilePath::CreateFolders(const char* path)
{
    if (path == nullptr)
        return false;
    // Anything that exists ends the recursion with true, normally the first parent already there.
    if (Exists(path))
        return true;
    std::string text = path;
    NormalizeText(text);
    if (!text.empty() && text.back() != '/')
        text += '/';
    if (text.empty() || text == "./" || text == "../" || text == "/")
        return false;
    if (mkdir(text.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    // For 'a/b/' the parent is 'a'. If 'a' cannot be made either, its parent 'a/..' does not exist
    // and normalises to an empty text, which the check above refuses, so the recursion ends.
    CFilePath parent(text.c_str());
    parent.RemoveLastComponent();
    if (!CreateFolders(parent.GetString()))
        return false;
    return mkdir(text.c_str(), 0700) == 0 || errno == EEXIST;
}

bool CFilePath::CopyFile(const char* source, const char* destination)
{
    if (source == nullptr || destination == nullptr)
        return false;
    FILE* input = std::fopen(source, "rb");
    if (input == nullptr)
        return false;
    FILE* output = std::fopen(destination, "wb");
    if (output == nullptr)
    {
        std::fclose(input);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;)
    {
        size_t read = std::fread(buffer, 1, sizeof(buffer), input);
        if (read > 0 && std::fwrite(buffer, 1, read, output) != read)
        {
            ok = false;
            break;
        }
        // A short read means the end or an error, and ferror tells them apart. A source of exactly
        // 65536 bytes takes a second read, which returns 0 and stops the loop.
        if (read < sizeof(buffer))
        {
            ok = std::ferror(input) == 0;
            break;
        }
    }
    std::fclose(input);
    // The content only counts as written once it reached the file.
    if (std::fclose(output) != 0)
        ok = false;
    return ok;
}

bool CFilePath::CopyFolder(const char* source, const char* destination)
{
    if (source == nullptr || destination == nullptr)
        return false;
    CBranch branch;
    return CopyFolderOn(source, destination, branch);
}

bool CFilePath::DeleteFile(const char* path)
{
    return path != nullptr && std::remove(path) == 0;
}

bool CFilePath::DeleteFolder(const char* path)
{
    if (path == nullptr)
        return false;
    struct stat status;
    // A link to a folder goes itself; what it points to is not the caller's to delete.
    if (lstat(path, &status) == 0 && S_ISLNK(status.st_mode))
        return IsFolder(path) && unlink(path) == 0;
    // From here the path is a real folder, since links were handled above.
    if (!IsFolder(path))
        return false;
    bool ok = true;
    std::vector<std::string> names;
    if (!ReadEntryNames(path, names))
        ok = false;
    for (const std::string& name : names)
    {
        std::string entry = Join(path, name);
        // lstat looks at the entry itself, so a link to a folder goes to remove, which deletes the
        // link, and is not descended into.
        if (lstat(entry.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            ok = DeleteFolder(entry.c_str()) && ok;
        else
            ok = std::remove(entry.c_str()) == 0 && ok;
    }
    // The entries must go first, because rmdir accepts only an empty folder. It runs even after an
    // earlier failure, which ok still reports.
    return rmdir(path) == 0 && ok;
}

bool CFilePath::FindFile(const char* folder, const char* name, char** found)
{
    if (folder == nullptr || name == nullptr || found == nullptr)
        return false;
    // Each search starts with an empty branch. When nothing is found, the caller's pointer keeps
    // its previous value.
    CBranch branch;
    return FindFileOn(folder, name, found, branch);
}

bool CFilePath::FindPackage(const char* folder, const char* name, char** found, bool searchInsidePackages)
{
    if (folder == nullptr || name == nullptr || found == nullptr)
        return false;
    CBranch branch;
    return FindPackageOn(folder, name, found, searchInsidePackages, branch);
}

} // namespace Morvane::Core
