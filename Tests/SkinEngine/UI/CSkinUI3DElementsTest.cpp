// The elements that draw in 3D or by script: the 3D view with its viewpoint and published values, the
// 3D objects nested in it (their order, their attributes, what they publish and what happens outside a
// view) and the script canvas. What the view shows is read from the window's pixels, drawn by the
// stand-in's software OpenGL.

#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"
#include "SkinEngine/SkinLayoutFixture.h"

#include "Morvane/DataModel/GUIWidgets/CGUI3DObjectViewer.h"
#include "Morvane/DataModel/GUIWidgets/CScriptCanvasGraphics.h"
#include "Morvane/Runtime/TypeIdentifiers.h"

#include "Support/BitmapPixels.h"
#include "Support/FunctionCommand.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using namespace SkinLayoutTestSupport;
using DataModel::GUIWidgets::CGUI3DObjectViewer;
using DataModel::GUIWidgets::CScriptCanvasGraphics;

using Morvane::Tests::kBlack;

// A flat surface (every value 0, the low colour) over the unit square, a ramp of a curve, and the
// script engine made by a SCRIPT element.
// The grids' axes run over a parameter from 0 to 1.
#define MV_TEST_OBJECTS                                                                                      \
    "<FORMULA_SURFACE id='flat' formula='0' x_max='1' y_max='1' z_max='1'/>"                                 \
    "<FORMULA_CURVE id='ramp' formula='x' x_max='1' y_max='1'/><PARAM id='axis' min='0' max='1'/>"
// Has no SCRIPT element, so a skin on this model has a script engine only if one of its own
// elements gets one made.
constexpr const char* k3DModel = "<MODEL>" MV_TEST_OBJECTS "</MODEL>";
constexpr const char* kScriptModel = "<MODEL>" MV_TEST_OBJECTS "<SCRIPT script='void unused() {}'/></MODEL>";
// A parameter that takes the identifier a 3D object's opacity would be published under.
constexpr const char* kTakenOpacityModel = "<MODEL>" MV_TEST_OBJECTS "<PARAM id='ball.opacity'/></MODEL>";
#undef MV_TEST_OBJECTS
// All three axes share the info of the one axis parameter. The trailing space lets a test append
// further attributes directly.
constexpr const char* kGridAxes = "x_param_info_id='axis.info' y_param_info_id='axis.info' "
                                  "z_param_info_id='axis.info' ";

// A red square of 10 x 10 at the origin of the current surface.
constexpr const char* kRedSquare = "Mv::Graphics::Context@ c = Mv::Graphics::GetCurrentContext();"
                                   "c.path.Rectangle(0, 0, 10, 10); c.source.SetRGB(1, 0, 0); c.FillPath();";

// Loads a skin from a string, finds the built widgets by their type and reads results from pixels,
// published parameters and the log. Pixels mean something only after Show, and a test that loads a
// second skin unloads the first one before it.
class Skin3DElementsTest : public SkinLayoutTest
{
protected:
    // Loads the elements after the model, the model's objects referenced.
    bool LoadSkin(const std::string& elements, std::initializer_list<const char*> referenced = {},
                  const char* model = k3DModel)
    {
        // Errors then reports this load alone, even when a test loads several skins in a row.
        m_Log.Clear();
        const std::string skin = std::string("<SKIN>") + model + elements + "</SKIN>";
        // The same text is read twice. The references are added between the two passes, so the
        // load already knows which identifiers are wanted; a value nobody refers to is not
        // published.
        if (!m_Factory.PreParseSkinString(skin.c_str()))
        {
            return false;
        }
        for (const char* id : {"flat", "ramp", "axis"})
        {
            Referenced().AddId(id);
        }
        for (const char* id : referenced)
        {
            Referenced().AddId(id);
        }
        return m_Factory.LoadSkinString(skin.c_str(), nullptr);
    }

    // Counts 3D viewers only: the index goes up after the cast has succeeded, so other system
    // widgets do not shift it. View(1) is null when the skin built a single view.
    CGUI3DObjectViewer* View(std::size_t index = 0)
    {
        std::size_t seen = 0;
        for (GUI::IWidget* widget : m_SkinUI.m_SystemWidgets)
        {
            if (auto* view = dynamic_cast<CGUI3DObjectViewer*>(widget); view != nullptr && seen++ == index)
            {
                return view;
            }
        }
        return nullptr;
    }

