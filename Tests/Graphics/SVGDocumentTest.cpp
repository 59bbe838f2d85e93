/*
 * Parses small SVG texts and checks the document they give: a size in pixels and a flat list of
 * shapes with paths, paints and resolved style. Points are compared as stored, with the view box
 * and all transforms already applied. A path is a list of x, y pairs, one start point and then
 * three points for each cubic segment, so the expected counts have the form 1 + 3n. Most tests run
 * a table of cases through helpers that wrap an element in a fixed root. The last two use
 * malformed, cyclic, deeply nested or very long input and check that the result stays finite and
 * bounded.
 */
#include "Morvane/Graphics/SVGDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace Morvane::Graphics;

namespace
{

std::unique_ptr<SSVGDocument> Parse(const std::string& text)
{
    return ParseSVGText(text.c_str());
}

// The document of one element inside a bare svg root of 100 by 100.
std::unique_ptr<SSVGDocument> ParseElement(const std::string& element)
{
    // The root has a fixed size and no view box, so the coordinates in an element come out
    // unscaled and percentages refer to 100.
    return Parse("<svg width='100' height='100'>" + element + "</svg>");
}

// The result points into the document, which must stay alive while it is used. With no shapes,
// at() throws and the test fails there instead of reading past the end.
const SSVGShape& OnlyShape(const SSVGDocument& document)
{
    EXPECT_EQ(document.m_Shapes.size(), 1u);
    return document.m_Shapes.at(0);
}

// Returns a copy, because the document dies with this call. An empty result can mean a failed
// parse, no shape or no path, so callers check the size before they index.
std::vector<float> PointsOf(const std::string& element)
{
    const auto document = ParseElement(element);
    if (document == nullptr || document->m_Shapes.empty() || document->m_Shapes[0].m_Paths.empty())
    {
        return {};
    }
    return document->m_Shapes[0].m_Paths[0].m_Points;
}

// The stored gradient transform applied to a drawing point.
std::pair<double, double> ToUnit(const SSVGGradient& gradient, double x, double y)
{
    // Six numbers in the order of SVG's matrix(): x and y are multiplied by the pairs t[0], t[1]
    // and t[2], t[3], and t[4], t[5] is the offset.
    const float* t = gradient.m_Transform;
    return {t[0] * x + t[2] * y + t[4], t[1] * x + t[3] * y + t[5]};
}

const SSVGGradient& FillGradient(const SSVGDocument& document)
{
    const SSVGPaint& fill = OnlyShape(document).m_Fill;
    EXPECT_NE(fill.m_Gradient, nullptr);
    // Gives the function something to refer to when the fill has no gradient. The expectation
    // above has already failed by then, and the caller can go on without a null pointer.
    static const SSVGGradient kNone;
    return fill.m_Gradient != nullptr ? *fill.m_Gradient : kNone;
}

} // namespace

TEST(SVGDocumentTest, TheRootMustBeSvgInTheSVGNamespaceOrNone)
{
    struct Case
    {
        const char* text;
        bool parses;
    };
    // The namespace decides and the prefix does not: a root in the SVG namespace is accepted with
    // or without a prefix, one in another namespace is refused. Text that is not well-formed XML
    // gives null, with no partial document.
    const Case cases[] = {
        {"<svg/>", true},
        {"<svg xmlns='http://www.w3.org/2000/svg'/>", true},
        {"<s:svg xmlns:s='http://www.w3.org/2000/svg'/>", true},
        {"<svg xmlns='http://example.com/other'/>", false},
        {"<s:svg xmlns:s='http://example.com/other'/>", false},
        {"<html/>", false},
        {"not xml at all", false},
        {"<svg><rect></svg>", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Parse(c.text) != nullptr, c.parses) << c.text;
    }
    EXPECT_EQ(ParseSVGText(nullptr), nullptr);
    EXPECT_EQ(ParseSVGFile(nullptr), nullptr);
    EXPECT_EQ(ParseSVGFile("/no/such/file.svg"), nullptr);

    // Elements of a prefixed root are read under its prefix.
    const auto prefixed =
        Parse("<s:svg xmlns:s='http://www.w3.org/2000/svg'><s:rect width='1' height='1'/><rect width='1' height='1'/></s:svg>");
    ASSERT_NE(prefixed, nullptr);
    // Only one of the two rectangles counts. The one without a prefix is in no namespace here, so
    // it is skipped.
    EXPECT_EQ(prefixed->m_Shapes.size(), 1u);
}

