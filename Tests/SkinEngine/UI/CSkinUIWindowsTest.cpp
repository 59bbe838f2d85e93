// WINDOW and QSML_WINDOW through skins of the tests' own: the windows are read back from the world's
// window records on its one 1920 by 1080 screen, and modal runs are answered as a user would.

#include "SkinEngine/SkinLayoutFixture.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/SkinEngine/UI/Builders/WindowBuilders.h"
#include "Morvane/SkinEngine/UI/CWindowController.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/CoreGraphics/CGWindowServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using namespace SkinLayoutTestSupport;
namespace World = MvPlatform::World;
using MvPlatform::CGWindowRecord;
using MvPlatform::NSWindow;
using Morvane::AppEngine::UIBuilders::MakeWindowContentAttributes;
using Morvane::AppEngine::UIBuilders::ReadWindowFlags;

// Loads small skins, opens them and checks each window from three sides: the skin's own window
// object, its native window and the record the test world keeps for the screen. The helpers build
// on one another: Window() picks an entry of the skin's window list, Native() takes its native
// handle, and Record() searches the records for that handle's number. The native window is made
// when the skin opens, so Load() must be followed by Open() before Native() or Record() is of use.
// Published values are a second way in: tests write them and expect the record to follow, or close
// the window and expect the value to follow.
class SkinWindowsTest : public SkinLayoutTest
{
protected:
    // The index-th window the skin made.
    GUI::CWindow& Window(std::size_t index = 0)
    {
        // The expectation records the failure but does not stop the helper. A bad index then makes
        // at() throw, and a window of another class makes the cast throw, so neither case goes on
        // with a wrong reference.
        EXPECT_LT(index, m_SkinUI.m_Windows.size());
        return dynamic_cast<GUI::CWindow&>(*m_SkinUI.m_Windows.at(index));
    }
    NSWindow* Native(std::size_t index = 0) { return static_cast<NSWindow*>(Window(index).GetNativeHandle()); }
    // Returns a copy of the record as it stands at the call, so a test that has changed the window
    // has to ask again. The search goes by window number, which stays clear even when titles
    // repeat. EXPECT is used because GoogleTest's ASSERT macros need a function that returns void;
    // the number -1 takes the place of a call through a nil window.
    CGWindowRecord Record(std::size_t index = 0)
    {
        NSWindow* native = Native(index);
        EXPECT_NE(MvPlatform::nil, native);
        const int number = native != MvPlatform::nil ? static_cast<int>(native->windowNumber()) : -1;
        for (const CGWindowRecord& record : World::Windows())
        {
            if (record.number == number)
            {
                return record;
            }
        }
        ADD_FAILURE() << "no window record";
        return {};
    }
    // Reads the flags from a bare attribute set, with no skin or window built. A name left out of
    // the list is absent rather than empty, which is how the defaults are tested.
    static unsigned Flags(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        Containers::CNamedAttributes attributes;
        for (const auto& [name, value] : values)
        {
            attributes.SetValue(name, value);
        }
        return ReadWindowFlags(attributes);
    }
};

