/*
 * Exercises the Core Text calls against Fontconfig and cairo: looking fonts up by name, deriving
 * bold and italic copies, drawing through a cairo face and registering font files. The helpers
 * reduce a font to something comparable, such as its family, its file name or the column where its
 * ink starts. World holds the shared state, namely the available faces, the log of name
 * resolutions and the registered files, and a reset empties the last two. Fonts, strings and URLs
 * obtained from Create and Copy calls belong to the test, which has to release them.
 */
#include "Platform/CoreText/CoreText.h"
#include "Support/NativeWorldTest.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

using namespace MvPlatform;

namespace
{
using CTFontTest = Morvane::Tests::NativeWorldTest;

// The caller owns the returned font. A size of 0 asks for the default size, and every call adds an
// entry to World's log of resolutions.
CTFontRef FontNamed(const char* name, CGFloat size)
{
    CFStringRef text = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
    CTFontRef font = CTFontCreateWithName(text, size, nullptr);
    CFRelease(text);
    return font;
}

std::string FamilyOf(CTFontRef font)
{
    CFStringRef family = CTFontCopyFamilyName(font);
    std::string text = family->Bytes();
    CFRelease(family);
    return text;
}

// Gives the file name without its folder, or an empty string if the pattern names no file. The
// string Fontconfig hands out belongs to the pattern, so it is copied and never freed here.
std::string FileOf(CTFontRef font)
{
    FcChar8* file = nullptr;
    FcPatternGetString(font->Pattern(), FC_FILE, 0, &file);
    return file != nullptr ? std::filesystem::path(reinterpret_cast<const char*>(file)).filename().string() : "";
}

// Finds the full path of the face a family resolves to, by comparing file names, because FileOf
// drops the folder. An empty result means that no face of the set matched, so callers must check
// for it before using the path.
std::string RegularFile(const char* family)
{
    for (const std::string& face : World::Fonts().faces)
    {
        CTFontRef font = FontNamed(family, 0);
        const bool same = std::filesystem::path(face).filename() == FileOf(font);
        CFRelease(font);
        if (same)
        {
            return face;
        }
    }
    return std::string();
}

// The leftmost inked column of a row of a 200 × 200 picture of the text drawn with the font's
// cairo face at 100 points from (20, 150).
struct Ink
{
    // Row 80 lies high on the letter's stem and row 149 just above the baseline at 150. A value of
    // -1 means the row holds no ink.
    int top;
    int bottom;
};
// Draws a lower-case "l" because its stem is straight: an upright face starts at the same column
// in both rows, while a sheared one starts further right in the upper row.
Ink LeftInkOfL(CTFontRef font)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
    cairo_t* context = cairo_create(surface);
    CGFontRef graphicsFont = CTFontCopyGraphicsFont(font, nullptr);
    cairo_font_face_t* face = cairo_quartz_font_face_create_for_cgfont(graphicsFont);
    CGFontRelease(graphicsFont);
    cairo_set_font_face(context, face);
    // The context holds its own reference to the face from here on, so the local one can go before
    // the drawing.
    cairo_font_face_destroy(face);
    cairo_set_font_size(context, 100);
    cairo_move_to(context, 20, 150);
    cairo_show_text(context, "l");
    // Pending drawing must reach the image before its pixels are read directly.
    cairo_surface_flush(surface);
    auto leftInk = [surface](int y) {
        const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        for (int x = 0; x < 200; ++x)
        {
            // A pixel takes four bytes, and on a little-endian machine byte 3 is its alpha. The
            // threshold passes over faint antialiased edge pixels, which would blur the measured
            // column.
            if (row[4 * x + 3] > 128)
            {
                return x;
            }
        }
        return -1;
    };
    Ink ink{leftInk(80), leftInk(149)};
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    return ink;
}
} // namespace