    // Answers the first top-level widget whose graphics are a script canvas. A widget without
    // graphics simply fails the cast.
    CScriptCanvasGraphics* Canvas()
    {
        for (GUI::ILightWidget* widget : m_SkinUI.m_TopLevel)
        {
            if (auto* canvas = dynamic_cast<CScriptCanvasGraphics*>(widget->GetGraphics()))
            {
                return canvas;
            }
        }
        return nullptr;
    }

    // Opens the skin's widgets and draws the window.
    void Show()
    {
        // Opening comes first, as the window has nothing of the skin to draw before it. A test
        // that changes a value later has to call Display again before it reads pixels.
        Open();
        MvPlatform::World::Display();
    }

    // Asks for the read-only string interface. An object found here may still lack the writable
    // one, which the viewpoint test checks separately.
    ModelDynamicObjects::ConstString* ConstString(const char* id)
    {
        return Interface<ModelDynamicObjects::ConstString>(m_SkinUI.m_Model, id,
                                                           Ids::DataModel::IConstCaptureString::GUID);
    }

    // The pixels of the area that are not the view's black background.
    int LitPixels(int width, int height)
    {
        // Counts from the window's upper left corner, so the view under test must sit there and
        // the area must not reach beyond it.
        int lit = 0;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                lit += Pixel(x, y) != kBlack ? 1 : 0;
            }
        }
        return lit;
    }
};

// The view.

TEST_F(Skin3DElementsTest, AViewWithoutAttributesLooksAtTheOriginFromTwoUnitsAway)
{
    ASSERT_TRUE(LoadSkin("<VIEW_3D width='100' height='100'>"
                         "<COLOR_SURFACE_3D surface_id='flat' low_color='#FF0000'/></VIEW_3D>"))
        << ::testing::PrintToString(Errors());
    CGUI3DObjectViewer* view = View();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(0.0F, view->GetX());
    EXPECT_EQ(0.0F, view->GetY());
    // The default is two units back along z, the same -2 that the published view.transform.tz
    // shows when the attribute is absent.
    EXPECT_EQ(-2.0F, view->GetZ());
    EXPECT_EQ(0.0F, view->GetAngleY());
    EXPECT_EQ(1.0F, view->GetScaleX());
    EXPECT_EQ(C2DSize(100, 100), view->GetSize());
    Show();
    // The unit square covers the upper right quarter of the view.
    EXPECT_EQ(kRed, Pixel(75, 25));
    // The origin is at the centre, pixel (50, 50), and pixel rows count downwards. So (60, 40) and
    // (75, 25) lie at positive x and y, inside the square, while (25, 25) is to its left and (75,
    // 75) below it.
    EXPECT_EQ(kRed, Pixel(60, 40));
    EXPECT_EQ(kBlack, Pixel(25, 25));
    EXPECT_EQ(kBlack, Pixel(75, 75));
    // Closing the view has taken everything off the stack of 3D objects again; an entry left there
    // would adopt objects of later elements.
    EXPECT_EQ(0U, Handler().GetContext().Objects3D().GetDepth());
}

TEST_F(Skin3DElementsTest, RatiosAndTheDefaultViewpointAreReadAndTheViewpointResetToThem)
{
    // Each axis gets its own value and some get a negative one, so a mixed-up axis or a lost sign
    // fails the test.
    ASSERT_TRUE(
        LoadSkin("<VIEW_3D x_ratio='0.5' y_ratio='0.25' z_ratio='2' transform.tx='0.1' transform.ty='-0.2' "
                 "transform.tz='-3' transform.rx='10' transform.ry='-20' transform.rz='30' scaling='2' "
                 "width='40' height='30'/>"))
        << ::testing::PrintToString(Errors());
    CGUI3DObjectViewer* view = View();
    ASSERT_NE(nullptr, view);
    // 0.5, 0.25 and 2 are exact as floats and can be compared with plain equality. 0.1 is not, and
    // the angles get a tolerance for the arithmetic done on them.
    EXPECT_EQ(0.5F, view->GetScaleX());
    EXPECT_EQ(0.25F, view->GetScaleY());
    EXPECT_EQ(2.0F, view->GetScaleZ());
    EXPECT_FLOAT_EQ(0.1F, view->GetX());
    EXPECT_FLOAT_EQ(-0.2F, view->GetY());
    EXPECT_FLOAT_EQ(-3.0F, view->GetZ());
    EXPECT_NEAR(10.0, view->GetAngleX(), 1e-4);
    EXPECT_NEAR(-20.0, view->GetAngleY(), 1e-4);
    EXPECT_NEAR(30.0, view->GetAngleZ(), 1e-4);
    // The size is in pixels: the skin's units times the element's scale.
    EXPECT_EQ(C2DSize(80, 60), view->GetSize());
}

