// WIDGET, the plain container, and QSML_WIDGET, the container of a sub-skin, through skins of the tests'
// own. The sub-skins are the fake ones, which load their source with a real skin UI factory.

#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"
#include "Morvane/SkinEngine/Model/CModelState.h"
#include "Morvane/SkinEngine/Widget/CSubSkinPersistentData.h"

#include "SkinEngine/SkinLayoutFixture.h"
#include "Support/FakeSkinHost.h"
#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using namespace SkinLayoutTestSupport;
using AppEngine::CSubSkinPersistentData;

// Host skins are written as QSML files under the fixture's folder root, loaded, and then judged by
// window pixels, published model objects, log messages and the record the fake factory keeps of
// its sub-skins. SetUp hands that factory to the handler, so a QSML_WIDGET in a host ends up as an
// entry of m_SubSkins.m_Made. A source can reach a sub-skin through the element's attributes, the
// published "q.src" string, SetSrc, or the "q.persistent_data" property. Tests that load more than
// one host call Unload in between and then read sub-skin 0 again as the new host's.
constexpr const char* kRefused = "q: sub-skin source of a saved state refused, current source kept.";

// QSML text as the value of an attribute.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
    {
        // Only the two angle brackets become entities; quotes and ampersands pass through
        // unchanged. Callers put the result between double quotes, so the text itself must keep to
        // single quotes, as SubSkinText does.
        escaped += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
    }
    return escaped;
}

// A sub-skin file: its SKIN name, a green swatch and a persistent "level".
std::string SubSkinText(const std::string& name)
{
    // The name tells the tests which source was loaded. The level starts at 0 and ends at 10, so
    // the values written by the tests (7, 4, 9) are in range and can't be mistaken for a freshly
    // loaded sub-skin.
    return "<SKIN name='" + name +
           "'><PARAM id='level' min='0' max='10' default='0' persistent='true'/>"
           "<SWATCH color='#00FF00' width='30' height='20'/></SKIN>";
}

// Adds the fake sub-skin factory and file helpers to the layout fixture. Files are named relative
// to the folder root, and the host lies in "skins", so a source such as "a.qsml" means a file
// beside the host.
class SkinContainersTest : public SkinLayoutTest
{
protected:
    void SetUp() override
    {
        SkinLayoutTest::SetUp();
        // A sub-skin is loaded by a factory of its own, which doesn't know the test element SWATCH
        // until it is registered there too.
        m_SubSkins.m_SetUp = [this](AppEngine::CSkinUIFactory& factory) { RegisterSwatch(factory.GetHandler()); };
        // The handler gets the address of the member, so the factory has to stay in place while
        // skins are loaded.
        Handler().SetSubSkinFactory(&m_SubSkins);
        m_Skins = FolderRoot() + "/skins";
    }

    // The skin from a file of the skin folder.
    bool LoadHost(const std::string& text, std::initializer_list<const char*> referenced = {})
    {
        // The same host file is overwritten on each call; a test that loads several hosts in a row
        // never needs a second name.
        return LoadFile(Write("skins/host.qsml", text), referenced);
    }

    // Writes the file under the folder root and answers its path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = FolderRoot() + "/" + name;
        // Makes missing folders first, since opening the stream would not: "skins/more/b.qsml"
        // needs both "skins" and "more".
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a skin can read it.
        std::ofstream(path) << text;
        return path;
    }

    // A missing sub-skin is reported by the expectation, and at() then throws instead of reading
    // past the end.
    CFakeSubSkinFactory::CSubSkin& SubSkin(std::size_t index = 0)
    {
        EXPECT_LT(index, m_SubSkins.m_Made.size());
        return *m_SubSkins.m_Made.at(index);
    }
    std::string SubSkinName(std::size_t index = 0)
    {
        // The substitute text separates a sub-skin that has no name from one whose name is empty.
        return SubSkin(index).m_Widget.m_Name.value_or("(none)");
    }
    ::ModelDynamicObjects::Param* Level(std::size_t index = 0)
    {
        // Looked up anew on each call, because a reload of the sub-skin may replace the parameter;
        // don't keep the pointer across one.
        return WritableParam(SubSkin(index).m_SkinUI.m_Model, "level");
    }
    ::ModelDynamicObjects::String* String(const char* id)
    {
        // Null when the host publishes no string under the id, which the tests use to check that
        // nothing was published.
        return Interface<::ModelDynamicObjects::String>(m_SkinUI.m_Model, id, Ids::DataModel::ICaptureString::GUID);
    }
    ::ModelDynamicObjects::CustomProperty* Property(const char* id)
    {
        return Interface<::ModelDynamicObjects::CustomProperty>(m_SkinUI.m_Model, id,
                                                                 Ids::DataModel::ICaptureCustomProperty::GUID);
    }
    static const CSubSkinPersistentData* Data(const DataModel::Objects::IDynamicPropertyValue* value)
    {
        // The interface comes back untyped. The cast holds because the GUID asked for is that of
        // the very type cast to; a null value gives null.
        return value != nullptr ? static_cast<const CSubSkinPersistentData*>(value->GetInterface(
                                      Runtime::TTypeInfo<CSubSkinPersistentData>::GetInstance().GetGUID()))
                                : nullptr;
    }
    static CSubSkinPersistentData Saved(int type, const std::string& source, double level)
    {
        // Builds by hand what a saved state would hold, so a test can offer a source that no
        // loaded sub-skin ever had.
        CSubSkinPersistentData data;
        data.SetSourceType(type);
        data.SetSource(source.c_str());
        data.GetState().GetParams().emplace_back("level", level);
        return data;
    }
    int Warnings(const std::string& text) const { return CountOf(Texts(m_Log, Core::IMessageLog::kWarning), text); }

    CFakeSubSkinFactory m_SubSkins;
    std::string m_Skins;
};

