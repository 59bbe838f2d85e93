// The button and switch elements of skins, through small skins and film strips the tests write into
// a folder of their own: what the built widgets show (read from the window's pixels), what clicks
// given as a user would do to their parameter or action, and the values they publish.

#include "SkinEngine/SkinWidgetElementsFixture.h"

#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Morvane/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace SkinLayoutTestSupport;
using Morvane::Tests::StripColor;
namespace Input = MvPlatform::World::Input;
namespace Widgets = DataModel::GUIWidgets;

// These numbers are the first argument of StripColor and pick the state a strip was drawn for; the
// second argument is the frame within that strip. They are not consecutive, so add a state by its
// own number and not by counting on from the last.
constexpr int kDisabled = 0;
constexpr int kNormal = 1;
constexpr int kHover = 3;
constexpr int kPushed = 4;

class SkinButtonElementsTest : public SkinWidgetElementsTest
{
};

// Image parameter buttons.

TEST_F(SkinButtonElementsTest, AnImageButtonStepsThroughItsFramesAndIsOneFrameOfItsLargestStrip)
{
    // The name is a prefix: this call gives the button b.png, and the "big" call below gives it
    // big_pushed.png. The markup names no hover strip, yet hover colours are expected later, so
    // that strip has to be found from the image's own name.
    WriteStrips("b", 3, C2DSize(20, 20));
    // A larger pushed strip sizes the button.
    WriteStrips("big", 3, C2DSize(24, 30));
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_PARAM_BUTTON param_id='real' images_count='3' image='b.png' "
                              "image_pushed='big_pushed.png'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& button = Built<Widgets::CGUIImageParamButton>();
    EXPECT_EQ(C2DSize(24, 30), button.GetSize());
    // Three images give three positions, so one click moves the 0 to 1 parameter by 1 / (3 - 1) =
    // 0.5.
    EXPECT_EQ(3, button.GetControl().GetPositionsCount());
    EXPECT_EQ(StripColor(kNormal, 0), PixelOf(button, 5, 5));

    Input::MouseDown(At(button, 5, 5));
    // The press changes only the strip. The frame is still 0, because the step is taken on
    // release.
    EXPECT_EQ(StripColor(kPushed, 0), PixelOf(button, 5, 5));
    Input::MouseUp(At(button, 5, 5));
    EXPECT_EQ(0.5, Value("real"));
    // The pointer has not left the button after the release, so the hover strip shows and not the
    // normal one. The frame is 0.5 * (3 - 1) = 1.
    EXPECT_EQ(StripColor(kHover, 1), PixelOf(button, 5, 5));
    Click(button);
    EXPECT_EQ(1.0, Value("real"));
    EXPECT_EQ(StripColor(kHover, 2), PixelOf(button, 5, 5));
    Click(button);
    // The third step starts at the last position and wraps round to the first, since looping is on
    // unless the markup turns it off.
    EXPECT_EQ(0.0, Value("real"));
    EXPECT_EQ(StripColor(kHover, 0), PixelOf(button, 5, 5));
}

TEST_F(SkinButtonElementsTest, ImageButtonFramesSideBySideAndTheSizeInSkinUnitsWhenScaled)
{
    // The false lays the frames side by side, which has to match image_orientation='horizontal' in
    // the markup. The strip is 20 by 8, or 40 by 16 at scale 2, and one of its two frames is then
    // 20 by 16.
    WriteStrips("h", 2, C2DSize(10, 8), false);
    ASSERT_TRUE(LoadWithModel("<CELL scaling='2'><IMAGE_PARAM_BUTTON param_id='three' "
                              "image_orientation='horizontal' image='h.png'/></CELL>"))
        << ::testing::PrintToString(Errors());
    auto& button = Built<Widgets::CGUIImageParamButton>();
    // Loaded at twice their size, and no larger than one frame of that.
    EXPECT_EQ(C2DSize(20, 16), button.GetSize());
    // The point (15, 12) lies outside an unscaled 10 by 8 frame, so finding the colour there shows
    // that the picture was scaled along with the widget.
    EXPECT_EQ(StripColor(kNormal, 0), PixelOf(button, 15, 12));
    // The integer parameter's own three positions show on the frames nearest to them.
    Click(button);
    EXPECT_EQ(1.0, Value("three"));
    // Value 1 of 0 to 2 is halfway, and on two frames that is 0.5 * (2 - 1) = 0.5. The tie goes to
    // the upper frame, 1.
    EXPECT_EQ(StripColor(kHover, 1), PixelOf(button, 15, 12));
}

