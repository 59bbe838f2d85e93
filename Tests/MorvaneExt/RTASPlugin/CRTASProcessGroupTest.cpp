/*
 * Checks how a process group turns a product's bus configurations into the effect types a host
 * sees, with their ids, stem formats, options and names. The group tests build one around a
 * factory that yields no process, have it declare its types and read them back, often through
 * Declare. The last tests go through the product's hooks and the C entry points instead. Those
 * touch state that outlives a single test, such as the throw-away filter and the count of action
 * type registrations, so they must not assume that they run first.
 */
#include "FakeFilter.h"
#include "FakeProduct.h"

#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/Plugin/ProductDefinition.h"
#include "Morvane/Core/StringHelpers.h"
#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"
#include "MorvaneExt/RTASPlugin/CRTASProcessGroup.h"
#include "Platform/RTASKit/RTASHostInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Declared by hand: C linkage carries no parameter types, so the linker would not notice if these
// signatures drifted from the definitions.
extern "C" int32_t NewMachOPlugIn(uint32_t hostInterfaceVersion, MvPlatform::IRTASPlugIn** plugIn);
extern "C" int32_t CloseMachOPlugIn(MvPlatform::IRTASPlugIn* plugIn);

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using Morvane::Audio::DSP::CBusInfo;
using Morvane::Audio::DSP::CFilterProductInfo;
using Morvane::Audio::DSP::CIOConfiguration;
using Morvane::Audio::DSP::CProcessInfo;
using Morvane::Audio::Plugin::FourCharCode;

// Its address is what a test compares with a type's factory; calling it yields no process.
MvPlatform::CEffectProcess* NoProcess()
{
    return nullptr;
}

const CFilterProductInfo& StereoProduct()
{
    static const CFilterProductInfo info("Quendrix Audio", "Quendrix's Phaser 3 (Stereo)", "3.3", "", "", 10,
                                         "QX Phaser 3 (Stereo)");
    return info;
}

// Holds copies of a type's values, so they can be checked after the group that declared the type
// is gone.
struct DeclaredType
{
    uint32_t id;
    int32_t inputFormat;
    int32_t outputFormat;
    std::vector<int32_t> options;
};

std::vector<DeclaredType> Declare(const CProcessInfo& processInfo, bool addMonoType = false)
{
    CRTASProcessGroup group(FourCharCode("0f7e"), &NoProcess, StereoProduct(), processInfo);
    // Must come before the declaration, which is the step that adds the extra mono type.
    group.SetAddMonoType(addMonoType);
    group.DeclareEffectTypes();
    std::vector<DeclaredType> types;
    for (int32_t index = 0; index < group.GetNumEffectTypes(); ++index)
    {
        const MvPlatform::CEffectTypeRTAS* type = group.GetEffectType(index);
        DeclaredType declared{type->GetPlugInID(), 0, 0, type->GetOptions()};
        // The null argument leaves out the third format, which is checked separately in the stereo
        // type's test.
        type->GetStemFormats(&declared.inputFormat, &declared.outputFormat, nullptr);
        types.push_back(declared);
    }
    return types;
}

// Alternatives of n channels in and out, one bus each.
CProcessInfo Alternatives(std::initializer_list<int32_t> channels)
{
    std::vector<CIOConfiguration> configurations;
    for (const int32_t count : channels)
    {
        configurations.emplace_back(count, count);
    }
    return CProcessInfo(static_cast<int32_t>(configurations.size()), configurations.data(), -1);
}

std::string ShortTypeName(int length)
{
    return Morvane::Core::ShortenName(Morvane::Core::CCharString("QX Phaser 3"), length, true).GetString();
}

