// The colour surface: its mesh of quads over the axes' positions, heights and colours of the vertices,
// the draw styles, and what makes it notify.

#include "Morvane/DataModel/GUIWidgets/C3DColorSurface.h"

#include "DataModel/FunctionTestDoubles.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Object3DTestSupport.h"
#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace DataModel::GUIWidgets;
using DataModel::Objects::CCaptureSurface;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Integer;
using DataModel::Objects::Real;

// The fourth argument is the axis default, here set to the minimum, so each axis built by this
// helper has its default at its start.
CParamInfo Axis(DataModel::Objects::ParamType type, double min, double max)
{
    return CParamInfo(type, min, max, min, nullptr, nullptr, nullptr);
}

// z = 10 x + y over the axes the test gives, shown by a colour surface.
class C3DColorSurfaceTest : public Object3DTest
{
protected:
    // Sets all three axes, connects the viewer, then has it recount its positions, as the counts
    // follow from the axes just set. A test may call this again with other axes on the same
    // fixture, as the loop over mesh sizes does.
    void Show(const CParamInfo& x, const CParamInfo& y, const CParamInfo& z)
    {
        m_Surface.GetInfo().SetXInfo(x);
        m_Surface.GetInfo().SetYInfo(y);
        m_Surface.GetInfo().SetZInfo(z);
        m_Object.GetSurfaceViewer().Connect(&m_Surface);
        m_Object.GetSurfaceViewer().UpdatePositionsCounts();
    }

    // Declared before m_Object, so it is destroyed after it: the object's viewer is connected to
    // this surface by address and must not outlive it.
    CCaptureSurface m_Surface{new FunctionTest::CPlaneFunction()};
    C3DColorSurface m_Object;
};

// A mesh of n by m positions has (n - 1) * (m - 1) quads. So 8 by 4 positions give 7 * 3 = 21, a
// continuous axis counts as 128 positions and gives 127 steps, and a single position on X leaves
// no quad at all, although Y still has four.
TEST_F(C3DColorSurfaceTest, TheMeshHasOneQuadBetweenEveryFourNeighbouringPositions)
{
    struct Case
    {
        const char* what;
        CParamInfo x;
        CParamInfo y;
        size_t quads;
    };
    const Case cases[] = {
        {"continuous axes", Axis(Real, 0, 1), Axis(Real, 0, 1), 127u * 127u},
        {"8 by 4 positions", Axis(Integer, 0, 7), Axis(Integer, 0, 3), 7u * 3u},
        {"one position", Axis(Integer, 0, 0), Axis(Integer, 0, 3), 0u},
    };
    for (const Case& c : cases)
    {
        Show(c.x, c.y, Axis(Real, 0, 40));
        // The continuous case draws 16129 quads, each fed back as two triangles, hence the large
        // second argument that the other tests leave at its default.
        EXPECT_EQ(QuadsOf(Drawn(m_Object, 1 << 20)).size(), c.quads) << c.what;
    }
}

TEST_F(C3DColorSurfaceTest, EachVertexStandsAtTheValueItsColourStopsAtTheEnds)
{
    // From -0.2 at (0, 0) to 1.26 at (7, 3): some vertices leave the unit cube.
    Show(Axis(Integer, 0, 7), Axis(Integer, 0, 3), Axis(Real, 10, 60));
    // White and black as the two ends make red, green and blue equal at every value, so one number
    // per vertex is enough to check the colour.
    m_Object.SetLowColor({255, 255, 255});
    m_Object.SetHighColor({0, 0, 0});
    m_Object.SetOpacity(0.5f);
    const std::vector<Quad> quads = QuadsOf(Drawn(m_Object));
    // Stops the test on a wrong count, since the code below indexes up to quads[20].
    ASSERT_EQ(quads.size(), 21u);

    // Columns first; in each quad the corners (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1).
    const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t index = 0; index < quads.size(); ++index)
    {
        // Four Y positions make three quads a column. Index 20 is therefore column 6, row 2, and
        // its corner 2 is the last position, (7, 3).
        const int column = static_cast<int>(index) / 3;
        const int row = static_cast<int>(index) % 3;
        for (int corner = 0; corner < 4; ++corner)
        {
            SCOPED_TRACE("quad " + std::to_string(index) + ", corner " + std::to_string(corner));
            const int i = column + corners[corner][0];
            const int j = row + corners[corner][1];
            const SFeedbackVertex& vertex = quads[index][static_cast<size_t>(corner)];
            // The surface value 10 i + j mapped from the Z range 10 to 60 onto 0 to 1. At (3, 2)
            // it is (32 - 10) / 50 = 0.44, which gives a grey of 0.56. Only the colour is clamped;
            // the height below uses the value as it is.
            const double value = (10.0 * i + j - 10.0) / 50.0;
            // From white at 0 to black at 1, in grey.
            const double grey = 1.0 - std::clamp(value, 0.0, 1.0);
            ExpectAt(vertex, {i / 7.0, j / 3.0, value});
            EXPECT_NEAR(vertex.r, grey, kFeedbackTolerance);
            EXPECT_NEAR(vertex.g, grey, kFeedbackTolerance);
            EXPECT_NEAR(vertex.b, grey, kFeedbackTolerance);
            EXPECT_NEAR(vertex.a, 0.5, kFeedbackTolerance);
        }
    }
    // Fixed numbers beside the loop's formula: if heights were clamped as the colours are, these
    // two would be 0 and 1.
    EXPECT_NEAR(quads[0][0].z, -0.2, kFeedbackTolerance) << "below the cube";
    EXPECT_NEAR(quads[20][2].z, 1.26, kFeedbackTolerance) << "above it";
}

