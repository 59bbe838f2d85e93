// The image knob in a light widget tree in the window, with strips whose frames tell by their colour
// which state and frame it shows, changed by injected drags, wheel turns, keys and double clicks.

#include "Morvane/DataModel/GUIWidgets/CGUIImageParamKnob.h"

#include "ModelWidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIImageParamKnob;
using Morvane::DataModel::GUIWidgets::CGUISysParamFineEditDialog;
using Morvane::DataModel::GUIWidgets::CParamKnobGraphics;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Strip;
using Morvane::Tests::StripColor;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

constexpr int kNormalFrame = 1;
constexpr int kPushedFrame = 4;

// What the parameter logs of one gesture that writes the value.
Writes Gesture(double value)
{
    std::ostringstream text;
    text << "=" << value;
    return {"begin", text.str(), "end"};
}

// The knob at (20, 30) of the root, its frames 20 x 20.
class CGUIImageParamKnobTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    void SetUp() override
    {
        LightModelWidgetTest::SetUp();
        m_Knob = &Add(new CGUIImageParamKnob(&m_Param), C2DPoint(20, 30));
        SetStrips(CParamKnobGraphics::kDefaultFramesCount);
    }

    // As a skin gives them: the frames count first, then a strip per state, then the size.
    void SetStrips(int frames, bool vertical = true)
    {
        CParamKnobGraphics& graphics = m_Knob->GetWidgetGraphics();
        graphics.SetFramesCount(frames);
        graphics.SetStripVertical(vertical);
        for (int slot = 0; slot < 5; ++slot)
        {
            graphics.SetStateImage(slot, *Strip(slot, frames, C2DSize(20, 20), vertical), nullptr);
        }
        graphics.UpdateSize();
    }

    // Continuous: every position is one.
    void MakeContinuous() { m_Knob->GetControl().SetPositionsCount(-1); }

    std::uint32_t Shown() { return PixelOf(*m_Knob, 10, 10); }
    NSPoint At(int x, int y) { return LightModelWidgetTest::At(*m_Knob, x, y); }

    void Set(double value)
    {
        m_Param.SetValue(value);
        m_Param.Take();
    }

    // Real, 0..1, default 0; outlives the knob.
    CLoggingParam m_Param{Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.5};
    CGUIImageParamKnob* m_Knob = nullptr;
};

TEST_F(CGUIImageParamKnobTest, TheFramesCountIsThePositionsCountAndTheNearestFrameShows)
{
    EXPECT_EQ(C2DSize(20, 20), m_Knob->GetSize());
    EXPECT_EQ(2, m_Knob->GetControl().GetPositionsCount());
    Set(0.3);
    EXPECT_EQ(StripColor(kNormalFrame, 0), Shown());
    Set(0.7);
    EXPECT_EQ(1.0, m_Knob->GetControl().GetPosition());
    EXPECT_EQ(StripColor(kNormalFrame, 1), Shown());

    SetStrips(64);
    Set(0.5);
    EXPECT_EQ(64, m_Knob->GetControl().GetPositionsCount());
    EXPECT_EQ(32.0 / 63.0, m_Knob->GetControl().GetPosition());
    EXPECT_EQ(StripColor(kNormalFrame, 32), Shown());

    // Frames side by side: the size is one frame's, and the frame is found across.
    SetStrips(3, false);
    EXPECT_EQ(C2DSize(20, 20), m_Knob->GetSize());
    EXPECT_EQ(StripColor(kNormalFrame, 1), Shown());
}

TEST_F(CGUIImageParamKnobTest, ADragMovesByItsPixelsOverTheRangeAndShiftDividesByTheFineRatio)
{
    MakeContinuous();
    struct Case
    {
        NSUInteger modifiers;
        bool horizontal;
        int pixelRange;
        C2DPoint to;
        double value;
    } cases[] = {
        {0, false, 60, C2DPoint(10, -20), 0.5},
        {NSShiftKeyMask, false, 60, C2DPoint(10, -20), 0.05},
        // Sideways moves do not count upright, nor upright ones sideways.
        {0, false, 60, C2DPoint(40, 10), 0.0},
        {0, true, 60, C2DPoint(40, -20), 0.5},
        {0, false, 120, C2DPoint(10, -20), 0.25},
        {0, false, 0, C2DPoint(10, -20), 0.0},
    };
    for (const Case& c : cases)
    {
        Set(0.0);
        m_Knob->SetHorizontal(c.horizontal);
        m_Knob->SetPixelRange(c.pixelRange);
        Input::SetModifiers(c.modifiers);
        World::Advance(1000);
        Input::MouseDown(At(10, 10));
        Input::MouseDrag(At(c.to.GetX(), c.to.GetY()));
        EXPECT_EQ(StripColor(kPushedFrame, c.value < 0.5 ? 0 : 1), Shown()) << "pushed while dragged";
        Input::MouseUp(At(c.to.GetX(), c.to.GetY()));
        Input::SetModifiers(0);
        EXPECT_DOUBLE_EQ(c.value, m_Param.GetValue()) << c.horizontal << " " << c.pixelRange;
        Writes writes = m_Param.Take();
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ("begin", writes.front());
        EXPECT_EQ("end", writes.back());
    }
    EXPECT_FALSE(m_Knob->GetPushableState().IsPushed());
}

