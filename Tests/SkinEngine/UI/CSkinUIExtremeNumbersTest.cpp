// Numbers a shared skin may hold that no layout can use (not a number, infinities, values at and
// beyond the ends of int): every reader of sizes, positions, weights, angles and scales takes them
// without undefined behaviour (the sanitizer build halts on any), and what follows them still draws.

#include "SkinEngine/SkinWidgetElementsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace SkinLayoutTestSupport;

constexpr const char* kExtremes[] = {"nan", "inf", "-inf", "1e300", "2147483647", "-2147483648"};

// Each reader's skin text, with "#" standing for the number.
constexpr const char* kReaders[] = {
    "<ROW width='#' height='#'><SWATCH width='20' height='20'/><SWATCH width='20' height='20'/></ROW>",
    "<COLUMN width='#'><ROW height='#'><SWATCH width='20' height='20'/></ROW></COLUMN>",
    "<ROW margin='#' spacing='#'><SWATCH width='20' height='20'/><SWATCH width='20' height='20'/></ROW>",
    "<ROW h_margin='#' v_margin='#'><SWATCH width='20' height='20'/></ROW>",
    "<ROW h_offset='#' v_offset='#'><SWATCH width='20' height='20'/></ROW>",
    "<ROW min_width='#' max_height='#'><SWATCH width='20' height='20'/></ROW>",
    "<ROW max_width='#' min_height='#' reflow='true'><SWATCH width='20' height='20'/><SWATCH width='20' "
    "height='20'/></ROW>",
    "<ROW><SWATCH width='20' height='20' h_position='#' v_position='#'/><SWATCH width='20' "
    "height='20'/></ROW>",
    "<LAYER_STACK><SWATCH width='20' height='20' h_position='#' v_position='#'/></LAYER_STACK>",
    "<ROW width='100'><SWATCH width='20' height='20' flex='#'/><SWATCH width='20' height='20' "
    "flex='1'/></ROW>",
    "<LAYER_STACK width='100' height='50'><SWATCH width='20' height='20' flex='#'/></LAYER_STACK>",
    "<ROW width='100' spacing_flex='#'><SWATCH width='20' height='20'/><SWATCH width='20' "
    "height='20'/></ROW>",
    "<ROW width='100' height='20'><SWATCH width='#%' height='#%'/></ROW>",
    "<ROW scaling='#'><SWATCH width='20' height='20'/></ROW>",
    "<TABLE width='#' height='#' h_spacing='#' v_spacing='#'><TABLE_ROW><SWATCH width='20' height='20'/>"
    "<SWATCH width='20' height='20'/></TABLE_ROW><TABLE_ROW><SWATCH width='20' "
    "height='20'/></TABLE_ROW></TABLE>",
    "<TABLE width='100' height='100'><TABLE_ROW height='#' flex='#'><SWATCH width='20' height='20' flex='#'/>"
    "</TABLE_ROW><TABLE_ROW flex='1'><SWATCH width='20' height='50%'/></TABLE_ROW></TABLE>",
    "<TABLE width='100' height='100'><TABLE_ROW height='#%'><SWATCH width='20' "
    "height='20'/></TABLE_ROW></TABLE>",
    "<ROW><TEXT value='Label' font_escapement='#'/><TEXT value='Label' width='#' height='#'/></ROW>",
    "<ROW><TEXT value='Label' font_size='#'/></ROW>",
    "<ROW><IMAGE image='red.png' image_scaling='#'/><IMAGE image='red.png' width='#' height='#'/></ROW>",
    "<ROW><IMAGE image='red.png' stretch='true' width='#' height='#' margin_before='#'/></ROW>",
    // Many huge children: the sums of a line, a reflow and a table are held too.
    "<ROW spacing='#'><REPEAT count='200'><ROW width='#' height='#'><SWATCH width='20' height='20'/></ROW>"
    "</REPEAT></ROW>",
    "<COLUMN width='300' reflow='true'><REPEAT count='200'><SWATCH width='#' height='#'/></REPEAT></COLUMN>",
    "<TABLE h_spacing='#' v_spacing='#'><REPEAT count='200'><TABLE_ROW height='#'><REPEAT count='3'>"
    "<SWATCH width='#' height='20'/></REPEAT></TABLE_ROW></REPEAT></TABLE>",
};

