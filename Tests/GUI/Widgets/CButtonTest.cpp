#include "Morvane/GUI/Widgets/CButton.h"

#include "../WidgetTestSupport.h"
#include "Morvane/GUI/CDefaultButtonManager.h"
#include "Morvane/GUI/Widgets/CCheckBoxBase.h"
#include "Morvane/Graphics/CFont.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/IFont.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::GUI::CDefaultButtonManager;
using Morvane::GUI::IButtonEventsHandler;
using Morvane::GUI::Widgets::CButton;
using Morvane::GUI::Widgets::CCheckBoxBase;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CTestWidget;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

std::vector<std::string> calls;

// Records the hook and the click event in the order they run.
class CRecordingButton : public CButton
{
public:
    explicit CRecordingButton(std::string name = "button") : m_Name(std::move(name))
    {
        GetClickEvent().Connect(&m_ClickListener);
    }
    ~CRecordingButton() override { GetClickEvent().DisconnectAll(&m_ClickListener); }

protected:
    void OnClick() override { calls.push_back(m_Name + " OnClick"); }

private:
    std::string m_Name;
    CFunctionCommand m_ClickListener{[this] { calls.push_back(m_Name + " click"); }};
};

class CButtonTest : public Morvane::Tests::WidgetTest
{
protected:
    // The framework shares native fonts for the process; the sizes the tests use are made once here,
    // before any test counts the objects it leaves.
    static void SetUpTestSuite()
    {
        for (int size : {14, 16})
        {
            Morvane::Graphics::CFont font(Morvane::Graphics::GetDefaultFont().GetDescription());
            font.GetDescription().SetSize(size, font.GetDescription().GetSizeMode());
            font.GetNativeFont();
        }
    }

    void SetUp() override
    {
        WidgetTest::SetUp();
        calls.clear();
        ASSERT_TRUE(CreateAt(m_Host, C2DRectangle(0, 0, 400, 300)));
    }

    void TearDown() override
    {
        m_Host.DestroyNative();
        WidgetTest::TearDown();
    }

    // Creates the widget at (x, 10) of the host.
    template <class W>
    bool Place(W& widget, int x = 10)
    {
        widget.SetPosition(C2DPoint(x, 10));
        return widget.Create(&m_Host);
    }