TEST(SVGDocumentTest, TheSizeIsInPixelsAt96DpiAndFallsBackToTheViewBox)
{
    struct Case
    {
        const char* attributes;
        float width;
        float height;
    };
    // An inch is 96 pixels, and 72pt, 6pc, 25.4mm and 2.54cm are each one inch. Percentages count
    // as no size and fall back to the view box, each side by itself: width 12 with a 30 by 20 view
    // box gives 12 by 20. An explicit height of 0 is kept.
    const Case cases[] = {
        {"width='10' height='20px'", 10, 20},
        {"width='1in' height='72pt'", 96, 96},
        {"width='6pc' height='25.4mm'", 96, 96},
        {"width='2.54cm' height='0'", 96, 0},
        {"viewBox='0 0 30 20'", 30, 20},
        {"width='100%' height='50%' viewBox='5 5 30 20'", 30, 20},
        {"width='12' viewBox='0,0,30,20'", 12, 20},
        {"", 0, 0},
    };
    for (const Case& c : cases)
    {
        const auto document = Parse(std::string("<svg ") + c.attributes + "/>");
        ASSERT_NE(document, nullptr) << c.attributes;
        EXPECT_FLOAT_EQ(document->m_Width, c.width) << c.attributes;
        EXPECT_FLOAT_EQ(document->m_Height, c.height) << c.attributes;
    }
}

TEST(SVGDocumentTest, TheViewBoxMapsToTheSizeUnderPreserveAspectRatio)
{
    // The viewBox 0 0 10 10 in a 20 by 10 document: the corners of a rectangle covering it.
    struct Case
    {
        const char* preserve;
        float left, top, right, bottom;
    };
    // With meet, the scale is the smaller of 20 / 10 and 10 / 10, so the box stays 10 wide and the
    // 10 units left over are split by the alignment: xMid starts at 5, xMax at 10. With slice it
    // is the larger, 2, so the box is 20 high and overflows by 10: yMid starts at -5, yMax at -10.
    // With none, each axis has its own scale. Leaving out the second word means meet.
    const Case cases[] = {
        {nullptr, 5, 0, 15, 10},
        {"xMidYMid meet", 5, 0, 15, 10},
        {"xMinYMin meet", 0, 0, 10, 10},
        {"xMaxYMax", 10, 0, 20, 10},
        {"none", 0, 0, 20, 10},
        {"xMidYMid slice", 0, -5, 20, 15},
        {"xMinYMax slice", 0, -10, 20, 10},
    };
    for (const Case& c : cases)
    {
        std::string text = "<svg width='20' height='10' viewBox='0 0 10 10'";
        if (c.preserve != nullptr)
        {
            text += std::string(" preserveAspectRatio='") + c.preserve + "'";
        }
        text += "><rect width='10' height='10'/></svg>";
        const auto document = Parse(text);
        ASSERT_NE(document, nullptr);
        const std::vector<float>& p = OnlyShape(*document).m_Paths.at(0).m_Points;
        ASSERT_GE(p.size(), 8u);
        EXPECT_FLOAT_EQ(p[0], c.left) << (c.preserve ? c.preserve : "default");
        EXPECT_FLOAT_EQ(p[1], c.top) << (c.preserve ? c.preserve : "default");
        // The third corner, after two straight segments of three points each.
        EXPECT_FLOAT_EQ(p[12], c.right) << (c.preserve ? c.preserve : "default");
        EXPECT_FLOAT_EQ(p[13], c.bottom) << (c.preserve ? c.preserve : "default");
    }
    // The viewBox's origin moves to the top-left corner.
    EXPECT_EQ(PointsOf("").size(), 0u);
    const auto moved = Parse("<svg width='10' height='10' viewBox='5 5 10 10'><rect x='5' y='5' width='1' height='1'/></svg>");
    ASSERT_NE(moved, nullptr);
    EXPECT_FLOAT_EQ(OnlyShape(*moved).m_Paths[0].m_Points[0], 0);
    EXPECT_FLOAT_EQ(OnlyShape(*moved).m_Paths[0].m_Points[1], 0);
}

