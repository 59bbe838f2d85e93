// The parameter drop-down lists in a light widget tree in the window: menus answered through the
// stand-in and read back from what it showed, right clicks, the wheel and keys injected.

#include "Morvane/DataModel/GUIWidgets/CGUIParamDropDownList.h"

#include "ModelWidgetTestSupport.h"
#include "Support/BitmapPixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIImageParamDropDownList;
using Morvane::DataModel::GUIWidgets::CGUIInvisibleParamDropDownList;
using Morvane::DataModel::Objects::Integer;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Filled;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

using Items = std::vector<std::string>;

// The invisible list, 40 x 20 at (20, 30) of the root, takes the mouse anywhere inside it.
class CGUIParamDropDownListTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    CGUIInvisibleParamDropDownList& Make(CLoggingParam& param)
    {
        auto& list = Add(new CGUIInvisibleParamDropDownList(&param), C2DPoint(20, 30));
        list.SetSize(C2DSize(40, 20));
        return list;
    }

    void ClickOn(const Morvane::GUI::ILightWidget& list)
    {
        World::Advance(1000);
        Input::Click(At(list, 10, 10));
    }

    // The items of the menu shown last.
    Items ShownItems()
    {
        const std::vector<World::ShownLoop> shown = World::Shown();
        return shown.empty() ? Items{"<no menu>"} : shown.back().loop.items;
    }

    // The parameters outlive the lists, which go with the root.
    CLoggingParam m_Steps{Integer, 0.0, 2.0, 0.0, "Steps", "st"};
    CLoggingParam m_Level{Real, 0.0, 1.0, 0.5};
    CLoggingParam m_Single{Integer, 3.0, 3.0, 3.0, "Single", "st"};
};

TEST_F(CGUIParamDropDownListTest, AContinuousParameterShowsNoMenuAndTheRunStillStartsAndEnds)
{
    CLoggingParam& level = m_Level;
    auto& list = Make(level);
    list.GetParamControl().SetPositionsCount(-1);
    int running = 0;
    CFunctionCommand count([&] { ++running; });
    list.GetAction().GetRunningChangedEvent().Connect(&count);
    ClickOn(list);
    EXPECT_EQ(2, running);
    EXPECT_TRUE(World::Shown().empty());
    EXPECT_EQ(Writes{}, level.Take());
    list.GetAction().GetRunningChangedEvent().DisconnectAll(&count);
}

TEST_F(CGUIParamDropDownListTest, TheMenuListsThePositionsChecksTheNearestAndWritesTheChoice)
{
    auto& list = Make(m_Steps);
    // Positions 0.74 and 0.75: the check mark rounds.
    m_Steps.SetValue(1.48);
    m_Steps.Take();
    World::Expect::Menu().Dismiss();
    ClickOn(list);
    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ((Items{"0 st", "1 st [on]", "2 st"}), shown[0].loop.items);
    // At the list's centre, (40, 40) of the 300-point-high content: its 10 x 10 box spans y 250 to 260.
    EXPECT_EQ("{{40, 250}, {10, 10}}", shown[0].loop.detail);
    EXPECT_EQ((Writes{"begin", "end"}), m_Steps.Take()) << "a dismissal is a gesture without a write";

    m_Steps.SetValue(1.5);
    m_Steps.Take();
    World::Expect::Menu().Choose({"0 st"});
    ClickOn(list);
    EXPECT_EQ((Items{"0 st", "1 st", "2 st [on]"}), ShownItems());
    EXPECT_EQ((Writes{"begin", "=0", "end"}), m_Steps.Take());

    // The item texts come from the list's own format, not the parameter's; the skin sets its
    // number format too, else the private item value's real one applies.
    list.GetAction().GetItemTextViewer().GetTextObject().SetTemplate("#{value}");
    World::Expect::Menu().Dismiss();
    ClickOn(list);
    EXPECT_EQ((Items{"#0.0 [on]", "#1.0", "#2.0"}), ShownItems());
    m_Steps.Take();

    // One position: its only item is position 0.
    CLoggingParam& single = m_Single;
    auto& one = Make(single);
    one.SetPosition(C2DPoint(100, 30));
    World::Expect::Menu().Choose({"3 st"});
    ClickOn(one);
    EXPECT_EQ((Items{"3 st [on]"}), ShownItems());
    EXPECT_EQ((Writes{"begin", "=3", "end"}), single.Take());
}

