/*
 * Drives a load action through a fixture model whose parameters, strings and slot property it
 * finds by identifier, and compares what the action writes back with exact values or journals. A
 * test first fills the settings and the slot, then calls Connect, then changes parameters, the
 * slot or the hosted plug-in and looks at the other side. Two kinds of delay are stepped by hand:
 * World::Advance lets timers run, and m_Invoker.RunAll runs the calls queued for the model's
 * thread. The journals hold whatever happened since they were last cleared, so they are cleared
 * just before the step under test. A parameter's own journal lists gestures and values, while
 * m_Journal lists runs of the change command and the opening and closing of change groups.
 */
#include "Audio/PluginHost/LoadActionFixture.h"

#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/CHostedPluginSkinEditor.h"
#include "Morvane/Audio/PluginHost/CPluginEditorWindow.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"
#include "Morvane/GUI/CMenu.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/AppKit/NSAlert.h"
#include "Platform/AppKit/WindowPixels.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;

// A run of hosted gestures settles as long as a MIDI controller's edit gesture lasts.
constexpr int kSettleMs =
    static_cast<int>(Audio::Plugin::CAudioPluginInternalsBase::kMIDIEditGestureSeconds * 1000.0);

TEST_F(LoadActionTest, ConnectReportsWhatItCouldNotBindAndNeedsTheSlotRateAndAlive)
{
    // Two ways for a binding to fail: the first identifier names no object, the second names an
    // existing parameter where a string is expected. Each leaves its own message, and neither
    // makes Connect fail.
    m_Settings.pluginBypassParamId = "missing.bypass";
    m_Settings.pluginNameStringId = "loaded";
    PublishPlugin();
    EXPECT_TRUE(Connect());
    const std::vector<std::string> messages = m_Model.Messages();
    EXPECT_NE(messages.end(), std::find(messages.begin(), messages.end(),
                                        "missing.bypass: Unknown identifier (object does not exist)."));
    EXPECT_NE(messages.end(), std::find(messages.begin(), messages.end(),
                                        "loaded: Unknown object identifier (wrong object type)."));
    EXPECT_EQ(3, m_Action->GetSlotIndex());

    for (const char* required : {"alive", "dsp.sample_rate"})
    {
        m_Action->Disconnect();
        // The object is kept in a local while its entry is gone, then put back. Without the
        // restore, the "dsp.sample_rate" round would fail because "alive" was still missing and
        // would prove nothing.
        auto held = std::move(m_Model.m_Objects.at(required));
        m_Model.m_Objects.erase(required);
        EXPECT_FALSE(Connect()) << required;
        m_Model.m_Objects[required] = std::move(held);
    }
}

// The index is the whole run of digits after the prefix: 12 is read as 12, not 1. No digits, a
// trailing letter as in 3x, or another prefix all give -1.
TEST_F(LoadActionTest, TheSlotIndexFollowsThePrefixOrIsUnset)
{
    struct Case
    {
        const char* id;
        int index;
    };
    for (const Case& c :
         {Case{"dsp.input_property3", 3}, Case{"dsp.input_property12", 12}, Case{"dsp.input_property", -1},
          Case{"dsp.input_property3x", -1}, Case{"dsp.output_property3", -1}, Case{"slot", -1}})
    {
        m_Settings.pluginPropertyId = c.id;
        // The property is added under each identifier, even the malformed ones, so that -1 comes
        // from the form of the name and not from an object that could not be found.
        m_Model.AddCustomProperty(c.id, DataModel::Objects::CEmptyDynamicPropertyValue());
        Connect();
        EXPECT_EQ(c.index, m_Action->GetSlotIndex()) << c.id;
    }
}

