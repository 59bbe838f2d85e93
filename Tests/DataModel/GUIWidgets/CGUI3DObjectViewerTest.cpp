// The 3D object viewer: the frame it renders its tree in, what a person sees of the tree, redraws on
// every change in the tree, and the tree's lifetime.

#include "Morvane/DataModel/GUIWidgets/CGUI3DObjectViewer.h"

#include "DataModel/FunctionTestDoubles.h"
#include "GUI/WidgetTestSupport.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/GUIWidgets/C3DColorSurface.h"
#include "Morvane/DataModel/GUIWidgets/C3DCompositeObject.h"
#include "Morvane/DataModel/GUIWidgets/C3DGrid.h"
#include "Morvane/DataModel/GUIWidgets/C3DXYZCurves.h"
#include "Object3DTestSupport.h"
#include "Platform/OpenGL/OpenGL.h"
#include "Support/BitmapPixels.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using namespace DataModel::GUIWidgets;
using Core::C2DPoint;
using Core::C2DSize;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Real;

// Opaque black. Pixels the viewer leaves bare are expected to read like this in the window,
// although the frame's own clear colour is transparent black.
constexpr std::uint32_t kBackground = 0xFF000000;
using Morvane::Tests::kRed;

class CGUI3DObjectViewerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the host's native view exists
        // only within its lifetime.
        WidgetTest::SetUp();
        m_Host.SetPosition(C2DPoint(0, 0));
        m_Host.SetSize(C2DSize(400, 300));
        // A fatal failure here makes gtest skip the test body, so no test runs on a host without a
        // view.
        ASSERT_TRUE(m_Host.CreatePlainView(Content()));
    }

    void TearDown() override
    {
        // The viewer sits inside the host, so it goes before the host's native view. The reset
        // does nothing when the test has already dropped its viewer.
        m_Viewer.reset();
        m_Host.DestroyNative();
        WidgetTest::TearDown();
    }

    // A viewer of the size at the top-left corner of the window, on a new root, its view focused once
    // as the first display does.
    CGUI3DObjectViewer& Make(const C2DSize& size, I3DObject* root = new C3DCompositeObject)
    {
        // The viewer takes over the root and deletes it with the whole tree. A second call
        // replaces the viewer, which leaves references from an earlier call dangling.
        m_Viewer = std::make_unique<CGUI3DObjectViewer>(root);
        m_Viewer->SetPosition(C2DPoint(0, 0));
        m_Viewer->SetSize(size);
        // Not an ASSERT, which returns without a value and so cannot stand in a function that
        // returns a reference.
        EXPECT_TRUE(m_Viewer->Create(static_cast<GUI::IWidget*>(&m_Host)));
        objc_msgSend<void>(View(), sel_registerName("lockFocus"));
        return *m_Viewer;
    }

    // Needs a viewer: call it only between Make and the reset of m_Viewer.
    NSView* View() { return static_cast<NSView*>(m_Viewer->GetNativeHandle()); }

    // Takes the pending request away as it reads it, so each call tells only of changes since the
    // previous call.
    bool Redrawn() { return TakeRedrawRequest(View()); }

    CTestWidget m_Host;
    std::unique_ptr<CGUI3DObjectViewer> m_Viewer;
};

