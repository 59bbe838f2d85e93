/*
 * Drives the MIDI and automation settings dialog of one parameter through a simulated window
 * system, in its input and output forms. A test builds the dialog on the setting, learner,
 * parameter and skin capture of the base fixture, opens it over a host widget and then collects
 * the native controls and light texts it finds. Edits are followed from control to setting and
 * back, and the log shows the order of the gesture's steps. The setting outlives each dialog, so
 * tests that loop over cases must reset what an earlier pass changed.
 */
#include "Morvane/Audio/Plugin/CGUIControlSetupDialog.h"

#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"

#include "MIDISetupTestSupport.h"
#include "Support/FakeGUIEvents.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

using Morvane::Audio::Plugin::CGUIControlSetupDialog;
using Morvane::Core::C2DRectangle;
using Morvane::Tests::ControlsOf;
using Morvane::Tests::LightTextsOf;
using Morvane::Tests::SControls;
using Morvane::Tests::Texts;
using Morvane::Tests::TextOf;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;
namespace Objects = Morvane::DataModel::Objects;

namespace
{

using ModelParam = Morvane::DataModel::TICaptureObject<double, Objects::IConstParamInfo>;

// A creation event with an empty rectangle, for calling OnCreate by hand without going through
// CreateForWidget.
class CCreateEvent : public Morvane::Tests::CFakeEvent, public Morvane::GUI::IWindowCreateEvent
{
public:
    Morvane::Core::C2DRectangle GetRect() override { return {}; }
};

class CGUIControlSetupDialogTest : public Morvane::Tests::MIDISetupTest
{
protected:
    // Without a parameter the dialog works on m_Rate. It is handed addresses of fixture members,
    // so edits made in it can be read directly from m_Setting.
    std::unique_ptr<CGUIControlSetupDialog> Make(bool isOutput, const Objects::IConstParamInfo* param = nullptr)
    {
        return std::make_unique<CGUIControlSetupDialog>(&m_Setting, &m_Learn, param != nullptr ? param : &m_Rate,
                                                        &m_SkinCapture, isOutput);
    }

    // Opens the window over the test's host widget, as the menu does.
    static NSWindow* Open(CGUIControlSetupDialog& dialog, Morvane::GUI::IWidget& owner)
    {
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. The native handle is read after creation, when there is a window to
        // return.
        EXPECT_TRUE(dialog.CreateForWidget(&owner));
        dialog.ShowTopmost();
        dialog.Show(true);
        return static_cast<NSWindow*>(dialog.GetNativeHandle());
    }

    // Copies the names into a set, which makes them searchable and independent of the iterator.
    // The iterator is created for the caller, so the unique_ptr deletes it.
    static std::set<std::string> Names(const Morvane::AppEngine::IAppObjectsDictionary& objects)
    {
        std::set<std::string> names;
        std::unique_ptr<Morvane::Containers::IConstValueIterator<const char*>> iterator(
            objects.CreateNamesIterator());
        for (iterator->Start(); !iterator->IsEnd(); iterator->Next())
        {
            names.insert(iterator->GetCurrent());
        }
        return names;
    }