// Defaults differ by field: an unbound block size or bus count is 0, but an unbound channel count
// is -1, so it can be told from a bound count of zero. The sample rate keeps its fraction.
TEST_F(LoadActionTest, AudioInitInfoTruncatesTheBoundValuesAndDefaultsTheOthers)
{
    PublishPlugin();
    ASSERT_TRUE(Connect());
    Audio::DSP::AudioInitInfo info = m_Action->GetAudioInitInfo();
    EXPECT_EQ(48000.5, info.sampleRate);
    EXPECT_EQ(0, info.maxBlockSize);
    EXPECT_EQ(-1, info.inputChannels);
    EXPECT_EQ(-1, info.outputChannels);
    EXPECT_EQ(0, info.inputBusses);
    EXPECT_EQ(0, info.outputBusses);

    // The fractions are chosen to tell truncation from rounding: 511.9 must give 511 and 1.99 must
    // give 1, where rounding would give 512 and 2. Connect runs again so that the action meets
    // these parameters.
    m_Model.AddParam("dsp.max_block_size", 511.9, 0, 1e6);
    m_Model.AddParam("dsp.connected_inputs_count", 2.7, 0, 64);
    m_Model.AddParam("dsp.connected_outputs_count", 1.2, 0, 64);
    m_Model.AddParam("dsp.input_busses_count", 2, 0, 64);
    m_Model.AddParam("dsp.output_busses_count", 1.99, 0, 64);
    ASSERT_TRUE(Connect());
    info = m_Action->GetAudioInitInfo();
    EXPECT_EQ(511, info.maxBlockSize);
    EXPECT_EQ(2, info.inputChannels);
    EXPECT_EQ(1, info.outputChannels);
    EXPECT_EQ(2, info.inputBusses);
    EXPECT_EQ(1, info.outputBusses);
}

TEST_F(LoadActionTest, PublishesTheStateOfEachNewPluginAndIgnoresCopiesOfTheSame)
{
    CFakeParameterPlugin* plugin = PublishPlugin("Hosted Delay");
    plugin->Processor().SetBypass(true);
    // Set to 1 beforehand, so that the 0 expected below can only come from a write made while
    // connecting.
    P("error").SetValue(1);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(0, P("error").GetValue());
    EXPECT_EQ(1, P("bypass").GetValue());
    EXPECT_EQ(1, P("loaded").GetValue());
    EXPECT_EQ("Hosted Delay", S("name"));

    // A copy holding the same plug-in changes nothing.
    P("loaded").m_Journal.clear();
    const auto& property = *m_Model.m_CustomProperties.at(kSlotId);
    // SetValue on the property gets a different value object that refers to the same plug-in. The
    // empty journal shows that the action compares plug-ins, not value objects, before it
    // publishes state again.
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(property.GetValue().Clone());
    m_Model.m_CustomProperties.at(kSlotId)->SetValue(*copy);
    EXPECT_EQ(plugin, m_Action->GetPlugin());
    EXPECT_TRUE(P("loaded").m_Journal.empty());

    // A non-empty custom name wins over the plug-in's own name; clearing it brings the plug-in's
    // name back without reconnecting.
    m_Model.m_Strings.at("custom")->SetValue("My Echo");
    EXPECT_EQ("My Echo", S("name"));
    m_Model.m_Strings.at("custom")->SetValue("");
    EXPECT_EQ("Hosted Delay", S("name"));

    // No slot value at all, then a slot value without plug-in.
    SetSlot(DataModel::Objects::CEmptyDynamicPropertyValue());
    EXPECT_EQ(nullptr, m_Action->GetPlugin());
    EXPECT_EQ(0, P("error").GetValue());
    EXPECT_EQ(0, P("bypass").GetValue());
    EXPECT_EQ(0, P("loaded").GetValue());
    EXPECT_EQ("No Plug-in", S("name"));
    // An empty slot is a normal state, with error 0 and "No Plug-in". A slot value that should
    // hold a plug-in but has none is a failure, with error 1 and its own text.
    SetSlot(CParameterSlotValue());
    EXPECT_EQ(1, P("error").GetValue());
    EXPECT_EQ("Plug-In Missing!", S("name"));
}

