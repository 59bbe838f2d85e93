/*
 * Tests a native pop-up list that chooses a parameter's position. Its entries come either from the
 * parameter, one for each value of an integer range, or from the owner, who adds them by hand; the
 * second constructor argument selects between the two. In both cases an index stands for an evenly
 * spaced position, and the tests check that mapping in both directions. They also check the
 * parameter's log, since filling the list or moving its selection must not write, while a user's
 * choice writes once inside a gesture.
 */
#include "Morvane/DataModel/GUIWidgets/CGUISysParamDropDownList.h"

#include "ModelWidgetTestSupport.h"
#include "Platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::DataModel::GUIWidgets::CGUISysParamDropDownList;
using Morvane::DataModel::Objects::Integer;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

using Titles = std::vector<std::string>;

class CGUISysParamDropDownListTest : public Morvane::Tests::ModelWidgetTest
{
protected:
    static NSPopUpButton* Native(CGUISysParamDropDownList& list)
    {
        return static_cast<NSPopUpButton*>(list.GetNativeHandle());
    }

    static Titles Entries(CGUISysParamDropDownList& list)
    {
        Titles titles;
        for (int index = 0; index < list.GetItemCount(); ++index)
        {
            titles.emplace_back(Native(list)->itemAtIndex(index)->title()->UTF8String());
        }
        return titles;
    }

    // Opens the list with a press, as a user does, and chooses the entry of that title.
    void Choose(CGUISysParamDropDownList& list, const std::string& title)
    {
        World::Advance(1000);
        // The choice is registered before the click, because the menu opens and waits for its
        // entry while the press is still being handled.
        World::Expect::Menu().Choose({title});
        Input::Click(Input::At(Native(list), 20, 12));
    }

    // Five values over the range 0 to 4, so neighbouring entries are 0.25 apart in position; the
    // starting value 1 is entry 1.
    CLoggingParam m_Steps{Integer, 0.0, 4.0, 1.0, "Steps", "st"};
};

TEST_F(CGUISysParamDropDownListTest, AContinuousParameterGivesNoEntries)
{
    CLoggingParam param(Real, 0.0, 1.0, 0.5);
    CGUISysParamDropDownList list(&param, true);
    ASSERT_TRUE(list.Create(&m_Host));
    EXPECT_EQ(0, list.GetItemCount());
}

TEST_F(CGUISysParamDropDownListTest, AnIntegerParameterGivesOneEntryPerValueAndAChoiceWritesItsPosition)
{
    CGUISysParamDropDownList list(&m_Steps, true);
    ASSERT_TRUE(list.Create(&m_Host));
    EXPECT_EQ((Titles{"0 st", "1 st", "2 st", "3 st", "4 st"}), Entries(list));
    EXPECT_EQ(1, list.GetSelectedIndex());
    // Filling the list and selecting its first entry leave the parameter alone.
    EXPECT_EQ(Writes{}, m_Steps.Take());

    Choose(list, "3 st");
    EXPECT_EQ((Writes{"begin", "=3", "end"}), m_Steps.Take());
    // 3 in the range 0 to 4 is position 3 / 4.
    EXPECT_EQ(0.75, list.GetControl().GetPosition());
    EXPECT_EQ(3, list.GetSelectedIndex());

    // Moves of the parameter move the selection and write nothing back.
    m_Steps.SetValue(0.0);
    // Drops what the parameter's own move has logged.
    m_Steps.Take();
    EXPECT_EQ(0, list.GetSelectedIndex());
    EXPECT_EQ(Writes{}, m_Steps.Take());
}

TEST_F(CGUISysParamDropDownListTest, FormatAndRangeChangesRewriteTheEntriesWithoutWriting)
{
    CGUISysParamDropDownList list(&m_Steps, true);
    ASSERT_TRUE(list.Create(&m_Host));

    // The template replaces the whole format: the "#" is literal text and the unit is no longer
    // shown.
    list.GetTextObject().SetTemplate("#{value}");
    EXPECT_EQ((Titles{"#0", "#1", "#2", "#3", "#4"}), Entries(list));
    EXPECT_EQ(1, list.GetSelectedIndex());
    EXPECT_EQ(Writes{}, m_Steps.Take());

    // Also in the middle of somebody else's gesture.
    m_Steps.BeginCapture();
    m_Steps.GetInfo().SetMax(2.0);
    EXPECT_EQ((Titles{"#0", "#1", "#2"}), Entries(list));
    // The value is still 1, but its position has moved from 0.25 to 0.5. With three entries that
    // is again index 1.
    EXPECT_EQ(1, list.GetSelectedIndex());
    m_Steps.EndCapture();
    EXPECT_EQ((Writes{"begin", "end"}), m_Steps.Take());
}

