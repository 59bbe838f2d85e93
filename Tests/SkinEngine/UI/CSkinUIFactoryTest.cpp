/*
 * Runs the skin UI factory against fake hosts: small skins are given as strings or temporary
 * files, and the tests then read the log, the recording widget, the fake skin UI's model and the
 * handler's build context. A load has two passes. The pre-parse collects the identifiers that
 * elements name, and the build then creates the objects, links them and runs the open commands.
 * Some tests publish objects between the passes, because a referenced object must exist by the
 * time of linking. Others push and pop on the handler's context directly, without a parse.
 * Unloading runs the recorded undo commands, so it has to come before the bound widgets and
 * controls are destroyed.
 */
#include "Morvane/SkinEngine/UI/CSkinUIFactory.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Layout/CGroupLayoutCell.h"
#include "Morvane/Layout/CLayoutOptions.h"
#include "Morvane/Layout/CTableLayoutCell.h"
#include "Morvane/SkinEngine/UI/ISkinUIElementBuilder.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"
#include "Morvane/SkinEngine/UI/SkinUIElementTable.h"
#include "Morvane/SkinEngine/Widget/CGUISubSkinLightWidget.h"
#include "Morvane/SkinEngine/Widget/CWidgetOpenList.h"

#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/FakeSkinHost.h"
#include "Support/FunctionCommand.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace
{
using namespace SkinModelFactoryTest;
using namespace FakeSkinHost;

// A begin or end handler over a lambda, for the small test elements.
class CBegin : public CSkinParser::BeginHandler
{
public:
    // The callable is moved in, but what a lambda captures by reference is not copied. The tests
    // capture their own locals, so such a handler may only run while those locals are alive.
    explicit CBegin(std::function<bool(const Containers::IConstNamedAttributes&)> call)
        : m_Call(std::move(call))
    {
    }
    // The callable's answer is the handler's answer: false fails the element and with it the load,
    // as the FAIL element shows.
    bool Execute(const Containers::IConstNamedAttributes& attributes) override { return m_Call(attributes); }

private:
    // Calling an empty std::function throws, so a real callable is required here.
    std::function<bool(const Containers::IConstNamedAttributes&)> m_Call;
};

class CEnd : public CSkinParser::EndHandler
{
public:
    explicit CEnd(std::function<bool()> call) : m_Call(std::move(call)) {}
    bool Execute() override { return m_Call(); }

private:
    std::function<bool()> m_Call;
};

// GoogleTest creates a new fixture object for each test, so the log, the published objects and the
// registered elements do not carry over from one test to the next. Loads within one test do share
// them, which is why several tests clear the log or reset the build state in between.
class SkinUIFactoryTest : public ::testing::Test
{
protected:
    // The unload commands reach the widget, which goes before the skin UI.
    ~SkinUIFactoryTest() override { m_SkinUI.Unload(); }

    Strings Info() const { return Texts(m_Log, Core::IMessageLog::kInformation); }
    Strings Errors() const { return Texts(m_Log, Core::IMessageLog::kError); }
    CSkinUIElementsHandler& Handler() { return m_Factory.GetHandler(); }
    // The set of identifiers that the pre-parse marked. It belongs to the model, so it can be read
    // before any object has been built.
    ISkinModelExposure& Referenced() { return *m_SkinUI.m_Model.GetReferencedIds(); }

    // A CELL-like element: the common begin and end, so tests can read what it defined.
    void RegisterStyleElement()
    {
        m_Factory.AddCustomElementType(
            "BOX",
            new CBegin(
                [this](const Containers::IConstNamedAttributes& attributes)
                {
                    // The common begin runs first, so the values recorded below already include
                    // this element's own attributes. Its result is held back until the end, so an
                    // element with an invalid attribute still leaves one entry in each vector.
                    const bool ok = BeginElement(Handler().GetContext(), attributes, false);
                    // The scale factor is read as the text stored in the parser's variable, so
                    // tests compare strings: zoom 1.25 with scaling 2 is seen as "2.5".
                    m_Seen.push_back(Handler().GetContext().GetParser()->GetVariables().GetValue(
                        CSkinUIElementsHandler::kPixelScaleFactor));
                    m_Colors.push_back(Handler().GetContext().GetTopTextColor());
                    m_Escapements.push_back(Handler().GetContext().GetTopFontEscapement());
                    // This is the size after scaling and rounding, not the size the font was
                    // declared with.
                    m_FontSizes.push_back(
                        Handler().GetContext().GetTopFont().m_Font->GetDescription().GetSize());
                    return ok;
                }),
            true);
    }

    // Loads a skin, optionally running a callback between the two passes. The callback is where a
    // test plays the owner that publishes objects. It is not called when the pre-parse fails, and
    // the result is then false.
    bool Load(const char* text, const std::function<void()>& beforeBuild = {})
    {
        // A default-constructed std::function tests as false. Without a callback the load does its
        // own pre-parse, so nothing needs splitting.
        if (!beforeBuild)
        {
            return m_Factory.LoadSkinString(text, nullptr);
        }
        if (!m_Factory.PreParseSkinString(text))
        {
            return false;
        }
        // At this point the referenced identifiers are known but nothing is linked yet. The load
        // that follows uses the pre-parse already done and does not repeat it.
        beforeBuild();
        return m_Factory.LoadSkinString(text, nullptr);
    }

    // Members are built in this order and destroyed in reverse. The log comes first because the
    // parser, the skin UI and the factory are given its address, and it must outlive them.
    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CFakeSkinUI m_SkinUI{&m_Log};
    // Holds on to the skin UI, so it is declared after it and destroyed before it. Unloading in
    // the fixture's destructor still finds this widget alive, because a destructor's body runs
    // before the members go.
    CRecordingSkinWidget m_Widget{m_SkinUI};
    CSkinUIFactory m_Factory{&m_Log, &m_Parser, &m_Widget, nullptr};
    // This vector and the three below share an index: entry n of each belongs to the nth BOX
    // begun, in document order, with a nested BOX following its parent.
    std::vector<std::string> m_Seen;
    std::vector<Graphics::RGBColor> m_Colors;
    std::vector<double> m_Escapements;
    std::vector<int> m_FontSizes;
};

// What building a model logs, in order. Loading a skin from a string puts two messages before
// these and two after them.
const Strings kModelPhases = {"Pre-Linking objects (managing dynamic collections)...",
                              "Pre-Compiling Collections...",
                              "Storing objects information...",
                              "Setting up collections count...",
                              "Linking objects...",
                              "Executing Post Build Commands",
                              "Cleaning..."};

// The head is taken by value, so a caller's vector stays unchanged and calls can be nested to join
// three lists.
Strings Concat(Strings head, const Strings& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(SkinUIFactoryTest, LoadsLogTheirPassesAndPhasesInOrder)
{
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN/>", nullptr)) << ::testing::PrintToString(Texts(m_Log));
    // The whole information log is compared: two pass messages, the seven model phases and two
    // closing messages, eleven in all. An extra, missing or swapped message fails the test.
    EXPECT_EQ(Concat(Concat({"Pre-Parsing the skin...", "Parsing the string..."}, kModelPhases),
                     {"Executing Post Open Commands", "Building widgets..."}),
              Info());

    Morvane::Tests::TemporaryFolder folder;
    const std::string path = folder.Path() + "/skin.qsml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the load opens it.
    std::ofstream(path) << "<SKIN/>";
    m_Log.Clear();
    ASSERT_TRUE(m_Factory.LoadSkinFile(path.c_str(), nullptr));
    const Strings info = Info();
    // Stops the test here if the log is too short, since the next two checks index into it.
    ASSERT_GE(info.size(), 2u);
    // The file path words its two pass messages differently from the string path above, so they
    // are checked separately.
    EXPECT_EQ("Pre-Parsing the model...", info[0]);
    EXPECT_EQ("Parsing the skin...", info[1]);
    EXPECT_EQ("2.4", std::string(CSkinUIFactory::GetLanguageVersion()));
    EXPECT_EQ("2.4", m_Widget.m_EngineVersion.value_or(""));
}

// Whichever pass fails, a load logs the fatal error exactly once. A pre-parse called on its own
// only answers false and leaves that message to its caller.
TEST_F(SkinUIFactoryTest, FailedPassesLogTheFatalErrorButPreParsesAloneLogNothing)
{
    EXPECT_FALSE(m_Factory.LoadSkinString("<SKIN>", nullptr));
    EXPECT_EQ(1, CountOf(Errors(), "Fatal error: skin loading failed"));
    // A build pass that fails: an element handler answering false.
    m_Factory.AddCustomElementType(
        "FAIL", new CBegin([](const Containers::IConstNamedAttributes&) { return false; }), true);
    m_Log.Clear();
    EXPECT_FALSE(m_Factory.LoadSkinString("<SKIN><FAIL/></SKIN>", nullptr));
    EXPECT_EQ(1, CountOf(Errors(), "Fatal error: skin loading failed"));

    // The failed load above left one fatal error in the log, which would spoil the count of zero
    // below.
    m_Log.Clear();
    EXPECT_FALSE(m_Factory.PreParseSkinString("<SKIN>"));
    EXPECT_FALSE(m_Factory.IsPreParsed());
    EXPECT_EQ(0, CountOf(Texts(m_Log), "Fatal error: skin loading failed"));
}

// One load uses up one pre-parse. The explicit pre-parse serves the first load, so the message
// appears once; the two later loads have none waiting and each runs its own, which gives two.
TEST_F(SkinUIFactoryTest, PreParsesOncePerLoad)
{
    ASSERT_TRUE(m_Factory.PreParseSkinString("<SKIN/>"));
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN/>", nullptr));
    EXPECT_EQ(1, CountOf(Info(), "Pre-Parsing the skin..."));
    m_Log.Clear();
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN/>", nullptr));
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN/>", nullptr));
    EXPECT_EQ(2, CountOf(Info(), "Pre-Parsing the skin..."));
}

TEST_F(SkinUIFactoryTest, PixelScaleFactorIsWrittenWithTwentyDigitsInTheClassicLocale)
{
    const std::pair<double, const char*> cases[] = {{1.0, "1"},
                                                    {1.5, "1.5"},
                                                    {1.1, "1.1000000000000000888"},
                                                    {1e25, "1.0000000000000000906e+25"},
                                                    {-2.5e-7, "-2.4999999999999998869e-07"},
                                                    {HUGE_VAL, "inf"}};
    for (const auto& [value, text] : cases)
    {
        Core::CCharString out;
        CSkinUIBuildContext::FormatScaleFactor(value, out);
        EXPECT_STREQ(text, out.GetString()) << value;
    }
    // A CELL-like element with scaling 2 at zoom 1.25.
    RegisterStyleElement();
    // The zoom has to be set before the load, because the factor is worked out while the element
    // begins: 1.25 times the element's 2 gives 2.5.
    m_SkinUI.m_Zoom = 1.25;
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN><BOX scaling=\"2\"/></SKIN>", nullptr));
    ASSERT_EQ(1u, m_Seen.size());
    EXPECT_EQ("2.5", m_Seen[0]);
    // A reused factory pre-parses with the element scaling back at 1.0.
    m_Factory.ResetBuildState();
    EXPECT_EQ(1.0, Handler().GetContext().GetElementScaling());
}

