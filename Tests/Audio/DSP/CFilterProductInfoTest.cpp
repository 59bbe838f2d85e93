/*
 * These tests pin down how a product info object answers its texts, when it fires its changed
 * event and how it copies. The fixture holds one object with an empty short name, and Listen
 * connects a counting command to the event of whichever object a test wants to watch. A test
 * therefore connects first, then calls setters or Assign, then reads the count. The remaining
 * tests check the functions that translate category numbers, texts and type codes of plug-in
 * formats, mostly by tables that include values outside the known range.
 */
#include "Morvane/Audio/DSP/CFilterProductInfo.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Morvane::Audio::DSP;
using Morvane::Tests::CFunctionCommand;

namespace
{

class CFilterProductInfoTest : public ::testing::Test
{
protected:
    // Counts the info-changed notifications of info from now on.
    void Listen(CFilterProductInfo& info)
    {
        // The fixture keeps ownership and the event gets only a raw pointer. Call Listen once per
        // test: a second call would destroy the command that was connected first.
        m_Command = std::make_unique<CFunctionCommand>([this] { ++m_Notified; });
        info.GetChangedEvent().Connect(m_Command.get());
    }

    CFilterProductInfo m_Info{"Maker", "Phaser", "1.0", "(c) Maker", "A phaser", FilterCategory::kModulation,
                              ""};
    std::unique_ptr<CFunctionCommand> m_Command;
    int m_Notified = 0;
};

} // namespace