TEST_F(SkinContainersTest, AWidgetWithOnlyAWidthTakesItsHeightFromItsChildren)
{
    ASSERT_TRUE(LoadHost("<SKIN><WIDGET width='200'><SWATCH id='inner' color='#FF0000' width='50' height='40'/></WIDGET>"
                     "<SWATCH color='#0000FF' width='10' height='10'/></SKIN>"))
        << ::testing::PrintToString(Errors());
    // The WIDGET has no id to find it by, so it is reached as the parent of its child.
    GUI::ILightWidget* widget = m_Swatches["inner"]->GetParent();
    ASSERT_NE(nullptr, widget);
    EXPECT_EQ(m_Root, widget->GetParent());
    EXPECT_EQ(Core::C2DSize(200, 40), widget->GetSize());
    // The child centred in the 200 pixels, the next sibling under the widget.
    EXPECT_EQ(kRed, Pixel(75, 0));
    // The child starts at (200 - 50) / 2 = 75, so it covers columns 75 to 124 and rows 0 to 39;
    // this is its last pixel, and column 74 is just outside.
    EXPECT_EQ(kRed, Pixel(124, 39));
    EXPECT_EQ(kGrey, Pixel(74, 20));
    // The sibling is centred over the same 200 pixels: (200 - 10) / 2 = 95, so columns 95 to 104,
    // and rows 40 to 49 below the widget.
    EXPECT_EQ(kBlue, Pixel(95, 40));
    EXPECT_EQ(kBlue, Pixel(104, 49));
    EXPECT_EQ(kGrey, Pixel(94, 45));
}

TEST_F(SkinContainersTest, ASubSkinLoadsItsFileAfterTheBuildAndPublishesItsSource)
{
    const std::string file = Write("skins/a.qsml", SubSkinText("file"));
    // Starts at a value no load count here reaches, so the check for 0 also fails if the AFTER
    // element never ran.
    std::size_t loadsSeenAfter = 99;
    m_Factory.AddCustomElementType("AFTER", new CBegin([&](const Containers::IConstNamedAttributes&) {
                                       loadsSeenAfter = static_cast<std::size_t>(SubSkin().m_Loads);
                                       return true;
                                   }),
                                   true);
    // Both sources are given and the file wins: the name read below is "file", not "text".
    ASSERT_TRUE(LoadHost("<SKIN><QSML_WIDGET id='q' src='" + file + "' innerQSML=\"" + Escaped("<SKIN name='text'/>") +
                         "\"/><AFTER/></SKIN>",
                     {"q.src", "q.innerQSML", "q.loaded"}))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(0u, loadsSeenAfter) << "not while the skin is being built";
    ASSERT_EQ(1u, m_SubSkins.m_Made.size());
    EXPECT_EQ(1, SubSkin().m_Loads);
    EXPECT_EQ("file", SubSkinName());
    // The sub-skin knows its host by address, not through a copy.
    EXPECT_EQ(&m_SkinUI, SubSkin().GetEnclosingSkin());
    EXPECT_EQ(kGreen, Pixel(10, 10));
    ASSERT_NE(nullptr, String("q.src"));
    EXPECT_STREQ(file.c_str(), String("q.src")->GetValue());
    EXPECT_STREQ("", String("q.innerQSML")->GetValue()) << "the text is not the source";
    ASSERT_NE(nullptr, ConstParam("q.loaded"));
    EXPECT_EQ(1.0, ConstParam("q.loaded")->GetValue());
    EXPECT_EQ("Loaded", ValueText(*ConstParam("q.loaded")));
    EXPECT_STREQ("Loaded", ConstParam("q.loaded")->GetInfo().GetName());
    Unload();

    // Neither source: an empty container that loads nothing.
    ASSERT_TRUE(LoadHost("<SKIN><QSML_WIDGET id='q'/></SKIN>", {"q.src", "q.loaded"}));
    // Opening the window is no trigger either: the load count stays at 0.
    Open();
    EXPECT_EQ(0, SubSkin().m_Loads);
    EXPECT_STREQ("", String("q.src")->GetValue());
    EXPECT_EQ("Not loaded", ValueText(*ConstParam("q.loaded")));
    Unload();

    // Nothing is published unless referenced; the text loads when there is no file.
    ASSERT_TRUE(LoadHost("<SKIN><QSML_WIDGET id='q' innerQSML=\"" + Escaped("<SKIN name='text'/>") + "\"/></SKIN>"));
    EXPECT_EQ("text", SubSkinName());
    EXPECT_EQ(nullptr, String("q.src"));
    EXPECT_EQ(nullptr, ConstParam("q.loaded"));
}

