/*
 * Drives the pre-parse and parse passes of CSkinModelFactory and reads the outcome from the
 * model's referenced ids, its name and the log. The pre-parse collects the ids that the text
 * refers to; objects added with that set as filter then get just the sub-objects named there. When
 * both passes run in one call the set stays as collected, whereas a parse that follows a separate
 * pre-parse, or that has none, opens it to ids the text does not name. The rules for the elements
 * are checked by a table of small models.
 */
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"

#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"

#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Support/TemporaryFolder.h"

namespace SkinModelFactoryTest
{
namespace
{

using CSkinModelFactoryParseTest = SkinModelFactoryFixture;

TEST_F(CSkinModelFactoryParseTest, AParseWithoutPreParseReferencesEveryId)
{
    ASSERT_TRUE(m_Factory->ParseModelString("<MODEL/>", false));
    EXPECT_TRUE(Referenced().IsExposed("any.thing.min"));
    EXPECT_FALSE(m_Factory->IsPreParsed());
}

TEST_F(CSkinModelFactoryParseTest, APreParseInTheSameCallKeepsOnlyTheReferencedIds)
{
    ASSERT_TRUE(m_Factory->ParseModelString(
        "<MODEL><PARAM id='a'/><PARAM id='b'/><PARAM_LINK from='a' to='b'/></MODEL>", true));
    EXPECT_TRUE(Referenced().IsExposed("a"));
    EXPECT_TRUE(Referenced().IsExposed("b"));
    EXPECT_FALSE(Referenced().IsExposed("c"));
    const Strings infos = Texts(m_Log, Core::IMessageLog::kInformation);
    EXPECT_EQ(CountOf(infos, "Pre-Parsing the model..."), 1);
    EXPECT_EQ(CountOf(infos, "Parsing the model..."), 1);
}

// The owner publishes its objects between the passes with the referenced ids; the parse then lets the
// model's own objects have every sub-id.
TEST_F(CSkinModelFactoryParseTest, ObjectsPublishedBetweenThePassesGetOnlyTheReferencedSubIds)
{
    const char* text = "<MODEL><PARAM id='b'/><PARAM id='c'/><PARAM_LINK from='dsp.gain' to='b'/>"
                       "<PARAM_LINK from='dsp.pan.min' to='c'/></MODEL>";
    ASSERT_TRUE(m_Factory->PreParseModelString(text));
    EXPECT_TRUE(m_Factory->IsPreParsed());
    for (const char* id : {"dsp.gain", "dsp.pan", "dsp.mix"})
    {
        // The referenced ids act as the filter of the insertion. dsp.gain is named bare and comes
        // without its min, dsp.pan.min is named in full and is added, and dsp.mix is named nowhere
        // and does not get in.
        m_Model.AddParam(id, std::make_unique<DataModel::Objects::CCaptureParam>(),
                         m_Model.GetReferencedIds());
    }
    IAppObjectsDictionary& objects = *m_Model.GetAllObjects();
    EXPECT_NE(objects.Find("dsp.gain"), nullptr);
    EXPECT_EQ(objects.Find("dsp.gain.min"), nullptr);
    EXPECT_NE(objects.Find("dsp.pan.min"), nullptr);
    EXPECT_EQ(objects.Find("dsp.mix"), nullptr);

    // The pre-parse has been done already, so passing true does not repeat it: the message count
    // stays at 1 from the earlier call.
    ASSERT_TRUE(m_Factory->ParseModelString(text, true));
    EXPECT_EQ(CountOf(Texts(m_Log, Core::IMessageLog::kInformation), "Pre-Parsing the model..."), 1);
    EXPECT_TRUE(Referenced().IsExposed("own.param.min"));
}

// Reading a file moves the parser's root path to the file's folder: both passes must still find a
// relative path, whether they run in one call or in two.
TEST_F(CSkinModelFactoryParseTest, BothPassesReadARelativeFile)
{
    Tests::TemporaryFolder folder;
    folder.WriteFile(
        "skins/model.xml",
        "<MODEL id='from file'><PARAM id='a'/><PARAM id='b'/><PARAM_LINK from='a' to='b'/></MODEL>");
    m_Parser.SetRootPath(folder.Path().c_str());
    ASSERT_TRUE(m_Factory->ParseModelFile("skins/model.xml", true)) << testing::PrintToString(Texts(m_Log));
    EXPECT_STREQ(m_Model.GetName(), "from file");
    EXPECT_TRUE(Referenced().IsExposed("a"));
    EXPECT_FALSE(Referenced().IsExposed("c"));

    // The first parser's root path has moved with the file it read, so the two-call run gets a
    // fresh parser with the root set again.
    CSkinModel second(nullptr, nullptr, nullptr, &m_Log);
    CSkinParser parser(&m_Log);
    parser.SetRootPath(folder.Path().c_str());
    CSkinModelFactory factory(&m_Log, &parser, &second, nullptr);
    ASSERT_TRUE(factory.PreParseModelFile("skins/model.xml"));
    ASSERT_TRUE(factory.ParseModelFile("skins/model.xml", true)) << testing::PrintToString(Texts(m_Log));
    // The file does not name c: its being exposed shows that the parse opened the set after the
    // separate pre-parse, which the single call above did not do.
    EXPECT_TRUE(second.GetReferencedIds()->IsExposed("c"));
    EXPECT_FALSE(factory.ParseModelFile("skins/missing.xml", false));
}

TEST_F(CSkinModelFactoryParseTest, AFailedPreParseStopsBeforeTheParse)
{
    // The text breaks off inside a tag, so the failure comes from the pre-parse: no parse message
    // is logged and x is not referenced.
    EXPECT_FALSE(m_Factory->ParseModelString("<MODEL><PARAM id='x'", true));
    EXPECT_FALSE(m_Factory->IsPreParsed());
    EXPECT_EQ(CountOf(Texts(m_Log, Core::IMessageLog::kError), "Fatal error: model parsing failed"), 1);
    EXPECT_EQ(CountOf(Texts(m_Log, Core::IMessageLog::kInformation), "Parsing the model..."), 0);
    EXPECT_FALSE(Referenced().IsExposed("x"));

    m_Log.Clear();
    // Well-formed, but the root is not MODEL. Without a pre-parse the parse itself has to refuse
    // it, with the same fatal message.
    EXPECT_FALSE(m_Factory->ParseModelString("<SKIN/>", false));
    EXPECT_EQ(CountOf(Texts(m_Log, Core::IMessageLog::kError), "Fatal error: model parsing failed"), 1);
}

// A custom action whose connection asks the model for the two ids its attributes name.
class CTwinAction : public CBaseCustomAction
{
public:
    explicit CTwinAction(const Containers::IConstNamedAttributes& attributes)
        : m_First(Text(attributes, "first_id")), m_Second(Text(attributes, "second_id"))
    {
    }
    bool Connect(IAppModelConnect& model) override
    {
        // Both lookups run before their results are combined. Written as one && of the calls, a
        // missing first object would hide the second id, and the table below expects both one and
        // two to be referenced.
        const bool first = model.GetObject(m_First.c_str()) != nullptr;
        const bool second = model.GetObject(m_Second.c_str()) != nullptr;
        return first && second;
    }
    void Disconnect() override {}
    void Execute() override {}

private:
    // An attribute that is not there becomes an empty string, since a std::string must not be
    // built from null.
    static std::string Text(const Containers::IConstNamedAttributes& attributes, const char* name)
    {
        const char* value = attributes.GetValue(name);
        return value != nullptr ? value : "";
    }
    std::string m_First;
    std::string m_Second;
};

class CTwinFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override
    {
        return new CTwinAction(attributes);
    }
};

// One row group of the pre-parse table each: what the section refers to becomes referenced, nothing else.
TEST(CSkinModelFactoryPreParseTest, EachElementReferencesWhatItNames)
{
    // A case lists ids that must and must not end up referenced, the complete error list in order,
    // and the return value. The last two are separate because an error need not fail the pass: the
    // row with missing ends logs three errors and still returns true.
    struct SCase
    {
        const char* m_Name;
        const char* m_Body;
        Strings m_Referenced;
        Strings m_NotReferenced;
        Strings m_Errors;
        bool m_Result;
    };
    // Some rules the rows rest on: a link or connection lacking one end references neither; a flag
    // counts as 'true' but not as 'TRUE'; an OpenUrl argument in quotes is a literal and no id;
    // the functions of a formula are referenced like its variables, but the x and y of a curve or
    // surface formula are not. In the last row the unknown type fails the pass, yet lost is still
    // referenced for being persistent, while run, neither persistent nor exposed, is not.
    const SCase cases[] = {
        {"links",
         "<PARAM_LINK from='a' to='b'/><PARAM_MULTI_LINK from='c;d' to='e'/>"
         "<PARAM_CONNECTION id1='f' id2='g'/><STRING_MULTI_LINK from='h' to='i;j'/>",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
         {"c;d"},
         {},
         true},
        {"missing ends",
         "<CURVE_LINK from='k'/><SURFACE_LINK to='l'/><PARAM_CONNECTION id1='m'/>",
         {},
         {"k", "l", "m"},
         {"CURVE_LINK: invalid link, missing to attribute.",
          "SURFACE_LINK: invalid link, missing from attribute.",
          "PARAM_CONNECTION: invalid connection, missing id2 attribute."},
         true},
        {"persistent and exposed",
         "<PARAM id='p1' persistent='true'/><STRING id='s1' exposed='true'/><CURVE id='c1' "
         "persistent='TRUE'/>"
         "<SURFACE id='u1'/><PROPERTY id='r1' exposed='true'/>",
         {"p1", "s1", "r1"},
         {"c1", "u1"},
         {},
         true},
        {"open url",
         "<FUNCTION_INVOKE_ACTION function='OpenUrl' arg_url='site.address'/>"
         "<FUNCTION_INVOKE_ACTION function='OpenUrl' arg_url=\"'http://example.org'\"/>"
         "<FUNCTION_INVOKE_ACTION function='Other' arg_url='other.address'/>",
         {"site.address"},
         {"'http://example.org'", "other.address"},
         {},
         true},
        {"sources",
         "<PARAM_ANIMATOR id='an' param_id='pa' exposed='true'/><CURVE_FROM_PARAM_OVER_TIME param_id='pb'/>"
         "<CURVE_VALUE_PARAM curve_id='cv' x_param_id='cx'/><SURFACE_FROM_CURVE_OVER_TIME curve_id='sc'/>"
         "<SURFACE_VALUE_PARAM surface_id='sv' x_param_id='sx' y_param_id='sy'/>",
         {"an", "pa", "pb", "cv", "cx", "sc", "sv", "sx", "sy"},
         {},
         {},
         true},
        {"id lists",
         "<CONST_PROPERTY_SELECTOR object_ids='o1;o2'/><PERSISTENT_PARAMS param_ids='o3'/>"
         "<PERSISTENT_OBJECTS object_ids='o4'/><EXPOSED_OBJECTS object_ids='o5'/><REQUIRED_OBJECTS "
         "object_ids='o6'/>"
         "<GROUP id='grp' object_ids='o7;o8' persistent='true'/><SCRIPT requires='o9'/>",
         {"o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8", "o9", "grp"},
         {},
         {},
         true},
        {"formulas",
         "<FORMULA_PARAM id='fp' formula='level + shape(2) + field(1, 2)'/>"
         "<FORMULA_CURVE id='fc' formula='x * depth'/><FORMULA_SURFACE id='fs' formula='x * y + tilt'/>"
         "<ACTION_TRIGGER action_id='act' event_id='e1;e2' event_ids='e3' requires='rq' "
         "condition_formula='gate > 0'/>",
         {"level", "shape", "field", "depth", "tilt", "act", "e1", "e2", "e3", "rq", "gate"},
         {"x", "y", "fp"},
         {},
         true},
        {"invalid formulas",
         "<FORMULA_PARAM id='bad' formula='1 +'/><ACTION_TRIGGER condition_formula='(('/>"
         "<FORMULA_CURVE formula='(('/>",
         {},
         {},
         {"bad: cannot create object (invalid formula)",
          "ACTION_TRIGGER: cannot create object (invalid formula)"},
         false},
        {"actions",
         "<ACTION id='pair' type='Twin' first_id='one' second_id='two' exposed='true'/>"
         "<ACTION id='run' type='Script' requires='needed'/><ACTION id='lost' type='Nope' "
         "persistent='true'/>",
         {"one", "two", "pair", "needed", "lost"},
         {"run"},
         {"Nope: unkown action type"},
         false},
    };
    for (const SCase& c : cases)
    {
        // New objects for each case, so an id or message left by one row cannot satisfy the next.
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(&log);
        CSkinModel model(nullptr, nullptr, nullptr, &log);
        CSkinModelFactory factory(&log, &parser, &model, nullptr);
        ASSERT_TRUE(factory.RegisterActionFactory("Twin", new CTwinFactory, true));
        const std::string text = std::string("<MODEL>") + c.m_Body + "</MODEL>";
        EXPECT_EQ(factory.PreParseModelString(text.c_str()), c.m_Result) << c.m_Name;
        ISkinModelExposure& referenced = *model.GetReferencedIds();
        for (const std::string& id : c.m_Referenced)
        {
            EXPECT_TRUE(referenced.IsExposed(id.c_str())) << c.m_Name << ": " << id;
        }
        for (const std::string& id : c.m_NotReferenced)
        {
            EXPECT_FALSE(referenced.IsExposed(id.c_str())) << c.m_Name << ": " << id;
        }
        EXPECT_EQ(Texts(log, Core::IMessageLog::kError), c.m_Errors) << c.m_Name;
    }
}

TEST_F(CSkinModelFactoryParseTest, RequiredObjectsBelongToThePreParseOnly)
{
    ASSERT_TRUE(
        m_Factory->ParseModelString("<MODEL id='main'><REQUIRED_OBJECTS object_ids='r1;r2'/></MODEL>", true));
    EXPECT_TRUE(Referenced().IsExposed("r1"));
    EXPECT_TRUE(Referenced().IsExposed("r2"));
    // The skip message occurs once because the pre-parse handles the tag and the parse does not
    // know it. The unknown tag does not fail the parse.
    EXPECT_EQ(
        CountOf(Texts(m_Log, Core::IMessageLog::kInformation), "Skipping 'REQUIRED_OBJECTS': unknown tag"),
        1);
    EXPECT_STREQ(m_Model.GetName(), "main");
}

TEST_F(CSkinModelFactoryParseTest, CollectionContentIsReplayedWithItsItemIds)
{
    // The placeholders stand for item ids: $v_id$ for an item of L itself, $a_v_id$ for the item
    // of a, one of the collections L runs over, and $item_id$ where no item_name is given. The
    // nested id puts both levels together, so $n_id$.deep becomes C[1].inner[4].deep.
    ASSERT_TRUE(m_Factory->PreParseModelString(
        "<MODEL>"
        "<FOREACH id='L' item_name='v' collection_id='a;b' persistent='true'>"
        "<PARAM id='$v_id$.x' persistent='true'/><PARAM id='$a_v_id$.y' exposed='true'/>"
        "<PARAM id='$b_v_id$.z' persistent='true'/></FOREACH>"
        "<COLLECTION id='C'><PARAM id='$item_id$.w' persistent='true'/>"
        "<COLLECTION id='$item_id$.inner' item_name='n'><PARAM id='$n_id$.deep' exposed='true'/></COLLECTION>"
        "</COLLECTION>"
        "</MODEL>"))
        << testing::PrintToString(Texts(m_Log));
    // The indices are arbitrary: the text states no counts, so the replayed ids have to match
    // whatever item is asked for. L.count is there because L is persistent; C is not, and C.count
    // is missing.
    for (const char* id : {"L[3].x", "a[0].y", "b[7].z", "C[2].w", "L.count", "C[1].inner[4].deep"})
    {
        EXPECT_TRUE(Referenced().IsExposed(id)) << id;
    }
    EXPECT_FALSE(Referenced().IsExposed("C.count"));
    EXPECT_EQ(m_Log.GetMessagesCount(Core::IMessageLog::kError), 0);
}

// Records the ids a filter is given, in order.
class CRecordingExposure : public ISkinModelExposure
{
public:
    void AddId(const char* id) override { m_Added.emplace_back(id); }
    bool IsExposed(const char*) const override { return false; }
    void ForEachId(ISkinModelExposure*, const char*, const char*) const override {}
    Strings m_Added;
};

TEST_F(CSkinModelFactoryParseTest, IdListsQuotedTextsAndVersion)
{
    CRecordingExposure filter;
    // An empty part between two separators is passed on as an empty id, whereas an empty or null
    // list adds nothing. Without a filter argument the ids go to the model's referenced ids.
    m_Factory->AddIdList("a;;b", &filter);
    m_Factory->AddIdList("", &filter);
    m_Factory->AddIdList(nullptr, &filter);
    EXPECT_EQ(filter.m_Added, (Strings{"a", "", "b"}));
    m_Factory->AddIdList("c;d");
    EXPECT_TRUE(Referenced().IsExposed("c"));
    EXPECT_TRUE(Referenced().IsExposed("d"));

    struct SCase
    {
        const char* m_Text;
        bool m_Quoted;
    };
    // Opening and closing quote must be two characters: '' is a quoted empty text, a single ' is
    // not quoted although it is both first and last.
    for (const SCase& c : {SCase{"'x'", true}, SCase{"''", true}, SCase{"'", false}, SCase{"x'", false},
                           SCase{"'x", false}, SCase{"", false}, SCase{nullptr, false}})
    {
        EXPECT_EQ(IsQuotedText(c.m_Text), c.m_Quoted)
            << (c.m_Text != nullptr ? c.m_Text : "null");
    }
    EXPECT_STREQ(CSkinModelFactory::GetVersion(), "2.4");
}

} // namespace
} // namespace SkinModelFactoryTest