TEST_F(CGUI3DObjectViewerTest, TheFrameIsSetUpForTheViewsSize)
{
    CGUI3DObjectViewer& viewer = Make(C2DSize(200, 100));
    // The GL queries below answer for the current context, so the viewer's must be current until
    // the last of them.
    viewer.MakeCurrent();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 100);
    // A 45 degree field of view (1 / tan 22.5 degrees), the aspect 200 / 100, near 0.1 and far 100.
    const double f = 2.414213562373095;
    // OpenGL hands matrices out column by column, so element 11 is the -1 that divides by depth.
    // Element 0 is f over the aspect of 2, element 10 is (100 + 0.1) / (0.1 - 100) and element 14
    // is 2 x 100 x 0.1 / (0.1 - 100).
    const double expected[16] = {f / 2, 0, 0, 0, 0, f, 0, 0, 0, 0, -100.1 / 99.9, -1, 0, 0, -20 / 99.9, 0};
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(projection[i], expected[i], 1e-6) << "element " << i;
    }
    struct Value
    {
        GLenum name;
        GLint expected;
        const char* what;
    };
    for (const Value& value :
         {Value{GL_DEPTH_TEST, GL_TRUE, "depth test"}, Value{GL_DEPTH_FUNC, GL_LEQUAL, "depth function"},
          Value{GL_BLEND, GL_TRUE, "blending"}, Value{GL_BLEND_SRC, GL_SRC_ALPHA, "blend source"},
          Value{GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA, "blend destination"},
          Value{GL_SHADE_MODEL, GL_SMOOTH, "shading"}})
    {
        // No expected value is 0, so a query that writes nothing fails.
        GLint actual = 0;
        glGetIntegerv(value.name, &actual);
        EXPECT_EQ(actual, value.expected) << value.what;
    }
    // Starts at ones, so that an unanswered query sums to 4 instead of passing as black.
    GLfloat clear[4] = {1, 1, 1, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0) << "transparent black";
    viewer.ClearCurrent();
}

// A flat red surface over the unit square at the origin, seen from 2 units away: it covers the upper
// right quarter of the view.
TEST_F(CGUI3DObjectViewerTest, ThePictureShowsTheVisibleRootAndOnlyTheBackgroundOfAHiddenOne)
{
    auto* surface = new C3DColorSurface;
    surface->SetLowColor({255, 0, 0});
    CGUI3DObjectViewer& viewer = Make(C2DSize(100, 100));
    viewer.GetRoot()->AddChild(surface, nullptr);
    // At distance 2 half the view's height is 2 x tan 22.5 degrees = 0.83 units for 50 pixels,
    // about 60 pixels a unit. The square thus runs from the centre past the top and right edges,
    // and pixel (75, 25) lies about 0.41 along both its sides.
    viewer.SetZ(-2);
    World::Display();
    EXPECT_EQ(World::PixelAt(m_Window, 75, 25), kRed);
    EXPECT_EQ(World::PixelAt(m_Window, 60, 40), kRed);
    EXPECT_EQ(World::PixelAt(m_Window, 25, 25), kBackground);
    EXPECT_EQ(World::PixelAt(m_Window, 75, 75), kBackground);

    viewer.GetRoot()->SetVisible(false);
    // The same two points were red a moment ago, so this also shows that a frame does not keep the
    // previous picture.
    World::Display();
    EXPECT_EQ(World::PixelAt(m_Window, 75, 25), kBackground);
    EXPECT_EQ(World::PixelAt(m_Window, 60, 40), kBackground);
}

TEST_F(CGUI3DObjectViewerTest, AnyChangeInTheTreeRedrawsTheView)
{
    CGUI3DObjectViewer& viewer = Make(C2DSize(100, 100));
    // Drops any request left from creating and sizing the view, so that the first expectation can
    // only be met by the new child.
    Redrawn();
    auto* branch = new C3DCompositeObject;
    auto* leaf = new C3DGrid;
    viewer.GetRoot()->AddChild(branch, nullptr);
    EXPECT_TRUE(Redrawn()) << "a new child";
    branch->AddChild(leaf, nullptr);
    EXPECT_TRUE(Redrawn()) << "a new grandchild";
    leaf->SetColor({1, 2, 3});
    EXPECT_TRUE(Redrawn()) << "a setting deep down";
    branch->SetVisible(false);
    EXPECT_TRUE(Redrawn()) << "hiding";
    // The leaf still changes, but nothing visible does, so the hidden branch must hold the request
    // back.
    leaf->SetColor({4, 5, 6});
    EXPECT_FALSE(Redrawn()) << "inside a hidden branch";
    branch->SetVisible(true);
    EXPECT_TRUE(Redrawn()) << "showing";
    viewer.GetRoot()->SetOpacity(0.5f);
    EXPECT_TRUE(Redrawn()) << "the root itself";
}