TEST_F(Skin3DElementsTest, ThePublishedViewpointTurnsTheSceneInDegrees)
{
    // The reference list leaves out view.transform.rx on purpose; its absence is checked below.
    ASSERT_TRUE(LoadSkin("<VIEW_3D id='view' width='100' height='100'>"
                         "<COLOR_SURFACE_3D surface_id='flat' low_color='#FF0000'/></VIEW_3D>",
                         {"view.transform.ry", "view.transform.tz", "view.x_ratio", "view.vendor",
                          "view.renderer", "view.version"}))
        << ::testing::PrintToString(Errors());
    CGUI3DObjectViewer* view = View();
    ModelDynamicObjects::Param* ry = Param("view.transform.ry");
    ASSERT_NE(nullptr, ry);
    EXPECT_EQ(-180.0, ry->GetInfo().GetMin());
    EXPECT_EQ(180.0, ry->GetInfo().GetMax());
    ASSERT_NE(nullptr, Param("view.transform.tz"));
    EXPECT_EQ(-2.0, Param("view.transform.tz")->GetValue());
    // The lower bound is well beyond the default of -2, so the value can move the viewer further
    // away.
    EXPECT_EQ(-20.0, Param("view.transform.tz")->GetInfo().GetMin());
    ASSERT_NE(nullptr, Param("view.x_ratio"));
    EXPECT_EQ(1.0, Param("view.x_ratio")->GetValue());
    // Publishing goes by reference: the view has this angle like the other two, but nothing asked
    // for it.
    EXPECT_EQ(nullptr, Param("view.transform.rx"));
    Show();
    EXPECT_EQ(kRed, Pixel(75, 25));

    int changes = 0;
    Morvane::Tests::CFunctionCommand count([&changes] { ++changes; });
    ry->GetValueChangedEvent().Connect(&count);
    ry->SetValue(90.0);
    // The command is a local of this test while the parameter belongs to the fixture's model, so
    // it has to be disconnected before it goes out of scope.
    ry->GetValueChangedEvent().DisconnectAll(&count);
    // At least one notification is required, not exactly one; a change may be announced more than
    // once.
    EXPECT_GE(changes, 1);
    EXPECT_NEAR(90.0, ry->GetValue(), 1e-4);
    EXPECT_NEAR(90.0, view->GetAngleY(), 1e-4);
    // Seen edge on, the flat square leaves the view.
    MvPlatform::World::Display();
    EXPECT_EQ(kBlack, Pixel(75, 25));

    // The OpenGL texts are read-only strings.
    for (const char* id : {"view.vendor", "view.renderer", "view.version"})
    {
        // Both halves matter: the read-only interface must be there and the writable one must be
        // missing, otherwise a skin could overwrite the text.
        EXPECT_NE(nullptr, ConstString(id)) << id;
        EXPECT_EQ(nullptr, Interface<ModelDynamicObjects::String>(m_SkinUI.m_Model, id,
                                                                  Ids::DataModel::ICaptureString::GUID))
            << id;
    }
}

TEST_F(Skin3DElementsTest, APersistentViewpointNeedsAnId)
{
    // No identifiers are passed here, so the six parameters below owe their existence to the
    // persistent_viewpoint attribute alone.
    ASSERT_TRUE(LoadSkin("<VIEW_3D id='view' persistent_viewpoint='true' width='10' height='10'/>"))
        << ::testing::PrintToString(Errors());
    const Runtime::IConstDynamicObjectsDictionary& persistent = *m_SkinUI.m_Model.GetConstPersistentObjects();
    for (const char* id : {"view.transform.rx", "view.transform.ry", "view.transform.rz", "view.transform.tx",
                           "view.transform.ty", "view.transform.tz"})
    {
        // The pre-parse pass refers to each, so each is published.
        EXPECT_NE(nullptr, Param(id)) << id;
        EXPECT_NE(nullptr, persistent.Find(id)) << id;
    }
    // The attribute covers rotation and translation; the ratios stay out of the persistent
    // objects.
    EXPECT_EQ(nullptr, persistent.Find("view.x_ratio"));
    Unload();

    // Both identifiers are referenced explicitly, so a missing parameter cannot be blamed on a
    // missing reference. The first view has no id, which would leave the bare name
    // ".transform.rx".
    ASSERT_TRUE(LoadSkin("<VIEW_3D persistent_viewpoint='true' width='10' height='10'/>"
                         "<VIEW_3D id='other' persistent_viewpoint='True' width='10' height='10'/>",
                         {".transform.rx", "other.transform.rx"}));
    EXPECT_EQ(nullptr, Param(".transform.rx"));
    EXPECT_NE(nullptr, Param("other.transform.rx"));
    // 'True' does not count as 'true'. The parameter exists because the test refers to it, but it
    // is not made persistent.
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetConstPersistentObjects()->Find("other.transform.rx"));
}

