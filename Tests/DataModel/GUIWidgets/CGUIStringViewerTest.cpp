// The string viewers in a light widget tree in the window: the read-only one on pixels, the editable
// one with injected clicks and keys.

#include "Morvane/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUIStringEditableViewer.h"

#include "ModelWidgetTestSupport.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/BitmapPixels.h"
#include "Support/FakeGUIEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIStringEditableViewer;
using Morvane::DataModel::GUIWidgets::CGUIStringViewer;
using Morvane::DataModel::GUIWidgets::CGUISysStringFineEditDialog;
using Morvane::Tests::CFakeMouseEvent;
using Morvane::Tests::CLoggingMouseTarget;
using Morvane::Tests::CLoggingString;
using Morvane::Tests::Log;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

using Morvane::Tests::kWhite;

// The viewers go into the white root at (20, 30).
class CGUIStringViewerTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    // The graphics layer keeps its default font for the process: made here, before any test's
    // count of the objects it leaves alive.
    static void SetUpTestSuite()
    {
        CLoggingString warm("warm");
        CGUIStringViewer viewer(&warm);
        auto bitmap = Morvane::Tests::Filled(viewer.GetSize(), kWhite);
        std::unique_ptr<Morvane::Graphics::IDrawSurface> surface(bitmap->CreateDrawSurface(nullptr));
        viewer.GetRecursiveGraphics().Draw(*surface);
    }

    template <class Viewer>
    Viewer& Add(Viewer* viewer)
    {
        return LightModelWidgetTest::Add(viewer, C2DPoint(20, 30));
    }

    // Pixels of the window in the rectangle that are not white.
    int Inked(const C2DRectangle& area)
    {
        World::Display();
        int inked = 0;
        for (int y = area.GetY(); y < area.GetBottom(); ++y)
        {
            for (int x = area.GetX(); x < area.GetRight(); ++x)
            {
                inked += World::PixelAt(m_Window, x, y) != kWhite ? 1 : 0;
            }
        }
        return inked;
    }

    // A point of the viewer, in the adapter's view.
    NSPoint At(int x, int y) { return Input::At(ViewOf(*m_Adapter), 20 + x, 30 + y); }

    // Outlives the viewers, which go with the adapter.
    CLoggingString m_String{"hello"};
};

TEST_F(CGUIStringViewerTest, AViewerDrawsItsStringInItsAreaAndNothingBeforeItIsBound)
{
    auto& viewer = Add(new CGUIStringViewer(nullptr, true));
    EXPECT_EQ(0, Inked(C2DRectangle(0, 0, 120, 60)));

    viewer.GetViewer().Connect(&m_String);
    const C2DSize size = viewer.GetSize();
    ASSERT_GT(size.GetWidth(), 0);
    ASSERT_GT(size.GetHeight(), 0);
    EXPECT_GT(Inked(C2DRectangle(C2DPoint(20, 30), size)), 0);
    EXPECT_EQ(0, Inked(C2DRectangle(0, 0, 200, 30))) << "nothing above the viewer";
}

TEST_F(CGUIStringViewerTest, AClickOpensTheStringDialogAtThePointAndASecondClickReplacesIt)
{
    m_String.GetInfo().SetName("Title");
    auto& viewer = Add(new CGUIStringEditableViewer(&m_String, true));
    ASSERT_GT(viewer.GetSize().GetWidth(), 10);
    EXPECT_EQ(nullptr, viewer.GetEditDialog());

    // The window's content is 300 high at (100, 100) on a 1080-point screen: its top left is at
    // (100, 680) from the screen's top left.
    World::Advance(1000);
    Input::Click(At(5, 6));
    CGUISysStringFineEditDialog* first = viewer.GetEditDialog();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->IsCreated());
    EXPECT_EQ(C2DPoint(125, 716), first->GetPosition());
    EXPECT_STREQ("Title", static_cast<NSWindow*>(first->GetNativeHandle())->title()->UTF8String());
    Input::Type("x");
    EXPECT_STREQ("x", m_String.GetValue());
    EXPECT_EQ((Writes{"begin", "=x"}), m_String.Take());

    World::Advance(1000);
    Input::Click(At(2, 3));
    CGUISysStringFineEditDialog* second = viewer.GetEditDialog();
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(second->IsCreated());
    EXPECT_EQ(C2DPoint(122, 713), second->GetPosition());
    // The first dialog's gesture ended as it went, the second's began.
    EXPECT_EQ((Writes{"end", "begin"}), m_String.Take());
    EXPECT_EQ(static_cast<NSWindow*>(second->GetNativeHandle()),
              NSApplication::sharedApplication()->keyWindow());
}

TEST_F(CGUIStringViewerTest, ARightPressResetsTheStringInOneGestureAlsoWhileTheDialogIsOpen)
{
    m_String.GetInfo().SetDefault("default");
    auto& viewer = Add(new CGUIStringEditableViewer(&m_String, true));

    Input::MouseDown(At(2, 2), Input::Right);
    Input::MouseUp(At(2, 2), Input::Right);
    EXPECT_EQ((Writes{"begin", "=default", "end"}), m_String.Take());
    EXPECT_EQ(nullptr, viewer.GetEditDialog()) << "a right press opens nothing";

    m_String.SetValue("typed");
    m_String.Take();
    // The dialog opens right of and below the click, clear of the press.
    World::Advance(1000);
    Input::Click(At(viewer.GetSize().GetWidth() - 2, viewer.GetSize().GetHeight() - 2));
    ASSERT_NE(nullptr, viewer.GetEditDialog());
    World::Advance(1000);
    Input::MouseDown(At(2, 2), Input::Right);
    Input::MouseUp(At(2, 2), Input::Right);
    EXPECT_EQ((Writes{"begin", "=default", "end"}), m_String.Take());
    EXPECT_STREQ("default", m_String.GetValue());
}

TEST_F(CGUIStringViewerTest, OnlyAClickOpensADialogAndEveryOtherEventReachesTheWidgetsOwnTarget)
{
    auto& viewer = Add(new CGUIStringEditableViewer(&m_String, true));
    CLoggingMouseTarget own;
    CGUIStringEditableViewer::CMouseEvents events(viewer, &own);

    CFakeMouseEvent press(C2DPoint(3, 3));
    events.OnLeftButtonDown(press);
    events.OnLeftButtonUp(press);
    events.OnLeftClick(press);
    ASSERT_NE(nullptr, events.GetEditDialog());
    EXPECT_EQ((Writes{"begin"}), m_String.Take());
    // The second press of a double click.
    events.OnLeftButtonUp(press);
    events.OnLeftDoubleClick(press);
    events.OnRightButtonDown(press);
    EXPECT_EQ((Log{"left down -1", "left up -1", "left click -1", "left up -1", "left double -1"}),
              own.m_Log);
    // Only the click opened a dialog; the right press reset.
    EXPECT_EQ((Writes{"=", "end"}), m_String.Take());
    events.DeleteEditDialog();
}

} // namespace