TEST_F(SkinWindowsTest, AWindowIsCentredOnItsFirstShowingInTheDirectionsWithoutAPosition)
{
    // The odd width and height make the rounding visible: a frame as wide as its content leaves
    // 1920 - 201 = 1719, half of which is 859.5, and the window must stand at 859.
    ASSERT_TRUE(Load("<SKIN><WINDOW id='w' title='Tools' background_color='#0000FF' width='201' height='101'/>"
                     "</SKIN>"))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(nullptr, Window().GetNativeHandle()) << "created when the skin opens";
    Open();
    CGWindowRecord record = Record();
    EXPECT_TRUE(record.visible);
    EXPECT_EQ("Tools", record.title);
    EXPECT_EQ(201, record.content.size.width);
    EXPECT_EQ(101, record.content.size.height);
    // The expected origin is worked out from the recorded frame, not from the 201 by 101 content,
    // because a title bar makes the frame taller than what it holds.
    EXPECT_EQ(std::floor((1920 - record.frame.size.width) / 2), record.frame.origin.x);
    EXPECT_EQ(std::floor((1080 - record.frame.size.height) / 2), record.frame.origin.y);
    EXPECT_EQ(kBlue, PixelAt(Native(), 0, 0));
    // The last pixel of a 201 by 101 content, so together with (0, 0) it shows that the colour
    // reaches both corners.
    EXPECT_EQ(kBlue, PixelAt(Native(), 200, 100));
    Unload();

    // Each direction is decided for itself: a given h_position fixes x at 40, while y has no
    // attribute and is still centred.
    ASSERT_TRUE(Load("<SKIN><WINDOW id='w' title='Tools' h_position='40' background_color='#0000FF' width='201' "
                     "height='101'/></SKIN>"))
        << ::testing::PrintToString(Errors());
    Open();
    record = Record();
    EXPECT_EQ(40, record.frame.origin.x);
    EXPECT_EQ(40, Window().GetPosition().GetX());
    EXPECT_EQ(std::floor((1080 - record.frame.size.height) / 2), record.frame.origin.y);
    EXPECT_EQ(kBlue, PixelAt(Native(), 0, 0)) << "the content is not moved by the window's position";
}

TEST_F(SkinWindowsTest, TheCentringIsForTheFirstShowingOnly)
{
    ASSERT_TRUE(Load("<SKIN><WINDOW id='w' title='Once' width='50' height='50'/></SKIN>", {"w.visible"}))
        << ::testing::PrintToString(Errors());
    Open();
    // The move comes between the first showing and the second. Were the centring repeated, a 50
    // wide frame would jump back to x = (1920 - 50) / 2 = 935 instead of staying at 10.
    Window().SetPosition(C2DPoint(10, 20));
    Param("w.visible")->SetValue(0.0);
    Param("w.visible")->SetValue(1.0);
    EXPECT_TRUE(Record().visible);
    EXPECT_EQ(C2DPoint(10, 20), Window().GetPosition());
}

TEST_F(SkinWindowsTest, HiddenAndModalWindowsWaitForTheirPublishedValues)
{
    // The order in the skin text gives the indexes used below: 'w' is window 0 and 'm' is window
    // 1.
    ASSERT_TRUE(Load("<SKIN><WINDOW id='w' title='Later' visible='false' width='50' height='50'/>"
                     "<WINDOW id='m' title='Modal' modal='true' visible='true' width='50' height='50'/></SKIN>",
                     {"w.visible", "m.visible", "m.modal"}))
        << ::testing::PrintToString(Errors());
    Open();
    ASSERT_NE(nullptr, Window(0).GetNativeHandle()) << "created with the skin";
    ASSERT_NE(nullptr, Window(1).GetNativeHandle());
    EXPECT_FALSE(Record(0).visible);
    EXPECT_FALSE(Record(1).visible) << "a modal window is never shown by the build";
    EXPECT_EQ(0.0, Param("w.visible")->GetValue());
    EXPECT_EQ(1.0, Param("m.modal")->GetValue());

    Param("w.visible")->SetValue(1.0);
    EXPECT_TRUE(Record(0).visible);
    EXPECT_EQ(1.0, Param("w.visible")->GetValue());

    int runs = 0;
    // The answer has to be in place before m.visible is set, since that starts the modal run and
    // this handler is what ends it, by writing 0 to m.modal. The expectations inside count for
    // nothing if the handler is not called, hence the separate count of runs.
    World::Expect::ModalWindow("Modal").Do(
        [&](NSWindow*)
        {
            ++runs;
            EXPECT_TRUE(Record(1).visible);
            Param("m.modal")->SetValue(0.0);
        });
    Param("m.visible")->SetValue(1.0);
    World::RunUntilIdle();
    EXPECT_EQ(1, runs);
    EXPECT_TRUE(Record(1).visible) << "stopping the modal run leaves the window shown";
    EXPECT_EQ(0.0, Param("m.modal")->GetValue());
}

