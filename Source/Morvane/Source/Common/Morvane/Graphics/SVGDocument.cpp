/*
 * Turns SVG text into an SSVGDocument: shapes in document order whose outlines are cubic Bézier
 * paths with the transforms already applied. The helpers move a char pointer through
 * zero-terminated text; ApplyElementStyle folds attributes and style declarations into an
 * inherited SStyle, and CPathBuilder collects points in the element's own coordinates. CReader
 * ties them together: it checks the root, fixes the size and viewport, gathers the gradients, then
 * walks the tree and lets ReadShape and MakePaint produce the output. That order matters, since
 * lengths need the viewport and paints need the gradient map. Path points and copied gradient
 * stops draw on one budget per document. A bad root or size refuses the document, while a
 * malformed attribute normally costs just itself.
 */
#include "Morvane/Graphics/SVGDocument.h"

#include "Morvane/Core/RegularFile.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace Morvane::Graphics
{
namespace
{

constexpr const char* kSVGNamespace = "http://www.w3.org/2000/svg";
constexpr double kPi = 3.14159265358979323846;
// The control-point distance of a quarter ellipse drawn as one cubic.
constexpr double kKappa = 0.5522847498307936;
// Nothing a skin draws comes near this; larger numbers are treated as errors so that products of
// them stay finite.
constexpr double kMaxCoordinate = 1e9;

// x' = a·x + c·y + e, y' = b·x + d·y + f
struct STransform
{
    // The defaults are the identity. ParseTransform relies on this: translate sets just e and f,
    // skewX just c, and the other fields stay neutral.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // This transform applied after the other one.
    STransform operator*(const STransform& o) const
    {
        // The right operand acts first. translate(10,20) * scale(2) gives a = d = 2, e = 10, f =
        // 20 and takes (1,1) to (12,22); with the operands swapped the point would land on
        // (22,42).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.e + c * o.f + e,
                b * o.e + d * o.f + f};
    }
    void Apply(double x, double y, double& outX, double& outY) const
    {
        outX = a * x + c * y + e;
        outY = b * x + d * y + f;
    }
    double Determinant() const { return a * d - c * b; }
    // Leaves out untouched when it returns false, so callers must test the result before using it.
    bool Invert(STransform& out) const
    {
        const double determinant = Determinant();
        // The limit is relative to the size of the coefficients, so a tiny but regular scale still
        // inverts: a uniform scale s has determinant s² against a sum of 2s². The separate test
        // for zero catches the all-zero matrix, where both sides of the comparison are 0 and the
        // less-than fails.
        if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-12 * (a * a + b * b + c * c + d * d) ||
            determinant == 0.0)
        {
            return false;
        }
        // Inverse of the linear part, then the translation sent back through it. For scale 2 with
        // e = 10 the determinant is 4, so a = 2/4 = 0.5 and e = -10·2/4 = -5; x = 14 returns to 2.
        out = {d / determinant,
               -b / determinant,
               -c / determinant,
               a / determinant,
               (c * f - e * d) / determinant,
               (e * b - f * a) / determinant};
        return true;
    }
    // The average length of the two transformed unit axes, used to scale stroke widths, which have
    // one number for both directions. scale(2,4) gives 3.
    double MeanScale() const { return (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d)) / 2.0; }
};

// A fixed set of characters, independent of the locale. The terminating zero is not in it, which
// is what stops SkipSpaces at the end of the text.
bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

void SkipSpaces(const char*& p)
{
    while (IsSpace(*p))
    {
        ++p;
    }
}

// Accepts spaces with at most one comma among them. In "1,,2" the second comma stays in place and
// the following ReadNumber fails on it.
void SkipSeparators(const char*& p)
{
    SkipSpaces(p);
    if (*p == ',')
    {
        ++p;
        SkipSpaces(p);
    }
}

// One number in the SVG grammar (sign, digits, fraction, exponent), in any locale. False, with the
// position unchanged, when there is none or it is not finite or absurdly large.
bool ReadNumber(const char*& p, double& value)
{
    // Works on a copy of the position and stores it back on success alone, so a caller can try
    // something else at the same place after a failure.
    const char* cursor = p;
    SkipSpaces(cursor);
    bool negative = false;
    if (*cursor == '+' || *cursor == '-')
    {
        negative = *cursor == '-';
        ++cursor;
    }
    // The sign is kept apart because std::from_chars does not accept a leading plus; the digits
    // are parsed unsigned and negated at the end.
    const char* digits = cursor;
    while (*cursor >= '0' && *cursor <= '9')
    {
        ++cursor;
    }
    if (*cursor == '.')
    {
        ++cursor;
        while (*cursor >= '0' && *cursor <= '9')
        {
            ++cursor;
        }
    }
    // At least one digit is required: "5." and ".5" pass, while an empty run and a lone "." are
    // refused.
    if (cursor == digits || (cursor == digits + 1 && *digits == '.'))
    {
        return false;
    }
    // The e belongs to the number only when digits follow, with or without a sign. In "1e3" it is
    // an exponent; in "2em" and "2ex" the number ends after the 2 and the unit is left for
    // ReadLength.
    if ((*cursor == 'e' || *cursor == 'E') &&
        ((cursor[1] >= '0' && cursor[1] <= '9') ||
         ((cursor[1] == '+' || cursor[1] == '-') && cursor[2] >= '0' && cursor[2] <= '9')))
    {
        cursor += 2;
        while (*cursor >= '0' && *cursor <= '9')
        {
            ++cursor;
        }
    }
    double parsed = 0.0;
    // from_chars ignores the locale, so a decimal comma setting cannot change the result. A value
    // outside the range of double comes back as an error and counts as no number.
    const auto result = std::from_chars(digits, cursor, parsed);
    if (result.ec != std::errc() || !std::isfinite(parsed) || std::fabs(parsed) > kMaxCoordinate)
    {
        return false;
    }
    value = negative ? -parsed : parsed;
    p = cursor;
    return true;
}

bool NumberFromText(const char* text, double& value)
{
    if (text == nullptr)
    {
        return false;
    }
    const char* p = text;
    return ReadNumber(p, value);
}

// Selects the reference for percentages: the viewport's width, its height, or for sizes without a
// direction, such as radii and stroke widths, its normalised diagonal.
enum class EAxis
{
    kX,
    kY,
    kOther
};

// The viewport that percentages of lengths refer to.
struct SViewport
{
    double width = 100.0;
    double height = 100.0;
};

// A length in pixels at 96 dpi; percentages of the viewport's axis. False for no valid length.
bool ReadLength(const char* text, const SViewport& viewport, EAxis axis, double& value, bool* isPercent = nullptr)
{
    const char* p = text;
    double number = 0.0;
    if (text == nullptr || !ReadNumber(p, number))
    {
        return false;
    }
    double factor = 1.0;
    // The unit is everything up to the end of the text, so the text must hold a single length.
    // Trailing spaces are dropped, but "5 px" fails because the unit then reads " px".
    std::string_view unit(p);
    while (!unit.empty() && IsSpace(unit.back()))
    {
        unit.remove_suffix(1);
    }
    // Written as soon as a number was read, even if the unit turns out to be unknown; without a
    // number the caller's value stays as it was.
    if (isPercent != nullptr)
    {
        *isPercent = unit == "%";
    }
    if (unit.empty() || unit == "px")
    {
        factor = 1.0;
    }
    else if (unit == "pt")
    {
        factor = 96.0 / 72.0;
    }
    else if (unit == "pc")
    {
        factor = 16.0;
    }
    else if (unit == "mm")
    {
        factor = 96.0 / 25.4;
    }
    else if (unit == "cm")
    {
        factor = 96.0 / 2.54;
    }
    else if (unit == "in")
    {
        factor = 96.0;
    }
    else if (unit == "em")
    {
        // No font size is tracked, so em counts as a fixed 16 pixels and ex as half of that.
        factor = 16.0;
    }
    else if (unit == "ex")
    {
        factor = 8.0;
    }
    else if (unit == "%")
    {
        // The diagonal form is the root mean square of the two sides, so a square viewport gives
        // its side: in 100 by 100, 10% is 10 on every axis.
        const double reference = axis == EAxis::kX   ? viewport.width
                                 : axis == EAxis::kY ? viewport.height
                                                     : std::sqrt((viewport.width * viewport.width +
                                                                  viewport.height * viewport.height) / 2.0);
        factor = reference / 100.0;
    }
    else
    {
        return false;
    }
    value = number * factor;
    return std::isfinite(value);
}