TEST_F(CGUI3DObjectViewerTest, DeletingTheViewerDeletesTheWholeTreeNoLongerListenedTo)
{
    std::vector<std::string> log;
    auto* root = new CLoggingObject(log, "root");
    auto* child = new CLoggingObject(log, "child");
    root->AddChild(child, nullptr);
    child->AddChild(new CLoggingObject(log, "grandchild"), nullptr);
    Make(C2DSize(100, 100), root);
    World::Display();
    // Leaves only what the deletion itself logs.
    log.clear();
    // The objects write to the local log as they die, so they must go before the test returns;
    // TearDown would be too late.
    m_Viewer.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"root deleted", "child deleted", "grandchild deleted"}));

    // Without a root there is nothing to draw or to follow.
    Make(C2DSize(100, 100), nullptr);
    World::Display();
    EXPECT_EQ(m_Viewer->GetRoot(), nullptr);
}

// A surface, a grid and a curve in one view, written for a person to look at.
TEST_F(CGUI3DObjectViewerTest, ASceneOfEveryKindOfObjectIsWrittenAsAPicture)
{
    const CParamInfo unit(Real, 0, 1, 0, nullptr, nullptr, nullptr);
    const CParamInfo heights(Real, 0, 11, 0, nullptr, nullptr, nullptr);
    DataModel::Objects::CCaptureSurface plane(new FunctionTest::CPlaneFunction());
    plane.GetInfo().SetXInfo(unit);
    plane.GetInfo().SetYInfo(unit);
    plane.GetInfo().SetZInfo(heights);
    DataModel::Objects::CCaptureCurve line(new FunctionTest::CLineFunction(1.0));
    line.GetInfo().SetXInfo(unit);
    line.GetInfo().SetYInfo(unit);

    auto* surface = new C3DColorSurface;
    surface->SetLowColor({0, 0, 255});
    surface->SetHighColor({255, 0, 0});
    surface->SetOpacity(0.8f);
    surface->GetSurfaceViewer().Connect(&plane);
    auto* grid = new C3DGrid;
    for (DataModel::Controls::CParamViewerConfig* axis :
         {&grid->GetXConfig(), &grid->GetYConfig(), &grid->GetZConfig()})
    {
        axis->SetParamInfo(&unit);
    }
    auto* curves = new C3DXYZCurves;
    curves->SetColor({255, 255, 0});
    curves->GetXCurveViewer().Connect(&line);
    curves->GetYCurveViewer().Connect(&line);
    CGUI3DObjectViewer& viewer = Make(C2DSize(400, 300));
    viewer.GetRoot()->AddChild(surface, nullptr);
    viewer.GetRoot()->AddChild(grid, nullptr);
    viewer.GetRoot()->AddChild(curves, nullptr);
    // Centres the unit cube on the origin, so that the turns below tip it about its middle.
    viewer.GetRoot()->SetPosition(-0.5f, -0.5f, -0.5f);
    // The cube's corners lie 0.87 from its centre, which from 2.5 away is at most about 20.3
    // degrees off the axis, within the 22.5 of the half field of view: no turn cuts it off.
    viewer.SetZ(-2.5f);
    viewer.SetAngleX(-60);
    viewer.SetAngleZ(30);
    World::Display();

    int lit = 0;
    for (int y = 0; y < 300; y += 10)
    {
        for (int x = 0; x < 400; x += 10)
        {
            lit += World::PixelAt(m_Window, x, y) != kBackground ? 1 : 0;
        }
    }
    // The grid of samples has 40 x 30 = 1200 points, so this asks for more than a twelfth of the
    // view.
    EXPECT_GT(lit, 100) << "the scene fills a good part of the view";
    std::filesystem::create_directories(std::string(MV_TEST_OUTPUT_DIR) + "/DataModelWidgets");
    EXPECT_TRUE(
        World::WriteWindowPNG(m_Window, std::string(MV_TEST_OUTPUT_DIR) + "/DataModelWidgets/3DView.png"));
    // The objects outlive the model values, as in a skin: they let go of them first.
    surface->GetSurfaceViewer().Disconnect();
    curves->GetXCurveViewer().Disconnect();
    curves->GetYCurveViewer().Disconnect();
    for (DataModel::Controls::CParamViewerConfig* axis :
         {&grid->GetXConfig(), &grid->GetYConfig(), &grid->GetZConfig()})
    {
        axis->Disconnect();
    }
}

} // namespace
} // namespace Morvane::Tests
