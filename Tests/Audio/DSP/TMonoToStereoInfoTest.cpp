/*
 * Checks how a list of mono descriptions becomes a stereo one: entries in the chosen range are
 * copied twice, first with a left and then with a right suffix on the name, while entries outside
 * it appear once under their own name. The helpers build parameter lists and read the names back,
 * so a case compares a whole list in one step. The last case covers the vectors underneath, where
 * one type keeps its entries on growing and the other resets them.
 */
#include "Morvane/Audio/DSP/TMonoToStereoInfo.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvane;
using Audio::DSP::TMonoToStereoInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;

namespace
{

using CParams =
    CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo, Containers::IConstVector<IConstParamInfo>>;
using CStereoParams = TMonoToStereoInfo<CParamInfo, IConstParamInfo>;

// The numbers vary with the index so that a mixed-up entry shows: index 1 gets minimum -2.0,
// maximum 11.0 and default 4.0.
CParams MakeParams(const std::vector<const char*>& names)
{
    CParams params;
    params.m_Vector.Resize(static_cast<int>(names.size()), true);
    for (size_t i = 0; i < names.size(); ++i)
    {
        params.m_Vector[static_cast<int>(i)] =
            CParamInfo(2, -1.0 - i, 10.0 + i, 3.0 + i, names[i], "dB", "note");
    }
    return params;
}

std::vector<std::string> Names(const Containers::IConstVector<IConstParamInfo>& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        names.emplace_back(list.GetItem(i).GetName());
    }
    return names;
}

TEST(TMonoToStereoInfoTest, DoublesTheRangeWithLeftThenRightNames)
{
    EXPECT_EQ(CStereoParams(MakeParams({})).GetCount(), 0);

    const CParams mono = MakeParams({"Level", "Mode"});
    const CStereoParams stereo(mono);
    EXPECT_EQ(Names(stereo), (std::vector<std::string>{"Level (L)", "Mode (L)", "Level (R)", "Mode (R)"}));
    for (int i = 0; i < 4; ++i)
    {
        // The doubled list repeats the mono order, so positions 0 and 2 both come from mono entry
        // 0, and 1 and 3 from entry 1.
        const IConstParamInfo& source = mono.GetItem(i % 2);
        const IConstParamInfo& entry = stereo.GetItem(i);
        EXPECT_EQ(entry.GetMin(), source.GetMin());
        EXPECT_EQ(entry.GetMax(), source.GetMax());
        EXPECT_EQ(entry.GetDefault(), source.GetDefault());
        EXPECT_STREQ(entry.GetUnit(), "dB");
        EXPECT_STREQ(entry.GetComment(), "note");
        // An owned copy.
        EXPECT_NE(&entry, &source);
    }
    EXPECT_STREQ(mono.GetItem(0).GetName(), "Level");

    // The range 1, 1 covers just B, so three entries become four. The source is a temporary that
    // is gone after this statement, so the names read below must come from copies.
    const CStereoParams partly(MakeParams({"A", "B", "C"}), 1, 1);
    EXPECT_EQ(Names(partly), (std::vector<std::string>{"A", "B (L)", "B (R)", "C"}));
}

TEST(TMonoToStereoInfoTest, WorksForStringDescriptions)
{
    CoreUtilities::TDynamicCollection<CStringInfo, IConstStringInfo,
                                      Containers::IConstVector<IConstStringInfo>>
        mono;
    mono.m_Vector.Resize(1, true);
    mono.m_Vector[0] = CStringInfo("Text", "c", "hello");
    const TMonoToStereoInfo<CStringInfo, IConstStringInfo> stereo(mono);
    ASSERT_EQ(stereo.GetCount(), 2);
    EXPECT_STREQ(stereo.GetItem(1).GetName(), "Text (R)");
    EXPECT_STREQ(stereo.GetItem(1).GetDefault(), "hello");
}

TEST(TMonoToStereoInfoTest, DescriptionVectorsKeepOrDropEntriesWhenTheyReallocate)
{
    Core::TDynamicVector<CParamInfo> copying(5);
    Core::TNCDynamicVector<CParamInfo> discarding(5);
    for (int i = 0; i < 5; ++i)
    {
        copying[i] = CParamInfo(2, 0.0, 1.0 + i, 0.5, "P", "u", nullptr);
        discarding[i] = copying[i];
    }
    copying.Resize(7, true);
    discarding.Resize(7, true);
    ASSERT_EQ(copying.GetCapacity(), 7);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(copying[i].GetMax(), 1.0 + i);
        EXPECT_STREQ(copying[i].GetName(), "P");
    }
    // Old and new slots alike read as default entries; the maxima written before were 1.0 to 5.0,
    // so 0.0 shows they are gone.
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_STREQ(discarding[i].GetName(), "") << i;
        EXPECT_EQ(discarding[i].GetType(), 2) << i;
        EXPECT_EQ(discarding[i].GetMax(), 0.0) << i;
    }
    EXPECT_STREQ(copying[6].GetName(), "");
}

} // namespace