TEST_F(LoadActionTest, TheBypassParameterAndTheProcessorFollowEachOther)
{
    // With true the plug-in announces its bypass changes; with false it stays silent and the
    // action has to find them by polling.
    for (const bool event : {true, false})
    {
        CFakeParameterPlugin* plugin = PublishPlugin("Gate", {{"Threshold"}}, event);
        ASSERT_TRUE(Connect());
        P("bypass").SetValue(1);
        EXPECT_TRUE(plugin->Processor().GetBypass()) << event;

        // The plug-in changes its bypass itself: at once through its event, else within 100 ms.
        plugin->Processor().SetBypass(false);
        if (!event)
        {
            // The old value is checked before time moves, which proves that the silent variant
            // really depends on the poll and not on some direct notification.
            EXPECT_EQ(1, P("bypass").GetValue());
            World::Advance(100);
        }
        EXPECT_EQ(0, P("bypass").GetValue()) << event;
        m_Action->Disconnect();
    }
}

TEST_F(LoadActionTest, SilencedNonFiniteOutputIsLoggedOnceOnTheModelThread)
{
    // Both variants are run because the report is collected by the poll, which therefore has to
    // work for a plug-in that announces its bypass changes as well.
    for (const bool event : {true, false})
    {
        CFakeParameterPlugin* plugin = PublishPlugin("Wild Reverb", {{"Size"}}, event);
        ASSERT_TRUE(Connect());
        // Counted after Connect, since connecting may itself write messages; the checks below are
        // relative to this number.
        const size_t before = m_Model.Messages().size();
        plugin->Processor().m_NonFiniteOutput = true;
        // Nothing is written until the poll, which takes the report once.
        EXPECT_EQ(before, m_Model.Messages().size()) << event;
        World::Advance(100);
        ASSERT_EQ(before + 1, m_Model.Messages().size()) << event;
        EXPECT_EQ(std::string("Wild Reverb") + Action::kNonFiniteOutputText, m_Model.Messages().back());
        // Several more poll periods with the flag raised once: a report that was not taken away
        // when read would be logged again at each of them.
        World::Advance(500);
        EXPECT_EQ(before + 1, m_Model.Messages().size()) << event;
        m_Action->Disconnect();
    }
}

TEST_F(LoadActionTest, AnEditorShownOnLoadOpensWhereThePositionsSay)
{
    CSimpleEditor& editor = m_Editor;
    CParameterSlotValue value;
    CFakeParameterPlugin* plugin = value.LoadParameters("Chorus", {{"Rate"}});
    plugin->SetEditor(&editor);
    P("show").SetValue(1);
    // With both positions at kNoPosition the window is centred. The centred place is not written
    // back, so hpos still holds kNoPosition afterwards and a stored position stays distinguishable
    // from a default one.
    P("hpos").SetValue(Action::kNoPosition);
    P("vpos").SetValue(Action::kNoPosition);
    SetSlot(value);
    ASSERT_TRUE(Connect());
    Audio::PluginHost::CPluginEditorWindow* window = m_Action->GetEditorWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsCreated());
    EXPECT_TRUE(editor.m_Open);
    // Centred on the 1920 x 1080 screen.
    const Core::C2DSize size = window->GetSize();
    EXPECT_EQ(Core::C2DPoint((1920 - size.GetWidth()) / 2, (1080 - size.GetHeight()) / 2),
              window->GetPosition());
    EXPECT_EQ(Action::kNoPosition, P("hpos").GetValue());

    P("hpos").SetValue(120);
    P("vpos").SetValue(80);
    EXPECT_EQ(Core::C2DPoint(120, 80), window->GetPosition());

    // The user moves the window: both positions are written, each in a gesture, without moving it back.
    P("hpos").m_Journal.clear();
    // The journal must hold a single gesture. If the action reacted to its own write by moving the
    // window again, a second "set" could follow.
    window->SetPosition(Core::C2DPoint(300, 200));
    EXPECT_EQ((std::vector<std::string>{"begin", "set 300", "end"}), P("hpos").m_Journal);
    EXPECT_EQ(200, P("vpos").GetValue());
    EXPECT_EQ(Core::C2DPoint(300, 200), window->GetPosition());

    // The user closes it: show-editor goes to 0 in a gesture inside the change group.
    P("show").m_Journal.clear();
    m_Journal.clear();
    auto* native = static_cast<NSWindow*>(window->GetNativeHandle());
    // Closing goes through the native window, as a click on its close button would, so the action
    // learns of it from the window and not from the parameter.
    native->performClose(nil);
    EXPECT_EQ(0, P("show").GetValue());
    EXPECT_EQ((std::vector<std::string>{"begin", "set 0", "end"}), P("show").m_Journal);
    EXPECT_EQ((std::vector<std::string>{"open", "close"}), m_Journal);
}

