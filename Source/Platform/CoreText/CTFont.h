#pragma once

// Fonts. A CTFont is the same object as an NSFont. Fonts come from a fixed set of six DejaVu faces
// (Sans, Sans Mono and Serif, regular and bold) plus the files registered with the process, so
// that text metrics repeat from one machine to the next; MV_PLATFORM_FONTS=system uses the
// system's fonts instead. A name resolves to its family when the set has it, else through a fixed
// alias table of common platform families, else to DejaVu Sans. Bold picks the bold face; italic
// is a 0.2 shear of the upright face, since the set has no oblique faces. One point is one user
// unit. Fonts are immutable and may be used from any thread.

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <cairo.h>

#include <string>
#include <vector>

typedef struct _FcPattern FcPattern;

namespace MvPlatform
{

typedef uint32_t CTFontSymbolicTraits;
enum : CTFontSymbolicTraits
{
    kCTFontItalicTrait = 1u << 0,
    kCTFontBoldTrait = 1u << 1,
};

typedef uint32_t CTFontUIFontType;
enum : CTFontUIFontType
{
    kCTFontUIFontSystem = 2,
};

class MV_PLATFORM_API NSFont : public NSObject
{
    MV_BUILTIN_CLASS(NSFont)

public:
    ~NSFont() override;

    // What the font was made of, for the calls below.
    const std::string& Family() const { return m_Family; }
    CGFloat Size() const { return m_Size; }
    CTFontSymbolicTraits Traits() const { return m_Traits; }
    // The matched pattern: the face's file and index, and the shear of an italic font as its
    // FC_MATRIX. Owned by the font.
    FcPattern* Pattern() const { return m_Pattern; }

    // A new font (one reference) of a family the set has, or null when the face cannot be matched.
    static NSFont* Make(const std::string& family, CGFloat size, CTFontSymbolicTraits traits);

private:
    NSFont() = default;

    std::string m_Family;
    CGFloat m_Size = 0;
    CTFontSymbolicTraits m_Traits = 0;
    FcPattern* m_Pattern = nullptr;
};
typedef const NSFont* CTFontRef;

// The face behind a font: its matched pattern, shared with the font.
class MV_PLATFORM_API CGFont : public NSObject
{
    MV_BUILTIN_CLASS(CGFont)

public:
    ~CGFont() override;
    FcPattern* Pattern() const { return m_Pattern; }
    // A new graphics font (one reference) holding its own reference to the pattern.
    static CGFont* Make(FcPattern* pattern);

private:
    CGFont() = default;

    FcPattern* m_Pattern = nullptr;
};
typedef CGFont* CGFontRef;

// Descriptors are not made: a descriptor output is set to null.
typedef const struct CTFontDescriptorObject* CTFontDescriptorRef;

// Size 0 gives 12 points. The matrix is not supported and must be null (a font with one is null).
MV_PLATFORM_API CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform* matrix);
// The font with the traits of the mask set as in value (bold and italic only; other bits are
// ignored); size 0 keeps the font's size. Null for a null font or a matrix.
MV_PLATFORM_API CTFontRef CTFontCreateCopyWithSymbolicTraits(CTFontRef font, CGFloat size,
                                                             const CGAffineTransform* matrix,
                                                             CTFontSymbolicTraits symTraitValue,
                                                             CTFontSymbolicTraits symTraitMask);
// The system font, DejaVu Sans, for every type; size 0 gives 13 points. The language is ignored.
MV_PLATFORM_API CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType uiType, CGFloat size, CFStringRef language);
// A new string; null for a null font.
MV_PLATFORM_API CFStringRef CTFontCopyFamilyName(CTFontRef font);
MV_PLATFORM_API CGFloat CTFontGetSize(CTFontRef font);
MV_PLATFORM_API CTFontSymbolicTraits CTFontGetSymbolicTraits(CTFontRef font);
// A new graphics font on the font's matched pattern; null for a null font.
MV_PLATFORM_API CGFontRef CTFontCopyGraphicsFont(CTFontRef font, CTFontDescriptorRef* attributes);
MV_PLATFORM_API void CGFontRelease(CGFontRef font);

// A cairo FreeType face pinned to the graphics font's file, sheared for an italic font; null for
// a null graphics font. The caller owns the face.
MV_PLATFORM_API cairo_font_face_t* cairo_quartz_font_face_create_for_cgfont(CGFontRef font);

namespace World
{

// How one name given to CTFontCreateWithName resolved: "family" (the set has it), "alias" (the
// alias table) or "default" (DejaVu Sans).
struct FontResolution
{
    std::string name;
    std::string family;
    std::string how;
};

struct FontsState
{
    // True under MV_PLATFORM_FONTS=system.
    bool systemConfiguration = false;
    // The files of the fixed set, as found through the system's configuration.
    std::vector<std::string> faces;
    // The files registered with the process, in order of registration.
    std::vector<std::string> applicationFonts;
    // Every resolution since the last reset, in order.
    std::vector<FontResolution> resolutions;
};

MV_PLATFORM_API FontsState Fonts();

} // namespace World

} // namespace MvPlatform
