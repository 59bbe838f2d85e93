/*
 * Checks how the plugin core turns incoming MIDI events into recorded program changes and
 * parameter moves, and output parameter values into control change events. Each test builds on a
 * fixture that starts an initialized core with its input settings disabled, so a test reacts only
 * to the settings it enables itself. Short event descriptions become raw MIDI events, pass through
 * the core's handler in order, and are judged by the core's counters and pending flags, the host
 * parameters and the message the handler fills in. The table-driven tests reuse one core for all
 * their cases and therefore reset the state they check before each case.
 */
#include "Morvane/Audio/MIDI/CMIDICCMessage.h"
#include "Morvane/Audio/MIDI/CMIDICCSetting.h"
#include "Morvane/Audio/MIDI/CMIDIEvent.h"
#include "Morvane/Audio/MIDI/MIDIEventAccessors.h"
#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "PluginCoreRoadFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Morvane;
using namespace Morvane::Tests;
using Audio::MIDI::CMIDIEvent;
using Audio::Plugin::CMIDICCMessage;
using Audio::Plugin::IMIDICCSetting;

namespace
{

struct Event
{
    std::int32_t type;
    std::int32_t channel;
    // Controller number or program.
    std::int32_t number;
    std::int32_t value;
};

// Builds the raw event from its description. A program change has a status byte and one data byte,
// so its length is 2 and no value is written; other types get 3 bytes. The controller number
// setter fills the first data byte, which is also where a program change carries its program.
CMIDIEvent MakeEvent(const Event& source)
{
    CMIDIEvent event;
    event.SetLength(source.type == Audio::MIDI::kMIDIProgramChange ? 2 : 3);
    Audio::MIDI::SetMIDIEventType(event, source.type);
    Audio::MIDI::SetMIDIEventChannel(event, source.channel);
    Audio::MIDI::SetMIDIControllerNumber(event, source.number);
    if (source.type != Audio::MIDI::kMIDIProgramChange)
    {
        Audio::MIDI::SetMIDIControllerValue(event, source.value);
    }
    return event;
}

Event CC(std::int32_t channel, std::int32_t controller, std::int32_t value)
{
    return {Audio::MIDI::kMIDIControlChange, channel, controller, value};
}

Event PC(std::int32_t channel, std::int32_t program)
{
    return {Audio::MIDI::kMIDIProgramChange, channel, program, 0};
}

// Makes a setting drive or send over its parameter's whole range, linearly.
void Enable(IMIDICCSetting& setting, std::int32_t channel, std::int32_t number, double min, double max)
{
    setting.SetMIDIEnabled(true);
    setting.SetType(Audio::Plugin::CMIDICCSetting::kTypeCC);
    // Channel 0 makes an input setting match events on any channel; another number matches that
    // channel alone.
    setting.SetChannel(channel);
    setting.SetNumber(number);
    setting.SetCurve(Audio::Plugin::CMIDICCSetting::kLinearCurve);
    setting.SetMin(min);
    setting.SetMax(max);
}

class PluginCoreMIDITest : public PluginCoreRoadTest
{
protected:
    void SetUp() override
    {
        TestFilterShape shape;
        // Two outputs let a test enable one and check that the other stays silent.
        shape.outputParams = 2;
        CRoadCore& core = BuildInitialized(shape);
        auto& inputs = core.GetMIDIController().GetInputCCSettings();
        for (int i = 0; i < inputs.GetCount(); ++i)
        {
            inputs.GetItem(i).SetMIDIEnabled(false);
        }
        // Zero accepts program changes from any channel, so tests that don't care about the
        // channel need no setup.
        SetProgramChangeChannel(0);
    }

    void SetProgramChangeChannel(std::int32_t channel)
    {
        m_Settings.GetDefaultSettings()->SetProgramChangeChannel(channel);
    }

    // The setting at an index belongs to the host parameter at the same index: Input(1) moves
    // (*m_HostParams)[1].
    IMIDICCSetting& Input(int index)
    {
        return m_Core->GetMIDIController().GetInputCCSettings().GetItem(index);
    }
    IMIDICCSetting& Output(int index)
    {
        return m_Core->GetMIDIController().GetOutputCCSettings().GetItem(index);
    }

    // Feeds the events in order and returns the handler's result for the last one only; the effect
    // of earlier events has to be read from the core or the parameters.
    bool Send(const std::vector<Event>& events)
    {
        bool reported = false;
        for (const Event& event : events)
        {
            reported = m_Core->HandleMIDIEvent(MakeEvent(event), m_Message);
        }
        return reported;
    }