TEST_F(SkinWindowsTest, TheFlagsFollowTheirAttributes)
{
    // The five flags that are on without any attribute, together 0x37. Turning on the three
    // optional attributes adds the remaining bits 0x08, 0x40 and 0x80, which gives 0xFF in the
    // next check but one.
    constexpr unsigned kAll = 0x01 | 0x02 | 0x04 | 0x10 | 0x20;
    EXPECT_EQ(kAll, Flags({}));
    EXPECT_EQ(0xFFu, Flags({{"borderless", "true"}, {"floating", "true"}, {"enable_resize", "true"}}));
    EXPECT_EQ(0u, Flags({{"enable_close", "false"},
                         {"enable_minimize", "false"},
                         {"enable_maximize", "false"},
                         {"enable_sys_menu", "false"},
                         {"enable_titlebar", "false"}}));
    EXPECT_EQ(kAll, Flags({{"borderless", "yes"}, {"floating", "1"}, {"enable_close", "no"}}))
        << "on unless exactly \"false\", off unless exactly \"true\"";

    struct Case
    {
        const char* m_Attributes;
        bool m_Titled;
        double m_Alpha;
    };
    // An opacity may be a fraction or a percentage, and one above 1 ends at 1: '50%' gives 0.5 and
    // '2' gives 1.0. A borderless window still carries the titled style bit;
    // enable_titlebar='false' is what clears it.
    const Case cases[] = {
        {"", true, 1.0},
        {"enable_titlebar='false'", false, 1.0},
        {"borderless='true'", true, 1.0},
        {"opacity='50%'", true, 0.5},
        {"opacity='2'", true, 1.0},
        {"opacity='0.25'", true, 0.25},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Load(std::string("<SKIN><WINDOW title='Look' width='50' height='50' ") + c.m_Attributes +
                         "/></SKIN>"))
            << c.m_Attributes << ::testing::PrintToString(Errors());
        Open();
        const CGWindowRecord record = Record();
        EXPECT_EQ(c.m_Titled, (record.styleMask & MvPlatform::NSTitledWindowMask) != 0) << c.m_Attributes;
        EXPECT_DOUBLE_EQ(c.m_Alpha, record.alpha) << c.m_Attributes;
        // Each case loads a skin of its own into the same fixture, so the one before has to go
        // first for index 0 to mean the new window.
        Unload();
    }
}

TEST_F(SkinWindowsTest, TheUsersCloseHidesTheWindowAndANewNativeWindowReopensItsContent)
{
    ASSERT_TRUE(Load("<SKIN><WINDOW id='w' title='Closing'><NATIVE id='n' color='#FF0000' width='20' height='20'/>"
                     "</WINDOW></SKIN>",
                     {"w.visible"}))
        << ::testing::PrintToString(Errors());
    Open();
    ASSERT_TRUE(m_Natives["n"]->IsCreated()) << "the content opens with the window";
    EXPECT_EQ(1.0, Param("w.visible")->GetValue());

    // Takes the path of a user's click on the close button instead of writing w.visible, so the
    // published value has to be brought along by the window itself.
    Native()->performClose(MvPlatform::nil);
    EXPECT_FALSE(Record().visible);
    EXPECT_EQ(0.0, Param("w.visible")->GetValue()) << "the published value follows";
    EXPECT_NE(nullptr, Window().GetNativeHandle()) << "hidden, not destroyed";

    // The order matters. The open list does not ask again for what has already opened, so after
    // the native window is destroyed its states must be reset before Execute() will create the
    // window and the content anew.
    Window().DestroyNative();
    m_SkinUI.m_OpenList.ResetOpenStates();
    m_SkinUI.m_OpenList.Execute();
    ASSERT_NE(nullptr, Window().GetNativeHandle());
    // The close above left the value at 0, so the reopened window has to be shown again through
    // it.
    Param("w.visible")->SetValue(1.0);
    auto* view = static_cast<MvPlatform::NSView*>(m_Natives["n"]->GetNativeHandle());
    ASSERT_NE(MvPlatform::nil, view);
    EXPECT_EQ(Native(), view->window()) << "the content's widgets open again, in the new window";
    EXPECT_EQ(kRed, PixelAt(Native(), 0, 0));
}

