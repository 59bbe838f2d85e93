// The mouse coordinates pad and the XY zoom selector in a light widget tree in the window, driven
// by injected hover moves, drags and clicks.

#include "Morvane/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "Morvane/DataModel/GUIWidgets/CGUIXYZoomSelector.h"

#include "ModelWidgetTestSupport.h"
#include "Support/FakeGUIEvents.h"

#include <gtest/gtest.h>

#include <algorithm>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIParamMouseCoordinates;
using Morvane::DataModel::GUIWidgets::CGUIXYZoomSelector;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// Continuous coordinate parameters 0..1, as skins bind them; they outlive the widgets.
class CoordinatesTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    CLoggingParam m_X{Real, 0.0, 1.0, 0.5};
    CLoggingParam m_Y{Real, 0.0, 1.0, 0.5};
};

// The pad is 101 x 11, so its last pixels are 100 and 10 and a pixel maps to a round value: x /
// 100 across and (10 - y) / 10 up.
class CGUIParamMouseCoordinatesTest : public CoordinatesTest
{
protected:
    void SetUp() override
    {
        CoordinatesTest::SetUp();
        m_Pad = &Add(new CGUIParamMouseCoordinates(&m_X, &m_Y), C2DPoint(20, 30));
        m_Pad->SetSize(C2DSize(101, 11));
        m_Pad->GetXControl().SetPositionsCount(-1);
        m_Pad->GetYControl().SetPositionsCount(-1);
    }

    CGUIParamMouseCoordinates* m_Pad = nullptr;
};

TEST_F(CGUIParamMouseCoordinatesTest, HoverMovesSetXFromTheLeftAndYFromTheBottomWithoutAGesture)
{
    // Every pixel of the area, edges included, told to the widget's mouse target.
    const struct
    {
        int x;
        int y;
        double valueX;
        double valueY;
    } cases[] = {{0, 10, 0.0, 0.0}, {50, 5, 0.5, 0.5}, {100, 0, 1.0, 1.0}, {101, 5, 1.0, 1.0}, {-1, 5, 1.0, 1.0}};
    for (const auto& c : cases)
    {
        Morvane::Tests::CFakeMouseEvent move(C2DPoint(c.x, c.y));
        m_Pad->GetMouseTarget()->OnMouseMove(move);
        EXPECT_DOUBLE_EQ(c.valueX, m_X.GetValue()) << c.x;
        EXPECT_DOUBLE_EQ(c.valueY, m_Y.GetValue()) << c.y;
    }
    // The log keeps each write, even one that repeats the current value, so a clamped move to x
    // 101 would show here as a second "=1".
    EXPECT_EQ((Writes{"=0", "=0.5", "=1"}), m_X.Take()) << "no gesture, and nothing outside the area";

    // As the pointer moves over it.
    Input::MouseMove(At(*m_Pad, 10, 5));
    Input::MouseMove(At(*m_Pad, 20, 3));
    EXPECT_DOUBLE_EQ(0.2, m_X.GetValue());
    EXPECT_DOUBLE_EQ(0.7, m_Y.GetValue());
}

TEST_F(CGUIParamMouseCoordinatesTest, AnAxisOfOnePixelAndMovesWithAButtonHeldChangeNothing)
{
    // A width of 1 leaves no span to divide by (1 - 1 = 0), so X gets no write at all, while Y
    // still takes its top pixel as 1.
    m_Pad->SetSize(C2DSize(1, 11));
    Morvane::Tests::CFakeMouseEvent move(C2DPoint(0, 0));
    m_Pad->GetMouseTarget()->OnMouseMove(move);
    EXPECT_EQ(Writes{}, m_X.Take());
    EXPECT_EQ((Writes{"=1"}), m_Y.Take());

    m_Pad->SetSize(C2DSize(101, 11));
    Input::MouseMove(At(*m_Pad, 10, 5));
    Input::MouseMove(At(*m_Pad, 11, 5));
    // Drops what the hover moves wrote, so that the empty logs below speak for the press and the
    // drag alone.
    m_X.Take();
    m_Y.Take();
    Input::MouseDown(At(*m_Pad, 11, 5));
    Input::MouseDrag(At(*m_Pad, 60, 2));
    EXPECT_EQ(Writes{}, m_X.Take());
    EXPECT_EQ(Writes{}, m_Y.Take());
    Input::MouseUp(At(*m_Pad, 60, 2));
}

