#pragma once

// Lists of search folders (the factory and the user folders of a kind of file) and the lookups
// that resolve a path against them. Indices count from 0; -1 means none.

#include "Morvane/Core/CFilePath.h"

#include <vector>

namespace Morvane::Core
{

using TPathList = std::vector<CFilePath>;

bool IsPathListEmpty(const TPathList& list);

// The folder at the index; the first folder for an index outside the list; null for an empty list.
const char* GetPathListItem(const TPathList& list, int index);

// Splits the text at the separator, normalises each part and appends the non-empty ones.
void AddPathListItems(TPathList& list, const char* text, char separator);

// The first folder that contains the path, which is then made relative to it.
int FindPathListBase(const TPathList& list, CFilePath& path);

// Makes a relative path absolute against the preferred folder (when in range), else the others in
// order; with mustExist only a folder where the result exists is accepted. -1 for an absolute
// path or when no folder is accepted.
int ResolvePathListPath(const TPathList& list, CFilePath& path, bool mustExist, int preferredIndex);

// Looks for the path's file name with CFilePath::FindFile in the preferred folder, then in the
// others; the path becomes the file found.
int FindFileInPathList(const TPathList& list, CFilePath& path, int preferredIndex);

// The same with CFilePath::FindPackage.
int FindPackageInPathList(const TPathList& list, CFilePath& path, int preferredIndex,
                          bool searchInsidePackages);

} // namespace Morvane::Core
