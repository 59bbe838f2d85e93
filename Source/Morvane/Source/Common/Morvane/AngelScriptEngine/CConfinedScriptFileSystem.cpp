/*
 * Gives scripts a reference-counted "filesystem" object for listing, querying and changing files
 * and folders. It starts in the skin's folder and keeps a current folder, against which the paths
 * scripts pass are resolved. Each operation first puts its path through
 * CScriptFileAccess::Resolve, saying whether it will look or change and whether a link at the end
 * is followed or kept, and makes its system call only on the resolved result. Refusals and system
 * errors mostly come back as false, -1 or null; copying something that is no regular file also
 * raises a script exception.
 */
#include "Morvane/AngelScriptEngine/CConfinedScriptFileSystem.h"

#include "Morvane/AngelScriptEngine/CScriptFileAccess.h"
#include "Morvane/AngelScriptEngine/detail/GenericStringCalls.h"
#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/RegularFile.h"

#include <angelscript.h>
#include <angelscript/datetime.h>
#include <angelscript/scriptarray.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Morvane::AngelScriptEngine
{

using namespace AngelScript;

namespace
{

using ELastLink = CScriptFileAccess::ELastLink;
using EUse = CScriptFileAccess::EUse;

// The auxiliary pointer is the access object given at registration; it must already be owned by a
// shared_ptr for shared_from_this to work. The new object shares that ownership.
void FileSystemFactory(asIScriptGeneric* generic)
{
    auto* access = static_cast<CScriptFileAccess*>(generic->GetAuxiliary());
    // The factory's reference goes to the script.
    generic->SetReturnAddress(new CConfinedScriptFileSystem(access->shared_from_this()));
}

// Copies the bytes of one regular file into another, which is made or replaced whole: a copy that
// fails half-way leaves the target as it was. False on any failure; a source or a target that is no
// regular file also raises the script exception naming it.
bool CopyBytes(const std::string& source, const std::string& target, const std::string& sourceShown,
               const std::string& targetShown)
{
    std::string reason;
    // The source is opened before the target is touched, so a missing or unreadable source ends
    // the copy with nothing made. The shown names are the script's own spellings, used in
    // exceptions in place of the resolved paths.
    std::FILE* input = Core::OpenRegularFileForReading(source.c_str(), reason);
    if (input == nullptr)
    {
        if (reason == Core::kNotRegularFileText)
        {
            CScriptFileAccess::RaiseException(CScriptFileAccess::kNotRegularText, sourceShown);
        }
        return false;
    }
    // The callback fills a temporary file, and its result says whether that content is complete.
    // It borrows the open input stream, so the fclose of input has to stay after this call.
    const bool copied = Core::SaveFileAtomically(
        target.c_str(),
        [input](const char* temporaryPath)
        {
            std::FILE* output = std::fopen(temporaryPath, "wb");
            bool written = output != nullptr;
            // The copy goes in pieces of 65536 bytes, which bounds the memory whatever the file's
            // size: 150000 bytes take reads of 65536, 65536 and 18928, then one of 0 that ends the
            // loop.
            std::vector<char> buffer(64 * 1024);
            while (written)
            {
                const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), input);
                if (count == 0)
                {
                    // fread gives 0 both at the end and on an error, and ferror tells them apart.
                    // An empty source gets here on the first pass and counts as a successful copy
                    // of no bytes.
                    written = std::ferror(input) == 0;
                    break;
                }
                written = std::fwrite(buffer.data(), 1, count, output) == count;
            }
            if (output != nullptr)
            {
                // fclose stands first in the condition so that it runs even after a failed write.
                // Its result matters as well: the last buffered bytes are written there, and a
                // full disk may show up only then.
                written = std::fclose(output) == 0 && written;
            }
            return written;
        },
        reason);
    std::fclose(input);
    // The target is never opened: one that is no regular file is refused by its kind alone.
    if (!copied && reason == Core::kNotRegularFileText)
    {
        CScriptFileAccess::RaiseException(CScriptFileAccess::kNotRegularText, targetShown);
    }
    return copied;
}

} // namespace

// The folder is read through m_Access because the parameter has been moved from by then. Members
// are initialised in the order of their declaration, so m_Access has to be declared before
// m_CurrentPath.
CConfinedScriptFileSystem::CConfinedScriptFileSystem(std::shared_ptr<CScriptFileAccess> access)
    : m_Access(std::move(access)), m_CurrentPath(m_Access->GetSkinFolder())
{
}