// Checks the defaults first, then odd spellings, then the accepted ones. With no attributes,
// information is off, warnings are on, and the optional values are never handed to the widget, so
// they remain unset.
TEST_F(SkinUIFactoryTest, SkinAttributesConfigureTheSkinWidget)
{
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN/>", nullptr));
    EXPECT_FALSE(m_Widget.m_ShowInfo);
    EXPECT_TRUE(m_Widget.m_ShowWarnings);
    EXPECT_FALSE(m_Widget.m_Name.has_value());
    EXPECT_FALSE(m_Widget.m_Author.has_value());
    EXPECT_FALSE(m_Widget.m_Comment.has_value());
    EXPECT_FALSE(m_Widget.m_RefreshPriority.has_value());

    ASSERT_TRUE(
        m_Factory.LoadSkinString("<SKIN show_info=\"TRUE\" show_warnings=\"no\" name=\"n\" author=\"a\" "
                                 "comment=\"c\" language_version=\"1.0\" refresh_priority=\"high\"/>",
                                 nullptr));
    // "TRUE" and "no" are not taken as booleans, so both switches keep their defaults. The
    // lower-case "true" and "false" in the loop below do change them.
    EXPECT_FALSE(m_Widget.m_ShowInfo);
    EXPECT_TRUE(m_Widget.m_ShowWarnings);
    EXPECT_EQ("n", m_Widget.m_Name.value_or(""));
    EXPECT_EQ("a", m_Widget.m_Author.value_or(""));
    EXPECT_EQ("c", m_Widget.m_Comment.value_or(""));
    // The skin's declared version is passed on as written, even though it differs from the
    // engine's own 2.4.
    EXPECT_EQ("1.0", m_Widget.m_LanguageVersion.value_or(""));
    // The 99 stands for "never set". It is none of the priorities in use, so an unset value cannot
    // pass as a real one.
    EXPECT_EQ(2u, m_Widget.m_RefreshPriority.value_or(99));

    // An unrecognised word is passed on as 0. That differs from leaving the attribute out, which
    // passes nothing at all.
    const std::pair<const char*, unsigned> priorities[] = {{"normal", 1}, {"high", 2}, {"other", 0}};
    for (const auto& [text, priority] : priorities)
    {
        const std::string skin =
            std::string("<SKIN show_info=\"true\" show_warnings=\"false\" refresh_priority=\"") + text +
            "\"/>";
        // The same factory and widget serve every round, so each load has to overwrite the
        // priority left by the round before.
        ASSERT_TRUE(m_Factory.LoadSkinString(skin.c_str(), nullptr));
        EXPECT_EQ(priority, m_Widget.m_RefreshPriority.value_or(99)) << text;
        EXPECT_TRUE(m_Widget.m_ShowInfo);
        EXPECT_FALSE(m_Widget.m_ShowWarnings);
    }
}

