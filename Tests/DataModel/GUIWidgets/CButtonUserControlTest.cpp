// The user controls of the clickable widgets, each in a plain light widget over an invisible area,
// driven by injected clicks, drags, keys and focus changes; the parameter and the action log what
// reaches them.

#include "Morvane/DataModel/GUIWidgets/CButtonUserControl.h"

#include "ModelWidgetTestSupport.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"

#include <gtest/gtest.h>

#include <string>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::DataModel::Controls::CActionControl;
using Morvane::DataModel::Controls::CParamControl;
using Morvane::DataModel::GUIWidgets::CActionButtonUserControl;
using Morvane::DataModel::GUIWidgets::CButtonUserControl;
using Morvane::DataModel::GUIWidgets::CPushableWidgetState;
using Morvane::DataModel::GUIWidgets::CToggleSwitchUserControl;
using Morvane::DataModel::Objects::CAction;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;
namespace PushableWidget = Morvane::DataModel::GUIWidgets::PushableWidget;

namespace
{

// A 40 x 40 clickable area that takes the focus under the pointer, with its control, its state and
// the user control under test, in the order the widgets build them.
template <class UserControl, class Control>
class TUserControlWidget : public Morvane::GUI::CLightWidget
{
public:
    template <class Target>
    explicit TUserControlWidget(Target* target)
        : m_Control(target), m_State(*this),
          m_User(CLightWidget::GetMouseTarget(), CLightWidget::GetKeyboardTarget(), *this, m_Control, m_State)
    {
        m_Graphics.SetSize(C2DSize(40, 40));
        ConnectGraphics();
        SetFocusOnHover(true);
    }
    ~TUserControlWidget() override { DisconnectGraphics(); }

    Morvane::Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    Morvane::GUI::IMouseTarget* GetMouseTarget() override { return &m_User; }
    Morvane::GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_User; }

    Control m_Control;
    CPushableWidgetState m_State;
    mutable Morvane::Graphics::C2DEmptyGraphics m_Graphics{true, true};
    UserControl m_User;
};

using CButtonWidget = TUserControlWidget<CButtonUserControl, CParamControl>;
using CToggleWidget = TUserControlWidget<CToggleSwitchUserControl, CParamControl>;
using CActionWidget = TUserControlWidget<CActionButtonUserControl, CActionControl>;

class UserControlTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    // Presses and releases are spaced, so that no two make a double click by accident.
    void Click(NSPoint at, int button = Input::Left)
    {
        World::Advance(1000);
        Input::Click(at, button);
    }

    bool Pushed(const CPushableWidgetState& state) { return state.GetValue() == PushableWidget::kPushed; }

    // A real parameter over 0..1 (default 0), outliving the widgets.
    CLoggingParam m_Param{Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.0};
};

class CButtonUserControlTest : public UserControlTest
{
protected:
    void SetUp() override
    {
        UserControlTest::SetUp();
        m_Button = &Add(new CButtonWidget(&m_Param), C2DPoint(20, 30));
        m_Button->m_Control.SetPositionsCount(3);
    }

    NSPoint Inside() { return At(*m_Button, 10, 10); }
    NSPoint Outside() { return At(*m_Button, 100, 10); }

    CButtonWidget* m_Button = nullptr;
};

TEST_F(CButtonUserControlTest, AClickAtTheLastPositionLoopsToTheFirstOrStaysInOneGesture)
{
    struct Case
    {
        int positions;
        bool loop;
        Writes writes;
        double value;
    } cases[] = {
        {3, true, {"begin", "=0", "end"}, 0.0},
        {3, false, {"begin", "end"}, 1.0},
        // Continuous: nothing to step to.
        {-1, true, {"begin", "end"}, 1.0},
    };
    for (const Case& c : cases)
    {
        m_Button->m_Control.SetPositionsCount(c.positions);
        m_Button->m_User.SetLoop(c.loop);
        m_Param.SetValue(1.0);
        m_Param.Take();
        World::Advance(1000);
        Input::MouseDown(Inside());
        EXPECT_TRUE(Pushed(m_Button->m_State)) << c.positions;
        Input::MouseUp(Inside());
        EXPECT_FALSE(Pushed(m_Button->m_State));
        EXPECT_EQ(c.writes, m_Param.Take()) << c.positions << " " << c.loop;
        EXPECT_EQ(c.value, m_Param.GetValue());
    }
}