TEST(SVGDocumentTest, StraightSegmentsBecomeCubicsAndClosingReturnsToTheStart)
{
    const std::vector<float> line = PointsOf("<path d='M10 20 L40 20'/>");
    // The control points of a straight segment lie at its thirds: from 10 to 40 they are 20 and
    // 30.
    EXPECT_EQ(line, (std::vector<float>{10, 20, 20, 20, 30, 20, 40, 20}));

    const auto document = ParseElement("<path d='m10 10 30 0 0 30z M0 0 H9 V9 h-9 v-9 Z'/>");
    ASSERT_NE(document, nullptr);
    const SSVGShape& shape = OnlyShape(*document);
    ASSERT_EQ(shape.m_Paths.size(), 2u);
    // The implicit relative line-tos, then the segment back to the start that closing adds.
    const SSVGPath& triangle = shape.m_Paths[0];
    EXPECT_TRUE(triangle.m_Closed);
    // Two line-tos and the closing segment. Segments end at points 3, 6 and 9, whose x values are
    // at indices 6, 12 and 18.
    ASSERT_EQ(triangle.GetPointCount(), 1 + 3 * 3);
    EXPECT_FLOAT_EQ(triangle.m_Points[6], 40);
    EXPECT_FLOAT_EQ(triangle.m_Points[7], 10);
    EXPECT_FLOAT_EQ(triangle.m_Points[12], 40);
    EXPECT_FLOAT_EQ(triangle.m_Points[13], 40);
    EXPECT_FLOAT_EQ(triangle.m_Points[18], 10);
    EXPECT_FLOAT_EQ(triangle.m_Points[19], 10);
    // A path that already ends at its start gets no extra segment.
    const SSVGPath& square = shape.m_Paths[1];
    EXPECT_TRUE(square.m_Closed);
    // Four drawn sides and nothing for the closing, since the last one already returned to (0, 0).
    EXPECT_EQ(square.GetPointCount(), 1 + 4 * 3);
}

TEST(SVGDocumentTest, EveryPathCommandReadsAbsoluteAndRelative)
{
    // Each path's points after its start, checked by the segment's end and, where it matters, a
    // control point.
    struct Case
    {
        const char* data;
        // Counts the start point too, so one segment is 4 points and two are 7.
        int points;
        int index; // the point checked
        float x, y;
    };
    // A quadratic curve becomes a cubic whose control points lie two thirds of the way to the
    // original one: from (0, 0) towards (30, 30) that is (20, 20). The short forms mirror the last
    // control point: (30, 30) mirrored at (60, 0) is (90, -30), and two thirds of the way there is
    // (80, -20). With no curve before it, T uses the current point instead. The half circles come
    // out as two segments, so point 3 is the top or bottom of the arc and shows which way it was
    // swept.
    const Case cases[] = {
        {"M0 0 Q30 30 60 0", 4, 1, 20, 20},
        {"M0 0 Q30 30 60 0", 4, 2, 40, 20},
        {"M0 0 q30 30 60 0 t60 0", 7, 4, 80, -20},
        {"M0 0 Q30 30 60 0 T120 0", 7, 6, 120, 0},
        {"M0 0 C0 10 20 10 20 0 S40 -10 40 0", 7, 4, 20, -10},
        {"M0 0 c0 10 20 10 20 0 s20 -10 20 0", 7, 6, 40, 0},
        {"M0 0 T10 0", 4, 1, 0, 0},
        {"M0 0 A10 10 0 0 1 20 0", 7, 3, 10, -10},
        {"M0 0 A10 10 0 0 1 20 0", 7, 6, 20, 0},
        {"M0 0 a10 10 0 0 0 20 0", 7, 3, 10, 10},
        {"M0 0 a10 10 0 1020 0", 7, 3, 10, 10}, // flags without separators
        {"M0 0 A1 1 0 0 1 20 0", 7, 3, 10, -10}, // radii too small are scaled up
        {"M0 0 A0 10 0 0 1 20 0", 4, 3, 20, 0},  // a zero radius is a straight line
        {"M5 5 L10 0 L20 x L30 0", 4, 3, 10, 0}, // read up to the error
        {"M1.5.5 L-2-2", 4, 0, 1.5f, 0.5f},
        {"M1e1 0 L2E1 0", 4, 3, 20, 0},
    };
    for (const Case& c : cases)
    {
        const std::vector<float> points = PointsOf(std::string("<path d='") + c.data + "'/>");
        // Stops the test on a wrong count, which keeps the indexing below in range.
        ASSERT_EQ(int(points.size()), c.points * 2) << c.data;
        EXPECT_NEAR(points[size_t(c.index) * 2], c.x, 1e-4) << c.data;
        EXPECT_NEAR(points[size_t(c.index) * 2 + 1], c.y, 1e-4) << c.data;
    }
}