TEST_F(LoadActionTest, AlwaysOnTopGivesTheScreenSaverLevel)
{
    CSimpleEditor& editor = m_Editor;
    CParameterSlotValue value;
    value.LoadParameters("Chorus", {{"Rate"}})->SetEditor(&editor);
    SetSlot(value);
    // The parameter and its identifier have to be in place before Connect; the level is then read
    // from the native window, which exists once the editor is shown.
    m_Model.AddParam("ontop", 1, 0, 1);
    m_Settings.alwaysOnTopParamId = "ontop";
    ASSERT_TRUE(Connect());
    P("show").SetValue(1);
    auto* native = static_cast<NSWindow*>(m_Action->GetEditorWindow()->GetNativeHandle());
    ASSERT_NE(nil, native);
    EXPECT_EQ(CGWindowLevelForKey(GUI::OSXGUIUtils::kOnTopWindowLevelKey), native->level());
}

TEST_F(LoadActionTest, RemovingThePluginWhileItsEditorIsShownResetsTheEditorState)
{
    CSimpleEditor& editor = m_Editor;
    CParameterSlotValue value;
    value.LoadParameters("Chorus", {{"Rate"}})->SetEditor(&editor);
    SetSlot(value);
    P("hpos").SetValue(50);
    P("vpos").SetValue(60);
    ASSERT_TRUE(Connect());
    P("show").SetValue(1);
    ASSERT_NE(nullptr, m_Action->GetEditorWindow());
    // Cleared after the editor is open, so that what follows holds just the writes caused by
    // removing the plug-in.
    P("hpos").m_Journal.clear();
    P("show").m_Journal.clear();
    m_Journal.clear();

    SetSlot(DataModel::Objects::CEmptyDynamicPropertyValue());
    EXPECT_EQ(nullptr, m_Action->GetEditorWindow());
    EXPECT_FALSE(editor.m_Open);
    EXPECT_EQ((std::vector<std::string>{"begin", "set 9999999", "end"}), P("hpos").m_Journal);
    EXPECT_EQ(Action::kNoPosition, P("vpos").GetValue());
    EXPECT_EQ((std::vector<std::string>{"begin", "set 0", "end"}), P("show").m_Journal);
    // Resetting hpos, vpos and show takes three gestures, yet there is one open and one close:
    // they share a single change group. Forgetting the position keeps the next plug-in's window
    // from opening at 50, 60.
    EXPECT_EQ((std::vector<std::string>{"open", "close"}), m_Journal);
}

TEST_F(LoadActionTest, APluginWithoutEditorGetsOneGenericEditorOnlyWithASkinPath)
{
    PublishPlugin("Plain", {{"Level"}});
    ASSERT_TRUE(Connect());
    P("show").SetValue(1);
    EXPECT_EQ(nullptr, m_Action->GetGenericEditor());
    // Either no window object or one without a native window is accepted, since both mean that
    // nothing is on screen.
    EXPECT_FALSE(m_Action->GetEditorWindow() != nullptr && m_Action->GetEditorWindow()->IsCreated());
    m_Action->Disconnect();

    const std::string skin = FolderRoot() + "/generic.xml";
    // The stream is a temporary, destroyed at the end of this statement, so the skin is flushed
    // and closed before anything reads it.
    std::ofstream(skin) << "<SKIN background_color=\"#00FF00\" width=\"120\" height=\"60\"></SKIN>";
    m_Settings.genericEditorSkinPath = skin.c_str();
    // Back to 0 before connecting, so that setting 1 below is a real change and not a repeat of
    // the value left by the first half.
    P("show").SetValue(0);
    ASSERT_TRUE(Connect());
    P("show").SetValue(1);
    Audio::Plugin::CHostedPluginSkinEditor* generic = m_Action->GetGenericEditor();
    ASSERT_NE(nullptr, generic);
    EXPECT_EQ(m_Action->GetPlugin(), generic->GetPlugin());
    EXPECT_EQ(&generic->GetEditor(), m_Action->GetEditorWindow()->GetEditor());
    // Hiding and showing again must give the same pointer: the generic editor is kept as long as
    // its plug-in stays, and dropped when another plug-in takes the slot.
    P("show").SetValue(0);
    P("show").SetValue(1);
    EXPECT_EQ(generic, m_Action->GetGenericEditor());
    // The generic editor's skin fills the window's content.
    World::Display();
    auto* native = static_cast<NSWindow*>(m_Action->GetEditorWindow()->GetNativeHandle());
    // The pixel is read as alpha, red, green, blue, so the skin's #00FF00 appears as FF 00 FF 00.
    // Display has to run first, or nothing would be drawn yet.
    EXPECT_EQ(0xFF00FF00u, World::PixelAt(native, 10, 10));

    PublishPlugin("Other", {{"Level"}});
    EXPECT_EQ(nullptr, m_Action->GetGenericEditor());
}

