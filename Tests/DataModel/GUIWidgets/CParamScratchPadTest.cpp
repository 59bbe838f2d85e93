// The scratch pad and the joystick in a light widget tree in the window, driven by injected drags,
// clicks, wheel turns and keys; the joystick's thumb read back from the window's pixels.

#include "Morvane/DataModel/GUIWidgets/CParamScratchPad.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamJoystick.h"

#include "ModelWidgetTestSupport.h"
#include "Support/FakeGUIEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIImageParamJoystick;
using Morvane::DataModel::GUIWidgets::CGUISysParamFineEditDialog;
using Morvane::DataModel::GUIWidgets::CParamScratchPad;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Strip;
using Morvane::Tests::StripColor;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// The log of one complete gesture with exactly one write in it, so a second write or a missing end
// fails the comparison. Gesture(0.0) gives begin, =0, end.
Writes Gesture(double value)
{
    std::ostringstream text;
    text << "=" << value;
    return {"begin", text.str(), "end"};
}

// Continuous parameters 0..1 with their default at 0, which outlive the widgets, and one log of the
// gestures of all three in the order they happen.
class MultiParamTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    void SetUp() override
    {
        LightModelWidgetTest::SetUp();
        int axis = 0;
        // The order x, y, z matches the indexes of m_Begins and m_Ends.
        for (CLoggingParam* param : {&m_X, &m_Y, &m_Z})
        {
            param->GetBeginCaptureEvent().Connect(m_Begins[axis]);
            param->GetEndCaptureEvent().Connect(m_Ends[axis]);
            ++axis;
        }
    }
    void TearDown() override
    {
        // The base goes first, so that events raised while it tears down still find the commands
        // connected. The parameters and commands are members and outlive this call.
        LightModelWidgetTest::TearDown();
        int axis = 0;
        for (CLoggingParam* param : {&m_X, &m_Y, &m_Z})
        {
            param->GetBeginCaptureEvent().DisconnectAll(m_Begins[axis]);
            param->GetEndCaptureEvent().DisconnectAll(m_Ends[axis]);
            ++axis;
        }
    }

    void Set(double x, double y, double z)
    {
        m_X.SetValue(x);
        m_Y.SetValue(y);
        m_Z.SetValue(z);
        // Writing the start values is itself logged, so the logs are emptied before the test acts.
        TakeAll();
    }
    // Empties both kinds of log: each parameter's own, which Take hands out and clears, and the
    // shared order, which comparisons leave in place. A test that looks at m_Order twice without
    // this sees the earlier entries too.
    void TakeAll()
    {
        m_X.Take();
        m_Y.Take();
        m_Z.Take();
        m_Order.clear();
    }
    // The three positions counts (-1: continuous).
    void SetCounts(Morvane::DataModel::Controls::CParamControl& x,
                   Morvane::DataModel::Controls::CParamControl& y,
                   Morvane::DataModel::Controls::CParamControl& z, int count)
    {
        for (auto* control : {&x, &y, &z})
        {
            control->SetPositionsCount(count);
        }
    }

    CLoggingParam m_X{Real, 0.0, 1.0, 0.0, "X"};
    CLoggingParam m_Y{Real, 0.0, 1.0, 0.0, "Y"};
    // The name is checked later as the title of the fine edit dialog.
    CLoggingParam m_Z{Real, 0.0, 1.0, 0.0, "Depth"};
    // Declared before the commands that append to it, so it is destroyed after them.
    Writes m_Order;
    Morvane::Tests::CFunctionCommand m_BeginX{[this] { m_Order.push_back("begin x"); }};
    Morvane::Tests::CFunctionCommand m_BeginY{[this] { m_Order.push_back("begin y"); }};
    Morvane::Tests::CFunctionCommand m_BeginZ{[this] { m_Order.push_back("begin z"); }};
    Morvane::Tests::CFunctionCommand m_EndX{[this] { m_Order.push_back("end x"); }};
    Morvane::Tests::CFunctionCommand m_EndY{[this] { m_Order.push_back("end y"); }};
    Morvane::Tests::CFunctionCommand m_EndZ{[this] { m_Order.push_back("end z"); }};
    // Indexed by the loops in SetUp and TearDown; the order has to stay x, y, z in both arrays.
    Morvane::Tests::CFunctionCommand* m_Begins[3] = {&m_BeginX, &m_BeginY, &m_BeginZ};
    Morvane::Tests::CFunctionCommand* m_Ends[3] = {&m_EndX, &m_EndY, &m_EndZ};
};

