#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CLogPositionMapper.h"
#include "Morvane/DataModel/CParamValueToText.h"

#include "Support/FakeMetadata.h"
#include "Support/FunctionCommand.h"

#include "DataModel/ValueTextSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Morvane::DataModel::Objects;
using Morvane::Tests::CFakeMetadata;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::MetadataTag;

namespace
{

std::string Show(const IConstParamInfo& info, double value)
{
    return Morvane::Tests::ShowValue(*info.GetValueToText(), value);
}

class ParamInfoTest : public ::testing::Test
{
protected:
    ParamInfoTest() : m_Gain(Real, -20.0, 20.0, 0.0, "Gain", "dB", "Output gain"), m_Listener([] {})
    {
        CFakeMetadata::s_Alive = 0;
        m_Gain.GetChangedEvent().Connect(&m_Listener);
    }
    int Fired() const { return m_Listener.GetRunCount(); }

    CParamInfo m_Gain;
    CFunctionCommand m_Listener;
};

TEST_F(ParamInfoTest, DefaultValueToTextFollowsTheTypeAtConstruction)
{
    EXPECT_EQ("0.50", Show(m_Gain, 0.5));
    for (ParamType type : {Boolean, Integer, TwoState})
    {
        CParamInfo info(type, 0.0, 1.0, 0.0, "x", nullptr, nullptr);
        EXPECT_EQ("0", Show(info, 0.0)) << type;
        EXPECT_EQ("1", Show(info, 1.0)) << type;
    }
    CParamInfo other(7, 0.0, 1.0, 0.0, "x", nullptr, nullptr);
    EXPECT_EQ("0.25", Show(other, 0.25));

    const IParamValueToText* before = m_Gain.GetValueToText();
    m_Gain.SetType(Integer);
    EXPECT_EQ(before, m_Gain.GetValueToText());
    EXPECT_EQ("3.00", Show(m_Gain, 3.0));
}

TEST_F(ParamInfoTest, SettersFireOnlyOnAChangeExceptTheUnit)
{
    m_Gain.SetMin(-20.0);
    m_Gain.SetMax(20.0);
    m_Gain.SetDefault(0.0);
    m_Gain.SetType(Real);
    EXPECT_EQ(0, Fired());
    m_Gain.SetUnit("dB");
    EXPECT_EQ(1, Fired());
    m_Gain.SetUnit(nullptr);
    EXPECT_EQ(nullptr, m_Gain.GetUnit());
    m_Gain.SetMin(-40.0);
    m_Gain.SetMax(10.0);
    m_Gain.SetDefault(-6.0);
    m_Gain.SetType(Integer);
    EXPECT_EQ(6, Fired());
    EXPECT_EQ(-40.0, m_Gain.GetMin());
    EXPECT_EQ(10.0, m_Gain.GetMax());
    EXPECT_EQ(-6.0, m_Gain.GetDefault());
    EXPECT_EQ(Integer, m_Gain.GetType());
}

TEST_F(ParamInfoTest, EmbeddedMapperFollowsTheRangeAndType)
{
    m_Gain.SetMax(60.0);
    m_Gain.SetMin(0.0);
    EXPECT_DOUBLE_EQ(0.5, m_Gain.GetPositionMapper()->ValueToPosition(30.0));
    m_Gain.SetType(Integer);
    EXPECT_EQ(6.0, m_Gain.GetPositionMapper()->PositionToValue(0.1));
}

TEST_F(ParamInfoTest, InstalledAndClonedMappersKeepTheirOwnRange)
{
    CParamInfo copy(m_Gain);
    auto* log = new CLogPositionMapper(Real, 1.0, 100.0);
    m_Gain.SetPositionMapper(log, true);
    EXPECT_EQ(1, Fired());
    m_Gain.SetMin(10.0);
    EXPECT_NEAR(0.5, m_Gain.GetPositionMapper()->ValueToPosition(10.0), 1e-12);

    // The copy's mapper is a clone of the embedded one, made at copy time.
    copy.SetMax(60.0);
    EXPECT_DOUBLE_EQ(0.75, copy.GetPositionMapper()->ValueToPosition(10.0));

    m_Gain.SetDefaultPositionMapper();
    EXPECT_EQ(3, Fired());
    EXPECT_DOUBLE_EQ(0.0, m_Gain.GetPositionMapper()->ValueToPosition(10.0));
    EXPECT_DOUBLE_EQ(1.0, m_Gain.GetPositionMapper()->ValueToPosition(20.0));
}

TEST_F(ParamInfoTest, BorrowedObjectsAreNotDeletedAndNullRestoresDefaults)
{
    CEnumToText states("Off;On");
    CLogPositionMapper log(Real, 1.0, 10.0);
    {
        CParamInfo info(Boolean, 0.0, 1.0, 0.0, "Bypass", nullptr, nullptr);
        info.SetValueToText(&states, false);
        info.SetPositionMapper(&log, false);
        EXPECT_EQ("On", Show(info, 1.0));
        info.SetValueToText(nullptr, true);
        info.SetPositionMapper(nullptr, true);
        EXPECT_EQ("1", Show(info, 1.0));
        EXPECT_DOUBLE_EQ(1.0, info.GetPositionMapper()->ValueToPosition(1.0));
        info.SetValueToText(&states, false);
        info.SetPositionMapper(&log, false);
    }
    EXPECT_EQ(2, states.GetItemsCount());
    EXPECT_DOUBLE_EQ(1.0, log.ValueToPosition(10.0));
}

TEST_F(ParamInfoTest, CopiesAreIndependent)
{
    CFakeMetadata metadata(9);
    m_Gain.SetMetadata(&metadata);
    auto* format = new CParamValueToText("%.1f", false, "{value} dB");
    m_Gain.SetValueToText(format, true);

    const int fired = Fired();
    CParamInfo copy(m_Gain);
    CParamInfo fromInterface(static_cast<const IConstParamInfo&>(m_Gain));
    CParamInfo assigned(Boolean, 0.0, 1.0, 0.0, nullptr, nullptr, nullptr);
    assigned = m_Gain;
    for (CParamInfo* info : {&copy, &fromInterface, &assigned})
    {
        EXPECT_STREQ("Gain", info->GetName());
        EXPECT_STREQ("dB", info->GetUnit());
        EXPECT_EQ(Real, info->GetType());
        EXPECT_EQ(-20.0, info->GetMin());
        EXPECT_EQ(20.0, info->GetMax());
        EXPECT_EQ("-6.0 dB", Show(*info, -6.0));
        EXPECT_NE(m_Gain.GetValueToText(), info->GetValueToText());
        EXPECT_NE(m_Gain.GetPositionMapper(), info->GetPositionMapper());
        EXPECT_EQ(9, MetadataTag(info->GetMetadata()));
        EXPECT_NE(m_Gain.GetMetadata(), info->GetMetadata());

        info->SetUnit("Hz");
        info->SetMin(0.0);
        info->SetValueToText(new CParamValueToText("%.3f", false, "{value}"), true);
    }
    EXPECT_STREQ("dB", m_Gain.GetUnit());
    EXPECT_EQ(-20.0, m_Gain.GetMin());
    EXPECT_EQ("-6.0 dB", Show(m_Gain, -6.0));
    EXPECT_EQ(fired, Fired());
}

TEST_F(ParamInfoTest, CopyFromFiresOnceAndSelfCopyIsSafe)
{
    CParamInfo source(Integer, 1.0, 8.0, 2.0, "Stages", nullptr, "Count",
                      new CEnumToText("a;b;c;d;e;f;g;h", 1));
    m_Gain.CopyFrom(source);
    EXPECT_EQ(1, Fired());
    EXPECT_STREQ("Stages", m_Gain.GetName());
    EXPECT_EQ(nullptr, m_Gain.GetUnit());
    EXPECT_EQ("c", Show(m_Gain, 3.0));
    EXPECT_DOUBLE_EQ(1.0, m_Gain.GetPositionMapper()->ValueToPosition(8.0));

    m_Gain.CopyFrom(m_Gain);
    m_Gain = m_Gain;
    EXPECT_EQ(3, Fired());
    EXPECT_STREQ("Stages", m_Gain.GetName());
    EXPECT_EQ("c", Show(m_Gain, 3.0));
    EXPECT_DOUBLE_EQ(1.0, m_Gain.GetPositionMapper()->ValueToPosition(8.0));
}

TEST_F(ParamInfoTest, CopyFromKeepingMetadataKeepsTheOwnPointer)
{
    CFakeMetadata own(1);
    CFakeMetadata other(2);
    m_Gain.SetMetadata(&own, false);
    CParamInfo source(Real, 0.0, 1.0, 0.5, "Mix", "%", "Wet", nullptr, nullptr, &other);
    m_Gain.CopyFromKeepingMetadata(source);
    EXPECT_EQ(&own, m_Gain.GetMetadata());
    EXPECT_STREQ("Mix", m_Gain.GetName());
    EXPECT_STREQ("Wet", m_Gain.GetComment());
    EXPECT_STREQ("%", m_Gain.GetUnit());
    EXPECT_EQ(0.5, m_Gain.GetDefault());
    EXPECT_EQ(2, Fired());

    m_Gain.CopyFrom(source);
    EXPECT_EQ(2, MetadataTag(m_Gain.GetMetadata()));
}

} // namespace