TEST_F(Skin3DElementsTest, AViewInsideAnotherIsRefusedAndTheOuterViewGoesOn)
{
    // The probes stand before and after the inner view and note the building state they meet, so
    // comparing them shows whether the refused element left something behind. The load reports
    // failure although the outer view is built.
    EXPECT_FALSE(
        LoadSkin("<VIEW_3D width='100' height='100'><PROBE/><VIEW_3D width='50' height='50'/><PROBE/>"
                 "<COLOR_SURFACE_3D surface_id='flat' low_color='#FF0000'/></VIEW_3D>"));
    EXPECT_EQ(Strings({"Cannot instantiate a 3D viewer within another", "Fatal error: skin loading failed"}),
              Errors());
    // Only one viewer exists, so the refused view was not left among the system widgets.
    EXPECT_EQ(nullptr, View(1));
    ASSERT_NE(nullptr, View());
    // The outer view keeps its context, and its root takes the surface after the refused view.
    ASSERT_EQ(2U, m_Probes.size());
    EXPECT_EQ(View(), m_Probes[1].m_Context.m_NativeParent);
    EXPECT_EQ(m_Probes[0].m_Contexts, m_Probes[1].m_Contexts);
    EXPECT_EQ(m_Probes[0].m_Cell, m_Probes[1].m_Cell);
    Show();
    EXPECT_EQ(kRed, Pixel(75, 25));
}

// The objects.

TEST_F(Skin3DElementsTest, SiblingsAreDrawnInReverseDocumentOrder)
{
    // Both squares lie in one plane: the one drawn last covers the other.
    ASSERT_TRUE(LoadSkin("<VIEW_3D width='100' height='100'>"
                         "<COLOR_SURFACE_3D surface_id='flat' low_color='#FF0000'/>"
                         "<COLOR_SURFACE_3D surface_id='flat' low_color='#0000FF'/></VIEW_3D>"))
        << ::testing::PrintToString(Errors());
    Show();
    // Red comes first in the skin and still hides blue, so it was drawn last.
    EXPECT_EQ(kRed, Pixel(75, 25));
    Unload();

    // Nested objects are their parent's children, drawn after it and moved with it.
    ASSERT_TRUE(LoadSkin("<VIEW_3D width='100' height='100'>"
                         "<COLOR_SURFACE_3D surface_id='flat' low_color='#0000FF' x_position='-1'>"
                         "<COLOR_SURFACE_3D surface_id='flat' low_color='#FF0000' y_position='-1'/>"
                         "</COLOR_SURFACE_3D></VIEW_3D>"))
        << ::testing::PrintToString(Errors());
    Show();
    // The parent is moved by -1 in x, into the upper left quarter. The child adds -1 in y to that
    // and lands in the lower left one. Had it ignored its parent's move, it would show at (75,
    // 75), which must stay black.
    EXPECT_EQ(kBlue, Pixel(25, 25));
    EXPECT_EQ(kRed, Pixel(25, 75));
    EXPECT_EQ(kBlack, Pixel(75, 25));
    EXPECT_EQ(kBlack, Pixel(75, 75));
}

TEST_F(Skin3DElementsTest, ObjectsOutsideAViewAreRefused)
{
    // Two different kinds of object are tried, and each must log the error once, hence the count
    // of 2. The equal probes show that neither changed the layout around it.
    EXPECT_FALSE(LoadSkin("<ROW><PROBE/><GRID_3D/><COLOR_SURFACE_3D surface_id='flat'/><PROBE/></ROW>"));
    EXPECT_EQ(2, CountOf(Errors(), "Cannot create 3D Object outside of a 3D Viewer"));
    ASSERT_EQ(2U, m_Probes.size());
    EXPECT_EQ(m_Probes[0].m_Cell, m_Probes[1].m_Cell);
    EXPECT_EQ(m_Probes[0].m_Contexts, m_Probes[1].m_Contexts);
    EXPECT_EQ(0U, Handler().GetContext().Objects3D().GetDepth());
}