// The selector 201 x 101 at (20, 30) of the root; the coordinate viewers at zoom 1 and offset 0,
// the zoom parameters 1..100 and the offsets 0..1, all with their default at the minimum.
class CGUIXYZoomSelectorTest : public CoordinatesTest
{
protected:
    void SetUp() override
    {
        CoordinatesTest::SetUp();
        m_Selector = &Add(new CGUIXYZoomSelector(&m_X, &m_Y, &m_XZoom, &m_XOffset, &m_YZoom, &m_YOffset),
                          C2DPoint(20, 30));
        m_Selector->SetSize(C2DSize(201, 101));
        m_Selector->GetXControl().SetPositionsCount(-1);
        m_Selector->GetYControl().SetPositionsCount(-1);
        // Empties the logs, so that each test reads only the writes of its own gestures.
        for (CLoggingParam* param : {&m_X, &m_Y, &m_XZoom, &m_YZoom, &m_XOffset, &m_YOffset})
        {
            param->Take();
        }
    }

    // Told to the widget's mouse target, so that the pixels at the area's edges are exact.
    void Press(const C2DPoint& at)
    {
        Morvane::Tests::CFakeMouseEvent down(at);
        m_Selector->GetMouseTarget()->OnLeftButtonDown(down);
    }
    void DragTo(const C2DPoint& at)
    {
        Morvane::Tests::CFakeMouseEvent drag(at);
        m_Selector->GetMouseTarget()->OnMouseDrag(drag);
    }
    void Release(const C2DPoint& at)
    {
        Morvane::Tests::CFakeMouseEvent up(at);
        m_Selector->GetMouseTarget()->OnLeftButtonUp(up);
    }
    // Both end pixels belong to the selection, so a drag from a to b spans b - a + 1 pixels on an
    // axis.
    void Drag(const C2DPoint& from, const C2DPoint& to)
    {
        Press(from);
        DragTo(to);
        Release(to);
    }

    CLoggingParam m_XZoom{Real, 1.0, 100.0, 1.0};
    CLoggingParam m_YZoom{Real, 1.0, 100.0, 1.0};
    // The last number is the starting value, not the default: a reset takes the offsets to 0, not
    // to 0.5.
    CLoggingParam m_XOffset{Real, 0.0, 1.0, 0.5};
    CLoggingParam m_YOffset{Real, 0.0, 1.0, 0.5};
    CGUIXYZoomSelector* m_Selector = nullptr;
};

TEST_F(CGUIXYZoomSelectorTest, TheSelectionFillsTheViewAndItsCentreBecomesTheViewsCentre)
{
    Press(C2DPoint(0, 0));
    DragTo(C2DPoint(99, 49));
    EXPECT_EQ(C2DRectangle(0, 0, 100, 50), m_Selector->GetWidgetGraphics().GetSelection());
    // The coordinates follow the pointer while the button is held.
    EXPECT_DOUBLE_EQ(99.0 / 200.0, m_X.GetValue());
    // Y counts from the bottom: pixel 49 of 0 to 100 is 51 steps up.
    EXPECT_DOUBLE_EQ(51.0 / 100.0, m_Y.GetValue());
    // While the button is held the zoom gesture is open but nothing is written to it; the zoom
    // comes with the release.
    EXPECT_EQ((Writes{"begin"}), m_XZoom.Take());
    Release(C2DPoint(99, 49));

    // The zoom is the area's size over the selection's: 201 / 100 and 101 / 50.
    EXPECT_DOUBLE_EQ(2.01, m_XZoom.GetValue());
    EXPECT_DOUBLE_EQ(2.02, m_YZoom.GetValue());
    // At zoom z the view is 1 / z wide and starts at offset * (1 - 1 / z). Putting its middle on
    // the selection's centre c gives offset = (c * z - 0.5) / (z - 1). Here c is 50 / 200 = 0.25
    // on X and (100 - 25) / 100 = 0.75 on Y.
    EXPECT_DOUBLE_EQ((0.25 * 2.01 - 0.5) / 1.01, m_XOffset.GetValue());
    EXPECT_DOUBLE_EQ((0.75 * 2.02 - 0.5) / 1.02, m_YOffset.GetValue());
    EXPECT_EQ((Writes{"=2.01", "end"}), m_XZoom.Take());
    const Writes offset = m_XOffset.Take();
    ASSERT_EQ(3u, offset.size()) << "one write in the gesture";
    EXPECT_EQ("begin", offset.front());
    EXPECT_EQ("end", offset.back());
    // The release also clears the selection, so no rectangle stays on the display.
    EXPECT_EQ(C2DSize(0, 0), m_Selector->GetWidgetGraphics().GetSelection().GetSize());
}