TEST_F(CGUISysParamDropDownListTest, EntriesOfTheOwnerMapIndexToPositionTheSameWay)
{
    CLoggingParam param(Real, 0.0, 1.0, 0.6);
    CGUISysParamDropDownList list(&param, false);
    ASSERT_TRUE(list.Create(&m_Host));
    EXPECT_EQ(0, list.GetItemCount());
    for (const char* title : {"a", "b", "c", "d", "e"})
    {
        list.AddItem(title);
    }
    // Redrawn after the last entry is in, so the selection is worked out with all five: 4 x 0.6 +
    // 0.5 = 2.9, which gives index 2.
    list.Redraw();
    EXPECT_EQ(2, list.GetSelectedIndex());

    // trunc(4 x position + 0.5).
    const struct
    {
        // The values sit on both sides of a rounding edge: 0.12 gives 0.98 and stays at 0, while
        // 0.125 gives exactly 1. Likewise 0.87 gives 3.98 and index 3, and 0.875 gives 4. The
        // factor 4 is the number of entries less one.
        double m_Position;
        int m_Index;
    } cases[] = {{0.0, 0}, {0.12, 0}, {0.125, 1}, {0.6, 2}, {0.87, 3}, {0.875, 4}, {1.0, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Position);
        param.SetValue(c.m_Position);
        EXPECT_EQ(c.m_Index, list.GetSelectedIndex());
    }
    param.Take();

    Choose(list, "b");
    // The way back is index / 4, so entry 1 writes 0.25.
    EXPECT_EQ((Writes{"begin", "=0.25", "end"}), param.Take());
    // The owner's entries stay when the parameter's information changes.
    param.GetInfo().SetMax(2.0);
    EXPECT_EQ((Titles{"a", "b", "c", "d", "e"}), Entries(list));
}

TEST_F(CGUISysParamDropDownListTest, TheOnlyEntryStandsForPositionZero)
{
    CLoggingParam param(Real, 0.0, 1.0, 0.6);
    CGUISysParamDropDownList list(&param, false);
    ASSERT_TRUE(list.Create(&m_Host));
    list.AddItem("only");
    Choose(list, "only");
    // With one entry the number of entries less one is 0, so there is no spacing to divide by; the
    // choice writes position 0 although the parameter stood at 0.6.
    EXPECT_EQ((Writes{"begin", "=0", "end"}), param.Take());

    // An integer range whose ends coincide still has one value and so one entry.
    CLoggingParam single(Integer, 3.0, 3.0, 3.0, "Single", "st");
    CGUISysParamDropDownList filled(&single, true);
    ASSERT_TRUE(filled.Create(&m_Host));
    EXPECT_EQ((Titles{"3 st"}), Entries(filled));
    EXPECT_EQ(0, filled.GetSelectedIndex());
}

TEST_F(CGUISysParamDropDownListTest, AListBoundAfterConstructionFillsOnceBothPartsAreBound)
{
    CGUISysParamDropDownList list;
    ASSERT_TRUE(list.Create(&m_Host));
    EXPECT_EQ(0, list.GetItemCount());
    // The control supplies the positions and the text viewer the texts of the entries, so the list
    // needs both before it can fill itself.
    list.GetControl().Connect(&m_Steps);
    list.GetTextViewer().Connect(&m_Steps);
    EXPECT_EQ((Titles{"0 st", "1 st", "2 st", "3 st", "4 st"}), Entries(list));
    EXPECT_EQ(1, list.GetSelectedIndex());
    EXPECT_EQ(Writes{}, m_Steps.Take());
}

} // namespace
