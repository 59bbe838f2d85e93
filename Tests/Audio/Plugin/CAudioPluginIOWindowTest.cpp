#include "Morvane/Audio/Plugin/CAudioPluginIOWindow.h"

#include "DataModel/GUIWidgets/ModelWidgetTestSupport.h"
#include "GUI/LightWidgetTestSupport.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FakeAudioProcessor.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Morvane::Audio::DSP::CProcessorIOMap;
using Morvane::Audio::Plugin::CAudioPluginIOWindow;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Tests::CFakeAudioProcessor;
using Morvane::Tests::FrameOf;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// The title the hosting action gives the window: the hosted plug-in's name and " Audio I/O".
constexpr const char* kTitle = "Fake Synth Audio I/O";
// The stand-in's native sizes of pop-up lists and push buttons.
constexpr int kListWidth = 80;
constexpr int kControlHeight = 25;

using Titles = std::vector<std::string>;

struct SView
{
    C2DRectangle frame;
    bool shown = false;
};

struct SList : SView
{
    Titles items;
    int selected = -1;

    std::string Selected() const { return selected >= 0 ? items[selected] : ""; }
};

// What the window shows at one moment, its views in the order the window made them: the pop-up lists
// (the inputs count, the outputs count, the input channels, the output channels), the text labels
// ("Audio Inputs:", "Audio Outputs:", "Input Channels", the input numbers, "Output Channels", the
// output numbers, "Mute unused channels"), the check box and the two buttons.
struct SLook
{
    C2DSize content;
    std::vector<SList> lists;
    std::vector<SView> labels;
    SView box;
    bool checked = false;
    SView ok;
    SView cancel;

    // The titles the input (or output) channel lists have selected, shown or not.
    Titles Channels(int first, int count) const
    {
        Titles titles;
        for (int index = first; index < first + count; ++index)
        {
            titles.push_back(lists[index].Selected());
        }
        return titles;
    }
    // Which of the lists from first on are shown.
    std::vector<bool> ShownLists(int first, int count) const
    {
        std::vector<bool> shown;
        for (int index = first; index < first + count; ++index)
        {
            shown.push_back(lists[index].shown);
        }
        return shown;
    }
};

SView ViewOf(NSView* view)
{
    return SView{FrameOf(view), view->isHidden() == NO};
}

std::string Text(NSString* text)
{
    return text != nil ? text->UTF8String() : "";
}

SLook Look(NSWindow* window)
{
    SLook look;
    const NSRect content = window->contentView()->frame();
    look.content = C2DSize(static_cast<int>(content.size.width), static_cast<int>(content.size.height));
    NSArray* subviews = window->contentView()->subviews();
    for (NSUInteger index = 0; index < subviews->count(); ++index)
    {
        NSView* view = static_cast<NSView*>(subviews->objectAtIndex(index));
        if (view->isKindOfClass(NSPopUpButton::class_()))
        {
            auto* popUp = static_cast<NSPopUpButton*>(view);
            SList list;
            static_cast<SView&>(list) = ViewOf(view);
            for (NSInteger item = 0; item < popUp->numberOfItems(); ++item)
            {
                list.items.push_back(Text(popUp->itemAtIndex(item)->title()));
            }
            list.selected = static_cast<int>(popUp->indexOfSelectedItem());
            look.lists.push_back(list);
        }
        else if (view->isKindOfClass(NSButton::class_()))
        {
            auto* button = static_cast<NSButton*>(view);
            const std::string title = Text(button->title());
            if (title == "Ok")
            {
                look.ok = ViewOf(view);
            }
            else if (title == "Cancel")
            {
                look.cancel = ViewOf(view);
            }
            else
            {
                look.box = ViewOf(view);
                look.checked = button->state() == NSOnState;
            }
        }
        else
        {
            look.labels.push_back(ViewOf(view));
        }
    }
    return look;
}

NSPopUpButton* ListAt(NSWindow* window, int index)
{
    int found = -1;
    return static_cast<NSPopUpButton*>(
        World::FindView(window, [&](NSView* view)
                        { return view->isKindOfClass(NSPopUpButton::class_()) && ++found == index; }));
}