TEST_F(Skin3DElementsTest, TheObjectAttributesApplyAndBothArePublished)
{
    // A row holds the attributes to add and the colours expected at (25, 25) and (75, 25). The
    // unmoved square covers the second point, and the one moved by -1 in x covers the first.
    struct SCase
    {
        const char* m_Attributes;
        std::uint32_t m_UpperLeft;
        std::uint32_t m_UpperRight;
    };
    // 'False' leaves the surface visible, as only the exact lower case word hides it.
    const SCase cases[] = {
        {"", kBlack, kRed},
        {"x_position='-1'", kRed, kBlack},
        {"visible='false'", kBlack, kBlack},
        {"visible='False'", kBlack, kRed},
        // Half of the red over the black background.
        {"opacity='0.5'", kBlack, 0xFF800000},
    };
    for (const SCase& row : cases)
    {
        ASSERT_TRUE(
            LoadSkin(std::string("<VIEW_3D width='100' height='100'><COLOR_SURFACE_3D surface_id='flat' "
                                 "low_color='#FF0000' ") +
                     row.m_Attributes + "/></VIEW_3D>"))
            << row.m_Attributes;
        Show();
        EXPECT_EQ(row.m_UpperLeft, Pixel(25, 25)) << row.m_Attributes;
        const std::uint32_t upperRight = Pixel(75, 25);
        // Red alone gets a tolerance of one step: half of 255 is 127.5, which may end up as 127 or
        // 128, and the table holds 0x80, which is 128.
        EXPECT_NEAR(double(row.m_UpperRight >> 16 & 0xFF), double(upperRight >> 16 & 0xFF), 1.0)
            << row.m_Attributes;
        // The mask drops the red byte, so alpha, green and blue still have to match exactly.
        EXPECT_EQ(row.m_UpperRight & 0xFF00FFFF, upperRight & 0xFF00FFFF) << row.m_Attributes;
        Unload();
    }

    // The opacity's identifier is taken already; the visibility is published all the same.
    EXPECT_FALSE(LoadSkin("<VIEW_3D width='100' height='100'><COLOR_SURFACE_3D id='ball' surface_id='flat' "
                          "opacity='0.25' visible='false'/></VIEW_3D>",
                          {"ball.opacity", "ball.visible"}, kTakenOpacityModel));
    // The load has failed on the opacity, yet this parameter exists and carries the attribute's
    // value, so one refused identifier does not stop the next from being published.
    ModelDynamicObjects::Param* visible = Param("ball.visible");
    ASSERT_NE(nullptr, visible);
    EXPECT_EQ(0.0, visible->GetValue());
    EXPECT_STREQ("ball.visible", visible->GetInfo().GetName());
    EXPECT_EQ("false", ValueText(*visible));
    Unload();

    // Back on the default model, where nothing occupies ball.opacity, both parameters can be
    // published and the load succeeds.
    ASSERT_TRUE(LoadSkin("<VIEW_3D width='100' height='100'><COLOR_SURFACE_3D id='ball' surface_id='flat' "
                         "low_color='#FF0000' opacity='0.25'/></VIEW_3D>",
                         {"ball.opacity", "ball.visible"}));
    ModelDynamicObjects::Param* opacity = Param("ball.opacity");
    ASSERT_NE(nullptr, opacity);
    EXPECT_STREQ("ball.opacity", opacity->GetInfo().GetName());
    EXPECT_EQ(0.25, opacity->GetValue());
    Show();
    // The change goes through the published parameter, so the black pixel proves that it is tied
    // to the object and does not just hold a copy of the attribute.
    Param("ball.visible")->SetValue(0.0);
    MvPlatform::World::Display();
    EXPECT_EQ(kBlack, Pixel(75, 25));
}

TEST_F(Skin3DElementsTest, TheDrawStyleIsComparedExactlyAndPublishedWithoutPoints)
{
    ASSERT_TRUE(
        LoadSkin("<VIEW_3D width='100' height='100'><COLOR_SURFACE_3D id='a' surface_id='flat' "
                 "draw_style='Points'/><COLOR_SURFACE_3D id='b' surface_id='flat' draw_style='wireframe'/>"
                 "</VIEW_3D>",
                 {"a.draw_style", "b.draw_style"}))
        << ::testing::PrintToString(Errors());
    ModelDynamicObjects::Param* solid = Param("a.draw_style");
    ModelDynamicObjects::Param* wireframe = Param("b.draw_style");
    ASSERT_NE(nullptr, solid);
    ASSERT_NE(nullptr, wireframe);
    // 'Points' with a capital is not recognised and falls back to solid, which is 2; 'wireframe'
    // matches and is 1.
    EXPECT_EQ(2.0, solid->GetValue());
    EXPECT_EQ("solid", ValueText(*solid));
    EXPECT_EQ(1.0, wireframe->GetValue());
    EXPECT_EQ("wireframe", ValueText(*wireframe));
    EXPECT_EQ(1.0, solid->GetInfo().GetMin());
    EXPECT_EQ(2.0, solid->GetInfo().GetMax());
    solid->SetValue(1.0);
    EXPECT_EQ(1.0, solid->GetValue());
    // Points lie below the published range.
    solid->SetValue(0.0);
    // The value was 1 already, so this holds whether 0 is clamped to the minimum or refused.
    EXPECT_EQ(1.0, solid->GetValue());
}

