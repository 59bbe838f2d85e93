// The attribute readers that turn texts into drawing resources: fonts, text drawers, native edit
// boxes, images with their masks, and cursors.

#include "Morvane/SkinEngine/UI/Readers/StyleAttributes.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/IResourcesManager.h"
#include "Morvane/GUI/Widgets/CTextEditBoxBase.h"
#include "Morvane/Graphics/CTextDrawer.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/Graphics/IGraphicResourcesManager.h"
#include "Morvane/Graphics/NativeBitmapContext.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using TextBuffer = std::unique_ptr<char[]>;

// The largest font size a skin sets: as tall as the largest bitmap. Larger ones draw nothing a window
// can show, and put cairo's scaled fonts into their error state.
constexpr int kMaxFontSize = Graphics::kMaxNativeBitmapExtent;

// A 64-bit result outside int range stops at its edge instead of wrapping when narrowed. A size of
// 2000000000 at "200%" gives 4000000000, which becomes 2147483647, and ReadFontAttributes then
// lowers it to kMaxFontSize.
int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

using detail::RoundHalfAway;

// The value of the word in the table, when the attribute holds one of its words exactly.
template <class Value, std::size_t N>
bool LookupWord(const Attributes& attributes, const char* name,
                const std::pair<const char*, Value> (&words)[N], Value& value)
{
    const char* text = attributes.GetValue(name);
    // An absent attribute and an unknown word end alike: false, with value left as the caller set
    // it. ReadTextAttributes counts on this when it presets centred alignment and ignores the
    // result.
    if (text == nullptr)
    {
        return false;
    }
    for (const auto& [word, wordValue] : words)
    {
        // The comparison is exact and case-sensitive, so "Bold" does not match "bold".
        if (std::strcmp(text, word) == 0)
        {
            value = wordValue;
            return true;
        }
    }
    return false;
}

// ".png" and ".svg" files carry their own transparency; the extension runs from the last ".".
bool CarriesItsTransparency(const char* path)
{
    // A null path counts as not carrying transparency. The comparison is case-sensitive too, so
    // "knob.PNG" is treated like "knob.bmp" and gets a mask lookup.
    const char* dot = path != nullptr ? std::strrchr(path, '.') : nullptr;
    return dot != nullptr && (std::strcmp(dot, ".png") == 0 || std::strcmp(dot, ".svg") == 0);
}

// A word accepted after "system::" and the number ReadCursorAttribute hands to
// CCursor::CreateStandard for it.
struct SSystemCursor
{
    const char* m_Name;
    int m_Kind;
};

// Rows are found by name, so their order is free. The numbers are the codes CreateStandard
// receives and must stay with their words; 0 to 13 are each used once.
constexpr SSystemCursor kSystemCursors[] = {
    {"normal", 0},   {"hand", 1},       {"cross", 2},        {"size", 5},
    {"size_h", 6},   {"size_v", 7},     {"up", 4},           {"wait", 3},
    {"no", 10},      {"Ibeam", 12},     {"size_up_left", 8}, {"size_up_right", 9},
    {"working", 11}, {"open_hand", 13},
};

constexpr const char* kSystemCursorPrefix = "system::";

} // namespace

// Fonts and texts.