TEST_F(SkinContainersTest, WithoutImportedDefinesVariablesAndTemplatesStillReachTheSubSkin)
{
    const std::string file = Write("skins/sub.qsml", "<SKIN><RED_BOX/><T/></SKIN>");
    // The text stops inside the QSML_WIDGET tag, so each load below closes it with its own
    // attributes.
    const std::string host = "<SKIN><DEFINE><RED_BOX base_type='SWATCH' color='#FF0000' width='10' height='10'/>"
                             "</DEFINE><VARIABLE id='w' value='30'/><TEMPLATE id='T'><SWATCH color='#0000FF' "
                             "width='$w$' height='5'/></TEMPLATE><ROW><QSML_WIDGET src='" +
                             file + "' ";
    ASSERT_TRUE(LoadHost(host + "/></ROW></SKIN>")) << ::testing::PrintToString(Errors());
    // The sub-skin is as wide as its template's swatch, 30. The red box is centred at (30 - 10) /
    // 2 = 10 in rows 0 to 9, and the blue swatch follows in rows 10 to 14.
    EXPECT_EQ(kRed, Pixel(10, 5));
    EXPECT_EQ(kBlue, Pixel(15, 12));
    Unload();

    ASSERT_TRUE(LoadHost(host + "import_defines='false'/></ROW></SKIN>")) << ::testing::PrintToString(Errors());
    // At least one message, read from the sub-skin's own log and not the host's. Without the red
    // box the blue swatch moves up to rows 0 to 4.
    EXPECT_LE(1, CountOf(Texts(SubSkin().m_Log), "Skipping 'RED_BOX': unknown tag"));
    EXPECT_EQ(kBlue, Pixel(15, 2)) << "the template, with the variable's width";
    EXPECT_EQ(kBlue, Pixel(29, 2));
    EXPECT_EQ(Core::C2DSize(30, 5), m_Root->GetSize()) << "only the template's swatch";
}

TEST_F(SkinContainersTest, WritingThePublishedSourceReloadsOnlyForAnotherFile)
{
    Write("skins/a.qsml", SubSkinText("a"));
    Write("skins/b.qsml", SubSkinText("b"));
    ASSERT_TRUE(LoadHost("<SKIN><QSML_WIDGET id='q' src='a.qsml'/></SKIN>", {"q.src", "q.loaded"}))
        << ::testing::PrintToString(Errors());
    ASSERT_EQ("a", SubSkinName());
    ::ModelDynamicObjects::String* src = String("q.src");
    ASSERT_NE(nullptr, src);

    // The test makes no folder "x", so the path has to be reduced as text to match the file
    // already shown.
    src->SetValue("./x/../a.qsml");
    EXPECT_EQ(1, SubSkin().m_Loads) << "the same file, normalised";
    src->SetValue("b.qsml");
    EXPECT_EQ(2, SubSkin().m_Loads);
    EXPECT_EQ("b", SubSkinName());
    // The string keeps the text as written, not the full path it resolves to.
    EXPECT_STREQ("b.qsml", src->GetValue());
    EXPECT_EQ(1.0, ConstParam("q.loaded")->GetValue());

    src->SetValue("missing.qsml");
    EXPECT_EQ(0.0, ConstParam("q.loaded")->GetValue()) << "the load state follows the sub-skin";
    // A failed load must not stick: naming a good file afterwards brings the state back to loaded.
    src->SetValue("a.qsml");
    EXPECT_EQ(1.0, ConstParam("q.loaded")->GetValue());
}