TEST_F(Skin3DElementsTest, CurvesDrawFromTwoPointsOnAndPublishTheirCount)
{
    // The ramp serves as both x and y, so the curve is the diagonal of the unit square. A count of
    // 1 is accepted and published, but a single point makes no line.
    ASSERT_TRUE(LoadSkin("<VIEW_3D width='100' height='100'><XY_CURVES_3D id='curves' x_curve_id='ramp' "
                         "y_curve_id='ramp' color='#00FF00' positions_count='1'/></VIEW_3D>",
                         {"curves.positions_count"}))
        << ::testing::PrintToString(Errors());
    ModelDynamicObjects::Param* count = Param("curves.positions_count");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(1.0, count->GetValue());
    Show();
    EXPECT_EQ(0, LitPixels(100, 100));
    // The count is raised on the live parameter, without loading again, and the next drawing must
    // use it.
    count->SetValue(64.0);
    MvPlatform::World::Display();
    EXPECT_GT(LitPixels(100, 100), 0);
}

TEST_F(Skin3DElementsTest, AGridReadsItsThreeAxes)
{
    ASSERT_TRUE(LoadSkin(std::string("<VIEW_3D width='100' height='100'><GRID_3D ") + kGridAxes +
                         "x_positions_count='3' y_positions_count='3' z_positions_count='3'/></VIEW_3D>"))
        << ::testing::PrintToString(Errors());
    Show();
    const int lines = LitPixels(100, 100);
    EXPECT_GT(lines, 0);
    Unload();
    // Nothing unless all three counts are above 1.
    ASSERT_TRUE(LoadSkin(std::string("<VIEW_3D width='100' height='100'><GRID_3D ") + kGridAxes +
                         "x_positions_count='3' y_positions_count='3' z_positions_count='1'/></VIEW_3D>"));
    Show();
    // The other two counts are still 3, so a single axis with a count of 1 is enough to leave the
    // grid empty.
    EXPECT_EQ(0, LitPixels(100, 100));
}

TEST_F(Skin3DElementsTest, AScriptObjectNeedsAnEngineAndLeavesItsSiblingsInTheView)
{
    // No SCRIPT and no CANVAS before it: no engine is made, the load goes on (the error counts against
    // it) and the next object still lands in the view.
    EXPECT_TRUE(
        LoadSkin("<VIEW_3D width='100' height='100'><COLOR_SURFACE_3D surface_id='flat' "
                 "low_color='#0000FF' x_position='-1'><GL_OBJECT_3D render_script='glBegin(GL_POINTS);'/>"
                 "</COLOR_SURFACE_3D><COLOR_SURFACE_3D surface_id='flat' low_color='#FF0000'/></VIEW_3D>"));
    // This error is logged without failing the load, unlike the empty script further down, which
    // is fatal.
    EXPECT_EQ(Strings{"no script engine available, cannot use script."}, Errors());
    // A script object uses an engine that is already there; it does not get one made.
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetScriptEngineIfAny());
    Show();
    // The script object was nested in the blue surface. Blue at the left and red at the right show
    // that its failure disturbed neither its parent nor the parent's next sibling.
    EXPECT_EQ(kBlue, Pixel(25, 25));
    EXPECT_EQ(kRed, Pixel(75, 25));
    Unload();

    // The model now has an engine, so the load gets as far as the script. A missing render_script
    // is reported as an empty one and ends the load with failure.
    EXPECT_FALSE(LoadSkin("<VIEW_3D width='100' height='100'><GL_OBJECT_3D/>"
                          "<COLOR_SURFACE_3D surface_id='flat' low_color='#FF0000'/></VIEW_3D>",
                          {}, kScriptModel));
    EXPECT_EQ(Strings({"render_script attribute is empty", "Fatal error: skin loading failed"}), Errors());
}