// A knob that moves under the pointer (a scrolled pane, a relayout) keeps following the pointer.
TEST_F(CGUIImageParamKnobTest, ADragIsMeasuredOnTheScreenNotInTheKnob)
{
    MakeContinuous();
    Set(0.0);
    const NSPoint press = At(10, 10);
    Input::MouseDown(press);
    Input::MouseDrag(NSPoint{press.x, press.y + 15});
    EXPECT_DOUBLE_EQ(0.25, m_Param.GetValue());
    m_Knob->SetPosition(C2DPoint(20, 20));
    Input::MouseDrag(NSPoint{press.x, press.y + 15});
    EXPECT_DOUBLE_EQ(0.25, m_Param.GetValue());
    Input::MouseDrag(NSPoint{press.x, press.y + 30});
    Input::MouseUp(NSPoint{press.x, press.y + 30});
    EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());
}

TEST_F(CGUIImageParamKnobTest, PressingShiftMidDragDoesNotMoveTheKnobAndTheNextMovesAreFiner)
{
    MakeContinuous();
    Set(0.0);
    Input::MouseDown(At(10, 10));
    Input::MouseDrag(At(10, -5));
    EXPECT_DOUBLE_EQ(0.25, m_Param.GetValue());
    Input::SetModifiers(NSShiftKeyMask);
    Input::MouseDrag(At(10, -5));
    EXPECT_DOUBLE_EQ(0.25, m_Param.GetValue());
    Input::MouseDrag(At(10, -20));
    EXPECT_DOUBLE_EQ(0.275, m_Param.GetValue());
    // Releasing Shift starts a coarse segment where the pointer is.
    Input::SetModifiers(0);
    Input::MouseDrag(At(10, -20));
    Input::MouseDrag(At(10, -26));
    EXPECT_DOUBLE_EQ(0.375, m_Param.GetValue());
    Input::MouseUp(At(10, -26));
    // The knob has the focus and hears Shift as a key: its release must not cut the drag's gesture.
    Writes writes = m_Param.Take();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ("begin", writes.front());
    EXPECT_EQ("end", writes.back());
    EXPECT_EQ(1, std::count(writes.begin(), writes.end(), "end"));
}

TEST_F(CGUIImageParamKnobTest, TheResetClicksWriteTheDefaultAndStartNoDrag)
{
    MakeContinuous();
    struct Case
    {
        int resetKey;
        NSUInteger modifiers;
        bool resets;
    } cases[] = {
        {0, NSAlternateKeyMask, true},
        {3, NSControlKeyMask, true},
        {3, NSAlternateKeyMask, false},
    };
    for (const Case& c : cases)
    {
        Set(0.5);
        m_Knob->GetMouseControl().SetResetModifierKey(c.resetKey);
        Input::SetModifiers(c.modifiers);
        World::Advance(1000);
        Input::MouseDown(At(10, 10));
        Input::MouseDrag(At(10, -20));
        Input::MouseUp(At(10, -20));
        Input::SetModifiers(0);
        EXPECT_EQ(c.resets ? Gesture(0.0) : Gesture(1.0), m_Param.Take()) << c.resetKey << " " << c.modifiers;
    }

    Set(0.5);
    World::Advance(1000);
    Input::MouseDown(At(10, 10), Input::Right);
    EXPECT_EQ((Writes{"begin", "=0"}), m_Param.Take());
    Input::MouseUp(At(10, 10), Input::Right);
    EXPECT_EQ((Writes{"end"}), m_Param.Take());
}

TEST_F(CGUIImageParamKnobTest, AWheelUnitIsOneVisiblePositionOrOnePixelOfTheRange)
{
    struct Case
    {
        int positions;
        NSUInteger modifiers;
        double lines;
        double value;
    } cases[] = {
        {11, 0, 1, 0.6},
        {-1, 0, 1, 0.5 + 1.0 / 60.0},
        {-1, NSShiftKeyMask, 1, 0.5 + 1.0 / 600.0},
        {11, NSShiftKeyMask, -1, 0.49},
        // A delta that truncates to 0 writes the position back.
        {11, 0, 0.4, 0.5},
    };
    m_Knob->SetFocus(true);
    for (const Case& c : cases)
    {
        m_Knob->GetControl().SetPositionsCount(c.positions);
        Set(0.5);
        Input::SetModifiers(c.modifiers);
        Input::Wheel(At(10, 10), c.lines);
        Input::SetModifiers(0);
        EXPECT_DOUBLE_EQ(c.value, m_Param.GetValue()) << c.positions << " " << c.modifiers << " " << c.lines;
        EXPECT_EQ(Gesture(m_Param.GetValue()), m_Param.Take());
        EXPECT_FALSE(m_Knob->GetControl().IsFineMode());
    }
}

