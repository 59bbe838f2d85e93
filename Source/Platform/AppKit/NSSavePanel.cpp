/*
 * Runs the save and open panels as scripted modal loops. Both run methods lead into Run, which
 * describes the loop to World::TakeAnswer, checks the answered path through the virtual Accepts
 * and stores it in m_Filename. The base Accepts takes any path, while the open panel overrides it
 * with checks on folders, files and types. The title, types and filename are references that the
 * panel owns and gives up in its destructor.
 */
#include "Platform/AppKit/NSSavePanel.h"

#include <sys/stat.h>

#include <string>

namespace MvPlatform
{
namespace
{
// These constants make class_() run for both panels during static initialisation, without waiting
// for a first use.
const Class registeredSave = NSSavePanel::class_();
const Class registeredOpen = NSOpenPanel::class_();

// Keeps a copy of the object in the field (nil clears it).
template <typename T>
void Keep(T*& field, T* object)
{
    // The copy is made before the old object is released, so passing the object the field already
    // holds never copies from a released one.
    T* kept = object != nil ? static_cast<T*>(object->copy()) : nil;
    if (field != nil)
    {
        field->release();
    }
    field = kept;
}

std::string Text(NSString* text)
{
    // A nil string and a null UTF8String() both become an empty string, since a std::string must
    // not be built from a null pointer.
    const char* utf8 = text != nil ? text->UTF8String() : nullptr;
    return utf8 != nullptr ? utf8 : "";
}

std::string LastComponent(const std::string& path)
{
    // Turns "/a/b.wav" into "b.wav"; a path without a slash comes back whole, and one that ends in
    // a slash gives an empty name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSSavePanel, "NSSavePanel", NSObject::class_())
MV_DEFINE_BUILTIN_CLASS(NSOpenPanel, "NSOpenPanel", NSSavePanel::class_())

void NSSavePanel::AddMethods(Class cls)
{
    // The header's public methods send these selectors by name, so each string must match the
    // MV_SEL text there, colons included.
    AddBuiltinMethod<&NSSavePanel::Imp_init>(cls, "init");
    AddBuiltinMethod<&NSSavePanel::Imp_setTitle>(cls, "setTitle:");
    AddBuiltinMethod<&NSSavePanel::Imp_title>(cls, "title");
    AddBuiltinMethod<&NSSavePanel::Imp_setTreatsFilePackagesAsDirectories>(
        cls, "setTreatsFilePackagesAsDirectories:");
    AddBuiltinMethod<&NSSavePanel::Imp_treatsFilePackagesAsDirectories>(cls,
                                                                        "treatsFilePackagesAsDirectories");
    AddBuiltinMethod<&NSSavePanel::Imp_setAllowedFileTypes>(cls, "setAllowedFileTypes:");
    AddBuiltinMethod<&NSSavePanel::Imp_allowedFileTypes>(cls, "allowedFileTypes");
    AddBuiltinMethod<&NSSavePanel::Imp_runModalForDirectory_file>(cls, "runModalForDirectory:file:");
    AddBuiltinMethod<&NSSavePanel::Imp_filename>(cls, "filename");
}

void NSOpenPanel::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSOpenPanel::Imp_setCanChooseDirectories>(cls, "setCanChooseDirectories:");
    AddBuiltinMethod<&NSOpenPanel::Imp_canChooseDirectories>(cls, "canChooseDirectories");
    AddBuiltinMethod<&NSOpenPanel::Imp_setCanChooseFiles>(cls, "setCanChooseFiles:");
    AddBuiltinMethod<&NSOpenPanel::Imp_canChooseFiles>(cls, "canChooseFiles");
    AddBuiltinMethod<&NSOpenPanel::Imp_runModalForDirectory_file_types>(cls,
                                                                        "runModalForDirectory:file:types:");
}

NSSavePanel::~NSSavePanel()
{
    Keep(m_Title, static_cast<NSString*>(nil));
    Keep(m_Types, static_cast<NSArray*>(nil));
    Keep(m_Filename, static_cast<NSString*>(nil));
}

void NSSavePanel::Imp_setTitle(NSString* title)
{
    Keep(m_Title, title);
}

void NSSavePanel::Imp_setAllowedFileTypes(NSArray* types)
{
    Keep(m_Types, types);
}

NSInteger NSSavePanel::Imp_runModalForDirectory_file(NSString* directory, NSString* file)
{
    return Run("save panel", directory, file, m_Types, 0);
}

NSInteger NSOpenPanel::Imp_runModalForDirectory_file_types(NSString* directory, NSString* file,
                                                           NSArray* types)
{
    // Run adds bit 1 to these: a new open panel sends 4, or 5 once packages are treated as
    // folders.
    return Run("open panel", directory, file, types,
               (m_CanChooseDirectories ? 2 : 0) | (m_CanChooseFiles ? 4 : 0));
}

NSInteger NSSavePanel::Run(const char* kind, NSString* directory, NSString* file, NSArray* types, int flags)
{
    // Clearing the last result first means that a cancelled or refused run leaves filename nil,
    // not the path of an earlier run.
    Keep(m_Filename, static_cast<NSString*>(nil));
    World::LoopInfo loop{
        kind, Text(m_Title), Text(directory), flags | (m_TreatsPackagesAsFolders ? 1 : 0), {Text(file)}};
    for (NSUInteger index = 0; types != nil && index < types->count(); ++index)
    {
        loop.items.push_back(Text(static_cast<NSString*>(types->objectAtIndex(index))));
    }
    const std::optional<World::Answer> answer = World::TakeAnswer(loop);
    // An OK needs exactly one non-empty path; anything else counts as a cancel and records no
    // failure.
    if (!answer || answer->TitlePath().size() != 1 || answer->TitlePath()[0].empty())
    {
        return NSFileHandlingPanelCancelButton;
    }
    const std::string& path = answer->TitlePath()[0];
    std::string why;
    // The types are those of this run, which for an open panel need not be m_Types.
    if (!Accepts(path, types, why))
    {
        World::RecordFailure(std::string("the ") + kind + " \"" + loop.title + "\" refuses " + path + ": " +
                             why);
        return NSFileHandlingPanelCancelButton;
    }
    // The reference from alloc becomes the panel's own, and the field was cleared at the start of
    // the run, so nothing is left to release here.
    m_Filename = NSString::alloc()->initWithUTF8String(path.c_str());
    return NSFileHandlingPanelOKButton;
}

bool NSSavePanel::Accepts(const std::string&, NSArray*, std::string&)
{
    return true;
}

bool NSOpenPanel::Accepts(const std::string& path, NSArray* types, std::string& why)
{
    const std::string name = LastComponent(path);
    // Only the text after the last dot counts: "take.tar.gz" gives "gz", while "take" gives an
    // empty extension.
    const std::size_t dot = name.find_last_of('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    bool typed = false;
    for (NSUInteger index = 0; types != nil && index < types->count(); ++index)
    {
        typed = typed || Text(static_cast<NSString*>(types->objectAtIndex(index))) == extension;
    }
    // A path that does not exist stands for a file, so scripts need no real files.
    struct stat info
    {
    };
    // A trailing slash marks a folder even when nothing exists there, so a script can name a
    // folder without creating it.
    bool isFolder =
        (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) || (!path.empty() && path.back() == '/');
    // A folder named with one of the types is a package (a plug-in bundle, say): unless packages are
    // treated as folders, the panel chooses it as one file, as AppKit does.
    if (isFolder && typed && path.back() != '/' && !treatsFilePackagesAsDirectories())
    {
        isFolder = false;
    }
    if (isFolder)
    {
        if (!m_CanChooseDirectories)
        {
            why = "it cannot choose folders";
            return false;
        }
        return true;
    }
    if (!m_CanChooseFiles)
    {
        why = "it cannot choose files";
        return false;
    }
    // Nil types accept every file, while an empty array accepts none.
    if (types == nil || typed)
    {
        return true;
    }
    why = "its types exclude the file";
    return false;
}

namespace World::Expect
{
Answer& OpenPanel()
{
    // The same text is the kind that the open panel's run method passes to Run; change both
    // together.
    return Loop("open panel");
}

Answer& SavePanel()
{
    return Loop("save panel");
}
} // namespace World::Expect

} // namespace MvPlatform