// Goes through the four forms of the attribute: a known identifier, an unknown one, an empty one
// and none at all. The skin is unloaded after each of the first three, so that the next starts
// without a bound action.
TEST_F(SkinUIFactoryTest, RightClickActionBindsAtLinkingAndIsClearedAtUnload)
{
    // A known action, published by the owner between the passes, after the SKIN element was read.
    const char* skin = "<SKIN right_click_action=\"act\"/>";
    ASSERT_TRUE(Load(skin,
                     [this]
                     {
                         // The pre-parse has already marked the identifier, which is how an owner
                         // can tell that this action is wanted before it publishes it.
                         EXPECT_TRUE(Referenced().IsExposed("act"));
                         m_SkinUI.m_Model.AddAction(
                             "act", std::make_unique<DataModel::Objects::CAction>(nullptr, false), nullptr);
                     }))
        << ::testing::PrintToString(Errors());
    EXPECT_NE(nullptr, m_Widget.GetContextAction());
    // Unloading runs the undo command recorded at linking, which takes the action off the widget
    // again.
    m_SkinUI.Unload();
    EXPECT_EQ(nullptr, m_Widget.GetContextAction());

    // An unknown one: the lookup's message, no action, a failed load.
    m_Log.Clear();
    EXPECT_FALSE(m_Factory.LoadSkinString("<SKIN right_click_action=\"nothing\"/>", nullptr));
    EXPECT_EQ(1, CountOf(Errors(), "nothing: Unknown identifier (object does not exist)."))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(nullptr, m_Widget.GetContextAction());
    m_SkinUI.Unload();

    // Empty: an owned action that runs nothing.
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN right_click_action=\"\"/>", nullptr));
    // An assertion rather than an expectation, because the action is executed two lines below.
    ASSERT_NE(nullptr, m_Widget.GetContextAction());
    // No object in the model stands behind an empty identifier, so the widget is told that the
    // action is its own.
    EXPECT_TRUE(m_Widget.m_ActionOwned);
    m_Widget.GetContextAction()->Execute();
    // Even an action that runs nothing records one undo command, so that unloading can clear it
    // from the widget.
    EXPECT_EQ(1u, m_SkinUI.m_Disconnects.size());
    m_SkinUI.Unload();
    EXPECT_EQ(nullptr, m_Widget.GetContextAction());

    // Absent: cleared, not owned, and nothing to undo at unload.
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN/>", nullptr));
    EXPECT_EQ(nullptr, m_Widget.GetContextAction());
    EXPECT_FALSE(m_Widget.m_ActionOwned);
    EXPECT_TRUE(m_SkinUI.m_Disconnects.empty());
}

// The default background is a colour drawer. Once the handler's root state names an enclosing
// cell, the skin gets a transparent empty drawer instead.
TEST_F(SkinUIFactoryTest, BackgroundIsBlackUnlessTheSkinSitsInARootCell)
{
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN/>", nullptr));
    // The cast yields null for any other kind of drawer, so the assertion below is the check of
    // the type.
    auto* color = dynamic_cast<Graphics::CColorDrawer*>(m_Widget.m_Background.get());
    ASSERT_NE(nullptr, color);

    Layout::CGroupLayoutCell root(0, 0, 0, 0, 0, Layout::ELayoutType{});
    CSkinUIElementsHandler::CHandlerState state;
    state.m_RootCell = &root;
    // The root state stays with the handler and takes effect in the load that follows, so it must
    // be set before it.
    Handler().SetRootState(state);
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN/>", nullptr));
    auto* empty = dynamic_cast<Graphics::C2DEmptyGraphics*>(m_Widget.m_Background.get());
    ASSERT_NE(nullptr, empty);
    EXPECT_TRUE(empty->IsTransparent());
    // The root cell is a local and dies before the fixture does. Resetting drops the handler's
    // pointer to it.
    m_Factory.ResetBuildState();
}

// With a percent sign the number is divided by 100, so "50%" gives 0.5. Without one it is read as
// it stands and limited to the range 0 to 1, so "1.5" gives 1 and "-3" gives 0.
TEST_F(SkinUIFactoryTest, WindowOpacityIsLimitedAndReadAsAPercentageWithPercentSign)
{
    const std::pair<const char*, double> cases[] = {{"50%", 0.5}, {"1.5", 1.0}, {"-3", 0.0}, {"0.25", 0.25}};
    for (const auto& [text, opacity] : cases)
    {
        // Starts from a value that no case expects, so a load that left the opacity alone would be
        // noticed.
        m_Widget.m_Opacity = 0.7;
        const std::string skin = std::string("<SKIN window.opacity=\"") + text + "\"/>";
        ASSERT_TRUE(m_Factory.LoadSkinString(skin.c_str(), nullptr));
        EXPECT_DOUBLE_EQ(opacity, m_Widget.m_Opacity) << text;
    }
    m_Widget.m_Opacity = 0.7;
    // An empty attribute counts as not given: the widget keeps the 0.7 it had.
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN window.opacity=\"\"/>", nullptr));
    EXPECT_DOUBLE_EQ(0.7, m_Widget.m_Opacity);
}

// The two window objects exist only for skins that refer to them. The first load names neither and
// finds nothing; the second names both through ordinary elements, whose identifiers the pre-parse
// collects.
TEST_F(SkinUIFactoryTest, WindowObjectsArePublishedWhenReferenced)
{
    // Nothing refers to them: nothing is published.
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN/>", nullptr));
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("window.opacity"));
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("window.loaded"));

    const char* skin = "<SKIN><IMAGE_PARAM_KNOB param_id=\"window.opacity\"/><PARAM_TEXT "
                       "param_id=\"window.loaded\"/></SKIN>";
    ASSERT_TRUE(m_Factory.LoadSkinString(skin, nullptr)) << ::testing::PrintToString(Errors());
    ModelDynamicObjects::Param* opacity = WritableParam(m_SkinUI.m_Model, "window.opacity");
    ASSERT_NE(nullptr, opacity);
    EXPECT_STREQ("Window Opacity", opacity->GetInfo().GetName());
    EXPECT_EQ(0.0, opacity->GetInfo().GetMin());
    EXPECT_EQ(1.0, opacity->GetInfo().GetMax());
    // The parameter is a view of the widget with no copy of the value. Setting 0.3 changes the
    // widget at once, and the 0.6 written straight to the widget below is read back through the
    // parameter.
    opacity->SetValue(0.3);
    EXPECT_DOUBLE_EQ(0.3, m_Widget.m_Opacity);
    m_Widget.m_Opacity = 0.6;
    EXPECT_DOUBLE_EQ(0.6, opacity->GetValue());

    ModelDynamicObjects::ConstParam* loaded = ReadOnlyParam(m_SkinUI.m_Model, "window.loaded");
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ("Window Loaded", loaded->GetInfo().GetName());
    // The loaded state can be read but not set, so asking for it as a writable parameter finds
    // nothing.
    EXPECT_EQ(nullptr, WritableParam(m_SkinUI.m_Model, "window.loaded"));
    EXPECT_EQ(0.0, loaded->GetValue());
    int changes = 0;
    Morvane::Tests::CFunctionCommand listener([&changes] { ++changes; });
    Core::ICommand* pointer = &listener;
    loaded->GetValueChangedEvent().Connect(pointer);
    // Opening the widget moves the value from 0 to 1 and raises the change event exactly once.
    m_Widget.SetOpen(true);
    EXPECT_EQ(1.0, loaded->GetValue());
    EXPECT_EQ(1, changes);
    // The listener is a local and the parameter outlives it, so it is disconnected before it goes
    // out of scope.
    loaded->GetValueChangedEvent().Disconnect(pointer, false);
}

// The size is asserted first because taking the front or back of an empty list is undefined. Each
// name must then also lead to a factory, so a name without an implementation fails.
TEST_F(SkinUIFactoryTest, RegistersTheTwelveActionTypesAsBuiltIn)
{
    ASSERT_EQ(12u, CSkinUIElementsHandler::GetActionTypeNames().size());
    EXPECT_STREQ("DisplayFileOpenDialog", CSkinUIElementsHandler::GetActionTypeNames().front());
    EXPECT_STREQ("SaveObject", CSkinUIElementsHandler::GetActionTypeNames().back());
    for (const char* name : CSkinUIElementsHandler::GetActionTypeNames())
    {
        EXPECT_NE(nullptr, Handler().GetModelFactory().FindActionFactory(name)) << name;
    }
}