TEST_F(SkinButtonElementsTest, OnlyTheWordFalseStopsTheLoopAndThePublishedLoopIsTheButtonsFlag)
{
    struct SCase
    {
        // A null leaves the attribute out of the markup altogether, which is a different case from
        // giving it some value.
        const char* m_Loop;
        bool m_Looping;
    };
    // The comparison is exact and minds the case: "False" and "no" both leave the loop on.
    const SCase cases[] = {{nullptr, true}, {"no", true}, {"False", true}, {"false", false}};
    for (const char* element : {"IMAGE_PARAM_BUTTON", "INVISIBLE_PARAM_BUTTON"})
    {
        for (const SCase& row : cases)
        {
            const std::string loop = row.m_Loop != nullptr ? std::string(" loop='") + row.m_Loop + "'" : "";
            ASSERT_TRUE(LoadWithModel(std::string("<ROW><") + element +
                                          " id='b' param_id='three' images_count='3'" + loop +
                                          " width='20' height='20'/></ROW>",
                                      {"b.loop"}))
                << ::testing::PrintToString(Errors());
            ModelDynamicObjects::Param* published = Param("b.loop");
            // This has to be an ASSERT, as the lines below dereference the pointer.
            ASSERT_NE(nullptr, published) << element;
            EXPECT_STREQ("Loop", published->GetInfo().GetName());
            EXPECT_EQ(row.m_Looping ? 1.0 : 0.0, published->GetValue()) << element << " " << loop;
            // The default follows the markup too, so a button with loop='false' publishes a
            // default of 0 and not a fixed 1.
            EXPECT_EQ(row.m_Looping ? 1.0 : 0.0, published->GetInfo().GetDefault());
            EXPECT_EQ(row.m_Looping ? "true" : "false", ValueText(*published));
            Unload();
        }
    }
}

TEST_F(SkinButtonElementsTest, WritingZeroToThePublishedLoopStopsTheButtonAtItsLastPosition)
{
    WriteStrips("p", 3, C2DSize(20, 20));
    for (const char* element : {"IMAGE_PARAM_BUTTON", "INVISIBLE_PARAM_BUTTON"})
    {
        ASSERT_TRUE(LoadWithModel(std::string("<ROW><") + element +
                                      " id='b' param_id='three' images_count='3' image='p.png' width='20' "
                                      "height='20'/></ROW>",
                                  {"b.loop"}))
            << ::testing::PrintToString(Errors());
        // The two elements build different classes, so the button is taken as the skin's first
        // top-level widget and not through Built.
        GUI::ILightWidget& button = *m_SkinUI.m_TopLevel.at(0);
        Param("b.loop")->SetValue(0.0);
        // From 0 the clicks give 1 and 2. The third finds the last position and stays there, where
        // a looping button would go back to 0.
        for (double expected : {1.0, 2.0, 2.0})
        {
            Click(button);
            EXPECT_EQ(expected, Value("three")) << element;
        }
        // The flag is read at each click: switched on again while the button stands at 2, it makes
        // the very next click wrap to 0.
        Param("b.loop")->SetValue(1.0);
        Click(button);
        EXPECT_EQ(0.0, Value("three")) << element;
        Unload();
    }
}