struct SNamedColor
{
    const char* name;
    uint32_t rgb;
};

// The SVG colour keywords, sorted for the binary search.
constexpr SNamedColor kNamedColors[] = {
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkgrey", 0xA9A9A9}, {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000}, {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8F}, {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F}, {"darkslategrey", 0x2F4F4F}, {"darkturquoise", 0x00CED1}, {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969}, {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0}, {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF}, {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"green", 0x008000}, {"greenyellow", 0xADFF2F},
    {"grey", 0x808080}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4}, {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD}, {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF}, {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90}, {"lightgrey", 0xD3D3D3}, {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA}, {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899}, {"lightsteelblue", 0xB0C4DE}, {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00},
    {"limegreen", 0x32CD32}, {"linen", 0xFAF0E6}, {"magenta", 0xFF00FF}, {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA}, {"mediumblue", 0x0000CD}, {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB}, {"mediumseagreen", 0x3CB371}, {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A}, {"mediumturquoise", 0x48D1CC}, {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970}, {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD}, {"navy", 0x000080}, {"oldlace", 0xFDF5E6}, {"olive", 0x808000},
    {"olivedrab", 0x6B8E23}, {"orange", 0xFFA500}, {"orangered", 0xFF4500}, {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA}, {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093}, {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F},
    {"pink", 0xFFC0CB}, {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6}, {"purple", 0x800080},
    {"red", 0xFF0000}, {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D}, {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5}, {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32},
};

