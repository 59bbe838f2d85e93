// The script types "file" and "filesystem": what they do inside the folders a script may reach, and
// the paths they refuse (through "..", absolute paths, symbolic links, or naming no regular file),
// leaving every outside file as it was.

#include "ASEngineFixture.h"
#include "Support/FifoFile.h"
#include "Support/TemporaryFolder.h"

#include <filesystem>
#include <string>

using Morvane::AngelScriptEngine::CScriptFileAccess;

namespace Morvane::Tests
{
namespace
{

// Places two allowed folders, skin and user, beside two files that scripts must never reach.
// Because all four share one parent, "../victim.txt" from the skin's folder is a real path to an
// existing file, so a refusal cannot be mistaken for a file that was not found.
class ConfinedScriptFilesTest : public ASEngineTest
{
protected:
    void SetUp() override
    {
        // The base class sets up the engine, which SetFolders and Build below need.
        ASEngineTest::SetUp();
        m_Skin = m_Root.MakeFolder("skin");
        m_User = m_Root.MakeFolder("user");
        m_Victim = m_Root.WriteFile("victim.txt", "victim\n");
        m_Other = m_Root.WriteFile("other.txt", "other\n");
        // The skin's folder comes first and is where relative paths start; the user folders follow
        // as a list.
        m_Engine.GetFileAccess().SetFolders(m_Skin, {m_User});
        // Each failed check prints its number, counted from the start of the run.
        ASSERT_TRUE(
            Build("int step = 0;"
                  "void check(bool ok) { ++step; if (!ok) { print(\"check \" + step + \" failed\"); } }"))
            << Messages();
    }

    // Runs the code as one function body; false when it stops on an exception (in the log) or a
    // check fails.
    bool Run(const std::string& code)
    {
        // The step counter goes on a row of its own, so the first check of each run is number 1.
        // The search covers everything in the log, not only this run's messages, so a failed check
        // left there makes later runs false until the log is cleared.
        return m_Engine.ExecuteString(("step = 0;\n" + code).c_str(), &m_Log) &&
               Messages().find(" failed") == std::string::npos;
    }

    // Every file under the temporary folder outside the allowed ones, with its content.
    void ExpectOutsideUntouched() const
    {
        EXPECT_EQ(ReadFile(m_Victim), "victim\n");
        EXPECT_EQ(ReadFile(m_Other), "other\n");
        int entries = 0;
        // Only direct entries are counted, so files made inside skin or user do not matter, while
        // a single new file or folder beside them raises the count to 5.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_Root.Path()))
        {
            ++entries;
        }
        EXPECT_EQ(entries, 4) << "skin, user, victim.txt and other.txt only";
    }