    static NSButton* NativeOf(Morvane::GUI::IWidget& widget)
    {
        return static_cast<NSButton*>(widget.GetNativeHandle());
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    CTestWidget m_Host;
};

using Calls = std::vector<std::string>;

TEST_F(CButtonTest, CreationAppliesWhatTheButtonKeptUntilThen)
{
    CButton button;
    EXPECT_EQ(80, button.GetSize().GetWidth());
    EXPECT_EQ(25, button.GetSize().GetHeight());
    EXPECT_TRUE(button.CanBecomeKeyView());
    EXPECT_STREQ("", button.GetText());
    button.SetText("Apply");
    button.SetEnabled(false);
    ASSERT_TRUE(Place(button));

    NSButton* native = NativeOf(button);
    EXPECT_EQ(NSRoundedBezelStyle, native->bezelStyle());
    EXPECT_EQ(NSMomentaryLightButton, native->ButtonType());
    EXPECT_EQ(NO, native->allowsMixedState());
    EXPECT_EQ(sel_registerName("onAction:"), native->action());
    EXPECT_NE(nil, native->target());
    EXPECT_STREQ("Apply", native->title()->UTF8String());
    EXPECT_EQ(NO, native->isEnabled());
    EXPECT_EQ(80.0, native->frame().size.width);

    // The title reads back from the native button.
    native->setTitle(MV_NSSTR("Changed"));
    EXPECT_STREQ("Changed", button.GetText());
    button.SetText("Again");
    EXPECT_STREQ("Again", native->title()->UTF8String());
}

TEST_F(CButtonTest, AFontFarFromTheDefaultSizeGetsTheSquareBezel)
{
    struct Case
    {
        int size;
        NSBezelStyle bezel;
    };
    const Morvane::Graphics::IFont& standard = Morvane::Graphics::GetDefaultFont();
    ASSERT_EQ(13.0, standard.GetNativeFontSize(nullptr));
    for (const Case& c :
         {Case{13, NSRoundedBezelStyle}, Case{14, NSRoundedBezelStyle}, Case{16, NSRegularSquareBezelStyle}})
    {
        // A font of its own, not the shared ones that live for the process.
        Morvane::Graphics::CFont font(standard.GetDescription());
        font.GetDescription().SetSize(c.size, font.GetDescription().GetSizeMode());
        CButton button;
        button.SetFont(font);
        ASSERT_TRUE(Place(button));
        EXPECT_EQ(c.bezel, NativeOf(button)->bezelStyle()) << c.size;
        EXPECT_EQ(double(c.size), NativeOf(button)->font()->Size()) << c.size;
    }

    // Without a font the button keeps a clone of the default one.
    CButton plain;
    Morvane::Graphics::IFont& font = plain.GetFont();
    EXPECT_NE(&font, &standard);
    EXPECT_EQ(&font, &plain.GetFont());
    EXPECT_EQ(13.0, font.GetNativeFontSize(nullptr));
}

TEST_F(CButtonTest, APressInsideRunsTheHookThenTheClickEvent)
{
    CRecordingButton button;
    ASSERT_TRUE(Place(button));
    World::Advance(1000);
    Input::Click(Input::At(NativeOf(button), 40, 12));
    EXPECT_EQ(Take(), (Calls{"button OnClick", "button click"}));

    // A release outside does nothing.
    World::Advance(1000);
    Input::MouseDown(Input::At(NativeOf(button), 40, 12));
    Input::MouseUp(Input::At(NativeOf(button), 200, 12));
    EXPECT_EQ(Take(), Calls{});

    button.Click();
    EXPECT_EQ(Take(), (Calls{"button OnClick", "button click"}));

    button.SetEnabled(false);
    World::Advance(1000);
    Input::Click(Input::At(NativeOf(button), 40, 12));
    button.Click();
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(CButtonTest, ReturnClicksTheDefaultButtonAndSpaceTheFocusedOne)
{
    CRecordingButton ok("ok");
    CRecordingButton cancel("cancel");
    // Marked default before it has a view: it becomes the default at creation.
    ok.SetDefault(true);
    ASSERT_TRUE(Place(ok));
    ASSERT_TRUE(Place(cancel, 100));
    EXPECT_EQ(NativeOf(ok)->cell(), m_Window->defaultButtonCell());

    Input::Press(Input::Return);
    Input::Press(Input::Enter);
    EXPECT_EQ(Take(), (Calls{"ok OnClick", "ok click", "ok OnClick", "ok click"}));

    cancel.SetFocus(true);
    Input::Press(Input::Space);
    EXPECT_EQ(Take(), (Calls{"cancel OnClick", "cancel click"}));

    // Turning off a button that is not the window's default leaves the default alone.
    cancel.SetDefault(false);
    EXPECT_EQ(NativeOf(ok)->cell(), m_Window->defaultButtonCell());
    ok.SetDefault(false);
    EXPECT_EQ(nil, m_Window->defaultButtonCell());
}

TEST_F(CButtonTest, TheDefaultFollowsTheFocusOfRegisteredButtons)
{
    CButton first;
    CButton second;
    CTestWidget other;
    ASSERT_TRUE(Place(first));
    ASSERT_TRUE(Place(second, 100));
    ASSERT_TRUE(CreateAt(other, C2DRectangle(200, 100, 50, 50), ViewOf(m_Host)));
    CDefaultButtonManager manager;
    manager.AddButton(&first);

    manager.SetDefaultButton(&first);
    EXPECT_EQ(&first, manager.GetDefaultButton());
    EXPECT_EQ(NativeOf(first)->cell(), m_Window->defaultButtonCell());

    // A button never added is registered; its focus changes make it the default again later.
    manager.SetDefaultButton(&second);
    EXPECT_EQ(NativeOf(second)->cell(), m_Window->defaultButtonCell());
    first.SetFocus(true);
    EXPECT_EQ(&first, manager.GetDefaultButton());
    second.SetFocus(true);
    EXPECT_EQ(&second, manager.GetDefaultButton());
    EXPECT_EQ(NativeOf(second)->cell(), m_Window->defaultButtonCell());

    // Focus moving to a control that is no button: the button that lost it stays the default.
    other.SetFocus(true);
    EXPECT_EQ(&second, manager.GetDefaultButton());

    // Null only forgets: the previous button still shows as default.
    manager.SetDefaultButton(nullptr);
    EXPECT_EQ(nullptr, manager.GetDefaultButton());
    EXPECT_EQ(NativeOf(second)->cell(), m_Window->defaultButtonCell());
    manager.RemoveAllButtons();
}

TEST_F(CButtonTest, RemovingButtonsRemovesEveryEntryAndForgetsTheDefault)
{
    CDefaultButtonManager manager;
    auto twice = std::make_unique<CButton>();
    auto kept = std::make_unique<CButton>();
    ASSERT_TRUE(Place(*twice));
    ASSERT_TRUE(Place(*kept, 100));
    manager.AddButton(twice.get());
    manager.AddButton(twice.get());
    manager.AddButton(kept.get());
    manager.SetDefaultButton(twice.get());

    manager.RemoveButton(twice.get());
    EXPECT_EQ(nullptr, manager.GetDefaultButton());
    // No entry of the removed button follows its focus any more.
    twice->SetFocus(true);
    EXPECT_EQ(nullptr, manager.GetDefaultButton());
    twice.reset();

    kept->SetFocus(true);
    EXPECT_EQ(kept.get(), manager.GetDefaultButton());
    manager.RemoveAllButtons();
    EXPECT_EQ(nullptr, manager.GetDefaultButton());
    kept.reset();

    // With every button gone, a new default meets nothing stale (the sanitizers watch this).
    CButton later;
    ASSERT_TRUE(Place(later));
    manager.SetDefaultButton(&later);
    EXPECT_EQ(&later, manager.GetDefaultButton());
    manager.RemoveAllButtons();
}

// A check box whose handler reads the checked state at each click.
class CTestCheckBox : public CCheckBoxBase, public IButtonEventsHandler
{
public:
    CTestCheckBox() { GetClickEvent().Connect(&m_ClickListener); }
    ~CTestCheckBox() override { GetClickEvent().DisconnectAll(&m_ClickListener); }
    IButtonEventsHandler* GetEventsHandler() override { return this; }
    void OnClick() override { calls.push_back(IsChecked() ? "handler checked" : "handler unchecked"); }

private:
    CFunctionCommand m_ClickListener{[] { calls.push_back("click"); }};
};

TEST_F(CButtonTest, ACheckBoxTellsItsHandlerTheToggledStateBeforeItsEvent)
{
    CTestCheckBox box;
    EXPECT_EQ(18, box.GetSize().GetWidth());
    EXPECT_EQ(18, box.GetSize().GetHeight());
    box.SetPushButtonLook(true);
    ASSERT_TRUE(Place(box));
    EXPECT_EQ(NSPushOnPushOffButton, NativeOf(box)->ButtonType());
    EXPECT_EQ(NSRoundedBezelStyle, NativeOf(box)->bezelStyle());
    World::Advance(1000);
    Input::Click(Input::At(NativeOf(box), 9, 9));
    EXPECT_EQ(Take(), (Calls{"handler checked", "click"}));
    EXPECT_TRUE(box.IsChecked());

    box.SetChecked(false);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(Take(), Calls{});
    box.Click();
    EXPECT_EQ(Take(), (Calls{"handler checked", "click"}));

    box.SetPushButtonLook(false);
    EXPECT_EQ(NSSwitchButton, NativeOf(box)->ButtonType());
    box.SetText("Bypass");
    EXPECT_STREQ("Bypass", box.GetText());
}

} // namespace