TEST_F(CTFontTest, TheFixedSetHoldsTheSixFacesAndIsCurrent)
{
    const World::FontsState fonts = World::Fonts();
    ASSERT_FALSE(fonts.systemConfiguration);
    ASSERT_EQ(fonts.faces.size(), 6u);
    // cairo's own family selection finds its faces within the set: an unknown family gives one of them.
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("Helvetica"));
    // The null configuration stands for Fontconfig's current one, so the match succeeds within the
    // set only if World's fonts have been made current. Both substitutions have to come before
    // FcFontMatch.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result;
    FcPattern* matched = FcFontMatch(nullptr, wanted, &result);
    ASSERT_NE(matched, nullptr);
    FcChar8* file = nullptr;
    FcPatternGetString(matched, FC_FILE, 0, &file);
    // The file name points into the matched pattern, so it is compared before that pattern is
    // destroyed.
    EXPECT_NE(std::find(fonts.faces.begin(), fonts.faces.end(), reinterpret_cast<const char*>(file)), fonts.faces.end());
    FcPatternDestroy(matched);
    FcPatternDestroy(wanted);
}

TEST_F(CTFontTest, NamesResolveToFamilyAliasOrDefault)
{
    const struct
    {
        const char* name;
        const char* family;
        const char* how;
    } cases[] = {
        {"DejaVu Serif", "DejaVu Serif", "family"},   {"DejaVu Sans Mono", "DejaVu Sans Mono", "family"},
        {"Helvetica", "DejaVu Sans", "alias"},        {"Lucida Grande", "DejaVu Sans", "alias"},
        {"Tahoma", "DejaVu Sans", "alias"},           {"Courier", "DejaVu Sans Mono", "alias"},
        {"Menlo", "DejaVu Sans Mono", "alias"},       {"Times", "DejaVu Serif", "alias"},
        {"Georgia", "DejaVu Serif", "alias"},         {"No Such Family", "DejaVu Sans", "default"},
        {"", "DejaVu Sans", "default"},
    };
    for (const auto& each : cases)
    {
        CTFontRef font = FontNamed(each.name, 0);
        ASSERT_NE(font, nullptr) << each.name;
        EXPECT_EQ(FamilyOf(font), each.family) << each.name;
        EXPECT_EQ(CTFontGetSize(font), 12.0) << "size 0 gives the platform's default";
        CFRelease(font);
        // The last entry belongs to the FontNamed call above, so no other lookup by name may come
        // in between. It keeps the requested name beside the family chosen, as in "Helvetica" and
        // "DejaVu Sans".
        const World::FontResolution last = World::Fonts().resolutions.back();
        EXPECT_EQ(last.name, each.name);
        EXPECT_EQ(last.family, each.family);
        EXPECT_EQ(last.how, each.how) << each.name;
    }
    World::Reset();
    EXPECT_TRUE(World::Fonts().resolutions.empty());
}

TEST_F(CTFontTest, BoldPicksTheBoldFaceAndItalicLeansRight)
{
    CTFontRef plain = FontNamed("DejaVu Sans", 20);
    // A size of 0 keeps the size of the source font, here 20. The last two arguments are the trait
    // values and the mask of traits to change, so a trait counts only when it is in both.
    CTFontRef bold = CTFontCreateCopyWithSymbolicTraits(plain, 0, nullptr, kCTFontBoldTrait, kCTFontBoldTrait);
    CTFontRef italic = CTFontCreateCopyWithSymbolicTraits(plain, 0, nullptr, kCTFontItalicTrait, kCTFontItalicTrait);
    CTFontRef unchanged = CTFontCreateCopyWithSymbolicTraits(bold, 0, nullptr, 0, 0);
    EXPECT_EQ(FileOf(plain), "DejaVuSans.ttf");
    EXPECT_EQ(FileOf(bold), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(CTFontGetSymbolicTraits(bold), kCTFontBoldTrait);
    EXPECT_EQ(CTFontGetSymbolicTraits(italic), kCTFontItalicTrait);
    EXPECT_EQ(CTFontGetSymbolicTraits(unchanged), kCTFontBoldTrait) << "an empty mask keeps the traits";
    EXPECT_EQ(CTFontGetSize(italic), 20.0);
    EXPECT_EQ(FamilyOf(italic), "DejaVu Sans");

    // The upright face draws before the sheared one, so that a face shared by the file would show.
    const Ink upright = LeftInkOfL(plain);
    const Ink leaning = LeftInkOfL(italic);
    const Ink uprightAgain = LeftInkOfL(plain);
    // An upright stem has its left edge in the same column at both heights, which makes any
    // difference in the italic a measure of its shear.
    EXPECT_EQ(upright.top, upright.bottom);
    EXPECT_EQ(uprightAgain.top, upright.top) << "the shear stays on the italic font";
    // 69 rows above the baseline at a 0.2 shear: about 14 columns to the right.
    EXPECT_NEAR(leaning.top - leaning.bottom, 14, 1);
    for (CTFontRef font : {plain, bold, italic, unchanged})
    {
        CFRelease(font);
    }
}

TEST_F(CTFontTest, UIFontIsDejaVuSansAt13Points)
{
    // Size 0 means 13 points for the interface font, whereas a lookup by name turns it into 12.
    CTFontRef font = CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 0, nullptr);
    EXPECT_EQ(FamilyOf(font), "DejaVu Sans");
    EXPECT_EQ(CTFontGetSize(font), 13.0);
    EXPECT_EQ(CTFontGetSymbolicTraits(font), 0u);
    CGFontRef graphicsFont = CTFontCopyGraphicsFont(font, nullptr);
    cairo_font_face_t* face = cairo_quartz_font_face_create_for_cgfont(graphicsFont);
    EXPECT_EQ(cairo_font_face_get_type(face), CAIRO_FONT_TYPE_FT);
    EXPECT_EQ(cairo_font_face_status(face), CAIRO_STATUS_SUCCESS);
    cairo_font_face_destroy(face);
    CGFontRelease(graphicsFont);
    CFRelease(font);
    EXPECT_EQ(cairo_quartz_font_face_create_for_cgfont(nullptr), nullptr);
}

