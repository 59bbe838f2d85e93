/*
 * Runs the plugin settings dialog in a scripted window world and checks its tabs, layout, skin
 * path row, file browsing, ways of closing and saved state. Each test picks a flavour, Make builds
 * a dialog on the fixture's objects, and Run creates, shows and runs it modally while a callback
 * plays the user. Inside that callback the tests read native controls, click or press keys, and
 * finally close the window; results kept in captured locals are compared once Run returns. Make
 * has to come before Run, and one dialog can be run several times.
 */
#include "Morvane/Audio/Plugin/CPluginSettingsDialog.h"

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/Serialization/CMemDataObject.h"

#include "MIDISetupTestSupport.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Morvane::Audio::Plugin::CPluginSettingsDialog;
using Morvane::Core::C2DRectangle;
using Morvane::Tests::ControlsOf;
using Morvane::Tests::CParams;
using Morvane::Tests::CSettings;
using Morvane::Tests::FrameOf;
using Morvane::Tests::LightTextsOf;
using Morvane::Tests::SControls;
using Morvane::Tests::TextOf;
using Morvane::Tests::Texts;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

using Flag = Morvane::Core::TValue<bool, Morvane::Core::CEventProvider, Morvane::Core::DefaultEqualFunctor>;
using Rate = Morvane::Core::TValue<double, Morvane::Core::CEventProvider, Morvane::Core::DefaultEqualFunctor>;

// Run finds the modal window by this title, so it must be the one that Make gives the dialog.
constexpr const char* kTitle = "Phaser Settings";

// What the opener hands in: for the preset flavour the three flags, for the global one the rate.
struct SFlavour
{
    // The member order matters: the tests fill this by position, so {false, true, 0} is the global
    // flavour with skin settings and no output parameters. Trailing members that are left out keep
    // these defaults.
    bool preset = true;
    bool showSkin = true;
    int outputs = 2;
    bool useGlobalSkin = false;
    double rate = 50.0;
};

// Holds the objects the dialog is built on, next to m_Learn and m_Host from the base class. The
// parameter and settings objects are replaced by each Make, while the path and the two default
// flags keep their values from one Make to the next within a test.
class CPluginSettingsDialogTest : public Morvane::Tests::MIDISetupTest
{
protected:
    void TearDown() override
    {
        // The dialog goes first, while the base fixture's m_Learn and m_Host are still there for
        // its destructor.
        m_Dialog.reset();
        MIDISetupTest::TearDown();
    }

    CPluginSettingsDialog& Make(const SFlavour& flavour)
    {
        // The old dialog was built with raw pointers to the objects replaced below, so it is
        // destroyed before them.
        m_Dialog.reset();
        m_Inputs = std::make_unique<CParams>(3);
        m_Outputs = std::make_unique<CParams>(flavour.outputs);
        m_InputSettings = std::make_unique<CSettings>(3);
        m_OutputSettings = std::make_unique<CSettings>(flavour.outputs);
        m_UseGlobalSkin.SetValue(flavour.useGlobalSkin);
        m_Rate.SetValue(flavour.rate);
        // Null pointers set the flavour: the preset one gets the three flags and no rate, the
        // global one the rate and no flags.
        m_Dialog = std::make_unique<CPluginSettingsDialog>(
            &m_Learn, m_Path, m_Inputs.get(), m_InputSettings.get(), m_Outputs.get(), m_OutputSettings.get(),
            flavour.preset ? nullptr : &m_Rate, flavour.preset ? &m_UseGlobalSkin : nullptr,
            flavour.preset ? &m_UseDefaultInput : nullptr, flavour.preset ? &m_UseDefaultOutput : nullptr);
        m_Dialog->SetShowSkinSettings(flavour.showSkin);
        m_Dialog->SetTitle(kTitle);
        return *m_Dialog;
    }