// Every QSML element type of the skin has a builder, and each is registered once.
TEST(SkinUIElementTableTest, EveryElementTypeHasABuilder)
{
    const std::span<const SSkinUIElementRow> table = GetSkinUIElementTable();
    EXPECT_EQ(63u, table.size());
    std::set<std::string> seen;
    for (const SSkinUIElementRow& row : table)
    {
        EXPECT_NE(nullptr, row.m_Builder) << row.m_Element;
        // Inserting returns false for a name already in the set. A doubled row would otherwise go
        // unnoticed, because a later registration silently replaces the earlier one.
        EXPECT_TRUE(seen.insert(row.m_Element).second) << row.m_Element;
    }
}

// The vocabulary in the order it registers, with the elements that register no end (they push
// nothing) and those without a pre-parse step (they name no identifier).
TEST(SkinUIElementTableTest, ListsTheVocabularyInRegistrationOrder)
{
    const std::vector<std::string> expected = {"LOAD_FONT",
                                               "COLUMN",
                                               "ROW",
                                               "CELL",
                                               "LAYER_STACK",
                                               "TABLE",
                                               "TABLE_ROW",
                                               "IMAGE_GROUP_BOX",
                                               "WINDOW",
                                               "WIDGET",
                                               "CANVAS",
                                               "QSML_WINDOW",
                                               "QSML_WIDGET",
                                               "svg",
                                               "TEXT",
                                               "TEXT_FIELD",
                                               "TEXT_EDIT_BOX",
                                               "IMAGE",
                                               "IMAGE_PARAM_BUTTON",
                                               "IMAGE_PARAM_TOGGLE_SWITCH",
                                               "INVISIBLE_PARAM_TOGGLE_SWITCH",
                                               "IMAGE_PARAM_SLIDER",
                                               "IMAGE_PARAM_METER",
                                               "IMAGE_PARAM_LINEAR_METER",
                                               "IMAGE_PARAM_KNOB",
                                               "IMAGE_PARAM_MENU_BUTTON",
                                               "INVISIBLE_PARAM_MENU_BUTTON",
                                               "XYZ_PARAM_SCRATCH_PAD",
                                               "XYZ_IMAGE_PARAM_JOYSTICK",
                                               "XY_PARAM_PAD",
                                               "XY_ZOOM_SELECT_PAD",
                                               "PARAM_TEXT",
                                               "PARAM_TEXT_EDIT_BOX",
                                               "INVISIBLE_PARAM_BUTTON",
                                               "PARAM_TEXT_CONTROL",
                                               "PARAM_TOOLTIP",
                                               "TOOLTIP",
                                               "RULER",
                                               "COLOR_SCALE",
                                               "GRID",
                                               "CURVE_GRAPH",
                                               "XY_CURVES_GRAPH",
                                               "CURVE_GRID",
                                               "CURVE_XSCALE",
                                               "CURVE_YSCALE",
                                               "CURVE_OVER_TIME_COLOR_MAP",
                                               "SURFACE_COLORMAP_2DPLOT",
                                               "IMAGE_ACTION_BUTTON",
                                               "INVISIBLE_ACTION_BUTTON",
                                               "POPUP_MENU",
                                               "MENU_ITEM",
                                               "MENU_SEPARATOR",
                                               "FILE_SELECT_MENU",
                                               "VIEW_3D",
                                               "XY_CURVES_3D",
                                               "COLOR_SURFACE_3D",
                                               "GRID_3D",
                                               "GL_OBJECT_3D",
                                               "COLLECTION",
                                               "FOREACH",
                                               "SYSTEM_PARAM_CHECKBOX",
                                               "SYSTEM_PARAM_DROPDOWN_LIST",
                                               "SYSTEM_ACTION_BUTTON"};
    // Changing an element so that it starts or stops pushing something means updating this set
    // together with its builder.
    const std::set<std::string> withoutEnd = {"LOAD_FONT", "PARAM_TOOLTIP", "TOOLTIP", "MENU_SEPARATOR",
                                              "FILE_SELECT_MENU"};
    const std::set<std::string> withoutPreParse = {"LOAD_FONT",      "COLUMN",     "ROW",       "CELL",
                                                   "LAYER_STACK",    "TABLE",      "TABLE_ROW", "POPUP_MENU",
                                                   "MENU_SEPARATOR", "COLLECTION", "FOREACH"};
    std::vector<std::string> names;
    for (const SSkinUIElementRow& row : GetSkinUIElementTable())
    {
        names.emplace_back(row.m_Element);
        // The comparison works both ways: a listed element that has an end fails, and so does an
        // unlisted one that has none. The pre-parse check below works alike.
        EXPECT_EQ(withoutEnd.count(row.m_Element) == 0, row.m_Builder->HasEnd()) << row.m_Element;
        EXPECT_EQ(withoutPreParse.count(row.m_Element) == 0, row.m_Builder->HasPreParse()) << row.m_Element;
    }
    // Comparing the whole vector catches a missing, added or moved row, where the count in the
    // test above would miss a swap.
    EXPECT_EQ(expected, names);
}

TEST_F(SkinUIFactoryTest, ALaterRegistrationReplacesTheEarlierOne)
{
    // The handlers count their calls and still answer true, since the incremented counter is above
    // zero. A false would fail the parse.
    int first = 0;
    int second = 0;
    Handler().RegisterElement(
        "X", new CBegin([&](const Containers::IConstNamedAttributes&) { return ++first > 0; }), nullptr);
    Handler().RegisterElement(
        "X", new CBegin([&](const Containers::IConstNamedAttributes&) { return ++second > 0; }), nullptr);
    // Uses the parser directly, without the factory's two passes, so the counts are those of a
    // single parse.
    ASSERT_TRUE(m_Parser.ParseString("<SKIN><X/></SKIN>"));
    EXPECT_EQ(0, first);
    EXPECT_EQ(1, second);
}

// The five BOX elements are recorded in this order: 0 is the red outer one, 1 is nested in it, 2
// has the formula "2*0.5", 3 the invalid "abc" and 4 the scaling 1.5.
TEST_F(SkinUIFactoryTest, ElementsInheritStyleAndScaleTheirFont)
{
    RegisterStyleElement();
    // The load as a whole is expected to fail because of "abc".
    ASSERT_TRUE(
        m_Factory.LoadSkinString(
            "<SKIN><BOX text_color=\"#FF0000\" font_escapement=\"90\"><BOX/></BOX><BOX scaling=\"2*0.5\"/>"
            "<BOX scaling=\"abc\"/><BOX scaling=\"1.5\"/></SKIN>",
            nullptr) == false);
    // The invalid formula fails its element and keeps 1.0.
    EXPECT_EQ(1, CountOf(Errors(), "Line 1:'abc' is an invalid formula."))
        << ::testing::PrintToString(Errors());
    // All five begins ran, so the failing element did not stop the ones after it.
    ASSERT_EQ(5u, m_Seen.size());
    const Graphics::RGBColor red{255, 0, 0};
    const Graphics::RGBColor black{0, 0, 0};
    EXPECT_EQ(red, m_Colors[0]);
    // The nested element sets no colour and takes its parent's. Element 2 follows the parent's end
    // and is black again, so the end did take the style off. The escapement below goes the same
    // way, 90 and then 0.
    EXPECT_EQ(red, m_Colors[1]);
    EXPECT_EQ(black, m_Colors[2]);
    EXPECT_EQ(90.0, m_Escapements[1]);
    EXPECT_EQ(0.0, m_Escapements[2]);
    // The formula is evaluated, and 2 times 0.5 is written as "1". Element 3 shows the same text
    // for another reason: its formula failed and the scaling stayed at 1.
    EXPECT_EQ("1", m_Seen[2]);
    EXPECT_EQ("1", m_Seen[3]);
    // Element 0 has no scaling, so its size is the unscaled one.
    const int base = m_FontSizes[0];
    EXPECT_EQ(base, m_FontSizes[3]);
    // The scaled size is rounded to the nearest whole number, with halves away from zero: a base
    // of 11 would give 16.5 and so 17.
    EXPECT_EQ(static_cast<int>(std::lround(base * 1.5)), m_FontSizes[4]);
}