    // Shared by all calls within a test. A complete control change overwrites it, while an
    // incomplete one must leave its old content in place.
    CMIDICCMessage m_Message;
};

} // namespace

TEST_F(PluginCoreMIDITest, ProgramChangesWithBankSelectAreRecorded)
{
    struct Case
    {
        const char* name;
        // 0 listens to every channel, a positive number to that channel only, and -1 ignores
        // program changes altogether.
        std::int32_t programChangeChannel;
        std::vector<Event> events;
        std::int32_t bank;
        std::int32_t program;
        std::int32_t pending;
    };
    // The bank is MSB * 128 + LSB when both arrive, so 1 and 2 give 130, while a lone MSB of 2
    // gives just 2. Events on a channel that isn't listened to neither change the bank nor cancel
    // a pending program change.
    const Case cases[] = {
        {"MSB then LSB", 0, {CC(1, 0, 1), CC(1, 32, 2), PC(1, 5)}, 130, 5, 1},
        {"LSB alone", 0, {CC(1, 32, 3), PC(1, 5)}, 3, 5, 1},
        {"MSB alone", 0, {CC(1, 0, 2), PC(1, 5)}, 2, 5, 1},
        {"no bank select keeps the bank", 0, {CC(1, 0, 1), PC(1, 4), PC(1, 6)}, 1, 6, 1},
        {"any channel", 0, {PC(9, 5)}, 0, 5, 1},
        {"its channel", 2, {PC(2, 5)}, 0, 5, 1},
        {"another channel", 2, {CC(1, 0, 1), PC(1, 5)}, 0, -1, 0},
        {"ignored", -1, {CC(1, 0, 1), PC(1, 5)}, 0, -1, 0},
        {"a CC cancels", 0, {PC(1, 5), CC(1, 7, 64)}, 0, 5, 0},
        {"a CC elsewhere does not", 2, {PC(2, 5), CC(1, 7, 64)}, 0, 5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Core->m_Bank.store(0);
        // -1 can't be mistaken for a received program, so the cases that ignore the event can
        // prove that nothing was recorded.
        m_Core->m_Program.store(-1);
        m_Core->m_ProgramPending.store(0);
        SetProgramChangeChannel(c.programChangeChannel);
        Send(c.events);
        EXPECT_EQ(m_Core->m_Bank.load(), c.bank);
        EXPECT_EQ(m_Core->m_Program.load(), c.program);
        EXPECT_EQ(m_Core->m_ProgramPending.load(), c.pending);
    }
}

TEST_F(PluginCoreMIDITest, ControlChangesMoveTheParametersWhoseSettingsMatch)
{
    struct Case
    {
        const char* name;
        bool enabled;
        std::int32_t type;
        std::int32_t channel;
        std::int32_t number;
        bool moves;
    };
    const Case cases[] = {
        {"any channel", true, 0, 0, 7, true},    {"same channel", true, 0, 5, 7, true},
        {"other channel", true, 0, 4, 7, false}, {"other controller", true, 0, 0, 8, false},
        {"note type", true, 1, 0, 7, false},     {"disabled", false, 0, 0, 7, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& param = (*m_HostParams)[1];
        param.EndCapture();
        param.SetValue(0.1);
        Enable(Input(1), c.channel, c.number, 0.0, 10.0);
        // Type and enabled state are set after Enable, which would otherwise overwrite them with
        // its own fixed choices.
        Input(1).SetType(c.type);
        Input(1).SetMIDIEnabled(c.enabled);
        // A case that moves the parameter leaves a running countdown behind, which would make a
        // following case that expects 0 fail.
        m_Core->m_MIDIEditCountdowns[1] = 0;

        // The handler reports a complete control change even when no setting matches it; whether a
        // parameter moved shows only in the checks on the parameter below.
        EXPECT_TRUE(Send({CC(5, 7, 127)}));
        EXPECT_EQ(m_Message.GetChannel(), 5);
        EXPECT_EQ(m_Message.GetControllerNumber(), 7);
        EXPECT_EQ(m_Message.GetValue(), 127);
        EXPECT_EQ(param.GetValue(), c.moves ? 10.0 : 0.1);
        EXPECT_EQ(param.IsCaptured(), c.moves);
        EXPECT_EQ(m_Core->m_MIDIEditCountdowns[1], c.moves ? 24512 : 0);
    }
}

// Events that are not complete control changes, as a host may deliver them. The core has no
// running status: data bytes without their status byte are not a control change either.
TEST_F(PluginCoreMIDITest, IncompleteControlChangesChangeNothing)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // 0xB0 is a control change status on channel 1. Each row lacks a byte, or has a data byte
    // above 0x7F, which MIDI reserves for status bytes.
    const Case cases[] = {
        {"lone status byte", {0xB0}},
        {"status and controller", {0xB0, 0x4A}},
        {"bank select without value", {0xB0, 0x00}},
        {"controller with the top bit set", {0xB0, 0xCA, 0x40}},
        {"value with the top bit set", {0xB0, 0x4A, 0xC0}},
        {"running status data", {0x4A, 0x40}},
    };
    // One setting as a broken learn would have stored it, one on the controller the events name.
    Enable(Input(1), 0, -1, 0.0, 10.0);
    // Masking off the top bit would turn 0xCA into 0x4A and move this parameter, so the setting
    // exposes a handler that repairs bad bytes instead of rejecting them.
    Enable(Input(2), 0, 0x4A, 0.0, 10.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int index : {1, 2})
        {
            (*m_HostParams)[index].EndCapture();
            (*m_HostParams)[index].SetValue(0.1);
        }
        // The 9s match none of the bytes sent, so any write to the message shows up in the checks
        // after the call.
        m_Message.SetChannel(9);
        m_Message.SetControllerNumber(9);
        m_Message.SetValue(9);
        m_Core->m_Bank.store(3);
        m_Core->m_Program.store(5);
        m_Core->m_ProgramPending.store(1);
        m_Core->m_BankSelectPending.store(0);

        CMIDIEvent event;
        // The length is the only sign of how many bytes are valid, so it follows the row's byte
        // count.
        event.SetLength(static_cast<std::int32_t>(c.bytes.size()));
        std::copy(c.bytes.begin(), c.bytes.end(), event.GetData());
        EXPECT_FALSE(m_Core->HandleMIDIEvent(event, m_Message));

        EXPECT_EQ(m_Message.GetChannel(), 9);
        EXPECT_EQ(m_Message.GetControllerNumber(), 9);
        EXPECT_EQ(m_Message.GetValue(), 9);
        for (int index : {1, 2})
        {
            EXPECT_EQ((*m_HostParams)[index].GetValue(), 0.1) << "parameter " << index;
            EXPECT_FALSE((*m_HostParams)[index].IsCaptured()) << "parameter " << index;
        }
        // The program change waiting for its timer is neither dropped nor given another bank.
        EXPECT_EQ(m_Core->m_ProgramPending.load(), 1);
        EXPECT_EQ(m_Core->m_BankSelectPending.load(), 0);
        EXPECT_EQ(m_Core->m_Bank.load(), 3);
    }
    // The complete message still moves its parameter.
    EXPECT_TRUE(Send({CC(1, 0x4A, 127)}));
    EXPECT_EQ((*m_HostParams)[2].GetValue(), 10.0);
    EXPECT_EQ((*m_HostParams)[1].GetValue(), 0.1);
}