    // Searches the host's view afresh on each call. Call it again after the window was closed and
    // reopened, because an earlier result points at the former window's views.
    static SControls Controls(CGUIControlSetupDialog& dialog)
    {
        return ControlsOf(static_cast<NSView*>(dialog.GetHost().GetNativeHandle()));
    }
    static Texts Labels(CGUIControlSetupDialog& dialog)
    {
        // Labels and values leave the same search through separate arguments; null stands for the
        // kind not wanted.
        Texts labels;
        LightTextsOf(dialog.GetHost(), &labels, nullptr);
        return labels;
    }
    static Texts Values(CGUIControlSetupDialog& dialog)
    {
        Texts values;
        LightTextsOf(dialog.GetHost(), nullptr, &values);
        return values;
    }
};

TEST_F(CGUIControlSetupDialogTest, InputsAndOutputsDifferInTheirFirstColumnChannelRangeAndCurveList)
{
    // Column headers of two lines count as two texts, so the input form has 12 and the output form
    // 14: its extra first column adds "Enable" and "Autom." as well as a second check box.
    const struct
    {
        bool isOutput;
        Texts headers;
        std::size_t boxes;
        int lowestChannel;
        const char* firstCurve;
    } cases[] = {
        {false,
         {"Enable", "MIDI", "Channel", "(0-16)", "CC", "(0-127)", "Control", "Response", "Control", "Min", "Control",
          "Max"},
         1, 0, "Fast 5"},
        {true,
         {"Enable", "Autom.", "Enable", "MIDI", "Channel", "(1-16)", "CC", "(0-127)", "Control", "Response",
          "Control", "Min", "Control", "Max"},
         2, 1, "Slow 5"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.isOutput ? "output" : "input");
        // Start values that the edits below must move away from: channel 9 before typing 0, and
        // curve 0 before choosing "Linear". They also undo what the input pass left behind.
        m_Setting.SetChannel(9);
        m_Setting.SetCurve(0);
        auto dialog = Make(c.isOutput);
        NSWindow* window = Open(*dialog, m_Host);
        EXPECT_EQ("\"Rate\" - MIDI & Automation Settings", TextOf(window->title()));
        EXPECT_EQ(c.headers, Labels(*dialog));
        const SControls controls = Controls(*dialog);
        EXPECT_EQ(c.boxes, controls.boxes.size());
        ASSERT_EQ(2u, controls.fields.size());
        ASSERT_EQ(1u, controls.lists.size());
        ASSERT_NE(nullptr, controls.learn);
        // Thirteen curves have indexes 0 to 12, with "Linear" in the middle at 6. The two forms
        // begin their lists with opposite curves, yet share that middle.
        const Texts curves = SControls::Items(controls.lists[0]);
        ASSERT_EQ(13u, curves.size());
        EXPECT_EQ(c.firstCurve, curves[0]);
        EXPECT_EQ("Linear", curves[6]);

        // Channel 0 means any channel on input; an output's channel stays within 1 to 16.
        TypeInto(controls.fields[0], "0");
        // Typing 0 stores 0 on input and 1 on output. The field is checked too, because it must
        // show the corrected value and not the typed one.
        EXPECT_EQ(c.lowestChannel, m_Setting.GetChannel());
        EXPECT_EQ(std::to_string(c.lowestChannel), TextOf(controls.fields[0]->stringValue()));

        Choose(controls.lists[0], "Linear");
        // The stored curve is the item's place in the list, so reordering the items would change
        // what a stored number means.
        EXPECT_EQ(6, m_Setting.GetCurve());
        dialog->DestroyNative();
    }
}

TEST_F(CGUIControlSetupDialogTest, TheModelHoldsTheValuesWithTheirRangesAndDefaults)
{
    // Written for the output form; the input form departs from it by lacking "automationEnabled"
    // and by a channel from 0 with default 0. The limits of "min" and "max" are the parameter's
    // own 0.5 to 2000, and their defaults sit at opposite ends, which together span the full
    // range.
    const struct
    {
        const char* id;
        Objects::ParamType type;
        double min;
        double max;
        double defaultValue;
    } outputs[] = {{"automationEnabled", Objects::Boolean, 0, 1, 0}, {"midiEnabled", Objects::Boolean, 0, 1, 0},
                   {"channel", Objects::Integer, 1, 16, 1},          {"number", Objects::Integer, 0, 127, 65},
                   {"curve", Objects::Integer, 0, 12, 6},            {"min", Objects::Real, 0.5, 2000, 0.5},
                   {"max", Objects::Real, 0.5, 2000, 2000},          {"learn", Objects::Boolean, 0, 1, 0}};
    for (bool isOutput : {false, true})
    {
        SCOPED_TRACE(isOutput ? "output" : "input");
        auto dialog = Make(isOutput);
        Morvane::AppEngine::IAppObjectsDictionary* objects = dialog->GetModel().GetAllObjects();
        // Beyond the objects every model has, exactly the dialog's own.
        Morvane::AppEngine::CSkinModel empty(nullptr, nullptr, nullptr, nullptr);
        // Each registration also names the object's parts ("channel.min", ...): the objects are the names
        // without a dot.
        std::set<std::string> added;
        for (const std::string& name : Names(*objects))
        {
            // Keeps "channel", drops "channel.min" for its dot, and drops whatever the empty model
            // has under the same name.
            if (name.find('.') == std::string::npos && Names(*empty.GetAllObjects()).count(name) == 0)
            {
                added.insert(name);
            }
        }
        // Counting the additions catches an object that is registered but absent from the table,
        // which the loop below would not see.
        EXPECT_EQ(isOutput ? 8u : 7u, added.size());
        for (const auto& c : outputs)
        {
            SCOPED_TRACE(c.id);
            const ModelParam* value = Morvane::AppEngine::FindAppObject<ModelParam>(objects, c.id, false);
            const bool inputChannel = !isOutput && std::string(c.id) == "channel";
            if (!isOutput && std::string(c.id) == "automationEnabled")
            {
                // The input form must not merely hide this object: it has to be absent from the
                // model, so the remaining checks are skipped.
                EXPECT_EQ(nullptr, value);
                continue;
            }
            ASSERT_NE(nullptr, value);
            EXPECT_EQ(c.type, value->GetInfo().GetType());
            EXPECT_EQ(inputChannel ? 0 : c.min, value->GetInfo().GetMin());
            EXPECT_EQ(c.max, value->GetInfo().GetMax());
            EXPECT_EQ(inputChannel ? 0 : c.defaultValue, value->GetInfo().GetDefault());
        }
    }
}

TEST_F(CGUIControlSetupDialogTest, AMissingObjectOnlyLeavesItsControlOut)
{
    auto dialog = Make(true);
    // The objects are taken out after construction has filled the model and before opening builds
    // the controls from it.
    dialog->GetModel().GetAllObjects()->Remove("curve");
    dialog->GetModel().GetAllObjects()->Remove("automationEnabled");
    Open(*dialog, m_Host);
    const SControls controls = Controls(*dialog);
    // Of the output form's two boxes the "midiEnabled" one remains, and the curve list is gone.
    // The two fields, the Learn button and the texts for minimum and maximum must still be there.
    EXPECT_EQ(1u, controls.boxes.size());
    EXPECT_EQ(2u, controls.fields.size());
    EXPECT_TRUE(controls.lists.empty());
    EXPECT_NE(nullptr, controls.learn);
    EXPECT_EQ(2u, Values(*dialog).size());
}

TEST_F(CGUIControlSetupDialogTest, EditsReachTheSettingAndItsChangesShowInTheControls)
{
    // Has the same limits as m_Rate but null for its last two arguments, and its values are
    // expected without a unit: "0.50" in place of "0.50 Hz".
    Objects::CParamInfo bare(Objects::Real, 0.5, 2000.0, 1.0, "Depth", nullptr, nullptr);
    const struct
    {
        const Objects::IConstParamInfo* param;
        Texts range;
    } cases[] = {{&m_Rate, {"0.50 Hz", "2000.00 Hz"}}, {&bare, {"0.50", "2000.00"}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.param->GetName());
        // Switched off first, so that the click below has to turn it on.
        m_Setting.SetMIDIEnabled(false);
        auto dialog = Make(false, c.param);
        Open(*dialog, m_Host);
        const SControls controls = Controls(*dialog);
        // The minimum comes first and the maximum second; the index checks further down rely on
        // that order.
        EXPECT_EQ(c.range, Values(*dialog));

        TypeInto(controls.fields[0], "7");
        EXPECT_EQ(7, m_Setting.GetChannel());
        ClickApart(controls.boxes[0]);
        EXPECT_TRUE(m_Setting.IsMIDIEnabled());

        // Now the other direction: the setting is changed directly while the window is open, and
        // the controls must follow without any call to the dialog.
        m_Setting.SetNumber(12);
        m_Setting.SetMIDIEnabled(false);
        m_Setting.SetMax(1000.0);
        EXPECT_EQ("12", TextOf(controls.fields[1]->stringValue()));
        EXPECT_EQ(NSOffState, controls.boxes[0]->state());
        EXPECT_EQ(c.range[0], Values(*dialog)[0]);
        // Asks only that the maximum's text has changed from the one for 2000, while the minimum's
        // text must stay as it was.
        EXPECT_NE(c.range[1], Values(*dialog)[1]);
        // Both cases share the setting, and the second one again expects a maximum of 2000 when it
        // opens.
        m_Setting.SetMax(2000.0);
        dialog->DestroyNative();
    }
}

TEST_F(CGUIControlSetupDialogTest, LearnFollowsEveryMessageUntilTheWindowCloses)
{
    auto dialog = Make(false);
    Open(*dialog, m_Host);
    ClickApart(Controls(*dialog).learn);
    EXPECT_TRUE(dialog->GetLearner().IsEnabled());
    EXPECT_EQ(NSOnState, Controls(*dialog).learn->state());

    // Two messages, given as channel and number. The second must win, which shows that learning
    // goes on after the first one has been taken.
    Receive(3, 20);
    Receive(5, 30);
    EXPECT_EQ(5, m_Setting.GetChannel());
    EXPECT_EQ(30, m_Setting.GetNumber());
    EXPECT_EQ("5", TextOf(Controls(*dialog).fields[0]->stringValue()));
    EXPECT_EQ("30", TextOf(Controls(*dialog).fields[1]->stringValue()));

    // Escape closes the key window with "Learn" still pressed.
    Input::Press(Input::Escape);
    // Closing has to switch the learner off as well. Otherwise the message for channel 7 would
    // still overwrite the 5 learned before.
    EXPECT_FALSE(dialog->IsCreated());
    EXPECT_FALSE(dialog->GetLearner().IsEnabled());
    Receive(7, 40);
    EXPECT_EQ(5, m_Setting.GetChannel());

    // Changed while no window exists, so no control could follow it. The reopened window must show
    // 99, read from the setting, next to the channel that was kept.
    m_Setting.SetNumber(99);
    Open(*dialog, m_Host);
    const SControls reopened = Controls(*dialog);
    EXPECT_EQ(NSOffState, reopened.learn->state());
    EXPECT_EQ("5", TextOf(reopened.fields[0]->stringValue()));
    EXPECT_EQ("99", TextOf(reopened.fields[1]->stringValue()));
}

TEST_F(CGUIControlSetupDialogTest, EveryEditIsAGestureOfTheSkinAndAnnouncesItsStart)
{
    auto dialog = Make(true);
    // The number goes into the log between the skin's entries. "begin", "started 1", "end"
    // therefore proves both the order and that one edit announces itself once.
    int started = 0;
    Morvane::Tests::CFunctionCommand onStarted([&] { m_Log.push_back("started " + std::to_string(++started)); });
    dialog->GetEditStartedEvent().Connect(&onStarted);
    Open(*dialog, m_Host);
    const SControls controls = Controls(*dialog);

    ClickApart(controls.boxes[0]);
    EXPECT_TRUE(m_Setting.IsAutomationEnabled());
    // TakeLog must leave the log empty, as each later check lists the entries of its own edit
    // alone.
    EXPECT_EQ((Morvane::Tests::Log{"begin", "started 1", "end"}), TakeLog());
    Choose(controls.lists[0], "Slow");
    EXPECT_EQ((Morvane::Tests::Log{"begin", "started 2", "end"}), TakeLog());
    TypeInto(controls.fields[1], "42");
    EXPECT_EQ(42, m_Setting.GetNumber());
    EXPECT_EQ((Morvane::Tests::Log{"begin", "started 3", "end"}), TakeLog());

    // A drag on the minimum's text.
    Morvane::GUI::ILightWidget* minimum = nullptr;
    std::unique_ptr<Morvane::Containers::I2WaysIterator<Morvane::GUI::ILightWidget>> children(
        dialog->GetHost().GetRootLightWidget()->CreateChildrenIterator());
    for (children->Start(); !children->IsEnd() && minimum == nullptr; children->Next())
    {
        if (dynamic_cast<Morvane::DataModel::GUIWidgets::CGUIParamTextControl*>(&children->GetCurrent()) != nullptr)
        {
            minimum = &children->GetCurrent();
        }
    }
    ASSERT_NE(nullptr, minimum);
    auto* host = static_cast<NSView*>(dialog->GetHost().GetNativeHandle());
    const Morvane::Core::C2DPoint at = minimum->GetAbsolutePosition();
    // Presses 20 to the right of the text's left edge and halfway down its height, in the host's
    // coordinates.
    const double x = at.GetX() + 20;
    const double y = at.GetY() + minimum->GetGraphics()->GetSize().GetHeight() / 2.0;
    World::Advance(1000);
    Input::MouseDown(Input::At(host, x, y));
    Input::MouseDrag(Input::At(host, x, y - 30));
    Input::MouseUp(Input::At(host, x, y - 30));
    // 0.5 is the bottom of the range, so a drag that did nothing or went the wrong way would fail.
    // Press, drag and release must make up one gesture with a single start.
    EXPECT_GT(m_Setting.GetMin(), 0.5);
    EXPECT_EQ((Morvane::Tests::Log{"begin", "started 4", "end"}), TakeLog());

    // Locals are destroyed in reverse order, so the command goes before the dialog and its event.
    // Disconnecting here keeps the event from holding a dead command.
    dialog->GetEditStartedEvent().DisconnectAll(&onStarted);
}

TEST_F(CGUIControlSetupDialogTest, WithoutAContentWidgetNothingIsBuilt)
{
    auto dialog = Make(false);
    CCreateEvent event;
    // Called without CreateForWidget, the dialog has no content widget. It must refuse and leave
    // its host without texts.
    EXPECT_FALSE(dialog->OnCreate(event));
    EXPECT_TRUE(Labels(*dialog).empty());
}

TEST_F(CGUIControlSetupDialogTest, TheWindowDrawsItsHeadersAndControls)
{
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/Plugin";
    std::filesystem::create_directories(folder);
    const Morvane::Graphics::RGBColor color =
        Morvane::GUI::NativeGUIUtils::GetSystemColor(Morvane::GUI::NativeGUIUtils::kSystemColorControlBackground);
    // Packs the colour as alpha, red, green and blue from the top byte down, the form PixelAt
    // answers: components 0x20, 0x40 and 0x60 would give 0xFF204060.
    const std::uint32_t background = 0xFF000000u | (std::uint32_t(color.R) << 16) |
                                     (std::uint32_t(color.G) << 8) | std::uint32_t(color.B);
    for (bool isOutput : {false, true})
    {
        SCOPED_TRACE(isOutput ? "output" : "input");
        auto dialog = Make(isOutput);
        NSWindow* window = Open(*dialog, m_Host);
        // Pending work runs to its end before pixels are read or the picture is written.
        World::RunUntilIdle();
        EXPECT_TRUE(World::WriteWindowPNG(window, folder + "/control-setup-" + (isOutput ? "output" : "input") +
                                                      ".png"));
        // The host fills the window but for its margin.
        const C2DRectangle host = Morvane::Tests::FrameOf(static_cast<NSView*>(dialog->GetHost().GetNativeHandle()));
        EXPECT_EQ(background, World::PixelAt(window, host.GetX() + 2, host.GetY() + 2));

        // True as soon as one pixel differs from the background. The right and bottom edges are
        // excluded, so an area without width or height gives false and fails the check that uses
        // it.
        const auto inked = [&](const C2DRectangle& area)
        {
            for (int y = area.GetY(); y < area.GetBottom(); ++y)
            {
                for (int x = area.GetX(); x < area.GetRight(); ++x)
                {
                    if (World::PixelAt(window, x, y) != background)
                    {
                        return true;
                    }
                }
            }
            return false;
        };
        std::vector<Morvane::GUI::ILightWidget*> labels;
        LightTextsOf(dialog->GetHost(), nullptr, nullptr, &labels);
        ASSERT_EQ(isOutput ? 14u : 12u, labels.size());
        for (Morvane::GUI::ILightWidget* label : labels)
        {
            // Label positions count from the host, pixels from the window, hence the added host
            // origin: with a host at 10, 10 a label at 5, 3 is looked for at 15, 13.
            const Morvane::Core::C2DPoint at = label->GetAbsolutePosition();
            const Morvane::Core::C2DSize size = label->GetGraphics()->GetSize();
            EXPECT_TRUE(inked(C2DRectangle(host.GetX() + at.GetX(), host.GetY() + at.GetY(), size.GetWidth(),
                                           size.GetHeight())));
        }
        const SControls controls = Controls(*dialog);
        // These native views get the same probe and offset as the labels. The check boxes are not
        // among them.
        for (NSView* view : std::vector<NSView*>{controls.fields[0], controls.fields[1], controls.lists[0],
                                                 controls.learn})
        {
            const C2DRectangle frame = Morvane::Tests::FrameOf(view);
            EXPECT_TRUE(inked(C2DRectangle(host.GetX() + frame.GetX(), host.GetY() + frame.GetY(), frame.GetWidth(),
                                           frame.GetHeight())));
        }
        dialog->DestroyNative();
    }
}

} // namespace