TEST_F(CGUIParamDropDownListTest, ARightClickResetsAndTheWheelStepsByVisiblePositions)
{
    CLoggingParam& level = m_Level;
    auto& list = Make(level);
    list.GetParamControl().SetPositionsCount(11);
    list.GetParamControl().SetFineRatio(10);
    Input::MouseDown(At(list, 10, 10), Input::Right);
    Input::MouseUp(At(list, 10, 10), Input::Right);
    EXPECT_EQ((Writes{"begin", "=0", "end"}), level.Take());

    const struct
    {
        double lines;
        NSUInteger modifiers;
        double value;
    } cases[] = {{1, 0, 0.6}, {-2, 0, 0.3}, {0.5, 0, 0.5}, {-0.9, 0, 0.5}, {1, NSShiftKeyMask, 0.51}};
    for (const auto& c : cases)
    {
        level.SetValue(0.5);
        level.Take();
        Input::SetModifiers(c.modifiers);
        Input::Wheel(At(list, 10, 10), c.lines);
        Input::SetModifiers(0);
        EXPECT_DOUBLE_EQ(c.value, level.GetValue()) << c.lines;
        EXPECT_EQ(3u, level.Take().size()) << "one gesture";
        EXPECT_FALSE(list.GetParamControl().IsFineMode());
    }
}

TEST_F(CGUIParamDropDownListTest, KeysStepByPlainPositionsInAGestureThatTheirReleaseEnds)
{
    CLoggingParam& level = m_Level;
    auto& list = Make(level);
    list.GetParamControl().SetPositionsCount(5);
    list.SetFocus(true);
    Input::KeyDown(Input::DownArrow);
    EXPECT_EQ((Writes{"begin", "=0.75"}), level.Take());
    Input::KeyUp(Input::DownArrow);
    EXPECT_EQ((Writes{"end"}), level.Take());

    // Reversed: "+" and "-" follow the value, the arrows do not.
    list.GetParamControl().SetReverse(true);
    const struct
    {
        char32_t key;
        double value;
    } cases[] = {{Input::UpArrow, 0.75},   {Input::LeftArrow, 0.75}, {Input::DownArrow, 0.25},
                 {Input::RightArrow, 0.25}, {U'+', 0.75},           {U'-', 0.25},
                 {U'D', 0.0},               {U'd', 0.0}};
    for (const auto& c : cases)
    {
        level.SetValue(0.5);
        level.Take();
        Input::Press(c.key);
        EXPECT_DOUBLE_EQ(c.value, level.GetValue()) << std::to_string(c.key);
        const Writes writes = level.Take();
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ("begin", writes.front());
        EXPECT_EQ("end", writes.back());
    }

    // Under two positions the keys open their gesture and change nothing.
    list.GetParamControl().SetPositionsCount(1);
    level.SetValue(0.5);
    level.Take();
    Input::Press(Input::RightArrow);
    Input::Press(U'+');
    EXPECT_EQ((Writes{"begin", "end", "begin", "end"}), level.Take());
}

// With automatic focus the pointer may take the focus elsewhere while the key is held: the release
// then goes there, and the list must not leave its gesture open.
TEST_F(CGUIParamDropDownListTest, LosingTheFocusEndsAKeyGestureOnce)
{
    CLoggingParam& level = m_Level;
    auto& list = Make(level);
    list.GetParamControl().SetPositionsCount(5);
    list.SetFocus(true);
    Input::KeyDown(Input::RightArrow);
    EXPECT_EQ((Writes{"begin", "=0.75"}), level.Take());
    m_Window->makeFirstResponder(Content());
    EXPECT_EQ((Writes{"end"}), level.Take());
    Input::KeyUp(Input::RightArrow);
    EXPECT_EQ(Writes{}, level.Take());
}

TEST_F(CGUIParamDropDownListTest, TheImageListShowsItsButtonImagesAndTheInvisibleOneNothing)
{
    auto& list = Add(new CGUIImageParamDropDownList(&m_Steps), C2DPoint(20, 30));
    for (int slot = 0; slot < 5; ++slot)
    {
        list.GetWidgetGraphics().SetImage(slot, *Filled(C2DSize(30, 10), 0xFF000000u | std::uint32_t(0x30 * slot)),
                                          nullptr);
    }
    list.GetWidgetGraphics().FitSizeToImages();
    EXPECT_EQ(C2DSize(30, 10), list.GetSize());
    EXPECT_EQ(0xFF000030u, PixelOf(list, 5, 5)) << "normal";
    Input::MouseDown(At(list, 5, 5));
    EXPECT_EQ(0xFF0000C0u, PixelOf(list, 5, 5)) << "pushed";
    World::Expect::Menu().Dismiss();
    Input::MouseUp(At(list, 5, 5));
    EXPECT_EQ((Items{"0 st [on]", "1 st", "2 st"}), ShownItems());

    auto& invisible = Make(m_Steps);
    invisible.SetPosition(C2DPoint(100, 100));
    EXPECT_EQ(Morvane::Tests::kWhite, PixelOf(invisible, 5, 5));
}

} // namespace
