#include "Morvane/AngelScriptEngine/CScriptFileAccess.h"

#include <angelscript.h>

#include <climits>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>

namespace Morvane::AngelScriptEngine
{

namespace
{

// The components of a path, in order; empty ones (from "//" or a final "/") included, since a final
// empty component makes the one before it a folder that is followed.
void SplitInto(const std::string& path, std::deque<std::string>& components, bool atFront)
{
    std::deque<std::string> parts;
    std::size_t start = path[0] == '/' ? 1 : 0;
    while (start <= path.size())
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (atFront)
    {
        components.insert(components.begin(), parts.begin(), parts.end());
    }
    else
    {
        components.insert(components.end(), parts.begin(), parts.end());
    }
}

// The place a path names when every ".." removes the component before it, as written.
std::string WrittenPlace(const std::string& absolute)
{
    std::deque<std::string> components;
    SplitInto(absolute, components, false);
    std::string place;
    for (const std::string& component : components)
    {
        if (component == "..")
        {
            if (!place.empty())
            {
                place.erase(place.rfind('/'));
            }
        }
        else if (!component.empty() && component != ".")
        {
            place += "/" + component;
        }
    }
    return place.empty() ? std::string("/") : place;
}

std::string CurrentFolder()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof(buffer)) != nullptr ? std::string(buffer) : std::string();
}

} // namespace

void CScriptFileAccess::SetFolders(const std::string& skinFolder, const std::vector<std::string>& userFolders)
{
    if (skinFolder == m_GivenSkinFolder && userFolders == m_GivenUserFolders && !m_Folders.empty())
    {
        return;
    }
    m_GivenSkinFolder = skinFolder;
    m_GivenUserFolders = userFolders;
    m_SkinFolder.clear();
    m_Folders.clear();
    const auto add = [this](const std::string& folder) -> std::string
    {
        if (folder.empty() || folder.size() > kMaxPathLength || folder.find('\0') != std::string::npos)
        {
            return std::string();
        }
        const std::string absolute = folder[0] == '/' ? folder : CurrentFolder() + "/" + folder;
        std::string real;
        std::string placed;
        if (absolute[0] != '/' || !RealPath(absolute, ELastLink::kFollow, real, placed))
        {
            return std::string();
        }
        m_Folders.push_back(placed);
        return placed;
    };
    m_SkinFolder = add(skinFolder);
    for (const std::string& folder : userFolders)
    {
        add(folder);
    }
}

bool CScriptFileAccess::RealPath(const std::string& absolute, ELastLink lastLink, std::string& real,
                                 std::string& placed)
{
    std::deque<std::string> pending;
    SplitInto(absolute, pending, false);
    // The resolved part, without a final "/"; empty stands for the root folder.
    std::string done;
    int linksFollowed = 0;
    while (!pending.empty())
    {
        const std::string component = pending.front();
        pending.pop_front();
        if (component.empty() || component == ".")
        {
            continue;
        }
        if (component == "..")
        {
            // The resolved part holds no link, so its parent is the real parent; the root is its own.
            if (!done.empty())
            {
                done.erase(done.rfind('/'));
            }
            continue;
        }
        const std::string candidate = done + "/" + component;
        struct stat status;
        if (lstat(candidate.c_str(), &status) != 0)
        {
            // Nothing below a missing component exists: the rest goes to the system as written, so
            // that it fails where the system would, and a file that a script is about to create lies
            // where its written place says.
            real = candidate;
            for (const std::string& rest : pending)
            {
                real += "/" + rest;
            }
            placed = WrittenPlace(real);
            return true;
        }
        const bool last = pending.empty();
        if (S_ISLNK(status.st_mode) && !(last && lastLink == ELastLink::kKeep))
        {
            if (++linksFollowed > kMaxLinksFollowed)
            {
                return false;
            }
            char target[PATH_MAX];
            const ssize_t length = readlink(candidate.c_str(), target, sizeof(target));
            if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(target))
            {
                return false;
            }
            const std::string text(target, static_cast<std::size_t>(length));
            if (text[0] == '/')
            {
                done.clear();
            }
            SplitInto(text, pending, true);
            continue;
        }
        done = candidate;
    }
    real = done.empty() ? std::string("/") : done;
    placed = real;
    return true;
}

bool CScriptFileAccess::IsInside(const std::string& real, EUse use) const
{
    for (const std::string& folder : m_Folders)
    {
        if (real == folder)
        {
            if (use == EUse::kLook)
            {
                return true;
            }
            continue;
        }
        const std::string prefix = folder == "/" ? folder : folder + "/";
        if (real.compare(0, prefix.size(), prefix) == 0)
        {
            return true;
        }
    }
    return false;
}

bool CScriptFileAccess::Resolve(const std::string& path, const std::string& base, ELastLink lastLink,
                                EUse use, std::string& resolved) const
{
    resolved.clear();
    if (path.size() > kMaxPathLength)
    {
        RaiseException(kTooLongText, path);
        return false;
    }
    // A text with a zero byte names something else to the system than it shows.
    const std::string absolute = path.find('\0') != std::string::npos ? std::string()
                                 : !path.empty() && path[0] == '/'    ? path
                                 : base.empty()                       ? std::string()
                                                                      : base + "/" + path;
    if (absolute.empty() || absolute[0] != '/')
    {
        RaiseException(kRefusedText, path);
        return false;
    }
    std::string real;
    std::string placed;
    if (!RealPath(absolute, lastLink, real, placed))
    {
        RaiseException(kTooManyLinksText, path);
        return false;
    }
    if (!IsInside(placed, use))
    {
        RaiseException(kRefusedText, path);
        return false;
    }
    resolved = real;
    return true;
}

bool CScriptFileAccess::TakeOpenFile(const std::string& path)
{
    if (m_OpenFiles >= kMaxOpenFiles)
    {
        RaiseException(kTooManyOpenText, path);
        return false;
    }
    ++m_OpenFiles;
    return true;
}

void CScriptFileAccess::ReleaseOpenFile()
{
    if (m_OpenFiles > 0)
    {
        --m_OpenFiles;
    }
}

void CScriptFileAccess::RaiseException(const char* text, const std::string& path)
{
    AngelScript::asIScriptContext* context = AngelScript::asGetActiveContext();
    if (context == nullptr)
    {
        return;
    }
    // A path of any length stays readable in the log.
    std::string shown = path.substr(0, 512);
    for (char& character : shown)
    {
        if (static_cast<unsigned char>(character) < 0x20)
        {
            character = '?';
        }
    }
    const std::string message = std::string(text) + "\"" + shown + "\"";
    // Also an error of its own where the script made the call: a skin's loading report lists errors,
    // but an exception raised while the build initialises globals reaches it only as information.
    int column = 0;
    const char* section = nullptr;
    const int line = context->GetLineNumber(0, &column, &section);
    context->GetEngine()->WriteMessage(section != nullptr ? section : "", line, column,
                                       AngelScript::asMSGTYPE_ERROR, message.c_str());
    context->SetException(message.c_str());
}

} // namespace Morvane::AngelScriptEngine