TEST_F(SkinButtonElementsTest, WithResetKeyCtrlAControlClickResetsTheButton)
{
    struct SCase
    {
        const char* m_Attribute;
        // The key held during the click. Naming 'ctrl' replaces the usual reset key and does not
        // add a second one, so in the last row the alternate key only steps.
        MvPlatform::NSUInteger m_Modifier;
        double m_After;
    };
    // From position 1: a reset gives the default 0, a plain step gives 2.
    const SCase cases[] = {
        {"", MvPlatform::NSAlternateKeyMask, 0.0},
        {"", MvPlatform::NSControlKeyMask, 2.0},
        {" reset_modifier_key='ctrl'", MvPlatform::NSControlKeyMask, 0.0},
        {" reset_modifier_key='ctrl'", MvPlatform::NSAlternateKeyMask, 2.0},
    };
    WriteStrips("p", 3, C2DSize(20, 20));
    for (const SCase& row : cases)
    {
        ASSERT_TRUE(LoadWithModel(std::string("<ROW><IMAGE_PARAM_BUTTON param_id='three' images_count='3'") +
                                  row.m_Attribute + " image='p.png'/></ROW>"));
        auto& button = Built<Widgets::CGUIImageParamButton>();
        // Position 1 keeps the two outcomes apart. From 2 a plain step would wrap to 0 and look
        // just like a reset.
        Param("three")->SetValue(1.0);
        Input::SetModifiers(row.m_Modifier);
        Click(button);
        // The key stays held until the next call, so it is let go as soon as the click is done.
        Input::SetModifiers(0);
        EXPECT_EQ(row.m_After, Value("three")) << row.m_Attribute << " " << row.m_Modifier;
        Unload();
    }
}

// Toggle switches.

TEST_F(SkinButtonElementsTest, ToggleSwitchesHoldTheMaximumWhileHeldForAnyRange)
{
    WriteStrips("t", 1, C2DSize(16, 16));
    ASSERT_TRUE(
        LoadWithModel("<ROW><IMAGE_PARAM_TOGGLE_SWITCH param_id='wide' image='t.png'/>"
                      "<INVISIBLE_PARAM_TOGGLE_SWITCH param_id='wide' width='16' height='16'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& image = Built<Widgets::CGUIImageParamToggleSwitch>();
    auto& invisible = Built<Widgets::CGUIInvisibleParamToggleSwitch>();
    EXPECT_EQ(C2DSize(16, 16), image.GetSize());
    EXPECT_EQ(C2DSize(16, 16), invisible.GetSize());
    // Both switches drive the same parameter, whose range is -10 to 10. A switch that wrote 1 and
    // 0 would pass on a 0 to 1 range but fails here.
    for (GUI::ILightWidget* toggle : std::vector<GUI::ILightWidget*>{&image, &invisible})
    {
        MvPlatform::World::Advance(1000);
        Input::MouseDown(At(*toggle, 8, 8));
        // The maximum is written on the press itself, and the minimum on the release; neither
        // waits for a whole click.
        EXPECT_EQ(10.0, Value("wide"));
        Input::MouseUp(At(*toggle, 8, 8));
        EXPECT_EQ(-10.0, Value("wide"));
    }
    MvPlatform::World::Advance(1000);
    Input::MouseDown(At(image, 8, 8));
    // The strip has a single frame, so held and released differ by the strip alone and the frame
    // stays 0 even at the maximum.
    EXPECT_EQ(StripColor(kPushed, 0), PixelOf(image, 8, 8));
    Input::MouseUp(At(image, 8, 8));
}

// Action buttons.

TEST_F(SkinButtonElementsTest, AnActionButtonIsDisabledUntilTheLinkAndFollowsItsAction)
{
    WriteStrips("a", 1, C2DSize(16, 16));
    // What the button is while the skin is still being built.
    std::vector<bool> enabledDuringBuild;
    // PROBE stands after the button in the markup, so this runs when the button exists but the
    // load has not finished. The lambda keeps a reference to the local vector and must not run
    // after this test ends.
    m_ProbeAction = [&](const Containers::IConstNamedAttributes&)
    { enabledDuringBuild.push_back(Built<Widgets::CGUIImageActionButton>().IsEnabled()); };
    // "action" wins over "action_id".
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE_ACTION_BUTTON action='go' action_id='none' image='a.png' "
                              "enabled='true'/><PROBE/></ROW>"))
        << ::testing::PrintToString(Errors());
    // Exactly one entry shows that the probe ran once. It is false despite enabled='true', because
    // the button waits for its action to be linked.
    EXPECT_EQ(std::vector<bool>{false}, enabledDuringBuild);
    auto& button = Built<Widgets::CGUIImageActionButton>();
    EXPECT_TRUE(button.IsEnabled());
    Click(button);
    EXPECT_EQ(1, m_Runs);

    m_Action.SetEnabled(false);
    // No click or reload comes in between: the button takes on the disabled look from its action's
    // change alone.
    EXPECT_EQ(StripColor(kDisabled, 0), PixelOf(button, 8, 8));
    Click(button);
    // The count stays at 1, so a click on the disabled button does not reach the action.
    EXPECT_EQ(1, m_Runs);
    m_Action.SetEnabled(true);
    Click(button);
    EXPECT_EQ(2, m_Runs);
}

