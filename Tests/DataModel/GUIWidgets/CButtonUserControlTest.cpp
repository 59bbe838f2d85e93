// The user controls of the clickable widgets, in the invisible buttons and switch, driven by
// injected clicks, drags, keys and focus changes; the parameter and the action log what reaches them.

#include "Morvane/DataModel/GUIWidgets/CButtonUserControl.h"

#include "ModelWidgetTestSupport.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Morvane/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"

#include <gtest/gtest.h>

#include <string>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIInvisibleActionButton;
using Morvane::DataModel::GUIWidgets::CGUIInvisibleParamButton;
using Morvane::DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch;
using Morvane::DataModel::GUIWidgets::CPushableWidgetState;
using Morvane::DataModel::Objects::CAction;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;
namespace PushableWidget = Morvane::DataModel::GUIWidgets::PushableWidget;

namespace
{

// Common ground of the fixtures below: one logged parameter, a way to place the widget under test,
// and spaced clicks. The tests compare what the parameter or action logged since the last Take, so
// each check must drain the log before the next step starts.
class UserControlTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    // The widget at (20, 30), 40 x 40.
    template <class Widget>
    Widget* AddArea(Widget* widget)
    {
        widget->SetSize(C2DSize(40, 40));
        return &Add(widget, C2DPoint(20, 30));
    }

    // Presses and releases are spaced, so that no two make a double click by accident.
    void Click(NSPoint at, int button = Input::Left)
    {
        // Without the wait, a click soon after an earlier one at the same place would count as the
        // second half of a double click.
        World::Advance(1000);
        Input::Click(at, button);
    }

    // True only for the exact pushed value. A disabled button reports kDisabled instead, so a
    // false result does not prove that no press is held; IsPushed answers that.
    bool Pushed(const CPushableWidgetState& state) { return state.GetValue() == PushableWidget::kPushed; }

    // A real parameter over 0..1 (default 0), outliving the widgets.
    CLoggingParam m_Param{Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.0};
};

// Runs the button over three positions of a 0 to 1 parameter, so a step from the default 0 is
// always visible as a write of 0.5.
class CButtonUserControlTest : public UserControlTest
{
protected:
    void SetUp() override
    {
        UserControlTest::SetUp();
        m_Button = AddArea(new CGUIInvisibleParamButton(&m_Param));
        // Three positions lie at 0, 0.5 and 1. The expected writes below are built on these
        // values.
        m_Button->GetControl().SetPositionsCount(3);
    }

    NSPoint Inside() { return At(*m_Button, 10, 10); }
    // 100 is past the 40 wide area and lands at x = 120 of the parent, still short of the second
    // button that one test places at x = 200.
    NSPoint Outside() { return At(*m_Button, 100, 10); }

    CGUIInvisibleParamButton* m_Button = nullptr;
};

TEST_F(CButtonUserControlTest, EachClickStepsToTheNextPositionAndLoopsAtTheEndWhenAsked)
{
    // Each row sets the position count, the looping and the starting value, then lists the writes
    // expected from one click. For the values in between, 0.2 is nearer to 0 than to 0.5 and so
    // steps to 0.5, while 0.3 is nearer to 0.5 and so steps to 1.
    struct Case
    {
        int positions;
        bool loop;
        double from;
        Writes writes;
    } cases[] = {
        {3, true, 0.0, {"begin", "=0.5", "end"}},
        {3, true, 0.5, {"begin", "=1", "end"}},
        {3, true, 1.0, {"begin", "=0", "end"}},
        // The gesture still begins and ends.
        {3, false, 1.0, {"begin", "end"}},
        // A value between two positions counts as the nearest.
        {3, true, 0.2, {"begin", "=0.5", "end"}},
        {3, true, 0.3, {"begin", "=1", "end"}},
        // Continuous: nothing to step to, but the press shows.
        {-1, true, 0.3, {"begin", "end"}},
    };
    for (const Case& c : cases)
    {
        m_Button->GetControl().SetPositionsCount(c.positions);
        m_Button->SetLoop(c.loop);
        m_Param.SetValue(c.from);
        // Drops what SetValue logged, so that the comparison sees only the click.
        m_Param.Take();
        // The click is split into press and release here to look at the state in between, so it
        // needs its own spacing from the previous row.
        World::Advance(1000);
        Input::MouseDown(Inside());
        EXPECT_TRUE(Pushed(m_Button->GetPushableState())) << c.positions;
        Input::MouseUp(Inside());
        EXPECT_FALSE(Pushed(m_Button->GetPushableState()));
        EXPECT_EQ(c.writes, m_Param.Take()) << c.positions << " " << c.loop << " " << c.from;
    }
    // The last row was the continuous one, started at 0.3: its gesture left the value as it was.
    EXPECT_EQ(0.3, m_Param.GetValue());
}

