/*
 * Translates the arguments of an open command into a Linux argument vector, records both, and
 * starts the program if the clock is real. VectorOf signals arguments it cannot translate with an
 * empty vector, which RunOpenProgram must catch before Start, since Start takes its program name
 * from the first element.
 */
#include "Platform/CoreServices/CoreServices.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace MvPlatform
{
namespace
{

// Works on the text alone, without touching the disk. Trailing slashes go first, so "/a/b/" gives
// "/a"; "/b" and "/" give "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& path)
{
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/')
    {
        folder.pop_back();
    }
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    return slash == 0 ? std::string("/") : folder.substr(0, slash);
}

std::vector<std::string> VectorOf(const std::vector<std::string>& arguments)
{
    if (arguments.size() == 2 && arguments[0] == "-R")
    {
        return {"xdg-open", FolderOf(arguments[1])};
    }
    if ((arguments.size() == 2 || arguments.size() == 3) && arguments[0] == "-a" && !arguments[1].empty())
    {
        std::vector<std::string> vector(arguments.begin() + 1, arguments.end());
        return vector;
    }
    // A leading dash is refused, so an unknown or incomplete option is not passed to xdg-open as a
    // target.
    if (arguments.size() == 1 && !arguments[0].empty() && arguments[0][0] != '-')
    {
        return {"xdg-open", arguments[0]};
    }
    return {};
}

int Start(const std::vector<std::string>& vector)
{
    std::vector<char*> argv;
    for (const std::string& argument : vector)
    {
        // These pointers borrow the strings of vector, which stay alive until posix_spawnp has
        // returned.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Detached from our session, so that the program outlives us and gets no terminal signals.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
    {
        return error;
    }
    // Not waited for by the caller, but reaped, so that it leaves no zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return 0;
}

} // namespace

int RunOpenProgram(const std::vector<std::string>& arguments)
{
    const std::vector<std::string> vector = VectorOf(arguments);
    // Recorded before either early return, so refused arguments appear as well, with an empty
    // vector.
    World::RecordLaunch(World::Launch{arguments, vector});
    if (vector.empty())
    {
        return 1;
    }
    if (!World::IsRealTime())
    {
        return World::LaunchResult();
    }
    return Start(vector);
}

} // namespace MvPlatform
