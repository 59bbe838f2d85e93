/*
 * Checks how the Audio Unit lookup turns bundles into lists of units, and unit identities into
 * adapters, against a registry that the fixture fills by scanning the test bundles. The listing
 * tests go from a bundle path through its dictionary, or its legacy resources, to entries of codes
 * and product name. The creation tests go from an identity to an adapter, whose unit the preset
 * tests then drive. Effects are observed through the shared control record, which logs unit calls
 * and counts live instances. The fixture resets that record and the world before each of its
 * tests.
 */
#include "Audio/PluginHost/AUHost/AUScannedUnitsFixture.h"
#include "Platform/CoreServices/Resources.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

using Audio::AUHost::AUComponentEntry;
using Audio::AUHost::AUPluginID;
using Audio::AUHost::CAUPreset;
using Audio::AUHost::CreateAUPluginFromDescription;
using Audio::AUHost::ListAUComponentsInBundle;
using Audio::AUHost::ReadFourCharCode;

using AUComponentLookupTest = AUScannedUnitsFixture;

// Takes the delay unit's factory straight from the loaded test module, so that a test can register
// the same unit again under a name and identity of its own choosing.
AudioComponentFactoryFunction DelayFactory()
{
    return reinterpret_cast<AudioComponentFactoryFunction>(
        System::GetBundleFunction(LoadTestAUBundle(), MvTestAU::kDelayFactoryName));
}

TEST_F(AUComponentLookupTest, TheTestModuleListsItsTwoEffectsInDeclarationOrderUnderTheirProductNames)
{
    const std::vector<AUComponentEntry> listing = ListAUComponentsInBundle(MV_TEST_AU_BUNDLE);
    ASSERT_EQ(2u, listing.size());
    const struct
    {
        OSType subType;
        const char* name;
    } expected[] = {{MvFourCC("Tdly"), "Test Delay"}, {MvFourCC("Tgan"), "Test Gain"}};
    // The count asserted above keeps this index inside the two expected rows.
    for (std::size_t index = 0; index < listing.size(); ++index)
    {
        EXPECT_EQ(kAudioUnitType_Effect, listing[index].type);
        EXPECT_EQ(expected[index].subType, listing[index].subType);
        EXPECT_EQ(MvFourCC("MvTs"), listing[index].manufacturer);
        // The entry holds only the product part: the same delay unit yields the maker "Morvane
        // Tests" separately once an adapter is made from it.
        EXPECT_STREQ(expected[index].name, listing[index].name.GetString());
    }
}

// Only a bundle whose dictionary yields nothing reads its legacy resources; the resource calls leave
// their error behind, which shows whether they ran.
TEST_F(AUComponentLookupTest, BundlesDeclaringNoPlugInFallBackOnLegacyResourcesWhichFindNothing)
{
    const struct
    {
        const char* bundle;
        std::size_t entries;
        bool legacyRead;
    } cases[] = {{MV_TEST_AU_OUTPUT_BUNDLE, 0, true}, {MV_TEST_AU_EMPTY_BUNDLE, 0, true}, {MV_TEST_AU_BUNDLE, 2, false}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.bundle);
        // Plants a non-zero error before the listing. A legacy read replaces it with 0, while a
        // bundle settled by its dictionary leaves it as it was, so the planting must be repeated
        // for each case.
        UseResFile(-1);
        ASSERT_EQ(resFNotFound, ResError());
        EXPECT_EQ(item.entries, ListAUComponentsInBundle(item.bundle).size());
        EXPECT_EQ(item.legacyRead, ResError() == 0);
    }
}

// A shared bundle's dictionary may hold anything; only string codes in dictionaries of an array count.
TEST_F(AUComponentLookupTest, DeclarationsOfTheWrongShapeAreSkipped)
{
    // One well-formed declaration of a registered unit. The malformed arrays end with it, so a
    // count of 1 proves that the bad elements were passed over without ending the walk.
    const std::string delay = "<dict><key>type</key><string>aufx</string><key>subtype</key><string>Tdly</string>"
                              "<key>manufacturer</key><string>MvTs</string></dict>";
    // The integers in the first case are the same codes in numeric form, for example 1635083896 =
    // 0x61756678 = "aufx". Only their type is wrong, so accepting numbers would give 2 entries
    // instead of 1.
    const struct
    {
        const char* what;
        std::string components;
        std::size_t entries;
    } cases[] = {
        {"codes that are numbers", "<array><dict><key>type</key><integer>1635083896</integer><key>subtype</key>"
                                   "<integer>1415867513</integer><key>manufacturer</key><integer>1299600499</integer>"
                                   "</dict>" + delay + "</array>", 1},
        {"elements that are no dictionary", "<array><string>aufx</string><array/><integer>3</integer>" + delay +
                                                "</array>", 1},
        {"a dictionary instead of the array", delay, 0},
        {"an unregistered unit", "<array><dict><key>type</key><string>aufx</string><key>subtype</key>"
                                 "<string>None</string><key>manufacturer</key><string>MvTs</string></dict></array>", 0},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.what);
        TemporaryFolder folder;
        folder.WriteFile("Shared.component/Contents/Info.plist",
                         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>AudioComponents</key>" +
                             item.components + "</dict></plist>");
        const std::vector<AUComponentEntry> listing = ListAUComponentsInBundle((folder / "Shared.component").c_str());
        ASSERT_EQ(item.entries, listing.size());
        if (!listing.empty())
        {
            // The written dictionary holds no name, so this one must come from the registered
            // component with the same codes. That is also why the well-formed but unregistered
            // "None" gives no entry.
            EXPECT_STREQ("Test Delay", listing.back().name.GetString());
        }
    }
}