TEST(RTASStemFormatTest, MapsChannelCountsPerFamily)
{
    // Family 1 has a format of its own for 4, 6 and 7 channels only, and -100 means that a count
    // does not fit the family. Six channels therefore have two formats, 6 and 7, while five have
    // just 5. Family 2 fits none of these counts, and family 3 answers -1 for each of them.
    const struct
    {
        int32_t channels;
        int32_t family0;
        int32_t family1;
    } cases[] = {{0, -1, -100}, {1, 0, -100}, {2, 1, -100},  {3, 2, -100},    {4, 3, 4},       {5, 5, -100},
                 {6, 6, 7},     {7, 8, 9},    {8, 10, -100}, {9, -100, -100}, {-1, -100, -100}};
    for (const auto& entry : cases)
    {
        EXPECT_EQ(GetStemFormat(entry.channels, 0), entry.family0) << entry.channels;
        EXPECT_EQ(GetStemFormat(entry.channels, 1), entry.family1) << entry.channels;
        EXPECT_EQ(GetStemFormat(entry.channels, 2), -100) << entry.channels;
        EXPECT_EQ(GetStemFormat(entry.channels, 3), -1) << entry.channels;
    }
}

TEST(RTASHostCategoryTest, MapsProductCategories)
{
    // The position in the list is the category, so category 4 maps to 2 and category 5 to 1.
    const int32_t expected[] = {8192, 2048, 0, 0, 2, 1, 8192, 64, 16, 8, 32, 0, 2048, 0, 0, 0};
    for (int32_t category = 0; category < 16; ++category)
    {
        EXPECT_EQ(GetHostCategory(category), expected[category]) << category;
    }
    EXPECT_EQ(GetHostCategory(-1), 0);
}

TEST(RTASProductTypeNameTest, BuildsFiveLinesFromNameAndShortName)
{
    // "QX Phaser 3" has 11 characters and appears whole on the second and third lines; the last
    // two are cut to 8 and 4.
    const std::string shortLines =
        "\nQX Phaser 3\nQX Phaser 3\n" + ShortTypeName(8) + "\n" + ShortTypeName(4);
    EXPECT_EQ(BuildProductTypeName(StereoProduct()).GetString(), "Quendrix's Phaser 3" + shortLines);

    const CFilterProductInfo mono("Quendrix Audio", "Quendrix's Phaser 3 (Mono)", "", "", "", 10,
                                  "QX Phaser 3 (Mono)");
    // "(Stereo)" vanishes from the first line but "(Mono)" leaves an M there, while the short
    // lines are the same for both products.
    EXPECT_EQ(BuildProductTypeName(mono).GetString(), "Quendrix's Phaser 3 M" + shortLines);

    const CFilterProductInfo dual("", "Echo(Dual)", "", "", "", 10, "Echo (Dual)");
    // The suffix gets a space even when the name has none before the bracket. Two lines of 9
    // characters and the line break between them make the 19 compared.
    EXPECT_EQ(std::string(BuildProductTypeName(dual).GetString()).substr(0, 19), "Echo Dual\nEcho Dual");

    // The first line keeps at most 31 characters.
    const CFilterProductInfo longName("", "An Unusually Long Product Name For A Host", "", "", "", 10, "X");
    const std::string first = BuildProductTypeName(longName).GetString();
    // The index of the first line break is the length of the first line; a missing break gives
    // npos, which fails the comparison too.
    EXPECT_LE(first.find('\n'), 31u);
}

TEST(RTASProcessGroupTest, NamesTheManufacturerAndThePlugIn)
{
    CRTASProcessGroup group(FourCharCode("0f7e"), &NoProcess, StereoProduct(), CProcessInfo(2, 2));
    EXPECT_EQ(group.GetManufacturerName(), "Quendrix Audio");
    EXPECT_EQ(group.GetManufacturerCode(), FourCharCode("qdxt"));
    EXPECT_EQ(group.GetPlugInNames(), BuildProductTypeName(StereoProduct()).GetString());
    EXPECT_EQ(group.GetNameOption(), 1);
}