TEST_F(SkinButtonElementsTest, OnlyTheLowerCaseTrueRunsTheActionOnPress)
{
    struct SCase
    {
        const char* m_Value;
        bool m_OnPress;
    };
    const SCase cases[] = {{"true", true}, {"TRUE", false}, {"yes", false}};
    WriteStrips("p", 1, C2DSize(20, 20));
    for (const char* element : {"IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON"})
    {
        for (const SCase& row : cases)
        {
            ASSERT_TRUE(LoadWithModel(std::string("<ROW><") + element +
                                      " action_id='go' execute_on_mouse_down='" + row.m_Value +
                                      "' image='p.png' width='20' height='20'/></ROW>"))
                << ::testing::PrintToString(Errors());
            GUI::ILightWidget& button = *m_SkinUI.m_TopLevel.at(0);
            // The counter belongs to the fixture and outlives Unload, so each row starts it again
            // from 0.
            m_Runs = 0;
            MvPlatform::World::Advance(1000);
            Input::MouseDown(At(button, 5, 5));
            EXPECT_EQ(row.m_OnPress ? 1 : 0, m_Runs) << element << " " << row.m_Value;
            Input::MouseUp(At(button, 5, 5));
            // The total is 1 in every row. An action that ran on the press must not run again on
            // the release.
            EXPECT_EQ(1, m_Runs) << element << " " << row.m_Value;
            Unload();
        }
    }
}

