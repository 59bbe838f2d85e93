/*
 * Tests font descriptions, the native fonts made from them, the cache that shares native fonts,
 * and the registration of font files. A description holds the settings and announces changes; a
 * font makes its native font from the description when asked and makes it anew after a change.
 * Shared fonts get theirs from a manager that keeps one entry per identity, where identity is
 * family, point size, weight and italic but not quality or underline. Ownership of native fonts is
 * checked through retain counts, so the places where a test retains or releases one matter.
 */
#include "Morvane/Graphics/CFont.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/CairoDrawSurface.h"
#include "Platform/CoreText/CoreText.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

using namespace Morvane::Graphics;
using MvPlatform::CFGetRetainCount;
using MvPlatform::CFRelease;
using MvPlatform::CFRetain;
using MvPlatform::CTFontRef;

namespace
{

using FontTest = Morvane::Tests::NativeWorldTest;

CTFontRef AsCTFont(NativeFont font)
{
    return static_cast<CTFontRef>(font);
}

// The Copy call returns a string the caller owns, so its bytes are copied out before the release.
std::string FamilyOf(NativeFont font)
{
    MvPlatform::CFStringRef family = MvPlatform::CTFontCopyFamilyName(AsCTFont(font));
    std::string text = family->Bytes();
    CFRelease(family);
    return text;
}

// Size counts in points unless a mode is given. Quality, underline and the auxiliary flag stay at
// the description's defaults.
CFontDescription Described(const char* name, int size, int mode = kFontSizeModeCharacter, int weight = 400,
                           bool italic = false)
{
    CFontDescription description;
    description.SetName(name);
    description.SetSize(size, mode);
    description.SetWeight(weight);
    description.SetItalic(italic);
    return description;
}

// Counts the notifications of a description's change event.
class ChangeCounter
{
public:
    // Keeps a reference to the description's event, so the description has to outlive the counter.
    // The command is a member and already built when the body connects it.
    explicit ChangeCounter(CFontDescription& description) : m_Event(description.GetChangeEvent())
    {
        m_Event.Connect(&m_Command);
    }
    // Disconnects while the command still exists; otherwise the event would be left with a pointer
    // to a destroyed member.
    ~ChangeCounter() { m_Event.DisconnectAll(&m_Command); }
    int Count() const { return m_Count; }

private:
    Morvane::Core::CEventProvider& m_Event;
    int m_Count = 0;
    // The command captures this counter's address, so a counter has to stay where it was made.
    Morvane::Tests::CFunctionCommand m_Command{[this] { ++m_Count; }};
};

} // namespace

TEST_F(FontTest, DescriptionsStartAtTheDefaultsAndNotifyOncePerChange)
{
    CFontDescription description;
    EXPECT_STREQ(description.GetName(), "");
    EXPECT_EQ(description.GetSize(), 0);
    EXPECT_EQ(description.GetQuality(), 1);
    EXPECT_EQ(description.GetWeight(), 400);
    EXPECT_FALSE(description.IsItalic());
    EXPECT_FALSE(description.IsUnderline());
    EXPECT_FALSE(description.GetAuxiliaryFlag());
    EXPECT_EQ(description.GetSizeMode(), 1);

    ChangeCounter changes(description);
    description.SetWeight(700);
    description.SetWeight(700);
    EXPECT_EQ(changes.Count(), 1);
    description.SetSize(0, 1);
    EXPECT_EQ(changes.Count(), 1) << "the same size and mode";
    description.SetSize(0, 0);
    EXPECT_EQ(changes.Count(), 2) << "the mode alone is a change";
    description.SetName("DejaVu Sans");
    description.SetName("DejaVu Sans");
    description.SetUnderline(true);
    description.SetUnderline(true);
    // One each for the weight, the mode, the name and the underline; the repeated calls with equal
    // values add nothing.
    EXPECT_EQ(changes.Count(), 4);
}