TEST_F(Skin3DElementsTest, AScriptObjectDrawsInItsTranslationAndItsInvalidateRedraws)
{
    // The script draws the unit square, which would fill the upper right quarter. The x_position
    // of -1 is applied around the script and moves it to the upper left.
    ASSERT_TRUE(
        LoadSkin("<VIEW_3D width='100' height='100'><GL_OBJECT_3D id='gl' x_position='-1' render_script='"
                 "glColor3f(0, 1, 0); glBegin(GL_QUADS); glVertex3f(0, 0, 0); glVertex3f(1, 0, 0); "
                 "glVertex3f(1, 1, 0); glVertex3f(0, 1, 0); glEnd();'/></VIEW_3D>",
                 {"gl.Invalidate"}, kScriptModel))
        << ::testing::PrintToString(Errors());
    Show();
    EXPECT_EQ(kGreen, Pixel(25, 25));
    EXPECT_EQ(kBlack, Pixel(75, 25));

    auto* invalidate = Interface<DataModel::Objects::IConstAction>(
        m_SkinUI.m_Model, "gl.Invalidate", Ids::DataModel::Objects::IConstAction::GUID);
    ASSERT_NE(nullptr, invalidate);
    // The action's own name has no prefix; "gl." belongs only to the identifier it is published
    // under.
    EXPECT_STREQ("Invalidate", invalidate->GetInfo().GetName());
    auto* native = static_cast<MvPlatform::NSView*>(View()->GetNativeHandle());
    // Takes away any request still pending from the first drawing, so that the one found after
    // Execute can only come from the action.
    TakeRedrawRequest(native);
    invalidate->Execute();
    EXPECT_TRUE(TakeRedrawRequest(native));
}

// The canvas.

TEST_F(Skin3DElementsTest, ACanvasRunsItsScriptScaledOnTheWidget)
{
    // The default model has no SCRIPT element, so the canvas itself brings about the script engine
    // it needs.
    ASSERT_TRUE(LoadSkin(std::string("<CANVAS scaling='2' width='30' height='30' render_script='") +
                         kRedSquare + "'/>"))
        << ::testing::PrintToString(Errors());
    CScriptCanvasGraphics* canvas = Canvas();
    ASSERT_NE(nullptr, canvas);
    EXPECT_EQ(2.0, canvas->GetScale());
    EXPECT_EQ(C2DSize(60, 60), canvas->GetSize());
    // Without mouse_sensitive a canvas lets the mouse through, even at a point where its script
    // draws. The next test sets the attribute and gets a hit at the same point.
    EXPECT_FALSE(canvas->HitTest(C2DPoint(5, 5)));
    Show();
    // The 10 x 10 square of the script covers 20 x 20 pixels.
    EXPECT_EQ(kRed, Pixel(1, 1));
    // With a scale of 2 the square's ten units end at pixel 20, so 19 is the last one inside and
    // 21 is clearly outside.
    EXPECT_EQ(kRed, Pixel(19, 19));
    EXPECT_NE(kRed, Pixel(21, 21));

    // Once the model is gone, the canvas has no script to run.
    m_SkinUI.m_Model.Clear();
    // The canvas widget is still alive at this point, so the command must have been withdrawn from
    // it when the model was cleared.
    EXPECT_EQ(nullptr, canvas->GetRenderCommand());
}

TEST_F(Skin3DElementsTest, ACanvasScriptDrawsAgainstItsOwnPublishedObjects)
{
    // The widget's opacity is the script's: it picks the colour from it instead of fading.
    ASSERT_TRUE(LoadSkin(
        "<CANVAS id='pad' requires='pad.opacity' mouse_sensitive='true' "
        "script_handles_opacity='true' opacity='0.8' width='20' height='20' render_script='"
        "Mv::Graphics::Context@ c = Mv::Graphics::GetCurrentContext(); c.path.Rectangle(0, 0, 10, 10);"
        " if (this.opacity > 0.75) c.source.SetRGB(1, 0, 0); else c.source.SetRGB(0, 0, 1);"
        " c.FillPath();'/>",
        {"pad.Invalidate"}))
        << ::testing::PrintToString(Errors());
    ASSERT_NE(nullptr, Canvas());
    EXPECT_TRUE(Canvas()->HitTest(C2DPoint(5, 5)));
    Show();
    // 0.8 is above the script's limit of 0.75, so it picks red. The red is also at full strength,
    // which shows that the widget did not fade it by its opacity as well.
    EXPECT_EQ(kRed, Pixel(5, 5));
    // The test does not refer to pad.opacity itself; the canvas names it in its requires
    // attribute. 0.5 is below the limit, so the next run must pick blue.
    Param("pad.opacity")->SetValue(0.5);
    auto* invalidate = Interface<DataModel::Objects::IConstAction>(
        m_SkinUI.m_Model, "pad.Invalidate", Ids::DataModel::Objects::IConstAction::GUID);
    ASSERT_NE(nullptr, invalidate);
    EXPECT_STREQ("Invalidate", invalidate->GetInfo().GetName());
    // The action marks the canvas for redrawing, and Display then runs the script again with the
    // new opacity.
    invalidate->Execute();
    MvPlatform::World::Display();
    EXPECT_EQ(kBlue, Pixel(5, 5));
}

