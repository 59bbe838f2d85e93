#pragma once

// A fresh folder under the system's temporary folder for tests that touch files; it is removed
// with everything in it when the test ends. Removal does not follow symbolic links.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Morvane::Tests
{

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
        EXPECT_FALSE(m_Path.empty()) << "cannot create a temporary folder";
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    // The path of an entry inside the folder.
    std::string operator/(const std::string& relative) const { return m_Path + "/" + relative; }

    // Creates a file (and its missing parent folders) holding the text; returns its path.
    std::string WriteFile(const std::string& relative, const std::string& text = std::string()) const
    {
        std::string path = *this / relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Creates a folder and its missing parents; returns its path.
    std::string MakeFolder(const std::string& relative) const
    {
        std::string path = *this / relative;
        std::filesystem::create_directories(path);
        return path;
    }

private:
    std::string m_Path;
};

// The whole content of a file, empty when it cannot be read.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace Morvane::Tests