TEST_F(AUComponentLookupTest, PathsThatAreNoBundleListNothing)
{
    const std::string missing = std::string(MV_TEST_AU_BUNDLE) + ".missing";
    // The cast gives the list one element type; a bare nullptr beside char pointers would not
    // deduce.
    for (const char* path : {static_cast<const char*>(nullptr), "", missing.c_str()})
    {
        EXPECT_TRUE(ListAUComponentsInBundle(path).empty()) << (path != nullptr ? path : "null");
    }
}

TEST_F(AUComponentLookupTest, FourCharCodesPutTheFirstCharacterHighestAndZerosBelowAShortText)
{
    // Codes are built from UTF-8 bytes, not characters: "ab" gives 0x61 << 24 | 0x62 << 16 =
    // 0x61620000, the single character of bytes C3 A9 fills the top two bytes, and "abcdef" stops
    // after four.
    const struct
    {
        const char* text;
        std::uint32_t code;
    } cases[] = {
        {"ab", 0x61620000u},   {"aufx", 0x61756678u}, {"abcdef", 0x61626364u},
        {"", 0u},              {"\xC3\xA9", 0xC3A90000u},
    };
    for (const auto& item : cases)
    {
        CFStringRef string = CFStringCreateWithCString(nullptr, item.text, kCFStringEncodingUTF8);
        // Starts with all bits set, so the zeros expected for short and empty texts must have been
        // written by the call.
        std::uint32_t code = 0xFFFFFFFFu;
        ReadFourCharCode(string, code);
        CFRelease(string);
        EXPECT_EQ(item.code, code) << item.text;
    }
    // A null string differs from an empty one: it leaves the caller's value alone instead of
    // writing 0.
    std::uint32_t kept = 0x12345678u;
    ReadFourCharCode(nullptr, kept);
    EXPECT_EQ(0x12345678u, kept);
}

TEST_F(AUComponentLookupTest, CreatedAdaptersTakeNameAndMakerFromTheRegistryName)
{
    const AUPluginID named = {kAudioUnitType_Effect, MvFourCC("Nam1"), MvFourCC("MvTs")};
    // The first colon splits maker from name, and blanks around it are dropped, while later colons
    // stay in the name. With no colon, or nothing before it, the whole text is the name and the
    // maker is empty.
    const struct
    {
        const char* registered;
        const char* name;
        const char* maker;
    } cases[] = {
        {"Morvane Tests: Test Delay", "Test Delay", "Morvane Tests"},
        {":Tool", ":Tool", ""},
        {"Plain", "Plain", ""},
        {"Maker \t:\t  Product: Extra", "Product: Extra", "Maker"},
        {"Maker:", "", "Maker"},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.registered);
        // Every pass registers the same identity, so the previous registration has to go first.
        // The adapter of a pass is destroyed at the end of the loop body, before the next reset.
        World::Reset();
        TestAUControl().Reset();
        World::AU().Register({named.type, named.subType, named.manufacturer, 0, 0}, item.registered, DelayFactory());
        std::unique_ptr<Audio::AUHost::CAUPluginAdapter> adapter = CreateAUPluginFromDescription(named);
        ASSERT_NE(nullptr, adapter);
        EXPECT_STREQ(item.name, adapter->GetProductInfo().GetName());
        EXPECT_STREQ(item.maker, adapter->GetProductInfo().GetMaker());
    }
}

TEST_F(AUComponentLookupTest, TheScannedDelayUnitBecomesAnAdapterOfItsOwnIdentity)
{
    std::unique_ptr<Audio::AUHost::CAUPluginAdapter> adapter = Create(kDelayID);
    ASSERT_NE(nullptr, adapter);
    EXPECT_STREQ("Test Delay", adapter->GetProductInfo().GetName());
    EXPECT_STREQ("Morvane Tests", adapter->GetProductInfo().GetMaker());
    EXPECT_TRUE(adapter->GetID() == kDelayID);
    // The processor works on the adapter's own unit, and the count below confirms that only one
    // instance was made for both.
    EXPECT_EQ(adapter->GetUnit(), adapter->GetProcessor().GetUnit());
    EXPECT_EQ(1, Control().liveInstances);
}

