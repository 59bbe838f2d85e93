/*
 * Checks how script elements of a skin reach the script engine and how problems are reported. One
 * group writes skins and script files to a temporary folder, parses the main file, and searches
 * the log for the section name and row of each error. The other tests parse XML text directly to
 * cover missing sources, a missing engine, collection items, and identifiers that scripts cannot
 * use. Where a script should work, an action is run and an exposed param is read back, which shows
 * that the script was compiled and could reach the model.
 */
#include "SkinModelFactoryFixture.h"
#include "Support/TemporaryFolder.h"

#include <string>

namespace SkinModelFactoryTest
{
namespace
{

// A skin written to files, parsed from its main file; the errors the script engine reports name their
// section and its row: "... in <section>(row:column)".
class CSkinModelScriptElementTest : public ::testing::Test
{
protected:
    // Writes the main file and parses it relative to the folder. Files that it includes or names
    // as a source have to be written before this call, since parsing reads them at once.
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
            // The opening parenthesis ends the section name, so "#1" does not match "#10", and a
            // bare file name does not match a numbered section of the same file. The first match
            // is returned.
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
            // An error counts once, however often it contains the text.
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
    // The stray ')' after each function is the syntax error that makes its section show up in the
    // log.
    m_Folder.WriteFile("part.xml", "<SCRIPT script='void c() {} )'/>");
    m_Folder.WriteFile("lib.as", "void d() {} )");
    m_Folder.WriteFile("plain.as", "void e() {} )");
    m_Folder.WriteFile("empty.as", "");
    // The inline scripts of main.xml become #1 and #2, and the included file starts its own count
    // at #1. The preprocessed lib.as is used twice and becomes #1 and #2, even though other
    // scripts come in between. The file read without preprocessing goes by its path alone, with no
    // number.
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
    // A third section would mean that the empty inline script had been numbered too.
    EXPECT_EQ(ErrorIn(main + "#3"), "");
    EXPECT_EQ(ErrorsMentioning("missing.as"), 0) << "with inline code the file is not read";
    EXPECT_EQ(ErrorsMentioning("empty.as"), 0);
}

TEST_F(CSkinModelScriptElementTest, PreprocessedFileHasTheDefinesInPlace)
{
    m_Folder.WriteFile("named.as", "double $NAME$() { return 3; }");
    // The constant has to be set before parsing, because the preprocessor then turns $NAME$ into
    // "three". The action calls three(), so it compiles only if the replacement took place in the
    // function's name.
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
    // The whole list is compared: the missing file gives this one error and the empty file none,
    // while the parse still returns true in spite of the logged error.
    EXPECT_EQ(m_Skin.Errors(), Strings{"Failed to open file '" + (m_Folder / "gone.as") + "'"});
}

TEST(CSkinModelScriptElementMessagesTest, MissingSourceNoEngineAndCollectionItems)
{
    CLiveModel skin;
    // Without inline code or a source file there is nothing to compile, so the element fails with
    // an error.
    EXPECT_FALSE(skin.Parse("<SCRIPT requires='a'/>", false));
    EXPECT_EQ(CountOf(skin.Errors(), "SCRIPT: missing mandatory src attribute."), 1);

    CLiveModel plain;
    // With no engine factory, both script elements are answered with a warning each and not with
    // an error, yet the parse still returns false.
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
    // An item cannot add script code, as the engine belongs to the whole skin; the element is
    // reported and ignored.
    EXPECT_FALSE(itemFactory.BuildScript(Attributes({{"script", "void f() {}"}})));
    EXPECT_EQ(Texts(log, Core::IMessageLog::kError),
              Strings{"cannot use SCRIPT tag inside of a collection - tag is ignored."});

    const auto voice = Attributes({{"object_id", "voices[].gain"}, {"class_name", "Voice"}});
    EXPECT_TRUE(itemFactory.SetScriptObjectClass(voice));
    // The skin's own factory refuses the identifier that the item has already used, even with the
    // same class name, because both store the choice in one shared engine.
    EXPECT_FALSE(skin.m_Factory->SetScriptObjectClass(voice)) << "the item chose on the skin's engine";
    EXPECT_TRUE(
        skin.m_Factory->SetScriptObjectClass(Attributes({{"object_id", "gain"}, {"class_name", "Knob"}})));
    // The first class chosen for an object stays; a second choice for "gain" is refused.
    EXPECT_FALSE(
        skin.m_Factory->SetScriptObjectClass(Attributes({{"object_id", "gain"}, {"class_name", "Other"}})));
}

// A model identifier the script language keeps for itself cannot become a script variable; it stays
// out of the scripts with one warning, and the other scripts of the skin build and run.
TEST(CSkinModelScriptNamesTest, AReservedWordIsLeftOutOfTheScriptsAndTheRestRuns)
{
    struct Case
    {
        const char* m_Id;
        // Whether the identifier has to be kept out of the scripts with a warning.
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
        // A new skin for each word keeps the warnings of earlier words out of the count.
        CLiveModel skin;
        EXPECT_TRUE(skin.Parse("<PARAM id='" + id +
                                   "' exposed='true'/><PARAM id='gain' max='10' exposed='true'/>"
                                   "<SCRIPT script='void louder() { gain = gain + 2; }'/>"
                                   "<ACTION id='step' type='Script' script='louder();'/>",
                               false))
            << testing::PrintToString(skin.Errors());
        EXPECT_TRUE(skin.Errors().empty()) << testing::PrintToString(skin.Errors());
        const std::string hidden = "'" + id + "' is a reserved word in scripts; it is not visible to scripts";
        // A reserved word gives exactly one warning and an ordinary name none, so a word hidden
        // without need fails as well.
        EXPECT_EQ(CountOf(skin.Warnings(), hidden), c.m_Hidden ? 1 : 0)
            << testing::PrintToString(skin.Warnings());
        EXPECT_TRUE(skin.Run("step"));
        // The param starts at 0 and the script adds 2, so 2 shows that the action ran once with
        // the unusual name present in the same skin.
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
    // The warning names just the part that is reserved, 'out', and not the full identifier
    // 'tone.out'. Comparing the whole list also rules out warnings about the remaining names.
    EXPECT_EQ(skin.Warnings(),
              (Strings{"'out' is a reserved word in scripts; it is not visible to scripts",
                       "'int' is a reserved word in scripts; it is not visible to scripts"}));
    EXPECT_TRUE(skin.Run("step"));
    EXPECT_EQ(skin.Value("tone.level"), 3);
    // Refusing the class name 'int' does not remove the object: wet and its member mix can still
    // be used from the script.
    EXPECT_EQ(skin.Value("wet.mix"), 4);
}

} // namespace
} // namespace SkinModelFactoryTest