std::string WithNumber(const char* text, const char* number)
{
    std::string result;
    for (const char* character = text; *character != '\0'; ++character)
    {
        if (*character == '#')
        {
            result += number;
        }
        else
        {
            result += *character;
        }
    }
    return result;
}

class SkinExtremeNumbersTest : public SkinWidgetElementsTest
{
protected:
    void SetUp() override
    {
        SkinWidgetElementsTest::SetUp();
        WriteSolid("red", C2DSize(10, 8), 0xFFFF0000u);
    }
};

TEST_F(SkinExtremeNumbersTest, EveryReaderLaysOutAndDrawsWhatItCannotUse)
{
    for (const char* reader : kReaders)
    {
        for (const char* number : kExtremes)
        {
            const std::string body = WithNumber(reader, number);
            // The skin may refuse a number (a formula that is none); what it builds lays out and draws,
            // and a marker drawn over everything after it still shows.
            LoadWithModel("<LAYER_STACK width='400' height='300'>" + body +
                          "<SWATCH color='#0000FF' width='10' height='10' h_position='380' v_position='280'/>"
                          "</LAYER_STACK>");
            MvPlatform::World::Display();
            EXPECT_EQ(kBlue, Pixel(385, 285)) << body;
            Unload();
        }
    }
}

TEST_F(SkinExtremeNumbersTest, ARectangleDrawnAfterATextAtAnInfiniteAngleStillAppears)
{
    // Rotating by an infinite angle put cairo's context into its error state for the rest of the
    // redraw, so that nothing drawn after the text appeared.
    for (const char* angle : {"inf", "-inf", "1e300"})
    {
        ASSERT_TRUE(
            LoadWithModel(std::string("<LAYER_STACK width='400' height='300'>"
                                      "<TEXT value='Rotated' font_escapement='") +
                          angle +
                          "' width='120' height='40' h_position='0' v_position='0'/>"
                          "<SWATCH color='#FF0000' width='30' height='20' h_position='150' v_position='100'/>"
                          "</LAYER_STACK>"))
            << ::testing::PrintToString(Errors());
        MvPlatform::World::Display();
        EXPECT_EQ(kRed, Pixel(151, 101)) << angle;
        EXPECT_EQ(kRed, Pixel(179, 119)) << angle;
        EXPECT_NE(kRed, Pixel(181, 121)) << angle;
        Unload();
    }
}

TEST_F(SkinExtremeNumbersTest, SizesAndPositionsAreHeldWhereTheLayoutCanAddThem)
{
    // int's ends overflowed the group's sums (a margin added to a width, a position to a size).
    ASSERT_TRUE(LoadWithModel("<ROW id='r' width='2147483647' height='-2147483648' margin='2147483647'>"
                              "<SWATCH width='20' height='20'/></ROW>",
                              {"r.width"}))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(16777216.0, Param("r.width")->GetValue());
    Unload();

    // A flex that is not a finite number is no flex: the other child takes all the free room.
    ASSERT_TRUE(LoadWithModel(
        "<ROW width='100' height='20'><SWATCH color='#FF0000' width='20' height='20' flex='nan'/>"
        "<SWATCH color='#00FF00' width='20' height='20' flex='1'/></ROW>"))
        << ::testing::PrintToString(Errors());
    MvPlatform::World::Display();
    EXPECT_EQ(kRed, Pixel(1, 10));
    EXPECT_EQ(kRed, Pixel(19, 10));
    EXPECT_EQ(kGreen, Pixel(21, 10));
    EXPECT_EQ(kGreen, Pixel(99, 10));
}

} // namespace
