/*
 * Resolves paths against an ordered list of folders and reports the index of the folder that
 * matched. The lookups with a preferred index share TryFolders, which sets the order and stops at
 * the first folder its trial accepts. Each lookup writes the caller's path only on success, so a
 * result of -1 leaves it as it was.
 */
#include "Morvane/Core/PathList.h"

#include <memory>

namespace Morvane::Core
{

namespace
{

bool InRange(const TPathList& list, int index)
{
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Tries the preferred folder first, then every other one in order; the first index the trial
// accepts, or -1.
template <typename Trial>
int TryFolders(const TPathList& list, int preferredIndex, Trial trial)
{
    if (InRange(list, preferredIndex) && trial(list[preferredIndex]))
        return preferredIndex;
    // With three folders and preferred index 1 the order is 1, 0, 2. An index outside the list,
    // such as -1, equals no i, so every folder is tried in plain order.
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (static_cast<int>(i) != preferredIndex && trial(list[i]))
            return static_cast<int>(i);
    }
    return -1;
}

template <typename Search>
int FindInPathList(const TPathList& list, CFilePath& path, int preferredIndex, Search search)
{
    // Only the file name takes part in the search; any folders in the path are ignored. It is
    // taken once, up front, and freed on return.
    std::unique_ptr<char[]> name(path.GetFileName());
    if (!name || name[0] == '\0')
        return -1;
    return TryFolders(list, preferredIndex,
                      [&](const CFilePath& folder)
                      {
                          char* found = nullptr;
                          if (!search(folder.GetString(), name.get(), &found))
                              return false;
                          path.Attach(found);
                          return true;
                      });
}

} // namespace

bool IsPathListEmpty(const TPathList& list)
{
    return list.empty();
}

const char* GetPathListItem(const TPathList& list, int index)
{
    if (list.empty())
        return nullptr;
    // The empty list has to be handled first, since front() needs at least one element.
    return InRange(list, index) ? list[index].GetString() : list.front().GetString();
}

void AddPathListItems(TPathList& list, const char* text, char separator)
{
    CCharString source(text);
    CCharStringTokenizer tokenizer(source, separator);
    for (tokenizer.Start(); !tokenizer.IsEnd(); tokenizer.Next())
    {
        CFilePath item(tokenizer.GetToken());
        // Normalised before the length test, so a part that normalises to nothing is dropped too.
        // Existing entries stay and duplicates are kept.
        item.Normalize();
        if (item.GetLength() > 0)
            list.push_back(item);
    }
}

int FindPathListBase(const TPathList& list, CFilePath& path)
{
    // List order decides, not the closest match: if two listed folders both contain the path, the
    // earlier one wins.
    for (size_t i = 0; i < list.size(); ++i)
    {
        // MakeRelative normalises the path even when it fails; work on a copy so that a path no
        // folder contains is left as it was.
        CFilePath candidate(path);
        if (candidate.MakeRelative(list[i].GetString()))
        {
            path = candidate;
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ResolvePathListPath(const TPathList& list, CFilePath& path, bool mustExist, int preferredIndex)
{
    // An absolute path also gives -1, so callers cannot tell it from a failed lookup by the result
    // alone.
    if (path.IsAbsolute())
        return -1;
    return TryFolders(list, preferredIndex,
                      [&](const CFilePath& folder)
                      {
                          // Each folder starts from a fresh copy; otherwise a candidate rejected
                          // by the existence test would already be absolute when the next folder
                          // is tried.
                          CFilePath candidate(path);
                          if (!candidate.MakeAbsolute(folder.GetString()))
                              return false;
                          // Without mustExist the disk is not checked here, and the first folder
                          // that MakeAbsolute accepts wins.
                          if (mustExist && !CFilePath::Exists(candidate.GetString()))
                              return false;
                          path = candidate;
                          return true;
                      });
}

int FindFileInPathList(const TPathList& list, CFilePath& path, int preferredIndex)
{
    return FindInPathList(list, path, preferredIndex,
                          [](const char* folder, const char* name, char** found)
                          { return CFilePath::FindFile(folder, name, found); });
}

int FindPackageInPathList(const TPathList& list, CFilePath& path, int preferredIndex,
                          bool searchInsidePackages)
{
    return FindInPathList(list, path, preferredIndex,
                          [&](const char* folder, const char* name, char** found)
                          { return CFilePath::FindPackage(folder, name, found, searchInsidePackages); });
}

} // namespace Morvane::Core