TEST_F(CGUIXYZoomSelectorTest, ASelectionOnePixelWideKeepsTheZoomAndWritesNoOffsetAtZoomOne)
{
    Drag(C2DPoint(10, 10), C2DPoint(10, 60));
    // One pixel would ask for a zoom of 201; the X zoom is written as 1 instead. At zoom 1 the
    // offset's divisor z - 1 is zero, so its gesture opens and closes without a write. Y is worked
    // out on its own: pixels 10 to 60 are 51 of 101.
    EXPECT_EQ((Writes{"begin", "=1", "end"}), m_XZoom.Take());
    EXPECT_EQ((Writes{"begin", "end"}), m_XOffset.Take());
    EXPECT_DOUBLE_EQ(101.0 / 51.0, m_YZoom.GetValue());
}

TEST_F(CGUIXYZoomSelectorTest, AReleaseOutsideTheAreaIsClampedToIt)
{
    Drag(C2DPoint(100, 50), C2DPoint(300, 180));
    // The end is pulled back to the last pixel, (200, 100), which leaves pixels 100 to 200 and 50
    // to 100, or 101 x 51.
    EXPECT_DOUBLE_EQ(201.0 / 101.0, m_XZoom.GetValue());
    EXPECT_DOUBLE_EQ(101.0 / 51.0, m_YZoom.GetValue());
}

TEST_F(CGUIXYZoomSelectorTest, TheResetGesturesResetTheFourWithoutASelection)
{
    const auto setAll = [&]
    {
        for (CLoggingParam* param : {&m_XZoom, &m_YZoom, &m_XOffset, &m_YOffset})
        {
            // Moves each parameter off its minimum, which is also its default, so that a reset has
            // something to change: the zooms go to 1.5 and the offsets to 0.5.
            param->SetValue(param->GetInfo().GetMin() + 0.5);
            param->Take();
        }
    };
    const auto expectReset = [&](const char* what)
    {
        // Each parameter must get a complete gesture of its own with exactly one write; a
        // selection zoom slipping in as well would add entries to the log.
        EXPECT_EQ((Writes{"begin", "=1", "end"}), m_XZoom.Take()) << what;
        EXPECT_EQ((Writes{"begin", "=1", "end"}), m_YZoom.Take()) << what;
        EXPECT_EQ((Writes{"begin", "=0", "end"}), m_XOffset.Take()) << what;
        EXPECT_EQ((Writes{"begin", "=0", "end"}), m_YOffset.Take()) << what;
        EXPECT_EQ(C2DSize(0, 0), m_Selector->GetWidgetGraphics().GetSelection().GetSize()) << what;
    };

    setAll();
    Input::SetModifiers(NSAlternateKeyMask);
    Input::Click(At(*m_Selector, 50, 50));
    Input::SetModifiers(0);
    expectReset("Option-click");

    setAll();
    m_Selector->GetMouseControl().SetResetModifierKey(3);
    World::Advance(1000);
    Input::SetModifiers(NSControlKeyMask);
    Input::Click(At(*m_Selector, 50, 50));
    Input::SetModifiers(0);
    expectReset("Control-click");

    setAll();
    Input::MouseDown(At(*m_Selector, 50, 50), Input::Right);
    // With the right button the gesture opens on the press, but the reset value is written only on
    // the release. The Y zoom's log is first read after the release, so it holds the whole gesture
    // at once.
    EXPECT_EQ((Writes{"begin"}), m_XZoom.Take());
    Input::MouseUp(At(*m_Selector, 50, 50), Input::Right);
    EXPECT_EQ((Writes{"=1", "end"}), m_XZoom.Take());
    EXPECT_EQ((Writes{"begin", "=1", "end"}), m_YZoom.Take());
    m_XOffset.Take();
    m_YOffset.Take();
}

} // namespace
