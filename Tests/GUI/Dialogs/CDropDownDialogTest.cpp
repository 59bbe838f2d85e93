#include "Morvane/GUI/Dialogs/CDropDownDialog.h"

#include "../LightWidgetTestSupport.h"
#include "../WidgetTestSupport.h"
#include "Platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::GUI::Dialogs::CDropDownDialog;
using Morvane::Tests::FrameOf;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

constexpr const char* kTitle = "Choose Plug-In";

class CDropDownDialogTest : public Morvane::Tests::WidgetTest
{
protected:
    // The labels' fonts, made before any test counts the objects it leaves.
    static void SetUpTestSuite() { Morvane::Tests::MakeTextFonts(); }

    // The dialog of the hosting action: title, label, three items, created over the test's window.
    void Fill(CDropDownDialog& dialog)
    {
        dialog.SetTitle(kTitle);
        dialog.SetLabel("This shell holds several plug-ins:");
        for (const char* item : {"Alpha", "Beta Synth", "Gamma"})
        {
            dialog.AddItem(item);
        }
        ASSERT_TRUE(dialog.CreateNative(m_Window));
    }

    static NSPopUpButton* ListOf(NSWindow* window)
    {
        return static_cast<NSPopUpButton*>(World::FindByClass(window, "NSPopUpButton"));
    }
};

TEST_F(CDropDownDialogTest, TheControlsStandInAColumnWithTheButtonsOnTheRight)
{
    CDropDownDialog dialog;
    Fill(dialog);
    NSWindow* window = static_cast<NSWindow*>(dialog.GetNativeHandle());
    NSPopUpButton* list = ListOf(window);
    NSButton* ok = World::FindButton(window, "Ok");
    NSButton* cancel = World::FindButton(window, "Cancel");
    ASSERT_NE(nil, list);
    ASSERT_NE(nil, ok);
    ASSERT_NE(nil, cancel);
    NSView* label = World::FindView(
        window, [&](NSView* view)
        { return view != window->contentView() && view != list && view != ok && view != cancel; });
    ASSERT_NE(nil, label);

    // The label is as large as its text; the list and the buttons keep their 80 x 25.
    const C2DRectangle text = FrameOf(label);
    ASSERT_GT(text.GetWidth(), 170);
    const int inner = text.GetWidth();
    EXPECT_EQ(C2DRectangle(20, 10, inner, text.GetHeight()), text);
    const int listTop = 10 + text.GetHeight() + 5;
    EXPECT_EQ(C2DRectangle(20, listTop, inner, 25), FrameOf(list));
    // One gap of the empty cell and one more above the row.
    const int rowTop = listTop + 25 + 5 + 5;
    const int rowLeft = 20 + inner - (80 + 10 + 80);
    EXPECT_EQ(C2DRectangle(rowLeft, rowTop, 80, 25), FrameOf(ok));
    EXPECT_EQ(C2DRectangle(rowLeft + 90, rowTop, 80, 25), FrameOf(cancel));
    // The content follows the column.
    const NSRect content = window->contentView()->frame();
    EXPECT_EQ(inner + 40, content.size.width);
    EXPECT_EQ(rowTop + 25 + 10, content.size.height);

    // Centred on the 1920 x 1080 screen, rounded down; the list has the focus and the first item.
    const NSRect frame = window->frame();
    EXPECT_EQ(std::floor((1920 - frame.size.width) / 2), frame.origin.x);
    EXPECT_EQ(std::floor((1080 - frame.size.height) / 2), frame.origin.y);
    EXPECT_EQ(list, window->firstResponder());
    EXPECT_EQ(0, list->indexOfSelectedItem());
    EXPECT_EQ(3, list->numberOfItems());
    EXPECT_EQ(ok->cell(), window->defaultButtonCell());
    EXPECT_STREQ(kTitle, window->title()->UTF8String());
}

TEST_F(CDropDownDialogTest, ARunAnswersTheChoiceOnlyForOk)
{
    const struct
    {
        const char* what;
        std::function<void(NSWindow*)> answer;
        bool result;
        int index;
    } cases[] = {
        {"Return",
         [](NSWindow* window)
         {
             World::Choose(ListOf(window), 2);
             Input::Press(U'\r');
         },
         true, 2},
        {"Ok clicked", [](NSWindow* window) { Input::Click(World::FindButton(window, "Ok")); }, true, 0},
        {"Cancel clicked",
         [](NSWindow* window)
         {
             World::Choose(ListOf(window), 1);
             Input::Click(World::FindButton(window, "Cancel"));
         },
         false, 1},
        {"Escape",
         [](NSWindow* window)
         {
             World::Choose(ListOf(window), 1);
             Input::Press(0x1B);
         },
         false, -1},
        {"close control", [](NSWindow* window) { window->performClose(nil); }, false, -1},
    };
    for (const auto& c : cases)
    {
        CDropDownDialog dialog;
        Fill(dialog);
        World::Expect::ModalWindow(kTitle).Do(c.answer);
        int index = 99;
        EXPECT_EQ(c.result, dialog.RunModal(&index)) << c.what;
        EXPECT_EQ(c.index, index) << c.what;
        EXPECT_EQ(nullptr, dialog.GetNativeHandle()) << c.what;
    }
}

} // namespace