CConfinedScriptFileSystem::~CConfinedScriptFileSystem() = default;

void CConfinedScriptFileSystem::AddRef() const
{
    ++m_RefCount;
}

// Dropping the last reference destroys the object, so it has to come from new, and no member may
// be used after the delete. The count is changed without locking.
void CConfinedScriptFileSystem::Release() const
{
    if (--m_RefCount == 0)
    {
        delete this;
    }
}

// A relative path is taken against the present current folder, so successive calls build on each
// other. The member is assigned only after the target has proved to be an existing folder; a
// failed call leaves it as it was.
bool CConfinedScriptFileSystem::ChangeCurrentPath(const std::string& path)
{
    std::string resolved;
    if (!m_Access->Resolve(path, m_CurrentPath, ELastLink::kFollow, EUse::kLook, resolved))
    {
        return false;
    }
    struct stat status;
    if (stat(resolved.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    {
        return false;
    }
    // Stores the resolved form and not the script's text, so that a relative path is not applied a
    // second time by later calls.
    m_CurrentPath = resolved;
    return true;
}

// Shared by GetDirs and GetFiles; the flag picks which kind of entry is kept. The result is null
// when no script is running on this thread or the current folder is refused, but an empty array
// when the folder cannot be opened. The array comes with one reference, which passes to the
// caller.
CScriptArray* CConfinedScriptFileSystem::ListCurrent(bool folders) const
{
    asIScriptContext* context = asGetActiveContext();
    std::string resolved;
    // The current folder is taken again: what it names may have changed since it was chosen.
    if (context == nullptr ||
        !m_Access->Resolve(m_CurrentPath, m_CurrentPath, ELastLink::kFollow, EUse::kLook, resolved))
    {
        return nullptr;
    }
    std::vector<std::string> names;
    if (DIR* folder = opendir(resolved.c_str()))
    {
        while (const dirent* entry = readdir(folder))
        {
            const std::string name = entry->d_name;
            // The folder's entries for itself and its parent are left out, or they would show up
            // among the folders.
            if (name == "." || name == "..")
            {
                continue;
            }
            struct stat status;
            // stat follows links, so a link to a folder is listed as a folder. Whatever is not a
            // folder falls among the files, including a link whose target is gone, for which stat
            // fails.
            const bool isFolder =
                stat((resolved + "/" + name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
            if (isFolder == folders)
            {
                names.push_back(name);
            }
        }
        closedir(folder);
    }
    // readdir gives names in no particular order; sorting makes the result repeatable. The
    // comparison goes by bytes, so "Z" comes before "a".
    std::sort(names.begin(), names.end());
    // The array type belongs to the engine of the running script, which is why an active context
    // is required above.
    asITypeInfo* type = context->GetEngine()->GetTypeInfoByDecl("array<string>");
    CScriptArray* list = CScriptArray::Create(type, static_cast<asUINT>(names.size()));
    // Create has already made an empty string in each slot, so the names are assigned to existing
    // objects.
    for (asUINT i = 0; i < list->GetSize(); ++i)
    {
        *static_cast<std::string*>(list->At(i)) = names[i];
    }
    return list;
}

CScriptArray* CConfinedScriptFileSystem::GetDirs() const
{
    return ListCurrent(true);
}

CScriptArray* CConfinedScriptFileSystem::GetFiles() const
{
    return ListCurrent(false);
}

bool CConfinedScriptFileSystem::IsDir(const std::string& path) const
{
    std::string resolved;
    struct stat status;
    // The checks run left to right: stat needs the path that Resolve fills in, and status may be
    // read only once stat has succeeded. A refused path and a missing one both give false.
    return m_Access->Resolve(path, m_CurrentPath, ELastLink::kFollow, EUse::kLook, resolved) &&
           stat(resolved.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool CConfinedScriptFileSystem::IsLink(const std::string& path) const
{
    std::string resolved;
    struct stat status;
    // The last link is kept and lstat is used, so the link itself is examined. Following it in
    // either step would show the kind of its target, and the test for a link would fail.
    return m_Access->Resolve(path, m_CurrentPath, ELastLink::kKeep, EUse::kLook, resolved) &&
           lstat(resolved.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::int64_t CConfinedScriptFileSystem::GetSize(const std::string& path) const
{
    std::string resolved;
    struct stat status;
    // Only regular files have a size here; a folder gives -1, like a missing or refused path. A
    // link to a file reports the size of its target. The result is 64 bits wide, so files beyond 2
    // GiB keep their real size.
    if (!m_Access->Resolve(path, m_CurrentPath, ELastLink::kFollow, EUse::kLook, resolved) ||
        stat(resolved.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    {
        return -1;
    }
    return status.st_size;
}

int CConfinedScriptFileSystem::MakeDir(const std::string& path)
{
    std::string resolved;
    if (!m_Access->Resolve(path, m_CurrentPath, ELastLink::kFollow, EUse::kChange, resolved))
    {
        return -1;
    }
    // The mode is an upper bound that the process's umask narrows: with a umask of 022 the folder
    // gets 0755. One level is made per call, so the parent must exist, and a path that already
    // exists gives -1.
    return mkdir(resolved.c_str(), 0777) == 0 ? 0 : -1;
}

int CConfinedScriptFileSystem::RemoveDir(const std::string& path)
{
    std::string resolved;
    // The last link is kept, so a link to a folder does not lead to the removal of that folder.
    if (!m_Access->Resolve(path, m_CurrentPath, ELastLink::kKeep, EUse::kChange, resolved))
    {
        return -1;
    }
    // rmdir takes only an empty folder; one that still has entries stays, and the script gets -1.
    return rmdir(resolved.c_str()) == 0 ? 0 : -1;
}

int CConfinedScriptFileSystem::DeleteFile(const std::string& path)
{
    std::string resolved;
    // Keeping the last link means that unlink removes the link itself and leaves the file it
    // points to in place.
    if (!m_Access->Resolve(path, m_CurrentPath, ELastLink::kKeep, EUse::kChange, resolved))
    {
        return -1;
    }
    return unlink(resolved.c_str()) == 0 ? 0 : -1;
}

int CConfinedScriptFileSystem::CopyFile(const std::string& source, const std::string& target)
{
    std::string from;
    std::string to;
    // The source is only looked at and the target is changed, so each is resolved for its own use.
    // Both must be allowed before any byte is copied.
    if (!m_Access->Resolve(source, m_CurrentPath, ELastLink::kFollow, EUse::kLook, from) ||
        !m_Access->Resolve(target, m_CurrentPath, ELastLink::kFollow, EUse::kChange, to))
    {
        return -1;
    }
    // A file copied onto itself is left alone.
    if (from == to)
    {
        return -1;
    }
    return CopyBytes(from, to, source, target) ? 0 : -1;
}

int CConfinedScriptFileSystem::Move(const std::string& source, const std::string& target)
{
    std::string from;
    std::string to;
    // The source is resolved for change too, since a move takes it away from its place. Links are
    // kept on both sides: moving a link moves the link, and a link at the target is replaced
    // instead of followed.
    if (!m_Access->Resolve(source, m_CurrentPath, ELastLink::kKeep, EUse::kChange, from) ||
        !m_Access->Resolve(target, m_CurrentPath, ELastLink::kKeep, EUse::kChange, to))
    {
        return -1;
    }
    // rename replaces an existing target file in one step. It does not work across file systems,
    // and there is no fallback to copying, so such a move gives -1.
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}

CDateTime CConfinedScriptFileSystem::DateTimeOf(const std::string& path, bool modification) const
{
    std::string resolved;
    struct stat status;
    if (!m_Access->Resolve(path, m_CurrentPath, ELastLink::kFollow, EUse::kLook, resolved) ||
        stat(resolved.c_str(), &status) != 0)
    {
        // The return type has no room for an error, so a path that is refused or missing yields a
        // default-constructed CDateTime. A script that must tell the cases apart has to check the
        // path by other means.
        return CDateTime();
    }
    const std::time_t seconds = modification ? status.st_mtime : status.st_ctime;
    std::tm fields{};
    // The fields are in UTC, not local time. gmtime_r fills the caller's own structure and not a
    // shared static one.
    gmtime_r(&seconds, &fields);
    // tm counts years from 1900 and months from 0, while CDateTime takes calendar values: tm_year
    // 124 and tm_mon 2 become 2024 and 3.
    return CDateTime(static_cast<asUINT>(fields.tm_year + 1900), static_cast<asUINT>(fields.tm_mon + 1),
                     static_cast<asUINT>(fields.tm_mday), static_cast<asUINT>(fields.tm_hour),
                     static_cast<asUINT>(fields.tm_min), static_cast<asUINT>(fields.tm_sec));
}

CDateTime CConfinedScriptFileSystem::GetCreateDateTime(const std::string& path) const
{
    return DateTimeOf(path, false);
}

CDateTime CConfinedScriptFileSystem::GetModifyDateTime(const std::string& path) const
{
    return DateTimeOf(path, true);
}

// The declarations below name string, array<string> and datetime, so those types must be
// registered with the engine first. The address of access is kept by the engine for the factory
// and has to stay valid while scripts can create objects.
bool RegisterConfinedScriptFileSystem(asIScriptEngine* engine, CScriptFileAccess& access)
{
    using FileSystem = CConfinedScriptFileSystem;
    int code = engine->RegisterObjectType("filesystem", 0, asOBJ_REF);
    // Once code is negative it stays so, whatever later calls return; they are still made, and the
    // function then answers false.
    const auto check = [&code](int result) { code = code < 0 ? code : result; };
    check(engine->RegisterObjectBehaviour("filesystem", asBEHAVE_FACTORY, "filesystem@ f()",
                                          asFUNCTION(FileSystemFactory), asCALL_GENERIC, &access));
    check(engine->RegisterObjectBehaviour("filesystem", asBEHAVE_ADDREF, "void f()",
                                          asMETHOD(FileSystem, AddRef), asCALL_THISCALL));
    check(engine->RegisterObjectBehaviour("filesystem", asBEHAVE_RELEASE, "void f()",
                                          asMETHOD(FileSystem, Release), asCALL_THISCALL));
    // The handle in the declaration passes the array's single reference to the script, which
    // releases it; a null list arrives there as a null handle.
    check(engine->RegisterObjectMethod("filesystem", "array<string>@ getDirs() const",
                                       asMETHOD(FileSystem, GetDirs), asCALL_THISCALL));
    check(engine->RegisterObjectMethod("filesystem", "array<string>@ getFiles() const",
                                       asMETHOD(FileSystem, GetFiles), asCALL_THISCALL));
    // Strings come from and go to scripts through the generic calls (see GenericStringCalls.h).
    const struct
    {
        const char* declaration;
        asGENFUNC_t function;
    } methods[] = {
        {"bool changeCurrentPath(const string &in)", detail::CallWithStrings<&FileSystem::ChangeCurrentPath>},
        {"string getCurrentPath() const", detail::CallWithStrings<&FileSystem::GetCurrentPath>},
        {"bool isDir(const string &in) const", detail::CallWithStrings<&FileSystem::IsDir>},
        {"bool isLink(const string &in) const", detail::CallWithStrings<&FileSystem::IsLink>},
        {"int64 getSize(const string &in) const", detail::CallWithStrings<&FileSystem::GetSize>},
        {"int makeDir(const string &in)", detail::CallWithStrings<&FileSystem::MakeDir>},
        {"int removeDir(const string &in)", detail::CallWithStrings<&FileSystem::RemoveDir>},
        {"int deleteFile(const string &in)", detail::CallWithStrings<&FileSystem::DeleteFile>},
        {"int copyFile(const string &in, const string &in)", detail::CallWithStrings<&FileSystem::CopyFile>},
        {"int move(const string &in, const string &in)", detail::CallWithStrings<&FileSystem::Move>},
        {"datetime getCreateDateTime(const string &in) const",
         detail::CallWithStrings<&FileSystem::GetCreateDateTime>},
        {"datetime getModifyDateTime(const string &in) const",
         detail::CallWithStrings<&FileSystem::GetModifyDateTime>},
    };
    // The text of a declaration is checked by the engine only when this runs, so a misspelt type
    // shows up as a negative code here and not when compiling.
    for (const auto& method : methods)
    {
        check(engine->RegisterObjectMethod("filesystem", method.declaration, asFUNCTION(method.function),
                                           asCALL_GENERIC));
    }
    return code >= 0;
}

} // namespace Morvane::AngelScriptEngine
