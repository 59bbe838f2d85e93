/*
 * Runs save and open panels with scripted answers and checks the button code, the file name and
 * the recorded failures. Answers are queued before a run and taken in order; World::Shown then
 * reports what each run displayed. A scripted path that the panel's settings exclude makes the run
 * cancel and records one failure, so tests that provoke this call World::Reset afterwards to start
 * again from none.
 */
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

using Texts = std::vector<std::string>;

class NSSavePanelTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // Returns an autoreleased array in the order given, so callers pass it on inline and do not
    // release it.
    static NSArray* Types(const Texts& types)
    {
        NSMutableArray* array = NSMutableArray::alloc()->init();
        for (const std::string& type : types)
        {
            array->addObject(NSString::stringWithUTF8String(type.c_str()));
        }
        array->autorelease();
        return array;
    }

    // Maps a nil name to a visible text, since a std::string cannot be built from a null pointer
    // and an empty one would look like a real result.
    static std::string Filename(NSSavePanel* panel)
    {
        return panel->filename() != nil ? panel->filename()->UTF8String() : "<nil>";
    }
};

TEST_F(NSSavePanelTest, SavePanelHandsBackTheScriptedPathAndShowsItsSettings)
{
    NSSavePanel* panel = NSSavePanel::alloc()->init();
    panel->setTitle(MV_NSSTR("Save preset"));
    panel->setTreatsFilePackagesAsDirectories(YES);
    panel->setAllowedFileTypes(Types({"preset"}));
    // Two answers for two runs: the first run gets the path, the second is dismissed.
    World::Expect::SavePanel().Choose({"/tmp/mine"});
    World::Expect::SavePanel().Dismiss();

    EXPECT_EQ(panel->runModalForDirectory_file(MV_NSSTR("/tmp"), MV_NSSTR("a.preset")),
              NSFileHandlingPanelOKButton);
    // No extension is added, whatever the types.
    EXPECT_EQ(Filename(panel), "/tmp/mine");
    EXPECT_EQ(panel->runModalForDirectory_file(nil, nil), NSFileHandlingPanelCancelButton);
    // The cancelled run also drops the path that the first run left in the panel.
    EXPECT_EQ(Filename(panel), "<nil>");

    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].loop.kind, "save panel");
    EXPECT_EQ(shown[0].loop.title, "Save preset");
    EXPECT_EQ(shown[0].loop.detail, "/tmp");
    // The suggested file name comes first, then the allowed types. A nil name shows as an empty
    // text, as in the second run.
    EXPECT_EQ(shown[0].loop.items, (Texts{"a.preset", "preset"}));
    EXPECT_EQ(shown[0].loop.style, 1);
    // The allowed types stay for later runs.
    EXPECT_EQ(shown[1].loop.items, (Texts{"", "preset"}));
    panel->release();
}

TEST_F(NSSavePanelTest, OpenPanelRefusesWhatItsSettingsExclude)
{
    const std::string folder = FolderRoot();
    struct Case
    {
        // Empty stands for the fixture's own folder, whose path is known only at run time.
        const char* path;
        bool files;
        bool folders;
        // True limits the panel to "xml"; false passes nil, which allows every type.
        bool types;
        NSInteger result;
    };
    // Extensions are compared with their case, so "a.XML" is refused where "a.xml" passes. A file
    // is refused when only folders may be chosen, and a folder when only files may.
    const Case cases[] = {
        {"/x/a.xml", true, false, true, NSFileHandlingPanelOKButton},
        {"/x/a.txt", true, false, false, NSFileHandlingPanelOKButton},
        {"/x/a.XML", true, false, true, NSFileHandlingPanelCancelButton},
        {"/x/a.txt", true, false, true, NSFileHandlingPanelCancelButton},
        {"/x/a.xml", false, true, false, NSFileHandlingPanelCancelButton},
        {"", false, true, false, NSFileHandlingPanelOKButton},
        {"", true, false, false, NSFileHandlingPanelCancelButton},
    };
    for (const Case& test : cases)
    {
        const std::string path = *test.path != '\0' ? test.path : folder;
        NSOpenPanel* panel = NSOpenPanel::alloc()->init();
        panel->setCanChooseFiles(test.files);
        panel->setCanChooseDirectories(test.folders);
        World::Expect::OpenPanel().Choose({path});
        EXPECT_EQ(panel->runModalForDirectory_file_types(nil, nil, test.types ? Types({"xml"}) : nil),
                  test.result)
            << path << " files " << test.files << " folders " << test.folders;
        EXPECT_EQ(Filename(panel), test.result == NSFileHandlingPanelOKButton ? path : "<nil>");
        // A refusal is reported twice over: the panel returns cancel, and one failure is recorded.
        EXPECT_EQ(World::Failures().size(), test.result == NSFileHandlingPanelOKButton ? 0u : 1u) << path;
        panel->release();
        // Clears the failure of a refused case. Without it the fourth case would count 2, its own
        // and that of the third.
        World::Reset();
    }
}

TEST_F(NSSavePanelTest, OpenPanelChoosesAPackageAsAFileUnlessPackagesAreFolders)
{
    namespace fs = std::filesystem;
    // The package is a folder on disk too; its extension is what sets it apart from the plain
    // "Folder".
    fs::create_directories(FolderRoot() + "/Effect.vst/Contents");
    fs::create_directories(FolderRoot() + "/Folder");
    const struct
    {
        const char* name;
        bool packagesAsFolders;
        NSInteger result;
    } cases[] = {
        {"/Effect.vst", false, NSFileHandlingPanelOKButton},
        {"/Effect.vst", true, NSFileHandlingPanelCancelButton},
        {"/Folder", false, NSFileHandlingPanelCancelButton},
    };
    for (const auto& test : cases)
    {
        const std::string path = FolderRoot() + test.name;
        NSOpenPanel* panel = NSOpenPanel::alloc()->init();
        // The other settings keep their defaults, under which files can be chosen and folders
        // cannot. So "Effect.vst" is accepted as a file, and refused once packages count as
        // folders.
        panel->setTreatsFilePackagesAsDirectories(test.packagesAsFolders);
        World::Expect::OpenPanel().Choose({path});
        EXPECT_EQ(panel->runModalForDirectory_file_types(nil, nil, Types({"vst"})), test.result)
            << path << " packages as folders " << test.packagesAsFolders;
        EXPECT_EQ(World::Failures().size(), test.result == NSFileHandlingPanelOKButton ? 0u : 1u) << path;
        panel->release();
        World::Reset();
    }
}

TEST_F(NSSavePanelTest, OpenPanelShowsItsFlagsAndTypesAndCancelsWithoutAnswer)
{
    NSOpenPanel* panel = NSOpenPanel::alloc()->init();
    panel->setCanChooseDirectories(YES);
    World::Expect::OpenPanel().Dismiss();
    EXPECT_EQ(panel->runModalForDirectory_file_types(MV_NSSTR("/a"), nil, Types({"xml", "txt"})),
              NSFileHandlingPanelCancelButton);
    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].loop.kind, "open panel");
    EXPECT_EQ(shown[0].loop.items, (Texts{"", "xml", "txt"}));
    EXPECT_EQ(shown[0].loop.style, 2 | 4);

    // No answer at all: a recorded failure, and the panel cancels.
    EXPECT_EQ(panel->runModalForDirectory_file_types(nil, nil, nil), NSFileHandlingPanelCancelButton);
    // The count covers both runs: the scripted dismissal recorded nothing, the run without an
    // answer recorded one.
    EXPECT_EQ(World::Failures().size(), 1u);
    World::Reset();
    panel->release();
}

} // namespace
