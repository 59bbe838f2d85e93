/*
 * Drives a drop-down list through its own calls and through simulated menu choices, and compares
 * the widget's index and count with the native pop-up button's title, items and bezel. The fixture
 * creates a host widget first, and Place then creates a list inside it, because items are accepted
 * only once the native control exists. A recording list logs the handler calls that a choice
 * causes, and a connected command does the same for the selection event. Selecting from the
 * program with SelectItem is expected to notify neither of them.
 */
#include "Morvane/GUI/Widgets/CDropDownList.h"

#include "../WidgetTestSupport.h"
#include "Morvane/Graphics/CFont.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/IFont.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::GUI::Widgets::CDropDownList;
using Morvane::GUI::Widgets::CDropDownListWidgetBase;
using Morvane::GUI::Widgets::IDropDownListEventsHandler;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CTestWidget;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

using Calls = std::vector<std::string>;

// Logs the handler's calls with the selection the list shows at each.
class CRecordingList : public CDropDownListWidgetBase, public virtual IDropDownListEventsHandler
{
public:
    IDropDownListEventsHandler& GetEventsHandler() override { return *this; }
    // Reading the selection here proves that the new item is already selected when the first call
    // arrives: choosing index 2 logs "start, shown 2 Gamma".
    void OnSelectionStart() override { m_Calls.push_back("start, shown " + Shown()); }
    void OnSelect(int index) override { m_Calls.push_back("select " + std::to_string(index)); }
    void OnSelectionEnd() override { m_Calls.push_back("end"); }

    Calls Take()
    {
        // The swap hands over the log and leaves it empty, so the next Take covers only what
        // happened in between.
        Calls taken;
        taken.swap(m_Calls);
        return taken;
    }

private:
    std::string Shown()
    {
        // Needs a created list, since the title is read through the native handle. Index and title
        // are joined so that a disagreement between widget and button shows in the log.
        auto* popUp = static_cast<NSPopUpButton*>(GetNativeHandle());
        return std::to_string(GetSelectedIndex()) + " " + popUp->title()->UTF8String();
    }

    Calls m_Calls;
};

class CDropDownListTest : public Morvane::Tests::WidgetTest
{
protected:
    // The framework shares native fonts for the process; the sizes the tests use are made once here,
    // before any test counts the objects it leaves.
    static void SetUpTestSuite()
    {
        for (int size : {14, 15})
        {
            Morvane::Graphics::CFont font(Morvane::Graphics::GetDefaultFont().GetDescription());
            font.GetDescription().SetSize(size, font.GetDescription().GetSizeMode());
            // Called for its side effect of making the native font; the result is not needed.
            font.GetNativeFont();
        }
    }

    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_TRUE(CreateAt(m_Host, C2DRectangle(0, 0, 400, 300)));
    }

    void TearDown() override
    {
        // Lists are locals of the test bodies, so they are already gone when the host's native
        // view is destroyed.
        m_Host.DestroyNative();
        WidgetTest::TearDown();
    }

    bool Place(CDropDownListWidgetBase& list)
    {
        list.SetPosition(C2DPoint(10, 10));
        return list.Create(&m_Host);
    }

    static NSPopUpButton* NativeOf(Morvane::GUI::IWidget& widget)
    {
        return static_cast<NSPopUpButton*>(widget.GetNativeHandle());
    }

    CTestWidget m_Host;
};

TEST_F(CDropDownListTest, ItemsAreAddressedByIndexOnceTheNativeListExists)
{
    CDropDownList list;
    EXPECT_EQ(80, list.GetSize().GetWidth());
    EXPECT_EQ(25, list.GetSize().GetHeight());
    EXPECT_TRUE(list.CanBecomeKeyView());
    // An item added before creation is refused with -1 and is not kept for later: after Place,
    // "Alpha" still gets index 0.
    EXPECT_EQ(-1, list.AddItem("early"));
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(-1, list.GetSelectedIndex());

    ASSERT_TRUE(Place(list));
    NSPopUpButton* native = NativeOf(list);
    ASSERT_TRUE(native->isKindOfClass(NSPopUpButton::class_()));
    EXPECT_EQ(NO, native->pullsDown());
    EXPECT_EQ(NO, native->autoenablesItems());
    EXPECT_EQ(NSRoundedBezelStyle, native->bezelStyle());
    EXPECT_EQ(NSPopUpArrowAtCenter, native->popUpCell()->arrowPosition());

    // Reserving returns 3 but adds no item, as the next AddItem returns 0.
    EXPECT_EQ(3, list.ReserveItems(3, 5));
    EXPECT_EQ(0, list.AddItem("Alpha"));
    EXPECT_EQ(1, list.AddItem("Gamma"));
    // Inserting at 1 pushes "Gamma" from 1 to 2, which is why SelectItem(2) shows it below.
    EXPECT_EQ(1, list.InsertItem(1, "Beta"));
    EXPECT_EQ(3, list.GetItemCount());
    EXPECT_STREQ("Beta", native->itemAtIndex(1)->title()->UTF8String());
    EXPECT_EQ(sel_registerName("menuItemSelected:"), native->itemAtIndex(1)->action());
    EXPECT_STREQ("", native->itemAtIndex(1)->keyEquivalent()->UTF8String());

    list.SelectItem(2);
    EXPECT_EQ(2, list.GetSelectedIndex());
    EXPECT_STREQ("Gamma", native->title()->UTF8String());
    // Removing an item ahead of the selection lowers the index from 2 to 1, so the selection stays
    // with "Gamma" and does not pass to another item.
    list.RemoveItem(0);
    EXPECT_EQ(2, list.GetItemCount());
    EXPECT_EQ(1, list.GetSelectedIndex());
    list.RemoveAllItems();
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(-1, list.GetSelectedIndex());
}