TEST(SVGDocumentTest, BasicShapesBecomePaths)
{
    struct Case
    {
        const char* element;
        int points;
        bool closed;
        float startX, startY;
    };
    // A rectangle has four segments, 1 + 4 × 3 = 13 points, and rounded corners add four more,
    // giving 25. A rounded rectangle starts after its first corner, at x + rx = 3, and circles and
    // ellipses start at their rightmost point. A missing radius takes the value of the other, so
    // ry = 20 on a 10 by 6 rectangle gives rx = 20, cut to 5. The polygon gets a closing segment
    // that the polyline does not.
    const Case cases[] = {
        {"<rect x='1' y='2' width='10' height='5'/>", 13, true, 1, 2},
        {"<rect x='1' y='2' width='10' height='6' rx='2'/>", 25, true, 3, 2},
        {"<rect x='0' y='0' width='10' height='6' ry='20'/>", 25, true, 5, 0}, // radii clamp to half
        {"<circle cx='10' cy='10' r='5'/>", 13, true, 15, 10},
        {"<ellipse cx='10' cy='10' rx='5' ry='2'/>", 13, true, 15, 10},
        {"<line x1='1' y1='2' x2='7' y2='8'/>", 4, false, 1, 2},
        {"<polyline points='0,0 10,0 10,10'/>", 7, false, 0, 0},
        {"<rect x='10%' y='50%' width='50%' height='10%'/>", 13, true, 10, 50}, // of the 100 by 100 document
        {"<polygon points='0 0 10 0 10 10'/>", 10, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        const auto document = ParseElement(c.element);
        ASSERT_NE(document, nullptr) << c.element;
        const SSVGPath& path = OnlyShape(*document).m_Paths.at(0);
        EXPECT_EQ(path.GetPointCount(), c.points) << c.element;
        EXPECT_EQ(path.m_Closed, c.closed) << c.element;
        EXPECT_FLOAT_EQ(path.m_Points[0], c.startX) << c.element;
        EXPECT_FLOAT_EQ(path.m_Points[1], c.startY) << c.element;
    }
    // Degenerate shapes, and the elements that are not drawn with everything inside them.
    const auto skipped = ParseElement(
        "<rect width='0' height='5'/><circle r='0'/><text><tspan>a</tspan></text><image width='5' height='5'/>"
        "<use href='#r'/><clipPath><rect width='5' height='5'/></clipPath><mask><rect width='5' height='5'/></mask>"
        "<pattern><rect width='5' height='5'/></pattern><filter><rect width='5' height='5'/></filter>"
        "<defs><rect id='r' width='5' height='5'/></defs>");
    ASSERT_NE(skipped, nullptr);
    // The use element adds nothing either, although the rectangle it names exists.
    EXPECT_TRUE(skipped->m_Shapes.empty());
}

TEST(SVGDocumentTest, StylesInheritThroughGroupsAndDeclarationsWin)
{
    const auto document = Parse(
        "<svg width='10' height='10'>"
        "<g fill='red' opacity='0.5' stroke='blue' style='stroke-width:2' transform='scale(2,4)'>"
        "<rect width='1' height='1' opacity='0.5' fill-opacity='0.5' fill-rule='evenodd'/>"
        "<rect width='1' height='1' fill='red' style='fill: #00f ; stroke:none'/>"
        "</g>"
        "<rect width='1' height='1'/>"
        "<g display='none'><rect width='1' height='1' display='inline'/></g>"
        "<g visibility='hidden'><rect width='1' height='1'/><rect width='1' height='1' visibility='visible'/></g>"
        "</svg>");
    ASSERT_NE(document, nullptr);
    // Hidden shapes stay in the list with m_Visible cleared, so all six rectangles are counted.
    ASSERT_EQ(document->m_Shapes.size(), 6u);
    const SSVGShape& inherited = document->m_Shapes[0];
    // Opacity is not replaced on the way down but multiplied: 0.5 of the group by 0.5 of the
    // rectangle.
    EXPECT_FLOAT_EQ(inherited.m_Opacity, 0.25f);
    EXPECT_EQ(inherited.m_Fill.m_Type, ESVGPaintType::kColor);
    // Colours are stored with alpha in the top byte, then blue, green and red, so red is the
    // lowest byte.
    EXPECT_EQ(inherited.m_Fill.m_Color, 0x800000FFu); // red at round(0.5 × 255)
    EXPECT_EQ(inherited.m_Stroke.m_Color, 0xFFFF0000u);
    EXPECT_EQ(inherited.m_FillRule, ESVGFillRule::kEvenOdd);
    EXPECT_FLOAT_EQ(inherited.m_StrokeWidth, 2 * 3); // the mean of the scales 2 and 4
    const SSVGShape& declared = document->m_Shapes[1];
    // The declaration in the style attribute beats fill='red' on the same element, and its
    // stroke:none beats the blue inherited from the group.
    EXPECT_EQ(declared.m_Fill.m_Color, 0xFFFF0000u);
    EXPECT_EQ(declared.m_Stroke.m_Type, ESVGPaintType::kNone);
    EXPECT_FLOAT_EQ(declared.m_Opacity, 0.5f);
    const SSVGShape& plain = document->m_Shapes[2];
    EXPECT_EQ(plain.m_Fill.m_Color, 0xFF000000u); // black by default, no stroke
    EXPECT_EQ(plain.m_Stroke.m_Type, ESVGPaintType::kNone);
    // The default width, not scaled, because this rectangle is outside the group with the
    // transform.
    EXPECT_FLOAT_EQ(plain.m_StrokeWidth, 1);
    EXPECT_TRUE(plain.m_Visible);
    EXPECT_FALSE(document->m_Shapes[3].m_Visible); // display none is not undone by a child
    EXPECT_FALSE(document->m_Shapes[4].m_Visible);
    EXPECT_TRUE(document->m_Shapes[5].m_Visible); // visibility is
}

TEST(SVGDocumentTest, ColoursReadInEveryForm)
{
    struct Case
    {
        const char* fill;
        bool painted;
        uint32_t color;
    };
    // The short form doubles each digit, so #f00 is #ff0000. Components are clamped, which turns
    // 300 and -5 into 255 and 0, and 50% is 127.5, rounded up to 0x80. Names match in any case.
    // The expected words have red in the lowest byte, so cornflowerblue, 6495ED, reads as ED9564.
    const Case cases[] = {
        {"#f00", true, 0xFF0000FFu},
        {"#00FF00", true, 0xFF00FF00u},
        {"rgb(0, 0, 255)", true, 0xFFFF0000u},
        {"rgb(100%,0%,50%)", true, 0xFF8000FFu},
        {"rgb(300,-5,0)", true, 0xFF0000FFu},
        {"cornflowerblue", true, 0xFFED9564u},
        {"YellowGreen", true, 0xFF32CD9Au},
        {"none", false, 0},
        {"#12", true, 0xFF000000u}, // invalid: the inherited black stays
        {"nosuchcolour", true, 0xFF000000u},
    };
    for (const Case& c : cases)
    {
        const auto document = ParseElement(std::string("<rect width='1' height='1' fill='") + c.fill + "'/>");
        ASSERT_NE(document, nullptr);
        const SSVGPaint& fill = OnlyShape(*document).m_Fill;
        EXPECT_EQ(fill.m_Type == ESVGPaintType::kColor, c.painted) << c.fill;
        // With no paint the colour has no meaning, so only the type is checked.
        if (c.painted)
        {
            EXPECT_EQ(fill.m_Color, c.color) << c.fill;
        }
    }
}

TEST(SVGDocumentTest, TransformListsApplyToEveryPoint)
{
    struct Case
    {
        const char* transform;
        float x, y; // the image of (1, 1)
    };
    // In a list, the last transform reaches the point first: translate(10) scale(2) takes x from 1
    // to 2 and then 12, while the reverse order gives (1 + 10) × 2 = 22. Rotating about (10, 10)
    // moves (1, 1) to (-9, -9) from the centre, turns that into (9, -9) and ends at (19, 1). An
    // unknown function ends the list, but what came before it still applies, so scale(5) has no
    // effect.
    const Case cases[] = {
        {"translate(10,20)", 11, 21},
        {"translate(10)", 11, 1},
        {"scale(2)", 2, 2},
        {"scale(2 3)", 2, 3},
        {"rotate(90)", -1, 1},
        {"rotate(90, 10, 10)", 19, 1},
        {"skewX(45)", 2, 1},
        {"skewY(45)", 1, 2},
        {"matrix(1,2,3,4,5,6)", 9, 12},
        {"translate(10) scale(2)", 12, 2},
        {"scale(2), translate(10)", 22, 2},
        {"translate(10) bogus(1) scale(5)", 11, 1},
    };
    for (const Case& c : cases)
    {
        const std::vector<float> points = PointsOf(std::string("<path d='M1 1' transform='") + c.transform + "'/>");
        // A lone move-to is kept as a path of one point, so the two numbers are the transformed
        // (1, 1) itself.
        ASSERT_EQ(points.size(), 2u) << c.transform;
        EXPECT_NEAR(points[0], c.x, 1e-5) << c.transform;
        EXPECT_NEAR(points[1], c.y, 1e-5) << c.transform;
    }
    // A group's transform comes before the element's own.
    const auto nested = ParseElement("<g transform='translate(5,0)'><path d='M1 1' transform='scale(2)'/></g>");
    ASSERT_NE(nested, nullptr);
    // The element's scale gives 2 and the group's shift makes it 7. The other order would give 12.
    EXPECT_FLOAT_EQ(OnlyShape(*nested).m_Paths[0].m_Points[0], 7);
}

TEST(SVGDocumentTest, GradientTransformsMapDrawingPointsToTheUnitSpace)
{
    // Linear in user space: start → (0, 0), end → (0, 1), the cross axis of the same length.
    const auto linear = ParseElement("<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='10' y1='0' x2='20' "
                                     "y2='0'/><rect width='30' height='30' fill='url(#g)'/>");
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(OnlyShape(*linear).m_Fill.m_Type, ESVGPaintType::kLinearGradient);
    const SSVGGradient& lg = FillGradient(*linear);
    struct Mapping
    {
        double x, y, u, v;
    };
    // The second coordinate is the position along the gradient. The axis is 10 long, so (10, -10),
    // one axis length to the side of the start, maps to 1 across and 0 along.
    for (const Mapping& m : {Mapping{10, 0, 0, 0}, Mapping{20, 0, 0, 1}, Mapping{10, -10, 1, 0}})
    {
        const auto [u, v] = ToUnit(lg, m.x, m.y);
        EXPECT_NEAR(u, m.u, 1e-6);
        EXPECT_NEAR(v, m.v, 1e-6);
    }
    // The bounding box by default: x2 = 100 % is the box's right edge, under the element's
    // transform and the gradient's own.
    const auto box = ParseElement("<linearGradient id='g' gradientTransform='translate(0.5,0)'/>"
                                  "<rect x='10' width='100' height='50' fill='url(#g)' transform='translate(0,5)'/>");
    ASSERT_NE(box, nullptr);
    // The box runs from x = 10 to 110. The gradient's shift of 0.5 is half of its width, 50, so
    // the start lies at 10 + 50 = 60 and the end at 160. The element's transform adds 5 to y.
    const auto [u0, v0] = ToUnit(FillGradient(*box), 60, 5);
    EXPECT_NEAR(u0, 0, 1e-6);
    EXPECT_NEAR(v0, 0, 1e-6);
    const auto [u1, v1] = ToUnit(FillGradient(*box), 160, 5);
    EXPECT_NEAR(v1, 1, 1e-6);
    EXPECT_NEAR(u1, 0, 1e-6);

    // Radial: centre → (0, 0), radius → 1, the focal point over the radius.
    const auto radial = ParseElement("<radialGradient id='r' gradientUnits='userSpaceOnUse' cx='50' cy='50' r='10' "
                                     "fx='55'/><rect width='100' height='100' fill='url(#r)'/>");
    ASSERT_NE(radial, nullptr);
    const SSVGGradient& rg = FillGradient(*radial);
    EXPECT_EQ(OnlyShape(*radial).m_Fill.m_Type, ESVGPaintType::kRadialGradient);
    const auto [cu, cv] = ToUnit(rg, 50, 50);
    EXPECT_NEAR(cu, 0, 1e-6);
    EXPECT_NEAR(cv, 0, 1e-6);
    const auto [ru, rv] = ToUnit(rg, 60, 50);
    EXPECT_NEAR(ru, 1, 1e-6);
    EXPECT_NEAR(rv, 0, 1e-6);
    // The centre is not subtracted: the focal point (55, 50) over the radius 10 is (5.5, 5), not
    // (0.5, 0). A missing fy takes the value of cy.
    EXPECT_NEAR(rg.m_FocalX, 5.5, 1e-6);
    EXPECT_NEAR(rg.m_FocalY, 5.0, 1e-6);

    // Degenerate gradients keep a zero transform.
    for (const char* gradient : {"<linearGradient id='g' x1='0.5' x2='0.5'/>", "<radialGradient id='g' r='0'/>"})
    {
        const auto degenerate = ParseElement(std::string(gradient) + "<rect width='9' height='9' fill='url(#g)'/>");
        ASSERT_NE(degenerate, nullptr);
        // A gradient of no length or radius has no inverse mapping, so zeros stand in for it. The
        // paint still carries a gradient object, which FillGradient() checks.
        for (const float value : FillGradient(*degenerate).m_Transform)
        {
            EXPECT_EQ(value, 0.0f) << gradient;
        }
    }
}

TEST(SVGDocumentTest, GradientStopsSpreadAndReferences)
{
    const auto document = ParseElement(
        "<defs><linearGradient id='base' x2='0.5' spreadMethod='reflect'>"
        "<stop offset='0' stop-color='#ff0000'/><stop offset='50%' style='stop-color:blue;stop-opacity:0.5'/>"
        "<stop offset='0.3' stop-color='lime'/><stop offset='2'/></linearGradient></defs>"
        "<linearGradient id='child' xlink:href='#base' spreadMethod='repeat'/>"
        "<radialGradient id='other' href='#base'/>"
        "<rect width='1' height='1' fill='url(#base)' fill-opacity='0.5'/>"
        "<rect width='1' height='1' fill='url(#child)'/>"
        "<rect width='1' height='1' fill=\"url('#other')\"/>"
        "<rect width='1' height='1' fill='url(#missing)' stroke='url(#base)'/>");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->m_Shapes.size(), 4u);
    const SSVGGradient& base = *document->m_Shapes[0].m_Fill.m_Gradient;
    EXPECT_EQ(base.m_Spread, ESVGSpread::kReflect);
    ASSERT_EQ(base.m_Stops.size(), 4u);
    // The third stop asks for 0.3 but follows one at 0.5, so it is raised to 0.5. The last asks
    // for 2 and is cut to 1.
    const float offsets[] = {0.0f, 0.5f, 0.5f, 1.0f}; // made non-decreasing and clamped
    // The blue stop has opacity 0.5 and the fill another 0.5, and 0.25 × 255 = 63.75 rounds to
    // 0x40. The last stop names no colour and is black.
    const uint32_t colors[] = {0x800000FFu, 0x40FF0000u, 0x8000FF00u, 0x80000000u};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(base.m_Stops[i].m_Offset, offsets[i]) << i;
        EXPECT_EQ(base.m_Stops[i].m_Color, colors[i]) << i; // stop opacity × paint opacity
    }
    const SSVGGradient& child = *document->m_Shapes[1].m_Fill.m_Gradient;
    // The child's own spreadMethod wins over the reflect it would inherit, while the stops, which
    // it lacks, come from the base.
    EXPECT_EQ(child.m_Spread, ESVGSpread::kRepeat);
    ASSERT_EQ(child.m_Stops.size(), 4u);
    // This fill has no opacity of its own, so the same blue stop is 0x80 here and 0x40 in the
    // first shape. The paint's opacity is worked into its own stops, not into a list shared by
    // both.
    EXPECT_EQ(child.m_Stops[1].m_Color, 0x80FF0000u);
    // The inherited x2: the end lies at half the box.
    EXPECT_NEAR(ToUnit(child, 0.5, 0).second, 1.0, 1e-6);
    EXPECT_EQ(document->m_Shapes[2].m_Fill.m_Type, ESVGPaintType::kRadialGradient);
    // A radial gradient can take its stops from a linear one.
    EXPECT_EQ(document->m_Shapes[2].m_Fill.m_Gradient->m_Stops.size(), 4u);
    // A reference that finds nothing paints nothing; it does not fall back to the default black.
    EXPECT_EQ(document->m_Shapes[3].m_Fill.m_Type, ESVGPaintType::kNone);
    EXPECT_EQ(document->m_Shapes[3].m_Stroke.m_Type, ESVGPaintType::kLinearGradient);
}