TEST_F(C3DColorSurfaceTest, AZoomedAxisSpacesItsCellsByTheVisiblePositions)
{
    Show(Axis(Integer, 0, 7), Axis(Integer, 0, 3), Axis(Real, 0, 100));
    // Zoom 2 halves the 7 steps between the 8 positions to 3.5, which is where the 4.5 visible
    // positions come from.
    m_Object.GetSurfaceViewer().GetXConfigForEdit().SetZoom(2);
    const std::vector<Quad> quads = QuadsOf(Drawn(m_Object));
    ASSERT_EQ(quads.size(), 21u) << "as many cells";
    // 4.5 visible positions: 3.5 steps over the unit.
    EXPECT_NEAR(quads[0][1].x - quads[0][0].x, 1 / 3.5, kFeedbackTolerance);
    // From position 0 to position 7 the mesh is 7 / 3.5 = 2 units long. The cells beyond the
    // visible range are still drawn, outside the unit cube, and not dropped.
    EXPECT_NEAR(quads[20][1].x - quads[0][0].x, 7 / 3.5, kFeedbackTolerance);
}

TEST_F(C3DColorSurfaceTest, TheDrawStyleChoosesPointsLinesOrFilledPolygons)
{
    Show(Axis(Integer, 0, 7), Axis(Integer, 0, 3), Axis(Real, 0, 100));
    struct Case
    {
        E3DDrawStyle style;
        GLenum token;
        size_t count;
    };
    // Each of the 21 quads counts by itself, with shared corners and edges repeated: 4 points or 4
    // lines make 84 primitives, 2 triangles make 42. The value 7 names no style: the getter
    // returns it unchanged, but the object draws filled.
    const Case cases[] = {
        {k3DDrawPoints, GL_POINT_TOKEN, 4 * 21},
        {k3DDrawWireframe, GL_LINE_TOKEN, 4 * 21},
        {k3DDrawSolid, GL_POLYGON_TOKEN, 2 * 21},
        {static_cast<E3DDrawStyle>(7), GL_POLYGON_TOKEN, 2 * 21},
    };
    for (const Case& c : cases)
    {
        m_Object.SetDrawStyle(c.style);
        EXPECT_EQ(m_Object.GetDrawStyle(), c.style);
        const std::vector<SFeedbackPrimitive> drawn = Drawn(m_Object);
        EXPECT_EQ(drawn.size(), c.count) << "style " << c.style;
        // This would also hold for an empty list; the count checked just above rules that out.
        EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(),
                                [&](const SFeedbackPrimitive& primitive)
                                { return primitive.token == c.token; }))
            << "style " << c.style;
        // What is drawn next, a sibling's ribbon or a script's polygons, stays filled.
        GLint modes[2] = {};
        // OpenGL returns two values for this query, the front and the back mode, so the array
        // needs two elements.
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], GL_FILL) << "style " << c.style;
        EXPECT_EQ(modes[1], GL_FILL) << "style " << c.style;
    }
}

TEST_F(C3DColorSurfaceTest, SettersAndTheSurfaceNotifyOnlyChanges)
{
    // Comes before the log starts to watch, so that the notifications of the setup are not
    // counted.
    Show(Axis(Integer, 0, 7), Axis(Integer, 0, 3), Axis(Real, 0, 100));
    CEventLog events;
    events.Watch(m_Object.GetChangedEvent(), "changed");
    struct Step
    {
        const char* what;
        std::function<void()> run;
        size_t expected;
    };
    // The order matters: every "same" step repeats the value that the step before it has set. The
    // surface step sets a plane equal to the current one and still expects a notification, so
    // there a new value counts as a change without a comparison.
    const Step steps[] = {
        {"low colour",
         [&] {
             m_Object.SetLowColor({1, 2, 3});
         },
         1},
        {"same low colour",
         [&] {
             m_Object.SetLowColor({1, 2, 3});
         },
         0},
        {"high colour",
         [&] {
             m_Object.SetHighColor({4, 5, 6});
         },
         1},
        {"same high colour",
         [&] {
             m_Object.SetHighColor({4, 5, 6});
         },
         0},
        {"draw style", [&] { m_Object.SetDrawStyle(k3DDrawWireframe); }, 1},
        {"same draw style", [&] { m_Object.SetDrawStyle(k3DDrawWireframe); }, 0},
        {"surface value", [&] { m_Surface.SetValue(FunctionTest::CPlaneFunction()); }, 1},
        {"axis setting", [&] { m_Object.GetSurfaceViewer().GetYConfigForEdit().SetZoom(3); }, 1},
    };
    for (const Step& step : steps)
    {
        step.run();
        EXPECT_EQ(events.Take().size(), step.expected) << step.what;
    }
    EXPECT_EQ(m_Object.GetLowColor(), (Graphics::RGBColor{1, 2, 3}));
    EXPECT_EQ(m_Object.GetHighColor(), (Graphics::RGBColor{4, 5, 6}));
    // Done after the last count, so an event raised by disconnecting cannot disturb the
    // expectations.
    m_Object.GetSurfaceViewer().Disconnect();
}

} // namespace
} // namespace Morvane::Tests