// An end must tolerate having nothing to undo, as after a begin that failed early. The depths are
// unsigned, so a pop that merely decremented would wrap round to a huge number; they have to
// remain 0.
TEST_F(SkinUIFactoryTest, EndsWithNothingPushedChangeNothing)
{
    EndElement(Handler().GetContext());
    Handler().GetContext().PopWidgetContext();
    EXPECT_TRUE(EndRecordedElement(Handler().GetContext()));
    EXPECT_EQ(0u, Handler().GetContext().Style().GetDepth());
    EXPECT_EQ(0u, Handler().GetContext().GetContextDepth());
    // An element whose begin pushed nothing leaves the enclosing element's context alone.
    Handler().GetContext().PushWidgetContext({}, {});
    // Records that the latest element pushed nothing. The end that follows pops only what was
    // recorded, so the context pushed above remains and the depth is still 1.
    Handler().GetContext().RecordPushed({});
    EndRecordedElement(Handler().GetContext());
    EXPECT_EQ(1u, Handler().GetContext().GetContextDepth());
}

// Stand-ins for the widgets: only their addresses matter to the sibling records.
GUI::ILightWidget* Light(int n)
{
    // Distinct made-up addresses, 16 bytes apart: Light(1) is 0x1010 and Light(2) is 0x1020. They
    // may be stored and compared but never dereferenced.
    return reinterpret_cast<GUI::ILightWidget*>(0x1000 + 16 * n);
}
GUI::IWidget* Native(int n)
{
    // Starts at another base than the light widgets, so for the small numbers used here the two
    // kinds never share an address. The windows below have a third base.
    return reinterpret_cast<GUI::IWidget*>(0x2000 + 16 * n);
}
GUI::IWindow* Window(int n)
{
    return reinterpret_cast<GUI::IWindow*>(0x3000 + 16 * n);
}

TEST_F(SkinUIFactoryTest, PoppedContextsUpdateTheParentsSiblingRecord)
{
    // One row per rule. The parent context is pushed first and the popped one on top of it with
    // its own sibling record; the expected record is what the parent's slot must hold after the
    // pop.
    struct SCase
    {
        const char* m_Name;
        SWidgetContext m_Parent;
        SWidgetContext m_Popped;
        SSiblingRecord m_PoppedSibling;
        SSiblingRecord m_Expected;
    };
    // A popped context with a new native widget or window becomes the parent's last sibling
    // itself: Native(2) over Native(1) leaves Native(2). With the same native widget or window it
    // adds no sibling of its own, so what was created inside it moves up: Native(1) over Native(1)
    // hands up Native(3). A change of light widget alone leaves the parent's record empty.
    const SCase cases[] = {
        {"nested native widget",
         {nullptr, Native(1), Light(1)},
         {nullptr, Native(2), Light(2)},
         {},
         {nullptr, Native(2), Light(2)}},
        {"same native parent hands up its last native",
         {nullptr, Native(1), Light(1)},
         {nullptr, Native(1), Light(1)},
         {nullptr, Native(3), nullptr},
         {nullptr, Native(3), nullptr}},
        {"light only: nothing", {nullptr, Native(1), Light(1)}, {nullptr, nullptr, Light(2)}, {}, {}},
        {"new window",
         {Window(1), nullptr, nullptr},
         {Window(2), nullptr, nullptr},
         {},
         {Window(2), nullptr, nullptr}},
        {"same window hands up its last window",
         {Window(1), nullptr, nullptr},
         {Window(1), nullptr, nullptr},
         {Window(3), nullptr, nullptr},
         {Window(3), nullptr, nullptr}},
    };
    for (const SCase& row : cases)
    {
        // Clears the parent context left over from the previous row, which this loop never pops.
        m_Factory.ResetBuildState();
        Handler().GetContext().PushWidgetContext(row.m_Parent, {});
        Handler().GetContext().PushWidgetContext(row.m_Popped, row.m_PoppedSibling);
        Handler().GetContext().PopWidgetContext();
        // After the pop the current slot belongs to the parent context, which is the one under
        // test.
        const SSiblingRecord& slot = Handler().GetContext().GetCurrentSlot();
        EXPECT_EQ(row.m_Expected.m_LastWindow, slot.m_LastWindow) << row.m_Name;
        EXPECT_EQ(row.m_Expected.m_LastNative, slot.m_LastNative) << row.m_Name;
        EXPECT_EQ(row.m_Expected.m_LastLight, slot.m_LastLight) << row.m_Name;
    }
}

TEST_F(SkinUIFactoryTest, ResetForgetsEveryPointerIntoTheUnloadedSkin)
{
    // A parse that stopped midway leaves its pushes behind.
    Handler().GetContext().PushOpenList(&m_SkinUI.m_OpenList);
    Handler().GetContext().PushWidgetContext({}, {});
    // This address and the one below are made up. Resetting has to forget such pointers without
    // following them.
    Handler().GetContext().Menus().SetCurrentPopupMenu(reinterpret_cast<::CPopupMenuWidget*>(0x10));
    Handler().GetContext().Objects3D().Push(reinterpret_cast<DataModel::GUIWidgets::I3DObject*>(0x20));
    Layout::CGroupLayoutCell window(0, 0, 0, 0, 0, Layout::ELayoutType{});
    Handler().GetContext().AddWindowToShow(&window);
    m_Factory.ResetBuildState();
    EXPECT_EQ(0u, Handler().GetContext().GetOpenListDepth());
    EXPECT_EQ(0u, Handler().GetContext().GetContextDepth());
    EXPECT_EQ(nullptr, Handler().GetContext().Menus().GetCurrentPopupMenu());
    EXPECT_EQ(nullptr, Handler().GetCurrentState().m_Object3D);
    // EndBuild must not show the forgotten window cell (it would be a freed one).
    EXPECT_TRUE(EndBuild(Handler().GetContext()));
}

// An open command that writes its name to a shared journal each time it runs, so tests can check
// which commands ran, in what order and how often. The journal is held by reference and must
// outlive the command.
class CRecordingOpen : public Core::TIReturnCommand<bool>
{
public:
    CRecordingOpen(std::vector<std::string>& journal, std::string name, bool result)
        : m_Result(result), m_Journal(journal), m_Name(std::move(name))
    {
    }
    bool Execute() override
    {
        m_Journal.push_back(m_Name);
        return m_Result;
    }
    // Public and changeable, so a test can turn a failing command into a succeeding one after the
    // list has taken it.
    bool m_Result;

private:
    std::vector<std::string>& m_Journal;
    std::string m_Name;
};