TEST_F(CButtonUserControlTest, APressThatLeavesShowsReleasedPressesAgainOnReturnAndStepsNothingOutside)
{
    Input::MouseDown(Inside());
    // Leaving closes the gesture at once, before any release, and writes no value.
    Input::MouseDrag(Outside());
    EXPECT_FALSE(Pushed(m_Button->GetPushableState()));
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());

    // Coming back with the mouse button still held opens a second gesture, which the next exit
    // closes. The release outside then adds nothing, so the log holds exactly one more pair.
    Input::MouseDrag(Inside());
    EXPECT_TRUE(Pushed(m_Button->GetPushableState()));
    Input::MouseDrag(Outside());
    Input::MouseUp(Outside());
    EXPECT_FALSE(Pushed(m_Button->GetPushableState()));
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());
    EXPECT_EQ(0.0, m_Param.GetValue());

    // Coming back after the release presses nothing; the next click steps as usual.
    Input::MouseMove(Inside());
    EXPECT_FALSE(Pushed(m_Button->GetPushableState()));
    // The value never moved from 0, so this click writes 0.5 and not 1.
    Click(Inside());
    EXPECT_EQ((Writes{"begin", "=0.5", "end"}), m_Param.Take());
}

// The state then shows 0, but the press is still there to be ended.
TEST_F(CButtonUserControlTest, AButtonDisabledWhileHeldStillEndsItsGestureOnRelease)
{
    Input::MouseDown(Inside());
    m_Button->SetEnabled(false);
    // Being disabled takes precedence over being pushed in the value shown, although the press
    // goes on underneath.
    EXPECT_EQ(PushableWidget::kDisabled, m_Button->GetPushableState().GetValue());
    Input::MouseUp(Inside());
    // The begin sent on the press gets its end, with no step in between: releasing on a disabled
    // button changes no value.
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());
    m_Button->SetEnabled(true);
    // Enabling the button again would bring a leftover press back into view, so this shows that
    // the release really cleared it.
    EXPECT_FALSE(m_Button->GetPushableState().IsPushed());
}

TEST_F(CButtonUserControlTest, TheResetGesturesWriteTheDefaultInOneGesture)
{
    // Each row is one click, with its modifier and the key configured for resetting. With the key
    // at 0 an Option click resets; with 3 a Control click does.
    struct Case
    {
        int button;
        NSUInteger modifiers;
        int resetKey;
        Writes writes;
    } cases[] = {
        {Input::Right, 0, 0, {"begin", "=0", "end"}},
        {Input::Left, NSAlternateKeyMask, 0, {"begin", "=0", "end"}},
        {Input::Left, NSControlKeyMask, 3, {"begin", "=0", "end"}},
        // With Control as the reset key, Option is a plain click.
        {Input::Left, NSAlternateKeyMask, 3, {"begin", "=1", "end"}},
    };
    for (const Case& c : cases)
    {
        // Starting from the middle tells the two outcomes apart: a reset writes 0, a plain step
        // writes 1.
        m_Param.SetValue(0.5);
        m_Param.Take();
        m_Button->GetUserControl().SetResetModifierKey(c.resetKey);
        Input::SetModifiers(c.modifiers);
        Click(Inside(), c.button);
        // The modifiers stay set until changed, so they are cleared before the next row or the key
        // presses below.
        Input::SetModifiers(0);
        EXPECT_EQ(c.writes, m_Param.Take()) << c.button << " " << c.modifiers << " " << c.resetKey;
        EXPECT_FALSE(Pushed(m_Button->GetPushableState()));
    }
    // "d" resets too, and only the lower case is taken: "D" is left to the window.
    m_Param.SetValue(1.0);
    m_Param.Take();
    // Moving the pointer over the button gives it the keyboard focus, without which the keys would
    // not reach it.
    Input::MouseMove(Inside());
    Input::Press(U'D');
    EXPECT_TRUE(m_Param.Take().empty());
    Input::Press(U'd');
    EXPECT_EQ((Writes{"begin", "=0", "end"}), m_Param.Take());
}