TEST_F(SkinContainersTest, PersistentDataIsAlwaysPublishedAndBringsTheSubSkinBack)
{
    Write("skins/a.qsml", SubSkinText("a"));
    Write("skins/more/b.qsml", SubSkinText("b"));
    ASSERT_TRUE(LoadHost("<SKIN><QSML_WIDGET id='q' src='a.qsml' persistent='true' name='Layout'/></SKIN>"))
        << ::testing::PrintToString(Errors());
    ::ModelDynamicObjects::CustomProperty* property = Property("q.persistent_data");
    ASSERT_NE(nullptr, property) << "published without a reference";
    EXPECT_STREQ("Layout", property->GetInfo().GetName());

    // Saved with the host's state, through the XML data object.
    SubSkin().SetSrc("more/b.qsml");
    // Set after the change of source, as the reload brings a fresh level at its default of 0.
    Level()->SetValue(7.0);
    AppEngine::CModelState saved;
    m_SkinUI.m_Model.CaptureState(saved, nullptr, false);
    const AppEngine::CPropertyValue* entry = nullptr;
    for (const auto& p : saved.GetProperties())
    {
        entry = p.m_Name == "q.persistent_data" ? &p : entry;
    }
    ASSERT_NE(nullptr, entry) << "persistent";
    // The entry must hold the sub-skin's data type, otherwise Data would answer null.
    ASSERT_NE(nullptr, Data(entry->GetValue()));
    EXPECT_STREQ("more/b.qsml", Data(entry->GetValue())->GetSource());
    // Goes through the XML form and back, so what is applied later is what a stored state yields,
    // not the object captured here.
    Tests::CTestXmlDataObject stored;
    ASSERT_TRUE(saved.Serialize(stored));
    AppEngine::CModelState read;
    ASSERT_TRUE(read.DeSerialize(stored)) << stored.Text();

    // Another file of the skin's folders: reloaded, then the state applied.
    SubSkin().SetSrc("a.qsml");
    const int loads = SubSkin().m_Loads;
    m_SkinUI.m_Model.ApplyState(read);
    EXPECT_EQ(loads + 1, SubSkin().m_Loads);
    EXPECT_EQ("b", SubSkinName());
    // The reload itself gives 0, so 7 shows that the state was applied after the file was loaded,
    // not before.
    EXPECT_EQ(7.0, Level()->GetValue());
    EXPECT_EQ(0, Warnings(kRefused));

    // Another type of value: the element's own file with an empty state.
    property->SetValue(DataModel::Objects::CEmptyDynamicPropertyValue());
    EXPECT_EQ("a", SubSkinName());
    EXPECT_EQ(0.0, Level()->GetValue());
    EXPECT_EQ(0, Warnings(kRefused));
}

TEST_F(SkinContainersTest, ATextSubSkinIsSavedAsAStringAndItsOwnTextComesBack)
{
    const std::string text = SubSkinText("text");
    ASSERT_TRUE(LoadHost("<SKIN><QSML_WIDGET id='q' innerQSML=\"" + Escaped(text) + "\" persistent='true'/></SKIN>"))
        << ::testing::PrintToString(Errors());
    Level()->SetValue(4.0);
    const CSubSkinPersistentData* value = Data(&Property("q.persistent_data")->GetValue());
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(CSubSkinPersistentData::kString, value->GetSourceType());
    EXPECT_EQ(text, value->GetSource());
    Tests::CTestXmlDataObject stored;
    // Written while the level is 4; it then moves to 1, so the 4 read at the end can only come
    // from the stored data.
    ASSERT_TRUE(value->Serialize(stored));
    EXPECT_NE(std::string::npos, stored.Text().find("srcType=\"string\"")) << stored.Text();

    Level()->SetValue(1.0);
    CSubSkinPersistentData read;
    ASSERT_TRUE(read.DeSerialize(stored));
    Property("q.persistent_data")->SetValue(read);
    EXPECT_EQ(4.0, Level()->GetValue());
    EXPECT_EQ(1, SubSkin().m_Loads) << "the text shown already";
    EXPECT_EQ(0, Warnings(kRefused));
}