    // Creates the window over the test's window as the editor does, shows it and runs it; the user's
    // part runs inside the modal loop and must close the window.
    bool Run(std::function<void(NSWindow*)> user, std::function<void()> beforeRun = {})
    {
        EXPECT_TRUE(m_Dialog->CreateForWidget(&m_Host));
        m_Dialog->CenterOnScreen();
        // At this point the window exists but is not yet shown. Tests use the moment to choose the
        // initial tab or to load a state.
        if (beforeRun)
        {
            beforeRun();
        }
        m_Dialog->Show(true);
        // The user's part is registered before the blocking call below, because Run returns only
        // after the modal loop has ended.
        World::Expect::ModalWindow(kTitle).Do(std::move(user));
        return m_Dialog->Run();
    }

    // The handle is asked for on each call and not kept, since the window is gone after a run and
    // is created anew by the next one.
    NSTabView* Tabs() { return static_cast<NSTabView*>(m_Dialog->GetTabWidget().GetNativeHandle()); }
    Texts TabLabels()
    {
        Texts labels;
        for (NSInteger index = 0; index < Tabs()->numberOfTabViewItems(); ++index)
        {
            labels.push_back(TextOf(Tabs()->tabViewItemAtIndex(index)->label()));
        }
        return labels;
    }
    std::string SelectedLabel() { return TextOf(Tabs()->selectedTabViewItem()->label()); }

    // The general page's controls: the boxes are the switch (when there is one) and "Browse...", the
    // fields the path and the rate.
    SControls General()
    {
        // Gathers the controls anew on each call; use the result only while the window is open.
        return ControlsOf(static_cast<NSView*>(m_Dialog->GetGeneralPage().GetHost().GetNativeHandle()));
    }
    NSButton* Browse()
    {
        // The boxes hold both the switch and the push button, so the title has to tell them apart.
        // The result is null when no title matches.
        for (NSButton* button : General().boxes)
        {
            if (TextOf(button->title()) == "Browse...")
            {
                return button;
            }
        }
        return nullptr;
    }

    Morvane::DataModel::CCaptureText m_Path;
    Flag m_UseGlobalSkin;
    Flag m_UseDefaultInput;
    Flag m_UseDefaultOutput;
    Rate m_Rate;
    std::unique_ptr<CParams> m_Inputs;
    std::unique_ptr<CParams> m_Outputs;
    std::unique_ptr<CSettings> m_InputSettings;
    std::unique_ptr<CSettings> m_OutputSettings;
    // As the last member it is destroyed first, before the objects above that it points to.
    std::unique_ptr<CPluginSettingsDialog> m_Dialog;
};