TEST_F(AUComponentLookupTest, TheZeroOrAnUnknownIdentityOrAFailingFactoryGivesNoAdapter)
{
    // A component that is found in the registry but whose factory returns no instance, unlike the
    // unknown identity, which fails at the search.
    World::AU().Register({kAudioUnitType_Effect, MvFourCC("Null"), MvFourCC("MvTs"), 0, 0}, "Morvane Tests: None",
                         [](const AudioComponentDescription*) -> AudioUnitInstance* { return nullptr; });
    // Zero fields act as wildcards in a component search, so the all-zero identity would match
    // some registered unit if it were simply searched for.
    const AUPluginID cases[] = {{0, 0, 0},
                                {kAudioUnitType_Effect, MvFourCC("Nope"), MvFourCC("MvTs")},
                                {kAudioUnitType_Effect, MvFourCC("Null"), MvFourCC("MvTs")}};
    for (const AUPluginID& id : cases)
    {
        EXPECT_EQ(nullptr, CreateAUPluginFromDescription(id)) << id.subType;
    }
    EXPECT_EQ(0, Control().liveInstances);
}

TEST_F(AUComponentLookupTest, FactoryPresetNamesComeFromTheUnitAndKeepTheLastOneRead)
{
    std::unique_ptr<Audio::AUHost::CAUPluginAdapter> adapter = Create();
    ASSERT_NE(nullptr, adapter);
    CAUPreset preset;
    // The order matters: 7 is unlisted and is tried both before and after the listed 1, which
    // separates "no name yet" from "the earlier name is kept".
    preset.Set(adapter->GetUnit(), 7);
    EXPECT_STREQ("", preset.GetName()) << "nothing read yet";
    preset.Set(adapter->GetUnit(), 1);
    EXPECT_STREQ("Warm", preset.GetName());
    preset.Set(adapter->GetUnit(), 7);
    EXPECT_STREQ("Warm", preset.GetName()) << "a number the unit does not list keeps the name read before";

    CAUPreset unbound;
    EXPECT_STREQ("", unbound.GetName());
    // Nothing is asserted after this; the check is that loading a preset never bound to a unit
    // returns normally.
    unbound.Load();
}

TEST_F(AUComponentLookupTest, LoadingAPresetMakesItThePresentPresetWithAnEmptyName)
{
    std::unique_ptr<Audio::AUHost::CAUPluginAdapter> adapter = Create();
    ASSERT_NE(nullptr, adapter);
    AudioUnit unit = adapter->GetUnit();
    // Reads the unit's present preset back. The name arrives with a reference to release, and its
    // text is copied first because the character pointer belongs to the string.
    const auto present = [unit] {
        AUPreset preset{};
        UInt32 size = sizeof(preset);
        EXPECT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0,
                                              &preset, &size));
        const std::string name = CFStringGetCStringPtr(preset.presetName, kCFStringEncodingUTF8);
        CFRelease(preset.presetName);
        return std::make_pair(preset.presetNumber, name);
    };

    CAUPreset preset;
    preset.Set(unit, 9);
    // Cleared after Set, so that the log holds only what Load sends.
    Control().ClearLog();
    preset.Load();
    const std::vector<MvTestAU::CallRecord> sets = Control().Calls(MvTestAU::Call::SetProperty);
    ASSERT_EQ(1u, sets.size());
    EXPECT_EQ(UInt32(kAudioUnitProperty_PresentPreset), sets[0].id);
    EXPECT_EQ(UInt32(kAudioUnitScope_Global), sets[0].scope);
    // For this call the record's number is the data size: 4 bytes of preset number, 4 of padding
    // and an 8-byte pointer make 16.
    EXPECT_EQ(16.0, sets[0].number) << "a whole preset record: a number and a pointer-sized name";
    EXPECT_EQ(std::make_pair(SInt32(9), std::string()), present()) << "the number given and an empty name";

    // Loading through the adapter's own list must also change the sound: the gain parameter is
    // compared with that of preset 2, not just the reported number and name.
    adapter->GetPresets().GetItem(2).Load();
    EXPECT_EQ(std::make_pair(SInt32(2), std::string("Bright")), present());
    AudioUnitParameterValue gain = 0;
    AudioUnitGetParameter(unit, MvTestAU::kGainLId, kAudioUnitScope_Global, 0, &gain);
    EXPECT_EQ(MvTestAU::FactoryPresetGain(2), gain);
}

// Needs no fixture, as both strings are fixed and no unit or registry is involved. The extension
// carries no dot.
TEST(AUComponentLookup, DefaultFolderAndExtension)
{
    EXPECT_STREQ("/Library/Audio/Plug-ins/Components", Audio::AUHost::GetAUPluginsDefaultFolder());
    EXPECT_STREQ("component", Audio::AUHost::GetAUPluginFileExtension());
}

} // namespace
} // namespace Morvane::Tests
