// The 3D grid: lines through the axes' default positions, a step apart, and when it draws nothing.

#include "Morvane/DataModel/GUIWidgets/C3DGrid.h"

#include "Morvane/DataModel/CParamInfo.h"
#include "Object3DTestSupport.h"
#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using DataModel::Controls::CParamViewerConfig;
using DataModel::GUIWidgets::C3DGrid;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::Integer;
using DataModel::Objects::Real;

class C3DGridTest : public Object3DTest
{
protected:
    // X: 0 to 10, default 3, 11 positions; Y: 0 to 4, default 1, 5 positions; Z: 0 to 2, default 2,
    // 3 positions.
    void SetUp() override
    {
        Object3DTest::SetUp();
        Bind(m_Grid.GetXConfig(), m_X);
        Bind(m_Grid.GetYConfig(), m_Y);
        Bind(m_Grid.GetZConfig(), m_Z);
    }

    // Passes the info by address, so it must outlive its use by the config. The count is refreshed
    // after the info is set because it is derived from it. Tests call this again to exchange an
    // axis.
    static void Bind(CParamViewerConfig& config, const CParamInfo& info)
    {
        config.SetParamInfo(&info);
        config.UpdatePositionsCount();
    }

    // Draws the grid and checks that it consists of lines only. A wrong primitive is reported, but
    // the list is still returned in drawing order.
    std::vector<SFeedbackPrimitive> Lines()
    {
        const std::vector<SFeedbackPrimitive> drawn = Drawn(m_Grid);
        for (const SFeedbackPrimitive& primitive : drawn)
        {
            EXPECT_EQ(primitive.token, static_cast<GLenum>(GL_LINE_TOKEN));
        }
        return drawn;
    }

    CParamInfo m_X{Integer, 0, 10, 3, nullptr, nullptr, nullptr};
    CParamInfo m_Y{Integer, 0, 4, 1, nullptr, nullptr, nullptr};
    CParamInfo m_Z{Integer, 0, 2, 2, nullptr, nullptr, nullptr};
    // Minimum and maximum are equal, which leaves a single position.
    CParamInfo m_Single{Integer, 5, 5, 5, nullptr, nullptr, nullptr};
    CParamInfo m_Continuous{Real, 0, 1, 0.5, nullptr, nullptr, nullptr};
    // Declared after the infos, so it is destroyed before them, as its configs were given their
    // addresses.
    C3DGrid m_Grid;
};

TEST_F(C3DGridTest, LinesRunThroughTheDefaultsUpToTheEndThenDownToTheStart)
{
    // X starts at its default, 3 of 10 or 0.3, climbs to 1.0 and then continues from 0.2 down to
    // 0. Z has its default at its end, so nothing lies above it and only the way down follows.
    const double xs[] = {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 0.2, 0.1, 0.0};
    const double ys[] = {0.25, 0.5, 0.75, 1.0, 0.0};
    const double zs[] = {1.0, 0.5, 0.0};
    // The origin is (0.3, 0.25, 1); each position gives two lines, in the planes of the other axes'
    // defaults.
    std::vector<std::pair<SPoint, SPoint>> expected;
    // At each x, the first line runs along Y at the default z, and the second along Z at the
    // default y. The comparison goes by index, so this order within a pair, and X before Y before
    // Z, is part of what is tested.
    for (const double x : xs)
    {
        expected.push_back({{x, 0, 1}, {x, 1, 1}});
        expected.push_back({{x, 0.25, 0}, {x, 0.25, 1}});
    }
    for (const double y : ys)
    {
        expected.push_back({{0, y, 1}, {1, y, 1}});
        expected.push_back({{0.3, y, 0}, {0.3, y, 1}});
    }
    for (const double z : zs)
    {
        expected.push_back({{0.3, 0, z}, {0.3, 1, z}});
        expected.push_back({{0, 0.25, z}, {1, 0.25, z}});
    }

    const std::vector<SFeedbackPrimitive> lines = Lines();
    // Ends the test on a wrong count, since the loop indexes both lists. Here 11 + 5 + 3 positions
    // give 38 lines.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t index = 0; index < lines.size(); ++index)
    {
        SCOPED_TRACE("line " + std::to_string(index));
        ExpectAt(lines[index].vertices[0], expected[index].first);
        ExpectAt(lines[index].vertices[1], expected[index].second);
    }
    // The default line colour, at the object's opacity.
    EXPECT_NEAR(lines[0].vertices[0].r, 225 / 255.0, kFeedbackTolerance);
    EXPECT_NEAR(lines[0].vertices[0].b, 225 / 255.0, kFeedbackTolerance);
    EXPECT_NEAR(lines[0].vertices[0].a, 1.0, kFeedbackTolerance);
    m_Grid.SetColor({255, 0, 0});
    m_Grid.SetOpacity(0.25f);
    const std::vector<SFeedbackPrimitive> coloured = Lines();
    EXPECT_NEAR(coloured[0].vertices[0].r, 1.0, kFeedbackTolerance);
    EXPECT_NEAR(coloured[0].vertices[0].g, 0.0, kFeedbackTolerance);
    EXPECT_NEAR(coloured[0].vertices[0].a, 0.25, kFeedbackTolerance);
}