    TemporaryFolder m_Root;
    std::string m_Skin;
    std::string m_User;
    std::string m_Victim;
    std::string m_Other;
};

TEST_F(ConfinedScriptFilesTest, AFileWrittenInTheSkinsFolderReadsBackEveryKindOfValue)
{
    // The sizes follow from the text: "first line\nsecond" is 10 + 1 + 6 = 17 bytes, and the whole
    // file is 46. setPos and movePos return the position before the move: setPos(6) gives the
    // file's size because the reads had reached the end, and movePos(-4) gives 10 because four
    // characters were read from 6. Reading 1000 characters returns the 3 that are left and sets
    // the end-of-file state.
    ASSERT_TRUE(Run(R"(
        file f;
        check(f.open("data.bin", "w") == 0);
        check(f.writeString("first line\nsecond") == 17);
        f.writeString("\n");
        check(f.writeInt(-2, 2) == 2);
        f.mostSignificantByteFirst = true;
        f.writeUInt(0x010203, 3);
        f.writeFloat(1.5f);
        f.writeDouble(-0.25);
        f.mostSignificantByteFirst = false;
        f.writeInt(-9000000000, 8);
        f.close();
        check(f.open("data.bin", "a") == 0);
        f.writeString("end");
        f.close();

        check(f.open("data.bin", "r") == 0);
        check(f.getSize() == 18 + 2 + 3 + 4 + 8 + 8 + 3);
        check(f.readLine() == "first line\n");
        check(f.readLine() == "second\n");
        check(f.readInt(2) == -2);
        f.mostSignificantByteFirst = true;
        check(f.readUInt(3) == 0x010203);
        check(f.readFloat() == 1.5f);
        check(f.readDouble() == -0.25);
        f.mostSignificantByteFirst = false;
        check(f.readInt(8) == -9000000000);
        check(!f.isEndOfFile());
        check(f.readString(1000) == "end");
        check(f.isEndOfFile());
        check(f.setPos(6) == f.getSize());
        check(f.readString(4) == "line");
        check(f.movePos(-4) == 10);
        check(f.readString(4) == "line");
        check(f.close() == 0);
        check(f.close() < 0);
        check(f.open("data.bin", "rw") < 0);
    )")) << Messages();
    // The first 18 bytes are the text, and the next two are -2 with its least significant byte
    // first, \xfe and then \xff. Reading the bytes back from C++ catches an order that is wrong in
    // the same way for writing and reading.
    EXPECT_EQ(ReadFile(m_Skin + "/data.bin").substr(0, 20), "first line\nsecond\n\xfe\xff");
    ExpectOutsideUntouched();
}

TEST_F(ConfinedScriptFilesTest, TheFileSystemWorksInsideTheSkinsAndTheUsersFolders)
{
    // This write also brings the images folder into being, which getDirs later lists beside saved.
    m_Root.WriteFile("skin/images/a.png", "png");
    m_Root.WriteFile("user/prefs.txt", "prefs");
    const std::string user = m_User;
    // The current path is compared with the canonical one, because the system's temporary folder
    // may itself be reached through a link. Failures inside the allowed folders, such as copying a
    // file onto itself, asking for a folder's size or removing a folder that is not empty, give
    // negative numbers and let the script go on; only paths outside raise an exception.
    ASSERT_TRUE(Run(R"(
        filesystem fs;
        check(fs.getCurrentPath() == ")" +
                    std::filesystem::canonical(m_Skin).string() + R"(");
        check(fs.makeDir("saved") == 0);
        check(fs.isDir("saved") && !fs.isDir("images/a.png"));
        check(fs.copyFile("images/a.png", "saved/b.png") == 0);
        check(fs.getSize("saved/b.png") == 3 && fs.getSize("saved") < 0);
        check(fs.copyFile("saved/b.png", "saved/b.png") < 0);
        check(fs.move("saved/b.png", "saved/c.png") == 0);
        check(fs.getModifyDateTime("saved/c.png").year >= 2000);
        check(fs.changeCurrentPath("saved"));
        array<string>@ files = fs.getFiles();
        check(files.length() == 1 && files[0] == "c.png");
        check(fs.changeCurrentPath(".."));
        array<string>@ dirs = fs.getDirs();
        check(dirs.length() == 2 && dirs[0] == "images" && dirs[1] == "saved");
        check(fs.removeDir("saved") < 0);
        check(fs.deleteFile("saved/c.png") == 0);
        check(fs.removeDir("saved") == 0);

        check(fs.changeCurrentPath(")" +
                    user + R"("));
        check(fs.copyFile("prefs.txt", "prefs copy.txt") == 0);
        file f;
        check(f.open(")" +
                    user + R"(/prefs copy.txt", "r") == 0);
        check(f.readString(10) == "prefs");
    )")) << Messages();
    EXPECT_FALSE(std::filesystem::exists(m_Skin + "/saved"));
    // The copy was named by a relative path after changeCurrentPath, so finding it here proves
    // that relative paths follow the current folder into the user's.
    EXPECT_EQ(ReadFile(m_User + "/prefs copy.txt"), "prefs");
    ExpectOutsideUntouched();
}

TEST_F(ConfinedScriptFilesTest, PathsOutsideTheFoldersAreRefusedNamingThePath)
{
    // A link inside the skin's folder to the folder above it, one to the victim itself, and one to a
    // file that does not exist yet outside.
    std::filesystem::create_directory_symlink(m_Root.Path(), m_Skin + "/up");
    // A link to a file tests that the target is judged, not the link's own place inside the skin.
    // The next link has no target yet, so opening it for writing would create new.txt outside.
    std::filesystem::create_symlink(m_Victim, m_Skin + "/victim link.txt");
    std::filesystem::create_symlink(m_Root / "new.txt", m_Skin + "/dangling.txt");
    // This link points to itself, so following it would never end; the costly cases below use it.
    std::filesystem::create_directory_symlink(m_Skin + "/loop", m_Skin + "/loop");
    // The path is the text as the script wrote it, not the place it leads to: "up/victim.txt" is
    // reported as that. Where a case makes two calls, the first one has to stop the script; after
    // changeCurrentPath("..") the deletion of other.txt is never reached.
    const struct
    {
        std::string code;
        std::string path;
    } cases[] = {
        {R"(file f; f.open("../victim.txt", "w"); f.writeString("x");)", "../victim.txt"},
        {R"(file f; f.open("images/../../victim.txt", "a"); f.writeString("x");)", "images/../../victim.txt"},
        {R"(file f; f.open(")" + m_Victim + R"(", "w");)", m_Victim},
        {R"(file f; f.open(")" + m_Root.Path() + R"(/new.txt", "w");)", m_Root.Path() + "/new.txt"},
        {R"(file f; f.open("up/victim.txt", "w");)", "up/victim.txt"},
        {R"(file f; f.open("victim link.txt", "w");)", "victim link.txt"},
        {R"(file f; f.open("dangling.txt", "w");)", "dangling.txt"},
        {R"(file f; f.open("../victim.txt", "r");)", "../victim.txt"},
        {R"(filesystem fs; fs.deleteFile("../other.txt");)", "../other.txt"},
        {R"(filesystem fs; fs.deleteFile("up/other.txt");)", "up/other.txt"},
        {R"(filesystem fs; fs.move("../other.txt", "taken.txt");)", "../other.txt"},
        {R"(filesystem fs; fs.move(")" + m_Skin + R"(/../other.txt", "taken.txt");)",
         m_Skin + "/../other.txt"},
        {R"(filesystem fs; fs.copyFile("up/other.txt", "copy.txt");)", "up/other.txt"},
        {R"(filesystem fs; fs.copyFile("victim link.txt", "copy.txt");)", "victim link.txt"},
        {R"(filesystem fs; fs.makeDir("../made");)", "../made"},
        {R"(filesystem fs; fs.removeDir(")" + m_Skin + R"(");)", m_Skin},
        {R"(filesystem fs; fs.changeCurrentPath(".."); fs.deleteFile("other.txt");)", ".."},
        {R"(filesystem fs; fs.isDir("/");)", "/"},
        {R"(filesystem fs; fs.getSize("../victim.txt");)", "../victim.txt"},
    };
    for (const auto& entry : cases)
    {
        // Each case looks for its own texts, and some share a path, so messages of the case before
        // must not remain.
        m_Log.Clear();
        EXPECT_FALSE(Run(entry.code)) << entry.code;
        // An error where the call is, and the exception that stops the script.
        const std::string text = std::string(CScriptFileAccess::kRefusedText) + "\"" + entry.path + "\"";
        EXPECT_NE(Messages().find("0|Error: " + text + " in _LocalScript_("), std::string::npos)
            << entry.code << "\n"
            << Messages();
        EXPECT_NE(Messages().find("0|Exception: " + text), std::string::npos) << entry.code << "\n"
                                                                              << Messages();
        // Checked after each case and not once at the end, so that a failure points to the script
        // that did the damage.
        ExpectOutsideUntouched();
    }
    // The targets of the refused moves and copies lie inside the skin's folder, where writing is
    // allowed. They must be missing as well, since the source has to be refused before the target
    // is created.
    EXPECT_FALSE(std::filesystem::exists(m_Skin + "/taken.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_Skin + "/copy.txt"));

    // Paths that cost too much to follow are refused for that.
    const struct
    {
        std::string code;
        std::string text;
    } costly[] = {
        {R"(file f; f.open("loop/x.txt", "w");)",
         std::string(CScriptFileAccess::kTooManyLinksText) + "\"loop/x.txt\""},
        {R"(string path = "a"; for (int i = 0; i < 13; ++i) { path += path; } filesystem fs; fs.makeDir(path);)",
         CScriptFileAccess::kTooLongText},
    };
    // The second script doubles "a" 13 times, which gives a path of 8192 characters. Its expected
    // text is the bare message without the path.
    for (const auto& entry : costly)
    {
        m_Log.Clear();
        EXPECT_FALSE(Run(entry.code)) << entry.code;
        EXPECT_NE(Messages().find("0|Exception: " + entry.text), std::string::npos) << entry.code << "\n"
                                                                                    << Messages();
    }
    // One of the cases above asked to remove the skin's folder itself, which is refused although
    // the path is not outside.
    EXPECT_TRUE(std::filesystem::is_directory(m_Skin));
}

TEST_F(ConfinedScriptFilesTest, ALinkThatStaysInsideAndAFileNotYetMadeAreAllowed)
{
    m_Root.WriteFile("skin/images/a.png", "png");
    // The link leads from one place in the skin's folder to another, so paths through it resolve
    // to allowed places.
    std::filesystem::create_directory_symlink(m_Skin + "/images", m_Skin + "/pictures");
    // The folder pictures/new does not exist, so "pictures/new/../b.png" fails with a negative
    // number, although dropping the ".." by text alone would give a valid name. It raises no
    // exception, and the checks after it still run.
    ASSERT_TRUE(Run(R"(
        file f;
        check(f.open("pictures/a.png", "r") == 0);
        check(f.readString(3) == "png");
        check(f.open("pictures/new/../b.png", "w") < 0);
        check(f.open("pictures/b.png", "w") == 0);
        filesystem fs;
        check(fs.isLink("pictures") && !fs.isLink("images"));
    )")) << Messages();
    // The file was opened as pictures/b.png and must turn up in the link's real folder.
    EXPECT_TRUE(std::filesystem::exists(m_Skin + "/images/b.png"));
}

TEST_F(ConfinedScriptFilesTest, AFifoOrAFolderIsRefusedAtOnceAndNamedInTheError)
{
    // A FIFO in the skin's folder and one in a user folder: opening either as a plain file would wait
    // for its other end for ever, where the script's time budget cannot reach.
    const CFifoFile skinFifo("pipe.fifo");
    const CFifoFile userFifo("user.fifo");
    // The FIFO's own folder takes the part of the skin's folder here, in place of the one that
    // SetUp made.
    const std::string skin = skinFifo.Folder().Path();
    skinFifo.Folder().WriteFile("data.txt", "data");
    skinFifo.Folder().MakeFolder("folder");
    m_Engine.GetFileAccess().SetFolders(skin, {userFifo.Folder().Path()});
    // Each case names the FIFO that a broken open would wait on, so that the wait can be released.
    const struct
    {
        std::string code;
        std::string path;
        // Only a reference is kept, so both FIFO objects must outlive the table; they are declared
        // before it.
        const CFifoFile& fifo;
    } cases[] = {
        {R"(file f; f.open("pipe.fifo", "r");)", "pipe.fifo", skinFifo},
        {R"(file f; f.open("pipe.fifo", "w");)", "pipe.fifo", skinFifo},
        {R"(file f; f.open("pipe.fifo", "a");)", "pipe.fifo", skinFifo},
        {R"(file f; f.open(")" + userFifo.Path() + R"(", "w");)", userFifo.Path(), userFifo},
        {R"(file f; f.open("folder", "r");)", "folder", skinFifo},
        {R"(file f; f.open("folder", "w");)", "folder", skinFifo},
        {R"(filesystem fs; fs.copyFile("pipe.fifo", "copy.txt");)", "pipe.fifo", skinFifo},
        {R"(filesystem fs; fs.copyFile("data.txt", "pipe.fifo");)", "pipe.fifo", skinFifo},
        {R"(filesystem fs; fs.copyFile("data.txt", "folder");)", "folder", skinFifo},
        {R"(filesystem fs; fs.copyFile("folder", "copy.txt");)", "folder", skinFifo},
    };
    for (const auto& entry : cases)
    {
        m_Log.Clear();
        // Starts as true so that the EXPECT_FALSE below also fails if the run never gets to store
        // its result.
        bool ran = true;
        // The run's thread gives back what the library keeps for each thread.
        EXPECT_TRUE(entry.fifo.ReadEnds(
            [&]
            {
                ran = Run(entry.code);
                AngelScript::asThreadCleanup();
            }))
            << entry.code;
        EXPECT_FALSE(ran) << entry.code;
        // The error names the path that is not a regular file, whichever side of a copy it is on:
        // copying data.txt to the FIFO reports the FIFO, not data.txt.
        const std::string text = std::string(CScriptFileAccess::kNotRegularText) + "\"" + entry.path + "\"";
        EXPECT_NE(Messages().find("0|Error: " + text + " in _LocalScript_("), std::string::npos)
            << entry.code << "\n"
            << Messages();
    }
    // A refused copy leaves no empty target behind, and the FIFO and the folder are not replaced
    // by regular files.
    EXPECT_FALSE(std::filesystem::exists(skin + "/copy.txt"));
    EXPECT_TRUE(std::filesystem::is_fifo(skinFifo.Path()));
    EXPECT_TRUE(std::filesystem::is_directory(skin + "/folder"));
    EXPECT_EQ(ReadFile(skin + "/data.txt"), "data");
    // A regular file still copies, onto a file it replaces whole.
    m_Log.Clear();
    // The first copy creates copy.txt and the append makes it "data+". The second copy must bring
    // it back to "data"; writing over the start without cutting the rest would leave the "+".
    ASSERT_TRUE(Run(R"(
        filesystem fs;
        check(fs.copyFile("data.txt", "copy.txt") == 0);
        file f;
        check(f.open("copy.txt", "a") == 0);
        f.writeString("+");
        f.close();
        check(fs.copyFile("data.txt", "copy.txt") == 0);
    )")) << Messages();
    EXPECT_EQ(ReadFile(skin + "/copy.txt"), "data");
}

TEST_F(ConfinedScriptFilesTest, WithoutFoldersEveryPathIsRefused)
{
    CScriptFileAccess& access = m_Engine.GetFileAccess();
    // Replaces the folders that SetUp gave, so no place is left that a path could lie in.
    access.SetFolders("", {});
    m_Log.Clear();
    EXPECT_FALSE(Run(R"(file f; f.open("data.txt", "w");)"));
    EXPECT_NE(Messages().find(CScriptFileAccess::kRefusedText), std::string::npos) << Messages();
    m_Log.Clear();
    // getFiles takes no path, but it reads the current folder, which needs permission like any
    // other.
    EXPECT_FALSE(Run(R"(filesystem fs; fs.getFiles();)"));
    EXPECT_NE(Messages().find(CScriptFileAccess::kRefusedText), std::string::npos) << Messages();
    // The name is looked up in the working directory of the test process, where the file would
    // appear if the script's path reached the system unresolved.
    EXPECT_FALSE(std::filesystem::exists("data.txt"));
}

TEST_F(ConfinedScriptFilesTest, OpenFilesAreBoundedAndClosingGivesPlacesBack)
{
    const std::string count = std::to_string(CScriptFileAccess::kMaxOpenFiles);
    m_Log.Clear();
    // The array holds a handle to each file, so all of them stay open and use up every place. The
    // open of "last" is then the one too many, and it raises an exception where a failed check
    // would only print.
    EXPECT_FALSE(Run(R"(
        array<file@> files;
        for (int i = 0; i < )" +
                     count + R"(; ++i)
        {
            files.insertLast(file());
            check(files[i].open("f" + i, "w") == 0);
        }
        file last;
        last.open("last", "w");
    )"));
    EXPECT_NE(Messages().find(std::string(CScriptFileAccess::kTooManyOpenText) + "\"last\""),
              std::string::npos)
        << Messages();
    // The limit is tested before the file is created, so the refused open leaves no trace. The run
    // below opens twice as many files as there are places, but each one is closed when its
    // variable ends with the loop's pass; if closing gave nothing back, the loop would stop
    // halfway at the latest.
    EXPECT_FALSE(std::filesystem::exists(m_Skin + "/last"));
    // The files of the failed run are gone with it, and so are their places.
    ASSERT_TRUE(Run(R"(
        for (int i = 0; i < 2 * )" +
                    count + R"(; ++i)
        {
            file f;
            check(f.open("again", "w") == 0);
        }
    )")) << Messages();
}

} // namespace
} // namespace Morvane::Tests