TEST_F(LoadActionTest, WidgetNotificationsFollowTheWidgetsNativeLife)
{
    CSimpleEditor& editor = m_Editor;
    CParameterSlotValue value;
    value.LoadParameters("Chorus", {{"Rate"}})->SetEditor(&editor);
    SetSlot(value);
    ASSERT_TRUE(Connect());
    P("show").SetValue(1);
    Audio::PluginHost::CPluginEditorWindow* window = m_Action->GetEditorWindow();
    ASSERT_TRUE(window->IsCreated());

    // The widget's view goes: the hosted editor closes and the window loses its native window.
    m_Widget->DestroyNative();
    EXPECT_FALSE(editor.m_Open);
    EXPECT_FALSE(window->IsCreated());
    // It comes back: the editor opens again, since it should be visible.
    ASSERT_TRUE(CreateWidget());
    EXPECT_TRUE(window->IsCreated());
    EXPECT_TRUE(editor.m_Open);

    // The widget's view moved into a window: an editor that should be visible but lost its native
    // window is shown again, and one that has it is attached to the widget's window.
    auto& windowChanged = dynamic_cast<const Core::INotify&>(m_Widget->GetWindowChangedEvent());
    // Here just the editor window loses its native window while the widget keeps its view, unlike
    // the case above. The first Notify therefore recreates the window, and the second finds it
    // present and attaches it to the host window.
    window->DestroyNative();
    windowChanged.Notify();
    EXPECT_TRUE(window->IsCreated());
    EXPECT_TRUE(editor.m_Open);
    EXPECT_EQ(1, P("show").GetValue());
    windowChanged.Notify();
    EXPECT_EQ(m_Host->GetNativeHandle(),
              static_cast<void*>(static_cast<NSWindow*>(window->GetNativeHandle())->parentWindow()));

    m_Widget->DestroyNative();
}

TEST_F(LoadActionTest, GesturesOnHostedParametersRunTheChangeCommandOnceAndThenInTheGroup)
{
    CFakeParameterPlugin* plugin = PublishPlugin();
    ASSERT_TRUE(Connect());
    auto& time = plugin->Processor().Parameter(0);
    time.BeginCapture();
    time.SetValue(0.1);
    time.SetValue(0.2);
    // A second parameter changes without a gesture while the first is held. Together with the two
    // values of the first that makes three changes, but the command runs once for the whole run.
    plugin->Processor().Parameter(1).SetValue(0.3);
    EXPECT_EQ((std::vector<std::string>{"command"}), m_Journal);
    time.EndCapture();
    m_Model.m_Invoker.RunAll();
    // The end of a run is noticed on a poll tick, so one poll period is added to the settle time.
    // The step is then recorded as a second command inside a change group.
    World::Advance(kSettleMs + Action::kBypassPollMs);
    EXPECT_EQ((std::vector<std::string>{"command", "open", "command", "close"}), m_Journal);

    // Tracking off: only the first change runs the command.
    m_Journal.clear();
    P("track").SetValue(0);
    time.BeginCapture();
    time.SetValue(0.5);
    time.EndCapture();
    m_Model.m_Invoker.RunAll();
    World::Advance(kSettleMs + Action::kBypassPollMs);
    EXPECT_EQ((std::vector<std::string>{"command"}), m_Journal);
}