// The pad 100 x 100 at (20, 30) of the root, all three axes continuous.
class CParamScratchPadTest : public MultiParamTest
{
protected:
    void SetUp() override
    {
        MultiParamTest::SetUp();
        m_Pad = &Add(new CParamScratchPad(&m_X, &m_Y, &m_Z), C2DPoint(20, 30));
        m_Pad->GetEmptyGraphics().SetSize(C2DSize(100, 100));
        SetCounts(m_Pad->GetXControl(), m_Pad->GetYControl(), m_Pad->GetZControl(), -1);
        // Discards whatever building and configuring the pad has logged.
        TakeAll();
    }

    // Takes pad coordinates, with y growing downwards from the top left corner, and gives the
    // window point that injected input needs.
    NSPoint At(int x, int y) { return LightModelWidgetTest::At(*m_Pad, x, y); }

    CParamScratchPad* m_Pad = nullptr;
};

TEST_F(CParamScratchPadTest, ADragMovesXAndYFromItsStartPointNeverSummed)
{
    World::Advance(1000);
    Input::MouseDown(At(30, 50));
    // The default range is 40 pixels for the whole value, so 40 pixels to the right take x from 0
    // to 1.
    Input::MouseDrag(At(70, 50));
    EXPECT_DOUBLE_EQ(1.0, m_X.GetValue());
    // 65 pixels would be 1.625, which is limited to 1. Back at the start point the offset is 0 and
    // so is the value.
    Input::MouseDrag(At(95, 50));
    EXPECT_DOUBLE_EQ(1.0, m_X.GetValue());
    Input::MouseDrag(At(30, 50));
    EXPECT_DOUBLE_EQ(0.0, m_X.GetValue());
    // Upwards increases y.
    Input::MouseDrag(At(40, 40));
    EXPECT_DOUBLE_EQ(0.25, m_X.GetValue());
    EXPECT_DOUBLE_EQ(0.25, m_Y.GetValue());
    Input::MouseUp(At(40, 40));
    // Both axes are captured once for the whole drag, however many moves it has, and z is left
    // alone.
    EXPECT_EQ((Writes{"begin x", "begin y", "end x", "end y"}), m_Order);
    EXPECT_EQ(Writes{}, m_Z.Take());

    // Also a drag that the pad's area does not contain any more.
    Set(0.0, 0.0, 0.0);
    m_Pad->SetXPixelRange(80);
    m_Pad->SetYPixelRange(0);
    EXPECT_EQ(80, m_Pad->GetXPixelRange());
    World::Advance(1000);
    Input::MouseDown(At(10, 50));
    Input::MouseDrag(At(50, 1));
    Input::MouseUp(At(50, 1));
    // 40 pixels of a range of 80. The range of 0 on y would be a division by zero if it were used
    // as a divisor; the axis gets its begin and end but no value.
    EXPECT_DOUBLE_EQ(0.5, m_X.GetValue());
    EXPECT_EQ((Writes{"begin", "end"}), m_Y.Take()) << "an axis of 0 pixels does not follow";
}