NSButton* CheckBox(NSWindow* window)
{
    return static_cast<NSButton*>(World::FindView(
        window,
        [](NSView* view)
        {
            return view->isKindOfClass(NSButton::class_()) && !view->isKindOfClass(NSPopUpButton::class_()) &&
                   Text(static_cast<NSButton*>(view)->title()).empty();
        }));
}

// Whether a pixel of the rectangle's middle row, which crosses a vertically centred text, differs from
// the background.
bool Inked(NSWindow* window, const C2DRectangle& rectangle, std::uint32_t background)
{
    const int y = rectangle.GetY() + rectangle.GetHeight() / 2;
    for (int x = rectangle.GetX(); x < rectangle.GetRight(); ++x)
    {
        if (World::PixelAt(window, x, y) != background)
        {
            return true;
        }
    }
    return false;
}

// The frame shifted to another top.
C2DRectangle At(const C2DRectangle& frame, int x, int y)
{
    return C2DRectangle(x, y, frame.GetWidth(), frame.GetHeight());
}

class CAudioPluginIOWindowTest : public Morvane::Tests::ModelWidgetTest
{
protected:
    // The labels' fonts, made before any test counts the objects it leaves.
    static void SetUpTestSuite() { Morvane::Tests::MakeTextFonts(); }

    // Titles the window as the hosting action does and runs it over the test's window; the user's
    // part runs inside the modal loop and must close the window.
    bool Run(CAudioPluginIOWindow& window, std::function<void(NSWindow*)> user)
    {
        window.SetTitle(kTitle);
        World::Expect::ModalWindow(kTitle).Do(std::move(user));
        return window.Run(&m_Host);
    }

    // Runs the window, lets the user act, and answers what the window showed after each step; the
    // window is closed with Escape at the end.
    std::vector<SLook> Steps(CAudioPluginIOWindow& window,
                             const std::vector<std::function<void(NSWindow*)>>& steps)
    {
        std::vector<SLook> looks;
        Run(window,
            [&](NSWindow* native)
            {
                looks.push_back(Look(native));
                for (const auto& step : steps)
                {
                    step(native);
                    looks.push_back(Look(native));
                }
                Input::Press(Input::Escape);
            });
        return looks;
    }

    static std::function<void(NSWindow*)> Choose(int list, int item)
    {
        return [list, item](NSWindow* native) { World::Choose(ListAt(native, list), item); };
    }

    CProcessorIOMap m_Map;
};

// Lists 0 and 1 are the counts; with four plug-in inputs, lists 2 to 5 are the input channels.
constexpr int kInputsCount = 0;
constexpr int kOutputsCount = 1;
constexpr int kFirstInput = 2;