TEST_F(SkinWindowsTest, TheContentTakesTheWindowsAttributesWithoutItsPlacement)
{
    // Calls the attribute step directly. Placement, visibility and opacity belong to the window
    // and must not reach the content, which would otherwise apply them a second time inside it;
    // the width is passed on.
    Containers::CNamedAttributes window;
    for (const char* name : {"display", "visible", "opacity", "h_position", "v_position", "width"})
    {
        window.SetValue(name, "1");
    }
    window.SetValue("id", "prefs");
    window.SetValue("mouse_sensitive", "false");
    window.SetValue("buffered", "true");
    Containers::CNamedAttributes content;
    MakeWindowContentAttributes(window, true, content);
    EXPECT_STREQ("prefs.content", content.GetValue("id"));
    for (const char* name : {"display", "visible", "opacity", "h_position", "v_position"})
    {
        EXPECT_EQ(nullptr, content.GetValue(name)) << name;
    }
    EXPECT_STREQ("1", content.GetValue("width"));
    // The window's own "false" does not carry over: the content is made mouse sensitive whatever
    // the window says, while a given "buffered" is kept as it was.
    EXPECT_STREQ("true", content.GetValue("mouse_sensitive"));
    EXPECT_STREQ("true", content.GetValue("buffered")) << "given";
    EXPECT_STREQ("false", content.GetValue("anti_flicker"));

    window.SetValue("background_color", "#FF0000");
    // The same content object is filled again. It still held anti_flicker="false" from the first
    // call, so finding none now also shows that old entries do not linger. Of the three calls, the
    // one with a true second argument and no background colour is the one that writes it.
    MakeWindowContentAttributes(window, true, content);
    EXPECT_EQ(nullptr, content.GetValue("anti_flicker")) << "a coloured content";
    window.Remove("background_color");
    MakeWindowContentAttributes(window, false, content);
    EXPECT_EQ(nullptr, content.GetValue("anti_flicker")) << "the sub-skin window's content";

    // The content publishes under the new identifier; its background is the given colour.
    ASSERT_TRUE(Load("<SKIN><WINDOW id='prefs' title='Prefs' h_position='300' background_color='#00FF00' "
                     "width='30' height='30'/></SKIN>",
                     {"prefs.content.width", "prefs.width"}))
        << ::testing::PrintToString(Errors());
    Open();
    // The window stands at x = 300, yet its content begins at its own (0, 0) and ends at (29, 29).
    EXPECT_EQ(kGreen, PixelAt(Native(), 0, 0));
    EXPECT_EQ(kGreen, PixelAt(Native(), 29, 29));
    ASSERT_NE(nullptr, ConstParam("prefs.content.width")) << "the content's own values";
    EXPECT_EQ(30.0, ConstParam("prefs.content.width")->GetValue());
    EXPECT_EQ(nullptr, ConstParam("prefs.width")) << "the content does not answer to the window's id";
}

