#pragma once

// Reads the tables of type identifiers and registered (class, interface) pairs from Tests/Data/Runtime,
// so that each layer's registration test can check its own classes against the stored texts, e.g.
//     for (const auto& pair : Morvane::Tests::LoadRegisteredPairs())
//         if (pair.m_Class.rfind("Math::TFunction<", 0) == 0) ... IsObjectFactoryRegistered(...)

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace Morvane::Tests
{

// One row of the type table. m_Table is "basic", "pointer", "framework" (the interfaces and types of the
// core foundation, serialization and math layers), "other" (those of the higher layers) or "registered".
struct CTypeIdentifierRow
{
    std::string m_Table;
    std::string m_Type;
    std::string m_Name;
    std::string m_Identifier;
};

// One registered pair: the class (as C++ type text), its display name and identifier, and the interface
// through which it is created with that interface's identifier.
struct CRegisteredPairRow
{
    std::string m_Class;
    std::string m_ClassName;
    std::string m_ClassIdentifier;
    std::string m_Interface;
    std::string m_InterfaceIdentifier;
};

// MORVANE_TEST_DATA when set; otherwise the Tests/Data folder found above the working folder (tests run
// in their source folder) or above the test executable.
inline std::filesystem::path GetTestDataFolder()
{
    if (const char* folder = std::getenv("MORVANE_TEST_DATA"); folder != nullptr && folder[0] != '\0')
    {
        return folder;
    }
    std::error_code error;
    for (const auto& start :
         {std::filesystem::current_path(error), std::filesystem::read_symlink("/proc/self/exe", error)})
    {
        for (auto folder = start; !folder.empty(); folder = folder.parent_path())
        {
            if (std::filesystem::is_directory(folder / "Tests" / "Data", error))
            {
                return folder / "Tests" / "Data";
            }
            if (folder == folder.parent_path())
            {
                break;
            }
        }
    }
    return "Tests/Data";
}

// The tab-separated rows of a table file, without its heading line; empty when the file is missing.
inline std::vector<std::vector<std::string>> LoadTabSeparatedRows(const std::filesystem::path& path)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream file(path);
    std::string line;
    bool heading = true;
    while (std::getline(file, line))
    {
        if (heading)
        {
            heading = false;
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream stream(line);
        std::string cell;
        while (std::getline(stream, cell, '\t'))
        {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

inline std::vector<CTypeIdentifierRow> LoadTypeIdentifiers()
{
    std::vector<CTypeIdentifierRow> result;
    for (auto& cells : LoadTabSeparatedRows(GetTestDataFolder() / "Runtime" / "TypeIdentifiers.tsv"))
    {
        if (cells.size() == 4)
        {
            result.push_back({cells[0], cells[1], cells[2], cells[3]});
        }
    }
    return result;
}

inline std::vector<CRegisteredPairRow> LoadRegisteredPairs()
{
    std::vector<CRegisteredPairRow> result;
    for (auto& cells : LoadTabSeparatedRows(GetTestDataFolder() / "Runtime" / "RegisteredPairs.tsv"))
    {
        if (cells.size() == 5)
        {
            result.push_back({cells[0], cells[1], cells[2], cells[3], cells[4]});
        }
    }
    return result;
}

} // namespace Morvane::Tests