TEST_F(CAudioPluginIOWindowTest, TheRowsStandInAColumnWithTheChannelColumnsSideBySide)
{
    CFakeAudioProcessor processor(4, 3);
    m_Map.SetInputsCount(2);
    m_Map.SetOutputsCount(2);
    CAudioPluginIOWindow window(m_Map, processor, 4, 4);
    const SLook look = Steps(window, {}).front();
    ASSERT_EQ(2U + 4U + 3U, look.lists.size());
    // Two count labels, two headers, 4 + 3 numbers and the check box's label.
    ASSERT_EQ(2U + 2U + 4U + 3U + 1U, look.labels.size());
    const int labelHeight = look.labels[0].frame.GetHeight();
    const SView& inputsHeader = look.labels[2];
    const SView& outputsHeader = look.labels[3 + 4];
    ASSERT_LT(inputsHeader.frame.GetWidth(), 148);
    ASSERT_LT(outputsHeader.frame.GetWidth(), 148);

    // The channel row is the widest: two columns of rows 140 wide with margins 4, 4 apart, between
    // the margins 15.
    const int inner = 2 * (4 + 140 + 4) + 4;
    EXPECT_EQ(C2DSize(15 + inner + 15, look.content.GetHeight()), look.content);
    // The count rows (a label 120 wide, a list 140 wide) are centred above it.
    const int countLeft = 15 + (inner - 260) / 2;
    const int labelTop = (kControlHeight - labelHeight) / 2;
    EXPECT_EQ(C2DRectangle(countLeft, 10 + labelTop, 120, labelHeight), look.labels[0].frame);
    EXPECT_EQ(C2DRectangle(countLeft + 120, 10, 140, kControlHeight), look.lists[kInputsCount].frame);
    const int outputsTop = 10 + kControlHeight + 4;
    EXPECT_EQ(C2DRectangle(countLeft, outputsTop + labelTop, 120, labelHeight), look.labels[1].frame);
    EXPECT_EQ(C2DRectangle(countLeft + 120, outputsTop, 140, kControlHeight),
              look.lists[kOutputsCount].frame);

    // An 8-pixel gap, then the headers centred over their columns and the numbered rows below them.
    const int channelsTop = outputsTop + kControlHeight + 4 + 8 + 4;
    const int columns[] = {15, 15 + 148 + 4};
    const SView* headers[] = {&inputsHeader, &outputsHeader};
    for (int column = 0; column < 2; ++column)
    {
        SCOPED_TRACE(column);
        const C2DRectangle header = headers[column]->frame;
        EXPECT_EQ(channelsTop, header.GetY());
        EXPECT_NEAR(columns[column] + 74, header.GetX() + header.GetWidth() / 2.0, 1.0);
        const int firstLabel = column == 0 ? 3 : 3 + 4 + 1;
        const int firstList = column == 0 ? kFirstInput : kFirstInput + 4;
        for (int row = 0; row < 2; ++row)
        {
            SCOPED_TRACE(row);
            const int top = channelsTop + labelHeight + 4 + row * kControlHeight;
            const C2DRectangle number = look.labels[firstLabel + row].frame;
            EXPECT_EQ(At(number, columns[column] + 4, top + labelTop), number);
            EXPECT_EQ(C2DRectangle(number.GetRight() + 1, top, kListWidth, kControlHeight),
                      look.lists[firstList + row].frame);
        }
    }
    // The columns' rows beyond the counts are hidden.
    EXPECT_EQ((std::vector<bool>{true, true, false, false, true, true, false}),
              look.ShownLists(kFirstInput, 7));

    // The mute row (the box, 5 apart, its label) is centred, then a 4-pixel gap and the buttons on
    // the right, "Ok" then "Cancel"; the content ends 10 below them.
    const int muteTop = channelsTop + labelHeight + 4 + 2 * kControlHeight + 4 + 4;
    const C2DRectangle box = look.box.frame;
    const C2DRectangle muteLabel = look.labels.back().frame;
    const int muteHeight = std::max(box.GetHeight(), muteLabel.GetHeight());
    const int muteWidth = box.GetWidth() + 5 + muteLabel.GetWidth();
    EXPECT_EQ(At(box, 15 + (inner - muteWidth) / 2, muteTop + (muteHeight - box.GetHeight()) / 2), box);
    EXPECT_EQ(At(muteLabel, box.GetRight() + 5, muteTop + (muteHeight - muteLabel.GetHeight()) / 2),
              muteLabel);
    const int buttonsTop = muteTop + muteHeight + 4 + 4 + 4;
    EXPECT_EQ(C2DRectangle(15 + inner - 160, buttonsTop, 80, kControlHeight), look.ok.frame);
    EXPECT_EQ(C2DRectangle(15 + inner - 80, buttonsTop, 80, kControlHeight), look.cancel.frame);
    EXPECT_EQ(buttonsTop + kControlHeight + 10, look.content.GetHeight());
}