TEST(RTASProcessGroupTest, DeclaresOneStereoTypeSetUpForTheHost)
{
    CFakeProductScope product;
    CRTASProcessGroup group(FourCharCode("0f7e"), &NoProcess, StereoProduct(), CProcessInfo(2, 2));
    group.DeclareEffectTypes();
    ASSERT_EQ(group.GetNumEffectTypes(), 1);
    const MvPlatform::CEffectTypeRTAS& type = *group.GetEffectType(0);
    EXPECT_EQ(type.GetPlugInID(), 0u);
    EXPECT_EQ(type.GetTypeCode(), FourCharCode("0f7e"));
    EXPECT_EQ(type.GetCategory(), 32);
    EXPECT_EQ(type.GetTypeValue(), 6);
    EXPECT_EQ(type.GetOptions(), (std::vector<int32_t>{8, 48, 55, 60}));
    EXPECT_EQ(type.GetFactory(), &NoProcess);
    EXPECT_EQ(type.GetTypeNames(), group.GetPlugInNames());
    int32_t formats[3] = {};
    type.GetStemFormats(&formats[0], &formats[1], &formats[2]);
    // Two channels map to format 1 in family 0, on the input and the output alike.
    EXPECT_EQ(formats[0], 1);
    EXPECT_EQ(formats[1], 1);
    EXPECT_EQ(formats[2], 0);
}

TEST(RTASProcessGroupTest, DeclaresATypePerFittingFamilyOfEachConfiguration)
{
    CFakeProductScope product;
    // Alternatives 0 (2 channels) and 1 (6 channels): N = 2.
    const std::vector<DeclaredType> six = Declare(Alternatives({2, 6}));
    ASSERT_EQ(six.size(), 3u);
    EXPECT_EQ(six[0].id, 0u);
    EXPECT_EQ(six[0].inputFormat, 1);
    EXPECT_EQ(six[1].id, 1u);
    EXPECT_EQ(six[1].inputFormat, 6);
    EXPECT_EQ(six[1].outputFormat, 6);
    // The id is the alternative plus the family times N: alternative 1 in family 1 gives 1 + 1 * 2
    // = 3. Id 2 would be alternative 0 in family 1, which two channels do not fit.
    EXPECT_EQ(six[2].id, 3u);
    EXPECT_EQ(six[2].inputFormat, 7);
    EXPECT_EQ(six[2].outputFormat, 7);

    const std::vector<DeclaredType> five = Declare(Alternatives({5}));
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five[0].inputFormat, 5);

    // Ten channels fit no family.
    EXPECT_TRUE(Declare(Alternatives({10})).empty());
}

TEST(RTASProcessGroupTest, UsesFourCharacterIdsWhenNotNumeric)
{
    CFakeProductScope product;
    FakeProduct().configuration.numericEffectTypeIds = false;
    const std::vector<DeclaredType> types = Declare(Alternatives({2, 6}));
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].id, FourCharCode("0000"));
    // The third character is the alternative and the fourth the family, so alternative 1 gives
    // "0010" in family 0 and "0011" in family 1.
    EXPECT_EQ(types[1].id, FourCharCode("0010"));
    EXPECT_EQ(types[2].id, FourCharCode("0011"));
}

TEST(RTASProcessGroupTest, MarksSideChainAndMultipleOutputConfigurations)
{
    CFakeProductScope product;
    const std::vector<DeclaredType> sideChain = Declare(Morvane::Audio::DSP::BuildSideChainProcessInfo(2));
    ASSERT_EQ(sideChain.size(), 1u);
    // A side chain appends 5 to the four common options; the auxiliary output below appends 41 in
    // the same place.
    EXPECT_EQ(sideChain[0].options, (std::vector<int32_t>{8, 48, 55, 60, 5}));

    const std::vector<DeclaredType> aux = Declare(Morvane::Audio::DSP::BuildAuxOutputsProcessInfo(2, 1));
    ASSERT_EQ(aux.size(), 1u);
    EXPECT_EQ(aux[0].options, (std::vector<int32_t>{8, 48, 55, 60, 41}));
}

