/*
 * Exercises a message log that stores a type, a text and a level for each message. The level set
 * on the log acts twice: AddMessage refuses messages above it, and counting and printing skip
 * stored messages above it. GetMessages shows the raw storage, so the tests compare it with the
 * filtered counts to tell a dropped message from a hidden one. Printed output is checked by
 * capturing stdout.
 */
#include "Morvane/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <string>

using Morvane::CoreUtilities::CMemMessageLog;

namespace
{

class CMemMessageLogTest : public testing::Test
{
protected:
    // Two errors, a warning and an information, at levels 0 to 3.
    void Fill()
    {
        m_Log.AddMessage(0, "first error", 0);
        m_Log.AddMessage(1, "a warning", 1);
        m_Log.AddMessage(2, "an info", 2);
        m_Log.AddMessage(0, "second error", 3);
    }

    // Takes a plain function pointer, so the lambdas passed in can capture nothing and receive the
    // log as their argument.
    std::string Printed(void (*print)(const CMemMessageLog&))
    {
        testing::internal::CaptureStdout();
        print(m_Log);
        return testing::internal::GetCapturedStdout();
    }

    CMemMessageLog m_Log;
};

} // namespace

TEST_F(CMemMessageLogTest, NewLogAcceptsAndCountsEveryLevel)
{
    Fill();
    // The largest unsigned level is still accepted, so a new log filters nothing; type 7 has no
    // name of its own but is counted like the others.
    m_Log.AddMessage(7, "anything", 0xFFFFFFFFu);
    EXPECT_EQ(m_Log.GetMessagesCount(), 5);
    EXPECT_EQ(m_Log.GetMessagesCount(0), 2);
    EXPECT_EQ(m_Log.GetMessagesCount(1), 1);
    EXPECT_EQ(m_Log.GetMessagesCount(2), 1);
    EXPECT_EQ(m_Log.GetMessagesCount(7), 1);
}

TEST_F(CMemMessageLogTest, LoweredLevelDropsNewMessagesAndHidesKeptOnes)
{
    Fill();
    m_Log.SetLevel(1);
    // Level 2 is above the limit of 1, so this message is not stored and the raw count stays at 4.
    m_Log.AddMessage(2, "dropped", 2);
    EXPECT_EQ(m_Log.GetMessages().GetCount(), 4);
    // Levels 0 and 1 pass; the info at level 2 and the second error at level 3 are stored but
    // hidden.
    EXPECT_EQ(m_Log.GetMessagesCount(), 2);
    EXPECT_EQ(m_Log.GetMessagesCount(2), 0);
    EXPECT_EQ(m_Log.GetMessagesCount(0), 1);
    EXPECT_EQ(Printed([](const CMemMessageLog& log) { log.PrintMessages(); }),
              "Error: first error\nWarning: a warning\n");
    EXPECT_EQ(Printed([](const CMemMessageLog& log) { log.PrintLastMessage(2); }), "");

    // Raising the level brings the hidden messages back, but not the dropped one: 4 messages, not
    // 5.
    m_Log.SetLevel(3);
    EXPECT_EQ(m_Log.GetMessagesCount(), 4);
}

TEST_F(CMemMessageLogTest, RemoveMessagesKeepsTheOrderOfTheOthers)
{
    Fill();
    m_Log.RemoveMessages(1);
    const CMemMessageLog::Messages& messages = m_Log.GetMessages();
    ASSERT_EQ(messages.GetCount(), 3);
    EXPECT_STREQ(messages[0].m_Text.GetString(), "first error");
    EXPECT_STREQ(messages[1].m_Text.GetString(), "an info");
    EXPECT_STREQ(messages[2].m_Text.GetString(), "second error");
    EXPECT_EQ(m_Log.GetMessagesCount(1), 0);

    m_Log.Clear();
    EXPECT_EQ(m_Log.GetMessagesCount(), 0);
    EXPECT_EQ(m_Log.GetMessages().GetCount(), 0);
}

TEST_F(CMemMessageLogTest, KeepsACopyOfTheText)
{
    char text[] = "original";
    m_Log.AddMessage(0, text, 0);
    // Overwriting the caller's buffer would show through if the log had kept the pointer.
    text[0] = 'X';
    EXPECT_STREQ(m_Log.GetMessages()[0].m_Text.GetString(), "original");
}

TEST_F(CMemMessageLogTest, TypeNames)
{
    EXPECT_STREQ(CMemMessageLog::GetTypeName(0), "Error");
    EXPECT_STREQ(CMemMessageLog::GetTypeName(1), "Warning");
    EXPECT_STREQ(CMemMessageLog::GetTypeName(2), "Info");
    EXPECT_STREQ(CMemMessageLog::GetTypeName(7), "Message");
    // Types outside the named ones, negative values included, share the fallback name.
    EXPECT_STREQ(CMemMessageLog::GetTypeName(-1), "Message");
}

TEST_F(CMemMessageLogTest, PrintsOneLinePerMessage)
{
    Fill();
    // The percent sign must come out unchanged, so the text may not be used as a printf format.
    m_Log.AddMessage(9, "100% done", 0);
    EXPECT_EQ(
        Printed([](const CMemMessageLog& log) { log.PrintMessages(); }),
        "Error: first error\nWarning: a warning\nInfo: an info\nError: second error\nMessage: 100% done\n");
    EXPECT_EQ(Printed([](const CMemMessageLog& log) { log.PrintLastMessage(); }), "Message: 100% done\n");
    // With a type given, the search goes back past newer messages of other types.
    EXPECT_EQ(Printed([](const CMemMessageLog& log) { log.PrintLastMessage(1); }), "Warning: a warning\n");
    EXPECT_EQ(Printed([](const CMemMessageLog& log) { log.PrintLastMessage(0); }), "Error: second error\n");
}

namespace
{

// Each message is copied a bounded number of times on average, whatever the count: the log
// reallocates a logarithmic number of times, and the messages keep their texts and their order.
TEST(CMemMessageLogGrowth, AppendingManyMessagesReallocatesLogarithmically)
{
    CMemMessageLog log;
    int reallocations = 0;
    const CMemMessageLog::CMessage* items = nullptr;
    for (int i = 0; i < 100000; ++i)
    {
        log.AddMessage(i % 3, std::to_string(i).c_str(), 0);
        // A new item address reveals a reallocation; the first allocation counts too, since the
        // pointer starts as null.
        if (log.GetMessages().GetItems() != items)
        {
            ++reallocations;
            items = log.GetMessages().GetItems();
        }
    }
    // Doubling from a capacity of 1 passes through 1, 2, 4 and so on up to 131072, which is 18
    // allocations for 100000 messages.
    EXPECT_LE(reallocations, 18);
    ASSERT_EQ(log.GetMessagesCount(), 100000);
    for (int i = 0; i < 100000; ++i)
    {
        ASSERT_EQ(log.GetMessages()[i].m_Type, i % 3);
        ASSERT_STREQ(log.GetMessages()[i].m_Text.GetString(), std::to_string(i).c_str());
    }
    log.RemoveMessages(1);
    // Of the numbers 0 to 99999, 33333 leave a remainder of 1. Once they are gone, "2" follows "0"
    // at index 1.
    EXPECT_EQ(log.GetMessagesCount(), 66667);
    EXPECT_STREQ(log.GetMessages()[1].m_Text.GetString(), "2");
}

} // namespace