TEST_F(CGUIImageParamKnobTest, KeysStepInAGestureThatTheirReleaseEnds)
{
    m_Knob->GetControl().SetPositionsCount(11);
    m_Knob->SetFocus(true);
    Set(0.0);
    Input::KeyDown(Input::PageUp);
    EXPECT_EQ((Writes{"begin", "=0.5"}), m_Param.Take());
    Input::KeyUp(Input::PageUp);
    EXPECT_EQ((Writes{"end"}), m_Param.Take());

    // Reversed: "+" and "-" follow the value, the arrows the position.
    m_Knob->GetControl().SetReverse(true);
    struct Case
    {
        char32_t key;
        double value;
    } cases[] = {{U'+', 0.6},
                 {U'-', 0.4},
                 {Input::UpArrow, 0.4},
                 {Input::RightArrow, 0.4},
                 {Input::DownArrow, 0.6},
                 {Input::PageDown, 1.0},
                 {U'D', 0.0},
                 {U'd', 0.0}};
    for (const Case& c : cases)
    {
        Set(0.5);
        Input::Press(c.key);
        EXPECT_DOUBLE_EQ(c.value, m_Param.GetValue()) << std::to_string(c.key);
        EXPECT_EQ(Gesture(c.value), m_Param.Take()) << std::to_string(c.key);
    }
    Input::Press(U'x');
    EXPECT_EQ((std::vector<std::string>{"x"}), World::Beeps()) << "other keys are left to the window";
}

// The knob does not take the focus under the pointer, but the button next to it might: the key's
// release then goes there.
TEST_F(CGUIImageParamKnobTest, LosingTheFocusEndsAKeyGestureOnceAndLeavesFineMode)
{
    Input::MouseMove(At(10, 10));
    EXPECT_FALSE(m_Knob->HasFocus());
    m_Knob->GetControl().SetPositionsCount(11);
    m_Knob->SetFocus(true);
    Set(0.0);
    Input::KeyDown(Input::UpArrow, NSShiftKeyMask);
    EXPECT_TRUE(m_Knob->GetControl().IsFineMode());
    EXPECT_EQ((Writes{"begin", "=0.01"}), m_Param.Take());
    m_Window->makeFirstResponder(Content());
    EXPECT_EQ((Writes{"end"}), m_Param.Take());
    EXPECT_FALSE(m_Knob->GetControl().IsFineMode());
    Input::KeyUp(Input::UpArrow, NSShiftKeyMask);
    m_Knob->SetFocus(true);
    m_Window->makeFirstResponder(Content());
    EXPECT_TRUE(m_Param.Take().empty());
}

TEST_F(CGUIImageParamKnobTest, ADoubleClickOpensTheDialogAtThePointAndEAtTheKnob)
{
    m_Param.GetInfo().SetName("Drive");
    // The window's content is 300 high at (100, 100) on a 1080-point screen: its top left is at
    // (100, 680) from the screen's top left, the knob's at (120, 710).
    World::Advance(1000);
    Input::DoubleClick(At(5, 6));
    CGUISysParamFineEditDialog* first = m_Knob->GetMouseControl().GetEditDialog();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->IsCreated());
    EXPECT_EQ(C2DPoint(125, 716), first->GetPosition());
    EXPECT_STREQ("Drive", static_cast<NSWindow*>(first->GetNativeHandle())->title()->UTF8String());
    EXPECT_EQ((Writes{"begin", "end", "begin"}), m_Param.Take()) << "the dialog's gesture is open";

    World::Advance(1000);
    Input::DoubleClick(At(2, 3));
    CGUISysParamFineEditDialog* second = m_Knob->GetMouseControl().GetEditDialog();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(C2DPoint(122, 713), second->GetPosition());
    EXPECT_TRUE(second->IsCreated());
    // One gesture ended with the first dialog's going, the second dialog's is open.
    EXPECT_EQ((Writes{"end", "begin"}), m_Param.Take());
    EXPECT_TRUE(m_Param.IsCaptured());

    second->DestroyNative();
    m_Param.Take();
    m_Knob->SetFocus(true);
    // The dialog hands the release on to its owner window, and so to the knob.
    Input::Press(U'E');
    CGUISysParamFineEditDialog* keyed = m_Knob->GetKeyboardControl().GetEditDialog();
    ASSERT_NE(nullptr, keyed);
    EXPECT_EQ(C2DPoint(120, 710), keyed->GetPosition());
    EXPECT_EQ((Writes{"begin"}), m_Param.Take()) << "the key's release leaves the dialog's gesture open";
    EXPECT_EQ(static_cast<NSWindow*>(keyed->GetNativeHandle()),
              NSApplication::sharedApplication()->keyWindow());
}

} // namespace