TEST_F(C3DGridTest, EveryAxisNeedsTwoPositionsAndAContinuousOneHasEleven)
{
    struct Case
    {
        const char* what;
        const CParamInfo* x;
        const CParamInfo* y;
        const CParamInfo* z;
        size_t lines;
    };
    // Each position gives two lines: 2 * 19 = 38 with X continuous, 2 * 33 = 66 with all three.
    // One axis with a single position suppresses the lines of the other two as well.
    const Case cases[] = {
        {"one position on X", &m_Single, &m_Y, &m_Z, 0},
        {"one position on Z", &m_X, &m_Y, &m_Single, 0},
        {"continuous X", &m_Continuous, &m_Y, &m_Z, 2 * (11 + 5 + 3)},
        {"all continuous", &m_Continuous, &m_Continuous, &m_Continuous, 2 * (11 + 11 + 11)},
    };
    for (const Case& c : cases)
    {
        // All three axes are bound anew in every case, so none keeps an axis from the case before.
        Bind(m_Grid.GetXConfig(), *c.x);
        Bind(m_Grid.GetYConfig(), *c.y);
        Bind(m_Grid.GetZConfig(), *c.z);
        EXPECT_EQ(Lines().size(), c.lines) << c.what;
    }
}

TEST_F(C3DGridTest, AZoomedAxisSpacesItsLinesByTheVisiblePositions)
{
    // Twice zoomed in, 6 of the 11 positions show: a fifth of the unit apart.
    m_Grid.GetXConfig().SetZoom(2);
    const std::vector<SFeedbackPrimitive> lines = Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NEAR(lines[2].vertices[0].x - lines[0].vertices[0].x, 0.2, kFeedbackTolerance);
}

TEST_F(C3DGridTest, TheColourAndTheAxesNotifyChanges)
{
    CEventLog events;
    events.Watch(m_Grid.GetChangedEvent(), "changed");
    // This is the colour a new grid starts with, so setting it changes nothing.
    m_Grid.SetColor({225, 225, 225});
    EXPECT_TRUE(events.Take().empty()) << "the same colour";
    m_Grid.SetColor({1, 2, 3});
    EXPECT_EQ(events.Take().size(), 1u);
    EXPECT_EQ(m_Grid.GetColor(), (Graphics::RGBColor{1, 2, 3}));
    for (CParamViewerConfig* config : {&m_Grid.GetXConfig(), &m_Grid.GetYConfig(), &m_Grid.GetZConfig()})
    {
        config->SetReverse(true);
        // Requires at least one event and leaves the exact number open. Taking the events for each
        // axis separately keeps one axis from passing on another's notification.
        EXPECT_FALSE(events.Take().empty());
    }
}

} // namespace
} // namespace Morvane::Tests