TEST_F(CParamScratchPadTest, ShiftMidDragCausesNoJumpAndMovesFineRatioTimesSlower)
{
    World::Advance(1000);
    Input::MouseDown(At(10, 50));
    Input::MouseDrag(At(20, 40));
    EXPECT_DOUBLE_EQ(0.25, m_X.GetValue());
    EXPECT_DOUBLE_EQ(0.25, m_Y.GetValue());
    Input::SetModifiers(NSShiftKeyMask);
    // Shift is noticed on the next drag event. Repeating the same point must leave the values
    // alone, so the drag has to restart from the current point and value.
    Input::MouseDrag(At(20, 40));
    EXPECT_DOUBLE_EQ(0.25, m_X.GetValue());
    Input::MouseDrag(At(40, 20));
    // 20 pixels in fine mode are 20 / 400 = 0.05 on top of 0.25. Measured from the press it would
    // have been 30 / 400, without the 0.25 already reached.
    EXPECT_DOUBLE_EQ(0.3, m_X.GetValue());
    EXPECT_DOUBLE_EQ(0.3, m_Y.GetValue());
    Input::SetModifiers(0);
    // Leaving fine mode restarts the drag in the same way: no jump from 0.3 here, then 4 / 40 =
    // 0.1 more.
    Input::MouseDrag(At(40, 20));
    Input::MouseDrag(At(44, 20));
    EXPECT_DOUBLE_EQ(0.4, m_X.GetValue());
    Input::MouseUp(At(44, 20));
    // Switching modes does not split the gesture: each axis still begins and ends once.
    EXPECT_EQ((Writes{"begin x", "begin y", "end x", "end y"}), m_Order);
}

TEST_F(CParamScratchPadTest, ResetGesturesResetXThenYThenZ)
{
    struct Case
    {
        int resetKey;
        NSUInteger modifiers;
        // False for a modifier that does not match the chosen key; the press then starts an
        // ordinary drag.
        bool resets;
    } cases[] = {{0, NSAlternateKeyMask, true}, {3, NSControlKeyMask, true}, {3, NSAlternateKeyMask, false}};
    for (const Case& c : cases)
    {
        Set(0.5, 0.5, 0.5);
        m_Pad->GetMouseControl().SetResetModifierKey(c.resetKey);
        Input::SetModifiers(c.modifiers);
        World::Advance(1000);
        Input::MouseDown(At(50, 50));
        // After a reset this move must be ignored: x logs the single write of 0 and nothing from
        // the 10 pixels.
        Input::MouseDrag(At(60, 50));
        Input::MouseUp(At(60, 50));
        Input::SetModifiers(0);
        if (c.resets)
        {
            // The three gestures overlap: all begin before the first one ends, so a listener can
            // treat the reset as one action.
            EXPECT_EQ((Writes{"begin x", "begin y", "begin z", "end x", "end y", "end z"}), m_Order);
            EXPECT_EQ(Gesture(0.0), m_X.Take());
            EXPECT_EQ(Gesture(0.0), m_Z.Take());
        }
        else
        {
            // 0.5 + 10 / 40, the plain drag.
            EXPECT_DOUBLE_EQ(0.75, m_X.GetValue()) << "a drag";
            EXPECT_DOUBLE_EQ(0.5, m_Z.GetValue());
        }
    }

    Set(0.5, 0.5, 0.5);
    World::Advance(1000);
    Input::MouseDown(At(50, 50), Input::Right);
    EXPECT_EQ((Writes{"begin x", "begin y", "begin z"}), m_Order);
    // A right press resets at once but keeps the gestures open until the button is released.
    EXPECT_EQ((Writes{"begin", "=0"}), m_Z.Take());
    Input::MouseUp(At(50, 50), Input::Right);
    EXPECT_EQ((Writes{"begin x", "begin y", "begin z", "end x", "end y", "end z"}), m_Order);
    // A release whose press went elsewhere ends nothing.
    TakeAll();
    // Handed straight to the mouse target, because this release has no press before it.
    Morvane::Tests::CFakeMouseEvent up(C2DPoint(50, 50));
    m_Pad->GetMouseTarget()->OnRightButtonUp(up);
    EXPECT_EQ(Writes{}, m_Order);
}