TEST_F(CDropDownListTest, AChoiceSelectsTheItemThenTellsTheHandlerInOrder)
{
    CRecordingList list;
    ASSERT_TRUE(Place(list));
    for (const char* title : {"Alpha", "Beta", "Gamma"})
    {
        list.AddItem(title);
    }
    list.SelectItem(0);
    EXPECT_EQ(list.Take(), Calls{});

    World::Choose(NativeOf(list), 2);
    EXPECT_EQ(list.Take(), (Calls{"start, shown 2 Gamma", "select 2", "end"}));
    EXPECT_EQ(2, list.GetSelectedIndex());

    // A press opens the menu as well; a dismissal tells nothing and keeps the selection.
    World::Expect::Menu().Choose({"Beta"});
    // The menu's answer is set up before the click, because the click itself opens the menu.
    Input::Click(Input::At(NativeOf(list), 20, 12));
    EXPECT_EQ(list.Take(), (Calls{"start, shown 1 Beta", "select 1", "end"}));
    World::Advance(1000);
    World::Expect::Menu().Dismiss();
    Input::Click(Input::At(NativeOf(list), 20, 12));
    EXPECT_EQ(list.Take(), Calls{});
    EXPECT_EQ(1, list.GetSelectedIndex());
}

TEST_F(CDropDownListTest, TheSelectionChangedEventFiresOncePerChoice)
{
    CDropDownList list;
    ASSERT_TRUE(Place(list));
    list.AddItem("One");
    list.AddItem("Two");
    std::vector<int> seen;
    CFunctionCommand listener([&] { seen.push_back(list.GetSelectedIndex()); });
    list.GetSelectionChangedEvent().Connect(&listener);

    list.SelectItem(1);
    World::Choose(NativeOf(list), 0);
    World::Choose(NativeOf(list), 0);
    World::Choose(NativeOf(list), 1);
    // SelectItem(1) leaves no entry. Choosing 0 twice gives two entries although the second choice
    // changes nothing, then choosing 1 gives the last.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1}));
    // The listener is destroyed before the list, so it has to be disconnected while both exist.
    list.GetSelectionChangedEvent().DisconnectAll(&listener);
}

TEST_F(CDropDownListTest, AFontFarFromTheDefaultSizeGetsTheSquareBezelAndTheArrowAtTheBottom)
{
    // The rows sit on both sides of the switch: 14 is one above the default 13 and keeps the
    // rounded bezel, 15 is two above and gets the square one.
    const struct
    {
        int size;
        NSBezelStyle bezel;
        NSPopUpArrowPosition arrow;
    } cases[] = {
        {13, NSRoundedBezelStyle, NSPopUpArrowAtCenter},
        {14, NSRoundedBezelStyle, NSPopUpArrowAtCenter},
        {15, NSRegularSquareBezelStyle, NSPopUpArrowAtBottom},
    };
    const Morvane::Graphics::IFont& standard = Morvane::Graphics::GetDefaultFont();
    // The table holds only for a default size of 13, so a different default stops the test here.
    ASSERT_EQ(13.0, standard.GetNativeFontSize(nullptr));
    for (const auto& c : cases)
    {
        Morvane::Graphics::CFont font(standard.GetDescription());
        font.GetDescription().SetSize(c.size, font.GetDescription().GetSizeMode());
        CDropDownList list;
        // The font is set before Create, so creation has to pick the bezel and arrow from it.
        list.SetFont(font);
        ASSERT_TRUE(Place(list));
        EXPECT_EQ(c.bezel, NativeOf(list)->bezelStyle()) << c.size;
        EXPECT_EQ(c.arrow, NativeOf(list)->popUpCell()->arrowPosition()) << c.size;
        EXPECT_EQ(double(c.size), NativeOf(list)->font()->Size()) << c.size;
    }

    CDropDownList plain;
    Morvane::Graphics::IFont& font = plain.GetFont();
    // A list that was given no font hands out a font object of its own, not the shared default,
    // and returns the same one on each call.
    EXPECT_NE(&font, &standard);
    EXPECT_EQ(&font, &plain.GetFont());
}

} // namespace
