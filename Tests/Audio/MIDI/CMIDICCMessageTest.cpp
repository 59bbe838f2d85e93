/*
 * Pins down when a MIDI controller message fires its two events and what listeners see at that
 * moment. Both events append to one log, so a comparison checks the number of firings and their
 * order together. Received fires on every set, while changed fires before it and only if a field
 * differs or the caller forces it.
 */
#include "Morvane/Audio/MIDI/CMIDICCMessage.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvane::Audio::Plugin;
using Morvane::Tests::CFunctionCommand;

namespace
{

// A message whose two events write into one log, in firing order.
class MIDICCMessage : public ::testing::Test
{
protected:
    MIDICCMessage()
    {
        m_Message.GetValueChangedEvent().Connect(&m_Changed);
        m_Message.GetReceivedEvent().Connect(&m_Received);
    }
    // Runs before the members are destroyed, so the message and both commands are still alive
    // while they are disconnected.
    ~MIDICCMessage() override
    {
        m_Message.GetValueChangedEvent().DisconnectAll(&m_Changed);
        m_Message.GetReceivedEvent().DisconnectAll(&m_Received);
    }

    std::vector<std::string> m_Log;
    CFunctionCommand m_Changed{[this] { m_Log.push_back("changed"); }};
    CFunctionCommand m_Received{[this] { m_Log.push_back("received"); }};
    CMIDICCMessage m_Message;
};

// Pairs a setter with its getter through member pointers, so one loop can put each field through
// the same steps.
struct FieldCase
{
    const char* m_Name;
    void (CMIDICCMessage::*m_Set)(std::int32_t);
    std::int32_t (CMIDICCMessage::*m_Get)() const;
};

const FieldCase kFields[] = {
    {"channel", &CMIDICCMessage::SetChannel, &CMIDICCMessage::GetChannel},
    {"controller", &CMIDICCMessage::SetControllerNumber, &CMIDICCMessage::GetControllerNumber},
    {"value", &CMIDICCMessage::SetValue, &CMIDICCMessage::GetValue},
};

// A second message used as the source of Set.
CMIDICCMessage* MakeSource(CMIDICCMessage& source, std::int32_t channel, std::int32_t number,
                           std::int32_t value)
{
    source.SetChannel(channel);
    source.SetControllerNumber(number);
    source.SetValue(value);
    return &source;
}

} // namespace

TEST_F(MIDICCMessage, SettersFireValueChangedOnlyOnADifferenceAndReceivedAlways)
{
    // The fields start at 0, so setting 0 is no change. The value 74 is then stored as given even
    // for the channel, where MIDI has only 16: the setter does not clamp.
    for (const FieldCase& field : kFields)
    {
        SCOPED_TRACE(field.m_Name);
        m_Log.clear();
        (m_Message.*field.m_Set)(0);
        EXPECT_EQ((std::vector<std::string>{"received"}), m_Log);

        m_Log.clear();
        (m_Message.*field.m_Set)(74);
        EXPECT_EQ(74, (m_Message.*field.m_Get)());
        EXPECT_EQ((std::vector<std::string>{"changed", "received"}), m_Log);

        m_Log.clear();
        (m_Message.*field.m_Set)(74);
        EXPECT_EQ((std::vector<std::string>{"received"}), m_Log);
    }
}

TEST_F(MIDICCMessage, SetFiresByForceOrDifference)
{
    struct Case
    {
        const char* m_Name;
        std::int32_t m_Channel, m_Number, m_Value;
        bool m_Force;
        std::vector<std::string> m_Expected;
    };
    const Case cases[] = {
        {"identical, forced", 3, 74, 100, true, {"changed", "received"}},
        {"identical", 3, 74, 100, false, {"received"}},
        {"other channel", 4, 74, 100, false, {"changed", "received"}},
        {"other controller", 3, 75, 100, false, {"changed", "received"}},
        {"other value", 3, 74, 0, false, {"changed", "received"}},
        {"all differ", 16, 127, 1, false, {"changed", "received"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        CMIDICCMessage start;
        // The fixture's message is shared by the cases, so each one first brings it back to 3, 74,
        // 100. That forced Set logs both events, hence the clear before the step under test.
        m_Message.Set(*MakeSource(start, 3, 74, 100), true);
        m_Log.clear();

        CMIDICCMessage source;
        m_Message.Set(*MakeSource(source, c.m_Channel, c.m_Number, c.m_Value), c.m_Force);
        EXPECT_EQ(c.m_Expected, m_Log);
        EXPECT_EQ(c.m_Channel, m_Message.GetChannel());
        EXPECT_EQ(c.m_Number, m_Message.GetControllerNumber());
        EXPECT_EQ(c.m_Value, m_Message.GetValue());
    }
}

TEST_F(MIDICCMessage, ListenersReadTheNewValues)
{
    std::vector<std::int32_t> seen;
    CFunctionCommand reader(
        [&] {
            seen = {m_Message.GetChannel(), m_Message.GetControllerNumber(), m_Message.GetValue()};
        });
    m_Message.GetValueChangedEvent().Connect(&reader);

    CMIDICCMessage source;
    // All three fields go from 0 to new values. An event fired before they were stored would leave
    // zeros in seen.
    m_Message.Set(*MakeSource(source, 3, 74, 100), false);
    EXPECT_EQ((std::vector<std::int32_t>{3, 74, 100}), seen);

    // The reader is destroyed at the end of this body, earlier than the fixture's message.
    m_Message.GetValueChangedEvent().DisconnectAll(&reader);
}