TEST_F(SkinButtonElementsTest, AnInvisibleActionButtonWithOnlyAHeightLeavesItsWidthToTheLayout)
{
    // The free width takes the row's free space with a flex; the given one stays.

    ASSERT_TRUE(
        LoadWithModel("<ROW width='120'><INVISIBLE_ACTION_BUTTON action_id='go' height='20' flex='1'/>"
                      "<INVISIBLE_ACTION_BUTTON action_id='go' width='30' height='10'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& stretched = Built<Widgets::CGUIInvisibleActionButton>(0);
    // The row is 120 wide and the second button takes 30, which leaves 120 - 30 = 90. The height
    // is the given 20.
    EXPECT_EQ(C2DSize(90, 20), stretched.GetSize());
    EXPECT_EQ(C2DSize(30, 10), Built<Widgets::CGUIInvisibleActionButton>(1).GetSize());
    // It draws nothing: the skin's background shows through.
    EXPECT_EQ(kGrey, PixelOf(stretched, 60, 10));
    // The point is near the far corner of the 90 by 20 area, so the stretched part has to take
    // clicks as well.
    Click(stretched, 85, 18);
    EXPECT_EQ(1, m_Runs);
    Unload();

    // Without an action the skin does not load, and the button that was built stays disabled.
    EXPECT_FALSE(LoadWithModel("<ROW><INVISIBLE_ACTION_BUTTON width='10' height='10'/></ROW>"));
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(": Unknown identifier (object does not exist).", Errors().front());
    EXPECT_FALSE(Built<Widgets::CGUIInvisibleActionButton>().IsEnabled());
}

// Invisible parameter buttons.

TEST_F(SkinButtonElementsTest, AnInvisibleButtonStepsItsParameterAndAReleaseOutsideDoesNot)
{
    // The row is wider than the button and aligned to the left, so the button covers 0 to 20 and
    // leaves room beside it for the release outside.
    ASSERT_TRUE(
        LoadWithModel("<ROW width='100' internal_h_align='left'><INVISIBLE_PARAM_BUTTON param_id='real' "
                      "positions_count='3' width='20' height='20'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto& button = Built<Widgets::CGUIInvisibleParamButton>();
    EXPECT_EQ(C2DSize(20, 20), button.GetSize());
    for (double expected : {0.5, 1.0, 0.0})
    {
        Click(button);
        EXPECT_EQ(expected, Value("real"));
    }
    // As a user does: onto the button, press, out of it and release there.
    MvPlatform::World::Advance(1000);
    Input::MouseMove(At(button, 5, 5));
    Input::MouseDown(At(button, 5, 5));
    Input::MouseDrag(At(button, 60, 5));
    // Dragging out ends the pushed state while the mouse button is still down, so the release at x
    // = 60 has nothing to complete.
    EXPECT_FALSE(button.GetPushableState().IsPushed());
    Input::MouseUp(At(button, 60, 5));
    // The loop above ended at 0, and a step from there would have given 0.5.
    EXPECT_EQ(0.0, Value("real"));
}

// The published pushed state.

TEST_F(SkinButtonElementsTest, EveryElementPublishesItsPushedStateReadOnly)
{
    WriteStrips("p", 1, C2DSize(20, 20));
    // Each entry is a tag with its attributes but no brackets; the loads below close it, once with
    // an id and once without. A new element that publishes this state only needs a line here.
    const char* elements[] = {
        "IMAGE_PARAM_BUTTON param_id='real' image='p.png'",
        "IMAGE_PARAM_TOGGLE_SWITCH param_id='real' image='p.png'",
        "IMAGE_ACTION_BUTTON action_id='go' image='p.png'",
        "INVISIBLE_ACTION_BUTTON action_id='go' width='20' height='20'",
        "INVISIBLE_PARAM_BUTTON param_id='real' width='20' height='20'",
        "INVISIBLE_PARAM_TOGGLE_SWITCH param_id='real' width='20' height='20'",
    };
    for (const char* element : elements)
    {
        ASSERT_TRUE(LoadWithModel(std::string("<ROW><") + element + " id='b'/></ROW>", {"b.pushed"}))
            << element << ::testing::PrintToString(Errors());
        // Param finds only what can be written. Null here, together with a hit from ConstParam
        // below, is what makes the value read-only.
        EXPECT_EQ(nullptr, Param("b.pushed")) << element;
        ModelDynamicObjects::ConstParam* pushed = ConstParam("b.pushed");
        ASSERT_NE(nullptr, pushed) << element;
        EXPECT_STREQ("Pushed", pushed->GetInfo().GetName());
        EXPECT_EQ("up", ValueText(*pushed));
        // Those who follow the value hear of each press and release.
        int changes = 0;
        Morvane::Tests::CFunctionCommand changed([&changes] { ++changes; });
        pushed->GetValueChangedEvent().Connect(&changed);
        GUI::ILightWidget& button = *m_SkinUI.m_TopLevel.at(0);
        MvPlatform::World::Advance(1000);
        Input::MouseDown(At(button, 5, 5));
        EXPECT_EQ(1.0, pushed->GetValue()) << element;
        EXPECT_EQ("down", ValueText(*pushed));
        Input::MouseUp(At(button, 5, 5));
        EXPECT_EQ(0.0, pushed->GetValue()) << element;
        // One change for the press and one for the release; a repeated notice of the same state
        // would raise the count.
        EXPECT_EQ(2, changes) << element;
        // The command is local to this pass and the value belongs to the loaded skin, so they are
        // parted before Unload and before the command goes out of scope.
        pushed->GetValueChangedEvent().DisconnectAll(&changed);
        Unload();

        // Without an identifier nothing is published, and the element still works.
        ASSERT_TRUE(LoadWithModel(std::string("<ROW><") + element + "/></ROW>", {".pushed", "pushed"}))
            << element;
        // Both spellings are looked up: an empty identifier joined to the suffix would give
        // ".pushed", and the suffix alone "pushed".
        EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find(".pushed")) << element;
        EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("pushed")) << element;
        Unload();
    }
}

TEST_F(SkinButtonElementsTest, ARefusedPublicationFailsTheElementAndTheButtonStillWorks)
{
    // Both buttons ask for "b.pushed". The second is refused, and that alone makes the load return
    // false.
    ASSERT_FALSE(
        LoadWithModel("<ROW><INVISIBLE_PARAM_BUTTON id='b' param_id='three' width='20' height='20'/>"
                      "<INVISIBLE_PARAM_BUTTON id='b' param_id='three' width='20' height='20'/></ROW>",
                      {"b.pushed"}));
    auto& second = Built<Widgets::CGUIInvisibleParamButton>(1);
    Click(second);
    // The refused button was still built and tied to its parameter, so its click steps from 0 to
    // 1.
    EXPECT_EQ(1.0, Value("three"));
}

TEST_F(SkinButtonElementsTest, TheWindowOfButtonsInTheirStatesIsWrittenAsAPictureForAPerson)
{
    WriteStrips("s", 3, C2DSize(40, 24), true, true);
    WriteStrips("one", 1, C2DSize(40, 24), true, true);
    ASSERT_TRUE(
        LoadWithModel("<ROW spacing='8' margin='8'>"
                      "<IMAGE_PARAM_BUTTON param_id='three' images_count='3' image='s.png'/>"
                      "<IMAGE_PARAM_BUTTON param_id='real' images_count='3' image='s.png'/>"
                      "<IMAGE_PARAM_BUTTON param_id='real' images_count='3' image='s.png' enabled='false'/>"
                      "<IMAGE_PARAM_TOGGLE_SWITCH param_id='wide' image='one.png'/>"
                      "<IMAGE_ACTION_BUTTON action_id='go' image='one.png'/></ROW>"))
        << ::testing::PrintToString(Errors());
    m_Action.SetEnabled(false);
    // The values choose the frames checked below: 2 of 0 to 2 is frame 2, and 0.5 of 0 to 1 is
    // frame 1, both out of three.
    Param("three")->SetValue(2.0);
    Param("real")->SetValue(0.5);
    auto& toggle = Built<Widgets::CGUIImageParamToggleSwitch>();
    // The switch held while the picture is taken.
    MvPlatform::World::Advance(1000);
    Input::MouseDown(At(toggle, 20, 12));
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/SkinEngine";
    // Makes missing parent folders too, and an existing folder is no error, so the test can run
    // again over its earlier output.
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(MvPlatform::World::WriteWindowPNG(m_Window, folder + "/buttons-window.png"));
    // The pointer rests on the switch, so the parameter buttons show their normal strip and not
    // the hover one.
    EXPECT_EQ(StripColor(kNormal, 2), PixelOf(Built<Widgets::CGUIImageParamButton>(0), 20, 12));
    EXPECT_EQ(StripColor(kNormal, 1), PixelOf(Built<Widgets::CGUIImageParamButton>(1), 20, 12));
    // Has to be read before the release below, which ends the pushed look.
    EXPECT_EQ(StripColor(kPushed, 0), PixelOf(toggle, 20, 12));
    Input::MouseUp(At(toggle, 20, 12));
    // Disabled by the markup, the button still follows its parameter: it shares 'real' with the
    // second button and stands on frame 1 as well.
    EXPECT_EQ(StripColor(kDisabled, 1), PixelOf(Built<Widgets::CGUIImageParamButton>(2), 20, 12));
    EXPECT_EQ(StripColor(kDisabled, 0), PixelOf(Built<Widgets::CGUIImageActionButton>(), 20, 12));
}

} // namespace