TEST_F(CParamScratchPadTest, TheWheelMovesZByAPositionOrAPixelOfItsRange)
{
    struct Case
    {
        int positions;
        NSUInteger modifiers;
        // With 5 positions a notch is one of 4 steps, 0.25. Continuous, it is one pixel of the 40
        // pixel range, or a tenth of that with shift.
        double value;
    } cases[] = {{5, 0, 0.75}, {-1, 0, 0.5 + 1.0 / 40.0}, {-1, NSShiftKeyMask, 0.5 + 1.0 / 400.0}};
    Input::MouseMove(At(50, 50));
    for (const Case& c : cases)
    {
        // Set follows the change of count, so the value starts at 0.5 and nothing logged by the
        // change remains.
        m_Pad->GetZControl().SetPositionsCount(c.positions);
        Set(0.0, 0.0, 0.5);
        Input::SetModifiers(c.modifiers);
        Input::Wheel(At(50, 50), 1);
        Input::SetModifiers(0);
        EXPECT_DOUBLE_EQ(c.value, m_Z.GetValue()) << c.positions << " " << c.modifiers;
        // One notch is a whole gesture of its own, and fine mode must not outlast it, or the next
        // input would be slowed without shift.
        EXPECT_EQ(Gesture(m_Z.GetValue()), m_Z.Take());
        EXPECT_FALSE(m_Pad->GetZControl().IsFineMode());
        EXPECT_EQ(Writes{}, m_X.Take());
    }
}

// A drag and drop would start from a drag that nobody handles.
TEST_F(CParamScratchPadTest, ADragIsAlwaysHandled)
{
    Morvane::Tests::CFakeMouseEvent drag(C2DPoint(50, 50));
    EXPECT_TRUE(m_Pad->GetMouseTarget()->OnMouseDrag(drag)) << "without a press";
    Morvane::Tests::CFakeMouseEvent down(C2DPoint(50, 50));
    m_Pad->GetMouseTarget()->OnLeftButtonDown(down);
    EXPECT_TRUE(m_Pad->GetMouseTarget()->OnMouseDrag(drag));
    // Closes the gestures that the press opened before the fixture is torn down.
    m_Pad->GetMouseTarget()->OnLeftButtonUp(down);
}

TEST_F(CParamScratchPadTest, KeysStepXYAndZInGesturesThatTheirReleaseEnds)
{
    // 11 positions make a step of 1 / 10, which gives the 0.6 and 0.4 in the table.
    SetCounts(m_Pad->GetXControl(), m_Pad->GetYControl(), m_Pad->GetZControl(), 11);
    Input::MouseMove(At(50, 50));
    // The keys below reach the pad only through the focus, so going on without it would be
    // pointless.
    ASSERT_TRUE(m_Pad->HasFocus()) << "the focus follows the pointer";
    Set(0.5, 0.0, 0.5);
    Input::KeyDown(Input::PageUp);
    // The page keys move y by half its range, here from 0 to 0.5. The key press begins the gesture
    // and writes; only the release ends it.
    EXPECT_EQ((Writes{"begin", "=0.5"}), m_Y.Take());
    Input::KeyUp(Input::PageUp);
    EXPECT_EQ((Writes{"end"}), m_Y.Take());

    // Reversed, "+" and "-" swap their directions in position, so that "+" still raises the value.
    struct Case
    {
        char32_t key;
        bool reversed;
        double x, y, z;
    } cases[] = {{Input::RightArrow, false, 0.6, 0.5, 0.5},
                 {Input::LeftArrow, false, 0.4, 0.5, 0.5},
                 {Input::UpArrow, false, 0.5, 0.6, 0.5},
                 {Input::DownArrow, false, 0.5, 0.4, 0.5},
                 {Input::PageDown, false, 0.5, 0.0, 0.5},
                 {U'+', false, 0.5, 0.5, 0.6},
                 {U'-', false, 0.5, 0.5, 0.4},
                 {U'+', true, 0.5, 0.5, 0.6},
                 {U'-', true, 0.5, 0.5, 0.4},
                 {U'd', false, 0.0, 0.0, 0.0}};
    // Half of the shared log has to consist of ends. For '+' it holds begin z and end z, so 2 / 2
    // = 1; for 'd' it holds six entries and three ends. A gesture left open breaks the balance.
    for (const Case& c : cases)
    {
        m_Pad->GetZControl().SetReverse(c.reversed);
        Set(0.5, 0.5, 0.5);
        Input::Press(c.key);
        EXPECT_DOUBLE_EQ(c.x, m_X.GetValue()) << std::to_string(c.key);
        EXPECT_DOUBLE_EQ(c.y, m_Y.GetValue()) << std::to_string(c.key);
        EXPECT_DOUBLE_EQ(c.z, m_Z.GetValue()) << std::to_string(c.key);
        // Each gesture is closed after the key's release, and only on what the key moved.
        EXPECT_EQ(m_Order.size() / 2, std::count(m_Order.begin(), m_Order.end(), std::string("end x")) +
                                          std::count(m_Order.begin(), m_Order.end(), std::string("end y")) +
                                          std::count(m_Order.begin(), m_Order.end(), std::string("end z")))
            << std::to_string(c.key);
    }
    Set(0.5, 0.5, 0.5);
    // The capital letter resets as well, with the same overlapping x, y, z order as a mouse reset.
    Input::Press(U'D');
    EXPECT_EQ((Writes{"begin x", "begin y", "begin z", "end x", "end y", "end z"}), m_Order);

    // No step on a continuous axis of 0 pixels.
    SetCounts(m_Pad->GetXControl(), m_Pad->GetYControl(), m_Pad->GetZControl(), -1);
    // With no pixels in the range there is no size for a step, so the arrow key must leave y at
    // 0.5.
    m_Pad->SetYPixelRange(0);
    Set(0.5, 0.5, 0.5);
    Input::Press(Input::UpArrow);
    EXPECT_DOUBLE_EQ(0.5, m_Y.GetValue());
    Input::Press(Input::RightArrow, NSShiftKeyMask);
    // An arrow key moves a continuous axis by one pixel of 40, and shift divides that by 10.
    EXPECT_DOUBLE_EQ(0.5 + 1.0 / 400.0, m_X.GetValue());
    Input::Press(U'x');
    // The list holds only x, so the pad also consumed the up arrow that moved nothing.
    EXPECT_EQ((std::vector<std::string>{"x"}), World::Beeps()) << "other keys are left to the window";
}

