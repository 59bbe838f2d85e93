#pragma once

// Modal file choosers over the system's open and save panels. A caller builds a dialog on the
// stack, sets it up, shows it once and receives the chosen path as a new[] UTF-8 buffer that it
// deletes with delete[]. The panels run application-modal, so the parent is not used. Main thread.

#include "Morvane/Core/CCharString.h"

namespace MvPlatform
{
class NSMutableArray;
class NSSavePanel;
class NSOpenPanel;
} // namespace MvPlatform

namespace Morvane::GUI
{
class IWidget;
}

namespace Morvane::GUI::Dialogs
{

class CFileDialog
{
public:
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog();

    // Null clears the title.
    void SetTitle(const char* title);
    // Null empties the setting; a path is normalised.
    void SetInitialFolder(const char* folder);
    // A name, or a full path whose folder then wins over the initial folder; null empties it.
    void SetInitialFileName(const char* name);
    // Patterns separated by ";" ("*.xml;*.txt"), added to the types of earlier calls. A pattern that
    // is "*", "*.*" or empty removes every filter. The description is not shown on this platform.
    void SetFileTypes(const char* description, const char* patterns);
    void ClearFileTypes();
    void SetShowBundlesAsFolders(bool show) { m_ShowBundlesAsFolders = show; }
    // Whether the dialog opens a file; the panel's kind already says so here.
    void SetOpenDialogFlag(bool /*open*/) {}

    // True when the user confirmed: path then holds a new[] buffer owned by the caller, else null.
    bool Show(IWidget* parent, char*& path);

protected:
    explicit CFileDialog(MvPlatform::NSSavePanel* panel);

    // Runs the panel; true on OK.
    virtual bool Run() = 0;
    // The initial folder and name as the panel takes them: a name holding a "/", or any name
    // without a folder, gives its own folder part.
    void SplitInitialPath(Core::CCharString& folder, Core::CCharString& name) const;

    MvPlatform::NSSavePanel* m_Panel;
    MvPlatform::NSMutableArray* m_Types = nullptr;
    Core::CCharString m_InitialFolder;
    Core::CCharString m_InitialFileName;
    Core::CCharString m_DefaultExtension;
    bool m_ShowBundlesAsFolders = true;
};

// Chooses one existing file.
class CFileOpenDialog : public CFileDialog
{
public:
    CFileOpenDialog();
    ~CFileOpenDialog() override;

private:
    bool Run() override;
};

// Chooses the name of a file to write.
class CFileSaveDialog : public CFileDialog
{
public:
    CFileSaveDialog();
    ~CFileSaveDialog() override;

    // Without the dot; appended to a chosen path that holds no "." at all.
    void SetDefaultExtension(const char* extension);

private:
    bool Run() override;
};

// Chooses one folder.
class CFolderSelectDialog
{
public:
    CFolderSelectDialog();
    CFolderSelectDialog(const CFolderSelectDialog&) = delete;
    CFolderSelectDialog& operator=(const CFolderSelectDialog&) = delete;
    virtual ~CFolderSelectDialog();

    void SetTitle(const char* title);
    void SetInitialFolder(const char* folder);
    // True when the user confirmed: path then holds a new[] buffer owned by the caller, and is left
    // untouched otherwise.
    bool Show(IWidget* parent, char*& path);

private:
    MvPlatform::NSOpenPanel* m_Panel;
    Core::CCharString m_InitialFolder;
};

} // namespace Morvane::GUI::Dialogs