TEST(SVGDocumentTest, HostileDocumentsGiveADefinedResult)
{
    // The document with 90 nested groups still parses, but the rectangle at the bottom is too deep
    // and is left out, so the expected shape count is 0.
    std::string deep;
    for (int i = 0; i < 90; ++i)
    {
        deep += "<g>";
    }
    deep += "<rect width='1' height='1'/>";
    for (int i = 0; i < 90; ++i)
    {
        deep += "</g>";
    }
    std::string deeper;
    for (int i = 0; i < 5000; ++i)
    {
        deeper += "<g>";
    }
    struct Case
    {
        std::string text;
        bool parses;
        size_t shapes;
    };
    // A root size that is negative, not finite or too large for a float, such as 1e39, refuses the
    // whole document. Bad values further in cost only what they touch: a path whose first move
    // cannot be read gives no shape, while one that breaks off after M0,0 keeps that point. Four
    // scales of 1e9 on 1e9 make 1e45, past the float range, so that shape is dropped. Gradients
    // that refer to each other or to themselves must not loop for ever.
    const Case cases[] = {
        {"<svg width='nan' height='1'/>", false, 0},
        {"<svg width='-inf' height='1'/>", false, 0},
        {"<svg width='1e39' height='1'/>", false, 0},
        {"<svg width='-5' height='1'/>", false, 0},
        {"<svg width='1e400' height='1'/>", false, 0},
        {"<svg><path d='M 1e400 0 L 1 1'/></svg>", true, 0},
        {"<svg><path d='M0,0L'/></svg>", true, 1},
        {"<svg><path d='L5 5 M'/></svg>", true, 0},
        {"<svg><path d='M0 0 A1e9 1e-9 45 1 1 1 1'/></svg>", true, 1},
        {"<svg><path d='M1e9 1e9' transform='scale(1e9) scale(1e9) scale(1e9) scale(1e9)'/></svg>", true, 0},
        {"<svg><rect width='10' height='10' transform='matrix(0 0 0 0 0 0)' stroke='red'/></svg>", true, 1},
        {"<svg><rect width='10' height='10' fill='url(#a)'/><linearGradient id='a' href='#b'/>"
         "<linearGradient id='b' href='#a'/></svg>",
         true, 1},
        {"<svg><rect width='1' height='1' fill='url(#a)'/><radialGradient id='a' xlink:href='#a' r='1e300'/></svg>", true, 1},
        {"<svg><rect width='10' height='10' fill='url(' stroke='url(#'/></svg>", true, 1},
        {"<svg><polygon points='1 2 3'/><polyline points=''/></svg>", true, 1},
        {"<svg><rect width='1' height='1' stroke-width='-1' opacity='nan' style=';;:;fill'/></svg>", true, 1},
        {"<svg>" + deep + "</svg>", true, 0},
        {"<svg>" + deeper + "</svg>", false, 0},
    };
    for (const Case& c : cases)
    {
        const auto document = Parse(c.text);
        // The message is cut to 120 characters because some of the texts are thousands long.
        ASSERT_EQ(document != nullptr, c.parses) << c.text.substr(0, 120);
        if (document != nullptr)
        {
            EXPECT_EQ(document->m_Shapes.size(), c.shapes) << c.text.substr(0, 120);
            for (const SSVGShape& shape : document->m_Shapes)
            {
                EXPECT_TRUE(std::isfinite(shape.m_Opacity) && std::isfinite(shape.m_StrokeWidth));
                for (const SSVGPath& path : shape.m_Paths)
                {
                    // Even a path that was cut short by an error must hold whole segments, one
                    // start point and three points for each.
                    EXPECT_EQ((path.GetPointCount() - 1) % 3, 0);
                    for (const float value : path.m_Points)
                    {
                        EXPECT_TRUE(std::isfinite(value)) << c.text.substr(0, 120);
                    }
                }
            }
        }
    }
}