// The list remembers which commands have succeeded and runs only the others at the next check. The
// journal grows only by commands that really ran, so its length shows what each check did.
TEST(WidgetOpenListTest, ChecksRunOnlyWhatIsNotOpenYet)
{
    std::vector<std::string> journal;
    CWidgetOpenList list;
    // The raw pointer is kept so that the result can be changed later. It stays usable because the
    // list keeps the command between checks.
    auto* failing = new CRecordingOpen(journal, "fail", false);
    list.AddOpenCommand(failing);
    list.AddOpenCommand(new CRecordingOpen(journal, "ok", true));

    list.SetOpen(false);
    // While the list is closed, a check answers false without running any command.
    EXPECT_FALSE(list.CheckAllOpen());
    EXPECT_TRUE(journal.empty());

    list.SetOpen(true);
    // A failing command does not end the check: "ok" still runs after it, though the answer is
    // already false.
    EXPECT_FALSE(list.CheckAllOpen());
    EXPECT_EQ((std::vector<std::string>{"fail", "ok"}), journal);
    failing->m_Result = true;
    // Only "fail" runs again, since "ok" has already succeeded. That makes three entries, and the
    // next check adds none.
    EXPECT_TRUE(list.CheckAllOpen());
    EXPECT_EQ((std::vector<std::string>{"fail", "ok", "fail"}), journal);
    EXPECT_TRUE(list.CheckAllOpen());
    EXPECT_EQ(3u, journal.size());
    // Forgets the successes, so the next check runs both commands again and the journal goes from
    // 3 to 5 entries.
    list.ResetOpenStates();
    EXPECT_TRUE(list.CheckAllOpen());
    EXPECT_EQ(5u, journal.size());

    // A nested list added to an open list is checked at once.
    CWidgetOpenList nested;
    nested.AddOpenCommand(new CRecordingOpen(journal, "nested", true));
    list.AddNestedList(&nested);
    EXPECT_EQ("nested", journal.back());
    // The nested list is destroyed before the outer one, because it was declared later. Removing
    // it first keeps the outer list from holding a pointer to a dead object.
    list.RemoveNestedList(&nested);
}

TEST_F(SkinUIFactoryTest, EndBuildRunsEveryPostOpenCommandOnceAndLinksTheOpenLists)
{
    std::vector<std::string> journal;
    CWidgetOpenList enclosing;
    CSkinUIElementsHandler::CHandlerState state;
    // Stands for the open list of whatever encloses this skin. The build is expected to hand it to
    // the skin UI as the parent list.
    state.m_OpenList = &enclosing;
    Handler().SetRootState(state);
    m_Factory.AddCustomElementType(
        "POST",
        new CBegin(
            [&](const Containers::IConstNamedAttributes& attributes)
            {
                // Only the command of "b" answers false. Its identifier is copied into the
                // command, because the command runs at the end of the build, after the element is
                // done.
                Handler().GetContext().AddPostOpenCommand(new CRecordingOpen(
                    journal, attributes.GetValue("id"), std::string(attributes.GetValue("id")) != "b"));
                return true;
            }),
        true);
    EXPECT_FALSE(
        m_Factory.LoadSkinString("<SKIN><POST id=\"a\"/><POST id=\"b\"/><POST id=\"c\"/></SKIN>", nullptr));
    // "c" ran although "b" had failed. The failure counts only towards the result of the load.
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), journal);
    EXPECT_EQ(&enclosing, m_SkinUI.m_ParentOpenList);
    EXPECT_EQ(0u, Handler().GetContext().GetOpenListDepth());
    // Also drops the handler's pointer to the local enclosing list before the next load.
    m_Factory.ResetBuildState();
    ASSERT_TRUE(m_Factory.LoadSkinString("<SKIN/>", nullptr));
    // Still three entries: the commands of the first load were dropped after their run and do not
    // run again in the second.
    EXPECT_EQ(3u, journal.size());
}

} // namespace