void ReadFontAttributes(CSkinUIBuildContext& build, SFontRecord& font, const Attributes& attributes)
{
    if (font.m_Font == nullptr)
    {
        // A record made without a font starts from the default one.
        font.m_Font = SFontRecord::MakeDefault().m_Font;
    }
    Graphics::IFontDescription& description = font.m_Font->GetDescription();
    if (const char* face = attributes.GetValue("font_face"))
    {
        description.SetName(face);
    }
    // Without the "character" word the record keeps the mode it inherited. The old mode stays in
    // font.m_SizeMode until the size is worked out, because the check for mixed modes below
    // compares the two.
    const int mode = AttributeEquals(attributes, "font_size_mode", "character")
                         ? Graphics::kFontSizeModeCharacter
                         : font.m_SizeMode;
    int number = 0;
    const char* text = attributes.GetValue("font_size");
    if (Core::CCharString::ParseInt(text, &number, 10) == 0)
    {
        text = attributes.GetValue("font_height");
        if (Core::CCharString::ParseInt(text, &number, 10) == 0)
        {
            text = nullptr;
        }
    }
    // Here text is whichever attribute gave a number, so the sign and "%" tests and the warning
    // look at the same text that was parsed. Null means neither did, and the inherited size stays.
    if (text != nullptr)
    {
        const double scale = build.GetCurrentScale();
        // Held in 64 bits so that the sum and the product below cannot overflow before ClampToInt
        // narrows them.
        const std::int64_t current = description.GetSize();
        int size = 0;
        bool relative = true;
        // The sign test must come before the "%" test. With a current size of 12 and a scale of
        // 1.5, "+3" adds 4.5 rounded to 5 and gives 17; at scale 1, "-20" would give -8 and stops
        // at 0.
        if (std::strpbrk(text, "+-") != nullptr)
        {
            // A signed step, even one written with "%".
            size = std::max(0, ClampToInt(current + RoundHalfAway(scale * number)));
        }
        else if (std::strchr(text, '%') != nullptr)
        {
            // The enclosing size holds the scale already.
            size = ClampToInt(current * number / 100);
        }
        else
        {
            // A plain number ignores the inherited size: "11" at scale 1.5 is 16.5, which rounds
            // to 17. It cannot mix modes, so it is marked as not relative.
            size = RoundHalfAway(scale * number);
            relative = false;
        }
        // A relative size starts from a number measured in the record's mode but is stored under
        // the new one, so 12 plus 3 would be 15 of a different measure. The size is still applied
        // after the warning.
        if (relative && mode != font.m_SizeMode)
        {
            Core::CCharString warning(build.GetParser()->GetCurrentElementName());
            warning.Append(" font_size=");
            warning.Append(text);
            warning.Append(": mixing font size modes may result in unexpected font size");
            build.LogWarning(warning);
        }
        description.SetSize(std::min(size, kMaxFontSize), mode);
    }
    // Recorded even when no size was given, so a record copied from this one compares its own
    // relative size with this mode.
    font.m_SizeMode = mode;

    static constexpr std::pair<const char*, int> kWeights[] = {{"bold", Graphics::kFontWeightBoldValue},
                                                               {"normal", Graphics::kFontWeightRegular}};
    static constexpr std::pair<const char*, bool> kDecorations[] = {{"underline", true}, {"none", false}};
    static constexpr std::pair<const char*, bool> kStyles[] = {{"italic", true}, {"normal", false}};
    static constexpr std::pair<const char*, int> kQualities[] = {
        {"cleartype", Graphics::kFontQualityClearType},
        {"anti_alias", Graphics::kFontQualityAntiAlias},
        {"no_anti_alias", Graphics::kFontQualityNoAntiAlias},
        {"default", Graphics::kFontQualityDefault}};
    // The zero is a placeholder: the setter runs after a match alone, so an absent or unknown word
    // keeps the inherited weight. The quality below works the same way.
    int weight = 0;
    if (LookupWord(attributes, "font_weight", kWeights, weight))
    {
        description.SetWeight(weight);
    }
    // Shared by the underline and italic lookups. A value left by the first cannot leak into the
    // second, since each setter runs only when its own lookup has just written the flag.
    bool flag = false;
    if (LookupWord(attributes, "text_decoration", kDecorations, flag))
    {
        description.SetUnderline(flag);
    }
    if (LookupWord(attributes, "font_style", kStyles, flag))
    {
        description.SetItalic(flag);
    }
    int quality = 0;
    if (LookupWord(attributes, "font_quality", kQualities, quality))
    {
        description.SetQuality(quality);
    }
}

bool ReadTextAttributes(CSkinUIBuildContext& build, Graphics::CTextDrawer& drawer,
                        const Attributes& attributes)
{
    drawer.SetAutoSize(false);
    drawer.SetFont(*build.GetTopFont().m_Font);
    drawer.SetTextColor(build.GetTopTextColor());
    drawer.SetTransparent(true);
    static constexpr std::pair<const char*, std::int32_t> kFitModes[] = {
        {"truncate", Graphics::CTextDrawer::kFitTruncate},
        {"ellipsis", Graphics::CTextDrawer::kFitEllipsis},
        {"abbreviate", Graphics::CTextDrawer::kFitAbbreviate}};
    std::int32_t fitMode = 0;
    if (LookupWord(attributes, "fit_text", kFitModes, fitMode))
    {
        drawer.SetTextFitting(fitMode);
    }
    static constexpr std::pair<const char*, std::int32_t> kHorizontal[] = {{"left", 0}, {"right", 2}};
    static constexpr std::pair<const char*, std::int32_t> kVertical[] = {{"top", 0}, {"bottom", 2}};
    Graphics::STextFormat format;
    format.m_SingleLine = AttributeEquals(attributes, "multiline", "true") ? 0 : 1;
    format.m_WordBreak = AttributeEquals(attributes, "word_break", "true") ? 1 : 0;
    // 1 is centred, between the 0 and 2 of the word tables. It is set before the lookup, which
    // overwrites it on a match and otherwise leaves it.
    format.m_HorizontalAlignment = 1;
    LookupWord(attributes, "text_h_align", kHorizontal, format.m_HorizontalAlignment);
    format.m_VerticalAlignment = 1;
    LookupWord(attributes, "text_v_align", kVertical, format.m_VerticalAlignment);
    format.m_Angle = build.GetTopFontEscapement();
    drawer.SetTextFormat(format);
    return true;
}

