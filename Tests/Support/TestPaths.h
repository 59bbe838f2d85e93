#pragma once

// The paths of the build tree and the source tree that test programs reach: the deliverables and the
// fake plug-ins they load, the folders they read fixtures from and write pictures to. A compile line
// that held them would differ from one clone of the tree to another, and the compiler cache would then
// compile every test anew in each clone; so the build writes them into one file at the top of its tree,
// TestPaths.txt, a "KEY=path" a line, and a program's path macros (MV_TEST_OUTPUT_DIR and the others,
// defined by morvane_test_paths in cmake/Morvane.cmake) each expand to TestPath("KEY"). The file is
// found from the program's own folder upwards, read once, and never changes while the program runs:
// the strings TestPath hands out live as long as the process. Any thread may call it, from static
// initialisers too.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

namespace Morvane::Tests
{

class CTestPaths
{
public:
    static constexpr const char* kFileName = "TestPaths.txt";

    // The path of KEY. A test that cannot find its paths cannot run at all: a missing file or key
    // stops the program with a message that names them, rather than handing out a path that points
    // nowhere and failing somewhere far from the cause.
    static const char* Get(const char* key)
    {
        static const CTestPaths paths;
        const auto found = paths.m_Paths.find(key);
        if (found == paths.m_Paths.end())
        {
            Fail(std::string("no path ") + key + " in " + paths.m_File.string() +
                 "; the build tree's CMake files register each path a test program's target uses");
        }
        return found->second.c_str();
    }

private:
    CTestPaths()
    {
        std::error_code error;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error)
        {
            Fail("the test program cannot find its own file (/proc/self/exe): " + error.message());
        }
        for (std::filesystem::path folder = program.parent_path();; folder = folder.parent_path())
        {
            const std::filesystem::path candidate = folder / kFileName;
            if (std::filesystem::is_regular_file(candidate, error))
            {
                m_File = candidate;
                break;
            }
            if (folder == folder.root_path() || folder.empty())
            {
                Fail(std::string("no ") + kFileName + " in " + program.parent_path().string() +
                     " or a folder above it: the build tree's configure step writes it");
            }
        }
        std::ifstream file(m_File);
        std::string line;
        while (std::getline(file, line))
        {
            // Paths may hold "=", keys never do.
            const std::string::size_type separator = line.find('=');
            if (separator != std::string::npos && separator > 0)
            {
                m_Paths.emplace(line.substr(0, separator), line.substr(separator + 1));
            }
        }
        if (file.bad())
        {
            Fail("cannot read " + m_File.string());
        }
    }

    [[noreturn]] static void Fail(const std::string& message)
    {
        std::fprintf(stderr, "test set-up: %s\n", message.c_str());
        std::fflush(stderr);
        std::abort();
    }

    std::filesystem::path m_File;
    std::map<std::string, std::string, std::less<>> m_Paths;
};

inline const char* TestPath(const char* key)
{
    return CTestPaths::Get(key);
}

} // namespace Morvane::Tests
