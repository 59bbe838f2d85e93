/*
 * Reads the program-change channel from the user's global.pref and builds a throwaway home in
 * which a copy of that file carries another channel. Begin makes the folder, links and copies the
 * user's data, edits the copy and only then sets the environment variable. SaveToUser needs a
 * successful Begin before it, because Begin fills in both file paths. The destructor undoes
 * whatever Begin got done, also after a failure halfway.
 */
#include "Platform/RTASHost/HostPreferences.h"

#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/RegularFile.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace MvPlatform
{

namespace
{

namespace fs = std::filesystem;

constexpr const char* kPreferencesFile = "global.pref";
constexpr const char* kHomeVariable = "MV_PLATFORM_HOME";
// The version of the global settings record that holds the program-change channel.
constexpr int kChannelVersion = 4;

// The settings file's text, empty when it cannot be read (a FIFO or a folder in its place included:
// opening those would block the host or read nothing).
std::string ReadFile(const std::string& path)
{
    std::string text;
    std::string reason;
    return Morvane::Core::ReadRegularFile(path.c_str(), text, reason) ? text : std::string();
}

} // namespace

// A record below version 4 counts as having no channel even if the attribute is there: version 3
// with channel 5 answers -1. From version 4 on, a missing or non-numeric attribute gives -1 too.
int UserProgramChannel(const SPlugInFolders& user)
{
    tinyxml2::XMLDocument document;
    const std::string text = ReadFile((fs::path(user.preferences) / kPreferencesFile).string());
    if (text.empty() || document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS ||
        document.RootElement() == nullptr ||
        document.RootElement()->IntAttribute("version", 0) < kChannelVersion)
    {
        return -1;
    }
    return document.RootElement()->IntAttribute("programChangeChannel", -1);
}

CRunPreferences::~CRunPreferences()
{
    // m_Home stays empty until mkdtemp succeeds, so an object that never got its folder leaves the
    // environment alone.
    if (m_Home.empty())
    {
        return;
    }
    // A variable set to empty text and one not set both leave m_PreviousHome empty; the flag tells
    // them apart.
    if (m_HadHome)
    {
        setenv(kHomeVariable, m_PreviousHome.c_str(), 1);
    }
    else
    {
        unsetenv(kHomeVariable);
    }
    // remove_all removes the link to the user's Documents, never what it points to.
    std::error_code error;
    fs::remove_all(m_Home, error);
}

bool CRunPreferences::Begin(const SPlugInFolders& user, int programChannel, std::string& reason)
{
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "rtas-host-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable copy with its own
    // terminator.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (error || mkdtemp(name.data()) == nullptr)
    {
        reason = "cannot make a temporary folder";
        return false;
    }
    // Stored before the steps that can still fail, so that the destructor removes the folder after
    // an early return.
    m_Home = name.data();
    const char* previous = std::getenv(kHomeVariable);
    m_HadHome = previous != nullptr;
    m_PreviousHome = previous != nullptr ? previous : "";

    // The plug-in makes its folders inside the user's Documents; the link needs it to exist.
    fs::create_directories(user.documents, error);
    fs::create_symlink(user.documents, fs::path(m_Home) / "Documents", error);
    if (error)
    {
        reason = "cannot link the user's Documents folder: " + error.message();
        return false;
    }
    // The path below the library folder is kept: with library /h/.config and preferences
    // /h/.config/A/B, the copy goes to <m_Home>/.config/A/B.
    const fs::path relative = fs::path(user.preferences).lexically_relative(user.library);
    const fs::path runFolder = fs::path(m_Home) / ".config" / relative;
    fs::create_directories(runFolder, error);
    if (!error && fs::is_directory(user.preferences))
    {
        fs::copy(user.preferences, runFolder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    }
    if (error)
    {
        reason = "cannot copy the preferences: " + error.message();
        return false;
    }
    m_UserFile = (fs::path(user.preferences) / kPreferencesFile).string();
    m_RunFile = (runFolder / kPreferencesFile).string();

    tinyxml2::XMLDocument document;
    const std::string text = ReadFile(m_RunFile);
    if (text.empty() || document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS ||
        document.RootElement() == nullptr)
    {
        // Drops what a failed parse left behind; the new root has no version, which reads as 0 and
        // is raised to 4 below.
        document.Clear();
        document.InsertEndChild(document.NewDeclaration());
        document.InsertEndChild(document.NewElement("GlobalSettings"));
    }
    tinyxml2::XMLElement* root = document.RootElement();
    if (root->IntAttribute("version", 0) < kChannelVersion)
    {
        root->SetAttribute("version", kChannelVersion);
    }
    root->SetAttribute("programChangeChannel", programChannel);
    if (document.SaveFile(m_RunFile.c_str()) != tinyxml2::XML_SUCCESS)
    {
        reason = "cannot write " + m_RunFile;
        return false;
    }
    setenv(kHomeVariable, m_Home.c_str(), 1);
    return true;
}

// The whole run file replaces the user's, not just the channel, so other settings changed in it
// during the run are kept as well.
bool CRunPreferences::SaveToUser(std::string& reason)
{
    const std::string text = ReadFile(m_RunFile);
    std::error_code error;
    fs::create_directories(fs::path(m_UserFile).parent_path(), error);
    return Morvane::Core::SaveFileAtomically(m_UserFile.c_str(), text.data(), text.size(), reason);
}

} // namespace MvPlatform
