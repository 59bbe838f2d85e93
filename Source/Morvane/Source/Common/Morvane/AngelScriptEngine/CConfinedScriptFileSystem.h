#pragma once

// The script type "filesystem" of every engine: a current folder, the files and folders in it, and
// making, removing, copying and moving files and folders. Its script interface is the one of the
// standard filesystem add-on, so skin scripts written for it compile unchanged; unlike the add-on,
// every path it takes must lie inside the folders its engine's CScriptFileAccess allows, and its
// current folder starts at the skin's folder instead of the host's working folder.
//
// Created by scripts through its factory and counted by references; used on the thread that runs the
// engine's scripts.

#include <cstdint>
#include <memory>
#include <string>

namespace AngelScript
{
class asIScriptEngine;
class CScriptArray;
class CDateTime;
} // namespace AngelScript

namespace Morvane::AngelScriptEngine
{

class CScriptFileAccess;

class CConfinedScriptFileSystem
{
public:
    explicit CConfinedScriptFileSystem(std::shared_ptr<CScriptFileAccess> access);
    CConfinedScriptFileSystem(const CConfinedScriptFileSystem&) = delete;
    CConfinedScriptFileSystem& operator=(const CConfinedScriptFileSystem&) = delete;

    void AddRef() const;
    void Release() const;

    // True when the path (relative ones against the current folder) is a folder, which becomes the
    // current one.
    bool ChangeCurrentPath(const std::string& path);
    std::string GetCurrentPath() const { return m_CurrentPath; }

    // The names in the current folder, "." and ".." left out, sorted.
    AngelScript::CScriptArray* GetDirs() const;
    AngelScript::CScriptArray* GetFiles() const;

    bool IsDir(const std::string& path) const;
    bool IsLink(const std::string& path) const;
    // The size of a file, negative for anything else.
    std::int64_t GetSize(const std::string& path) const;

    // Each 0 on success, negative otherwise. A folder is removed only when empty; a file copied onto
    // itself is left as it is. A copy replaces its target whole, and copies only from a regular file
    // onto a regular or missing one: anything else raises CScriptFileAccess::kNotRegularText.
    int MakeDir(const std::string& path);
    int RemoveDir(const std::string& path);
    int DeleteFile(const std::string& path);
    int CopyFile(const std::string& source, const std::string& target);
    int Move(const std::string& source, const std::string& target);

    // In universal time, as the script type datetime counts; the current time for a path that
    // names nothing. Creation is the time of the last change of the file's status, the nearest this
    // system keeps.
    AngelScript::CDateTime GetCreateDateTime(const std::string& path) const;
    AngelScript::CDateTime GetModifyDateTime(const std::string& path) const;

private:
    ~CConfinedScriptFileSystem();

    AngelScript::CScriptArray* ListCurrent(bool folders) const;
    AngelScript::CDateTime DateTimeOf(const std::string& path, bool modification) const;

    mutable int m_RefCount = 1;
    std::shared_ptr<CScriptFileAccess> m_Access;
    std::string m_CurrentPath;
};

// Registers the type "filesystem" with the engine, which must know "string", "array" and "datetime"
// already. False when a registration fails.
bool RegisterConfinedScriptFileSystem(AngelScript::asIScriptEngine* engine, CScriptFileAccess& access);

} // namespace Morvane::AngelScriptEngine