TEST_F(CTFontTest, RegisteredFilesJoinTheApplicationFontsUntilUnregistered)
{
    const std::string source = RegularFile("DejaVu Serif");
    ASSERT_FALSE(source.empty());
    // The copy has a path of its own outside the fixed set, so registering it cannot be mistaken
    // for a face that is already there.
    const std::string copy = FolderRoot() + "/Fonts/Copy.ttf";
    std::filesystem::create_directories(FolderRoot() + "/Fonts");
    std::filesystem::copy_file(source, copy);
    const std::string notAFont = FolderRoot() + "/Fonts/notes.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is registered.
    std::ofstream(notAFont) << "not a font";

    // The caller owns the returned URL. No file has to exist at the path, which lets the test
    // build one for a missing font.
    auto urlOf = [](const std::string& path) {
        CFStringRef text = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
        CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false);
        CFRelease(text);
        return url;
    };
    CFURLRef url = urlOf(copy);
    CFURLRef missing = urlOf(FolderRoot() + "/Fonts/None.ttf");
    CFURLRef invalid = urlOf(notAFont);

    EXPECT_TRUE(CTFontManagerRegisterFontsForURL(url, kCTFontManagerScopeProcess, nullptr));
    EXPECT_EQ(World::Fonts().applicationFonts, std::vector<std::string>{copy});
    EXPECT_FALSE(CTFontManagerRegisterFontsForURL(url, kCTFontManagerScopeProcess, nullptr)) << "already there";
    EXPECT_FALSE(CTFontManagerRegisterFontsForURL(missing, kCTFontManagerScopeProcess, nullptr));
    EXPECT_FALSE(CTFontManagerRegisterFontsForURL(invalid, kCTFontManagerScopeProcess, nullptr));
    EXPECT_FALSE(CTFontManagerRegisterFontsForURL(nullptr, kCTFontManagerScopeProcess, nullptr));

    // Unregistering works once per registration: the first call empties the list, and the repeated
    // one below fails.
    EXPECT_TRUE(CTFontManagerUnregisterFontsForURL(url, kCTFontManagerScopeProcess, nullptr));
    EXPECT_TRUE(World::Fonts().applicationFonts.empty());
    EXPECT_FALSE(CTFontManagerUnregisterFontsForURL(url, kCTFontManagerScopeProcess, nullptr));
    // The fixed set survives the rebuild.
    CTFontRef font = FontNamed("DejaVu Serif", 0);
    EXPECT_EQ(FileOf(font), "DejaVuSerif.ttf");
    CFRelease(font);

    // The file is registered again so that the reset has something to drop.
    EXPECT_TRUE(CTFontManagerRegisterFontsForURL(url, kCTFontManagerScopeProcess, nullptr));
    World::Reset();
    EXPECT_TRUE(World::Fonts().applicationFonts.empty()) << "a reset drops the registered files";
    for (CFURLRef each : {url, missing, invalid})
    {
        CFRelease(each);
    }
}
