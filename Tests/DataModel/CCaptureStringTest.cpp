/*
 * Pins down how string information and two kinds of string value treat null, repeated and copied
 * text. CCaptureString compares contents and passes only a differing text to ChangeValue, with
 * null as a value of its own, whereas CCaptureText turns null into empty text and fires on each
 * set. SetDefault fires without comparing, and CopyFrom fires once for all fields. EventCounter
 * supplies the firing counts, and it must be destroyed before the object whose event it watches.
 */
#include "Morvane/DataModel/CCaptureString.h"

#include "Morvane/DataModel/CCaptureText.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvane::DataModel;
using namespace Morvane::DataModel::Objects;
using Morvane::Tests::CFunctionCommand;

namespace
{

// Counts the runs of a command connected to an event for the life of the counter.
class EventCounter
{
public:
    explicit EventCounter(Morvane::Core::IEventProvider& event) : m_Event(event)
    {
        m_Event.Connect(&m_Command);
    }
    // The event was given a pointer to m_Command, so the connection has to end before that member
    // is destroyed.
    ~EventCounter() { m_Event.DisconnectAll(&m_Command); }
    int Count() const { return m_Command.GetRunCount(); }

private:
    Morvane::Core::IEventProvider& m_Event;
    CFunctionCommand m_Command{nullptr};
};

TEST(StringInfoTest, NullDefaultReadsAsEmptyAndSettingTheSameDefaultStillFires)
{
    CStringInfo info(nullptr, nullptr, nullptr);
    ASSERT_NE(info.GetDefault(), nullptr);
    EXPECT_STREQ(info.GetDefault(), "");

    EventCounter changed(info.GetChangedEvent());
    info.SetDefault("");
    info.SetDefault(nullptr);
    EXPECT_EQ(changed.Count(), 2);
    EXPECT_STREQ(info.GetDefault(), "");
}

TEST(StringInfoTest, CopyFromTakesEveryFieldAndFiresOnce)
{
    CStringInfo source("name", "comment", "default");
    CStringInfo target;
    EventCounter changed(target.GetChangedEvent());

    target.CopyFrom(static_cast<const IConstStringInfo&>(source));
    EXPECT_EQ(changed.Count(), 1);
    EXPECT_STREQ(target.GetName(), "name");
    EXPECT_STREQ(target.GetComment(), "comment");
    EXPECT_STREQ(target.GetDefault(), "default");

    // Copying onto itself must not lose the texts, as it would if the old ones were released
    // before being read.
    target.CopyFrom(static_cast<const IConstStringInfo&>(target));
    EXPECT_STREQ(target.GetDefault(), "default");
    EXPECT_STREQ(target.GetName(), "name");
}

TEST(CaptureStringTest, NullIsLegalAndDiffersFromTheEmptyText)
{
    CCaptureString text(nullptr);
    ASSERT_NE(text.GetValue(), nullptr);
    EXPECT_STREQ(text.GetValue(), "");
    EventCounter changed(text.GetValueChangedEvent());

    // From "" to null fires, null to null does not, and null to "" fires, which gives the final
    // count of 2.
    text.SetValue(nullptr);
    EXPECT_EQ(text.GetValue(), nullptr);
    EXPECT_EQ(changed.Count(), 1);
    text.SetValue(nullptr);
    EXPECT_EQ(changed.Count(), 1);
    text.SetValue("");
    EXPECT_STREQ(text.GetValue(), "");
    EXPECT_EQ(changed.Count(), 2);
}

TEST(CaptureStringTest, TheSameTextInAnotherBufferIsNoChange)
{
    CCaptureString text("level");
    EXPECT_STREQ(text.GetValue(), "level");
    EventCounter changed(text.GetValueChangedEvent());

    // A separate buffer with equal contents: a comparison of pointers would report a change here.
    std::string sameText = "level";
    text.SetValue(sameText.c_str());
    EXPECT_EQ(changed.Count(), 0);
    // The object keeps a copy of its own: the caller's buffer may change afterwards.
    text.SetValue("gain");
    std::string caller = "rate";
    text.SetValue(caller.c_str());
    caller[0] = 'x';
    EXPECT_STREQ(text.GetValue(), "rate");
    EXPECT_EQ(changed.Count(), 2);
}

TEST(CaptureStringTest, ChangeValueIsCalledOnlyForTextsThatDiffer)
{
    struct Recorder : CCaptureString
    {
        void ChangeValue(const char* text) override
        {
            // A std::string cannot be built from null, so null is recorded under a marker.
            m_Seen.push_back(text != nullptr ? text : "<null>");
            // The base stores the text. Without this call the second "a" would again differ from
            // the stored value and be recorded twice.
            CCaptureString::ChangeValue(text);
        }
        std::vector<std::string> m_Seen;
    };
    Recorder text;
    for (const char* value : std::vector<const char*>{"a", "a", nullptr, nullptr, "", "b"})
    {
        text.SetValue(value);
    }
    EXPECT_EQ(text.m_Seen, (std::vector<std::string>{"a", "<null>", "", "b"}));
}

TEST(CaptureTextTest, EverySetFiresAndAssignmentFiresNothing)
{
    CCaptureText text(nullptr);
    EXPECT_STREQ(text.GetValue(), "");
    EventCounter changed(text.GetValueChangedEvent());

    text.SetValue("same");
    text.SetValue("same");
    EXPECT_EQ(changed.Count(), 2);
    text.SetValue(nullptr);
    ASSERT_NE(text.GetValue(), nullptr);
    EXPECT_STREQ(text.GetValue(), "");

    // The count stays at the 3 reached by the sets above.
    text = "assigned";
    EXPECT_STREQ(text.GetValue(), "assigned");
    EXPECT_EQ(changed.Count(), 3);
}

TEST(CaptureTextTest, CopyTakesTheTextButNotTheGesture)
{
    CCaptureText source("tip");
    // Unlike a copied CCaptureParam, which stays captured, the copy starts outside the gesture.
    source.BeginCapture();
    CCaptureText copy(source);
    EXPECT_STREQ(copy.GetValue(), "tip");
    EXPECT_FALSE(copy.IsCaptured());
}

} // namespace