TEST_F(CAudioPluginIOWindowTest, AnAutomaticCountNamesTheCurrentCountAndShowsNoChannelRows)
{
    // One plug-in input, three outputs; the configuration in use has one input and two outputs.
    CFakeAudioProcessor processor(1, 3, 1, 2);
    m_Map.SetOutputsCount(3);
    CAudioPluginIOWindow window(m_Map, processor, 2, 2);
    const SLook look = Steps(window, {}).front();
    ASSERT_EQ(2U + 1U + 3U, look.lists.size());
    EXPECT_EQ((Titles{"Automatic (1)", "0 Inputs", "1 Input"}), look.lists[kInputsCount].items);
    EXPECT_EQ(0, look.lists[kInputsCount].selected);
    // A count that is not automatic names no count.
    EXPECT_EQ((Titles{"Automatic", "0 Outputs", "1 Output", "2 Outputs", "3 Outputs"}),
              look.lists[kOutputsCount].items);
    EXPECT_EQ(4, look.lists[kOutputsCount].selected);

    // "Input Channels", the number and the list of the input are hidden; the outputs are shown.
    EXPECT_FALSE(look.labels[2].shown);
    EXPECT_FALSE(look.labels[3].shown);
    EXPECT_FALSE(look.lists[kFirstInput].shown);
    EXPECT_TRUE(look.labels[4].shown);
    EXPECT_EQ((std::vector<bool>{true, true, true}), look.ShownLists(kFirstInput + 1, 3));
}

TEST_F(CAudioPluginIOWindowTest, TheCountsShowAndHideTheRowsAndAHiddenRowLosesItsChannel)
{
    CFakeAudioProcessor processor(4, 2);
    CAudioPluginIOWindow window(m_Map, processor, 4, 4);
    // Item k of the count list stands for k - 1 inputs.
    const std::vector<SLook> looks =
        Steps(window, {Choose(kInputsCount, 3), Choose(kInputsCount, 5), Choose(kFirstInput + 3, 3),
                       Choose(kInputsCount, 3), Choose(kInputsCount, 5), Choose(kInputsCount, 1)});
    ASSERT_EQ(7U, looks.size());
    const SView& header = looks[0].labels[2];
    EXPECT_FALSE(header.shown);

    // Leaving automatic wires the inputs to the host channels one to one.
    EXPECT_TRUE(looks[1].labels[2].shown);
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), looks[1].ShownLists(kFirstInput, 4));
    EXPECT_EQ((std::vector<bool>{true, true, false, false}),
              (std::vector<bool>{looks[1].labels[3].shown, looks[1].labels[4].shown, looks[1].labels[5].shown,
                                 looks[1].labels[6].shown}));
    EXPECT_EQ("Channel 1", looks[1].lists[kFirstInput].Selected());
    EXPECT_EQ("Channel 2", looks[1].lists[kFirstInput + 1].Selected());

    // New inputs start unwired.
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), looks[2].ShownLists(kFirstInput, 4));
    EXPECT_EQ((Titles{"Channel 1", "Channel 2", "None", "None"}), looks[2].Channels(kFirstInput, 4));
    EXPECT_EQ("Channel 3", looks[3].lists[kFirstInput + 3].Selected());

    // Back to two: the rows go, and with them the fourth input's channel.
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), looks[4].ShownLists(kFirstInput, 4));
    EXPECT_EQ((Titles{"Channel 1", "Channel 2", "None", "None"}), looks[5].Channels(kFirstInput, 4));

    // No inputs: neither the header nor any row.
    EXPECT_FALSE(looks[6].labels[2].shown);
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), looks[6].ShownLists(kFirstInput, 4));
    EXPECT_EQ(1, looks[6].lists[kInputsCount].selected);
    EXPECT_EQ(0, m_Map.GetInputsCount());
}