TEST_F(SkinWindowsTest, PublishedValuesReadAndWriteTheWindow)
{
    ASSERT_TRUE(Load("<SKIN><WINDOW id='w' title='First' h_position='100' v_position='200' opacity='0.5' "
                     "width='50' height='50'/></SKIN>",
                     {"w.opacity", "w.title", "w.h_position", "w.v_position", "w.focus"}))
        << ::testing::PrintToString(Errors());
    Open();
    ModelDynamicObjects::Param* x = Param("w.h_position");
    ModelDynamicObjects::Param* y = Param("w.v_position");
    ASSERT_NE(nullptr, x);
    ASSERT_NE(nullptr, y);
    EXPECT_STREQ("H Position", x->GetInfo().GetName());
    EXPECT_STREQ("V Position", y->GetInfo().GetName());
    EXPECT_EQ(100.0, x->GetValue());
    EXPECT_EQ(200.0, y->GetValue());
    x->SetValue(150.0);
    EXPECT_EQ(C2DPoint(150, 200), Window().GetPosition()) << "one coordinate, the other kept";
    y->SetValue(250.0);
    EXPECT_EQ(C2DPoint(150, 250), Window().GetPosition());

    ModelDynamicObjects::Param* opacity = Param("w.opacity");
    ASSERT_NE(nullptr, opacity);
    EXPECT_EQ(0.5, opacity->GetValue());
    opacity->SetValue(0.75);
    EXPECT_DOUBLE_EQ(0.75, Record().alpha);

    // The title is text, so it is reached through the string interface and not through Param() as
    // the numbers are.
    auto* title =
        Interface<ModelDynamicObjects::String>(m_SkinUI.m_Model, "w.title", Ids::DataModel::ICaptureString::GUID);
    ASSERT_NE(nullptr, title);
    EXPECT_STREQ("First", title->GetValue());
    title->SetValue("Second");
    EXPECT_EQ("Second", Record().title);
    EXPECT_STREQ("Second", title->GetValue());

    ASSERT_NE(nullptr, Param("w.focus"));
    EXPECT_EQ(nullptr, ConstParam("w.visible")) << "only what is referenced";
    EXPECT_EQ(nullptr, ConstParam("w.modal"));
}

TEST_F(SkinWindowsTest, AFailedPublicationStopsTheLaterOnesOnly)
{
    // The PARAM takes the identifier w.opacity before the window can publish its own value there.
    // That publication fails, those after it are skipped, and w.focus, which came earlier, stays.
    // The load itself still succeeds.
    ASSERT_TRUE(Load("<SKIN><PARAM id='w.opacity' min='0' max='1' default='0'/>"
                     "<WINDOW id='w' title='Taken' width='50' height='50'/></SKIN>",
                     {"w.focus", "w.opacity", "w.visible", "w.h_position"}))
        << ::testing::PrintToString(Errors());
    Open();
    EXPECT_NE(nullptr, Param("w.focus")) << "before the failure";
    EXPECT_EQ(nullptr, ConstParam("w.visible"));
    EXPECT_EQ(nullptr, ConstParam("w.h_position"));
    EXPECT_TRUE(Record().visible) << "the window is built as asked";
}

TEST_F(SkinWindowsTest, ASubSkinWindowShowsItsSubSkinAsContent)
{
    FakeSkinHost::CFakeSubSkinFactory subSkins;
    // A sub-skin is built by a factory with a handler of its own, so the SWATCH element must be
    // registered there too before the inner text can use it.
    subSkins.m_SetUp = [this](CSkinUIFactory& factory) { RegisterSwatch(factory.GetHandler()); };
    Handler().SetSubSkinFactory(&subSkins);
    const std::string text = "<SKIN><SWATCH color='#FF0000' width='40' height='30'/></SKIN>";
    std::string escaped;
    for (const char c : text)
    {
        // The inner skin travels inside an attribute, where a bare '<' would break the XML:
        // "<SKIN>" is written as "&lt;SKIN&gt;". Its own attributes use single quotes, so the
        // double quotes around it need no escaping.
        escaped += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
    }
    ASSERT_TRUE(Load("<SKIN><QSML_WINDOW id='s' title='Sub' innerQSML=\"" + escaped + "\"/></SKIN>",
                     {"s.content.loaded"}))
        << ::testing::PrintToString(Errors());
    Open();
    ASSERT_EQ(1u, subSkins.m_Made.size());
    EXPECT_EQ(1, subSkins.m_Made[0]->m_Loads);
    ASSERT_NE(nullptr, ConstParam("s.content.loaded"));
    EXPECT_EQ(1.0, ConstParam("s.content.loaded")->GetValue());
    EXPECT_TRUE(Record().visible);
    EXPECT_EQ(kRed, PixelAt(Native(), 0, 0));
    // The sub-skin factory is a local whose address the handler was given, so the skin is unloaded
    // while the factory still exists.
    Unload();
}

} // namespace
