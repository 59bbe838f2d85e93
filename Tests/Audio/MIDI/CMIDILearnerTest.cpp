/*
 * Drives a CMIDILearner between a control change message and a setting, and checks when the
 * setting takes over the controller and channel of that message. Receive changes m_Source, an
 * enabled learner copies the number and then the channel into m_Setting, and m_Changed logs the
 * setting at each change. The tests build the learner themselves, since they differ in its enabled
 * flag and in what happens before it exists.
 */
#include "Morvane/Audio/MIDI/CMIDILearner.h"
#include "Morvane/Audio/MIDI/CMIDICCMessage.h"
#include "Morvane/Audio/MIDI/CMIDICCSetting.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Audio::Plugin;
using Morvane::Tests::CFunctionCommand;

namespace
{

// A learner over a real message and a real setting whose changes are logged with the values seen.
class MIDILearner : public ::testing::Test
{
protected:
    MIDILearner() { m_Setting.GetChangedEvent().Connect(&m_Changed); }
    // The learner goes first, while the message and the setting it points to still exist.
    // m_Changed is declared after m_Setting and so destroyed before it, which is why the setting's
    // event has to let go of it here.
    ~MIDILearner() override
    {
        m_Learner.reset();
        m_Setting.GetChangedEvent().DisconnectAll(&m_Changed);
    }

    void Receive(int channel, int controller, int value)
    {
        CMIDICCMessage block;
        block.SetChannel(channel);
        block.SetControllerNumber(controller);
        block.SetValue(value);
        m_Source.Set(block, true);
    }

    CMIDICCMessage m_Source;
    CMIDICCSetting m_Setting{true};
    std::vector<std::string> m_Changes;
    // Logs number and channel as they stand at the moment of the event, so "74/0" shows a number
    // already written and a channel not yet.
    CFunctionCommand m_Changed{[this]
                               {
                                   m_Changes.push_back(std::to_string(m_Setting.GetNumber()) + "/" +
                                                       std::to_string(m_Setting.GetChannel()));
                               }};
    std::unique_ptr<CMIDILearner> m_Learner;
};

} // namespace

TEST_F(MIDILearner, LearnsOnlyWhileEnabled)
{
    m_Learner = std::make_unique<CMIDILearner>(&m_Source, &m_Setting, false);
    Receive(3, 74, 10);
    EXPECT_TRUE(m_Changes.empty());
    EXPECT_EQ(0, m_Setting.GetNumber());

    m_Learner->SetEnabled(true);
    Receive(3, 74, 10);
    // The number is written first, then the channel.
    EXPECT_EQ((std::vector<std::string>{"74/0", "74/3"}), m_Changes);

    // Learning does not end with the first hit: a second controller replaces the first.
    Receive(5, 20, 10);
    EXPECT_EQ(20, m_Setting.GetNumber());
    EXPECT_EQ(5, m_Setting.GetChannel());

    m_Learner->SetEnabled(false);
    m_Changes.clear();
    Receive(6, 21, 10);
    EXPECT_TRUE(m_Changes.empty());
}

TEST_F(MIDILearner, FollowsValueChangesNotMereReceipts)
{
    Receive(3, 74, 10);
    // The message already holds 74 on channel 3 before the learner exists, and building it enabled
    // must not learn that.
    m_Learner = std::make_unique<CMIDILearner>(&m_Source, &m_Setting, true);
    // The same value again fires only the received event.
    m_Source.SetValue(10);
    EXPECT_TRUE(m_Changes.empty());
    // Just the value moves here, yet the number and channel held by the message are learnt with
    // it.
    m_Source.SetValue(11);
    EXPECT_EQ((std::vector<std::string>{"74/0", "74/3"}), m_Changes);
}

TEST_F(MIDILearner, EnableChangedFiresOnlyOnAChange)
{
    m_Learner = std::make_unique<CMIDILearner>(&m_Source, &m_Setting, true);
    CFunctionCommand counter(nullptr);
    m_Learner->GetEnableChangedEvent().Connect(&counter);

    m_Learner->SetEnabled(true);
    EXPECT_EQ(0, counter.GetRunCount());
    m_Learner->SetEnabled(false);
    EXPECT_EQ(1, counter.GetRunCount());
    EXPECT_FALSE(m_Learner->IsEnabled());
    m_Learner->SetEnabled(false);
    EXPECT_EQ(1, counter.GetRunCount());

    // The counter is a local that dies before the fixture's learner, so it has to be disconnected
    // here.
    m_Learner->GetEnableChangedEvent().DisconnectAll(&counter);
}

TEST_F(MIDILearner, TheSameControllerLeavesTheSettingSilent)
{
    m_Setting.SetNumber(74);
    m_Setting.SetChannel(3);
    m_Changes.clear();
    m_Learner = std::make_unique<CMIDILearner>(&m_Source, &m_Setting, true);
    // Value 99 is a real change of the message, but the setting already holds 74 and 3, so its
    // changed event stays quiet.
    Receive(3, 74, 99);
    EXPECT_TRUE(m_Changes.empty());
}

TEST_F(MIDILearner, StopsWhenDestroyed)
{
    m_Learner = std::make_unique<CMIDILearner>(&m_Source, &m_Setting, true);
    m_Learner.reset();
    Receive(3, 74, 10);
    EXPECT_TRUE(m_Changes.empty());
    EXPECT_EQ(0, m_Setting.GetNumber());
}

// What a truncated or broken control change leaves in the message (a field -1, a byte beyond 7
// bits) is never learnt: the setting keeps the controller it had.
TEST_F(MIDILearner, IgnoresMessagesOutsideTheControlChangeRanges)
{
    m_Learner = std::make_unique<CMIDILearner>(&m_Source, &m_Setting, true);
    Receive(2, 74, 10);
    m_Changes.clear();
    // Where the bad field is not the controller, the controller is 20 instead of the learnt 74, so
    // a message accepted by mistake would show in the number as well as in the log.
    const struct
    {
        const char* what;
        int channel;
        int controller;
        int value;
    } cases[] = {
        {"no controller", 2, -1, -1}, {"no value", 2, 20, -1},    {"controller past 127", 2, 128, 10},
        {"value past 127", 2, 20, 128}, {"channel past 16", 17, 20, 10}, {"negative channel", -1, 20, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Receive(c.channel, c.controller, c.value);
        EXPECT_TRUE(m_Changes.empty());
        EXPECT_EQ(74, m_Setting.GetNumber());
        EXPECT_EQ(2, m_Setting.GetChannel());
    }
    // The bounds themselves are learnt.
    Receive(16, 127, 0);
    EXPECT_EQ(127, m_Setting.GetNumber());
    EXPECT_EQ(16, m_Setting.GetChannel());
}