TEST_F(LoadActionTest, NotificationsFromAnotherThreadOnlyCountAndQueueTheRest)
{
    CFakeParameterPlugin* plugin = PublishPlugin();
    ASSERT_TRUE(Connect());
    P("track").SetValue(1);
    // Makes the invoker answer that the caller is not on the model's thread, so that notifications
    // take the queued path. Joining the worker before the checks keeps them free of races.
    m_Model.m_Invoker.SetCurrentThread(false);
    auto& time = plugin->Processor().Parameter(0);
    std::thread worker(
        [&]
        {
            time.BeginCapture();
            time.SetValue(0.7);
            time.EndCapture();
        });
    worker.join();
    EXPECT_TRUE(m_Journal.empty());
    EXPECT_EQ(1, m_Model.m_Invoker.GetPendingCount()) << "the change; the step waits for the poll timer";
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ((std::vector<std::string>{"command"}), m_Journal);
    World::Advance(kSettleMs + Action::kBypassPollMs);
    EXPECT_EQ((std::vector<std::string>{"command", "open", "command", "close"}), m_Journal);
}

TEST_F(LoadActionTest, GesturesThatFollowCloselyAreOneUndoStepOnceThePluginIsQuiet)
{
    CFakeParameterPlugin* plugin = PublishPlugin();
    ASSERT_TRUE(Connect());
    m_Model.m_Invoker.SetCurrentThread(false);
    auto& time = plugin->Processor().Parameter(0);
    const std::vector<std::string> step{"command", "open", "command", "close"};
    // A plug-in that automates densely, one gesture per value, each closer to the last than the settle.
    for (int gesture = 0; gesture < 50; ++gesture)
    {
        // The gestures are a fifth of the settle time apart, so the quiet period restarts before
        // it can run out and all 50 belong to one run.
        time.BeginCapture();
        time.SetValue(0.01 * gesture);
        time.EndCapture();
        World::Advance(kSettleMs / 5);
    }
    EXPECT_EQ(1, m_Model.m_Invoker.GetPendingCount()) << "the first change; nothing is queued per gesture";
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ((std::vector<std::string>{"command"}), m_Journal);
    // The loop's last Advance counts too: since the last gesture 6/5 of kSettleMs less two poll
    // periods have passed. The check holds as long as that is below kSettleMs, so changing either
    // constant can upset it.
    World::Advance(kSettleMs - 2 * Action::kBypassPollMs);
    EXPECT_EQ((std::vector<std::string>{"command"}), m_Journal) << "not quiet for the settle yet";
    World::Advance(2 * Action::kBypassPollMs);
    EXPECT_EQ(step, m_Journal);
    // Ten more settle times without activity must not record the finished run again.
    World::Advance(10 * kSettleMs);
    EXPECT_EQ(step, m_Journal);

    // A gesture on its own, once the run's step is recorded, is a step of its own; one begun during
    // the settle carries the run on for as long as it is held.
    for (const bool held : {false, true})
    {
        m_Journal.clear();
        time.BeginCapture();
        time.SetValue(0.9);
        time.EndCapture();
        if (held)
        {
            World::Advance(kSettleMs / 2);
            time.BeginCapture();
            time.SetValue(0.8);
            // Held for four settle times, far longer than the quiet period, yet no step appears:
            // an open gesture counts as activity. The journal is compared with one step after the
            // release, so both gestures form one.
            World::Advance(4 * kSettleMs);
            m_Model.m_Invoker.RunAll();
            EXPECT_EQ((std::vector<std::string>{"command"}), m_Journal);
            time.EndCapture();
        }
        m_Model.m_Invoker.RunAll();
        World::Advance(kSettleMs + Action::kBypassPollMs);
        EXPECT_EQ(step, m_Journal) << held;
    }

    // A run still settling when the action lets the plug-in go records nothing afterwards.
    m_Journal.clear();
    time.BeginCapture();
    time.SetValue(0.2);
    time.EndCapture();
    // Disconnect comes after the gesture but before the queue is run and the settle is over. Both
    // the queued change and the pending step must be dropped, hence an entirely empty journal.
    m_Action->Disconnect();
    m_Model.m_Invoker.RunAll();
    World::Advance(kSettleMs + Action::kBypassPollMs);
    EXPECT_TRUE(m_Journal.empty());
}