TEST_F(CButtonUserControlTest, APressThatLeavesShowsReleasedPressesAgainOnReturnAndStepsNothingOutside)
{
    Input::MouseDown(Inside());
    Input::MouseDrag(Outside());
    EXPECT_FALSE(Pushed(m_Button->m_State));
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());

    Input::MouseDrag(Inside());
    EXPECT_TRUE(Pushed(m_Button->m_State));
    Input::MouseDrag(Outside());
    Input::MouseUp(Outside());
    EXPECT_FALSE(Pushed(m_Button->m_State));
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());
    EXPECT_EQ(0.0, m_Param.GetValue());

    // Coming back after the release presses nothing; the next click steps as usual.
    Input::MouseMove(Inside());
    EXPECT_FALSE(Pushed(m_Button->m_State));
    Click(Inside());
    EXPECT_EQ((Writes{"begin", "=0.5", "end"}), m_Param.Take());
}

TEST_F(CButtonUserControlTest, TheResetGesturesWriteTheDefaultInOneGesture)
{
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
        m_Param.SetValue(0.5);
        m_Param.Take();
        m_Button->m_User.SetResetModifierKey(c.resetKey);
        Input::SetModifiers(c.modifiers);
        Click(Inside(), c.button);
        Input::SetModifiers(0);
        EXPECT_EQ(c.writes, m_Param.Take()) << c.button << " " << c.modifiers << " " << c.resetKey;
        EXPECT_FALSE(Pushed(m_Button->m_State));
    }
    // "d" resets too, and only the lower case is taken: "D" is left to the window.
    m_Param.SetValue(1.0);
    m_Param.Take();
    Input::MouseMove(Inside());
    Input::Press(U'D');
    EXPECT_TRUE(m_Param.Take().empty());
    Input::Press(U'd');
    EXPECT_EQ((Writes{"begin", "=0", "end"}), m_Param.Take());
}

TEST_F(CButtonUserControlTest, ReturnTheArrowsAndThePageKeysPushAndStepOnRelease)
{
    Input::MouseMove(Inside());
    for (char32_t key : {char32_t(Input::Return), char32_t(Input::UpArrow), char32_t(Input::DownArrow),
                         char32_t(Input::LeftArrow), char32_t(Input::RightArrow), char32_t(Input::PageUp),
                         char32_t(Input::PageDown)})
    {
        m_Param.SetValue(0.0);
        m_Param.Take();
        Input::KeyDown(key);
        EXPECT_TRUE(Pushed(m_Button->m_State)) << std::to_string(key);
        EXPECT_EQ((Writes{"begin"}), m_Param.Take());
        Input::KeyUp(key);
        EXPECT_FALSE(Pushed(m_Button->m_State));
        EXPECT_EQ((Writes{"=0.5", "end"}), m_Param.Take()) << std::to_string(key);
    }
}

TEST_F(CButtonUserControlTest, ADoubleClickIsOneMoreFullClick)
{
    World::Advance(1000);
    Input::DoubleClick(Inside());
    EXPECT_EQ((Writes{"begin", "=0.5", "end", "begin", "=1", "end"}), m_Param.Take());
    EXPECT_FALSE(Pushed(m_Button->m_State));
}

// With automatic focus the pointer takes the focus along, and the key's release goes elsewhere.
TEST_F(CButtonUserControlTest, AKeyPressEndsWithoutAStepWhenTheFocusGoes)
{
    auto& other = Add(new CButtonWidget(&m_Param), C2DPoint(200, 30));
    Input::MouseMove(Inside());
    Input::KeyDown(Input::Return);
    m_Window->makeFirstResponder(Content());
    EXPECT_FALSE(Pushed(m_Button->m_State));
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());
    Input::KeyUp(Input::Return);
    EXPECT_TRUE(m_Param.Take().empty());

    // Pressed by a key, left for another widget and come back to: nothing presses it again.
    Input::MouseMove(Outside());
    Input::MouseMove(Inside());
    Input::KeyDown(Input::Return);
    Input::MouseMove(At(other, 10, 10));
    Input::KeyUp(Input::Return);
    Input::MouseMove(Inside());
    EXPECT_FALSE(Pushed(m_Button->m_State));
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());
    EXPECT_EQ(0.0, m_Param.GetValue());
}