TEST(SVGDocumentTest, ManyShapesSharingALongGradientStayWithinTheLimits)
{
    std::string text = "<svg><linearGradient id='g'>";
    for (int i = 0; i < 2000; ++i)
    {
        // Each stop is at offset 1, which is valid, so the length of the list is the only unusual
        // thing about this gradient.
        text += "<stop offset='1'/>";
    }
    text += "</linearGradient>";
    for (int i = 0; i < 3000; ++i)
    {
        text += "<path d='M0 0' fill='url(#g)'/>";
    }
    text += "</svg>";
    const auto document = Parse(text);
    ASSERT_NE(document, nullptr);
    size_t total = 0;
    for (const SSVGShape& shape : document->m_Shapes)
    {
        // A shape adds its single path and its own 2000 stops, 2001 in all. All 3000 shapes would
        // come to 6,003,000, so the stops have to be counted for each shape and not once for the
        // shared gradient.
        total += shape.m_Paths.size() + shape.m_Fill.m_Gradient->m_Stops.size();
    }
    // Reading stops once the budget is spent: the shapes read so far stay.
    EXPECT_GT(document->m_Shapes.size(), 1000u);
    // Fewer shapes than the text holds shows that the limit was reached, and the lower bound above
    // shows that the document was not thrown away because of it.
    EXPECT_LT(document->m_Shapes.size(), 3000u);
    EXPECT_LE(total, kMaxSVGPoints);
}