namespace
{
// An element's text with the identifiers its pre-parse has to mark and those it has to leave
// alone.
struct SCollectCase
{
    const char* m_Element;
    Strings m_Exposed;
    Strings m_NotExposed;
};

TEST_F(SkinUIFactoryTest, CollectorsMarkExactlyTheIdentifiersTheirElementsName)
{
    // GRID reads only its three axis attributes, so "no" stays unmarked. Lists are split at
    // semicolons, so 'd1;d2' marks d1 and d2. Drop targets also mark "alive", and the dropped-file
    // attributes count only when drop targets are present. A persistent viewpoint marks names made
    // from the element's id, such as "v.transform.tx"; it needs both an id and the exact word
    // "true".
    const SCollectCase cases[] = {
        {"<GRID x_param_info_id='gx' y_param_info_id='gy' z_param_info_id='gz' param_info_id='no'/>",
         {"gx", "gy", "gz"},
         {"no"}},
        {"<XY_CURVES_GRAPH x_curve_id='cx' y_curve_id='cy' curve_id='no'/>", {"cx", "cy"}, {"no"}},
        {"<IMAGE_PARAM_KNOB param_id='k' drag_source_ids='d1;d2'/>", {"k", "d1", "d2"}, {"alive"}},
        {"<IMAGE drop_target_ids='t' dropped_file_name_string_ids='fn' dropped_file_path_string_ids='fp'/>",
         {"t", "alive", "fn", "fp"},
         {}},
        {"<IMAGE dropped_file_name_string_ids='fn'/>", {}, {"fn", "alive"}},
        {"<MENU_ITEM action='a1' action_id='a2' checked_param_id='c'/>", {"a1", "a2", "c"}, {}},
        {"<VIEW_3D id='v' persistent_viewpoint='true'/>", {"v.transform.tx", "v.transform.rz"}, {}},
        {"<VIEW_3D persistent_viewpoint='true'/>", {}, {".transform.tx"}},
        {"<VIEW_3D id='w' persistent_viewpoint='TRUE'/>", {}, {"w.transform.tx"}},
        {"<CANVAS requires='r1;r2'/>", {"r1", "r2"}, {}},
        {"<FILE_SELECT_MENU file_path_string_id='p' file_name_string_id='n' root_path_index_param_id='r' "
         "checked_param_id='c'/>",
         {"p", "n", "r", "c"},
         {}},
    };
    for (const SCollectCase& row : cases)
    {
        // Every row gets its own parser, skin UI and factory, because marked identifiers stay
        // marked. "fn", for instance, is exposed in one row and must not be in the next.
        CSkinParser parser(&m_Log);
        CFakeSkinUI skinUI(&m_Log);
        CRecordingSkinWidget widget(skinUI);
        CSkinUIFactory factory(&m_Log, &parser, &widget, nullptr);
        const std::string skin = std::string("<SKIN>") + row.m_Element + "</SKIN>";
        // No build is needed: marking happens entirely in the pre-parse.
        ASSERT_TRUE(factory.PreParseSkinString(skin.c_str())) << row.m_Element;
        for (const std::string& id : row.m_Exposed)
        {
            EXPECT_TRUE(skinUI.m_Model.GetReferencedIds()->IsExposed(id.c_str()))
                << row.m_Element << " " << id;
        }
        for (const std::string& id : row.m_NotExposed)
        {
            EXPECT_FALSE(skinUI.m_Model.GetReferencedIds()->IsExposed(id.c_str()))
                << row.m_Element << " " << id;
        }
    }
}

TEST_F(SkinUIFactoryTest, SubSkinsPassTheirReferencesToTheEnclosingSkin)
{
    CFakeSubSkinFactory subSkins;
    // Plays a sub-skin's pre-parse: it reports two identifiers and fails for the source "bad".
    // "main.gain" carries the name of the enclosing skin, which takes its own prefix off and marks
    // "gain"; "level" is passed on unchanged.
    subSkins.m_PreParse = [](const std::string& source, bool, ISkinModelExposure& ids)
    {
        ids.AddId(source == "bad" ? "x" : "main.gain");
        ids.AddId("level");
        return source != "bad";
    };
    Handler().SetSubSkinFactory(&subSkins);
    ASSERT_TRUE(m_Factory.PreParseSkinString(
        "<SKIN id='main'><QSML_WIDGET src='a.qsml' innerQSML='text'/><QSML_WIDGET innerQSML='inner' "
        "import_variables='false' import_defines='false' import_templates='false'/><QSML_WIDGET "
        "src=''/></SKIN>"));
    EXPECT_TRUE(Referenced().IsExposed("gain"));
    EXPECT_TRUE(Referenced().IsExposed("level"));
    // Three elements give two sources. In the first, the file wins over the inner text, and the
    // last has an empty file name and no text, so it starts no pre-parse.
    EXPECT_EQ((std::vector<std::string>{"file:a.qsml", "text:inner"}), subSkins.m_Sources);
    // By default all four flags are set. The second element turns the three imports off, which
    // leaves only 1.
    EXPECT_EQ((std::vector<int>{1 | 2 | 8 | 4, 1}), subSkins.m_Flags);
    // A failing sub-skin makes the pre-parse of the enclosing skin fail as well.
    EXPECT_FALSE(m_Factory.PreParseSkinString("<SKIN id='main'><QSML_WIDGET innerQSML='bad'/></SKIN>"));
}

// The real sub-skins pre-parse their file or text with the element's root path and imports.
TEST_F(SkinUIFactoryTest, RealSubSkinsPreParseWithTheElementsRootPathAndImports)
{
    Morvane::Tests::TemporaryFolder folder;
    std::filesystem::create_directories(folder.Path() + "/sub");
    // The sub-skin uses KNOB_D without defining it, so what that element marks depends on the
    // definitions imported from the enclosing skin.
    std::ofstream(folder.Path() + "/sub/a.qsml") << "<SKIN><IMAGE_PARAM_KNOB param_id='main.gain'/><KNOB_D/></SKIN>";
    Handler().SetSubSkinFactory(&CGUISubSkinLightWidget::GetFactory());
    // Defines KNOB_D as a knob whose param_id is 'd' by default. Using it without attributes
    // therefore marks "d".
    const std::string define = "<SKIN id='main'><DEFINE><KNOB_D base_type='IMAGE_PARAM_KNOB' param_id='d'/></DEFINE>";
    // The file is found only through the element's root path, since it lies in the "sub" folder.
    // The second sub-skin is given as text, with its angle brackets written as entities so that it
    // can stand inside an attribute.
    ASSERT_TRUE(m_Factory.PreParseSkinString(
        (define + "<QSML_WIDGET src='a.qsml' root_path='" + folder.Path() + "/sub'/><QSML_WIDGET innerQSML=\""
                  "&lt;SKIN&gt;&lt;IMAGE_PARAM_KNOB param_id='level'/&gt;&lt;/SKIN&gt;\"/></SKIN>")
            .c_str()))
        << ::testing::PrintToString(Errors());
    EXPECT_TRUE(Referenced().IsExposed("gain")) << "the enclosing skin's own name is taken off";
    EXPECT_TRUE(Referenced().IsExposed("d")) << "the imported definition";
    EXPECT_TRUE(Referenced().IsExposed("level"));
    m_SkinUI.m_Model.Clear();

    // A new set of objects is needed, because "d" was marked in the fixture's model and the check
    // below wants it absent.
    CSkinParser parser(&m_Log);
    CFakeSkinUI skinUI(&m_Log);
    CRecordingSkinWidget widget(skinUI);
    CSkinUIFactory factory(&m_Log, &parser, &widget, nullptr);
    factory.GetHandler().SetSubSkinFactory(&CGUISubSkinLightWidget::GetFactory());
    ASSERT_TRUE(factory.PreParseSkinString((define + "<QSML_WIDGET src='a.qsml' import_defines='false' root_path='" +
                                            folder.Path() + "/sub'/></SKIN>")
                                               .c_str()));
    EXPECT_TRUE(skinUI.m_Model.GetReferencedIds()->IsExposed("gain"));
    // Without the definition KNOB_D is unknown to the sub-skin. That marks nothing, yet the
    // pre-parse still succeeded.
    EXPECT_FALSE(skinUI.m_Model.GetReferencedIds()->IsExposed("d")) << "without the definitions";
    // The inner text breaks off in the middle of a tag, and the failure reaches the enclosing
    // skin.
    EXPECT_FALSE(factory.PreParseSkinString("<SKIN><QSML_WIDGET innerQSML='&lt;SKIN&gt;&lt;PARAM'/></SKIN>"));
}

// A test element binding a parameter control by "param_id".
class SkinUIBindingTest : public SkinUIFactoryTest
{
protected:
    // Runs before each test of this class, once the base fixture has built the factory.
    void SetUp() override
    {
        m_Factory.AddCustomElementType("KNOB",
                                       new CBegin(
                                           [this](const Containers::IConstNamedAttributes& attributes)
                                           {
                                               // The controls are held through pointers because the
                                               // binding keeps a reference to each one. When the
                                               // vector grows it moves the pointers, while the
                                               // controls stay at their addresses.
                                               auto& control = m_Controls.emplace_back(
                                                   std::make_unique<DataModel::Controls::CParamControl>());
                                               ConnectById(Handler().GetContext(), "param_id", *control,
                                                           attributes);
                                               // The element succeeds whatever the identifier is.
                                               // Lookups happen at linking, and a failed one is
                                               // reported there.
                                               return true;
                                           }),
                                       true);
    }
    // The unload commands reach the controls, which go before the fixture's skin UI.
    void TearDown() override { m_SkinUI.Unload(); }
    // One control per KNOB in document order. They stay after the skin is unloaded, so a test can
    // check that they were unbound.
    std::vector<std::unique_ptr<DataModel::Controls::CParamControl>> m_Controls;
};

TEST_F(SkinUIBindingTest, ControlsBindAtLinkingAndReportLookupsThatFail)
{
    DataModel::Objects::CCaptureParam* gain = nullptr;
    // Each call hands the model a new parameter. The test uses it twice, because the first
    // parameter is removed before the second load.
    auto publish = [&]
    {
        auto owned = std::make_unique<DataModel::Objects::CCaptureParam>();
        gain = owned.get();
        m_SkinUI.m_Model.AddParam("gain", std::move(owned), nullptr);
    };
    ASSERT_TRUE(Load("<SKIN><KNOB param_id='gain'/></SKIN>", publish)) << ::testing::PrintToString(Errors());
    ASSERT_EQ(1u, m_Controls.size());
    EXPECT_NE(nullptr, m_Controls[0]->GetWritableParam());
    m_SkinUI.Unload();
    // The control is still alive here, and unloading has taken its parameter away.
    EXPECT_EQ(nullptr, m_Controls[0]->GetWritableParam());

    m_Log.Clear();
    // Clearing is possible only because the skin has been unloaded: until then, undo commands
    // still refer to these controls.
    m_Controls.clear();
    m_SkinUI.m_Model.RemoveAllObjects();
    // A missing attribute and an unknown id: both reported, every command still ran.
    EXPECT_FALSE(Load("<SKIN><KNOB/><KNOB param_id='nope'/><KNOB param_id='gain'/></SKIN>", publish));
    const Strings errors = Errors();
    // The KNOB without an attribute is looked up under an empty name, so its message begins with
    // the colon. The count of 1 relies on whole messages being compared, since the message for
    // "nope" ends in the same words.
    EXPECT_EQ(1, CountOf(errors, ": Unknown identifier (object does not exist)."))
        << ::testing::PrintToString(errors);
    EXPECT_EQ(1, CountOf(errors, "nope: Unknown identifier (object does not exist)."));
    ASSERT_EQ(3u, m_Controls.size());
    // The third control was bound although the two lookups before it failed.
    EXPECT_NE(nullptr, m_Controls[2]->GetWritableParam());
    // Each of the three elements recorded an undo command, the failed lookups included.
    EXPECT_EQ(3u, m_SkinUI.m_Disconnects.size());
}

// A handler state is a position in the layout together with the inherited style. The test sets
// one, moves the position, and checks that the state read back follows the move.
TEST_F(SkinUIFactoryTest, StatesCarryThePositionIntoAndOutOfTheHandler)
{
    // The children outlive the group, which lets them go when it is destroyed.
    Layout::CGroupLayoutCell first(0, 0, 0, 0, 0, Layout::ELayoutType{});
    Layout::CGroupLayoutCell second(0, 0, 0, 0, 0, Layout::ELayoutType{});
    Layout::CGroupLayoutCell root(0, 0, 0, 0, 0, Layout::ELayoutType{});
    root.AddCell(&first, Layout::CLayoutOptions(), Layout::kBorrowed);
    root.AddCell(&second, Layout::CLayoutOptions(), Layout::kBorrowed);
    Layout::CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    // The first row is kept as the current one, and a second is added so that the check on the row
    // has something to tell apart.
    Layout::ITableLayoutRow* row = table.AddRow(nullptr);
    table.AddRow(nullptr);
    CWidgetOpenList windowList;

    CSkinUIElementsHandler::CHandlerState state;
    state.m_RootCell = &root;
    state.m_InsertionPoint = &first;
    state.m_RootTable = &table;
    state.m_TableRow = row;
    state.m_Sibling.m_LastLight = Light(1);
    state.m_TextColor = {1, 2, 3};
    state.m_OpenList = &windowList;
    Handler().SetRootState(state);
    // Applying the state hands the position to the cells.
    EXPECT_EQ(&first, root.GetInsertionCell());
    EXPECT_EQ(row, table.GetCurrentRow());

    Handler().GetContext().GetCurrentSlot().m_LastLight = Light(2);
    // Moves the position on the cell itself, behind the handler's back, as the building of
    // elements would.
    root.SetInsertionPoint(&second);
    // The saved state is read from the live slot and cells: it shows Light(2) and the second cell,
    // not the Light(1) and first cell it was set with. The row was not moved and is unchanged.
    const CSkinUIElementsHandler::CHandlerState saved = Handler().GetState();
    EXPECT_EQ(Light(2), saved.m_Sibling.m_LastLight);
    EXPECT_EQ(&second, saved.m_InsertionPoint);
    EXPECT_EQ(row, saved.m_TableRow);

    CWidgetOpenList inner;
    // The current state names the innermost open list, while the root cell and the text colour
    // still come from the root state.
    Handler().GetContext().PushOpenList(&inner);
    const CSkinUIElementsHandler::CHandlerState current = Handler().GetCurrentState();
    EXPECT_EQ(&root, current.m_RootCell);
    EXPECT_EQ(&inner, current.m_OpenList);
    EXPECT_EQ((Graphics::RGBColor{1, 2, 3}), current.m_TextColor);
    EXPECT_EQ(0.0, current.m_FontEscapement);
    Handler().GetContext().PopOpenList();
    // With the inner list popped, the list from the root state is current again.
    EXPECT_EQ(&windowList, Handler().GetCurrentState().m_OpenList);
    // Drops the pointers to this test's local cells and lists. The skin UI's own open list then
    // takes the place of the one from the state.
    m_Factory.ResetBuildState();
    EXPECT_EQ(&m_SkinUI.m_OpenList, Handler().GetCurrentState().m_OpenList);
}

TEST_F(SkinUIBindingTest, AnIdOfAnotherKindIsReportedWithTheControlsKindWord)
{
    auto publish = [this]
    {
        // Publishes a curve under the identifier that the KNOB looks up as a parameter. The object
        // is found but has the wrong kind, which gives another message than an identifier that
        // does not exist.
        m_SkinUI.m_Model.AddCurve(
            "curve", std::unique_ptr<SkinModelCurve::Object>(new DataModel::Objects::CCaptureCurve()),
            nullptr);
    };
    EXPECT_FALSE(Load("<SKIN><KNOB param_id='curve'/></SKIN>", publish));
    EXPECT_EQ(1, CountOf(Errors(), "curve: Unknown parameter identifier (wrong object type)."))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(nullptr, m_Controls[0]->GetWritableParam());
}

TEST(SkinUIIdAttributeTest, ActionIsReadBeforeActionId)
{
    Core::CCharString name;
    // With the prefix "x_", asking for "action_id" looks at "x_action" first and at "x_action_id"
    // only if that is absent.
    const auto both = Attributes({{"x_action", "a"}, {"x_action_id", "b"}});
    EXPECT_STREQ("a", ReadIdAttribute(both, "action_id", "x_", name));
    // The name handed back is that of the attribute actually read, so an error message can quote
    // it.
    EXPECT_STREQ("x_action", name.GetString());
    const auto idOnly = Attributes({{"action_id", "b"}});
    EXPECT_STREQ("b", ReadIdAttribute(idOnly, "action_id", nullptr, name));
    // With no matching attribute the result is null, which callers can tell from an empty value.
    EXPECT_EQ(nullptr, ReadIdAttribute(idOnly, "param_id", nullptr, name));
}
} // namespace