TEST_F(FontTest, CopyFromSkipsTheSameFontAndOtherwiseCopiesEverythingOnce)
{
    CFontDescription target = Described("DejaVu Serif", 12);
    ChangeCounter changes(target);

    // 16 in normal mode counts as 12 points, so this is the same font as the target. Quality,
    // underline and the auxiliary flag differ, but they are not part of the identity and do not
    // cause a copy.
    CFontDescription sameFont = Described("DejaVu Serif", 16, kFontSizeModeNormal);
    sameFont.SetQuality(3);
    sameFont.SetUnderline(true);
    sameFont.SetAuxiliaryFlag(true);
    target.CopyFrom(sameFont);
    EXPECT_EQ(changes.Count(), 0);
    EXPECT_EQ(target.GetQuality(), 1) << "an equal font copies nothing";
    EXPECT_EQ(target.GetSizeMode(), 1);

    CFontDescription other = Described("DejaVu Sans Mono", 20, kFontSizeModeNormal, 700, true);
    other.SetQuality(0);
    other.SetUnderline(true);
    other.SetAuxiliaryFlag(true);
    target.CopyFrom(other);
    // Name, size, mode, weight, italic, quality, underline and flag all change here, yet listeners
    // hear of it once, not once per field.
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_STREQ(target.GetName(), "DejaVu Sans Mono");
    EXPECT_EQ(target.GetSize(), 20);
    EXPECT_EQ(target.GetSizeMode(), 0);
    EXPECT_EQ(target.GetWeight(), 700);
    EXPECT_TRUE(target.IsItalic());
    EXPECT_EQ(target.GetQuality(), 0);
    EXPECT_TRUE(target.IsUnderline());
    EXPECT_TRUE(target.GetAuxiliaryFlag());

    const CFontDescription copy(target);
    EXPECT_EQ(copy.GetQuality(), 0) << "copy construction copies every field";
    EXPECT_TRUE(copy.GetAuxiliaryFlag());
}

TEST_F(FontTest, IdentityHashesTheFamilyAndComparesPointSizes)
{
    EXPECT_EQ(CFontDescription::Hash(CFontDescription()), 0x811c9dc5u);
    // Sizes of different modes are compared after conversion to points. The relation is not
    // transitive: 16 and 15 in normal mode both match 12 points, but do not match each other.
    // Family names are case-sensitive.
    const struct
    {
        CFontDescription first;
        CFontDescription second;
        bool same;
    } cases[] = {
        {Described("A", 16, kFontSizeModeNormal), Described("A", 12), true},
        {Described("A", 12), Described("A", 15, kFontSizeModeNormal), true},
        {Described("A", 16, kFontSizeModeNormal), Described("A", 15, kFontSizeModeNormal), false},
        {Described("A", 12), Described("a", 12), false},
        {Described("A", 12), Described("A", 12, 1, 700), false},
        {Described("A", 12), Described("A", 12, 1, 400, true), false},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(CFontDescription::IsSameFont(each.first, each.second), each.same)
            << each.first.GetSize() << "/" << each.first.GetSizeMode() << " against " << each.second.GetSize() << "/"
            << each.second.GetSizeMode();
    }

    // Both ways of writing the size have to end in the same native size: 16 in normal mode becomes
    // 12 points, and 12 points stay 12.
    for (const CFontDescription& description : {Described("DejaVu Sans", 16, kFontSizeModeNormal),
                                                Described("DejaVu Sans", 12)})
    {
        NativeFont font = CreateNativeFont(description);
        EXPECT_EQ(MvPlatform::CTFontGetSize(AsCTFont(font)), 12.0);
        CFRelease(font);
    }
}

TEST_F(FontTest, NativeFontsGetTheBoldTraitOnlyAtWeight700)
{
    // Bold is given at exactly 700: neither 600 nor 800 gets the trait. Underline has no symbolic
    // trait, so the last row expects 0.
    const struct
    {
        int weight;
        bool italic;
        bool underline;
        MvPlatform::CTFontSymbolicTraits traits;
    } cases[] = {
        {400, false, false, 0},
        {700, false, false, MvPlatform::kCTFontBoldTrait},
        {600, false, false, 0},
        {800, false, false, 0},
        {400, true, false, MvPlatform::kCTFontItalicTrait},
        {700, true, false, MvPlatform::kCTFontBoldTrait | MvPlatform::kCTFontItalicTrait},
        {400, false, true, 0},
    };
    for (const auto& each : cases)
    {
        CFontDescription description = Described("Helvetica", 0, 1, each.weight, each.italic);
        description.SetUnderline(each.underline);
        NativeFont font = CreateNativeFont(description);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(MvPlatform::CTFontGetSymbolicTraits(AsCTFont(font)), each.traits) << each.weight;
        // The description asks for Helvetica, which the test platform's fonts resolve to this
        // family.
        EXPECT_EQ(FamilyOf(font), "DejaVu Sans");
        EXPECT_EQ(MvPlatform::CTFontGetSize(AsCTFont(font)), 12.0) << "size 0 is the platform's choice";
        CFRelease(font);
    }
}