TEST_F(CFilterProductInfoTest, EmptyShortNameAnswersTheNameAndNullTextsReadEmpty)
{
    EXPECT_STREQ("Phaser", m_Info.GetShortName());
    // With the name null as well, the short name's fallback has nothing to answer, so it has to
    // end in an empty text and not in a null pointer.
    const CFilterProductInfo nulls(nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    EXPECT_STREQ("", nulls.GetMaker());
    EXPECT_STREQ("", nulls.GetVersion());
    EXPECT_STREQ("", nulls.GetCopyright());
    EXPECT_STREQ("", nulls.GetShortName());
}

TEST_F(CFilterProductInfoTest, SettersFireOnlyOnAChangeThroughTheProductInfosOwnEvent)
{
    Listen(m_Info);
    m_Info.SetMaker("Maker");
    m_Info.SetVersion("1.0");
    m_Info.SetCopyright("(c) Maker");
    // Null counts as equal to the stored empty short name, so this is no change. The comparison is
    // not made with "Phaser", which the getter answers.
    m_Info.SetShortName(nullptr);
    m_Info.SetCategory(FilterCategory::kModulation);
    EXPECT_EQ(0, m_Notified);

    m_Info.SetMaker("Other");
    m_Info.SetVersion("2.0");
    // Null replaces "(c) Maker" by an empty text, which is a real change and one of the five
    // counted below.
    m_Info.SetCopyright(nullptr);
    m_Info.SetShortName("Ph");
    m_Info.SetCategory(FilterCategory::kDelay);
    EXPECT_EQ(5, m_Notified);
    EXPECT_STREQ("Ph", m_Info.GetShortName());
    EXPECT_STREQ("", m_Info.GetCopyright());

    // The object information's own setters fire an event nobody can reach through the product info.
    m_Info.SetName("Renamed");
    EXPECT_EQ(5, m_Notified);
}

TEST_F(CFilterProductInfoTest, AssignFiresOncePerDifferingFieldAndOnceMore)
{
    CFilterProductInfo target(m_Info);
    Listen(target);
    target.Assign(m_Info);
    // Nothing differs here, so the one notification is the one Assign fires regardless of the
    // fields.
    EXPECT_EQ(1, m_Notified);

    m_Notified = 0;
    const CFilterProductInfo other("Someone", "Phaser", "3.1", "(c) Maker", "A phaser",
                                   FilterCategory::kModulation, "");
    target.Assign(other);
    // Maker and version differ, which gives two, plus the closing one. The short name adds none
    // because it reads "Phaser" on both sides.
    EXPECT_EQ(3, m_Notified);
    EXPECT_STREQ("Someone", target.GetMaker());
    EXPECT_STREQ("3.1", target.GetVersion());
}

TEST_F(CFilterProductInfoTest, CopiesTakeEveryFieldAndTheSourcesEffectiveShortName)
{
    // Going through the interface selects the constructor that takes any implementation; passing
    // m_Info itself selects the copy constructor. Both must give the same result.
    const IConstFilterProductInfo& source = m_Info;
    for (const CFilterProductInfo& copy : {CFilterProductInfo(source), CFilterProductInfo(m_Info)})
    {
        EXPECT_STREQ("Phaser", copy.GetName());
        EXPECT_STREQ("A phaser", copy.GetComment());
        EXPECT_STREQ("Maker", copy.GetMaker());
        EXPECT_STREQ("1.0", copy.GetVersion());
        EXPECT_STREQ("(c) Maker", copy.GetCopyright());
        EXPECT_STREQ("Phaser", copy.GetShortName());
        EXPECT_EQ(FilterCategory::kModulation, copy.GetCategory());
    }

    CFilterProductInfo assigned("", "", "", "", "", 0, "");
    Listen(assigned);
    assigned = m_Info;
    EXPECT_STREQ("Maker", assigned.GetMaker());
    // The connection made before the assignment has to survive it. Only a lower bound is checked,
    // as the exact count is the subject of the Assign test.
    EXPECT_GE(m_Notified, 1);
}

TEST(FilterCategoryMappingTest, HostCategoryOfEveryCode)
{
    // The index is the category code. Results repeat, for example codes 0 and 6 both give 0x2000,
    // so the mapping cannot be reversed.
    const uint32_t expected[] = {0x2000, 0x800, 0,    0, 0x2,   0x1, 0x2000, 0x40,
                                 0x10,   0x8,   0x20, 0, 0x800, 0,   0};
    for (int32_t code = 0; code < 15; ++code)
    {
        EXPECT_EQ(expected[code], GetHostPluginCategory(code)) << "code " << code;
    }
    // Codes outside 0 to 14 give 0, the same answer as codes such as 2 or 11 that have no host
    // category.
    EXPECT_EQ(0u, GetHostPluginCategory(15));
    EXPECT_EQ(0u, GetHostPluginCategory(-1));
}

TEST(FilterCategoryMappingTest, HostedPluginCategories)
{
    const int32_t vst2[] = {13, 0, 1, 3, 4, 14, 9, 14, 14, 14, 14, 12};
    for (int32_t number = 0; number < 12; ++number)
    {
        EXPECT_EQ(vst2[number], GetCategoryOfVST2Plugin(number, false)) << "VST 2 category " << number;
    }
    EXPECT_EQ(14, GetCategoryOfVST2Plugin(12, false));
    EXPECT_EQ(14, GetCategoryOfVST2Plugin(-1, false));
    // The flag changes the result: number 1 gives 0 in the table above without it.
    EXPECT_EQ(1, GetCategoryOfVST2Plugin(1, true));

    // The rows fix the matching rules: further parts after the second are allowed, an unlisted
    // second part such as "EQ" falls back to the result of plain "Fx", and case matters, so
    // "fx|Delay" ends at 14 like empty and null texts.
    const struct
    {
        const char* text;
        int32_t category;
    } vst3[] = {
        {"Fx|Analyzer", 3},
        {"Fx|Dynamics|Compressor", 4},
        {"Fx|Filter", 6},
        {"Fx|Distortion", 7},
        {"Fx|Delay", 8},
        {"Fx|Reverb", 9},
        {"Fx|Modulation", 10},
        {"Instrument|Synth", 1},
        {"Fx|Generator", 12},
        {"Fx|EQ", 0},
        {"Fx", 0},
        {"Spatial", 14},
        {"fx|Delay", 14},
        {"", 14},
        {nullptr, 14},
    };
    for (const auto& c : vst3)
    {
        EXPECT_EQ(c.category, GetCategoryOfVST3Plugin(c.text)) << (c.text != nullptr ? c.text : "null");
    }

    const struct
    {
        // Four ASCII letters packed into one number, the first letter in the highest byte.
        uint32_t type;
        int32_t category;
    } audioUnits[] = {
        {0x61756678 /* aufx */, 0},  {0x61756D66 /* aumf */, 0},  {0x61756D75 /* aumu */, 1},
        {0x61756D69 /* aumi */, 2},  {0x6175676E /* augn */, 12}, {0x6175706E /* aupn */, 13},
        {0x61756F75 /* auou */, 14},
    };
    for (const auto& c : audioUnits)
    {
        EXPECT_EQ(c.category, GetCategoryOfAudioUnit(c.type)) << std::hex << c.type;
    }
}