// A skin's MODEL section builds the model at its end tag and the skin builds it again at its own: the
// scripts compiled by the first build keep the objects they were bound to, and what the skin declares
// after the section is bound by the second.
TEST_F(SkinUIFactoryTest, ScriptActionsOfAModelSectionStillRunAfterTheSkinIsBuilt)
{
    // The right-click action is declared inside the MODEL section and bound by the skin, while
    // "mix" and "wider" come after the section and read "gain" from within it. The skin works only
    // if both builds share the same objects.
    const char* skin = "<SKIN right_click_action=\"louder\"><MODEL>"
                       "<PARAM id=\"gain\" max=\"10\"/>"
                       "<ACTION id=\"louder\" type=\"Script\" script=\"gain = gain + 2;\" requires=\"gain\"/>"
                       "</MODEL>"
                       "<PARAM id=\"mix\" max=\"10\"/>"
                       "<ACTION id=\"wider\" type=\"Script\" script=\"mix = gain + 1;\" requires=\"gain;mix\" "
                       "exposed=\"true\"/>"
                       "</SKIN>";
    EXPECT_TRUE(m_Factory.LoadSkinString(skin, nullptr)) << ::testing::PrintToString(Texts(m_Log));
    ASSERT_NE(nullptr, m_Widget.GetContextAction());
    // The order of the two actions matters. "louder" raises gain from 0 to 2, and "wider" then
    // sets mix to 2 + 1 = 3; run the other way round, mix would be 1.
    m_Widget.GetContextAction()->Execute();
    // No element names this action, so it is fetched from the model by its identifier.
    auto* wider = Interface<DataModel::Objects::IConstAction>(m_SkinUI.m_Model, "wider",
                                                             Ids::DataModel::Objects::IConstAction::GUID);
    ASSERT_NE(nullptr, wider);
    wider->Execute();
    EXPECT_EQ(2.0, ReadOnlyParam(m_SkinUI.m_Model, "gain")->GetValue());
    EXPECT_EQ(3.0, ReadOnlyParam(m_SkinUI.m_Model, "mix")->GetValue());
}