// With the focus following the pointer, the key's release can go to another widget.
TEST_F(CParamScratchPadTest, LosingTheFocusEndsTheKeyGesturesOnceAndLeavesFineMode)
{
    m_Pad->SetFocus(true);
    // Two keys are held and neither is released, so both gestures are open when the focus goes.
    // They begin in the order of the keys, y first.
    Input::KeyDown(Input::UpArrow, NSShiftKeyMask);
    Input::KeyDown(Input::RightArrow, NSShiftKeyMask);
    EXPECT_TRUE(m_Pad->GetYControl().IsFineMode());
    EXPECT_EQ((Writes{"begin y", "begin x"}), m_Order);
    m_Window->makeFirstResponder(Content());
    // The ends come in axis order, x before y, not in the order of the key presses.
    EXPECT_EQ((Writes{"begin y", "begin x", "end x", "end y"}), m_Order);
    EXPECT_FALSE(m_Pad->GetYControl().IsFineMode());
    // The late release, and then a second loss of focus, must find nothing left to end; the log
    // stays at four entries.
    Input::KeyUp(Input::UpArrow, NSShiftKeyMask);
    m_Pad->SetFocus(true);
    m_Window->makeFirstResponder(Content());
    EXPECT_EQ(4u, m_Order.size());
}