TEST_F(FontTest, FontsMakeTheirNativeFontOnFirstUseAndAfterEachChange)
{
    CFont font(Described("DejaVu Serif", 10));
    // The font keeps ownership of what this returns, so the test does not release it. The pointer
    // is not compared again after the size change, since a new font could be given the same
    // address.
    NativeFont first = font.GetNativeFont();
    EXPECT_EQ(font.GetNativeFontSize(nullptr), 10.0);
    EXPECT_EQ(font.GetNativeFont(), first) << "unchanged, the font keeps its native font";
    font.GetDescription().SetSize(14, kFontSizeModeCharacter);
    EXPECT_EQ(font.GetNativeFontSize(nullptr), 14.0);

    // Detaching hands over the reference, and the test releases it below. From then on the font
    // answers null, and it makes no replacement until its description changes, as SetItalic does
    // here.
    NativeFont detached = font.DetachNativeFont();
    EXPECT_EQ(MvPlatform::CTFontGetSize(AsCTFont(detached)), 14.0);
    EXPECT_EQ(font.GetNativeFont(), nullptr);
    font.GetDescription().SetItalic(true);
    EXPECT_NE(font.GetNativeFont(), nullptr);
    CFRelease(detached);

    // Clone returns a new object owned by the caller. It takes over the current description, with
    // the italic and the size set after construction.
    std::unique_ptr<IFont> clone(font.Clone());
    EXPECT_TRUE(clone->GetDescription().IsItalic());
    EXPECT_EQ(clone->GetNativeFontSize(nullptr), 14.0);
}

TEST_F(FontTest, FontsFromNativeFontsDescribeThem)
{
    MvPlatform::CFStringRef name = MvPlatform::CFStringCreateWithCString(nullptr, "Times", MvPlatform::kCFStringEncodingUTF8);
    CTFontRef plain = MvPlatform::CTFontCreateWithName(name, 12.6, nullptr);
    CFRelease(name);
    // Size 0 keeps the size of the source font. The last two arguments are the trait values and
    // the mask of traits to change, so both bold and italic are switched on.
    NativeFont bold = MvPlatform::CTFontCreateCopyWithSymbolicTraits(
        plain, 0, nullptr, MvPlatform::kCTFontBoldTrait | MvPlatform::kCTFontItalicTrait,
        MvPlatform::kCTFontBoldTrait | MvPlatform::kCTFontItalicTrait);
    CFRelease(plain);

    // The font takes over the reference to the native font, which is why the test does not release
    // it.
    CFont font(bold);
    const IFontDescription& description = font.GetDescription();
    EXPECT_STREQ(description.GetName(), "DejaVu Serif");
    // The description holds whole sizes: 12.6 is rounded to 13.
    EXPECT_EQ(description.GetSize(), 13);
    EXPECT_EQ(description.GetSizeMode(), 1);
    // A description read from a native font gets quality 2, not the 1 that a default description
    // starts with.
    EXPECT_EQ(description.GetQuality(), 2);
    EXPECT_EQ(description.GetWeight(), 700);
    EXPECT_TRUE(description.IsItalic());
    EXPECT_EQ(font.GetNativeFont(), bold) << "the adopted font is not remade";

    // The cast selects the constructor that takes a native font. Null leaves the description at
    // its defaults and the native font at null until the first change.
    CFont none(static_cast<NativeFont>(nullptr));
    EXPECT_TRUE(CFontDescription::IsSameFont(none.GetDescription(), CFontDescription()));
    EXPECT_EQ(none.GetDescription().GetQuality(), 1);
    EXPECT_EQ(none.GetNativeFont(), nullptr);
    none.GetDescription().SetName("DejaVu Sans");
    EXPECT_NE(none.GetNativeFont(), nullptr);
}