// SelectInitialTab counts the pages in a fixed order, 0 general, 1 input, 2 output, whether or not
// each has a tab. Without a general page, 0 and 1 both give "Control Input", and 2 gives "Control
// Output", which is then only the second tab. With no output parameters, 2 ends on "Control
// Input", the tab that 1 had selected.
TEST_F(CPluginSettingsDialogTest, OnlyPagesWithSomethingToShowGetATabAndTheInitialTabMapsOntoThem)
{
    const struct
    {
        const char* what;
        SFlavour flavour;
        Texts tabs;
        // The selected label after SelectInitialTab(-1), (0), (1) and (2), in turn.
        Texts selected;
    } cases[] = {
        {"preset without skin choice",
         {true, false},
         {"Control Input", "Control Output"},
         {"Control Input", "Control Input", "Control Input", "Control Output"}},
        {"preset with skin choice",
         {true, true},
         {"General", "Control Input", "Control Output"},
         {"General", "General", "Control Input", "Control Output"}},
        {"global without skin choice: the rate is always there",
         {false, false},
         {"General", "Control Input", "Control Output"},
         {"General", "General", "Control Input", "Control Output"}},
        {"no output parameters",
         {false, true, 0},
         {"General", "Control Input"},
         {"General", "General", "Control Input", "Control Input"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Make(c.flavour);
        Texts tabs;
        Texts selected;
        Run(
            [&](NSWindow*)
            {
                tabs = TabLabels();
                // The four calls share one window, so each starts from the tab that the previous
                // one left selected.
                for (int index : {-1, 0, 1, 2})
                {
                    m_Dialog->SelectInitialTab(index);
                    selected.push_back(SelectedLabel());
                }
                Input::Press(Input::Escape);
            });
        EXPECT_EQ(c.tabs, tabs);
        EXPECT_EQ(c.selected, selected);
    }
}

TEST_F(CPluginSettingsDialogTest, PagesFillTheTabWidgetAndTheButtonsSitRightBelowIt)
{
    Make({false, true});
    Run(
        [&](NSWindow* native)
        {
            // The first page added is selected.
            EXPECT_EQ("General", SelectedLabel());
            EXPECT_EQ(C2DRectangle(4, 4, 710, 540), FrameOf(Tabs()));
            // The selected page fills the content area below the 24-high strip (frames in the tab
            // view's top-left coordinates).
            EXPECT_EQ(C2DRectangle(0, 24, 710, 540 - 24),
                      FrameOf(static_cast<NSView*>(m_Dialog->GetGeneralPage().GetNativeHandle())));
            // The buttons are looked up and measured inside the loop, since the native window no
            // longer exists once Run returns.
            NSButton* ok = World::FindButton(native, "Ok");
            NSButton* cancel = World::FindButton(native, "Cancel");
            ASSERT_NE(nullptr, ok);
            ASSERT_NE(nullptr, cancel);
            const C2DRectangle okFrame = FrameOf(ok);
            const C2DRectangle cancelFrame = FrameOf(cancel);
            const int contentWidth = static_cast<int>(native->contentView()->frame().size.width);
            // Root margins 4 around a column 710 wide; the button row has margins 2 and spacing 5.
            EXPECT_EQ(4 + 710 + 4, contentWidth);
            // The tab widget ends at 544; a gap of 4 and the row's margin of 2 put the buttons at
            // y 550.
            EXPECT_EQ(4 + 540 + 4 + 2, okFrame.GetY());
            EXPECT_EQ(okFrame.GetY(), cancelFrame.GetY());
            EXPECT_EQ(okFrame.GetRight() + 5, cancelFrame.GetX());
            // The row is aligned to the right: the column ends at 714, and the row's margin of 2
            // leaves 712.
            EXPECT_EQ(4 + 710 - 2, cancelFrame.GetRight());
            Input::Press(Input::Escape);
        });
}

// The first native control with words in the view's tree (parents before children), in the
// window's top-left content points; an empty rectangle when there is none.
C2DRectangle FirstControlWithText(NSView* view, NSWindow* window)
{
    // Stays empty for a view that is neither a button nor a text field, so the search goes
    // straight on to its subviews.
    std::string text;
    if (view->isKindOfClass(NSButton::class_()))
    {
        text = TextOf(static_cast<NSButton*>(view)->title());
    }
    else if (view->isKindOfClass(NSTextField::class_()))
    {
        text = TextOf(static_cast<NSTextField*>(view)->stringValue());
    }
    // A hidden control does not end the search. Its subviews are still walked, but they have a
    // hidden ancestor and so cannot match either.
    if (!text.empty() && view->isHiddenOrHasHiddenAncestor() == NO)
    {
        // AppKit's window coordinates start at the bottom left, so y is turned over. In a content
        // view 600 high, a control 20 high with its lower edge at 10 gets the top 600 - 10 - 20 =
        // 570.
        const NSRect inWindow = view->convertRect_toView(view->bounds(), nil);
        const double height = window->contentView()->frame().size.height;
        return C2DRectangle(static_cast<int>(inWindow.origin.x),
                            static_cast<int>(height - inWindow.origin.y - inWindow.size.height),
                            static_cast<int>(inWindow.size.width), static_cast<int>(inWindow.size.height));
    }
    NSArray* subviews = view->subviews();
    for (NSUInteger index = 0; index < subviews->count(); ++index)
    {
        const C2DRectangle found = FirstControlWithText(static_cast<NSView*>(subviews->objectAtIndex(index)), window);
        // The width is the mark of a find, because an empty rectangle stands for no match. A
        // control of zero width therefore counts as not found, and the next subview is tried.
        if (found.GetWidth() > 0)
        {
            return found;
        }
    }
    return C2DRectangle();
}

// Dark pixels (every channel below 64: glyphs, not the controls' frames) inside the area.
bool HasInk(NSWindow* window, const C2DRectangle& area)
{
    // The right and bottom edges are exclusive, so an empty rectangle has no ink.
    for (int y = area.GetY(); y < area.GetBottom(); ++y)
    {
        for (int x = area.GetX(); x < area.GetRight(); ++x)
        {
            const std::uint32_t pixel = World::PixelAt(window, x, y);
            // Shifts bind tighter than &, so each term is one colour byte; the top byte is not
            // looked at. 0xFF202020 has 32 in each channel and is ink, while the strip's grey
            // 0xFFBFBFBF has 191 and is not.
            if ((pixel >> 16 & 0xFF) < 64 && (pixel >> 8 & 0xFF) < 64 && (pixel & 0xFF) < 64)
            {
                return true;
            }
        }
    }
    return false;
}

// However the dialog opens (from the main menu on its first tab, or on a later tab as a control's
// "All Controls Settings..." opens it), a click on each label selects that tab, whose page lies
// below the strip: every label's words are inked in the strip, and the selected page's first
// control is inked below it.
TEST_F(CPluginSettingsDialogTest, EveryLabelSelectsItsTabAndThePageShowsBelowTheStrip)
{
    const struct
    {
        const char* what;
        SFlavour flavour;
        // Handed to SelectInitialTab before the window is shown; -1 leaves the dialog on its first
        // tab.
        int initialTab;
    } cases[] = {
        {"main menu, preset settings", {true, true}, -1},
        {"main menu, global settings", {false, true}, -1},
        {"a control's settings", {true, true}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Make(c.flavour);
        Run(
            [&](NSWindow* native)
            {
                const Texts labels = TabLabels();
                // Both flavours used here show all three pages, so one index serves for the
                // labels, the pages and the tab view alike.
                ASSERT_EQ(3U, labels.size());
                NSView* pages[] = {static_cast<NSView*>(m_Dialog->GetGeneralPage().GetNativeHandle()),
                                   static_cast<NSView*>(m_Dialog->GetInputPage().GetNativeHandle()),
                                   static_cast<NSView*>(m_Dialog->GetOutputPage().GetNativeHandle())};
                // The tab widget sits at (4, 4) of the content; its strip is the 24 points below that.
                const int stripBottom = 4 + 24;
                // First as the dialog opened (no click), then a click on each label in turn.
                const int opened = static_cast<int>(Tabs()->indexOfTabViewItem(Tabs()->selectedTabViewItem()));
                // Opened on tab 0, the order is 0, 1, 2, 0, 1 with a click for all but the first.
                // Opened on tab 1, it is 1, 1, 2, 0, 1: the second 1 is still the opened tab and
                // still selected, so it is checked again without a click.
                for (int index : {opened, 1, 2, 0, 1})
                {
                    SCOPED_TRACE(labels[static_cast<std::size_t>(index)]);
                    // Coming back to the opened tab after another was selected needs a click,
                    // which the second half of the condition brings about.
                    if (index != opened || SelectedLabel() != labels[static_cast<std::size_t>(opened)])
                    {
                        const NSRect label = Tabs()->LabelRect(index);
                        World::Advance(1000);
                        // LabelRect is in the tab view's own coordinates, so the label's middle is
                        // given relative to Tabs().
                        Input::Click(Input::AtNS(Tabs(), NSPoint{label.origin.x + label.size.width / 2,
                                                                  label.origin.y + label.size.height / 2}));
                    }
                    EXPECT_EQ(labels[static_cast<std::size_t>(index)], SelectedLabel());
                    EXPECT_EQ(C2DRectangle(0, 24, 710, 540 - 24), FrameOf(pages[index]));
                    // All three labels are looked at after each selection, so one that loses its
                    // text when another tab is chosen is noticed.
                    for (int other = 0; other < 3; ++other)
                    {
                        // The label's x is relative to the tab view, so the widget's offset of 4
                        // is added to get the content coordinates that HasInk reads.
                        const NSRect shown = Tabs()->LabelRect(other);
                        EXPECT_TRUE(HasInk(native, C2DRectangle(4 + static_cast<int>(shown.origin.x), 4,
                                                                static_cast<int>(shown.size.width), 24)))
                            << "label " << other;
                    }
                    // This rectangle is in content coordinates, unlike the page's frame above, so
                    // its top is compared with 28 and not with 24.
                    const C2DRectangle first = FirstControlWithText(pages[index], native);
                    ASSERT_GT(first.GetWidth(), 0);
                    EXPECT_GE(first.GetY(), stripBottom);
                    EXPECT_TRUE(HasInk(native, first));
                }
                Input::Press(Input::Escape);
            },
            [&] { m_Dialog->SelectInitialTab(c.initialTab); });
    }
}

TEST_F(CPluginSettingsDialogTest, ThePathRowIsEnabledExactlyWhileUseGlobalSkinIsOff)
{
    // The last member starts useGlobalSkin as true, so the first look must find the path row
    // disabled before any click.
    Make({true, true, 2, true});
    std::vector<std::vector<bool>> steps;
    std::vector<bool> flags;
    Run(
        [&](NSWindow*)
        {
            const SControls controls = General();
            // With skin settings the preset flavour has two boxes, the switch first and then
            // Browse. Its only field is the path, since it has no rate.
            ASSERT_EQ(2U, controls.boxes.size());
            ASSERT_EQ(1U, controls.fields.size());
            NSButton* box = controls.boxes[0];
            // Records the controls and the bound value side by side, so that the box and
            // m_UseGlobalSkin are seen to change together.
            const auto look = [&]
            {
                steps.push_back({box->state() == NSOnState, controls.fields[0]->isEnabled() == YES,
                                 Browse()->isEnabled() == YES});
                flags.push_back(m_UseGlobalSkin.GetValue());
            };
            look();
            // The first click turns the switch off and enables the row; the second turns it on and
            // disables the row again.
            ClickApart(box);
            look();
            ClickApart(box);
            look();
            Input::Press(Input::Escape);
        });
    // Checked, path, Browse.
    EXPECT_EQ(
        (std::vector<std::vector<bool>>{{true, false, false}, {false, true, true}, {true, false, false}}),
        steps);
    EXPECT_EQ((std::vector<bool>{true, false, true}), flags);
}

TEST_F(CPluginSettingsDialogTest, TheGeneralPageShowsItsLabelsAndTheRateWithoutDecimals)
{
    const struct
    {
        const char* what;
        SFlavour flavour;
        Texts labels;
        std::string rate;
    } cases[] = {
        {"global at 50",
         {false, true, 2, false, 50.0},
         {"Skin file path:", "Output data refresh rate:", "Hz"},
         "50"},
        {"global at 20.4", {false, false, 2, false, 20.4}, {"Output data refresh rate:", "Hz"}, "20"},
        {"preset", {true, true}, {"Use global skin", "Skin file path:"}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Make(c.flavour);
        Texts labels;
        std::string rate;
        Run(
            [&](NSWindow*)
            {
                LightTextsOf(m_Dialog->GetGeneralPage().GetHost(), &labels, nullptr);
                const SControls controls = General();
                // The rate is the last field, whether or not the path comes before it. In the
                // preset flavour the last field is the path, so the read is skipped where no rate
                // is expected.
                if (!controls.fields.empty() && c.rate.size() != 0)
                {
                    rate = TextOf(controls.fields.back()->stringValue());
                }
                Input::Press(Input::Escape);
            });
        EXPECT_EQ(c.labels, labels);
        EXPECT_EQ(c.rate, rate);
    }
}

TEST_F(CPluginSettingsDialogTest, BrowseProposesAnExistingPathAndOnlyAChoiceChangesIt)
{
    Morvane::Tests::TemporaryFolder folder;
    const std::string existing = folder.WriteFile("mine.xml", "<SKIN/>");
    const std::string chosen = folder.WriteFile("other.xml", "<SKIN/>");
    // Only the name is made up here and no file is written, so the path leads nowhere.
    const std::string missing = folder.Path() + "/gone.xml";
    const struct
    {
        const char* what;
        std::string path;
        bool choose;
        std::string proposed;
        std::string after;
    } cases[] = {
        {"an existing file, chosen", existing, true, "mine.xml", chosen},
        {"an existing file, cancelled", existing, false, "mine.xml", existing},
        {"a missing file proposes none", missing, false, "", missing},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Make({false, true});
        // Set after Make and before Run, so the path is in place by the time the window is
        // created.
        m_Path.SetValue(c.path.c_str());
        std::optional<World::LoopInfo> panel;
        std::string field;
        Run(
            [&](NSWindow*)
            {
                if (c.choose)
                {
                    // The answer is arranged before the click, because the panel runs a loop of
                    // its own once it opens.
                    World::Expect::OpenPanel().Choose({chosen});
                }
                else
                {
                    World::Expect::OpenPanel().Dismiss();
                }
                // The number of entries so far is also the index of the next one, so
                // Shown()[before] is the first thing the click brings up.
                const std::size_t before = World::Shown().size();
                ClickApart(Browse());
                World::RunUntilIdle();
                if (World::Shown().size() > before)
                {
                    panel = World::Shown()[before].loop;
                }
                // In the global flavour the path is fields[0] and the rate follows it. It is read
                // here because the field goes away with the window.
                field = TextOf(General().fields[0]->stringValue());
                Input::Press(Input::Escape);
            });
        // Ends the test if no panel came up, before panel is dereferenced below.
        ASSERT_TRUE(panel.has_value());
        EXPECT_EQ("open panel", panel->kind);
        ASSERT_GE(panel->items.size(), 2U);
        // The first item is the proposed file name without its folder, and the rest are the
        // allowed extensions. For the missing file no name is proposed, yet the panel still opens.
        EXPECT_EQ(c.proposed, panel->items[0]);
        EXPECT_EQ((Texts{"xml"}), Texts(panel->items.begin() + 1, panel->items.end()));
        EXPECT_EQ(c.after, m_Path.GetValue());
        EXPECT_EQ(c.after, field);
    }
}

TEST_F(CPluginSettingsDialogTest, OnlyOkAcceptsAndEveryWayOutEndsTheLoopSoTheDialogRunsAgain)
{
    const struct
    {
        const char* what;
        std::function<void(NSWindow*)> close;
        bool accepted;
    } cases[] = {
        {"Ok", [](NSWindow* native) { Input::Click(World::FindButton(native, "Ok")); }, true},
        {"Cancel", [](NSWindow* native) { Input::Click(World::FindButton(native, "Cancel")); }, false},
        {"Escape", [](NSWindow*) { Input::Press(Input::Escape); }, false},
        {"close box", [](NSWindow* native) { native->performClose(nil); }, false},
    };
    // Made once for all four cases, so from the second case on each run also checks that the
    // previous way out left the dialog able to be created again.
    Make({false, true});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool tabsShown = false;
        EXPECT_EQ(c.accepted, Run(
                                  [&](NSWindow* native)
                                  {
                                      // Counted before closing, while the tab view exists; finding
                                      // three tabs in each round shows that the pages are built
                                      // again.
                                      tabsShown = Tabs()->numberOfTabViewItems() == 3;
                                      c.close(native);
                                  }));
        EXPECT_TRUE(tabsShown);
        // The window is already gone when Run returns, so the next round starts by creating it
        // anew.
        EXPECT_FALSE(m_Dialog->IsCreated());
    }
}

TEST_F(CPluginSettingsDialogTest, TheStateRemembersTheTabAndAPartialOrUnusableStateChangesNothing)
{
    Make({false, true});
    Morvane::Serialization::CMemDataObject saved;
    Run(
        [&](NSWindow*)
        {
            m_Dialog->SelectInitialTab(2);
            Input::Press(Input::Escape);
        });
    // Saved after closing, as the editor does.
    EXPECT_TRUE(m_Dialog->SaveState(saved));
    // Starting from -1, the check for 0 below can pass only if the read really stored the version.
    std::int32_t value = -1;
    EXPECT_TRUE(saved.ReadInt("v", value));
    EXPECT_EQ(0, value);
    EXPECT_TRUE(saved.ReadInt("tab", value));
    EXPECT_EQ(2, value);

    // Both keys are present but no tab has index 7: LoadState still returns true, and the first
    // tab stays selected.
    Morvane::Serialization::CMemDataObject beyond;
    beyond.WriteInt("v", 0);
    beyond.WriteInt("tab", 7);
    // This state and the next lack one key each, and either gap makes LoadState return false.
    Morvane::Serialization::CMemDataObject onlyTab;
    onlyTab.WriteInt("tab", 1);
    Morvane::Serialization::CMemDataObject onlyVersion;
    onlyVersion.WriteInt("v", 0);
    const struct
    {
        const char* what;
        const Morvane::Serialization::CMemDataObject& state;
        bool read;
        std::string selected;
    } cases[] = {
        {"remembered", saved, true, "Control Output"},
        {"beyond the tabs", beyond, true, "General"},
        {"no version", onlyTab, false, "General"},
        {"no tab", onlyVersion, false, "General"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, so the selection cannot be left over from the case before.
        Make({false, true});
        bool read = false;
        std::string selected;
        // The state is loaded after the window is created and before it is shown; the selection is
        // then read as soon as the user's part starts.
        Run(
            [&](NSWindow*)
            {
                selected = SelectedLabel();
                Input::Press(Input::Escape);
            },
            [&] { read = m_Dialog->LoadState(c.state); });
        EXPECT_EQ(c.read, read);
        EXPECT_EQ(c.selected, selected);
    }
}

TEST_F(CPluginSettingsDialogTest, EachFlavourIsWrittenAsAPictureWithTheStripAndButtonsInked)
{
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/Plugin";
    // Creates missing parent folders as well, and does nothing if the folder is already there.
    std::filesystem::create_directories(folder);
    const struct
    {
        const char* name;
        SFlavour flavour;
    } cases[] = {{"preset", {true, true}}, {"global", {false, true}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(c.flavour);
        Run(
            [&](NSWindow* native)
            {
                // Writes settings-dialog-preset.png and settings-dialog-global.png. The pixel
                // checks below read the window, not the file.
                EXPECT_TRUE(World::WriteWindowPNG(native, folder + "/settings-dialog-" + c.name + ".png"));
                // The root's margin at the top-left corner shows the window's background.
                const std::uint32_t background = World::PixelAt(native, 1, 1);
                // Any pixel that differs from the background counts here, while HasInk asks for
                // dark ones; a button's frame or fill is enough.
                const auto inked = [&](const C2DRectangle& area)
                {
                    for (int y = area.GetY(); y < area.GetBottom(); ++y)
                    {
                        for (int x = area.GetX(); x < area.GetRight(); ++x)
                        {
                            if (World::PixelAt(native, x, y) != background)
                            {
                                return true;
                            }
                        }
                    }
                    return false;
                };
                // The strip runs along the top of the tab widget at (4, 4): 24 high, 0.75 grey beyond
                // the labels, with the first label's text inked on it.
                EXPECT_EQ(0xFFBFBFBFU, World::PixelAt(native, 4 + 700, 4 + 12));
                // At y 2 the same column is still above the widget, in the root's margin of 4.
                EXPECT_EQ(background, World::PixelAt(native, 4 + 700, 2));
                const NSRect label = Tabs()->LabelRect(0);
                EXPECT_TRUE(inked(C2DRectangle(4 + static_cast<int>(label.origin.x), 4,
                                               static_cast<int>(label.size.width), 24)));
                EXPECT_TRUE(inked(FrameOf(World::FindButton(native, "Ok"))));
                EXPECT_TRUE(inked(FrameOf(World::FindButton(native, "Cancel"))));
                // Below the button row, the margin is the background again.
                const int height = static_cast<int>(native->contentView()->frame().size.height);
                EXPECT_EQ(background, World::PixelAt(native, 1, height - 1));
                Input::Press(Input::Escape);
            });
    }
}

} // namespace
