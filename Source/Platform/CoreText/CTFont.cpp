/*
 * Turns a font name or an existing font into an object holding one matched fontconfig pattern, and
 * that pattern into a cairo font face. A name passes through FontSet::Resolve, then NSFont::Make
 * asks FontSet::Match for the face and writes any italic shear into the pattern.
 * CTFontCopyGraphicsFont hands the same pattern to a CGFont, and the cairo call reads the shear
 * back to choose its route. A variant is a new font matched afresh, never a change to an existing
 * one.
 */
#include "Platform/CoreText/CTFont.h"

#include "Platform/CoreText/FontSet.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>
#include <utility>

namespace MvPlatform
{
namespace
{
const Class registeredFont = NSFont::class_();
const Class registeredGraphicsFont = CGFont::class_();

constexpr CGFloat kDefaultSize = 12;
constexpr CGFloat kSystemFontSize = 13;
constexpr double kItalicShear = 0.2;
constexpr CTFontSymbolicTraits kSupportedTraits = kCTFontItalicTrait | kCTFontBoldTrait;

bool IsSheared(FcPattern* pattern)
{
    // The matrix still belongs to the pattern and must not be freed. A matrix with xy of 0, such
    // as a plain scale, does not count as a shear.
    FcMatrix* matrix = nullptr;
    return FcPatternGetMatrix(pattern, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix->xy != 0;
}

// The FreeType faces of sheared fonts, one per file and index, kept for the process. cairo shares
// one face among all patterns of a file, so the shear cannot go on a face made from the pattern
// without slanting the upright text of that file as well; a face of its own keeps it apart.
class ShearedFaces
{
public:
    static ShearedFaces& Instance()
    {
        // Never deleted, so a cairo face still in use while the process exits does not lose the
        // FreeType face under it.
        static ShearedFaces* const faces = new ShearedFaces();
        return *faces;
    }

    FT_Face Face(const std::string& file, int index)
    {
        // Held through FT_New_Face as well, because FreeType does not allow two threads to create
        // faces on one library at once.
        std::lock_guard<std::mutex> guard(m_Lock);
        if (m_Library == nullptr && FT_Init_FreeType(&m_Library) != 0)
        {
            m_Library = nullptr;
            return nullptr;
        }
        auto found = m_Faces.find({file, index});
        if (found != m_Faces.end())
        {
            return found->second;
        }
        FT_Face face = nullptr;
        // A failure is not stored, so a later call for the same file and index tries to open it
        // again.
        if (FT_New_Face(m_Library, file.c_str(), index, &face) != 0)
        {
            return nullptr;
        }
        m_Faces.emplace(std::make_pair(file, index), face);
        return face;
    }

private:
    std::mutex m_Lock;
    FT_Library m_Library = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> m_Faces;
};
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSFont, "NSFont", NSObject::class_())
MV_DEFINE_BUILTIN_CLASS(CGFont, "CGFont", NSObject::class_())

void NSFont::AddMethods(Class) {}
void CGFont::AddMethods(Class) {}

NSFont::~NSFont()
{
    if (m_Pattern != nullptr)
    {
        FcPatternDestroy(m_Pattern);
    }
}

NSFont* NSFont::Make(const std::string& family, CGFloat size, CTFontSymbolicTraits traits)
{
    // Bits outside the mask are dropped before they are stored, so 7 becomes 3 and Traits()
    // reports just italic and bold.
    traits &= kSupportedTraits;
    FcPattern* pattern = detail::FontSet::Instance().Match(family, (traits & kCTFontBoldTrait) != 0);
    if (pattern == nullptr)
    {
        return nullptr;
    }
    if ((traits & kCTFontItalicTrait) != 0)
    {
        // x' = x + 0.2 y in the glyph's y-up space: the top of each glyph leans right.
        FcMatrix shear;
        FcMatrixInit(&shear);
        shear.xy = kItalicShear;
        // Match gave this call a pattern of its own, so the edit reaches no other font. Adding a
        // matrix appends a value, and IsSheared reads value 0, so an earlier matrix has to go
        // first.
        FcPatternDel(pattern, FC_MATRIX);
        FcPatternAddMatrix(pattern, FC_MATRIX, &shear);
    }
    auto* font = static_cast<NSFont*>(NSFont::alloc()->init());
    font->m_Family = family;
    font->m_Size = size;
    font->m_Traits = traits;
    // The font takes over the reference that Match returned; the destructor gives it back.
    font->m_Pattern = pattern;
    return font;
}

CGFont::~CGFont()
{
    if (m_Pattern != nullptr)
    {
        FcPatternDestroy(m_Pattern);
    }
}

CGFont* CGFont::Make(FcPattern* pattern)
{
    auto* font = static_cast<CGFont*>(CGFont::alloc()->init());
    // With a reference of its own, the graphics font may outlive the font it came from.
    FcPatternReference(pattern);
    font->m_Pattern = pattern;
    return font;
}

CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform* matrix)
{
    // Any matrix is refused, even an identity one, rather than silently ignored.
    if (matrix != nullptr)
    {
        return nullptr;
    }
    // A null name becomes an empty one, which Resolve sends to the default family.
    const std::string requested = name != nullptr ? name->Bytes() : std::string();
    const std::string family = detail::FontSet::Instance().Resolve(requested);
    return NSFont::Make(family, size == 0 ? kDefaultSize : size, 0);
}

CTFontRef CTFontCreateCopyWithSymbolicTraits(CTFontRef font, CGFloat size, const CGAffineTransform* matrix,
                                             CTFontSymbolicTraits symTraitValue, CTFontSymbolicTraits symTraitMask)
{
    if (font == nullptr || matrix != nullptr)
    {
        return nullptr;
    }
    // Bits in the mask come from the value, the rest from the font. A bold font (2) with value 1
    // and mask 1 gives 2 | 1 = 3, bold italic; value 0 and mask 2 then gives 1, italic alone.
    const CTFontSymbolicTraits traits = (font->Traits() & ~symTraitMask) | (symTraitValue & symTraitMask);
    return NSFont::Make(font->Family(), size == 0 ? font->Size() : size, traits);
}

CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType, CGFloat size, CFStringRef)
{
    // Resolve is not called here, so this font adds no entry to the resolutions that
    // World::Fonts() reports.
    return NSFont::Make("DejaVu Sans", size == 0 ? kSystemFontSize : size, 0);
}