TEST_F(LoadActionTest, WithoutAPollTimerGesturesThatEndWhileTheirStepIsQueuedMakeOneStep)
{
    CFakeParameterPlugin* plugin = PublishPlugin();
    // Without a skin widget there is no poll timer to settle on.
    m_Model.m_Objects.erase(Action::kWidgetId);
    ASSERT_TRUE(Connect());
    P("track").SetValue(1);
    m_Model.m_Invoker.SetCurrentThread(false);
    auto& time = plugin->Processor().Parameter(0);
    // A plug-in that automates densely, one gesture per value, faster than the model's thread turns.
    for (int gesture = 0; gesture < 50; ++gesture)
    {
        time.BeginCapture();
        time.SetValue(0.01 * gesture);
        time.EndCapture();
    }
    // All 50 gestures share two queued calls, as a call already waiting is not queued again. This
    // keeps the queue from growing when the plug-in is faster than the model's thread.
    EXPECT_EQ(2, m_Model.m_Invoker.GetPendingCount()) << "one change, one finish";
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ((std::vector<std::string>{"command", "open", "command", "close"}), m_Journal);

    // A gesture on its own, once the model's thread has turned, is a step of its own.
    m_Journal.clear();
    time.BeginCapture();
    time.SetValue(0.9);
    time.EndCapture();
    // No World::Advance is needed here: the queued finish records the step itself. Since the
    // earlier RunAll emptied the queue, this gesture queues new calls and gets its own step.
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ((std::vector<std::string>{"command", "open", "command", "close"}), m_Journal);
}

TEST_F(LoadActionTest, ReportLoadNamesTheMissingPluginWithThisProcessWidth)
{
    ASSERT_EQ(std::string("64-bit "), Action::ProcessWidthText());
    {
        Audio::VSTHost::CVSTPluginPropertyValue vst;
        // The load fails because no such bundle exists, but the value keeps the path and the error
        // text, which the report quotes below. The title takes the file name without folder and
        // extension.
        vst.LoadPlugin("/Library/Audio/Plug-ins/VST/Gone.vst", 0);
        SetSlot(vst);
    }
    ASSERT_TRUE(Connect());
    // The answer is registered before the report, because the alert waits for a choice.
    World::Expect::Alert().Choose(0);
    m_Action->ReportLoad(true, false);
    {
        CParameterSlotValue other;
        SetSlot(other);
    }
    World::Expect::Alert().Choose(0);
    m_Action->ReportLoad(true, false);
    const std::vector<World::ShownLoop> shown = World::Shown();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("Error Loading Gone", shown[0].loop.title);
    EXPECT_EQ(
        "Could not load the following plug-in:\n/Library/Audio/Plug-ins/VST/Gone.vst\n\nPlease check that "
        "your VST plug-in is properly installed and 64-bit compatible.\n\nYou may also want to verify your "
        "vst plug-ins directory in the preferences.\n\n/Library/Audio/Plug-ins/VST/Gone.vst: no such VST 2 "
        "bundle or module",
        shown[0].loop.detail);
    EXPECT_EQ("Error Loading ", shown[1].loop.title);
    // With no path and no name, their places stay empty, which explains the blank line and the
    // title's trailing space. The advice about the VST folder and the load error are left out too.
    EXPECT_EQ(
        "Could not load the following plug-in:\n\n\nPlease check that your plug-in is properly installed "
        "and 64-bit compatible.\n",
        shown[1].loop.detail);
}

