#include "Morvane/DataModel/CLinearPositionMapper.h"
#include "Morvane/DataModel/CLogPositionMapper.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Morvane::DataModel::Objects;

namespace
{

struct MapCase
{
    double m_In;
    double m_Out;
};

void ExpectValuesToPositions(const IParamPositionMapper& mapper, std::initializer_list<MapCase> cases)
{
    for (const MapCase& c : cases)
    {
        EXPECT_NEAR(c.m_Out, mapper.ValueToPosition(c.m_In), 1e-12) << "value " << c.m_In;
    }
}

void ExpectPositionsToValues(const IParamPositionMapper& mapper, std::initializer_list<MapCase> cases)
{
    for (const MapCase& c : cases)
    {
        EXPECT_NEAR(c.m_Out, mapper.PositionToValue(c.m_In), 1e-9) << "position " << c.m_In;
    }
}

TEST(LinearPositionMapper, MapsWithoutClamping)
{
    CLinearPositionMapper mapper(Real, -20.0, 20.0);
    ExpectValuesToPositions(mapper, {{-20.0, 0.0}, {0.0, 0.5}, {20.0, 1.0}, {30.0, 1.25}});
    ExpectPositionsToValues(mapper, {{0.25, -10.0}, {1.5, 40.0}});
}

TEST(LinearPositionMapper, EmptyRange)
{
    CLinearPositionMapper mapper(Real, 5.0, 5.0);
    ExpectValuesToPositions(mapper, {{5.0, 0.0}, {7.0, 2.0}, {-1.0, -6.0}});
    ExpectPositionsToValues(mapper, {{0.0, 5.0}, {0.7, 5.0}, {3.0, 5.0}});
}

TEST(LinearPositionMapper, SnapsToTheType)
{
    CLinearPositionMapper integer(Integer, 0.0, 10.0);
    EXPECT_EQ(3.0, integer.PositionToValue(0.34));
    EXPECT_DOUBLE_EQ(0.3, integer.ValueToPosition(3.4));
    CLinearPositionMapper boolean(Boolean, 0.0, 1.0);
    EXPECT_EQ(0.0, boolean.PositionToValue(0.5));
    EXPECT_EQ(1.0, boolean.PositionToValue(0.51));
}

TEST(LinearPositionMapper, RangeChangesApplyAtOnceButNotToEarlierClones)
{
    CLinearPositionMapper mapper(Real, 0.0, 10.0);
    std::unique_ptr<IParamPositionMapper> clone(mapper.Clone());
    mapper.SetMax(20.0);
    mapper.SetMin(10.0);
    EXPECT_DOUBLE_EQ(0.5, mapper.ValueToPosition(15.0));
    EXPECT_DOUBLE_EQ(1.5, clone->ValueToPosition(15.0));
}

TEST(LogPositionMapper, MapsTheGeometricScale)
{
    CLogPositionMapper mapper(Real, 20.0, 20000.0);
    ExpectPositionsToValues(mapper, {{0.0, 20.0}, {0.5, 632.4555320336759}, {1.0, 20000.0}});
    ExpectValuesToPositions(mapper, {{200.0, 1.0 / 3.0}, {20.0, 0.0}, {20000.0, 1.0}});

    std::unique_ptr<IParamPositionMapper> clone(mapper.Clone());
    mapper.SetMin(200.0);
    EXPECT_NEAR(0.0, mapper.ValueToPosition(200.0), 1e-12);
    EXPECT_NEAR(1.0 / 3.0, clone->ValueToPosition(200.0), 1e-12);
}

TEST(LogPositionMapper, ZeroMinimumOnlyMapsTheMaximum)
{
    CLogPositionMapper mapper(Real, 0.0, 10.0);
    ExpectValuesToPositions(mapper, {{10.0, 1.0}, {9.99, 0.0}, {0.0, 0.0}, {20.0, 0.0}});
    ExpectPositionsToValues(mapper, {{0.0, 0.0}, {0.5, 0.0}, {0.999, 0.0}, {1.0, 10.0}});
}

TEST(LogPositionMapper, SnapsIntegers)
{
    CLogPositionMapper mapper(Integer, 1.0, 100.0);
    EXPECT_EQ(10.0, mapper.PositionToValue(0.5));
    EXPECT_NEAR(0.5, mapper.ValueToPosition(10.2), 1e-12);
}

} // namespace