bool ReadEditBoxAttributes(CSkinUIBuildContext& build, GUI::Widgets::CTextEditBoxBase& box,
                           const Attributes& attributes)
{
    box.SetTextColor(build.GetTopTextColor());
    // The box's present colour is the fallback, so without the attribute the box is given back
    // what it had.
    box.SetBackgroundColor(
        Containers::GetColorAttribute(attributes, "background_color", box.GetBackgroundColor()));
    box.SetEditBackgroundColor(
        Containers::GetColorAttribute(attributes, "background_color", box.GetEditBackgroundColor()));
    // Must follow the call above, whose result is its fallback: "background_color" alone colours
    // both backgrounds, and "background_edit_color" then replaces the editing one. In the opposite
    // order the general colour would win.
    box.SetEditBackgroundColor(
        Containers::GetColorAttribute(attributes, "background_edit_color", box.GetEditBackgroundColor()));
    box.SetBordered(!AttributeEquals(attributes, "show_edges", "false"));
    box.SetFont(*build.GetTopFont().m_Font);
    box.SetUpdateWhileTyping(AttributeEquals(attributes, "change_on_type", "true"));
    // Kept rather than returned at once, so the box is attached even when one of its attributes
    // was refused.
    const bool ok = ReadNativeWidgetAttributes(build, box, attributes);
    const Core::C2DSize size(GetExtentAttribute(attributes, "width", 100),
                             GetExtentAttribute(attributes, "height", 20));
    // The attachment stands on the left of the && on purpose: with ok first, a false ok would skip
    // the call and leave the box unattached.
    return AttachNativeWidget(build, box, attributes, SPlacement{.size = size, .applySize = true}, true) &&
           ok;
}

// Images.

namespace
{

// One place for what the loading report says about a skin's images.
void ReportImagesNotLoaded(CSkinUIBuildContext& build, Graphics::IGraphicResourcesManager& images)
{
    // The skin's image cache hands its first refusal over once: one message for the skin, however
    // many of its images go without.
    Core::CCharString file;
    std::int64_t budget = 0;
    if (images.TakeBudgetRefusal(file, budget))
    {
        Core::CCharString warning;
        // Megabytes are used when the budget divides evenly, so the figure shown is exact:
        // 67108864 reads "64 MB", while 1500000 reads "1500000 bytes".
        const bool megabytes = budget % (std::int64_t(1) << 20) == 0;
        warning.Format("'%s': image not loaded: the skin's images would take more than %lld %s",
                       file.GetString(), static_cast<long long>(megabytes ? budget >> 20 : budget),
                       megabytes ? "MB" : "bytes");
        build.LogWarning(warning);
    }
}

} // namespace

bool ReadImageAttribute(CSkinUIBuildContext& build, const Attributes& attributes, const char* name,
                        std::unique_ptr<Graphics::ISharedBitmap>& image,
                        std::unique_ptr<Graphics::ISharedBitmap>& hitTestImage)
{
    // A whole attribute name is the one-part case of the overload below.
    return ReadImageAttribute(build, attributes, std::vector<const char*>{name}, image, hitTestImage);
}