TEST_F(PluginCoreMIDITest, OneControllerMayMoveSeveralParameters)
{
    Enable(Input(0), 0, 20, 0.0, 1.0);
    Enable(Input(3), 0, 20, 0.0, 10.0);
    EXPECT_TRUE(Send({CC(1, 20, 127)}));
    // The same value 127 lands on each setting's own maximum, 1.0 here and 10.0 for the other
    // parameter.
    EXPECT_EQ((*m_HostParams)[0].GetValue(), 1.0);
    EXPECT_EQ((*m_HostParams)[3].GetValue(), 10.0);
    EXPECT_TRUE((*m_HostParams)[0].IsCaptured());
    EXPECT_TRUE((*m_HostParams)[3].IsCaptured());

    EXPECT_TRUE(Send({CC(1, 20, 0)}));
    EXPECT_EQ((*m_HostParams)[3].GetValue(), 0.0);
    EXPECT_EQ(m_Core->CCValueToParamValue(3, 127), 10.0);
    EXPECT_EQ(m_Core->CCValueToParamValue(3, 0), 0.0);
}

TEST_F(PluginCoreMIDITest, OnlyControlChangesReachTheParametersAndOnlyOnceWired)
{
    Enable(Input(1), 0, 7, 0.0, 10.0);
    // The note number equals the enabled controller number 7, so only the check of the event type
    // keeps the parameter still.
    EXPECT_FALSE(Send({Event{Audio::MIDI::kMIDINoteOn, 1, 7, 100}}));
    EXPECT_FALSE(Send({PC(1, 3)}));
    EXPECT_EQ((*m_HostParams)[1].GetValue(), 0.1);

    // A core without the host's view reports nothing, but still records program changes.
    m_Core->FillGUIConnections(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(Send({CC(1, 7, 127), PC(1, 8)}));
    EXPECT_EQ((*m_HostParams)[1].GetValue(), 0.1);
    EXPECT_EQ(m_Core->m_Program.load(), 8);
}

TEST_F(PluginCoreMIDITest, AGestureEndsWhenBothCountdownsOfItsBlocksRanOut)
{
    Enable(Input(1), 0, 7, 0.0, 10.0);
    auto& param = (*m_HostParams)[1];
    Send({CC(1, 7, 64)});
    ASSERT_EQ(m_Core->m_MIDIEditCountdowns[1], 24512);

    // Each block is counted before it and after it.
    m_Core->CountDownMIDIEdits(12000);
    // Both calls subtract the block's length: 24512 - 12000 - 12000 leaves 512.
    m_Core->AfterBlock(12000);
    EXPECT_EQ(m_Core->m_MIDIEditCountdowns[1], 512);
    EXPECT_TRUE(param.IsCaptured());

    // A new message restarts the countdown.
    Send({CC(1, 7, 65)});
    // From the 512 left before, 24000 would have ended the gesture. After the restart it leaves
    // 512, and the next call brings that to exactly 0, which is where the capture ends.
    m_Core->CountDownMIDIEdits(24000);
    EXPECT_TRUE(param.IsCaptured());
    m_Core->AfterBlock(512);
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(m_Core->m_MIDIEditCountdowns[1], 0);

    // Blocks without edits leave the ended gesture alone; the next edit counts down as the first did.
    m_Core->CountDownMIDIEdits(512);
    // The countdown stops at 0 rather than going negative.
    EXPECT_EQ(m_Core->m_MIDIEditCountdowns[1], 0);
    Send({CC(1, 7, 66)});
    EXPECT_TRUE(param.IsCaptured());
    // The count before a block can end a gesture on its own, without AfterBlock.
    m_Core->CountDownMIDIEdits(24512);
    EXPECT_FALSE(param.IsCaptured());
}

TEST_F(PluginCoreMIDITest, OutputsSendTheirControllerValueWhenItChanges)
{
    Enable(Output(0), 3, 21, 0.0, 1.0);
    auto& values = m_Filter->m_OutputParamValues.m_Values;
    struct Case
    {
        double value;
        std::int32_t cc;
    };
    // The value is scaled by 127 and rounded to the nearest integer: 0.5 gives 63.5 and becomes
    // 64, 0.996 gives 126.49 and stays at 126, and 0.9961 gives 126.50 and reaches 127.
    for (const Case& c :
         {Case{0.5, 64}, Case{0.1, 13}, Case{0.0, 0}, Case{0.996, 126}, Case{0.9961, 127}, Case{1.0, 127}})
    {
        EXPECT_EQ(m_Core->ParamValueToCCValue(0, c.value), c.cc) << c.value;
    }

    values[0] = 0.1;
    CMIDIEvent event;
    ASSERT_TRUE(m_Core->MakeOutputCCEvent(0, event));
    EXPECT_EQ(Audio::MIDI::GetMIDIEventType(event), Audio::MIDI::kMIDIControlChange);
    EXPECT_EQ(Audio::MIDI::GetMIDIEventChannel(event), 3);
    EXPECT_EQ(Audio::MIDI::GetMIDIControllerNumber(event), 21);
    EXPECT_EQ(Audio::MIDI::GetMIDIControllerValue(event), 13);
    EXPECT_EQ(event.GetTime(), 0.0);
    EXPECT_EQ(event.GetLength(), 3);

    // The same controller value is not sent twice; a disabled output never sends.
    values[0] = 0.1001;
    // 0.1001 * 127 is about 12.71, which still rounds to 13. The comparison is made on the
    // controller value, so small parameter changes cause no traffic.
    EXPECT_FALSE(m_Core->MakeOutputCCEvent(0, event));
    values[0] = 0.5;
    EXPECT_TRUE(m_Core->MakeOutputCCEvent(0, event));
    EXPECT_EQ(Audio::MIDI::GetMIDIControllerValue(event), 64);
    EXPECT_FALSE(m_Core->MakeOutputCCEvent(1, event));

    // After an initialisation every enabled output sends once more.
    m_Core->Initialize(48000.0, HostSetup(512, false));
    // The first call sends although the test wrote no new value, and the second is silent again,
    // so initialisation forces one message per output and no more.
    EXPECT_TRUE(m_Core->MakeOutputCCEvent(0, event));
    EXPECT_FALSE(m_Core->MakeOutputCCEvent(0, event));
}
