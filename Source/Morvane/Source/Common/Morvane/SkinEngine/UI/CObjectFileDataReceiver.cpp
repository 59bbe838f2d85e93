#include "Morvane/SkinEngine/UI/CObjectFileDataReceiver.h"

#include "Morvane/Containers/TConstValueIteratorCArrayAdapter.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/OSXGUIUtilsPasteboard.h"

#include <cstring>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{

constexpr const char* kFormats[] = {GUI::OSXGUIUtils::kFileURLFormat};

// The dropped file's path, or null when the data holds no file URL.
std::unique_ptr<char[]> DroppedFilePath(const System::IClipboard& clipboard)
{
    char* path = nullptr;
    GUI::OSXGUIUtils::GetFilePath(clipboard, &path);
    return std::unique_ptr<char[]>(path);
}

} // namespace

CObjectFileDataReceiver::CObjectFileDataReceiver(const char* applicativeType, const char* fileTypes)
    : m_FileTypes(fileTypes != nullptr ? fileTypes : "")
{
    m_Loader.SetApplicativeType(applicativeType != nullptr ? applicativeType : "");
}

void CObjectFileDataReceiver::AddRootFolders(const char* text)
{
    Core::AddPathListItems(m_RootFolders, text, ',');
}

Containers::IConstValueIterator<const char*>* CObjectFileDataReceiver::NewFormatsIterator() const
{
    return new Containers::TConstValueIteratorCArrayAdapter<const char*, const char*>(kFormats, 1);
}

bool CObjectFileDataReceiver::CanReceiveData(System::IClipboard& clipboard)
{
    // Without an object (its collection item went) nothing could be loaded: the drop is refused.
    if (m_Loader.GetObject() == nullptr || !GUI::OSXGUIUtils::HasFileURL(clipboard))
    {
        return false;
    }
    if (m_FileTypes.GetLength() == 0 || m_FileTypes == "*.*")
    {
        return true;
    }
    const std::unique_ptr<char[]> path = DroppedFilePath(clipboard);
    if (path == nullptr)
    {
        return false;
    }
    // Only the name's own dot counts: a dot in a folder name is no extension.
    const std::unique_ptr<char[]> name(Core::CFilePath::GetFileName(path.get()));
    const char* dot = name != nullptr ? std::strrchr(name.get(), '.') : nullptr;
    Core::CCharString pattern("*");
    if (dot != nullptr)
    {
        pattern.Append(dot);
    }
    return Core::CCharString::ContainsToken(pattern, m_FileTypes, ',');
}

bool CObjectFileDataReceiver::LoadData(System::IClipboard& clipboard)
{
    const std::unique_ptr<char[]> path = DroppedFilePath(clipboard);
    if (path == nullptr || !m_Loader.Load(path.get()))
    {
        return false;
    }
    StoreCustomActionFile(path.get(), m_RootFolders, m_FolderIndex, m_PathString, m_NameString);
    return true;
}

} // namespace Morvane::AppEngine
