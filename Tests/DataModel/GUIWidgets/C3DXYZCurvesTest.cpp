// The XYZ curves: the polyline of the two curves' points, the translucent ribbon down to the axis of
// their defaults, and when nothing is drawn.

#include "Morvane/DataModel/GUIWidgets/C3DXYZCurves.h"

#include "DataModel/FunctionTestDoubles.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Object3DTestSupport.h"
#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using DataModel::GUIWidgets::C3DXYZCurves;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Real;

// The x curve is y = x / 2 and the y curve y = x, both from 0 to 10 on both axes; their Y defaults are
// 2 and 4, at positions 0.2 and 0.4.
class C3DXYZCurvesTest : public Object3DTest
{
protected:
    C3DXYZCurvesTest()
    {
        m_XCurve.GetInfo().SetXInfo(CParamInfo(Real, 0, 10, 0, nullptr, nullptr, nullptr));
        m_XCurve.GetInfo().SetYInfo(CParamInfo(Real, 0, 10, 2, nullptr, nullptr, nullptr));
        m_YCurve.GetInfo().SetXInfo(CParamInfo(Real, 0, 10, 0, nullptr, nullptr, nullptr));
        m_YCurve.GetInfo().SetYInfo(CParamInfo(Real, 0, 10, 4, nullptr, nullptr, nullptr));
        m_Object.GetXCurveViewer().Connect(&m_XCurve);
        m_Object.GetYCurveViewer().Connect(&m_YCurve);
    }

    ~C3DXYZCurvesTest() override
    {
        m_Object.GetXCurveViewer().Disconnect();
        m_Object.GetYCurveViewer().Disconnect();
    }

    // What the object draws, seen along the Y axis, so that the ribbon, which stands on a line of
    // constant x and y, shows an area; back in object coordinates.
    std::vector<SFeedbackPrimitive> DrawnFromTheSide()
    {
        glPushMatrix();
        // (x, y, z) shows at (x, -z) with the depth y.
        glRotatef(90, 1, 0, 0);
        std::vector<SFeedbackPrimitive> drawn = Drawn(m_Object);
        glPopMatrix();
        for (SFeedbackPrimitive& primitive : drawn)
        {
            for (SFeedbackVertex& vertex : primitive.vertices)
            {
                const float depth = vertex.z;
                vertex.z = -vertex.y;
                vertex.y = depth;
            }
        }
        return drawn;
    }

    CCaptureCurve m_XCurve{new FunctionTest::CLineFunction(0.5)};
    CCaptureCurve m_YCurve{new FunctionTest::CLineFunction(1.0)};
    C3DXYZCurves m_Object;
};

TEST_F(C3DXYZCurvesTest, APolylineThroughThePointsAndARibbonToTheAxisAtHalfTheOpacity)
{
    EXPECT_EQ(m_Object.GetPositionsCount(), 1024);
    m_Object.SetPositionsCount(3);
    m_Object.SetColor({255, 0, 51});
    m_Object.SetOpacity(0.8f);
    const std::vector<SFeedbackPrimitive> drawn = DrawnFromTheSide();
    ASSERT_EQ(drawn.size(), 2u + 4u) << "two segments, then two quads";

    // u = v = 0, 0.5, 1: the x curve shows u / 2, the y curve v, the depth their mean.
    const SPoint points[] = {{0, 0, 0}, {0.25, 0.5, 0.5}, {0.5, 1, 1}};
    const SPoint axis[] = {{0.2, 0.4, 0}, {0.2, 0.4, 0.5}, {0.2, 0.4, 1}};
    for (int segment = 0; segment < 2; ++segment)
    {
        SCOPED_TRACE("segment " + std::to_string(segment));
        const SFeedbackPrimitive& line = drawn[static_cast<size_t>(segment)];
        ASSERT_EQ(line.token, static_cast<GLenum>(GL_LINE_TOKEN));
        ExpectAt(line.vertices[0], points[segment]);
        ExpectAt(line.vertices[1], points[segment + 1]);
        EXPECT_NEAR(line.vertices[0].r, 1.0, kFeedbackTolerance);
        EXPECT_NEAR(line.vertices[0].g, 0.0, kFeedbackTolerance);
        EXPECT_NEAR(line.vertices[0].b, 0.2, kFeedbackTolerance);
        EXPECT_NEAR(line.vertices[0].a, 0.8, kFeedbackTolerance);
    }
    const std::vector<Quad> quads = QuadsOf(std::vector<SFeedbackPrimitive>(drawn.begin() + 2, drawn.end()));
    ASSERT_EQ(quads.size(), 2u);
    for (int index = 0; index < 2; ++index)
    {
        SCOPED_TRACE("quad " + std::to_string(index));
        const Quad& quad = quads[static_cast<size_t>(index)];
        ExpectAt(quad[0], axis[index]);
        ExpectAt(quad[1], points[index]);
        ExpectAt(quad[2], points[index + 1]);
        ExpectAt(quad[3], axis[index + 1]);
        EXPECT_NEAR(quad[0].b, 0.2, kFeedbackTolerance);
        EXPECT_NEAR(quad[0].a, 0.4, kFeedbackTolerance);
    }
}

TEST_F(C3DXYZCurvesTest, FewerThanTwoPositionsDrawNothing)
{
    for (const int count : {1, 0, -5})
    {
        m_Object.SetPositionsCount(count);
        EXPECT_TRUE(DrawnFromTheSide().empty()) << count;
    }
    m_Object.SetPositionsCount(1024);
    EXPECT_EQ(DrawnFromTheSide().size(), 1023u * 3u) << "one segment and two triangles a step";
}

TEST_F(C3DXYZCurvesTest, TheSettersAndBothCurvesNotifyChanges)
{
    CEventLog events;
    events.Watch(m_Object.GetChangedEvent(), "changed");
    m_Object.SetColor({0, 0, 0});
    m_Object.SetPositionsCount(1024);
    EXPECT_TRUE(events.Take().empty()) << "unchanged";
    m_Object.SetColor({9, 9, 9});
    m_Object.SetPositionsCount(12);
    EXPECT_EQ(events.Take().size(), 2u);
    EXPECT_EQ(m_Object.GetColor(), (Graphics::RGBColor{9, 9, 9}));
    m_XCurve.SetValue(FunctionTest::CLineFunction(0.25));
    EXPECT_EQ(events.Take().size(), 1u) << "the x curve";
    m_YCurve.SetValue(FunctionTest::CLineFunction(0.25));
    EXPECT_EQ(events.Take().size(), 1u) << "the y curve";
}

} // namespace
} // namespace Morvane::Tests