TEST_F(FontTest, SharedFontsShareOneNativeFontPerIdentity)
{
    CFontManager manager;
    CFontDescription described = Described("DejaVu Sans", 11);
    CSharedFont first(manager, described);
    // Quality and underline lie outside the identity, so the second font finds the entry of the
    // first.
    described.SetQuality(3);
    described.SetUnderline(true);
    CSharedFont second(manager, described);
    NativeFont shared = first.GetNativeFont();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(second.GetNativeFont(), shared);
    std::unique_ptr<IFont> clone(first.Clone());
    EXPECT_EQ(clone->GetNativeFont(), shared);

    // Held by the test as well, the first font cannot be freed, so a new one is a new object.
    CFRetain(shared);
    // One count belongs to the cache entry and one to the test. The three shared fonts hold the
    // entry and add no counts of their own.
    EXPECT_EQ(CFGetRetainCount(shared), 2);
    // With the clone gone, two holders of the 11-point entry remain. The second leaves it when it
    // fetches at 30, the first when it does the same further down, and that frees the entry.
    clone.reset();
    second.GetDescription().SetSize(30, kFontSizeModeCharacter);
    NativeFont larger = second.GetNativeFont();
    EXPECT_EQ(MvPlatform::CTFontGetSize(AsCTFont(larger)), 30.0);
    EXPECT_EQ(CFGetRetainCount(shared), 2) << "the first font still holds the entry";
    first.GetDescription().SetSize(30, kFontSizeModeCharacter);
    EXPECT_EQ(first.GetNativeFont(), larger);
    EXPECT_EQ(CFGetRetainCount(shared), 1) << "the entry of the old size is gone with its last holder";

    first.GetDescription().SetSize(11, kFontSizeModeCharacter);
    NativeFont remade = first.GetNativeFont();
    // The comparison is meaningful because the test's own reference keeps the old font alive, so
    // its address cannot be used again.
    EXPECT_NE(remade, shared) << "after the last release a new native font is made";
    EXPECT_EQ(MvPlatform::CTFontGetSize(AsCTFont(remade)), 11.0);
    CFRelease(shared);
}

TEST_F(FontTest, SharedFontsGiveBackTheEntryTheyAcquired)
{
    CFontManager manager;
    CSharedFont holder(manager, Described("DejaVu Sans", 20));
    NativeFont held = holder.GetNativeFont();
    // The extra reference makes the count readable later and keeps the pointer valid even if the
    // cache were to drop its own.
    CFRetain(held);
    {
        CSharedFont passer(manager, Described("DejaVu Sans", 10));
        passer.GetNativeFont();
        // Changed to the holder's font but never fetched again: destroying it must give back the
        // 10-point entry, not take a count from the holder's.
        passer.GetDescription().SetSize(20, kFontSizeModeCharacter);
    }
    EXPECT_EQ(holder.GetNativeFont(), held);
    // The cache's count and the test's. Had the passer given back by its current description, the
    // 20-point entry would have lost its one holder and the count would be 1.
    EXPECT_EQ(CFGetRetainCount(held), 2) << "the holder's entry keeps its font";
    CFRelease(held);
}

TEST(DefaultFontTest, IsTheSharedUIFontKeptForTheProcess)
{
    IFont& font = GetDefaultFont();
    const IFontDescription& description = GetDefaultFontDescription();
    // The description is the default font's own object, not a copy of it.
    EXPECT_EQ(&description, &font.GetDescription());
    EXPECT_STREQ(description.GetName(), "DejaVu Sans");
    EXPECT_EQ(description.GetSize(), 13);
    EXPECT_EQ(description.GetSizeMode(), 1);
    EXPECT_EQ(description.GetQuality(), 2);
    EXPECT_EQ(description.GetWeight(), 400);
    EXPECT_FALSE(description.IsItalic());
    EXPECT_EQ(&GetDefaultFont(), &font);
    EXPECT_EQ(&CFontManager::GetInstance(), &CFontManager::GetInstance());

    // Another font of the same identity finds the default font's entry in the cache.
    CSharedFont same(CFontManager::GetInstance(), description);
    EXPECT_EQ(same.GetNativeFont(), font.GetNativeFont());
}

