/*
 * Checks, table by table, how drag operation bits are translated between the program's own values
 * and those of AppKit, in both directions; a failing row prints its input.
 */
#include "Morvane/GUI/OSXDragOperations.h"

#include <gtest/gtest.h>

using namespace Morvane::GUI::OSXDragOperations;

namespace
{

// Bits add up: 2 gives 48 (16 + 32) and 3 gives 49. Only 7, with all three allowed, adds 4 as
// well: 1 + 48 + 2 + 4 = 55.
TEST(OSXDragOperationsTest, SourcesOfferMoveWithDeleteAndGenericWhenAllAreAllowed)
{
    struct
    {
        int allowed;
        MvPlatform::NSDragOperation offered;
    } cases[] = {{0, 0}, {1, 1}, {2, 48}, {4, 2}, {3, 49}, {7, 55}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ToSourceMask(c.allowed), c.offered) << c.allowed;
    }
}

// Bit 4 alone yields 7, and 16 and 32 both yield 2, so 19 (16 + 2 + 1) becomes 2 + 4 + 1 = 7. Bit
// 8 yields nothing.
TEST(OSXDragOperationsTest, DestinationMasksReadGenericAsAllAndDeleteAsMove)
{
    struct
    {
        MvPlatform::NSDragOperation mask;
        int operations;
    } cases[] = {{0, 0}, {1, 1}, {2, 4}, {4, 7}, {8, 0}, {16, 2}, {32, 2}, {33, 3}, {36, 7}, {19, 7}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(FromDestinationMask(c.mask), c.operations) << c.mask;
    }
}

// Combinations such as 3, 7 or 17 map to 0, not to one of their parts. The answer for 2 is 16
// alone, not the 48 a source offers.
TEST(OSXDragOperationsTest, AnswersAndSessionEndsMapOneOperationEach)
{
    struct
    {
        int operation;
        MvPlatform::NSDragOperation answer;
    } answers[] = {{0, 0}, {1, 1}, {2, 16}, {3, 0}, {4, 2}, {7, 0}};
    for (const auto& c : answers)
    {
        EXPECT_EQ(ToDestinationAnswer(c.operation), c.answer) << c.operation;
    }
    struct
    {
        MvPlatform::NSDragOperation reported;
        int operation;
    } ends[] = {{0, 0}, {1, 1}, {2, 4}, {16, 2}, {32, 2}, {4, 0}, {17, 0}};
    for (const auto& c : ends)
    {
        EXPECT_EQ(FromSessionEnd(c.reported), c.operation) << c.reported;
    }
}

} // namespace