bool ReadImageAttribute(CSkinUIBuildContext& build, const Attributes& attributes,
                        const std::vector<const char*>& parts,
                        std::unique_ptr<Graphics::ISharedBitmap>& image,
                        std::unique_ptr<Graphics::ISharedBitmap>& hitTestImage)
{
    // Cleared before anything can return, so a caller reusing its pointers does not keep the
    // previous slot's bitmaps when this one loads nothing.
    image.reset();
    hitTestImage.reset();
    const bool ignoreBoth = AttributeEquals(attributes, "ignore_mask_files", "true");
    // This attribute has three meanings, hence the raw text: "true" drops the mask, "false"
    // demands the lookup, and anything else or nothing leaves the choice to the file's extension.
    const char* ignoreMaskText = attributes.GetValue("ignore_mask_file");
    const bool ignoreMask =
        ignoreBoth || (ignoreMaskText != nullptr && std::strcmp(ignoreMaskText, "true") == 0);
    const bool ignoreHitTestMask =
        ignoreBoth || AttributeEquals(attributes, "ignore_mouse_mask_file", "true");
    // One factor for the image, its mask and its hit-test image, so they are requested at the same
    // scale. A current scale of 1.5 with "image_scaling" 0.5 gives 0.75.
    const double scale =
        build.GetCurrentScale() * Containers::GetDoubleAttribute(attributes, "image_scaling", 1.0);

    const TextBuffer path(build.GetParser()->FindStateFile(attributes, parts));
    TextBuffer maskPath;
    const bool maskWanted = ignoreMaskText != nullptr && std::strcmp(ignoreMaskText, "false") == 0;
    // With neither ignore attribute set, "knob.bmp" gets a mask lookup and "knob.png" does not.
    // "ignore_mask_file" "false" brings it back for "knob.png", but "ignore_mask_files" "true"
    // wins over that.
    if (!ignoreMask &&
        (maskWanted || path == nullptr || *path.get() == 0 || !CarriesItsTransparency(path.get())))
    {
        maskPath.reset(build.GetParser()->FindCompanionFile(attributes, parts, {"_mask"}));
    }
    TextBuffer hitTestMaskPath;
    if (!ignoreHitTestMask)
    {
        hitTestMaskPath.reset(build.GetParser()->FindCompanionFile(attributes, parts, {"_mouse", "_mask"}));
    }
    // Without a resources manager nothing can be loaded: both images stay null, and false asks for
    // no alpha element.
    if (build.GetResourcesManager() == nullptr)
    {
        return false;
    }
    Graphics::IGraphicResourcesManager& images = build.GetResourcesManager()->GetGraphicResources();
    bool needsAlpha = false;
    image.reset(images.GetCompositeBitmap(path.get(), maskPath.get(), scale, &needsAlpha));
    // needsAlpha was filled in by the composite call above, so this choice has to come after it. A
    // mouse mask file that was found takes precedence over the image's own transparency.
    if (hitTestMaskPath != nullptr || !needsAlpha)
    {
        hitTestImage.reset(images.GetBitmap(hitTestMaskPath.get(), scale, nullptr));
    }
    else
    {
        hitTestImage.reset(images.GetAlphaBitmap(path.get(), scale));
    }
    // Asked after both loads, so a refusal by either one can be reported.
    ReportImagesNotLoaded(build, images);
    return needsAlpha;
}

// Cursors.

std::unique_ptr<GUI::CCursor> ReadCursorAttribute(CSkinUIBuildContext& build, const Attributes& attributes)
{
    const TextBuffer path(build.GetParser()->GetFileAttribute(attributes, "cursor", nullptr, nullptr));
    // No cursor was asked for, so this null comes without a warning, unlike the two failures
    // below.
    if (path == nullptr || *path.get() == 0)
    {
        return nullptr;
    }
    // The prefix is searched for anywhere in the text, not just at its start, so a folder put
    // before it does not hide it. The name is whatever follows: "system::hand" gives "hand".
    if (const char* system = std::strstr(path.get(), kSystemCursorPrefix))
    {
        const char* name = system + std::strlen(kSystemCursorPrefix);
        for (const SSystemCursor& cursor : kSystemCursors)
        {
            if (std::strcmp(name, cursor.m_Name) == 0)
            {
                return std::unique_ptr<GUI::CCursor>(GUI::CCursor::CreateStandard(cursor.m_Kind));
            }
        }
        Core::CCharString warning("'");
        warning.Append(name);
        warning.Append("': unknown system cursor. Using default cursor instead.");
        build.LogWarning(warning);
        // An unknown system name ends here and is not tried as a file.
        return nullptr;
    }
    std::unique_ptr<GUI::CCursor> cursor(build.GetResourcesManager() != nullptr
                                             ? build.GetResourcesManager()->GetCursor(path.get())
                                             : nullptr);
    // A missing resources manager ends up here as well and is reported like a file that did not
    // load.
    if (cursor == nullptr)
    {
        Core::CCharString warning("'");
        warning.Append(path.get());
        warning.Append("': could not load cursor. Using default cursor instead.");
        build.LogWarning(warning);
    }
    return cursor;
}

} // namespace Morvane::AppEngine