TEST_F(CAudioPluginIOWindowTest, TheFirstCountItemIsNamedOnceWhenTheWindowIsBuilt)
{
    const struct
    {
        int count;
        int choice;
        int chosenCount;
        const char* first;
    } cases[] = {
        {2, 0, -1, "Automatic"},
        {-1, 2, 1, "Automatic (2)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        CProcessorIOMap map;
        map.SetInputsCount(c.count);
        CFakeAudioProcessor processor(4, 2, 2, 2);
        CAudioPluginIOWindow window(map, processor, 2, 2);
        const std::vector<SLook> looks = Steps(window, {Choose(kInputsCount, c.choice)});
        EXPECT_EQ(c.chosenCount, map.GetInputsCount());
        EXPECT_EQ(c.first, looks[0].lists[kInputsCount].items[0]);
        EXPECT_EQ(c.first, looks[1].lists[kInputsCount].items[0]);
        EXPECT_EQ(c.choice, looks[1].lists[kInputsCount].selected);
    }
}

TEST_F(CAudioPluginIOWindowTest, AChannelChoiceStoresItsHostChannelAndARefillStoresNothing)
{
    // Three inputs over two host inputs, two outputs over three host outputs.
    CFakeAudioProcessor processor(3, 2);
    m_Map.SetInputsCount(3);
    m_Map.SetOutputsCount(2);
    CAudioPluginIOWindow window(m_Map, processor, 2, 3);
    const int firstOutput = kFirstInput + 3;
    CProcessorIOMap beforeRefill;
    const std::vector<SLook> looks =
        Steps(window, {Choose(kFirstInput, 0), Choose(kFirstInput + 1, 1), Choose(firstOutput, 3),
                       [&](NSWindow*) { beforeRefill = m_Map; }, Choose(kOutputsCount, 2)});

    // Host channel 3 of the third input is not offered: the list shows "None", the map keeps it.
    EXPECT_EQ((Titles{"None", "Channel 1", "Channel 2"}), looks[0].lists[kFirstInput].items);
    EXPECT_EQ((Titles{"None", "Channel 1", "Channel 2", "Channel 3"}), looks[0].lists[firstOutput].items);
    EXPECT_EQ((Titles{"Channel 1", "Channel 2", "None"}), looks[0].Channels(kFirstInput, 3));
    EXPECT_EQ((Titles{"None", "Channel 1", "None"}), looks[3].Channels(kFirstInput, 3));
    EXPECT_EQ((Titles{"Channel 3", "Channel 2"}), looks[3].Channels(firstOutput, 2));

    // "None" stores -1, "Channel k" stores k - 1; the refill after the count change stored nothing
    // but the count's own change.
    EXPECT_EQ(-1, m_Map.GetInputChannel(0));
    EXPECT_EQ(0, m_Map.GetInputChannel(1));
    EXPECT_EQ(2, m_Map.GetInputChannel(2));
    EXPECT_EQ(2, beforeRefill.GetOutputChannel(0));
    EXPECT_EQ(1, m_Map.GetOutputsCount());
    EXPECT_EQ(2, m_Map.GetOutputChannel(0));
    EXPECT_EQ((Titles{"None", "Channel 1", "None"}), looks[5].Channels(kFirstInput, 3));
    EXPECT_EQ((std::vector<bool>{true, false}), looks[5].ShownLists(firstOutput, 2));
    beforeRefill.SetOutputsCount(1);
    EXPECT_TRUE(beforeRefill.IsEqual(m_Map));
}

TEST_F(CAudioPluginIOWindowTest, AHostWithoutChannelsOffersOnlyNone)
{
    CFakeAudioProcessor processor(2, 2);
    m_Map.SetInputsCount(2);
    m_Map.SetOutputsCount(2);
    CAudioPluginIOWindow window(m_Map, processor, 0, 0);
    const SLook look = Steps(window, {}).front();
    for (int list = kFirstInput; list < kFirstInput + 4; ++list)
    {
        EXPECT_EQ(Titles{"None"}, look.lists[list].items) << list;
        EXPECT_EQ(0, look.lists[list].selected) << list;
    }
    // The identity wiring stays in the map, shown as "None".
    EXPECT_EQ(1, m_Map.GetInputChannel(1));
}

TEST_F(CAudioPluginIOWindowTest, TheMuteBoxShowsTheMapsFlagAndAClickWritesItAtOnce)
{
    for (const bool mute : {true, false})
    {
        SCOPED_TRACE(mute);
        CProcessorIOMap map;
        map.SetMuteUnusedChannels(mute);
        CFakeAudioProcessor processor(2, 2);
        CAudioPluginIOWindow window(map, processor, 2, 2);
        std::vector<bool> inside;
        const std::vector<SLook> looks = Steps(window, {[&](NSWindow* native)
                                                        {
                                                            // Apart from the last run's click, so that
                                                            // it is no double click.
                                                            World::Advance(1000);
                                                            Input::Click(CheckBox(native));
                                                            inside.push_back(map.GetMuteUnusedChannels());
                                                        }});
        EXPECT_EQ(mute, looks[0].checked);
        EXPECT_EQ(!mute, looks[1].checked);
        EXPECT_EQ(std::vector<bool>{!mute}, inside);
    }
}

TEST_F(CAudioPluginIOWindowTest, ManyInputsContinueInFurtherColumnsAtMost420High)
{
    CFakeAudioProcessor processor(32, 2);
    m_Map.SetInputsCount(32);
    CAudioPluginIOWindow window(m_Map, processor, 32, 2);
    const SLook look = Steps(window, {}).front();
    ASSERT_EQ(2U + 32U + 2U, look.lists.size());
    // The list column starts below "Input Channels"; a column holds 16 rows of 25 inside its margins
    // of 4 (4 + 16 x 25 + 4 = 408, a 17th row would reach 433).
    const C2DRectangle header = look.labels[2].frame;
    const int listTop = header.GetBottom();
    const C2DRectangle first = look.lists[kFirstInput].frame;
    EXPECT_EQ(listTop + 4, first.GetY());
    for (int row = 0; row < 32; ++row)
    {
        SCOPED_TRACE(row);
        const C2DRectangle list = look.lists[kFirstInput + row].frame;
        EXPECT_TRUE(look.lists[kFirstInput + row].shown);
        EXPECT_EQ(first.GetX() + (row / 16) * (140 + 4), list.GetX());
        EXPECT_EQ(first.GetY() + (row % 16) * kControlHeight, list.GetY());
        EXPECT_LE(list.GetBottom() + 4 - listTop, 420);
    }
}

TEST_F(CAudioPluginIOWindowTest, TheWindowShrinksAndGrowsWithTheRows)
{
    CFakeAudioProcessor processor(4, 2);
    m_Map.SetInputsCount(2);
    CAudioPluginIOWindow window(m_Map, processor, 2, 2);
    const std::vector<SLook> looks = Steps(window, {Choose(kInputsCount, 5), Choose(kInputsCount, 1),
                                                    Choose(kOutputsCount, 3), Choose(kInputsCount, 3)});
    const int headerHeight = looks[0].labels[2].frame.GetHeight();
    // The count rows are the widest: 15 + 120 + 140 + 15.
    EXPECT_EQ(C2DSize(290, looks[0].content.GetHeight()), looks[0].content);
    EXPECT_EQ(C2DSize(290, looks[0].content.GetHeight() + 2 * kControlHeight), looks[1].content);
    // No rows and no header: the empty list column keeps its margins.
    EXPECT_EQ(C2DSize(290, looks[0].content.GetHeight() - headerHeight - 2 * kControlHeight),
              looks[2].content);
    // The output rows come back beside the empty input column; then two full columns side by side
    // outgrow the count rows.
    const int withRows = looks[2].content.GetHeight() + headerHeight + 2 * kControlHeight;
    EXPECT_EQ(C2DSize(290, withRows), looks[3].content);
    EXPECT_EQ(C2DSize(15 + 148 + 4 + 148 + 15, withRows), looks[4].content);
}

TEST_F(CAudioPluginIOWindowTest, TheWindowIsWrittenAsAPictureForAPerson)
{
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/Plugin";
    std::filesystem::create_directories(folder);
    const struct
    {
        const char* name;
        int inputs;
    } cases[] = {{"automatic", -1}, {"2-inputs", 2}, {"32-inputs", 32}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CProcessorIOMap map;
        map.SetInputsCount(c.inputs);
        map.SetOutputsCount(2);
        CFakeAudioProcessor processor(32, 2, 2, 2);
        CAudioPluginIOWindow window(map, processor, 32, 2);
        Run(window,
            [&](NSWindow* native)
            {
                EXPECT_TRUE(World::WriteWindowPNG(native, folder + "/io-window-" + c.name + ".png"));
                const SLook look = Look(native);
                // The bottom-right corner lies in the margin.
                const std::uint32_t background =
                    World::PixelAt(native, look.content.GetWidth() - 1, look.content.GetHeight() - 1);
                // Every shown label draws its text; the hidden rows, parked at the top-left corner
                // (each at least 18 x 18), draw nothing over the margin there.
                for (std::size_t label = 0; label < look.labels.size(); ++label)
                {
                    if (look.labels[label].shown)
                    {
                        EXPECT_TRUE(Inked(native, look.labels[label].frame, background)) << label;
                    }
                }
                EXPECT_EQ(background, World::PixelAt(native, 5, 5));
                Input::Press(Input::Escape);
            });
    }
}

TEST_F(CAudioPluginIOWindowTest, OnlyOkAcceptsAndTheMapIsEditedEitherWay)
{
    const struct
    {
        const char* what;
        std::function<void(NSWindow*)> close;
        bool accepted;
    } cases[] = {
        {"Return", [](NSWindow*) { Input::Press(Input::Return); }, true},
        {"Ok", [](NSWindow* native) { Input::Click(World::FindButton(native, "Ok")); }, true},
        {"Cancel", [](NSWindow* native) { Input::Click(World::FindButton(native, "Cancel")); }, false},
        {"Escape", [](NSWindow*) { Input::Press(Input::Escape); }, false},
        {"close box", [](NSWindow* native) { native->performClose(nil); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CProcessorIOMap map;
        CFakeAudioProcessor processor(2, 2);
        CAudioPluginIOWindow window(map, processor, 2, 2);
        window.SetTitle(kTitle);
        World::Expect::ModalWindow(kTitle).Do(
            [&](NSWindow* native)
            {
                World::Choose(ListAt(native, kInputsCount), 2);
                c.close(native);
            });
        EXPECT_EQ(c.accepted, window.Run(&m_Host));
        EXPECT_FALSE(window.IsCreated());
        EXPECT_EQ(1, map.GetInputsCount());
    }
}

TEST_F(CAudioPluginIOWindowTest, OkAndCancelCloseOnlyAfterTheClickHasReturned)
{
    for (const char* button : {"Ok", "Cancel"})
    {
        SCOPED_TRACE(button);
        CFakeAudioProcessor processor(2, 2);
        CAudioPluginIOWindow window(m_Map, processor, 2, 2);
        bool openAfterClick = false;
        const bool accepted = Run(window,
                                  [&](NSWindow* native)
                                  {
                                      // The native button's action runs, and nothing else.
                                      World::FindButton(native, button)->performClick(nil);
                                      openAfterClick = window.IsCreated();
                                      World::RunUntilIdle();
                                  });
        EXPECT_TRUE(openAfterClick);
        EXPECT_EQ(std::string(button) == "Ok", accepted);
    }
}

TEST_F(CAudioPluginIOWindowTest, EveryRunAnswersForItselfAndBuildsTheWindowAnew)
{
    CFakeAudioProcessor processor(2, 2);
    m_Map.SetInputsCount(2);
    CAudioPluginIOWindow window(m_Map, processor, 2, 2);
    EXPECT_TRUE(Run(window, [](NSWindow*) { Input::Press(Input::Return); }));

    // Without a parent, over no window.
    SLook second;
    World::Expect::ModalWindow(kTitle).Do(
        [&](NSWindow* native)
        {
            second = Look(native);
            Input::Press(Input::Escape);
        });
    EXPECT_FALSE(window.Run(nullptr));
    EXPECT_EQ(2U + 2U + 2U, second.lists.size());
    EXPECT_EQ((Titles{"Channel 1", "Channel 2"}), second.Channels(kFirstInput, 2));
}

TEST_F(CAudioPluginIOWindowTest, WithoutAWindowToOpenOverNothingRuns)
{
    CFakeAudioProcessor processor(2, 2);
    CAudioPluginIOWindow window(m_Map, processor, 2, 2);
    Morvane::Tests::CTestWidget orphan;
    EXPECT_FALSE(window.Run(&orphan));
    EXPECT_FALSE(window.IsCreated());
}

TEST_F(CAudioPluginIOWindowTest, AWindowDestroyedWhileOpenClosesFirst)
{
    CFakeAudioProcessor processor(4, 4);
    m_Map.SetInputsCount(4);
    auto window = std::make_unique<CAudioPluginIOWindow>(m_Map, processor, 4, 4);
    ASSERT_TRUE(window->CreateForWidget(&m_Host));
    NSWindow* native = static_cast<NSWindow*>(window->GetNativeHandle());
    native->retain();
    window.reset();
    EXPECT_FALSE(native->isVisible());
    native->release();
}

} // namespace