TEST_F(Skin3DElementsTest, ACanvasWithoutEngineOrScriptBuildsNothingAndDisturbsNothing)
{
    // The call hands back the factory it replaces, which is kept so that the second half can put
    // it in place again.
    IAppScriptEngineFactory* engines = Handler().GetModelFactory().SetScriptEngineFactory(nullptr);
    EXPECT_TRUE(LoadSkin(std::string("<ROW><PROBE/><CANVAS width='10' height='10' render_script='") +
                         kRedSquare + "'/><PROBE/></ROW>"));
    // A missing engine is logged but does not fail the load, as with the script object in a view.
    EXPECT_EQ(Strings{"No script engine available, cannot use script canvas."}, Errors());
    EXPECT_EQ(nullptr, Canvas());
    ASSERT_EQ(2U, m_Probes.size());
    EXPECT_EQ(m_Probes[0].m_Cell, m_Probes[1].m_Cell);
    EXPECT_EQ(m_Probes[0].m_Contexts, m_Probes[1].m_Contexts);
    Unload();

    Handler().GetModelFactory().SetScriptEngineFactory(engines);
    // The factory is back, so an engine is available and the empty script is now the reason for
    // the refusal. This one fails the load.
    EXPECT_FALSE(LoadSkin("<ROW><PROBE/><CANVAS width='10' height='10' render_script=''/><PROBE/></ROW>"));
    EXPECT_EQ(Strings({"render_script attribute is empty", "Fatal error: skin loading failed"}), Errors());
    EXPECT_EQ(nullptr, Canvas());
    ASSERT_EQ(2U, m_Probes.size());
    EXPECT_EQ(m_Probes[0].m_Cell, m_Probes[1].m_Cell);
    // Equal cells and contexts on both sides mean that the refused canvas took no place in the row
    // and left no context open.
    EXPECT_EQ(m_Probes[0].m_Contexts, m_Probes[1].m_Contexts);
}

TEST_F(Skin3DElementsTest, ASkinWithAViewAndACanvasIsWrittenForAPersonToSee)
{
    // Moving each object by half a unit on every axis centres the unit cube on the origin, so the
    // viewpoint's angles turn it about its middle. Grid, curve and surface share the offset and
    // stay aligned.
    const std::string corner = "x_position='-0.5' y_position='-0.5' z_position='-0.5' ";
    // The translucent surface comes last in the view and is therefore drawn first, beneath the
    // curve and the grid.
    const std::string skin =
        "<ROW><VIEW_3D width='160' height='120' transform.rx='-60' transform.rz='30' transform.tz='-2.5'>"
        "<GRID_3D " +
        std::string(kGridAxes) + corner +
        "x_positions_count='5' y_positions_count='5' "
        "z_positions_count='5'/><XY_CURVES_3D x_curve_id='ramp' y_curve_id='ramp' color='#FFFF00' " +
        corner + "/><COLOR_SURFACE_3D surface_id='flat' low_color='#2040A0' opacity='0.6' " + corner +
        "/></VIEW_3D>"
        "<CANVAS scaling='4' width='30' height='30' render_script='" +
        kRedSquare + "'/></ROW>";
    ASSERT_TRUE(LoadSkin(skin)) << ::testing::PrintToString(Errors());
    Show();
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/SkinEngine";
    // Creates missing parent folders too and accepts an existing folder, so the test can run
    // repeatedly.
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(MvPlatform::World::WriteWindowPNG(m_Window, folder + "/view-3d-and-canvas-window.png"));
    // The area is exactly the view's size, so the canvas beside it cannot supply the lit pixels.
    EXPECT_GT(LitPixels(160, 120), 0);
    // The row puts the canvas to the right of the view, which is 160 wide, so this is 10 pixels
    // into it. At a scale of 4 the script's square covers 40 x 40 pixels there.
    EXPECT_EQ(kRed, Pixel(170, 10));
}

} // namespace