// A saved state is outside input: it brings back skin files of the skin's own folders only.
TEST_F(SkinContainersTest, ASavedSourceFromOutsideTheSkinFoldersIsRefused)
{
    // Three places matter here: the skin's folder holds a and d, "shared" beside it serves as root
    // path and holds c, and outside.qsml lies directly in the folder root, above both.
    Write("skins/a.qsml", SubSkinText("a"));
    Write("skins/d.qsml", SubSkinText("d"));
    Write("shared/c.qsml", SubSkinText("c"));
    const std::string outside = Write("outside.qsml", SubSkinText("outside"));
    struct Case
    {
        const char* m_Name;
        int m_Type;
        std::string m_Source;
        const char* m_RootPath;
        // The name of the sub-skin expected after the write, or null where the source must be
        // refused.
        const char* m_Shown;
    };
    // Paths are judged after they are resolved. "more/../../outside.qsml" starts in a sub-folder
    // but comes out one level above the skin's folder, so it is refused like "../outside.qsml". A
    // root path adds a permitted folder without taking the skin's own away.
    const Case cases[] = {
        {"an absolute path elsewhere", CSubSkinPersistentData::kFile, outside, "", nullptr},
        {"a path climbing out", CSubSkinPersistentData::kFile, "../outside.qsml", "", nullptr},
        {"a path climbing out of a sub-folder", CSubSkinPersistentData::kFile, "more/../../outside.qsml", "", nullptr},
        {"QSML text", CSubSkinPersistentData::kString, SubSkinText("outside"), "", nullptr},
        {"the skin folder with a root path", CSubSkinPersistentData::kFile, m_Skins + "/d.qsml", "../shared",
         "d"},
        {"the root path", CSubSkinPersistentData::kFile, "c.qsml", "../shared", "c"},
        {"the root path, absolute", CSubSkinPersistentData::kFile, FolderRoot() + "/shared/c.qsml", "../shared", "c"},
        {"out of the root path", CSubSkinPersistentData::kFile, "../outside.qsml", "../shared", nullptr},
    };
    for (const Case& c : cases)
    {
        // With a root path a relative source resolves against that path, where there is no
        // "a.qsml", so the element's own file is then named in full.
        const std::string own = std::string(*c.m_RootPath != 0 ? m_Skins + "/a.qsml" : "a.qsml");
        ASSERT_TRUE(LoadHost("<SKIN><QSML_WIDGET id='q' src='" + own + "' root_path='" + c.m_RootPath +
                         "' persistent='true'/></SKIN>"))
            << c.m_Name << ::testing::PrintToString(Errors());
        ASSERT_EQ("a", SubSkinName()) << c.m_Name;
        const int loads = SubSkin().m_Loads;
        Property("q.persistent_data")->SetValue(Saved(c.m_Type, c.m_Source, 9.0));
        // Holds for accepted and refused sources alike: a refusal concerns the source, while the
        // saved level still goes to the sub-skin shown.
        EXPECT_EQ(9.0, Level()->GetValue()) << c.m_Name << ": the model state is applied";
        if (c.m_Shown == nullptr)
        {
            EXPECT_EQ(loads, SubSkin().m_Loads) << c.m_Name << ": nothing of the refused source is read";
            EXPECT_EQ("a", SubSkinName()) << c.m_Name;
            EXPECT_EQ(1, Warnings(kRefused)) << c.m_Name;
            // The count above has already shown that the message is there once, so this loop can't
            // pass by finding nothing.
            for (int i = 0; i < m_Log.GetMessages().GetCount(); ++i)
            {
                const auto& message = m_Log.GetMessages()[i];
                if (message.m_Text == kRefused)
                {
                    EXPECT_EQ(0u, message.m_Level) << c.m_Name;
                }
            }
            // Matters most for the row with QSML text: the published data must describe the file
            // still shown, not take over the refused type.
            const CSubSkinPersistentData* value = Data(&Property("q.persistent_data")->GetValue());
            EXPECT_EQ(CSubSkinPersistentData::kFile, value->GetSourceType()) << c.m_Name;
        }
        else
        {
            EXPECT_EQ(c.m_Shown, SubSkinName()) << c.m_Name;
            EXPECT_EQ(0, Warnings(kRefused)) << c.m_Name;
        }
        // Removes the host, so the next row starts with a new sub-skin and its own load count.
        Unload();
    }
}

} // namespace