// A key press splits its gesture in two: begin is sent when the key goes down, the step and the
// end when it comes up.
TEST_F(CButtonUserControlTest, ReturnTheArrowsAndThePageKeysPushAndStepOnRelease)
{
    Input::MouseMove(Inside());
    for (char32_t key : {char32_t(Input::Return), char32_t(Input::UpArrow), char32_t(Input::DownArrow),
                         char32_t(Input::LeftArrow), char32_t(Input::RightArrow), char32_t(Input::PageUp),
                         char32_t(Input::PageDown)})
    {
        // Every key starts again from 0 and must write 0.5, which shows that the down, left and
        // page keys step forward like the others and never backwards.
        m_Param.SetValue(0.0);
        m_Param.Take();
        Input::KeyDown(key);
        EXPECT_TRUE(Pushed(m_Button->GetPushableState())) << std::to_string(key);
        EXPECT_EQ((Writes{"begin"}), m_Param.Take());
        Input::KeyUp(key);
        EXPECT_FALSE(Pushed(m_Button->GetPushableState()));
        EXPECT_EQ((Writes{"=0.5", "end"}), m_Param.Take()) << std::to_string(key);
    }
}

// The second click starts from the 0.5 that the first one wrote, so the two gestures write 0.5 and
// then 1.
TEST_F(CButtonUserControlTest, ADoubleClickIsOneMoreFullClick)
{
    World::Advance(1000);
    Input::DoubleClick(Inside());
    EXPECT_EQ((Writes{"begin", "=0.5", "end", "begin", "=1", "end"}), m_Param.Take());
    EXPECT_FALSE(Pushed(m_Button->GetPushableState()));
}

// With automatic focus the pointer takes the focus along, and the key's release goes elsewhere.
TEST_F(CButtonUserControlTest, AKeyPressEndsWithoutAStepWhenTheFocusGoes)
{
    // The second button shares the parameter, so a stray step by either of them would appear in
    // the same log.
    auto& other = Add(new CGUIInvisibleParamButton(&m_Param), C2DPoint(200, 30));
    other.SetSize(C2DSize(40, 40));
    Input::MouseMove(Inside());
    Input::KeyDown(Input::Return);
    // Handing the focus to the content view ends the press: the gesture closes, and the later key
    // release finds nothing left to step.
    m_Window->makeFirstResponder(Content());
    EXPECT_FALSE(Pushed(m_Button->GetPushableState()));
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());
    Input::KeyUp(Input::Return);
    EXPECT_TRUE(m_Param.Take().empty());

    // Pressed by a key, left for another widget and come back to: nothing presses it again.
    Input::MouseMove(Outside());
    // The pointer had stayed inside while the focus was taken away, so it has to leave and enter
    // again to bring the focus back.
    Input::MouseMove(Inside());
    Input::KeyDown(Input::Return);
    // Entering the other button moves the focus there and so ends the first button's press. The
    // key release that follows arrives at a button that was never pressed.
    Input::MouseMove(At(other, 10, 10));
    Input::KeyUp(Input::Return);
    Input::MouseMove(Inside());
    EXPECT_FALSE(Pushed(m_Button->GetPushableState()));
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());
    EXPECT_EQ(0.0, m_Param.GetValue());
}

// Runs the switch over two positions, so that it writes only the ends of the range: 1 while held,
// 0 once let go.
class CToggleSwitchUserControlTest : public UserControlTest
{
protected:
    void SetUp() override
    {
        UserControlTest::SetUp();
        m_Switch = AddArea(new CGUIInvisibleParamToggleSwitch(&m_Param));
        m_Switch->GetControl().SetPositionsCount(2);
    }

    NSPoint Inside() { return At(*m_Switch, 10, 10); }

    CGUIInvisibleParamToggleSwitch* m_Switch = nullptr;
};

TEST_F(CToggleSwitchUserControlTest, HeldIsTheMaximumLeavingDropsItAndComingBackHeldRaisesItAgain)
{
    Input::MouseDown(Inside());
    EXPECT_TRUE(Pushed(m_Switch->GetPushableState()));
    // Unlike the button, the switch writes its value on the press and leaves the gesture open
    // until it drops back.
    EXPECT_EQ((Writes{"begin", "=1"}), m_Param.Take());
    Input::MouseDrag(At(*m_Switch, 100, 10));
    EXPECT_FALSE(Pushed(m_Switch->GetPushableState()));
    // The return to 0 belongs to the same gesture as the 1, so it must be written before the end.
    EXPECT_EQ((Writes{"=0", "end"}), m_Param.Take());
    Input::MouseDrag(Inside());
    EXPECT_EQ((Writes{"begin", "=1"}), m_Param.Take());
    Input::MouseUp(Inside());
    EXPECT_FALSE(Pushed(m_Switch->GetPushableState()));
    EXPECT_EQ((Writes{"=0", "end"}), m_Param.Take());

    World::Advance(1000);
    Input::DoubleClick(Inside());
    EXPECT_EQ((Writes{"begin", "=1", "=0", "end", "begin", "=1", "=0", "end"}), m_Param.Take())
        << "the double click is one pulse after the first click's";

    // The pointer is still inside after the double click, so the key goes to the switch.
    Input::KeyDown(Input::PageDown);
    EXPECT_EQ((Writes{"begin", "=1"}), m_Param.Take());
    // Losing the focus has to write the 0 as well as end the gesture; otherwise the parameter
    // would stay at 1 with nothing held.
    m_Window->makeFirstResponder(Content());
    EXPECT_EQ((Writes{"=0", "end"}), m_Param.Take()) << "released with the focus";
}