TEST_F(FontTest, FontFilesRegisterThroughThePlatform)
{
    const std::string source = MvPlatform::World::Fonts().faces.front();
    const std::string copy = FolderRoot() + "/Skin.ttf";
    std::filesystem::copy_file(source, copy);
    EXPECT_TRUE(RegisterFontFile(copy.c_str()));
    // The file is listed under the path it was registered with.
    EXPECT_EQ(MvPlatform::World::Fonts().applicationFonts, std::vector<std::string>{copy});
    UnregisterFontFile(copy.c_str());
    EXPECT_TRUE(MvPlatform::World::Fonts().applicationFonts.empty());
    EXPECT_FALSE(RegisterFontFile((FolderRoot() + "/missing.ttf").c_str()));
    EXPECT_FALSE(RegisterFontFile(nullptr));
}

// Two skins that load the same font file: neither takes it away from the other, and the file leaves
// the process with the last unregistration only.
TEST_F(FontTest, FontFileRegistrationsAreCountedPerPath)
{
    const std::string copy = FolderRoot() + "/Shared.ttf";
    std::filesystem::copy_file(MvPlatform::World::Fonts().faces.front(), copy);
    const std::vector<std::string> registered{copy};
    ASSERT_TRUE(RegisterFontFile(copy.c_str()));
    ASSERT_TRUE(RegisterFontFile(copy.c_str()));
    // Two registrations, one native entry: the second call just raises the count for the path.
    EXPECT_EQ(MvPlatform::World::Fonts().applicationFonts, registered);
    UnregisterFontFile(copy.c_str());
    EXPECT_EQ(MvPlatform::World::Fonts().applicationFonts, registered);
    UnregisterFontFile(copy.c_str());
    EXPECT_TRUE(MvPlatform::World::Fonts().applicationFonts.empty());

    // An unregistration too many is ignored, and the next registration is native again.
    UnregisterFontFile(copy.c_str());
    ASSERT_TRUE(RegisterFontFile(copy.c_str()));
    EXPECT_EQ(MvPlatform::World::Fonts().applicationFonts, registered);
    UnregisterFontFile(copy.c_str());
    EXPECT_TRUE(MvPlatform::World::Fonts().applicationFonts.empty());
    // A refused file leaves no count behind.
    const std::string missing = FolderRoot() + "/missing.ttf";
    // Asked twice on purpose: a count left by the first refusal would make the second call take
    // the file for registered and answer true.
    EXPECT_FALSE(RegisterFontFile(missing.c_str()));
    EXPECT_FALSE(RegisterFontFile(missing.c_str()));
}

TEST_F(FontTest, CountedRegistrationsHoldWhileOtherThreadsRegisterAndUnregister)
{
    const std::string copy = FolderRoot() + "/Threads.ttf";
    std::filesystem::copy_file(MvPlatform::World::Fonts().faces.front(), copy);
    const std::vector<std::string> registered{copy};
    // This registration keeps the count at 1 or more, so the threads move it between 1 and 3 and
    // the native entry has to stay throughout.
    ASSERT_TRUE(RegisterFontFile(copy.c_str()));
    std::atomic<bool> allRegistered{true};
    const auto work = [&]
    {
        for (int i = 0; i < 200; ++i)
        {
            // The registration stands on the left so that it runs even after a failure; on the
            // right it would be skipped, while the unregistration below still ran.
            allRegistered = RegisterFontFile(copy.c_str()) && allRegistered;
            UnregisterFontFile(copy.c_str());
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_TRUE(allRegistered);
    // The main thread's registration was never taken away.
    EXPECT_EQ(MvPlatform::World::Fonts().applicationFonts, registered);
    // This takes the count from 1 to 0, and the native entry goes with it.
    UnregisterFontFile(copy.c_str());
    EXPECT_TRUE(MvPlatform::World::Fonts().applicationFonts.empty());
}