TEST_F(CParamScratchPadTest, ADoubleClickOrEOpensTheDialogOfZUnlessFineEditIsOff)
{
    // The pad's top left is at (120, 710) from the screen's top left.
    World::Advance(1000);
    Input::DoubleClick(At(5, 6));
    CGUISysParamFineEditDialog* clicked = m_Pad->GetMouseControl().GetEditDialog();
    ASSERT_NE(nullptr, clicked);
    // The dialog opens at the clicked point on the screen: 120 + 5 and 710 + 6.
    EXPECT_EQ(C2DPoint(125, 716), clicked->GetPosition());
    EXPECT_STREQ("Depth", static_cast<NSWindow*>(clicked->GetNativeHandle())->title()->UTF8String());
    clicked->DestroyNative();
    // Drops what the double click logged, so that the order checked below belongs to the key
    // alone.
    TakeAll();

    m_Pad->SetFocus(true);
    Input::Press(U'E');
    CGUISysParamFineEditDialog* keyed = m_Pad->GetKeyboardControl().GetEditDialog();
    ASSERT_NE(nullptr, keyed);
    // 120 + 50 and 710 + 50: a key has no point of its own, so half the pad's size is used.
    EXPECT_EQ(C2DPoint(170, 760), keyed->GetPosition()) << "at the pad's centre";
    EXPECT_EQ((Writes{"begin z"}), m_Order) << "the key's release leaves the dialog's gesture open";
    keyed->DestroyNative();

    m_Pad->EnableFineEdit(false);
    // Both dialogs are removed after the switch, so a pointer found below could only belong to a
    // newly opened one.
    m_Pad->GetKeyboardControl().DeleteEditDialog();
    m_Pad->GetMouseControl().DeleteEditDialog();
    m_Pad->SetFocus(true);
    Input::Press(U'e');
    World::Advance(1000);
    Input::DoubleClick(At(5, 6));
    EXPECT_EQ(nullptr, m_Pad->GetKeyboardControl().GetEditDialog());
    EXPECT_EQ(nullptr, m_Pad->GetMouseControl().GetEditDialog());
}

// The joystick 100 x 80 at (20, 30) of the root, margins 5 and 8, thumbs 10 x 10 in their state's
// colour.
class CGUIImageParamJoystickTest : public MultiParamTest
{
protected:
    void SetUp() override
    {
        MultiParamTest::SetUp();
        m_Joystick = &Add(new CGUIImageParamJoystick(&m_X, &m_Y, &m_Z), C2DPoint(20, 30));
        SetCounts(m_Joystick->GetXControl(), m_Joystick->GetYControl(), m_Joystick->GetZControl(), -1);
        for (int slot = 0; slot < 5; ++slot)
        {
            // Each slot gets the colour of its own index, so a pixel tells which state's image was
            // drawn.
            m_Joystick->GetWidgetGraphics().SetThumbImage(slot, *Strip(slot, 1, C2DSize(10, 10)), nullptr);
        }
        // The margins leave a travel of 100 - 2 * 5 = 90 pixels across and 80 - 2 * 8 = 64 down,
        // which are also the drag ranges.
        m_Joystick->GetWidgetGraphics().SetHMargin(5);
        m_Joystick->GetWidgetGraphics().SetVMargin(8);
        m_Joystick->GetWidgetGraphics().SetSize(C2DSize(100, 80));
        TakeAll();
    }

    NSPoint At(int x, int y) { return LightModelWidgetTest::At(*m_Joystick, x, y); }
    // Whether a thumb, of any state, shows at the point.
    bool ThumbAt(int x, int y)
    {
        const std::uint32_t pixel = PixelOf(*m_Joystick, x, y);
        for (int slot = 0; slot < 5; ++slot)
        {
            if (pixel == StripColor(slot, 0))
            {
                return true;
            }
        }
        return false;
    }

    CGUIImageParamJoystick* m_Joystick = nullptr;
};