CFStringRef CTFontCopyFamilyName(CTFontRef font)
{
    return font != nullptr ? NSString::Make(font->Family()) : nullptr;
}

CGFloat CTFontGetSize(CTFontRef font)
{
    return font != nullptr ? font->Size() : 0;
}

CTFontSymbolicTraits CTFontGetSymbolicTraits(CTFontRef font)
{
    return font != nullptr ? font->Traits() : 0;
}

CGFontRef CTFontCopyGraphicsFont(CTFontRef font, CTFontDescriptorRef* attributes)
{
    if (attributes != nullptr)
    {
        *attributes = nullptr;
    }
    return font != nullptr ? CGFont::Make(font->Pattern()) : nullptr;
}

void CGFontRelease(CGFontRef font)
{
    if (font != nullptr)
    {
        font->release();
    }
}

cairo_font_face_t* cairo_quartz_font_face_create_for_cgfont(CGFontRef font)
{
    if (font == nullptr)
    {
        return nullptr;
    }
    FcPattern* pattern = font->Pattern();
    if (!IsSheared(pattern))
    {
        return cairo_ft_font_face_create_for_pattern(pattern);
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch)
    {
        return nullptr;
    }
    // The result can be ignored: index keeps its 0, the first face of the file, when the pattern
    // has none.
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    FT_Face face = ShearedFaces::Instance().Face(reinterpret_cast<const char*>(file), index);
    if (face == nullptr)
    {
        return nullptr;
    }
    // cairo's oblique synthesis is the same 0.2 shear the pattern records.
    cairo_font_face_t* created = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The slant is set on the cairo face and the FreeType face stays unchanged.
    cairo_ft_font_face_set_synthesize(created, CAIRO_FT_SYNTHESIZE_OBLIQUE);
    return created;
}

} // namespace MvPlatform