// Uses an action in place of the parameter. The command and the two capture events write to one
// log, so a single comparison checks their order and the state shown while the action runs.
class CActionButtonUserControlTest : public UserControlTest
{
protected:
    void SetUp() override
    {
        UserControlTest::SetUp();
        m_Button = AddArea(new CGUIInvisibleActionButton(&m_Action));
        m_Button->GetControl().GetBeginCaptureEvent().Connect(&m_Begin);
        m_Button->GetControl().GetEndCaptureEvent().Connect(&m_End);
    }

    // The events hold pointers to m_Begin and m_End, which are members of this fixture, so they
    // are disconnected before the base takes its own part down and before those members are
    // destroyed.
    void TearDown() override
    {
        m_Button->GetControl().GetBeginCaptureEvent().DisconnectAll(&m_Begin);
        m_Button->GetControl().GetEndCaptureEvent().DisconnectAll(&m_End);
        UserControlTest::TearDown();
    }

    NSPoint Inside() { return At(*m_Button, 10, 10); }

    Writes Take()
    {
        // The swap leaves m_Log empty, so each call returns only what was logged since the one
        // before.
        Writes taken;
        taken.swap(m_Log);
        return taken;
    }

    CGUIInvisibleActionButton* m_Button = nullptr;
    Writes m_Log;
    // The state the button shows while its action runs.
    CFunctionCommand m_Command{
        [this] { m_Log.push_back("run " + std::to_string(m_Button->GetPushableState().GetValue())); }};
    // Declared after m_Command, whose address it takes, and therefore destroyed before it.
    CAction m_Action{&m_Command, false};
    CFunctionCommand m_Begin{[this] { m_Log.push_back("begin"); }};
    CFunctionCommand m_End{[this] { m_Log.push_back("end"); }};
};

TEST_F(CActionButtonUserControlTest, TheActionRunsOnTheReleaseInsideAfterTheButtonShowsReleased)
{
    Input::MouseDown(Inside());
    EXPECT_TRUE(Pushed(m_Button->GetPushableState()));
    // The press alone logs nothing, not even the begin that a parameter button sends at this
    // point.
    EXPECT_TRUE(Take().empty());
    Input::MouseUp(Inside());
    // Begin, action and end all come with the release. The 3 is the state value the button shows
    // once it is no longer pushed.
    EXPECT_EQ((Writes{"begin", "run 3", "end"}), Take());

    Click(Inside());
    Input::MouseDown(Inside());
    // Drops what the click and the new press logged, so that only the drag out and the release
    // outside are judged.
    Take();
    Input::MouseDrag(At(*m_Button, 100, 10));
    Input::MouseUp(At(*m_Button, 100, 10));
    EXPECT_TRUE(Take().empty()) << "a release outside runs nothing";

    World::Advance(1000);
    Input::DoubleClick(Inside());
    EXPECT_EQ((Writes{"begin", "run 3", "end", "begin", "run 3", "end"}), Take());

    Input::MouseMove(Inside());
    Input::KeyDown(Input::Return);
    EXPECT_TRUE(Take().empty());
    Input::KeyUp(Input::Return);
    EXPECT_EQ((Writes{"begin", "run 3", "end"}), Take());
}

TEST_F(CActionButtonUserControlTest, OnMouseDownTheActionRunsOnThePressAndReturnOnlyShowsIt)
{
    // Moves the whole sequence from the release to the press, for the mouse only.
    m_Button->GetUserControl().SetExecuteOnMouseDown(true);
    Input::MouseDown(Inside());
    // Here the action runs while the button is held, so the logged state is 4 and not the 3 of a
    // run on release.
    EXPECT_EQ((Writes{"begin", "run 4", "end"}), Take());
    Input::MouseUp(Inside());
    EXPECT_TRUE(Take().empty());

    Input::KeyDown(Input::Return);
    EXPECT_TRUE(Pushed(m_Button->GetPushableState()));
    Input::KeyUp(Input::Return);
    EXPECT_FALSE(Pushed(m_Button->GetPushableState()));
    // In this mode neither half of the Return key press runs the action, though the button still
    // shows pushed and released.
    EXPECT_TRUE(Take().empty());
}

} // namespace
