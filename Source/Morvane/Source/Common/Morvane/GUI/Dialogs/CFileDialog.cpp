/*
 * Wraps the AppKit open and save panels for files and folders behind plain C strings. The setters
 * store normalised start paths and file types; Show then sets up the panel, runs it modally and
 * copies the chosen path into a buffer the caller frees with delete[]. CFileDialog holds the
 * shared steps and leaves the modal call to the Run of its open and save subclasses, while
 * CFolderSelectDialog keeps a panel of its own. Retain counts are managed by hand, and
 * autoreleased strings live in a pool around each operation.
 */
#include "Morvane/GUI/Dialogs/CFileDialog.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/AppKit/AppKit.h"

#include <cstring>

using namespace MvPlatform;

namespace Morvane::GUI::Dialogs
{
namespace
{
// Stores the path normalised, or empties the setting for null.
void StorePath(Core::CCharString& setting, const char* path)
{
    if (path == nullptr)
    {
        setting.Empty();
        return;
    }
    setting = path;
    Core::CFilePath::Normalize(setting);
}

NSString* TextOrNil(const Core::CCharString& text)
{
    // Empty text becomes nil, so the panel gets no start folder or name instead of an empty one.
    return text.GetLength() > 0 ? NSString::stringWithUTF8String(text.GetString()) : nil;
}

// The panel's chosen path as a new[] buffer, or null.
char* ChosenPath(NSSavePanel* panel, const Core::CCharString& defaultExtension)
{
    NSString* chosen = panel->filename();
    const char* utf8 = chosen != nil ? chosen->UTF8String() : nullptr;
    Core::CCharString path(utf8 != nullptr ? utf8 : "");
    // With the default extension "wav", "/tmp/song" becomes "/tmp/song.wav", while "/tmp/song.aif"
    // already holds a dot and stays as it is.
    if (defaultExtension.GetLength() > 0 && std::strchr(path.GetString(), '.') == nullptr)
    {
        path.Append(".");
        path.Append(defaultExtension);
    }
    return path.CreateCopy();
}
} // namespace

// Takes over no release duty: the subclass that allocated the panel releases it in its destructor.
// The base destructor runs after that and must not touch m_Panel.
CFileDialog::CFileDialog(NSSavePanel* panel) : m_Panel(panel) {}

CFileDialog::~CFileDialog()
{
    ClearFileTypes();
}

void CFileDialog::SetTitle(const char* title)
{
    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    m_Panel->setTitle(title != nullptr ? NSString::stringWithUTF8String(title) : nil);
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
}

void CFileDialog::SetInitialFolder(const char* folder)
{
    StorePath(m_InitialFolder, folder);
}

void CFileDialog::SetInitialFileName(const char* name)
{
    StorePath(m_InitialFileName, name);
}

// Turns "*.wav;*.aif" into the types "wav" and "aif". Repeated calls add to the list, and
// ClearFileTypes starts it afresh.
void CFileDialog::SetFileTypes(const char* /*description*/, const char* patterns)
{
    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    if (m_Types == nullptr)
    {
        // Created with alloc and init, so the array belongs to the dialog and outlives the pool of
        // this call.
        m_Types = NSMutableArray::alloc()->init();
    }
    const Core::CCharString source(patterns != nullptr ? patterns : "");
    Core::CCharStringTokenizer tokens(source, ';');
    for (tokens.Start(); !tokens.IsEnd(); tokens.Next())
    {
        Core::CCharString piece = tokens.GetToken();
        piece.ReplaceAll("*.", "");
        // "*.*" is reduced to "*" by the replacement above, so it ends here just like a plain "*".
        // Types already gathered, including those of earlier calls, are dropped and the panel runs
        // without a filter.
        if (piece.GetLength() == 0 || piece == "*")
        {
            // One pattern that takes every file makes the others pointless.
            ClearFileTypes();
            break;
        }
        m_Types->addObject(NSString::stringWithUTF8String(piece.GetString()));
    }
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
}

void CFileDialog::ClearFileTypes()
{
    if (m_Types != nullptr)
    {
        m_Types->release();
        // Null stands for no filter, lets the next SetFileTypes allocate again and keeps the
        // destructor from releasing twice.
        m_Types = nullptr;
    }
}

void CFileDialog::SplitInitialPath(Core::CCharString& folder, Core::CCharString& name) const
{
    folder = m_InitialFolder;
    name = m_InitialFileName;
    // A name that contains a slash brings its own folder, which replaces the stored one: with
    // folder "/x" and name "/a/b.wav" the dialog starts in the folder of "/a/b.wav" with the name
    // "b.wav". Folder "/x" with the plain name "b.wav" passes through unchanged.
    if (name.GetLength() > 0 && (folder.GetLength() == 0 || std::strchr(name.GetString(), '/') != nullptr))
    {
        char* folderPart = Core::CFilePath::GetFolder(m_InitialFileName.GetString());
        char* namePart = Core::CFilePath::GetFileName(m_InitialFileName.GetString());
        folder = folderPart != nullptr ? folderPart : "";
        name = namePart != nullptr ? namePart : "";
        // Both parts are buffers owned by this method, and the strings above hold copies by now.
        delete[] folderPart;
        delete[] namePart;
    }
}

bool CFileDialog::Show(IWidget* /*parent*/, char*& path)
{
    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    // Cleared before the run, so a cancelled dialog leaves the caller with null.
    path = nullptr;
    m_Panel->setTreatsFilePackagesAsDirectories(m_ShowBundlesAsFolders ? YES : NO);
    const bool confirmed = Run();
    if (confirmed)
    {
        // The path must be copied before the pool is released, as the panel's string may go with
        // the pool.
        path = ChosenPath(m_Panel, m_DefaultExtension);
    }
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
    return confirmed;
}

CFileOpenDialog::CFileOpenDialog() : CFileDialog(NSOpenPanel::alloc()->init()) {}

CFileOpenDialog::~CFileOpenDialog()
{
    m_Panel->release();
}

bool CFileOpenDialog::Run()
{
    Core::CCharString folder;
    Core::CCharString name;
    SplitInitialPath(folder, name);
    // The cast holds because the constructor of this class always allocates an NSOpenPanel. A null
    // m_Types lets the panel accept every file.
    return static_cast<NSOpenPanel*>(m_Panel)->runModalForDirectory_file_types(
               TextOrNil(folder), TextOrNil(name), m_Types) == NSFileHandlingPanelOKButton;
}

CFileSaveDialog::CFileSaveDialog() : CFileDialog(NSSavePanel::alloc()->init()) {}

CFileSaveDialog::~CFileSaveDialog()
{
    m_Panel->release();
}

void CFileSaveDialog::SetDefaultExtension(const char* extension)
{
    m_DefaultExtension = extension != nullptr ? extension : "";
}

bool CFileSaveDialog::Run()
{
    Core::CCharString folder;
    Core::CCharString name;
    SplitInitialPath(folder, name);
    // The save panel's run call takes no types, so they are set beforehand; doing it on each run
    // also passes on a cleared list.
    m_Panel->setAllowedFileTypes(m_Types);
    return m_Panel->runModalForDirectory_file(TextOrNil(folder), TextOrNil(name)) ==
           NSFileHandlingPanelOKButton;
}

CFolderSelectDialog::CFolderSelectDialog() : m_Panel(NSOpenPanel::alloc()->init()) {}

CFolderSelectDialog::~CFolderSelectDialog()
{
    m_Panel->release();
}

void CFolderSelectDialog::SetTitle(const char* title)
{
    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    m_Panel->setTitle(title != nullptr ? NSString::stringWithUTF8String(title) : nil);
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
}

void CFolderSelectDialog::SetInitialFolder(const char* folder)
{
    StorePath(m_InitialFolder, folder);
}

bool CFolderSelectDialog::Show(IWidget* /*parent*/, char*& path)
{
    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    // These two switches turn the open panel, which by default picks files, into a folder chooser.
    m_Panel->setCanChooseDirectories(YES);
    m_Panel->setCanChooseFiles(NO);
    const bool confirmed = m_Panel->runModalForDirectory_file_types(TextOrNil(m_InitialFolder), nil, nil) ==
                           NSFileHandlingPanelOKButton;
    if (confirmed)
    {
        // The empty extension makes ChosenPath return the folder path without adding a suffix.
        path = ChosenPath(m_Panel, Core::CCharString());
    }
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
    return confirmed;
}

} // namespace Morvane::GUI::Dialogs
