#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Morvane/SkinEngine/Model/Builders/ScriptBuilders.h"
#include "Support/CHangGuard.h"
#include "Support/TemporaryFolder.h"

#include "Morvane/AngelScriptEngine/CScriptFileAccess.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace SkinModelFactoryTest
{
namespace
{

using ModelBuilders::CScriptBuilder;
using ModelBuilders::CScriptObjectClassBuilder;

// A skin written to files, parsed from its main file; the errors the script engine reports name their
// section and its row: "... in <section>(row:column)".
class CSkinModelScriptElementTest : public ::testing::Test
{
protected:
    bool ParseFile(const std::string& relative, const std::string& text)
    {
        m_Folder.WriteFile(relative, text);
        m_Skin.m_Parser.SetRootPath(m_Folder.Path().c_str());
        return m_Skin.m_Factory->ParseModelFile(relative.c_str(), false);
    }
    // The error that names the section, or "" when none does.
    std::string ErrorIn(const std::string& section) const
    {
        for (const std::string& error : m_Skin.Errors())
        {
            if (error.find(" in " + section + "(") != std::string::npos)
            {
                return error;
            }
        }
        return "";
    }
    int ErrorsMentioning(const std::string& text) const
    {
        int count = 0;
        for (const std::string& error : m_Skin.Errors())
        {
            count += error.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    Tests::TemporaryFolder m_Folder;
    CLiveModel m_Skin;
};

// Every section below holds a syntax error, which the engine reports for each section it parses.
TEST_F(CSkinModelScriptElementTest, SectionsAreNumberedPerFileInDocumentOrder)
{
    m_Folder.WriteFile("part.xml", "<SCRIPT script='void c() {} )'/>");
    m_Folder.WriteFile("lib.as", "void d() {} )");
    m_Folder.WriteFile("plain.as", "void e() {} )");
    m_Folder.WriteFile("empty.as", "");
    EXPECT_FALSE(ParseFile("main.xml", "<MODEL>"
                                       "<SCRIPT script='void a() {} )'/>"
                                       "<SCRIPT script=''/>"
                                       "<SCRIPT script='void b() {} )' src='missing.as'/>"
                                       "<INCLUDE file='part.xml'/>"
                                       "<SCRIPT src='lib.as' preprocess='true'/>"
                                       "<SCRIPT src='plain.as'/>"
                                       "<SCRIPT src='empty.as' preprocess='true'/>"
                                       "<SCRIPT src='lib.as' preprocess='true'/>"
                                       "</MODEL>"));
    const std::string main = m_Folder / "main.xml";
    const std::string lib = m_Folder / "lib.as";
    // The empty script adds no section, so the third inline script is the second section of the file.
    for (const std::string& section :
         {main + "#1", main + "#2", m_Folder / "part.xml#1", lib + "#1", lib + "#2", m_Folder / "plain.as"})
    {
        EXPECT_NE(ErrorIn(section), "") << section << testing::PrintToString(m_Skin.Errors());
    }
    EXPECT_EQ(ErrorIn(main + "#3"), "");
    EXPECT_EQ(ErrorsMentioning("missing.as"), 0) << "with inline code the file is not read";
    EXPECT_EQ(ErrorsMentioning("empty.as"), 0);
}

TEST_F(CSkinModelScriptElementTest, PreprocessedFileHasTheDefinesInPlace)
{
    m_Folder.WriteFile("named.as", "double $NAME$() { return 3; }");
    m_Skin.m_Factory->SetConstant("NAME", "three");
    EXPECT_TRUE(ParseFile("main.xml", "<MODEL><PARAM id='result' max='10' exposed='true'/>"
                                      "<SCRIPT src='named.as' preprocess='true'/>"
                                      "<ACTION id='run' type='Script' script='result = three();'/></MODEL>"))
        << testing::PrintToString(m_Skin.Errors());
    m_Skin.Run("run");
    EXPECT_EQ(m_Skin.Value("result"), 3);
}

TEST_F(CSkinModelScriptElementTest, InlineErrorsNameTheLineOfTheSkinFile)
{
    EXPECT_FALSE(ParseFile("lines.xml", "<MODEL>\n"
                                        "<PARAM id='a'/>\n"
                                        "\n"
                                        "\n"
                                        "\n"
                                        "\n"
                                        "<SCRIPT script='void fine() {}&#10;void broken() { nope }'/>\n"
                                        "</MODEL>\n"));
    const std::string error = ErrorIn(m_Folder / "lines.xml#1");
    EXPECT_NE(error.find("(8:"), std::string::npos) << testing::PrintToString(m_Skin.Errors());
}

TEST_F(CSkinModelScriptElementTest, EmptyOrMissingPreprocessedFileLeavesTheSkinLoading)
{
    m_Folder.WriteFile("empty.as", "");
    EXPECT_TRUE(ParseFile("main.xml", "<MODEL><SCRIPT src='empty.as' preprocess='true'/>"
                                      "<SCRIPT src='gone.as' preprocess='true'/></MODEL>"));
    EXPECT_EQ(m_Skin.Errors(), Strings{"Failed to open file '" + (m_Folder / "gone.as") + "'"});
}

// Script files and what they include are read by the project as regular files: relative includes
// start at the including file's folder, a climb above the root stays at the root, and a FIFO named as
// a script file or an include is refused at once instead of waiting for a writer.
TEST_F(CSkinModelScriptElementTest, ScriptFilesAndIncludesAreReadOnlyAsRegularFiles)
{
    const Tests::CHangGuard guard("reading script files");
    m_Folder.WriteFile("lib.as",
                       "#include \"inc/helper.as\"\ndouble libValue() { return helperValue() + 1; }");
    m_Folder.WriteFile("inc/helper.as", "#include \"../lib.as\"\ndouble helperValue() { return 2; }");
    m_Folder.MakeFolder("deep/1/2/3");
    // More ".." than the skin's folder lies deep, then the way down from the root to lib.as.
    std::string climb;
    for (int i = 0; i < 40; ++i)
    {
        climb += "../";
    }
    climb += m_Folder.Path().substr(1) + "/lib.as";
    ASSERT_TRUE(ParseFile("deep/1/2/3/main.xml",
                          "<MODEL><PARAM id='result' max='10' exposed='true'/>"
                          "<SCRIPT script='#include \"" +
                              climb +
                              "\"&#10;double twice() { return 2 * libValue(); }'/>"
                              "<SCRIPT src='../../../../lib.as'/>"
                              "<ACTION id='run' type='Script' script='result = twice();'/></MODEL>"))
        << testing::PrintToString(m_Skin.Errors());
    m_Skin.Run("run");
    EXPECT_EQ(m_Skin.Value("result"), 6) << testing::PrintToString(m_Skin.Errors());

    ASSERT_EQ(::mkfifo((m_Folder / "pipe.as").c_str(), 0600), 0);
    CLiveModel fifoSkin;
    m_Folder.WriteFile("fifo.xml", "<MODEL><SCRIPT src='pipe.as'/>"
                                   "<SCRIPT script='#include \"pipe.as\"&#10;void f() {}'/></MODEL>");
    fifoSkin.m_Parser.SetRootPath(m_Folder.Path().c_str());
    EXPECT_FALSE(fifoSkin.m_Factory->ParseModelFile("fifo.xml", false));
    const std::string refused =
        "Failed to open script file '" + (m_Folder / "pipe.as") + "': not a regular file";
    EXPECT_EQ(CountOf(fifoSkin.Errors(), "Error: " + refused + " in " + (m_Folder / "pipe.as") + "(0:0)"), 1)
        << testing::PrintToString(fifoSkin.Errors());
    EXPECT_EQ(CountOf(fifoSkin.Errors(), "Error: " + refused + " in " + (m_Folder / "fifo.xml#1") + "(0:0)"),
              1)
        << testing::PrintToString(fifoSkin.Errors());
}

// A skin in its own folder beside files of the user's that are none of its business; the plug-in's
// user folder is one more that its scripts may use.
class CSkinScriptFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder.WriteFile("victim.txt", "victim\n");
        m_Folder.WriteFile("other.txt", "other\n");
        m_Folder.MakeFolder("user");
        m_Folder.MakeFolder("skin");
    }
    // A new model of the skin file holding the elements.
    bool Load(const std::string& elements)
    {
        m_Folder.WriteFile("skin/main.xml", "<MODEL>" + elements + "</MODEL>");
        m_Skin = std::make_unique<CLiveModel>();
        m_Skin->m_Factory->SetScriptUserFolders({m_Folder / "user"});
        m_Skin->m_Parser.SetRootPath(m_Folder.Path().c_str());
        return m_Skin->m_Factory->ParseModelFile("skin/main.xml", false);
    }
    int ErrorsMentioning(const std::string& text) const
    {
        int count = 0;
        for (const std::string& error : m_Skin->Errors())
        {
            count += error.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    void ExpectOutsideUntouched() const
    {
        EXPECT_EQ(Tests::ReadFile(m_Folder / "victim.txt"), "victim\n");
        EXPECT_EQ(Tests::ReadFile(m_Folder / "other.txt"), "other\n");
        EXPECT_FALSE(std::filesystem::exists(m_Folder / "made.txt"));
        EXPECT_FALSE(std::filesystem::exists(m_Folder / "skin/taken.txt"));
    }

    Tests::TemporaryFolder m_Folder;
    std::unique_ptr<CLiveModel> m_Skin;
};

TEST_F(CSkinScriptFilesTest, AScriptWritesReadsAndDeletesInItsSkinsFolderAndTheUserFolder)
{
    // Relative paths start at the skin file's folder, whatever the process's working folder is; the
    // script's text is markup, so its "<" is written "&lt;".
    ASSERT_TRUE(Load("<PARAM id='result' max='100' exposed='true'/>"
                     "<ACTION id='run' type='Script' script='result = roundTrip();'/>"
                     "<SCRIPT script='"
                     "double roundTrip() {"
                     "  file f;"
                     "  if (f.open(\"notes.txt\", \"w\") &lt; 0 || f.writeString(\"hello\") != 5) return 1;"
                     "  f.close();"
                     "  if (f.open(\"notes.txt\", \"r\") &lt; 0) return 2;"
                     "  string text = f.readString(100);"
                     "  f.close();"
                     "  filesystem fs;"
                     "  if (fs.deleteFile(\"notes.txt\") != 0 || fs.getSize(\"notes.txt\") >= 0) return 3;"
                     "  f.open(\"kept.txt\", \"w\");"
                     "  f.writeString(text);"
                     "  f.close();"
                     "  if (fs.copyFile(\"kept.txt\", \"" +
                     (m_Folder / "user/kept.txt") +
                     "\") != 0) return 4;"
                     "  return text == \"hello\" ? 10 : 5;"
                     "}'/>"))
        << testing::PrintToString(m_Skin->Errors());
    m_Skin->Run("run");
    EXPECT_EQ(m_Skin->Value("result"), 10) << testing::PrintToString(m_Skin->Errors());
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "skin/notes.txt"));
    EXPECT_EQ(Tests::ReadFile(m_Folder / "skin/kept.txt"), "hello");
    EXPECT_EQ(Tests::ReadFile(m_Folder / "user/kept.txt"), "hello");
    ExpectOutsideUntouched();
}

TEST_F(CSkinScriptFilesTest, AScriptReachingOutsideIsRefusedAtLoadAndStoppedInAnAction)
{
    std::filesystem::create_directory_symlink(m_Folder.Path(), m_Folder / "skin/up");
    const struct
    {
        std::string code;
        std::string path;
    } cases[] = {
        {"file f; f.open(\"../victim.txt\", \"w\"); f.writeString(\"x\");", "../victim.txt"},
        {"file f; f.open(\"" + (m_Folder / "victim.txt") + "\", \"a\"); f.writeString(\"x\");",
         m_Folder / "victim.txt"},
        {"file f; f.open(\"" + (m_Folder / "made.txt") + "\", \"w\");", m_Folder / "made.txt"},
        {"file f; f.open(\"up/victim.txt\", \"w\"); f.writeString(\"x\");", "up/victim.txt"},
        {"filesystem fs; fs.deleteFile(\"../other.txt\");", "../other.txt"},
        {"filesystem fs; fs.deleteFile(\"up/other.txt\");", "up/other.txt"},
        {"filesystem fs; fs.move(\"../other.txt\", \"taken.txt\");", "../other.txt"},
        {"filesystem fs; fs.move(\"up/victim.txt\", \"taken.txt\");", "up/victim.txt"},
    };
    const std::string refused = AngelScriptEngine::CScriptFileAccess::kRefusedText;
    for (const auto& entry : cases)
    {
        {
            // At load: a global that the build initialises runs the code.
            SCOPED_TRACE("at load: " + entry.code);
            EXPECT_FALSE(Load("<SCRIPT script='int attack() { " + entry.code +
                              " return 1; } int done = attack();'/>"));
            // The refused path is an error in the skin file, and the build names the global that the
            // refusal left unmade.
            EXPECT_EQ(ErrorsMentioning("Error: " + refused + "\"" + entry.path + "\" in " +
                                       (m_Folder / "skin/main.xml#1(")),
                      1)
                << testing::PrintToString(m_Skin->Errors());
            EXPECT_EQ(ErrorsMentioning("Failed to initialize global variable 'done'"), 1);
            ExpectOutsideUntouched();
        }
        {
            SCOPED_TRACE("in an action: " + entry.code);
            // The script stops at the refused call, and the model's log names the path and the place
            // once.
            ASSERT_TRUE(Load("<PARAM id='after' max='10' exposed='true'/>"
                             "<ACTION id='run' type='Script' requires='after' script='" +
                             entry.code + " after = 1;'/>"))
                << testing::PrintToString(m_Skin->Errors());
            m_Skin->m_Log.Clear();
            m_Skin->Run("run");
            EXPECT_EQ(m_Skin->Value("after"), 0);
            const std::string named =
                "Error: " + refused + "\"" + entry.path + "\" in " + (m_Folder / "skin/main.xml") + "(1:";
            ASSERT_EQ(m_Skin->Errors().size(), 1u) << testing::PrintToString(m_Skin->Errors());
            EXPECT_EQ(m_Skin->Errors()[0].rfind(named, 0), 0u) << m_Skin->Errors()[0];
            ExpectOutsideUntouched();
        }
    }
}

// The model's string objects and getObjectById take and give script strings; a skin's function uses
// them on its local strings, which the engine may keep on a four-byte boundary only. Each body runs as
// the function f of a skin, called by actions with none, one and two locals of their own: one of the
// frames puts f's locals on such a boundary.
TEST(CSkinModelScriptStringsTest, ModelStringsAndLookupsTakeTheLocalStringsOfAScript)
{
    const struct
    {
        const char* body;
        double hit;
    } cases[] = {
        {R"(string s = "one"; name = s; string t = name; if (t == "one") hit = 1;)", 1},
        {R"(string s = "x"; name = "a"; name += s; string t = name; if (t == "ax") hit = 2;)", 2},
        {R"(string s = "b"; name = "a"; string t = name + s; if (t == "ab") hit = 3;)", 3},
        {R"(name = "a"; string t = name + name; if (t == "aa") hit = 4;)", 4},
        {R"(string id = "name"; ref@ found = getObjectById(id); if (found !is null) hit = 5;)", 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.body);
        CLiveModel skin;
        ASSERT_TRUE(skin.Parse(std::string("<STRING id='name' exposed='true'/>"
                                           "<PARAM id='hit' max='10' exposed='true'/>"
                                           "<SCRIPT script='void f() { ") +
                                   c.body +
                                   " }'/>"
                                   "<ACTION id='none' type='Script' script='f();'/>"
                                   "<ACTION id='one' type='Script' script='int a = 1; f();'/>"
                                   "<ACTION id='two' type='Script' script='int a = 1; int b = 2; f();'/>",
                               false))
            << testing::PrintToString(skin.Errors());
        for (const char* action : {"none", "one", "two"})
        {
            skin.Set("hit", 0);
            ASSERT_TRUE(skin.Run(action));
            EXPECT_EQ(skin.Value("hit"), c.hit) << action;
        }
        EXPECT_TRUE(skin.Errors().empty()) << testing::PrintToString(skin.Errors());
    }
}

TEST(CSkinModelScriptElementMessagesTest, MissingSourceNoEngineAndCollectionItems)
{
    CLiveModel skin;
    EXPECT_FALSE(skin.Parse("<SCRIPT requires='a'/>", false));
    EXPECT_EQ(CountOf(skin.Errors(), "SCRIPT: missing mandatory src attribute."), 1);

    CLiveModel plain;
    plain.m_Factory->SetScriptEngineFactory(nullptr);
    EXPECT_FALSE(plain.Parse(
        "<SCRIPT script='void f() {}'/><SCRIPT_OBJECT_CLASS object_id='a' class_name='K'/>", false));
    EXPECT_EQ(plain.Warnings(), (Strings{"SCRIPT: current engine does not supports scripts.",
                                         "SCRIPT_OBJECT_CLASS: current engine does not supports scripts."}));

    // An item's factory: its model has the skin's model as parent, whose engine it shares.
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    CSkinModel item(nullptr, nullptr, nullptr, nullptr);
    CSkinModelFactory itemFactory(&log, &parser, &item, &skin.m_Model);
    EXPECT_FALSE(CScriptBuilder().Begin(itemFactory.Context(), Attributes({{"script", "void f() {}"}})));
    EXPECT_EQ(Texts(log, Core::IMessageLog::kError),
              Strings{"cannot use SCRIPT tag inside of a collection - tag is ignored."});

    const auto voice = Attributes({{"object_id", "voices[].gain"}, {"class_name", "Voice"}});
    EXPECT_TRUE(CScriptObjectClassBuilder().Begin(itemFactory.Context(), voice));
    EXPECT_FALSE(CScriptObjectClassBuilder().Begin(skin.m_Factory->Context(), voice)) << "the item chose on the skin's engine";
    EXPECT_TRUE(
        CScriptObjectClassBuilder().Begin(skin.m_Factory->Context(), Attributes({{"object_id", "gain"}, {"class_name", "Knob"}})));
    EXPECT_FALSE(
        CScriptObjectClassBuilder().Begin(skin.m_Factory->Context(), Attributes({{"object_id", "gain"}, {"class_name", "Other"}})));
}

// A model identifier the script language keeps for itself cannot become a script variable; it stays
// out of the scripts with one warning, and the other scripts of the skin build and run.
TEST(CSkinModelScriptNamesTest, AReservedWordIsLeftOutOfTheScriptsAndTheRestRuns)
{
    struct Case
    {
        const char* m_Id;
        bool m_Hidden;
    } cases[] = {
        // Keywords of the language.
        {"out", true},
        {"in", true},
        {"inout", true},
        {"class", true},
        {"int", true},
        {"if", true},
        {"return", true},
        {"null", true},
        {"true", true},
        // Names of the engine's types and global functions, which a global cannot take.
        {"string", true},
        {"array", true},
        {"any", true},
        {"dictionary", true},
        {"ref", true},
        {"bytecode", true},
        {"file", true},
        {"datetime", true},
        {"print", true},
        {"exec", true},
        {"getObjectById", true},
        {"sin", true},
        // Words the language gives a meaning in some places only, and a namespace: ordinary names here.
        {"this", false},
        {"get", false},
        {"set", false},
        {"super", false},
        {"function", false},
        {"shared", false},
        {"Mv", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Id);
        const std::string id = c.m_Id;
        CLiveModel skin;
        EXPECT_TRUE(skin.Parse("<PARAM id='" + id +
                                   "' exposed='true'/><PARAM id='gain' max='10' exposed='true'/>"
                                   "<SCRIPT script='void louder() { gain = gain + 2; }'/>"
                                   "<ACTION id='step' type='Script' script='louder();'/>",
                               false))
            << testing::PrintToString(skin.Errors());
        EXPECT_TRUE(skin.Errors().empty()) << testing::PrintToString(skin.Errors());
        const std::string hidden = "'" + id + "' is a reserved word in scripts; it is not visible to scripts";
        EXPECT_EQ(CountOf(skin.Warnings(), hidden), c.m_Hidden ? 1 : 0)
            << testing::PrintToString(skin.Warnings());
        EXPECT_TRUE(skin.Run("step"));
        EXPECT_EQ(skin.Value("gain"), 2);
    }
}

TEST(CSkinModelScriptNamesTest, AReservedMemberOrClassNameIsLeftOutToo)
{
    CLiveModel skin;
    EXPECT_TRUE(
        skin.Parse("<PARAM id='tone.out' exposed='true'/><PARAM id='tone.level' max='10' exposed='true'/>"
                   "<PARAM id='wet.mix' max='10' exposed='true'/>"
                   "<SCRIPT_OBJECT_CLASS object_id='wet' class_name='int'/>"
                   "<ACTION id='step' type='Script' script='tone.level = 3; wet.mix = 4;'/>",
                   false))
        << testing::PrintToString(skin.Errors());
    EXPECT_EQ(skin.Warnings(),
              (Strings{"'out' is a reserved word in scripts; it is not visible to scripts",
                       "'int' is a reserved word in scripts; it is not visible to scripts"}));
    EXPECT_TRUE(skin.Run("step"));
    EXPECT_EQ(skin.Value("tone.level"), 3);
    EXPECT_EQ(skin.Value("wet.mix"), 4);
}

} // namespace
} // namespace SkinModelFactoryTest