class CToggleSwitchUserControlTest : public UserControlTest
{
protected:
    void SetUp() override
    {
        UserControlTest::SetUp();
        m_Switch = &Add(new CToggleWidget(&m_Param), C2DPoint(20, 30));
        m_Switch->m_Control.SetPositionsCount(2);
    }

    NSPoint Inside() { return At(*m_Switch, 10, 10); }

    CToggleWidget* m_Switch = nullptr;
};

TEST_F(CToggleSwitchUserControlTest, HeldIsTheMaximumLeavingDropsItAndComingBackHeldRaisesItAgain)
{
    Input::MouseDown(Inside());
    EXPECT_TRUE(Pushed(m_Switch->m_State));
    EXPECT_EQ((Writes{"begin", "=1"}), m_Param.Take());
    Input::MouseDrag(At(*m_Switch, 100, 10));
    EXPECT_FALSE(Pushed(m_Switch->m_State));
    EXPECT_EQ((Writes{"=0", "end"}), m_Param.Take());
    Input::MouseDrag(Inside());
    EXPECT_EQ((Writes{"begin", "=1"}), m_Param.Take());
    Input::MouseUp(Inside());
    EXPECT_FALSE(Pushed(m_Switch->m_State));
    EXPECT_EQ((Writes{"=0", "end"}), m_Param.Take());

    World::Advance(1000);
    Input::DoubleClick(Inside());
    EXPECT_EQ((Writes{"begin", "=1", "=0", "end", "begin", "=1", "=0", "end"}), m_Param.Take())
        << "the double click is one pulse after the first click's";

    Input::KeyDown(Input::PageDown);
    EXPECT_EQ((Writes{"begin", "=1"}), m_Param.Take());
    m_Window->makeFirstResponder(Content());
    EXPECT_EQ((Writes{"=0", "end"}), m_Param.Take()) << "released with the focus";
}

class CActionButtonUserControlTest : public UserControlTest
{
protected:
    void SetUp() override
    {
        UserControlTest::SetUp();
        m_Button = &Add(new CActionWidget(&m_Action), C2DPoint(20, 30));
        m_Button->m_Control.GetBeginCaptureEvent().Connect(&m_Begin);
        m_Button->m_Control.GetEndCaptureEvent().Connect(&m_End);
    }

    void TearDown() override
    {
        m_Button->m_Control.GetBeginCaptureEvent().DisconnectAll(&m_Begin);
        m_Button->m_Control.GetEndCaptureEvent().DisconnectAll(&m_End);
        UserControlTest::TearDown();
    }

    NSPoint Inside() { return At(*m_Button, 10, 10); }

    Writes Take()
    {
        Writes taken;
        taken.swap(m_Log);
        return taken;
    }

    CActionWidget* m_Button = nullptr;
    Writes m_Log;
    // The state the button shows while its action runs.
    CFunctionCommand m_Command{[this]
                               { m_Log.push_back("run " + std::to_string(m_Button->m_State.GetValue())); }};
    CAction m_Action{&m_Command, false};
    CFunctionCommand m_Begin{[this] { m_Log.push_back("begin"); }};
    CFunctionCommand m_End{[this] { m_Log.push_back("end"); }};
};

TEST_F(CActionButtonUserControlTest, TheActionRunsOnTheReleaseInsideAfterTheButtonShowsReleased)
{
    Input::MouseDown(Inside());
    EXPECT_TRUE(Pushed(m_Button->m_State));
    EXPECT_TRUE(Take().empty());
    Input::MouseUp(Inside());
    EXPECT_EQ((Writes{"begin", "run 3", "end"}), Take());

    Click(Inside());
    Input::MouseDown(Inside());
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
    m_Button->m_User.SetExecuteOnMouseDown(true);
    Input::MouseDown(Inside());
    EXPECT_EQ((Writes{"begin", "run 4", "end"}), Take());
    Input::MouseUp(Inside());
    EXPECT_TRUE(Take().empty());

    Input::KeyDown(Input::Return);
    EXPECT_TRUE(Pushed(m_Button->m_State));
    Input::KeyUp(Input::Return);
    EXPECT_FALSE(Pushed(m_Button->m_State));
    EXPECT_TRUE(Take().empty());
}

} // namespace