// Returns an owned string rather than a view, because the number readers need zero-terminated text
// and take the result through c_str().
std::string Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back()))
    {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Returns -1 for a character that is no hex digit, which ParseColor tests before it combines the
// digits.
int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
    {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f')
    {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F')
    {
        return ch - 'A' + 10;
    }
    return -1;
}

// A colour as 0xRRGGBB; false for text that is none of the accepted forms.
bool ParseColor(const std::string& text, uint32_t& rgb)
{
    if (!text.empty() && text[0] == '#')
    {
        int digits[6];
        const size_t count = text.size() - 1;
        // Refusing other lengths here also keeps the loop below inside the six-element array.
        if (count != 3 && count != 6)
        {
            return false;
        }
        for (size_t i = 0; i < count; ++i)
        {
            digits[i] = HexDigit(text[i + 1]);
            if (digits[i] < 0)
            {
                return false;
            }
        }
        if (count == 3)
        {
            // The short form doubles each digit: d·16 + d = d·17, so "#abc" becomes 0xAABBCC.
            rgb = uint32_t(digits[0] * 17) << 16 | uint32_t(digits[1] * 17) << 8 | uint32_t(digits[2] * 17);
        }
        else
        {
            rgb = uint32_t(digits[0] << 20 | digits[1] << 16 | digits[2] << 12 | digits[3] << 8 | digits[4] << 4 |
                           digits[5]);
        }
        return true;
    }
    if (text.compare(0, 4, "rgb(") == 0)
    {
        const char* p = text.c_str() + 4;
        uint32_t channels[3];
        for (int i = 0; i < 3; ++i)
        {
            double value = 0.0;
            // Channels may be separated by commas or by spaces alone; the first one has no
            // separator before it, though ReadNumber skips spaces itself.
            if (i > 0)
            {
                SkipSeparators(p);
            }
            if (!ReadNumber(p, value))
            {
                return false;
            }
            // The percent sign must follow its number directly. 50% becomes 127.5 and rounds to
            // 128.
            if (*p == '%')
            {
                value = value * 255.0 / 100.0;
                ++p;
            }
            // Clamping comes before the conversion to an unsigned byte value, so rgb(300,-5,0)
            // gives 255, 0, 0 instead of wrapping around.
            channels[i] = uint32_t(std::lround(std::clamp(value, 0.0, 255.0)));
        }
        SkipSpaces(p);
        if (*p != ')')
        {
            return false;
        }
        rgb = channels[0] << 16 | channels[1] << 8 | channels[2];
        return true;
    }
    // Keywords are matched in lower case. A new table entry must be lower case and in sorted
    // position, or the binary search will miss it and possibly its neighbours.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char ch) { return char(std::tolower((unsigned char)ch)); });
    const auto* end = std::end(kNamedColors);
    const auto* found = std::lower_bound(std::begin(kNamedColors), end, lower,
                                         [](const SNamedColor& entry, const std::string& name) { return name.compare(entry.name) > 0; });
    if (found != end && lower == found->name)
    {
        rgb = found->rgb;
        return true;
    }
    return false;
}

// A transform list; the transforms read before an error are kept.
STransform ParseTransform(const char* text)
{
    STransform result;
    if (text == nullptr)
    {
        return result;
    }
    const char* p = text;
    while (true)
    {
        // Separators between functions are optional. The loop ends at the first position where no
        // name starts, which includes the end of the text.
        SkipSeparators(p);
        const char* nameStart = p;
        while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
        {
            ++p;
        }
        const std::string_view name(nameStart, size_t(p - nameStart));
        if (name.empty())
        {
            break;
        }
        SkipSpaces(p);
        if (*p != '(')
        {
            break;
        }
        ++p;
        double values[6] = {0, 0, 0, 0, 0, 0};
        int count = 0;
        // Reads at most six numbers. A seventh leaves the position before something other than the
        // closing parenthesis, so the function is rejected below.
        while (count < 6)
        {
            SkipSeparators(p);
            if (!ReadNumber(p, values[count]))
            {
                break;
            }
            ++count;
        }
        SkipSpaces(p);
        if (*p != ')')
        {
            break;
        }
        ++p;
        STransform local;
        // A function counts only with a permitted number of arguments; a wrong count or an unknown
        // name falls to the last branch and ends the list with what was collected.
        if (name == "matrix" && count == 6)
        {
            local = {values[0], values[1], values[2], values[3], values[4], values[5]};
        }
        else if (name == "translate" && (count == 1 || count == 2))
        {
            local.e = values[0];
            local.f = count == 2 ? values[1] : 0.0;
        }
        else if (name == "scale" && (count == 1 || count == 2))
        {
            local.a = values[0];
            local.d = count == 2 ? values[1] : values[0];
        }
        else if (name == "rotate" && (count == 1 || count == 3))
        {
            const double angle = values[0] * kPi / 180.0;
            STransform rotation{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
            if (count == 3)
            {
                const STransform to{1, 0, 0, 1, values[1], values[2]};
                const STransform back{1, 0, 0, 1, -values[1], -values[2]};
                // Rotation about a point: move the point to the origin, rotate, move back.
                // rotate(90,10,10) therefore leaves (10,10) in place and takes (20,10) to (10,20).
                rotation = to * rotation * back;
            }
            local = rotation;
        }
        else if (name == "skewX" && count == 1)
        {
            local.c = std::tan(values[0] * kPi / 180.0);
        }
        else if (name == "skewY" && count == 1)
        {
            local.b = std::tan(values[0] * kPi / 180.0);
        }
        else
        {
            break;
        }
        // Appending on the right makes the last function in the text act first on a point, as SVG
        // nests them.
        result = result * local;
    }
    return result;
}

enum class EPaintSpec
{
    kNone,
    kColor,
    kReference
};

// A paint as declared. The reference is a gradient id without its "#"; it is looked up in
// MakePaint, once the shape's bounds are known.
struct SPaintSpec
{
    EPaintSpec type = EPaintSpec::kNone;
    uint32_t rgb = 0;
    std::string reference;
};

// The inherited style of an element; opacity is the product along the ancestors.
struct SStyle
{
    // SVG's initial values: fill is black and stroke, through SPaintSpec's own default, is none.
    SPaintSpec fill{EPaintSpec::kColor, 0, {}};
    SPaintSpec stroke;
    double fillOpacity = 1.0;
    double strokeOpacity = 1.0;
    double opacity = 1.0;
    double strokeWidth = 1.0;
    ESVGFillRule fillRule = ESVGFillRule::kNonZero;
    bool displayNone = false;
    bool hidden = false;
};

// A paint value; an unknown one leaves the paint as it was, as for an invalid declaration.
void ParsePaint(const std::string& value, SPaintSpec& paint)
{
    if (value == "none")
    {
        paint = SPaintSpec();
        return;
    }
    if (value.compare(0, 4, "url(") == 0)
    {
        // Takes the text between the parentheses: in "url(#a)" the close is at 6, giving "#a" and
        // the reference "a". Whatever follows the parenthesis is ignored.
        const size_t close = value.find(')');
        if (close == std::string::npos)
        {
            return;
        }
        std::string inside = Trimmed(std::string_view(value).substr(4, close - 4));
        // The length test keeps a single quote character from counting as both the opening and the
        // closing one.
        if (inside.size() >= 2 && (inside.front() == '\'' || inside.front() == '"') && inside.back() == inside.front())
        {
            inside = inside.substr(1, inside.size() - 2);
        }
        // References to ids in the same document are accepted; other targets leave the paint
        // unchanged.
        if (inside.empty() || inside[0] != '#')
        {
            return;
        }
        paint.type = EPaintSpec::kReference;
        paint.reference = inside.substr(1);
        return;
    }
    uint32_t rgb = 0;
    if (value == "currentColor")
    {
        rgb = 0;
    }
    else if (!ParseColor(value, rgb))
    {
        return;
    }
    paint.type = EPaintSpec::kColor;
    paint.rgb = rgb;
    paint.reference.clear();
}

double ClampUnit(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// A number or a percentage as a fraction; false for neither.
bool ReadFraction(const char* text, double& value)
{
    if (text == nullptr)
    {
        return false;
    }
    const char* p = text;
    if (!ReadNumber(p, value))
    {
        return false;
    }
    // Spaces are allowed before the percent sign, and other trailing text is ignored. "50%" and
    // "0.5" both give 0.5.
    SkipSpaces(p);
    if (*p == '%')
    {
        value /= 100.0;
    }
    return true;
}

// Presentation attributes and style declarations share one setter, so that both spell alike.
void ApplyProperty(const std::string& name, const std::string& value, SStyle& style, double& ownOpacity,
                   const SViewport& viewport)
{
    double number = 0.0;
    if (name == "fill")
    {
        ParsePaint(value, style.fill);
    }
    else if (name == "stroke")
    {
        ParsePaint(value, style.stroke);
    }
    else if (name == "fill-opacity" && ReadFraction(value.c_str(), number))
    {
        // The read is part of the condition, so a value that does not parse matches none of the
        // branches and the inherited setting survives.
        style.fillOpacity = ClampUnit(number);
    }
    else if (name == "stroke-opacity" && ReadFraction(value.c_str(), number))
    {
        style.strokeOpacity = ClampUnit(number);
    }
    else if (name == "opacity" && ReadFraction(value.c_str(), number))
    {
        // Stored apart from style.opacity, which already holds the ancestors' product. A second
        // declaration on the same element can then replace the first one instead of multiplying
        // with it.
        ownOpacity = ClampUnit(number);
    }
    else if (name == "fill-rule")
    {
        if (value == "evenodd")
        {
            style.fillRule = ESVGFillRule::kEvenOdd;
        }
        else if (value == "nonzero")
        {
            style.fillRule = ESVGFillRule::kNonZero;
        }
    }
    else if (name == "stroke-width" && ReadLength(value.c_str(), viewport, EAxis::kOther, number) && number >= 0.0)
    {
        style.strokeWidth = number;
    }
    else if (name == "display")
    {
        // Sticky on purpose of the inheritance rule: once an ancestor is not displayed, a
        // descendant cannot bring itself back. Visibility below differs, as a child may set itself
        // visible inside a hidden group.
        style.displayNone = style.displayNone || value == "none";
    }
    else if (name == "visibility")
    {
        if (value == "hidden" || value == "collapse")
        {
            style.hidden = true;
        }
        else if (value == "visible")
        {
            style.hidden = false;
        }
    }
}

// Splits "name:value;name:value" and applies the parts in order, so a later declaration of the
// same property wins. Parts without a colon are skipped.
void ApplyStyleDeclarations(const char* text, SStyle& style, double& ownOpacity, const SViewport& viewport)
{
    std::string_view rest(text);
    while (!rest.empty())
    {
        // Without a further semicolon find returns npos, and the minimum turns that into the rest
        // of the text. The same trick below keeps remove_prefix within the view.
        const size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view declaration = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const size_t colon = declaration.find(':');
        if (colon == std::string_view::npos)
        {
            continue;
        }
        ApplyProperty(Trimmed(declaration.substr(0, colon)), Trimmed(declaration.substr(colon + 1)), style, ownOpacity,
                      viewport);
    }
}

void ApplyElementStyle(const tinyxml2::XMLElement& element, SStyle& style, const SViewport& viewport)
{
    // Begins at 1 for each element. With an inherited opacity of 0.5, opacity="0.5" and
    // style="opacity:0.4", the second value replaces the first and the result is 0.5·0.4 = 0.2.
    double ownOpacity = 1.0;
    static const char* const kProperties[] = {"fill",         "stroke",      "fill-opacity", "stroke-opacity", "opacity",
                                              "fill-rule",    "stroke-width", "display",     "visibility"};
    for (const char* property : kProperties)
    {
        if (const char* value = element.Attribute(property))
        {
            ApplyProperty(property, Trimmed(value), style, ownOpacity, viewport);
        }
    }
    // Applied after the presentation attributes, so that the style attribute overrides them.
    if (const char* declarations = element.Attribute("style"))
    {
        ApplyStyleDeclarations(declarations, style, ownOpacity, viewport);
    }
    style.opacity *= ownOpacity;
}

// A gradient element as written: its own attributes, stops and reference, resolved on use.
struct SGradientElement
{
    bool linear = true;
    // The raw attribute texts. They are converted in MakePaint, since what a length or percentage
    // means depends on gradientUnits and on the shape being painted.
    std::map<std::string, std::string> attributes;
    std::vector<SSVGGradientStop> stops; // colours as 0xRRGGBB with the stop opacity in the top byte
    // Runs parallel to stops: entry i belongs to stops[i]. It stays a fraction so that it can be
    // multiplied by the shape's paint opacity before the one rounding to a byte.
    std::vector<double> stopOpacities;
    bool hasStops = false;
    std::string reference;
};

// The prefixed xlink spelling takes precedence when both are present; null means that the element
// refers to nothing.
const char* ReferenceOf(const tinyxml2::XMLElement& element)
{
    const char* href = element.Attribute("xlink:href");
    if (href == nullptr)
    {
        href = element.Attribute("href");
    }
    return href;
}

// A path under construction in the element's own coordinates.
class CPathBuilder
{
public:
    // Holds a reference to the reader's counter, so successive shapes share one allowance and the
    // counter must outlive the builder.
    explicit CPathBuilder(size_t& pointBudget) : m_PointBudget(pointBudget) {}

    // Stores a sub-path that is still open before starting the next one, then records the new
    // start, to which Close and later commands return.
    bool MoveTo(double x, double y)
    {
        Finish();
        m_Current.clear();
        m_Closed = false;
        m_StartX = x;
        m_StartY = y;
        return Add(x, y);
    }
    // A line is stored as a cubic with its control points at one and two thirds, so the outlines
    // have a single segment type. From (0,0) to (3,6) they are (1,2) and (2,4).
    bool LineTo(double x, double y)
    {
        // Must come before the last point is read, because after a close it is this call that puts
        // the start point back as the current one.
        EnsureStarted();
        const double x0 = m_LastX;
        const double y0 = m_LastY;
        return CubicTo(x0 + (x - x0) / 3.0, y0 + (y - y0) / 3.0, x0 + (x - x0) * 2.0 / 3.0, y0 + (y - y0) * 2.0 / 3.0, x,
                       y);
    }
    bool CubicTo(double x1, double y1, double x2, double y2, double x3, double y3)
    {
        EnsureStarted();
        // If the budget runs out in the middle, one or two points of the segment remain in the
        // sub-path; ReadShape cuts such a remainder off.
        return Add(x1, y1) && Add(x2, y2) && Add(x3, y3);
    }
    bool Close()
    {
        if (m_Current.empty())
        {
            return true;
        }
        bool ok = true;
        // The closing side is added only when the outline has not come back exactly to its start.
        // Ellipse ends on its first point and so gains no zero-length segment.
        if (m_LastX != m_StartX || m_LastY != m_StartY)
        {
            ok = LineTo(m_StartX, m_StartY);
        }
        // The flag must be set before Finish, which stores it with the points and then resets it.
        m_Closed = true;
        Finish();
        return ok;
    }
    // Ends the open sub-path; the points stay for the shape.
    void Finish()
    {
        if (!m_Current.empty())
        {
            m_Paths.push_back({std::move(m_Current), m_Closed});
            // A moved-from vector has an unspecified content, so it is cleared explicitly before
            // reuse; EnsureStarted depends on it being empty.
            m_Current.clear();
        }
        m_Closed = false;
    }
    std::vector<std::pair<std::vector<double>, bool>>& GetPaths() { return m_Paths; }
    double GetStartX() const { return m_StartX; }
    double GetStartY() const { return m_StartY; }

private:
    // A drawing command after a close continues from the sub-path's start.
    void EnsureStarted()
    {
        if (m_Current.empty())
        {
            m_Closed = false;
            // The result can be ignored: when the budget is already zero it stays zero, and the
            // caller's own Add fails as well. For "M0 0 L10 0 Z L5 5" this starts the second
            // sub-path at (0,0).
            Add(m_StartX, m_StartY);
        }
    }
    // The single place where points are stored, and thus where the budget is charged: one unit for
    // an x, y pair.
    bool Add(double x, double y)
    {
        if (m_PointBudget == 0)
        {
            return false;
        }
        --m_PointBudget;
        m_Current.push_back(x);
        m_Current.push_back(y);
        m_LastX = x;
        m_LastY = y;
        return true;
    }

    size_t& m_PointBudget;
    std::vector<std::pair<std::vector<double>, bool>> m_Paths;
    std::vector<double> m_Current;
    bool m_Closed = false;
    double m_StartX = 0, m_StartY = 0, m_LastX = 0, m_LastY = 0;
};

// Signed angle from u to v, from the cross and dot products. It lies between -π and π, and the
// vectors need not have unit length.
double VectorAngle(double ux, double uy, double vx, double vy)
{
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// An elliptical arc from the current point, as at most four cubics of a quarter turn or less.
bool ArcTo(CPathBuilder& builder, double x1, double y1, double rx, double ry, double angleDegrees, bool largeArc,
           bool sweep, double x2, double y2)
{
    // An arc that ends where it begins draws nothing, and this counts as success; a zero radius
    // below becomes a straight line. Both follow SVG's arc rules and keep the divisions further
    // down away from zero radii.
    if (x1 == x2 && y1 == y2)
    {
        return true;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0.0 || ry == 0.0)
    {
        return builder.LineTo(x2, y2);
    }
    const double phi = angleDegrees * kPi / 180.0;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (x1 - x2) / 2.0;
    const double dy = (y1 - y2) / 2.0;
    // The endpoints seen from their midpoint in the ellipse's unrotated axes: the first is (x1p,
    // y1p) and the second its negative.
    const double x1p = cosPhi * dx + sinPhi * dy;
    const double y1p = -sinPhi * dx + cosPhi * dy;
    const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    // The radii are too small to reach both points and are enlarged until they just do. From (0,0)
    // to (10,0) with radius 2, lambda is 25/4 = 6.25, so the radius grows by 2.5 to 5.
    if (lambda > 1.0)
    {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    const double denominator = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    // After enlarging the radii the numerator should be zero, but rounding can leave it slightly
    // negative; the maximum keeps the square root real.
    double coefficient = denominator > 0.0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0.0;
    // Two ellipses of the same radii pass through both points. The sign picks the centre that
    // suits the two flags.
    if (largeArc == sweep)
    {
        coefficient = -coefficient;
    }
    const double cxp = coefficient * rx * y1p / ry;
    const double cyp = -coefficient * ry * x1p / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (x1 + x2) / 2.0;
    const double cy = sinPhi * cxp + cosPhi * cyp + (y1 + y2) / 2.0;
    const double ux = (x1p - cxp) / rx;
    const double uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx;
    const double vy = (-y1p - cyp) / ry;
    const double theta = VectorAngle(1.0, 0.0, ux, uy);
    double delta = VectorAngle(ux, uy, vx, vy);
    // The angle found is the short way round in either direction. A full turn is added or removed
    // when its sign disagrees with the sweep flag: with sweep set, -90° becomes 270°.
    if (!sweep && delta > 0.0)
    {
        delta -= 2.0 * kPi;
    }
    else if (sweep && delta < 0.0)
    {
        delta += 2.0 * kPi;
    }
    // Must precede the segment count, since converting a NaN to int is undefined.
    if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy))
    {
        return builder.LineTo(x2, y2);
    }
    // The small subtraction absorbs rounding: a half turn that computes as just over two quarters
    // yields 2 segments instead of 3.
    const int segments = std::clamp(int(std::ceil(std::fabs(delta) / (kPi / 2.0) - 1e-9)), 1, 4);
    const double step = delta / segments;
    // Length of the tangent handles for an arc of this step on the unit circle. For a quarter turn
    // it is 4/3·tan(22.5°), about 0.5523, the same value as kKappa.
    const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
    // Takes a point of the unit circle to the scaled, rotated and shifted ellipse. Control points
    // can go through it too because the map is affine.
    auto map = [&](double ex, double ey, double& outX, double& outY) {
        outX = cx + rx * cosPhi * ex - ry * sinPhi * ey;
        outY = cy + rx * sinPhi * ex + ry * cosPhi * ey;
    };
    double angle = theta;
    for (int i = 0; i < segments; ++i)
    {
        const double next = angle + step;
        double c1x, c1y, c2x, c2y, ex, ey;
        map(std::cos(angle) - handle * std::sin(angle), std::sin(angle) + handle * std::cos(angle), c1x, c1y);
        map(std::cos(next) + handle * std::sin(next), std::sin(next) - handle * std::cos(next), c2x, c2y);
        map(std::cos(next), std::sin(next), ex, ey);
        // The last end point is taken from the input, so rounding in the trigonometry leaves no
        // gap before the next command or the close.
        if (i == segments - 1)
        {
            ex = x2;
            ey = y2;
        }
        if (!builder.CubicTo(c1x, c1y, c2x, c2y, ex, ey))
        {
            return false;
        }
        angle = next;
    }
    return true;
}

// Reads exactly one character, because flags may be written without separators. In "0 0110 10" the
// flags are 0 and 1 and the end point is 10, 10; ReadNumber would take "0110" as one number.
bool ReadFlag(const char*& p, bool& flag)
{
    SkipSeparators(p);
    if (*p != '0' && *p != '1')
    {
        return false;
    }
    flag = *p == '1';
    ++p;
    return true;
}

// Path data; on an error the commands read so far are kept, as browsers do.
void ParsePathData(const char* text, CPathBuilder& builder)
{
    const char* p = text;
    char command = 0;
    double x = 0, y = 0;
    double lastControlX = 0, lastControlY = 0;
    // The upper-case letter of the last command carried out, or zero before the first. S and T use
    // it to decide whether a control point can be reflected.
    char previous = 0;
    while (true)
    {
        SkipSeparators(p);
        // Tested before strchr, which would otherwise find the terminating zero in its string and
        // treat the end of the data as a command.
        if (*p == 0)
        {
            break;
        }
        if (std::strchr("MmLlHhVvCcSsQqTtAaZz", *p) != nullptr)
        {
            command = *p++;
            if (previous == 0 && command != 'M' && command != 'm')
            {
                break; // path data must start with a move-to
            }
        }
        else if (command == 0 || command == 'Z' || command == 'z')
        {
            // After a close this is also what ends the loop: Z reads no arguments, so repeating it
            // at a number would not advance the position.
            break; // numbers without a command
        }
        // Lower-case letters have the larger codes and mean coordinates relative to the current
        // point; absolute ones use a base of zero.
        const bool relative = command >= 'a';
        const double baseX = relative ? x : 0.0;
        const double baseY = relative ? y : 0.0;
        double v[7];
        auto read = [&](int count) {
            for (int i = 0; i < count; ++i)
            {
                SkipSeparators(p);
                if (!ReadNumber(p, v[i]))
                {
                    return false;
                }
            }
            return true;
        };
        bool ok = true;
        // Clears the bit that separates lower from upper case in ASCII, so both forms share one
        // case label.
        const char upper = char(command & ~0x20);
        switch (upper)
        {
        case 'M':
            ok = read(2) && builder.MoveTo(baseX + v[0], baseY + v[1]);
            if (ok)
            {
                x = baseX + v[0];
                y = baseY + v[1];
                // Further pairs are implicit line-tos.
                command = relative ? 'l' : 'L';
            }
            break;
        case 'L':
            ok = read(2) && builder.LineTo(baseX + v[0], baseY + v[1]);
            x = baseX + v[0];
            y = baseY + v[1];
            break;
        case 'H':
            ok = read(1) && builder.LineTo(baseX + v[0], y);
            x = baseX + v[0];
            break;
        case 'V':
            ok = read(1) && builder.LineTo(x, baseY + v[0]);
            y = baseY + v[0];
            break;
        case 'C':
            ok = read(6) && builder.CubicTo(baseX + v[0], baseY + v[1], baseX + v[2], baseY + v[3], baseX + v[4], baseY + v[5]);
            lastControlX = baseX + v[2];
            lastControlY = baseY + v[3];
            x = baseX + v[4];
            y = baseY + v[5];
            break;
        case 'S':
        {
            ok = read(4);
            // The first control point mirrors the previous cubic's second one about the current
            // point: at (10,0) after a control at (8,4) it is (12,-4). After a command of another
            // kind it is the current point itself.
            const bool follows = previous == 'C' || previous == 'S';
            const double c1x = follows ? 2 * x - lastControlX : x;
            const double c1y = follows ? 2 * y - lastControlY : y;
            ok = ok && builder.CubicTo(c1x, c1y, baseX + v[0], baseY + v[1], baseX + v[2], baseY + v[3]);
            lastControlX = baseX + v[0];
            lastControlY = baseY + v[1];
            x = baseX + v[2];
            y = baseY + v[3];
            break;
        }
        case 'Q':
        case 'T':
        {
            double qx, qy;
            if (upper == 'Q')
            {
                ok = read(4);
                qx = baseX + v[0];
                qy = baseY + v[1];
                // Moves the end point to where T reads its own, so that the code after the branch
                // serves both.
                v[0] = v[2];
                v[1] = v[3];
            }
            else
            {
                ok = read(2);
                const bool follows = previous == 'Q' || previous == 'T';
                qx = follows ? 2 * x - lastControlX : x;
                qy = follows ? 2 * y - lastControlY : y;
            }
            const double ex = baseX + v[0];
            const double ey = baseY + v[1];
            // Raises the quadratic to a cubic by going two thirds of the way from either end to
            // its control point. From (0,0) over (3,3) to (6,0) the controls are (2,2) and (4,2).
            ok = ok && builder.CubicTo(x + 2.0 / 3.0 * (qx - x), y + 2.0 / 3.0 * (qy - y), ex + 2.0 / 3.0 * (qx - ex),
                                       ey + 2.0 / 3.0 * (qy - ey), ex, ey);
            // Keeps the quadratic control point, not the derived cubic ones, because the
            // reflection of a following T is defined on it.
            lastControlX = qx;
            lastControlY = qy;
            x = ex;
            y = ey;
            break;
        }
        case 'A':
        {
            bool largeArc = false, sweep = false;
            // The three numbers are copied out of v before the end point is read, since that
            // second read reuses the same array.
            ok = read(3) && ReadFlag(p, largeArc) && ReadFlag(p, sweep);
            const double rx = v[0], ry = v[1], angle = v[2];
            ok = ok && read(2);
            ok = ok && ArcTo(builder, x, y, rx, ry, angle, largeArc, sweep, baseX + v[0], baseY + v[1]);
            x = baseX + v[0];
            y = baseY + v[1];
            break;
        }
        case 'Z':
            builder.Close();
            // Relative commands after a close count from the start of the sub-path just closed.
            x = builder.GetStartX();
            y = builder.GetStartY();
            break;
        default:
            ok = false;
            break;
        }
        if (!ok)
        {
            break;
        }
        previous = upper;
    }
    // Runs after errors as well, so the sub-path still open is kept with the segments that were
    // completed.
    builder.Finish();
}

// Points of a polyline or polygon; a trailing odd number is dropped.
void ParsePoints(const char* text, CPathBuilder& builder, bool close)
{
    if (text == nullptr)
    {
        return;
    }
    const char* p = text;
    bool first = true;
    double px = 0, py = 0;
    while (true)
    {
        SkipSeparators(p);
        if (!ReadNumber(p, px))
        {
            break;
        }
        SkipSeparators(p);
        if (!ReadNumber(p, py))
        {
            break;
        }
        // The first pair opens the outline and the later ones extend it; a false result means that
        // the point budget is used up.
        if (!(first ? builder.MoveTo(px, py) : builder.LineTo(px, py)))
        {
            break;
        }
        first = false;
    }
    // Closing needs at least one point. For a polygon this adds the last side when the list does
    // not repeat its first point.
    if (close && !first)
    {
        builder.Close();
    }
    builder.Finish();
}

// Four quarter arcs, from the right-most point towards positive y and back to it. Callers pass
// positive radii.
void Ellipse(CPathBuilder& builder, double cx, double cy, double rx, double ry)
{
    const double kx = rx * kKappa;
    const double ky = ry * kKappa;
    builder.MoveTo(cx + rx, cy);
    builder.CubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    builder.CubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    builder.CubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    builder.CubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    builder.Close();
}

// Reads one document. The prefix, gradient map and remaining point budget belong to that document,
// so ParseSVGText makes a new reader for each text.
class CReader
{
public:
    std::unique_ptr<SSVGDocument> Read(const tinyxml2::XMLDocument& xml)
    {
        const tinyxml2::XMLElement* root = xml.RootElement();
        // IsSVGRoot also stores the namespace prefix, so it has to run before LocalName is used on
        // the first child.
        if (root == nullptr || !IsSVGRoot(*root))
        {
            return nullptr;
        }
        auto document = std::make_unique<SSVGDocument>();
        double viewBox[4] = {0, 0, 0, 0};
        bool hasViewBox = false;
        if (const char* text = root->Attribute("viewBox"))
        {
            const char* p = text;
            int count = 0;
            while (count < 4)
            {
                SkipSeparators(p);
                if (!ReadNumber(p, viewBox[count]))
                {
                    break;
                }
                ++count;
            }
            // Four numbers and a positive width and height are required; ViewportTransform divides
            // by both. Otherwise the document is treated as having no viewBox.
            hasViewBox = count == 4 && viewBox[2] > 0.0 && viewBox[3] > 0.0;
        }
        // The 100 by 100 fallback remains in force only when there is neither a viewBox nor a
        // positive width and height.
        SViewport rootViewport{hasViewBox ? viewBox[2] : 100.0, hasViewBox ? viewBox[3] : 100.0};
        double width = 0.0, height = 0.0;
        if (!ReadSize(root->Attribute("width"), hasViewBox ? viewBox[2] : 0.0, width) ||
            !ReadSize(root->Attribute("height"), hasViewBox ? viewBox[3] : 0.0, height))
        {
            return nullptr;
        }
        document->m_Width = float(width);
        document->m_Height = float(height);
        if (!std::isfinite(document->m_Width) || !std::isfinite(document->m_Height))
        {
            return nullptr;
        }
        STransform transform;
        if (hasViewBox && width > 0.0 && height > 0.0)
        {
            transform = ViewportTransform(root->Attribute("preserveAspectRatio"), viewBox, width, height);
        }
        // Percentages refer to the viewBox, or without one to the document's own size.
        if (!hasViewBox && width > 0.0 && height > 0.0)
        {
            rootViewport = SViewport{width, height};
        }
        // Set before styles and shapes are read, because percentage lengths in them are resolved
        // against it at once.
        m_Viewport = rootViewport;
        CollectGradients(*root, 0);
        SStyle style;
        ApplyElementStyle(*root, style, m_Viewport);
        // The root's own transform acts first on the content, followed by the mapping from the
        // viewBox to the document's size.
        transform = transform * ParseTransform(root->Attribute("transform"));
        ReadChildren(*root, style, transform, 0, *document);
        return document;
    }

private:
    // An unprefixed root may omit its namespace, but a wrong one is refused. A prefixed root must
    // declare it: "svg:svg" stores the prefix "svg:" and needs a matching "xmlns:svg".
    bool IsSVGRoot(const tinyxml2::XMLElement& root)
    {
        const std::string_view name(root.Name());
        const size_t colon = name.find(':');
        if (colon == std::string_view::npos)
        {
            const char* ns = root.Attribute("xmlns");
            return name == "svg" && (ns == nullptr || std::strcmp(ns, kSVGNamespace) == 0);
        }
        m_Prefix = std::string(name.substr(0, colon + 1));
        const char* ns = root.Attribute(("xmlns:" + std::string(name.substr(0, colon))).c_str());
        return name.substr(colon + 1) == "svg" && ns != nullptr && std::strcmp(ns, kSVGNamespace) == 0;
    }

    // The element's name without the root's prefix; empty for an element of another namespace.
    std::string_view LocalName(const tinyxml2::XMLElement& element) const
    {
        std::string_view name(element.Name());
        if (m_Prefix.empty())
        {
            // An empty name equals none of the element names tested by the callers, so foreign
            // elements are passed over. With the prefix "svg:", "svg:rect" yields "rect" and a
            // plain "rect" yields nothing.
            return name.find(':') == std::string_view::npos ? name : std::string_view();
        }
        return name.substr(0, m_Prefix.size()) == m_Prefix ? name.substr(m_Prefix.size()) : std::string_view();
    }

    // A missing or percentage size comes from the viewBox; a negative or non-finite one fails.
    static bool ReadSize(const char* text, double fromViewBox, double& size)
    {
        bool percent = false;
        double value = 0.0;
        if (text == nullptr || !ReadLength(text, SViewport(), EAxis::kOther, value, &percent))
        {
            // Text that is not a length ("nan", "-inf") is refused; an absent size is not.
            if (text != nullptr && Trimmed(text) != "auto")
            {
                return false;
            }
            size = fromViewBox;
            return true;
        }
        size = percent ? fromViewBox : value;
        return std::isfinite(size) && size >= 0.0;
    }

    // Scales the viewBox into the given size and aligns the spare room. For "0 0 50 50" in 200 by
    // 100 the scales are 4 and 2; the default takes 2 and centres it with offsets 50 and 0. With
    // slice it takes 4, and the offsets are 0 and -50.
    static STransform ViewportTransform(const char* preserve, const double viewBox[4], double width, double height)
    {
        double alignX = 0.5, alignY = 0.5;
        bool none = false, slice = false;
        if (preserve != nullptr)
        {
            const std::string text = Trimmed(preserve);
            none = text.compare(0, 4, "none") == 0;
            slice = text.find("slice") != std::string::npos;
            if (text.size() >= 8 && text[0] == 'x')
            {
                // The alignment has a fixed layout: in "xMinYMax" characters 1 to 3 are "Min" and
                // 5 to 7 are "Max". Other words count as the middle.
                const std::string x = text.substr(1, 3);
                const std::string y = text.substr(5, 3);
                alignX = x == "Min" ? 0.0 : x == "Max" ? 1.0 : 0.5;
                alignY = y == "Min" ? 0.0 : y == "Max" ? 1.0 : 0.5;
            }
        }
        double scaleX = width / viewBox[2];
        double scaleY = height / viewBox[3];
        if (!none)
        {
            scaleX = scaleY = slice ? std::max(scaleX, scaleY) : std::min(scaleX, scaleY);
        }
        // The second term brings the viewBox's own origin to zero before the alignment offset
        // applies.
        const double offsetX = (width - viewBox[2] * scaleX) * (none ? 0.0 : alignX) - viewBox[0] * scaleX;
        const double offsetY = (height - viewBox[3] * scaleY) * (none ? 0.0 : alignY) - viewBox[1] * scaleY;
        return {scaleX, 0, 0, scaleY, offsetX, offsetY};
    }

    // Gradients may be used before they are defined, so all of them are gathered first.
    void CollectGradients(const tinyxml2::XMLElement& parent, int depth)
    {
        // Limits the recursion, so that deeply nested input cannot exhaust the stack; ReadChildren
        // has the same limit.
        if (depth >= kMaxSVGNesting)
        {
            return;
        }
        for (const auto* child = parent.FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
        {
            const std::string_view name = LocalName(*child);
            if (name == "linearGradient" || name == "radialGradient")
            {
                AddGradient(*child, name == "linearGradient");
            }
            else
            {
                CollectGradients(*child, depth + 1);
            }
        }
    }

    void AddGradient(const tinyxml2::XMLElement& element, bool linear)
    {
        const char* id = element.Attribute("id");
        // A gradient without an id cannot be referenced, and of several with the same id the first
        // in the document counts.
        if (id == nullptr || m_Gradients.count(id) != 0)
        {
            return;
        }
        SGradientElement gradient;
        gradient.linear = linear;
        for (const auto* attribute = element.FirstAttribute(); attribute != nullptr; attribute = attribute->Next())
        {
            gradient.attributes[attribute->Name()] = attribute->Value();
        }
        if (const char* href = ReferenceOf(element); href != nullptr && href[0] == '#')
        {
            gradient.reference = href + 1;
        }
        for (const auto* stop = element.FirstChildElement(); stop != nullptr; stop = stop->NextSiblingElement())
        {
            if (LocalName(*stop) != "stop")
            {
                continue;
            }
            // Marks that the element has stops of its own, which ends the search in StopsOf; a
            // gradient without them borrows those of the one it refers to.
            gradient.hasStops = true;
            double offset = 0.0;
            // The result may be ignored, since a missing or unreadable offset leaves the zero set
            // above.
            ReadFraction(stop->Attribute("offset"), offset);
            uint32_t rgb = 0;
            double opacity = 1.0;
            auto apply = [&](const std::string& name, const std::string& value) {
                double number = 0.0;
                if (name == "stop-color")
                {
                    ParseColor(value, rgb);
                }
                else if (name == "stop-opacity" && ReadFraction(value.c_str(), number))
                {
                    opacity = ClampUnit(number);
                }
            };
            for (const char* property : {"stop-color", "stop-opacity"})
            {
                if (const char* value = stop->Attribute(property))
                {
                    apply(property, Trimmed(value));
                }
            }
            // Read after the attributes, so declarations in style override them, in the same
            // manner as for shapes.
            if (const char* declarations = stop->Attribute("style"))
            {
                std::string_view rest(declarations);
                while (!rest.empty())
                {
                    const size_t end = std::min(rest.find(';'), rest.size());
                    const std::string_view declaration = rest.substr(0, end);
                    rest.remove_prefix(std::min(end + 1, rest.size()));
                    const size_t colon = declaration.find(':');
                    if (colon != std::string_view::npos)
                    {
                        apply(Trimmed(declaration.substr(0, colon)), Trimmed(declaration.substr(colon + 1)));
                    }
                }
            }
            gradient.stops.push_back({float(ClampUnit(offset)), rgb});
            gradient.stopOpacities.push_back(opacity);
        }
        m_Gradients.emplace(id, std::move(gradient));
    }

    // The value of a gradient attribute along its reference chain, which ends at a loop.
    const char* GradientAttribute(const SGradientElement& start, const char* name) const
    {
        const SGradientElement* gradient = &start;
        // The nearest element that has the attribute wins, and the search is repeated for each
        // attribute. The step limit makes a chain that refers back to itself end with null.
        for (int step = 0; gradient != nullptr && step < kMaxSVGNesting; ++step)
        {
            const auto found = gradient->attributes.find(name);
            if (found != gradient->attributes.end())
            {
                return found->second.c_str();
            }
            gradient = Referenced(*gradient);
        }
        return nullptr;
    }

    // The pointer leads into the map and stays valid, because entries are added only while the
    // gradients are collected, before shapes are read.
    const SGradientElement* Referenced(const SGradientElement& gradient) const
    {
        const auto found = m_Gradients.find(gradient.reference);
        return gradient.reference.empty() || found == m_Gradients.end() ? nullptr : &found->second;
    }

    // Stops are inherited as a whole: the first gradient in the chain with stops supplies the
    // complete list, without merging.
    const SGradientElement* StopsOf(const SGradientElement& start) const
    {
        const SGradientElement* gradient = &start;
        for (int step = 0; gradient != nullptr && step < kMaxSVGNesting; ++step)
        {
            if (gradient->hasStops)
            {
                return gradient;
            }
            gradient = Referenced(*gradient);
        }
        return nullptr;
    }

    // Every shape gets its own copy of the gradient's stops; the copies draw on the point budget, so
    // that many shapes sharing a long gradient cannot multiply it beyond the document's limits.
    SSVGPaint MakePaint(const SPaintSpec& declared, double paintOpacity, const double bounds[4],
                        const STransform& transform)
    {
        SSVGPaint paint;
        const uint32_t alpha = uint32_t(std::lround(ClampUnit(paintOpacity) * 255.0));
        if (declared.type == EPaintSpec::kColor)
        {
            paint.m_Type = ESVGPaintType::kColor;
            paint.m_Color = Pack(declared.rgb, alpha);
            return paint;
        }
        // A paint of none takes the same way out as an unknown id: both end up at end() and return
        // the paint as constructed.
        const auto found =
            declared.type == EPaintSpec::kReference ? m_Gradients.find(declared.reference) : m_Gradients.end();
        if (found == m_Gradients.end())
        {
            return paint; // a missing gradient paints nothing
        }
        const SGradientElement& element = found->second;
        auto gradient = std::make_shared<SSVGGradient>();
        const char* units = GradientAttribute(element, "gradientUnits");
        const bool userSpace = units != nullptr && Trimmed(units) == "userSpaceOnUse";
        STransform space = transform;
        SViewport viewport = m_Viewport;
        if (!userSpace)
        {
            // Box units: the unit square is laid over the shape's bounds, and the viewport becomes
            // 1 by 1, so 0.5 and 50% mean the same place.
            space = space * STransform{bounds[2] - bounds[0], 0, 0, bounds[3] - bounds[1], bounds[0], bounds[1]};
            viewport = SViewport{1.0, 1.0};
        }
        // The gradient's own transform works inside its unit system, so it is appended after the
        // box mapping and acts on points before it.
        space = space * ParseTransform(GradientAttribute(element, "gradientTransform"));
        // Looks a coordinate up along the reference chain and uses the fallback for one that is
        // absent or not a length. This lets fx and fy default to the centre already found.
        auto coordinate = [&](const char* name, EAxis axis, double fallback) {
            const char* text = GradientAttribute(element, name);
            double value = fallback;
            if (text != nullptr)
            {
                bool percent = false;
                if (!ReadLength(text, viewport, axis, value, &percent))
                {
                    value = fallback;
                }
                else if (percent && !userSpace)
                {
                    NumberFromText(text, value);
                    value /= 100.0;
                }
            }
            return value;
        };
        // Fallbacks in the units' own scale: 50 % and 100 % of the box or of the viewport.
        const double fullX = userSpace ? viewport.width : 1.0;
        const double fullY = userSpace ? viewport.height : 1.0;
        const double fullOther = userSpace ? std::sqrt((viewport.width * viewport.width + viewport.height * viewport.height) / 2.0)
                                           : 1.0;
        STransform unitToDrawing;
        bool degenerate = false;
        double focalX = 0.0, focalY = 0.0;
        if (element.linear)
        {
            paint.m_Type = ESVGPaintType::kLinearGradient;
            const double x1 = coordinate("x1", EAxis::kX, 0.0);
            const double y1 = coordinate("y1", EAxis::kY, 0.0);
            const double x2 = coordinate("x2", EAxis::kX, fullX);
            const double y2 = coordinate("y2", EAxis::kY, 0.0);
            const double dx = x2 - x1;
            const double dy = y2 - y1;
            degenerate = dx == 0.0 && dy == 0.0;
            // (0, 1) goes to the end; (1, 0) to the perpendicular of the same length.
            unitToDrawing = space * STransform{dy, -dx, dx, dy, x1, y1};
        }
        else
        {
            paint.m_Type = ESVGPaintType::kRadialGradient;
            const double cx = coordinate("cx", EAxis::kX, fullX / 2.0);
            const double cy = coordinate("cy", EAxis::kY, fullY / 2.0);
            const double r = coordinate("r", EAxis::kOther, fullOther / 2.0);
            const double fx = coordinate("fx", EAxis::kX, cx);
            const double fy = coordinate("fy", EAxis::kY, cy);
            degenerate = !(r > 0.0);
            unitToDrawing = space * STransform{r, 0, 0, r, cx, cy};
            space.Apply(fx, fy, focalX, focalY);
        }
        STransform drawingToUnit;
        // m_Transform holds the way back, from drawing coordinates to the unit gradient. For a
        // line from (0,0) to (10,0), the drawing point (5,0) gets y = 0.5, halfway along. Without
        // an inverse, for example over a box of zero height, m_Transform keeps its initial value.
        if (!degenerate && unitToDrawing.Invert(drawingToUnit))
        {
            const float values[6] = {float(drawingToUnit.a), float(drawingToUnit.b), float(drawingToUnit.c),
                                     float(drawingToUnit.d), float(drawingToUnit.e), float(drawingToUnit.f)};
            // A value that is finite as a double can overflow a float, so the matrix is copied
            // only when all six entries survived the conversion.
            if (std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); }))
            {
                std::copy(std::begin(values), std::end(values), gradient->m_Transform);
                // The focal point in unit-space directions: the linear part of the inverse maps it back.
                const STransform linear{unitToDrawing.a, unitToDrawing.b, unitToDrawing.c, unitToDrawing.d, 0, 0};
                STransform linearInverse;
                if (!element.linear && linear.Invert(linearInverse))
                {
                    double ux = 0, uy = 0;
                    linearInverse.Apply(focalX, focalY, ux, uy);
                    gradient->m_FocalX = float(ux);
                    gradient->m_FocalY = float(uy);
                }
            }
        }
        const char* spread = GradientAttribute(element, "spreadMethod");
        const std::string spreadText = spread != nullptr ? Trimmed(spread) : std::string();
        gradient->m_Spread = spreadText == "reflect"  ? ESVGSpread::kReflect
                             : spreadText == "repeat" ? ESVGSpread::kRepeat
                                                      : ESVGSpread::kPad;
        if (const SGradientElement* stops = StopsOf(element))
        {
            float previous = 0.0f;
            for (size_t i = 0; i < stops->stops.size() && m_PointBudget > 0; ++i, --m_PointBudget)
            {
                // Offsets must not decrease: one smaller than its predecessor is raised to it, so
                // 0.5 followed by 0.3 becomes 0.5 and 0.5.
                const float offset = std::max(previous, stops->stops[i].m_Offset);
                // The shape's fill or stroke opacity is worked into the stops here, which is why
                // shapes cannot share one gradient object. A stop at 0.5 in a fill at 0.5 gets
                // 0.25·255, rounded to 64.
                const uint32_t stopAlpha =
                    uint32_t(std::lround(ClampUnit(stops->stopOpacities[i] * ClampUnit(paintOpacity)) * 255.0));
                gradient->m_Stops.push_back({offset, Pack(stops->stops[i].m_Color, stopAlpha)});
                previous = offset;
            }
        }
        paint.m_Gradient = std::move(gradient);
        return paint;
    }

    // 0xRRGGBB and an alpha as bytes R, G, B, A from the least significant one up.
    static uint32_t Pack(uint32_t rgb, uint32_t alpha)
    {
        // For 0x336699 with alpha 0xFF the result is 0xFF996633.
        return (rgb >> 16 & 0xFF) | (rgb >> 8 & 0xFF) << 8 | (rgb & 0xFF) << 16 | alpha << 24;
    }

    void ReadChildren(const tinyxml2::XMLElement& parent, const SStyle& style, const STransform& transform, int depth,
                      SSVGDocument& document)
    {
        if (depth >= kMaxSVGNesting)
        {
            return;
        }
        for (const auto* child = parent.FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
        {
            const std::string_view name = LocalName(*child);
            // Skipped elements are not descended into, so shapes inside defs or an unsupported
            // container are not drawn.
            if (name != "g" && name != "path" && name != "rect" && name != "circle" && name != "ellipse" &&
                name != "line" && name != "polyline" && name != "polygon")
            {
                // defs hold gradients, gathered already; everything else is not drawn.
                continue;
            }
            // A copy per child, so that one element's settings reach its descendants but not its
            // siblings.
            SStyle childStyle = style;
            ApplyElementStyle(*child, childStyle, m_Viewport);
            const STransform childTransform = transform * ParseTransform(child->Attribute("transform"));
            if (name == "g")
            {
                ReadChildren(*child, childStyle, childTransform, depth + 1, document);
            }
            else
            {
                ReadShape(*child, name, childStyle, childTransform, document);
            }
        }
    }

    // A missing or invalid length counts as 0. For sizes and radii this means that the shape is
    // not drawn.
    double Length(const tinyxml2::XMLElement& element, const char* name, EAxis axis) const
    {
        double value = 0.0;
        return ReadLength(element.Attribute(name), m_Viewport, axis, value) ? value : 0.0;
    }

    void ReadShape(const tinyxml2::XMLElement& element, std::string_view name, const SStyle& style,
                   const STransform& transform, SSVGDocument& document)
    {
        CPathBuilder builder(m_PointBudget);
        if (name == "path")
        {
            if (const char* data = element.Attribute("d"))
            {
                ParsePathData(data, builder);
            }
        }
        else if (name == "rect")
        {
            const double x = Length(element, "x", EAxis::kX);
            const double y = Length(element, "y", EAxis::kY);
            const double w = Length(element, "width", EAxis::kX);
            const double h = Length(element, "height", EAxis::kY);
            // A negative value stands for "not given". One radius alone serves for both: rx="5"
            // without ry gives 5 and 5, and with neither both become 0.
            double rx = -1.0, ry = -1.0;
            ReadLength(element.Attribute("rx"), m_Viewport, EAxis::kX, rx);
            ReadLength(element.Attribute("ry"), m_Viewport, EAxis::kY, ry);
            if (rx < 0.0)
            {
                rx = std::max(ry, 0.0);
            }
            if (ry < 0.0)
            {
                ry = rx;
            }
            // Limited after the missing radius was filled in, so each is cut to its own side: with
            // a width of 8 and a height of 20, a radius of 5 becomes 4 and 5.
            rx = std::min(rx, w / 2.0);
            ry = std::min(ry, h / 2.0);
            if (w > 0.0 && h > 0.0)
            {
                if (rx > 0.0 && ry > 0.0)
                {
                    // Distance of the control points from the corner, the complement of kKappa: a
                    // radius of 10 gives about 4.48.
                    const double kx = rx * (1.0 - kKappa);
                    const double ky = ry * (1.0 - kKappa);
                    builder.MoveTo(x + rx, y);
                    builder.LineTo(x + w - rx, y);
                    builder.CubicTo(x + w - kx, y, x + w, y + ky, x + w, y + ry);
                    builder.LineTo(x + w, y + h - ry);
                    builder.CubicTo(x + w, y + h - ky, x + w - kx, y + h, x + w - rx, y + h);
                    builder.LineTo(x + rx, y + h);
                    builder.CubicTo(x + kx, y + h, x, y + h - ky, x, y + h - ry);
                    builder.LineTo(x, y + ry);
                    builder.CubicTo(x, y + ky, x + kx, y, x + rx, y);
                }
                else
                {
                    builder.MoveTo(x, y);
                    builder.LineTo(x + w, y);
                    builder.LineTo(x + w, y + h);
                    // The fourth side is left to Close, which adds it because the outline has not
                    // returned to its start.
                    builder.LineTo(x, y + h);
                }
                builder.Close();
            }
        }
        else if (name == "circle" || name == "ellipse")
        {
            const double cx = Length(element, "cx", EAxis::kX);
            const double cy = Length(element, "cy", EAxis::kY);
            const double rx = name == "circle" ? Length(element, "r", EAxis::kOther) : Length(element, "rx", EAxis::kX);
            const double ry = name == "circle" ? rx : Length(element, "ry", EAxis::kY);
            if (rx > 0.0 && ry > 0.0)
            {
                Ellipse(builder, cx, cy, rx, ry);
            }
        }
        else if (name == "line")
        {
            builder.MoveTo(Length(element, "x1", EAxis::kX), Length(element, "y1", EAxis::kY));
            builder.LineTo(Length(element, "x2", EAxis::kX), Length(element, "y2", EAxis::kY));
            builder.Finish();
        }
        else
        {
            ParsePoints(element.Attribute("points"), builder, name == "polygon");
        }
        builder.Finish();
        auto& paths = builder.GetPaths();
        if (paths.empty())
        {
            return;
        }
        // Starts inverted, so the first point sets all four limits. The box spans control points
        // as well as end points and is in the element's own coordinates, which MakePaint expects.
        double bounds[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (const auto& path : paths)
        {
            for (size_t i = 0; i + 1 < path.first.size(); i += 2)
            {
                bounds[0] = std::min(bounds[0], path.first[i]);
                bounds[1] = std::min(bounds[1], path.first[i + 1]);
                bounds[2] = std::max(bounds[2], path.first[i]);
                bounds[3] = std::max(bounds[3], path.first[i + 1]);
            }
        }
        SSVGShape shape;
        // Hidden shapes are still added to the document and carry a flag, instead of being
        // dropped.
        shape.m_Visible = !style.displayNone && !style.hidden;
        shape.m_FillRule = style.fillRule;
        shape.m_Opacity = float(style.opacity);
        shape.m_Fill = MakePaint(style.fill, style.fillOpacity, bounds, transform);
        shape.m_Stroke = MakePaint(style.stroke, style.strokeOpacity, bounds, transform);
        // The points are stored transformed, so the width has to be scaled along with them.
        const float strokeWidth = float(style.strokeWidth * transform.MeanScale());
        shape.m_StrokeWidth = std::isfinite(strokeWidth) ? strokeWidth : 0.0f;
        for (const auto& path : paths)
        {
            SSVGPath made;
            made.m_Closed = path.second;
            made.m_Points.reserve(path.first.size());
            for (size_t i = 0; i + 1 < path.first.size(); i += 2)
            {
                double x = 0, y = 0;
                transform.Apply(path.first[i], path.first[i + 1], x, y);
                const float fx = float(x);
                const float fy = float(y);
                // A transform can still carry points out of range: such a path ends there.
                if (!std::isfinite(fx) || !std::isfinite(fy))
                {
                    break;
                }
                made.m_Points.push_back(fx);
                made.m_Points.push_back(fy);
            }
            // Only whole cubic segments are kept.
            const size_t points = made.m_Points.size() / 2;
            // A valid path has one start point plus three per segment. Six points are cut to 1 +
            // 5/3·3 = 4, the start and one whole cubic; a single point stays as it is.
            made.m_Points.resize(points == 0 ? 0 : (1 + (points - 1) / 3 * 3) * 2);
            if (!made.m_Points.empty())
            {
                shape.m_Paths.push_back(std::move(made));
            }
        }
        // A shape whose paths all lost their points is left out.
        if (!shape.m_Paths.empty())
        {
            document.m_Shapes.push_back(std::move(shape));
        }
    }

    std::string m_Prefix;
    SViewport m_Viewport;
    std::map<std::string, SGradientElement> m_Gradients;
    // Shared by the path builders and the stop copies in MakePaint, which bounds the memory of the
    // whole document rather than of one shape.
    size_t m_PointBudget = kMaxSVGPoints;
};

} // namespace

std::unique_ptr<SSVGDocument> ParseSVGText(const char* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    const size_t length = std::strlen(text);
    // Checked before parsing, so an oversized text does not get as far as building an XML tree.
    if (length > kMaxSVGTextBytes)
    {
        return nullptr;
    }
    tinyxml2::XMLDocument xml;
    if (xml.Parse(text, length) != tinyxml2::XML_SUCCESS)
    {
        return nullptr;
    }
    return CReader().Read(xml);
}

std::unique_ptr<SSVGDocument> ParseSVGFile(const char* path)
{
    if (path == nullptr)
    {
        return nullptr;
    }
    // A skin names its drawings: only a regular file is read, a FIFO would block the editor.
    std::FILE* file = Core::OpenRegularFileForReading(path);
    if (file == nullptr)
    {
        return nullptr;
    }
    std::string content;
    char chunk[65536];
    size_t read = 0;
    bool tooLarge = false;
    while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
    {
        // Tested before the chunk is appended, so the buffer stays within the limit. Leaving the
        // loop instead of returning lets the one fclose below serve both outcomes.
        if (content.size() + read > kMaxSVGTextBytes)
        {
            tooLarge = true;
            break;
        }
        content.append(chunk, read);
    }
    std::fclose(file);
    // ParseSVGText measures its input with strlen and would see just the part before an embedded
    // zero byte, so such a file is refused.
    if (tooLarge || content.find('\0') != std::string::npos)
    {
        return nullptr;
    }
    return ParseSVGText(content.c_str());
}

} // namespace Morvane::Graphics