TEST(RTASProcessGroupTest, AddsAMonoTypeBesideASingleNonMonoConfiguration)
{
    CFakeProductScope product;
    const std::vector<DeclaredType> stereo = Declare(CProcessInfo(2, 2), true);
    ASSERT_EQ(stereo.size(), 2u);
    // The added type takes the id after the stereo type's 0, and its format 0 is the one for a
    // single channel.
    EXPECT_EQ(stereo[1].id, 1u);
    EXPECT_EQ(stereo[1].inputFormat, 0);
    EXPECT_EQ(stereo[1].outputFormat, 0);

    // A mono configuration already covers one channel, so nothing is added.
    EXPECT_EQ(Declare(CProcessInfo(1, 1), true).size(), 1u);
    EXPECT_EQ(Declare(CProcessInfo(2, 2), false).size(), 1u);
    // Two listed configurations: no extra type.
    EXPECT_EQ(Declare(Alternatives({1, 2}), true).size(), 2u);
}

TEST(RTASProcessGroupTest, CreatesTheThrowAwayFilterOncePerProcess)
{
    CFakeProductScope product;
    FakeProduct().createFilter = [] { return new CFakeFilter(); };
    // Comparing with a baseline keeps the check independent of filters that are alive for other
    // reasons.
    const int aliveBefore = CFakeFilter::s_Alive;
    std::unique_ptr<MvPlatform::CEffectGroupMIDI> first(CreateProcessGroup());
    // At most one, not exactly one: an earlier test in the same program may already have caused
    // the creation, and then this group makes none.
    EXPECT_LE(FakeProduct().filtersCreated, 1);
    EXPECT_EQ(CFakeFilter::s_Alive, aliveBefore);
    const int created = FakeProduct().filtersCreated;
    std::unique_ptr<MvPlatform::CEffectGroupMIDI> second(CreateProcessGroup());
    EXPECT_EQ(FakeProduct().filtersCreated, created);
    second->DeclareEffectTypes();
    ASSERT_EQ(second->GetNumEffectTypes(), 1);
    // A group from the product's hook carries the real factory, unlike the groups built above with
    // NoProcess.
    EXPECT_EQ(second->GetEffectType(0)->GetFactory(), &CreateEffectProcessCallback);
}

// However often the host opens the image, the product lists its action types once, and before the
// group exists.
TEST(RTASProcessGroupTest, ListsTheProductsActionTypesOncePerImage)
{
    CFakeProductScope product;
    std::unique_ptr<MvPlatform::CEffectGroupMIDI> first(CreateProcessGroup());
    // The count is not reset here, so it has to be 1 even if other tests created groups before.
    EXPECT_EQ(ActionFactoryRegistrations(), 1);
    MvPlatform::IRTASPlugIn* plugIn = nullptr;
    ASSERT_EQ(NewMachOPlugIn(MvPlatform::kRTASInterfaceVersion, &plugIn), MvPlatform::kRTASNoError);
    EXPECT_EQ(CloseMachOPlugIn(plugIn), MvPlatform::kRTASNoError);
    EXPECT_EQ(ActionFactoryRegistrations(), 1);
}

TEST(RTASEntryPointTest, OpensThePlugInFromTheGroupHookAndRefusesWithoutOne)
{
    CFakeProductScope product;
    MvPlatform::IRTASPlugIn* plugIn = nullptr;
    FakeProduct().giveProcessGroup = false;
    // Without a group the open fails and the out pointer stays null, so there is nothing to close.
    EXPECT_EQ(NewMachOPlugIn(MvPlatform::kRTASInterfaceVersion, &plugIn), -7003);
    EXPECT_EQ(plugIn, nullptr);

    FakeProduct().giveProcessGroup = true;
    ASSERT_EQ(NewMachOPlugIn(MvPlatform::kRTASInterfaceVersion, &plugIn), MvPlatform::kRTASNoError);
    ASSERT_NE(plugIn, nullptr);
    char name[64] = {};
    // Passing 63 for a zeroed buffer of 64 keeps the last byte zero as the terminator.
    plugIn->GetManufacturerName(name, 63);
    EXPECT_STREQ(name, "Quendrix Audio");
    EXPECT_EQ(plugIn->GetEffectTypeCount(), 1);
    EXPECT_EQ(CloseMachOPlugIn(plugIn), MvPlatform::kRTASNoError);
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
