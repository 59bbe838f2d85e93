#pragma once

// Stand-in of AppKit's open and save panels: they keep their settings and run as modal loops of the
// kinds "open panel" and "save panel", answered by World::Expect::OpenPanel() and SavePanel().
// Choose({path}) confirms with that path, which filename then answers, and the run answers 1 (OK);
// Dismiss(), or no answer, cancels and the run answers 0. A save panel hands back the path as
// scripted: it never adds an extension. An open panel refuses a scripted path that its settings
// exclude (a file whose extension is not among its types, a folder when it cannot choose folders,
// a file when it cannot choose files) as a recorded failure, and the run then answers 0. A folder
// whose extension is among the types is a package: chosen as a file unless packages are treated as
// folders.
//
// World::Shown lists each run with the title, the folder as detail, the file name as first item and
// the types as the items after it, and in style the flags: 1 treats file packages as folders, 2 can
// choose folders, 4 can choose files (open panels only). Main thread.

#include "Platform/AppKit/NSApplication.h"

namespace MvPlatform
{

constexpr NSInteger NSFileHandlingPanelCancelButton = 0;
constexpr NSInteger NSFileHandlingPanelOKButton = 1;

class MV_PLATFORM_API NSSavePanel : public NSObject
{
    MV_BUILTIN_CLASS(NSSavePanel)

public:
    NSSavePanel* init() { return objc_msgSend<NSSavePanel*>(this, MV_SEL("init")); }
    void setTitle(NSString* title) { objc_msgSend<void>(this, MV_SEL("setTitle:"), title); }
    NSString* title() { return objc_msgSend<NSString*>(this, MV_SEL("title")); }
    void setTreatsFilePackagesAsDirectories(BOOL flag)
    {
        objc_msgSend<void>(this, MV_SEL("setTreatsFilePackagesAsDirectories:"), flag);
    }
    BOOL treatsFilePackagesAsDirectories()
    {
        return objc_msgSend<BOOL>(this, MV_SEL("treatsFilePackagesAsDirectories"));
    }
    // Extensions without the dot; nil allows every file.
    void setAllowedFileTypes(NSArray* types)
    {
        objc_msgSend<void>(this, MV_SEL("setAllowedFileTypes:"), types);
    }
    NSArray* allowedFileTypes() { return objc_msgSend<NSArray*>(this, MV_SEL("allowedFileTypes")); }
    NSInteger runModalForDirectory_file(NSString* directory, NSString* file)
    {
        return objc_msgSend<NSInteger>(this, MV_SEL("runModalForDirectory:file:"), directory, file);
    }
    // The chosen path after an OK, else nil.
    NSString* filename() { return objc_msgSend<NSString*>(this, MV_SEL("filename")); }

protected:
    NSSavePanel() = default;
    ~NSSavePanel() override;

    // Runs the loop of the kind with the settings and the given folder, name and types.
    NSInteger Run(const char* kind, NSString* directory, NSString* file, NSArray* types, int flags);
    // Whether the panel takes the scripted path; a refusal is recorded by Run.
    virtual bool Accepts(const std::string& path, NSArray* types, std::string& why);

private:
    NSSavePanel* Imp_init() { return this; }
    void Imp_setTitle(NSString* title);
    NSString* Imp_title() { return m_Title; }
    void Imp_setTreatsFilePackagesAsDirectories(BOOL flag) { m_TreatsPackagesAsFolders = flag; }
    BOOL Imp_treatsFilePackagesAsDirectories() { return m_TreatsPackagesAsFolders; }
    void Imp_setAllowedFileTypes(NSArray* types);
    NSArray* Imp_allowedFileTypes() { return m_Types; }
    NSInteger Imp_runModalForDirectory_file(NSString* directory, NSString* file);
    NSString* Imp_filename() { return m_Filename; }

    NSString* m_Title = nil;
    NSArray* m_Types = nil;
    NSString* m_Filename = nil;
    BOOL m_TreatsPackagesAsFolders = NO;
};

class MV_PLATFORM_API NSOpenPanel : public NSSavePanel
{
    MV_BUILTIN_CLASS(NSOpenPanel)

public:
    NSOpenPanel* init() { return static_cast<NSOpenPanel*>(NSSavePanel::init()); }
    void setCanChooseDirectories(BOOL flag)
    {
        objc_msgSend<void>(this, MV_SEL("setCanChooseDirectories:"), flag);
    }
    BOOL canChooseDirectories() { return objc_msgSend<BOOL>(this, MV_SEL("canChooseDirectories")); }
    void setCanChooseFiles(BOOL flag) { objc_msgSend<void>(this, MV_SEL("setCanChooseFiles:"), flag); }
    BOOL canChooseFiles() { return objc_msgSend<BOOL>(this, MV_SEL("canChooseFiles")); }
    // The types (nil: every file) hold for this run.
    NSInteger runModalForDirectory_file_types(NSString* directory, NSString* file, NSArray* types)
    {
        return objc_msgSend<NSInteger>(this, MV_SEL("runModalForDirectory:file:types:"), directory, file,
                                       types);
    }

private:
    NSOpenPanel() = default;

    void Imp_setCanChooseDirectories(BOOL flag) { m_CanChooseDirectories = flag; }
    BOOL Imp_canChooseDirectories() { return m_CanChooseDirectories; }
    void Imp_setCanChooseFiles(BOOL flag) { m_CanChooseFiles = flag; }
    BOOL Imp_canChooseFiles() { return m_CanChooseFiles; }
    NSInteger Imp_runModalForDirectory_file_types(NSString* directory, NSString* file, NSArray* types);
    bool Accepts(const std::string& path, NSArray* types, std::string& why) override;

    BOOL m_CanChooseDirectories = NO;
    BOOL m_CanChooseFiles = YES;
};

namespace World::Expect
{
// Answers for the next open or save panel: Choose({path}) or Dismiss().
MV_PLATFORM_API Answer& OpenPanel();
MV_PLATFORM_API Answer& SavePanel();
} // namespace World::Expect

} // namespace MvPlatform