TEST_F(CGUIImageParamJoystickTest, TheThumbCentreFollowsXAndYInsideTheMargins)
{
    // The thumb's centre at (mh, h - mv) and at (w - mh, mv); its 10 pixels from centre - 5.
    Set(0.0, 0.0, 0.0);
    // The centre is (5, 80 - 8 = 72), so the thumb covers x 0 to 9 and y 67 to 76. The pixels
    // below test its last corner and its neighbours just outside.
    EXPECT_EQ(C2DPoint(0, 67), m_Joystick->GetWidgetGraphics().GetThumbPosition());
    EXPECT_EQ(StripColor(1, 0), PixelOf(*m_Joystick, 5, 72));
    EXPECT_TRUE(ThumbAt(9, 76));
    EXPECT_FALSE(ThumbAt(10, 72));
    EXPECT_FALSE(ThumbAt(5, 66));
    Set(1.0, 1.0, 0.0);
    // The centre is now (95, 8) and the corner (90, 3); y runs upwards, so 1 is at the top.
    EXPECT_EQ(C2DPoint(90, 3), m_Joystick->GetWidgetGraphics().GetThumbPosition());
    EXPECT_TRUE(ThumbAt(95, 8));
    EXPECT_FALSE(ThumbAt(89, 8));
    EXPECT_FALSE(ThumbAt(5, 72)) << "the old place is drawn again";

    // A margin changes the travel and the drag ranges at once; z keeps 40.
    m_Joystick->GetWidgetGraphics().SetHMargin(20);
    // The centre moves to 100 - 20 = 80 and the thumb covers 75 to 84, without any new value being
    // set.
    EXPECT_TRUE(ThumbAt(80, 8));
    EXPECT_FALSE(ThumbAt(90, 8));
    // The travel is 100 - 2 * 20 = 60 across and still 64 down. Mouse and keyboard hold separate
    // settings, so one axis is read from each.
    EXPECT_EQ(60.0, m_Joystick->GetMouseControl().GetSettings().xRange);
    EXPECT_EQ(64.0, m_Joystick->GetKeyboardControl().GetSettings().yRange);
    EXPECT_EQ(40.0, m_Joystick->GetMouseControl().GetSettings().zRange);
}

TEST_F(CGUIImageParamJoystickTest, OnlyTheThumbTakesTheMouseAndADragMovesItWithThePointer)
{
    Set(0.0, 0.0, 0.0);
    World::Advance(1000);
    // The thumb sits at the lower left, so the middle of the widget is empty and must let the
    // click through.
    Input::Click(At(50, 40));
    EXPECT_EQ(Writes{}, m_Order) << "beside the thumb";

    World::Advance(1000);
    Input::MouseDown(At(5, 72));
    Input::MouseDrag(At(25, 56));
    // 20 of 90 pixels across and 16 of 64 up. As range and travel are equal, the thumb's centre
    // lands exactly under the pointer at (25, 56) and covers x 20 to 29 and y 51 to 60.
    EXPECT_DOUBLE_EQ(20.0 / 90.0, m_X.GetValue());
    EXPECT_DOUBLE_EQ(0.25, m_Y.GetValue());
    EXPECT_TRUE(ThumbAt(25, 56));
    EXPECT_TRUE(ThumbAt(29, 60));
    EXPECT_FALSE(ThumbAt(30, 56));
    EXPECT_NE(StripColor(4, 0), PixelOf(*m_Joystick, 25, 56)) << "input never pushes the thumb";
    Input::MouseUp(At(25, 56));
    EXPECT_EQ((Writes{"begin x", "begin y", "end x", "end y"}), m_Order);
    EXPECT_FALSE(m_Joystick->GetPushableState().IsPushed());

    // The pushed image shows only when something else pushes the state.
    m_Joystick->GetPushableState().SetPushed(true);
    EXPECT_EQ(StripColor(4, 0), PixelOf(*m_Joystick, 25, 56));
}

TEST_F(CGUIImageParamJoystickTest, WithoutThumbImagesNothingIsHit)
{
    auto* bare = &Add(new CGUIImageParamJoystick(&m_X, &m_Y, &m_Z), C2DPoint(200, 30));
    bare->GetWidgetGraphics().SetSize(C2DSize(100, 80));
    EXPECT_EQ(C2DSize(0, 0), bare->GetWidgetGraphics().GetThumbImageSize());
    // Puts the thumb's centre at (50, 40), exactly where the press goes, so only the missing image
    // can explain the miss. It also clears what adding the second joystick logged.
    Set(0.5, 0.5, 0.0);
    World::Advance(1000);
    Input::MouseDown(LightModelWidgetTest::At(*bare, 50, 40));
    Input::MouseDrag(LightModelWidgetTest::At(*bare, 60, 40));
    Input::MouseUp(LightModelWidgetTest::At(*bare, 60, 40));
    EXPECT_EQ(Writes{}, m_Order);
    EXPECT_EQ(0xFFFFFFFFu, PixelOf(*bare, 50, 40));
}

} // namespace