TEST_F(LoadActionTest, ShowEditorWritesTheParameterWithoutReactingToIt)
{
    CSimpleEditor& editor = m_Editor;
    CParameterSlotValue value;
    value.LoadParameters("Chorus", {{"Rate"}})->SetEditor(&editor);
    SetSlot(value);
    ASSERT_TRUE(Connect());
    m_Action->ShowEditor(true, true);
    EXPECT_EQ((std::vector<std::string>{"begin", "set 1", "end"}), P("show").m_Journal);
    // Writing the parameter notifies the action as well; one open shows that it does not treat its
    // own write as a second request.
    EXPECT_EQ(1, editor.m_Opens);
    m_Action->ShowEditor(false, true);
    EXPECT_FALSE(editor.m_Open);
    EXPECT_EQ(1, editor.m_Opens);
    EXPECT_EQ(0, P("show").GetValue());
}

TEST_F(LoadActionTest, GroupedMenuItemsFillSubMenusOfTheGroupSize)
{
    auto item = [](int i)
    {
        auto* action = new DataModel::Objects::CAction();
        action->GetInfo().SetName(("Param " + std::to_string(i)).c_str());
        return action;
    };
    GUI::CMenu menu("Params Map");
    GUI::IMenu* current = nullptr;
    for (int i = 0; i < 45; ++i)
    {
        // The current sub-menu is carried between calls through the pointer. With a group size of
        // 20, items 0, 20 and 40 each start a new one, titled after its first item, so 45 items
        // give 20, 20 and 5.
        Action::AddGroupedMenuItem(menu, item(i), current, 20);
    }
    ASSERT_EQ(3, menu.GetItemCount());
    ASSERT_NE(nullptr, current);
    EXPECT_EQ(std::string("Param 40 ..."), current->GetTitle());
    EXPECT_EQ(5, current->GetItemCount());

    GUI::CMenu flat("Flat");
    GUI::IMenu* none = nullptr;
    for (int i = 0; i < 3; ++i)
    {
        // A group size of 0 turns grouping off: the item goes straight into the menu, which is
        // also returned, and the pointer stays null.
        EXPECT_EQ(&flat, Action::AddGroupedMenuItem(flat, item(i), none, 0));
    }
    EXPECT_EQ(3, flat.GetItemCount());
    EXPECT_EQ(nullptr, none);
}

TEST_F(LoadActionTest, DisconnectLeavesNothingAliveAndNoListener)
{
    CSimpleEditor& editor = m_Editor;
    CParameterSlotValue value;
    CFakeParameterPlugin* plugin = value.LoadParameters("Chorus", {{"Rate"}, {"Depth"}});
    plugin->SetEditor(&editor);
    SetSlot(value);
    // Mapping, learn mode and an open editor are all switched on, so that Disconnect has every one
    // of these to take down.
    SetMappingTable({{3, 1}});
    ASSERT_TRUE(Connect());
    m_Action->SetLearnMode(true);
    P("show").SetValue(1);
    m_Action->Disconnect();
    // Runs whatever was queued before the disconnect, so that the journal cleared below cannot
    // pick up leftovers.
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ(nullptr, m_Action->GetEditorWindow());
    EXPECT_EQ(nullptr, m_Action->GetPlugin());
    EXPECT_TRUE(m_Action->GetLearners().empty());
    EXPECT_TRUE(m_Action->GetMappedParameters().empty());
    // No listener is left: changing every bound object and hosted parameter changes nothing.
    m_Journal.clear();
    P("show").m_Journal.clear();
    plugin->Processor().Parameter(0).BeginCapture();
    plugin->Processor().Parameter(0).SetValue(0.5);
    plugin->Processor().Parameter(0).EndCapture();
    plugin->Processor().SetBypass(true);
    P("bypass").SetValue(0);
    m_Model.m_Strings.at("custom")->SetValue("x");
    SetSlot(DataModel::Objects::CEmptyDynamicPropertyValue());
    m_Model.m_Invoker.RunAll();
    EXPECT_TRUE(m_Journal.empty());
    // Still 1 although the slot was just emptied: a connected action would have written 0, and
    // disconnecting does not reset what was published.
    EXPECT_EQ(1, P("loaded").GetValue());
    EXPECT_EQ(0, P("ctl1").m_Journal.size());
    EXPECT_FALSE(editor.m_Open);
}

} // namespace
} // namespace Morvane::Tests
