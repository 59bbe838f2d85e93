#pragma once

// A POSIX path in UTF-8 held in a CCharString, with the path algebra (normalisation, joining,
// parent, relative and absolute forms, name and extension parts) and the file and folder
// operations of the framework. Operations that change a path exist as members and as static
// functions over any CCharString; operations that produce a new text return an array-new buffer
// that the caller deletes with delete[]. No shared state: a path belongs to one thread at a time.

#include "Morvane/Core/CCharString.h"

namespace Morvane::Core
{

class CFilePath : public CCharString
{
public:
    CFilePath() = default;
    CFilePath(const char* path) : CCharString(path) {}
    CFilePath(char* buffer, bool adopt) : CCharString(buffer, adopt) {}
    CFilePath(const CCharString& path) : CCharString(path) {}
    using CCharString::operator=;

    // Path algebra, in place.
    static bool IsAbsolute(const char* path);
    bool IsAbsolute() const { return IsAbsolute(GetString()); }
    static void ConvertBackslashes(CCharString& path);
    void ConvertBackslashes() { ConvertBackslashes(*this); }
    static void AddTrailingSlash(CCharString& path);
    void AddTrailingSlash() { AddTrailingSlash(*this); }
    static void RemoveTrailingSlashes(CCharString& path);
    void RemoveTrailingSlashes() { RemoveTrailingSlashes(*this); }
    // Appends "/" when the path is not empty and does not end with one, then the name.
    static void Append(CCharString& path, const char* name);
    void Append(const char* name) { Append(*this, name); }
    // Resolves "\", "//", "." and ".." and removes trailing "/"; ".." that cannot be resolved stay
    // ("/.." stays "/..", 'a/../../x' gives '../x').
    static void Normalize(CCharString& path);
    void Normalize() { Normalize(*this); }
    // The parent folder: '/a/b' gives '/a', '/x' gives "/", 'a' gives 'a/..', "" gives "..".
    static void RemoveLastComponent(CCharString& path);
    void RemoveLastComponent() { RemoveLastComponent(*this); }
    // A relative path becomes the normalised base folder, "/" and the path; an absolute one stays
    // and gives false.
    static bool MakeAbsolute(CCharString& path, const char* baseFolder);
    bool MakeAbsolute(const char* baseFolder) { return MakeAbsolute(*this, baseFolder); }
    // Normalises the path; when it lies inside the base folder (ASCII case ignored), it becomes the
    // part after the folder and the result is true.
    static bool MakeRelative(CCharString& path, const char* baseFolder);
    bool MakeRelative(const char* baseFolder) { return MakeRelative(*this, baseFolder); }
    // Inserts the text before the last "." of the path; a path without "." stays.
    static void InsertBeforeExtension(CCharString& path, const char* text);
    void InsertBeforeExtension(const char* text) { InsertBeforeExtension(*this, text); }

    // Parts of a path as new buffers. The extension operations use the last "." of the whole
    // path, so '/a.b/c' has the extension '.b/c'.
    static char* GetFolder(const char* path);
    char* GetFolder() const { return GetFolder(GetString()); }
    static char* GetExtension(const char* path);
    char* GetExtension() const { return GetExtension(GetString()); }
    // The last non-empty component; null when there is none (as for "/").
    static char* GetFileName(const char* path);
    char* GetFileName() const { return GetFileName(GetString()); }
    static char* GetFileNameWithoutExtension(const char* path);
    char* GetFileNameWithoutExtension() const { return GetFileNameWithoutExtension(GetString()); }
    static char* RemoveExtension(const char* path);
    char* RemoveExtension() const { return RemoveExtension(GetString()); }

    // File system. Folders are created with mode 0700.
    static bool Exists(const char* path);
    // Follows symbolic links.
    static bool IsFolder(const char* path);
    // A folder that the platform presents as one file.
    static bool IsPackage(const char* path);
    // True when created or when the path already exists.
    static bool CreateFolder(const char* path);
    // Creates the folder and its missing parents; refuses "", "./", "../" and "/".
    static bool CreateFolders(const char* path);
    // True when the whole content was written; an empty source counts as success.
    static bool CopyFile(const char* source, const char* destination);
    // Copies a tree, following links but never entering a folder twice on one branch; true only
    // when every entry was copied.
    static bool CopyFolder(const char* source, const char* destination);
    static bool DeleteFile(const char* path);
    // Deletes a tree; a symbolic link is removed itself and never descended through. True only
    // when everything was deleted.
    static bool DeleteFolder(const char* path);
    // Depth-first search, in directory order, for a file (not a folder) of that name; found
    // receives folder + "/" + name of the level where it was found, as a new buffer.
    static bool FindFile(const char* folder, const char* name, char** found);
    // Depth-first search for a package of that name; other packages are searched only with
    // searchInsidePackages.
    static bool FindPackage(const char* folder, const char* name, char** found, bool searchInsidePackages);
};

} // namespace Morvane::Core
